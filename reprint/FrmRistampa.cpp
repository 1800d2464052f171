#include "FrmRistampa.h"

#include "model/StatoCondiviso.h"
#include "model/Unita.h"
#include "platform/ui/AspettoDati.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/LimiteCasella.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/Pulsanti.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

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
                  {casella("txtTipoTMC").larghezza(62, 62), casella("txtValoreTMC").larghezza(38, 38),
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
    // The extra fields on the left and the free ones on the right, one of each a row, so that the form
    // holds every box at its one size.
    for (int i = 0; i < 3; ++i)
        celle.append(
            cella(13 + i, 0, QStringLiteral("lblAgg_%1").arg(i), {}, casella(QStringLiteral("txtAgg_%1").arg(i), 50)));
    for (int i = 0; i < 5; ++i)
        celle.append(cella(13 + i, 2, QStringLiteral("Label4_%1").arg(i), QStringLiteral("Disponibile %1").arg(i + 1),
                           casella(QStringLiteral("txtDisp_%1").arg(i), 50)));
    celle.append({
        cella(18, 0, "lblDataProd", "Data Produzione", casella("txtDataProd", 10)),
        cella(19, 0, "lblLotto", "Lotto Assegnato", casella("txtLotto_0")),
        cella(20, 0, "lblScadenza", "Data Scadenza Assegnata", casella("txtScadenza")),
        cella(20, 2, "lblQuantita", "Quantità Etichette", casella("txtQuantita", 1).larghezza(0, 40)),
        cella(21, 0, "lblItem_16", "Data e ora di stampa", dato("lblOraStampa")),
    });
    return celle;
}

// The boxes as tall as the form's text boxes were (285 twips, in whole pixels), so that every row fits.
constexpr int AltezzaCasella = 20;
constexpr int AltezzaFigura = 44;

// The picture at the bottom of the form: a pallet's label, its SSCC barcode and caption, with the arrow
// of a print that comes round again.
QPixmap FiguraRistampa(const QSize& dimensione)
{
    const qreal rapporto = qApp->devicePixelRatio();
    QPixmap pixmap(dimensione * rapporto);
    pixmap.setDevicePixelRatio(rapporto);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = dimensione.height();

    // The label: a white sheet, a text line, the bars, the caption under them.
    const QRectF etichetta(1.5, 1.5, h * 1.6, h - 3);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(etichetta, 2, 2);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5));
    p.drawLine(QPointF(etichetta.left() + 5, etichetta.top() + 6),
               QPointF(etichetta.left() + etichetta.width() * 0.6, etichetta.top() + 6));
    const qreal sottoBarre = etichetta.bottom() - 9;
    const qreal sopraBarre = etichetta.top() + 11;
    static constexpr int moduli[] = {2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 1, 2, 1, 1, 2, 3, 1, 1, 2, 1, 2, 2, 1, 3, 1};
    qreal x = etichetta.left() + 5;
    const qreal modulo = (etichetta.width() - 10) / 45.0;
    bool nero = true;
    p.setPen(Qt::NoPen);
    for (const int m : moduli) {
        if (nero)
            p.fillRect(QRectF(x, sopraBarre, m * modulo, sottoBarre - sopraBarre), Qt::black);
        x += m * modulo;
        nero = !nero;
    }
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5));
    p.drawLine(QPointF(etichetta.left() + 8, etichetta.bottom() - 4),
               QPointF(etichetta.right() - 8, etichetta.bottom() - 4));

    // The arrow coming round, beside the label.
    const QRectF giro(etichetta.right() + h * 0.25, h * 0.2, h * 0.6, h * 0.6);
    p.setPen(QPen(QColor(0x00, 0x00, 0xA0), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(giro, 60 * 16, 280 * 16);
    const QPointF punta(giro.center().x() + giro.width() / 2 * 0.5, giro.top() + giro.height() * 0.07);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0xA0));
    p.drawPolygon(QPolygonF{punta + QPointF(-2, -6), punta + QPointF(7, 1), punta + QPointF(-3, 6)});
    p.end();
    return pixmap;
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

    // One size whatever the form shows (a pallet's boxes do not grow it), placed in the middle of the
    // screen when it shows.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    layout()->setContentsMargins(6, 6, 6, 6);
    setFixedSize(Pixel(9615), Pixel(8895));

    logica_.carica();
    mostra();
}

void FrmRistampa::showEvent(QShowEvent* evento)
{
    CentraSulloSchermo(this);
    QDialog::showEvent(evento);
}

