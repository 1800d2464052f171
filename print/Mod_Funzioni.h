#pragma once
// Small file, folder and path routines of the print library, used by the engine, the print and reprint
// forms and the layout designer. They hold no state, except the process's private temporary folder.
//
// Paths: the text routines (GetFilePath, GetFileName, GetFileBaseName, AddBackslash) take both "/" and
// "\" as folder separators, so that a picture path designed on Windows and stored in a layout file still
// splits into folder and name; AddBackslash appends the separator the path already uses last ("/" when it
// has none). The routines that touch the disk use the platform's paths.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class QAbstractItemModel;
class QFileDialog;
class QTemporaryDir;

// ---- List search ---------------------------------------------------------------------------------------
// The index of the first entry that begins with `text`, ignoring case, searching from the second entry to
// the last and then the first; -1 when none does. The caller makes the index its list's current one
// (which, as a user's choice would, runs the list's selection handler): found means index >= 0.
int FindComboItem(const QString& text, const QStringList& voci);
// The same over column 0 (display text) of a model, such as a combo box's.
int FindComboItem(const QString& text, const QAbstractItemModel& modello);

// ---- File dialogs ---------------------------------------------------------------------------------------
// Show the caller's dialog to open an existing file, or to save one (asking before replacing a file);
// the result is the chosen file's full path, or "" when the user cancels (no message).
// `cartellaIniziale`: a folder that does not exist (DirExists) becomes the program folder with a trailing
// separator, and the caller's variable gets that value. `estensione`: the default extension (".lpp";
// ".*" for none). `filtro`: description and pattern pairs joined by "|", as
// "Moduli per LumoPrintPreview (*.lpp)|*.lpp".
QString ShowOpenDialog(QFileDialog& dialogo, QString& cartellaIniziale, const QString& estensione,
                       const QString& nomeFile, const QString& filtro, const QString& titolo);
QString ShowSaveDialog(QFileDialog& dialogo, QString& cartellaIniziale, const QString& estensione,
                       const QString& nomeFile, const QString& filtro, const QString& titolo);
// "desc|pattern|desc|pattern" as name filters of a file dialog (patterns ";"-separated become a list).
QStringList FiltriDialogo(const QString& filtro);

// ---- Files and folders -----------------------------------------------------------------------------------
// True when the path is longer than 2 characters and names an existing folder or file.
bool DirExists(const QString& path);
// True when the path (wildcards * and ? allowed in its last part) finds an ordinary file: not a folder,
// not hidden, not a device, pipe or socket. False for "" without touching the disk.
bool FileExists(const QString& path);
// The short form of an existing path: here its absolute path (the platform has no 8.3 names); "" when
// the path does not exist.
QString GetShortPath(const QString& path);
// Creates every missing folder of the path, shallowest first. True when the path exists afterwards;
// folders made before a failure stay.
bool MakeDirPath(const QString& path);
// Deletes the file when FileExists finds it. True when the file is gone or was never there. A deletion
// that fails shows the error box (critical icon, "<number>- <description>", title
// "F_CreaModulo.KillFile") and answers False, so that no caller writes into the old file.
bool KillFile(const QString& path);
// The file's length in bytes when FileExists finds it; 0 otherwise, or when it does not fit 32 bits.
qint32 GetFileLen(const QString& path);

// ---- Temporary folder -------------------------------------------------------------------------------------
// The process's private temporary folder, with a trailing "/": made on first use inside the system's
// temporary folder with a unique name and owner-only access, removed when the process ends. When the
// system's folder is missing or refuses, it is made inside the program folder's "temp" folder.
QString GetTempDir();

// One private temporary folder; GetTempDir() holds the process's own. `cartellaSistema` is where it is
// made; when that is missing or refuses, the program folder's "temp" folder is made and used instead.
class CartellaTemporanea
{
public:
    explicit CartellaTemporanea(const QString& cartellaSistema);
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;
    // With a trailing "/". When no folder could be made, the folder that was asked for (the program
    // folder's "temp" folder): writes there fail and are reported by their callers.
    QString path() const { return path_; }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

// ---- Paths as text ----------------------------------------------------------------------------------------
// The path up to and including its last separator, looked for from the position of the length of the
// blank-trimmed path back to the start; "" when there is none.
QString GetFilePath(const QString& path);
// The text after the last separator; the whole path when there is none.
QString GetFileName(const QString& path);
// GetFileName without its last extension ("archivio.tar.gz" -> "archivio.tar"); the name when it has no
// point; the whole path when the name part is empty ("C:\Dati\" stays).
QString GetFileBaseName(const QString& path);
// The path trimmed of blanks, with a separator appended unless it already ends with one: "\" when the
// path's last separator is "\", otherwise "/"; "" for a blank path.
QString AddBackslash(const QString& path);

// ---- Numbers as text --------------------------------------------------------------------------------------
// A single-precision value in its general form (at most seven significant digits), with a decimal point
// whatever the regional settings: 12.5 -> "12.5".
QString DotDecimal(float valore);
// A text with every comma replaced by a point: "12,5" -> "12.5".
QString DotDecimal(const QString& testo);

// ---- Documents -------------------------------------------------------------------------------------------
// Opens an existing document with the program the desktop associates with its type, without waiting.
// False and `codiceRisultato` untouched when the file does not exist; False and 31 (no association) when
// the desktop cannot open it; True and 33 when it was handed over (the desktop gives no task number).
bool OpenWithAssociatedProgram(const QString& path, qint32& codiceRisultato);
