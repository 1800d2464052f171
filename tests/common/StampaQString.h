#pragma once
// Lets GoogleTest show a QString, an optional one and a list of them as text in a failure message.

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& testo, std::ostream* os)
{
    *os << '"' << testo.toStdString() << '"';
}

inline void PrintTo(const QStringList& lista, std::ostream* os)
{
    *os << '{';
    for (const QString& t : lista)
        *os << " \"" << t.toStdString() << '"';
    *os << " }";
}
