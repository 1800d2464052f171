// What a barcode field's data become in its symbol, type by type: the data exactly as the label gives them
// (Code 39 and Royal Mail upper-cased, Codabar framed by its start and stop, EAN and UPC completed by their
// check digit), or the field is refused, naming the character the symbology cannot carry, or the digit
// count, check digit or size it refuses. Nothing is dropped, padded or turned into "?" on the way.

#include "common/StampaQString.h"
#include "print/barcode/SimboloBarcode.h"
#include "print/barcode/TipiBarcode.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. The type number goes into the caption and the value goes into the field's
// slot. The row then expects either the exact symbol data or a refusal for the reason given. Made
// cases fill in only the first four fields.
struct CasoDati
{
    const char* nome;
    // Written into the caption as two digits (6 as "06"). It is also compared with
    // CodiceBarcode::DataMatrix and QrCode to choose the default size.
    int tipo;
    QString dati;        // the value of the field's slot, exactly
    QString atteso;      // the data of the symbol; unused when refused
    // This field alone picks the branch the test takes: an empty reason means the field must be
    // made. So every refusal row has to name a non-empty reason.
    QString motivo = {}; // the reason of the refusal (the encoder's error number may follow); "" when made
    // -1 means "use the default". The rows about 2-D size pass 0 to force the smallest size, which
    // 29 characters of DataMatrix or 40 of QR Code overflow.
    int barra = -1;      // the bar width or 2-D size of the caption; -1: 3 (linear), 9 (2-D, the largest)
};

// Without this printer, gtest would dump the row's raw bytes in failure messages. With it, only
// the case name is shown.
void PrintTo(const CasoDati& c, std::ostream* os)
{
    *os << c.nome;
}

// The fixture holds no state; each row's parameter carries all that the test needs.
class DatiDelSimbolo : public ::testing::TestWithParam<CasoDati>
{
};

// A single test runs every row. Only the last argument of the instantiation turns each row's name
// into the test's name.
TEST_P(DatiDelSimbolo, TheSymbolCarriesExactlyTheDataOrTheFieldIsRefused)
{
    const CasoDati& c = GetParam();
    // 2-D types take a size index where linear types take a bar width. This flag decides which
    // default fills an unset barra.
    const bool duePuntiD = c.tipo == CodiceBarcode::DataMatrix || c.tipo == CodiceBarcode::QrCode;
    // Linear: 15 mm bars of 0.3 mm; 2-D: the largest size, unless the case is about the size.
    const int barra = c.barra >= 0 ? c.barra : duePuntiD ? 9 : 3;
    const QString caption = QStringLiteral("<BC%1%2%30><10>").arg(c.tipo, 2, 10, QLatin1Char('0')).arg(15).arg(barra);
    // The lambda stands in for the label's slot substitution. It swaps the "<10>" placeholder for
    // the row's data, so the data reach the type's filter as a field value and not as caption
    // text.
    const auto esito = SimboloDaCaption(caption, 95,
                                        [&c](const QString& d) { return QString(d).replace("<10>", c.dati); });
    // Made: the symbol's data must equal the expected text exactly. For example, UpcA
    // "03600029145" becomes "036000291452" with its computed check digit, and Ean13Intero keeps
    // the digit it was given.
    if (c.motivo.isEmpty()) {
        ASSERT_TRUE(esito.ok()) << qPrintable(esito.errore.descrizione);
        EXPECT_EQ(esito.valore.dati, c.atteso);
        return;
    }
    // A field that is wrongly accepted prints the data it was made with, which shows what the
    // filter let through.
    ASSERT_FALSE(esito.ok()) << "made as " << qPrintable(esito.valore.dati);
    // Every refusal of data has this number, whichever check refused it. The rows differ only in
    // the text that follows.
    EXPECT_EQ(esito.errore.numero(), 31005);
    // The refusal quotes the data as the slot gave them, before any upper-casing or framing. The
    // type's display name comes first.
    const QString atteso = "Barcode " + NomeTipoBarcode(c.tipo) + ": dati non codificabili \"" + c.dati
                           + "\": " + c.motivo;
    // Whatever is left after the expected prefix. It is empty when the program's own checks
    // refused the data; when the encoder library refused, its error number follows, and never its
    // own wording.
    const QString resto = esito.errore.descrizione.mid(atteso.size());
    // The && short-circuits: if the prefix does not match, resto is never judged. The message then
    // prints the whole description for comparison.
    EXPECT_TRUE(esito.errore.descrizione.startsWith(atteso)
                && (resto.isEmpty() || resto.startsWith(" (codice di errore ")))
        << qPrintable(esito.errore.descrizione);
}

