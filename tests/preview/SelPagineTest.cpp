// The page selection dialog: its list and range boxes, the checks in order with their exact texts, and
// the PDFs it writes, holding exactly the chosen pages in order.
#include "AnteprimaFixture.h"
#include "preview/FrmSelPagine.h"
#include "preview/LogicaSelPagine.h"
#include "print/Stampanti.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using SelPagine = AnteprimaFixture;

namespace {

// Ticks the entries of pages `pagine` (1-based).
void spunta(FrmSelPagine& d, std::initializer_list<int> pagine)
{
    auto* lista = d.findChild<QListWidget*>(QStringLiteral("List1"));
    for (int p : pagine)
        lista->item(p - 1)->setCheckState(Qt::Checked);
}

} // namespace

TEST_F(SelPagine, OpensWithEveryPageListedAndTheWholeRange)
{
    registraPagine(12);
    inAnteprima([&](FrmAnteprima&) {
        FrmSelPagine d;
        d.Init(*motore, 0, 0);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleziona pagine da stampare"));
        auto* lista = d.findChild<QListWidget*>(QStringLiteral("List1"));
        ASSERT_EQ(lista->count(), 12);
        EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Pagina       1"));
        EXPECT_EQ(lista->item(11)->text(), QStringLiteral("Pagina      12"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Text1_0"))->text(), QStringLiteral("1"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Text1_1"))->text(), QStringLiteral("12"));
        auto* conteggio = d.findChild<QLabel*>(QStringLiteral("LabNumSel"));
        EXPECT_EQ(conteggio->text(), QStringLiteral("Pagine selzionate 0"));
        spunta(d, {3, 4});
        EXPECT_EQ(conteggio->text(), QStringLiteral("Pagine selzionate 2"));
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("Combo1"))->isEnabled());
    });
}

struct CasoRange
{
    const char* da;
    const char* a;
    const char* messaggio;
};

TEST_F(SelPagine, ARefusedRangeGivesItsMessageAndPrintsNothing)
{
    const CasoRange casi[] = {
        {"0", "3", "Pagina DA non valida"},
        {"", "3", "Pagina DA non valida"},
        {"5", "3", "Pagina DA non può essere maggiore di Pagina A"},
        {"13", "14", "Pagina DA non valida le pagine totali sono 12"},
        {"2", "13", "Pagina A non valida  le pagine totali sono 12"},
    };
    registraPagine(12);
    inAnteprima([&](FrmAnteprima&) {
        LogicaSelPagine logica(*motore, 0, 0);
        const QString prima = Stampanti::UltimoFilePdf();
        for (const CasoRange& c : casi) {
            messaggi->messages.clear();
            EXPECT_FALSE(logica.StampaRange(QString::fromUtf8(c.da), QString::fromUtf8(c.a))) << c.da << "-" << c.a;
            ASSERT_EQ(messaggi->messages.size(), 1);
            EXPECT_EQ(messaggi->messages[0].text, QString::fromUtf8(c.messaggio));
            EXPECT_EQ(messaggi->messages[0].title, QStringLiteral("Seleziona pagine da stampare"));
            EXPECT_EQ(messaggi->messages[0].icon, platform::MsgIcon::Exclamation);
        }
        EXPECT_EQ(Stampanti::UltimoFilePdf(), prima);
    });
}

TEST_F(SelPagine, FromThreeToThreePrintsPageThreeAlone)
{
    registraPagine(5);
    inAnteprima([&](FrmAnteprima&) {
        FrmSelPagine d;
        d.Init(*motore, 0, 0);
        auto* da = d.findChild<QLineEdit*>(QStringLiteral("Text1_0"));
        auto* a = d.findChild<QLineEdit*>(QStringLiteral("Text1_1"));
        da->setText(QStringLiteral("3"));
        a->setText(QStringLiteral("3"));
        d.Conferma();
        EXPECT_EQ(pagineUltimoPdf(), QStringList{QStringLiteral("Pagina 3")});
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Message"))->text(), QStringLiteral("Stampa eseguita"));
        // A second print is a second document.
        const QString primo = Stampanti::UltimoFilePdf();
        a->setText(QStringLiteral("5"));
        d.Conferma();
        EXPECT_NE(Stampanti::UltimoFilePdf(), primo);
        EXPECT_EQ(pagineUltimoPdf(),
                  (QStringList{QStringLiteral("Pagina 3"), QStringLiteral("Pagina 4"), QStringLiteral("Pagina 5")}));
    });
}

TEST_F(SelPagine, TickedPagesPrintInListOrderAsOneDocument)
{
    registraPagine(8);
    inAnteprima([&](FrmAnteprima&) {
        FrmSelPagine d;
        d.Init(*motore, 0, 0);
        d.findChild<QRadioButton*>(QStringLiteral("Option1_1"))->setChecked(true);
        d.Conferma();
        ASSERT_FALSE(messaggi->messages.isEmpty());
        EXPECT_EQ(messaggi->messages.last().text, QStringLiteral("Nessun numero di pagina è stato selezionato"));
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("Message"))->text().isEmpty());
        spunta(d, {7, 2, 5});
        d.Conferma();
        EXPECT_EQ(pagineUltimoPdf(),
                  (QStringList{QStringLiteral("Pagina 2"), QStringLiteral("Pagina 5"), QStringLiteral("Pagina 7")}));
    });
}

TEST_F(SelPagine, RangeBoxesTakeDigitsAndEnterMovesOn)
{
    registraPagine(3);
    inAnteprima([&](FrmAnteprima&) {
        FrmSelPagine d;
        d.Init(*motore, 0, 0);
        const QString prima = Stampanti::UltimoFilePdf();
        d.show();
        auto* da = d.findChild<QLineEdit*>(QStringLiteral("Text1_0"));
        da->clear();
        da->setFocus();
        QTest::keyClicks(da, QStringLiteral("a2b"));
        EXPECT_EQ(da->text(), QStringLiteral("2"));
        QTest::keyClick(da, Qt::Key_Return);
        EXPECT_FALSE(da->hasFocus());
        EXPECT_EQ(Stampanti::UltimoFilePdf(), prima);
    });
}
