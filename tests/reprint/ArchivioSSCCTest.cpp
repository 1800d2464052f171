// The archive grid frmSSCC0: the newest 500 pallets by true print time, its headings and saved widths,
// the four ways it closes and what each hands back, find next with its message, and filters by column
// kind with hostile texts, each bound rather than built into the query.
#include "common/PiegaturaIcu.h"
#include "common/Schermate.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"
#include "common/TestiGrezzi.h"
#include "grid/GrigliaSfoglia.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "model/Unita.h"
#include "platform/Messenger.h"
#include "platform/OrdineItaliano.h"
#include "reprint/FrmSSCC0.h"
#include "reprint/LogicaSSCC0.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <sqlite3.h>

namespace {

class ArchivioSSCC : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cartella.emplace();
        ASSERT_TRUE(CaricaImpostazioni());
        messaggi.emplace();
    }
    void TearDown() override
    {
        messaggi.reset();
        cartella.reset();
    }

    // A pallet with its print time, and the columns the grid shows.
    void pallet(const QString& sscc, const QString& dataStampa, const QString& descrizione = QStringLiteral("OLIO"),
                double pezzi = 12, const QString& produzione = QStringLiteral("04/03/2024"))
    {
        platform::Database db = ApriAttivita();
        db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Codice, Descrizione1, PezziTotale, "
                               "DataProduzione, Stato) VALUES (?, ?, 'ART', ?, ?, ?, 'P')"),
                {sscc, dataStampa, descrizione, pezzi, produzione});
    }
    QStringList colonna0(FrmSSCC0& f)
    {
        QStringList out;
        ModelloGriglia& m = f.logica().modello();
        for (int r = 0; r < m.rowCount(); ++r)
            out.append(m.codice(r));
        return out;
    }

    std::optional<testsupport::ProgramFolderFixture> cartella;
    std::optional<platform::RecordingMessenger> messaggi;
};

QString sscc(int n)
{
    return QStringLiteral("3800123400%1").arg(n, 8, 10, QLatin1Char('0'));
}

// `quanti` pallets, the i-th with the SSCC sscc(i) and the bytes descrizione(i) as its first description,
// printed i times ten minutes after 2024 began (with no print time when not `stampati`): added through the
// engine's own interface, which stores a text's bytes as they are given, UTF-8 or not.
void aggiungiPallet(int quanti, const std::function<QByteArray(int)>& descrizione, bool stampati = true)
{
    QList<QList<QByteArray>> righe;
    for (int i = 0; i < quanti; ++i) {
        righe.append({
            sscc(i).toUtf8(),
            stampati ? QDateTime(QDate(2024, 1, 1), QTime(0, 0))
                           .addSecs(qint64(i) * 600)
                           .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                           .toUtf8()
                     : QByteArray(),
            descrizione(i),
        });
    }
    platform::Database db = ApriAttivita();
    platform::Transaction t(db);
    ASSERT_NO_FATAL_FAILURE(testsupport::InserisciTestiGrezzi(
        db, "INSERT INTO Attivita (SSCC, DataStampa, Descrizione1) VALUES (?, ?, ?)", righe));
    t.commit();
}

} // namespace

TEST_F(ArchivioSSCC, ListsTheNewest500ByTrueDateWithUnreadableDatesLast)
{
    {
        platform::Database db = ApriAttivita();
        platform::Transaction t(db);
        // Day-first texts: in text order 31/01/2023 would come after 01/02/2024.
        for (int i = 0; i < 520; ++i) {
            const QDateTime m = QDateTime(QDate(2023, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 86400 * 7 / 10);
            db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa) VALUES (?, ?)"),
                    {sscc(i), m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))});
        }
        t.commit();
    }
    FrmSSCC0 f(nullptr);
    QStringList lista = colonna0(f);
    ASSERT_EQ(lista.size(), 500);
    EXPECT_EQ(lista.first(), sscc(519));
    EXPECT_EQ(lista.last(), sscc(20));

    // A print time that cannot be read still lists, after every dated one.
    {
        platform::Database db = ApriAttivita();
        db.exec(QStringLiteral("DELETE FROM Attivita WHERE SSCC > ?"), {sscc(3)});
    }
    pallet(sscc(900), QStringLiteral("ieri"));
    f.logica().ricerca().apriTutte();
    lista = colonna0(f);
    EXPECT_EQ(lista, (QStringList{sscc(3), sscc(2), sscc(1), sscc(0), sscc(900)}));
    const QModelIndex data = f.logica().modello().index(4, 1);
    EXPECT_EQ(data.data().toString(), "ieri");
    EXPECT_EQ(f.logica().modello().index(0, 1).data().toString(),
              QDateTime(QDate(2023, 1, 1), QTime(0, 0)).addSecs(3 * 86400 * 7 / 10).toString("dd/MM/yyyy HH:mm:ss "));
}

