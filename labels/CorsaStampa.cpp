#include "CorsaStampa.h"

#include "EtichetteSospese.h"
#include "StampaEtichette.h"
#include "model/DateLotto.h"
#include "model/FormatoNumeri.h"
#include "model/SlotEtichetta.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

using platform::MsgIcon;

namespace {

constexpr int MassimoPallet = std::numeric_limits<qint16>::max();

void rifiuta(const QString& testo)
{
    platform::msgBox(MsgIcon::Critical, TitoloControlloStampa, testo);
}

void avvisa(const QString& testo)
{
    platform::msgBox(MsgIcon::Critical, TitoloAttenzione, testo);
}

void erroreStampa()
{
    avvisa(QStringLiteral("Errore stampa"));
}

QString erroreArchivio(const platform::DatabaseError& e)
{
    return QStringLiteral("Errore nell'archivio: %1").arg(e.text());
}

// The pallet count: the box read as a whole number under the regional settings. The count decides how
// many SSCCs are issued, so nothing but a whole number is taken: nothing when the box holds no number,
// one with a fraction ("1,5" is not rounded to 2 pallets) or one beyond a count of pallets.
std::optional<int> numeroPallet(const QString& testo, QString& errore)
{
    const QString t = TrimSpazi(testo);
    const std::optional<qint64> v = t.isEmpty() ? std::nullopt : LeggiNumeroIntero(t);
    if (!v) {
        errore = QStringLiteral("N. Pallet da etichettare non valido: \"%1\" non è un numero%2")
                     .arg(TestoLeggibile(t),
                          !t.isEmpty() && LeggiNumeroRegionale(t) ? QStringLiteral(" intero") : QString());
        return std::nullopt;
    }
    const qint64 n = std::max<qint64>(*v, -1);
    if (n > MassimoPallet) {
        errore = QStringLiteral("N. Pallet da etichettare fuori dai limiti: al massimo %1 pallet per volta")
                     .arg(MassimoPallet);
        return std::nullopt;
    }
    return int(n);
}

// The line that ends the message of a run stopped on its way: how many of the pallets asked for were
// printed and archived.
QString corsaInterrotta(int completati, int richiesti)
{
    return QStringLiteral("\nPallet completati: %1 di %2; stampa interrotta.").arg(completati).arg(richiesti);
}

// The numerator of the brand; nothing after a refusal in `rifiuto`.
std::optional<NumerazioneSSCC> numerazione(platform::Database& db, const QString& nome, QString& rifiuto)
{
    const std::optional<Numeratore> numeratore = TrovaNumeratore(db, nome);
    if (!numeratore) {
        rifiuto = QStringLiteral("Numerazione SSCC associata al prodotto non trovata");
        return std::nullopt;
    }
    const PartiSSCC parti{numeratore->Fisso, numeratore->Nazione, numeratore->Azienda, numeratore->Differ};
    const RisultatoSSCC prova = ComponiSSCC(parti, 1);
    if (!prova.ok()) {
        rifiuto =
            QStringLiteral("Numerazione SSCC \"%1\" non valida: %2").arg(TrimSpazi(numeratore->Nome), prova.errore);
        return std::nullopt;
    }
    return NumerazioneSSCC{numeratore->Nome, parti};
}

} // namespace

