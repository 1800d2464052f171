#include "IniFile.h"

#include "Cp1252.h"
#include "SalvaFile.h"
#include "TaglioTesto.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// White space as the profile calls drop it around names and values (Ctrl-Z included: old editors
// leave it at the end of a file).
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1a';
}

struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0; // one past the last byte
    qsizetype size() const { return end - begin; }
};

Span trimmed(const QByteArray& data, Span s)
{
    while (s.begin < s.end && isBlank(data[s.begin]))
        ++s.begin;
    while (s.end > s.begin && isBlank(data[s.end - 1]))
        --s.end;
    return s;
}

QString trimmedName(const QString& name)
{
    qsizetype b = 0;
    qsizetype e = name.size();
    auto blank = [](QChar c) { return c.unicode() < 0x80 && isBlank(static_cast<char>(c.unicode())); };
    while (b < e && blank(name.at(b)))
        ++b;
    while (e > b && blank(name.at(e - 1)))
        --e;
    return name.mid(b, e - b);
}

// A file is Windows-1252 unless it is valid UTF-8 and holds text beyond ASCII: a file saved as UTF-8 by
// another editor is then read as it was written, and written back the same way. A pure ASCII file reads
// the same either way and stays Windows-1252.
enum class Codifica { Cp1252, Utf8 };

// Told a piece at a time, so that a file is judged whole without being held whole: well-formed UTF-8
// (no overlong forms, surrogates or code points past U+10FFFF), a sequence cut by the end included.
class RilevaCodifica
{
public:
    void aggiungi(const char* dati, qsizetype n)
    {
        for (qsizetype i = 0; i < n && !errata_; ++i) {
            const auto b = static_cast<unsigned char>(dati[i]);
            if (seguono_ > 0) {
                if (b < minimo_ || b > massimo_) {
                    errata_ = true;
                    break;
                }
                --seguono_;
                minimo_ = 0x80;
                massimo_ = 0xBF;
                continue;
            }
            if (b < 0x80)
                continue;
            soloAscii_ = false;
            if (b >= 0xC2 && b <= 0xDF)
                seguono_ = 1;
            else if (b >= 0xE0 && b <= 0xEF) {
                seguono_ = 2;
                if (b == 0xE0)
                    minimo_ = 0xA0; // shorter forms are overlong
                else if (b == 0xED)
                    massimo_ = 0x9F; // surrogates
            } else if (b >= 0xF0 && b <= 0xF4) {
                seguono_ = 3;
                if (b == 0xF0)
                    minimo_ = 0x90;
                else if (b == 0xF4)
                    massimo_ = 0x8F; // past U+10FFFF
            } else
                errata_ = true;
        }
    }

    Codifica codifica() const { return soloAscii_ || errata_ || seguono_ > 0 ? Codifica::Cp1252 : Codifica::Utf8; }

private:
    bool soloAscii_ = true;
    bool errata_ = false;
    int seguono_ = 0; // continuation bytes still due
    unsigned char minimo_ = 0x80;
    unsigned char massimo_ = 0xBF;
};

QString decode(Codifica codifica, const char* data, qsizetype size)
{
    return codifica == Codifica::Utf8 ? QString::fromUtf8(data, size) : cp1252::decode(data, size);
}

QByteArray encode(Codifica codifica, const QString& text)
{
    return codifica == Codifica::Utf8 ? text.toUtf8() : cp1252::encode(text);
}

// Windows-1252 is one byte per character and Qt's case folding is one unit per unit, so names of
// different lengths never match: the length test spares decoding almost every line.
bool sameName(const QByteArray& data, Span s, const QString& name, Codifica codifica)
{
    if (codifica == Codifica::Cp1252 && s.size() != name.size())
        return false;
    return QString::compare(decode(codifica, data.constData() + s.begin, s.size()), name, Qt::CaseInsensitive) == 0;
}

// No setting needs a line this long: a longer one is neither a section nor a key, and is not looked into.
constexpr qsizetype MaxLineLength = 32 * 1024;