// The character that a "§" in GS1-128 data becomes in the symbol's data, as the Gs1Fnc1 row shows:
// "§10AB§15250630" is carried as Ecirc + "10AB" + Ecirc + "15250630".
const QString Ecirc = QString(QChar(0xCA));

// Builds the reason for one refused character. It holds the quoted character, or "di codice N" for
// a control character as in Code128BTabulazione. The position is counted from 1 in the slot's
// text, leading spaces included: "  4X" refuses "X" at 4. The reason ends with the set the type
// accepts.
QString nonAmmesso(const QString& carattere, int posizione, const QString& accetta)
{
    return QStringLiteral("il carattere %1 in posizione %2 non è ammesso (il codice accetta: %3)")
        .arg(carattere)
        .arg(posizione)
        .arg(accetta);
}

// These texts must match the encoders' own descriptions of their accepted sets character for
// character. Each refusal row compares the whole reason.
const QString Code39Ammessi = QStringLiteral("cifre, lettere A-Z, spazio e - . $ / + %");
const QString Ascii = QStringLiteral("i caratteri ASCII, codici da 0 a 127");
const QString Cifre = QStringLiteral("solo cifre");
// 127 (DEL) is no printable character, but Code 128 B carries it.
const QString Code128BAmmessi = QStringLiteral("i caratteri ASCII stampabili e DEL, codici da 32 a 127");
const QString CodabarAmmessi = QStringLiteral("cifre e - $ : / . + tra i caratteri di inizio e fine A-D");
const QString Latin1 = QStringLiteral("i caratteri dell'alfabeto latino ISO 8859-1");

