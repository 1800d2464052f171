#pragma once
// The layout designer's commands, over the window's seam PaginaDesigner: the object menu (align, copy,
// paste, delete, border, colour, style, font, edit label), the toolbar's new objects, field grid and
// "New", the layout files (save, save as, open, the unsaved-work question, the test print) and the
// export of a layout as procedure text. The window owns one instance per opening and calls it from its
// menu and toolbar; everything the commands show goes through the seam's dialogs and the messenger.
//
// Kept per opening, so it must live as long as the window:
//  - the copy set of "Copia", which follows the objects: one deleted or unloaded since is skipped;
//  - the pictures a layout file carried inside it: opening writes each to the private temporary folder
//    under a name of its own ("immagine-XXXXXX.tmp", nothing of the file's content in it), and saving
//    writes the designed path and the same bytes back, so a layout opened and saved again is the same
//    file also where its picture files are gone;
//  - the code export's files, removed when the instance goes (a viewer reads them after the export).

#include "PaginaDesigner.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class LbShape;

class ComandiDesigner
{
public:
    explicit ComandiDesigner(PaginaDesigner& pagina);
    ~ComandiDesigner();
    ComandiDesigner(const ComandiDesigner&) = delete;
    ComandiDesigner& operator=(const ComandiDesigner&) = delete;

    // ---- Object menu -------------------------------------------------------------------------------------
    // Each acts on the selected objects; the reference or first value is ObjMenu's (nullptr: nothing).
    void AllineaTop();
    void AllineaLeft();
    void AllineaHeight(); // text objects (95, 96) keep their size
    void AllineaWidth();
    void CopiaOggetti();
    // Pastes the copy set 5 mm right and down of each source, selected, with the source's size.
    void IncollaOggetti();
    // "Incolla" has something to paste.
    bool IncollaDisponibile() const;
    void EliminaOggetti();
    void ImpostaBordo();  // "Imposta bordo": 1 to 20, halves to even
    void ImpostaColore(); // "Imposta colore"
    void SetStile(int stile);
    void EditLabel();   // "Edit label" on ObjMenu
    void ImpostaFont(); // "Imposta font"

    // ---- Toolbar ------------------------------------------------------------------------------------------
    // A new object of kind `nTipo` (FormaModulo) 5 mm inside the page's visible corner, selected alone.
    // Texts ask the edit-label dialog, pictures the image dialog; nullptr when the picture was not chosen.
    LbShape* AddShape(int nTipo);
    // "Casellatura per testo": a rectangle of nCaselle boxes nWCas x nHCas mm with vertical dividers.
    void InserisciFormaCaselle(int nCaselle, int nWCas, int nHCas);
    void New();
    void Salva();        // "Salva"
    void SalvaConNome(); // "Salva con nome"

    // ---- Layout files ----------------------------------------------------------------------------------------
    // Writes the page's objects to `sFileToSave`, or the current file, or a file chosen in the save
    // dialog; True when written. `bDisabPulsSalva` clears the modified mark after writing.
    bool ExpCodeSuFile(const QString& sFileToSave, bool bDisabPulsSalva);
    void ApriFileRpt();
    bool VerificaNonSalvato();
    void StampaRpt();
    // The layout the page holds now, geometry in ruler units, as a file would store it; pictures opened
    // from a file come with their designed paths and bytes in `immagini`.
    Modulo ModuloPagina(ImmaginiModulo* immagini = nullptr) const;
    // Puts a layout onto the emptied page, as ApriFileRpt does after reading it.
    bool CaricaModulo(const Modulo& modulo);

    // ---- Code export ---------------------------------------------------------------------------------------
    void ExpCode();
    // The export's text for a layout's objects in ruler units.
    static QString CodiceModulo(const QList<OggettoModulo>& oggetti);
    // The export files written so far and still kept.
    const QStringList& FileEsportati() const { return fileEsportati_; }

private:
    QList<LbShape*> selezionati() const;
    void dimenticaImmagini();
    void impostaCampione(LbShape& o, const QString& caption, bool dimensiona);
    QString immagineDaModulo(const Modulo& modulo, qsizetype indice);

    PaginaDesigner& pagina_;
    QList<QPointer<LbShape>> oggettiCopiati_;
    struct ImmagineSalvata
    {
        QString percorso; // as designed, stored in the file
        QByteArray dati;
    };
    QHash<QString, ImmagineSalvata> immagini_; // by the temporary copy's path
    QStringList fileEsportati_;
};

// The designer window's caption without a file, and with one.
QString CaptionDesigner(const QString& fileModulo = {});
