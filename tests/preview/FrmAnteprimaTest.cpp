// The preview window as EndDoc opens it: page 1 of N at 100 %, the enabling by page, the page box, the
// deletion with its question, printing the current page to a PDF, and the return to direct mode.
#include "AnteprimaFixture.h"
#include "common/Schermate.h"
#include "preview/PaginaConRighelli.h"
#include "print/ErroreStampa.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using platform::MsgAnswer;
using platform::MsgIcon;

using Anteprima = AnteprimaFixture;

TEST_F(Anteprima, EndDocOpensAtPageOneAt100PercentAndReturnsInDirectMode)
{
    registraPagine(3);
    inAnteprima([&](FrmAnteprima& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Anteprima di Stampa"));
        auto* zoom = f.findChild<QComboBox*>(QStringLiteral("CmbZoom"));
        EXPECT_EQ(zoom->count(), 99);
        EXPECT_EQ(zoom->currentText(), QStringLiteral("100 %"));
        EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("TxtPag"))->text(), QStringLiteral("1"));
        EXPECT_EQ(pannello(f, 1), NomeStampante + QStringLiteral("  "));
        EXPECT_EQ(pannello(f, 2), QStringLiteral("1/3"));
        EXPECT_EQ(pannello(f, 3), QStringLiteral("Offset X : 0"));
        EXPECT_EQ(pannello(f, 4), QStringLiteral("Offset Y : 0"));
        // Only the prefix is checked, as the figure may carry more digits.
        EXPECT_TRUE(pannello(f, 5).startsWith(QStringLiteral("Margine X : 4.2")));
        // While the window is open, the engine draws onto the preview's picture, not onto the
        // printer.
        EXPECT_EQ(&motore->Destinazione(), &f.PicPrinter());
        // The ruler strips have no thickness: the page area starts at the surface's left and top edges.
        EXPECT_EQ(f.superficie().PicContainer()->geometry().topLeft(), QPoint(0, 0));
        EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("PicContainerRighello0"))->isVisible());
    });
    // Checked after EndDoc has returned: closing the window ends the recording, drops the pages
    // and gives the destination back to the printer.
    EXPECT_FALSE(motore->Registrazione());
    EXPECT_FALSE(motore->ModoAnteprima());
    EXPECT_EQ(motore->Pagine(), nullptr);
    EXPECT_EQ(&motore->Destinazione(), &motore->Stampante());
}

TEST_F(Anteprima, TheDrawnPageShowsTheRecordedDrawing)
{
    registraPagine(1);
    inAnteprima([&](FrmAnteprima& f) {
        const QImage& pagina = f.superficie().superficiePagina().immagine();
        // The box recorded from (10, 10) to (90, 50) on the paper: its top edge runs across the picture at
        // the printable y of paper 10 mm, from x 10 to 90.
        const QPointF a = f.superficie().pxDaStampabile(
            {10.0 + motore->AreaNonStampabileX(), 10.0 + motore->AreaNonStampabileY()});
        const QPointF b = f.superficie().pxDaStampabile(
            {90.0 + motore->AreaNonStampabileX(), 10.0 + motore->AreaNonStampabileY()});
        int scuri = 0;
        // Two pixels are skipped at each end, and each column counts as inked if any of the three
        // rows around the edge is dark; the loop covers b.x - a.x - 4 columns, e.g. 296 for a.x 40
        // and b.x 340, and every one of them must be inked.
        for (int x = int(a.x()) + 2; x < int(b.x()) - 2; ++x) {
            bool inchiostro = false;
            for (int y = int(a.y()) - 1; y <= int(a.y()) + 1; ++y)
                inchiostro = inchiostro || qGray(pagina.pixel(x, y)) < 128;
            scuri += inchiostro ? 1 : 0;
        }
        EXPECT_EQ(scuri, int(b.x()) - int(a.x()) - 4);
        // A point inside the box, away from its edges, must stay pure white.
        EXPECT_EQ(qGray(pagina.pixel(int(a.x()) + 10, int(a.y()) + 40)), 255);
    });
}

TEST_F(Anteprima, NavigationEnablesOnlyWhatStaysWithinThePages)
{
    registraPagine(5);
    inAnteprima([&](FrmAnteprima& f) {
        EXPECT_FALSE(abilitato(f, QStringLiteral("Indietro")));
        EXPECT_TRUE(abilitato(f, QStringLiteral("Avanti")));
        // Prima is expected enabled even on page 1, unlike Indietro.
        EXPECT_TRUE(abilitato(f, QStringLiteral("Prima")));
        f.ButtonClick(QStringLiteral("Ultima"));
        EXPECT_EQ(pannello(f, 2), QStringLiteral("5/5"));
        EXPECT_TRUE(abilitato(f, QStringLiteral("Indietro")));
        EXPECT_FALSE(abilitato(f, QStringLiteral("Avanti")));
        f.ButtonClick(QStringLiteral("Indietro"));
        EXPECT_EQ(pannello(f, 2), QStringLiteral("4/5"));
        f.ButtonClick(QStringLiteral("Prima"));
        EXPECT_EQ(pannello(f, 2), QStringLiteral("1/5"));
    });
}