// One line of the file as read (FileLetto): where its text lies (blanks around it dropped), and where the
// next line begins.
struct Line
{
    qsizetype start = 0;           // first byte of the line
    qsizetype textEnd = 0;         // end of the line, without its line ending
    qsizetype next = 0;            // first byte of the next line
    Span content;                  // the text without the blanks around it
    qsizetype sectionNameEnd = -1; // for a section header "[name]": the closing bracket
};

// A UTF-8 byte order mark before the first line is not part of it.
qsizetype firstLineStart(const QByteArray& data, Codifica codifica)
{
    return codifica == Codifica::Utf8 && data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

Line lineAt(const QByteArray& data, qsizetype pos)
{
    Line line;
    line.start = pos;
    const qsizetype n = data.size();
    const qsizetype nl = data.indexOf('\n', pos);
    line.textEnd = nl < 0 ? n : nl;
    if (nl >= 0 && line.textEnd > pos && data[line.textEnd - 1] == '\r')
        --line.textEnd;
    line.next = nl < 0 ? n : nl + 1;
    line.content = trimmed(data, {pos, line.textEnd});
    if (line.content.size() > 0 && data[line.content.begin] == '[') {
        qsizetype close = line.content.end - 1;
        while (close > line.content.begin && data[close] != ']')
            --close;
        if (close > line.content.begin)
            line.sectionNameEnd = close;
    }
    return line;
}

// The '=' of a key line, or -1. Only inside this line: a search to the end of the file for every line
// would make a large file quadratic to read.
qsizetype equalsSign(const QByteArray& data, Span content)
{
    const char* inizio = data.constData() + content.begin;
    const void* uguale = std::memchr(inizio, '=', static_cast<std::size_t>(content.size()));
    return uguale ? content.begin + (static_cast<const char*>(uguale) - inizio) : -1;
}

// Where a key stands in the file, or where it would go.
struct Place
{
    bool sectionFound = false;
    qsizetype sectionEnd = -1; // just after the section's last non-blank line (line ending included)
    bool keyFound = false;
    Span keyLine;  // the key's line without its line ending
    Span keyName;  // the key's name as the file spells it
    Span keyValue; // the value, blanks around it dropped
};

Place locate(const QByteArray& data, const QString& section, const QString& key, Codifica codifica)
{
    Place place;
    bool inSection = false;
    qsizetype pos = firstLineStart(data, codifica);
    const qsizetype n = data.size();
    while (pos < n) {
        const Line line = lineAt(data, pos);
        if (line.sectionNameEnd >= 0) {
            if (inSection)
                return place; // the section ended before the key was found
            if (!place.sectionFound
                && sameName(data, trimmed(data, {line.content.begin + 1, line.sectionNameEnd}), section, codifica)) {
                inSection = true;
                place.sectionFound = true;
                place.sectionEnd = line.next;
            }
            pos = line.next;
            continue;
        }
        if (inSection && line.content.size() > 0) {
            place.sectionEnd = line.next;
            const qsizetype eq = equalsSign(data, line.content);
            if (eq >= 0) {
                const Span name = trimmed(data, {line.content.begin, eq});
                if (sameName(data, name, key, codifica)) {
                    place.keyFound = true;
                    place.keyLine = {line.start, line.textEnd};
                    place.keyName = name;
                    place.keyValue = trimmed(data, {eq + 1, line.textEnd});
                    return place;
                }
            }
        }
        pos = line.next;
    }
    return place;
}

QString profileValue(const QByteArray& data, Span v, Codifica codifica)
{
    if (v.size() >= 2) {
        const char q = data[v.begin];
        if ((q == '"' || q == '\'') && data[v.end - 1] == q) {
            ++v.begin;
            --v.end;
        }
    }
    if (codifica == Codifica::Utf8)
        return TagliaTesto(QString::fromUtf8(data.constData() + v.begin, v.size()), IniFile::MaxValueLength);
    return cp1252::decode(data.constData() + v.begin, std::min(v.size(), IniFile::MaxValueLength));
}

// The file as reading and writing need it, read a piece at a time: every line as it stands, except that a
// line longer than any setting is replaced while it is read by the one byte 'x' (and the '\r' of a CRLF
// ending), so that it is never held whole: it is neither a section nor a key, yet it is still a line with
// text in its section. The encoding is judged on every byte of the file. `tagli` tell where the replaced
// lines were, so that a place in `dati` is found in the file.
struct FileLetto
{
    QByteArray dati;
    Codifica codifica = Codifica::Cp1252;
    qint64 dimensione = 0; // of the file
    struct Taglio
    {
        qsizetype fine; // where the stand-in ends in `dati`
        qint64 tolti;   // the bytes of the file's line that are not in `dati`
    };
    QList<Taglio> tagli;

    // The place in the file of a place in `dati` outside the stand-ins.
    qint64 nelFile(qsizetype pos) const
    {
        qint64 inFile = pos;
        for (const Taglio& t : tagli) {
            if (t.fine > pos)
                break;
            inFile += t.tolti;
        }
        return inFile;
    }
};

std::optional<FileLetto> leggiFile(QIODevice& f)
{
    FileLetto out;
    RilevaCodifica rileva;
    QByteArray pezzo(std::clamp<qint64>(f.size(), 4096, 64 * 1024), Qt::Uninitialized);
    qsizetype inizioRiga = 0; // where the line being read starts in out.dati
    qint64 lunghezza = 0;     // the bytes of that line in the file so far, without its '\n'
    char ultimo = 0;          // the last of them
    bool lunga = false;       // the line is over-long: the rest of it is passed over
    auto taglia = [&] {
        lunga = true;
        out.dati.truncate(inizioRiga);
    };
    // The over-long line becomes its stand-in; `aCapo`: a '\n' ends it.
    auto sostituisci = [&](bool aCapo) {
        out.dati.append('x');
        if (aCapo && ultimo == '\r')
            out.dati.append('\r');
        out.tagli.append({out.dati.size(), lunghezza - (out.dati.size() - inizioRiga)});
    };
    for (;;) {
        const qint64 letti = f.read(pezzo.data(), pezzo.size());
        if (letti < 0)
            return std::nullopt;
        if (letti == 0)
            break;
        out.dimensione += letti;
        rileva.aggiungi(pezzo.constData(), letti);
        const char* p = pezzo.constData();
        const char* const fine = p + letti;
        while (p < fine) {
            const auto* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fine - p)));
            const char* fineTesto = nl ? nl : fine;
            if (fineTesto > p) {
                lunghezza += fineTesto - p;
                ultimo = fineTesto[-1];
            }
            if (!lunga) {
                out.dati.append(p, fineTesto - p);
                // One byte more than the longest line: the '\r' of a CRLF ending.
                if (lunghezza > MaxLineLength + 1)
                    taglia();
            }
            if (!nl)
                break;
            if (!lunga && lunghezza - (ultimo == '\r' ? 1 : 0) > MaxLineLength)
                taglia();
            if (lunga)
                sostituisci(true);
            out.dati.append('\n');
            inizioRiga = out.dati.size();
            lunghezza = 0;
            ultimo = 0;
            lunga = false;
            p = nl + 1;
        }
    }
    // The last line, without a line ending.
    if (!lunga && lunghezza > MaxLineLength)
        taglia();
    if (lunga)
        sostituisci(false);
    out.codifica = rileva.codifica();
    return out;
}

