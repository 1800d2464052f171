#include "LogicaProdo1.h"

#include "model/DateLotto.h"
#include "model/Formati.h"
#include "model/Gs1.h"
#include "model/FormatoNumeri.h"
#include "model/Impostazioni.h"
#include "model/SlotEtichetta.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaBrand.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/Clock.h"
#include "platform/Messenger.h"
#include "platform/TaglioTesto.h"

namespace {

const QString TitoloForm = QStringLiteral("Manutenzione Tabella Prodotti");

bool Vuoto(const QString& testo)
{
    return TrimSpazi(testo).isEmpty();
}

// A number box's text once it is left: its leading number in the box's mask ("0" for a blank box).
QString Formatta(const QString& testo, const QString& maschera)
{
    return FormatoMaschera(ValoreNumerico(testo), maschera, QLocale::c());
}

QString NumeroMostrato(const std::optional<double>& valore, const QString& maschera)
{
    return FormatoMaschera(valore.value_or(0), maschera, QLocale::c());
}

void MostraErrore(const platform::DatabaseError& e)
{
    platform::msgBox(platform::MsgIcon::None, TitoloApplicazione, e.text());
}

} // namespace

// ---------------------------------------------------------------- opening

void LogicaProdo1::apri(const QString& codice)
{
    CampiProdotto& c = campi_;
    c = {};
    c.cdprod = platform::TagliaTesto(codice, LunghezzaCodice);
    std::optional<Prodotto> p;
    QStringList brand;
    try {
        platform::Database db = ApriDataBase();
        // A code typed with blanks around it is the code without them, as the brand form takes its own:
        // stored so, a scan and the grid find it. A row that another program stored with its blanks is
        // still the row of that code.
        p = TrovaProdotto(db, c.cdprod);
        if (const QString senzaSpazi = TrimSpazi(c.cdprod); !p && senzaSpazi != c.cdprod && !senzaSpazi.isEmpty()) {
            c.cdprod = senzaSpazi;
            p = TrovaProdotto(db, c.cdprod);
        }
        const platform::Snapshot elenco = ElencoBrand(db);
        for (qsizetype r = 0; r < elenco.rowCount(); ++r)
            brand.append(CampoTesto(elenco.value(r, QStringLiteral("Brand"))));
    } catch (const platform::DatabaseError& e) {
        MostraErrore(e);
    }

    int tipoTMC = 0;
    double stampaProduzione = 0, stampaScadenza = 0, tipoLotto = 0;
    if (p) {
        // A code typed in another case opens the row it folds to: its box shows the code as stored, the
        // key that the save and the delete then use.
        c.cdprod = p->Codice;
        c.txtDescrizione1 = p->Descrizione1.value_or(QString());
        c.txtDescrizione2 = p->Descrizione2.value_or(QString());
        c.txtCodiceITF = {p->CodiceITF1, p->CodiceITF2};
        c.txtCodiceArticolo = p->CodiceArticolo.value_or(QString());
        c.txtValoreTMC = NumeroMostrato(p->ValoreTMC, QStringLiteral("###0"));
        c.chkFineMese = p->FineMese == QLatin1String("1");
        c.txtQuantita = NumeroMostrato(p->Quantita, QStringLiteral("###0"));
        c.txtPezzi = NumeroMostrato(p->Pezzi, QStringLiteral("###0"));
        c.txtStrati = NumeroMostrato(p->Strati, QStringLiteral("#0"));
        c.txtVariante = TestoVariante(p->Variante.value_or(0));
        c.txtFormato = p->Formato.value_or(QString());
        c.txtPesoN = NumeroMostrato(p->PesoNetto, QStringLiteral("#######0"));
        c.txtPesoL = NumeroMostrato(p->PesoLordo, QStringLiteral("#######0"));
        c.txtVolume = NumeroMostrato(p->Volume, QStringLiteral("#######0"));
        c.chkAgg = p->Agg;
        c.txtDisp = p->Disp;
        c.txtUpdate = p->Update;
        brandPrecedente_ = p->Brand.value_or(QString());
        tipoTMC = p->TipoTMC.value_or(0);
        stampaProduzione = p->StampaProduzione;
        stampaScadenza = p->StampaScadenza;
        tipoLotto = p->TipoLotto;
    } else {
        brandPrecedente_.clear();
    }

    // A unit below 1 shows months; one beyond the three units, none.
    c.cboTipoTMC = tipoTMC < 1 ? 2 : (tipoTMC <= 3 ? tipoTMC - 1 : -1);
    c.cboStampaProduzione = ListaFormati(QStringLiteral("Produzione"), stampaProduzione);
    c.cboStampaScadenza = ListaFormati(QStringLiteral("TMC"), stampaScadenza);
    c.cboTipoLotto = ListaFormati(QStringLiteral("Lotto"), tipoLotto);

    c.cboBrand.voci = brand;
    c.cboBrand.scelta = -1;
    c.cboBrand.scegliCodice(brandPrecedente_, LunghezzaCodice);
    DidascalieDisponibili(c.Label4, c.visDisp);

    decodificaBrand(false);
    brandPrecedente_ = c.cboBrand.testo();
    dataProduzione();
    calcolaScadenza();
    calcolaLotto();
    calcolaPezzi();
}

