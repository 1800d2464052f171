#include "FrmProdo0.h"

#include "model/Tabelle.h"
#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/GrigliaSfoglia.h"
#include "platform/ui/Pulsanti.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr double AltezzaPulsanti = 1120;     // picButtons, twips
constexpr double AltezzaStato = 420;         // picStatBox
constexpr double AltezzaTitoloGriglia = 300; // the grid's caption bar

} // namespace

FrmProdo0::FrmProdo0(QWidget* owner, std::function<EsitoProdotto(QWidget*, const QString&)> apriProdotto,
                     const QString& tipoManutenzione)
    : QDialog(owner)
    , logica_(
          [this, apri = std::move(apriProdotto)](const QString& codice) {
              const EsitoProdotto esito = apri(this, codice);
              // Back from the product form the window is active again: the focus goes to the code box.
              txtKey->setFocus(Qt::ActiveWindowFocusReason);
              return esito;
          },
              [] { return ApriDataBase(); }, tipoManutenzione)
{
    setObjectName(QStringLiteral("frmProdo0"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(logica_.titolo());
    if (owner)
        setGeometry(owner->geometry());
    setFixedSize(size());
    creaControlli();
    logica_.apri();
    mostraStato();
}

FrmProdo0::~FrmProdo0() = default;

void FrmProdo0::creaControlli()
{
    griglia_ = new platform::GrigliaSfoglia(logica_.modello(), this, QStringLiteral("grdDataGrid"));
    griglia_->vista()->setToolTip(QStringLiteral("Selezionare la riga per eseguire la manutenzione"));
    connect(griglia_, &platform::GrigliaSfoglia::rigaScelta, this,
            [this](int riga) { dopo(logica_.rigaScelta(riga)); });

    using platform::PulsanteGrafico;
    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    auto pulsante = [this](const char* nome, const QString& testo, const QString& suggerimento, double left,
                           QStyle::StandardPixmap immagine) {
        QToolButton* b = PulsanteGrafico(picButtons, QString::fromLatin1(nome), testo, suggerimento, immagine);
        b->setGeometry(RettangoloPixel(left, 120, 860, 885));
        return b;
    };
    cmdClose = pulsante("cmdClose", QStringLiteral("&Chiudi"),
                        QStringLiteral("Premere per tornare alla videata principale"), 120, QStyle::SP_DialogCloseButton);
    btnRequery = pulsante("btnRequery", QStringLiteral("&ReQuery"),
                          QStringLiteral("Visualizza nuovamente tutti i prodotti presenti in anagrafica"), 1080,
                          QStyle::SP_BrowserReload);
    btnNuovo = pulsante("btnNuovo", QStringLiteral("&Nuovo"), {}, 2040, QStyle::SP_FileIcon);
    btnElimina = pulsante("btnElimina", QStringLiteral("&Elimina"), QStringLiteral("Elimina il prodotto"), 2040,
                          QStyle::SP_TrashIcon);
    btnCerca = pulsante("btnCerca", QStringLiteral("Cerc&a"),
                        QStringLiteral("Cerca il prossimo record che soddisfa le condizioni immesse"), 7200,
                        QStyle::SP_FileDialogContentsView);
    btnSel = pulsante("btnSel", QStringLiteral("&Seleziona"),
                      QStringLiteral("Seleziona i prodotti che soddisfano le condizioni immesse"), 8160,
                      QStyle::SP_FileDialogListView);

    lblCerca = new QLabel(picButtons);
    lblCerca->setObjectName(QStringLiteral("lblCerca"));
    lblCerca->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCerca->setGeometry(RettangoloPixel(3120, 270, 1275, 435));
    txtCerca = new QLineEdit(picButtons);
    txtCerca->setObjectName(QStringLiteral("txtCerca"));
    txtCerca->setGeometry(RettangoloPixel(4560, 400, 2295, 285));
    lblCode = new QLineEdit(picButtons);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setReadOnly(true);
    lblCode->setGeometry(RettangoloPixel(5340, 400, 1575, 285));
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
    lblKey = new QLabel(QStringLiteral("Codice"), picStatBox);
    lblKey->setObjectName(QStringLiteral("lblKey"));
    lblKey->resize(Pixel(615), Pixel(255));
    txtKey = new QLineEdit(picStatBox);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    txtKey->setMaxLength(LogicaProdo0::LunghezzaCodice);
    txtKey->resize(Pixel(1935), Pixel(285));
    connect(txtKey, &QLineEdit::textEdited, this, [this](const QString& t) { logica_.impostaChiave(t); });

    caselle_ = new platform::CaselleModulo(this);
    // The look-up may open the product form: it runs once the focus change is over.
    caselle_->sorveglia(txtKey, [this] { chiaveLasciata(); });
    caselle_->allInvio(txtKey, [this] { cmdClose->setFocus(Qt::OtherFocusReason); });
    griglia_->collegaRicerca(logica_.ricerca(), {lblCerca, txtCerca, btnCerca, btnSel}, *caselle_);
    caselle_->comando(btnNuovo, [this] {
        logica_.nuovo();
        mostraStato();
        txtKey->setFocus(Qt::OtherFocusReason);
    });
    caselle_->comando(btnRequery, [this] { requery(); });
    caselle_->comando(btnElimina, [this] {
        logica_.annullaScelta();
        accept();
    });
    connect(cmdClose, &QToolButton::clicked, this, &QDialog::reject);

    const bool manutenzione = logica_.manutenzione();
    btnNuovo->setVisible(manutenzione);
    btnElimina->setVisible(!manutenzione);
}

void FrmProdo0::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    const double larghezza = Twips(width());
    const double altezza = Twips(height());
    const double alteGriglia = altezza - 30 - AltezzaPulsanti - AltezzaStato;
    griglia_->titolo()->setGeometry(RettangoloPixel(0, 0, larghezza, AltezzaTitoloGriglia));
    griglia_->vista()->setGeometry(RettangoloPixel(0, AltezzaTitoloGriglia, larghezza, alteGriglia - AltezzaTitoloGriglia));
    picButtons->setGeometry(RettangoloPixel(0, altezza - AltezzaPulsanti, larghezza, AltezzaPulsanti));
    picStatBox->setGeometry(RettangoloPixel(0, altezza - AltezzaPulsanti - AltezzaStato, larghezza, AltezzaStato));
    // The code box's place follows the grid's left edge.
    lblKey->move(Pixel(0 + 120), Pixel(80 + 30));
    txtKey->move(Pixel(120 + 615 + 60), Pixel(80));
}

void FrmProdo0::keyPressEvent(QKeyEvent* evento)
{
    // The grid has no Cancel button: Esc does not close it.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmProdo0::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    txtKey->setFocus(Qt::OtherFocusReason);
}

void FrmProdo0::done(int risultato)
{
    logica_.modello().chiudi();
    QApplication::restoreOverrideCursor();
    QDialog::done(risultato);
}

// ---------------------------------------------------------------- state

void FrmProdo0::mostraStato()
{
    griglia_->mostraRicerca();
    lblCode->setText(logica_.lblCode());
    if (txtKey->text() != logica_.txtKey())
        txtKey->setText(logica_.txtKey());
}

void FrmProdo0::requery()
{
    logica_.ricerca().apriTutte();
    mostraStato();
}

void FrmProdo0::chiaveLasciata()
{
    logica_.impostaChiave(txtKey->text());
    dopo(logica_.chiaveLasciata());
}

void FrmProdo0::dopo(LogicaProdo0::Dopo azione)
{
    mostraStato();
    switch (azione) {
    case LogicaProdo0::Dopo::Niente:
        break;
    case LogicaProdo0::Dopo::FuocoNuovo:
        btnNuovo->setFocus(Qt::OtherFocusReason);
        break;
    case LogicaProdo0::Dopo::FuocoChiave:
        txtKey->setFocus(Qt::OtherFocusReason);
        break;
    case LogicaProdo0::Dopo::Chiudi:
        accept();
        break;
    }
}
