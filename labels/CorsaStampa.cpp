#include "CorsaStampa.h"

#include "model/DateLotto.h"
#include "model/FormatoNumeri.h"
#include "StampaEtichette.h"
#include "model/ModuloFile.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaNumeratori.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messenger.h"

#include <QDir>
#include <QStringList>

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

// The archive's rule for texts: one blank in place of an empty text.
QString oBlank(const QString& testo, bool taglia)
{
    const QString t = TrimSpazi(testo);
    if (t.isEmpty())
        return QStringLiteral(" ");
    return taglia ? t : testo;
}

double numeroInizioDueCaratteri(const QString& testo)
{
    return ValoreNumerico(testo.left(2));
}

QString erroreArchivio(const platform::DatabaseError& e)
{
    return QStringLiteral("Errore nell'archivio: %1").arg(e.text());
}

// The pallet count: the box read as a whole number under the regional settings, halves to even.
// Nothing when the box holds no number or one beyond a count of pallets.
std::optional<int> numeroPallet(const QString& testo, QString& errore)
{
    const QString t = TrimSpazi(testo);
    const std::optional<double> v = t.isEmpty() ? std::nullopt : LeggiNumeroRegionale(t);
    if (!v) {
        errore = QStringLiteral("N. Pallet da etichettare non valido: \"%1\" non è un numero").arg(t);
        return std::nullopt;
    }
    const qint64 n = ArrotondaPari(qBound(-1.0, *v, MassimoPallet + 1.0));
    if (n > MassimoPallet) {
        errore = QStringLiteral("N. Pallet da etichettare fuori dai limiti: al massimo %1 pallet per volta").arg(MassimoPallet);
        return std::nullopt;
    }
    return int(n);
}

constexpr int UltimoSeriale = 999999;

// Archived SSCCs read per query while a stretch is walked.
constexpr int SSCCPerLettura = 4096;

