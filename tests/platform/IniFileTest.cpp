#include "platform/IniFile.h"

#include "common/LimiteFile.h"
#include "common/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

using platform::IniFile;
using testsupport::readAll;
using testsupport::writeAll;

namespace {

// The process's resident memory and its peak since the last reset, in kB (from /proc/self/status).
struct Memoria
{
    long residenteKb = 0;
    long piccoKb = 0;
};

Memoria memoria()
{
    Memoria m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& riga : status.readAll().split('\n')) {
        if (riga.startsWith("VmRSS:"))
            m.residenteKb = riga.mid(6).trimmed().split(' ').first().toLong();
        else if (riga.startsWith("VmHWM:"))
            m.piccoKb = riga.mid(6).trimmed().split(' ').first().toLong();
    }
    return m;
}

// Starts the peak again from the memory in use now; false where the system does not allow it.
bool azzeraPicco()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

class IniFileTest : public ::testing::Test
{
protected:
    QString file(const QString& name = QStringLiteral("init.set")) const
    {
        return dir.path() + QLatin1Char('/') + name;
    }
    IniFile ini(const QByteArray& bytes)
    {
        writeAll(file(), bytes);
        return IniFile(file());
    }

    QTemporaryDir dir;
};

// A byte literal with its embedded NULs.
template <std::size_t N>
QByteArray bytes(const char (&s)[N])
{
    return QByteArray(s, N - 1);
}

// A file with the odd lines that hand edits and old tools leave behind.
QByteArray oddFile()
{
    return bytes("orphan=before any section\r\n"
                 "[Settings]\r\n"
                 "PrtNome=Zebra\r\n"
                 "  MesiPulizia \t=\t 006  \r\n"
                 "Vuota=\r\n"
                 "Blank=     \r\n"
                 "no equals sign here\r\n"
                 "Bare\r\n"
                 "Doppio=\"quoted value\"\r\n"
                 "Singolo=' spaced '\r\n"
                 "Misto=\"half'\r\n"
                 "Solo=\"\r\n"
                 "Interno=a \"b\" c\r\n"
                 "[broken section\r\n"
                 "Dopo=still Settings\r\n"
                 "Prefisso1=first\r\n"
                 "prefisso1=second\r\n"
                 "Nul=ab\0cd\r\n"
                 "\xff\xfe\x01garbage\x80\x81=x\r\n"
                 "Formato=\xab"
                 "GG\xbb/\xab"
                 "MM\xbb\r\n"
                 "[ Spaced ]\r\n"
                 "K=spaced section\r\n"
                 "[Other]\r\n"
                 "PrtNome=other section\r\n"
                 "[settings]\r\n"
                 "Late=second Settings section is never read\r\n");
}

} // namespace

