/*
 * Implements the text and number helpers declared in Testo.h. They share no state: TestoLeggibile
 * relies on senzaSegno and CodiceCarattere, and ProteggiApici trims with TrimSpazi.
 */
#include "Testo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

double ValoreNumerico(const QString& testo)
{
    // Gather what the number is made of (sign, digits, one point; blanks between them ignored) and
    // read it in one go, so that "0.285" is the same double as any other reading of it.
    std::string numero;
    numero.reserve(static_cast<std::size_t>(testo.size()));
    const qsizetype n = testo.size();
    qsizetype i = 0;
    while (i < n && testo.at(i) == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    // Only one sign is read, before any digit, so "--5" reaches the loop at a second '-', stops at
    // once and gives 0.
    if (i < n && (testo.at(i) == QLatin1Char('-') || testo.at(i) == QLatin1Char('+'))) {
        negativo = testo.at(i) == QLatin1Char('-');
        ++i;
    }
    bool punto = false;
    for (; i < n; ++i) {
        const QChar c = testo.at(i);
        if (c == QLatin1Char(' '))
            continue;
        // A second point ends the number like any other non-digit: "1.2.3" reads as 1.2.
        if (c == QLatin1Char('.') && !punto) {
            punto = true;
            numero.push_back('.');
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        numero.push_back(static_cast<char>(c.unicode()));
    }
    if (numero.empty() || numero == ".")
        return 0;
    // A lone leading point gets a zero in front, so ".5" is parsed as "0.5".
    if (numero.front() == '.')
        numero.insert(numero.begin(), '0');
    double valore = 0;
    const auto [fine, esito] = std::from_chars(numero.data(), numero.data() + numero.size(), valore);
    Q_UNUSED(fine);
    // A value whose magnitude is too large for a double reads as infinity, which ArrotondaPari
    // later clamps to 9e15.
    if (esito == std::errc::result_out_of_range)
        valore = HUGE_VAL;
    return negativo ? -valore : valore;
}

qint64 ArrotondaPari(double valore)
{
    // Saturates instead of overflowing: whatever a file or a table holds, the result is a whole number
    // that still leaves room to count on from it.
    constexpr double Limite = 9e15;
    if (std::isnan(valore))
        return 0;
    // Clamping first keeps the cast within qint64 range. nearbyint follows the current rounding
    // mode, which by default sends halves to the even neighbour.
    return static_cast<qint64>(std::nearbyint(std::clamp(valore, -Limite, Limite)));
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

namespace {

bool senzaSegno(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        // The ordinary blank counts as visible. Any other space, such as a no-break space, is
        // shown as its code.
        return c != U' ';
    default:
        return false;
    }
}

} // namespace

QString CodiceCarattere(char32_t carattere)
{
    return QStringLiteral("U+") + QString::number(quint32(carattere), 16).toUpper().rightJustified(4, u'0');
}

QString TestoLeggibile(const QString& testo)
{
    QString leggibile;
    leggibile.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        char32_t c = testo.at(i).unicode();
        qsizetype unita = 1;
        // A valid surrogate pair is treated as one code point and copied or coded whole. An
        // unpaired surrogate is categorised as Other_Surrogate and shown as its code.
        if (QChar::isHighSurrogate(c) && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(testo.at(i), testo.at(i + 1));
            unita = 2;
        }
        if (senzaSegno(c))
            leggibile += QLatin1Char('<') + CodiceCarattere(c) + QLatin1Char('>');
        else
            leggibile += QStringView(testo).mid(i, unita);
        // This steps past the low surrogate already consumed with its pair.
        i += unita - 1;
    }
    return leggibile;
}

bool SoloCifre(const QString& testo)
{
    return std::all_of(testo.cbegin(), testo.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString FormatoZeri(qint64 valore, int cifre)
{
    // The sign goes before the zeros and is not counted in `cifre`: FormatoZeri(-42, 5) gives
    // "-00042".
    if (valore < 0)
        return QLatin1Char('-') + QString::number(-valore).rightJustified(cifre, QLatin1Char('0'));
    return QString::number(valore).rightJustified(cifre, QLatin1Char('0'));
}
