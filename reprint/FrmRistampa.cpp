#include "FrmRistampa.h"

#include "model/StatoCondiviso.h"
#include "platform/ui/AspettoDati.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/Pulsanti.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString* campoDi(CampiRistampa& c, const QString& nome)
{
    if (nome == QLatin1String("txtSSCCCode"))
        return &c.txtSSCCCode;
    return CampoDiCasella(c, nome);
}

void applicaAspetto(QLineEdit* e, AspettoCasella aspetto)
{
    const bool libero = aspetto == AspettoCasella::Modificabile;
    e->setReadOnly(!libero);
    e->setFocusPolicy(libero ? Qt::StrongFocus : Qt::NoFocus);
    // Changeable boxes are light cyan, locked ones white or the window's colour.
    platform::AspettoDato(e, libero                                      ? platform::SfondoModificabile
                             : aspetto == AspettoCasella::BloccatoBianco ? platform::SfondoBianco
                                                                         : QColor());
}

} // namespace

FrmRistampa::FrmRistampa(LogicaRistampa::Ambiente ambiente, ApriArchivio apriArchivio, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , logica_(std::move(ambiente))
    , apriArchivio_(std::move(apriArchivio))
{
    setObjectName(QStringLiteral("frmRistampa"));
    setWindowTitle(QStringLiteral("Ristampa"));
    setModal(true);
    sorveglianza_ = new platform::CaselleModulo(this);

    auto* cornice = new QGroupBox(QStringLiteral("Ristampa"), this);
    cornice->setObjectName(QStringLiteral("fraRistampa"));
    auto* g = new QGridLayout(cornice);
    int riga = 0;
    auto coppia = [&](int colonna, const QString& nomeEtichetta, const QString& testo, QWidget* w) {
        g->addWidget(etichetta(nomeEtichetta, testo), riga, colonna);
        g->addWidget(w, riga, colonna + 1);
    };

    {
        auto* sscc = new QWidget(cornice);
        auto* h = new QHBoxLayout(sscc);
        h->setContentsMargins(0, 0, 0, 0);
        QLineEdit* box = casella(QStringLiteral("txtSSCCCode"));
        box->setMinimumWidth(260);
        h->addWidget(box);
        cmdTrova_ = platform::Pulsante(this, QStringLiteral("cmdTrova_0"), QStringLiteral("..."),
                                       QStringLiteral("Ricerca nell'archivio dei pallet stampati"));
        cmdTrova_->setStyleSheet(QStringLiteral("QPushButton { background: #C8C8C8; }"));
        h->addWidget(cmdTrova_);
        h->addStretch();
        g->addWidget(etichetta(QStringLiteral("lblSSCC"), QStringLiteral("Codice SSCC")), riga, 0);
        g->addWidget(sscc, riga, 1, 1, 3);
    }
    ++riga;
    coppia(0, QStringLiteral("lblItem_14"), QStringLiteral("Codice"), casella(QStringLiteral("txtCodice")));
    coppia(2, QStringLiteral("lblItem_10"), QStringLiteral("Brand"), casella(QStringLiteral("txtBrand")));
    ++riga;
    coppia(0, QStringLiteral("lblItem_1"), QStringLiteral("Descrizione 1"), casella(QStringLiteral("txtDescrizione1")));
    {
        QLabel* d = etichetta(QStringLiteral("txtDBrand"), QString());
        platform::AspettoEtichettaDato(d, 12, QColor(0x00, 0x00, 0xFF));
        g->addWidget(d, riga, 2, 1, 2);
    }
    ++riga;
    coppia(0, QStringLiteral("lblItem_2"), QStringLiteral("Descrizione 2"), casella(QStringLiteral("txtDescrizione2")));
    ++riga;
    coppia(0, QStringLiteral("lblItem_3"), QStringLiteral("Codice ITF Articolo"),
           casella(QStringLiteral("txtCodiceITF_0")));
    coppia(2, QStringLiteral("lblItem_11"), QStringLiteral("Codice ITF Confezione"),
           casella(QStringLiteral("txtCodiceITF_1")));
    ++riga;
    coppia(0, QStringLiteral("lblItem_6"), QStringLiteral("Codice Art.Cliente"),
           casella(QStringLiteral("txtCodiceArticolo")));
    ++riga;
    coppia(0, QStringLiteral("lblItem_4"), QStringLiteral("Tipo Lotto"), casella(QStringLiteral("txtTipoLotto")));
    coppia(2, QStringLiteral("lblItem_5"), QStringLiteral("Tipo Stampa Data Produz."),
           casella(QStringLiteral("txtTipoStampaProduzione")));
    ++riga;
    coppia(0, QStringLiteral("lblItem_0"), QStringLiteral("Tipo TMC"),
           casella(QStringLiteral("txtTipoStampaScadenza")));
    {
        auto* tmc = new QWidget(cornice);
        auto* h = new QHBoxLayout(tmc);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(casella(QStringLiteral("txtTipoTMC")));
        h->addWidget(casella(QStringLiteral("txtValoreTMC")));
        h->addWidget(etichetta(QStringLiteral("lblItem_8"), QStringLiteral("Fine Mese")));
        h->addWidget(casella(QStringLiteral("txtFineMese"), 1));
        for (const char* nome : {"txtTipoTMC", "txtValoreTMC"})
            dati_.caselle.value(QLatin1String(nome))->setMinimumWidth(80);
        dati_.caselle.value(QStringLiteral("txtFineMese"))->setMaximumWidth(30);
        coppia(2, QStringLiteral("lblItem_7"), QStringLiteral("TMC"), tmc);
    }
    ++riga;
    coppia(0, QStringLiteral("lblItem_13"), QStringLiteral("Confezioni per Pallet"),
           casella(QStringLiteral("txtCartoni"), 4));
    coppia(2, QStringLiteral("lblItem_12"), QStringLiteral("Pezzi per Confezione"),
           casella(QStringLiteral("txtPezzi"), 4));
    ++riga;
    {
        QLabel* pezzi = etichetta(QStringLiteral("txtPezziPallet"), QString());
        platform::AspettoEtichettaDato(pezzi, 12, QColor(0x00, 0x00, 0xFF));
        coppia(0, QStringLiteral("lblItem_9"), QStringLiteral("Pezzi per Pallet"), pezzi);
        coppia(2, QStringLiteral("lblItem_15"), QStringLiteral("Formato"), casella(QStringLiteral("txtFormato"), 20));
    }
    ++riga;
    coppia(0, QStringLiteral("lblStrati"), QStringLiteral("Strati"), casella(QStringLiteral("txtStrati"), 2));
    coppia(2, QStringLiteral("lblVariante"), QStringLiteral("Variante"), casella(QStringLiteral("txtVariante"), 2));
    ++riga;
    coppia(0, QStringLiteral("lblPesoN"), QStringLiteral("Peso Netto"), casella(QStringLiteral("txtPesoN"), 9));
    coppia(2, QStringLiteral("lblPesoL"), QStringLiteral("Peso Lordo"), casella(QStringLiteral("txtPesoL"), 9));
    ++riga;
    coppia(0, QStringLiteral("lblVolume"), QStringLiteral("Volume"), casella(QStringLiteral("txtVolume"), 9));
    ++riga;
    for (int i = 0; i < 3; ++i, ++riga)
        coppia(0, QStringLiteral("lblAgg_%1").arg(i), QString(), casella(QStringLiteral("txtAgg_%1").arg(i), 50));
    for (int i = 0; i < 5; ++i, ++riga)
        coppia(0, QStringLiteral("Label4_%1").arg(i), QStringLiteral("Disponibile %1").arg(i + 1),
               casella(QStringLiteral("txtDisp_%1").arg(i), 50));
    coppia(0, QStringLiteral("lblDataProd"), QStringLiteral("Data Produzione"),
           casella(QStringLiteral("txtDataProd"), 10));
    ++riga;
    coppia(0, QStringLiteral("lblLotto"), QStringLiteral("Lotto Assegnato"), casella(QStringLiteral("txtLotto_0")));
    ++riga;
    coppia(0, QStringLiteral("lblScadenza"), QStringLiteral("Data Scadenza Assegnata"),
           casella(QStringLiteral("txtScadenza")));
    coppia(2, QStringLiteral("lblQuantita"), QStringLiteral("Quantità Etichette"),
           casella(QStringLiteral("txtQuantita"), 1));
    {
        // One digit, which may be left empty.
        QLineEdit* copie = dati_.caselle.value(QStringLiteral("txtQuantita"));
        copie->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), copie));
        copie->setMaximumWidth(40);
    }
    ++riga;
    {
        QLabel* ora = etichetta(QStringLiteral("lblOraStampa"), QString());
        platform::AspettoEtichettaDato(ora, 0, QColor(0x80, 0x80, 0x80), true);
        coppia(0, QStringLiteral("lblItem_16"), QStringLiteral("Data e ora di stampa"), ora);
    }

    QFont grande = dati_.caselle.value(QStringLiteral("txtCartoni"))->font();
    grande.setPointSizeF(9.75);
    dati_.caselle.value(QStringLiteral("txtCartoni"))->setFont(grande);

    using platform::Pulsante;
    cmdStampa_ = Pulsante(this, QStringLiteral("cmdStampa"), QStringLiteral("&Stampa"),
                          QStringLiteral("Esegue la stampa"));
    cmdAnnulla_ = Pulsante(this, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"),
                           QStringLiteral("Premere per tornare alla videata precedente"));
    cmdElimina_ = Pulsante(this, QStringLiteral("cmdElimina"), QStringLiteral("&Elimina"),
                           QStringLiteral("Premere per eliminare il pallet"));

    sorveglianza_->comando(cmdStampa_, [this] { dopo(logica_.stampa()); });
    sorveglianza_->comando(cmdElimina_, [this] { dopo(logica_.elimina()); });
    connect(cmdAnnulla_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdTrova_, &QPushButton::clicked, this, &FrmRistampa::trova);

    QLineEdit* sscc = dati_.caselle.value(QStringLiteral("txtSSCCCode"));
    sorveglianza_->sorveglia(sscc, [this] { cerca(); });
    // Enter, or a scanner's "}", runs the look-up at once.
    sorveglianza_->allInvio(sscc, [this] { cerca(); }, {QStringLiteral("}")});
    sorveglianza_->sorveglia(
        dati_.caselle.value(QStringLiteral("txtCartoni")),
        [this] {
            logica_.esciCartoni();
            mostra();
        },
        platform::CaselleModulo::Quando::Subito);
    sorveglianza_->sorveglia(dati_.caselle.value(QStringLiteral("txtQuantita")),
                             [this] { dopo(logica_.esciQuantita()); });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdStampa_);
    pulsanti->addWidget(cmdElimina_);
    pulsanti->addWidget(cmdAnnulla_);
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->addWidget(cornice);
    v->addLayout(pulsanti);

    logica_.carica();
    mostra();
}