// ---------------------------------------------------------------- brand

void LogicaProdo1::brandInFocus()
{
    brandPrecedente_ = campi_.cboBrand.testo();
}

void LogicaProdo1::brandScelto(int indice)
{
    campi_.cboBrand.scelta = indice;
    const QString scelto = campi_.cboBrand.testo();
    decodificaBrand(scelto != brandPrecedente_);
    brandPrecedente_ = scelto;
}

void LogicaProdo1::decodificaBrand(bool forza)
{
    CampiProdotto& c = campi_;
    auto nessuno = [&c] {
        c.txtBrand.clear();
        c.visStrati = c.visVariante = c.visPesoN = c.visPesoL = c.visVolume = false;
        c.txtAgg = {};
    };
    const QString testo = c.cboBrand.testo();
    if (Vuoto(testo)) {
        nessuno();
        return;
    }
    std::optional<QSqlRecord> riga;
    try {
        platform::Database db = ApriDataBase();
        riga = LeggiBrand(db, testo);
    } catch (const platform::DatabaseError& e) {
        MostraErrore(e);
    }
    if (!riga) {
        nessuno();
        return;
    }
    const RecordBrand b = BrandDaRecord(*riga);
    c.txtBrand = b.DescBrand;
    c.visStrati = b.Strati;
    c.visVariante = b.Var;
    c.visPesoN = b.PesoN;
    c.visPesoL = b.PesoL;
    c.visVolume = b.Volume;
    for (int i = 0; i < 3; ++i) {
        if (forza)
            c.chkAgg[i] = b.Agg[i];
        c.txtAgg[i] = b.AggD[i];
    }
    if (!forza)
        return;
    // A default left Null by another tool leaves the product's choice as it is.
    auto predefinito = [&riga](const char* campo, ListaScelta& lista) {
        const QVariant v = riga->value(QString::fromLatin1(campo));
        if (!v.isNull())
            lista.scegliChiave(CampoNumero(v));
    };
    predefinito("StampaScadenza", c.cboStampaScadenza);
    predefinito("StampaProduzione", c.cboStampaProduzione);
    predefinito("TipoLotto", c.cboTipoLotto);
    c.txtDisp = b.Disp;
    // The new choices recompute their previews as a choice of the operator's would.
    dataProduzione();
    calcolaScadenza();
    calcolaLotto();
}

// ---------------------------------------------------------------- boxes and previews