TEST_F(ArchivioSSCC, HeadingsAndWidthsSurviveReopening)
{
    const QStringList intestazioni{"Numero\nSSCC",
                                   "Data/Ora\nStampa",
                                   "Codice\nArticolo",
                                   "Descrizione 1\nArticolo",
                                   "Descrizione 2\nArticolo",
                                   "\nLotto",
                                   "Data\nProduzione",
                                   "Q.tà\nPezzi",
                                   "\nFormato",
                                   "Data\nScadenza",
                                   "Cod.Art.\nCliente",
                                   "\nSt."};
    const QList<double> predefinite{1830, 1800, 1000, 3600, 2000, 1500, 1000, 600, 2000, 1000, 1000, 400};
    {
        FrmSSCC0 f(nullptr);
        const ColonneGriglia& c = f.logica().modello().colonne();
        ASSERT_EQ(c.numero(), 12);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(f.logica().modello().headerData(i, Qt::Horizontal).toString(), intestazioni[i]);
            EXPECT_EQ(c.larghezza(i), predefinite[i]);
        }
        f.griglia().vista()->horizontalHeader()->resizeSection(3, 200);
        QTest::qWait(50);
    }
    const QString ini = Percorsi().IniFile;
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(LeggiImpostazione("SSCC", QStringLiteral("Col%1").arg(i), {}, ini).isEmpty()) << i;
    // Each width is written with a leading blank, as the grid has always written them.
    const QByteArray testo = testsupport::readAll(ini);
    EXPECT_TRUE(testo.contains("Col0= 1830\r\n")) << testo.constData();
    EXPECT_TRUE(testo.contains("Col3= 3000\r\n")) << testo.constData();
    EXPECT_TRUE(testo.contains("Col11= 400\r\n")) << testo.constData();
    FrmSSCC0 f(nullptr);
    EXPECT_EQ(f.logica().modello().colonne().larghezza(3), 3000);
    EXPECT_EQ(f.logica().modello().colonne().larghezza(0), 1830);
}

