#include "PassiStampa.h"

#include "model/Impostazioni.h"
#include "model/PercorsoModulo.h"
#include "model/SlotEtichetta.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/TabellaNumeratori.h"
#include "model/Testo.h"
#include "platform/db/Database.h"
#include "platform/Messenger.h"
#include "print/ModuloStampa.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bitset>

using platform::MsgIcon;

namespace {

constexpr int UltimoSeriale = 999999;
// Half the serials' cycle: the serials ahead of a numerator's stored one.
constexpr int MetaCiclo = UltimoSeriale / 2;

// Archived SSCCs read per query while a stretch is walked.
constexpr int SSCCPerLettura = 4096;

bool sscc18Cifre(const QString& sscc)
{
    return sscc.size() == 18 && std::all_of(sscc.cbegin(), sscc.cend(), [](QChar c) {
               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
           });
}

// The first serial from `primo` to `ultimo` whose SSCC the archive does not hold. The candidates' SSCCs
// share their first eleven digits, so they ascend with the serial: the archived SSCCs of the stretch,
// read in key order, are walked beside them until one is missing. Rows that are not 18 digits can equal
// no candidate and are passed over; among the others the key order is the order of the texts.
std::optional<SerialeLibero> liberoNelTratto(platform::Database& attivita, const PartiSSCC& parti, int primo,
                                             int ultimo)
{
    RisultatoSSCC candidato = ComponiSSCC(parti, primo);
    const RisultatoSSCC fine = ComponiSSCC(parti, ultimo);
    if (!candidato.ok() || !fine.ok())
        return std::nullopt;
    int seriale = primo;
    QString da = candidato.sscc;
    for (;;) {
        const QStringList archiviati = SSCCArchiviati(attivita, da, fine.sscc, SSCCPerLettura);
        for (const QString& sscc : archiviati) {
            if (!sscc18Cifre(sscc) || sscc < candidato.sscc)
                continue;
            if (sscc != candidato.sscc)
                return SerialeLibero{seriale, candidato.sscc};
            if (seriale == ultimo)
                return std::nullopt;
            candidato = ComponiSSCC(parti, ++seriale);
        }
        if (archiviati.size() < SSCCPerLettura)
            return SerialeLibero{seriale, candidato.sscc};
        // The next reading starts at the last SSCC read, which the walk has passed by then.
        da = archiviati.last();
    }
}

// The farthest serial from `primo` to `ultimo` whose SSCC the archive holds: the archived SSCCs of the
// stretch read in key order from its end back, rows that are no SSCC of the numerator passed over.
std::optional<int> ultimoNelTratto(platform::Database& attivita, const PartiSSCC& parti, int primo, int ultimo)
{
    const RisultatoSSCC inizio = ComponiSSCC(parti, primo);
    const RisultatoSSCC fine = ComponiSSCC(parti, ultimo);
    if (!inizio.ok() || !fine.ok())
        return std::nullopt;
    QString a = fine.sscc;
    for (;;) {
        const QStringList archiviati = UltimiSSCCArchiviati(attivita, inizio.sscc, a, SSCCPerLettura);
        for (const QString& sscc : archiviati) {
            if (!sscc18Cifre(sscc))
                continue;
            const int seriale = sscc.mid(11, 6).toInt();
            if (const RisultatoSSCC suo = ComponiSSCC(parti, seriale); suo.ok() && suo.sscc == sscc)
                return seriale;
        }
        if (archiviati.size() < SSCCPerLettura)
            return std::nullopt;
        // The next reading ends at the last SSCC read, which is passed over by then.
        a = archiviati.last();
    }
}

QString nomeSlot(int slot)
{
    return QStringLiteral("<%1>").arg(slot, 2, 10, QLatin1Char('0'));
}

// Whether the barcode caption prints the lot for barcodes (slot 10) and the pallet's lot leaves it empty:
// a lot without a digit or a capital letter ("ab-c", "àè").
bool lottoVuotoNelBarcode(const Pallet& pallet, const QString& caption)
{
    std::bitset<DatiEtichetta::NumeroSlot> stampati;
    SegnaSegnaposti(caption, stampati);
    return stampati.test(10) && CodiceLotto(pallet.Lotto).isEmpty();
}

// The caption of the pallet's empty GTIN box whose slots (the GTIN-14 and its shorter forms) the
// barcode caption prints, "" when it prints none.
QString gtinVuotoNelBarcode(const Pallet& pallet, const QString& caption)
{
    std::bitset<DatiEtichetta::NumeroSlot> stampati;
    SegnaSegnaposti(caption, stampati);
    struct Gtin
    {
        const QString& codice;
        std::array<int, 4> slot;
        const QString& didascalia;
    };
    const std::array<Gtin, 2> gtin{{{pallet.CodiceITFArticolo, {3, 73, 75, 77}, DidascalieItf[0]},
                                    {pallet.CodiceITFCartone, {2, 72, 74, 76}, DidascalieItf[1]}}};
    for (const Gtin& g : gtin) {
        if (Gtin14Vuoto(g.codice)
            && std::any_of(g.slot.cbegin(), g.slot.cend(), [&](int s) { return stampati.test(std::size_t(s)); }))
            return g.didascalia;
    }
    return {};
}

} // namespace

