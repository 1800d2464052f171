#include "DatiGs1.h"

#include "FiltroBarcode.h"

#include <QStringList>

namespace {

// Digits of an AI by its first two digits; 0 where the GS1 tables assign no AI.
int cifreAI(int primeDue)
{
    if (primeDue <= 22 || primeDue == 30 || primeDue == 37 || primeDue >= 90)
        return 2;
    if ((primeDue >= 23 && primeDue <= 25) || (primeDue >= 40 && primeDue <= 42) || primeDue == 71)
        return 3;
    if ((primeDue >= 31 && primeDue <= 36) || primeDue == 39 || primeDue == 43 || primeDue == 70 || primeDue == 72
        || (primeDue >= 80 && primeDue <= 82))
        return 4;
    return 0;
}

// Data characters of the AIs with a predefined length (no FNC1 follows them); 0 for variable length.
int lunghezzaPredefinita(int primeDue)
{
    switch (primeDue) {
    case 0:
        return 18;
    case 1:
    case 2:
    case 3:
        return 14;
    case 4:
        return 16;
    case 20:
        return 2;
    case 41:
        return 13;
    default:
        break;
    }
    if (primeDue >= 11 && primeDue <= 19)
        return 6;
    if (primeDue >= 31 && primeDue <= 36)
        return 6;
    return 0;
}

bool cifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

EsitoBarcode<QString> rifiuto(const QString& motivo)
{
    return EsitoBarcode<QString>::fallito(CodiceErroreBarcode::DatiNonValidi, motivo);
}

// Two AIs that GS1 forbids in one element string: the GTIN of a trade item with the GTIN of the items
// a logistic unit contains, or with their count, or with a coupon's number; and one measure given twice
// with other decimals (3100 and 3101, both the net weight in kg). A repeated AI is not a pair.
bool coppiaVietata(const QString& a, const QString& b)
{
    if (a == b)
        return false;
    static const QStringList conGtin{QStringLiteral("02"), QStringLiteral("37"), QStringLiteral("255")};
    if ((a == QLatin1String("01") && conGtin.contains(b)) || (b == QLatin1String("01") && conGtin.contains(a)))
        return true;
    const auto misura = [](const QString& ai) {
        return ai.size() == 4 && ai.at(0) == QLatin1Char('3') && ai.at(1) >= QLatin1Char('1')
               && ai.at(1) <= QLatin1Char('6');
    };
    return misura(a) && misura(b) && a.left(3) == b.left(3);
}

} // namespace

EsitoBarcode<QString> ElementiGs1ConParentesi(const QString& dati)
{
    if (dati.contains(QLatin1Char('[')) || dati.contains(QLatin1Char(']')))
        return rifiuto(QStringLiteral("i caratteri \"[\" e \"]\" non sono ammessi"));

    QString risultato;
    QStringList ais;
    const QStringList pezzi = dati.split(QChar(MarcaFnc1), Qt::SkipEmptyParts);
    for (const QString& pezzo : pezzi) {
        qsizetype i = 0;
        while (i < pezzo.size()) {
            if (i + 2 > pezzo.size() || !cifra(pezzo.at(i)) || !cifra(pezzo.at(i + 1)))
                return rifiuto(
                    QStringLiteral("identificatore di applicazione (AI) non valido in \"%1\"").arg(pezzo.mid(i)));
            const int primeDue = (pezzo.at(i).unicode() - '0') * 10 + (pezzo.at(i + 1).unicode() - '0');
            const int cifre = cifreAI(primeDue);
            bool aiCompleto = cifre > 0 && i + cifre <= pezzo.size();
            for (int k = 2; aiCompleto && k < cifre; ++k)
                aiCompleto = cifra(pezzo.at(i + k));
            if (!aiCompleto)
                return rifiuto(
                    QStringLiteral("identificatore di applicazione (AI) non valido in \"%1\"").arg(pezzo.mid(i)));
            const QString ai = pezzo.mid(i, cifre);
            for (const QString& prima : std::as_const(ais)) {
                if (coppiaVietata(prima, ai))
                    return rifiuto(
                        QStringLiteral("gli AI (%1) e (%2) non possono stare nello stesso codice").arg(prima, ai));
            }
            ais.append(ai);
            i += cifre;
            const int fissa = lunghezzaPredefinita(primeDue);
            const qsizetype lunghezza = fissa > 0 ? qMin<qsizetype>(fissa, pezzo.size() - i) : pezzo.size() - i;
            risultato += QLatin1Char('[') + ai + QLatin1Char(']') + pezzo.mid(i, lunghezza);
            i += lunghezza;
        }
    }
    if (risultato.isEmpty())
        return rifiuto(QStringLiteral("nessun dato da codificare"));
    return EsitoBarcode<QString>::riuscito(risultato);
}
