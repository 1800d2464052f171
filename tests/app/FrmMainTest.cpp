// The main window's load, status bar, production date, grid columns, menus and quitting.

#include "AppFixture.h"

#include "common/Modale.h"
#include "common/TestiMessaggi.h"
#include "common/TestSupport.h"

#include "app/PuliziaAvvio.h"
#include "app/StampaCollegata.h"

#include "model/DatiEsempio.h"
#include "model/Unita.h"
#include "model/Impostazioni.h"
#include "model/TabellaAttivita.h"
#include "platform/Attesa.h"
#include "platform/db/Database.h"
#include "platform/DiskSpace.h"
#include "platform/UserSettings.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QSignalSpy>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

using namespace apptest;

namespace {

QString leggi(const QString& sezione, const QString& chiave)
{
    return LeggiImpostazione(sezione, chiave, QStringLiteral("<nessuno>"), Percorsi().IniFile);
}

class FrmMainTest : public MainFixture
{
protected:
    FrmMainTest() { aggiungiProdotti({prodotto("P001", "08001234567897"), prodotto("P002")}); }

    // Rewrites one key of the scratch init.set before the window loads.
    void imposta(const QString& sezione, const QString& chiave, const QString& valore)
    {
        ScriviImpostazione(sezione, chiave, valore, cartella.file("init.set"));
    }
};

TEST_F(FrmMainTest, LoadingStatusAndProductionDate)
{
    imposta("Settings", "SSCC", "42");
    FrmMain& m = apriMain();
    EXPECT_EQ(pannello(1)->text(), "Numero prossimo pallet : 000042");
    EXPECT_EQ(pannello(2)->text(), " STIVORA 00.01.00 / Stivora");
    EXPECT_EQ(m.windowTitle(), "STIVORA v00.01");
    EXPECT_EQ(pannello(3)->text(), "Mar 05/03/2024");
    EXPECT_EQ(pannello(4)->text(), "GG 065");
    EXPECT_EQ(pannello(5)->text(), "09:07:30");
    EXPECT_EQ(controllo<QLineEdit>("txtDataProd")->text(), "05/03/2024");
    EXPECT_EQ(controllo<QLineEdit>("txtDataJul")->text(), "(065)");
    EXPECT_EQ(controllo<QLineEdit>("txtOraProd")->text(), "09:07");
    EXPECT_EQ(controllo<QLineEdit>("txtDataProd")->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(controllo<QToolButton>("cmdFindProd")->text(), "&Ricerca\nCod. Interno");
    EXPECT_EQ(controllo<QToolButton>("cmdFindAll")->text(), "&Tutti i\nprodotti");
    EXPECT_EQ(controllo<QToolButton>("cmdFine")->text(), "F&ine sessione\ndi lavoro"); // Alt+F is the File menu's
    EXPECT_EQ(controllo<QLabel>("Label1")->text(), "Stringa di ricerca:");
    EXPECT_EQ(controllo<QLabel>("lblData")->text(), "Data e Ora di produzione");
    EXPECT_FALSE(controllo<QLineEdit>("ColWidth")->isVisible());
    EXPECT_FALSE(controllo<QLineEdit>("fldBarCode")->isVisible());
    EXPECT_EQ(controllo<QTimer>("Timer1")->interval(), 500);
    EXPECT_EQ(m.elenco().rowCount(), 2);
    EXPECT_EQ(m.ricerca().tipoRicerca(), "0");
    EXPECT_TRUE(messaggi.messages.isEmpty());

    // The production-date dialog fixes another date: red, and the clock leaves it alone.
    m.impostaDataProduzione("01/03/2024", "061/24");
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1)));
    m.tickOrologio();
    EXPECT_EQ(m.dataProduzione(), "01/03/2024");
    EXPECT_EQ(controllo<QLineEdit>("txtDataJul")->text(), "(061)");
    EXPECT_EQ(controllo<QLineEdit>("txtDataJul")->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(pannello(4)->text(), "GG 066");
}

