#include "LogicaRistampa.h"

#include "labels/PassiStampa.h"
#include "labels/StampaEtichette.h"
#include "model/DateLotto.h"
#include "model/FormatoNumeri.h"
#include "model/Gs1.h"
#include "model/Impostazioni.h"
#include "model/Pallet.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaAttivita.h"
#include "model/TabellaBrand.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/Attesa.h"
#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "platform/Messenger.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString TitoloControlloSSCC = QStringLiteral("Controllo SSCC");
const QString TitoloCodiceSSCC = QStringLiteral("Controllo Codice SSCC");
const QString TitoloDatiRistampa = QStringLiteral("Controllo dati per ristampa");

// A number column as a box shows it: through its mask, or `vuoto` for a Null.
QString numero(const QVariant& valore, QStringView maschera, const QString& vuoto)
{
    const std::optional<double> v = CampoNumeroONull(valore);
    return v ? FormatoMaschera(*v, maschera) : vuoto;
}

// A weight or volume column as its box shows it, for the label to read back unchanged; `vuoto` for a Null.
QString misura(const QVariant& valore, const QString& vuoto)
{
    const std::optional<double> v = CampoNumeroONull(valore);
    return v ? TestoNumeroRegionale(*v) : vuoto;
}

QString testo(const QVariant& valore, const QString& vuoto = {})
{
    return CampoTestoONull(valore).value_or(vuoto);
}

// Whether the operator can change the form's box `nome` in this opening: shown and free by the pallet's
// state, the lot when typed, the copies.
bool casellaModificabile(const CampiRistampa& c, const QString& nome)
{
    const auto libera = [](AspettoCasella aspetto, bool mostrata) {
        return mostrata && aspetto == AspettoCasella::Modificabile;
    };
    const QHash<QString, bool> caselle{
        {QStringLiteral("txtCartoni"), libera(c.aspettoCartoni, true)},
        {QStringLiteral("txtStrati"), libera(c.aspettoMisure, c.visStrati)},
        {QStringLiteral("txtPesoN"), libera(c.aspettoMisure, c.visPesoN)},
        {QStringLiteral("txtPesoL"), libera(c.aspettoMisure, c.visPesoL)},
        {QStringLiteral("txtVolume"), libera(c.aspettoMisure, c.visVolume)},
        {QStringLiteral("txtLotto_0"), !c.lottoBloccato},
        {QStringLiteral("txtQuantita"), true},
    };
    if (const auto trovata = caselle.constFind(nome); trovata != caselle.constEnd())
        return *trovata;
    for (std::size_t i = 0; i < c.visAgg.size(); ++i) {
        if (nome == QStringLiteral("txtAgg_%1").arg(i))
            return libera(c.aspettoAggDisp, c.visAgg[i]);
    }
    for (std::size_t i = 0; i < c.visDisp.size(); ++i) {
        if (nome == QStringLiteral("txtDisp_%1").arg(i))
            return libera(c.aspettoAggDisp, c.visDisp[i]);
    }
    return false;
}

// A refusal of the value in the box `casella` as the operator reads it. A box the operator cannot change
// here takes no focus (`casella` emptied); it shows what the archive holds for the pallet, and the text
// says so. A lot that the form computes is no archived value: it is told as it is.
QString rifiutoRistampa(const CampiRistampa& c, const QString& testo, QString& casella)
{
    if (casella.isEmpty() || casellaModificabile(c, casella))
        return testo;
    const bool lotto = casella == QLatin1String("txtLotto_0");
    casella.clear();
    if (lotto)
        return testo;
    return testo + QStringLiteral("\nIl valore è quello registrato nell'archivio: la ristampa non può cambiarlo.");
}

// The time of the first print for slot 64: that of a print date with its time, 00:00 for one without;
// invalid (the clock's time) when the text is no date.
QTime oraPrimaStampa(const QString& dataStampa)
{
    const QString t = TrimSpazi(dataStampa);
    const QDateTime momento = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (momento.isValid())
        return momento.time();
    if (LeggiDataGMA(t).isValid())
        return QTime(0, 0);
    return {};
}

} // namespace

