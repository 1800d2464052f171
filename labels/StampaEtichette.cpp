#include "StampaEtichette.h"

#include "model/ModuloFile.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "print/ModuloStampa.h"

#include <bitset>

QSet<int> SlotUsati(const Modulo& modulo)
{
    std::bitset<DatiEtichetta::NumeroSlot> presenti;
    for (const OggettoModulo& o : modulo.Oggetti) {
        // Only text and vertical-text objects are scanned; placeholders in other shapes never
        // count as used.
        if (o.Shape == FormaModulo::Testo || o.Shape == FormaModulo::TestoVerticale)
            SegnaSegnaposti(o.Caption, presenti);
    }
    QSet<int> usati;
    for (int n = 0; n < DatiEtichetta::NumeroSlot; ++n) {
        if (presenti.test(std::size_t(n)))
            usati.insert(n);
    }
    return usati;
}

void StampaRegistrata::ImpostaStampante()
{
    ++stampantiImpostate;
}

EsitoStampaEtichetta StampaEtichette::PrintDati(const ModuloEtichetta& modulo, const DatiEtichetta& dati)
{
    EsitoStampaEtichetta esito = PreparaEtichetta(modulo, dati, {});
    // Exchanging empties `esito.messaggi`, so the returned result carries no message already
    // shown.
    for (const platform::Message& m : std::exchange(esito.messaggi, {}))
        platform::msgBox(m);
    if (!esito.ok())
        return esito;
    return ConsegnaEtichetta();
}

EsitoStampaEtichetta StampaRegistrata::PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                                        const QString& marca)
{
    // Reset first, so a failed call leaves no earlier label to hand over.
    pronta.reset();
    // falliscaDopo -1 fails every call; with 2, two handed-over labels pass and the third fails.
    if (!erroreStampa.isEmpty() && (falliscaDopo < 0 || etichette.size() >= falliscaDopo))
        return {erroreStampa};
    Etichetta e;
    e.percorsoModulo = modulo.percorso;
    e.dati = dati;
    e.marca = marca;
    const bool anteprima = Impostazioni().AnteprimaStampa.value_or(false);
    if (anteprima)
        e.dati[88] = QStringLiteral("1");
    const qint64 copie = ArrotondaPari(ValoreNumerico(e.dati[88]));
    // Without preview the copies are clamped to 0..32768; a value of 0 keeps a label with no
    // copies.
    e.copie = anteprima ? 1 : int(std::clamp<qint64>(copie, 0, 1 << 15));
    e.anteprima = anteprima;
    pronta = e;
    EsitoStampaEtichetta esito;
    esito.messaggi = messaggiMotore;
    return esito;
}

EsitoStampaEtichetta StampaRegistrata::ConsegnaEtichetta()
{
    if (!pronta)
        return {};
    if (!erroreConsegna.isEmpty()) {
        pronta.reset();
        return {erroreConsegna};
    }
    etichette.append(*std::exchange(pronta, std::nullopt));
    return {};
}

bool StampaRegistrata::TrattieniEtichetta()
{
    if (pronta)
        trattenute.append(*std::exchange(pronta, std::nullopt));
    // Always true, even when nothing was prepared.
    return true;
}
