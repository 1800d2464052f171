#include "LogicaBrand1.h"

#include "model/DateLotto.h"
#include "model/Formati.h"
#include "model/Impostazioni.h"
#include "model/PercorsoModulo.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaBrand.h"
#include "model/TabellaNumeratori.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "platform/TaglioTesto.h"

#include <QFileInfo>

namespace {

// The best-before preview: today three years on.
constexpr double MesiAnteprimaScadenza = 36;

bool Vuoto(const QString& testo)
{
    return TrimSpazi(testo).isEmpty();
}

void ErroreForm(const platform::DatabaseError& e)
{
    platform::msgBox(platform::MsgIcon::Critical, TitoloFormBrand, e.text());
}

// The copies entry of a stored count: n shows n, a count of 0 or less shows 2, and one above the four
// entries shows 4 (a row written by other means; the print run would print it as stored).
int VoceCopie(qint64 copie)
{
    if (copie <= 0)
        return 1;
    return int(std::min<qint64>(copie, VociCopie.size()) - 1);
}

} // namespace

QString LogicaBrand1::codice() const
{
    return codiceAperto_.value_or(platform::TagliaTesto(campi_.cdprod, LunghezzaCodice));
}

// ---------------------------------------------------------------- opening

bool LogicaBrand1::apri(const QString& codiceBrand)
{
    CampiBrand& c = campi_;
    c = {};
    fuoco_.clear();
    c.cdprod = platform::TagliaTesto(codiceBrand, LunghezzaCodice);
    codiceAperto_.reset();
    std::optional<RecordBrand> b;
    QStringList numeratori, descrizioni;
    try {
        platform::Database db = ApriDataBase();
        b = TrovaBrand(db, codice());
        const platform::Snapshot elenco = ElencoNumeratori(db);
        for (qsizetype r = 0; r < elenco.rowCount(); ++r) {
            const Numeratore n = NumeratoreDaRiga(elenco, r);
            numeratori.append(n.Nome);
            descrizioni.append(n.Descrizione);
        }
    } catch (const platform::DatabaseError& e) {
        ErroreForm(e);
        return false;
    }

    QString numerazione;
    double tipoLotto = 0, stampaScadenza = 0, stampaProduzione = 0;
    qint64 copie = 0;
    if (b) {
        // A code typed in another case opens the row it folds to: its box shows the code as stored.
        codiceAperto_ = b->Brand;
        c.cdprod = b->Brand;
        c.txtDescrizione1 = b->DescBrand;
        c.txtDescrizione2 = b->Id;
        c.chkStrati = b->Strati;
        c.chkVar = b->Var;
        c.chkPesoN = b->PesoN;
        c.chkPesoL = b->PesoL;
        c.chkVolume = b->Volume;
        c.chkAgg = b->Agg;
        c.txtAgg = b->AggD;
        c.txtDisp = b->Disp;
        c.txtEtich = b->Layout.value_or(Impostazioni().EtichettaBase);
        copie = b->Copie ? ArrotondaPari(*b->Copie) : Impostazioni().CopieEtichetta;
        numerazione = b->Numerazione;
        tipoLotto = b->TipoLotto;
        stampaScadenza = b->StampaScadenza;
        stampaProduzione = b->StampaProduzione;
    } else {
        c.txtEtich = Impostazioni().EtichettaBase;
    }
    c.cmbCopieA = VoceCopie(copie);

    c.cboStampaProduzione = ListaFormati(QStringLiteral("Produzione"), stampaProduzione);
    c.cboStampaScadenza = ListaFormati(QStringLiteral("TMC"), stampaScadenza);
    c.cboTipoLotto = ListaFormati(QStringLiteral("Lotto"), tipoLotto);

    c.cboNumerazione.voci = numeratori;
    c.cboNumerazione.scegliCodice(numerazione, LunghezzaCodice);
    DidascalieDisponibili(c.Label4, c.visDisp);

    dataProduzione();
    calcolaScadenza();
    calcolaLotto();
    // The list just read holds the chosen numerator's description.
    const int scelto = c.cboNumerazione.scelta;
    c.txtNumerazione = scelto >= 0 ? descrizioni.at(scelto) : QString();
    return true;
}

// ---------------------------------------------------------------- choices and previews

void LogicaBrand1::sceltaCambiata(const QString& nome)
{
    if (nome == QLatin1String("cboStampaProduzione")) {
        // The lot preview reads the production-date preview.
        dataProduzione();
        calcolaLotto();
    } else if (nome == QLatin1String("cboStampaScadenza")) {
        calcolaScadenza();
    } else if (nome == QLatin1String("cboTipoLotto")) {
        calcolaLotto();
    } else if (nome == QLatin1String("cboNumerazione")) {
        decodificaNumerazione();
    }
}

void LogicaBrand1::layoutScelto(const QString& percorso)
{
    if (percorso.isEmpty())
        return;
    // Only the name is kept: the print run looks for it in the Label folder.
    campi_.txtEtich = QFileInfo(percorso).fileName();
    fuoco_ = QStringLiteral("txtEtich");
}

void LogicaBrand1::dataProduzione()
{
    if (const auto testo = CalcolaDataProduzione(campi_.cboStampaProduzione.modello(), platform::Clock::now()))
        campi_.txtProduzione = *testo;
}

