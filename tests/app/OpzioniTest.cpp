// The properties dialog frmOptions on a scratch program folder with a fixture init.set, an injected
// printer list and a recording messenger: the loading of every box, the printer and copies lists, the
// boxes' formats when left, the 29 writes in their order, the shared state set at once only for the keys
// that act at once, Apply then Annulla, a failed write reported once, and the seams of the fourth tab
// and of the designer.
#include "app/FrmOptions.h"
#include "app/LogicaOpzioni.h"
#include "brands/ListaNumeratori.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaNumeratori.h"
#include "model/Tabelle.h"
#include "platform/Cp1252.h"
#include "platform/Messenger.h"
#include "print/LumoPrint.h"
#include "print/MotoreStampa.h"

#include "common/LimiteFile.h"
#include "common/Modale.h"
#include "common/Schermate.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

const QStringList StampantiProva{QStringLiteral("Zebra ZT230"), QStringLiteral("Brother QL"),
                                 QStringLiteral("Stivora PDF")};

// A station's whole section Settings, every key with a value of its own.
const QByteArray InitCompleto = "[Settings]\r\n"
                                "MainLeft=0\r\n"
                                "Azienda=3051234567\r\n"
                                "SSCC=000042\r\n"
                                "Prefisso1=PA\r\nPrefisso2=PB\r\nSuffisso1=SA\r\nSuffisso2=SB\r\n"
                                "Prefisso1P=QA\r\nPrefisso2P=QB\r\nSuffisso1P=TA\r\nSuffisso2P=TB\r\n"
                                "EtichettaBase=Logistica.lpp\r\n"
                                "PrtNome=Stivora PDF\r\n"
                                "Anteprima=1\r\n"
                                "CopieEtichetta=2\r\nCopieRistampa=4\r\n"
                                "PackProdotti=1\r\nPackPrinted=0\r\nMesiPulizia=012\r\n"
                                "LottoManuale=1\r\nMemoData=0\r\n"
                                "RagSociale1=Ditta \xAB"
                                "Esempio\xBB\r\nRagSociale2=Via Roma 1\r\nRagSociale3=\r\n"
                                "RagSociale4=\r\nRagSociale5=Italia\r\n"
                                "Disp1=Cliente\r\nDisp2=\r\nDisp3=\r\nDisp4=\r\nDisp5=Note\r\n";

class OpzioniTest : public ::testing::Test
{
protected:
    OpzioniTest()
    {
        Percorsi().IniFile = cartella.file(QStringLiteral("init.set"));
        Percorsi().FileFormati = cartella.file(QStringLiteral("date.set"));
    }
    ~OpzioniTest() override { dialogo.reset(); }

    void scriviInit(const QByteArray& testo) { testsupport::writeAll(Percorsi().IniFile, testo); }
    QString chiave(const char* nome) const
    {
        return LeggiImpostazione(QStringLiteral("Settings"), QString::fromLatin1(nome), QStringLiteral("<manca>"),
                                 Percorsi().IniFile);
    }
    LogicaOpzioni caricata(const QStringList& stampanti = StampantiProva)
    {
        LogicaOpzioni l(stampanti);
        l.LoadPropertySettings();
        return l;
    }

    // The dialog shown as the operator sees it.
    FrmOptions& apri()
    {
        dialogo = std::make_unique<FrmOptions>(nullptr, StampantiProva);
        dialogo->show();
        QApplication::setActiveWindow(dialogo.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo.get(), testsupport::AttesaMassimaMs));
        return *dialogo;
    }
    template <typename T>
    T* controllo(const char* nome)
    {
        T* w = dialogo->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Types into a box and leaves it with Tab, as the operator does.
    void digita(const char* nome, const QString& testo)
    {
        auto* e = controllo<QLineEdit>(nome);
        dialogo->findChild<QTabWidget*>()->setCurrentWidget(e->parentWidget()->parentWidget());
        e->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    }

    testsupport::ProgramFolderFixture cartella;
    platform::RecordingMessenger messaggi;
    std::unique_ptr<FrmOptions> dialogo;
};

