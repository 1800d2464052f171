#include "FrmRistampa.h"

#include "model/StatoCondiviso.h"
#include "platform/ui/AspettoDati.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/LimiteCasella.h"
#include "platform/ui/Pulsanti.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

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

// The reprint form's grid: where each box and its caption stand, in the Tab order. `trova` makes the
// search button beside the SSCC box.
QList<CellaDati> CelleRistampa(std::function<QWidget*()> trova)
{
    const auto casella = [](const QString& nome, int lunghezza = 0) { return CellaDati::casella(nome, lunghezza); };
    const auto dato = &CellaDati::dato;
    const auto cella = &CellaDati::coppia;
    QList<CellaDati> celle{
        CellaDati{0,
                  0,
                  "lblSSCC",
                  "Codice SSCC",
                  {casella("txtSSCCCode").larghezza(260), CellaDati::altro(std::move(trova))},
                  3,
                  true},
        cella(1, 0, "lblItem_14", "Codice", casella("txtCodice")),
        cella(1, 2, "lblItem_10", "Brand", casella("txtBrand")),
        cella(2, 0, "lblItem_1", "Descrizione 1", casella("txtDescrizione1")),
        CellaDati{2, 2, {}, {}, {dato("txtDBrand")}, 2},
        cella(3, 0, "lblItem_2", "Descrizione 2", casella("txtDescrizione2")),
        cella(4, 0, "lblItem_3", "Codice ITF Articolo", casella("txtCodiceITF_0")),
        cella(4, 2, "lblItem_11", "Codice ITF Confezione", casella("txtCodiceITF_1")),
        cella(5, 0, "lblItem_6", "Codice Art.Cliente", casella("txtCodiceArticolo")),
        cella(6, 0, "lblItem_4", "Tipo Lotto", casella("txtTipoLotto")),
        cella(6, 2, "lblItem_5", "Tipo Stampa Data Produz.", casella("txtTipoStampaProduzione")),
        cella(7, 0, "lblItem_0", "Tipo TMC", casella("txtTipoStampaScadenza")),
        CellaDati{7,
                  2,
                  "lblItem_7",
                  "TMC",
                  {casella("txtTipoTMC").larghezza(80), casella("txtValoreTMC").larghezza(80),
                   CellaDati::didascaliaInterna("lblItem_8", "Fine Mese"), casella("txtFineMese", 1).larghezza(0, 30)}},
        cella(8, 0, "lblItem_13", "Confezioni per Pallet", casella("txtCartoni", 4)),
        cella(8, 2, "lblItem_12", "Pezzi per Confezione", casella("txtPezzi", 4)),
        cella(9, 0, "lblItem_9", "Pezzi per Pallet", dato("txtPezziPallet")),
        cella(9, 2, "lblItem_15", "Formato", casella("txtFormato", 20)),
        cella(10, 0, "lblStrati", "Strati", casella("txtStrati", 2)),
        cella(10, 2, "lblVariante", "Variante", casella("txtVariante", 2)),
        cella(11, 0, "lblPesoN", "Peso Netto", casella("txtPesoN", 9)),
        cella(11, 2, "lblPesoL", "Peso Lordo", casella("txtPesoL", 9)),
        cella(12, 0, "lblVolume", "Volume", casella("txtVolume", 9)),
    };
    // The extra fields, then the free ones, one a row.
    for (int i = 0; i < 3; ++i)
        celle.append(
            cella(13 + i, 0, QStringLiteral("lblAgg_%1").arg(i), {}, casella(QStringLiteral("txtAgg_%1").arg(i), 50)));
    for (int i = 0; i < 5; ++i)
        celle.append(cella(16 + i, 0, QStringLiteral("Label4_%1").arg(i), QStringLiteral("Disponibile %1").arg(i + 1),
                           casella(QStringLiteral("txtDisp_%1").arg(i), 50)));
    celle.append({
        cella(21, 0, "lblDataProd", "Data Produzione", casella("txtDataProd", 10)),
        cella(22, 0, "lblLotto", "Lotto Assegnato", casella("txtLotto_0")),
        cella(23, 0, "lblScadenza", "Data Scadenza Assegnata", casella("txtScadenza")),
        cella(23, 2, "lblQuantita", "Quantità Etichette", casella("txtQuantita", 1).larghezza(0, 40)),
        cella(24, 0, "lblItem_16", "Data e ora di stampa", dato("lblOraStampa")),
    });
    return celle;
}

} // namespace

FrmRistampa::FrmRistampa(LogicaRistampa::Ambiente ambiente, ApriArchivio apriArchivio, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , logica_(std::move(ambiente))
    , apriArchivio_(std::move(apriArchivio))
{
    sorveglianza_ = new platform::CaselleModulo(this);
    ComponiModuloDati(*this, QStringLiteral("frmRistampa"), QStringLiteral("Ristampa"), QStringLiteral("fraRistampa"),
                      [this](QWidget* cornice) {
                          creaCaselle(cornice);
                          QHBoxLayout* pulsanti = creaPulsanti();
                          sorvegliaCaselle();
                          return pulsanti;
                      });

    logica_.carica();
    mostra();
}

void FrmRistampa::creaCaselle(QWidget* cornice)
{
    const auto trova = [this] {
        cmdTrova_ = platform::Pulsante(this, QStringLiteral("cmdTrova_0"), QStringLiteral("..."),
                                       QStringLiteral("Ricerca nell'archivio dei pallet stampati"));
        cmdTrova_->setStyleSheet(QStringLiteral("QPushButton { background: #C8C8C8; }"));
        return static_cast<QWidget*>(cmdTrova_);
    };
    dati_.disponi(this, new QGridLayout(cornice), CelleRistampa(trova),
                  [this](const CellaDati::Parte& p) { return casella(p.nome, p.lunghezza); });
    platform::AspettoEtichettaDato(dati_.etichette.value(QStringLiteral("txtDBrand")), 12, QColor(0x00, 0x00, 0xFF));
    platform::AspettoEtichettaDato(dati_.etichette.value(QStringLiteral("txtPezziPallet")), 12,
                                   QColor(0x00, 0x00, 0xFF));
    platform::AspettoEtichettaDato(dati_.etichette.value(QStringLiteral("lblOraStampa")), 0, QColor(0x80, 0x80, 0x80),
                                   true);
    {
        // One digit, which may be left empty.
        QLineEdit* copie = dati_.caselle.value(QStringLiteral("txtQuantita"));
        copie->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), copie));
    }
    QFont grande = dati_.caselle.value(QStringLiteral("txtCartoni"))->font();
    grande.setPointSizeF(9.75);
    dati_.caselle.value(QStringLiteral("txtCartoni"))->setFont(grande);
}

QHBoxLayout* FrmRistampa::creaPulsanti()
{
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

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdStampa_);
    pulsanti->addWidget(cmdElimina_);
    pulsanti->addWidget(cmdAnnulla_);
    return pulsanti;
}

void FrmRistampa::sorvegliaCaselle()
{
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
}

QLineEdit* FrmRistampa::casella(const QString& nome, int lunghezzaMassima)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    platform::AspettoDato(e, platform::SfondoBianco);
    if (lunghezzaMassima > 0)
        platform::LimitaLunghezza(e, lunghezzaMassima);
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
    Passaggio().CodiceScelto.clear();
    if (apriArchivio_)
        apriArchivio_(this);
    dopo(logica_.sceltaDaArchivio(Passaggio().CodiceScelto));
}
