// A message box whose text holds a long run without blanks - a barcode's data the print run refuses, a
// path - stays within the screen: the run wraps like the rest of the text (it made the box as wide as
// the run, about 1,000 pixels for a long lot), every character of it still shown. The box's text, and
// the text copied from it, is the message as given, character for character: a path copied from the box
// is the file's path.

#include "common/Schermate.h"
#include "common/TestSupport.h"
#include "platform/ui/WidgetMessenger.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The text of a box's message as it reads on screen: the label's.
QString testoLetto(const QMessageBox& box)
{
    const auto* etichetta = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return etichetta ? etichetta->text() : QString();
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
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QObject contesto;
        bool visto = false;
        QTimer::singleShot(0, &contesto, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Closed whatever the checks find, so that the call waiting on it returns.
            const auto chiudi = qScopeGuard([box] { box->done(0); });
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box, testsupport::AttesaMassimaMs));
            visto = true;
            const QRect schermo = box->screen()->availableGeometry();
            EXPECT_LE(box->frameGeometry().width(), schermo.width());
            EXPECT_TRUE(schermo.contains(box->frameGeometry()))
                << box->frameGeometry().x() << "," << box->frameGeometry().y() << " " << box->frameGeometry().width()
                << "x" << box->frameGeometry().height();
            EXPECT_EQ(box->text(), c.testo);
            EXPECT_EQ(testoLetto(*box), c.testo);
            testsupport::SalvaSchermata(box, QStringLiteral("messaggio-lungo-%1").arg(QString::fromUtf8(c.nome)));
            auto* etichetta = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(etichetta, nullptr);
            // Every character shown: the label within the box, and the lines of its text, as it lays them
            // out to paint them, within the label.
            (void)box->grab();
            EXPECT_TRUE(box->rect().contains(etichetta->geometry()));
            const auto* documento = etichetta->findChild<QTextDocument*>();
            ASSERT_NE(documento, nullptr);
            EXPECT_LE(documento->idealWidth(), etichetta->contentsRect().width());
            EXPECT_LE(documento->size().height(), etichetta->contentsRect().height());
            // The whole text selected with the mouse, as the box lets it be, and copied.
            etichetta->setSelection(0, int(etichetta->text().size()));
            QTest::keyClick(etichetta, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), c.testo);
        });
        messenger.show({platform::MsgIcon::Critical, QStringLiteral("Controllo informazioni per la stampa"), c.testo,
                        platform::MsgButtons::Ok, 0});
        EXPECT_TRUE(visto);
    }
}

} // namespace