QByteArray lineEndingOf(const QByteArray& data)
{
    const qsizetype nl = data.indexOf('\n');
    if (nl > 0 && data[nl - 1] == '\r')
        return QByteArrayLiteral("\r\n");
    if (nl >= 0)
        return QByteArrayLiteral("\n");
    return QByteArrayLiteral("\r\n"); // a new or one-line file: the Windows convention
}

bool hasLineBreakOrNul(const QString& s)
{
    for (const QChar c : s)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0)
            return true;
    return false;
}

// ---- What a file says, read once per change ----------------------------------------------------------------------

// The file as it stands on disk: a change of any of these is a change of the file (an editor that
// rewrites it in place, or a rename over it).
struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
               && modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec
               && changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<Stamp> stampOf(const QString& path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

std::optional<Stamp> stampOf(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Every key of the file, as the profile call would find it: the first section of each name, in it the
// first key of each name, names case-folded. Later sections and keys of the same name are never read.
struct Index
{
    QHash<QString, QHash<QString, QString>> sections;
};

Index indexOf(const QByteArray& data, Codifica codifica)
{
    Index index;
    QSet<QString> seen;
    QHash<QString, QString>* current = nullptr;
    qsizetype pos = firstLineStart(data, codifica);
    while (pos < data.size()) {
        const Line line = lineAt(data, pos);
        pos = line.next;
        if (line.sectionNameEnd >= 0) {
            const Span name = trimmed(data, {line.content.begin + 1, line.sectionNameEnd});
            const QString folded = decode(codifica, data.constData() + name.begin, name.size()).toCaseFolded();
            current = nullptr;
            if (!seen.contains(folded)) {
                seen.insert(folded);
                current = &index.sections[folded];
            }
            continue;
        }
        if (!current || line.content.size() == 0)
            continue;
        const qsizetype eq = equalsSign(data, line.content);
        if (eq < 0)
            continue;
        const Span name = trimmed(data, {line.content.begin, eq});
        const QString folded = decode(codifica, data.constData() + name.begin, name.size()).toCaseFolded();
        if (!folded.isEmpty() && !current->contains(folded))
            current->insert(folded, profileValue(data, trimmed(data, {eq + 1, line.textEnd}), codifica));
    }
    return index;
}

// File times advance in coarse steps: a file rewritten in place within one step, at the same size, would
// look unchanged. A file is kept only once its last change is older than any such step.
bool settled(const Stamp& stamp)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto seconds = [](const timespec& t) { return double(t.tv_sec) + double(t.tv_nsec) / 1e9; };
    const double newest = std::max(seconds(stamp.modified), seconds(stamp.changed));
    return seconds(now) - newest > 2.0;
}

// Start-up reads dozens of keys from the same two files: each file is read and indexed once, and again
// only when it changes on disk, so a hand edit still takes effect at the next read.
class IndexCache
{
public:
    // The index of the file as it is now; nothing when the file is missing or cannot be read.
    std::optional<Index> get(const QString& path)
    {
        QMutexLocker lock(&mutex_);
        const std::optional<Stamp> stamp = stampOf(path);
        if (!stamp) {
            entries_.remove(path);
            return std::nullopt;
        }
        const auto it = entries_.constFind(path);
        if (it != entries_.cend() && it->stamp == *stamp)
            return it->index;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const std::optional<FileLetto> letto = leggiFile(file);
        if (!letto)
            return std::nullopt;
        // The file may have changed while it was read: then it is read again at the next call.
        const std::optional<Stamp> after = stampOf(path);
        Index index = indexOf(letto->dati, letto->codifica);
        if (entries_.size() >= MaxFiles)
            entries_.clear();
        if (after && *after == *stamp && settled(*stamp))
            entries_.insert(path, {*stamp, index});
        return index;
    }

    void forget(const QString& path)
    {
        QMutexLocker lock(&mutex_);
        entries_.remove(path);
    }

private:
    static constexpr qsizetype MaxFiles = 16;
    struct Entry
    {
        Stamp stamp;
        Index index;
    };
    QMutex mutex_;
    QHash<QString, Entry> entries_;
};

IndexCache& cache()
{
    static IndexCache c;
    return c;
}

} // namespace

