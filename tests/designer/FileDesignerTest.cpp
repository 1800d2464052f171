// The designer's file commands on a stand-in window: New and the unsaved-work question, saving and
// opening (byte-exact round trip, pictures whose files are gone, barcode samples, refused files, a target
// that cannot be replaced, the empty page) and the test print seen through the engine's preview hook.

#include "ComandiFixture.h"
#include "common/LimiteFile.h"
#include "common/OggettiModulo.h"
#include "common/TestSupport.h"
#include "designer/CampioniBarcode.h"
#include "designer/LogicaCreaModulo.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "platform/UserSettings.h"
#include "print/LumoPrint.h"
#include "print/Mod_Funzioni.h"
#include "print/Stampanti.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPageSize>

#include <gtest/gtest.h>

namespace {

using namespace FormaModulo;
using platform::MsgIcon;

TEST_F(ComandiTest, NewAsksFirstWhenTheLayoutIsModified)
{
    p.aggiungi(Rettangolo, 10, 10, 20, 20);
    p.fileCorrente = QStringLiteral("/x/a.lpp");
    p.modificato = true;
    messaggi.answers = {platform::MsgAnswer::No};
    files.New();
    EXPECT_EQ(p.NumObj(), 1);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("Il modulo corrente non è stato salvato. Continuare ?"));
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(messaggi.messages[0].buttons, platform::MsgButtons::YesNo);

    messaggi.answers = {platform::MsgAnswer::Yes};
    files.New();
    EXPECT_EQ(p.NumObj(), 0);
    EXPECT_EQ(p.fileCorrente, QString());
    EXPECT_EQ(p.caption, QStringLiteral("Utility di creazione moduli"));
    EXPECT_TRUE(p.modificato);

    p.modificato = false;
    files.New();
    EXPECT_EQ(messaggi.messages.size(), 2);
}

// ---- Files ---------------------------------------------------------------------------------------------------

// A layout of every kind, made through the commands.
class FileTest : public ComandiTest
{
protected:
    void disegna()
    {
        oggetti.AddShape(Rettangolo)->setBorderWidth(3);
        oggetti.AddShape(RettangoloArrotondato)->setBorderStyle(2);
        oggetti.AddShape(Cerchio)->setBorderColor(0x0000FF);
        oggetti.AddShape(LineaOrizzontale);
        oggetti.AddShape(LineaVerticale)->setLeft(70.4f);
        nuovoTesto(Testo, QStringLiteral("Lotto <10> \"A\""));
        nuovoTesto(TestoVerticale, QStringLiteral("SSCC <00>"));
        nuovoTesto(Testo, QStringLiteral("<BC212030><00>"));
        foto = immagine(QStringLiteral("foto.png"), 40, 20);
        nuovaImmagine(foto)->setBox(12.3f, 40.7f, 30.1f, 33.3f);
        nuovaImmagine(immagine(QStringLiteral("logo.png"), 16, 16, Qt::red));
    }

    QString salvaConNome(const QString& nome)
    {
        const QString file = cartella.file(nome);
        p.dialoghi.file = {file};
        files.SalvaConNome();
        return file;
    }

    void apri(const QString& file)
    {
        p.dialoghi.file = {file};
        files.ApriFileRpt();
    }

    QString foto;
};