// The print form is readied once, a moment after the load, and readying it opens, reads and prints
// nothing.
TEST_F(FrmMainTest, ThePrintFormIsReadiedOnceAfterTheLoadWithoutSideEffects)
{
    main = std::make_unique<FrmMain>(stampa, finestre);
    ASSERT_TRUE(main->carica());
    EXPECT_EQ(stampa.preriscaldamenti, 0); // not within the load
    main->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stampa.preriscaldamenti > 0; }, testsupport::AttesaMassimaMs));
    EXPECT_EQ(stampa.preriscaldamenti, 1);
    main->carica(); // loaded already: no second readying, not even after twice its delay
    EXPECT_FALSE(QTest::qWaitFor([&] { return stampa.preriscaldamenti > 1; }, 600));
    EXPECT_EQ(stampa.preriscaldamenti, 1);

    const QStringList prima = QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ModuloStampaCollegato().preriscalda();
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), prima);
    EXPECT_TRUE(messaggi.messages.isEmpty());
    EXPECT_TRUE(stampa.aperture.isEmpty());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w != main.get()) << w->objectName().toStdString();
}

TEST_F(FrmMainTest, WithoutSsccThePalletIsZeroAndATextShowsAsItIs)
{
    EXPECT_EQ(FrmMain::TestoNumeroPallet("000000"), "Numero prossimo pallet : 000000");
    EXPECT_EQ(FrmMain::TestoNumeroPallet(" 123 "), "Numero prossimo pallet : 000123");
    EXPECT_EQ(FrmMain::TestoNumeroPallet("12a"), "Numero prossimo pallet : 12a");
    EXPECT_EQ(FrmMain::TestoNumeroPallet("12.5"), "Numero prossimo pallet : 000013"); // the mask's half
    testsupport::writeAll(cartella.file("init.set"), "[Settings]\r\nMainWidth=7200\r\nMainHeight=3800\r\n");
    FrmMain& m = apriMain();
    EXPECT_EQ(pannello(1)->text(), "Numero prossimo pallet : 000000");
    // The default size is below the minimum: the window is held to 12225 x 8610 twips.
    EXPECT_EQ(m.size(), QSize(815, 574));
}

TEST_F(FrmMainTest, WithoutDateSetTheProgramEndsWithoutAWindow)
{
    QFile::remove(cartella.file("date.set"));
    QFile::remove(cartella.file("DataBase/Attivita.mdb"));
    FrmMain m(stampa, finestre);
    bool preparati = false;
    m.impostaPreparazioneDati([&] { preparati = true; });
    EXPECT_FALSE(m.carica());
    EXPECT_FALSE(preparati); // a refused start makes no example database
    EXPECT_FALSE(m.isVisible());
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, "Non trovato file con impostazioni, programma annullato");
    EXPECT_EQ(messaggi.messages[0].title, "STIVORA");
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_FALSE(QFile::exists(cartella.file("DataBase/Attivita.mdb")));
}

// At the start the products are read on a disk below the write margin, a few hundred KB free included
// (opening needs only the room of the WAL index); a product list that cannot be read at all is said at
// once, not at the first search, with the free space in KB.
TEST_F(FrmMainTest, TheProductsAreReadOnANearlyFullDiskAndAFailureIsSaidAtTheStart)
{
    constexpr qint64 Mega = 1024 * 1024;
    for (const qint64 libero : {6 * Mega, 400 * Mega / 1024, qint64(0)}) {
        SCOPED_TRACE(libero);
        messaggi.messages.clear();
        // A start: no window and no connection is left from before.
        main.reset();
        platform::Database::closeIdle();
        platform::DiskSpace::setProbe([libero](const QString&) { return libero; });
        FrmMain& m = apriMain();
        platform::DiskSpace::reset();
        QStringList testi;
        for (const platform::Message& msg : messaggi.messages)
            testi.append(msg.title + ": " + msg.text);
        if (libero > 0) {
            EXPECT_EQ(m.elenco().rowCount(), 2);
            EXPECT_TRUE(testi.isEmpty()) << testi.join(" | ").toStdString();
            continue;
        }
        EXPECT_EQ(m.elenco().rowCount(), 0);
        ASSERT_FALSE(messaggi.messages.isEmpty());
        const platform::Message& ultimo = messaggi.messages.last();
        EXPECT_EQ(ultimo.title, TitoloApplicazione);
        EXPECT_TRUE(ultimo.text.startsWith(QString::fromUtf8("Il disco è pieno: impossibile aprire il database.")))
            << testi.join(" | ").toStdString();
        EXPECT_TRUE(ultimo.text.contains(": 0 KB, ne servono almeno 32 KB.")) << testi.join(" | ").toStdString();
    }
}