void LogicaBrand1::calcolaScadenza()
{
    const QString modello = campi_.cboStampaScadenza.modello();
    if (modello.isEmpty())
        return;
    const MomentoScadenza r = CalcolaMomentoScadenza(platform::Clock::now(), UnitaTMC::Mesi, MesiAnteprimaScadenza,
                                                     false);
    campi_.txtScadenza = r.ok() ? EspandiFormato(modello, r.momento, QString()) : r.errore;
}

void LogicaBrand1::calcolaLotto()
{
    if (const auto lotto = CalcolaLotto(campi_.cboTipoLotto.modello(), platform::Clock::now(), campi_.txtProduzione))
        campi_.txtLotto = *lotto;
}

void LogicaBrand1::decodificaNumerazione()
{
    const QString nome = campi_.cboNumerazione.testo();
    if (Vuoto(nome)) {
        campi_.txtNumerazione.clear();
        return;
    }
    try {
        platform::Database db = ApriDataBase();
        const std::optional<Numeratore> n = TrovaNumeratore(db, nome);
        campi_.txtNumerazione = n ? n->Descrizione : QString();
    } catch (const platform::DatabaseError& e) {
        campi_.txtNumerazione.clear();
        ErroreForm(e);
    }
}

// ---------------------------------------------------------------- Aggiorna

bool LogicaBrand1::ferma(const QString& testo, const QString& casella)
{
    platform::msgBox(platform::MsgIcon::Critical, TitoloFormBrand, testo);
    fuoco_ = casella;
    return false;
}

bool LogicaBrand1::aggiorna()
{
    fuoco_.clear();
    CampiBrand& c = campi_;
    if (Vuoto(c.txtDescrizione1))
        return ferma(QStringLiteral("Immettere Descrizione"), QStringLiteral("txtDescrizione1"));
    if (Vuoto(c.txtDescrizione2))
        c.txtDescrizione2 = QStringLiteral(" ");
    if (Vuoto(c.cboNumerazione.testo()))
        return ferma(QStringLiteral("Scegliere la numerazione associata"), QStringLiteral("cboNumerazione"));
    // The name the print run will look for in the Label folder: a path or ".." would lead out of it.
    const QString layout = Vuoto(c.txtEtich) ? Impostazioni().EtichettaBase : c.txtEtich;
    const PercorsoModuloEsito file = PercorsoModulo(TrimSpazi(layout));
    if (!file.errore.isEmpty())
        return ferma(file.errore, QStringLiteral("txtEtich"));

    RecordBrand b;
    // A new code is stored without blanks around it, as scans and look-ups take it; a stored one keeps
    // the row it has, however another program spelled it, so that no second brand appears beside it.
    const QString chiave = TrimSpazi(codice());
    b.Brand = codiceAperto_ ? *codiceAperto_ : (chiave.isEmpty() ? QStringLiteral(" ") : chiave);
    b.DescBrand = c.txtDescrizione1;
    b.Id = c.txtDescrizione2;
    b.TipoLotto = c.cboTipoLotto.chiave();
    b.StampaScadenza = c.cboStampaScadenza.chiave();
    b.StampaProduzione = c.cboStampaProduzione.chiave();
    b.Strati = c.chkStrati;
    b.Var = c.chkVar;
    b.PesoN = c.chkPesoN;
    b.PesoL = c.chkPesoL;
    b.Volume = c.chkVolume;
    for (int i = 0; i < 3; ++i) {
        b.Agg[i] = c.chkAgg[i];
        if (!c.chkAgg[i])
            c.txtAgg[i].clear();
        b.AggD[i] = Vuoto(c.txtAgg[i]) ? QString() : c.txtAgg[i];
    }
    for (int i = 0; i < 5; ++i)
        b.Disp[i] = Vuoto(c.txtDisp[i]) ? QStringLiteral(" ") : c.txtDisp[i];
    b.Layout = layout;
    b.Numerazione = c.cboNumerazione.testo();
    b.Copie = c.cmbCopieA + 1;

    // What it writes is in the files before the operator reads anything, or the form closes.
    const OperazioneScritture operazione;
    try {
        platform::Database db = ApriDataBase();
        SalvaBrand(db, b);
    } catch (const platform::DatabaseError& e) {
        // The save is one transaction: the row stays as it was, the form stays open.
        ErroreForm(e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- Elimina

std::optional<EsitoBrand> LogicaBrand1::elimina()
{
    const QString chiave = codice();
    // What it writes is in the files before the operator reads anything, or the form closes.
    const OperazioneScritture operazione;
    try {
        platform::Database db = ApriDataBase();
        if (!TrovaBrand(db, chiave))
            return EsitoBrand::Eliminato; // never stored: nothing to ask
        if (platform::msgBox(platform::MsgIcon::None, TitoloFormBrand, QStringLiteral("Conferma eliminazione Brand ?"),
                             platform::MsgButtons::OkCancel)
            != platform::MsgAnswer::Ok)
            return std::nullopt;
        EliminaBrand(db, chiave);
    } catch (const platform::DatabaseError& e) {
        if (!AvvisaChiaveInUso(e))
            platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
        return std::nullopt;
    }
    return EsitoBrand::Eliminato;
}
