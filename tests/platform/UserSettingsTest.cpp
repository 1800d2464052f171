#include "platform/PasswordHash.h"
#include "platform/UserSettings.h"

#include "common/LimiteFile.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::UserSettings;

TEST(UserSettings, WritesReadsAndRemovesOneValue)
{
    QTemporaryDir dir;
    UserSettings::setStoreFile(dir.path() + "/store.ini");
    EXPECT_EQ(UserSettings::read("Properties", "Password", "none"), "none");
    ASSERT_TRUE(UserSettings::write("Properties", "Password", "$argon2id$v=19$m=65536,t=2,p=1$a/b+c"));
    EXPECT_EQ(UserSettings::read("Properties", "Password"), "$argon2id$v=19$m=65536,t=2,p=1$a/b+c");
    ASSERT_TRUE(UserSettings::remove("Properties", "Password"));
    EXPECT_EQ(UserSettings::read("Properties", "Password", "none"), "none");
    EXPECT_TRUE(UserSettings::remove("Properties", "Password")); // already gone
}

// A full disk while the password is changed: the store keeps the old password whole (a cut store would
// read as "no password", leaving the maintenance commands unguarded).
TEST(UserSettings, AWriteTheDiskCannotHoldLeavesTheStoreWhole)
{
    QTemporaryDir dir;
    const QString store = dir.path() + "/store.ini";
    UserSettings::setStoreFile(store);
    const QString vecchia = "$argon2id$v=19$m=65536,t=2,p=1$" + QString(60, 'a');
    ASSERT_TRUE(UserSettings::write("Properties", "Password", vecchia));
    ASSERT_TRUE(UserSettings::write("Properties", "Altro", QString(80, 'x'))); // what a removal leaves is written too
    const QByteArray prima = testsupport::readAll(store);
    {
        const LimiteFile disco(40);
        EXPECT_FALSE(
            UserSettings::write("Properties", "Password", "$argon2id$v=19$m=65536,t=2,p=1$" + QString(60, 'b')));
        EXPECT_FALSE(UserSettings::remove("Properties", "Password"));
    }
    EXPECT_TRUE(testsupport::readAll(store) == prima);
    EXPECT_EQ(UserSettings::read("Properties", "Password"), vecchia);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"store.ini"});
    UserSettings::setStoreFile({});
}

TEST(PasswordHash, VerifiesOnlyTheRightPassword)
{
    const QString password = QString::fromUtf8("Città 2024");
    const QString hash = platform::password::hash(password);
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_FALSE(hash.contains(password));
    EXPECT_TRUE(hash.startsWith("$argon2"));
    EXPECT_TRUE(platform::password::verify(hash, password));
    EXPECT_FALSE(platform::password::verify(hash, "città 2024"));
    EXPECT_FALSE(platform::password::verify(hash, ""));
    // The same password hashes differently each time (its own salt), and both verify.
    const QString again = platform::password::hash(password);
    EXPECT_NE(again, hash);
    EXPECT_TRUE(platform::password::verify(again, password));
}

TEST(PasswordHash, TextsThatAreNoHashNeverVerify)
{
    // A password stored as typed by an old installation must not open the door by itself.
    for (const QString& stored : {QString(), QString("segreto"), QString("$argon2id$v=19$broken"), QString(500, 'x'),
                                  QString::fromUtf8("€$argon2id")})
        EXPECT_FALSE(platform::password::verify(stored, stored)) << stored.toStdString();
}
