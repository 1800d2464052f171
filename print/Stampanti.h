#pragma once
// The printers of the machine and the one process-wide current printer through which everything prints.
//
// The list is the installed (CUPS) printers in the system's order, then the PDF file printers, always
// ending with "Stivora PDF": a machine with no printer can still print, and tests have a real target.
// A PDF printer writes each document into the program folder's PDF/ folder under a name of its own
// (date, time and a counter). Tests define further PDF printers with the page size, margins (the
// printer's non-printable offsets) and resolution they need.
//
// The current printer is one QPrinter object; making another printer current reconfigures it, so every
// holder of a reference sees the change. A CUPS printer made current (at the first use, the system's
// default one) starts from its own settings: its default paper, upright, its least margins, and the
// resolution its queue prints at (CodaCups.h), so that what is drawn for it - barcode modules above
// all - is fitted to its own dots, whichever printer was current before.
//
// The document being printed belongs to it too: the first drawing opens it, EndDoc closes it. A document held
// back (TrattieniDocumento) leaves it: a PDF printer's file waits in PDF/.in-corso for its rename into PDF/;
// another printer's document takes the QPrinter object with it, still open, and a copy of that object with
// the same settings becomes the current printer.
//
// Printer settings use the Windows codes the rest of the program stores: orientation 1 portrait and
// 2 landscape, paper sizes as Windows paper codes (9 = A4, 256 = user-defined size), colour mode
// 1 monochrome and 2 colour, print quality -1 to -4 (draft to high) or a resolution in dots per inch (a
// CUPS printer takes only its own). A refused value raises ErroreStampa 380 and leaves the printer as it
// was.

#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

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

    // ---- Documents held back ---------------------------------------------------------------------------
    // A document drawn whole and written to its end, but not yet given to its printer. The print run makes
    // a pallet's label so before it archives the pallet, and hands it over afterwards: whatever can fail
    // in making it (drawing, encoding, writing, syncing to the disk) fails before the pallet is archived.
    // A PDF printer's file is checked whole and synced to the disk under its hidden name in PDF/.in-corso,
    // which carries the `sigla` it was started with (a pallet's SSCC); the hand-over renames it into PDF/.
    // Another printer's document stays open on its own QPrinter object; the hand-over ends it, which gives
    // it to the printer's queue. One that goes out of scope without its hand-over is dropped.
    class DocumentoTrattenuto
    {
    public:
        DocumentoTrattenuto();
        ~DocumentoTrattenuto();
        DocumentoTrattenuto(DocumentoTrattenuto&& altro) noexcept;
        DocumentoTrattenuto& operator=(DocumentoTrattenuto&& altro) noexcept;
        DocumentoTrattenuto(const DocumentoTrattenuto&) = delete;
        DocumentoTrattenuto& operator=(const DocumentoTrattenuto&) = delete;

        // Gives the document to its printer: a PDF file takes its name in PDF/ (another free one when a
        // file has taken it meanwhile; a file there is never replaced), another printer's document is
        // ended into its queue. ErroreStampa 482 when it cannot be, or the queue does not take it (it
        // rejects jobs, it is gone); a PDF file held under a sigla then stays held back in PDF/.in-corso
        // for the start-up to publish (the message says so), any other document is dropped.
        void Consegna();
        // Drops the document: a PDF file is removed, another printer's document aborted.
        void Scarta();
        // Leaves a PDF file held under a sigla where it is, for the start-up to publish; any other document
        // is left to Scarta.
        void LasciaInAttesa();
        // Whether the document waits in PDF/.in-corso for the start-up: its hand-over failed, or it was
        // left there (LasciaInAttesa).
        bool InAttesa() const { return inAttesa_; }

    private:
        friend class Stampanti;
        QString trattenuto_; // a PDF printer's file, under its hidden name
        QString file_;       // its name in PDF/
        bool sigla_ = false; // held under a sigla: the start-up puts it right after a stop
        bool inAttesa_ = false;
        std::unique_ptr<QPrinter> stampante_;
        std::unique_ptr<QPainter> pittore_;
    };

    // The next document a PDF printer opens is written under `sigla` (a pallet's SSCC and mark: its
    // letters, digits and "-" are kept) in PDF/.in-corso, so that a stop before its hand-over leaves a
    // document the next start can match to its pallet (DocumentiSospesi). "" for none; it applies to one
    // document.
    static void SiglaProssimoDocumento(const QString& sigla);
    // Ends the drawing of the open document and holds it back, checked whole and synced to the disk.
    // ErroreStampa 482 when it could not be written whole, as FineDocumento; nothing is left of it then.
    static DocumentoTrattenuto TrattieniDocumento();

    // What a stop left in PDF/.in-corso: every file there, with the sigla its name carries ("" for none)
    // and whether it is a whole PDF document.
    struct DocumentoSospeso
    {
        QString percorso;
        QString sigla;
        bool intero = false;
    };
    static QList<DocumentoSospeso> DocumentiSospesi();
    // A whole leftover document renamed into PDF/ under the name it was meant for (another free one when
    // that is taken). False when it cannot be.
    static bool PubblicaSospeso(const DocumentoSospeso& documento);
    static void RimuoviSospeso(const DocumentoSospeso& documento);

    // ---- Start state -----------------------------------------------------------------------------------
    // Back to how the process started: a document still open is dropped, the current printer object goes
    // (the next use makes the system's default printer current on a new one) and the PDF printers defined
    // beside "Stivora PDF" go with it. Tests start each from here.
    static void Azzera();
};