TEST_F(OpzioniTest, LoadingFillsEveryBoxFromInitSet)
{
    scriviInit(InitCompleto);
    LogicaOpzioni l = caricata();
    const CampiOpzioni& c = l.campi();
    EXPECT_EQ(c.cdNazione, "05");
    EXPECT_EQ(c.cdAzienda, "1234567");
    EXPECT_EQ(c.txtPrefisso, (std::array<QString, 4>{"PA", "PB", "QA", "QB"}));
    EXPECT_EQ(c.txtSuffisso, (std::array<QString, 4>{"SA", "SB", "TA", "TB"}));
    EXPECT_EQ(c.txtEtich, "Logistica.lpp");
    EXPECT_EQ(c.chkAnteprima, 1);
    EXPECT_EQ(c.chkProdotti, 1);
    EXPECT_EQ(c.chkAttivita, 0);
    EXPECT_EQ(c.txtMesi, "012");
    // The list sorts itself.
    EXPECT_EQ(c.cboPrinter.voci, QStringList({"Brother QL", "Stivora PDF", "Zebra ZT230"}));
    EXPECT_EQ(c.cboPrinter.testo(), "Stivora PDF");
    EXPECT_EQ(c.cmbCopieA.voci, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(c.cmbCopieA.testo(), "2");
    EXPECT_EQ(c.cmbCopieR.testo(), "4");
    EXPECT_EQ(c.txtAzienda[0], QString::fromUtf8("Ditta «Esempio»"));
    EXPECT_EQ(c.txtAzienda[4], "Italia");
    EXPECT_EQ(c.txtDisp[0], "Cliente");
    EXPECT_EQ(c.txtDisp[4], "Note");
    EXPECT_EQ(c.chkLotto, 1);
    EXPECT_EQ(c.chkProduzione, 0);

    // No section Settings: every default.
    scriviInit("[Altro]\r\n");
    LogicaOpzioni d = caricata();
    EXPECT_EQ(d.campi().cdNazione, "80");
    EXPECT_EQ(d.campi().cdAzienda, "1234567");
    EXPECT_EQ(d.campi().txtMesi, "03");
    EXPECT_EQ(d.campi().cmbCopieA.scelta, 0);
}

// PrtNome is matched case-sensitively; a name that is not installed leaves the alphabetically last
// printer selected, and saving stores it; with no printer installed, none is selected and "" is stored.
TEST_F(OpzioniTest, ThePrinterListFallsBackToTheLastPrinter)
{
    struct Caso
    {
        const char* nome;
        QStringList stampanti;
        const char* prtNome;
        const char* salvata;
    } casi[] = {
        {"installed", StampantiProva, "Brother QL", "Brother QL"},
        {"not installed", StampantiProva, "Epson", "Zebra ZT230"},
        {"other case", StampantiProva, "brother ql", "Zebra ZT230"},
        {"no printer", {}, "Brother QL", ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        scriviInit(QByteArray("[Settings]\r\nPrtNome=") + k.prtNome + "\r\n");
        LogicaOpzioni l = caricata(k.stampanti);
        EXPECT_EQ(l.campi().cboPrinter.testo(), QString::fromLatin1(k.salvata));
        EXPECT_TRUE(l.SavePropertySettings());
        EXPECT_EQ(chiave("PrtNome"), k.salvata);
        EXPECT_EQ(Impostazioni().StampanteEtichette, k.salvata);
    }
}

TEST_F(OpzioniTest, CopiesOutsideOneToFourShowNoChoiceAndSaveAsZero)
{
    const std::pair<const char*, int> casi[] = {{"1", 0}, {"4", 3}, {" 3 ", 2}, {"7", -1}, {"0", -1}, {"abc", -1}};
    for (const auto& [valore, scelta] : casi) {
        SCOPED_TRACE(valore);
        scriviInit(QByteArray("[Settings]\r\nCopieEtichetta=") + valore + "\r\nCopieRistampa=" + valore + "\r\n");
        LogicaOpzioni l = caricata();
        EXPECT_EQ(l.campi().cmbCopieA.scelta, scelta);
        EXPECT_EQ(l.campi().cmbCopieR.scelta, scelta);
    }
    // "7" saved without a choice stores "0".
    LogicaOpzioni l = caricata();
    l.SavePropertySettings();
    EXPECT_EQ(chiave("CopieEtichetta"), "0");
    EXPECT_EQ(chiave("CopieRistampa"), "0");
    EXPECT_EQ(Impostazioni().CopieEtichetta, 0);
}

TEST_F(OpzioniTest, LeavingABoxGivesItsForm)
{
    LogicaOpzioni l({});
    CampiOpzioni& c = l.campi();
    const std::tuple<QString CampiOpzioni::*, void (LogicaOpzioni::*)(), const char*, const char*> casi[] = {
        {&CampiOpzioni::cdNazione, &LogicaOpzioni::esciNazione, "5", "05"},
        {&CampiOpzioni::cdNazione, &LogicaOpzioni::esciNazione, "xy", "00"},
        {&CampiOpzioni::cdAzienda, &LogicaOpzioni::esciAzienda, "1234", "0001234"},
        {&CampiOpzioni::cdAzienda, &LogicaOpzioni::esciAzienda, "", "0000000"},
        {&CampiOpzioni::txtMesi, &LogicaOpzioni::esciMesi, "0", "003"},
        {&CampiOpzioni::txtMesi, &LogicaOpzioni::esciMesi, "", "003"},
        {&CampiOpzioni::txtMesi, &LogicaOpzioni::esciMesi, "abc", "003"},
        {&CampiOpzioni::txtMesi, &LogicaOpzioni::esciMesi, "12", "012"},
        // A mask's half goes away from zero.
        {&CampiOpzioni::cdNazione, &LogicaOpzioni::esciNazione, "2.5", "03"},
        {&CampiOpzioni::cdAzienda, &LogicaOpzioni::esciAzienda, "1234.5", "0001235"},
        {&CampiOpzioni::txtMesi, &LogicaOpzioni::esciMesi, "12.5", "013"},
        // A negative number keeps its text: its zeros would not fit the box, and the save names it.
        {&CampiOpzioni::cdNazione, &LogicaOpzioni::esciNazione, "-5", "-5"},
        {&CampiOpzioni::cdAzienda, &LogicaOpzioni::esciAzienda, "-12", "-12"},
        {&CampiOpzioni::txtMesi, &LogicaOpzioni::esciMesi, "-7", "-7"},
    };
    for (const auto& [campo, esci, prima, dopo] : casi) {
        SCOPED_TRACE(prima);
        c.*campo = QString::fromLatin1(prima);
        (l.*esci)();
        EXPECT_EQ(c.*campo, dopo);
    }
    c.txtPrefisso[3] = QStringLiteral("lt-à");
    l.esciPrefisso(3);
    EXPECT_EQ(c.txtPrefisso[3], QStringLiteral("LT-À"));
    c.txtSuffisso[0] = QStringLiteral("x");
    l.esciSuffisso(0);
    EXPECT_EQ(c.txtSuffisso[0], "X");
}

// Through the window: typed boxes left with Tab take their form, and OK pressed by its access key from
// inside a box sees that box as left.
TEST_F(OpzioniTest, TheWindowFormatsLeftBoxesAndOkSavesThem)
{
    scriviInit(InitCompleto);
    FrmOptions& d = apri();
    EXPECT_EQ(d.windowTitle(), "Proprietà");
    digita("txtMesi", QStringLiteral("0"));
    EXPECT_EQ(controllo<QLineEdit>("txtMesi")->text(), "003");
    digita("cdNazione", QStringLiteral("5"));
    EXPECT_EQ(controllo<QLineEdit>("cdNazione")->text(), "05");
    digita("txtPrefisso_1", QStringLiteral("ab"));
    EXPECT_EQ(controllo<QLineEdit>("txtPrefisso_1")->text(), "AB");

    auto* suffisso = controllo<QLineEdit>("txtSuffisso_2");
    suffisso->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    suffisso->selectAll();
    QTest::keyClicks(suffisso, QStringLiteral("zz"));
    QTest::keyClick(suffisso, Qt::Key_O, Qt::AltModifier); // "&Ok", pressed at once
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(suffisso->text(), "ZZ");

    EXPECT_EQ(chiave("MesiPulizia"), "003");
    EXPECT_EQ(chiave("Azienda"), "3051234567");
    EXPECT_EQ(chiave("Prefisso2"), "AB");
    EXPECT_EQ(chiave("Suffisso1P"), "ZZ");
    EXPECT_EQ(Impostazioni().Suffisso1P, "ZZ");
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

TEST_F(OpzioniTest, ApplyThenAnnullaKeepsWhatApplySaved)
{
    scriviInit(InitCompleto);
    FrmOptions& d = apri();
    controllo<QLineEdit>("txtDisp_1")->setText(QStringLiteral("Lotto cliente"));
    controllo<QPushButton>("cmdApply")->click();
    EXPECT_TRUE(d.isVisible());
    controllo<QLineEdit>("txtDisp_1")->setText(QStringLiteral("Non salvato"));
    controllo<QCheckBox>("chkLotto")->setChecked(false);
    controllo<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(chiave("Disp2"), "Lotto cliente");
    EXPECT_EQ(chiave("LottoManuale"), "1");
    EXPECT_EQ(Impostazioni().EtichetteDisp[2], "Lotto cliente");
}

// Enter on the focused Applica saves and keeps the dialog; Enter on the focused Ok saves and closes.
TEST_F(OpzioniTest, EnterOnTheFocusedApplicaOrOkActs)
{
    scriviInit(InitCompleto);
    FrmOptions& d = apri();
    digita("txtDisp_1", QStringLiteral("Lotto cliente"));
    auto* applica = controllo<QPushButton>("cmdApply");
    applica->setFocus(Qt::TabFocusReason);
    QTest::keyClick(applica, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(chiave("Disp2"), "Lotto cliente");

    digita("txtDisp_1", QStringLiteral("Cliente finale"));
    auto* ok = controllo<QPushButton>("cmdOK");
    ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(chiave("Disp2"), "Cliente finale");
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// Into a section without keys each write adds its key at the end: the file shows the order of the writes.
TEST_F(OpzioniTest, SavingWritesTheTwentyNineKeysInOrder)
{
    scriviInit("[Settings]\r\n");
    LogicaOpzioni l = caricata();
    CampiOpzioni& c = l.campi();
    c.cdNazione = QStringLiteral("05");
    c.txtEtich = QStringLiteral(" Base.lpp ");
    c.cmbCopieA.scelta = 2;
    c.txtMesi = QStringLiteral("7");
    ASSERT_TRUE(l.SavePropertySettings());

    const QStringList righe = platform::cp1252::decode(testsupport::readAll(Percorsi().IniFile))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList attese{
        "[Settings]",
        "Azienda=3051234567",
        "EtichettaBase= Base.lpp ",
        "Anteprima=0",
        "Prefisso1=",
        "Prefisso2=",
        "Suffisso1=",
        "Suffisso2=",
        "Prefisso1P=",
        "Prefisso2P=",
        "Suffisso1P=",
        "Suffisso2P=",
        "PackProdotti=0",
        "PackPrinted=0",
        "MesiPulizia=007",
        "PrtNome=Zebra ZT230",
        "CopieEtichetta=3",
        "CopieRistampa=1",
        "RagSociale1=",
        "RagSociale2=",
        "RagSociale3=",
        "RagSociale4=",
        "RagSociale5=",
        "Disp1=",
        "Disp2=",
        "Disp3=",
        "Disp4=",
        "Disp5=",
        "LottoManuale=0",
        "MemoData=0",
    };
    EXPECT_EQ(righe, attese);
    EXPECT_EQ(Impostazioni().EtichettaBase, "Base.lpp"); // the variable gets the text trimmed
}

// Only the keys that act at once change the shared state; the archive upkeep's three keys wait for the
// next start, and nothing else of the state moves.
TEST_F(OpzioniTest, SavingChangesTheSharedStateOnlyForTheKeysThatActAtOnce)
{
    scriviInit(InitCompleto);
    ImpostazioniStazione& s = Impostazioni();
    s.PackProdotti = false;
    s.PackPrinted = true;
    s.MesiPulizia = 99;
    s.NumeroPallet = QStringLiteral("000001");
    LogicaOpzioni l = caricata();
    CampiOpzioni& c = l.campi();
    c.chkProdotti = 0;
    c.chkAttivita = 1;
    c.txtMesi = QStringLiteral("24");
    c.txtPrefisso[2] = QStringLiteral("Q9");
    c.txtAzienda[1] = QStringLiteral("Via Milano 2");
    c.chkProduzione = 1;
    c.chkAnteprima = 0;
    ASSERT_TRUE(l.SavePropertySettings());

    EXPECT_FALSE(s.PackProdotti);
    EXPECT_TRUE(s.PackPrinted);
    EXPECT_EQ(s.MesiPulizia, 99);
    EXPECT_EQ(s.NumeroPallet, "000001");
    EXPECT_EQ(chiave("PackPrinted"), "1");
    EXPECT_EQ(chiave("MesiPulizia"), "024");

    EXPECT_EQ(s.Prefisso1, "PA");
    EXPECT_EQ(s.Prefisso1P, "Q9");
    EXPECT_EQ(s.Suffisso2P, "TB");
    EXPECT_EQ(s.RagioneSociale[1], QString::fromUtf8("Ditta «Esempio»"));
    EXPECT_EQ(s.RagioneSociale[2], "Via Milano 2");
    EXPECT_EQ(s.EtichetteDisp[5], "Note");
    EXPECT_EQ(s.StampanteEtichette, "Stivora PDF");
    EXPECT_EQ(s.AnteprimaStampa, std::optional<bool>(false));
    EXPECT_EQ(s.CopieEtichetta, 2);
    EXPECT_EQ(s.CopieRistampa, 4);
    EXPECT_TRUE(s.LottoManuale);
    EXPECT_TRUE(s.MemoData);
    EXPECT_EQ(s.EtichettaBase, "Logistica.lpp");
    // The « » bytes of the file's other lines stay as they were.
    EXPECT_TRUE(testsupport::readAll(Percorsi().IniFile)
                    .contains("RagSociale1=Ditta \xAB"
                              "Esempio\xBB\r\n"));
}

// A key that cannot be written is skipped, the later ones are still written, and one message says so at
// the end; OK then keeps the dialog open instead of closing as if all had been saved.
TEST_F(OpzioniTest, AFailedWriteIsReportedOnceAndOkDoesNotClose)
{
    scriviInit(InitCompleto);
    LogicaOpzioni l = caricata();
    l.campi().txtDisp[0] = QStringLiteral("riga\nspezzata"); // a value that would add a line of its own
    l.campi().txtDisp[1] = QStringLiteral("dopo");
    l.campi().txtAzienda[0] = QStringLiteral("prima");
    EXPECT_FALSE(l.SavePropertySettings());
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].title, "Stivora");
    EXPECT_EQ(messaggi.messages[0].text, "Impossibile salvare tutte le impostazioni nel file init.set "
                                         "(il testo contiene un a capo): "
                                         "le impostazioni non salvate restano quelle di prima.");
    EXPECT_EQ(chiave("Disp1"), "Cliente");
    EXPECT_EQ(chiave("Disp2"), "dopo");
    EXPECT_EQ(chiave("RagSociale1"), "prima");

    // A full disk: init.set stays whole and the message says why.
    messaggi.messages.clear();
    l.campi().txtDisp[0] = QStringLiteral("nuovo");
    const QByteArray prima = testsupport::readAll(Percorsi().IniFile);
    {
        const LimiteFile disco(200);
        EXPECT_FALSE(l.SavePropertySettings());
    }
    EXPECT_TRUE(testsupport::readAll(Percorsi().IniFile) == prima);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_TRUE(messaggi.messages[0].text.startsWith(
        "Impossibile salvare tutte le impostazioni nel file init.set (il file è più grande di quanto il disco"))
        << messaggi.messages[0].text.toStdString();

    // A file that cannot be written at all (its folder is gone): one message for the 29 failed writes.
    messaggi.messages.clear();
    Percorsi().IniFile = cartella.file(QStringLiteral("manca/init.set"));
    FrmOptions& d = apri();
    controllo<QPushButton>("cmdOK")->click();
    EXPECT_EQ(messaggi.messages.size(), 1);
    EXPECT_TRUE(d.isVisible());
    controllo<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(d.isVisible());
}

// Every setting of the shared state that the dialog's save sets, as text.
QStringList statoSalvato()
{
    const ImpostazioniStazione& s = Impostazioni();
    QStringList t{s.EtichettaBase,
                  s.AnteprimaStampa ? QString::number(*s.AnteprimaStampa) : QStringLiteral("?"),
                  s.Prefisso1,
                  s.Prefisso2,
                  s.Suffisso1,
                  s.Suffisso2,
                  s.Prefisso1P,
                  s.Prefisso2P,
                  s.Suffisso1P,
                  s.Suffisso2P,
                  s.StampanteEtichette,
                  QString::number(s.CopieEtichetta),
                  QString::number(s.CopieRistampa),
                  QString::number(s.LottoManuale),
                  QString::number(s.MemoData)};
    for (int i = 1; i <= 5; ++i)
        t << s.RagioneSociale[size_t(i)] << s.EtichetteDisp[size_t(i)];
    return t;
}

// What the station uses and what the message says agree: a setting that could not be written stays for
// the session as it was ("le impostazioni non salvate restano quelle di prima"), one that was written
// takes effect. With a full disk nothing that was typed takes effect (a caption typed in the dialog does
// not reach the next print form); OK leaves the dialog open with what was typed, and once there is
// room saves it, and then the session takes it.
TEST_F(OpzioniTest, ASettingThatWasNotSavedDoesNotTakeEffect)
{
    scriviInit(InitCompleto);
    ASSERT_TRUE(caricata().SavePropertySettings()); // the session on the saved settings
    const QStringList salvato = statoSalvato();

    LogicaOpzioni l = caricata();
    CampiOpzioni& c = l.campi();
    c.txtEtich = QStringLiteral("Altra.lpp");
    testsupport::writeAll(cartella.file(QStringLiteral("Label/Altra.lpp")), "x");
    c.chkAnteprima = 0;
    for (size_t i = 0; i < 4; ++i) {
        c.txtPrefisso[i] = QStringLiteral("N%1").arg(i);
        c.txtSuffisso[i] = QStringLiteral("M%1").arg(i);
    }
    c.cboPrinter.scelta = 0;
    c.cmbCopieA.scelta = 0;
    c.cmbCopieR.scelta = 1;
    c.chkLotto = 0;
    c.chkProduzione = 1;
    for (size_t i = 0; i < 5; ++i) {
        c.txtAzienda[i] = QStringLiteral("Ditta %1").arg(i);
        c.txtDisp[i] = QStringLiteral("Campo %1").arg(i);
    }
    {
        const LimiteFile disco(200);
        EXPECT_FALSE(l.SavePropertySettings());
    }
    EXPECT_EQ(statoSalvato(), salvato);

    // One key refused, the others written: only that one keeps its old setting.
    c.txtDisp[0] = QStringLiteral("riga\nspezzata");
    messaggi.messages.clear();
    EXPECT_FALSE(l.SavePropertySettings());
    EXPECT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(Impostazioni().EtichetteDisp[1], "Cliente");
    EXPECT_EQ(Impostazioni().EtichetteDisp[2], "Campo 1");
    EXPECT_EQ(Impostazioni().RagioneSociale[5], "Ditta 4");
    EXPECT_EQ(Impostazioni().EtichettaBase, "Altra.lpp");
    EXPECT_EQ(Impostazioni().CopieRistampa, 2);
    EXPECT_FALSE(Impostazioni().LottoManuale);

    // The window: OK on a full disk keeps the dialog and what was typed; with room it saves and closes.
    scriviInit(InitCompleto);
    ASSERT_TRUE(caricata().SavePropertySettings());
    messaggi.messages.clear();
    FrmOptions& d = apri();
    digita("txtDisp_0", QStringLiteral("Lotto cliente"));
    {
        const LimiteFile disco(200);
        controllo<QPushButton>("cmdOK")->click();
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(controllo<QLineEdit>("txtDisp_0")->text(), "Lotto cliente");
    EXPECT_EQ(Impostazioni().EtichetteDisp[1], "Cliente");
    EXPECT_EQ(chiave("Disp1"), "Cliente");
    controllo<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(chiave("Disp1"), "Lotto cliente");
    EXPECT_EQ(Impostazioni().EtichetteDisp[1], "Lotto cliente");
}

// A box the save must refuse: its message, the box that takes the focus, and nothing written: not a
// key of init.set, not a variable of the shared state.
struct Rifiuto
{
    const char* nome;
    std::function<void(CampiOpzioni&)> cambia;
    QString testo;
    QString fuoco;
};

void verificaRifiuti(const QList<Rifiuto>& casi, platform::RecordingMessenger& messaggi,
                     const std::function<LogicaOpzioni()>& carica)
{
    for (const Rifiuto& k : casi) {
        SCOPED_TRACE(k.nome);
        messaggi.messages.clear();
        const QByteArray prima = testsupport::readAll(Percorsi().IniFile);
        Impostazioni().RagioneSociale[1] = QStringLiteral("stato");
        Impostazioni().EtichettaBase = QStringLiteral("stato");
        LogicaOpzioni l = carica();
        l.campi().txtDisp[1] = QStringLiteral("cambiato"); // a valid change is not written either
        k.cambia(l.campi());
        EXPECT_FALSE(l.SavePropertySettings());
        ASSERT_EQ(messaggi.messages.size(), 1);
        EXPECT_EQ(messaggi.messages[0].title, "Proprietà");
        EXPECT_EQ(messaggi.messages[0].text, k.testo);
        EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(l.fuoco(), k.fuoco);
        EXPECT_EQ(testsupport::readAll(Percorsi().IniFile), prima);
        EXPECT_EQ(Impostazioni().RagioneSociale[1], "stato");
        EXPECT_EQ(Impostazioni().EtichettaBase, "stato");
    }
}

// init.set is a Windows-1252 file: a character it cannot hold would come back as "?" at the next
// start, on the labels and in the archive. Each box says so in its own words, naming the characters.
TEST_F(OpzioniTest, CharactersTheSettingsFileCannotHoldAreRefused)
{
    scriviInit(InitCompleto);
    const QString coda = QStringLiteral(" contiene caratteri che non possono essere salvati: ");
    const QList<Rifiuto> casi{
        {"company line", [](CampiOpzioni& c) { c.txtAzienda[1] = QStringLiteral("Łódź 中 Łódź"); },
         QStringLiteral("La riga 2 della Ragione Sociale") + coda + QStringLiteral("Łź中"), "txtAzienda_1"},
        {"lot prefix", [](CampiOpzioni& c) { c.txtPrefisso[0] = QStringLiteral("ĄB"); },
         QStringLiteral("Il Prefisso Lotto A.Corso 1") + coda + QStringLiteral("Ą"), "txtPrefisso_0"},
        {"lot suffix, previous year", [](CampiOpzioni& c) { c.txtSuffisso[3] = QStringLiteral("X😀"); },
         QStringLiteral("Il Suffisso Lotto A.Precedente 2") + coda + QStringLiteral("😀"), "txtSuffisso_3"},
        {"free field caption", [](CampiOpzioni& c) { c.txtDisp[4] = QStringLiteral("Note™ 中文"); },
         QStringLiteral("La Descrizione campo a disp.5") + coda + QStringLiteral("中文"), "txtDisp_4"},
        {"base layout", [](CampiOpzioni& c) { c.txtEtich = QStringLiteral("Pallet 中.lpp"); },
         QStringLiteral("L'Etichetta Base") + coda + QStringLiteral("中"), "txtEtich"},
    };
    verificaRifiuti(casi, messaggi, [this] { return caricata(); });

    // What Windows-1252 holds is saved as typed.
    LogicaOpzioni l = caricata();
    l.campi().txtAzienda[1] = QStringLiteral("Société «Œuvre» – 10 €");
    ASSERT_TRUE(l.SavePropertySettings());
    EXPECT_EQ(chiave("RagSociale2"), QStringLiteral("Société «Œuvre» – 10 €"));
}

// The number boxes: a negative number or a text that is not digits alone would be stored as it stands
// ("3-00000013") or as a number the boxes' rules never give ("000" months): each is refused by name.
// The base layout is a file of the Label folder: a name that leads out of it is refused.
TEST_F(OpzioniTest, NegativeOrNonDigitNumbersAndLayoutsOutsideLabelAreRefused)
{
    scriviInit(InitCompleto);
    const QList<Rifiuto> casi{
        {"negative nation", [](CampiOpzioni& c) { c.cdNazione = QStringLiteral("-5"); },
         QStringLiteral("Il Codice Nazione non può essere negativo"), "cdNazione"},
        {"nation not digits", [](CampiOpzioni& c) { c.cdNazione = QStringLiteral("4x"); },
         QStringLiteral("Il Codice Nazione deve contenere solo cifre"), "cdNazione"},
        {"negative company", [](CampiOpzioni& c) { c.cdAzienda = QStringLiteral("-12"); },
         QStringLiteral("Il Codice Azienda non può essere negativo"), "cdAzienda"},
        {"company not digits", [](CampiOpzioni& c) { c.cdAzienda = QStringLiteral("12a4567"); },
         QStringLiteral("Il Codice Azienda deve contenere solo cifre"), "cdAzienda"},
        {"negative months", [](CampiOpzioni& c) { c.txtMesi = QStringLiteral("-7"); },
         QStringLiteral("I Mesi conservazione Attività non possono essere negativi"), "txtMesi"},
        {"months not digits", [](CampiOpzioni& c) { c.txtMesi = QStringLiteral("1a"); },
         QStringLiteral("I Mesi conservazione Attività devono contenere solo cifre"), "txtMesi"},
        {"layout outside Label", [](CampiOpzioni& c) { c.txtEtich = QStringLiteral("../../../etc/passwd"); },
         QStringLiteral("Nome del modulo etichetta non valido: \"../../../etc/passwd\" "
                        "(deve essere un file della cartella Label)"),
         "txtEtich"},
        {"layout in a subfolder", [](CampiOpzioni& c) { c.txtEtich = QStringLiteral("sub\\A6.lpp"); },
         QStringLiteral("Nome del modulo etichetta non valido: \"sub\\A6.lpp\" "
                        "(deve essere un file della cartella Label)"),
         "txtEtich"},
    };
    verificaRifiuti(casi, messaggi, [this] { return caricata(); });

    // A blank layout names none, as before; the months box is read trimmed.
    messaggi.messages.clear();
    LogicaOpzioni l = caricata();
    l.campi().txtEtich = QStringLiteral(" ");
    l.campi().txtMesi = QStringLiteral(" 12 ");
    ASSERT_TRUE(l.SavePropertySettings());
    EXPECT_EQ(chiave("MesiPulizia"), "012");
    EXPECT_TRUE(messaggi.messages.isEmpty());
}

// Through the window: a refused box is shown on its tab with the focus, the dialog stays open, and once
// corrected OK saves.
TEST_F(OpzioniTest, TheWindowShowsTheRefusedBoxAndStaysOpen)
{
    scriviInit(InitCompleto);
    const QByteArray prima = testsupport::readAll(Percorsi().IniFile);
    FrmOptions& d = apri();
    digita("cdNazione", QStringLiteral("-5"));
    EXPECT_EQ(controllo<QLineEdit>("cdNazione")->text(), "-5");
    digita("txtMesi", QStringLiteral("-7"));
    EXPECT_EQ(controllo<QLineEdit>("txtMesi")->text(), "-7");
    controllo<QPushButton>("cmdOK")->click();
    QApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, "Il Codice Nazione non può essere negativo");
    EXPECT_EQ(QApplication::focusWidget(), controllo<QLineEdit>("cdNazione"));
    EXPECT_EQ(testsupport::readAll(Percorsi().IniFile), prima);

    digita("cdNazione", QStringLiteral("5"));
    d.findChild<QTabWidget*>()->setCurrentIndex(0);
    controllo<QPushButton>("cmdApply")->click();
    QApplication::processEvents();
    ASSERT_EQ(messaggi.messages.size(), 2);
    EXPECT_EQ(messaggi.messages[1].text, "I Mesi conservazione Attività non possono essere negativi");
    EXPECT_EQ(d.findChild<QTabWidget*>()->currentIndex(), 2); // "Manutenzioni"
    EXPECT_EQ(QApplication::focusWidget(), controllo<QLineEdit>("txtMesi"));
    EXPECT_EQ(testsupport::readAll(Percorsi().IniFile), prima);

    digita("txtMesi", QStringLiteral("7"));
    controllo<QPushButton>("cmdOK")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, testsupport::AttesaMassimaMs));
    EXPECT_EQ(chiave("Azienda"), "3051234567");
    EXPECT_EQ(chiave("MesiPulizia"), "007");
}

TEST_F(OpzioniTest, TheFourTabsAndTheNumeratorSeam)
{
    FrmOptions& d = apri();
    auto* schede = d.findChild<QTabWidget*>(QStringLiteral("TabStrip1"));
    ASSERT_TRUE(schede);
    ASSERT_EQ(schede->count(), 4);
    const QStringList titoli{"Opzioni", "Stampante", "Manutenzioni", "Numeratori"};
    const QStringList suggerimenti{"Informazioni principali", "Dati relativi alla stampante", "Dati di manutenzione",
                                   "Gestione Numeratori"};
    const QStringList cornici{"Opzioni Generali", "Parametri Stampante", "Manutenzioni", "Numeratori"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(schede->tabText(i), titoli[i]);
        EXPECT_EQ(schede->tabToolTip(i), suggerimenti[i]);
        EXPECT_EQ(d.cornice(i)->title(), cornici[i]);
    }
    // The dialog opens on "Opzioni".
    EXPECT_EQ(schede->currentIndex(), 0);
    EXPECT_TRUE(d.cornice(0)->isVisible());
    EXPECT_FALSE(d.cornice(3)->isVisible());

    // The numerator list goes into the fourth frame.
    EXPECT_TRUE(d.cornice(3)->findChildren<QWidget*>().isEmpty());
    auto* lista = new QWidget;
    d.impostaListaNumeratori(lista);
    EXPECT_EQ(lista->parentWidget(), d.cornice(3));

    // While its numerator form is open, OK, Apply and Annulla are hidden; a connection to the slot works.
    const auto buttons = {controllo<QPushButton>("cmdOK"), controllo<QPushButton>("cmdApply"),
                          controllo<QPushButton>("cmdCancel")};
    ASSERT_TRUE(QMetaObject::invokeMethod(&d, "nascondiPulsanti", Q_ARG(bool, true)));
    for (QPushButton* b : buttons)
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    d.nascondiPulsanti(false);
    for (QPushButton* b : buttons)
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
}

TEST_F(OpzioniTest, TheBrowseTakesTheFileNameAndCancelChangesNothing)
{
    scriviInit(InitCompleto);
    FrmOptions& d = apri();
    QString risposta = cartella.file(QStringLiteral("Label/Pallet A6.lpp"));
    d.scegliEtichetta = [&](QWidget*) { return risposta; };
    d.findChild<QTabWidget*>()->setCurrentIndex(1);
    controllo<QPushButton>("btnEtich")->click();
    QApplication::processEvents();
    EXPECT_EQ(controllo<QLineEdit>("txtEtich")->text(), "Pallet A6.lpp");
    EXPECT_EQ(QApplication::focusWidget(), controllo<QLineEdit>("txtEtich"));
    risposta.clear();
    controllo<QPushButton>("btnEtich")->click();
    EXPECT_EQ(controllo<QLineEdit>("txtEtich")->text(), "Pallet A6.lpp");
}

// "&Edit Etichette" asks the shared engine for its designer; the format buttons open the editor of their
// kind with their caption; "Cambia &Password" opens the password change.
TEST_F(OpzioniTest, TheButtonsOpenTheDesignerTheFormatEditorAndThePasswordChange)
{
    FrmOptions& d = apri();
    LumoPrint* motore = nullptr;
    LumoPrint::ImpostaFinestraDesigner([&](LumoPrint& m) { motore = &m; });
    controllo<QPushButton>("btnEtichetta")->click();
    LumoPrint::ImpostaFinestraDesigner({});
    EXPECT_EQ(motore, &MotoreStampa());

    QStringList aperte;
    auto registraEChiudi = [&] {
        testsupport::AllaModale([&](QWidget* w) {
            aperte.append(w->objectName() + QLatin1Char(':') + w->windowTitle());
            w->close();
        });
    };
    for (int i = 0; i < 3; ++i) {
        registraEChiudi();
        controllo<QPushButton>(QStringLiteral("btnFormatta_%1").arg(i).toLatin1().constData())->click();
        EXPECT_EQ(controllo<QLineEdit>("txtFormatta")->text(), QString::number(i));
    }
    registraEChiudi();
    controllo<QPushButton>("cmdPwd")->click();
    EXPECT_EQ(aperte, QStringList({"frmFormatta:Formattazioni Data Produzione", "frmFormatta:Formattazioni Data TMC",
                                   "frmFormatta:Formattazioni Lotto", "frmNewPwd:Cambia Password"}));
    EXPECT_TRUE(d.isVisible());
}

} // namespace

