// Label layout files: byte layout of the writer, reading back, and files that do not hold together.
#include "model/ModuloFile.h"

#include "common/LimiteFile.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

using testsupport::readAll;
using testsupport::writeAll;

namespace {

constexpr qsizetype Testata = 30;
constexpr qsizetype Record = 606;

qint16 i16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<qint16>(b.constData() + at);
}
qint32 i32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}
float f32(const QByteArray& b, qsizetype at)
{
    return std::bit_cast<float>(qFromLittleEndian<quint32>(b.constData() + at));
}
void put16(QByteArray& b, qsizetype at, qint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, qsizetype at, qint32 v)
{
    qToLittleEndian(v, b.data() + at);
}
void putF(QByteArray& b, qsizetype at, float v)
{
    put32(b, at, std::bit_cast<qint32>(v));
}

QByteArray pad(const QByteArray& s, qsizetype n)
{
    return s + QByteArray(n - s.size(), ' ');
}

QByteArray scrivi(const Modulo& m, const ImmaginiModulo& immagini = {})
{
    ErroreModulo e;
    const auto bytes = ScriviModulo(m, immagini, &e);
    EXPECT_TRUE(bytes.has_value()) << e.testo.toStdString();
    return bytes.value_or(QByteArray());
}

Modulo leggi(const QByteArray& bytes)
{
    ErroreModulo e;
    const auto m = LeggiModulo(bytes, &e);
    EXPECT_TRUE(m.has_value()) << e.testo.toStdString();
    EXPECT_EQ(e.tipo, ErroreModulo::Tipo::Nessuno);
    return m.value_or(Modulo{});
}

OggettoModulo rettangolo()
{
    OggettoModulo o;
    o.Shape = FormaModulo::Rettangolo;
    o.Left = 10;
    o.Top = 20;
    o.Width = 30;
    o.Height = 40;
    return o;
}

OggettoModulo immagine(const QString& percorso)
{
    OggettoModulo o = rettangolo();
    o.Shape = FormaModulo::Immagine;
    o.PathImmagine = percorso;
    return o;
}

QByteArray riempi(int n, char c)
{
    return QByteArray(n, c);
}

// A valid two-record file (text, picture of 4 bytes) for the hostile cases to spoil.
QByteArray fileValido()
{
    Modulo m;
    OggettoModulo t = rettangolo();
    t.Shape = FormaModulo::Testo;
    t.Caption = QStringLiteral("<01>");
    t.FontName = QStringLiteral("Arial");
    t.FontSize = 10;
    m.Oggetti = {t, immagine(QStringLiteral("/non/esiste/logo.bmp"))};
    return scrivi(m, {{1, QByteArrayLiteral("PICT")}});
}

} // namespace

