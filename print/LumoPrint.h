#pragma once
// The print engine: the one object through which the program draws on the label printer.
//
// Callers work in single-precision millimetres from the paper's top-left edge. The engine draws on its
// target (Destinazione): the current printer, whose origin is the corner of its printable area, or the
// preview's page picture while a recorded page is shown. Every member that places something adds the
// non-printable offsets AreaNonStampabileX/Y (0 or negative, measured once at construction) to x and y
// when it draws, and never when it records.
//
// Two modes, chosen by setAnteprima:
//  - direct (the initial mode): drawing members draw at once, NewPage starts a new sheet and EndDoc sends
//    the document to the printer;
//  - preview: drawing members and style setters are recorded as commands (ClsComandi) into pages
//    (ClsPagina), NewPage closes the page being recorded, and EndDoc hands the pages to the preview window
//    (installed with ImpostaFinestraAnteprima), then returns to direct mode when that window closes. With
//    no preview window installed, EndDoc keeps the pages and returns.
// Style setters record themselves and then always apply the value to the target, so that texts are
// measured while recording exactly as they will be when drawn.
//
// Failures. The text, box, picture and single-text members catch failures of the target and report
// them through the engine's error report: "Errore nella routine di stampa" with the error number, and the
// offer to hide further messages until the next EndDoc. The other members let an ErroreStampa reach their
// caller: the style setters except FontName (ignored) and ForeColor (falls back to black), the printer
// settings, PrintIncasellato, PrintGriglia, PrintRuotato, the measurements, NewPage, EndDoc and KillDoc.

#include "ClsComandi.h"
#include "ClsPagina.h"
#include "OggettoImmagine.h"
#include "Stampanti.h"
#include "model/ModuloFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class ClsRotator;
class DatiEtichetta;
struct Modulo;
class Superficie;
class SuperficieStampante;

// The installed printers for a printer list, and the position of the current printer in it
// (-1 when it is not in the list).
struct ElencoStampanti
{
    QStringList nomi;
    int selezionato = -1;
};

class LumoPrint
{
public:
    LumoPrint();
    ~LumoPrint();
    LumoPrint(const LumoPrint&) = delete;
    LumoPrint& operator=(const LumoPrint&) = delete;

    // ---- Colours and styles of the preview's and the designer's rulers and page surface ------------------
    // Colours as &H00BBGGRR. The engine itself uses only ColoreGrigliaAnteprima, for PrintGriglia.
    qint32 ColoreBordoRighelli() const { return coloreBordoRighelli_; }
    void setColoreBordoRighelli(qint32 v) { coloreBordoRighelli_ = v; }
    qint32 ColoreGrigliaAnteprima() const { return coloreGrigliaAnteprima_; }
    void setColoreGrigliaAnteprima(qint32 v) { coloreGrigliaAnteprima_ = v; }
    qint32 ColoreLineeOffset() const { return coloreLineeOffset_; }
    void setColoreLineeOffset(qint32 v) { coloreLineeOffset_ = v; }
    qint32 ColoreCursori() const { return coloreCursori_; }
    void setColoreCursori(qint32 v) { coloreCursori_ = v; }
    qint16 BorderStyleRighelli() const { return borderStyleRighelli_; }
    void setBorderStyleRighelli(qint16 v) { borderStyleRighelli_ = v; }
    qint32 ColoreSfondoAreaAnteprima() const { return coloreSfondoAreaAnteprima_; }
    void setColoreSfondoAreaAnteprima(qint32 v) { coloreSfondoAreaAnteprima_ = v; }
    qint32 ColoreRighelli() const { return coloreRighelli_; }
    void setColoreRighelli(qint32 v) { coloreRighelli_ = v; }
    qint32 ColoreFontRighelli() const { return coloreFontRighelli_; }
    void setColoreFontRighelli(qint32 v) { coloreFontRighelli_ = v; }
    qint32 ColoreSfondoRighelli() const { return coloreSfondoRighelli_; }
    void setColoreSfondoRighelli(qint32 v) { coloreSfondoRighelli_ = v; }
    qint32 ColoreSfondoContainerRighelli() const { return coloreSfondoContainerRighelli_; }
    void setColoreSfondoContainerRighelli(qint32 v) { coloreSfondoContainerRighelli_ = v; }
    qint32 ColoreSfondoFormAnteprima() const { return coloreSfondoFormAnteprima_; }
    void setColoreSfondoFormAnteprima(qint32 v) { coloreSfondoFormAnteprima_ = v; }

    // ---- Non-printable offsets, mm, 0 or negative ----------------------------------------------------------
    float AreaNonStampabileX() const { return areaNonStampabileX_; }
    float AreaNonStampabileY() const { return areaNonStampabileY_; }

