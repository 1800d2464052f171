/*
 * Builds the print form as a dialog of labelled boxes laid out by CelleStampa, with its command
 * buttons and the watches on its boxes. All the work is done by logica_: each command or box event
 * calls it, then mostra() copies its fields back into the boxes and the title. Typing into a box
 * writes straight into the matching field of the logic's CampiStampa. apri() loads and activates
 * the product before the dialog runs, and gives the focus once the event loop has started. After a
 * run, dopoCorsa() either closes the form with Accepted or hands the focus back.
 */
#include "FrmStampa.h"
#include "platform/ui/AspettoDati.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/LimiteCasella.h"
#include "platform/ui/Pulsanti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Editable boxes: light cyan (&H00FFFFC0&) with blue bold text; locked ones the same text on white.
void stileCasella(QLineEdit* e, bool modificabile)
{
    platform::AspettoDato(e, modificabile ? platform::SfondoModificabile : platform::SfondoBianco);
}

// The print form's grid: where each box and its caption stand, in the Tab order.
QList<CellaDati> CelleStampa()
{
    // Whether a box can be edited comes from its name through CasellaScrivibile; a length of 0
    // sets no limit, because casella() limits only lengths above 0.
    const auto casella = [](const QString& nome, int lunghezza = 0) {
        return CellaDati::casella(nome, lunghezza, CasellaScrivibile(nome));
    };
    const auto dato = &CellaDati::dato;
    const auto cella = &CellaDati::coppia;
    QList<CellaDati> celle{
        cella(0, 0, "lblCodice", "Codice", casella("txtCodice")),
        cella(0, 2, "lblBrand", "Brand", casella("txtBrand")),
        cella(1, 0, "lblDescrizione1", "Descrizione 1", casella("txtDescrizione1")),
        CellaDati{1, 2, {}, {}, {dato("txtDBrand")}, 2},
        cella(2, 0, "lblDescrizione2", "Descrizione 2", casella("txtDescrizione2")),
        cella(3, 0, "lblCodiceITF_0", "Codice ITF Articolo", casella("txtCodiceITF_0")),
        cella(3, 2, "lblCodiceITF_1", "Codice ITF Confezione", casella("txtCodiceITF_1")),
        cella(4, 0, "lblCodiceArticolo", "Codice Art.Cliente", casella("txtCodiceArticolo")),
        cella(4, 2, "lblTipoLotto", "Tipo Lotto", casella("txtTipoLotto")),
        cella(5, 0, "lblTipoStampaProduzione", "Tipo Stampa Data Produz.", casella("txtTipoStampaProduzione")),
        cella(5, 2, "lblTipoStampaScadenza", "Tipo TMC", casella("txtTipoStampaScadenza")),
        CellaDati{6, 0, "lblTMC", "TMC", {casella("txtTipoTMC").larghezza(96), casella("txtValoreTMC").larghezza(96)}},
        cella(6, 2, "lblFineMese", "Fine Mese", casella("txtFineMese", 1)),
        cella(7, 0, "lblCartoni", "Confezioni per Pallet", casella("txtCartoni", 4)),
        cella(7, 2, "lblPezzi", "Pezzi per Confezione", casella("txtPezzi")),
        cella(8, 0, "lblPezziPallet", "Pezzi per Pallet", dato("txtPezziPallet")),
        cella(8, 2, "lblFormato", "Formato", casella("txtFormato")),
        cella(9, 0, "lblStrati", "Strati", casella("txtStrati", 2)),
        cella(9, 2, "lblVariante", "Variante", casella("txtVariante")),
        cella(10, 0, "lblPesoN", "Peso Netto", casella("txtPesoN", 9)),
        cella(10, 2, "lblPesoL", "Peso Lordo", casella("txtPesoL", 9)),
        cella(11, 0, "lblVolume", "Volume", casella("txtVolume", 9)),
    };
    // The extra fields in the left column, the free ones beside them in the right.
    for (int i = 0; i < 3; ++i)
        celle.append(
            cella(12 + i, 0, QStringLiteral("lblAgg_%1").arg(i), {}, casella(QStringLiteral("txtAgg_%1").arg(i), 50)));
    // The right column holds five free boxes on rows 12 to 16, while the left holds three extra
    // fields on rows 12 to 14, so the rows that follow start at 17, below both columns.
    for (int i = 0; i < 5; ++i)
        celle.append(
            cella(12 + i, 2, QStringLiteral("Label4_%1").arg(i), {}, casella(QStringLiteral("txtDisp_%1").arg(i), 50)));
    celle.append({
        cella(17, 0, "lblDataProd", "Data Produzione", casella("txtDataProd", 10)),
        cella(18, 0, "lblLotto", "Lotto Assegnato", casella("txtLotto_0")),
        cella(18, 2, "lblScadenza", "Data Scadenza Assegnata", casella("txtScadenza")),
        cella(19, 0, "lblQuantita", "N. Pallet da etichettare", casella("txtQuantita")),
    });
    return celle;
}

} // namespace

