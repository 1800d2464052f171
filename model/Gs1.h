#pragma once
// GS1 check digits (GTIN-14 and SSCC) and the composition of an SSCC from a numerator and a serial.

#include <QString>
#include <optional>

// Replace or append the GS1 modulo-10 check digit in place. The text is trimmed of blanks; a text of
// exactly n + 1 characters loses its last character first (n = 13 for a GTIN-14, 17 for an SSCC);
// non-digits and positions past the end count as 0; the digit is appended to what remains.
// A code is valid when it comes back unchanged.
void CalcolaCheckITF(QString& codice);
void CalcolaCheckSSCC(QString& codice);

// The GS1 modulo-10 check digit (0-9) of the data digits before it: weights 3 and 1 alternating from
// the rightmost character, which weighs 3; a character that is not a digit counts as 0.
int CifraControlloGs1(const QString& dati);

// True when the text is exactly `lunghezza` digits with a correct GS1 check digit.
bool CodiceGs1Valido(const QString& codice, int lunghezza);

// The serial after `ultimo`: ultimo + 1, and 1 once the six digits are exhausted (999999 -> 1).
// A stored value outside 0..999999 also restarts at 1, so a serial never grows past six digits.
int ProssimoSeriale(qint64 ultimo);

// The fixed parts of an SSCC as a numerator stores them.
struct PartiSSCC
{
    QString Fisso;   // extension digit, 1
    QString Nazione; // 2 digits
    QString Azienda; // 5 digits
    QString Differ;  // station, 3 digits
};

// The SSCC of a serial: Fisso, Nazione, Azienda, Differ, the serial as six digits, check digit.
// Refuses (with an Italian text in `errore`) parts that are not all digits of exactly the widths above,
// and a serial outside 1..999999: such parts would give a code that is not an SSCC.
struct RisultatoSSCC
{
    QString sscc;   // 18 digits when ok()
    QString errore; // empty when ok()
    bool ok() const { return errore.isEmpty(); }
};
RisultatoSSCC ComponiSSCC(const PartiSSCC& parti, int seriale);

// The joining itself, without checks: the four parts and the serial's text as given, in this order,
// completed by CalcolaCheckSSCC. ComponiSSCC joins here once it has checked the pieces; the numerator
// form's example SSCC joins here what its boxes show, so the example and the print run never differ in
// how a code is put together.
QString UnisciSSCC(const PartiSSCC& parti, const QString& seriale);