    // ---- Mode ---------------------------------------------------------------------------------------------------
    // True starts a new recording (a recording in progress is discarded); False releases the recorded
    // pages and returns to direct mode with the printer as target.
    void setAnteprima(bool anteprima);

    // ---- Style and position setters: recorded, then applied to the target --------------------------------------
    // Extra space between the lines of multi-line texts; 0 is stored and recorded as 1.
    float SpaziaturaLinea() const { return spaziaturaLinea_; }
    void setSpaziaturaLinea(float Spaziatura);
    qint16 FontSize() const;
    void setFontSize(qint16 lFontSize);
    QString FontName() const;
    void setFontName(const QString& sFontName);
    bool FontBold() const;
    void setFontBold(bool bFontBold);
    bool FontItalic() const;
    void setFontItalic(bool bFontItalic);
    bool FontUnderLine() const;
    void setFontUnderLine(bool bFontUnderline);
    qint32 ForeColor() const;
    void setForeColor(qint32 Color);
    void setDrawStyle(qint32 Style);
    void setDrawWidth(qint16 Width);
    // Position in paper millimetres.
    float CurrentX() const;
    void setCurrentX(float sCurrentX);
    float CurrentY() const;
    void setCurrentY(float sCurrentY);

    // ---- Printer settings: never recorded, always on the current printer -----------------------------------------
    qint16 PaperSize() const;
    void setPaperSize(qint32 lPapersize);
    qint16 Copies() const;
    void setCopies(qint16 lCopies);
    void setPrintQuality(qint32 Quality);
    void setColorMode(qint32 Output);
    void setOrientation(qint32 orientamento);

    // ---- Fonts and page --------------------------------------------------------------------------------------------
    qint16 FontCount() const;
    QString Fonts(qint16 iFont) const;
    // The paper's size: the printer's printable size less twice the (negative) offset.
    float PageHeight() const;
    float PageWidth() const;
    // While recording, the number of the page being recorded; otherwise the target's page number.
    qint16 Page() const;
    qint32 PagineTotAnteprima() const;

    // ---- Drawing ----------------------------------------------------------------------------------------------------
    // Text aligned on XPos: lines separated by CR, the first line moved by Rientro (right for PrintLeft,
    // left for PrintRight), each line cut to WidthMax mm when WidthMax > 0. A negative XPos or YPos keeps
    // the target's current x or y. A one-line text that was cut is handed back in Testo.
    void PrintLeft(float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax);
    void PrintLeft(float XPos, float YPos, const QString& Testo, float Rientro = 0.0f, qint16 WidthMax = 0);
    void PrintRight(float XPos, float YPos, QString& Testo, float Rientro, qint16 WidthMax);
    void PrintRight(float XPos, float YPos, const QString& Testo, float Rientro = 0.0f, qint16 WidthMax = 0);
    // Text turned counter-clockwise by Angolo degrees about the top-left corner of its cell.
    void PrintRuotato(float XPos, float YPos, qint16 Angolo, const QString& sTesto);
    // One character per cell of WidthCaselle mm (0 or less: the width of a capital X, handed back), stopping
    // at the first cell that would end past the paper's width.
    void PrintIncasellato(float XPos, float YPos, const QString& Testo, float& WidthCaselle);
    void PrintIncasellato(float XPos, float YPos, const QString& Testo, const float& WidthCaselle = 0.0f);
    void PrintCentre(float XPos, float YPos, QString& Testo, qint16 WidthMax);
    void PrintCentre(float XPos, float YPos, const QString& Testo, qint16 WidthMax = 0);
    // A box outline; with Rounded > 0 its corners are quarter arcs of that radius, limited to half the
    // smaller side (the limited radius is handed back). The current position ends at the bottom-right corner.
    void PrintShape(float StartX, float startY, float ObjWidth, float ObjHeight, float& Rounded);
    void PrintShape(float StartX, float startY, float ObjWidth, float ObjHeight, const float& Rounded = 0.0f);
    // The object's picture at (StartX, startY): Width x Height when both are above 0, one of them with the
    // picture's own other side when the other is 0, else its own size.
    void PrintPicture(float StartX, float startY, const std::shared_ptr<OggettoImmagine>& objPicture,
                      float Height = 0.0f, float Width = 0.0f);
    // A dotted grid over the whole target, one line every nPasso mm; a step of 0 or less draws nothing.
    void PrintGriglia(qint32 nPasso);
    float TextWidth(const QString& sText) const;
    float TextHeight(const QString& sText) const;
    // Text poured into justified columns WidthMax mm wide, nWidthTraCol mm apart; further columns start at
    // nYBase, and a column that would pass the paper's right edge starts a new page, whose first column
    // stands at (XPaginaSucc, YPaginaSucc) and whose further columns start at YPaginaSucc (handed back in
    // nYBase). HeightMax has no effect: every column runs down to the bottom of the page.
    void PrintIncolonnato(float XPos, float YPos, const QString& Testo, qint16& nYBase, qint16 WidthMax,
                          qint16 HeightMax, qint16 nWidthTraCol, qint16 XPaginaSucc, qint16 YPaginaSucc);

