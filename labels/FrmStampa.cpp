#include "FrmStampa.h"
#include "platform/ui/AspettoDati.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/Pulsanti.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Editable boxes: light cyan (&H00FFFFC0&) with blue bold text; locked ones the same text on white.
void stileCasella(QLineEdit* e, bool modificabile)
{
    platform::AspettoDato(e, modificabile ? platform::SfondoModificabile : platform::SfondoBianco);
}

} // namespace

FrmStampa::FrmStampa(LogicaStampa::Ambiente ambiente, SceltaData sceltaData, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , logica_(std::move(ambiente))
    , sceltaData_(std::move(sceltaData))
{
    setObjectName(QStringLiteral("frmStampa"));
    setWindowTitle(QStringLiteral("Stampa"));
    setModal(true);
    sorveglianza_ = new platform::CaselleModulo(this);

    auto* cornice = new QGroupBox(QStringLiteral("Stampa"), this);
    cornice->setObjectName(QStringLiteral("fraStampa"));
    auto* g = new QGridLayout(cornice);
    int riga = 0;
    auto coppia = [&](int colonna, const QString& nomeEtichetta, const QString& testo, QWidget* w) {
        g->addWidget(etichetta(nomeEtichetta, testo), riga, colonna);
        g->addWidget(w, riga, colonna + 1);
    };

    coppia(0, QStringLiteral("lblCodice"), QStringLiteral("Codice"), casella(QStringLiteral("txtCodice"), false));
    coppia(2, QStringLiteral("lblBrand"), QStringLiteral("Brand"), casella(QStringLiteral("txtBrand"), false));
    ++riga;
    coppia(0, QStringLiteral("lblDescrizione1"), QStringLiteral("Descrizione 1"),
           casella(QStringLiteral("txtDescrizione1"), false));
    auto* dBrand = etichetta(QStringLiteral("txtDBrand"), QString());
    platform::AspettoEtichettaDato(dBrand, 12);
    g->addWidget(dBrand, riga, 2, 1, 2);
    ++riga;
    coppia(0, QStringLiteral("lblDescrizione2"), QStringLiteral("Descrizione 2"),
           casella(QStringLiteral("txtDescrizione2"), false));
    ++riga;
    coppia(0, QStringLiteral("lblCodiceITF_0"), QStringLiteral("Codice ITF Articolo"),
           casella(QStringLiteral("txtCodiceITF_0"), false));
    coppia(2, QStringLiteral("lblCodiceITF_1"), QStringLiteral("Codice ITF Confezione"),
           casella(QStringLiteral("txtCodiceITF_1"), false));
    ++riga;
    coppia(0, QStringLiteral("lblCodiceArticolo"), QStringLiteral("Codice Art.Cliente"),
           casella(QStringLiteral("txtCodiceArticolo"), false));
    coppia(2, QStringLiteral("lblTipoLotto"), QStringLiteral("Tipo Lotto"),
           casella(QStringLiteral("txtTipoLotto"), false));
    ++riga;
    coppia(0, QStringLiteral("lblTipoStampaProduzione"), QStringLiteral("Tipo Stampa Data Produz."),
           casella(QStringLiteral("txtTipoStampaProduzione"), false));
    coppia(2, QStringLiteral("lblTipoStampaScadenza"), QStringLiteral("Tipo TMC"),
           casella(QStringLiteral("txtTipoStampaScadenza"), false));
    ++riga;
    {
        auto* tmc = new QWidget(cornice);
        auto* h = new QHBoxLayout(tmc);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(casella(QStringLiteral("txtTipoTMC"), false));
        h->addWidget(casella(QStringLiteral("txtValoreTMC"), false));
        for (const char* nome : {"txtTipoTMC", "txtValoreTMC"})
            dati_.caselle.value(QLatin1String(nome))->setMinimumWidth(96);
        coppia(0, QStringLiteral("lblTMC"), QStringLiteral("TMC"), tmc);
        coppia(2, QStringLiteral("lblFineMese"), QStringLiteral("Fine Mese"),
               casella(QStringLiteral("txtFineMese"), false, 1));
    }
    ++riga;
    coppia(0, QStringLiteral("lblCartoni"), QStringLiteral("Confezioni per Pallet"),
           casella(QStringLiteral("txtCartoni"), true, 4));
    coppia(2, QStringLiteral("lblPezzi"), QStringLiteral("Pezzi per Confezione"),
           casella(QStringLiteral("txtPezzi"), false));
    ++riga;
    {
        auto* pezzi = etichetta(QStringLiteral("txtPezziPallet"), QString());
        platform::AspettoEtichettaDato(pezzi, 12);
        coppia(0, QStringLiteral("lblPezziPallet"), QStringLiteral("Pezzi per Pallet"), pezzi);
        coppia(2, QStringLiteral("lblFormato"), QStringLiteral("Formato"),
               casella(QStringLiteral("txtFormato"), false));
    }
    ++riga;
    coppia(0, QStringLiteral("lblStrati"), QStringLiteral("Strati"), casella(QStringLiteral("txtStrati"), true, 2));
    coppia(2, QStringLiteral("lblVariante"), QStringLiteral("Variante"), casella(QStringLiteral("txtVariante"), false));
    ++riga;
    coppia(0, QStringLiteral("lblPesoN"), QStringLiteral("Peso Netto"), casella(QStringLiteral("txtPesoN"), true, 9));
    coppia(2, QStringLiteral("lblPesoL"), QStringLiteral("Peso Lordo"), casella(QStringLiteral("txtPesoL"), true, 9));
    ++riga;
    coppia(0, QStringLiteral("lblVolume"), QStringLiteral("Volume"), casella(QStringLiteral("txtVolume"), true, 9));
    ++riga;
    for (int i = 0; i < 3; ++i, ++riga)
        coppia(0, QStringLiteral("lblAgg_%1").arg(i), QString(), casella(QStringLiteral("txtAgg_%1").arg(i), true, 50));
    riga -= 3;
    for (int i = 0; i < 5; ++i, ++riga)
        coppia(2, QStringLiteral("Label4_%1").arg(i), QString(),
               casella(QStringLiteral("txtDisp_%1").arg(i), true, 50));
    coppia(0, QStringLiteral("lblDataProd"), QStringLiteral("Data Produzione"),
           casella(QStringLiteral("txtDataProd"), false, 10));
    ++riga;
    coppia(0, QStringLiteral("lblLotto"), QStringLiteral("Lotto Assegnato"),
           casella(QStringLiteral("txtLotto_0"), true));
    coppia(2, QStringLiteral("lblScadenza"), QStringLiteral("Data Scadenza Assegnata"),
           casella(QStringLiteral("txtScadenza"), false));
    ++riga;
    coppia(0, QStringLiteral("lblQuantita"), QStringLiteral("N. Pallet da etichettare"),
           casella(QStringLiteral("txtQuantita"), true));

    QFont grande = dati_.caselle.value(QStringLiteral("txtCartoni"))->font();
    grande.setPointSizeF(9.75);
    for (const char* nome : {"txtCartoni", "txtPezzi", "txtQuantita"})
        dati_.caselle.value(QLatin1String(nome))->setFont(grande);

    using platform::Pulsante;
    cmdStampa_ = Pulsante(this, QStringLiteral("cmdStampa"), QStringLiteral("&Stampa"),
                          QStringLiteral("Esegue la stampa"));
    cmdAnnulla_ = Pulsante(this, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"),
                           QStringLiteral("Premere per tornare alla videata precedente"));
    cmdModificaData_ = Pulsante(this, QStringLiteral("cmdModificaData"), QStringLiteral("&Data"),
                                QStringLiteral("Imposta la data di produzione"));
    cmdRicalcola_ = Pulsante(this, QStringLiteral("cmdRicalcola"), QStringLiteral("&Ricalcola"));
    cmdRicalcola_->setVisible(false);

    // The commands act on the boxes as the operator left them, access keys included.
    sorveglianza_->comando(cmdStampa_, [this] { stampa(); });
    connect(cmdAnnulla_, &QPushButton::clicked, this, &QDialog::reject);
    sorveglianza_->comando(cmdModificaData_, [this] { modificaData(); });
    sorveglianza_->comando(cmdRicalcola_, [this] {
        logica_.ricalcola();
        mostra();
    });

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

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdModificaData_);
    pulsanti->addWidget(cmdRicalcola_);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdStampa_);
    pulsanti->addWidget(cmdAnnulla_);
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog, fitted to the boxes shown
    v->addWidget(cornice);
    v->addLayout(pulsanti);
}