TEST_F(Anteprima, OnePageDisablesNavigationButNotTheCommands)
{
    registraPagine(1);
    inAnteprima([&](FrmAnteprima& f) {
        // With one page, every page mover and the page box are off, while the commands below stay
        // on.
        for (const char* nome : {"Prima", "Indietro", "Avanti", "Ultima", "TxtPag"})
            EXPECT_FALSE(abilitato(f, QString::fromUtf8(nome))) << nome;
        for (const char* nome : {"Stampa", "Elimina", "Griglia", "Margini", "Adatta", "Zoom", "ShowPrinter", "close"})
            EXPECT_TRUE(abilitato(f, QString::fromUtf8(nome))) << nome;
    });
}

TEST_F(Anteprima, ThePageBoxTakesOnlyAPageOfTheDocument)
{
    registraPagine(5);
    inAnteprima([&](FrmAnteprima& f) {
        auto* box = f.findChild<QLineEdit*>(QStringLiteral("TxtPag"));
        // 7 lies past the last of 5 pages and 0 before the first: each is refused with the same
        // warning, and the page stays 1/5.
        for (const char* testo : {"7", "0"}) {
            box->clear();
            QTest::keyClicks(box, QString::fromUtf8(testo));
            QTest::keyClick(box, Qt::Key_Return);
            ASSERT_FALSE(messaggi->messages.isEmpty());
            EXPECT_EQ(messaggi->messages.last().text, QStringLiteral("Numero di pagina non valido"));
            EXPECT_EQ(messaggi->messages.last().icon, MsgIcon::Exclamation);
            EXPECT_EQ(messaggi->messages.last().title, QStringLiteral("Stivora"));
            EXPECT_EQ(pannello(f, 2), QStringLiteral("1/5"));
        }
        box->clear();
        QTest::keyClicks(box, QStringLiteral("3x"));
        EXPECT_EQ(box->text(), QStringLiteral("3")); // letters never reach the box
        // 3 lies within 1..5, so Enter moves there.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(pannello(f, 2), QStringLiteral("3/5"));
    });
}

TEST_F(Anteprima, DeletionAsksThenShowsTheNewCurrentPage)
{
    registraPagine(5);
    inAnteprima([&](FrmAnteprima& f) {
        f.ButtonClick(QStringLiteral("Ultima"));
        // The messenger's queued answer stands in for the user; "No" must leave all 5 pages.
        messaggi->answers = {MsgAnswer::No};
        f.ButtonClick(QStringLiteral("Elimina"));
        EXPECT_EQ(motore->PagineTotAnteprima(), 5);
        ASSERT_FALSE(messaggi->messages.isEmpty());
        const platform::Message domanda = messaggi->messages.last();
        EXPECT_EQ(domanda.text, QStringLiteral("Eliminare la pagina corrente n° 5 ?"));
        EXPECT_EQ(domanda.title, QStringLiteral("Conferma eliminazione pagina"));
        EXPECT_EQ(domanda.icon, MsgIcon::Question);
        EXPECT_EQ(domanda.buttons, platform::MsgButtons::YesNo);

        messaggi->answers = {MsgAnswer::Yes};
        f.ButtonClick(QStringLiteral("Elimina"));
        // After the last page is deleted, the new current page is the new last one, 4 of 4.
        EXPECT_EQ(pannello(f, 2), QStringLiteral("4/4"));
    });
}

TEST_F(Anteprima, DeletingTheOnlyPageLeavesTheEmptyView)
{
    registraPagine(1);
    inAnteprima([&](FrmAnteprima& f) {
        messaggi->answers = {MsgAnswer::Yes};
        f.ButtonClick(QStringLiteral("Elimina"));
        EXPECT_EQ(pannello(f, 2), QStringLiteral("0/0"));
        EXPECT_TRUE(f.findChild<QLineEdit*>(QStringLiteral("TxtPag"))->text().isEmpty());
        // With no page left, the picture is hidden and every control but close is off, so the
        // window can still be left.
        EXPECT_FALSE(f.superficie().PicPrinter()->isVisibleTo(&f));
        for (const char* nome : {"Prima", "Indietro", "Avanti", "Ultima", "Stampa", "Elimina", "Griglia", "Margini",
                                 "Adatta", "Zoom", "ShowPrinter", "CmbZoom", "CmbPrinter", "VScroll1", "HScroll1"})
            EXPECT_FALSE(abilitato(f, QString::fromUtf8(nome))) << nome;
        EXPECT_TRUE(abilitato(f, QStringLiteral("close")));
    });
}