ControlloCorsa ControllaCorsa(const Pallet& pallet, const RichiestaCorsa& richiesta, StampaEtichette& stampa)
{
    ControlloCorsa controllo;
    const auto rifiuto = [&controllo](const QString& testo, const QString& fuoco = {}) {
        controllo.rifiuto = testo;
        controllo.fuoco = fuoco;
        controllo.db.reset();
        controllo.attivita.reset();
        return std::move(controllo);
    };

    // The counts first: a negative one would be printed and archived (-5 cases as "-005" on the label).
    if (QString casella, errore = ControllaConteggi(pallet, casella); !errore.isEmpty())
        return rifiuto(errore, casella);
    // A product row the product form did not write (an older or imported database) may hold a code it
    // would have refused: printed, it would become another valid-looking GTIN.
    const std::array<const QString*, 2> gtin{&pallet.CodiceITFArticolo, &pallet.CodiceITFCartone};
    for (std::size_t i = 0; i < gtin.size(); ++i) {
        if (const QString errore = ErroreGtin14(*gtin[i], DidascalieItf[i]); !errore.isEmpty())
            return rifiuto(errore);
    }
    if (TrimSpazi(richiesta.numerazione).isEmpty())
        return rifiuto(QStringLiteral("Il prodotto non è associato ad alcuna numerazione SSCC"));
    try {
        controllo.db.emplace(ApriDataBase());
        // A run that could not archive a single pallet (its archive missing or out of reach), nor write
        // its serial, is refused here, before anything is numbered.
        controllo.attivita.emplace(ApriAttivita());
        controllo.db->checkFreeSpace();
        controllo.attivita->checkFreeSpace();
        if (!TrovaNumeratore(*controllo.db, richiesta.numerazione))
            return rifiuto(QStringLiteral("Numerazione SSCC associata al prodotto non trovata"));
    } catch (const platform::DatabaseError& e) {
        return rifiuto(erroreArchivio(e));
    }
    if (TrimSpazi(pallet.Lotto).isEmpty())
        return rifiuto(TestoLottoMancante(pallet.TipoLotto, pallet.FormatoLotto, !richiesta.lottoModificabile),
                       richiesta.lottoModificabile ? QStringLiteral("txtLotto_0") : QString());
    if (!richiesta.erroreDate.isEmpty())
        return rifiuto(richiesta.erroreDate);
    QString errore;
    const std::optional<int> numero = numeroPallet(richiesta.pallet, errore);
    if (!numero)
        return rifiuto(errore, QStringLiteral("txtQuantita"));
    const qint64 copie = ArrotondaPari(qBound(-1.0, ValoreNumerico(richiesta.copie), MassimoPallet + 1.0));
    if (copie > MassimoPallet)
        return rifiuto(QStringLiteral("Numero di copie per pallet non valido: %1").arg(TrimSpazi(richiesta.copie)));
    // A preview needs no printer ready.
    if (*numero >= 1 && !Impostazioni().AnteprimaStampa.value_or(false)) {
        const QString stampante = stampa.ControllaStampante();
        if (!stampante.isEmpty())
            return rifiuto(stampante);
    }
    controllo.pallet = *numero;
    controllo.copie = int(copie);
    return controllo;
}

// ---- The run, step by step ------------------------------------------------------------------------------

EsitoCorsa EseguiCorsaStampa(CampiStampa& c, const QString& erroreDate, const AmbienteCorsa& ambiente)
{
    CorsaStampa corsa(c, ambiente);
    if (!corsa.Controlla(erroreDate))
        return corsa.Esito();
    for (int n = 1; n <= corsa.Richiesti(); ++n) {
        if (!corsa.PalletSeguente())
            return corsa.Esito();
    }
    return corsa.Concludi();
}

CorsaStampa::CorsaStampa(CampiStampa& campi, const AmbienteCorsa& ambiente)
    : c_(campi)
    , ambiente_(ambiente)
{
    // Writes of the archive found at the run's end to have reached no file: the pallets they were, named.
    operazione_.descriviPerse([this](const platform::JournalLeft& r) -> QString {
        if (!controllo_ || !controllo_->attivita || r.file != controllo_->attivita->filePath())
            return {};
        const QStringList persi = SenzaArchivio();
        if (persi.isEmpty())
            return {};
        return QStringLiteral("\nTra queste, le registrazioni dei pallet SSCC %1, già stampati, che non sono "
                              "nell'archivio: i loro numeri non saranno riassegnati.")
            .arg(persi.join(QStringLiteral(", ")));
    });
}

QStringList CorsaStampa::SenzaArchivio(const QString& escluso) const
{
    QStringList persi;
    for (const auto& [sscc, commit] : completati_)
        if (sscc != escluso && platform::Database::reachedNoFile(commit))
            persi.append(sscc);
    if (persi.isEmpty())
        return persi;
    // Their rows reached no file of the station's; the archive now under the name (a copy put back, taken after
    // them) may hold them all the same: those it holds are archived.
    try {
        platform::Database adesso = ApriAttivita(controllo_->attivita->path());
        persi.removeIf([&](const QString& sscc) { return EsisteSSCC(adesso, sscc); });
    } catch (const platform::DatabaseError&) {
        // No archive under the name, or none that can be read: none of them is there.
    }
    return persi;
}