QLineEdit* FrmRistampa::casella(const QString& nome, int lunghezzaMassima)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    platform::AspettoDato(e, platform::SfondoBianco);
    if (lunghezzaMassima > 0)
        e->setMaxLength(lunghezzaMassima);
    e->setMinimumWidth(lunghezzaMassima == 1 ? 30 : 180);
    if (nome != QLatin1String("txtSSCCCode") && nome != QLatin1String("txtCartoni")
        && nome != QLatin1String("txtQuantita"))
        sorveglianza_->sorveglia(e);
    connect(e, &QLineEdit::textEdited, this, [this, nome](const QString& testo) {
        if (QString* campo = campoDi(logica_.campi(), nome))
            *campo = testo;
    });
    dati_.caselle.insert(nome, e);
    return e;
}

QLabel* FrmRistampa::etichetta(const QString& nome, const QString& testo)
{
    return dati_.etichetta(this, nome, testo);
}

void FrmRistampa::mostra()
{
    CampiRistampa& c = logica_.campi();
    setWindowTitle(logica_.titolo());
    dati_.mostraTesti(c, [&c](const QString& nome) -> const QString* { return campoDi(c, nome); });
    dati_.etichette.value(QStringLiteral("lblOraStampa"))->setText(c.lblOraStampa);

    // Waiting for a code only the SSCC box, the search button and "&Annulla" show.
    const bool dati = c.datiVisibili;
    for (auto it = dati_.caselle.constBegin(); it != dati_.caselle.constEnd(); ++it)
        it.value()->setVisible(dati || it.key() == QLatin1String("txtSSCCCode"));
    for (auto it = dati_.etichette.constBegin(); it != dati_.etichette.constEnd(); ++it)
        it.value()->setVisible(dati || it.key() == QLatin1String("lblSSCC"));
    if (dati)
        dati_.mostraFacoltativi(c, CaselleDati::DidascaliaDisp::ConCasella);
    cmdTrova_->setVisible(c.visTrova);
    cmdStampa_->setVisible(c.visStampa);
    cmdElimina_->setVisible(c.visElimina);

    applicaAspetto(dati_.caselle.value(QStringLiteral("txtCartoni")), c.aspettoCartoni);
    for (int i = 0; i < 3; ++i)
        applicaAspetto(dati_.caselle.value(QStringLiteral("txtAgg_%1").arg(i)), c.aspettoAggDisp);
    for (int i = 0; i < 5; ++i)
        applicaAspetto(dati_.caselle.value(QStringLiteral("txtDisp_%1").arg(i)), c.aspettoAggDisp);
    for (const char* nome : {"txtStrati", "txtPesoN", "txtPesoL", "txtVolume"})
        applicaAspetto(dati_.caselle.value(QLatin1String(nome)), c.aspettoMisure);
    applicaAspetto(dati_.caselle.value(QStringLiteral("txtLotto_0")),
                   c.lottoBloccato ? AspettoCasella::BloccatoFinestra : AspettoCasella::Modificabile);
    applicaAspetto(dati_.caselle.value(QStringLiteral("txtQuantita")), AspettoCasella::Modificabile);
    applicaAspetto(dati_.caselle.value(QStringLiteral("txtSSCCCode")),
                   c.ssccBloccato ? AspettoCasella::BloccatoFinestra : AspettoCasella::Modificabile);
}