// Alt+F opens the File menu; the end-of-session button has Alt+I of its own.
TEST_F(FrmMainTest, AltFOpensTheFileMenuAndAltIEndsTheSession)
{
    FrmMain& m = apriMain();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m, testsupport::AttesaMassimaMs));
    QSignalSpy fine(&m, &FrmMain::programmaTerminato);
    QTest::keyClick(controllo<QLineEdit>("txtCodice"), Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_NE(m.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(m.menuBar()->activeAction()->text(), "&File");
    EXPECT_EQ(fine.count(), 0);
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    QTest::keyClick(controllo<QLineEdit>("txtCodice"), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fine.count() > 0; }, testsupport::AttesaMassimaMs));
    EXPECT_EQ(fine.count(), 1);
}

// The list cannot be read while the window loads (here the file is swapped for one that is no
// database; a database busy or out of reach at that moment does the same): the load goes on without a
// word, and the window reads the list once it is shown, rather than showing an empty grid over the
// products until "Tutti i prodotti".
TEST_F(FrmMainTest, AListUnreadableAtTheLoadIsReadWhenTheWindowShows)
{
    const QString percorso = cartella.file("DataBase/DataBase.mdb");
    // As before a start, nothing holds the file open: its journal is folded back before it is put aside.
    platform::Database::closeIdle();
    ASSERT_TRUE(QFile::rename(percorso, percorso + ".bak"));
    testsupport::writeAll(percorso, QByteArray(4096, 'x'));
    main = std::make_unique<FrmMain>(stampa, finestre);
    ASSERT_TRUE(main->carica());
    EXPECT_EQ(main->elenco().rowCount(), 0);
    // The operator is told at once why the grid is empty; the window still tries again when it shows.
    EXPECT_EQ(messaggi.messages.size(), 1);
    messaggi.messages.clear();

    ASSERT_TRUE(QFile::remove(percorso));
    ASSERT_TRUE(QFile::rename(percorso + ".bak", percorso));
    main->show();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), testsupport::AttesaMassimaMs));
    EXPECT_EQ(codiciInGriglia(), QStringList({"P001", "P002"}));
    EXPECT_FALSE(main->findChild<QLabel*>("lblListaVuota")->isVisible());
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// A start on a DataBase.mdb left empty (a first start stopped at once) makes the new station, as the
// program's start does: the example product in the grid, the archive made, and no word. A file with only
// some of the station's tables is left as it is, and the load says which are missing.
TEST_F(FrmMainTest, AStartOnAnEmptyDataBaseFileMakesTheStationAndOnADamagedOneSaysWhatIsMissing)
{
    const QString percorso = cartella.file("DataBase/DataBase.mdb");
    platform::Database::closeIdle();
    ASSERT_TRUE(QFile::remove(percorso));
    ASSERT_TRUE(QFile::remove(cartella.file("DataBase/Attivita.mdb")));
    testsupport::writeAll(percorso, {});
    main = std::make_unique<FrmMain>(stampa, finestre);
    main->impostaPreparazioneDati([] { CreaDatiEsempioSeNuovo(); });
    ASSERT_TRUE(main->carica());
    EXPECT_EQ(codiciInGriglia(), QStringList({"ART001"}));
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testsupport::TestiMessaggi(messaggi).toStdString();
    EXPECT_TRUE(QFile::exists(cartella.file("DataBase/Attivita.mdb")));
    main.reset();

    platform::Database::closeIdle();
    ASSERT_TRUE(QFile::remove(percorso));
    {
        platform::Database danneggiato(percorso);
        danneggiato.exec(QStringLiteral("CREATE TABLE Prodotti (Codice TEXT)"));
    }
    platform::Database::closeIdle();
    main = std::make_unique<FrmMain>(stampa, finestre);
    main->impostaPreparazioneDati([] { CreaDatiEsempioSeNuovo(); });
    ASSERT_TRUE(main->carica());
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_TRUE(messaggi.messages[0].text.contains("non contiene le tabelle Brand, Numeratori della stazione"))
        << messaggi.messages[0].text.toStdString();
}