TEST_F(ArchivioSSCC, EveryWayOfClosingHandsBackItsValue)
{
    pallet(sscc(1), "01/03/2024 10:00:00");
    pallet(sscc(2), "02/03/2024 10:00:00");

    { // Chiudi with an empty SSCC box.
        Passaggio().CodiceScelto = QStringLiteral("x");
        FrmSSCC0 f(nullptr);
        Passaggio().CodiceScelto.clear();
        f.findChild<QToolButton*>("cmdClose")->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(Passaggio().CodiceScelto, "");
    }
    { // A looked-up SSCC: Chiudi hands it back; an unknown one is refused and emptied.
        FrmSSCC0 f(nullptr);
        LogicaSSCC0& l = f.logica();
        l.impostaChiave(sscc(7));
        EXPECT_TRUE(l.chiaveLasciata());
        ASSERT_EQ(messaggi->messages.size(), 1);
        EXPECT_EQ(messaggi->messages[0].text, "Pallet SSCC non trovato");
        EXPECT_EQ(messaggi->messages[0].title, "Ricerca SSCC");
        EXPECT_EQ(messaggi->messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(l.txtKey(), "");
        l.impostaChiave(sscc(1));
        EXPECT_FALSE(l.chiaveLasciata());
        EXPECT_EQ(Passaggio().CodiceScelto, sscc(1));
        l.chiudi();
        EXPECT_EQ(Passaggio().CodiceScelto, sscc(1));
    }
    { // Elimina: the clear marker.
        FrmSSCC0 f(nullptr);
        f.findChild<QToolButton*>("btnElimina")->click();
        EXPECT_EQ(Passaggio().CodiceScelto, QString(QChar(255)));
    }
    { // The record selector: that row's SSCC; no row, the window stays.
        Passaggio().CodiceScelto.clear();
        FrmSSCC0 f(nullptr);
        f.show();
        QTableView* v = f.griglia().vista();
        QTest::mouseClick(v->verticalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(2, v->verticalHeader()->sectionViewportPosition(0) + 3));
        QTest::qWait(20);
        EXPECT_EQ(Passaggio().CodiceScelto, sscc(2)); // the newest, listed first
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_FALSE(f.logica().rigaScelta(5));
    }
    { // The close box: what CodiceScelto holds.
        Passaggio().CodiceScelto.clear();
        FrmSSCC0 f(nullptr);
        f.reject();
        EXPECT_EQ(Passaggio().CodiceScelto, "");
    }
}

TEST_F(ArchivioSSCC, ALoadFailureSaysWhyAndHandsBackNothing)
{
    testsupport::writeAll(PercorsoAttivita(), QByteArray(4096, 'x'));
    Passaggio().CodiceScelto = QStringLiteral("x");
    FrmSSCC0 f(nullptr);
    EXPECT_EQ(f.apri(), QDialog::Rejected);
    EXPECT_EQ(Passaggio().CodiceScelto, "");
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_FALSE(messaggi->messages[0].text.isEmpty());
}

TEST_F(ArchivioSSCC, FindNextWrapsWithItsMessageAndMatchesTheWholeDay)
{
    pallet(sscc(1), "05/03/2024 23:59:59", "OLIO");
    pallet(sscc(2), "05/03/2024 08:00:00", "VINO");
    pallet(sscc(3), "05/03/2024 00:00:00", "OLIO");
    pallet(sscc(4), "04/03/2024 12:00:00", "OLIO");
    FrmSSCC0 f(nullptr);
    RicercaGriglia& r = f.logica().ricerca();
    ASSERT_EQ(colonna0(f), (QStringList{sscc(1), sscc(2), sscc(3), sscc(4)}));
    EXPECT_EQ(r.cercaSuccessiva(3, "olio", 0), 2);
    EXPECT_EQ(r.cercaSuccessiva(3, "olio", 2), 3);
    EXPECT_TRUE(messaggi->messages.isEmpty());
    EXPECT_EQ(r.cercaSuccessiva(3, "olio", 3), 0);
    ASSERT_EQ(messaggi->messages.size(), 1);
    EXPECT_EQ(messaggi->messages[0].text, "Non sono stati trovati altri record");
    EXPECT_EQ(messaggi->messages[0].title, "Ricerca nel campo: Descrizione1");
    EXPECT_EQ(messaggi->messages[0].icon, platform::MsgIcon::Information);

    // The print date: the whole day, as the box normalises it.
    const QString giorno = r.normalizza(1, "5/3/24");
    EXPECT_EQ(giorno, "05/03/2024");
    EXPECT_EQ(r.cercaSuccessiva(1, giorno, 0), 1);
    EXPECT_EQ(r.cercaSuccessiva(1, giorno, 1), 2);
    // The three date columns are named as the grid's list names them, not by their stored fields.
    messaggi->messages.clear();
    EXPECT_EQ(r.cercaSuccessiva(1, giorno, 2), 0);
    EXPECT_EQ(r.cercaSuccessiva(6, "01/01/2000", 0), 0);
    EXPECT_EQ(r.cercaSuccessiva(9, "01/01/2000", 0), 0);
    QStringList titoli;
    for (const platform::Message& m : messaggi->messages)
        titoli.append(m.title);
    EXPECT_EQ(titoli, (QStringList{"Ricerca nel campo: DtStampa", "Ricerca nel campo: DtProduzione",
                                   "Ricerca nel campo: DtScadenza"}));
    EXPECT_EQ(r.normalizza(6, "abc"), "");
    EXPECT_EQ(r.normalizza(7, "12"), "00012");
}

TEST_F(ArchivioSSCC, FiltersByColumnKindBindHostileTexts)
{
    pallet(sscc(1), "05/03/2024 23:59:59", "OLIO d'oliva", 12, "01/02/2024");
    pallet(sscc(2), "05/03/2024 08:00:00", "VINO", 24, "01/02/2024");
    pallet(sscc(3), "06/03/2024 00:00:00", "100% OLIO", 12, "02/02/2024");
    pallet(sscc(4), "04/03/2024 12:00:00", "' OR 1=1 --", 5, "02/02/2024");
    FrmSSCC0 f(nullptr);
    RicercaGriglia& r = f.logica().ricerca();
    struct Caso
    {
        int colonna;
        QString testo;
        QStringList attesi;
    };
    const QList<Caso> casi{
        {1, "05/03/2024", {sscc(1), sscc(2)}},
        {6, "02/02/2024", {sscc(3), sscc(4)}},
        {7, "00012", {sscc(3), sscc(1)}},
        {3, "*OLIO*", {sscc(3), sscc(1)}},
        {3, "O*IO", {}},
        {3, "OLIO d'oliva", {sscc(1)}},
        {3, "*%*", {sscc(3)}},
        {3, "' OR 1=1 --", {sscc(4)}},
        {3, "x' OR '1'='1", {}},
        {0, sscc(2), {sscc(2)}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        ASSERT_TRUE(r.filtra(c.colonna, c.testo));
        EXPECT_EQ(colonna0(f), c.attesi);
    }
    EXPECT_TRUE(messaggi->messages.isEmpty());
    EXPECT_EQ(f.logica().modello().rowCount(), 1);
    // The sort runs on the whole archive: by description, ties newest first; ReQuery drops it.
    r.ordina(3);
    EXPECT_EQ(colonna0(f), (QStringList{sscc(4), sscc(3), sscc(1), sscc(2)}));
    r.ordina(1);
    EXPECT_EQ(colonna0(f), (QStringList{sscc(3), sscc(1), sscc(2), sscc(4)}));
    r.ordina(6);
    EXPECT_EQ(colonna0(f), (QStringList{sscc(1), sscc(2), sscc(3), sscc(4)}));
    r.apriTutte();
    EXPECT_EQ(colonna0(f), (QStringList{sscc(3), sscc(1), sscc(2), sscc(4)}));
}

// An SSCC another program archived with white space around it shows without it, whole in its column,
// and sorts where its digits place it; the row still hands the pallet over.
TEST_F(ArchivioSSCC, AnSSCCArchivedWithWhiteSpaceShowsAndSortsTrimmed)
{
    testsupport::CarattereApplicazione carattere;
    pallet(sscc(2), "01/03/2024 10:00:00");
    pallet(" " + sscc(3), "01/03/2024 11:00:00");
    pallet("\t" + sscc(1) + "  ", "01/03/2024 12:00:00");
    FrmSSCC0 f(nullptr);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::AttesaMassimaMs));
    QTableView* v = f.griglia().vista();
    QAbstractItemModel* m = v->model();
    const auto mostrati = [&] {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out.append(m->index(r, 0).data().toString());
        return out;
    };
    EXPECT_EQ(mostrati(), QStringList({sscc(1), sscc(3), sscc(2)})); // newest first
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString testo = m->index(r, 0).data().toString();
        EXPECT_LE(v->fontMetrics().horizontalAdvance(testo) + 2 * 3, v->columnWidth(0)) << testo.toStdString();
    }
    const QPoint cella = v->visualRect(m->index(0, 0)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cella);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cella);
    QApplication::processEvents();
    EXPECT_EQ(mostrati(), QStringList({sscc(1), sscc(2), sscc(3)}));
    EXPECT_EQ(f.logica().modello().codice(0).trimmed(), sscc(1));
}