void FrmRistampa::changeEvent(QEvent* evento)
{
    QDialog::changeEvent(evento);
    // Every activation sets the caption and the boxes' final state again (after the archive grid, too).
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        logica_.attiva();
        mostra();
    }
}

void FrmRistampa::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        // "&Elimina" is the cancel button while it is shown; otherwise Escape does nothing.
        if (cmdElimina_->isVisible())
            cmdElimina_->click();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmRistampa::dopo(const LogicaRistampa::Dopo& azione)
{
    mostra();
    if (azione.chiudi) {
        accept();
        return;
    }
    if (azione.fuoco.isEmpty())
        return;
    if (azione.fuoco == QLatin1String("cmdStampa")) {
        cmdStampa_->setFocus(Qt::OtherFocusReason);
    } else if (azione.fuoco == QLatin1String("cmdTrova_0")) {
        cmdTrova_->setFocus(Qt::OtherFocusReason);
    } else if (QLineEdit* e = dati_.caselle.value(azione.fuoco)) {
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
    }
}

void FrmRistampa::cerca()
{
    if (QLineEdit* sscc = dati_.caselle.value(QStringLiteral("txtSSCCCode")); !logica_.campi().ssccBloccato)
        logica_.campi().txtSSCCCode = sscc->text();
    dopo(logica_.cerca());
}

void FrmRistampa::trova()
{
    Stato().CodiceScelto.clear();
    if (apriArchivio_)
        apriArchivio_(this);
    dopo(logica_.sceltaDaArchivio(Stato().CodiceScelto));
}