// CustomizeWindowHint with WindowTitleHint alone keeps the title bar but drops Qt's default window
// buttons.
FrmStampa::FrmStampa(LogicaStampa::Ambiente ambiente, SceltaData sceltaData, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , logica_(std::move(ambiente))
    , sceltaData_(std::move(sceltaData))
{
    // The watcher must exist before the boxes and buttons: casella() registers every box with it,
    // and the commands are wired through it.
    sorveglianza_ = new platform::CaselleModulo(this);
    ComponiModuloDati(*this, QStringLiteral("frmStampa"), QStringLiteral("Stampa"), QStringLiteral("fraStampa"),
                      [this](QWidget* cornice) {
                          creaCaselle(cornice);
                          QHBoxLayout* pulsanti = creaPulsanti();
                          // The watches look their boxes up by name in dati_.caselle, so they are
                          // set only after creaCaselle has filled it; an unknown name would give a
                          // null box.
                          sorvegliaCaselle();
                          return pulsanti;
                      });
}

void FrmStampa::creaCaselle(QWidget* cornice)
{
    // Each part of a cell becomes a box through casella(), which also records the box in
    // dati_.caselle under its name.
    dati_.disponi(this, new QGridLayout(cornice), CelleStampa(),
                  [this](const CellaDati::Parte& p) { return casella(p.nome, p.modificabile, p.lunghezza); });
    platform::AspettoEtichettaDato(dati_.etichette.value(QStringLiteral("txtDBrand")), 12);
    platform::AspettoEtichettaDato(dati_.etichette.value(QStringLiteral("txtPezziPallet")), 12);
    // The larger font is derived from txtCartoni's own font at 9.75 points and then given to all
    // three count boxes.
    QFont grande = dati_.caselle.value(QStringLiteral("txtCartoni"))->font();
    grande.setPointSizeF(9.75);
    for (const char* nome : {"txtCartoni", "txtPezzi", "txtQuantita"})
        dati_.caselle.value(QLatin1String(nome))->setFont(grande);
}

QHBoxLayout* FrmStampa::creaPulsanti()
{
    using platform::Pulsante;
    cmdStampa_ = Pulsante(this, QStringLiteral("cmdStampa"), QStringLiteral("&Stampa"),
                          QStringLiteral("Esegue la stampa"));
    cmdAnnulla_ = Pulsante(this, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"),
                           QStringLiteral("Premere per tornare alla videata precedente"));
    cmdModificaData_ = Pulsante(this, QStringLiteral("cmdModificaData"), QStringLiteral("&Data"),
                                QStringLiteral("Imposta la data di produzione"));
    cmdRicalcola_ = Pulsante(this, QStringLiteral("cmdRicalcola"), QStringLiteral("&Ricalcola"));
    // The hidden button is still wired like the others: its command recomputes through the logic
    // and then refreshes the boxes.
    cmdRicalcola_->setVisible(false);

    // The commands act on the boxes as the operator left them, access keys included.
    sorveglianza_->comando(cmdStampa_, [this] { stampa(); });
    // Annulla is connected straight to reject, not through the watcher as the other commands are.
    connect(cmdAnnulla_, &QPushButton::clicked, this, &QDialog::reject);
    sorveglianza_->comando(cmdModificaData_, [this] { modificaData(); });
    sorveglianza_->comando(cmdRicalcola_, [this] {
        logica_.ricalcola();
        mostra();
    });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdModificaData_);
    pulsanti->addWidget(cmdRicalcola_);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdStampa_);
    pulsanti->addWidget(cmdAnnulla_);
    return pulsanti;
}

