#include "Testo.h"

#include <cmath>

double ValoreNumerico(const QString& testo)
{
    const qsizetype n = testo.size();
    qsizetype i = 0;
    auto saltaSpazi = [&] {
        while (i < n && testo.at(i) == QLatin1Char(' '))
            ++i;
    };
    saltaSpazi();
    bool negativo = false;
    if (i < n && (testo.at(i) == QLatin1Char('-') || testo.at(i) == QLatin1Char('+'))) {
        negativo = testo.at(i) == QLatin1Char('-');
        ++i;
    }
    double valore = 0;
    double scala = 0; // 0 while reading the whole part, then 0.1, 0.01, ...
    for (; i < n; ++i) {
        const QChar c = testo.at(i);
        if (c == QLatin1Char(' '))
            continue;
        if (c == QLatin1Char('.') && scala == 0) {
            scala = 0.1;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int cifra = c.unicode() - '0';
        if (scala == 0) {
            valore = valore * 10 + cifra;
        } else {
            valore += cifra * scala;
            scala /= 10;
        }
    }
    return negativo ? -valore : valore;
}

qint64 ArrotondaPari(double valore)
{
    return static_cast<qint64>(std::nearbyint(valore));
}

QString TrimSpazi(const QString& testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' '))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

void ProteggiApici(QString& testo)
{
    QString nuovo;
    nuovo.reserve(testo.size());
    for (const QChar c : std::as_const(testo)) {
        if (c == QLatin1Char('\''))
            nuovo += QStringLiteral("' & chr(39) & '");
        else
            nuovo += c;
    }
    nuovo = TrimSpazi(nuovo);
    if (nuovo.isEmpty())
        nuovo = QStringLiteral(" ");
    testo = nuovo;
}

QString FormatoZeri(qint64 valore, int cifre)
{
    if (valore < 0)
        return QLatin1Char('-') + QString::number(-valore).rightJustified(cifre, QLatin1Char('0'));
    return QString::number(valore).rightJustified(cifre, QLatin1Char('0'));
}