    // ---- Label layouts (ModuloStampa.cpp) -----------------------------------------------------------------------------
    // Draws (or records) the objects of the layout on the current page, with the label slots of `dati`;
    // element j of ObjImg receives the picture of the layout's picture object j + 1.
    void PrintModulo(const Modulo& modulo, const DatiEtichetta& dati, QList<std::shared_ptr<OggettoImmagine>>& ObjImg);
    void PrintModulo(const Modulo& modulo, const DatiEtichetta& dati);
    // The same for the layout file, read once per version of it. ModuloStampa.h tells what it does on a
    // missing, foreign or damaged file and how it fails.
    void PrintModuloDaFileCfg(const QString& sFileLpp, const DatiEtichetta& dati,
                              QList<std::shared_ptr<OggettoImmagine>>& ObjImg);
    void PrintModuloDaFileCfg(const QString& sFileLpp, const DatiEtichetta& dati);
    // The printer takes the layout's orientation when it differs and, on a user-defined paper size (256),
    // its page width and height; on a standard size the page stays as it is. PrintModulo starts so.
    void AdattaStampante(const TestataModulo& testata);
    // How many failing steps the last layout drawn skipped and drew nothing for (a barcode its data
    // refuse, a picture that does not load, a font size the target refuses), whether or not its routine
    // box came up at the end: a label with any is not the whole layout. 0 before the first call.
    qint32 PassiSaltati() const { return passiSaltati_; }

    // ---- Document ------------------------------------------------------------------------------------------------
    void EndDoc();
    // In direct mode, EndDoc's document held back from the printer instead (Stampanti::TrattieniDocumento):
    // written whole, its hand-over left to the caller. ErroreStampa as EndDoc.
    Stampanti::DocumentoTrattenuto TrattieniDoc();
    void NewPage();
    // Aborts the printer's document; recorded pages stay as they are.
    void KillDoc();

    // ---- Printers and designer -------------------------------------------------------------------------------------
    // Makes the configured label printer (StampanteEtichette) current when it is installed, and lists the
    // installed printers with the current one selected. While a preview document is shown, the printer
    // then takes back the page of the layout the document holds (AdattaStampante), as the print run's
    // printer does: made current anew it starts upright on its own paper, and the preview would show
    // and print the label on a page it was not drawn for.
    ElencoStampanti LoadComboPrinters();
    // Makes the printer of that exact name current, with its own settings, and measures its non-printable
    // offsets anew. False, and nothing changes, when no printer has that name or a document is open.
    bool ImpostaStampanteCorrente(const QString& nome);
    // The printer-settings dialog for the printer `DeviceName` ("" = the current one, handed back): when
    // the operator confirms it, its orientation (and nothing else) is applied to the current printer and
    // the result is True. The dialog itself is installed with ImpostaDialogoStampante; with none installed
    // the result is False.
    bool ShowPrinterSetup(QString& DeviceName);
    // Opens the layout designer (installed with ImpostaFinestraDesigner) on this engine; returns when it closes.
    void ShellUtilityCreazModuli();

    // ---- For the preview window, the page selection dialog and the layout designer ------------------------------------
    using Finestra = std::function<void(LumoPrint&)>;
    // The preview window: called by EndDoc in preview mode with the recorded pages in Pagine(); it makes
    // its page picture the target (setDestinazione), shows the pages modally and returns when closed.
    static void ImpostaFinestraAnteprima(Finestra finestra);
    static void ImpostaFinestraDesigner(Finestra finestra);
    // The printer-settings dialog: shown for the named printer, it gives the orientation chosen (1 portrait,
    // 2 landscape), or nothing when the operator cancelled it. Tests install one that answers at once.
    using DialogoStampante = std::function<std::optional<qint16>(const QString& nomeStampante)>;
    static void ImpostaDialogoStampante(DialogoStampante dialogo);

