#pragma once
// Label layout files (.lpp): the binary format that the layout designer writes and opens and the print
// engine prints. A file is three blocks with no gaps: the 30-byte header, one 606-byte record per object,
// then the picture bytes of the picture objects, in record order. Numbers are little-endian, texts are
// Windows-1252 padded with spaces to their width, positions inside the file count from 1.
//
// Reading trusts nothing in the file: the object count and every record's picture range are checked
// against the file's size before anything is taken from it, and a damaged file is refused as a whole
// with a reason the caller can show (a label printed without one of its objects would go unnoticed).
// Values the designer never writes and the print engine would refuse only while drawing (an orientation,
// a pen, a font size), and a layout with nothing to draw, are damage too: a print run reads its layout
// before it numbers and archives a pallet, and must not find out afterwards.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The object kinds stored in OggettoModulo::Shape.
namespace FormaModulo {
constexpr qint16 Rettangolo = 0;
constexpr qint16 Cerchio = 3;
constexpr qint16 RettangoloArrotondato = 4;
constexpr qint16 Testo = 95;
constexpr qint16 TestoVerticale = 96;
constexpr qint16 Immagine = 97;
constexpr qint16 LineaOrizzontale = 98;
constexpr qint16 LineaVerticale = 99;
} // namespace FormaModulo

namespace ModuloFile {
inline constexpr char Firma[] = "LUMOPRINTPREVIEW"; // 16 characters, no terminator in the file
constexpr qsizetype DimensioneTestata = 30;
constexpr qsizetype DimensioneOggetto = 606;
constexpr qsizetype LarghezzaCaption = 255;
constexpr qsizetype LarghezzaPathImmagine = 255;
constexpr qsizetype LarghezzaFontName = 50;

// Larger than any real layout, pictures included: refused unread, and never written.
constexpr qint64 DimensioneMassima = 64 * 1024 * 1024;
// What a record may hold, as the print engine takes it: a pen of at least one dot, a line style of the
// engine's (the designer offers 0-4), and for text objects a font size that rounds to 1 point or more.
constexpr qint16 SpessoreBordoMinimo = 1;
constexpr qint16 StileBordoMinimo = 0;
constexpr qint16 StileBordoMassimo = 6;
constexpr float PuntiCarattereMassimi = 1000.0f;
} // namespace ModuloFile

// The header. Width and Height are the printer's page in twips when the layout was saved.
struct TestataModulo
{
    QString Firma = QString::fromLatin1(ModuloFile::Firma); // as read; the writer always writes the magic
    qint16 NumOggetti = 0;  // as read; the writer writes the number of records it is given
    qint16 Orientation = 1; // 1 portrait, 2 landscape
    qint16 PaperSize = 0;   // 256: user-defined size
    float Width = 0;
    float Height = 0;
};

// One object record. Geometry is in millimetres from the physical page's top-left corner (ruler units).
// Texts are read without their leading and trailing spaces.
struct OggettoModulo
{
    qint16 Shape = FormaModulo::Rettangolo;
    QString Caption;
    QString PathImmagine;
    qint32 BorderColor = 0; // &H00BBGGRR
    qint16 BorderStyle = 0;
    qint16 BorderWidth = 1;
    float FontSize = 0;
    QString FontName;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    qint16 Riservato = 0; // as read; always written 0
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    // Picture objects: 1-based position and length of the embedded picture. Computed by the writer.
    qint32 InizioImmagine = 0;
    qint32 LunghezzaImmagine = 0;
};

// A layout as read from a file, or built in memory to be written (then Contenuto stays empty).
struct Modulo
{
    TestataModulo Testata;
    QList<OggettoModulo> Oggetti;
    // The whole file as read: the embedded pictures live here, at their records' positions.
    QByteArray Contenuto;

    // The embedded picture of record `indice` (from 0); nullopt when the record or its range does not
    // exist in Contenuto. Always present for the records of a file that LeggiModulo accepted.
    std::optional<QByteArray> immagine(qsizetype indice) const;
};

struct ErroreModulo
{
    enum class Tipo {
        Nessuno,
        NonRiconosciuto,    // not a layout file: "File non riconosciuto"
        Danneggiato,        // a layout file whose content does not hold together
        Accesso,            // the file could not be opened, read or written
        NonScrivibile,      // the layout cannot be put into the format (too many objects, pictures too large)
        NonSovrascrivibile, // the file already there cannot be replaced (read only, a folder): it stays as it was
    };
    Tipo tipo = Tipo::Nessuno;
    QString testo; // Italian, ready for a message box
};

// Reads a layout from the file's bytes. A file whose first 16 bytes are not exactly the magic is
// "File non riconosciuto"; a damaged file is refused with a reason ("Il file del modulo è danneggiato:
// ..."). Never reads outside `dati`. LeggiModuloDaFile tells a file larger than DimensioneMassima by its
// size, before reading it.
std::optional<Modulo> LeggiModulo(const QByteArray& dati, ErroreModulo* errore = nullptr);
std::optional<Modulo> LeggiModuloDaFile(const QString& percorso, ErroreModulo* errore = nullptr);

// The bytes of the embedded picture that `oggetto` points at inside a layout file's bytes. A start
// position of 0 counts as 1, as it always has for readers of these files. nullopt when the range is
// negative or leaves the file.
std::optional<QByteArray> ImmagineIncorporata(const QByteArray& contenuto, const OggettoModulo& oggetto);

// Picture bytes handed to the writer by record index (from 0), used in place of reading the record's
// PathImmagine at save time.
using ImmaginiModulo = QHash<qsizetype, QByteArray>;

// The embedded pictures of every picture object of a layout read from a file, so that it can be
// written again without its picture files; nullopt when together they are more than a layout file
// can hold (records of a damaged file may all point at the same bytes).
std::optional<ImmaginiModulo> ImmaginiIncorporate(const Modulo& modulo);

// Builds a layout file: the header (magic, the number of records, Orientation, PaperSize, Width,
// Height), the records, and for each picture object (Shape 97) in record order its picture bytes:
// those in `immagini` for its index, otherwise the whole content of the file PathImmagine names now.
// A picture object whose file is missing or empty stores length 0 and leaves the running position
// unchanged; other kinds store position and length 0. Texts are cut to their widths.
std::optional<QByteArray> ScriviModulo(const Modulo& modulo, const ImmaginiModulo& immagini = {},
                                       ErroreModulo* errore = nullptr);

// Writes the layout to `percorso` through the one save routine (platform::SalvaFile): a new file
// renamed over the old one, so a failed save, a full disk included, leaves the old file as it was.
// SalvaModuloScritto saves bytes ScriviModulo built (a caller that builds them before it asks for the path).
bool SalvaModulo(const QString& percorso, const Modulo& modulo, const ImmaginiModulo& immagini = {},
                 ErroreModulo* errore = nullptr);
bool SalvaModuloScritto(const QString& percorso, const QByteArray& dati, ErroreModulo* errore = nullptr);