// One rectangle: 30 + 606 bytes, every field at its offset, little-endian, texts padded with blanks.
TEST(ModuloFile, OneRectangleByteLayout)
{
    Modulo m;
    m.Testata.Orientation = 2;
    m.Testata.PaperSize = 256;
    m.Testata.Width = 5669;
    m.Testata.Height = 8504;
    m.Testata.NumOggetti = 99; // ignored: the writer counts the records
    OggettoModulo o;
    o.Shape = FormaModulo::Rettangolo;
    o.Caption = QStringLiteral("abc");
    o.PathImmagine = QStringLiteral("C:\\x.bmp");
    o.BorderColor = 0x00123456;
    o.BorderStyle = 3;
    o.BorderWidth = 20;
    o.FontSize = 12.5f;
    o.FontName = QStringLiteral("Arial");
    o.FontBold = true;
    o.FontItalic = false;
    o.FontUnderline = true;
    o.Riservato = 7; // never written
    o.Left = -1.25f;
    o.Top = 2.5f;
    o.Width = 100;
    o.Height = 0.75f;
    o.InizioImmagine = 1234; // not a picture: position and length are written 0
    o.LunghezzaImmagine = 56;
    m.Oggetti = {o};

    const QByteArray b = scrivi(m);
    ASSERT_EQ(b.size(), 636);
    EXPECT_EQ(b.left(16), QByteArrayLiteral("LUMOPRINTPREVIEW"));
    EXPECT_EQ(i16(b, 16), 1);
    EXPECT_EQ(i16(b, 18), 2);
    EXPECT_EQ(i16(b, 20), 256);
    EXPECT_EQ(b.mid(22, 4), QByteArray::fromHex("0028b145")); // 5669.0f
    EXPECT_EQ(f32(b, 22), 5669.0f);
    EXPECT_EQ(f32(b, 26), 8504.0f);

    const QByteArray r = b.mid(Testata);
    EXPECT_EQ(i16(r, 0), 0);
    EXPECT_EQ(r.mid(2, 255), pad("abc", 255));
    EXPECT_EQ(r.mid(257, 255), pad("C:\\x.bmp", 255));
    EXPECT_EQ(r.mid(512, 4), QByteArray::fromHex("56341200"));
    EXPECT_EQ(i16(r, 516), 3);
    EXPECT_EQ(i16(r, 518), 20);
    EXPECT_EQ(r.mid(520, 4), QByteArray::fromHex("00004841")); // 12.5f
    EXPECT_EQ(r.mid(524, 50), pad("Arial", 50));
    EXPECT_EQ(r.mid(574, 2), QByteArray::fromHex("ffff"));
    EXPECT_EQ(r.mid(576, 2), QByteArray::fromHex("0000"));
    EXPECT_EQ(r.mid(578, 2), QByteArray::fromHex("ffff"));
    EXPECT_EQ(r.mid(580, 2), QByteArray::fromHex("0000"));
    EXPECT_EQ(f32(r, 582), -1.25f);
    EXPECT_EQ(f32(r, 586), 2.5f);
    EXPECT_EQ(f32(r, 590), 100.0f);
    EXPECT_EQ(f32(r, 594), 0.75f);
    EXPECT_EQ(i32(r, 598), 0);
    EXPECT_EQ(i32(r, 602), 0);

    const Modulo letto = leggi(b);
    EXPECT_EQ(letto.Testata.NumOggetti, 1);
    ASSERT_EQ(letto.Oggetti.size(), 1);
    EXPECT_EQ(letto.Oggetti[0].Caption, QStringLiteral("abc"));
    EXPECT_EQ(letto.Oggetti[0].FontName, QStringLiteral("Arial"));
    EXPECT_TRUE(letto.Oggetti[0].FontBold);
    EXPECT_FALSE(letto.Oggetti[0].FontItalic);
}

// Two pictures of 1000 and 500 bytes around a rectangle, read from their files at save time.
TEST(ModuloFile, PicturePositionsFollowTheRecords)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.bmp")), c = dir.filePath(QStringLiteral("c.gif"));
    writeAll(a, riempi(1000, 'A'));
    writeAll(c, riempi(500, 'C'));
    Modulo m;
    m.Oggetti = {immagine(a), rettangolo(), immagine(c)};

    const QByteArray b = scrivi(m);
    ASSERT_EQ(b.size(), 3348);
    EXPECT_EQ(i32(b, Testata + 598), 1849);
    EXPECT_EQ(i32(b, Testata + 602), 1000);
    EXPECT_EQ(i32(b, Testata + Record + 598), 0);
    EXPECT_EQ(i32(b, Testata + Record + 602), 0);
    EXPECT_EQ(i32(b, Testata + 2 * Record + 598), 2849);
    EXPECT_EQ(i32(b, Testata + 2 * Record + 602), 500);
    EXPECT_EQ(b.mid(1848, 1000), riempi(1000, 'A'));
    EXPECT_EQ(b.mid(2848), riempi(500, 'C'));

    const Modulo letto = leggi(b);
    EXPECT_EQ(letto.immagine(0), riempi(1000, 'A'));
    EXPECT_EQ(letto.immagine(1), QByteArray());
    EXPECT_EQ(letto.immagine(2), riempi(500, 'C'));
    EXPECT_EQ(letto.immagine(3), std::nullopt);
    ASSERT_EQ(letto.Oggetti.size(), 3);
    EXPECT_EQ(ImmagineIncorporata(letto.Contenuto, letto.Oggetti[2]), riempi(500, 'C'));
}