TEST_F(FrmMainTest, ColumnsWithCaptionsAndWidthsFromInitSet)
{
    imposta("Prodotti", "Col22", "2000");
    imposta("Prodotti", "Col3", "abc");
    imposta("Prodotti", "Col1", "3000");
    FrmMain& m = apriMain();
    QHeaderView* h = griglia()->horizontalHeader();
    const QStringList intestazioni = {
        "\nCodice",
        "\nDescrizione 1",
        "\nDescrizione 2",
        "\nBrand",
        "Codice ITF/EAN\nArticolo",
        "Codice ITF/EAN\nConfezione",
        "Codice Articolo\nCliente",
        "Tipo\nLotto",
        "\nTMC",
        "Tipo\nTMC",
        "Fine\nMese",
        "Tipo\nStSc",
        "Tipo\nStPr",
        "Confezioni\nper Pallet",
        "Pezzi\nper Conf.",
        "\nStrati",
        "\nVariante",
        "Peso\nNetto",
        "Peso\nLordo",
        "\nVolume",
        "\nFormato",
        "Rich.\nAgg.1",
        "Rich.\nAgg.2",
        "Rich.\nAgg.3",
        "Campo\na disposizione 1",
        "Campo\na disposizione 2",
        "Campo\na disposizione 3",
        "Campo\na disposizione 4",
        "Campo\na disposizione 5",
        "\nUpdate",
    };
    // Widths in pixels, 15 twips each; 0 for a hidden column.
    const QList<int> pixel = {100, 200, 187, 0,  93, 93, 93, 32, 32, 32, 32, 32, 32, 50, 50,
                              33,  33,  53,  53, 53, 80, 0,  0,  0,  32, 32, 32, 32, 32, 70};
    ASSERT_EQ(m.elenco().columnCount(), 30);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(m.elenco().headerData(i, Qt::Horizontal).toString(), intestazioni.at(i)) << i;
        EXPECT_EQ(h->isSectionHidden(i) ? 0 : h->sectionSize(i), pixel.at(i)) << i;
    }
    EXPECT_EQ(controllo<QLabel>("lblTitoloGriglia")->text(), "Archivio Anagrafica Prodotti");
    EXPECT_EQ(griglia()->toolTip(), "Selezionare la riga per andare in stampa");
    // Formats of the stored values.
    EXPECT_EQ(m.elenco().data(m.elenco().index(0, 7)).toString(), "03");
    EXPECT_EQ(m.elenco().data(m.elenco().index(0, 17)).toString(), "652,400");
    EXPECT_EQ(m.elenco().data(m.elenco().index(0, 29)).toString(), "05/03/2024");
}

