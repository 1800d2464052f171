// The windows of this area as the operator uses them: the brand grid's code box and Nuovo, the brand
// form's boxes, the ways out and the layout chooser, and the numerator form over the list's grid.

#include "BrandFixture.h"

#include "brands/FrmBrand0.h"
#include "brands/FrmBrand1.h"
#include "brands/FrmNumer.h"
#include "model/Unita.h"

#include "common/Modale.h"
#include "common/Schermate.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using brandtest::BrandFixture;

// The first pass delivers the pending events and the second delivers any events the first pass
// posted, such as a focus change or a reply to a click.
void attendi()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// Looks a child up by its objectName; if it is missing, the test records a non-fatal failure
// naming the object and null is returned.
template <typename T>
T* controllo(QWidget* finestra, const char* nome)
{
    T* w = finestra->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

using testsupport::AllaModale;

using FinestreBrandTest = BrandFixture;

// Where the brand grid stands, which the brand form opens over.
struct GrigliaBrand : QWidget
{
    // Same geometry as the main window in the grid test, so the brand form is positioned over a
    // grid of realistic size.
    GrigliaBrand() { setGeometry(50, 60, Pixel(9735), Pixel(7320)); }
};

// The brand form of `brand`, shown.
void mostra(FrmBrand1& form, const QString& brand)
{
    ASSERT_TRUE(form.apri(brand));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::AttesaMassimaMs));
}

TEST_F(FinestreBrandTest, TheBrandGridOpensANewCodeFromTheCodeBoxThroughNuovo)
{
    QWidget principale;
    principale.setGeometry(50, 60, Pixel(9735), Pixel(7320));
    QStringList aperti;
    // The opener handed to the grid only records the code it receives and answers Tornato, so no
    // brand form is shown.
    FrmBrand0 griglia(&principale, [&](QWidget* g, const QString& codice) {
        EXPECT_EQ(g->objectName(), "frmBrand0");
        aperti.append(codice);
        return EsitoBrand::Tornato;
    });
    griglia.show();
    // The grid must be the active window for keyClicks and the Return key to reach txtKey and for
    // focusWidget to be checked.
    QApplication::setActiveWindow(&griglia);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&griglia, testsupport::AttesaMassimaMs));
    EXPECT_EQ(griglia.windowTitle(), "Ricerca Brand per Manutenzione");
    EXPECT_EQ(griglia.palette().color(QPalette::Window), QColor(236, 233, 216));
    EXPECT_EQ(controllo<QLabel>(&griglia, "lblTitoloGriglia")->text(), "Archivio Anagrafica Brand");
    EXPECT_FALSE(controllo<QToolButton>(&griglia, "btnElimina")->isVisible());
    EXPECT_EQ(controllo<QTableView>(&griglia, "grdDataGrid")->model()->rowCount(), 2);

    auto* txtKey = controllo<QLineEdit>(&griglia, "txtKey");
    // Typed in lower case; the code handed to the opener is "BETA", upper case.
    QTest::keyClicks(txtKey, "beta");
    QTest::keyClick(txtKey, Qt::Key_Return);
    attendi();
    EXPECT_EQ(QApplication::focusWidget(), controllo<QToolButton>(&griglia, "btnNuovo"));
    QTest::mouseClick(controllo<QToolButton>(&griglia, "btnNuovo"), Qt::LeftButton);
    attendi();
    EXPECT_EQ(aperti, QStringList({"BETA"}));
    // Chiudi in the form empties the code box and keeps the hand-over field.
    EXPECT_EQ(txtKey->text(), "");
    EXPECT_EQ(controllo<QLineEdit>(&griglia, "lblCode")->text(), "BETA");
}