TEST_F(FileTest, ALayoutOfEveryKindSavedOpenedAndSavedAgainIsTheSameFile)
{
    disegna();
    const QString primo = salvaConNome(QStringLiteral("primo.lpp"));
    EXPECT_FALSE(p.modificato);
    EXPECT_EQ(p.fileCorrente, primo);
    EXPECT_EQ(p.caption, QStringLiteral("Utility di creazione moduli - [") + primo + QLatin1Char(']'));
    const QByteArray attesi = testsupport::readAll(primo);
    ASSERT_EQ(attesi.size(), 30 + 10 * 606 + QFileInfo(foto).size() + QFileInfo(cartella.file("logo.png")).size());

    apri(primo);
    ASSERT_EQ(p.NumObj(), 10);
    ASSERT_EQ(p.IndiciLbShape1(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(p.NumeroObjSel(), 0);
    const LbShape* immagineRiaperta = p.LbShape1(9);
    EXPECT_EQ(immagineRiaperta->Height(), 33.3f); // not the picture's own 20 pixels
    EXPECT_EQ(p.LbShape1(8)->BackColor(), LbShape::Giallo);
    EXPECT_TRUE(testsupport::readAll(primo) == attesi);

    const QString secondo = salvaConNome(QStringLiteral("secondo.lpp"));
    EXPECT_TRUE(testsupport::readAll(secondo) == attesi);

    // With its picture files gone, the layout shows and saves the pictures it carries.
    QFile::remove(foto);
    QFile::remove(cartella.file("logo.png"));
    apri(primo);
    EXPECT_NE(p.LbShape1(9)->PathImmagine(), foto);
    EXPECT_FALSE(p.LbShape1(9)->Immagine().isNull());
    EXPECT_TRUE(GetFileName(p.LbShape1(9)->PathImmagine()).startsWith(QStringLiteral("immagine-")));
    const QString terzo = salvaConNome(QStringLiteral("terzo.lpp"));
    EXPECT_TRUE(testsupport::readAll(terzo) == attesi);
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join('|').toStdString();
}

// Lines keep the thickness their layout stores (not their pen's) and shapes a font size of 0, as every
// layout value does: opened and saved again, each record comes back as it was.
TEST_F(FileTest, LineThicknessAndAShapesFontSizeZeroComeBackAsStored)
{
    using oggettimodulo::Forma;
    OggettoModulo piatta = Forma(LineaOrizzontale, 10, 20, 60, 0);
    OggettoModulo larga = Forma(LineaVerticale, 80, 10, 6, 40);
    larga.BorderWidth = 2;
    OggettoModulo spessa = Forma(LineaOrizzontale, 10, 30, 60, 1.5f);
    spessa.BorderWidth = 3;
    OggettoModulo cornice = Forma(Rettangolo, 2, 2, 96, 140);
    cornice.FontName = QStringLiteral("Arial");
    const QList<OggettoModulo> oggetti{piatta,
                                       larga,
                                       spessa,
                                       cornice,
                                       Forma(Cerchio, 40, 60, 20, 20),
                                       oggettimodulo::Testo(10, 60, 30, 5, QStringLiteral("Lotto"), 8.25f)};
    const QString file = cartella.file(QStringLiteral("linee.lpp"));
    ASSERT_TRUE(SalvaModulo(file, oggettimodulo::ModuloA4(oggetti)));

    apri(file);
    ASSERT_EQ(p.NumObj(), oggetti.size());
    EXPECT_EQ(p.LbShape1(1)->Height(), 0.0f);
    EXPECT_EQ(p.LbShape1(2)->Width(), 6.0f);
    EXPECT_EQ(p.LbShape1(4)->FontSize(), 0.0f);
    const std::optional<Modulo> copia = LeggiModuloDaFile(salvaConNome(QStringLiteral("copia.lpp")));
    ASSERT_TRUE(copia.has_value());
    ASSERT_EQ(copia->Oggetti.size(), oggetti.size());
    for (qsizetype i = 0; i < oggetti.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const OggettoModulo &a = oggetti[i], &b = copia->Oggetti[i];
        EXPECT_EQ(b.Shape, a.Shape);
        EXPECT_EQ(b.BorderWidth, a.BorderWidth);
        EXPECT_EQ(b.Left, a.Left);
        EXPECT_EQ(b.Top, a.Top);
        EXPECT_EQ(b.FontSize, a.FontSize);
        if (a.Shape == Testo) { // a text is sized from its caption
            EXPECT_EQ(b.FontName, a.FontName);
        } else {
            EXPECT_EQ(b.Width, a.Width);
            EXPECT_EQ(b.Height, a.Height);
        }
    }
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join('|').toStdString();
}

// A text with one font flag, set through the font command, is saved with that flag alone in its record
// and opens with it alone. Strikethrough has no place in the record: it is saved as a plain text.
TEST_F(FileTest, EachFontFlagAloneIsSavedInItsRecordAndOpensAgain)
{
    struct Caso
    {
        const char* nome;
        void (QFont::*imposta)(bool);
        bool bold, italic, underline;
    };
    const Caso casi[] = {
        {"bold", &QFont::setBold, true, false, false},
        {"italic", &QFont::setItalic, false, true, false},
        {"underline", &QFont::setUnderline, false, false, true},
        {"strikeout", &QFont::setStrikeOut, false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        files.New();
        LbShape* t = nuovoTesto(Testo, QStringLiteral("Lotto <10>"));
        t->setEvidenziato(true);
        p.objMenu = t;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(12);
        (font.*c.imposta)(true);
        p.dialoghi.font = SceltaFont{font, 0};
        oggetti.ImpostaFont();
        ASSERT_TRUE(p.modificato);

        const QString file = salvaConNome(QString::fromLatin1(c.nome) + QStringLiteral(".lpp"));
        const std::optional<Modulo> salvato = LeggiModuloDaFile(file);
        ASSERT_TRUE(salvato.has_value());
        ASSERT_EQ(salvato->Oggetti.size(), 1);
        const OggettoModulo& r = salvato->Oggetti.first();
        EXPECT_EQ(r.FontBold, c.bold);
        EXPECT_EQ(r.FontItalic, c.italic);
        EXPECT_EQ(r.FontUnderline, c.underline);
        EXPECT_EQ(r.FontName, QStringLiteral("Liberation Sans"));
        EXPECT_EQ(r.FontSize, 12.0f);

        files.New();
        apri(file);
        ASSERT_EQ(p.NumObj(), 1);
        const QFont riaperto = p.Oggetti().first()->Font();
        EXPECT_EQ(riaperto.bold(), c.bold);
        EXPECT_EQ(riaperto.italic(), c.italic);
        EXPECT_EQ(riaperto.underline(), c.underline);
        EXPECT_FALSE(riaperto.strikeOut());
        const QByteArray attesi = testsupport::readAll(file);
        EXPECT_TRUE(testsupport::readAll(salvaConNome(QStringLiteral("copia.lpp"))) == attesi);
    }
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join('|').toStdString();
}

TEST_F(FileTest, OpeningKeepsTheModifiedMarkAndAsksFirst)
{
    disegna();
    const QString file = salvaConNome(QStringLiteral("m.lpp"));
    p.modificato = true;
    messaggi.answers = {platform::MsgAnswer::No};
    apri(file);
    EXPECT_EQ(p.svuotamenti, 0);
    messaggi.answers = {platform::MsgAnswer::Yes};
    apri(file);
    EXPECT_EQ(p.svuotamenti, 1);
    EXPECT_TRUE(p.modificato);
    EXPECT_EQ(p.reimpostazioni, 1);
    ASSERT_FALSE(p.dialoghi.richieste.isEmpty());
    EXPECT_EQ(p.dialoghi.richieste.last().titolo, QStringLiteral("Apri file"));
    EXPECT_EQ(p.dialoghi.richieste.last().cartella, platform::ProgramFolder::file(QStringLiteral("Label")));
}

// A layout opened is saved with its own header while the designer shows the page it was opened on (a
// user-defined page that the A4 printer did not take keeps its paper code and size); laid out on another
// page (another printer, another orientation) it is saved with the page shown.
TEST_F(FileTest, ALayoutKeepsItsOwnHeaderUntilItsPageIsLaidOutAnew)
{
    Modulo modulo = oggettimodulo::ModuloA4({oggettimodulo::Forma(Rettangolo, 5, 5, 20, 20)});
    modulo.Testata = {QString(), 0, 2, 256, 16838, 11906};
    const QString file = cartella.file(QStringLiteral("orizzontale.lpp"));
    ASSERT_TRUE(SalvaModulo(file, modulo));
    apri(file);
    EXPECT_EQ(p.stampante.Orientation, 2); // the printer took its orientation, not its size
    EXPECT_EQ(p.stampante.PaperSize, 9);

    const auto testata = [&](const QString& nome) {
        const std::optional<Modulo> salvato = LeggiModuloDaFile(salvaConNome(nome));
        return salvato ? salvato->Testata : TestataModulo{};
    };
    const TestataModulo propria = testata(QStringLiteral("propria.lpp"));
    EXPECT_EQ(propria.Orientation, 2);
    EXPECT_EQ(propria.PaperSize, 256);
    EXPECT_EQ(propria.Width, 16838.0f);
    EXPECT_EQ(propria.Height, 11906.0f);

    p.stampante = {QString(), 0, 1, 9, 11906, 16838}; // laid out again upright on A4
    const TestataModulo mostrata = testata(QStringLiteral("mostrata.lpp"));
    EXPECT_EQ(mostrata.Orientation, 1);
    EXPECT_EQ(mostrata.PaperSize, 9);
    EXPECT_EQ(mostrata.Width, 11906.0f);
}

TEST_F(FileTest, RulerUnitsCarryTheMarginsAndComeBackOnOpening)
{
    p.area = AreaPagina{100, 150, -5, -4};
    LbShape* r = p.aggiungi(Rettangolo, 0, 0, 110, 20);
    const QString file = salvaConNome(QStringLiteral("margini.lpp"));
    const auto modulo = LeggiModuloDaFile(file);
    ASSERT_TRUE(modulo);
    ASSERT_EQ(modulo->Oggetti.size(), 1);
    EXPECT_FLOAT_EQ(modulo->Oggetti[0].Left, 5);
    EXPECT_FLOAT_EQ(modulo->Oggetti[0].Width, 100);
    EXPECT_FLOAT_EQ(modulo->Oggetti[0].Top, 4);
    Q_UNUSED(r);
    apri(file);
    ASSERT_NE(p.LbShape1(1), nullptr);
    EXPECT_NEAR(p.LbShape1(1)->Width(), 110, 1e-4);
    EXPECT_NEAR(p.LbShape1(1)->Left(), 0, 1e-4);
}

// The shipped layout opened and saved unchanged: its header and every object's box stay, from the first
// save on. Its barcode fields keep their stored boxes (their sample picture and their caption's text
// would size them), and its plain texts are stored as the designer sizes them to their captions. Opened
// and saved again, it is the same file.
TEST_F(FileTest, ALayoutOpenedAndSavedUnchangedKeepsItsObjectsSizes)
{
    const QString originale = testsupport::sourceFile(QStringLiteral("data/Label/Logistica.lpp"));
    const std::optional<Modulo> prima = LeggiModuloDaFile(originale);
    ASSERT_TRUE(prima);
    apri(originale);
    const QString salvato = salvaConNome(QStringLiteral("salvato.lpp"));
    const std::optional<Modulo> dopo = LeggiModuloDaFile(salvato);
    ASSERT_TRUE(dopo);
    EXPECT_EQ(dopo->Testata.Orientation, prima->Testata.Orientation);
    EXPECT_EQ(dopo->Testata.PaperSize, prima->Testata.PaperSize);
    EXPECT_EQ(dopo->Testata.Width, prima->Testata.Width);
    EXPECT_EQ(dopo->Testata.Height, prima->Testata.Height);
    ASSERT_EQ(dopo->Oggetti.size(), prima->Oggetti.size());
    int barcode = 0;
    int testiSemplici = 0;
    for (qsizetype i = 0; i < prima->Oggetti.size(); ++i) {
        const OggettoModulo &a = prima->Oggetti[i], &b = dopo->Oggetti[i];
        SCOPED_TRACE(QStringLiteral("object %1 %2").arg(i + 1).arg(a.Caption).toStdString());
        EXPECT_EQ(b.Left, a.Left);
        EXPECT_EQ(b.Top, a.Top);
        EXPECT_EQ(b.Width, a.Width);
        EXPECT_EQ(b.Height, a.Height);
        barcode += a.Caption.startsWith(QLatin1String("<BC")) ? 1 : 0;
        testiSemplici += a.Shape == Testo && !a.Caption.startsWith(QLatin1String("<BC")) ? 1 : 0;
    }
    EXPECT_EQ(barcode, 3);
    EXPECT_GT(testiSemplici, 0);

    apri(salvato);
    EXPECT_TRUE(testsupport::readAll(salvaConNome(QStringLiteral("ancora.lpp"))) == testsupport::readAll(salvato));
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join('|').toStdString();
}

TEST_F(FileTest, BarcodeSamplesAreNotCopiedOutOfTheFile)
{
    nuovoTesto(Testo, QStringLiteral("<BC061520><02>"));
    const QString file = salvaConNome(QStringLiteral("bc.lpp"));
    const QStringList prima = QDir(GetTempDir()).entryList(QDir::Files);
    apri(file);
    EXPECT_EQ(QDir(GetTempDir()).entryList(QDir::Files), prima);
    ASSERT_NE(p.LbShape1(1), nullptr);
    EXPECT_EQ(CampioneDaPercorso(p.LbShape1(1)->PathImmagine()), CampioneBarcode::LineareOrizzontale);
    // The field keeps the box it was saved with, not one sized again from its caption.
    const std::optional<Modulo> salvato = LeggiModuloDaFile(file);
    ASSERT_TRUE(salvato);
    EXPECT_EQ(p.LbShape1(1)->Height(), salvato->Oggetti[0].Height);
    EXPECT_EQ(p.LbShape1(1)->Width(), salvato->Oggetti[0].Width);
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join('|').toStdString();
}

// A file without the layout signature gets the exclamation box "File non riconosciuto"; a layout file
// that is damaged gets the error box with the reason. Either way the page stays empty.
TEST_F(FileTest, AFileThatIsNoLayoutGivesTheErrorBoxAndAnEmptyPage)
{
    disegna();
    const QString buono = salvaConNome(QStringLiteral("buono.lpp"));
    QByteArray dati = testsupport::readAll(buono);
    const QString estraneo = cartella.file(QStringLiteral("estraneo.lpp"));
    testsupport::writeAll(estraneo, QByteArray("lumoprintpreview") + dati.mid(16));
    const QString rotto = cartella.file(QStringLiteral("rotto.lpp"));
    testsupport::writeAll(rotto, dati.left(30 + 606 + 100));

    for (const QString& file : {estraneo, rotto}) {
        messaggi.messages.clear();
        apri(file);
        EXPECT_EQ(p.NumObj(), 0);
        EXPECT_EQ(p.fileCorrente, buono);
        EXPECT_FALSE(p.modificato);
        ASSERT_EQ(messaggi.messages.size(), 1);
    }
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.ApriFileRpt"));
    EXPECT_EQ(messaggi.messages[0].text,
              QStringLiteral("321- Il file del modulo è danneggiato: dichiara 10 oggetti ma ne contiene 1 completo."));
    messaggi.messages.clear();
    apri(estraneo);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messaggi.messages[0].title, platform::UserSettings::Applicazione);
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("File non riconosciuto"));
}

// The open and save dialogs start in the program folder's Label folder, found without regard to case as
// every layout name is ("label", "LABEL"), not in the program folder beside it.
TEST_F(FileTest, TheFileDialogsStartInTheLabelFolderWhateverItsCase)
{
    p.aggiungi(Rettangolo, 10, 10, 20, 20);
    QString prima = QStringLiteral("Label"); // the scratch folder's
    for (const char* nome : {"label", "LABEL", "Label"}) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(QDir(cartella.path()).rmdir(prima));
        ASSERT_TRUE(QDir(cartella.path()).mkdir(QString::fromLatin1(nome)));
        prima = QString::fromLatin1(nome);
        const QString attesa = cartella.file(prima);
        p.dialoghi.richieste.clear();
        p.dialoghi.file.clear();
        p.modificato = false;
        files.ApriFileRpt(); // cancelled
        p.modificato = true;
        files.Salva(); // cancelled
        ASSERT_EQ(p.dialoghi.richieste.size(), 2);
        EXPECT_EQ(p.dialoghi.richieste[0].tipo, QStringLiteral("apri"));
        EXPECT_EQ(QFileInfo(p.dialoghi.richieste[0].cartella).absoluteFilePath(), attesa);
        EXPECT_EQ(p.dialoghi.richieste[1].tipo, QStringLiteral("salva"));
        EXPECT_EQ(QFileInfo(p.dialoghi.richieste[1].cartella).absoluteFilePath(), attesa);
    }
}

