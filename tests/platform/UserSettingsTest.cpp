#include "platform/PasswordHash.h"
#include "platform/UserSettings.h"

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
