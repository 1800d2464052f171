#pragma once
// Windows-1252, the code page of the settings files and of the texts inside layout files.
// Decoding never fails: the five bytes that Windows-1252 leaves undefined map to the C1 code points of
// the same value, as Windows does, so any byte string decodes and encodes back unchanged.

#include <QByteArray>
#include <QString>

namespace platform::cp1252 {

QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);
// Characters outside the code page become '?', the code page's replacement character.
QByteArray encode(const QString& text);
// The characters of a text that the code page has no code for, each once, in the order they first
// appear (a character beyond the basic plane whole): what a save must refuse rather than write as '?'.
QString unencodable(const QString& text);

} // namespace platform::cp1252