// A picture whose file is gone (or empty, or never chosen) stores length 0 at the running position,
// and the next picture starts at that same position. A last picture with nothing points one past the
// end of the file, which a reader must accept.
TEST(ModuloFile, MissingOrEmptyPictureKeepsRunningPosition)
{
    QTemporaryDir dir;
    const QString cancellata = dir.filePath(QStringLiteral("cancellata.bmp"));
    const QString vuota = dir.filePath(QStringLiteral("vuota.bmp"));
    const QString b300 = dir.filePath(QStringLiteral("b.bmp"));
    writeAll(cancellata, "x");
    QFile::remove(cancellata);
    writeAll(vuota, QByteArray());
    writeAll(b300, riempi(300, 'B'));
    Modulo m;
    m.Oggetti = {immagine(cancellata), immagine(b300), immagine(vuota), immagine(QString()),
                 immagine(dir.path())}; // a folder is no picture file

    const QByteArray f = scrivi(m);
    const qint32 primo = 606 * 5 + 31;
    ASSERT_EQ(f.size(), primo - 1 + 300);
    const qint32 attesi[][2] = {{primo, 0}, {primo, 300}, {primo + 300, 0}, {primo + 300, 0}, {primo + 300, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(i32(f, Testata + i * Record + 598), attesi[i][0]) << i;
        EXPECT_EQ(i32(f, Testata + i * Record + 602), attesi[i][1]) << i;
    }
    const Modulo letto = leggi(f);
    EXPECT_EQ(letto.immagine(0), QByteArray());
    EXPECT_EQ(letto.immagine(1), riempi(300, 'B'));
    EXPECT_EQ(letto.immagine(4), QByteArray());
}

// Given bytes win over the picture file; other kinds never store a picture even when given one.
TEST(ModuloFile, GivenPictureBytesReplaceTheFile)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("logo.bmp"));
    writeAll(p, "FROM DISK");
    Modulo m;
    m.Oggetti = {immagine(p), rettangolo()};
    const QByteArray b = scrivi(m, {{0, "GIVEN"}, {1, "IGNORED"}});
    EXPECT_TRUE(b.endsWith("GIVEN"));
    EXPECT_EQ(b.size(), 30 + 2 * 606 + 5);
    EXPECT_EQ(leggi(b).immagine(0), QByteArray("GIVEN"));
}

TEST(ModuloFile, TextsAreCutPaddedAndTrimmed)
{
    OggettoModulo o = rettangolo();
    o.Shape = FormaModulo::Testo;
    o.FontSize = 10;
    QString lunga;
    for (int i = 0; i < 300; ++i)
        lunga += QChar(u'a' + i % 26);
    o.Caption = lunga;
    o.PathImmagine = QStringLiteral("  spazi davanti e dietro  ");
    o.FontName = QString(60, u'F');
    Modulo m;
    m.Oggetti = {o};
    OggettoModulo fuori = o;
    fuori.Caption = QStringLiteral("€ àè Ω 中");
    m.Oggetti.append(fuori);

    const QByteArray b = scrivi(m);
    EXPECT_EQ(b.mid(Testata + 2, 255), lunga.left(255).toLatin1());
    EXPECT_EQ(b.mid(Testata + 524, 50), QByteArray(50, 'F'));
    // Characters outside the code page become '?'.
    EXPECT_EQ(b.mid(Testata + Record + 2, 9), QByteArray("\x80 \xe0\xe8 ? ? "));

    const Modulo letto = leggi(b);
    ASSERT_EQ(letto.Oggetti.size(), 2);
    EXPECT_EQ(letto.Oggetti[0].Caption, lunga.left(255));
    EXPECT_EQ(letto.Oggetti[0].PathImmagine, QStringLiteral("spazi davanti e dietro"));
    EXPECT_EQ(letto.Oggetti[0].FontName, QString(50, u'F'));
    EXPECT_EQ(letto.Oggetti[1].Caption, QStringLiteral("€ àè ? ?"));
}

