#pragma once
// Lets GoogleTest show a QString (and an optional one) as text in a failure message.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& testo, std::ostream* os)
{
    *os << '"' << testo.toStdString() << '"';
}
