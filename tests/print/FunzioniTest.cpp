// File and path helpers: the path texts (Windows and platform forms), the list search order, the disk
// checks, a deletion that fails being reported and answered False, the private temporary folder, the
// dialogs' cancel and folder fallback, and the hand-over of a document to the desktop.

#include "print/ErroreStampa.h"
#include "print/Mod_Funzioni.h"

#include "common/TestSupport.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using platform::MsgIcon;
using platform::RecordingMessenger;

namespace {

QString crea(const QString& path, const QByteArray& contenuto = "x")
{
    testsupport::writeAll(path, contenuto);
    return path;
}

// Runs `azione` once the dialog is showing (its modal loop is running).
void quandoVisibile(QDialog& dialogo, std::function<void()> azione)
{
    QTimer::singleShot(10, &dialogo, [&dialogo, azione] {
        if (dialogo.isVisible())
            azione();
        else
            quandoVisibile(dialogo, azione);
    });
}

// Types a name into the showing dialog and presses its accept button, as the user would.
void scriviNome(QFileDialog& dialogo, const QString& nome)
{
    QLineEdit* campo = dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(campo, nullptr);
    campo->setText(nome);
    QMetaObject::invokeMethod(&dialogo, "accept");
    if (dialogo.isVisible()) { // never leave a test waiting in the dialog's loop
        ADD_FAILURE() << "the dialog did not take " << nome.toStdString();
        dialogo.reject();
    }
}

} // namespace

TEST(Funzioni, PathTexts)
{
    struct Caso
    {
        const char* path;
        const char* cartella;
        const char* nome;
        const char* base;
    };
    const Caso casi[] = {
        {"C:\\Dati\\prova.lpp", "C:\\Dati\\", "prova.lpp", "prova"},
        {"prova.lpp", "", "prova.lpp", "prova"},
        {"C:\\Dati\\", "C:\\Dati\\", "", "C:\\Dati\\"},
        {"archivio.tar.gz", "", "archivio.tar.gz", "archivio.tar"},
        {"/home/op/Label/etichetta.lpp", "/home/op/Label/", "etichetta.lpp", "etichetta"},
        {"C:\\loghi\\logo.bmp", "C:\\loghi\\", "logo.bmp", "logo"},
        {"/var/dir.x/senza", "/var/dir.x/", "senza", "senza"},
        {"misto\\cartella/file.txt", "misto\\cartella/", "file.txt", "file"},
        {"", "", "", ""},
        // The folder is looked for from the trimmed length back: trailing blanks are skipped over.
        {"C:\\a\\b  ", "C:\\a\\", "b  ", "b  "},
    };
    for (const Caso& c : casi) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(GetFilePath(path), QString::fromUtf8(c.cartella)) << c.path;
        EXPECT_EQ(GetFileName(path), QString::fromUtf8(c.nome)) << c.path;
        EXPECT_EQ(GetFileBaseName(path), QString::fromUtf8(c.base)) << c.path;
    }
}