    // ---- Preview replay (AnteprimaReplay.cpp) ------------------------------------------------------------------------
    // A value scaled by a zoom in percent; the value itself when the scaled one would be below 1.
    static double ScalaZoom(double valore, qint32 zoom);
    // Replays page `pagina` (1-based) into the target, the preview's page picture, which the caller has
    // cleared: the picture stands for the printer's printable area, fonts and pens are scaled by `zoom`, and
    // every position is moved by the whole-millimetre offsets. A failure is shown in the routine error box.
    void VisualizzaPaginaAnteprima(qint32 pagina, qint32 zoom, qint32 offsetX, qint32 offsetY);
    // Replays the page onto the current printer, without starting or ending its document. False when the
    // page could not be drawn whole (the failure has been shown): the caller must not send that document.
    bool StampaPaginaAnteprima(qint32 pagina, qint32 offsetX, qint32 offsetY);
    // Removes the page from the recorded ones; False for a number outside 1 to the page count.
    bool EliminaPaginaAnteprima(qint32 pagina);

    // The recorded pages; none (nullptr) in direct mode.
    QList<std::shared_ptr<ClsPagina>>* Pagine() { return pagine_ ? &*pagine_ : nullptr; }
    const QList<std::shared_ptr<ClsPagina>>* Pagine() const { return pagine_ ? &*pagine_ : nullptr; }
    std::shared_ptr<ClsPagina> PaginaCorrente() const { return paginaCorrente_; }
    bool Registrazione() const { return registrazione_; }
    void setRegistrazione(bool registrazione) { registrazione_ = registrazione; }
    bool ModoAnteprima() const { return modoAnteprima_; }
    // The drawing target; setDestinazione(nullptr) makes the printer the target again.
    Superficie& Destinazione() const { return *destinazione_; }
    void setDestinazione(Superficie* destinazione);
    Superficie& Stampante() const;
    qint32 UltimoErrore() const { return ultimoErrore_; }
    void setUltimoErrore(qint32 numero) { ultimoErrore_ = numero; }
    bool NascondiErrori() const { return nascondiErrori_; }
    // One text with the top-left corner of its cell at (x, y); recorded as command 19.
    void StampaTestoXY(float x, float y, const QString& testo);
    // One line with its words spread over `larghezza` mm; recorded as command 21.
    void StampaRigaGiustificata(float x, float y, qint16 larghezza, const QString& testo);
    // The engine's error report: shows the error unless further messages were declined.
    void SegnalaErrore(qint16 numero);

private:
    enum class Allineamento { Sinistra, Destra, Centro };

    void CalcolaAreaNonStampabile();
    bool RegistraComando(CodiceComando codice, std::initializer_list<ValoreComando> argomenti = {});
    void StampaAllineata(Allineamento allineamento, float XPos, float YPos, QString& Testo, float Rientro,
                         qint16 WidthMax);
    void TracciaLineaGriglia(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    static qint32 ContaACapo(const QString& testo);
    static QString EstraiRiga(const QString& testo, qint32 riga);
    QString TroncaTesto(QString& testo, qint16 larghezza, bool tieniInizio) const;
    QString StampaColonna(float X, float Y, const QString& testo, qint16 L, qint16 H);
    static bool CarattereAlfanumerico(const QString& testo);
    void DisegnaRuotato(float x, float y, qint16 angolo, const QString& testo);
    void RiproduciPagina(qint32 pagina, std::optional<qint32> zoom, qint32 offsetX, qint32 offsetY);

    std::unique_ptr<SuperficieStampante> stampante_;
    Superficie* destinazione_ = nullptr;
    std::unique_ptr<ClsRotator> rotatore_; // draws PrintRuotato; none when construction failed before it
    float areaNonStampabileX_ = 0.0f;
    float areaNonStampabileY_ = 0.0f;
    float spaziaturaLinea_ = 0.0f;
    bool registrazione_ = false;
    bool modoAnteprima_ = false;
    std::optional<QList<std::shared_ptr<ClsPagina>>> pagine_;
    std::shared_ptr<ClsPagina> paginaCorrente_;
    std::optional<TestataModulo> paginaModulo_; // the page of the layout last recorded
    qint32 ultimoErrore_ = 0;
    qint32 passiSaltati_ = 0;
    bool nascondiErrori_ = false;

    qint32 coloreBordoRighelli_ = 0;
    qint32 coloreGrigliaAnteprima_ = 0;
    qint32 coloreLineeOffset_ = 0;
    qint32 coloreCursori_ = 0;
    qint16 borderStyleRighelli_ = 0;
    qint32 coloreSfondoAreaAnteprima_ = 0;
    qint32 coloreRighelli_ = 0;
    qint32 coloreFontRighelli_ = 0;
    qint32 coloreSfondoRighelli_ = 0;
    qint32 coloreSfondoContainerRighelli_ = 0;
    qint32 coloreSfondoFormAnteprima_ = 0;
};