QString CorsaStampa::CompletatiAltrove(const QString& escluso)
{
    const platform::Database& attivita = *controllo_->attivita;
    const QStringList persi = SenzaArchivio(escluso);
    const int altrove = Stampati() - int(persi.size());
    QString out;
    if (altrove > 0) {
        const QString quali = altrove == 1 ? QStringLiteral("Il pallet completato è archiviato")
                                           : QStringLiteral("I %1 pallet completati sono archiviati").arg(altrove);
        out = QStringLiteral("\n%1 nel file che è stato sostituito, spostato o eliminato, non in quello che ora ha il "
                             "nome %2.")
                  .arg(quali, QDir::toNativeSeparators(attivita.path()));
    }
    // The run's completed pallets are told here, by their SSCCs when they are in no archive: the operation's own
    // notice of the archive's writes that reached no file is left out.
    operazione_.detto(attivita.filePath());
    if (!persi.isEmpty()) {
        out += (persi.size() == 1 ? QStringLiteral("\nIl pallet SSCC %1, già stampato, non è nell'archivio %2: la sua "
                                                   "registrazione era")
                                  : QStringLiteral("\nI pallet SSCC %1, già stampati, non sono nell'archivio %2: le "
                                                   "loro registrazioni erano"))
                   .arg(persi.join(QStringLiteral(", ")), QDir::toNativeSeparators(attivita.path()))
               + QStringLiteral(" ancora solo nel giornale del file che aveva quel nome, sostituito, eliminato o "
                                "spostato su un altro disco prima che la stazione le riportasse nel file. Sono in una "
                                "copia di quel file solo se è stata presa insieme al suo giornale. I loro numeri non "
                                "saranno riassegnati.");
    }
    return out;
}

QString CorsaStampa::ArchiviatiAltrove(const platform::DatabaseError& e)
{
    if (e.kind() != platform::DatabaseError::Kind::Replaced || e.detail() != controllo_->attivita->filePath())
        return {};
    return CompletatiAltrove();
}

CorsaStampa::~CorsaStampa()
{
    RilasciaRiserva();
}

bool CorsaStampa::Controlla(const QString& erroreDate)
{
    controllo_.emplace(ControllaCorsa(PalletDaCampi(c_),
                                      {c_.txtNumerazione, c_.txtQuantita, c_.txtCopie, erroreDate, !c_.lottoBloccato},
                                      *ambiente_.stampa));
    if (!controllo_->ok()) {
        // A count refused in a box the operator cannot correct here is the product's as stored.
        esito_.fuoco = controllo_->fuoco;
        rifiuta(RifiutoCasella(c_, controllo_->rifiuto, esito_.fuoco));
        return false;
    }
    return true;
}

int CorsaStampa::Richiesti() const
{
    return controllo_ ? controllo_->pallet : 0;
}

bool CorsaStampa::PalletSeguente()
{
    std::optional<Pallet> pallet = PreparaPalletSeguente();
    if (!pallet)
        return false;
    try {
        if (!ApriNumeratore() || !ControllaSpazio())
            return false;
        const int daNumerare = Richiesti() - esito_.palletCompletati;
        const ScritturaPallet scrittura = ScriviPallet(db(), *controllo_->attivita, *numeratore_, riserva_,
                                                       std::min(daNumerare, SerialiPerRiserva), *pallet, *modulo_,
                                                       *ambiente_.stampa);
        if (!Registrato(scrittura, *pallet))
            return false;
        return StampaPallet(*pallet, scrittura);
    } catch (const platform::DatabaseError& e) {
        Avvisa(erroreArchivio(e) + ArchiviatiAltrove(e) + corsaInterrotta(Stampati(), Richiesti()));
        return false;
    }
}