TEST_F(IniFileTest, ReadsAsTheProfileCallDoes)
{
    const IniFile f = ini(oddFile());
    struct Case
    {
        const char* name;
        QString section, key, def, expected;
    };
    const QString d = QStringLiteral("DEF");
    const QList<Case> cases = {
        {"plain", "Settings", "PrtNome", d, "Zebra"},
        {"names ignore case", "SETTINGS", "prtnome", d, "Zebra"},
        {"blanks and tabs around name and value", "Settings", "MesiPulizia", d, "006"},
        {"names given with blanks", " Settings ", " MesiPulizia ", d, "006"},
        {"present but empty", "Settings", "Vuota", d, ""},
        {"present, only blanks", "Settings", "Blank", d, ""},
        {"missing key", "Settings", "Assente", d, d},
        {"missing section", "Nessuna", "PrtNome", d, d},
        {"key before any section", "Settings", "orphan", d, d},
        {"line without =", "Settings", "Bare", d, d},
        {"double quotes dropped", "Settings", "Doppio", d, "quoted value"},
        {"single quotes dropped, inside kept", "Settings", "Singolo", d, " spaced "},
        {"unmatched quotes kept", "Settings", "Misto", d, "\"half'"},
        {"a lone quote kept", "Settings", "Solo", d, "\""},
        {"inner quotes kept", "Settings", "Interno", d, "a \"b\" c"},
        {"header without ] is no section", "Settings", "Dopo", d, "still Settings"},
        {"first of two keys", "Settings", "PREFISSO1", d, "first"},
        {"NUL kept for the caller", "Settings", "Nul", d, QString::fromLatin1(bytes("ab\0cd"))},
        {"guillemets from 0xAB 0xBB", "Settings", "Formato", d, QString::fromUtf8("«GG»/«MM»")},
        {"section name with blanks", "Spaced", "K", d, "spaced section"},
        {"other section", "other", "PrtNome", d, "other section"},
        {"only the first section of a name", "Settings", "Late", d, d},
        {"empty key name", "Settings", "", d, d},
        {"default loses trailing blanks", "Settings", "Assente", "  x  ", "  x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.read(c.section, c.key, c.def), c.expected) << c.name;
    EXPECT_FALSE(f.value("Settings", "Assente").has_value());
    EXPECT_EQ(f.value("Settings", "Vuota"), std::optional<QString>(QString()));
}

TEST_F(IniFileTest, MissingOrUnreadableFileGivesTheDefault)
{
    EXPECT_EQ(IniFile(file("none.set")).read("Settings", "PrtNome", "dflt"), "dflt");
    QDir(dir.path()).mkdir("folder.set");
    EXPECT_EQ(IniFile(file("folder.set")).read("Settings", "PrtNome", "dflt"), "dflt");
    EXPECT_EQ(ini({}).read("Settings", "PrtNome", "dflt"), "dflt");
}

TEST_F(IniFileTest, ValuesAndDefaultsAreCutTo254Characters)
{
    const QByteArray longValue(300, 'x');
    const IniFile f = ini("[S]\r\nLong=" + longValue + "\r\nQuoted=\"" + longValue + "\"\r\nAfter=ok\r\n");
    EXPECT_EQ(f.read("S", "Long"), QString(254, 'x'));
    EXPECT_EQ(f.read("S", "Quoted"), QString(254, 'x'));
    EXPECT_EQ(f.read("S", "After"), "ok");
    EXPECT_EQ(f.read("S", "Missing", QString(300, 'd')), QString(254, 'd'));

    // A UTF-8 file's emoji (two UTF-16 units) across the limit is left out whole, as a default's is.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString tagliato = QString(253, 'e');
    const IniFile utf8 = ini("\xEF\xBB\xBF[S]\r\nEmoji=" + (tagliato + emoji + "e").toUtf8() + "\r\n");
    EXPECT_EQ(utf8.read("S", "Emoji"), tagliato);
    EXPECT_EQ(f.read("S", "Missing", tagliato + emoji), tagliato);
}

TEST_F(IniFileTest, HugeLinesAndBinaryGarbageDoNotHideLaterKeys)
{
    QByteArray junk(200000, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 7919) % 256 == '\n' ? 'z' : (i * 7919) % 256);
    const IniFile f = ini("[S]\n" + junk + "\n" + QByteArray(100000, '=') + "\nKey=found\n");
    EXPECT_EQ(f.read("S", "Key", "d"), "found");
}

TEST_F(IniFileTest, WriteReplacesTheLineInPlaceKeepingEveryOtherByte)
{
    const QByteArray before = "; hand note\r\n"
                              "[Settings]\r\n"
                              "  PrtNome =  Zebra  \r\n"
                              "MesiPulizia=003\r\n"
                              "\r\n"
                              "[Prodotti]\r\n"
                              "Col0=1500\r\n"
                              "Col1=2800"; // last line without a line ending
    const IniFile f = ini(before);
    ASSERT_TRUE(f.write("settings", "PRTNOME", "Datamax"));
    EXPECT_EQ(readAll(file()), QByteArray("; hand note\r\n"
                                          "[Settings]\r\n"
                                          "PrtNome=Datamax\r\n"
                                          "MesiPulizia=003\r\n"
                                          "\r\n"
                                          "[Prodotti]\r\n"
                                          "Col0=1500\r\n"
                                          "Col1=2800"));
    ASSERT_TRUE(f.write("Prodotti", "Col1", " 3000"));
    EXPECT_TRUE(readAll(file()).endsWith("Col0=1500\r\nCol1= 3000"));
    EXPECT_EQ(f.read("Prodotti", "Col1"), "3000");
}

TEST_F(IniFileTest, WriteAppendsToItsSectionAndKeepsTheFilesLineEndings)
{
    // An LF file: the new key goes after the section's last line, before the blank line that separates it.
    const IniFile lf = ini("[A]\nx=1\n\n[B]\ny=2\n");
    ASSERT_TRUE(lf.write("a", "New", "v"));
    EXPECT_EQ(readAll(file()), QByteArray("[A]\nx=1\nNew=v\n\n[B]\ny=2\n"));
    // The section that ends the file without a line ending.
    ASSERT_TRUE(lf.write("B", "z", ""));
    ASSERT_TRUE(lf.write("B", "w", "3"));
    EXPECT_EQ(readAll(file()), QByteArray("[A]\nx=1\nNew=v\n\n[B]\ny=2\nz=\nw=3\n"));
    EXPECT_EQ(lf.read("B", "z", "d"), "");

    const IniFile crlf = ini("[A]\r\nx=1");
    ASSERT_TRUE(crlf.write("A", "y", "2"));
    EXPECT_EQ(readAll(file()), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
}

TEST_F(IniFileTest, WriteCreatesTheSectionAndTheFile)
{
    const IniFile f = ini("[A]\r\nx=1\r\n");
    ASSERT_TRUE(f.write("Nuova", "k", "v"));
    EXPECT_EQ(readAll(file()), QByteArray("[A]\r\nx=1\r\n\r\n[Nuova]\r\nk=v\r\n"));

    const IniFile fresh(file("new.set"));
    ASSERT_TRUE(fresh.write("TMC", "07", "x"));
    EXPECT_EQ(readAll(file("new.set")), QByteArray("[TMC]\r\n07=x\r\n"));
}

TEST_F(IniFileTest, GuillemetsRoundTripAsSingleBytes)
{
    const IniFile f = ini("[Lotto]\r\n");
    const QString formato = QString::fromUtf8("L«AA»«JJJ» àè€");
    ASSERT_TRUE(f.write("Lotto", "01", formato));
    EXPECT_EQ(readAll(file()), QByteArray("[Lotto]\r\n01=L\xab"
                                          "AA\xbb\xab"
                                          "JJJ\xbb \xe0\xe8\x80\r\n"));
    EXPECT_EQ(f.read("Lotto", "01"), formato);
}

TEST_F(IniFileTest, RefusedWritesLeaveTheFileAlone)
{
    const QByteArray before = "[S]\r\nk=1\r\n";
    const IniFile f = ini(before);
    EXPECT_FALSE(f.write("S", "k", "a\r\n[Injected]"));
    EXPECT_FALSE(f.write("S", "", "v"));
    EXPECT_FALSE(f.write("S", "a=b", "v"));
    EXPECT_FALSE(f.write("S", " [x]", "v")); // would read back as a section header
    EXPECT_FALSE(f.write("S]x", "k", "v"));
    EXPECT_FALSE(f.write("S", "k", QString::fromLatin1(bytes("a\0b"))));
    EXPECT_EQ(readAll(file()), before);

    QDir(dir.path()).mkdir("folder.set");
    EXPECT_FALSE(IniFile(file("folder.set")).write("S", "k", "v"));
    EXPECT_FALSE(IniFile(file("missing/dir.set")).write("S", "k", "v"));
}

// A file saved as UTF-8 by another editor keeps its guillemets: read as UTF-8, written back as UTF-8,
// its byte order mark kept. A file that is not valid UTF-8 stays Windows-1252.
TEST_F(IniFileTest, AUtf8FileIsReadAndWrittenAsUtf8)
{
    const QByteArray utf8 =
        QString::fromUtf8("\xEF\xBB\xBF[Lotto]\r\n01=L«AA»«JJJ»\r\n[TMC]\r\n00=«GG»/«MM»\r\n").toUtf8();
    const IniFile f = ini(utf8);
    EXPECT_EQ(f.read("Lotto", "01"), QString::fromUtf8("L«AA»«JJJ»"));
    EXPECT_EQ(f.read("TMC", "00"), QString::fromUtf8("«GG»/«MM»"));

    ASSERT_TRUE(f.write("Lotto", "02", QString::fromUtf8("«A» è")));
    EXPECT_EQ(readAll(file()), QString::fromUtf8("\xEF\xBB\xBF[Lotto]\r\n01=L«AA»«JJJ»\r\n02=«A» è\r\n"
                                                 "[TMC]\r\n00=«GG»/«MM»\r\n")
                                   .toUtf8());
    EXPECT_EQ(f.read("Lotto", "02"), QString::fromUtf8("«A» è"));

    const IniFile ansi = ini("[Lotto]\r\n01=L\xab"
                             "AA\xbb\r\n");
    ASSERT_TRUE(ansi.write("Lotto", "02", QString::fromUtf8("«A»")));
    EXPECT_EQ(readAll(file()), QByteArray("[Lotto]\r\n01=L\xab"
                                          "AA\xbb\r\n02=\xab"
                                          "A\xbb\r\n"));
}

// The file is indexed once per change, yet an edit made in place, at the same size, is read at once.
TEST_F(IniFileTest, AnEditInPlaceIsSeenByTheNextRead)
{
    const IniFile f = ini("[S]\r\nK=1\r\n");
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile file(f.path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(f.read("S", "K"), "1");
    EXPECT_EQ(f.read("S", "K"), "1");
    {
        QFile file(f.path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(7));
        ASSERT_EQ(file.write("2"), 1);
    }
    EXPECT_EQ(f.read("S", "K"), "2");
}

// A line longer than any setting is passed over whole, keys after it are still found, and a write
// keeps it byte for byte.
TEST_F(IniFileTest, AnOverlongLineIsNoKeyAndStaysAsItIs)
{
    const QByteArray lunga = "Lunga=" + QByteArray(64 * 1024, 'x');
    const IniFile f = ini("[S]\r\n" + lunga + "\r\nK=v\r\n");
    EXPECT_EQ(f.read("S", "Lunga", "d"), "d");
    EXPECT_EQ(f.read("S", "K"), "v");
    ASSERT_TRUE(f.write("S", "K", "w"));
    EXPECT_EQ(readAll(file()), "[S]\r\n" + lunga + "\r\nK=w\r\n");
}

// Wherever over-long lines stand (first, last without a line ending, several in a section), a write
// changes only what it says: the line ending is the file's own, a key added to a section goes after its
// over-long last line, and the bytes in memory are written as the file is.
TEST_F(IniFileTest, AWriteAroundOverlongLinesKeepsEveryOtherByte)
{
    const QByteArray l(40000, 'x');
    const struct
    {
        QByteArray prima;
        const char* sezione;
        const char* chiave;
        QByteArray dopo;
    } casi[] = {
        {"[S]\r\n" + l, "S", "K", "[S]\r\n" + l + "\r\nK=v\r\n"},
        {l + "\n[S]\nA=1\n", "S", "A", l + "\n[S]\nA=v\n"},
        {l + "\r\n[S]\r\n", "T", "K", l + "\r\n[S]\r\n\r\n[T]\r\nK=v\r\n"},
        {"[S]\r\n" + l + "\r\n[T]\r\nK=1\r\n", "S", "N", "[S]\r\n" + l + "\r\nN=v\r\n[T]\r\nK=1\r\n"},
        {"[A]\r\n" + l + "\r\n" + l + "\r\nK=1\r\n" + l, "A", "K", "[A]\r\n" + l + "\r\n" + l + "\r\nK=v\r\n" + l},
        {"[A]\r\n" + l + "\r\n" + l + "\r\nK=1\r\n" + l, "A", "Z",
         "[A]\r\n" + l + "\r\n" + l + "\r\nK=1\r\n" + l + "\r\nZ=v\r\n"},
        {"[A]\r\n" + l, "N", "k", "[A]\r\n" + l + "\r\n\r\n[N]\r\nk=v\r\n"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(std::string(k.sezione) + "." + k.chiave + " in " + k.prima.left(8).toStdString());
        const IniFile f = ini(k.prima);
        ASSERT_TRUE(f.write(k.sezione, k.chiave, "v"));
        EXPECT_TRUE(readAll(file()) == k.dopo);
        EXPECT_TRUE(IniFile::writtenIn(k.prima, k.sezione, k.chiave, "v") == k.dopo);
        EXPECT_EQ(f.read(k.sezione, k.chiave), "v");
    }
}

// A disk that fills up while the new file is written, or one already full: the write fails with the
// reason and the old file stays whole.
TEST_F(IniFileTest, AWriteTheDiskCannotHoldFailsAndLeavesTheOldFileWhole)
{
    QByteArray before = "[Settings]\r\nPrtNome=Zebra\r\n";
    for (int i = 0; before.size() < 12000; ++i)
        before += "RagSociale" + QByteArray::number(i) + "=Ditta di prova con un nome lungo\r\n";
    for (const rlim_t limite : {rlim_t(4096), rlim_t(0)}) {
        const IniFile f = ini(before);
        QString motivo;
        {
            const LimiteFile disco(limite);
            EXPECT_FALSE(f.write("Settings", "PrtNome", "Datamax", &motivo));
        }
        EXPECT_EQ(motivo, QStringLiteral("il file è più grande di quanto il disco consente"));
        EXPECT_EQ(readAll(file()), before);
        EXPECT_EQ(f.read("Settings", "PrtNome"), "Zebra");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"init.set"});
    }
}

// Another program changes the file while a write streams its new one (in place, or saving it anew under
// its name as an editor does): the write is refused with the reason, and the other program's file stays
// as that program left it, also around a line long enough to be copied a piece at a time.
TEST_F(IniFileTest, AFileChangedByAnotherProgramDuringAWriteIsLeftAsThatProgramSavedIt)
{
    const QByteArray lunga = "Note=" + QByteArray(40 * 1024, 'x') + "\r\n";
    const QByteArray altrui = "[Settings]\r\nPrtNome=Intermec\r\n";
    const struct
    {
        const char* nome;
        QByteArray prima;
        bool sostituito; // else changed in place
    } casi[] = {
        {"changed in place", "[Settings]\r\nPrtNome=Zebra\r\n", false},
        {"saved anew", "[Settings]\r\nPrtNome=Zebra\r\n", true},
        {"changed in place around a long line", "[Settings]\r\n" + lunga + "PrtNome=Zebra\r\n", false},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        const IniFile f = ini(k.prima);
        int volte = 0;
        IniFile::setDuranteScrittura([&](const QString& percorso) {
            ++volte;
            if (k.sostituito) {
                writeAll(percorso + QStringLiteral(".altro"), altrui);
                ASSERT_EQ(::rename(QFile::encodeName(percorso + QStringLiteral(".altro")).constData(),
                                   QFile::encodeName(percorso).constData()),
                          0);
            } else {
                QFile file(percorso);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
                file.write(altrui);
            }
        });
        QString motivo;
        EXPECT_FALSE(f.write("Settings", "PrtNome", "Datamax", &motivo));
        IniFile::setDuranteScrittura({});
        EXPECT_EQ(volte, 1);
        EXPECT_EQ(motivo, QString::fromUtf8("il file è stato cambiato da un altro programma durante il salvataggio"));
        EXPECT_EQ(readAll(file()), altrui);
        EXPECT_EQ(f.read("Settings", "PrtNome"), "Intermec");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"init.set"});
    }
}