void CaricaImpostazioniStampa(StampaEtichette* stampa)
{
    ImpostazioniStazione& stato = Impostazioni();
    const QString& file = Percorsi().IniFile;
    stato.AnteprimaStampa = FlagImpostazione(
        LeggiImpostazione(QStringLiteral("Settings"), QStringLiteral("Anteprima"), QStringLiteral("0"), file));
    stato.StampanteEtichette = TrimSpazi(
        LeggiImpostazione(QStringLiteral("Settings"), QStringLiteral("PrtNome"), QString(), file));
    if (stampa)
        stampa->ImpostaStampante();
}

std::optional<ModuloEtichetta> ApriModuloEtichetta(const QString& nome, PercorsoMancante percorso)
{
    ModuloEtichetta modulo;
    modulo.nome = TrimSpazi(nome);
    const PercorsoModuloEsito file = PercorsoModulo(modulo.nome);
    if (!file.errore.isEmpty()) {
        platform::msgBox(MsgIcon::Critical, TitoloControlloStampa, file.errore);
        return std::nullopt;
    }
    if (!file.esiste) {
        if (percorso == PercorsoMancante::Mostra)
            platform::msgBox(MsgIcon::Exclamation, QStringLiteral("Etichetta non trovata"),
                             QDir::toNativeSeparators(file.percorso));
        platform::msgBox(MsgIcon::Critical, TitoloAttenzione, QStringLiteral("Errore stampa"));
        return std::nullopt;
    }
    ErroreModulo errore;
    std::optional<Modulo> letto = LeggiModuloDaFile(file.percorso, &errore);
    if (!letto) {
        // The file, then why, each in its place: a reason of two words does not read as part of the path.
        QString motivo = errore.testo;
        if (errore.tipo == ErroreModulo::Tipo::NonRiconosciuto)
            motivo += QFileInfo(file.percorso).size() == 0 ? QStringLiteral(": il file è vuoto.")
                                                           : QStringLiteral(": non è un modulo etichetta.");
        platform::msgBox(MsgIcon::Critical, TitoloControlloStampa,
                         QStringLiteral("%1:\n%2").arg(QDir::toNativeSeparators(file.percorso), motivo));
        return std::nullopt;
    }
    // A picture the engine cannot draw, or an object it would draw off the page, would leave the label
    // without it, after the pallet is archived: neither depends on the pallet, so the layout is refused
    // as it is read.
    if (const QString rifiuto = ModuloNonStampabile(modulo.nome, *letto); !rifiuto.isEmpty()) {
        platform::msgBox(MsgIcon::Critical, TitoloControlloStampa, rifiuto);
        return std::nullopt;
    }
    modulo.percorso = file.percorso;
    modulo.modulo = std::move(*letto);
    return modulo;
}

