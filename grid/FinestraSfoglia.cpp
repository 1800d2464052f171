#include "FinestraSfoglia.h"

#include "grid/GrigliaSfoglia.h"
#include "grid/LogicaSfoglia.h"
#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/LimiteCasella.h"
#include "platform/ui/Pulsanti.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr double AltezzaPulsanti = 1120;     // picButtons, twips
constexpr double AltezzaTitoloGriglia = 300; // the grid's caption bar

} // namespace

FinestraSfoglia::FinestraSfoglia(QWidget* owner, const QString& nome)
    : QDialog(owner)
{
    setObjectName(nome);
    setWindowFlags(FlagDialogoFisso);
}

FinestraSfoglia::~FinestraSfoglia() = default;

void FinestraSfoglia::occupa(const QWidget* principale, QSize predefinita)
{
    if (principale)
        setGeometry(principale->geometry());
    else if (predefinita.isValid())
        resize(predefinita);
    setFixedSize(size());
}

void FinestraSfoglia::creaControlli(LogicaSfoglia& logica, const Aspetto& aspetto)
{
    logica_ = &logica;
    aspetto_ = aspetto;
    if (aspetto.coloreFinestra) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
        setPalette(pal);
    }

    creaGriglia(aspetto);
    creaPulsanti(aspetto);
    creaCampiStriscia(aspetto);
    creaStato(aspetto);
    collega();
}

void FinestraSfoglia::creaGriglia(const Aspetto& aspetto)
{
    griglia_ = new GrigliaSfoglia(logica_->modello(), this, QStringLiteral("grdDataGrid"));
    griglia_->vista()->setToolTip(aspetto.suggerimentoGriglia);
    if (!aspetto.titoloGriglia)
        griglia_->titolo()->hide();
    connect(griglia_, &GrigliaSfoglia::rigaScelta, this, [this](int riga) { rigaScelta(riga); });
}

void FinestraSfoglia::creaPulsanti(const Aspetto& aspetto)
{
    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    auto pulsante = [this, &aspetto](const char* nome, const QString& testo, const QString& suggerimento, double left,
                                     QStyle::StandardPixmap immagine) {
        QToolButton* b = platform::PulsanteGrafico(picButtons, QString::fromLatin1(nome), testo,
                                                   aspetto.suggerimentiPulsanti ? suggerimento : QString(), immagine);
        b->setGeometry(RettangoloPixel(left, 120, LarghezzaPulsante, 885));
        return b;
    };
    cmdClose = pulsante("cmdClose", QStringLiteral("&Chiudi"),
                        QStringLiteral("Premere per tornare alla videata principale"), 120,
                        QStyle::SP_DialogCloseButton);
    btnRequery = pulsante("btnRequery", QStringLiteral("&ReQuery"),
                          QStringLiteral("Visualizza nuovamente tutti i prodotti presenti in anagrafica"), 1080,
                          QStyle::SP_BrowserReload);
    // Nuovo (maintenance) and Elimina (selection) share a place: the window shows the one its mode has.
    btnNuovo = pulsante("btnNuovo", QStringLiteral("&Nuovo"), {}, 2040, QStyle::SP_FileIcon);
    btnElimina = pulsante("btnElimina", QStringLiteral("&Elimina"), QStringLiteral("Elimina il prodotto"), 2040,
                          QStyle::SP_TrashIcon);
    btnCerca = pulsante("btnCerca", QStringLiteral("Cerc&a"),
                        QStringLiteral("Cerca il prossimo record che soddisfa le condizioni immesse"), 7200,
                        QStyle::SP_FileDialogContentsView);
    btnSel = pulsante("btnSel", QStringLiteral("&Seleziona"),
                      QStringLiteral("Seleziona i prodotti che soddisfano le condizioni immesse"), 8160,
                      QStyle::SP_FileDialogListView);
}

