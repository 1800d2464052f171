// A message box whose text holds a long run without blanks - a barcode's data the print run refuses, a
// path - stays within the screen: the run wraps like the rest of the text (it made the box as wide as
// the run, about 1,000 pixels for a long lot), every character of it still shown. The box's text, and
// the text copied from it, is the message as given, character for character: a path copied from the box
// is the file's path. A box costs nothing while it waits for the operator: shown, it paints again only when
// something changes. Ctrl+C copies the whole text, as given, whether or not a part of it is selected
// first; with a selection, the selection.

#include "common/Schermate.h"
#include "common/StampaQString.h"
#include "common/TestSupport.h"
#include "platform/ui/WidgetMessenger.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The text of a box's message as it reads on screen: the label's.
QString testoLetto(const QMessageBox& box)
{
    const auto* etichetta = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return etichetta ? etichetta->text() : QString();
}

// Shows `messaggio` through `messenger` and, once its box is on screen, runs `prova` on it; the box is closed
// then, whatever `prova` finds, so that the call waiting on it returns.
void conLaScatola(platform::WidgetMessenger& messenger, const platform::Message& messaggio,
                  const std::function<void(QMessageBox&)>& prova)
{
    QObject contesto;
    bool visto = false;
    QTimer::singleShot(0, &contesto, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const auto chiudi = qScopeGuard([box] { box->done(0); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box, testsupport::AttesaMassimaMs));
        visto = true;
        prova(*box);
    });
    messenger.show(messaggio);
    EXPECT_TRUE(visto);
}

