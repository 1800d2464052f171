// The designer's code export: the procedure's text, and its files written, opened and kept.

#include "ComandiFixture.h"
#include "common/LimiteFile.h"
#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "print/LumoPrint.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace FormaModulo;
using platform::MsgIcon;

// ---- Code export ---------------------------------------------------------------------------------------------------

TEST(CodiceModuloTest, ARectangleGivesTheProcedureWordForWord)
{
    // Only the box is set; every other field keeps its default value, which the expected text
    // shows as Forecolor 0, DrawWidth 1 and DrawStyle 0.
    OggettoModulo r;
    r.Left = 10;
    r.Top = 20;
    r.Width = 30.5f;
    r.Height = 15;
    // The whole text is compared exactly: CRLF line ends, tab indents, and 30.5 written with a
    // dot.
    const QString atteso = QStringLiteral("Sub StampaModulo_XXX (PR as LumoPrint)\r\n"
                                          "\r\n"
                                          "' Incollare questa procedura nel progetto\r\n"
                                          "' PR --> Oggetto LumoPrint che esegue la stampa\r\n"
                                          "\r\n"
                                          "\tOn Error Resume Next\r\n"
                                          "\tWith PR\r\n"
                                          "\t\t.Forecolor = 0\r\n"
                                          "\t\t.DrawWidth = 1\r\n"
                                          "\t\t.DrawStyle = 0\r\n"
                                          "\t\t.PrintShape 10,20,30.5,15\r\n"
                                          "\tEnd With\r\n"
                                          "End Sub\r\n");
    EXPECT_EQ(EsportazioneCodice::CodiceModulo({r}), atteso);
}

TEST(CodiceModuloTest, KindsAndQuotesAsTheProcedureNeedsThem)
{
    OggettoModulo cerchio;
    cerchio.Shape = Cerchio;
    cerchio.Width = 20;
    OggettoModulo verticale;
    verticale.Shape = TestoVerticale;
    verticale.Top = 40;
    verticale.Height = 25;
    verticale.FontName = QStringLiteral("Arial");
    verticale.FontSize = 8.25f;
    verticale.FontBold = true;
    verticale.Caption = QStringLiteral("Peso \"netto\"");
    OggettoModulo foto;
    foto.Shape = Immagine;
    foto.PathImmagine = QStringLiteral("/img/a.bmp");
    // The picture object is passed twice; the checks look for an ImgXXX(1) load and for a
    // PrintPicture line that uses ImgXXX(0).
    const QString testo = EsportazioneCodice::CodiceModulo({cerchio, verticale, foto, foto});
    // The circle gets a fifth number, 10, which is half its width of 20.
    EXPECT_TRUE(testo.contains(QStringLiteral("\t\t.PrintShape 0,0,20,0,10\r\n")));
    // A true FontBold is written as -1.
    EXPECT_TRUE(testo.contains(QStringLiteral("\t\t.Fontsize = 8.25\r\n\t\t.FontBold = -1\r\n")));
    // The vertical text prints at y = Top + Height = 40 + 25 = 65, turned 90. Each quote inside
    // the caption is doubled: Peso "netto" becomes "Peso ""netto""".
    EXPECT_TRUE(testo.contains(QStringLiteral("\t\t.PrintRuotato 0,65,90,\"Peso \"\"netto\"\"\"\r\n")));
    EXPECT_TRUE(testo.contains(QStringLiteral("\t' **** ATTENZIONE ****  \r\n")));
    EXPECT_TRUE(
        testo.contains(QStringLiteral("\t\tLoad ImgXXX(1)\r\n\t\tImgXXX(1).Picture =LoadPicture(\"/img/a.bmp\")")));
    EXPECT_TRUE(testo.contains(QStringLiteral("\t\t.PrintPicture 0,0,ImgXXX(0),0,0\r\n\r\n")));
}

TEST_F(ComandiTest, TheExportIsWrittenOpenedAndKeptUntilTheDesignerCloses)
{
    // With no objects there is only this message, and no file is written.
    codice.ExpCode();
    EXPECT_EQ(testi(), QStringList{QStringLiteral("Nessun oggetto presente , impossibile esportare il codice")});

    // With the clock fixed, the file name ends in day, month, year, hours, minutes and seconds:
    // 17052024080509.
    platform::Clock::setFixed(QDateTime(QDate(2024, 5, 17), QTime(8, 5, 9)));
    p.aggiungi(Rettangolo, 10, 20, 30.5f, 15);
    QString file;
    {
        // A local export object, so that its destructor runs at the end of the block and the check
        // that follows the block can see what it removes.
        EsportazioneCodice esportazione(p, files);
        esportazione.ExpCode();
        file = cartella.file(QStringLiteral("CodicePerCreazioneModulo_17052024080509.txt"));
        ASSERT_EQ(esportazione.FileEsportati(), QStringList{file});
        // The last dialog request opens the written file as a document.
        ASSERT_FALSE(p.dialoghi.richieste.isEmpty());
        EXPECT_EQ(p.dialoghi.richieste.last().tipo, QStringLiteral("documento"));
        EXPECT_EQ(p.dialoghi.richieste.last().testo, file);
        EXPECT_TRUE(testsupport::readAll(file).contains(".PrintShape 10,20,30.5,15\r\n"));
        esportazione.ExpCode(); // the same second: the older file is replaced
        EXPECT_EQ(esportazione.FileEsportati().size(), 1);
    }
    // The export's destructor has deleted the file it wrote.
    EXPECT_FALSE(QFile::exists(file));
    // Exporting does not mark the layout as modified.
    EXPECT_FALSE(p.modificato);
}

// An export the disk cannot hold: the error box, no cut file left and nothing opened.
TEST_F(ComandiTest, AnExportTheDiskCannotHoldIsReportedAndNotOpened)
{
    platform::Clock::setFixed(QDateTime(QDate(2024, 5, 17), QTime(8, 5, 9)));
    // Forty long captions make the procedure's text larger than the 4096 bytes the limit below
    // allows.
    for (int i = 0; i < 40; ++i)
        nuovoTesto(Testo, QStringLiteral("Campo numero %1 con un testo lungo").arg(i));
    const int richieste = p.dialoghi.richieste.size();
    {
        // Writes are held to 4096 bytes only while disco is alive, that is, for this one export.
        const LimiteFile disco(4096);
        codice.ExpCode();
    }
    // The clock goes back to real time so that later tests do not see the fixed moment.
    platform::Clock::reset();
    const QString file = cartella.file(QStringLiteral("CodicePerCreazioneModulo_17052024080509.txt"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(codice.FileEsportati().isEmpty());
    EXPECT_EQ(p.dialoghi.richieste.size(), richieste); // nothing opened
    ASSERT_EQ(messaggi.messages.size(), 1) << testi().join('|').toStdString();
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.ExpCode"));
    // The message names the file that could not be written.
    EXPECT_TRUE(messaggi.messages[0].text.contains(QFileInfo(file).fileName()))
        << messaggi.messages[0].text.toStdString();
    // No file is left in the scratch folder, hidden files included, so neither the cut export nor
    // any side file remains.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