// Every field written comes back as it was; Riservato is written 0, positions are the writer's.
TEST(ModuloFile, RoundTripKeepsEveryField)
{
    Modulo m;
    m.Testata.Orientation = 1;
    m.Testata.PaperSize = 9;
    m.Testata.Width = 11906;
    m.Testata.Height = 16838;
    for (int i = 0; i < 9; ++i) {
        OggettoModulo o;
        o.Shape = static_cast<qint16>(i == 4 ? FormaModulo::Immagine : i * 11 - 1);
        o.Caption = QStringLiteral("<BC0630321270><%1> àé").arg(i, 2, 10, QChar(u'0'));
        o.PathImmagine = QStringLiteral("C:\\Percorso\\file%1.bmp").arg(i);
        o.BorderColor = i % 2 ? -1 : 0x00ABCDEF + i;
        o.BorderStyle = static_cast<qint16>(i % 5);
        o.BorderWidth = static_cast<qint16>(i + 1);
        o.FontSize = 7.75f + i;
        o.FontName = QStringLiteral("Font %1").arg(i);
        o.FontBold = i & 1;
        o.FontItalic = i & 2;
        o.FontUnderline = i & 4;
        o.Left = -3.5f + i;
        o.Top = 0.1f * i;
        o.Width = 99999.5f - i; // the widest a record may be
        o.Height = std::numeric_limits<float>::denorm_min() * (i + 1);
        m.Oggetti.append(o);
    }
    const Modulo l = leggi(scrivi(m, {{4, "IMG"}}));
    EXPECT_EQ(l.Testata.Firma, QStringLiteral("LUMOPRINTPREVIEW"));
    EXPECT_EQ(l.Testata.NumOggetti, 9);
    EXPECT_EQ(l.Testata.Orientation, 1);
    EXPECT_EQ(l.Testata.PaperSize, 9);
    EXPECT_EQ(l.Testata.Width, 11906.0f);
    EXPECT_EQ(l.Testata.Height, 16838.0f);
    ASSERT_EQ(l.Oggetti.size(), 9);
    for (int i = 0; i < 9; ++i) {
        const OggettoModulo &a = m.Oggetti[i], &r = l.Oggetti[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Shape, a.Shape);
        EXPECT_EQ(r.Caption, a.Caption);
        EXPECT_EQ(r.PathImmagine, a.PathImmagine);
        EXPECT_EQ(r.BorderColor, a.BorderColor);
        EXPECT_EQ(r.BorderStyle, a.BorderStyle);
        EXPECT_EQ(r.BorderWidth, a.BorderWidth);
        EXPECT_EQ(r.FontSize, a.FontSize);
        EXPECT_EQ(r.FontName, a.FontName);
        EXPECT_EQ(r.FontBold, a.FontBold);
        EXPECT_EQ(r.FontItalic, a.FontItalic);
        EXPECT_EQ(r.FontUnderline, a.FontUnderline);
        EXPECT_EQ(r.Riservato, 0);
        EXPECT_EQ(r.Left, a.Left);
        EXPECT_EQ(r.Top, a.Top);
        EXPECT_EQ(r.Width, a.Width);
        EXPECT_EQ(r.Height, a.Height);
        EXPECT_EQ(r.InizioImmagine, i == 4 ? 9 * 606 + 31 : 0);
        EXPECT_EQ(r.LunghezzaImmagine, i == 4 ? 3 : 0);
    }
    EXPECT_EQ(l.immagine(4), QByteArray("IMG"));
}

// A file assembled byte by byte apart from the writer: text with placeholder, picture, vertical
// barcode field, a second picture; header landscape on a user-defined paper. Read, then written
// again from what was read: the same bytes.
TEST(ModuloFile, IndependentFixtureReadsAndWritesBackUnchanged)
{
    const QByteArray file = readAll(testsupport::testData(QStringLiteral("lpp/quattro_oggetti.lpp")));
    ASSERT_EQ(file.size(), 2467);
    const Modulo m = leggi(file);
    EXPECT_EQ(m.Testata.Orientation, 2);
    EXPECT_EQ(m.Testata.PaperSize, 256);
    EXPECT_EQ(m.Testata.Width, 5669.0f);
    EXPECT_EQ(m.Testata.Height, 8504.0f);
    ASSERT_EQ(m.Oggetti.size(), 4);
    const OggettoModulo& t = m.Oggetti[0];
    EXPECT_EQ(t.Shape, FormaModulo::Testo);
    EXPECT_EQ(t.Caption, QStringLiteral("Lotto: <10> €"));
    EXPECT_EQ(t.BorderColor, 0xFF);
    EXPECT_EQ(t.FontSize, 12.5f);
    EXPECT_EQ(t.FontName, QStringLiteral("Arial"));
    EXPECT_TRUE(t.FontBold);
    EXPECT_FALSE(t.FontItalic);
    EXPECT_TRUE(t.FontUnderline);
    EXPECT_EQ(t.Left, 10.25f);
    EXPECT_EQ(t.Top, 5.5f);
    EXPECT_EQ(m.Oggetti[1].PathImmagine, QStringLiteral("C:\\Loghi\\logo.bmp"));
    EXPECT_EQ(m.Oggetti[1].InizioImmagine, 2455);
    EXPECT_EQ(m.immagine(1), QByteArray::fromHex("0102030405060708"));
    EXPECT_EQ(m.Oggetti[2].Shape, FormaModulo::TestoVerticale);
    EXPECT_EQ(m.Oggetti[2].Caption, QStringLiteral("<BC0630321270><00>"));
    EXPECT_EQ(m.Oggetti[3].BorderColor, 0x7FFFFFFF);
    EXPECT_EQ(m.Oggetti[3].FontName, QString());
    EXPECT_EQ(m.Oggetti[3].Left, -1.5f);
    EXPECT_EQ(m.immagine(3), QByteArray("\xff\xd8GIF"));

    EXPECT_EQ(scrivi(m, *ImmaginiIncorporate(m)), file);
}

