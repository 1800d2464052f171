#include "InstallaAnteprima.h"

#include "BarreFinestra.h"

#include "FrmAnteprima.h"
#include "print/LumoPrint.h"
#include "print/Stampanti.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

std::optional<qint16> DialogoImpostaStampante(const QString& nomeStampante, QWidget* padre)
{
    // A printer of its own for the dialog: only the orientation chosen there is applied, never the paper
    // or anything else the dialog offers.
    QPrinter stampante;
    if (Stampanti::StampantePdf(nomeStampante))
        stampante.setOutputFormat(QPrinter::PdfFormat);
    else
        stampante.setPrinterName(nomeStampante);
    // The dialog starts from the current printer's paper and orientation, not the driver's defaults.
    if (nomeStampante == Stampanti::NomeCorrente())
        stampante.setPageSize(Stampanti::Corrente().pageLayout().pageSize());
    stampante.setPageOrientation(Stampanti::Orientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog dialogo(&stampante, padre);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return stampante.pageLayout().orientation() == QPageLayout::Landscape ? qint16(2) : qint16(1);
}

void InstallaAnteprima()
{
    LumoPrint::ImpostaFinestraAnteprima([](LumoPrint& motore) {
        FrmAnteprima finestra(QApplication::activeWindow());
        finestra.Init(motore);
        // The page picture is the target while the window is open, and never after.
        struct Bersaglio
        {
            LumoPrint& motore;
            ~Bersaglio() { motore.setDestinazione(nullptr); }
        } bersaglio{motore};
        motore.setDestinazione(&finestra.PicPrinter());
        finestra.ShowFirstPage();
        ApriMassimizzata(finestra);
        finestra.exec();
    });
    LumoPrint::ImpostaDialogoStampante(
        [](const QString& nome) { return DialogoImpostaStampante(nome, QApplication::activeWindow()); });
}
