#pragma once
// The settings files init.set and date.set, read and written with the rules of the Windows profile calls
// (GetPrivateProfileString / WritePrivateProfileString), because the files are shared with stations and
// hand edits that rely on them:
// - section and key names match without regard to case; the first matching section, and in it the first
//   matching key, is the one read and written;
// - a value comes back without the blanks around it, without one pair of matching quotes (" or ')
//   around it, and cut to 254 characters; a key that stands in the file with an empty value reads "";
//   the default comes back when the file, the section or the key is missing;
// - a write changes only the key's own line, or adds the key at the end of its section, or adds the
//   section at the end of the file (creating the file); every other byte stays as it was, line endings
//   included (a file keeps its own CRLF or LF; a new file gets CRLF).
// The files are Windows-1252 text; a file that is valid UTF-8 and holds text beyond ASCII (saved so by
// another editor) is read as UTF-8 and written back as UTF-8. A line longer than any setting needs (32 KiB)
// is neither a section nor a key: the reader passes over it as it reads the file, never holding it, and
// a write copies it from the old file to the new one a piece at a time. A
// file is read and indexed once per change on disk: every read still sees the file as it is now, so a
// hand edit takes effect at once.

#include <QString>
#include <functional>
#include <optional>

namespace platform {

class IniFile
{
public:
    static constexpr qsizetype MaxValueLength = 254; // what fits the 255-character buffer with its NUL

    explicit IniFile(QString path)
        : path_(std::move(path))
    {
    }
    const QString& path() const { return path_; }

    // The value of the key, or the default (trailing blanks dropped, cut to 254) when it is missing.
    QString read(const QString& section, const QString& key, const QString& defaultValue = {}) const;

    // The value of the key as read() returns it, or nothing when the file, section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Writes one key. The new file replaces the old one whole (through SalvaFile), so a failed write,
    // a full disk included, leaves the old file untouched; a write that changes nothing leaves the file
    // alone. False, with the reason in Italian in
    // `motivo`, when the file cannot be read or written, or when a name is empty or a name or the value
    // holds a line break or NUL (it would add lines of its own), a key holds "=" or begins with "[", or a
    // section holds "]".
    bool write(const QString& section, const QString& key, const QString& value, QString* motivo = nullptr) const;

    // The same reading and writing on a file's bytes in memory (the fuzzing harness works this way):
    // the value as value() gives it for a file that holds `content`, and the bytes write() would save
    // (nothing, with the reason, where write() refuses).
    static std::optional<QString> valueIn(const QByteArray& content, const QString& section, const QString& key);
    static std::optional<QByteArray> writtenIn(const QByteArray& content, const QString& section, const QString& key,
                                               const QString& value, QString* motivo = nullptr);

    // Tests: `hook` runs while a write streams its new file, once every piece is written and before the
    // old file is checked to be as it was read (another program may change it meanwhile); an empty
    // function runs nothing. Like the free-space probe (DiskSpace::setProbe), it lets a test reach a
    // moment that a real write passes through too fast to meet.
    using DuranteScrittura = std::function<void(const QString& path)>;
    static void setDuranteScrittura(DuranteScrittura hook);

private:
    QString path_;
};

} // namespace platform