// The rows cover, type by type, one made case and each kind of refusal. UpcAInteraConSpazi and
// UpcAVuota show that the surrounding spaces of EAN and UPC data are dropped, so a lone space
// counts as no data at all, while QrCodeSpazi keeps them. Ean13Gtin14 shows that a longer digit
// string is refused rather than cut.
INSTANTIATE_TEST_SUITE_P(
    Simbologie, DatiDelSimbolo,
    ::testing::Values(
        // Code 39: upper case, its own characters only.
        CasoDati{"Code39MaiuscoleESoloAmmessi", 0, "abc-1/x", "ABC-1/X"},
        CasoDati{"Code39TieneSimboli", 0, "A$.+% 1", "A$.+% 1"},
        CasoDati{"Code39Underscore", 0, "AB_C", {}, nonAmmesso("\"_\"", 3, Code39Ammessi)},
        CasoDati{"Code39Accentata", 0, u"Caffè"_qs, {}, nonAmmesso(u"\"è\""_qs, 5, Code39Ammessi)},
        CasoDati{"Code39Asterisco", 0, "*ABC*", {}, nonAmmesso("\"*\"", 1, Code39Ammessi)},
        CasoDati{"Code39Virgola", 0, "A,B", {}, nonAmmesso("\",\"", 2, Code39Ammessi)},
        // Full ASCII.
        CasoDati{"Code39ExtendedAscii", 1, "Lotto 1\x01", "Lotto 1\x01"},
        CasoDati{"Code39ExtendedAccentata", 1, u"Caffè"_qs, {}, nonAmmesso(u"\"è\""_qs, 5, Ascii)},
        // Outside Windows-1252 a character once became "?", which these symbologies carry.
        CasoDati{"Code39ExtendedFuoriCodePage", 1, u"ŁÓDŹ"_qs, {}, nonAmmesso(u"\"Ł\""_qs, 1, Ascii)},
        CasoDati{"Code128ASet", 2, u"AB _^\x01"_qs, u"AB _^\x01"_qs},
        CasoDati{"Code128AMinuscola",
                 2,
                 "ABc",
                 {},
                 nonAmmesso("\"c\"", 3, "maiuscole, cifre, punteggiatura e caratteri di controllo, codici da 0 a 95")},
        CasoDati{"Code128AApiceInverso",
                 2,
                 "AB`",
                 {},
                 nonAmmesso("\"`\"", 3, "maiuscole, cifre, punteggiatura e caratteri di controllo, codici da 0 a 95")},
        CasoDati{"Code128BStampabili", 3,
                 "Ab\x7F"
                 "1",
                 "Ab\x7F"
                 "1"},
        CasoDati{"Code128BTabulazione", 3, "A\tB", {}, nonAmmesso("di codice 9", 2, Code128BAmmessi)},
        CasoDati{"Code128BAccentata", 3, u"Caffè"_qs, {}, nonAmmesso(u"\"è\""_qs, 5, Code128BAmmessi)},
        CasoDati{"Code128BFuoriCodePage", 3, u"A→B"_qs, {}, nonAmmesso(u"\"→\""_qs, 2, Code128BAmmessi)},
        CasoDati{"Code128CCifre", 4, "0123456789", "0123456789"},
        CasoDati{"Code128CDispari", 4, "12345", {}, "5 cifre: il codice le codifica a coppie, ne serve un numero pari"},
        CasoDati{"Code128CLettera", 4, "12A34", {}, nonAmmesso("\"A\"", 3, Cifre)},
        CasoDati{"Code128AutoAscii", 5, "Lotto \x02", "Lotto \x02"},
        CasoDati{"Code128AutoAccentiEFuoriCodePage",
                 5,
                 u"Caffè Ørsted ŁÓDŹ straße"_qs,
                 {},
                 nonAmmesso(u"\"è\""_qs, 5, Ascii)},
        CasoDati{"Gs1Fnc1", 6, u"§10AB§15250630"_qs, Ecirc + "10AB" + Ecirc + "15250630"},
        CasoDati{"Gs1Accentata",
                 6,
                 u"§10Lotté"_qs,
                 {},
                 nonAmmesso(u"\"é\""_qs, 8, u"i caratteri ASCII e il separatore \"§\""_qs)},
        CasoDati{"Gs1CifraControlloErrata", 6, u"§0208012345678901"_qs, {}, "cifra di controllo errata"},
        CasoDati{"Gs1LunghezzaErrata", 6, u"§020801234567890"_qs, {}, "lunghezza dei dati non ammessa"},
        CasoDati{"Gs1SsccCifraErrata", 6, u"§00380123450000000017"_qs, {}, "cifra di controllo errata"},
        CasoDati{"Gs1Vuoto", 6, u"§"_qs, {}, "nessun dato da codificare"},
        CasoDati{"Gs1AiSconosciuto", 6, "5512", {}, "identificatore di applicazione (AI) non valido in \"5512\""},
        CasoDati{"Interleaved25Pari", 7, "1234567890", "1234567890"},
        CasoDati{
            "Interleaved25Dispari", 7, "123", {}, "3 cifre: il codice le codifica a coppie, ne serve un numero pari"},
        CasoDati{"Interleaved25Lettera", 7, "12A4", {}, nonAmmesso("\"A\"", 3, Cifre)},
        CasoDati{"Standard25Cifre", 8, "12345", "12345"},
        CasoDati{"Standard25Lettera", 8, "12A45", {}, nonAmmesso("\"A\"", 3, Cifre)},
        CasoDati{"Code93Ascii", 9, "ABC-12 x", "ABC-12 x"},
        CasoDati{"Code93FuoriCodePage", 9, u"ŁÓDŹ"_qs, {}, nonAmmesso(u"\"Ł\""_qs, 1, Ascii)},
        CasoDati{"Code93Accentata", 9, u"é"_qs, {}, nonAmmesso(u"\"é\""_qs, 1, Ascii)},
        CasoDati{"Code11CifreEMeno", 10, "123-45", "123-45"},
        CasoDati{"Code11Lettera", 10, "12A", {}, nonAmmesso("\"A\"", 3, u"cifre e \"-\""_qs)},
        // Codabar: a start and a stop character (A to D) framing the data where the data bring none.
        CasoDati{"CodabarInizioEFine", 11, "123", "A123A"}, CasoDati{"CodabarInizioEFinePropri", 11, "B123C", "B123C"},
        CasoDati{"CodabarFineComeInizio", 11, "D45", "D45D"},
        // Between start and stop, Codabar's own characters: digits and - $ : / . +
        CasoDati{"CodabarMeno", 11, "B12-3C", "B12-3C"},
        CasoDati{"CodabarSegni", 11, "1-2$3:4/5.6+7", "A1-2$3:4/5.6+7A"},
        CasoDati{"CodabarLettera", 11, "B12E3C", {}, nonAmmesso("\"E\"", 4, CodabarAmmessi)},
        CasoDati{"CodabarSpazio", 11, "A1 2B", {}, nonAmmesso("\" \"", 3, CodabarAmmessi)},
        CasoDati{"CodabarMinuscola", 11, "a1", {}, nonAmmesso("\"a\"", 1, CodabarAmmessi)},
        CasoDati{"CodabarVuoto", 11, "", {}, "nessun dato da codificare"}, CasoDati{"MsiCifre", 12, "12345", "12345"},
        CasoDati{"MsiLettera", 12, "12A", {}, nonAmmesso("\"A\"", 3, Cifre)},
        // EAN and UPC: the data and their check digit, never zeros to make up the length.
        CasoDati{"UpcA", 13, "03600029145", "036000291452"},
        CasoDati{"UpcAInteraConSpazi", 13, " 036000291452 ", "036000291452"},
        CasoDati{
            "UpcACorta", 13, "0360002914", {}, "10 cifre: il codice ne accetta 11, o 12 con la cifra di controllo"},
        CasoDati{"UpcAVuota", 13, " ", {}, "nessun dato da codificare"},
        CasoDati{"UpcALettere", 13, "ABC", {}, nonAmmesso("\"A\"", 1, Cifre)},
        CasoDati{"UpcACifraErrata", 13, "036000291453", {}, "cifra di controllo errata"},
        CasoDati{"UpcESistemaZero", 14, "0123456", "0123456"}, CasoDati{"UpcESistemaUno", 14, "1234567", "1234567"},
        CasoDati{"UpcESistemaOtto", 14, "8123456", {}, nonAmmesso("\"8\"", 1, "0 o 1 come prima cifra, poi cifre")},
        CasoDati{"UpcEMeno", 14, "1-23456", {}, nonAmmesso("\"-\"", 2, "0 o 1 come prima cifra, poi cifre")},
        CasoDati{"UpcECorta", 14, "123456", {}, "6 cifre: il codice ne accetta 7, o 8 con la cifra di controllo"},
        CasoDati{
            "UpcETroppoLunga", 14, "0123456789", {}, "10 cifre: il codice ne accetta 7, o 8 con la cifra di controllo"},
        CasoDati{"Ean13", 15, "400638133393", "4006381333931"},
        CasoDati{"Ean13Intero", 15, "4006381333931", "4006381333931"},
        CasoDati{"Ean13Corto", 15, "12345", {}, "5 cifre: il codice ne accetta 12, o 13 con la cifra di controllo"},
        CasoDati{"Ean13Lettera", 15, "40063813339X", {}, nonAmmesso("\"X\"", 12, Cifre)},
        CasoDati{"Ean13LetteraDopoSpazi", 15, "  4X", {}, nonAmmesso("\"X\"", 4, Cifre)},
        CasoDati{"Ean13CifraErrata", 15, "4006381333937", {}, "cifra di controllo errata"},
        CasoDati{"Ean13Gtin14",
                 15,
                 "08001234567897",
                 {},
                 "14 cifre: il codice ne accetta 12, o 13 con la cifra di controllo"},
        CasoDati{"Ean8", 16, "9638507", "96385074"},
        CasoDati{"Ean8CifraErrata", 16, "34000028", {}, "cifra di controllo errata"},
        CasoDati{"IntelligentMail", 17, "01234567094987654321", "01234567094987654321"},
        CasoDati{"IntelligentMailLettera", 17, "0123456709498765432A", {}, nonAmmesso("\"A\"", 20, Cifre)},
        CasoDati{"IntelligentMailCorto", 17, "123", {}, "lunghezza dei dati non ammessa"},
        CasoDati{"PostNet", 18, "12345", "12345"},
        CasoDati{"PostNetSpazio", 18, "12 345", {}, nonAmmesso("\" \"", 3, Cifre)},
        CasoDati{"PostNetLunghezzaNonStandard", 18, "1234", {}, "lunghezza dei dati non ammessa"},
        CasoDati{"RoyalMailMaiuscole", 19, "sn34rd1a", "SN34RD1A"},
        CasoDati{"RoyalMailMeno", 19, "SN-34", {}, nonAmmesso("\"-\"", 3, "lettere A-Z e cifre")},
        // 2-D: DataMatrix carries the Latin alphabet of ISO 8859-1, QR Code any text (UTF-8).
        CasoDati{"DataMatrixLatino", 21, u"Caffè 20°C Ørsted"_qs, u"Caffè 20°C Ørsted"_qs},
        CasoDati{"DataMatrixCirillico", 21, u"Пассата"_qs, {}, nonAmmesso(u"\"П\""_qs, 1, Latin1)},
        CasoDati{"DataMatrixEuro", 21, u"5 €"_qs, {}, nonAmmesso(u"\"€\""_qs, 3, Latin1)},
        CasoDati{"DataMatrixTroppoPerLaDimensione",
                 21,
                 "HELLO WORLD HELLO WORLD HELLO",
                 {},
                 "troppi dati per la dimensione del simbolo",
                 0},
        CasoDati{"QrCodeOgniTesto", 22, u"Пассата 番茄"_qs, u"Пассата 番茄"_qs},
        CasoDati{"QrCodeFuoriDalPianoBase", 22, u"Passata 🍅 €"_qs, u"Passata 🍅 €"_qs},
        CasoDati{"QrTroppoPerLaDimensione",
                 22,
                 QString(40, QLatin1Char('x')),
                 {},
                 "troppi dati per la dimensione del simbolo",
                 0},
        CasoDati{"QrCodeSpazi", 22, " <x> ", " <x> "}),
    [](const ::testing::TestParamInfo<CasoDati>& info) { return std::string(info.param.nome); });

} // namespace