TEST(MessaggioLungo, ALongCodeWithoutBlanksWrapsWithinTheScreen)
{
    const testsupport::CarattereApplicazione carattere;
    platform::WidgetMessenger messenger;
    const QString lotto = QStringLiteral("L24A").repeated(40) + QStringLiteral("_X");
    const struct
    {
        const char* nome;
        QString testo;
    } casi[] = {
        {"barcode data",
         QStringLiteral("L'etichetta Logistica.lpp non può stampare il codice a barre <BC0015300>LOTTO <80>:\n31005- "
                        "Barcode Code39: dati non codificabili \"LOTTO %1\": il carattere \"_\" in posizione %2 non "
                        "è ammesso (il codice accetta: cifre, lettere A-Z, spazio e - . $ / + %)")
             .arg(lotto)
             .arg(lotto.size() + 6)},
        {"code alone", QStringLiteral("0123456789").repeated(30)},
        {"path",
         QStringLiteral("Il file dell'archivio delle stampe /home/operatore/Stivora/DataBase/Magazzino_Nord_Reparto_"
                        "Confezionamento_Linea_3/Attivita.mdb non esiste: controllare che la cartella dei database "
                        "sia raggiungibile.")},
        {"long sentence",
         QStringLiteral("Il pallet non è stato archiviato e la sua etichetta non è stata stampata. ").repeated(8)},
        // Shown as it reads: a text that looks like markup is no markup.
        {"tags", QStringLiteral("<b>Lotto</b> <i>L24A</i> non stampabile: il testo <br>resta com'è &amp; intero")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        conLaScatola(messenger,
                     {platform::MsgIcon::Critical, QStringLiteral("Controllo informazioni per la stampa"), c.testo,
                      platform::MsgButtons::Ok, 0},
                     [&](QMessageBox& box) {
                         const QRect schermo = box.screen()->availableGeometry();
                         EXPECT_LE(box.frameGeometry().width(), schermo.width());
                         EXPECT_TRUE(schermo.contains(box.frameGeometry()))
                             << box.frameGeometry().x() << "," << box.frameGeometry().y() << " "
                             << box.frameGeometry().width() << "x" << box.frameGeometry().height();
                         EXPECT_EQ(box.text(), c.testo);
                         EXPECT_EQ(testoLetto(box), c.testo);
                         testsupport::SalvaSchermata(
                             &box, QStringLiteral("messaggio-lungo-%1").arg(QString::fromUtf8(c.nome)));
                         auto* etichetta = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                         ASSERT_NE(etichetta, nullptr);
                         // Every character shown: the label within the box, and the lines of its text, as it lays them
                         // out to paint them, within the label.
                         (void)box.grab();
                         EXPECT_TRUE(box.rect().contains(etichetta->geometry()));
                         const auto* documento = etichetta->findChild<QTextDocument*>();
                         ASSERT_NE(documento, nullptr);
                         EXPECT_LE(documento->idealWidth(), etichetta->contentsRect().width());
                         EXPECT_LE(documento->size().height(), etichetta->contentsRect().height());
                         EXPECT_EQ(documento->toPlainText(), c.testo);
                         // The whole text selected with the mouse, as the box lets it be, and copied.
                         etichetta->setSelection(0, int(etichetta->text().size()));
                         QTest::keyClick(etichetta, Qt::Key_C, Qt::ControlModifier);
                         EXPECT_EQ(QGuiApplication::clipboard()->text(), c.testo);
                     });
    }
}

// Counts the paints of a window and of everything in it, and the repaints asked of it.
class ContaDisegni : public QObject
{
public:
    explicit ContaDisegni(QWidget* finestra)
        : finestra_(finestra)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ContaDisegni() override { QCoreApplication::instance()->removeEventFilter(this); }
    int disegni = 0;
    int richieste = 0;

protected:
    bool eventFilter(QObject* oggetto, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(oggetto);
        if (w && (w == finestra_ || finestra_->isAncestorOf(w))) {
            if (e->type() == QEvent::Paint)
                ++disegni;
            else if (e->type() == QEvent::UpdateRequest)
                ++richieste;
        }
        return false;
    }

private:
    QWidget* finestra_;
};

// A box whose text wraps repainted itself without end (thousands of times a second, a core busy for as
// long as it stayed up): each paint laid its text out again, which asked for the next paint. Once shown
// and painted, a box left alone paints nothing more, whatever its text.
TEST(MessaggioLungo, ABoxLeftAloneCostsNothingWhileItWaits)
{
    const testsupport::CarattereApplicazione carattere;
    platform::WidgetMessenger messenger;
    const struct
    {
        const char* nome;
        QString testo;
    } casi[] = {
        {"short", QStringLiteral("Pallet stampati: 3")},
        {"wrapping sentence",
         QStringLiteral("Il pallet non è stato archiviato e la sua etichetta non è stata stampata. ").repeated(6)},
        {"long path",
         QStringLiteral("Il file /home/operatore/Stivora/DataBase/Magazzino_Nord_Reparto_Confezionamento_Linea_3_"
                        "Turno_Notte/Attivita.mdb è in uso da un altro programma.")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        int disegni = -1, richieste = -1;
        conLaScatola(messenger,
                     {platform::MsgIcon::Critical, QStringLiteral("Controllo informazioni per la stampa"), c.testo,
                      platform::MsgButtons::Ok, 0},
                     [&](QMessageBox& box) {
                         ContaDisegni conta(&box);
                         ASSERT_TRUE(QTest::qWaitFor([&] { return conta.disegni > 0; }, testsupport::AttesaMassimaMs));
                         // Shown and laid out: its first paints are over once a pass over the events they posted
                         // paints nothing more (a box that repaints itself without end never gets there).
                         for (int passo = 0; passo < 100; ++passo) {
                             const int prima = conta.disegni + conta.richieste;
                             QCoreApplication::sendPostedEvents();
                             QCoreApplication::processEvents();
                             if (conta.disegni + conta.richieste == prima)
                                 break;
                         }
                         // Then left alone for a while, as an operator leaves it.
                         conta.disegni = conta.richieste = 0;
                         QElapsedTimer attesa;
                         attesa.start();
                         while (attesa.elapsed() < 1000)
                             QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                         disegni = conta.disegni;
                         richieste = conta.richieste;
                     });
        EXPECT_EQ(disegni, 0);
        EXPECT_EQ(richieste, 0);
    }
}

// Ctrl+C in a box copies its whole text as given (a path copied is the file's path), wherever the focus
// is (its button, or its text clicked), when nothing of the text is selected; a selection is copied as
// the operator chose it.
TEST(MessaggioLungo, CtrlCCopiesTheWholeTextUnlessAPartIsSelected)
{
    const testsupport::CarattereApplicazione carattere;
    platform::WidgetMessenger messenger;
    const QString testo = QStringLiteral("Il file del modulo /home/operatore/Stivora/Label/Logistica \"Nord\".lpp è "
                                         "danneggiato:\nla dimensione del carattere dell'oggetto 4 non è valida.");
    enum class Dove { Pulsante, Testo, Selezione };
    const struct
    {
        const char* nome;
        Dove dove;
        QString copiato;
    } casi[] = {
        {"focus on the button", Dove::Pulsante, testo},
        {"text clicked, nothing selected", Dove::Testo, testo},
        {"a part selected", Dove::Selezione, QStringLiteral("/home/operatore/Stivora/Label/Logistica")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
        conLaScatola(messenger,
                     {platform::MsgIcon::Critical, QStringLiteral("Stivora"), testo, platform::MsgButtons::OkCancel, 0},
                     [&](QMessageBox& box) {
                         auto* etichetta = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                         ASSERT_NE(etichetta, nullptr);
                         QWidget* fuoco = box.defaultButton();
                         if (c.dove != Dove::Pulsante) {
                             QTest::mouseClick(etichetta, Qt::LeftButton, {},
                                               etichetta->contentsRect().bottomRight() - QPoint(2, 2));
                             fuoco = etichetta;
                         }
                         if (c.dove == Dove::Selezione)
                             etichetta->setSelection(int(testo.indexOf(QLatin1Char('/'))), int(c.copiato.size()));
                         ASSERT_NE(fuoco, nullptr);
                         QTest::keyClick(fuoco, Qt::Key_C, Qt::ControlModifier);
                         EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copiato);
                         EXPECT_TRUE(box.isVisible());
                     });
    }
}

} // namespace
