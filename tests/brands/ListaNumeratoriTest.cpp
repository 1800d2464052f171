// The numerator list: "Nuovo" and its name rules, the record selector, the host's buttons hidden while
// the numerator form is open and shown again however it ends, and the widget alone as the properties
// dialog will host it (column widths, one-line headers, the record selector band).

#include "BrandFixture.h"

#include "brands/ListaNumeratori.h"
#include "grid/GrigliaSfoglia.h"
#include "model/Unita.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

using brandtest::BrandFixture;

class ListaNumeratoriTest : public BrandFixture
{
protected:
    void SetUp() override
    {
        lista = std::make_unique<ListaNumeratori>();
        lista->resize(Pixel(7000), Pixel(4000));
        LogicaNumeratori& l = lista->logica();
        l.chiediNome = [this]() -> std::optional<QString> {
            ++domande;
            return risposta;
        };
        l.apriNumeratore = [this](const QString& nome) {
            aperti.append(nome);
            if (durante)
                durante(nome);
            return esito;
        };
    }
    void TearDown() override { lista.reset(); }

    std::unique_ptr<ListaNumeratori> lista;
    std::optional<QString> risposta;
    int domande = 0;
    QStringList aperti;
    std::function<void(const QString&)> durante;
    EsitoNumer esito = EsitoNumer::Chiuso;
};

TEST_F(ListaNumeratoriTest, NuovoNamesTheNumeratorCutUpperCasedAndTrimmed)
{
    LogicaNumeratori& l = lista->logica();
    QSignalSpy pulsanti(lista.get(), &ListaNumeratori::numeratoreAperto);
    for (const std::optional<QString>& nessuna :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("    ")}) {
        risposta = nessuna;
        l.nuovo();
    }
    EXPECT_EQ(domande, 3);
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_EQ(pulsanti.count(), 0);

    // 26 characters, two blanks first: 20 kept, then the blanks go, 18 remain.
    risposta = QStringLiteral("  numeratore di prova xyzw");
    ASSERT_EQ(risposta->size(), 26);
    durante = [](const QString& nome) {
        platform::Database db = ApriDataBase();
        SalvaNumeratore(db, brandtest::numeratore(nome, "Nuovo"));
    };
    l.nuovo();
    ASSERT_EQ(aperti, QStringList({"NUMERATORE DI PROV"}));
    EXPECT_EQ(aperti[0].size(), 18);
    EXPECT_EQ(l.lblCode1(), "NUMERATORE DI PROV");
    // The list is read again and shows it; the host's buttons were hidden while the form was open.
    EXPECT_EQ(l.modello().rowCount(), 3);
    ASSERT_EQ(pulsanti.count(), 2);
    EXPECT_EQ(pulsanti[0][0].toBool(), true);
    EXPECT_EQ(pulsanti[1][0].toBool(), false);
}

// The cut keeps whole characters: an emoji across the 20th place goes whole (its first half alone was
// stored as bytes no reader accepts), and a name that grows in upper case is cut after it.
TEST_F(ListaNumeratoriTest, NuovoCutsTheNameWithoutSplittingACharacter)
{
    LogicaNumeratori& l = lista->logica();
    const struct
    {
        QString risposta;
        QString nome;
    } casi[] = {
        {QString(19, QLatin1Char('a')) + QStringLiteral("\U0001F600b"), QString(19, QLatin1Char('A'))},
        {QString(12, QChar(u'ß')), QString(20, QLatin1Char('S'))},
    };
    for (const auto& c : casi) {
        risposta = c.risposta;
        aperti.clear();
        l.nuovo();
        ASSERT_EQ(aperti.size(), 1);
        EXPECT_EQ(aperti[0], c.nome);
    }
}

TEST_F(ListaNumeratoriTest, TheButtonsComeBackAfterAFailureAndADeletionEmptiesTheHandOver)
{
    LogicaNumeratori& l = lista->logica();
    QSignalSpy pulsanti(lista.get(), &ListaNumeratori::numeratoreAperto);
    bool nascostiDurante = false;
    durante = [&](const QString&) { nascostiDurante = pulsanti.count() == 1 && pulsanti[0][0].toBool(); };
    esito = EsitoNumer::NonAperto;
    l.rigaScelta(1);
    EXPECT_EQ(aperti, QStringList({"NUM2"}));
    EXPECT_TRUE(nascostiDurante);
    ASSERT_EQ(pulsanti.count(), 2);
    EXPECT_FALSE(pulsanti[1][0].toBool());

    esito = EsitoNumer::Eliminato;
    durante = [](const QString& nome) {
        platform::Database db = ApriDataBase();
        db.exec("DELETE FROM Numeratori WHERE Nome = ?", {nome});
    };
    risposta = QStringLiteral("num3");
    l.nuovo();
    EXPECT_EQ(l.lblCode1(), "");
    l.rigaScelta(-1);
    l.rigaScelta(7);
    EXPECT_EQ(aperti.size(), 2);
    EXPECT_EQ(pulsanti.count(), 4);
}

TEST_F(ListaNumeratoriTest, TheWidgetShowsTheSevenColumnsAndOpensARowFromItsSelector)
{
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.get(), testsupport::AttesaMassimaMs));
    auto* vista = lista->findChild<QTableView*>("grdDataGrid1");
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->model()->rowCount(), 2);
    const QStringList attese{"Codice", "Descrizione", "F", "Naz", "Azi.", "Staz.", "Progr."};
    const QList<int> larghezze{1250, 2650, 250, 450, 750, 450, 800};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(vista->model()->headerData(i, Qt::Horizontal).toString(), attese[i]);
        EXPECT_EQ(vista->horizontalHeader()->sectionSize(i), Pixel(larghezze[i])) << i;
    }
    EXPECT_EQ(vista->model()->index(0, 6).data().toString(), "000041");
    EXPECT_EQ(vista->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter, Qt::AlignHCenter);
    for (const char* nascosto : {"lblCode1", "ColWidth", "lblTitoloGriglia"})
        EXPECT_FALSE(lista->findChild<QWidget*>(nascosto)->isVisible()) << nascosto;

    // A click in a cell opens nothing; the record selector band opens that row.
    const int y = vista->rowViewportPosition(1) + 2;
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(vista->columnViewportPosition(1) + 5, y));
    QApplication::processEvents();
    EXPECT_TRUE(aperti.isEmpty());
    QTest::mouseClick(vista->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, y));
    QApplication::processEvents();
    EXPECT_EQ(aperti, QStringList({"NUM2"}));

    // Resizing column 2 writes all seven keys; a key present but empty then hides its column.
    vista->horizontalHeader()->resizeSection(2, Pixel(600));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(LeggiImpostazione("Numeratori", ColonneGriglia::Chiave(i), "-", Percorsi().IniFile),
                  QString::number(i == 2 ? 600 : larghezze[i]))
            << i;
    EXPECT_TRUE(lista->findChild<QWidget*>("ColWidth")->isVisible());
    ScriviImpostazione("Numeratori", "Col1", "", Percorsi().IniFile);
    QTest::mouseClick(lista->findChild<QPushButton*>("btnRequery1"), Qt::LeftButton);
    EXPECT_TRUE(vista->horizontalHeader()->isSectionHidden(1));
    EXPECT_EQ(vista->horizontalHeader()->sectionSize(2), Pixel(600));
}

} // namespace
