#include "FrmSSCC0.h"

#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/GrigliaSfoglia.h"
#include "platform/ui/Pulsanti.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr double AltezzaPulsanti = 1120; // picButtons, twips
constexpr double AltezzaStato = 540;     // picStatBox
constexpr double SinistraGriglia = 240;  // the grid keeps a margin on either side
constexpr double LarghezzaPulsante = 860;
constexpr double SinistraCerca = 3120; // lblCerca's left; the rest of the search group follows it

} // namespace

FrmSSCC0::FrmSSCC0(QWidget* owner, QWidget* principale)
    : QDialog(owner)
    , logica_([] { return ApriAttivitaPerGriglia(); })
{
    setObjectName(QStringLiteral("frmSSCC0"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Ricerca SSCC"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
    setPalette(pal);
    if (principale)
        setGeometry(principale->geometry());
    else
        resize(Pixel(15360), Pixel(9000));
    setFixedSize(size());
    creaControlli();
    caricato_ = logica_.apri();
    mostraStato();
}

FrmSSCC0::~FrmSSCC0() = default;

int FrmSSCC0::apri()
{
    if (!caricato_) {
        Stato().CodiceScelto.clear();
        return QDialog::Rejected;
    }
    return exec();
}

void FrmSSCC0::creaControlli()
{
    griglia_ = new platform::GrigliaSfoglia(logica_.modello(), this, QStringLiteral("grdDataGrid"));
    griglia_->vista()->setToolTip(QStringLiteral("Selezionare la riga per eseguire la scelta del record"));
    griglia_->titolo()->hide(); // the archive grid has no caption bar
    connect(griglia_, &platform::GrigliaSfoglia::rigaScelta, this, [this](int riga) {
        if (logica_.rigaScelta(riga))
            accept();
    });

    using platform::PulsanteGrafico;
    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    auto pulsante = [this](const char* nome, const QString& testo, const QString& suggerimento, double left,
                           QStyle::StandardPixmap immagine) {
        QToolButton* b = PulsanteGrafico(picButtons, QString::fromLatin1(nome), testo, suggerimento, immagine);
        b->setGeometry(RettangoloPixel(left, 120, LarghezzaPulsante, 885));
        return b;
    };
    cmdClose = pulsante("cmdClose", QStringLiteral("&Chiudi"), {}, 120, QStyle::SP_DialogCloseButton);
    btnRequery = pulsante("btnRequery", QStringLiteral("&ReQuery"), {}, 1080, QStyle::SP_BrowserReload);
    btnNuovo = pulsante("btnNuovo", QStringLiteral("&Nuovo"), {}, 2040, QStyle::SP_FileIcon);
    btnElimina = pulsante("btnElimina", QStringLiteral("&Elimina"), {}, 2040, QStyle::SP_TrashIcon);
    btnCerca = pulsante("btnCerca", QStringLiteral("Cerc&a"), {}, 7200, QStyle::SP_FileDialogContentsView);
    btnSel = pulsante("btnSel", QStringLiteral("&Seleziona"), {}, 8160, QStyle::SP_FileDialogListView);

    lblCerca = new QLabel(picButtons);
    lblCerca->setObjectName(QStringLiteral("lblCerca"));
    lblCerca->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCerca->setGeometry(RettangoloPixel(SinistraCerca, 270, 1275, 435));
    txtCerca = new QLineEdit(picButtons);
    txtCerca->setObjectName(QStringLiteral("txtCerca"));
    txtCerca->setGeometry(RettangoloPixel(4560, 400, 2295, 285));
    lblCode = new QLineEdit(picButtons);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setReadOnly(true);
    lblCode->hide();
    lblWait = new QLabel(QStringLiteral("  Attendere il caricamento ..."), picButtons);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    lblWait->setFont(platform::CarattereModulo(14.25));
    lblWait->setFrameShape(QFrame::Box);
    lblWait->setAutoFillBackground(true);
    {
        QPalette pal = lblWait->palette();
        pal.setColor(QPalette::Window, QColor(255, 255, 0));
        lblWait->setPalette(pal);
    }
    lblWait->setGeometry(RettangoloPixel(3120, 360, 3855, 375));
    lblWait->hide();

    picStatBox = new QWidget(this);
    picStatBox->setObjectName(QStringLiteral("picStatBox"));
    lblKey = new QLabel(QStringLiteral("SSCC"), picStatBox);
    lblKey->setObjectName(QStringLiteral("lblKey"));
    lblKey->setFont(platform::CarattereModulo(9.75));
    lblKey->resize(Pixel(615), Pixel(255));
    txtKey = new QLineEdit(picStatBox);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    txtKey->setFont(platform::CarattereModulo(12, true));
    txtKey->setMaxLength(LogicaSSCC0::LunghezzaSSCC);
    txtKey->resize(Pixel(2800), Pixel(360));
    connect(txtKey, &QLineEdit::textEdited, this, [this](const QString& t) { logica_.impostaChiave(t); });

    caselle_ = new platform::CaselleModulo(this);
    caselle_->sorveglia(txtKey, [this] { chiaveLasciata(); });
    caselle_->allInvio(txtKey, [this] { cmdClose->setFocus(Qt::OtherFocusReason); });
    griglia_->collegaRicerca(logica_.ricerca(), {lblCerca, txtCerca, btnCerca, btnSel}, *caselle_);
    // After the grid has shown the group for the clicked column: the group is laid out for that column.
    connect(griglia_->vista(), &QTableView::clicked, this,
            [this](const QModelIndex& i) { posizionaRicerca(i.column()); });
    caselle_->comando(btnRequery, [this] {
        logica_.ricerca().apriTutte();
        mostraStato();
    });
    caselle_->comando(btnElimina, [this] {
        logica_.annullaScelta();
        accept();
    });
    // The SSCC box's look-up has run by the time Chiudi acts: it hands back what the box then holds.
    caselle_->comando(cmdClose, [this] {
        logica_.chiudi();
        accept();
    });

    btnNuovo->hide();
    btnElimina->show();
}

void FrmSSCC0::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    const double larghezza = Twips(width());
    const double altezza = Twips(height());
    const double alteGriglia = altezza - 30 - AltezzaPulsanti - AltezzaStato;
    griglia_->vista()->setGeometry(RettangoloPixel(SinistraGriglia, 0, larghezza - 640, alteGriglia));
    picButtons->setGeometry(RettangoloPixel(0, altezza - AltezzaPulsanti, larghezza, AltezzaPulsanti));
    picStatBox->setGeometry(RettangoloPixel(0, altezza - AltezzaPulsanti - AltezzaStato, larghezza, AltezzaStato));
    lblKey->move(Pixel(SinistraGriglia + 120), Pixel(80 + 30));
    txtKey->move(Pixel(SinistraGriglia + 120 + 615 + 60), Pixel(80));
}

void FrmSSCC0::keyPressEvent(QKeyEvent* evento)
{
    // No default and no cancel button: Escape and Enter do nothing at window level.
    if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmSSCC0::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    txtKey->setFocus(Qt::OtherFocusReason);
}

void FrmSSCC0::done(int risultato)
{
    logica_.modello().chiudi();
    QApplication::restoreOverrideCursor();
    QDialog::done(risultato);
}

void FrmSSCC0::mostraStato()
{
    griglia_->mostraRicerca();
    lblCode->setText(logica_.lblCode());
    if (txtKey->text() != logica_.txtKey())
        txtKey->setText(logica_.txtKey());
}

void FrmSSCC0::posizionaRicerca(int colonna)
{
    if (!logica_.ricerca().visibile())
        return;
    const auto p = logica_.postiRicerca(colonna, SinistraCerca, LarghezzaPulsante);
    if (!p)
        return;
    lblCerca->setGeometry(RettangoloPixel(p->sinistraDidascalia, Twips(lblCerca->y()), p->larghezzaDidascalia,
                                          Twips(lblCerca->height())));
    txtCerca->setGeometry(
        RettangoloPixel(p->sinistraTesto, Twips(txtCerca->y()), p->larghezzaTesto, Twips(txtCerca->height())));
    btnCerca->move(Pixel(p->sinistraCerca), btnCerca->y());
    btnSel->move(Pixel(p->sinistraSeleziona), btnSel->y());
}

void FrmSSCC0::chiaveLasciata()
{
    logica_.impostaChiave(txtKey->text());
    const bool fuoco = logica_.chiaveLasciata();
    mostraStato();
    if (fuoco)
        txtKey->setFocus(Qt::OtherFocusReason);
}