// Any byte value in the text fields is read without harm and written back as it was.
TEST(ModuloFile, TextsWithEveryByteValue)
{
    QByteArray f = fileValido();
    QByteArray tutti;
    for (int c = 0; c < 256; ++c)
        tutti.append(char(c));
    f.replace(Testata + 2, 255, tutti.mid(1, 255)); // 0x01..0xFF
    f.replace(Testata + 257, 255, tutti.left(255)); // 0x00..0xFE
    f.replace(Testata + 524, 50, QByteArray(QByteArray("\x00\x81\x8d\x8f\x90\x9d\xff", 7) + QByteArray(43, '\x00')));
    const Modulo m = leggi(f);
    ASSERT_EQ(m.Oggetti.size(), 2);
    const OggettoModulo& o = m.Oggetti[0];
    ASSERT_EQ(o.Caption.size(), 255);
    EXPECT_EQ(o.Caption.at(0x80 - 1), QChar(0x20AC));
    ASSERT_FALSE(o.PathImmagine.isEmpty());
    EXPECT_EQ(o.PathImmagine.at(0), QChar(0));
    EXPECT_EQ(o.FontName.size(), 50);
    // Written again, the three fields come back byte for byte.
    const QByteArray w = scrivi(m, *ImmaginiIncorporate(m));
    EXPECT_EQ(w.mid(Testata + 2, 255), f.mid(Testata + 2, 255));
    EXPECT_EQ(w.mid(Testata + 257, 255), f.mid(Testata + 257, 255));
    EXPECT_EQ(w.mid(Testata + 524, 50), f.mid(Testata + 524, 50));
}

// Only the exact magic, case included, is a layout file.
TEST(ModuloFile, MagicMustMatchExactly)
{
    const QByteArray buono = fileValido();
    const QByteArray casi[] = {
        QByteArray(),
        QByteArray("LUMOPRINTPREVIE"),
        QByteArray("LumoPrintPreview") + buono.mid(16),
        QByteArray("lumoprintpreview") + buono.mid(16),
        QByteArray("LUMOPRINTPREVIEw") + buono.mid(16),
        QByteArray(" LUMOPRINTPREVIE") + buono.mid(16),
        QByteArray(buono.size(), '\0'),
    };
    for (const QByteArray& c : casi) {
        ErroreModulo e;
        EXPECT_FALSE(LeggiModulo(c, &e).has_value()) << c.left(16).toStdString();
        EXPECT_EQ(e.tipo, ErroreModulo::Tipo::NonRiconosciuto);
        EXPECT_EQ(e.testo, QStringLiteral("File non riconosciuto"));
    }
}