// A line far longer than any setting (a 48 MB one: a file damaged or filled by another program) is passed
// over while the file is read, never held whole: the keys around it read, and reading adds far less than
// the line to the process's peak memory.
TEST_F(IniFileTest, AHugeLineIsSkippedWhileReadingNotHeld)
{
    constexpr int Megabyte = 1024 * 1024;
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\r\nPrima=1\r\nLunga=");
        const QByteArray blocco(Megabyte, 'x');
        for (int i = 0; i < 48; ++i)
            ASSERT_EQ(f.write(blocco), blocco.size());
        f.write("\r\nDopo=2\r\n[Altra]\r\nK=\xab"
                "3\xbb\r\n");
    }
    if (!azzeraPicco())
        GTEST_SKIP() << "the peak memory cannot be reset here";
    const long prima = memoria().residenteKb;
    const IniFile f(file());
    EXPECT_EQ(f.read("Settings", "Prima"), "1");
    EXPECT_EQ(f.read("Settings", "Lunga", "d"), "d");
    EXPECT_EQ(f.read("Settings", "Dopo"), "2");
    EXPECT_EQ(f.read("Altra", "K"), QString::fromUtf8("«3»"));
    EXPECT_LT(memoria().piccoKb - prima, 8 * 1024);
}

// Writing keys of such a file (closing the main window writes a dozen) copies the line from the old file
// to the new one a piece at a time, never holding it: a write that changes a key, one that adds a key
// after the line or a section at the end, and one that finds nothing to change add far less than the
// line to the peak memory, and every byte of the line stays as it was.
TEST_F(IniFileTest, AWriteCopiesAHugeLineNeverHoldingIt)
{
    constexpr int Megabyte = 1024 * 1024;
    const QByteArray blocco(Megabyte, 'x');
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\r\nPrima=1\r\nLunga=");
        for (int i = 0; i < 48; ++i)
            ASSERT_EQ(f.write(blocco), blocco.size());
        f.write("\r\nDopo=2\r\n");
    }
    if (!azzeraPicco())
        GTEST_SKIP() << "the peak memory cannot be reset here";
    const long prima = memoria().residenteKb;
    const IniFile f(file());
    EXPECT_TRUE(f.write("Settings", "Dopo", "2"));
    EXPECT_TRUE(f.write("Settings", "Prima", "uno"));
    EXPECT_TRUE(f.write("Settings", "Nuova", "3"));
    EXPECT_TRUE(f.write("Altra", "K", "4"));
    EXPECT_LT(memoria().piccoKb - prima, 8 * 1024);

    QByteArray atteso = "[Settings]\r\nPrima=uno\r\nLunga=";
    for (int i = 0; i < 48; ++i)
        atteso += blocco;
    atteso += "\r\nDopo=2\r\nNuova=3\r\n\r\n[Altra]\r\nK=4\r\n";
    EXPECT_TRUE(readAll(file()) == atteso);
    EXPECT_EQ(f.read("Settings", "Nuova"), "3");
}