TEST_F(FrmMainTest, ResizingAColumnWritesCol0ToCol12)
{
    imposta("Prodotti", "Col7", "612.5");
    FrmMain& m = apriMain();
    QHeaderView* h = griglia()->horizontalHeader();
    h->resizeSection(15, 60); // 900 twips
    QLineEdit* box = controllo<QLineEdit>("ColWidth");
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "900");
    EXPECT_EQ(leggi("Prodotti", "Col0"), "1500");
    EXPECT_EQ(leggi("Prodotti", "Col7"), "612.5"); // untouched widths go back as they were
    EXPECT_EQ(leggi("Prodotti", "Col12"), "480");
    EXPECT_EQ(leggi("Prodotti", "Col15"), "500"); // only Col0 to Col12 are written

    h->resizeSection(0, 110);
    h->resizeSection(0, 100);
    EXPECT_EQ(box->text(), "1500");
    EXPECT_EQ(box->pos(), QPoint(128, Pixel(620))); // its left edge where column 0 ends: 1920 twips

    h->resizeSection(1, 250);
    EXPECT_EQ(leggi("Prodotti", "Col1"), "3750");
    // A press in the rows hides the box; the next binding brings column 15 back to its stored width.
    QTest::mousePress(griglia()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(box->isVisible());
    QTest::mouseRelease(griglia()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    QApplication::processEvents();
    m.elenco().riesegui();
    EXPECT_EQ(h->sectionSize(15), 33);
    EXPECT_EQ(h->sectionSize(1), 250);
    EXPECT_TRUE(stampa.aperture.isEmpty());
}

TEST_F(FrmMainTest, TheMenuCommandsOpenTheirWindows)
{
    FrmMain& m = apriMain();
    auto comando = [&](const char* nome) {
        QAction* a = m.findChild<QAction*>(QString::fromLatin1(nome));
        EXPECT_NE(a, nullptr) << nome;
        return a;
    };
    const QList<std::tuple<const char*, QString, QKeySequence>> voci = {
        {"mnuBrand", "Manutenzione &Brand", QKeySequence("Ctrl+B")},
        {"mnuProdotti", "&Manutenzione Prodotti", QKeySequence("Ctrl+M")},
        {"mnuProprieta", "&Proprietà", QKeySequence("Ctrl+P")},
        {"mnuEsci", "&Esci", QKeySequence()},
        {"mnuDataProduzione", "Modifica &Data Produzione", QKeySequence("Ctrl+D")},
        {"mnuRistampa", "&Ristampa Etichette", QKeySequence("Ctrl+R")},
        {"mnuInformazioni", "&Informazioni su...", QKeySequence()},
    };
    for (const auto& [nome, testo, tasti] : voci) {
        EXPECT_EQ(comando(nome)->text(), testo) << nome;
        EXPECT_EQ(comando(nome)->shortcut(), tasti) << nome;
    }
    QStringList menu;
    for (QAction* a : m.menuBar()->actions())
        menu.append(a->text());
    EXPECT_EQ(menu, QStringList({"&File", "&Strumenti", "&?"}));

    comando("mnuBrand")->trigger();
    EXPECT_EQ(Passaggio().TipoManutenzione, "Brand");
    comando("mnuProdotti")->trigger();
    EXPECT_EQ(Passaggio().TipoManutenzione, "Prodotti");
    comando("mnuProprieta")->trigger();
    comando("mnuDataProduzione")->trigger();
    comando("mnuRistampa")->trigger();
    comando("mnuInformazioni")->trigger();
    EXPECT_EQ(finestre.aperte, QStringList({"password", "frmBrand0", "password", "frmProdo0", "password", "frmOptions",
                                            "frmData", "frmRistampa", "frmAbout"}));
    for (QWidget* o : finestre.owner)
        EXPECT_EQ(o, &m);

    // A refused password opens nothing, though the mode is set.
    finestre.aperte.clear();
    finestre.password = false;
    Passaggio().TipoManutenzione.clear();
    comando("mnuProdotti")->trigger();
    comando("mnuProprieta")->trigger();
    EXPECT_EQ(finestre.aperte, QStringList({"password", "password"}));
    EXPECT_EQ(Passaggio().TipoManutenzione, "Prodotti");
    // The product list is not read again after a maintenance window.
    EXPECT_TRUE(stampa.aperture.isEmpty());
}

TEST_F(FrmMainTest, TheGuardPassesWithoutAPasswordAndOtherwiseAsksForIt)
{
    testsupport::ProgramFolderFixture archivio(false);
    platform::UserSettings::setStoreFile(archivio.file("utente.ini"));
    FinestreMenuCollegate collegate;
    EXPECT_TRUE(collegate.passwordAccettata(nullptr));
    platform::UserSettings::write("Properties", "Password", "$argon2id$v=19$...");
    QString prompt;
    testsupport::AllaModale([&prompt](QWidget* dialogo) {
        prompt = dialogo->objectName();
        dialogo->findChild<QPushButton*>("cmdCancel")->click();
    });
    EXPECT_FALSE(collegate.passwordAccettata(nullptr));
    EXPECT_EQ(prompt, "frmPwd");
}

TEST_F(FrmMainTest, EndOfSessionWritesTheWindowsPlace)
{
    testsupport::writeAll(cartella.file("init.set"),
                          "[Settings]\r\nMainLeft=127\r\nMainTop=0\r\nMainWidth=15367\r\nMainHeight=11520\r\n");
    FrmMain& m = apriMain();
    QSignalSpy fine(&m, &FrmMain::programmaTerminato);
    m.resize(900, 768);
    QTest::mouseClick(controllo<QToolButton>("cmdFine"), Qt::LeftButton);
    EXPECT_EQ(fine.count(), 1);
    EXPECT_FALSE(m.isVisible());
    // Untouched values go back exactly as read; the changed width from the pixels.
    EXPECT_EQ(leggi("Settings", "MainLeft"), "127");
    EXPECT_EQ(leggi("Settings", "MainTop"), "0");
    EXPECT_EQ(leggi("Settings", "MainWidth"), "13500");
    EXPECT_EQ(leggi("Settings", "MainHeight"), "11520");
    EXPECT_FALSE(m.elenco().aperta());
}

TEST_F(FrmMainTest, ClosingWhileMinimisedWritesNothing)
{
    testsupport::writeAll(cartella.file("init.set"), "[Settings]\r\nMainLeft=15\r\nMainWidth=15000\r\n");
    FrmMain& m = apriMain();
    m.resize(1000, 700);
    m.showMinimized();
    QApplication::processEvents();
    QSignalSpy fine(&m, &FrmMain::programmaTerminato);
    m.close(); // the close box
    EXPECT_EQ(fine.count(), 1);
    EXPECT_EQ(leggi("Settings", "MainWidth"), "15000");
    EXPECT_EQ(leggi("Settings", "MainHeight"), "<nessuno>");
    EXPECT_FALSE(m.elenco().aperta());
}

TEST_F(FrmMainTest, TheWindowKeepsItsMinimumSize)
{
    FrmMain& m = apriMain();
    m.resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(m.size(), QSize(815, 574));
    // The grid then measures (12225 - 1820) by (8610 - 2340) twips, its caption bar included.
    const QRect g = griglia()->geometry().united(controllo<QLabel>("lblTitoloGriglia")->geometry());
    EXPECT_EQ(g, QRect(8, 8, Pixel(12225 - 1820), Pixel(8610 - 2340)));

    // A window manager that ignores the minimum size hint: the window grows back by itself.
    m.setMinimumSize(0, 0);
    m.resize(400, 300);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(m.size(), QSize(815, 574));
}

} // namespace

