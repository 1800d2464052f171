#include "print/Mod_Funzioni.h"

#include "model/Testo.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DialogoFile.h"
#include "print/ErroreStampa.h"

#include <QAbstractItemModel>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <filesystem>
#include <limits>
#include <system_error>

namespace {

bool separatore(QChar c)
{
    return c == u'/' || c == u'\\';
}

// Index of the last separator at or before `da` (-1: from the end); -1 when there is none.
qsizetype ultimoSeparatore(const QString& path, qsizetype da = -1)
{
    return qMax(path.lastIndexOf(u'/', da), path.lastIndexOf(u'\\', da));
}

bool haJolly(const QString& nome)
{
    return nome.contains(u'*') || nome.contains(u'?');
}

// The ordinary files a directory listing of the path finds: the file itself, or the matches of a
// wildcard name. Folders, hidden files and special files (devices, pipes, sockets) are not listed.
QFileInfoList fileElencati(const QString& path)
{
    const qsizetype taglio = path.lastIndexOf(u'/');
    const QString nome = path.mid(taglio + 1);
    if (!haJolly(nome)) {
        const QFileInfo info(path);
        if (info.isFile() && !info.isHidden())
            return {info};
        return {};
    }
    const QString cartella = taglio < 0 ? QStringLiteral(".") : path.left(taglio + 1);
    return QDir(cartella).entryInfoList({nome}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// The error numbers the operator has always seen for a file that cannot be deleted: 70 when access is
// refused, 75 for any other failure of the path or file.
int numeroErroreEliminazione(const std::error_code& ec)
{
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted
        || ec == std::errc::read_only_file_system)
        return 70;
    return 75;
}

QString mostraDialogo(QFileDialog& dialogo, bool salva, QString& cartellaIniziale, const QString& estensione,
                      const QString& nomeFile, const QString& filtro, const QString& titolo)
{
    if (!DirExists(cartellaIniziale))
        cartellaIniziale = AddBackslash(platform::ProgramFolder::path());

    QString suffisso = estensione;
    if (suffisso.startsWith(u'.'))
        suffisso.remove(0, 1);
    if (suffisso == u'*')
        suffisso.clear();

    dialogo.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, false);
    // The filter's description already shows its patterns; do not show them twice.
    dialogo.setOption(QFileDialog::HideNameFilterDetails, true);
    dialogo.setDefaultSuffix(suffisso);
    dialogo.setWindowTitle(titolo);
    dialogo.setNameFilters(FiltriDialogo(filtro));
    dialogo.setDirectory(cartellaIniziale);
    dialogo.selectFile(nomeFile);
    platform::ui::PreparaDialogoFile(dialogo);

    if (dialogo.exec() != QDialog::Accepted)
        return {};
    const QStringList scelti = dialogo.selectedFiles();
    return scelti.isEmpty() ? QString() : scelti.first();
}

} // namespace

// ---- List search ---------------------------------------------------------------------------------------

int FindComboItem(const QString& text, const QStringList& voci)
{
    const qsizetype n = voci.size();
    for (qsizetype k = 1; k <= n; ++k) {
        const qsizetype i = k % n;
        if (voci.at(i).startsWith(text, Qt::CaseInsensitive))
            return static_cast<int>(i);
    }
    return -1;
}

int FindComboItem(const QString& text, const QAbstractItemModel& modello)
{
    QStringList voci;
    const int righe = modello.rowCount();
    voci.reserve(righe);
    for (int r = 0; r < righe; ++r)
        voci.append(modello.data(modello.index(r, 0), Qt::DisplayRole).toString());
    return FindComboItem(text, voci);
}

// ---- File dialogs ---------------------------------------------------------------------------------------

QString ShowOpenDialog(QFileDialog& dialogo, QString& cartellaIniziale, const QString& estensione,
                       const QString& nomeFile, const QString& filtro, const QString& titolo)
{
    return mostraDialogo(dialogo, false, cartellaIniziale, estensione, nomeFile, filtro, titolo);
}

QString ShowSaveDialog(QFileDialog& dialogo, QString& cartellaIniziale, const QString& estensione,
                       const QString& nomeFile, const QString& filtro, const QString& titolo)
{
    return mostraDialogo(dialogo, true, cartellaIniziale, estensione, nomeFile, filtro, titolo);
}

QStringList FiltriDialogo(const QString& filtro)
{
    QStringList filtri;
    const QStringList parti = filtro.split(u'|');
    for (qsizetype i = 0; i < parti.size(); i += 2) {
        const QString descrizione = parti.at(i);
        const QString modelli = i + 1 < parti.size() ? parti.at(i + 1) : QString();
        if (descrizione.isEmpty() && modelli.isEmpty())
            continue;
        const QStringList elenco = modelli.split(u';', Qt::SkipEmptyParts);
        if (elenco.isEmpty())
            filtri.append(descrizione);
        else
            filtri.append(descrizione + u" (" + elenco.join(u' ') + u')');
    }
    return filtri;
}