bool sscc18Cifre(const QString& sscc)
{
    return sscc.size() == 18
           && std::all_of(sscc.cbegin(), sscc.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The first serial from `primo` to `ultimo` whose SSCC the archive does not hold. The candidates' SSCCs
// share their first eleven digits, so they ascend with the serial: the archived SSCCs of the stretch,
// read in key order, are walked beside them until one is missing. Rows that are not 18 digits can equal
// no candidate and are passed over; among the others the key order is the order of the texts.
std::optional<SerialeLibero> liberoNelTratto(platform::Database& attivita, const PartiSSCC& parti, int primo, int ultimo)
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

// The line that ends the message of a run stopped on its way: how many of the pallets asked for were
// printed and archived.
QString corsaInterrotta(int completati, int richiesti)
{
    return QStringLiteral("\nPallet completati: %1 di %2; stampa interrotta.").arg(completati).arg(richiesti);
}

} // namespace

std::optional<SerialeLibero> CercaSerialeLibero(platform::Database& attivita, const PartiSSCC& parti, qint64 ultimo,
                                                int candidati)
{
    // At most two stretches: from the first candidate up to 999999, then, past the wrap, on from 1.
    int seriale = ProssimoSeriale(ultimo);
    int rimasti = std::clamp(candidati, 0, UltimoSeriale);
    while (rimasti > 0) {
        const int tratto = std::min(rimasti, UltimoSeriale - seriale + 1);
        const int fine = seriale + tratto - 1;
        if (const std::optional<SerialeLibero> libero = liberoNelTratto(attivita, parti, seriale, fine))
            return libero;
        rimasti -= tratto;
        seriale = ProssimoSeriale(fine);
    }
    return std::nullopt;
}

RigaAttivita RigaArchivio(const CampiStampa& c, const QString& sscc, const QDateTime& momento)
{
    RigaAttivita r;
    r.SSCC = TrimSpazi(sscc);
    r.Codice = oBlank(c.txtCodice, true);
    r.Descrizione1 = oBlank(c.txtDescrizione1, false);
    r.Descrizione2 = oBlank(c.txtDescrizione2, false);
    r.CodiceITF1 = oBlank(c.txtCodiceITF[0], false);
    r.CodiceITF2 = oBlank(c.txtCodiceITF[1], false);
    r.Brand = oBlank(c.txtBrand, false);
    r.DescBrand = oBlank(c.txtDBrand, false);
    r.TipoLotto = numeroInizioDueCaratteri(c.txtTipoLotto);
    r.ValoreTMC = ValoreNumerico(c.txtValoreTMC);
    r.TipoTMC = oBlank(c.txtCodiceTipoTMC, false);
    r.FineMese = c.txtFineMese == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("0");
    r.StampaScadenza = numeroInizioDueCaratteri(c.txtStampaScadenza);
    r.StampaProduzione = numeroInizioDueCaratteri(c.txtStampaProduzione);
    r.Quantita = ValoreNumerico(c.txtCartoni);
    r.Pezzi = ValoreNumerico(c.txtPezzi);
    r.PezziTotale = r.Quantita * r.Pezzi;
    r.Strati = ValoreNumerico(c.txtStrati);
    r.PesoNetto = ValoreNumerico(c.txtPesoN);
    r.PesoLordo = ValoreNumerico(c.txtPesoL);
    r.Volume = ValoreNumerico(c.txtVolume);
    r.Formato = oBlank(c.txtFormato, false);
    r.CodiceArticolo = oBlank(c.txtCodiceArticolo, false);
    r.DataScadenza = oBlank(c.txtScadenza, true);
    r.DataProduzione = oBlank(c.txtDataProd, true);
    r.ScadenzaStampata = oBlank(c.txtScadenzaGMA, true);
    r.ProduzioneStampata = oBlank(c.txtDataProduzione, true);
    r.Lotto = TrimSpazi(c.txtLotto);
    r.DataStampa = momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    r.Stato = QStringLiteral("P");
    r.RiferimentoEvasione = QStringLiteral(" ");
    r.DataEvasione = QStringLiteral(" ");
    r.Variante = ValoreNumerico(TrimSpazi(c.txtVariante));
    for (std::size_t i = 0; i < 3; ++i)
        r.Agg[i] = oBlank(c.txtAgg[i], true);
    for (std::size_t i = 0; i < 5; ++i)
        r.Disp[i] = oBlank(c.txtDisp[i], true);
    return r;
}

DatiPallet PalletDaCampi(const CampiStampa& c, const QString& sscc, int copie)
{
    DatiPallet p;
    p.SSCC = sscc;
    p.CodiceITFArticolo = c.txtCodiceITF[0];
    p.CodiceITFCartone = c.txtCodiceITF[1];
    p.Lotto = c.txtLotto;
    p.ProduzioneAMG = c.txtProduzioneAMG;
    p.ScadenzaAMG = c.txtScadenzaAMG;
    p.Variante = c.txtVariante;
    p.Volume = c.txtVolume;
    p.PesoLordo = c.txtPesoL;
    p.PesoNetto = c.txtPesoN;
    p.PezziPallet = c.txtPezziPallet;
    p.Pezzi = c.txtPezzi;
    p.Cartoni = c.txtCartoni;
    p.Codice = c.txtCodice;
    p.Descrizione1 = c.txtDescrizione1;
    p.Descrizione2 = c.txtDescrizione2;
    p.Brand = c.txtBrand;
    p.DescBrand = c.txtDBrand;
    p.CodiceArticolo = c.txtCodiceArticolo;
    p.DataProduzione = c.txtDataProduzione;
    p.ScadenzaGMA = c.txtScadenzaGMA;
    p.Strati = c.txtStrati;
    p.Formato = c.txtFormato;
    p.Disp = c.txtDisp;
    p.Agg = c.txtAgg;
    p.ID = c.txtID;
    p.Copie = copie;
    return p;
}

EsitoCorsa EseguiCorsaStampa(CampiStampa& c, const QString& erroreDate, const AmbienteCorsa& ambiente)
{
    EsitoCorsa esito;
    StatoCondiviso& stato = Stato();

    // ---- Checks: nothing is numbered, printed or written when one fails ------------------------------
    if (ValoreNumerico(c.txtCartoni) == 0) {
        rifiuta(QStringLiteral("Inserire quantita' "));
        esito.fuoco = QStringLiteral("txtCartoni");
        return esito;
    }
    if (TrimSpazi(c.txtNumerazione).isEmpty()) {
        rifiuta(QStringLiteral("Il prodotto non è associato ad alcuna numerazione SSCC"));
        return esito;
    }
    // The two databases stay open for the whole run: each pallet still commits its own writes.
    std::optional<platform::Database> db;
    try {
        db.emplace(ApriDataBase());
        if (!TrovaNumeratore(*db, c.txtNumerazione)) {
            rifiuta(QStringLiteral("Numerazione SSCC associata al prodotto non trovata"));
            return esito;
        }
    } catch (const platform::DatabaseError& e) {
        rifiuta(erroreArchivio(e));
        return esito;
    }
    if (TrimSpazi(c.txtLotto).isEmpty()) {
        rifiuta(QStringLiteral("Inserire il lotto"));
        if (!c.lottoBloccato)
            esito.fuoco = QStringLiteral("txtLotto_0");
        return esito;
    }
    if (!erroreDate.isEmpty()) {
        rifiuta(erroreDate);
        return esito;
    }
    QString errore;
    const std::optional<int> pallet = numeroPallet(c.txtQuantita, errore);
    if (!pallet) {
        rifiuta(errore);
        esito.fuoco = QStringLiteral("txtQuantita");
        return esito;
    }
    const qint64 copieLette = ArrotondaPari(qBound(-1.0, ValoreNumerico(c.txtCopie), MassimoPallet + 1.0));
    if (copieLette > MassimoPallet) {
        rifiuta(QStringLiteral("Numero di copie per pallet non valido: %1").arg(TrimSpazi(c.txtCopie)));
        return esito;
    }
    const int copie = int(copieLette);
    // A preview needs no printer ready.
    if (*pallet >= 1 && stato.AnteprimaStampa != QLatin1String("1")) {
        const QString stampante = ambiente.stampa->ControllaStampante();
        if (!stampante.isEmpty()) {
            rifiuta(stampante);
            return esito;
        }
    }

    // ---- One pallet after the other ------------------------------------------------------------------------
    std::optional<platform::Database> attivita;
    std::optional<Modulo> layout;
    QString percorsoLetto;
    int stampati = 0; // pallets printed and archived
    for (int n = 1; n <= *pallet; ++n) {
        // Layout: the brand's, or the default one, which then shows in the hidden box.
        if (TrimSpazi(c.txtEtichetta).isEmpty())
            c.txtEtichetta = stato.EtichettaBase;
        else
            stato.EtichettaBase = TrimSpazi(c.txtEtichetta);
        const QString nomeModulo = TrimSpazi(c.txtEtichetta);

        c.txtCodiceITF[0] = NormalizzaGtin14(c.txtCodiceITF[0]);
        c.txtCodiceITF[1] = NormalizzaGtin14(c.txtCodiceITF[1]);

        const PercorsoModuloEsito modulo = PercorsoModulo(nomeModulo);
        if (!modulo.errore.isEmpty()) {
            rifiuta(modulo.errore);
            return esito;
        }
        if (!modulo.esiste) {
            platform::msgBox(MsgIcon::Exclamation, QStringLiteral("Etichetta non trovata"),
                             QDir::toNativeSeparators(modulo.percorso));
            erroreStampa();
            return esito;
        }
        if (!layout || percorsoLetto != modulo.percorso) {
            ErroreModulo erroreModulo;
            layout = LeggiModuloDaFile(modulo.percorso, &erroreModulo);
            if (!layout) {
                rifiuta(QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(modulo.percorso), erroreModulo.testo));
                return esito;
            }
            percorsoLetto = modulo.percorso;
        }

        try {
            const std::optional<Numeratore> numeratore = TrovaNumeratore(*db, c.txtNumerazione);
            if (!numeratore) {
                rifiuta(QStringLiteral("Numerazione SSCC associata al prodotto non trovata"));
                return esito;
            }
            const PartiSSCC parti{numeratore->Fisso, numeratore->Nazione, numeratore->Azienda, numeratore->Differ};
            const RisultatoSSCC prova = ComponiSSCC(parti, 1);
            if (!prova.ok()) {
                rifiuta(QStringLiteral("Numerazione SSCC \"%1\" non valida: %2").arg(TrimSpazi(numeratore->Nome), prova.errore));
                return esito;
            }

            // Serial, label data and archive row under the archive's write lock: the serial found free
            // is the one archived, whatever else writes to the archive meanwhile. A refusal is only
            // shown once the transaction has rolled back: another writer must not wait on the operator
            // reading a message.
            SerialeLibero libero;
            QString rifiuto;
            if (!attivita)
                attivita.emplace(ApriAttivita());
            {
                platform::Transaction transazione(*attivita);
                DatiEtichetta dati = stato.Dati;
                rifiuto = [&]() -> QString {
                    const std::optional<SerialeLibero> trovato = CercaSerialeLibero(*attivita, parti, numeratore->Numero);
                    if (!trovato) {
                        return QStringLiteral("Numerazione SSCC \"%1\" esaurita: tutti i numeri di pallet sono già "
                                              "nell'archivio delle stampe")
                            .arg(TrimSpazi(numeratore->Nome));
                    }
                    libero = *trovato;

                    const EsitoDatiEtichetta riempite = RiempiDatiEtichetta(PalletDaCampi(c, libero.sscc, copie), dati);
                    if (!riempite.ok())
                        return riempite.errore;
                    QList<int> vuotiUsati;
                    const QSet<int> usati = SlotUsati(*layout);
                    for (int slot : riempite.slotVuoti) {
                        if (usati.contains(slot))
                            vuotiUsati.append(slot);
                    }
                    if (!vuotiUsati.isEmpty()) {
                        QStringList nomi;
                        for (int slot : vuotiUsati)
                            nomi.append(QStringLiteral("<%1>").arg(slot, 2, 10, QLatin1Char('0')));
                        return QStringLiteral("L'etichetta %1 stampa %2, che non possono contenere il valore:\n%3")
                            .arg(nomeModulo, nomi.join(QLatin1Char(' ')), riempite.avviso);
                    }
                    // A barcode its data refuse would be left off the label by the engine: the pallet would
                    // be archived with a label that misses it.
                    if (const std::optional<BarcodeRifiutato> barcode = BarcodeNonStampabile(*layout, dati)) {
                        return QStringLiteral("L'etichetta %1 non può stampare il codice a barre %2:\n%3- %4")
                            .arg(nomeModulo, barcode->caption, QString::number(barcode->errore.numero()),
                                 barcode->errore.descrizione);
                    }
                    return {};
                }();
                if (rifiuto.isEmpty()) {
                    InserisciRigaAttivita(*attivita, RigaArchivio(c, libero.sscc, platform::Clock::now()));
                    transazione.commit();
                    stato.Dati = dati;
                }
            }
            if (!rifiuto.isEmpty()) {
                rifiuta(rifiuto);
                return esito;
            }
            stato.NumeroPallet = QString::number(libero.seriale);

            // The pallet is archived: from here on its SSCC is never issued again.
            try {
                ImpostaNumero(*db, c.txtNumerazione, libero.seriale);
            } catch (const platform::DatabaseError& e) {
                avvisa(QStringLiteral("Il pallet SSCC %1 è archiviato, ma il numeratore non è stato aggiornato e "
                                      "l'etichetta non è stata stampata (si può ristampare dall'archivio).\n%2")
                           .arg(libero.sscc, erroreArchivio(e))
                       + corsaInterrotta(stampati, *pallet));
                return esito;
            }

            const EsitoStampaEtichetta stampata = ambiente.stampa->PrintDati(modulo.percorso);

            if (ambiente.testoStato)
                ambiente.testoStato(QStringLiteral("Numero prossimo pallet : ") + FormatoZeri(libero.seriale, 6));
            QString aggiornamento;
            try {
                ImpostaUltimoUtilizzo(*db, c.txtCodice, TestoGMA(LeggiDataGMA(c.txtDataProd)));
            } catch (const platform::DatabaseError& e) {
                aggiornamento = erroreArchivio(e);
            }
            ++esito.palletCompletati;

            if (!stampata.ok()) {
                avvisa(QStringLiteral("L'etichetta del pallet SSCC %1 non è stata stampata: %2\nIl pallet è archiviato: "
                                      "la sua etichetta si può ristampare dall'archivio.")
                           .arg(libero.sscc, stampata.errore)
                       + corsaInterrotta(stampati, *pallet));
                return esito;
            }
            ++stampati;
            if (!aggiornamento.isEmpty()) {
                avvisa(aggiornamento + corsaInterrotta(stampati, *pallet));
                return esito;
            }
        } catch (const platform::DatabaseError& e) {
            avvisa(erroreArchivio(e) + corsaInterrotta(stampati, *pallet));
            return esito;
        }
    }

    if (esito.palletCompletati > 0)
        esito.chiudi = true;
    else
        erroreStampa();
    return esito;
}
