#include "FormatoNumeri.h"

#include "model/Testo.h"

#include <charconv>
#include <cmath>

namespace {

// The digits of a non-negative finite number in its shortest decimal form, which gives back the same
// double when read: the number as the operator typed it, free of binary noise (2.675 stays 2.675).
void cifreDecimali(double valore, QString& intere, QString& decimali)
{
    char buffer[512]; // the longest fixed form of a double (a subnormal) is about 330 characters
    const auto fine = std::to_chars(buffer, buffer + sizeof buffer, valore, std::chars_format::fixed).ptr;
    const QString testo = QString::fromLatin1(buffer, fine - buffer);
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    intere = punto < 0 ? testo : testo.left(punto);
    decimali = punto < 0 ? QString() : testo.mid(punto + 1);
}

// Adds one unit of the last digit to the digit string, carrying to the left.
void aggiungiUno(QString& cifre)
{
    for (qsizetype i = cifre.size() - 1; i >= 0; --i) {
        if (cifre[i] != QLatin1Char('9')) {
            cifre[i] = QChar(cifre[i].unicode() + 1);
            return;
        }
        cifre[i] = QLatin1Char('0');
    }
    cifre.prepend(QLatin1Char('1'));
}

// Rounds the digits to `n` decimals, halves to the even digit.
void arrotonda(QString& intere, QString& decimali, int n)
{
    if (decimali.size() <= n) {
        decimali = decimali.leftJustified(n, QLatin1Char('0'));
        return;
    }
    const QChar prima = decimali.at(n);
    bool resto = false;
    for (qsizetype i = n + 1; i < decimali.size(); ++i)
        resto = resto || decimali.at(i) != QLatin1Char('0');
    bool su = prima > QLatin1Char('5') || (prima == QLatin1Char('5') && resto);
    if (prima == QLatin1Char('5') && !resto) {
        const QChar ultima = n > 0 ? decimali.at(n - 1) : (intere.isEmpty() ? QLatin1Char('0') : intere.back());
        su = (ultima.unicode() - '0') % 2 == 1;
    }
    decimali.truncate(n);
    if (su) {
        QString tutte = intere + decimali;
        aggiungiUno(tutte);
        intere = tutte.left(tutte.size() - n);
        decimali = tutte.right(n);
    }
}

} // namespace

QString FormatoMaschera(double valore, QStringView maschera, const QLocale& locale)
{
    if (!std::isfinite(valore))
        return {};

    const qsizetype punto = maschera.indexOf(QLatin1Char('.'));
    const QStringView parteIntera = punto < 0 ? maschera : maschera.left(punto);
    const QStringView parteDecimale = punto < 0 ? QStringView() : maschera.mid(punto + 1);
    const int minimoIntere = static_cast<int>(parteIntera.count(QLatin1Char('0')));
    const bool raggruppa = parteIntera.contains(QLatin1Char(','));
    const int massimoDecimali = static_cast<int>(parteDecimale.count(QLatin1Char('0'))
                                                 + parteDecimale.count(QLatin1Char('#')));
    const int minimoDecimali = static_cast<int>(parteDecimale.count(QLatin1Char('0')));

    QString intere, decimali;
    cifreDecimali(std::fabs(valore), intere, decimali);
    arrotonda(intere, decimali, massimoDecimali);
    while (decimali.size() > minimoDecimali && decimali.endsWith(QLatin1Char('0')))
        decimali.chop(1);

    qsizetype zeri = 0;
    while (zeri < intere.size() && intere.at(zeri) == QLatin1Char('0'))
        ++zeri;
    intere.remove(0, zeri);
    bool nullo = intere.isEmpty();
    for (const QChar c : std::as_const(decimali))
        nullo = nullo && c == QLatin1Char('0');
    if (intere.size() < minimoIntere)
        intere = intere.rightJustified(minimoIntere, QLatin1Char('0'));

    if (raggruppa) {
        const QString separatore = locale.groupSeparator();
        for (qsizetype i = intere.size() - 3; i > 0; i -= 3)
            intere.insert(i, separatore);
    }

    QString risultato;
    if (valore < 0 && !nullo)
        risultato = locale.negativeSign();
    risultato += intere;
    if (!decimali.isEmpty())
        risultato += locale.decimalPoint() + decimali;
    return risultato;
}

std::optional<double> LeggiNumeroRegionale(const QString& testo, const QLocale& locale)
{
    const QString pulito = TrimSpazi(testo);
    if (pulito.isEmpty())
        return 0.0;
    bool ok = false;
    const double valore = locale.toDouble(pulito, &ok);
    if (!ok || !std::isfinite(valore))
        return std::nullopt;
    return valore;
}

std::optional<QString> MisuraSeiCifre(double valore, int decimali, const QLocale& locale)
{
    if (!(valore >= 0) || decimali < 0 || decimali > 3)
        return std::nullopt;
    const int intere = 6 - decimali;
    QString maschera(intere, QLatin1Char('0'));
    if (decimali > 0)
        maschera += QLatin1Char('.') + QString(decimali, QLatin1Char('0'));
    const QString testo = FormatoMaschera(valore, maschera, locale);
    const QString separatore = decimali > 0 ? locale.decimalPoint() : QString();
    if (testo.size() != 6 + separatore.size() || testo.mid(intere, separatore.size()) != separatore)
        return std::nullopt;
    const QString misura = testo.left(intere) + testo.mid(intere + separatore.size());
    for (const QChar c : misura) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return misura;
}
