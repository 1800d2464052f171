#include "LogicaStampa.h"

#include "model/DateLotto.h"
#include "model/FormatoNumeri.h"
#include "PassiStampa.h"
#include "StampaEtichette.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/TabellaBrand.h"
#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "model/Testo.h"
#include "platform/db/Database.h"
#include "platform/Messenger.h"

namespace {

// The settings' copies of a label when the brand gives none. A value outside 1 to 4 (the properties
// dialog stores "0" when its list has no choice) prints one copy: an archived pallet always gets its label.
// A product field as the form shows it: the value, or a blank for a Null field.
QString testoONull(const std::optional<QString>& testo)
{
    return testo.value_or(QStringLiteral(" "));
}

QString numero(const std::optional<double>& valore, QStringView maschera)
{
    return valore ? FormatoMaschera(*valore, maschera) : QStringLiteral(" ");
}

} // namespace

LogicaStampa::LogicaStampa(Ambiente ambiente)
    : ambiente_(std::move(ambiente))
{
}

QString LogicaStampa::dataProduzioneMain() const
{
    return ambiente_.dataProduzioneMain ? ambiente_.dataProduzioneMain() : QString();
}

void LogicaStampa::carica()
{
    CaricaImpostazioniStampa(ambiente_.stampa);
    campi_.txtDataProd = dataProduzioneMain();
}

LogicaStampa::Attivazione LogicaStampa::attiva(const QString& codiceProdotto)
{
    // The boxes are filled once per opening: a later activation (after the production-date dialog, a
    // preview window or another program) must not put the stored values back over what the operator
    // confirmed and what a run in progress reads.
    if (riempita_)
        return Attivazione::GiaRiempita;
    if (!riempi(codiceProdotto))
        return Attivazione::ProdottoMancante;
    riempita_ = true;
    return Attivazione::Riempita;
}

