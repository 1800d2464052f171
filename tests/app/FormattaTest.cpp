// The format editor frmFormatta on a fixture date.set (Windows-1252, « » as the bytes 0xAB 0xBB) at a
// fixed moment: the list lines, the number proposed by Aggiungi (and its refusal when 00-99 are in
// use), selecting, updating and deleting, the placeholder buttons and the caret, a stored format longer
// than the list shows, characters the file cannot hold, and the file rewritten in place.
#include "app/FrmFormatta.h"
#include "app/LogicaFormatta.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Messenger.h"

#include "common/LimiteFile.h"
#include "common/Schermate.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The long format is 56 characters: the list shows its first 35.
const QByteArray DateSet = "; formati di prova\r\n"
                           "[Produzione]\r\n"
                           "00=\xABGG\xBB/\xABMM\xBB/\xAB"
                           "AAAA\xBB\r\n"
                           "01=\xAB"
                           "AA\xBB\xABMM\xBB\xABGG\xBB\r\n"
                           "02=   \r\n"
                           "04=Da consumarsi preferibilmente entro il \xABGG\xBB/\xABMM\xBB/\xAB"
                           "AAAA\xBB\r\n"
                           "[Lotto]\r\n"
                           "00=L\xAB"
                           "AA\xBB\xABJJJ\xBB\r\n"
                           "01=\xABp1\xBB\xAB"
                           "DDD\xBB\r\n";

class FormattaTest : public ::testing::Test
{
protected:
    FormattaTest()
    {
        Percorsi().FileFormati = cartella.file(QStringLiteral("date.set"));
        Impostazioni().Prefisso1 = QStringLiteral("X");
        platform::Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
        testsupport::writeAll(Percorsi().FileFormati, DateSet);
    }

    static LogicaFormatta caricata(const char* tipo)
    {
        LogicaFormatta l(QString::fromLatin1(tipo));
        EXPECT_TRUE(l.CaricaFormati());
        return l;
    }
    static QString formato(const char* sezione, const char* chiave)
    {
        return LeggiImpostazione(QString::fromLatin1(sezione), QString::fromLatin1(chiave), QStringLiteral("<manca>"),
                                 Percorsi().FileFormati);
    }
    static QStringList chiavi(const LogicaFormatta& l)
    {
        QStringList out;
        for (const QString& riga : l.ListaDati)
            out.append(riga.left(2));
        return out;
    }
    static void scriviFormati(const QList<int>& numeri)
    {
        QByteArray testo = "[TMC]\r\n";
        for (int n : numeri)
            testo += QByteArray::number(n).rightJustified(2, '0') + "=F" + QByteArray::number(n) + "\r\n";
        testsupport::writeAll(Percorsi().FileFormati, testo);
    }

    // The editor of the production-date formats over a properties dialog of 640 x 420, shown and active.
    std::unique_ptr<FrmFormatta> finestra()
    {
        proprieta.resize(640, 420);
        auto f = std::make_unique<FrmFormatta>(QStringLiteral("0"), QStringLiteral("Formattazioni Data Produzione"),
                                               &proprieta);
        f->show();
        QApplication::setActiveWindow(f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get(), testsupport::AttesaMassimaMs));
        return f;
    }

    testsupport::ProgramFolderFixture cartella;
    platform::RecordingMessenger messaggi;
    QWidget proprieta;
};

TEST_F(FormattaTest, TheListShowsEachFormatInUseWithItsExample)
{
    LogicaFormatta l = caricata("0");
    EXPECT_EQ(l.sezione(), "Produzione");
    ASSERT_EQ(chiavi(l), QStringList({"00", "01", "04"})); // a blank value is a free number
    for (const QString& riga : l.ListaDati)
        EXPECT_EQ(riga.size(), 74);
    EXPECT_EQ(l.ListaDati[0], QStringLiteral("00  ") + QStringLiteral("«GG»/«MM»/«AAAA»").leftJustified(35)
                                  + QStringLiteral("05/03/2024").leftJustified(35));
    EXPECT_EQ(l.ListaDati[1].mid(39).trimmed(), "240305");
    // A format longer than 35 characters shows its first 35, its example too.
    EXPECT_EQ(l.ListaDati[2].mid(4, 35), QStringLiteral("Da consumarsi preferibilmente entro"));
    EXPECT_EQ(l.ListaDati[2].mid(39), QStringLiteral("Da consumarsi preferibilmente entro"));

    // The lot's examples take the prefixes and show «DDD» as [DataProd].
    const LogicaFormatta lotto = caricata("2");
    ASSERT_GE(lotto.ListaDati.size(), 2);
    EXPECT_EQ(lotto.ListaDati[1].mid(39).trimmed(), "X[DataProd]");

    // Any other kind closes the editor.
    LogicaFormatta altro(QStringLiteral("3"));
    EXPECT_TRUE(altro.sezione().isEmpty());
    EXPECT_FALSE(altro.CaricaFormati());
}