TEST_F(FileTest, SavingWithoutAFileAsksEveryTimeAndAnEmptyPageIsRefused)
{
    EXPECT_FALSE(files.ExpCodeSuFile(QString(), true));
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.ExpCodeSuFile"));
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("5- Nessun oggetto presente impossibile salvare"));
    EXPECT_TRUE(p.dialoghi.richieste.isEmpty());

    p.aggiungi(Rettangolo, 10, 10, 20, 20);
    p.modificato = true;
    const QString file = cartella.file(QStringLiteral("a.lpp"));
    p.dialoghi.file = {file, QString()};
    files.Salva();
    EXPECT_EQ(testsupport::readAll(file).size(), 636);
    EXPECT_FALSE(p.modificato);
    EXPECT_EQ(p.fileCorrente, QString());
    p.modificato = true;
    files.Salva(); // asked again, cancelled
    EXPECT_TRUE(p.modificato);
    ASSERT_EQ(p.dialoghi.richieste.size(), 2);
    EXPECT_EQ(p.dialoghi.richieste[1].titolo, QStringLiteral("Salva file"));
    EXPECT_EQ(p.dialoghi.richieste[1].filtro, QStringLiteral("Moduli per LumoPrintPreview (*.lpp)|*.lpp"));
    EXPECT_EQ(p.dialoghi.richieste[1].estensione, QStringLiteral(".lpp"));
}