std::optional<Pallet> CorsaStampa::PreparaPalletSeguente()
{
    PreparaCampiStampa(c_);
    Pallet pallet = PalletDaCampi(c_);
    pallet.Copie = controllo_->copie;
    // The layout is read once, with the first pallet: what was checked is what is printed.
    if (!modulo_) {
        modulo_ = ApriModuloEtichetta(c_.txtEtichetta);
        if (!modulo_)
            return std::nullopt;
    }
    return pallet;
}

bool CorsaStampa::ApriNumeratore()
{
    // The numerator's parts are read with the first pallet; its stored serial is read again by every
    // pallet, since another station may take serials meanwhile.
    if (numeratore_)
        return true;
    QString rifiuto;
    numeratore_ = numerazione(db(), c_.txtNumerazione, rifiuto);
    if (!numeratore_) {
        Rifiuta(rifiuto);
        return false;
    }
    return true;
}

bool CorsaStampa::ControllaSpazio()
{
    // A disk that fills up during the run stops it before the next pallet writes anything, rather than
    // in the middle of its writes.
    controllo_->attivita->checkFreeSpace();
    db().checkFreeSpace();
    if (const QString spazio = ambiente_.stampa->ControllaSpazio(); !spazio.isEmpty()) {
        Avvisa(spazio + corsaInterrotta(Stampati(), Richiesti()));
        return false;
    }
    return true;
}

SceltaSeriale ScegliSeriale(platform::Database& attivita, const PartiSSCC& parti, qint64 numero,
                            const RiservaSeriali& riserva, int daRiservare)
{
    SceltaSeriale scelta;
    // The run's own serials, while the numerator stands where the run left it, or ahead (another station
    // took serials after them).
    if (riserva.attiva && (numero == riserva.cima || SerialeAvanti(riserva.cima, numero))) {
        if (const qint64 rimasti = PassiTraSeriali(riserva.ultimo, riserva.cima); rimasti > 0)
            scelta.libero = CercaSerialeLibero(attivita, parti, riserva.ultimo, int(rimasti));
        if (scelta.libero)
            return scelta;
    }
    // Otherwise new ones, after everything the archive holds ahead of the numerator.
    const qint64 base = SerialeArchiviatoAvanti(attivita, parti, numero).value_or(numero);
    scelta.libero = CercaSerialeLibero(attivita, parti, base);
    if (!scelta.libero)
        return scelta;
    // Set back to, should none of them be used: the serial before the first one, or the numerator
    // brought forward.
    const int seriale = scelta.libero->seriale;
    const qint64 ritorno = seriale == ProssimoSeriale(base) ? base : SerialeDopo(seriale, -1);
    scelta.nuova = RiservaSeriali{true, ritorno, SerialeDopo(seriale, std::max(daRiservare, 1) - 1), ritorno};
    return scelta;
}