TEST_F(FormattaTest, EachKindShowsItsPlaceholderButtons)
{
    auto contati = [](const char* tipo) {
        const auto v = LogicaFormatta(QString::fromLatin1(tipo)).pulsantiVisibili();
        return int(std::count(v.begin(), v.end(), true));
    };
    EXPECT_EQ(contati("0"), 7);
    EXPECT_EQ(contati("1"), 5);
    EXPECT_EQ(contati("2"), 13);
    const auto produzione = LogicaFormatta(QStringLiteral("0")).pulsantiVisibili();
    EXPECT_TRUE(produzione[6] && produzione[7]);
    EXPECT_FALSE(produzione[5] || produzione[12]);
}

TEST_F(FormattaTest, AggiungiProposesTheLowestFreeNumber)
{
    const std::pair<QList<int>, const char*> casi[] = {
        {{0, 1, 3}, "02"},
        {{}, "00"},
        {{0, 1, 2, 3, 4}, "05"},
        {{1, 2}, "00"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "11"},
    };
    for (const auto& [numeri, atteso] : casi) {
        SCOPED_TRACE(atteso);
        scriviFormati(numeri);
        LogicaFormatta l = caricata("1");
        l.aggiungi();
        EXPECT_EQ(l.txtCorso, atteso);
        EXPECT_TRUE(l.fraModif);
        EXPECT_TRUE(l.txtFormato.isEmpty());
    }
    // A blank value (Produzione 02) is proposed again.
    testsupport::writeAll(Percorsi().FileFormati, DateSet);
    LogicaFormatta l = caricata("0");
    l.aggiungi();
    EXPECT_EQ(l.txtCorso, "02");
}

// With 00 to 99 in use the proposal would be 100, written as key "10" over a format in use: refused.
TEST_F(FormattaTest, AggiungiIsRefusedWhenAllHundredNumbersAreInUse)
{
    QList<int> tutti;
    for (int i = 0; i < 100; ++i)
        tutti.append(i);
    scriviFormati(tutti);
    const QByteArray prima = testsupport::readAll(Percorsi().FileFormati);
    LogicaFormatta l = caricata("1");
    l.aggiungi();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(
        messaggi.messages[0].text,
        QStringLiteral("Tutti i formati da 00 a 99 sono già in uso: eliminarne uno per inserire un nuovo formato"));
    EXPECT_FALSE(l.fraModif);
    EXPECT_TRUE(l.txtCorso.isEmpty());
    l.aggiorna();
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), prima);
}

TEST_F(FormattaTest, SelectingALineEditsItUntilItIsReleased)
{
    LogicaFormatta l = caricata("0");
    ASSERT_EQ(l.ListaDati.size(), 3);
    l.seleziona(1);
    EXPECT_EQ(l.txtCorso, l.ListaDati[1]);
    EXPECT_EQ(l.txtFormato, "«AA»«MM»«GG»");
    EXPECT_EQ(l.txtEsempio, "240305");
    EXPECT_TRUE(l.fraModif);

    // While one is being edited, another line and Aggiungi do nothing.
    l.seleziona(0);
    l.aggiungi();
    EXPECT_EQ(l.txtCorso, l.ListaDati[1]);
    EXPECT_EQ(l.txtFormato, "«AA»«MM»«GG»");

    // Typing follows the example, except for a blank text.
    l.txtFormato = QStringLiteral("«GG»-«GG»");
    l.formatoCambiato();
    EXPECT_EQ(l.txtEsempio, "05-«GG»");
    l.txtFormato = QStringLiteral("  ");
    l.formatoCambiato();
    EXPECT_EQ(l.txtEsempio, "05-«GG»");

    const QByteArray prima = testsupport::readAll(Percorsi().FileFormati);
    l.rilascia();
    EXPECT_FALSE(l.fraModif);
    EXPECT_TRUE(l.txtCorso.isEmpty() && l.txtFormato.isEmpty() && l.txtEsempio.isEmpty());
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), prima);
    l.seleziona(0);
    EXPECT_EQ(l.txtFormato, "«GG»/«MM»/«AAAA»");
}

