#pragma once
// The printers of the machine and the one process-wide current printer through which everything prints.
//
// The list is the installed (CUPS) printers in the system's order, then the PDF file printers, always
// ending with "Stivora PDF": a machine with no printer can still print, and tests have a real target.
// A PDF printer writes each document into the program folder's PDF/ folder under a name of its own
// (date, time and a counter). Tests define further PDF printers with the page size, margins (the
// printer's non-printable offsets) and resolution they need.
//
// The current printer is one QPrinter object that lives until the program ends; making another printer
// current reconfigures it, so every holder of a reference sees the change. The document being printed
// belongs to it too: the first drawing opens it, EndDoc closes it.
//
// Printer settings use the Windows codes the rest of the program stores: orientation 1 portrait and
// 2 landscape, paper sizes as Windows paper codes (9 = A4, 256 = user-defined size), colour mode
// 1 monochrome and 2 colour, print quality -1 to -4 (draft to high) or a resolution in dots per inch.
// A refused value raises ErroreStampa 380 and leaves the printer as it was.

#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QPainter;
class QPrinter;

class Stampanti
{
public:
    static inline const QString NomeStampantePdf = QStringLiteral("Stivora PDF");

    // ---- Printers ----------------------------------------------------------------------------------
    static QStringList Elenco();
    static bool Esiste(const QString& nome); // exact name, case counts
    static bool StampantePdf(const QString& nome);

    // The resolution of a PDF printer when none is given: the coarsest common thermal label printer's,
    // so that a PDF label shows what such a printer prints (barcode modules are fitted to its dots).
    static constexpr int RisoluzionePdfPredefinita = 203;

    // A PDF printer with this page, margins in millimetres and resolution; it stands in the list before
    // "Stivora PDF". Defining a name again replaces its definition (a current printer of that name keeps
    // its old geometry until it is made current again). `formati`, when not empty, are the only paper sizes
    // it takes, as a label printer takes only its own rolls.
    static void DefinisciStampantePdf(const QString& nome, const QPageSize& pagina, const QMarginsF& marginiMm,
                                      int dpi = RisoluzionePdfPredefinita,
                                      const QList<QPageSize::PageSizeId>& formati = {});
    static void RimuoviStampantiDefinite();

    // ---- The current printer ------------------------------------------------------------------------
    static QPrinter& Corrente();
    static QString NomeCorrente();
    // Makes the printer of that exact name current, with its own settings. False, and the current
    // printer stays, when no printer has that name or a document is open on the current one.
    static bool ImpostaCorrente(const QString& nome);

    // Distance from the paper's edge to the printable area, in device pixels, and the resolution.
    static QPoint OffsetFisicoPx();
    static int Risoluzione();
    // The printable area in millimetres.
    static QSizeF AreaStampabileMm();

    // ---- Settings of the current printer ---------------------------------------------------------------
    static qint16 Orientation();
    static void setOrientation(qint16 orientamento);
    static qint16 PaperSize();
    static void setPaperSize(qint16 codice);
    static qint16 Copies();
    static void setCopies(qint16 copie);
    static qint16 PrintQuality();
    static void setPrintQuality(qint16 qualita);
    static qint16 ColorMode();
    static void setColorMode(qint16 modo);
    // Paper width and height in twips (1/1440 inch); setting either makes the paper user-defined (256).
    static qint32 Width();
    static void setWidth(qint32 twip);
    static qint32 Height();
    static void setHeight(qint32 twip);

    // ---- The document ----------------------------------------------------------------------------------
    // The painter of the open document, opened on first use (for a PDF printer under a new file name).
    // ErroreStampa 482 when the printer cannot start a document.
    static QPainter& Documento();
    static bool DocumentoAperto();
    static qint16 Pagina(); // 1-based number of the page being drawn; 1 when no document is open
    static void NuovaPagina();
    static void FineDocumento();    // nothing when no document is open
    static void AnnullaDocumento(); // a PDF printer's file is removed
    // The PDF file of the last document a PDF printer completed ("" when none).
    static QString UltimoFilePdf();
    static QString CartellaPdf();
};