// The empty view looks as it works: the disabled lists and buttons are drawn disabled, the box's text
// and the icons greyed; "Stampa" shows a printer, not a disk.
TEST_F(Anteprima, TheEmptyViewLooksDisabledAndStampaShowsAPrinter)
{
    testsupport::CarattereApplicazione carattere;
    registraPagine(1);
    inAnteprima([&](FrmAnteprima& f) {
        auto* stampa = f.findChild<QToolButton*>(QStringLiteral("Stampa"));
        ASSERT_TRUE(stampa);
        const QImage disco = f.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(24).toImage();
        // Converted to the save icon's format first, so that the comparison of the two images
        // reflects their pixels and not their formats.
        EXPECT_NE(stampa->icon().pixmap(24).toImage().convertToFormat(disco.format()), disco);
        testsupport::SalvaSchermata(&f, QStringLiteral("anteprima"));
        messaggi->answers = {MsgAnswer::Yes};
        f.ButtonClick(QStringLiteral("Elimina"));
        // Lets the window repaint before the second screenshot.
        QApplication::processEvents();
        testsupport::SalvaSchermata(&f, QStringLiteral("anteprima-vuota"));
        for (const char* nome : {"CmbZoom", "CmbPrinter"}) {
            auto* lista = f.findChild<QComboBox*>(QString::fromUtf8(nome));
            ASSERT_TRUE(lista);
            // A disabled list must use colours of its own for both its button text and its text,
            // or it would look the same as an enabled one.
            EXPECT_NE(lista->palette().color(QPalette::Disabled, QPalette::ButtonText),
                      lista->palette().color(QPalette::Active, QPalette::ButtonText))
                << nome;
            EXPECT_NE(lista->palette().color(QPalette::Disabled, QPalette::Text),
                      lista->palette().color(QPalette::Active, QPalette::Text))
                << nome;
        }
        // A disabled button's icon is faded: far less ink than its normal one.
        const auto inchiostro = [](const QImage& im) {
            qint64 somma = 0;
            const QImage a = im.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    somma += qAlpha(a.pixel(x, y)) * (255 - qGray(a.pixel(x, y)));
            return somma;
        };
        for (const char* nome : {"Prima", "Stampa", "Zoom", "Adatta", "Griglia"}) {
            const QIcon icona = f.findChild<QToolButton*>(QString::fromUtf8(nome))->icon();
            // The disabled icon must carry less than a third of the normal icon's ink.
            EXPECT_LT(inchiostro(icona.pixmap(24, QIcon::Disabled).toImage()),
                      inchiostro(icona.pixmap(24, QIcon::Normal).toImage()) / 3)
                << nome;
        }
    });
}

TEST_F(Anteprima, CurrentPagePrintsThatPageAloneToThePdfPrinter)
{
    registraPagine(5);
    inAnteprima([&](FrmAnteprima& f) {
        f.ButtonClick(QStringLiteral("Avanti"));
        f.ButtonClick(QStringLiteral("Avanti"));
        // Two steps from page 1 reach page 3, and menu entry 1 prints the current page alone.
        f.ButtonMenuClick(1);
        EXPECT_EQ(pagineUltimoPdf(), QStringList{QStringLiteral("Pagina 3")});
        // The preview stays as it was, its page still drawn in it.
        EXPECT_EQ(&motore->Destinazione(), &f.PicPrinter());
        // Printing does not end the recording: the preview keeps all its pages.
        EXPECT_TRUE(motore->Registrazione());
        EXPECT_EQ(pannello(f, 2), QStringLiteral("3/5"));
    });
}

TEST_F(Anteprima, APrintErrorIsReportedAndThePreviewStaysOpen)
{
    registraPagine(2);
    inAnteprima([&](FrmAnteprima& f) {
        // The PDF folder cannot be made: a file stands in its place.
        QFile ostacolo(Stampanti::CartellaPdf());
        ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
        ostacolo.close();
        // Kept, to show that the failed print left no new PDF behind.
        const QString prima = Stampanti::UltimoFilePdf();
        f.ButtonMenuClick(1);
        // The engine's own report: the drawing member that met the failure shows it.
        ASSERT_FALSE(messaggi->messages.isEmpty());
        EXPECT_TRUE(messaggi->messages.first().text.startsWith(
            QStringLiteral("Errore nella routine di stampa\nErrore numero: 482")));
        EXPECT_EQ(Stampanti::UltimoFilePdf(), prima);
        // The failure leaves no printer document open, and the preview keeps both pages.
        EXPECT_FALSE(Stampanti::DocumentoAperto());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(motore->PagineTotAnteprima(), 2);
    });
    // Closing the window still drops the pages, even after the error.
    EXPECT_EQ(motore->Pagine(), nullptr);
}

