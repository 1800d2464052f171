#pragma once
// Code 128 held in one code set from start to stop: set A (upper case, digits, punctuation and the
// control characters) or set C (pairs of digits). The general Code 128 encoders choose their sets
// themselves; a field of type Code128 A or C must keep the set it names.

#include "ErroreBarcode.h"

#include <QByteArray>
#include <QList>

enum class SetCode128 { A, C };

// The symbol's modules from the start character to the end of the stop character, true for a bar:
// start, one symbol character per data character (set A) or per pair of digits (set C), the modulo-103
// check character, stop. `dati` are Windows-1252 bytes. Refused (DatiNonValidi, the reason alone as
// description) when empty, or when a byte is outside the set (set A: codes 0-95; set C: digits, an even
// number of them).
EsitoBarcode<QList<bool>> CodificaCode128(const QByteArray& dati, SetCode128 set);