CodiceSSCC NormalizzaSSCC(const QString& testo)
{
    CodiceSSCC esito;
    // A scanner may put the symbology identifier in front ("]C1" for GS1-128): it is no part of the code.
    QStringView letto(testo);
    if (letto.size() >= 3 && letto[0] == QLatin1Char(']') && letto[1].isLetter())
        letto = letto.mid(3);
    for (const QChar c : letto) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            esito.codice += c;
    }
    // A pallet label's symbol scanned whole holds the SSCC first and further element strings after it
    // (GTIN, count): the code is its first 20 characters.
    if (esito.codice.size() > 20)
        esito.codice.truncate(20);
    if (esito.codice.size() < 19)
        esito.codice.prepend(QStringLiteral("00"));
    if (esito.codice.size() != 20) {
        esito.errore = QStringLiteral("Codice SSCC inserito non è valido");
        return esito;
    }
    QString controllo = esito.sscc();
    CalcolaCheckSSCC(controllo);
    if (controllo != esito.sscc())
        esito.errore = QStringLiteral("Codice SSCC inserito non è formalmente valido");
    return esito;
}

QString RiempiDaRiga(CampiRistampa& c, const QSqlRecord& r)
{
    const QString blank = QStringLiteral(" ");
    // The production date first: a pallet without one cannot be recomputed, and nothing is shown of it.
    const QString dataProduzione = testo(r.value(QStringLiteral("DataProduzione")));
    if (!LeggiDataGMA(dataProduzione).isValid()) {
        return QStringLiteral("Data di produzione del pallet non valida: \"%1\"; il pallet non può essere ristampato")
            .arg(TrimSpazi(dataProduzione));
    }

    c.txtCodice = testo(r.value(QStringLiteral("Codice")));
    c.txtDescrizione1 = testo(r.value(QStringLiteral("Descrizione1")));
    c.txtDescrizione2 = testo(r.value(QStringLiteral("Descrizione2")));
    c.txtCodiceITF[0] = testo(r.value(QStringLiteral("CodiceITF1")));
    c.txtCodiceITF[1] = testo(r.value(QStringLiteral("CodiceITF2")));
    c.txtBrand = testo(r.value(QStringLiteral("Brand")));
    c.txtDBrand = testo(r.value(QStringLiteral("DescBrand")));
    c.txtStampaLotto = numero(r.value(QStringLiteral("TipoLotto")), u"00", QStringLiteral("00"));
    c.DescTipoLotto = FormatoDateSet(QStringLiteral("Lotto"), c.txtStampaLotto);
    c.txtTipoLotto = c.txtStampaLotto + QStringLiteral("  ") + c.DescTipoLotto;
    const std::optional<double> valoreTMC = CampoNumeroONull(r.value(QStringLiteral("ValoreTMC")));
    c.txtValoreTMC = valoreTMC ? TrimSpazi(QString::number(*valoreTMC)) : QString();
    c.txtCodiceTipoTMC = testo(r.value(QStringLiteral("TipoTMC")), blank);
    c.txtTipoTMC = DescrizioneUnitaTMC(c.txtCodiceTipoTMC);
    c.txtFineMese = testo(r.value(QStringLiteral("FineMese"))) == QLatin1String("1") ? QStringLiteral("S")
                                                                                     : QStringLiteral("N");
    c.txtCodiceArticolo = testo(r.value(QStringLiteral("CodiceArticolo")), blank);
    c.txtFormato = testo(r.value(QStringLiteral("Formato")), blank);
    c.txtCartoni = numero(r.value(QStringLiteral("Quantita")), u"###0", QString());
    c.txtPezzi = numero(r.value(QStringLiteral("Pezzi")), u"###0", QString());
    c.txtPezziPallet = CalcolaPezzi(c.txtCartoni, c.txtPezzi);
    c.txtStrati = numero(r.value(QStringLiteral("Strati")), u"#0", blank);
    const std::optional<double> variante = CampoNumeroONull(r.value(QStringLiteral("Variante")));
    c.txtVariante = variante ? TestoVariante(*variante) : blank;
    // Weights and volume with every decimal the row holds: the label reads the boxes again, and must
    // print the measures the first label printed.
    c.txtPesoN = misura(r.value(QStringLiteral("PesoNetto")), blank);
    c.txtPesoL = misura(r.value(QStringLiteral("PesoLordo")), blank);
    c.txtVolume = misura(r.value(QStringLiteral("Volume")), blank);
    c.lblOraStampa = testo(r.value(QStringLiteral("DataStampa")), blank);
    for (std::size_t i = 0; i < 3; ++i)
        c.txtAgg[i] = testo(r.value(QStringLiteral("Agg%1").arg(i + 1)));
    for (std::size_t i = 0; i < 5; ++i)
        c.txtDisp[i] = testo(r.value(QStringLiteral("Disp%1").arg(i + 1)));
    c.txtStampaScadenza = numero(r.value(QStringLiteral("StampaScadenza")), u"00", QString());
    c.DescStampaScadenza = FormatoDateSet(QStringLiteral("TMC"), c.txtStampaScadenza);
    c.txtTipoStampaScadenza = c.txtStampaScadenza + QStringLiteral("  ") + c.DescStampaScadenza;
    c.txtStampaProduzione = numero(r.value(QStringLiteral("StampaProduzione")), u"00", QString());
    c.DescStampaProduzione = FormatoDateSet(QStringLiteral("Produzione"), c.txtStampaProduzione);
    c.txtTipoStampaProduzione = c.txtStampaProduzione + QStringLiteral("  ") + c.DescStampaProduzione;
    c.txtLotto = testo(r.value(QStringLiteral("Lotto")));
    c.txtDataProd = dataProduzione;
    return {};
}