// ---- Files and folders -----------------------------------------------------------------------------------

bool DirExists(const QString& path)
{
    return path.size() > 2 && QFileInfo::exists(path);
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return !fileElencati(path).isEmpty();
}

QString GetShortPath(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.absoluteFilePath() : QString();
}

bool MakeDirPath(const QString& path)
{
    // The path itself, then each leading part that ends with a separator, longest first; a part that
    // would end at the first character (the root) is left out.
    QStringList candidati{path};
    for (qsizetype i = path.size() - 2; i >= 1; --i) {
        if (path.at(i) == u'/')
            candidati.append(path.left(i + 1));
    }
    qsizetype esistente = candidati.size();
    for (qsizetype k = 0; k < candidati.size(); ++k) {
        if (DirExists(candidati.at(k))) {
            esistente = k;
            break;
        }
    }
    for (qsizetype k = esistente - 1; k >= 0; --k) {
        const QString& cartella = candidati.at(k);
        if (!QDir().mkdir(cartella) && !QFileInfo(cartella).isDir())
            return false;
    }
    return DirExists(path);
}

bool KillFile(const QString& path)
{
    for (const QFileInfo& file : fileElencati(path)) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(QFile::encodeName(file.filePath()).toStdString()), ec);
        if (ec) {
            MostraErroreRoutine(QStringLiteral("F_CreaModulo.KillFile"), ErroreStampa(numeroErroreEliminazione(ec)));
            return false;
        }
    }
    return true;
}

qint32 GetFileLen(const QString& path)
{
    if (!FileExists(path))
        return 0;
    const qint64 lunghezza = QFileInfo(path).size();
    if (lunghezza < 0 || lunghezza > std::numeric_limits<qint32>::max())
        return 0;
    return static_cast<qint32>(lunghezza);
}

// ---- Temporary folder -------------------------------------------------------------------------------------

CartellaTemporanea::CartellaTemporanea(const QString& cartellaSistema)
{
    const auto creaIn = [this](const QString& genitore) {
        if (!QFileInfo(genitore).isDir())
            return false;
        auto dir = std::make_unique<QTemporaryDir>(QDir(genitore).filePath(QStringLiteral("Stivora-XXXXXX")));
        if (!dir->isValid())
            return false;
        path_ = AddBackslash(dir->path());
        dir_ = std::move(dir);
        return true;
    };
    if (creaIn(cartellaSistema))
        return;
    const QString riserva = platform::ProgramFolder::file(QStringLiteral("temp"));
    MakeDirPath(riserva);
    if (creaIn(riserva))
        return;
    path_ = AddBackslash(riserva);
}

CartellaTemporanea::~CartellaTemporanea() = default;

QString GetTempDir()
{
    static const CartellaTemporanea cartella(QDir::tempPath());
    return cartella.path();
}

// ---- Paths as text ----------------------------------------------------------------------------------------

QString GetFilePath(const QString& path)
{
    const qsizetype inizio = TrimSpazi(path).size();
    if (inizio == 0)
        return {};
    const qsizetype pos = ultimoSeparatore(path, inizio - 1);
    return pos < 0 ? QString() : path.left(pos + 1);
}

QString GetFileName(const QString& path)
{
    return path.mid(ultimoSeparatore(path) + 1);
}

QString GetFileBaseName(const QString& path)
{
    const QString nome = GetFileName(path);
    if (nome.isEmpty())
        return path;
    const qsizetype punto = nome.lastIndexOf(u'.');
    return punto < 0 ? nome : nome.left(punto);
}

QString AddBackslash(const QString& path)
{
    const QString testo = TrimSpazi(path);
    if (testo.isEmpty() || separatore(testo.back()))
        return testo;
    // A path written the Windows way (a picture path designed on Windows) goes on the same way.
    const qsizetype barra = testo.lastIndexOf(u'/');
    const qsizetype rovescia = testo.lastIndexOf(u'\\');
    return testo + (rovescia > barra ? u'\\' : u'/');
}

// ---- Numbers as text --------------------------------------------------------------------------------------

QString DotDecimal(float valore)
{
    // The general form of a single-precision number: seven significant digits, an exponent only for
    // very large or very small values, written "1E-05" as the program always wrote it.
    QString testo = QString::number(static_cast<double>(valore), 'g', 7);
    testo.replace(u'e', u'E');
    return DotDecimal(testo);
}

QString DotDecimal(const QString& testo)
{
    QString risultato = testo;
    risultato.replace(u',', u'.');
    return risultato;
}

// ---- Documents -------------------------------------------------------------------------------------------

bool OpenWithAssociatedProgram(const QString& path, qint32& codiceRisultato)
{
    if (!FileExists(path))
        return false;
    // Handed to the desktop as a URL, never as a command line, so no character of the path is interpreted.
    const QUrl documento = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!QDesktopServices::openUrl(documento)) {
        codiceRisultato = 31;
        return false;
    }
    codiceRisultato = 33;
    return true;
}