TEST(Funzioni, AddBackslashTrimsBlanksAndAddsOneSeparator)
{
    EXPECT_EQ(AddBackslash(QStringLiteral("  /tmp/dati  ")), QStringLiteral("/tmp/dati/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/tmp/dati/")), QStringLiteral("/tmp/dati/"));
    EXPECT_EQ(AddBackslash(QStringLiteral(" C:\\Temp ")), QStringLiteral("C:\\Temp\\"));
    EXPECT_EQ(AddBackslash(QStringLiteral("C:/Dati\\Loghi")), QStringLiteral("C:/Dati\\Loghi\\"));
    EXPECT_EQ(AddBackslash(QStringLiteral("dati")), QStringLiteral("dati/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("C:\\Temp\\")), QStringLiteral("C:\\Temp\\"));
    EXPECT_EQ(AddBackslash(QString()), QString());
    EXPECT_EQ(AddBackslash(QStringLiteral("   ")), QString());
    EXPECT_EQ(AddBackslash(QStringLiteral("\tdati")), QStringLiteral("\tdati/")); // only blanks are trimmed
}

TEST(Funzioni, DotDecimal)
{
    EXPECT_EQ(DotDecimal(12.5f), QStringLiteral("12.5"));
    EXPECT_EQ(DotDecimal(8.25f), QStringLiteral("8.25"));
    EXPECT_EQ(DotDecimal(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(DotDecimal(-3.0f), QStringLiteral("-3"));
    EXPECT_EQ(DotDecimal(1234567.0f), QStringLiteral("1234567"));
    EXPECT_EQ(DotDecimal(12345678.0f), QStringLiteral("1.234568E+07"));
    EXPECT_EQ(DotDecimal(12345.67f), QStringLiteral("12345.67")); // never a thousands separator
    EXPECT_EQ(DotDecimal(QStringLiteral("12,5")), QStringLiteral("12.5"));
    EXPECT_EQ(DotDecimal(QStringLiteral("1,2,3")), QStringLiteral("1.2.3"));
    EXPECT_EQ(DotDecimal(QStringLiteral("testo")), QStringLiteral("testo"));
}

TEST(Funzioni, FindComboItemSearchesFromTheSecondEntryAndTheFirstLast)
{
    const QStringList zoom{"10 %", "25 %", "50 %", "75 %", "100 %", "150 %", "200 %"};
    struct Caso
    {
        const char* testo;
        int atteso;
    };
    const Caso casi[] = {
        {"100 %", 4}, {"10 %", 0}, // only the first entry begins so: found last
        {"10", 4},                 // "100 %" comes before the first entry
        {"1", 4},     {"2", 1},    {"300", -1}, {"", 1},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FindComboItem(QString::fromUtf8(c.testo), zoom), c.atteso) << c.testo;

    EXPECT_EQ(FindComboItem(QStringLiteral("BE"), QStringList{"Alfa", "beta"}), 1); // case ignored
    EXPECT_EQ(FindComboItem(QStringLiteral("al"), QStringList{"Alfa"}), 0);
    EXPECT_EQ(FindComboItem(QStringLiteral("a"), QStringList{}), -1);

    QStringListModel modello(zoom);
    EXPECT_EQ(FindComboItem(QStringLiteral("100 %"), modello), 4);
    EXPECT_EQ(FindComboItem(QStringLiteral("x"), modello), -1);
}

TEST(Funzioni, DirAndFileExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = crea(dir.filePath("modulo.lpp"), "12345");
    const QString nascosto = crea(dir.filePath(".nascosto"));
    QDir(dir.path()).mkdir("Label");

    EXPECT_FALSE(DirExists(QStringLiteral("C:"))); // two characters
    EXPECT_FALSE(DirExists(QString()));
    EXPECT_TRUE(DirExists(dir.path()));
    EXPECT_TRUE(DirExists(dir.path() + "/"));
    EXPECT_TRUE(DirExists(file)); // a file of that name counts
    EXPECT_FALSE(DirExists(dir.filePath("manca")));

    EXPECT_FALSE(FileExists(QString()));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.filePath("Label"))); // a folder
    EXPECT_FALSE(FileExists(nascosto));              // hidden
    EXPECT_FALSE(FileExists(dir.filePath("manca.lpp")));
    EXPECT_FALSE(FileExists(QStringLiteral("/dev/null"))); // not an ordinary file
    EXPECT_TRUE(FileExists(dir.filePath("*.lpp")));
    EXPECT_TRUE(FileExists(dir.filePath("modul?.LPP"))); // wildcards match without regard to case
    EXPECT_FALSE(FileExists(dir.filePath("*.bmp")));

    EXPECT_EQ(GetFileLen(file), 5);
    EXPECT_EQ(GetFileLen(dir.filePath("manca.lpp")), 0);
    EXPECT_EQ(GetFileLen(dir.filePath("Label")), 0);

    EXPECT_EQ(GetShortPath(file), QFileInfo(file).absoluteFilePath());
    EXPECT_EQ(GetShortPath(dir.filePath("manca.lpp")), QString());
}

TEST(Funzioni, MakeDirPathCreatesTheMissingLevels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString profondo = dir.filePath("a/b/c");
    EXPECT_TRUE(MakeDirPath(profondo));
    EXPECT_TRUE(QFileInfo(profondo).isDir());
    EXPECT_TRUE(MakeDirPath(profondo + "/")); // already there
    EXPECT_TRUE(MakeDirPath(dir.filePath("a/b/d/e")));
    EXPECT_TRUE(QFileInfo(dir.filePath("a/b/d/e")).isDir());

    // A level that cannot be made: False, and the levels made before it stay.
    const QString troppoLungo = QString(300, u'n');
    EXPECT_FALSE(MakeDirPath(dir.filePath("nuova/") + troppoLungo + "/fondo"));
    EXPECT_TRUE(QFileInfo(dir.filePath("nuova")).isDir());
    // A file in the way.
    crea(dir.filePath("file.txt"));
    EXPECT_FALSE(MakeDirPath(dir.filePath("file.txt/sotto")));
}

TEST(Funzioni, KillFileDeletesAndReportsAFailedDeletion)
{
    RecordingMessenger messaggi;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    EXPECT_TRUE(KillFile(dir.filePath("manca.tmp")));
    const QString file = crea(dir.filePath("logo.tmp"));
    EXPECT_TRUE(KillFile(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(messaggi.messages.isEmpty());

    // A file that cannot be deleted: a folder without write access, or, for the superuser whom that does
    // not stop, a file of the kernel's own.
    QString bloccato;
    QDir(dir.path()).mkdir("protetta");
    if (geteuid() != 0) {
        bloccato = crea(dir.filePath("protetta/vecchio.tmp"));
        QFile::setPermissions(dir.filePath("protetta"), QFile::ReadOwner | QFile::ExeOwner);
    } else {
        bloccato = QStringLiteral("/proc/version");
    }
    ASSERT_TRUE(FileExists(bloccato));
    EXPECT_FALSE(KillFile(bloccato));
    EXPECT_TRUE(FileExists(bloccato));
    ASSERT_EQ(messaggi.messages.size(), 1);
    const platform::Message& m = messaggi.messages.first();
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(m.title, QStringLiteral("F_CreaModulo.KillFile"));
    EXPECT_EQ(m.text, QStringLiteral("70- ") + DescrizioneErrore(70));
    QFile::setPermissions(dir.filePath("protetta"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Funzioni, TempDirIsPrivateAndUnique)
{
    const QString temp = GetTempDir();
    ASSERT_TRUE(temp.endsWith(u'/'));
    const QFileInfo info(temp);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(GetTempDir(), temp); // one folder for the process
    EXPECT_EQ(QFileInfo(QFileInfo(QDir::cleanPath(temp)).absolutePath()).canonicalFilePath(),
              QFileInfo(QDir::tempPath()).canonicalFilePath());
    EXPECT_NE(QDir(temp).dirName(), QStringLiteral("temp"));
    // Only the owner may enter or write.
    const QFile::Permissions altri = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                     | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(temp) & altri, QFile::Permissions());

    // Every process, and every folder made, gets a name of its own.
    QTemporaryDir sistema;
    QString primo;
    {
        const CartellaTemporanea a(sistema.path());
        const CartellaTemporanea b(sistema.path());
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(a.path().startsWith(sistema.path() + "/"));
        primo = a.path();
        EXPECT_TRUE(QFileInfo(primo).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(primo)); // removed with its owner
}

TEST(Funzioni, TempDirFallsBackToTheProgramFolderWhenTheSystemsIsMissing)
{
    testsupport::ProgramFolderFixture programma(false);
    const CartellaTemporanea cartella(programma.file("non-esiste"));
    const QString atteso = programma.file("temp/");
    EXPECT_TRUE(cartella.path().startsWith(atteso)) << cartella.path().toStdString();
    EXPECT_NE(cartella.path(), atteso);
    EXPECT_TRUE(QFileInfo(cartella.path()).isDir());
}

TEST(Funzioni, FileDialogsFallBackToTheProgramFolderAndCancelQuietly)
{
    testsupport::ProgramFolderFixture programma(false);
    RecordingMessenger messaggi;

    QFileDialog dialogo;
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    QString cartella = QStringLiteral("/non/esiste");
    quandoVisibile(dialogo, [&] { dialogo.reject(); });
    EXPECT_EQ(ShowSaveDialog(dialogo, cartella, QStringLiteral(".lpp"), QString(),
                             QStringLiteral("Moduli per LumoPrintPreview (*.lpp)|*.lpp"), QStringLiteral("Salva file")),
              QString());
    EXPECT_EQ(cartella, platform::ProgramFolder::path() + "/");
    EXPECT_TRUE(messaggi.messages.isEmpty());
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Salva file"));
    EXPECT_EQ(dialogo.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialogo.testOption(QFileDialog::DontConfirmOverwrite)); // asks before replacing

    // Saving under a new name gets the default extension.
    quandoVisibile(dialogo, [&] { scriviNome(dialogo, QStringLiteral("nuovo")); });
    const QString salvato = ShowSaveDialog(dialogo, cartella, QStringLiteral(".lpp"), QString(),
                                           QStringLiteral("Moduli per LumoPrintPreview (*.lpp)|*.lpp"),
                                           QStringLiteral("Salva file"));
    EXPECT_EQ(QFileInfo(salvato).fileName(), QStringLiteral("nuovo.lpp"));
    EXPECT_EQ(QFileInfo(QFileInfo(salvato).absolutePath()).canonicalFilePath(),
              QFileInfo(programma.path()).canonicalFilePath());

    // Opening takes an existing file; the folder given is kept when it exists.
    const QString esistente = crea(programma.file("Label/modulo.lpp"));
    QString label = programma.file("Label");
    quandoVisibile(dialogo, [&] { scriviNome(dialogo, esistente); });
    EXPECT_EQ(ShowOpenDialog(dialogo, label, QStringLiteral(".lpp"), QString(),
                             QStringLiteral("Moduli per LumoPrintPreview (*.lpp)|*.lpp"), QStringLiteral("Apri file")),
              esistente);
    EXPECT_EQ(label, programma.file("Label"));
    EXPECT_EQ(dialogo.fileMode(), QFileDialog::ExistingFile);
}

TEST(Funzioni, FiltriDialogo)
{
    EXPECT_EQ(FiltriDialogo(QStringLiteral("Moduli per LumoPrintPreview (*.lpp)|*.lpp")),
              QStringList{"Moduli per LumoPrintPreview (*.lpp) (*.lpp)"});
    EXPECT_EQ(FiltriDialogo(QStringLiteral("File immagini  (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif")),
              QStringList{"File immagini  (*.bmp;*.jpg;*.gif) (*.bmp *.jpg *.gif)"});
    EXPECT_EQ(FiltriDialogo(QStringLiteral("Testo|*.txt|Tutti|*.*")), (QStringList{"Testo (*.txt)", "Tutti (*.*)"}));
    EXPECT_EQ(FiltriDialogo(QString()), QStringList());
}

namespace {

class Desktop : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> aperti;
public Q_SLOTS:
    void apri(const QUrl& url) { aperti.append(url); }
};

} // namespace

TEST(Funzioni, OpenWithAssociatedProgramHandsTheDocumentToTheDesktop)
{
    Desktop desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "apri");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    qint32 codice = 99;
    EXPECT_FALSE(OpenWithAssociatedProgram(dir.filePath("manca.txt"), codice));
    EXPECT_EQ(codice, 99);
    EXPECT_TRUE(desktop.aperti.isEmpty());

    // A path with blanks and shell characters stays one document.
    const QString documento = crea(dir.filePath("Codice per modulo; $(x) & y.txt"));
    EXPECT_TRUE(OpenWithAssociatedProgram(documento, codice));
    EXPECT_GT(codice, 31);
    ASSERT_EQ(desktop.aperti.size(), 1);
    EXPECT_EQ(desktop.aperti.first().toLocalFile(), QFileInfo(documento).absoluteFilePath());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

#include "FunzioniTest.moc"
