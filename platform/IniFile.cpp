#include "IniFile.h"

#include "Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// Windows-1252 is one byte per character and Qt's case folding is one unit per unit, so names of
// different lengths never match: the length test spares decoding almost every line.
bool sameName(const QByteArray& data, Span s, const QString& name)
{
    if (s.size() != name.size())
        return false;
    return QString::compare(cp1252::decode(data.constData() + s.begin, s.size()), name,
                            Qt::CaseInsensitive) == 0;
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

Place locate(const QByteArray& data, const QString& section, const QString& key)
{
    Place place;
    bool inSection = false;
    qsizetype pos = 0;
    const qsizetype n = data.size();
    while (pos < n) {
        qsizetype nl = data.indexOf('\n', pos);
        qsizetype lineEnd = nl < 0 ? n : nl;        // end of the text, without the line ending
        if (nl >= 0 && lineEnd > pos && data[lineEnd - 1] == '\r')
            --lineEnd;
        const qsizetype next = nl < 0 ? n : nl + 1; // start of the next line
        const Span content = trimmed(data, {pos, lineEnd});
        if (content.size() > 0 && data[content.begin] == '[') {
            qsizetype close = content.end - 1;
            while (close > content.begin && data[close] != ']')
                --close;
            if (close > content.begin) {
                if (inSection)
                    return place; // the section ended before the key was found
                if (!place.sectionFound && sameName(data, trimmed(data, {content.begin + 1, close}), section)) {
                    inSection = true;
                    place.sectionFound = true;
                    place.sectionEnd = next;
                }
                pos = next;
                continue;
            }
        }
        if (inSection && content.size() > 0) {
            place.sectionEnd = next;
            // Only inside this line: a search to the end of the file for every line would make a
            // large file quadratic to read.
            const char* inizio = data.constData() + content.begin;
            const void* uguale = std::memchr(inizio, '=', static_cast<std::size_t>(content.size()));
            const qsizetype eq = uguale ? content.begin + (static_cast<const char*>(uguale) - inizio) : -1;
            if (eq >= 0) {
                const Span name = trimmed(data, {content.begin, eq});
                if (sameName(data, name, key)) {
                    place.keyFound = true;
                    place.keyLine = {pos, lineEnd};
                    place.keyName = name;
                    place.keyValue = trimmed(data, {eq + 1, lineEnd});
                    return place;
                }
            }
        }
        pos = next;
    }
    return place;
}

QString profileValue(const QByteArray& data, Span v)
{
    if (v.size() >= 2) {
        const char q = data[v.begin];
        if ((q == '"' || q == '\'') && data[v.end - 1] == q) {
            ++v.begin;
            --v.end;
        }
    }
    return cp1252::decode(data.constData() + v.begin, std::min(v.size(), IniFile::MaxValueLength));
}

// Missing and unreadable files read alike: every key gives its default.
QByteArray readFile(const QString& path, bool* ok = nullptr)
{
    QFile f(path);
    if (!f.exists()) {
        if (ok)
            *ok = !QFileInfo(path).isSymLink(); // a dangling link is not a file we may create
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    QByteArray data = f.readAll();
    if (ok)
        *ok = f.error() == QFileDevice::NoError;
    return data;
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

} // namespace

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const QString s = trimmedName(section);
    const QString k = trimmedName(key);
    if (s.isEmpty() || k.isEmpty())
        return std::nullopt;
    const QByteArray data = readFile(path_);
    const Place place = locate(data, s, k);
    if (!place.keyFound)
        return std::nullopt;
    return profileValue(data, place.keyValue);
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (std::optional<QString> v = value(section, key))
        return *v;
    qsizetype e = defaultValue.size();
    while (e > 0 && defaultValue.at(e - 1) == QLatin1Char(' '))
        --e;
    return defaultValue.left(std::min(e, MaxValueLength));
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    const QString s = trimmedName(section);
    const QString k = trimmedName(key);
    if (s.isEmpty() || k.isEmpty() || hasLineBreakOrNul(s) || hasLineBreakOrNul(k) || hasLineBreakOrNul(value)
        || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('[')) || s.contains(QLatin1Char(']')))
        return false; // each would read back as another line: a key that is no key, or a section header

    bool readOk = false;
    const QByteArray data = readFile(path_, &readOk);
    if (!readOk)
        return false;
    const Place place = locate(data, s, k);
    const QByteArray eol = lineEndingOf(data);
    const QByteArray encodedValue = cp1252::encode(value);

    QByteArray out;
    out.reserve(data.size() + k.size() + s.size() + encodedValue.size() + 8);
    if (place.keyFound) {
        out.append(data.constData(), place.keyLine.begin);
        out.append(data.constData() + place.keyName.begin, place.keyName.size());
        out.append('=');
        out.append(encodedValue);
        out.append(data.constData() + place.keyLine.end, data.size() - place.keyLine.end);
    } else if (place.sectionFound) {
        const qsizetype at = place.sectionEnd;
        out.append(data.constData(), at);
        if (at > 0 && data[at - 1] != '\n')
            out.append(eol); // the section's last line ends the file without a line ending
        out.append(cp1252::encode(k));
        out.append('=');
        out.append(encodedValue);
        out.append(eol);
        out.append(data.constData() + at, data.size() - at);
    } else {
        out = data;
        if (!out.isEmpty()) {
            if (!out.endsWith('\n'))
                out.append(eol);
            // One empty line between sections, unless the file already ends with one.
            const qsizetype lastStart = out.size() >= 2 ? out.lastIndexOf('\n', out.size() - 2) + 1 : 0;
            if (trimmed(out, {lastStart, out.size() - 1}).size() > 0)
                out.append(eol);
        }
        out.append('[');
        out.append(cp1252::encode(s));
        out.append(']');
        out.append(eol);
        out.append(cp1252::encode(k));
        out.append('=');
        out.append(encodedValue);
        out.append(eol);
    }

    if (out == data && QFileInfo::exists(path_))
        return true; // nothing changes: leave the file (and its time stamp) alone

    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(out) != out.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace platform
