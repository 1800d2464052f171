#pragma once
// Numbers as the labels and the print forms show them: picture masks ("###,##0", "0000.00") under the
// regional settings, the reading of a number typed with the regional separators, and the 6-digit
// measures of GS1 weight and volume data.

#include <QLocale>
#include <QString>
#include <optional>

// Formats a number with a picture mask: "0" a digit always shown, "#" a digit shown only when needed,
// "," anywhere in the whole part groups thousands with the locale's group separator, "." places the
// locale's decimal separator. Whole digits beyond the mask are all shown ("###000" gives 1200 for 1200).
// The value is rounded to the decimals shown, halves away from zero, as the platform's number
// formatting does (12,5 with "###0" is 13, -2,5 is -3), on the number as the platform shows a double,
// 15 significant digits (2,675 to two decimals is 2,68, although the double lies just below). Whole
// numbers taken inside computations keep their own rule, halves to even. A value that rounds to zero
// has no minus sign. Not finite: an empty text.
QString FormatoMaschera(double valore, QStringView maschera, const QLocale& locale = QLocale());

// A number through a mask of `cifre` zeros ("00", "000000"), as boxes and the status bar show whole
// numbers: rounded as any mask rounds, every digit kept when wider, no separators.
QString FormatoCifre(double valore, int cifre);

// A variant as its box of two characters shows it: two digits ("05"), and a negative one without the
// leading zero ("-5", not "-05", which the box would cut to "-0"), so that the check that refuses a
// negative variant sees it, and the operator reads the value that is refused.
QString TestoVariante(double valore);

// A text read as a number under the regional settings, with their decimal and group separators
// ("1.200,5" is 1200.5 in Italian). The text is trimmed of blanks; a blank text reads as 0 (an empty
// weight or volume box). Only what an operator writes is a number: an optional sign, digits, the
// decimal separator and group separators; an exponent ("1e3"), a hexadecimal number, an infinite or
// undefined one cannot be read: no value. A group separator in the wrong place is not a number ("12.5"
// in Italian), rather than a guess at what was meant.
std::optional<double> LeggiNumeroRegionale(const QString& testo, const QLocale& locale = QLocale());

// A count typed in a box: a whole number as LeggiNumeroRegionale reads it ("12", "1.200", "-2"), written
// without a decimal separator. No value for a text that is no number or holds a decimal separator
// ("1,5", "2,0", "2,": a count with a fraction, or one cut short by its box), or a number beyond
// +/-9e15. A blank text reads as 0.
std::optional<qint64> LeggiNumeroIntero(const QString& testo, const QLocale& locale = QLocale());

// Whether a count typed in a box holds a fraction, read either way the forms read numbers: its leading
// number ("12.5") or the number under the regional settings ("12,5" in Italian). "12", "12,0", "12 pz"
// and a text that is no number hold none.
bool ConFrazione(const QString& testo, const QLocale& locale = QLocale());

// A number as a box shows it for LeggiNumeroRegionale to read back the very same value: every decimal
// it holds (the shortest text that gives the same number), the locale's decimal separator, no group
// separator ("600,5" and "1234" in Italian). Not finite: an empty text.
QString TestoNumeroRegionale(double valore, const QLocale& locale = QLocale());

// The 6-digit measure of GS1 weight and volume data: the value through a mask of `decimali` decimals (0 to 3)
// and written as six digits with the decimals implied (12 with 1 decimal is 000120).
// No value when the value is negative or does not fit six digits (1000 with 3 decimals): such a slot
// must stay empty rather than carry a wrong measure.
std::optional<QString> MisuraSeiCifre(double valore, int decimali, const QLocale& locale = QLocale());
