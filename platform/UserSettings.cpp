#include "UserSettings.h"

#include <QSettings>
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

} // namespace

QString UserSettings::read(const QString& section, const QString& key, const QString& defaultValue)
{
    return openStore()->value(fullKey(section, key), defaultValue).toString();
}

bool UserSettings::write(const QString& section, const QString& key, const QString& value)
{
    auto store = openStore();
    store->setValue(fullKey(section, key), value);
    store->sync();
    return store->status() == QSettings::NoError;
}

bool UserSettings::remove(const QString& section, const QString& key)
{
    auto store = openStore();
    store->remove(fullKey(section, key));
    store->sync();
    return store->status() == QSettings::NoError;
}

void UserSettings::setStoreFile(const QString& iniFile)
{
    storeFile() = iniFile;
}

} // namespace platform
