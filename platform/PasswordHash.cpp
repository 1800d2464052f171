#include "PasswordHash.h"

#include <sodium.h>

namespace platform::password {

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0; // thread-safe once, and cheap to ask again
    return ready;
}

} // namespace

QString hash(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verify(const QString& hashText, const QString& password)
{
    if (!sodiumReady())
        return false;
    // The library reads the hash as a NUL-terminated ASCII text of bounded length.
    if (hashText.isEmpty() || hashText.size() >= crypto_pwhash_STRBYTES)
        return false;
    for (const QChar c : hashText)
        if (c.unicode() == 0 || c.unicode() >= 0x80)
            return false;
    const QByteArray h = hashText.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

} // namespace platform::password
