#pragma once
// GTIN codes for tests and benchmarks: a valid code is built with the program's own check digit, since
// what these callers test is the look-up, not the digit (tests/model/Gs1Test.cpp checks the digit
// against known codes).

#include "model/Gs1.h"

#include <QString>

namespace testsupport {

// A valid GTIN-14 (or, from 12 digits, GTIN-13) from its data digits.
inline QString gtin14(const QString& dati)
{
    return dati + QString::number(CifraControlloGs1(dati));
}

// The code with its last digit (the check digit) changed: a GTIN that is no longer valid.
inline QString sbagliato(const QString& codice)
{
    QString s = codice;
    s[s.size() - 1] = QChar('0' + (s.back().digitValue() + 1) % 10);
    return s;
}

} // namespace testsupport
