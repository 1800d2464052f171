#include "LogicaProdo0.h"

#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "platform/Messenger.h"
#include "products/GrigliaProdotti.h"
#include "platform/TaglioTesto.h"

LogicaProdo0::LogicaProdo0(ApriProdotto apriProdotto, platform::PagedList::Opener apertura,
                           const QString& tipoManutenzione)
    : LogicaSfoglia(DefinizioneGrigliaProdotti(), std::move(apertura))
    , apriProdotto_(std::move(apriProdotto))
    , manutenzione_(tipoManutenzione == QLatin1String("Prodotti"))
{
}

QString LogicaProdo0::titolo() const
{
    return manutenzione_ ? QStringLiteral("Ricerca Prodotti per Manutenzione")
                         : QStringLiteral("Ricerca Prodotti per Stampa Etichette");
}

void LogicaProdo0::apri()
{
    ricerca_.apriTutte();
}

EsitoProdotto LogicaProdo0::apriForm(bool rileggiDopo)
{
    const EsitoProdotto esito = apriProdotto_(platform::TagliaTesto(lblCode_, LunghezzaCodice));
    // The form empties the hand-over field as it closes, and the code box too unless it deleted.
    lblCode_.clear();
    if (esito != EsitoProdotto::Eliminato)
        txtKey_.clear();
    if (rileggiDopo)
        ricerca_.rileggi();
    return esito;
}

LogicaProdo0::Dopo LogicaProdo0::chiaveLasciata()
{
    if (txtKey_.isEmpty())
        return Dopo::Niente;
    lblCode_ = txtKey_;
    std::optional<Prodotto> trovato;
    try {
        platform::Database db = ApriDataBase();
        trovato = TrovaProdotto(db, txtKey_);
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
        return Dopo::Niente;
    }
    if (!trovato) {
        if (manutenzione_)
            return Dopo::FuocoNuovo; // the code waits in lblCode for Nuovo
        platform::msgBox(platform::MsgIcon::Critical, QStringLiteral("Ricerca codice"),
                         QStringLiteral("Codice non trovato"));
        return Dopo::FuocoChiave;
    }
    lblCode_ = txtKey_;
    if (!manutenzione_) {
        // The window stays open until Chiudi: the opener reads the code once it closes.
        Passaggio().CodiceScelto = lblCode_;
        return Dopo::Niente;
    }
    // The list is left as it is: ReQuery shows what the form changed.
    apriForm(false);
    return Dopo::Niente;
}

LogicaProdo0::Dopo LogicaProdo0::rigaScelta(int riga)
{
    if (!prendiRiga(riga))
        return Dopo::Niente;
    if (!manutenzione_) {
        Passaggio().CodiceScelto = lblCode_;
        return Dopo::Chiudi;
    }
    apriForm(true);
    return Dopo::Niente;
}

void LogicaProdo0::nuovo()
{
    if (prendiNuovo(LunghezzaCodice))
        apriForm(true);
}

void LogicaProdo0::annullaScelta()
{
    Passaggio().CodiceScelto = QString(QChar(255));
}
