#include "FormatoNumeri.h"

#include "model/Testo.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The digits of a non-negative finite number as the platform shows a double: 15 significant digits,
// which drop the binary noise of a typed or computed number (2.675 is 2.675, 1.15 x 3 is 3.45).
void cifreDecimali(double valore, QString& intere, QString& decimali)
{
    constexpr int Significative = 15;
    char buffer[64];
    const auto fine =
        std::to_chars(buffer, buffer + sizeof buffer, valore, std::chars_format::scientific, Significative - 1).ptr;
    const QString testo = QString::fromLatin1(buffer, fine - buffer); // d.dddddddddddddde+XX
    const qsizetype e = testo.indexOf(QLatin1Char('e'));
    const QString cifre = testo.left(1) + testo.mid(2, e - 2);
    // Where the decimal point falls in the digits.
    const int punto = testo.mid(e + 1).toInt() + 1;
    if (punto <= 0) {
        intere = QStringLiteral("0");
        decimali = QString(-punto, QLatin1Char('0')) + cifre;
    } else if (punto >= cifre.size()) {
        intere = cifre + QString(punto - cifre.size(), QLatin1Char('0'));
        decimali.clear();
    } else {
        intere = cifre.left(punto);
        decimali = cifre.mid(punto);
    }
    while (decimali.endsWith(QLatin1Char('0')))
        decimali.chop(1);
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

// Rounds the digits to `n` decimals, halves away from zero (the digits are the number's magnitude).
void arrotonda(QString& intere, QString& decimali, int n)
{
    if (decimali.size() <= n) {
        decimali = decimali.leftJustified(n, QLatin1Char('0'));
        return;
    }
    const bool su = decimali.at(n) >= QLatin1Char('5');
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

QString FormatoCifre(double valore, int cifre)
{
    return FormatoMaschera(valore, QString(std::max(cifre, 0), QLatin1Char('0')), QLocale::c());
}

std::optional<double> LeggiNumeroRegionale(const QString& testo, const QLocale& locale)
{
    const QString pulito = TrimSpazi(testo);
    if (pulito.isEmpty())
        return 0.0;
    // The locale's reader takes more than an operator writes (an exponent, as 1e3 for 1000): only a
    // sign, digits and the separators go through to it.
    qsizetype i = 0;
    // Takes `parte` at the reading position, when it stands there.
    const auto prendi = [&pulito, &i](const QString& parte) {
        if (parte.isEmpty() || !QStringView(pulito).mid(i).startsWith(parte))
            return false;
        i += parte.size();
        return true;
    };
    if (!prendi(locale.negativeSign()))
        prendi(locale.positiveSign());
    while (i < pulito.size()) {
        if (pulito.at(i) >= QLatin1Char('0') && pulito.at(i) <= QLatin1Char('9'))
            ++i;
        else if (!prendi(locale.decimalPoint()) && !prendi(locale.groupSeparator()))
            return std::nullopt;
    }
    bool ok = false;
    const double valore = locale.toDouble(pulito, &ok);
    if (!ok || !std::isfinite(valore))
        return std::nullopt;
    return valore;
}

std::optional<qint64> LeggiNumeroIntero(const QString& testo, const QLocale& locale)
{
    constexpr double Limite = 9e15;
    if (const QString decimale = locale.decimalPoint(); !decimale.isEmpty() && testo.contains(decimale))
        return std::nullopt;
    const std::optional<double> valore = LeggiNumeroRegionale(testo, locale);
    if (!valore || std::fabs(*valore) > Limite || *valore != std::trunc(*valore))
        return std::nullopt;
    return static_cast<qint64>(*valore);
}

bool ConFrazione(const QString& testo, const QLocale& locale)
{
    const auto frazione = [](double v) { return std::isfinite(v) && v != std::trunc(v); };
    const std::optional<double> regionale = LeggiNumeroRegionale(testo, locale);
    return frazione(ValoreNumerico(TrimSpazi(testo))) || (regionale && frazione(*regionale));
}

QString TestoVariante(double valore)
{
    return FormatoMaschera(valore, valore < 0 ? QStringLiteral("#0") : QStringLiteral("00"), QLocale::c());
}

QString TestoNumeroRegionale(double valore, const QLocale& locale)
{
    if (!std::isfinite(valore))
        return {};
    QLocale senzaGruppi = locale;
    senzaGruppi.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // A zero with its sign would show as "-0".
    return senzaGruppi.toString(valore == 0 ? 0.0 : valore, 'f', QLocale::FloatingPointShortest);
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