// The pallet's writes take both write locks, DataBase.mdb's first and the archive's second, as every
// station takes them, so two stations never wait on each other. Serial, label data, label and archive
// row are found and made under the archive's lock, so the serial found free is the one archived,
// whatever else writes to the archive meanwhile. DataBase.mdb's lock is held only while the numerator is
// read and, when the serial is not the run's yet, written and committed to the disk - before the label
// is made and the pallet archived, so that the numerator is never behind its archive. Both locks are
// released before anything is shown. The run keeps its two connections from pallet to pallet: a begin or
// a commit on files that have left their database's name since (a copy put back, the file moved away or
// removed) is refused (platform::Database::begin, commit), so the pallet stops there, its label dropped,
// and nothing is counted that is not in the files under the names.
ScritturaPallet ScriviPallet(platform::Database& db, platform::Database& attivita, const NumerazioneSSCC& numeratore,
                             RiservaSeriali& riserva, int daRiservare, Pallet& pallet, const ModuloEtichetta& modulo,
                             StampaEtichette& stampa)
{
    ScritturaPallet scrittura;
    std::optional<platform::Transaction> scritturaNumeratore;
    try {
        scritturaNumeratore.emplace(db);
    } catch (const platform::DatabaseError& e) {
        scrittura.erroreNumeratore = e;
        return scrittura;
    }
    platform::Transaction transazione(attivita);
    PalletPronto& pronto = scrittura.pronto;
    const std::optional<qint64> numero = LeggiNumero(db, numeratore.nome);
    if (!numero) {
        pronto.rifiuto = QStringLiteral("Numerazione SSCC associata al prodotto non trovata");
        return scrittura;
    }

    const SceltaSeriale scelta = ScegliSeriale(attivita, numeratore.parti, *numero, riserva, daRiservare);
    if (!scelta.libero) {
        pronto.rifiuto = QStringLiteral("Numerazione SSCC \"%1\" esaurita: tutti i numeri di pallet sono già "
                                        "nell'archivio delle stampe")
                             .arg(TrimSpazi(numeratore.nome));
        return scrittura;
    }
    pronto.seriale = scelta.libero->seriale;
    pallet.SSCC = scelta.libero->sscc;
    pronto.rifiuto = DatiEtichettaPallet(pallet, modulo, pronto.dati, &pronto.fuoco);
    if (!pronto.ok())
        return scrittura;

    if (scelta.nuova) {
        try {
            ImpostaNumero(db, numeratore.nome, scelta.nuova->cima);
            scritturaNumeratore->commit();
        } catch (const platform::DatabaseError& e) {
            scrittura.erroreNumeratore = e;
            return scrittura;
        }
        riserva = *scelta.nuova;
    }
    scritturaNumeratore.reset();

    // The label, whole, before the pallet is archived, held back under the mark its row takes.
    const RigaAttivita riga = RigaArchivio(pallet, platform::Clock::now());
    scrittura.etichetta = stampa.PreparaEtichetta(modulo, pronto.dati, MarcaEtichetta(riga));
    if (!scrittura.etichetta.ok())
        return scrittura;
    try {
        InserisciRigaAttivita(attivita, riga);
        transazione.commit();
        scrittura.commit = attivita.lastCommit();
    } catch (const platform::DatabaseError& e) {
        if (e.kind() != platform::DatabaseError::Kind::CommittedElsewhere) {
            stampa.ScartaEtichetta();
            throw;
        }
        scrittura.commit = attivita.lastCommit();
        // The row is in the archive file the run opened, which left the archive's name while it was
        // committed: archived where that file went, whose journal the commit folded into it, or nowhere. Its
        // label waits for the archive that holds its pallet (that file put back) as a stop's does: handed over
        // now, it would be a label of a pallet the archive under its name lacks. A file gone where the station
        // cannot look may hold it too.
        scrittura.altrove = e;
        if (e.movedTo().isEmpty() && !e.placeUnknown())
            stampa.ScartaEtichetta();
        else
            scrittura.trattenuta = stampa.TrattieniEtichetta();
    }
    scrittura.archiviato = !scrittura.altrove;
    // Its serial is issued, wherever its row went: the numerator is never set back below it.
    riserva.ultimo = riserva.ritorno = scelta.libero->seriale;
    return scrittura;
}

bool CorsaStampa::Registrato(const ScritturaPallet& scrittura, const Pallet& pallet)
{
    for (const platform::Message& m : scrittura.etichetta.messaggi)
        platform::msgBox(m);
    if (scrittura.erroreNumeratore) {
        Avvisa(QStringLiteral("Impossibile aggiornare il numeratore SSCC \"%1\" in %2: il pallet non è stato "
                              "né archiviato né stampato.\n%3")
                   .arg(TrimSpazi(numeratore_->nome), QDir::toNativeSeparators(db().path()),
                        scrittura.erroreNumeratore->text())
               + corsaInterrotta(Stampati(), Richiesti()));
        return false;
    }
    if (!scrittura.pronto.ok()) {
        // A value refused in a box the operator cannot correct here (the brand hides it) is the product's.
        esito_.fuoco = scrittura.pronto.fuoco;
        Rifiuta(RifiutoCasella(c_, scrittura.pronto.rifiuto, esito_.fuoco));
        return false;
    }
    if (!scrittura.etichetta.ok()) {
        Avvisa(QStringLiteral("L'etichetta del pallet SSCC %1 non è stata stampata: %2\nIl pallet non è stato "
                              "archiviato.")
                   .arg(pallet.SSCC, scrittura.etichetta.errore)
               + corsaInterrotta(Stampati(), Richiesti()));
        return false;
    }
    // The pallet is archived: from here on its SSCC is never issued again.
    Impostazioni().NumeroPallet = QString::number(scrittura.pronto.seriale);
    if (scrittura.altrove)
        return ArchiviatoAltrove(scrittura, pallet);
    return true;
}