// Files that claim more than they hold are refused with a reason, never read past their end.
TEST(ModuloFile, HostileFilesAreRefused)
{
    const QByteArray buono = fileValido(); // 2 records, picture "PICT" at 1243
    ASSERT_EQ(buono.size(), 30 + 2 * 606 + 4);
    const qsizetype img = Testata + Record; // the picture record
    struct Caso
    {
        const char* nome;
        std::function<void(QByteArray&)> guasta;
        const char* testo;
    } casi[] = {
        {"header cut short", [](QByteArray& b) { b.truncate(29); }, "l'intestazione è incompleta"},
        {"count larger than the file", [](QByteArray& b) { put16(b, 16, 3); },
         "dichiara 3 oggetti ma ne contiene 2 completi"},
        {"count at its maximum", [](QByteArray& b) { put16(b, 16, 32767); }, "dichiara 32767 oggetti"},
        {"count negative", [](QByteArray& b) { put16(b, 16, -1); }, "il numero di oggetti (-1) non è valido"},
        {"count most negative", [](QByteArray& b) { put16(b, 16, -32768); }, "(-32768)"},
        {"last record truncated", [](QByteArray& b) { b.truncate(30 + 606 + 605); },
         "dichiara 2 oggetti ma ne contiene 1 completo"},
        {"one record, truncated",
         [](QByteArray& b) {
             put16(b, 16, 1);
             b.truncate(30 + 605);
         },
         "dichiara 1 oggetto ma ne contiene 0 completi"},
        {"picture past the end", [](QByteArray& b) { put32(b, img + 598, 1244); },
         "l'immagine dell'oggetto 2 è fuori dal file"},
        {"picture longer than the file", [](QByteArray& b) { put32(b, img + 602, 5); }, "l'immagine dell'oggetto 2"},
        {"picture cut off", [](QByteArray& b) { b.chop(1); }, "l'immagine dell'oggetto 2"},
        {"picture start negative", [](QByteArray& b) { put32(b, img + 598, -1); }, "l'immagine dell'oggetto 2"},
        {"picture length negative", [](QByteArray& b) { put32(b, img + 602, -4); }, "l'immagine dell'oggetto 2"},
        {"start plus length overflows int32",
         [](QByteArray& b) {
             put32(b, img + 598, std::numeric_limits<qint32>::max());
             put32(b, img + 602, std::numeric_limits<qint32>::max());
         },
         "l'immagine dell'oggetto 2"},
        {"empty picture far past the end",
         [](QByteArray& b) {
             put32(b, img + 598, 100000);
             put32(b, img + 602, 0);
         },
         "l'immagine dell'oggetto 2"},
        {"range on a text record", [](QByteArray& b) { put32(b, Testata + 602, 1 << 30); },
         "l'immagine dell'oggetto 1"},
        // Values the designer never writes, which the print engine would refuse only while drawing.
        {"orientation 0", [](QByteArray& b) { put16(b, 18, 0); }, "l'orientamento della pagina (0) non è valido"},
        {"orientation 3", [](QByteArray& b) { put16(b, 18, 3); }, "l'orientamento della pagina (3)"},
        {"orientation negative", [](QByteArray& b) { put16(b, 18, -1); }, "l'orientamento della pagina (-1)"},
        {"no objects",
         [](QByteArray& b) {
             b.truncate(Testata);
             put16(b, 16, 0);
         },
         "non contiene alcun oggetto"},
        {"no object of a known kind",
         [](QByteArray& b) {
             put16(b, Testata, 50);
             put16(b, img, -1);
         },
         "nessun oggetto è di un tipo conosciuto"},
        {"border width 0 on a text", [](QByteArray& b) { put16(b, Testata + 518, 0); },
         "lo spessore del bordo dell'oggetto 1 (0) non è valido"},
        {"border width negative on a picture", [](QByteArray& b) { put16(b, img + 518, -3); },
         "lo spessore del bordo dell'oggetto 2 (-3)"},
        {"border style negative", [](QByteArray& b) { put16(b, Testata + 516, -1); },
         "lo stile del bordo dell'oggetto 1 (-1) non è valido"},
        {"border style past the engine's", [](QByteArray& b) { put16(b, img + 516, 7); },
         "lo stile del bordo dell'oggetto 2 (7)"},
        {"font size 0", [](QByteArray& b) { putF(b, Testata + 520, 0); },
         "la dimensione del carattere dell'oggetto 1 (0) non è valida"},
        {"font size negative", [](QByteArray& b) { putF(b, Testata + 520, -8); },
         "la dimensione del carattere dell'oggetto 1 (-8)"},
        // Sizes written as Italian texts write numbers: a decimal comma, never an exponent, the digits
        // that the file's single precision holds.
        {"font size rounding to 0", [](QByteArray& b) { putF(b, Testata + 520, 0.5f); },
         "la dimensione del carattere dell'oggetto 1 (0,5) non è valida"},
        {"font size absurd", [](QByteArray& b) { putF(b, Testata + 520, 1000.5f); },
         "la dimensione del carattere dell'oggetto 1 (1000,5) non è valida"},
        {"font size huge", [](QByteArray& b) { putF(b, Testata + 520, 2147483648.0f); },
         "la dimensione del carattere dell'oggetto 1 (2147483648) non è valida"},
        {"font size tiny", [](QByteArray& b) { putF(b, Testata + 520, 1e-30f); },
         "la dimensione del carattere dell'oggetto 1 (0,000000000000000000000000000001) non è valida"},
        {"font size a tenth", [](QByteArray& b) { putF(b, Testata + 520, 0.1f); },
         "la dimensione del carattere dell'oggetto 1 (0,1) non è valida"},
        // A font size that is no number is the font size's fault, not the object's place.
        {"font size NaN", [](QByteArray& b) { putF(b, Testata + 520, std::numeric_limits<float>::quiet_NaN()); },
         "la dimensione del carattere dell'oggetto 1 non è valida"},
        {"font size infinite on a picture",
         [](QByteArray& b) { putF(b, img + 520, std::numeric_limits<float>::infinity()); },
         "la dimensione del carattere dell'oggetto 2 non è valida"},
        {"font size 0 on a vertical text",
         [](QByteArray& b) {
             put16(b, Testata, FormaModulo::TestoVerticale);
             putF(b, Testata + 520, 0);
         },
         "la dimensione del carattere dell'oggetto 1"},
    };
    for (const Caso& c : casi) {
        QByteArray b = buono;
        c.guasta(b);
        ErroreModulo e;
        EXPECT_FALSE(LeggiModulo(b, &e).has_value()) << c.nome;
        EXPECT_EQ(e.tipo, ErroreModulo::Tipo::Danneggiato) << c.nome;
        EXPECT_TRUE(e.testo.startsWith(QStringLiteral("Il file del modulo è danneggiato: "))) << c.nome;
        EXPECT_TRUE(e.testo.contains(QString::fromUtf8(c.testo))) << c.nome << ": " << e.testo.toStdString();
    }
}

