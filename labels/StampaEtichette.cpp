#include "StampaEtichette.h"

#include "model/ModuloFile.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "print/ModuloStampa.h"
#include "print/Stampanti.h"
#include "print/barcode/CaptionBarcode.h"

#include <bitset>

namespace {

// What decides a barcode field's symbol: its kind, its caption and every slot its filling can reach (a
// value may hold placeholders of further slots).
QString chiaveBarcode(qint16 forma, const QString& caption, const DatiEtichetta& dati)
{
    std::bitset<DatiEtichetta::NumeroSlot> raggiunti;
    SegnaSegnaposti(caption, raggiunti);
    std::bitset<DatiEtichetta::NumeroSlot> letti;
    while (raggiunti != letti) {
        for (int n = 0; n < DatiEtichetta::NumeroSlot; ++n) {
            if (raggiunti.test(std::size_t(n)) && !letti.test(std::size_t(n))) {
                letti.set(std::size_t(n));
                SegnaSegnaposti(dati[n], raggiunti);
            }
        }
    }
    QString chiave = QString::number(forma) + QChar(0) + caption;
    for (int n = 0; n < DatiEtichetta::NumeroSlot; ++n) {
        if (raggiunti.test(std::size_t(n)))
            chiave += QChar(0) + QString::number(n) + QChar(1) + dati[n];
    }
    return chiave;
}

} // namespace

QSet<int> SlotUsati(const Modulo& modulo)
{
    std::bitset<DatiEtichetta::NumeroSlot> presenti;
    for (const OggettoModulo& o : modulo.Oggetti) {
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

std::optional<BarcodeRifiutato> BarcodeNonStampabile(const Modulo& modulo, const DatiEtichetta& dati,
                                                     BarcodeVerificati* verificati)
{
    // The symbols as the current printer prints them: their modules fitted to its dots.
    const int dpi = Stampanti::Risoluzione();
    for (const OggettoModulo& o : modulo.Oggetti) {
        if (o.Shape != FormaModulo::Testo && o.Shape != FormaModulo::TestoVerticale)
            continue;
        const QString caption = TrimSpazi(o.Caption);
        if (!CaptionDiBarcode(caption))
            continue;
        QString chiave;
        if (verificati) {
            chiave = chiaveBarcode(o.Shape, caption, dati) + QChar(0) + QString::number(dpi);
            if (verificati->contains(chiave))
                continue;
        }
        const EsitoBarcode<SimboloBarcode> simbolo = SimboloCampoBarcode(modulo, o, dati);
        if (!simbolo.ok())
            return BarcodeRifiutato{caption, simbolo.errore};
        if (verificati)
            verificati->insert(chiave);
    }
    return std::nullopt;
}

void StampaRegistrata::ImpostaStampante()
{
    ++stampantiImpostate;
}

EsitoStampaEtichetta StampaEtichette::PrintDati(const ModuloEtichetta& modulo, const DatiEtichetta& dati)
{
    EsitoStampaEtichetta esito = PreparaEtichetta(modulo, dati, {});
    for (const platform::Message& m : std::exchange(esito.messaggi, {}))
        platform::Messenger::current().show(m);
    if (!esito.ok())
        return esito;
    return ConsegnaEtichetta();
}

EsitoStampaEtichetta StampaRegistrata::PreparaEtichetta(const ModuloEtichetta& modulo, const DatiEtichetta& dati,
                                                        const QString& marca)
{
    pronta.reset();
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
    e.copie = anteprima ? 1 : int(std::clamp<qint64>(copie, 0, 1 << 15));
    e.anteprima = anteprima;
    pronta = e;
    return {};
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