// Aggiorna writes the text trimmed into its key's own line; every other byte of the file, « » included,
// stays as it was. A blank format writes nothing.
TEST_F(FormattaTest, AggiornaRewritesOnlyItsKeyInPlace)
{
    LogicaFormatta l = caricata("0");
    l.seleziona(1);
    l.txtFormato = QStringLiteral("  «GG».«MM»  ");
    l.aggiorna();
    QByteArray atteso = DateSet;
    atteso.replace("01=\xAB"
                   "AA\xBB\xABMM\xBB\xABGG\xBB\r\n",
                   "01=\xABGG\xBB.\xABMM\xBB\r\n");
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), atteso);
    EXPECT_FALSE(l.fraModif);
    ASSERT_EQ(l.ListaDati.size(), 3);
    EXPECT_EQ(l.ListaDati[1].mid(4, 35).trimmed(), "«GG».«MM»");
    EXPECT_EQ(l.ListaDati[1].mid(39).trimmed(), "05.03");

    // A new format gets the proposed key, in its section.
    l.aggiungi();
    l.txtFormato = QStringLiteral("«JJJ»");
    l.aggiorna();
    EXPECT_EQ(formato("Produzione", "02"), "«JJJ»");
    EXPECT_EQ(chiavi(l), QStringList({"00", "01", "02", "04"}));

    l.seleziona(0);
    l.txtFormato = QStringLiteral("   ");
    l.aggiorna();
    EXPECT_TRUE(l.fraModif);
    EXPECT_EQ(formato("Produzione", "00"), "«GG»/«MM»/«AAAA»");
}

// The list holds only 35 characters of a longer format: editing takes the whole text from the file, so
// Aggiorna without a change loses nothing.
TEST_F(FormattaTest, ALongFormatIsEditedWhole)
{
    const QString lungo = formato("Produzione", "04");
    ASSERT_GT(lungo.size(), 35);
    LogicaFormatta l = caricata("0");
    l.seleziona(2);
    EXPECT_EQ(l.txtFormato, lungo);
    l.aggiorna();
    EXPECT_EQ(formato("Produzione", "04"), lungo);
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), DateSet);
}

// date.set gives back 254 characters of a value: a longer format was written whole and read back cut,
// through a placeholder ("«G"), so a lot made from it ended in a literal "«G". Such a format is refused,
// a placeholder that would make one is not inserted, and the box takes no more.
TEST_F(FormattaTest, AFormatLongerThanTheFileReadsBackIsRefused)
{
    LogicaFormatta l = caricata("2");
    l.seleziona(0);
    const QString giusto = QString(250, QLatin1Char('L')) + QStringLiteral("«GG»");
    l.txtFormato = giusto + QStringLiteral("X");
    l.aggiorna();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text, QStringLiteral("Il formato è lungo 255 caratteri: se ne possono salvare al "
                                                        "massimo 254"));
    EXPECT_TRUE(l.fraModif);
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), DateSet);

    l.txtFormato = QString(251, QLatin1Char('L'));
    l.formatoLasciato(251);
    EXPECT_FALSE(l.segnaposto(0)); // «GG» would make 255
    EXPECT_EQ(l.txtFormato.size(), 251);

    l.txtFormato = giusto;
    l.aggiorna();
    EXPECT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(formato("Lotto", "00"), giusto);

    const std::unique_ptr<FrmFormatta> finestraFormati = finestra();
    auto* txtFormato = finestraFormati->findChild<QLineEdit*>(QStringLiteral("txtFormato"));
    txtFormato->setText(QString(300, QLatin1Char('L')));
    EXPECT_EQ(txtFormato->text().size(), 254);
}