void FinestraSfoglia::creaCampiStriscia(const Aspetto& aspetto)
{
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
    lblCode->setGeometry(RettangoloPixel(5340, 400, 1575, 285));
    lblCode->hide();
    if (aspetto.attesa) {
        lblWait = new QLabel(QStringLiteral("  Attendere il caricamento ..."), picButtons);
        lblWait->setObjectName(QStringLiteral("lblWait"));
        lblWait->setFont(platform::CarattereModulo(14.25));
        lblWait->setFrameShape(QFrame::Box);
        lblWait->setAutoFillBackground(true);
        QPalette pal = lblWait->palette();
        pal.setColor(QPalette::Window, QColor(255, 255, 0));
        lblWait->setPalette(pal);
        lblWait->setGeometry(RettangoloPixel(SinistraCerca, 360, 3855, 375));
        lblWait->hide();
    }
}

void FinestraSfoglia::creaStato(const Aspetto& aspetto)
{
    picStatBox = new QWidget(this);
    picStatBox->setObjectName(QStringLiteral("picStatBox"));
    lblKey = new QLabel(aspetto.didascaliaChiave, picStatBox);
    lblKey->setObjectName(QStringLiteral("lblKey"));
    lblKey->resize(Pixel(615), Pixel(255));
    txtKey = new QLineEdit(picStatBox);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    platform::LimitaLunghezza(txtKey, aspetto.lunghezzaChiave);
    txtKey->resize(Pixel(1935), Pixel(285));
    connect(txtKey, &QLineEdit::textEdited, this, [this](const QString& t) { logica_->impostaChiave(t); });
}

void FinestraSfoglia::collega()
{
    caselle_ = new platform::CaselleModulo(this);
    // The look-up may open a form or a message box: it runs once the focus change is over.
    caselle_->sorveglia(txtKey, [this] {
        logica_->impostaChiave(txtKey->text());
        chiaveLasciata();
    });
    caselle_->allInvio(txtKey, [this] { cmdClose->setFocus(Qt::OtherFocusReason); });
    griglia_->collegaRicerca(logica_->ricerca(), {lblCerca, txtCerca, btnCerca, btnSel}, *caselle_);
    caselle_->comando(btnRequery, [this] {
        logica_->ricerca().apriTutte();
        mostraStato();
    });
}

void FinestraSfoglia::mostraStato()
{
    griglia_->mostraRicerca();
    lblCode->setText(logica_->lblCode());
    if (txtKey->text() != logica_->txtKey())
        txtKey->setText(logica_->txtKey());
}

void FinestraSfoglia::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    const double larghezza = Twips(width());
    const double altezza = Twips(height());
    const double sinistra = aspetto_.margineSinistro;
    const double largaGriglia = larghezza - aspetto_.margineSinistro - aspetto_.margineDestro;
    const double alteGriglia = altezza - 30 - AltezzaPulsanti - aspetto_.altezzaStato;
    const double sopra = aspetto_.titoloGriglia ? AltezzaTitoloGriglia : 0;
    if (aspetto_.titoloGriglia)
        griglia_->titolo()->setGeometry(RettangoloPixel(sinistra, 0, largaGriglia, AltezzaTitoloGriglia));
    griglia_->vista()->setGeometry(RettangoloPixel(sinistra, sopra, largaGriglia, alteGriglia - sopra));
    picButtons->setGeometry(RettangoloPixel(0, altezza - AltezzaPulsanti, larghezza, AltezzaPulsanti));
    picStatBox->setGeometry(
        RettangoloPixel(0, altezza - AltezzaPulsanti - aspetto_.altezzaStato, larghezza, aspetto_.altezzaStato));
    // The code box's place follows the grid's left edge.
    lblKey->move(Pixel(sinistra + 120), Pixel(80 + 30));
    txtKey->move(Pixel(sinistra + 120 + 615 + 60), Pixel(80));
}

void FinestraSfoglia::keyPressEvent(QKeyEvent* evento)
{
    // The grid has no Cancel button: Esc does not close it.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FinestraSfoglia::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    txtKey->setFocus(Qt::OtherFocusReason);
}

void FinestraSfoglia::done(int risultato)
{
    logica_->modello().chiudi();
    if (aspetto_.attesa)
        QApplication::restoreOverrideCursor();
    QDialog::done(risultato);
}