void FrmStampa::sorvegliaCaselle()
{
    // Leaving the case count rewrites it and the pieces at once; the production date's check may show a
    // message box, so it runs once the focus change is over. Enter in the pallet count starts the run.
    sorveglianza_->sorveglia(
        dati_.caselle.value(QStringLiteral("txtCartoni")),
        [this] {
            logica_.esciCartoni();
            mostra();
        },
        platform::CaselleModulo::Quando::Subito);
    sorveglianza_->sorveglia(dati_.caselle.value(QStringLiteral("txtDataProd")), [this] {
        logica_.esciDataProd();
        mostra();
    });
    sorveglianza_->allInvio(dati_.caselle.value(QStringLiteral("txtQuantita")), [this] {
        if (const std::optional<EsitoCorsa> esito = logica_.invioQuantita())
            dopoCorsa(*esito);
    });
}

// Boxes the operator cannot edit get NoFocus, so Tab skips them. The one-character box
// (txtFineMese) gets a minimum width of 30, and every other box 200.
QLineEdit* FrmStampa::casella(const QString& nome, bool modificabile, int lunghezzaMassima)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setReadOnly(!modificabile);
    stileCasella(e, modificabile);
    if (lunghezzaMassima > 0)
        platform::LimitaLunghezza(e, lunghezzaMassima);
    e->setMinimumWidth(lunghezzaMassima == 1 ? 30 : 200);
    if (!modificabile)
        e->setFocusPolicy(Qt::NoFocus);
    sorveglianza_->sorveglia(e);
    // textEdited fires only for the operator's own edits, never for setText, so the refresh in
    // mostra() never writes back into the fields. A box with no field (CampoDiCasella returns
    // null) stores nothing.
    connect(e, &QLineEdit::textEdited, this, [this, nome](const QString& testo) {
        if (QString* campo = CampoDiCasella(logica_.campi(), nome))
            *campo = testo;
    });
    dati_.caselle.insert(nome, e);
    return e;
}

// The product is loaded and activated before anything is shown. A missing product returns false,
// so the form is never displayed.
bool FrmStampa::prepara(const QString& codice)
{
    logica_.carica();
    if (logica_.attiva(codice) == LogicaStampa::Attivazione::ProdottoMancante)
        return false;
    mostra();
    return true;
}

int FrmStampa::apri(const QString& codice)
{
    if (!prepara(codice))
        return QDialog::Rejected;
    // A zero-delay timer runs applicaFuoco only once exec() has started its event loop, so the
    // focus lands on the dialog while it is shown.
    QTimer::singleShot(0, this, &FrmStampa::applicaFuoco);
    return exec();
}

void FrmStampa::showEvent(QShowEvent* e)
{
    // In the middle of the screen at the size the boxes shown give it, not where Qt places a dialog
    // over its owner.
    CentraSulloSchermo(this);
    QDialog::showEvent(e);
}

void FrmStampa::mostra()
{
    CampiStampa& c = logica_.campi();
    setWindowTitle(logica_.titolo());
    dati_.mostraTesti(c, [&c](const QString& nome) -> const QString* { return CampoDiCasella(c, nome); });
    dati_.mostraFacoltativi(c, CaselleDati::DidascaliaDisp::ConTesto);

    // The lot box's editability is set again on every refresh from lottoBloccato, because
    // casella() fixed it only once, by name, when the box was created.
    QLineEdit* lotto = dati_.caselle.value(QStringLiteral("txtLotto_0"));
    lotto->setReadOnly(c.lottoBloccato);
    lotto->setFocusPolicy(c.lottoBloccato ? Qt::NoFocus : Qt::StrongFocus);
    stileCasella(lotto, !c.lottoBloccato);
}

void FrmStampa::applicaFuoco()
{
    sorveglianza_->daiFuoco(logica_.fuoco());
}

void FrmStampa::stampa()
{
    dopoCorsa(logica_.stampa());
}

// The boxes are refreshed first, so they show what the run left even when the form closes.
// Otherwise the focus goes to the box the logic names, not to esito.fuoco.
void FrmStampa::dopoCorsa(const EsitoCorsa& esito)
{
    mostra();
    if (esito.chiudi) {
        accept();
        return;
    }
    applicaFuoco();
}

void FrmStampa::modificaData()
{
    // The dialog starts from the main window's working date, not from this form's date.
    std::optional<QString> scelta;
    // With no date-picking callback, scelta stays empty and the logic receives nullopt.
    if (sceltaData_)
        scelta = sceltaData_(this, logica_.dataProduzioneMain());
    logica_.dataScelta(scelta);
    mostra();
    applicaFuoco();
}