void ApplicaStato(CampiRistampa& c, const std::optional<QString>& stato)
{
    const bool p = stato && *stato == QLatin1String("P");
    const bool a = stato && *stato == QLatin1String("A");
    c.visStampa = stato && !a;
    c.visElimina = p;
    if (!stato) {
        c.aspettoCartoni = c.aspettoAggDisp = AspettoCasella::BloccatoFinestra;
        c.aspettoMisure = AspettoCasella::Modificabile;
    } else if (p) {
        c.aspettoCartoni = c.aspettoAggDisp = c.aspettoMisure = AspettoCasella::Modificabile;
    } else {
        c.aspettoCartoni = c.aspettoAggDisp = c.aspettoMisure = AspettoCasella::BloccatoBianco;
    }
}

// ---------------------------------------------------------------- life cycle

LogicaRistampa::LogicaRistampa(Ambiente ambiente)
    : ambiente_(std::move(ambiente))
{
}

void LogicaRistampa::carica()
{
    CaricaImpostazioniStampa(ambiente_.stampa);
}

void LogicaRistampa::attiva()
{
    titolo_ = TitoloApplicazione.toUpper() + QStringLiteral(" - Ristampa Etichetta - Versione ") + ambiente_.versione;
    impostaCampi();
}

void LogicaRistampa::impostaCampi()
{
    campi_.lottoBloccato = campi_.aspettoCartoni != AspettoCasella::Modificabile || !Impostazioni().LottoManuale;
}

LogicaRistampa::Dopo LogicaRistampa::inAttesa(const QString& fuoco)
{
    // Nothing of a pallet that could not be shown whole stays on the form.
    const QString sscc = campi_.txtSSCCCode;
    campi_ = CampiRistampa{};
    campi_.txtSSCCCode = sscc;
    impostaCampi();
    return {fuoco, false};
}

// ---------------------------------------------------------------- the look-up