void LogicaProdo1::casellaLasciata(const QString& nome)
{
    CampiProdotto& c = campi_;
    if (nome == QLatin1String("txtQuantita") || nome == QLatin1String("txtPezzi")) {
        QString& box = nome == QLatin1String("txtQuantita") ? c.txtQuantita : c.txtPezzi;
        box = Formatta(box, QStringLiteral("###0"));
        calcolaPezzi();
    } else if (nome == QLatin1String("txtStrati")) {
        c.txtStrati = Formatta(c.txtStrati, QStringLiteral("#0"));
    } else if (nome == QLatin1String("txtVariante")) {
        c.txtVariante = TestoVariante(ValoreNumerico(c.txtVariante));
    } else if (nome == QLatin1String("txtPesoN")) {
        c.txtPesoN = Formatta(c.txtPesoN, QStringLiteral("#######0"));
    } else if (nome == QLatin1String("txtPesoL")) {
        c.txtPesoL = Formatta(c.txtPesoL, QStringLiteral("#######0"));
    } else if (nome == QLatin1String("txtVolume")) {
        c.txtVolume = Formatta(c.txtVolume, QStringLiteral("#######0"));
    } else if (nome == QLatin1String("txtValoreTMC")) {
        calcolaScadenza();
    }
}

void LogicaProdo1::sceltaCambiata(const QString& nome)
{
    if (nome == QLatin1String("cboStampaScadenza") || nome == QLatin1String("cboTipoTMC")
        || nome == QLatin1String("chkFineMese")) {
        calcolaScadenza();
    } else if (nome == QLatin1String("cboStampaProduzione")) {
        dataProduzione();
        calcolaLotto();
    } else if (nome == QLatin1String("cboTipoLotto")) {
        calcolaLotto();
    }
}

void LogicaProdo1::dataProduzione()
{
    if (const auto testo = CalcolaDataProduzione(campi_.cboStampaProduzione.modello(), platform::Clock::now()))
        campi_.txtProduzione = *testo;
}

void LogicaProdo1::calcolaScadenza()
{
    const CampiProdotto& c = campi_;
    const QString modello = c.cboStampaScadenza.modello();
    if (modello.isEmpty())
        return;
    static const UnitaTMC unita[] = {UnitaTMC::Giorni, UnitaTMC::Settimane, UnitaTMC::Mesi};
    const UnitaTMC u = c.cboTipoTMC >= 0 && c.cboTipoTMC < 3 ? unita[c.cboTipoTMC] : UnitaTMC::Nessuna;
    const MomentoScadenza r = CalcolaMomentoScadenza(platform::Clock::now(), u, ValoreNumerico(c.txtValoreTMC),
                                                     c.chkFineMese);
    // A period that leads to no date shows why instead of a date.
    campi_.txtScadenza = r.ok() ? EspandiFormato(modello, r.momento, QString()) : r.errore;
}

void LogicaProdo1::calcolaLotto()
{
    if (const auto lotto = CalcolaLotto(campi_.cboTipoLotto.modello(), platform::Clock::now(), campi_.txtProduzione))
        campi_.txtLotto = *lotto;
}

void LogicaProdo1::calcolaPezzi()
{
    campi_.txtPezziPallet = CalcolaPezzi(campi_.txtQuantita, campi_.txtPezzi);
}

// ---------------------------------------------------------------- Aggiorna

bool LogicaProdo1::ferma(const QString& testo, const QString& casella)
{
    platform::msgBox(platform::MsgIcon::Critical, TitoloForm, testo);
    fuoco_ = casella;
    return false;
}

bool LogicaProdo1::controllaGtin(int i)
{
    QString& box = campi_.txtCodiceITF[i];
    const QString nome = QStringLiteral("txtCodiceITF_%1").arg(i);
    const QString& didascalia = DidascalieItf[i];
    const double valore = ValoreNumerico(box);
    if (valore == 0)
        return ferma(QStringLiteral("Immettere ") + didascalia, nome);
    const QString nonValido = TestoGtinNonValido(didascalia);
    if (valore > 99999999999999.0)
        return ferma(nonValido, nome);
    box = NormalizzaGtin14(box);
    // The main window's scan finds a product by its 14 digits: a sign, a blank or a letter in the
    // code would make a product that no scan finds.
    for (QChar ch : std::as_const(box)) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return ferma(nonValido, nome);
    }
    QString corretto = box;
    CalcolaCheckITF(corretto);
    if (corretto != box) {
        const platform::MsgAnswer r = platform::msgBox(
            platform::MsgIcon::None, TitoloForm,
            TestoControlloGtinErrato(didascalia) + QStringLiteral(", vuoi correggerla?"), platform::MsgButtons::YesNo);
        if (r == platform::MsgAnswer::Yes)
            box = corretto;
        fuoco_ = nome;
        return false;
    }
    return true;
}