bool CorsaStampa::ArchiviatoAltrove(const ScritturaPallet& scrittura, const Pallet& pallet)
{
    const QString archivio = QDir::toNativeSeparators(controllo_->attivita->path());
    const QString dove = scrittura.altrove->movedTo();
    const bool ignoto = scrittura.altrove->placeUnknown();
    if (dove.isEmpty() && !ignoto) {
        const QString testo = QStringLiteral("Il pallet SSCC %1 è stato registrato nell'archivio %2 mentre il file "
                                             "veniva sostituito o eliminato: il pallet non è archiviato e la sua "
                                             "etichetta non è stata stampata. Il suo numero non sarà riassegnato.")
                                  .arg(pallet.SSCC, archivio)
                              + CompletatiAltrove(pallet.SSCC) + corsaInterrotta(Stampati(), Richiesti());
        Avvisa(testo);
        return false;
    }
    ++esito_.palletCompletati;
    completati_.append({pallet.SSCC, scrittura.commit});
    if (ambiente_.prossimoPallet)
        ambiente_.prossimoPallet(scrittura.pronto.seriale);
    const QString etichetta =
        scrittura.trattenuta
            ? QStringLiteral("La sua etichetta sarà stampata al primo avvio della stazione che troverà il pallet "
                             "nell'archivio %1, una volta rimesso lì il file: non va ristampata. Se a quell'avvio "
                             "sotto quel nome c'è un archivio senza il pallet, l'etichetta viene eliminata, e il "
                             "pallet si ristampa una volta rimesso il file.")
                  .arg(archivio)
            : QStringLiteral("La sua etichetta non è stata stampata: si potrà ristampare una volta rimesso il file "
                             "in %1.")
                  .arg(archivio);
    if (ignoto) {
        // Where the file went cannot be told: nothing of its journal is moved or removed, and the station keeps it.
        const QString file = controllo_->attivita->filePath();
        operazione_.detto(file);
        Termina();
        QString giornale = platform::Database::journalOf(file);
        for (const platform::JournalLeft& r : platform::Database::waitingJournals())
            if (r.file == file && r.why == platform::JournalLeft::Why::UnknownPlace)
                giornale = r.journal;
        Avvisa(QStringLiteral("Il pallet SSCC %1 è stato registrato mentre l'archivio %2 veniva spostato in un posto "
                              "che la stazione non riesce a vedere (una cartella che non può leggere, o una "
                              "condivisione che non risponde): il pallet è nel file spostato, o solo nel giornale %3, "
                              "che la stazione tiene e riporterà nel file appena potrà vederlo. Fino ad allora non "
                              "eliminare %3 e non rimettere al suo posto una copia dell'archivio, se non a stazione "
                              "chiusa.\n%4")
                   .arg(pallet.SSCC, archivio, QDir::toNativeSeparators(giornale), etichetta)
               + corsaInterrotta(Stampati(), Richiesti()));
        return false;
    }
    // The run is over, and what it wrote goes into the files first: the message then says where the pallet is
    // as it stands when it is shown. This message tells of the moved file's journal: the operation's own notice
    // of a journal held back does not tell of it again.
    operazione_.detto(dove);
    Termina();
    std::optional<platform::JournalLeft> inAttesa;
    for (const platform::JournalLeft& r : platform::Database::waitingJournals())
        if (r.file == dove)
            inAttesa = r;
    // Archived there only once the journal that holds it is folded into the moved file: another program that
    // reads that file may hold the fold back, and the journal waits beside the file, with the station, for it.
    if (inAttesa) {
        Avvisa(
            QStringLiteral("Il pallet SSCC %1 è stato registrato mentre l'archivio %3 veniva spostato in %2: un altro "
                           "programma sta usando quel file, e per ora il pallet è solo nel giornale %4, che la "
                           "stazione riporterà in %2 appena possibile. Fino ad allora %2 si sposta o si copia "
                           "solo a stazione chiusa, insieme a %4.\n%5")
                .arg(pallet.SSCC, QDir::toNativeSeparators(dove), archivio, QDir::toNativeSeparators(inAttesa->journal),
                     etichetta)
            + corsaInterrotta(Stampati(), Richiesti()));
        return false;
    }
    Avvisa(QStringLiteral("Il pallet SSCC %1 è archiviato in %2: l'archivio %3 è stato spostato lì mentre il pallet "
                          "vi veniva registrato.\n%4")
               .arg(pallet.SSCC, QDir::toNativeSeparators(dove), archivio, etichetta)
           + corsaInterrotta(Stampati(), Richiesti()));
    return false;
}

