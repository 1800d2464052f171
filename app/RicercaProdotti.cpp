#include "RicercaProdotti.h"

#include "ModelloProdotti.h"
#include "model/Gs1.h"
#include "model/Testo.h"

Classificazione ClassificaCodice(const QString& testo)
{
    if (TrimSpazi(testo).isEmpty())
        return {};
    QString candidato;
    const qsizetype n = testo.size();
    if (n == 8)
        candidato = QStringLiteral("000000") + testo;
    else if (n == 13)
        candidato = QLatin1Char('0') + testo;
    else if (n == 14)
        candidato = testo;
    else if (n >= 16 && (testo.startsWith(QLatin1String("01")) || testo.startsWith(QLatin1String("02"))))
        candidato = testo.mid(2, 14);
    // Only digits make a GTIN: an internal code such as "ABCDEFG0", whose letters a check digit
    // computation would count as zeros, stays an internal code.
    if (!candidato.isEmpty() && CodiceGs1Valido(candidato, 14))
        return {Classificazione::Tipo::Gtin, candidato};
    return {Classificazione::Tipo::CodiceInterno, testo};
}

std::optional<QString> PulisciCodiceLungo(const QString& testo)
{
    if (testo.size() < 15)
        return std::nullopt;
    QString pulito;
    for (const QChar c : testo) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            pulito.append(c);
    }
    return pulito;
}

RicercaProdotti::RicercaProdotti(ModelloProdotti& elenco)
    : elenco_(elenco)
{
}

void RicercaProdotti::cercaGtin(int campo, const QString& gtin)
{
    try {
        elenco_.apriGtin(campo, gtin);
    } catch (const platform::DatabaseError&) {
        // A look-up never reports: the grid stays empty.
    }
}

RicercaProdotti::Esito RicercaProdotti::cerca(const QString& testo)
{
    const Classificazione c = ClassificaCodice(testo);
    switch (c.tipo) {
    case Classificazione::Tipo::Vuota:
        return {};
    case Classificazione::Tipo::CodiceInterno:
        tipoRicerca_ = QStringLiteral("0");
        return {Esito::Azione::Consegna, c.codice};
    case Classificazione::Tipo::Gtin:
        break;
    }

    for (int campo = 1; campo <= 2; ++campo) {
        tipoRicerca_ = QString::number(campo);
        cercaGtin(campo, c.codice);
        const int trovati = elenco_.rowCount();
        if (trovati > 1)
            return {Esito::Azione::Elenco, {}};
        if (trovati == 1) {
            tipoRicerca_ = QStringLiteral("0");
            const QString codice = elenco_.codice(0);
            // A product whose row cannot be read is not handed over as an empty code.
            if (codice.isEmpty())
                return {Esito::Azione::Elenco, {}};
            return {Esito::Azione::Consegna, codice};
        }
    }
    // Found in neither field: the grid shows the empty result and nothing opens.
    tipoRicerca_ = QStringLiteral("0");
    return {Esito::Azione::Elenco, {}};
}