void FrmRistampa::creaCaselle(QWidget* cornice)
{
    const auto trova = [this] {
        cmdTrova_ = platform::Pulsante(this, QStringLiteral("cmdTrova_0"), QStringLiteral("..."),
                                       QStringLiteral("Ricerca nell'archivio dei pallet stampati"));
        cmdTrova_->setStyleSheet(QStringLiteral("QPushButton { background: #C8C8C8; }"));
        return static_cast<QWidget*>(cmdTrova_);
    };
    auto* griglia = new QGridLayout(cornice);
    griglia->setContentsMargins(6, 4, 6, 4);
    griglia->setVerticalSpacing(2);
    dati_.disponi(this, griglia, CelleRistampa(trova),
                  [this](const CellaDati::Parte& p) { return casella(p.nome, p.lunghezza); });
    // The boxes share the width; the caption columns keep the width of their longest caption, shown or
    // not, so that the SSCC box stays where it is when a pallet's boxes show; the rows keep to the top.
    for (int i = 0; i < griglia->count(); ++i) {
        int riga = 0, colonna = 0, righe = 0, colonne = 0;
        griglia->getItemPosition(i, &riga, &colonna, &righe, &colonne);
        if (auto* didascalia = qobject_cast<QLabel*>(griglia->itemAt(i)->widget()); didascalia && colonna % 2 == 0)
            griglia->setColumnMinimumWidth(
                colonna, std::max(griglia->columnMinimumWidth(colonna), didascalia->sizeHint().width()));
    }
    // The captions the brand and the settings name stay within their column, shown whole or cut short.
    for (int i = 0; i < 3; ++i)
        dati_.etichette.value(QStringLiteral("lblAgg_%1").arg(i))->setMaximumWidth(griglia->columnMinimumWidth(0));
    for (int i = 0; i < 5; ++i)
        dati_.etichette.value(QStringLiteral("Label4_%1").arg(i))->setMaximumWidth(griglia->columnMinimumWidth(2));
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);
    griglia->setRowStretch(griglia->rowCount(), 1);
    // The best-before unit, period, end-of-month caption and flag stand close together.
    dati_.caselle.value(QStringLiteral("txtTipoTMC"))->parentWidget()->layout()->setSpacing(4);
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
    sorveglianza_->comando(cmdTrova_, [this] { trova(); });

    auto* figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("imgRistampa"));
    figura->setPixmap(FiguraRistampa(QSize(AltezzaFigura * 3, AltezzaFigura)));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(figura, 0, Qt::AlignBottom);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdStampa_);
    pulsanti->addWidget(cmdElimina_);
    pulsanti->addWidget(cmdAnnulla_);
    return pulsanti;
}

void FrmRistampa::sorvegliaCaselle()
{
    QLineEdit* sscc = dati_.caselle.value(QStringLiteral("txtSSCCCode"));
    // A code refused, or not in the archive, keeps the focus in the box (and the search button shut).
    sorveglianza_->controlla(sscc, [this] { return cerca(); });
    // Enter, or a scanner's "}", runs the look-up at once.
    sorveglianza_->allInvio(sscc, [this] { cerca(); }, {QStringLiteral("}")});
    sorveglianza_->sorveglia(
        dati_.caselle.value(QStringLiteral("txtCartoni")),
        [this] {
            logica_.esciCartoni();
            mostra();
        },
        platform::CaselleModulo::Quando::Subito);
    sorveglianza_->controlla(dati_.caselle.value(QStringLiteral("txtQuantita")),
                             [this] { return accettata(QStringLiteral("txtQuantita"), logica_.esciQuantita()); });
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
    e->setMinimumWidth(lunghezzaMassima == 1 ? 30 : 120);
    e->setFixedHeight(AltezzaCasella);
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

bool FrmRistampa::accettata(const QString& casella, const LogicaRistampa::Dopo& azione)
{
    // A box's rule that sends the focus back to it has refused its entry: the box watcher gives it back
    // when the operator left the box, and Enter left it where it is; its text is selected either way.
    if (azione.fuoco == casella && !azione.chiudi) {
        mostra();
        if (QLineEdit* e = dati_.caselle.value(casella); e->hasFocus())
            e->selectAll();
        return false;
    }
    dopo(azione);
    return true;
}

bool FrmRistampa::cerca()
{
    if (QLineEdit* sscc = dati_.caselle.value(QStringLiteral("txtSSCCCode")); !logica_.campi().ssccBloccato)
        logica_.campi().txtSSCCCode = sscc->text();
    return accettata(QStringLiteral("txtSSCCCode"), logica_.cerca());
}

void FrmRistampa::trova()
{
    Passaggio().CodiceScelto.clear();
    if (apriArchivio_)
        apriArchivio_(this);
    dopo(logica_.sceltaDaArchivio(Passaggio().CodiceScelto));
}
