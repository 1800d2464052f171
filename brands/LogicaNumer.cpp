#include "LogicaNumer.h"

#include "model/FormatoNumeri.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/SlotEtichetta.h"
#include "model/TabellaNumeratori.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/Messenger.h"

#include <algorithm>

namespace {

bool Vuoto(const QString& testo)
{
    return TrimSpazi(testo).isEmpty();
}

// A box's number in a mask of zeros ("0", "00", ...): rounded, every digit kept when wider.
QString InLarghezza(const QString& testo, int larghezza)
{
    return FormatoCifre(ValoreNumerico(testo), larghezza);
}

// The last serial as the example shows it: a negative number, which the save refuses, reads as 0.
QString SerialeMostrato(const QString& testo)
{
    return FormatoCifre(std::max(0.0, ValoreNumerico(testo)), 6);
}

} // namespace

bool LogicaNumer::apri(const QString& nome)
{
    campi_ = {};
    fuoco_.clear();
    campi_.cdNome = nome;
    std::optional<Numeratore> n;
    try {
        platform::Database db = ApriDataBase();
        n = TrovaNumeratore(db, nome);
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
        return false;
    }
    if (n) {
        // A name typed in another case opens the row it folds to: its box shows the name as stored.
        campi_.cdNome = n->Nome;
        campi_.descri = TrimSpazi(n->Descrizione);
        campi_.cdSSCC = TrimSpazi(n->Fisso);
        campi_.cdNazione = TrimSpazi(n->Nazione);
        campi_.cdAzienda = TrimSpazi(n->Azienda);
        campi_.cdLinea = TrimSpazi(n->Differ);
        campi_.txtSSCC = FormatoZeri(n->Numero, 6);
    }
    aggiornaEsempio();
    return true;
}

void LogicaNumer::casellaLasciata(const QString& nome)
{
    CampiNumer& c = campi_;
    // A negative number keeps its text: its zeros would not fit the box, and the save names it.
    auto codice = [](QString& box, int larghezza) {
        if (ValoreNumerico(box) >= 0)
            box = InLarghezza(box, larghezza);
    };
    if (nome == QLatin1String("cdNazione"))
        codice(c.cdNazione, 2);
    else if (nome == QLatin1String("cdAzienda"))
        codice(c.cdAzienda, 5);
    else if (nome == QLatin1String("cdLinea"))
        codice(c.cdLinea, 3);
    else if (nome == QLatin1String("txtSSCC"))
        codice(c.txtSSCC, 6);
    else if (nome != QLatin1String("cdSSCC"))
        return;
    aggiornaEsempio();
}

void LogicaNumer::aggiornaEsempio()
{
    const CampiNumer& c = campi_;
    const PartiSSCC parti{InLarghezza(c.cdSSCC, 1), InLarghezza(c.cdNazione, 2), InLarghezza(c.cdAzienda, 5),
                          InLarghezza(c.cdLinea, 3)};
    campi_.esempioSSCC = UnisciSSCC(parti, SerialeMostrato(c.txtSSCC));
}

// ---------------------------------------------------------------- Aggiorna

bool LogicaNumer::ferma(const QString& testo, const QString& casella)
{
    platform::msgBox(platform::MsgIcon::Critical, TitoloFormNumer, testo);
    fuoco_ = casella;
    return false;
}

bool LogicaNumer::controllaCodice(QString& box, int larghezza, const QString& nome, const QString& codice)
{
    if (Vuoto(box))
        return ferma(QStringLiteral("Immettere il ") + codice, nome);
    // Only digits in exactly the width make the 18 digits of an SSCC (a box never entered keeps what
    // another tool stored): anything else is named for what it is.
    const QString Codice = QStringLiteral("Il ") + codice;
    if (ValoreNumerico(box) < 0)
        return ferma(Codice + QStringLiteral(" non può essere negativo"), nome);
    if (!SoloCifre(box))
        return ferma(Codice + QStringLiteral(" deve contenere solo cifre"), nome);
    if (box.size() > larghezza)
        return ferma(Codice + QStringLiteral(" deve avere al massimo %1 cifre").arg(larghezza), nome);
    if (box.size() < larghezza)
        box = QString(larghezza - box.size(), QLatin1Char('0')) + box;
    return true;
}

bool LogicaNumer::aggiorna()
{
    fuoco_.clear();
    CampiNumer& c = campi_;
    // A row without a name could be found by no brand, nor saved again.
    if (Vuoto(c.cdNome))
        return ferma(QStringLiteral("Immettere il nome Numeratore"), QString());
    if (Vuoto(c.descri))
        return ferma(QStringLiteral("Immettere la Descrizione"), QStringLiteral("descri"));
    if (Vuoto(c.cdSSCC))
        return ferma(QStringLiteral("Immettere il codice fisso SSCC"), QStringLiteral("cdSSCC"));
    if (c.cdSSCC.size() != 1 || !SoloCifre(c.cdSSCC))
        return ferma(QStringLiteral("Il codice fisso SSCC deve essere una cifra da 0 a 9"), QStringLiteral("cdSSCC"));
    if (!controllaCodice(c.cdNazione, 2, QStringLiteral("cdNazione"), QStringLiteral("codice Nazione EAN"))
        || !controllaCodice(c.cdAzienda, 5, QStringLiteral("cdAzienda"), QStringLiteral("codice Azienda EAN"))
        || !controllaCodice(c.cdLinea, 3, QStringLiteral("cdLinea"), QStringLiteral("codice Stazione EAN")))
        return false;
    // A negative last serial would be stored as 0 without a word: the next pallet would take serial 1.
    if (ValoreNumerico(c.txtSSCC) < 0)
        return ferma(TestoCampoNegativo(QStringLiteral("Ultimo SSCC")), QStringLiteral("txtSSCC"));

    Numeratore n;
    n.Nome = c.cdNome;
    n.Descrizione = c.descri;
    n.Fisso = c.cdSSCC;
    n.Nazione = c.cdNazione;
    n.Azienda = c.cdAzienda;
    n.Differ = c.cdLinea;
    n.Numero = ArrotondaPari(ValoreNumerico(c.txtSSCC));
    // The print run's own rule, once more: these parts must give it an SSCC.
    const RisultatoSSCC prova = ComponiSSCC({n.Fisso, n.Nazione, n.Azienda, n.Differ}, ProssimoSeriale(n.Numero));
    if (!prova.ok())
        return ferma(prova.errore, QStringLiteral("cdSSCC"));

    // What it writes is in the files before the operator reads anything, or the form closes.
    const OperazioneScritture operazione;
    try {
        platform::Database db = ApriDataBase();
        SalvaNumeratore(db, n);
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(platform::MsgIcon::Critical, TitoloFormNumer, e.text());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- Elimina

bool LogicaNumer::elimina()
{
    const QString chiave = campi_.cdNome;
    // What it writes is in the files before the operator reads anything, or the form closes.
    const OperazioneScritture operazione;
    try {
        platform::Database db = ApriDataBase();
        if (!TrovaNumeratore(db, chiave))
            return true; // never stored: nothing to ask
        if (platform::msgBox(platform::MsgIcon::None, TitoloFormNumer,
                             QStringLiteral("Conferma eliminazione Numerazione ?"), platform::MsgButtons::OkCancel)
            != platform::MsgAnswer::Ok)
            return false;
        EliminaNumeratore(db, chiave);
    } catch (const platform::DatabaseError& e) {
        if (!AvvisaChiaveInUso(e))
            platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
        return false;
    }
    return true;
}