QLineEdit* FrmStampa::casella(const QString& nome, bool modificabile, int lunghezzaMassima)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setReadOnly(!modificabile);
    stileCasella(e, modificabile);
    if (lunghezzaMassima > 0)
        e->setMaxLength(lunghezzaMassima);
    e->setMinimumWidth(lunghezzaMassima == 1 ? 30 : 200);
    if (!modificabile)
        e->setFocusPolicy(Qt::NoFocus);
    sorveglianza_->sorveglia(e);
    connect(e, &QLineEdit::textEdited, this, [this, nome](const QString& testo) {
        if (QString* campo = CampoDiCasella(logica_.campi(), nome))
            *campo = testo;
    });
    dati_.caselle.insert(nome, e);
    return e;
}

QLabel* FrmStampa::etichetta(const QString& nome, const QString& testo)
{
    return dati_.etichetta(this, nome, testo);
}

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
    QTimer::singleShot(0, this, &FrmStampa::applicaFuoco);
    return exec();
}

void FrmStampa::mostra()
{
    CampiStampa& c = logica_.campi();
    setWindowTitle(logica_.titolo());
    dati_.mostraTesti(c, [&c](const QString& nome) -> const QString* { return CampoDiCasella(c, nome); });
    dati_.mostraFacoltativi(c, CaselleDati::DidascaliaDisp::ConTesto);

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
    if (sceltaData_)
        scelta = sceltaData_(this, logica_.dataProduzioneMain());
    logica_.dataScelta(scelta);
    mostra();
    applicaFuoco();
}