namespace {

// Why a write is refused (names already trimmed), or "" when it may go ahead.
QString refusal(const QString& s, const QString& k, const QString& value)
{
    if (s.isEmpty() || k.isEmpty())
        return QStringLiteral("manca il nome della sezione o della chiave");
    // Each of these would read back as another line: a key that is no key, or a section header.
    if (hasLineBreakOrNul(s) || hasLineBreakOrNul(k) || hasLineBreakOrNul(value))
        return QStringLiteral("il testo contiene un a capo");
    if (k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('[')) || s.contains(QLatin1Char(']')))
        return QStringLiteral("il nome contiene un carattere non ammesso");
    return {};
}

std::optional<QString> valueOf(const std::optional<Index>& index, const QString& section, const QString& key)
{
    const QString s = trimmedName(section);
    const QString k = trimmedName(key);
    if (s.isEmpty() || k.isEmpty() || !index)
        return std::nullopt;
    const auto sec = index->sections.constFind(s.toCaseFolded());
    if (sec == index->sections.cend())
        return std::nullopt;
    const auto val = sec->constFind(k.toCaseFolded());
    if (val == sec->cend())
        return std::nullopt;
    return *val;
}

} // namespace

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    if (trimmedName(section).isEmpty() || trimmedName(key).isEmpty())
        return std::nullopt; // no need to look at the file
    return valueOf(cache().get(path_), section, key);
}

