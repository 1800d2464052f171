// Any bytes as a settings file, read and written on memory (no file per input, so the fuzzer runs fast):
// reads must not crash, and a write must change only what it says.
//   - the written key reads back as written;
//   - writing the same value again gives the same bytes;
//   - a key other than the written one reads the same before and after the write.
// ini_file_fuzz checks the same through a real file.

#include "ControlliIni.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/TaglioTesto.h"

#include <cstdint>

namespace {

using platform::IniFile;

using controlliini::check;
using controlliini::sameName;

void writeAndCheck(const QByteArray& bytes, const QString& section, const QString& key, const QString& value)
{
    const QString otherSection = QStringLiteral("Settings");
    const QString otherKey = QStringLiteral("PrtNome");
    const std::optional<QString> otherBefore = IniFile::valueIn(bytes, otherSection, otherKey);
    const std::optional<QByteArray> after = IniFile::writtenIn(bytes, section, key, value);
    if (!after)
        return;
    check(IniFile::valueIn(*after, section, key) == platform::TagliaTesto(value, IniFile::MaxValueLength));
    check(IniFile::writtenIn(*after, section, key, value) == after);
    if (!(sameName(section, otherSection) && sameName(key, otherKey)))
        check(IniFile::valueIn(*after, otherSection, otherKey) == otherBefore);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Every read indexes the whole input; the names looked up only pick the answer, so a few suffice.
    static const char* const sections[] = {"Settings", "test", "Prodotti", "Lotto", "SSCC", "Nuova"};
    static const char* const keys[] = {"PrtNome", "00", "Col0", "01", "MainWidth", "k"};
    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c);
    const QString section = QString::fromLatin1(sections[sum % std::size(sections)]);
    const QString key = QString::fromLatin1(keys[(sum / 7) % std::size(keys)]);

    // Names taken from the input itself reach the odd corners: brackets, blanks, '=', high bytes.
    const QString fromInput = platform::cp1252::decode(bytes.left(12));
    const QString oddSection = fromInput.left(6);
    const QString oddKey = fromInput.mid(6);
    IniFile::valueIn(bytes, oddSection, oddKey);

    writeAndCheck(bytes, section, key, QString::fromUtf8("v«AA»\u00e0"));
    writeAndCheck(bytes, oddSection, oddKey, QStringLiteral("x"));
    writeAndCheck(bytes, section, QStringLiteral("Empty"), QString());
    return 0;
}