bool LogicaProdo1::controllaNumero(QString& casella, const QString& nome, bool mostrata, const QString& didascalia,
                                   double massimo, const QString& manca, const QString& oltre)
{
    if (!mostrata) {
        casella = QStringLiteral("0");
        return true;
    }
    // A negative count, weight or volume is named as the print form names it; a 0 (a blank box, one
    // with no number) is missing.
    const double valore = ValoreNumerico(casella);
    if (valore < 0)
        return ferma(TestoCampoNegativo(didascalia), nome);
    if (valore == 0)
        return ferma(manca, nome);
    if (valore > massimo)
        return ferma(oltre, nome);
    return true;
}

bool LogicaProdo1::aggiorna()
{
    fuoco_.clear();
    CampiProdotto& c = campi_;
    if (Vuoto(c.txtDescrizione1))
        return ferma(QStringLiteral("Immettere Descrizione 1"), QStringLiteral("txtDescrizione1"));
    if (c.cboBrand.testo().isEmpty())
        return ferma(QStringLiteral("Selezionare Brand prodotto"), QStringLiteral("cboBrand"));
    if (!controllaGtin(0) || !controllaGtin(1))
        return false;

    const double tmc = ValoreNumerico(c.txtValoreTMC);
    // A negative shelf life, in any unit, would print a best-before date before the production date.
    if (tmc < 0)
        return ferma(TestoCampoNegativo(QStringLiteral("TMC")), QStringLiteral("txtValoreTMC"));
    if (tmc == 0)
        return ferma(QStringLiteral("Immettere il valore TMC"), QStringLiteral("txtValoreTMC"));
    static const double massimi[] = {3660, 520, 99};
    static const char* const oltre[] = {"Giorni TMC (Max 3660)", "Settimane TMC (Max 520)", "Mesi TMC (Max 99)"};
    if (c.cboTipoTMC >= 0 && c.cboTipoTMC < 3 && tmc > massimi[c.cboTipoTMC])
        return ferma(QString::fromLatin1(oltre[c.cboTipoTMC]), QStringLiteral("txtValoreTMC"));

    if (!controllaNumero(c.txtQuantita, QStringLiteral("txtQuantita"), true, QStringLiteral("Confezioni per Pallet"),
                         9999, QStringLiteral("Immettere la Quantita' colli per pallet"),
                         QStringLiteral("Quantita' colli per pallet (Max 9999)")))
        return false;
    if (!controllaNumero(c.txtPezzi, QStringLiteral("txtPezzi"), true, QStringLiteral("Pezzi per Confezione"), 9999,
                         QStringLiteral("Immettere i Pezzi per collo"), QStringLiteral("Pezzi per collo (Max 9999)")))
        return false;
    if (!controllaNumero(c.txtStrati, QStringLiteral("txtStrati"), c.visStrati, QStringLiteral("Strati"), 99,
                         QStringLiteral("Immettere il Numero strati"), QStringLiteral("Numero strati (Max 99)")))
        return false;
    // A variant is printed as it stands ("-05" on a text label) and a GS1 symbol cannot take a negative
    // one: refused when the box is shown, as the other boxes are; a brand that hides it saves none, as
    // it saves no hidden weight.
    const bool varianteNegativa = ValoreNumerico(c.txtVariante) < 0;
    if (varianteNegativa && c.visVariante)
        return ferma(TestoCampoNegativo(QStringLiteral("Variante")), QStringLiteral("txtVariante"));
    if (Vuoto(c.txtVariante) || varianteNegativa)
        c.txtVariante = QStringLiteral("00");
    if (!controllaNumero(c.txtPesoN, QStringLiteral("txtPesoN"), c.visPesoN, QStringLiteral("Peso Netto"), 99999999,
                         QStringLiteral("Immettere il peso Netto"), QStringLiteral("Peso Netto (Max 99.999.999)")))
        return false;
    if (!controllaNumero(c.txtPesoL, QStringLiteral("txtPesoL"), c.visPesoL, QStringLiteral("Peso Lordo"), 99999999,
                         QStringLiteral("Immettere il peso Lordo"), QStringLiteral("Peso Lordo (Max 99.999.999)")))
        return false;
    if (!controllaNumero(c.txtVolume, QStringLiteral("txtVolume"), c.visVolume, QStringLiteral("Volume"), 99999999,
                         QStringLiteral("Immettere il Volume"), QStringLiteral("Volume (Max 99.999.999)")))
        return false;

    // What it writes is in the files before the operator reads anything, or the form closes.
    const OperazioneScritture operazione;
    try {
        platform::Database db = ApriDataBase();
        SalvaProdotto(db, prodotto());
    } catch (const platform::DatabaseError& e) {
        // The row stays as it was (the save is one transaction); the form stays open.
        MostraErrore(e);
        return false;
    }
    return true;
}