// A sort by a text column lists the first 500 pallets of the whole archive in Italian order, as the
// product grid sorts its texts: accented letters with their letter, not after "z", even where the engine's
// order of the column's index puts those pallets past its first 500; ties newest print first.
TEST_F(ArchivioSSCC, TextColumnsSortInItalianOrderOverTheWholeArchive)
{
    const QStringList rari{"Seconda", "àncora", "Èlite", "Etichetta", "Età", "Caffè", "caffe"};
    {
        platform::Database db = ApriAttivita();
        platform::Transaction t(db);
        int n = 0;
        for (const QString& testo : rari + QStringList(505, QStringLiteral("Zeta"))) {
            const QDateTime m = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(qint64(n) * 600);
            db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Descrizione1, Lotto) VALUES (?, ?, ?, ?)"),
                    {sscc(n), m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), testo, testo.toUpper()});
            ++n;
        }
        t.commit();
    }
    QStringList italiano = rari;
    std::stable_sort(italiano.begin(), italiano.end(),
                     [](const QString& a, const QString& b) { return platform::ConfrontoItaliano(a, b) < 0; });
    ASSERT_EQ(italiano, (QStringList{"àncora", "caffe", "Caffè", "Èlite", "Età", "Etichetta", "Seconda"}));

    LogicaSSCC0 logica([] { return ApriAttivita(); });
    ASSERT_TRUE(logica.apri());
    ModelloGriglia& m = logica.modello();
    for (const int colonna : {3, 5}) {
        SCOPED_TRACE(colonna);
        logica.ricerca().ordina(colonna);
        ASSERT_EQ(m.rowCount(), 500);
        QStringList testi;
        for (int r = 0; r < m.rowCount(); ++r)
            testi.append(m.valore(r, colonna).toString());
        QStringList attesi;
        for (const QString& t : italiano)
            attesi.append(colonna == 5 ? t.toUpper() : t);
        EXPECT_EQ(testi.mid(0, rari.size()), attesi);
        EXPECT_EQ(testi.count(colonna == 5 ? "ZETA" : "Zeta"), 500 - rari.size());
        // The newest "Zeta" first, down to the one the list has room for.
        EXPECT_EQ(m.codice(rari.size()), sscc(rari.size() + 504));
        EXPECT_EQ(m.codice(499), sscc(rari.size() + 504 - (499 - rari.size())));
    }
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

TEST_F(ArchivioSSCC, TheSearchGroupIsLaidOutForTheClickedColumn)
{
    pallet(sscc(1), "01/03/2024 10:00:00");
    FrmSSCC0 f(nullptr);
    f.show();
    QTableView* v = f.griglia().vista();
    auto* lblCerca = f.findChild<QLabel*>("lblCerca");
    auto* txtCerca = f.findChild<QLineEdit*>("txtCerca");
    auto* btnCerca = f.findChild<QToolButton*>("btnCerca");
    auto* btnSel = f.findChild<QToolButton*>("btnSel");
    const int sinistra = lblCerca->x();
    auto clicca = [&](int colonna) {
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, colonna)).center());
        QTest::qWait(20);
    };
    // Twips on screen at 15 a pixel: the heading's 23 characters (its line break counted as two) make
    // 1840, the box is the column's 3600 and 50 more, each control 50 after the one before.
    clicca(3);
    ASSERT_TRUE(txtCerca->isVisible());
    EXPECT_EQ(lblCerca->text(), "Descrizione 1\nArticolo");
    EXPECT_EQ(txtCerca->maxLength(), 50);
    EXPECT_EQ(lblCerca->x(), sinistra);
    EXPECT_EQ(lblCerca->width(), Pixel(1840));
    EXPECT_EQ(txtCerca->x(), Pixel(Twips(sinistra) + 1840 + 50));
    EXPECT_EQ(txtCerca->width(), Pixel(3650));
    EXPECT_EQ(btnCerca->x(), Pixel(Twips(sinistra) + 1840 + 50 + 3650 + 50));
    EXPECT_EQ(btnSel->x(), Pixel(Twips(sinistra) + 1840 + 50 + 3650 + 50 + 860 + 50));

    // A narrow column brings the buttons back towards the caption.
    clicca(11);
    EXPECT_EQ(lblCerca->width(), Pixel(400));
    EXPECT_EQ(txtCerca->width(), Pixel(450));
    EXPECT_EQ(btnCerca->x(), Pixel(Twips(sinistra) + 400 + 50 + 450 + 50));
    EXPECT_EQ(btnSel->x(), Pixel(Twips(sinistra) + 400 + 50 + 450 + 50 + 860 + 50));
}

// A sort or a filter that the archive's indexes do not serve reads every pallet of the year: the grid's
// own queries, for every column, must seek or walk an index and never sort the whole table. An archive
// made before those indexes gets them from the start's upgrade.
// How many of the grid's indexes the archive at `percorso` has, after an opening by the print run.
int indiciGriglia(const QString& percorso)
{
    platform::Database db = ApriAttivita(percorso);
    return db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name GLOB 'Attivita_Griglia_*'")
        .toInt();
}

