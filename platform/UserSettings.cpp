#include "UserSettings.h"

#include "SalvaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSettings>
#include <QVariant>

#include <memory>

namespace platform {

namespace {

QString& storeFile()
{
    static QString file;
    return file;
}

std::unique_ptr<QSettings> openStore()
{
    if (!storeFile().isEmpty())
        return std::make_unique<QSettings>(storeFile(), QSettings::IniFormat);
    // QSettings wants an organisation as well; the application's own name serves.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, UserSettings::Applicazione,
                                       UserSettings::Applicazione);
}

QString fullKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

// A name beside the store that no QSettings has seen before.
QString nameBeside(const QString& store, const char* what)
{
    return store
           + QStringLiteral(".%1-%2")
                 .arg(QLatin1String(what))
                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

} // namespace

// QSettings keeps every store it has opened in a cache of its own, changes not yet on disk included: a
// change whose sync failed would stay there, so this process would go on reading a password that was
// never stored (or a removed one as gone), and a later sync would write it after all. Its sync also
// writes through a buffer whose failed flush it may not see. So the store itself is never changed through
// QSettings: the whole new store is written to a new file beside it, read back from a copy under a name
// QSettings has never seen and checked value by value, and only then renamed over the store (synced
// first), so a full disk leaves the stored password as it was.
bool UserSettings::change(const QString& fullKey, const std::optional<QString>& value)
{
    QString store;
    QMap<QString, QVariant> expected;
    {
        const auto current = openStore();
        store = current->fileName();
        for (const QString& k : current->allKeys())
            expected.insert(k, current->value(k));
    }
    if (!value && !expected.contains(fullKey))
        return true; // removing a value that is not there
    if (value)
        expected.insert(fullKey, *value);
    else
        expected.remove(fullKey);

    QDir().mkpath(QFileInfo(store).path());
    if (expected.isEmpty())
        return SalvaFile(store, QByteArray()).riuscito(); // QSettings writes no file for an empty store
    const QString fresh = nameBeside(store, "nuovo");
    const QString check = nameBeside(store, "verifica");
    auto fail = [&] {
        QFile::remove(fresh);
        QFile::remove(check);
        return false;
    };
    {
        QSettings written(fresh, QSettings::IniFormat);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            written.setValue(it.key(), it.value());
        written.sync();
        if (written.status() != QSettings::NoError)
            return fail();
    }
    if (!QFile::copy(fresh, check))
        return fail();
    {
        QSettings reread(check, QSettings::IniFormat);
        if (reread.status() != QSettings::NoError || reread.allKeys().size() != expected.size())
            return fail();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (reread.value(it.key()) != it.value())
                return fail();
    }
    QFile::remove(check);
    if (!PubblicaFile(fresh, store).riuscito())
        return fail();
    return true;
}

QString UserSettings::read(const QString& section, const QString& key, const QString& defaultValue)
{
    return openStore()->value(fullKey(section, key), defaultValue).toString();
}

bool UserSettings::write(const QString& section, const QString& key, const QString& value)
{
    return change(fullKey(section, key), value);
}

bool UserSettings::remove(const QString& section, const QString& key)
{
    return change(fullKey(section, key), std::nullopt);
}

void UserSettings::setStoreFile(const QString& iniFile)
{
    storeFile() = iniFile;
}

} // namespace platform