std::optional<QString> IniFile::valueIn(const QByteArray& content, const QString& section, const QString& key)
{
    QByteArray copy = content;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<FileLetto> letto = leggiFile(buffer);
    if (!letto)
        return std::nullopt;
    return valueOf(indexOf(letto->dati, letto->codifica), section, key);
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (std::optional<QString> v = value(section, key))
        return *v;
    qsizetype e = defaultValue.size();
    while (e > 0 && defaultValue.at(e - 1) == QLatin1Char(' '))
        --e;
    return TagliaTesto(defaultValue, std::min(e, MaxValueLength));
}

namespace {

// A write as a change of the file's bytes: the bytes from `da` to `a` (places in the file as read, outside
// the stand-ins) give way to `testo`. `nulla`: the file says so already.
struct Modifica
{
    qsizetype da = 0;
    qsizetype a = 0;
    QByteArray testo;
    bool nulla = false;
};

std::optional<Modifica> modificaPer(const FileLetto& file, const QString& section, const QString& key,
                                    const QString& value, QString* motivo)
{
    const QString s = trimmedName(section);
    const QString k = trimmedName(key);
    if (const QString perche = refusal(s, k, value); !perche.isEmpty()) {
        if (motivo)
            *motivo = perche;
        return std::nullopt;
    }
    const QByteArray& data = file.dati;
    const Codifica codifica = file.codifica;
    const Place place = locate(data, s, k, codifica);
    const QByteArray eol = lineEndingOf(data);
    const QByteArray chiaveValore = encode(codifica, k) + '=' + encode(codifica, value);

    Modifica m;
    if (place.keyFound) {
        m.da = place.keyLine.begin;
        m.a = place.keyLine.end;
        m.testo = data.mid(place.keyName.begin, place.keyName.size()) + '=' + encode(codifica, value);
        m.nulla = m.testo == data.mid(place.keyLine.begin, place.keyLine.size());
    } else if (place.sectionFound) {
        const qsizetype at = place.sectionEnd;
        m.da = m.a = at;
        if (at > 0 && data[at - 1] != '\n')
            m.testo += eol; // the section's last line ends the file without a line ending
        m.testo += chiaveValore + eol;
    } else {
        m.da = m.a = data.size();
        if (!data.isEmpty()) {
            if (!data.endsWith('\n'))
                m.testo += eol;
            // One empty line between sections, unless the file already ends with one.
            const qsizetype fineUltima = data.endsWith('\n') ? data.size() - 1 : data.size();
            const qsizetype inizioUltima = fineUltima > 0 ? data.lastIndexOf('\n', fineUltima - 1) + 1 : 0;
            if (trimmed(data, {inizioUltima, fineUltima}).size() > 0)
                m.testo += eol;
        }
        m.testo += '[' + encode(codifica, s) + ']' + eol + chiaveValore + eol;
    }
    return m;
}

IniFile::DuranteScrittura& duranteScrittura()
{
    static IniFile::DuranteScrittura hook;
    return hook;
}

// The new file from the old one as read, a piece at a time: its bytes up to the change, the change, the
// bytes after it; only an over-long line, never held, is read again from the old file. False, with the
// reason, when the old file cannot be read again as it was read for the change.
bool riscrivi(QFile& vecchio, const FileLetto& letto, const std::optional<Stamp>& stampa, const Modifica& m,
              const ScriviPezzo& scrivi, QString& motivo)
{
    QByteArray pezzo;
    auto dalFile = [&](qint64 da, qint64 a) {
        if (pezzo.isEmpty())
            pezzo.resize(64 * 1024);
        if (!vecchio.seek(da))
            return false;
        for (qint64 resto = a - da; resto > 0;) {
            const qint64 n = vecchio.read(pezzo.data(), std::min<qint64>(resto, pezzo.size()));
            if (n <= 0)
                return false;
            if (!scrivi(QByteArrayView(pezzo.constData(), n)))
                return false;
            resto -= n;
        }
        return true;
    };
    // The file's bytes from `da` to `a` in `dati`, each stand-in giving way to the line it stands for.
    const QByteArrayView dati(letto.dati);
    auto copia = [&](qsizetype da, qsizetype a) {
        for (const FileLetto::Taglio& t : letto.tagli) {
            const qsizetype inizio = t.fine - (dati[t.fine - 1] == '\r' ? 2 : 1);
            if (t.fine <= da)
                continue;
            if (inizio >= a)
                break;
            if (!scrivi(dati.sliced(da, inizio - da)) || !dalFile(letto.nelFile(inizio), letto.nelFile(t.fine)))
                return false;
            da = t.fine;
        }
        return scrivi(dati.sliced(da, a - da));
    };
    if (!copia(0, m.da) || !scrivi(m.testo) || !copia(m.a, dati.size())) {
        motivo = QStringLiteral("il file non può essere letto");
        return false;
    }
    if (const IniFile::DuranteScrittura& hook = duranteScrittura())
        hook(vecchio.fileName());
    // Changed in place, or replaced by another file under its name (as an editor saves, which unlinks
    // the old one: its change time moves).
    if (vecchio.isOpen() && stampOf(vecchio.handle()) != stampa) {
        motivo = QStringLiteral("il file è stato cambiato da un altro programma durante il salvataggio");
        return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> IniFile::writtenIn(const QByteArray& data, const QString& section, const QString& key,
                                             const QString& value, QString* motivo)
{
    QByteArray copia = data;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<FileLetto> letto = leggiFile(buffer);
    if (!letto)
        return std::nullopt;
    const std::optional<Modifica> m = modificaPer(*letto, section, key, value, motivo);
    if (!m)
        return std::nullopt;
    return data.left(letto->nelFile(m->da)) + m->testo + data.mid(letto->nelFile(m->a));
}

void IniFile::setDuranteScrittura(DuranteScrittura hook)
{
    duranteScrittura() = std::move(hook);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value, QString* motivo) const
{
    auto rifiuta = [motivo](const QString& perche) {
        if (motivo)
            *motivo = perche;
        return false;
    };
    // Names and value are judged before the file is read: a refused write needs no file.
    if (const QString perche = refusal(trimmedName(section), trimmedName(key), value); !perche.isEmpty())
        return rifiuta(perche);
    // A missing file is written new; a dangling link is not a file we may create.
    QFile file(path_);
    FileLetto letto;
    std::optional<Stamp> stampa;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return rifiuta(QStringLiteral("il file non può essere letto"));
        stampa = stampOf(file.handle());
        std::optional<FileLetto> l = leggiFile(file);
        if (!l || !stampa || qint64(stampa->size) != l->dimensione)
            return rifiuta(QStringLiteral("il file non può essere letto"));
        letto = std::move(*l);
    } else if (QFileInfo(path_).isSymLink()) {
        return rifiuta(QStringLiteral("il file non può essere letto"));
    }
    const std::optional<Modifica> m = modificaPer(letto, section, key, value, motivo);
    if (!m)
        return false;
    if (m->nulla)
        return true; // nothing changes: leave the file (and its time stamp) alone

    cache().forget(path_);
    const EsitoSalvataggio esito = SalvaFileAPezzi(path_, [&](const ScriviPezzo& scrivi, QString& perche) {
        return riscrivi(file, letto, stampa, *m, scrivi, perche);
    });
    if (!esito.riuscito())
        return rifiuta(esito.motivo);
    return true;
}

} // namespace platform