TEST_F(FrmMainTest, TheProductionDateMenuFixesTheDateChosen)
{
    FrmMain& m = apriMain();
    FinestreMenuCollegate finestre;
    // The dialog is modal: answer it once it is up, as the operator would.
    testsupport::AllaModale([](QWidget* dialogo) {
        EXPECT_EQ(dialogo->objectName(), "frmData");
        dialogo->findChild<QLineEdit*>("txtData")->setText("01/03/2024");
        dialogo->findChild<QPushButton*>("cmdOK")->click();
    });
    finestre.dataProduzione(&m); // the question on another date than today is answered Yes
    EXPECT_EQ(m.dataProduzione(), "01/03/2024");
    EXPECT_EQ(controllo<QLineEdit>("txtDataProd")->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// The start-up purge: the load fixes its cut-off but deletes nothing, so the window shows at once; the
// pallets due go in slices once it has shown, never while a modal window is open, and the purge is
// whole in the end.
TEST_F(FrmMainTest, TheStartUpPurgeDeletesInSlicesAfterTheWindowShowsAndWaitsForModalWindows)
{
    auto conta = [] {
        platform::Database db = ApriAttivita();
        return db.scalar("SELECT count(*) FROM Attivita").toInt();
    };
    {
        platform::Database db = ApriAttivita();
        platform::Transaction t(db);
        for (int i = 0; i < 3000; ++i) {
            RigaAttivita r;
            r.SSCC = QStringLiteral("3800123400%1").arg(i, 8, 10, QLatin1Char('0'));
            // The last ten printed today, the others 100 days ago or more: past the three months kept.
            r.DataStampa = Adesso.addDays(i < 10 ? 0 : -100 - i / 100).toString("dd/MM/yyyy HH:mm:ss");
            InserisciRigaAttivita(db, r);
        }
        t.commit();
    }
    imposta("Settings", "MesiPulizia", "003");
    // The load readies the purge and deletes nothing.
    main = std::make_unique<FrmMain>(stampa, finestre);
    ASSERT_TRUE(main->carica());
    FrmMain& m = *main;
    EXPECT_EQ(conta(), 3000);
    EXPECT_FALSE(m.puliziaAvvio().finita());

    // The window shows with a modal window over it, before any event of the window is handled: however
    // long the showing takes, no slice runs meanwhile, nor, once the first is due, while the modal window
    // is open.
    m.show();
    QDialog modale(&m);
    modale.setModal(true);
    modale.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.puliziaAvvio().rinvii() > 1 || m.puliziaAvvio().passi() > 0; },
                                testsupport::AttesaMassimaMs));
    EXPECT_EQ(conta(), 3000);
    EXPECT_EQ(m.puliziaAvvio().passi(), 0);
    modale.hide();

    QSignalSpy terminata(&m.puliziaAvvio(), &PuliziaAvvio::terminata);
    EXPECT_TRUE(terminata.wait(testsupport::AttesaMassimaMs));
    EXPECT_EQ(conta(), 10);
    EXPECT_EQ(m.puliziaAvvio().pulizia().esito().eliminati, 2990);
    EXPECT_GT(m.puliziaAvvio().passi(), 1);
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// The print form is made ahead (at the readying, then a moment after each form closes), so a scan only
// fills and shows it; a form made before the main window's date changed still shows the date of the
// moment it is opened.
TEST_F(FrmMainTest, ThePrintFormIsMadeAheadAndReadsTheMainWindowWhenOpened)
{
    FrmMain& m = apriMain();
    ModuloStampaCollegato collegato;
    EXPECT_FALSE(collegato.moduloPronto());
    collegato.preriscalda();
    EXPECT_TRUE(collegato.moduloPronto());

    m.impostaDataProduzione("01/03/2024", "061/24");
    QString dataMostrata;
    testsupport::AllaModale([&](QWidget* modulo) {
        dataMostrata = modulo->findChild<QLineEdit*>("txtDataProd")->text();
        qobject_cast<QDialog*>(modulo)->reject();
    });
    collegato.apri(&m, "P001");
    EXPECT_EQ(dataMostrata, "01/03/2024");
    EXPECT_FALSE(collegato.moduloPronto());
    EXPECT_TRUE(QTest::qWaitFor([&] { return collegato.moduloPronto(); }, testsupport::AttesaMassimaMs));
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// What a scan changes in the main window is painted once the print form has begun its first paint, so
// the operator does not wait for a whole repaint of the main window before the form shows; the main
// window then paints all of it, and goes on painting whatever becomes of the form (a code of no product
// shows none).
TEST_F(FrmMainTest, TheMainWindowPaintsWhatAScanChangedOnlyOnceThePrintFormHasBegunPainting)
{
    FrmMain& m = apriMain();
    ModuloStampaCollegato collegato;
    struct Osservatore : QObject
    {
        FrmMain* main = nullptr;
        bool modulo = false;    // the form shown
        bool dipinto = false;   // its first paint begun
        int primaDelModulo = 0; // the main window's paints while the form was shown but not yet painted
        int dopo = 0;           // ... once it had begun painting
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == main)
                ++(dipinto ? dopo : primaDelModulo);
            auto* form = qobject_cast<QDialog*>(o);
            if (!form || form->objectName() != QLatin1String("frmStampa"))
                return false;
            if (e->type() == QEvent::Show && !modulo) {
                modulo = true;
                primaDelModulo = 0;
            }
            if (e->type() == QEvent::Paint && !dipinto) {
                dipinto = true;
                QTimer::singleShot(0, form, &QDialog::reject);
            }
            return false;
        }
    } osservatore;
    osservatore.main = &m;
    qApp->installEventFilter(&osservatore);
    // The scan's own change in the main window: its box shows the code.
    m.findChild<QLineEdit*>("txtCodice")->setText("P001");
    collegato.apri(&m, "P001");
    EXPECT_TRUE(osservatore.dipinto);
    EXPECT_EQ(osservatore.primaDelModulo, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return osservatore.dopo > 0; }, testsupport::AttesaMassimaMs));

    osservatore.dopo = 0;
    collegato.apri(&m, "NESSUNO");
    m.findChild<QLineEdit*>("txtCodice")->setText("P002");
    EXPECT_TRUE(QTest::qWaitFor([&] { return osservatore.dopo > 0; }, testsupport::AttesaMassimaMs));
    qApp->removeEventFilter(&osservatore);
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// A database made by an older version lacks the indexes this one adds: on a year of pallets they take
// minutes, so the load builds them before anything reads the databases, each step while the station
// says what it is doing (the splash shows it), and no window pays for them later.
class AggiornamentoAllAvvio : public MainFixture
{
protected:
    // The steps shown, and how many indexes the archive had as each began.
    struct AttesaRegistrata : platform::Attesa
    {
        AttesaRegistrata() { setCurrent(this); }
        ~AttesaRegistrata() override { setCurrent(nullptr); }
        void esegui(const QString& cosa, const std::function<void()>& lavoro) override
        {
            parole.append(cosa);
            platform::Database db(PercorsoAttivita());
            indiciArchivio.append(db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                            "name NOT LIKE 'sqlite%'")
                                      .toInt());
            lavoro();
        }
        QStringList parole;
        QList<int> indiciArchivio;
    };

    // The names of a database's own indexes.
    static QStringList indici(const QString& percorso)
    {
        QStringList nomi;
        platform::Database db(percorso);
        for (const QSqlRecord& r : db.records("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT "
                                              "LIKE 'sqlite%' ORDER BY name"))
            nomi.append(r.value(0).toString());
        return nomi;
    }
};