QString ControllaConteggi(const Pallet& pallet, QString& casella)
{
    if (ValoreNumerico(pallet.Cartoni) == 0) {
        casella = QStringLiteral("txtCartoni");
        return QStringLiteral("Inserire quantita' ");
    }
    return ErroreConteggi(pallet, casella);
}

QString DatiEtichettaPallet(const Pallet& pallet, const ModuloEtichetta& modulo, DatiEtichetta& dati, QString* casella)
{
    const EsitoDatiEtichetta riempite = RiempiDatiEtichetta(pallet, dati);
    if (!riempite.ok()) {
        if (casella)
            *casella = riempite.casella;
        return riempite.errore;
    }
    const QSet<int> usati = SlotUsati(modulo.modulo);
    // The slots of a measure that the layout prints, as the operator reads them.
    const auto slotStampati = [&usati](const auto& slots) {
        QStringList stampati;
        for (int slot : slots) {
            if (usati.contains(slot))
                stampati.append(nomeSlot(slot));
        }
        return stampati;
    };
    // A measure slot the layout prints but the value does not fit would print nothing.
    QStringList fuori;
    for (const EsitoDatiEtichetta::MisuraFuori& m : riempite.misureFuori) {
        const QStringList stampati = slotStampati(m.slot);
        if (stampati.isEmpty())
            continue;
        if (casella && fuori.isEmpty())
            *casella = m.casella;
        fuori.append(QStringLiteral("%1 %2 troppo grande per %3 %4 dell'etichetta %5")
                         .arg(m.campo, m.testo,
                              stampati.size() == 1 ? QStringLiteral("la misura a 6 cifre")
                                                   : QStringLiteral("le misure a 6 cifre"),
                              stampati.join(QLatin1Char(' ')), modulo.nome));
    }
    if (!fuori.isEmpty())
        return fuori.join(QLatin1Char('\n')) + QStringLiteral(": la stampa non viene eseguita.");
    // A measure the layout prints must be one the operator gave: a blank box, or a value too small for
    // the slot's decimals, would print a zero measure.
    for (const EsitoDatiEtichetta::MisuraAZero& m : riempite.misureAZero) {
        const QStringList stampati = slotStampati(m.slot);
        if (stampati.isEmpty())
            continue;
        if (casella)
            *casella = m.casella;
        if (m.testo.isEmpty())
            return QStringLiteral("%1: l'etichetta %2 lo stampa in %3")
                .arg(m.richiesta, modulo.nome, stampati.join(QLatin1Char(' ')));
        return QStringLiteral("%1: %2 si stamperebbe 0 in %3 dell'etichetta %4")
            .arg(m.richiesta, m.testo, stampati.join(QLatin1Char(' ')), modulo.nome);
    }
    // A barcode its data refuse would be left off the label by the engine: the pallet would be archived
    // with a label that misses it.
    if (const std::optional<BarcodeRifiutato> barcode = BarcodeNonStampabile(modulo.modulo, dati,
                                                                             &modulo.barcodeVerificati)) {
        // An empty GTIN is the product's to mend: its box is named rather than the symbol's error.
        if (const QString gtin = gtinVuotoNelBarcode(pallet, barcode->caption); !gtin.isEmpty())
            return QStringLiteral("Il %1 del prodotto è vuoto: l'etichetta %2 non può stampare il codice a barre %3.")
                .arg(gtin, modulo.nome, barcode->caption);
        // So is a lot that gives the symbol nothing to carry.
        if (lottoVuotoNelBarcode(pallet, barcode->caption)) {
            if (casella)
                *casella = QStringLiteral("txtLotto_0");
            return QStringLiteral("Il lotto \"%1\" non contiene cifre né lettere maiuscole (A-Z), i soli caratteri del "
                                  "lotto che vanno nel codice a barre: l'etichetta %2 non può stampare il codice a "
                                  "barre %3.")
                .arg(TrimSpazi(pallet.Lotto), modulo.nome, barcode->caption);
        }
        return TestoBarcodeRifiutato(modulo.nome, *barcode);
    }
    // A character no installed font draws would print as an empty box.
    return TestoModuloNonStampabile(modulo.nome, modulo.modulo, dati);
}