Prodotto LogicaProdo1::prodotto() const
{
    const CampiProdotto& c = campi_;
    auto facoltativo = [](const QString& testo) { return Vuoto(testo) ? QStringLiteral(" ") : testo; };
    Prodotto p;
    p.Codice = c.cdprod; // cut as it was typed, or as stored
    p.Descrizione1 = c.txtDescrizione1;
    p.Descrizione2 = facoltativo(c.txtDescrizione2);
    p.Brand = c.cboBrand.testo();
    p.CodiceITF1 = c.txtCodiceITF[0];
    p.CodiceITF2 = c.txtCodiceITF[1];
    p.CodiceArticolo = facoltativo(c.txtCodiceArticolo);
    p.TipoLotto = c.cboTipoLotto.chiave();
    p.ValoreTMC = ValoreNumerico(c.txtValoreTMC);
    p.TipoTMC = c.cboTipoTMC + 1;
    p.FineMese = c.chkFineMese ? QStringLiteral("1") : QStringLiteral("0");
    p.StampaScadenza = c.cboStampaScadenza.chiave();
    p.StampaProduzione = c.cboStampaProduzione.chiave();
    p.Quantita = ValoreNumerico(c.txtQuantita);
    p.Pezzi = ValoreNumerico(c.txtPezzi);
    p.Strati = ValoreNumerico(c.txtStrati);
    p.Variante = ValoreNumerico(c.txtVariante);
    p.PesoNetto = ValoreNumerico(c.txtPesoN);
    p.PesoLordo = ValoreNumerico(c.txtPesoL);
    p.Volume = ValoreNumerico(c.txtVolume);
    p.Formato = facoltativo(c.txtFormato);
    p.Agg = c.chkAgg;
    for (int i = 0; i < 5; ++i)
        p.Disp[i] = facoltativo(c.txtDisp[i]);
    const QDate data = LeggiDataGMA(c.txtUpdate);
    p.Update = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" ");
    return p;
}

// ---------------------------------------------------------------- Elimina

std::optional<EsitoProdotto> LogicaProdo1::elimina()
{
    const QString chiave = campi_.cdprod;
    // What it writes is in the files before the operator reads anything, or the form closes.
    const OperazioneScritture operazione;
    try {
        platform::Database db = ApriDataBase();
        if (!TrovaProdotto(db, chiave))
            return EsitoProdotto::Eliminato; // never stored: nothing to ask
        if (platform::msgBox(platform::MsgIcon::None, TitoloForm, QStringLiteral("Conferma eliminazione prodotto ?"),
                             platform::MsgButtons::OkCancel)
            != platform::MsgAnswer::Ok)
            return std::nullopt;
        EliminaProdotto(db, chiave);
    } catch (const platform::DatabaseError& e) {
        if (!AvvisaChiaveInUso(e))
            MostraErrore(e);
        return std::nullopt;
    }
    return EsitoProdotto::Eliminato;
}