TEST_F(FileTest, ATargetThatCannotBeReplacedIsReportedAndLeftAlone)
{
    p.aggiungi(Rettangolo, 10, 10, 20, 20);
    p.modificato = true;
    const QString cartellaBersaglio = cartella.file(QStringLiteral("occupato.lpp"));
    QDir().mkpath(cartellaBersaglio + QStringLiteral("/dentro"));
    EXPECT_FALSE(files.ExpCodeSuFile(cartellaBersaglio, true));
    ASSERT_FALSE(messaggi.messages.isEmpty());
    EXPECT_EQ(messaggi.messages.last().text, QStringLiteral("Impossibile sovrascrivere !"));
    EXPECT_EQ(messaggi.messages.last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(cartellaBersaglio + QStringLiteral("/dentro")).isDir());
    EXPECT_TRUE(p.modificato);
    // Nothing half-written beside it.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList());
}

// "Salva con nome" over a layout on a disk that fills up part way: the error box, the old layout whole,
// and the page still marked as not saved, with its current file unchanged.
TEST_F(FileTest, ASaveTheDiskCannotHoldLeavesTheOldLayoutWhole)
{
    disegna();
    for (int i = 0; i < 5; ++i)
        oggetti.AddShape(Rettangolo);
    const QString vecchio = salvaConNome(QStringLiteral("Logistica.lpp"));
    oggetti.AddShape(Rettangolo);
    const QByteArray prima = testsupport::readAll(vecchio);
    ASSERT_GT(prima.size(), 8000);
    p.modificato = true;
    p.fileCorrente = QStringLiteral("altro.lpp");
    {
        const LimiteFile disco(4096);
        p.dialoghi.file = {vecchio};
        files.SalvaConNome();
    }
    EXPECT_TRUE(testsupport::readAll(vecchio) == prima);
    EXPECT_TRUE(p.modificato);
    EXPECT_EQ(p.fileCorrente, QStringLiteral("altro.lpp"));
    ASSERT_EQ(messaggi.messages.size(), 1) << testi().join('|').toStdString();
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.ExpCodeSuFile"));
    EXPECT_TRUE(messaggi.messages[0].text.startsWith(QStringLiteral("75- ")))
        << messaggi.messages[0].text.toStdString();
    EXPECT_TRUE(messaggi.messages[0].text.contains(QStringLiteral("Logistica.lpp")));
    EXPECT_EQ(QDir(cartella.path())
                  .entryList({QStringLiteral("*.lpp*"), QStringLiteral(".*lpp*")}, QDir::Files | QDir::Hidden),
              QStringList{"Logistica.lpp"});
}

