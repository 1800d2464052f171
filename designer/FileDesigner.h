#pragma once
// The layout designer's file commands, over the window's seam PaginaDesigner: "New", the layout files
// (save, save as, open, the unsaved-work question) and the test print. The window owns one instance per
// opening and calls it from its toolbar; everything the commands show goes through the seam's dialogs and
// the messenger.
//
// Kept per opening, so it must live as long as the window: the pictures a layout file carried inside
// it. Opening writes each to the private temporary folder under a name of its own
// ("immagine-XXXXXX.tmp", nothing of the file's content in it), and saving writes the designed path and
// the same bytes back, so a layout opened and saved again is the same file also where its picture files
// are gone. The copies are removed when the instance goes.
//
// A layout opened is saved with its own header (orientation, paper size and page size) as long as the
// designer shows the page it was opened on: the printer takes the layout's orientation, but its size only
// on a user-defined paper, so the printer's header would not be the layout's. Once the operator lays the
// page out on another printer or orientation, or starts a new layout, the header is the page shown.

#include "PaginaDesigner.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

class OggettiDesigner;

class FileDesigner
{
public:
    // `oggetti`'s copy set is dropped with the page's objects (New, opening a file).
    FileDesigner(PaginaDesigner& pagina, OggettiDesigner& oggetti);
    ~FileDesigner();
    FileDesigner(const FileDesigner&) = delete;
    FileDesigner& operator=(const FileDesigner&) = delete;

    void New();
    void Salva();        // "Salva"
    void SalvaConNome(); // "Salva con nome"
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

private:
    void dimenticaImmagini();
    QString immagineDaModulo(const Modulo& modulo, qsizetype indice);
    TestataModulo testataPagina() const;

    PaginaDesigner& pagina_;
    OggettiDesigner& oggetti_;
    struct ImmagineSalvata
    {
        QString percorso; // as designed, stored in the file
        QByteArray dati;
    };
    QHash<QString, ImmagineSalvata> immagini_; // by the temporary copy's path
    // The header of the layout opened, and the page the designer showed it on.
    struct TestataAperta
    {
        TestataModulo modulo;
        TestataModulo pagina;
    };
    std::optional<TestataAperta> testataAperta_;
};

// The designer window's caption without a file, and with one.
QString CaptionDesigner(const QString& fileModulo = {});