bool LogicaStampa::riempi(const QString& codiceProdotto)
{
    const ImpostazioniStazione& stato = Impostazioni();
    CampiStampa& c = campi_;
    titolo_ = TitoloApplicazione.toUpper() + QStringLiteral(" - Visualizza Dati Prima di Stampa - Versione ")
              + ambiente_.versione;

    std::optional<RecordBrand> brand;
    try {
        platform::Database db = ApriDataBase();
        const std::optional<Prodotto> trovato = TrovaProdotto(db, codiceProdotto);
        if (!trovato)
            return false;
        const Prodotto& p = *trovato;
        const QString blank = QStringLiteral(" ");

        c.txtCodice = p.Codice;
        c.txtDescrizione1 = testoONull(p.Descrizione1);
        c.txtDescrizione2 = testoONull(p.Descrizione2);
        c.txtBrand = testoONull(p.Brand);
        c.txtCodiceITF[0] = p.CodiceITF1;
        c.txtCodiceITF[1] = p.CodiceITF2;
        c.txtValoreTMC = p.ValoreTMC ? QString::number(*p.ValoreTMC) : blank;
        c.txtCodiceTipoTMC = p.TipoTMC ? QString::number(*p.TipoTMC) : blank;
        c.txtTipoTMC = DescrizioneUnitaTMC(c.txtCodiceTipoTMC);
        c.txtFineMese = p.FineMese == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("N");
        c.txtCodiceArticolo = testoONull(p.CodiceArticolo);
        c.txtFormato = testoONull(p.Formato);
        // A Null count leaves its box empty, where the other numbers show a blank.
        c.txtCartoni = p.Quantita ? FormatoMaschera(*p.Quantita, u"###0") : QString();
        c.txtPezzi = p.Pezzi ? FormatoMaschera(*p.Pezzi, u"###0") : QString();
        c.txtStrati = numero(p.Strati, u"#0");
        c.txtVariante = numero(p.Variante, u"00");
        c.txtPesoN = numero(p.PesoNetto, u"#######0");
        c.txtPesoL = numero(p.PesoLordo, u"#######0");
        c.txtVolume = numero(p.Volume, u"#######0");
        for (std::size_t i = 0; i < 3; ++i)
            c.visAgg[i] = p.Agg[i];
        c.txtDisp = p.Disp;
        c.txtStampaScadenza = FormatoMaschera(p.StampaScadenza, u"00");
        c.txtStampaProduzione = FormatoMaschera(p.StampaProduzione, u"00");
        c.txtStampaLotto = FormatoMaschera(p.TipoLotto, u"00");
        if (stato.MemoData) {
            const QDate ultima = LeggiDataGMA(p.Update);
            if (ultima.isValid())
                c.txtDataProd = TestoGMA(ultima);
        }

        // The free fields' captions come from the settings; a blank one hides its box, which still
        // keeps (and prints) the product's text.
        for (std::size_t i = 0; i < 5; ++i) {
            const QString caption = TrimSpazi(stato.EtichetteDisp[i + 1]);
            c.Label4[i] = caption;
            c.visDisp[i] = !caption.isEmpty();
        }

        QString chiaveBrand = TrimSpazi(c.txtBrand);
        if (chiaveBrand.isEmpty())
            chiaveBrand = blank;
        brand = TrovaBrand(db, chiaveBrand);
    } catch (const platform::DatabaseError& e) {
        platform::msgBox(
            platform::MsgIcon::Critical, TitoloApplicazione,
            QStringLiteral("Impossibile leggere il prodotto %1: %2").arg(TrimSpazi(codiceProdotto), e.text()));
        return false;
    }

    VisibilitaBrand(c, brand ? &*brand : nullptr);
    if (!brand) {
        c.txtDBrand.clear();
        c.txtID.clear();
        // Without a brand the print form shows no extra field, whatever the product enables.
        c.visAgg = {false, false, false};
        c.txtCopie.clear();
    } else {
        c.txtDBrand = brand->DescBrand;
        c.txtID = brand->Id;
        c.txtCopie = brand->Copie ? FormatoMaschera(*brand->Copie, u"##0") : QString();
        c.txtEtichetta = brand->Layout.value_or(QString());
        c.txtNumerazione = brand->Numerazione;
    }
    if (TrimSpazi(c.txtCopie).isEmpty())
        c.txtCopie = CopieImpostate(stato.CopieEtichetta);

    ricalcola();
    c.txtTipoStampaProduzione = c.txtStampaProduzione + QStringLiteral("  ") + c.DescStampaProduzione;
    c.txtTipoStampaScadenza = c.txtStampaScadenza + QStringLiteral("  ") + c.DescStampaScadenza;
    c.txtTipoLotto = c.txtStampaLotto + QStringLiteral("  ") + c.DescTipoLotto;
    calcolaPezzi();
    fuoco_ = stato.LottoManuale ? QStringLiteral("txtLotto_0") : QStringLiteral("txtQuantita");
    return true;
}

void LogicaStampa::ricalcola()
{
    CampiStampa& c = campi_;
    const bool automatico = !Impostazioni().LottoManuale;
    if (c.txtDataProd.isEmpty())
        c.txtDataProd = dataProduzioneMain();

    erroreDate_ = RicalcolaCampi(c, automatico);

    if (c.txtQuantita.isEmpty())
        c.txtQuantita = QStringLiteral("1");
}

void LogicaStampa::calcolaPezzi()
{
    campi_.txtPezziPallet = CalcolaPezzi(campi_.txtCartoni, campi_.txtPezzi);
}

void LogicaStampa::esciCartoni()
{
    campi_.txtCartoni = TestoCartoni(campi_.txtCartoni);
    calcolaPezzi();
}

void LogicaStampa::esciDataProd()
{
    if (!LeggiDataGMA(campi_.txtDataProd).isValid()) {
        platform::msgBox(platform::MsgIcon::Critical, QStringLiteral("Controllo data"),
                         QStringLiteral("Data Produzione non valida"));
        campi_.txtDataProd = dataProduzioneMain();
    }
    ricalcola();
}

void LogicaStampa::dataScelta(const std::optional<QString>& data)
{
    if (data)
        campi_.txtDataProd = *data;
    ricalcola();
    fuoco_ = QStringLiteral("txtQuantita");
}

std::optional<EsitoCorsa> LogicaStampa::invioQuantita()
{
    if (campi_.txtQuantita.isEmpty())
        return std::nullopt;
    return stampa();
}

EsitoCorsa LogicaStampa::stampa()
{
    const EsitoCorsa esito = EseguiCorsaStampa(campi_, erroreDate_, {ambiente_.stampa, ambiente_.prossimoPallet});
    fuoco_ = esito.fuoco;
    return esito;
}