TEST_F(FinestreBrandTest, TheBrandFormSavesFromItsBoxesAndEscIsChiudi)
{
    GrigliaBrand griglia;
    {
        // The form lives in its own scope, so it is destroyed before the database is read back.
        FrmBrand1 form(&griglia);
        ASSERT_TRUE(form.apri("NUOVO"));
        // Replaces the file chooser so that btnEtich returns a path outside Label/ without showing
        // a dialog; only its bare name is kept.
        form.sceltaLayout = [](QWidget*) { return QStringLiteral("/dove/Grande.lpp"); };
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::AttesaMassimaMs));
        EXPECT_EQ(form.windowTitle(), "Manutenzione Tabella Brand");
        EXPECT_EQ(controllo<QComboBox>(&form, "cmbCopieA")->currentText(), "2");
        auto* caption = controllo<QLineEdit>(&form, "txtAgg_1");
        EXPECT_FALSE(caption->isVisible());
        auto* chkAgg = controllo<QCheckBox>(&form, "chkAgg_1");
        // Clicked near the left edge, where the indicator sits, at mid height.
        QTest::mouseClick(chkAgg, Qt::LeftButton, {}, QPoint(5, chkAgg->height() / 2));
        EXPECT_TRUE(chkAgg->isChecked());
        EXPECT_TRUE(caption->isVisible());
        QTest::keyClicks(caption, "Colore");

        // Aggiorna with no description: the message, and the focus on the description.
        QTest::mouseClick(controllo<QPushButton>(&form, "btnAggiorna"), Qt::LeftButton);
        attendi();
        EXPECT_EQ(QApplication::focusWidget(), controllo<QLineEdit>(&form, "txtDescrizione1"));
        QTest::keyClicks(controllo<QLineEdit>(&form, "txtDescrizione1"), "Nuovo marchio");
        auto* numerazione = controllo<QComboBox>(&form, "cboNumerazione");
        numerazione->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so it
        // is emitted here for the form to show the numerator's description.
        Q_EMIT numerazione->activated(1);
        EXPECT_EQ(controllo<QLabel>(&form, "txtNumerazione")->text(), "Secondo");
        QTest::mouseClick(controllo<QToolButton>(&form, "btnEtich"), Qt::LeftButton);
        EXPECT_EQ(controllo<QLineEdit>(&form, "txtEtich")->text(), "Grande.lpp");
        QTest::mouseClick(controllo<QPushButton>(&form, "btnAggiorna"), Qt::LeftButton);
        attendi();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.esito(), EsitoBrand::Salvato);
    }
    const std::optional<RecordBrand> b = brand("NUOVO");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->DescBrand, "Nuovo marchio");
    EXPECT_EQ(b->AggD[1], "Colore");
    EXPECT_EQ(b->Layout, std::optional<QString>("Grande.lpp"));
    EXPECT_EQ(b->Numerazione, "NUM2");
    // Only the first, refused save produced a message; the successful one added none.
    EXPECT_EQ(testi(), QStringList({"Manutenzione Tabella Brand: Immettere Descrizione"}));

    // Esc is Chiudi; nothing saved.
    AllaModale([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(FrmBrand1::Apri(&griglia, "ALFA"), EsitoBrand::Tornato);
    // A form that cannot read its brand does not open.
    Percorsi().PathDatabase = cartella.file("DataBase");
    EXPECT_EQ(FrmBrand1::Apri(&griglia, "ALFA"), EsitoBrand::Chiuso);
}

TEST_F(FinestreBrandTest, TheNumeratorFormFormatsItsBoxesAndSaves)
{
    QTableView vista;
    vista.resize(Pixel(6000), Pixel(2500));
    vista.show();
    // The form is sized from its parent grid: the same width and the grid's height plus
    // Pixel(1000), with no window frame.
    FrmNumer form(&vista);
    ASSERT_TRUE(form.apri("NUOVO"));
    EXPECT_EQ(form.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    EXPECT_EQ(form.width(), vista.width());
    EXPECT_EQ(form.height(), vista.height() + Pixel(1000));
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::AttesaMassimaMs));
    EXPECT_EQ(controllo<QLabel>(&form, "esempioSSCC")->text(), "000000000000000000");
    const std::pair<const char*, const char*> digitati[] = {{"descri", "Linea 2"}, {"cdSSCC", "3"},
                                                            {"cdNazione", "80"},   {"cdAzienda", "12345"},
                                                            {"cdLinea", "1"},      {"txtSSCC", "42"}};
    for (const auto& [nome, testo] : digitati) {
        auto* box = controllo<QLineEdit>(&form, nome);
        // Each box gets focus as if by Tab before typing, so leaving it makes the form format it,
        // for example cdLinea "1" becoming "001".
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, testo);
    }
    // Moving focus away from txtSSCC makes the form format that last box to six digits, "000042".
    controllo<QLineEdit>(&form, "descri")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(controllo<QLineEdit>(&form, "cdLinea")->text(), "001");
    EXPECT_EQ(controllo<QLineEdit>(&form, "txtSSCC")->text(), "000042");
    // The preview is 3, 80, 12345, 001 and 000042 put together (17 digits), followed by 3; that
    // last digit matches the GS1 mod-10 check digit over the first seventeen (weighted sum 57).
    EXPECT_EQ(controllo<QLabel>(&form, "esempioSSCC")->text(), "380123450010000423");
    QTest::mouseClick(controllo<QPushButton>(&form, "btnAggiorna"), Qt::LeftButton);
    attendi();
    EXPECT_TRUE(messaggi.messages.isEmpty()) << testi().join(" | ").toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Field order is Nome, Descrizione, Fisso, Nazione, Azienda, Differ, Numero; the padded line
    // "001" and the number 42 are what is stored.
    EXPECT_EQ(numeratoreSalvato("NUOVO"), (Numeratore{"NUOVO", "Linea 2", "3", "80", "12345", "001", 42}));
}