// ---- Test print --------------------------------------------------------------------------------------------------

TEST_F(FileTest, TheTestPrintShowsThePageWithTheSampleDataInThePreview)
{
    files.StampaRpt();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("Nessun oggetto presente impossibile stampare"));
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(GetTempDir() + QStringLiteral("StModLPP.tmp")));

    LumoPrint motore;
    p.motore = &motore;
    p.dati[10] = QStringLiteral("L240517");
    nuovoTesto(Testo, QStringLiteral("Lotto <10>"));
    p.aggiungi(Rettangolo, 5, 30, 40, 10);
    p.modificato = true;
    QStringList testiVisti;
    int pagine = 0;
    LumoPrint::ImpostaFinestraAnteprima([&](LumoPrint& m) {
        pagine = m.PagineTotAnteprima();
        for (const ClsComandi& c : m.PaginaCorrente()->Param())
            for (int n = 1; n <= 5; ++n)
                if (std::holds_alternative<QString>(c.P(n)))
                    testiVisti << std::get<QString>(c.P(n));
    });
    files.StampaRpt();
    LumoPrint::ImpostaFinestraAnteprima({});
    EXPECT_EQ(pagine, 1);
    EXPECT_TRUE(testiVisti.contains(QStringLiteral("Lotto L240517"))) << testiVisti.join('|').toStdString();
    EXPECT_TRUE(QFile::exists(GetTempDir() + QStringLiteral("StModLPP.tmp")));
    EXPECT_TRUE(p.modificato);
    EXPECT_EQ(p.fileCorrente, QString());
}