std::optional<SerialeLibero> CercaSerialeLibero(platform::Database& attivita, const PartiSSCC& parti, qint64 ultimo,
                                                int candidati)
{
    // At most two stretches: from the first candidate up to 999999, then, past the wrap, on from 1. The
    // bound holds even for a first serial outside 1..999999, whose stretch would be empty.
    int seriale = ProssimoSeriale(ultimo);
    int rimasti = std::clamp(candidati, 0, UltimoSeriale);
    for (int tratti = 0; tratti < 2 && rimasti > 0; ++tratti) {
        const int tratto = std::min(rimasti, UltimoSeriale - seriale + 1);
        const int fine = seriale + tratto - 1;
        if (const std::optional<SerialeLibero> libero = liberoNelTratto(attivita, parti, seriale, fine))
            return libero;
        rimasti -= tratto;
        seriale = ProssimoSeriale(fine);
    }
    return std::nullopt;
}

qint64 PassiTraSeriali(qint64 ultimo, qint64 seriale)
{
    const qint64 da = ProssimoSeriale(ultimo) - 1; // 0 stands where 999999 does
    return ((seriale - da) % UltimoSeriale + UltimoSeriale) % UltimoSeriale;
}

int SerialeDopo(qint64 ultimo, qint64 passi)
{
    const qint64 da = ProssimoSeriale(ultimo) - 1;
    return int(((da + passi - 1) % UltimoSeriale + UltimoSeriale) % UltimoSeriale + 1);
}

bool SerialeAvanti(qint64 ultimo, qint64 seriale)
{
    const qint64 passi = PassiTraSeriali(ultimo, seriale);
    return passi > 0 && passi <= MetaCiclo;
}

std::optional<int> SerialeArchiviatoAvanti(platform::Database& attivita, const PartiSSCC& parti, qint64 ultimo)
{
    // The half cycle ahead, in at most two stretches (before and after the wrap): the farthest archived
    // serial is in the later one when it holds any.
    const int primo = ProssimoSeriale(ultimo);
    const int ultimoAvanti = SerialeDopo(ultimo, MetaCiclo);
    QList<std::pair<int, int>> tratti;
    if (ultimoAvanti >= primo) {
        tratti = {{primo, ultimoAvanti}};
    } else {
        tratti = {{1, ultimoAvanti}, {primo, UltimoSeriale}};
    }
    for (const auto& [inizio, fine] : tratti) {
        if (const std::optional<int> seriale = ultimoNelTratto(attivita, parti, inizio, fine))
            return seriale;
    }
    return std::nullopt;
}

int TieniSerialeEmesso(platform::Database& db, platform::Database& attivita, const QString& sscc)
{
    if (!sscc18Cifre(sscc))
        return 0;
    const int seriale = sscc.mid(11, 6).toInt();
    // The numerators behind the pallet, and where each goes: read first, so that a delete that moves
    // none does not wait for DataBase.mdb's write lock.
    const auto daSpostare = [&] {
        QList<std::pair<QString, int>> spostamenti;
        const platform::Snapshot numeratori = ElencoNumeratori(db);
        for (qsizetype riga = 0; riga < numeratori.rowCount(); ++riga) {
            const Numeratore n = NumeratoreDaRiga(numeratori, riga);
            const PartiSSCC parti{n.Fisso, n.Nazione, n.Azienda, n.Differ};
            const RisultatoSSCC suo = ComponiSSCC(parti, seriale);
            if (!suo.ok() || suo.sscc != sscc || !SerialeAvanti(n.Numero, seriale))
                continue;
            spostamenti.append({n.Nome, SerialeArchiviatoAvanti(attivita, parti, n.Numero).value_or(seriale)});
        }
        return spostamenti;
    };
    if (daSpostare().isEmpty())
        return 0;
    platform::Transaction transazione(db);
    const QList<std::pair<QString, int>> spostamenti = daSpostare();
    for (const auto& [nome, numero] : spostamenti)
        ImpostaNumero(db, nome, numero);
    transazione.commit();
    return int(spostamenti.size());
}