// The dialog as the program opens it hosts the real numerator list on its fourth tab, and the list's
// form hides the dialog's buttons while it is open.
TEST_F(OpzioniTest, TheProgramsDialogHostsTheNumeratorList)
{
    Percorsi().PathDatabase = cartella.file(QStringLiteral("DataBase.mdb"));
    bool visto = false;
    testsupport::AllaModale([&](QWidget* w) {
        auto* d = qobject_cast<FrmOptions*>(w);
        ASSERT_TRUE(d);
        auto* lista = d->findChild<ListaNumeratori*>();
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->parentWidget(), d->cornice(3));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        Q_EMIT lista->numeratoreAperto(true);
        EXPECT_FALSE(ok->isVisible());
        Q_EMIT lista->numeratoreAperto(false);
        EXPECT_TRUE(ok->isVisible());
        visto = true;
        d->reject();
    });
    FrmOptions::Apri(nullptr);
    EXPECT_TRUE(visto);
}

// At the program's font the numerator tab shows its seven columns whole: every caption and value fits
// its column, no column lies out of view, and the list fills its frame.
TEST_F(OpzioniTest, TheNumeratorTabShowsEveryColumnWhole)
{
    testsupport::CarattereApplicazione carattere;
    Percorsi().PathDatabase = cartella.file(QStringLiteral("DataBase/DataBase.mdb"));
    {
        platform::Database db = ApriDataBase();
        SalvaNumeratore(db, Numeratore{"LINEA 1", "Linea di confezionamento", "3", "80", "12345", "001", 41});
    }
    FrmOptions& d = apri();
    auto* lista = new ListaNumeratori;
    d.impostaListaNumeratori(lista);
    QApplication::processEvents();
    testsupport::SalvaSchermata(&d, QStringLiteral("opzioni"));
    d.findChild<QTabWidget*>()->setCurrentIndex(3);
    QApplication::processEvents();
    testsupport::SalvaSchermata(&d, QStringLiteral("opzioni-numeratori"));

    auto* vista = lista->findChild<QTableView*>(QStringLiteral("grdDataGrid1"));
    ASSERT_TRUE(vista);
    QHeaderView* colonne = vista->horizontalHeader();
    for (int i = 0; i < 7; ++i) {
        EXPECT_GE(colonne->sectionSize(i), colonne->sectionSizeHint(i)) << i;
        EXPECT_GE(colonne->sectionSize(i), static_cast<QAbstractItemView*>(vista)->sizeHintForColumn(i)) << i;
    }
    EXPECT_LE(colonne->length(), vista->viewport()->width());
    EXPECT_FALSE(vista->horizontalScrollBar()->isVisible());
    const QRect cornice = d.cornice(3)->contentsRect();
    EXPECT_GE(vista->width(), cornice.width() - 2 * d.cornice(3)->layout()->contentsMargins().left() - 4);
    // and the list lies whole inside its frame, the frame inside the dialog.
    EXPECT_LE(vista->mapTo(d.cornice(3), QPoint(vista->width(), 0)).x(), d.cornice(3)->width());
    EXPECT_LE(d.cornice(3)->mapTo(&d, QPoint(d.cornice(3)->width(), 0)).x(), d.width());
}