// The test print makes its symbols as a print run does: one too wide for the layout's page (a 105 mm
// label, the symbol some 140 mm) is refused with the run's reason, and nothing is shown as printed.
TEST_F(ComandiTest, TheTestPrintRefusesASymbolThatDoesNotLieOnThePage)
{
    LumoPrint motore;
    p.motore = &motore;
    p.dati[10] = QString(60, QLatin1Char('A'));
    LbShape* campo = nuovoTesto(Testo, QStringLiteral("<BC0315200><10>"));
    campo->setBox(10, 10, 80, 15);
    p.aggiungi(Rettangolo, 5, 30, 40, 10);
    EXPECT_EQ(pagineStampaProva(), 0);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.StampaRpt"));
    EXPECT_TRUE(messaggi.messages[0].text.startsWith(
        QStringLiteral("L'etichetta senza nome non può stampare il codice a barre <BC0315200><10>:\n"
                       "31006- Barcode Code128 B: simbolo largo ")))
        << messaggi.messages[0].text.toStdString();
    EXPECT_TRUE(messaggi.messages[0].text.contains(QStringLiteral("pagina larga 105,0 mm")))
        << messaggi.messages[0].text.toStdString();

    // Data that fit print.
    messaggi.messages.clear();
    p.dati[10] = QStringLiteral("L240517");
    EXPECT_EQ(pagineStampaProva(), 1);
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join('|').toStdString();
}