namespace {

// What the look-up reads of a pallet: its boxes from the archive row and its state, its product and its
// brand.
struct PalletTrovato
{
    CampiRistampa campi;
    std::optional<Prodotto> prodotto;
    std::optional<RecordBrand> brand;
};

// The pallet of `codice` from the archive, then its product and brand from DataBase.mdb; nothing after a
// box that says why it cannot be shown (not archived, a production date that is no date, a database
// that cannot be read).
std::optional<PalletTrovato> leggiPallet(const CodiceSSCC& codice)
{
    PalletTrovato trovato;
    CampiRistampa& n = trovato.campi;
    n.txtSSCCCode = codice.codice;
    try {
        std::optional<QSqlRecord> riga;
        {
            platform::Database attivita = ApriAttivita();
            riga = LeggiPalletAttivita(attivita, codice.sscc());
        }
        if (!riga) {
            platform::msgBox(MsgIcon::Critical, TitoloCodiceSSCC,
                             QStringLiteral("Codice SSCC immesso non trovato tra etichette precedentemente elaborate"));
            return std::nullopt;
        }
        if (const QString errore = RiempiDaRiga(n, *riga); !errore.isEmpty()) {
            platform::msgBox(MsgIcon::Critical, TitoloCodiceSSCC, errore);
            return std::nullopt;
        }
        ApplicaStato(n, CampoTestoONull(riga->value(QStringLiteral("Stato"))));

        platform::Database db = ApriDataBase();
        trovato.prodotto = TrovaProdotto(db, n.txtCodice);
        QString chiaveBrand = TrimSpazi(n.txtBrand);
        if (chiaveBrand.isEmpty())
            chiaveBrand = QStringLiteral(" ");
        trovato.brand = TrovaBrand(db, chiaveBrand);
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(MsgIcon::Critical, TitoloCodiceSSCC,
                         QStringLiteral("Impossibile leggere il pallet SSCC %1: %2").arg(codice.sscc(), e.text()));
        return std::nullopt;
    }
    return trovato;
}

// The product's extra fields; a box tells when the product is no longer in DataBase.mdb.
void applicaProdotto(CampiRistampa& n, const std::optional<Prodotto>& prodotto)
{
    if (!prodotto) {
        platform::msgBox(MsgIcon::Information, QStringLiteral("Segnalazione DataBase"),
                         QStringLiteral("Articolo non più esistente nel DataBase"));
    } else {
        n.visAgg = prodotto->Agg;
    }
}

// The free fields' captions from the settings: a field without one is hidden.
void captionDisponibili(CampiRistampa& n, const ImpostazioniStazione& stato)
{
    for (std::size_t i = 0; i < 5; ++i) {
        const QString caption = stato.EtichetteDisp[i + 1];
        const bool vuota = TrimSpazi(caption).isEmpty();
        n.Label4[i] = vuota ? QString() : caption;
        n.visDisp[i] = !vuota;
    }
}

// The brand's boxes, its ID and its layout.
void applicaBrand(CampiRistampa& n, const std::optional<Prodotto>& prodotto, const std::optional<RecordBrand>& brand)
{
    VisibilitaBrand(n, brand ? &*brand : nullptr);
    // The extra fields are the product's; without it, the brand's defaults; without either, none.
    if (!brand) {
        if (!prodotto)
            n.visAgg = {false, false, false};
    } else {
        if (!prodotto)
            n.visAgg = brand->Agg;
        n.txtID = brand->Id;
        n.txtEtichetta = brand->Layout.value_or(QString());
    }
}

// RicalcolaDati: the print form's recompute on the archived production date, in today's formats, then
// the copies the settings give when none are set. False after a box that says why the dates cannot be made.
bool ricalcolaDati(CampiRistampa& n, const ImpostazioniStazione& stato)
{
    const bool automatico = !stato.LottoManuale;
    if (const QString errore = RicalcolaCampi(n, automatico); !errore.isEmpty()) {
        platform::msgBox(MsgIcon::Critical, TitoloCodiceSSCC, errore);
        return false;
    }
    if (n.txtQuantita.isEmpty())
        n.txtQuantita = CopieImpostate(stato.CopieRistampa);
    return true;
}

} // namespace

LogicaRistampa::Dopo LogicaRistampa::cerca()
{
    CampiRistampa& c = campi_;
    if (c.visStampa)
        return {QStringLiteral("cmdStampa")};
    if (c.ssccBloccato) {
        // A pallet that cannot be printed again: the same look-up, with the same result.
        c.ssccBloccato = false;
    }
    if (c.txtSSCCCode.isEmpty()) {
        c.visTrova = true;
        return {QStringLiteral("cmdTrova_0")};
    }
    const CodiceSSCC codice = NormalizzaSSCC(c.txtSSCCCode);
    if (!codice.ok()) {
        platform::msgBox(MsgIcon::Critical, TitoloControlloSSCC, codice.errore);
        return inAttesa(QStringLiteral("txtSSCCCode"));
    }
    c.txtSSCCCode = codice.codice;

    const ImpostazioniStazione& stato = Impostazioni();
    std::optional<PalletTrovato> trovato = leggiPallet(codice);
    if (!trovato)
        return inAttesa(QStringLiteral("txtSSCCCode"));
    CampiRistampa& n = trovato->campi;
    n.visTrova = false;
    applicaProdotto(n, trovato->prodotto);
    captionDisponibili(n, stato);
    applicaBrand(n, trovato->prodotto, trovato->brand);
    if (!ricalcolaDati(n, stato))
        return inAttesa(QStringLiteral("txtSSCCCode"));

    n.datiVisibili = true;
    campi_ = std::move(n);
    impostaCampi();
    campi_.ssccBloccato = true;
    return {campi_.visStampa ? QStringLiteral("cmdStampa") : QString()};
}