// At the program's font the numerator form shows a name of 20 characters and a description of 50 whole.
TEST_F(FinestreBrandTest, TheNumeratorFormShowsTheLongestNameAndDescriptionWhole)
{
    testsupport::CarattereApplicazione carattere;
    Numeratore n = brandtest::numeratore(QStringLiteral("NUMERATORE MAGAZZINO"), // 20 characters
                                         QStringLiteral("Numeratore del magazzino prodotti finiti, linea 12")); // 50
    {
        platform::Database db = ApriDataBase();
        SalvaNumeratore(db, n);
    }
    QTableView vista; // the list's grid as the properties dialog shows it
    // Fixed pixel size, not Pixel units, matching the grid that the list's properties dialog
    // shows.
    vista.resize(476, 314);
    vista.show();
    FrmNumer form(&vista);
    ASSERT_TRUE(form.apri(n.Nome));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::AttesaMassimaMs));
    testsupport::SalvaSchermata(&form, QStringLiteral("numeratore"));
    for (const char* nome : {"cdNome", "descri", "cdSSCC", "cdNazione", "cdAzienda", "cdLinea", "txtSSCC"}) {
        auto* box = controllo<QLineEdit>(&form, nome);
        // Each box must have room for its whole text, and its right edge must not pass the form's
        // right edge.
        EXPECT_GE(testsupport::SpazioTesto(box), testsupport::LarghezzaTesto(box, box->text())) << nome;
        EXPECT_LE(box->mapTo(&form, QPoint(box->width(), 0)).x(), form.width()) << nome;
    }
    EXPECT_EQ(controllo<QLineEdit>(&form, "descri")->text().size(), 50);
}

// A caption longer than its box (20 characters in 1800 twips) shows from its first character, as the
// operator reads it, not its end.
TEST_F(FinestreBrandTest, TheBrandFormsExtraFieldCaptionShowsItsStart)
{
    testsupport::CarattereApplicazione carattere;
    const QString didascalia = QStringLiteral("DESTINAZIONE MERCE W"); // 20 characters
    {
        platform::Database db = ApriDataBase();
        // The caption is bound as a parameter rather than pasted into the SQL.
        db.exec(QStringLiteral("UPDATE Brand SET Agg1 = 1, AggD1 = ? WHERE Brand = 'ALFA'"), {didascalia});
    }
    GrigliaBrand griglia;
    FrmBrand1 form(&griglia);
    ASSERT_NO_FATAL_FAILURE(mostra(form, QStringLiteral("ALFA")));
    auto* caption = controllo<QLineEdit>(&form, "txtAgg_0");
    ASSERT_EQ(caption->text(), didascalia);
    ASSERT_GT(testsupport::LarghezzaTesto(caption, didascalia), testsupport::SpazioTesto(caption));
    // Without focus, a cursor at position 0 means the box scrolls to show the caption's start.
    ASSERT_FALSE(caption->hasFocus());
    EXPECT_EQ(caption->cursorPosition(), 0);
    testsupport::SalvaSchermata(&form, QStringLiteral("brand-didascalia-lunga"));
}

// At the program's font the brand form's lists show every format pattern of the shipped date.set whole.
TEST_F(FinestreBrandTest, TheBrandFormsListsShowTheirPatternsWhole)
{
    testsupport::CarattereApplicazione carattere;
    // QFile::copy does not overwrite an existing file, so the fixture's date.set is removed first.
    QFile::remove(Percorsi().FileFormati);
    QFile::copy(testsupport::sourceFile(QStringLiteral("data/date.set")), Percorsi().FileFormati);
    GrigliaBrand griglia;
    FrmBrand1 form(&griglia);
    ASSERT_NO_FATAL_FAILURE(mostra(form, QStringLiteral("ALFA")));
    for (const char* nome : {"cboTipoLotto", "cboStampaScadenza", "cboStampaProduzione"}) {
        auto* lista = controllo<QComboBox>(&form, nome);
        ASSERT_GT(lista->count(), 2) << nome;
        for (int i = 0; i < lista->count(); ++i) {
            // Each entry is made current in turn and events are processed, so the width checks
            // apply to the entry as displayed.
            lista->setCurrentIndex(i);
            QApplication::processEvents();
            EXPECT_GE(testsupport::SpazioTesto(lista), testsupport::LarghezzaTesto(lista, lista->itemText(i)))
                << nome << " " << lista->itemText(i).toStdString();
            EXPECT_LE(lista->mapTo(&form, QPoint(lista->width(), 0)).x(), form.width()) << nome;
        }
        testsupport::SalvaSchermata(&form, QStringLiteral("brand-%1").arg(QString::fromLatin1(nome)));
    }
}

} // namespace