// The test print checks its layout as a print run does, with the sample data, and says what it refused
// instead of showing a label without it. Each row's layout is a text, the field the run refuses and
// another text (a failure between two texts is forgotten by the engine's skipping rule): on the stand-in's
// 105 x 148 mm page.
struct CasoProvaRifiutata
{
    const char* nome;
    qint32 shape;
    QString caption;
    float left, top;
    QString motivo;                                              // what the message says
    QString descrizione = {};                                    // the sample first description (slot 52)
    QFontDatabase::WritingSystem scrittura = QFontDatabase::Any; // a machine with a font for it: skipped
};

void PrintTo(const CasoProvaRifiutata& caso, std::ostream* os)
{
    *os << caso.nome;
}

class ProvaRifiutata : public ComandiTest, public ::testing::WithParamInterface<CasoProvaRifiutata>
{
};

TEST_P(ProvaRifiutata, TheTestPrintRefusesWhatTheRunRefusesAndSaysWhy)
{
    const CasoProvaRifiutata& caso = GetParam();
    if (caso.scrittura != QFontDatabase::Any && !QFontDatabase::families(caso.scrittura).isEmpty())
        GTEST_SKIP() << "a font of this machine draws the text";
    LumoPrint motore;
    p.motore = &motore;
    p.dati[10] = QStringLiteral("L240517");
    p.dati[0] = QStringLiteral("380123450010000423");
    p.dati[52] = caso.descrizione;
    nuovoTesto(Testo, QStringLiteral("Lotto <10>"))->setBox(5, 5, 30, 5);
    nuovoTesto(caso.shape, caso.caption)->setBox(caso.left, caso.top, 20, 10);
    nuovoTesto(Testo, QStringLiteral("SSCC <00>"))->setBox(5, 120, 40, 5);
    int pagine = 0;
    LumoPrint::ImpostaFinestraAnteprima([&](LumoPrint& m) { pagine = m.PagineTotAnteprima(); });
    files.StampaRpt();
    LumoPrint::ImpostaFinestraAnteprima({});
    EXPECT_EQ(pagine, 0);
    ASSERT_EQ(messaggi.messages.size(), 1) << testi().join('|').toStdString();
    EXPECT_EQ(messaggi.messages[0].title, QStringLiteral("F_CreaModulo.StampaRpt"));
    EXPECT_EQ(messaggi.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(messaggi.messages[0].text.contains(caso.motivo)) << messaggi.messages[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ProvaRifiutata,
    ::testing::Values(CasoProvaRifiutata{"ACode39WiderThanThePage", Testo,
                                         QStringLiteral("<BC00204>ABCDEFGHIJKLMNOPQRST"), 5, 20,
                                         QStringLiteral("simbolo largo")},
                      CasoProvaRifiutata{"ADataMatrixTooSmallForItsData", Testo, QStringLiteral("<BC21202><00>"), 5, 40,
                                         QStringLiteral("31005- Barcode DataMatrix")},
                      CasoProvaRifiutata{"ATextWhollyOffThePage", Testo, QStringLiteral("Fuori"), 120, 60,
                                         QStringLiteral("fuori dalla pagina")},
                      // Written in a script no installed font can shape: its characters print as filled boxes.
                      CasoProvaRifiutata{"ATextInAScriptNoInstalledFontDraws", Testo, QStringLiteral("Prodotto: <52>"),
                                         5, 40,
                                         QStringLiteral("il carattere \"ខ\" (U+1781) nell'oggetto 2 (testo "
                                                        "\"Prodotto: <52>\"): nessun carattere installato lo disegna"),
                                         QStringLiteral("Passata ខ្មែរ"), QFontDatabase::Khmer}),
    [](const ::testing::TestParamInfo<CasoProvaRifiutata>& p) { return std::string(p.param.nome); });

// The test print refuses what a print run refuses: data a symbol would not carry as they are (an odd
// number of digits in Code 128 C, once printed with a 0 added), and a 2-D symbol larger than its field.
TEST_F(ComandiTest, TheTestPrintRefusesDataItsSymbolWouldChangeAndA2DSymbolLargerThanItsField)
{
    LumoPrint motore;
    p.motore = &motore;
    const struct
    {
        const char* caption;
        QString inizio;
    } casi[] = {
        {"<BC0415200><10>", u"31005- Barcode Code128 C: dati non codificabili \"12345\": 5 cifre: il codice le "
                            u"codifica a coppie"_qs},
        {"<BC2230200><00>", u"31007- Barcode QR Code: simbolo di 39,9 x 39,9 mm in un campo di 30,0 x 30,0 mm"_qs},
    };
    p.dati[0] = QStringLiteral("380123451234567891");
    p.dati[10] = QStringLiteral("12345");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caption);
        p.ScaricaObj();
        nuovoTesto(Testo, QString::fromLatin1(c.caption));
        messaggi.messages.clear();
        EXPECT_EQ(pagineStampaProva(), 0);
        ASSERT_EQ(messaggi.messages.size(), 1);
        EXPECT_TRUE(messaggi.messages[0].text.contains(c.inizio)) << messaggi.messages[0].text.toStdString();
    }
}

} // namespace