TEST_F(ArchivioSSCC, EverySortAndFilterWalksAnIndexAlsoOnAnOlderArchive)
{
    const QString percorso = QDir(cartella->path()).filePath("DataBase/Vecchio.mdb");
    {
        platform::Database vecchio(percorso);
        vecchio.exec(SchemaAttivita().first()); // the table alone
    }
    // The print run's opening leaves the older archive as it is; the start's upgrade gives it the indexes.
    EXPECT_EQ(indiciGriglia(percorso), 0);
    AggiornaDatabase(PercorsoDataBase(), percorso);
    EXPECT_EQ(indiciGriglia(percorso), 10);
    platform::Database db = ApriAttivita(percorso);
    ModelloGriglia m(DefinizioneGrigliaSSCC(), [&] { return ApriAttivita(percorso); });
    auto piano = [&](const platform::ListQuery& q) {
        return testsupport::queryPlan(db, platform::listStatement(q, "rowid"));
    };
    const QStringList testi{"380012340000000001", "05/03/2024", "ART",    "OLIO",       "OLIO", "L1",
                            "05/03/2024",         "00012",      "12 x 1", "05/09/2024", "CL",   "P"};
    for (int c = 0; c < m.colonne().numero(); ++c) {
        SCOPED_TRACE(c);
        m.ordina(c);
        const QString ordina = piano(m.interrogazione());
        EXPECT_TRUE(ordina.contains("USING INDEX") || ordina.contains("USING COVERING INDEX")) << ordina.toStdString();
        EXPECT_FALSE(ordina.contains("TEMP B-TREE FOR ORDER BY")) << ordina.toStdString();
        m.filtra(c, testi[c]);
        const QString filtra = piano(m.interrogazione());
        EXPECT_TRUE(filtra.startsWith("SEARCH")) << filtra.toStdString();
    }
}

// On a year of pallets the grid's indexes take minutes to build: the grid window never builds them (the
// start does, while the splash says so). On an archive without them it lists the newest pallets all the
// same, through the print time's index.
TEST_F(ArchivioSSCC, TheGridWindowBuildsNoIndexAndListsAnOlderArchiveAsItIs)
{
    pallet(sscc(1), "01/03/2024 10:00:00");
    pallet(sscc(2), "02/03/2024 10:00:00");
    {
        platform::Database db(PercorsoAttivita());
        for (const QSqlRecord& r :
             db.records("SELECT name FROM sqlite_master WHERE type = 'index' AND name GLOB 'Attivita_Griglia_*'"))
            db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(r.value(0).toString()));
    }
    ASSERT_EQ(indiciGriglia(PercorsoAttivita()), 0);
    FrmSSCC0 f(nullptr);
    EXPECT_EQ(colonna0(f), QStringList({sscc(2), sscc(1)}));
    f.logica().modello().ordina(3);
    EXPECT_EQ(colonna0(f), QStringList({sscc(2), sscc(1)}));
    EXPECT_EQ(indiciGriglia(PercorsoAttivita()), 0);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// A text searched inside the description lists the newest matches whether they are many among the
// newest pallets or a few old ones; for the few the engine is told so and walks the description's
// own index instead of every pallet in print order.
TEST_F(ArchivioSSCC, AWildcardFilterListsTheNewestMatchesWhetherManyOrFew)
{
    {
        platform::Database db = ApriAttivita();
        platform::Transaction t(db);
        for (int i = 0; i < 620; ++i) {
            const QDateTime m = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 600);
            db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Descrizione1) VALUES (?, ?, ?)"),
                    {sscc(i), m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                     i < 40 ? QStringLiteral("VINO rosso") : QStringLiteral("OLIO extra")});
        }
        t.commit();
    }
    FrmSSCC0 f(nullptr);
    RicercaGriglia& r = f.logica().ricerca();
    ModelloGriglia& m = f.logica().modello();
    struct Caso
    {
        QString testo;
        int primo; // the newest match
        int quanti;
        bool pochi;
    };
    for (const Caso& c : {Caso{"*olio*", 619, 500, false}, Caso{"*vino*", 39, 40, true}, Caso{"*rosso", 39, 40, true},
                          Caso{"*nulla*", 0, 0, true}}) {
        SCOPED_TRACE(c.testo.toStdString());
        ASSERT_TRUE(r.filtra(3, c.testo));
        QStringList attesi;
        for (int i = c.primo; attesi.size() < c.quanti; --i)
            attesi.append(sscc(i));
        EXPECT_EQ(colonna0(f), attesi);
        EXPECT_EQ(m.interrogazione().where.startsWith("likelihood("), c.pochi);
        if (c.pochi) {
            platform::Database db = ApriAttivita();
            const QString piano = testsupport::queryPlan(db, platform::listStatement(m.interrogazione(), "rowid"));
            EXPECT_TRUE(piano.contains("Attivita_Griglia_Descrizione1")) << piano.toStdString();
        }
    }
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// The SSCC box by the keyboard alone: the SSCC typed, Enter (the look-up, the focus on Chiudi), and
// Enter again closes the window and hands the SSCC back.
TEST_F(ArchivioSSCC, EnterAndEnterAgainOnChiudiHandsTheSSCCBack)
{
    pallet(sscc(1), "01/03/2024 10:00:00");
    Passaggio().CodiceScelto.clear();
    FrmSSCC0 f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::AttesaMassimaMs));
    auto* chiave = f.findChild<QLineEdit*>(QStringLiteral("txtKey"));
    chiave->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(chiave, sscc(1));
    QTest::keyClick(chiave, Qt::Key_Return);
    QApplication::processEvents();
    auto* chiudi = f.findChild<QToolButton*>(QStringLiteral("cmdClose"));
    ASSERT_TRUE(chiudi->hasFocus());
    EXPECT_EQ(Passaggio().CodiceScelto, sscc(1));
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(chiudi, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Passaggio().CodiceScelto, sscc(1));
}