void CorsaStampa::RilasciaRiserva()
{
    const RiservaSeriali riserva = std::exchange(riserva_, RiservaSeriali{});
    if (!riserva.attiva || riserva.ritorno == riserva.cima || !numeratore_)
        return;
    try {
        platform::Database& d = db();
        platform::Transaction transazione(d);
        if (LeggiNumero(d, numeratore_->nome) != riserva.cima)
            return;
        ImpostaNumero(d, numeratore_->nome, riserva.ritorno);
        transazione.commit();
    } catch (const platform::DatabaseError&) {
        // The serials stay taken: a gap in the SSCCs, which harms nothing.
    }
}

bool CorsaStampa::StampaPallet(const Pallet& pallet, const ScritturaPallet& scrittura)
{
    const PalletPronto& pronto = scrittura.pronto;
    const EsitoStampaEtichetta stampata = ambiente_.stampa->ConsegnaEtichetta();

    if (ambiente_.prossimoPallet)
        ambiente_.prossimoPallet(pronto.seriale);
    // The product's last production date is the same for every pallet of the run: written once.
    QString aggiornamento;
    const QString ultimoUtilizzo = TestoGMA(LeggiDataGMA(c_.txtDataProd));
    if (!utilizzoScritto_ || *utilizzoScritto_ != ultimoUtilizzo) {
        try {
            ImpostaUltimoUtilizzo(db(), c_.txtCodice, ultimoUtilizzo);
            utilizzoScritto_ = ultimoUtilizzo;
        } catch (const platform::DatabaseError& e) {
            aggiornamento = erroreArchivio(e);
        }
    }
    ++esito_.palletCompletati;

    if (!stampata.ok()) {
        // A label that waits for the next start must not be reprinted too: the pallet would have two.
        const QString seguito = stampata.inAttesa
                                    ? QStringLiteral("Il pallet è archiviato: la sua etichetta non va ristampata.")
                                    : QStringLiteral("Il pallet è archiviato: la sua etichetta si può ristampare "
                                                     "dall'archivio.");
        Avvisa(QStringLiteral("L'etichetta del pallet SSCC %1 non è stata stampata: %2\n%3")
                   .arg(pallet.SSCC, stampata.errore, seguito)
               + corsaInterrotta(Stampati(), Richiesti()));
        return false;
    }
    completati_.append({pallet.SSCC, scrittura.commit});
    if (!aggiornamento.isEmpty()) {
        Avvisa(aggiornamento + corsaInterrotta(Stampati(), Richiesti()));
        return false;
    }
    return true;
}

void CorsaStampa::Termina()
{
    RilasciaRiserva();
    operazione_.concludi();
}

void CorsaStampa::Rifiuta(const QString& testo)
{
    Termina();
    rifiuta(testo);
}

void CorsaStampa::Avvisa(const QString& testo)
{
    Termina();
    avvisa(testo);
}

EsitoCorsa CorsaStampa::Concludi()
{
    Termina();
    if (esito_.palletCompletati > 0)
        esito_.chiudi = true;
    else
        erroreStampa();
    return esito_;
}

platform::Database& CorsaStampa::db()
{
    return *controllo_->db;
}
