#pragma once
// GS1-128 data as a layout carries it - Application Identifiers and their data in one string, with
// the FNC1 mark "Ê" after a variable-length element that another element follows, and optionally one
// in front - turned into the bracketed form that the GS1 encoder validates: "[02]...[37]...[10]...".

#include "ErroreBarcode.h"

#include <QString>

// Splits the element string at its FNC1 marks, and each piece into elements: an AI (2, 3 or 4 digits,
// by its first two digits), then its data: the predefined length of that AI (00: 18, 01-04: 14 or 16,
// 11-19: 6, 20: 2, 31-36: 6, 41: 13 characters) or, for any other AI, everything up to the next mark.
// Refused (DatiNonValidi, with the reason alone as description) when there is no element, an AI is not
// one the GS1 tables assign, two AIs are a pair GS1 forbids in one element string ((01) with (02), (37)
// or (255); one measure in two decimals, such as (3100) with (3101)), or the data hold "[" or "]".
// Lengths, check digits and characters are left to the encoder to check.
EsitoBarcode<QString> ElementiGs1ConParentesi(const QString& dati);