// A date.set kept as UTF-8 by another editor may hold a character outside the basic plane where the
// list cuts a format: the line keeps it whole or leaves it out, and editing takes the format whole.
TEST_F(FormattaTest, TheListCutsNoCharacterInTwo)
{
    const QString lungo = QString(34, QLatin1Char('x')) + QStringLiteral("\U0001F600«GG»");
    testsupport::writeAll(Percorsi().FileFormati, ("[Produzione]\r\n00=" + lungo + "\r\n").toUtf8());
    LogicaFormatta l = caricata("0");
    ASSERT_EQ(l.ListaDati.size(), 1);
    const QString riga = l.ListaDati[0];
    EXPECT_EQ(riga.mid(LogicaFormatta::LarghezzaCodice, LogicaFormatta::LarghezzaTesto),
              QString(34, QLatin1Char('x')) + QLatin1Char(' '));
    // The example's column too: the emoji at its 35th place goes whole.
    EXPECT_TRUE(std::none_of(riga.cbegin(), riga.cend(), [](QChar c) { return c.isSurrogate(); }));
    l.seleziona(0);
    EXPECT_EQ(l.txtFormato, lungo);
}

TEST_F(FormattaTest, CharactersTheFileCannotHoldAreRefused)
{
    LogicaFormatta l = caricata("2");
    l.seleziona(0);
    l.txtFormato = QStringLiteral("L→«AA» €");
    l.aggiorna();
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].text,
              QStringLiteral("Il formato contiene caratteri che non possono essere salvati: →"));
    EXPECT_TRUE(l.fraModif); // still editing, nothing written
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), DateSet);

    l.txtFormato = QStringLiteral("L€«AA»");
    l.aggiorna();
    EXPECT_EQ(messaggi.messages.size(), 1);
    EXPECT_TRUE(testsupport::readAll(Percorsi().FileFormati)
                    .contains("00=L\x80\xAB"
                              "AA\xBB\r\n"));
}

TEST_F(FormattaTest, EliminaFreesTheNumberAfterTheQuestion)
{
    LogicaFormatta l = caricata("2");
    l.seleziona(1);
    messaggi.answers = {platform::MsgAnswer::No};
    l.elimina();
    ASSERT_EQ(messaggi.messages.size(), 1);
    const platform::Message& domanda = messaggi.messages[0];
    EXPECT_EQ(domanda.title, "Eliminazione Formati");
    EXPECT_EQ(domanda.text, "Sei sicuro di voler eliminare il Formato ?");
    EXPECT_EQ(domanda.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(domanda.icon, platform::MsgIcon::None);
    EXPECT_TRUE(l.fraModif);
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), DateSet);

    messaggi.answers = {platform::MsgAnswer::Yes};
    l.elimina();
    EXPECT_FALSE(l.fraModif);
    EXPECT_EQ(chiavi(l), QStringList({"00"}));
    // The line stays, empty: the number is free.
    QByteArray atteso = DateSet;
    atteso.replace("01=\xABp1\xBB\xAB"
                   "DDD\xBB\r\n",
                   "01=\r\n");
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), atteso);
    l.aggiungi();
    EXPECT_EQ(l.txtCorso, "01");
}

// A full disk: date.set stays whole, a message names it, and the typed format stays in the edit area.
TEST_F(FormattaTest, AWriteTheDiskCannotHoldIsReportedAndTheFileStaysWhole)
{
    LogicaFormatta l = caricata("0");
    l.seleziona(1);
    l.txtFormato = QStringLiteral("«GG».«MM»");
    {
        const LimiteFile disco(100);
        l.aggiorna();
    }
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), DateSet);
    ASSERT_EQ(messaggi.messages.size(), 1);
    EXPECT_EQ(messaggi.messages[0].title, "Aggiornamento Formati");
    EXPECT_EQ(messaggi.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(messaggi.messages[0].text, "Impossibile salvare il formato nel file date.set (il file è più grande di "
                                         "quanto il disco consente): il file resta com'era.");
    EXPECT_TRUE(l.fraModif);
    EXPECT_EQ(l.txtFormato, "«GG».«MM»");

    messaggi.answers = {platform::MsgAnswer::Yes};
    {
        const LimiteFile disco(100);
        l.elimina();
    }
    EXPECT_EQ(testsupport::readAll(Percorsi().FileFormati), DateSet);
    ASSERT_EQ(messaggi.messages.size(), 3);
    EXPECT_EQ(messaggi.messages[2].title, "Eliminazione Formati");
    EXPECT_TRUE(
        messaggi.messages[2].text.startsWith("Impossibile salvare l'eliminazione del formato nel file date.set"));
}