LogicaRistampa::Dopo LogicaRistampa::sceltaDaArchivio(const QString& codiceScelto)
{
    if (codiceScelto.isEmpty())
        return {};
    campi_.ssccBloccato = false;
    campi_.txtSSCCCode = codiceScelto == QString(QChar(255)) ? QString() : TrimSpazi(codiceScelto);
    return cerca();
}

// ---------------------------------------------------------------- field rules

void LogicaRistampa::esciCartoni()
{
    campi_.txtCartoni = TestoCartoni(campi_.txtCartoni);
    campi_.txtPezziPallet = CalcolaPezzi(campi_.txtCartoni, campi_.txtPezzi);
}

LogicaRistampa::Dopo LogicaRistampa::esciQuantita()
{
    if (campi_.txtQuantita == QLatin1String("1") || campi_.txtQuantita == QLatin1String("2"))
        return {};
    platform::msgBox(MsgIcon::Information, QStringLiteral("Controllo numero etichette"),
                     QStringLiteral("Quantità etichette immessa non valida"));
    campi_.txtQuantita = CopieImpostate(Impostazioni().CopieRistampa);
    return {QStringLiteral("txtQuantita")};
}

// ---------------------------------------------------------------- reprint and delete

LogicaRistampa::Dopo LogicaRistampa::stampa()
{
    CampiRistampa& c = campi_;
    const auto rifiuta = [](const QString& titolo, const QString& testo, const QString& fuoco) {
        platform::msgBox(MsgIcon::Critical, titolo, testo);
        return Dopo{fuoco, false};
    };
    if (c.txtSSCCCode.isEmpty())
        return rifiuta(TitoloDatiRistampa, QStringLiteral("Immettere Codice SSCC"), QStringLiteral("txtSSCCCode"));
    if (!c.visStampa)
        return {};
    // The counts as the print run checks them: a negative one may reach neither a label nor the archive.
    if (QString casella, errore = ControllaConteggi(PalletDaCampi(c), casella); !errore.isEmpty())
        return rifiuta(TitoloControlloStampa, rifiutoRistampa(c, errore, casella), casella);
    if (TrimSpazi(c.txtLotto).isEmpty())
        return rifiuta(TitoloControlloStampa, TestoLottoMancante(c.txtStampaLotto, c.DescTipoLotto, c.lottoBloccato),
                       c.lottoBloccato ? QString() : QStringLiteral("txtLotto_0"));
    if (TrimSpazi(c.txtQuantita).isEmpty())
        return rifiuta(TitoloControlloStampa, QStringLiteral("Inserire numero copie da ristampare"),
                       QStringLiteral("txtQuantita"));
    const int copie = int(std::clamp<qint64>(ArrotondaPari(ValoreNumerico(c.txtQuantita)), 0, 9));

    PreparaCampiStampa(c);
    const QString sscc = TrimSpazi(c.txtSSCCCode).mid(2, 18);
    const std::optional<ModuloEtichetta> modulo = ApriModuloEtichetta(c.txtEtichetta, PercorsoMancante::Taci);
    if (!modulo)
        return {};

    Pallet pallet = PalletDaCampi(c);
    pallet.SSCC = sscc;
    pallet.Copie = copie;
    pallet.Ora = oraPrimaStampa(c.lblOraStampa);
    DatiEtichetta dati;
    QString casella;
    if (const QString rifiuto = DatiEtichettaPallet(pallet, *modulo, dati, &casella); !rifiuto.isEmpty())
        return rifiuta(TitoloControlloStampa, rifiutoRistampa(c, rifiuto, casella), casella);

    if (ambiente_.stampa) {
        // A reprint that fails or stops before its hand-over leaves nothing behind: it is told as not done.
        const EsitoStampaEtichetta stampata = ambiente_.stampa->PrintDati(*modulo, dati);
        if (!stampata.ok()) {
            return rifiuta(TitoloAttenzione,
                           QStringLiteral("L'etichetta del pallet SSCC %1 non è stata stampata: %2\n"
                                          "L'archivio non è stato modificato.")
                               .arg(sscc, stampata.errore),
                           {});
        }
    }

    // The archive takes the corrections in one step; a row gone meanwhile takes nothing.
    std::optional<platform::DatabaseError> errore;
    // What it writes is in the files before the operator reads anything, or the form closes.
    const OperazioneScritture operazione;
    try {
        platform::Database attivita = ApriAttivita();
        attivita.checkFreeSpace();
        platform::Transaction transazione(attivita);
        AggiornaRistampaAttivita(attivita, RigaArchivio(pallet, platform::Clock::now()));
        transazione.commit();
    } catch (const platform::DatabaseError& e) {
        errore = e;
    }
    if (errore) {
        return rifiuta(TitoloAttenzione,
                       QStringLiteral("L'etichetta del pallet SSCC %1 è stata stampata, ma l'archivio non è stato "
                                      "aggiornato: %2")
                           .arg(sscc, errore->text()),
                       {});
    }
    return {{}, true};
}

