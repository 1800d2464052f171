/*
 * Chooses and reads items of drop-down lists whose choice is an index into their texts, -1 meaning
 * none. Format lists are built from a settings section's keys "00" to "99" and chosen by the
 * number in each item's first two characters; code lists are chosen by a fixed-length prefix of
 * each item.
 */
#include "ListaScelta.h"

#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/TaglioTesto.h"

QString ListaScelta::modello() const
{
    // mid(3) skips the key and one blank, and trimming drops the other: "07  dd/mm/yy" gives
    // "dd/mm/yy".
    return TrimSpazi(testo().mid(3));
}

double ListaScelta::chiave() const
{
    // With no choice the key is 0, the same value scegliChiave takes for the first item.
    return scelta < 0 ? 0 : ValoreNumerico(testo().left(2));
}

bool ListaScelta::scegliChiave(double numero)
{
    if (voci.isEmpty())
        return false;
    // 0 picks the first item whatever its own key is.
    if (numero == 0) {
        scelta = 0;
        return true;
    }
    for (int i = 0; i < voci.size(); ++i) {
        // On duplicate keys the first matching item wins.
        if (ValoreNumerico(TrimSpazi(voci.at(i).left(2))) == numero) {
            scelta = i;
            return true;
        }
    }
    return false;
}

void ListaScelta::scegliCodice(const QString& codice, int lunghezza)
{
    if (TrimSpazi(codice).isEmpty())
        return;
    for (int i = 0; i < voci.size(); ++i) {
        // The untrimmed code must equal the cut item exactly.
        if (platform::TagliaTesto(voci.at(i), lunghezza) == codice) {
            scelta = i;
            return;
        }
    }
}

ListaScelta ListaFormati(const QString& sezione, double numero)
{
    ListaScelta lista;
    for (int k = 0; k <= 99; ++k) {
        const QString chiave = FormatoZeri(k, 2);
        const QString valore = TrimSpazi(LeggiImpostazione(sezione, chiave, {}, Percorsi().FileFormati));
        if (!valore.isEmpty())
            lista.voci.append(chiave + QStringLiteral("  ") + valore);
    }
    lista.scegliChiave(numero);
    return lista;
}

void DidascalieDisponibili(std::array<QString, 5>& didascalie, std::array<bool, 5>& visibili)
{
    for (int n = 0; n < 5; ++n) {
        // Entries 1 to 5 of EtichetteDisp are read; entry 0 is not.
        const QString& didascalia = Impostazioni().EtichetteDisp.at(n + 1);
        visibili[n] = !TrimSpazi(didascalia).isEmpty();
        didascalie[n] = visibili[n] ? didascalia : QString();
    }
}