// The bound is exact whatever ends the line, and wherever the reader's pieces of the file fall.
TEST_F(IniFileTest, TheLongestLineIsStillAKeyAndOneByteMoreIsNot)
{
    constexpr int Massima = 32 * 1024;
    const QByteArray riempitivo = "; " + QByteArray(50000, '-') + "\r\n";
    for (const QByteArray& fineRiga : {QByteArray("\r\n"), QByteArray("\n"), QByteArray()}) {
        const IniFile alLimite = ini("[S]\r\n" + riempitivo + "A=" + QByteArray(Massima - 2, 'a') + fineRiga);
        EXPECT_EQ(alLimite.read("S", "A", "d"), QString(254, 'a')) << fineRiga.size();
        const QByteArray dopo = fineRiga.isEmpty() ? QByteArray() : QByteArray("C=c");
        const IniFile oltre = ini("[S]\r\n" + riempitivo + "B=" + QByteArray(Massima - 1, 'b') + fineRiga + dopo);
        EXPECT_EQ(oltre.read("S", "B", "d"), "d") << fineRiga.size();
        EXPECT_EQ(oltre.read("S", "C", "d"), dopo.isEmpty() ? "d" : "c");
    }
}

// The bytes in memory read and write as the file that holds them.
TEST_F(IniFileTest, BytesInMemoryReadAndWriteAsTheirFile)
{
    const QByteArray odd = oddFile();
    const IniFile f = ini(odd);
    for (const char* chiave :
         {"PrtNome", "MesiPulizia", "Vuota", "Doppio", "Dopo", "prefisso1", "Nul", "Bare", "manca"})
        EXPECT_EQ(IniFile::valueIn(odd, "settings", chiave), f.value("Settings", chiave)) << chiave;
    EXPECT_EQ(IniFile::valueIn(odd, "Settings", ""), std::nullopt);

    const std::optional<QByteArray> scritto = IniFile::writtenIn(odd, "Settings", "PrtNome", "Datamax");
    ASSERT_TRUE(f.write("Settings", "PrtNome", "Datamax"));
    ASSERT_TRUE(scritto.has_value());
    EXPECT_EQ(readAll(file()), *scritto);

    QString motivo;
    EXPECT_EQ(IniFile::writtenIn(odd, "S", "a=b", "v", &motivo), std::nullopt);
    EXPECT_EQ(motivo, QStringLiteral("il nome contiene un carattere non ammesso"));
}
