#pragma once
// The per-user settings store (what the registry's application settings were): one value per section
// and key under the application name "Stivora". Only the maintenance password lives here, in section
// "Properties", value "Password".

#include <QString>
#include <optional>

namespace platform {

class UserSettings
{
public:
    static inline const QString Applicazione = QStringLiteral("Stivora");

    // The stored value, or the default when there is none.
    static QString read(const QString& section, const QString& key, const QString& defaultValue = {});
    // False when the store cannot be written; the store then stays as it was, a full disk included.
    static bool write(const QString& section, const QString& key, const QString& value);
    // Removes the value; removing a value that is not there is no error. False when the store cannot be written.
    static bool remove(const QString& section, const QString& key);

    // Tests keep the user's real store untouched: every access goes to this INI file instead
    // (empty: back to the user's store).
    static void setStoreFile(const QString& iniFile);

private:
    static bool change(const QString& fullKey, const std::optional<QString>& value);
};

} // namespace platform