// A wildcard filter on a column whose values repeat: a text's beginning that the newest pallets match
// keeps the list's order (no sort of every match through the column's index), and a text that few old
// pallets match is looked up through the column's distinct values, whatever their case, with the rows
// the pattern itself lists.
TEST_F(ArchivioSSCC, AWildcardFilterOnRepeatedValuesKeepsTheListOrderOrLooksUpTheMatchingValues)
{
    {
        platform::Database db = ApriAttivita();
        platform::Transaction t(db);
        for (int i = 0; i < 620; ++i) {
            const QDateTime m = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 600);
            // Clients CL-100 to CL-109 on every pallet but the first ten, which carry rare ones.
            const QString cliente = i < 5    ? QStringLiteral("ZZ-%1").arg(i % 2)
                                    : i < 10 ? QStringLiteral("zz-%1").arg(i % 2)
                                             : QStringLiteral("CL-%1").arg(100 + i % 10);
            db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, CodiceArticolo) VALUES (?, ?, ?)"),
                    {sscc(i), m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), cliente});
        }
        t.commit();
    }
    FrmSSCC0 f(nullptr);
    RicercaGriglia& r = f.logica().ricerca();
    ModelloGriglia& m = f.logica().modello();
    auto piano = [&] {
        platform::Database db = ApriAttivita();
        return testsupport::queryPlan(db, platform::listStatement(m.interrogazione(), "rowid"));
    };
    auto sscc = [](std::initializer_list<int> numeri) {
        QStringList out;
        for (int n : numeri)
            out.append(::sscc(n));
        return out;
    };

    ASSERT_TRUE(r.filtra(10, "CL-1*"));
    QStringList attesi;
    for (int i = 619; attesi.size() < 500; --i)
        attesi.append(::sscc(i));
    EXPECT_EQ(colonna0(f), attesi);
    EXPECT_FALSE(piano().contains("TEMP B-TREE")) << piano().toStdString();

    struct Caso
    {
        QString testo;
        QStringList attesi;
    };
    for (const Caso& c : {Caso{"*Z-1", sscc({9, 7, 5, 3, 1})}, Caso{"zz*", sscc({9, 8, 7, 6, 5, 4, 3, 2, 1, 0})},
                          Caso{"*nulla*", {}}, Caso{"*-10*", {}}}) {
        SCOPED_TRACE(c.testo.toStdString());
        ASSERT_TRUE(r.filtra(10, c.testo));
        if (c.testo == "*-10*") {
            // Common among the newest: the list's order again.
            EXPECT_EQ(m.rowCount(), 500);
            continue;
        }
        EXPECT_EQ(colonna0(f), c.attesi);
        EXPECT_TRUE(piano().contains("Attivita_Griglia_CodiceArticolo")) << piano().toStdString();
    }
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// A wildcard filter lists exactly the pallets whose description matches, newest first, the texts folded
// as Unicode folds them ("CAFFÈ" is "caffè"), whether the description's values repeat in long runs, differ
// only in case, are empty, missing, or hold the signs LIKE would read as wildcards; and whether the grid
// looks the matching values up or walks the newest pallets.
TEST_F(ArchivioSSCC, AWildcardFilterListsTheFoldedMatchesOverRepeatedValuesAndTheirCase)
{
    const QVariantList valori{"Caffè macinato",
                              "CAFFÈ MACINATO",
                              "caffè macinato",
                              "CAFFè Macinato",
                              "Olio 700 g",
                              "OLIO 700 G",
                              "olio 700 G",
                              "Tè verde",
                              "TÈ VERDE",
                              "",
                              "100% arabica",
                              "arabica_100",
                              QVariant(QMetaType::fromType<QString>())};
    {
        platform::Database db = ApriAttivita();
        platform::Transaction t(db);
        for (int i = 0; i < 1400; ++i) {
            const QDateTime m = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 600);
            // Runs of 40 pallets of each value, then the newest of a description none of the texts match.
            const QVariant descrizione = i < 1300 ? valori.at((i / 40) % valori.size()) : QVariant("Pasta di semola");
            db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Descrizione1) VALUES (?, ?, ?)"),
                    {sscc(i), m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), descrizione});
        }
        t.commit();
    }
    FrmSSCC0 f(nullptr);
    RicercaGriglia& r = f.logica().ricerca();
    bool perValori = false;
    for (const QString testo :
         {"*caffè*", "*CAFFÈ*", "*macinato", "caffè*", "*700 g*", "*tè*", "*TÈ*", "*%*", "*_*", "*nulla*", "*a*"}) {
        SCOPED_TRACE(testo.toStdString());
        ASSERT_TRUE(r.filtra(3, testo));
        // The newest 500 whose description matches, folded by ICU.
        QStringList attesi;
        for (int i = 1399; i >= 0 && attesi.size() < 500; --i) {
            const QVariant descrizione = i < 1300 ? valori.at((i / 40) % valori.size()) : QVariant("Pasta di semola");
            if (!descrizione.isNull() && testsupport::CorrispondeDigitato(descrizione.toString(), testo))
                attesi.append(sscc(i));
        }
        EXPECT_EQ(colonna0(f), attesi);
        perValori = perValori || f.logica().modello().interrogazione().where.contains(QStringLiteral(" IN ("));
    }
    EXPECT_TRUE(perValori);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// The filters and find next compare without regard to case as Unicode folds texts, not for A to Z alone:
// "*città*" lists "CITTÀ DI CASTELLO", "straße 1" lists "STRASSE 1"... exactly what folding both texts
// with ICU lists, newest first; and an equality or a text's beginning still seeks the description's index.
TEST_F(ArchivioSSCC, FiltersAndFindNextFoldEveryLetterAsUnicodeDoes)
{
    {
        platform::Database db = ApriAttivita();
        platform::Transaction t(db);
        // Each description on three pallets, its turns interleaved with the others'.
        for (int i = 0; i < 3 * testsupport::TestiDaPiegare().size(); ++i) {
            const QDateTime m = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 600);
            db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Descrizione1) VALUES (?, ?, ?)"),
                    {sscc(i), m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                     testsupport::TestiDaPiegare().at(i % testsupport::TestiDaPiegare().size())});
        }
        t.commit();
    }
    FrmSSCC0 f(nullptr);
    RicercaGriglia& r = f.logica().ricerca();
    ModelloGriglia& m = f.logica().modello();
    for (const QString& digitato : testsupport::DigitatiDaPiegare()) {
        SCOPED_TRACE(digitato.toStdString());
        QStringList attesi;
        for (int i = 3 * int(testsupport::TestiDaPiegare().size()) - 1; i >= 0; --i) {
            const QVariant v = testsupport::TestiDaPiegare().at(i % testsupport::TestiDaPiegare().size());
            if (!v.isNull() && testsupport::CorrispondeDigitato(v.toString(), digitato))
                attesi.append(sscc(i));
        }
        ASSERT_TRUE(r.filtra(3, digitato));
        EXPECT_EQ(colonna0(f), attesi);
        if (!digitato.startsWith(QLatin1Char('*'))) {
            platform::Database db = ApriAttivita();
            const QString piano = testsupport::queryPlan(db, platform::listStatement(m.interrogazione(), "rowid"));
            EXPECT_TRUE(piano.contains("Attivita_Griglia_Descrizione1")) << piano.toStdString();
        }
        // Find next over every pallet: the newest match first, then the next one.
        r.apriTutte();
        const std::optional<int> prima = m.trovaDopo(3, digitato, -1);
        ASSERT_EQ(prima.has_value(), !attesi.isEmpty());
        if (prima) {
            EXPECT_EQ(m.codice(*prima), attesi.first());
            const std::optional<int> seconda = m.trovaDopo(3, digitato, *prima);
            ASSERT_TRUE(seconda);
            EXPECT_EQ(m.codice(*seconda), attesi.at(1));
        }
    }
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// Another program may have stored a description's bytes in its own encoding, not UTF-8 (Windows-1252's
// "CAFFÈ" is "CAFF\xC8"): a wildcard filter lists the newest pallets that the engine's own LIKE over the
// column lists, those too, also where the grid looks up the matching values one by one.
TEST_F(ArchivioSSCC, AFilterListsThePalletsOfTextsStoredInAnotherEncoding)
{
    const QByteArray valori[] = {
        "CAFF\xC8 MACINATO",
        "Caff\xE8 macinato",
        "caff\xC3",
        "Caff\xC3\xA8 macinato",
        "CAFF\xC3\x88 MACINATO",
        "T\xC8 VERDE",
        "T\xC3\xA8 verde",
        "Olio 700 g",
        "OLIO 700 G",
        "",
        "100% arabica",
        "Pasta",
    };
    // Runs of 40 pallets of each value, then the newest of a description none of the texts match.
    ASSERT_NO_FATAL_FAILURE(aggiungiPallet(
        1400, [&](int i) { return i < 1300 ? valori[(i / 40) % std::size(valori)] : QByteArrayLiteral("Semola"); }));
    FrmSSCC0 f(nullptr);
    RicercaGriglia& r = f.logica().ricerca();
    bool perValori = false;
    for (const QString testo : {"*caff*", "*macinato", "*MACINATO*", "*verde*", "*a*"}) {
        SCOPED_TRACE(testo.toStdString());
        ASSERT_TRUE(r.filtra(3, testo));
        // The newest first, as they were added.
        QString simile = testo;
        simile.replace(QLatin1Char('*'), QLatin1Char('%'));
        QStringList attesi;
        platform::Database db = ApriAttivita();
        for (const QSqlRecord& riga : db.records(QStringLiteral("SELECT SSCC FROM Attivita WHERE Descrizione1 LIKE ? "
                                                                "ORDER BY rowid DESC LIMIT 500"),
                                                 {simile}))
            attesi.append(riga.value(0).toString());
        ASSERT_FALSE(attesi.isEmpty());
        EXPECT_EQ(colonna0(f), attesi);
        perValori = perValori || f.logica().modello().interrogazione().where.contains(QStringLiteral(" IN ("));
    }
    EXPECT_TRUE(perValori);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// A filter whose pattern matches as many distinct values as the engine takes bound values in a statement
// (32,766, unless it was built to take more, as some are: here it takes no more), too many to be looked up
// one by one beside the pattern, reads the column's index instead and lists the newest matches.
TEST_F(ArchivioSSCC, AFilterMatchingMoreValuesThanAStatementBindsListsTheNewestMatches)
{
    constexpr int ValoriLegabili = 32766;
    // Each order on a pallet of its own, among a quarter of the pallets and the newest 5,000 of a description
    // the pattern does not match: values enough for the grid to walk them rather than read every entry.
    static_assert(ValoriLegabili % 3 == 0);
    constexpr int Vecchi = ValoriLegabili / 3 * 4;
    constexpr int Pallet = Vecchi + 5000;
    const auto ordine = [](int i) { return i < Vecchi && i % 4 != 3; };
    {
        // The connection, which the grid takes next, is this test's archive's alone.
        platform::Database db = ApriAttivita();
        sqlite3_limit(db.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, ValoriLegabili);
    }
    // Without a print time, whose sortable form every index of the archive would compute: the grid lists
    // them by SSCC, the last first.
    ASSERT_NO_FATAL_FAILURE(aggiungiPallet(
        Pallet,
        [&](int i) {
            return ordine(i) ? QByteArrayLiteral("Ordine ") + QByteArray::number(100000 + i)
                             : QByteArrayLiteral("Semola");
        },
        false));
    {
        platform::Database db = ApriAttivita();
        ASSERT_EQ(
            db.scalar("SELECT count(DISTINCT Descrizione1) FROM Attivita WHERE Descrizione1 LIKE 'ordine%'").toInt(),
            ValoriLegabili);
    }
    FrmSSCC0 f(nullptr);
    ASSERT_TRUE(f.logica().ricerca().filtra(3, QStringLiteral("*ordine*")));
    QStringList attesi;
    for (int i = Pallet - 1; attesi.size() < 500; --i) {
        if (ordine(i))
            attesi.append(sscc(i));
    }
    EXPECT_EQ(colonna0(f), attesi);
    EXPECT_TRUE(messaggi->messages.isEmpty());
}

// A wildcard filter lists the newest matches whichever way the grid reads them: the list's own order where
// the newest pallets hold them, the walk of the column's values where values repeat (descriptions), the
// engine's read of the column's index where they do not (a lot per pallet), a text's beginning from its
// ranges; each list is the newest 500 whose text matches, folded as Unicode folds it.
TEST_F(ArchivioSSCC, AWildcardFilterListsTheNewestMatchesWhicheverWayItReadsThem)
{
    constexpr int Pallet = 12000;
    const auto lotto = [](int i) { return QStringLiteral("L%1").arg(i, 7, 10, QLatin1Char('0')); };
    // Descriptions of a few products in runs, the oldest hundred pallets of one no longer made.
    const auto descrizione = [](int i) {
        if (i < 100)
            return QStringLiteral("VECCHIO CAFFÈ n. %1").arg(i % 7);
        static const QStringList prodotti{"Olio extra vergine", "Caffè macinato", "Pasta di semola", "Passata"};
        return prodotti.at((i / 25) % prodotti.size());
    };
    {
        platform::Database db = ApriAttivita();
        platform::Transaction t(db);
        for (int i = 0; i < Pallet; ++i) {
            const QDateTime m = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 60);
            db.exec(QStringLiteral("INSERT INTO Attivita (SSCC, DataStampa, Descrizione1, Lotto) VALUES (?, ?, ?, ?)"),
                    {sscc(i), m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), descrizione(i), lotto(i)});
        }
        t.commit();
    }
    FrmSSCC0 f(nullptr);
    RicercaGriglia& r = f.logica().ricerca();
    ModelloGriglia& m = f.logica().modello();
    struct Caso
    {
        int colonna;
        QString testo;
        const char* modo; // how the grid reads it: its condition begins so
    };
    const Caso casi[] = {
        {5, "*L*", "+("},                                                          // every pallet: the newest
        {5, "*0000*", "likelihood(\"Lotto\" LIKE"},                                // the oldest, every lot its own
        {5, "l00001*", "likelihood(likelihood("},                                  // a lot's beginning
        {3, "*vecchio caffè*", "likelihood(\"Descrizione1\" COLLATE NOCASE IN ("}, // a few old values
        {3, "*CAFFÈ*", "+("},                                                      // a quarter of every run
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        ASSERT_TRUE(r.filtra(c.colonna, c.testo));
        QStringList attesi;
        for (int i = Pallet - 1; i >= 0 && attesi.size() < 500; --i) {
            if (testsupport::CorrispondeDigitato(c.colonna == 5 ? lotto(i) : descrizione(i), c.testo))
                attesi.append(sscc(i));
        }
        EXPECT_EQ(colonna0(f), attesi);
        EXPECT_TRUE(m.interrogazione().where.startsWith(QLatin1String(c.modo)))
            << m.interrogazione().where.left(120).toStdString();
    }
    EXPECT_TRUE(messaggi->messages.isEmpty());
}