TEST_F(FormattaTest, APlaceholderGoesWhereTheCaretLeftTheFormat)
{
    LogicaFormatta l = caricata("2");
    l.seleziona(0);                // L«AA»«JJJ»
    EXPECT_FALSE(l.segnaposto(0)); // the box has not been left yet
    EXPECT_EQ(l.txtFormato, "L«AA»«JJJ»");

    struct Caso
    {
        int posizione;
        int pulsante;
        const char* atteso;
        int cursore;
    } casi[] = {
        {0, 8, "«p1»L«AA»«JJJ»", 4},
        {1, 0, "L«GG»«AA»«JJJ»", 5},
        {10, 12, "L«AA»«JJJ»«A»", 13},
        {40, 1, "L«AA»«JJJ»«MM»", 14}, // a caret left beyond the end: at the end
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.atteso);
        l.txtFormato = QStringLiteral("L«AA»«JJJ»");
        l.formatoLasciato(k.posizione);
        EXPECT_EQ(l.txtPosiz, QString::number(k.posizione));
        EXPECT_TRUE(l.segnaposto(k.pulsante));
        EXPECT_EQ(l.txtFormato, QString::fromUtf8(k.atteso));
        EXPECT_EQ(l.cursore(), k.cursore);
    }
    EXPECT_EQ(l.txtEsempio, "L2406503"); // the example follows
    l.txtPosiz = QStringLiteral("-1");
    EXPECT_FALSE(l.segnaposto(0));
}

// Through the window: the caption and place of the properties dialog, the buttons of the kind, a click
// in the list, and two placeholder buttons clicked one after the other at the caret.
TEST_F(FormattaTest, TheWindowInsertsAtTheCaretAndKeepsTheCaretAfterIt)
{
    const std::unique_ptr<FrmFormatta> finestraFormati = finestra();
    FrmFormatta& f = *finestraFormati;
    EXPECT_EQ(f.windowTitle(), "Formattazioni Data Produzione");
    EXPECT_EQ(f.size(), proprieta.size());
    auto* lista = f.findChild<QListWidget*>(QStringLiteral("ListaDati"));
    auto* txtFormato = f.findChild<QLineEdit*>(QStringLiteral("txtFormato"));
    auto* fraModif = f.findChild<QFrame*>(QStringLiteral("fraModif"));
    ASSERT_EQ(lista->count(), 3);
    EXPECT_FALSE(fraModif->isVisible());
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdVar_5"))->isHidden());
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdVar_7"))->isHidden());

    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
    ASSERT_TRUE(fraModif->isVisible());
    EXPECT_EQ(txtFormato->text(), "«AA»«MM»«GG»");
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtEsempio"))->text(), "240305");

    txtFormato->setFocus(Qt::MouseFocusReason);
    txtFormato->setCursorPosition(4);
    for (const char* nome : {"cmdVar_6", "cmdVar_7"}) {
        auto* b = f.findChild<QPushButton*>(QString::fromLatin1(nome));
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(txtFormato->text(), "«AA»«hh»«mm»«MM»«GG»");
    EXPECT_EQ(txtFormato->cursorPosition(), 12);
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtEsempio"))->text(), "240907"
                                                                             "0305");

    f.findChild<QPushButton*>(QStringLiteral("cmdUpd"))->click();
    EXPECT_EQ(formato("Produzione", "01"), "«AA»«hh»«mm»«MM»«GG»");
    EXPECT_FALSE(fraModif->isVisible());
}