// Odd but harmless content is read as the readers always did.
TEST(ModuloFile, OddButHarmlessContentIsRead)
{
    QByteArray b = fileValido();
    put16(b, Testata + 574, 1);          // bool stored as 1: true
    put32(b, Testata + Record + 598, 0); // start 0 counts as 1
    b.append("trailing");                // bytes after the pictures are no concern
    const Modulo m = leggi(b);
    ASSERT_EQ(m.Oggetti.size(), 2);
    EXPECT_TRUE(m.Oggetti[0].FontBold);
    EXPECT_EQ(m.immagine(1), QByteArray("LUMO"));

    // The writer still writes a layout without objects (reading refuses it).
    Modulo nessuno;
    EXPECT_EQ(scrivi(nessuno).size(), 30);

    // Values the engine takes, at the edges of what is refused: the widest pen and the last line style
    // of the engine, a font of 1 and of 1000 points, no font on a picture, a kind the engine does not
    // draw beside one it does.
    QByteArray limiti = fileValido();
    put16(limiti, Testata + 518, 1);
    put16(limiti, Testata + 516, 6);
    put16(limiti, Testata + Record + 518, 32767);
    putF(limiti, Testata + 520, 0.51f);
    putF(limiti, Testata + Record + 520, 0);
    const Modulo l = leggi(limiti);
    ASSERT_EQ(l.Oggetti.size(), 2);
    EXPECT_EQ(l.Oggetti[0].BorderStyle, 6);
    EXPECT_EQ(l.Oggetti[0].FontSize, 0.51f);
    putF(limiti, Testata + 520, 1000);
    put16(limiti, Testata + Record, 50);
    EXPECT_EQ(leggi(limiti).Oggetti.value(0).FontSize, 1000.0f);

    // A record changed by the caller is still bounds-checked.
    Modulo cambiato = m;
    cambiato.Oggetti[1].LunghezzaImmagine = std::numeric_limits<qint32>::max();
    EXPECT_EQ(cambiato.immagine(1), std::nullopt);
    EXPECT_EQ(cambiato.immagine(-1), std::nullopt);
}

TEST(ModuloFile, WriterRefusesWhatTheFormatCannotHold)
{
    Modulo troppi;
    troppi.Oggetti.resize(32768);
    ErroreModulo e;
    EXPECT_FALSE(ScriviModulo(troppi, {}, &e).has_value());
    EXPECT_EQ(e.tipo, ErroreModulo::Tipo::NonScrivibile);

    // A picture file whose bytes would make a file larger than any layout, which no reader would open
    // (sparse: nothing is read).
    QTemporaryDir dir;
    QFile enorme(dir.filePath(QStringLiteral("enorme.bmp")));
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly) && enorme.resize(ModuloFile::DimensioneMassima));
    enorme.close();
    Modulo grandi;
    grandi.Oggetti = {immagine(enorme.fileName())};
    e = {};
    EXPECT_FALSE(ScriviModulo(grandi, {}, &e).has_value());
    EXPECT_EQ(e.tipo, ErroreModulo::Tipo::NonScrivibile);
}

TEST(ModuloFile, SaveReplacesTheFileAndReadsFromPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("etichetta.lpp"));
    writeAll(path, QByteArray(5000, 'z')); // an older, longer file
    Modulo m;
    m.Oggetti = {rettangolo()};
    ErroreModulo e;
    ASSERT_TRUE(SalvaModulo(path, m, {}, &e)) << e.testo.toStdString();
    EXPECT_EQ(readAll(path).size(), 636);
    const auto letto = LeggiModuloDaFile(path, &e);
    ASSERT_TRUE(letto.has_value()) << e.testo.toStdString();
    EXPECT_EQ(letto->Oggetti.size(), 1);
    EXPECT_EQ(letto->Contenuto, readAll(path));

    // A folder that does not exist: nothing written, the reason given.
    EXPECT_FALSE(SalvaModulo(dir.filePath(QStringLiteral("manca/x.lpp")), m, {}, &e));
    EXPECT_EQ(e.tipo, ErroreModulo::Tipo::Accesso);
    EXPECT_TRUE(e.testo.startsWith(QStringLiteral("Impossibile salvare il file del modulo"))) << e.testo.toStdString();

    // Missing files, folders and devices are not read.
    for (const QString& p : {dir.filePath(QStringLiteral("manca.lpp")), dir.path(), QStringLiteral("/dev/zero")}) {
        EXPECT_FALSE(LeggiModuloDaFile(p, &e).has_value()) << p.toStdString();
        EXPECT_EQ(e.tipo, ErroreModulo::Tipo::Accesso);
    }
    // A file on disk that is not a layout.
    writeAll(path, "LumoPrintPreview");
    EXPECT_FALSE(LeggiModuloDaFile(path, &e).has_value());
    EXPECT_EQ(e.testo, QStringLiteral("File non riconosciuto"));
}

