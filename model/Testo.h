#pragma once
// Text and number conventions shared by the whole program.

#include <QString>
#include <QtGlobal>

// The number a text begins with: leading blanks skipped, an optional sign, digits, "." and decimals;
// blanks between the digits are ignored. 0 when the text does not begin with a number ("12,5" gives 12).
double ValoreNumerico(const QString& testo);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). NaN gives 0 and values
// beyond +/-9e15 (infinities included) give +/-9e15.
qint64 ArrotondaPari(double valore);

// Blanks (U+0020 only) removed at both ends; tabs and other white space stay.
QString TrimSpazi(const QString& testo);

// A character's code as Unicode writes it: "U+0939", at least four hexadecimal digits in capitals.
QString CodiceCarattere(char32_t carattere);

// A text as a message quotes it for the operator: each character that shows nothing on screen (a
// control such as a bell or a tab, a format mark such as a zero-width space, a space other than the blank,
// a code point that is no character) written as its code, "12<U+0007>" for "12" and a bell, so that the
// operator sees what the box holds. Other characters, the blank included, stay as they are.
QString TestoLeggibile(const QString& testo);

// Makes a text safe between the apostrophes of a quoted criterion: each ' becomes "' & chr(39) & '",
// the result is trimmed, and an empty result becomes one blank. Changes the caller's variable.
// The program never builds SQL from it (values are bound): it keeps the criterion text that other
// parts of the program show or compare.
void ProteggiApici(QString& testo);

// True when every character is a digit 0 to 9 (an empty text too).
bool SoloCifre(const QString& testo);

// Formats a whole number with at least `cifre` digits, zeros in front ("000000" style).
QString FormatoZeri(qint64 valore, int cifre);