// The list taking the keyboard focus with no line chosen (Tab into a fresh editor, the focus falling
// into it when the edit area closes) opens nothing: Qt makes its first line current by itself, and
// only a choice of the operator, a click or the arrow keys, edits a line. Aggiungi then proposes the
// free number, and the new format goes there, with 00 and 01 untouched.
TEST_F(FormattaTest, TheListTakingTheFocusChoosesNoLine)
{
    const std::unique_ptr<FrmFormatta> finestraFormati = finestra();
    FrmFormatta& f = *finestraFormati;
    auto* lista = f.findChild<QListWidget*>(QStringLiteral("ListaDati"));
    auto* fraModif = f.findChild<QFrame*>(QStringLiteral("fraModif"));
    auto* txtCorso = f.findChild<QLineEdit*>(QStringLiteral("txtCorso"));
    auto* txtFormato = f.findChild<QLineEdit*>(QStringLiteral("txtFormato"));
    ASSERT_EQ(lista->count(), 3);

    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(fraModif->isVisible());
    EXPECT_EQ(txtCorso->text(), "");

    QTest::keyClick(lista, Qt::Key_N, Qt::AltModifier); // "Aggiu&ngi", pressed at once
    ASSERT_TRUE(fraModif->isVisible());
    EXPECT_EQ(txtCorso->text(), "02");
    txtFormato->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(txtFormato, QStringLiteral("X«GG»"));
    f.findChild<QPushButton*>(QStringLiteral("cmdUpd"))->click();
    EXPECT_EQ(formato("Produzione", "02"), "X«GG»");
    EXPECT_EQ(formato("Produzione", "01"), "«AA»«MM»«GG»");
    EXPECT_EQ(formato("Produzione", "00"), "«GG»/«MM»/«AAAA»");

    // The update closed the edit area, and the focus fell into the list: still no line opens.
    lista->clearFocus();
    lista->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(fraModif->isVisible());

    // The arrow keys choose a line as a click does.
    QTest::keyClick(lista, Qt::Key_Down);
    ASSERT_TRUE(fraModif->isVisible());
    EXPECT_EQ(txtCorso->text().left(2), lista->item(lista->currentRow())->text().left(2));
}

// Escape while a format is being edited (a line chosen, or a new one) drops nothing typed: the editor
// stays open with the format as typed; once the edit is released, Escape closes the editor.
TEST_F(FormattaTest, EscapeWhileEditingKeepsTheFormatTyped)
{
    const std::unique_ptr<FrmFormatta> finestraFormati = finestra();
    FrmFormatta& f = *finestraFormati;
    auto* lista = f.findChild<QListWidget*>(QStringLiteral("ListaDati"));
    auto* txtFormato = f.findChild<QLineEdit*>(QStringLiteral("txtFormato"));
    auto* fraModif = f.findChild<QFrame*>(QStringLiteral("fraModif"));
    for (const bool nuovo : {false, true}) {
        SCOPED_TRACE(nuovo ? "new format" : "a line chosen");
        if (nuovo)
            f.findChild<QPushButton*>(QStringLiteral("btnNuovo"))->click();
        else
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
        ASSERT_TRUE(fraModif->isVisible());
        txtFormato->setFocus(Qt::TabFocusReason);
        txtFormato->selectAll();
        QTest::keyClicks(txtFormato, QStringLiteral("X«GG»"));
        QTest::keyClick(txtFormato, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(fraModif->isVisible());
        EXPECT_EQ(txtFormato->text(), "X«GG»");
        f.findChild<QPushButton*>(QStringLiteral("cmdRil"))->click();
        ASSERT_FALSE(fraModif->isVisible());
    }
    EXPECT_TRUE(messaggi.messages.isEmpty());
    QTest::keyClick(lista, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(formato("Produzione", "01"), "«AA»«MM»«GG»");
}

// At the program's font the list shows its lines whole, a long format's example to its last character,
// however narrow the properties dialog the editor takes its place from.
TEST_F(FormattaTest, TheListShowsItsLinesWhole)
{
    testsupport::CarattereApplicazione carattere;
    QDialog proprieta;
    proprieta.resize(482, 483);
    FrmFormatta f(QStringLiteral("0"), QStringLiteral("Formattazioni Data Produzione"), &proprieta);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::AttesaMassimaMs));
    auto* lista = f.findChild<QListWidget*>(QStringLiteral("ListaDati"));
    ASSERT_EQ(lista->count(), 3);
    lista->setCurrentRow(2);
    QApplication::processEvents();
    testsupport::SalvaSchermata(&f, QStringLiteral("formatta"));
    for (int i = 0; i < lista->count(); ++i)
        EXPECT_GE(lista->visualItemRect(lista->item(i)).width(),
                  lista->fontMetrics().horizontalAdvance(lista->item(i)->text()))
            << i;
    EXPECT_LE(lista->visualItemRect(lista->item(2)).right(), lista->viewport()->width());
    EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
    // It keeps the dialog's height and place.
    EXPECT_EQ(f.height(), proprieta.height());
}

} // namespace