TEST_F(AggiornamentoAllAvvio, TheLoadBuildsWhatAnOlderDatabaseLacksWhileSayingWhatItDoes)
{
    const QString prodotti = cartella.file("DataBase/DataBase.mdb");
    const QString archivio = cartella.file("DataBase/Attivita.mdb");
    QStringList tutti;
    {
        // Files as this version makes them, then taken back to an older one (never opened through the
        // program's openers, which would upgrade them).
        platform::Database nuovo(prodotti, SchemaDataBase());
        tutti = indici(prodotti);
        for (const QString& nome : tutti) {
            if (nome.startsWith("Prodotti_Griglia_") || nome.startsWith("Prodotti_Italiano_")
                || nome == "Prodotti_Descrizione1")
                nuovo.exec(QStringLiteral("DROP INDEX %1").arg(nome));
        }
        platform::Database::closeIdle(archivio);
        ASSERT_TRUE(QFile::remove(archivio)); // the folder's new empty archive, made again the old way
        platform::Database vecchio(archivio);
        vecchio.exec(SchemaAttivita().first()); // the table alone
        vecchio.exec("INSERT INTO Attivita (SSCC, DataStampa) VALUES ('380012340000000017', '01/03/2024 10:00:00')");
    }
    AttesaRegistrata attesa;
    FrmMain m(stampa, finestre);
    ASSERT_TRUE(m.carica());

    QStringList attese{"Aggiornamento archivio prodotti: attendere", "Aggiornamento archivio stampe: attendere"};
    QList<int> indiciAttesi{0, 0};
    for (int i = 1; i <= 11; ++i) {
        attese.append(QStringLiteral("Aggiornamento archivio stampe (%1 di 11): attendere").arg(i));
        indiciAttesi.append(i); // the SSCC's, then one more at each step
    }
    EXPECT_EQ(attesa.parole, attese);
    EXPECT_EQ(attesa.indiciArchivio, indiciAttesi);
    EXPECT_EQ(indici(prodotti), tutti);
    platform::Database nuovo(cartella.file("DataBase/Nuovo.mdb"), SchemaAttivita());
    EXPECT_EQ(indici(archivio), indici(nuovo.path()));
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// A database as this version makes it is only read: nothing is shown, nothing written.
TEST_F(AggiornamentoAllAvvio, ADatabaseAsThisVersionMakesItShowsNoWait)
{
    {
        platform::Database prodotti = ApriDataBase();
        platform::Database archivio = ApriAttivita();
    }
    AttesaRegistrata attesa;
    FrmMain m(stampa, finestre);
    ASSERT_TRUE(m.carica());
    EXPECT_TRUE(attesa.parole.isEmpty());
}

// An archive that goes out of reach while its upgrade waits to run (its share unmounted, a restore under
// way) was made anew, empty, by the upgrade's own opening: the archive is made only with a new station's
// databases, so it stays missing.
TEST_F(AggiornamentoAllAvvio, AnArchiveGoneBeforeItsUpgradeRunsIsNotMadeAnew)
{
    const QString archivio = cartella.file("DataBase/Attivita.mdb");
    const QString altrove = cartella.file("archivio-altrove.mdb");
    platform::Database::closeIdle(archivio);
    ASSERT_TRUE(QFile::remove(archivio));
    {
        platform::Database vecchio(archivio);
        vecchio.exec(SchemaAttivita().first()); // the table alone, as an older version made it
    }
    platform::Database::closeIdle(archivio);
    struct AttesaCheSposta : platform::Attesa
    {
        AttesaCheSposta() { setCurrent(this); }
        ~AttesaCheSposta() override { setCurrent(nullptr); }
        void esegui(const QString& cosa, const std::function<void()>& lavoro) override
        {
            if (cosa.contains("stampe") && !spostato) {
                spostato = true;
                EXPECT_TRUE(QFile::rename(archivio, altrove));
            }
            lavoro();
        }
        QString archivio, altrove;
        bool spostato = false;
    } attesa;
    attesa.archivio = archivio;
    attesa.altrove = altrove;
    FrmMain m(stampa, finestre);
    ASSERT_TRUE(m.carica());
    EXPECT_TRUE(QFileInfo::exists(altrove));
    EXPECT_FALSE(QFileInfo::exists(archivio));
}