LogicaRistampa::Dopo LogicaRistampa::elimina()
{
    if (!campi_.visElimina)
        return {};
    const QString titolo = QStringLiteral("Attenzione !!!!!");
    // Escape presses "&Elimina": an Enter after it, as after any other box, must not confirm a delete.
    // Both questions default to the safe answer; OK is confirmed by a click (or Tab to it, then Enter),
    // "&Sì" by a click or its letter.
    constexpr int Rinuncia = 1; // the second button: Annulla, No
    if (platform::msgBox(MsgIcon::None, titolo, QStringLiteral("Eliminazione SSCC, sei sicuro ?"), MsgButtons::OkCancel,
                         Rinuncia)
        != MsgAnswer::Ok)
        return {};
    if (platform::msgBox(MsgIcon::None, titolo, QStringLiteral("Sei sicuro ?"), MsgButtons::YesNo, Rinuncia)
        != MsgAnswer::Yes)
        return {};
    const QString sscc = TrimSpazi(campi_.txtSSCCCode).mid(2, 18);
    std::optional<platform::DatabaseError> errore;
    // The file the delete was at when it failed, for the operator to know which one to look at.
    QString file;
    // What it writes is in the files before the operator reads anything, or the form closes.
    const OperazioneScritture operazione;
    // Another program that holds a database keeps the delete waiting for it (the busy timeout, some
    // seconds): the station shows that it waits, and for what.
    platform::inAttesa(QStringLiteral("Eliminazione del pallet SSCC %1: attendere").arg(sscc), [&] {
        try {
            // The pallet's serial stays issued: a numerator that stands behind it (one a crash or a backup
            // left behind its archive) is brought forward over it first, or it would issue it again.
            file = PercorsoAttivita();
            platform::Database attivita = ApriAttivita();
            {
                file = PercorsoDataBase();
                platform::Database db = ApriDataBase();
                TieniSerialeEmesso(db, attivita, sscc);
            }
            file = PercorsoAttivita();
            platform::Transaction transazione(attivita);
            EliminaPalletAttivita(attivita, sscc);
            transazione.commit();
        } catch (const platform::DatabaseError& e) {
            errore = e;
        }
    });
    if (errore) {
        const QString nome = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
        if (errore->kind() == platform::DatabaseError::Kind::CommittedElsewhere) {
            // Committed into an archive file that left its name meanwhile: the delete was made there, not
            // under the name, and the text says where. The pallet is gone from the file that holds it: the
            // form closes as after any confirmed delete, and nothing of the pallet is left to print.
            platform::msgBox(MsgIcon::Critical, TitoloAttenzione,
                             QStringLiteral("Eliminazione del pallet SSCC %1: %2").arg(sscc, errore->text()));
            return {{}, true};
        }
        // The message names the file, unless the engine's own words already do.
        const QString testo =
            errore->text().contains(nome)
                ? QStringLiteral("Il pallet SSCC %1 non è stato eliminato: %2").arg(sscc, errore->text())
                : QStringLiteral("Il pallet SSCC %1 non è stato eliminato dal file %2: %3")
                      .arg(sscc, nome, errore->text());
        platform::msgBox(MsgIcon::Critical, TitoloAttenzione, testo);
        return {};
    }
    return {{}, true};
}