TEST_F(Anteprima, ZoomResetsTheScrollAndFitPicksTheEntryForTheHeight)
{
    registraPagine(1);
    inAnteprima([&](FrmAnteprima& f) {
        // At this size, a page at 200 % is taller than the view, so the vertical scroll bar gets a
        // range.
        f.resize(900, 500);
        auto* zoom = f.findChild<QComboBox*>(QStringLiteral("CmbZoom"));
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("200 %")));
        auto* v = f.superficie().VScroll1();
        EXPECT_GT(v->maximum(), 0);
        v->setValue(30);
        // Zoom goes back to 100 % and the view back to the top.
        f.ButtonClick(QStringLiteral("Zoom"));
        EXPECT_EQ(zoom->currentText(), QStringLiteral("100 %"));
        EXPECT_EQ(v->value(), 0);
        f.ButtonClick(QStringLiteral("Adatta"));
        const double H = Stampanti::AreaStampabileMm().height();
        // The fit entry is the one VoceAdatta picks from the printable height and the area's
        // height; for this 500 px window its value is under 100.
        EXPECT_EQ(zoom->currentIndex(), GeometriaPagina::VoceAdatta(H, f.superficie().altezzaAreaMm()));
        EXPECT_LT(zoom->currentData().toInt(), 100);
    });
}

TEST_F(Anteprima, ThePrinterSetupDialogTurnsThePageOrLeavesEverything)
{
    registraPagine(1);
    int chiamate = 0;
    std::optional<qint16> risposta;
    // An empty optional from the hook stands for a cancelled dialog; a value is the orientation
    // chosen.
    LumoPrint::ImpostaDialogoStampante([&](const QString& nome) {
        ++chiamate;
        EXPECT_EQ(nome, NomeStampante);
        return risposta;
    });
    inAnteprima([&](FrmAnteprima& f) {
        auto* zoom = f.findChild<QComboBox*>(QStringLiteral("CmbZoom"));
        // Entry 0 is the 10 % zoom, so a relayout would show up as a return to 100 %.
        zoom->setCurrentIndex(0);
        f.ButtonClick(QStringLiteral("ShowPrinter"));
        EXPECT_EQ(Stampanti::Orientation(), 1);
        EXPECT_EQ(zoom->currentText(), QStringLiteral("10 %")); // cancelled: not re-laid out
        risposta = 2;
        f.ButtonClick(QStringLiteral("ShowPrinter"));
        // Turning the page relays it at 100 %, now wider than high, on the same printer.
        EXPECT_EQ(Stampanti::Orientation(), 2);
        EXPECT_EQ(zoom->currentText(), QStringLiteral("100 %"));
        EXPECT_GT(f.superficie().larghezzaPaginaMm(), f.superficie().altezzaPaginaMm());
        EXPECT_EQ(pannello(f, 1), NomeStampante + QStringLiteral("  "));
    });
    // The hook is called once per click, cancelled or not.
    EXPECT_EQ(chiamate, 2);
}

TEST_F(Anteprima, MarginiBringsTheOffsetsBackToZeroAndGrigliaComesAndGoes)
{
    registraPagine(1);
    inAnteprima([&](FrmAnteprima& f) {
        PaginaConRighelli& s = f.superficie();
        // The ruler pressed and released at 30 mm sets the X offset: 30 - 4.2 = 25.8, shown as 26.
        s.PremiRighello(1, 30.0);
        s.RilasciaRighello(1, 30.0);
        EXPECT_EQ(pannello(f, 3), QStringLiteral("Offset X : 26")); // 30 less the 4.2 mm margin
        EXPECT_EQ(f.logica().OffsetX(), 26);
        f.ButtonClick(QStringLiteral("Margini"));
        EXPECT_EQ(pannello(f, 3), QStringLiteral("Offset X : 0"));
        EXPECT_EQ(pannello(f, 4), QStringLiteral("Offset Y : 0"));
        EXPECT_EQ(s.OffsetX(), 0);

        auto* griglia = f.findChild<QToolButton*>(QStringLiteral("Griglia"));
        griglia->click();
        EXPECT_TRUE(s.griglia());
        const QImage& pagina = s.superficiePagina().immagine();
        // Rows below the label's drawing: only the grid can mark them (its lines are dotted).
        auto segnati = [&] {
            int n = 0;
            for (int riga = pagina.height() - 8; riga < pagina.height() - 2; ++riga)
                for (int x = 0; x < pagina.width(); ++x)
                    n += pagina.pixel(x, riga) != qRgb(255, 255, 255) ? 1 : 0;
            return n;
        };
        EXPECT_GT(segnati(), 0);
        griglia->click();
        EXPECT_FALSE(s.griglia());
        // The rows are white again, so turning the grid off redraws the page without it.
        EXPECT_EQ(segnati(), 0);
    });
}
