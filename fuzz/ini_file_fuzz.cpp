// The settings file on disk, for any bytes: what ini_fuzz checks on memory, here through a real file
// and the save routine (each input writes and syncs a file, so this target runs far slower: run it
// for the file path, ini_fuzz for the reader and writer themselves).
//   - the written key reads back as written;
//   - writing the same value again leaves the file byte for byte as it is;
//   - a key other than the written one reads the same before and after the write.

#include "model/Impostazioni.h"
#include "ControlliIni.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/TaglioTesto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using controlliini::check;
using controlliini::sameName;

void writeAndCheck(const platform::IniFile& ini, const QString& section, const QString& key, const QString& value)
{
    const QString otherSection = QStringLiteral("Settings");
    const QString otherKey = QStringLiteral("PrtNome");
    const std::optional<QString> otherBefore = ini.value(otherSection, otherKey);
    if (!ini.write(section, key, value))
        return;
    check(ini.read(section, key, QStringLiteral("<missing>"))
          == platform::TagliaTesto(value, platform::IniFile::MaxValueLength));
    const QByteArray after = fileBytes(ini.path());
    check(ini.write(section, key, value));
    check(fileBytes(ini.path()) == after);
    if (!(sameName(section, otherSection) && sameName(key, otherKey)))
        check(ini.value(otherSection, otherKey) == otherBefore);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every write ends with a sync to disk: keep the scratch file in memory where the system allows.
    static QTemporaryDir dir((QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
                             + QStringLiteral("/ini_fuzz-XXXXXX"));
    const QString path = dir.path() + QStringLiteral("/fuzz.set");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }

    const platform::IniFile ini(path);
    static const char* const sections[] = {"Settings", "test", "Prodotti", "Lotto", "SSCC", "Nuova"};
    static const char* const keys[] = {"PrtNome", "00", "Col0", "01", "MainWidth", "k"};
    for (const char* s : sections) {
        for (const char* k : keys)
            ini.read(QString::fromLatin1(s), QString::fromLatin1(k), QStringLiteral("d"));
        LeggiImpostazione(QString::fromLatin1(s), QStringLiteral("00"), QStringLiteral("d"), path);
    }

    // Names taken from the input itself reach the odd corners: brackets, blanks, '=', high bytes.
    const QString fromInput = platform::cp1252::decode(bytes.left(12));
    const QString oddSection = fromInput.left(6);
    const QString oddKey = fromInput.mid(6);
    ini.read(oddSection, oddKey);

    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c);
    const QString section = QString::fromLatin1(sections[sum % std::size(sections)]);
    const QString key = QString::fromLatin1(keys[(sum / 7) % std::size(keys)]);
    writeAndCheck(ini, section, key, QString::fromUtf8("v«AA»\u00e0"));
    writeAndCheck(ini, oddSection, oddKey, QStringLiteral("x"));
    writeAndCheck(ini, section, QStringLiteral("Empty"), QString());
    return 0;
}
