// The one save routine: a new file written whole, synced and renamed over the old one. A disk that fills
// up part way is played with a file-size limit on the process (writes past it fail, as on a full disk).
#include "platform/SalvaFile.h"

#include "common/FileSolaLettura.h"
#include "common/LimiteFile.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using platform::EsitoSalvataggio;
using platform::SalvaFile;
using testsupport::readAll;
using testsupport::writeAll;
using Fase = EsitoSalvataggio::Fase;

namespace {

class SalvaFileTest : public ::testing::Test
{
protected:
    QString file(const QString& nome) const { return dir.filePath(nome); }
    QStringList presenti() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    static mode_t permessi(const QString& percorso)
    {
        struct stat st
        {
        };
        ::stat(QFile::encodeName(percorso).constData(), &st);
        return st.st_mode & 07777;
    }

    QTemporaryDir dir;
};

TEST_F(SalvaFileTest, ANewFileIsWrittenAndAnOldOneReplacedKeepingItsPermissions)
{
    const QString nuovo = file("nuovo.set");
    ASSERT_TRUE(SalvaFile(nuovo, "abc").riuscito());
    EXPECT_EQ(readAll(nuovo), "abc");
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    EXPECT_EQ(permessi(nuovo), 0666 & ~maschera);

    ASSERT_EQ(::chmod(QFile::encodeName(nuovo).constData(), 0640), 0);
    ASSERT_TRUE(SalvaFile(nuovo, QByteArray(100000, 'x')).riuscito());
    EXPECT_EQ(readAll(nuovo), QByteArray(100000, 'x'));
    EXPECT_EQ(permessi(nuovo), 0640u);
    ASSERT_TRUE(SalvaFile(nuovo, {}).riuscito());
    EXPECT_EQ(QFileInfo(nuovo).size(), 0);
    EXPECT_EQ(presenti(), QStringList{"nuovo.set"});
}

TEST_F(SalvaFileTest, AShortWriteLeavesTheOldFileWholeAndSaysWhy)
{
    const QString vecchio = file("Logistica.lpp");
    const QByteArray prima(15180, 'v');
    writeAll(vecchio, prima);
    EsitoSalvataggio esito;
    {
        const LimiteFile disco(4096);
        esito = SalvaFile(vecchio, QByteArray(16000, 'n'));
    }
    EXPECT_EQ(esito.fase, Fase::Scrittura);
    EXPECT_FALSE(esito.motivo.isEmpty());
    EXPECT_TRUE(readAll(vecchio) == prima);
    EXPECT_EQ(presenti(), QStringList{"Logistica.lpp"});
    EXPECT_EQ(platform::MessaggioSalvataggio(vecchio, esito),
              QStringLiteral("Impossibile salvare il file \"%1\": %2.").arg(vecchio, esito.motivo));
}

TEST_F(SalvaFileTest, WhatCannotBeReplacedIsLeftAlone)
{
    QDir(dir.path()).mkpath("cartella.lpp/dentro");
    EsitoSalvataggio esito = SalvaFile(file("cartella.lpp"), "x");
    EXPECT_EQ(esito.fase, Fase::Apertura);
    EXPECT_EQ(esito.motivo, QStringLiteral("al suo posto c'è una cartella"));
    EXPECT_TRUE(QFileInfo(file("cartella.lpp/dentro")).isDir());

    esito = SalvaFile(file("manca/x.set"), "x");
    EXPECT_EQ(esito.fase, Fase::Apertura);
    EXPECT_EQ(esito.motivo, QStringLiteral("la cartella non esiste"));

    EXPECT_EQ(presenti().filter(".nuovo"), QStringList());
}

// A file that may not be written is not replaced, for the superuser too (whom permissions do not stop).
TEST_F(SalvaFileTest, AReadOnlyFileIsNotReplaced)
{
    const QString solaLettura = file("init.set");
    writeAll(solaLettura, "[S]\r\n");
    {
        const FileSolaLettura bloccato(solaLettura);
        if (!bloccato.valido())
            GTEST_SKIP() << "the file system lets this process write a read-only file";
        const EsitoSalvataggio esito = SalvaFile(solaLettura, "nuovo");
        EXPECT_EQ(esito.fase, Fase::Apertura);
        EXPECT_EQ(esito.motivo, QStringLiteral("il file è in sola lettura"));
    }
    EXPECT_EQ(readAll(solaLettura), "[S]\r\n");
    EXPECT_EQ(presenti(), QStringList{"init.set"});
}

// A link keeps pointing where it did: the file it names takes the new content.
TEST_F(SalvaFileTest, ALinkIsFollowedAndKept)
{
    QDir(dir.path()).mkdir("vero");
    writeAll(file("vero/init.set"), "vecchio");
    ASSERT_TRUE(QFile::link(file("vero/init.set"), file("init.set")));
    ASSERT_TRUE(SalvaFile(file("init.set"), "nuovo").riuscito());
    EXPECT_TRUE(QFileInfo(file("init.set")).isSymLink());
    EXPECT_EQ(readAll(file("vero/init.set")), "nuovo");
}

// A file another writer made takes its final name only once it is on disk; a missing one is an error.
TEST_F(SalvaFileTest, AFileWrittenElsewhereIsPublishedUnderItsName)
{
    writeAll(file("parziale.pdf"), "%PDF-1.4 ...");
    ASSERT_TRUE(platform::PubblicaFile(file("parziale.pdf"), file("etichetta.pdf")).riuscito());
    EXPECT_EQ(readAll(file("etichetta.pdf")), "%PDF-1.4 ...");
    EXPECT_EQ(presenti(), QStringList{"etichetta.pdf"});
    EXPECT_EQ(platform::PubblicaFile(file("manca.pdf"), file("altra.pdf")).fase, Fase::Scrittura);
    EXPECT_EQ(presenti(), QStringList{"etichetta.pdf"});
}

} // namespace