// A disk that fills up part way through the save: the old layout stays whole and the reason is given.
TEST(ModuloFile, ASaveTheDiskCannotHoldLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Logistica.lpp"));
    const QByteArray vecchio(15180, 'v');
    writeAll(path, vecchio);
    Modulo m;
    OggettoModulo figura = rettangolo();
    figura.Shape = FormaModulo::Immagine;
    figura.PathImmagine = QStringLiteral("logo.bmp");
    m.Oggetti = {rettangolo(), figura};
    ErroreModulo e;
    {
        const LimiteFile disco(4096);
        EXPECT_FALSE(SalvaModulo(path, m, {{1, QByteArray(12000, 'p')}}, &e));
    }
    EXPECT_EQ(e.tipo, ErroreModulo::Tipo::Accesso);
    EXPECT_TRUE(e.testo.contains(QStringLiteral("Logistica.lpp"))) << e.testo.toStdString();
    EXPECT_TRUE(readAll(path) == vecchio);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Logistica.lpp"});
}

// A file larger than any layout is refused by its size, as damage when it carries the magic; one of
// exactly the largest size is read (both sparse: nothing is on disk).
TEST(ModuloFile, AFileLargerThanAnyLayoutIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("enorme.lpp"));
    writeAll(path, fileValido());
    QFile f(path);
    ASSERT_TRUE(f.resize(ModuloFile::DimensioneMassima + 1));
    ErroreModulo e;
    EXPECT_FALSE(LeggiModuloDaFile(path, &e).has_value());
    EXPECT_EQ(e.tipo, ErroreModulo::Tipo::Danneggiato);
    EXPECT_EQ(e.testo, QStringLiteral("Il file del modulo è troppo grande."));

    writeAll(path, QByteArray("NONUNMODULO"));
    ASSERT_TRUE(f.resize(ModuloFile::DimensioneMassima + 1));
    EXPECT_FALSE(LeggiModuloDaFile(path, &e).has_value());
    EXPECT_EQ(e.tipo, ErroreModulo::Tipo::NonRiconosciuto);

    writeAll(path, fileValido());
    ASSERT_TRUE(f.resize(ModuloFile::DimensioneMassima));
    EXPECT_TRUE(LeggiModuloDaFile(path, &e).has_value()) << e.testo.toStdString();
}

TEST(ModuloFile, PlacesThatAreNotMillimetresAreDamage)
{
    // A record whose place or size is NaN, infinite or beyond any paper, or a page size that is not a
    // number, would reach the printer and the designer's page as it stands: the file is refused.
    const auto conOggetto = [](auto modifica) {
        Modulo m;
        m.Testata.NumOggetti = 1;
        m.Testata.Width = 5953;
        m.Testata.Height = 8391;
        OggettoModulo o;
        o.Width = 10;
        o.Height = 10;
        modifica(m, o);
        m.Oggetti.append(o);
        return ScriviModulo(m, {}, nullptr).value();
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const QList<QByteArray> dannosi{
        conOggetto([&](Modulo&, OggettoModulo& o) { o.Left = nan; }),
        conOggetto([&](Modulo&, OggettoModulo& o) { o.Top = -inf; }),
        conOggetto([&](Modulo&, OggettoModulo& o) { o.Width = 2e5f; }),
        conOggetto([&](Modulo&, OggettoModulo& o) { o.FontSize = inf; }),
        conOggetto([&](Modulo& m, OggettoModulo&) { m.Testata.Height = nan; }),
    };
    for (const QByteArray& file : dannosi) {
        ErroreModulo errore;
        EXPECT_FALSE(LeggiModulo(file, &errore).has_value());
        EXPECT_EQ(errore.tipo, ErroreModulo::Tipo::Danneggiato);
        EXPECT_TRUE(errore.testo.startsWith("Il file del modulo è danneggiato")) << errore.testo.toStdString();
    }
    EXPECT_TRUE(LeggiModulo(conOggetto([](Modulo&, OggettoModulo& o) { o.Left = -99999.0f; })).has_value());
}
