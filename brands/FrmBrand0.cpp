#include "FrmBrand0.h"

#include "model/Tabelle.h"
#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/GrigliaSfoglia.h"
#include "platform/ui/Pulsanti.h"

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

FrmBrand0::FrmBrand0(QWidget* owner, std::function<EsitoBrand(QWidget*, const QString&)> apriBrand)
    : QDialog(owner)
    , logica_(
          [this, apri = std::move(apriBrand)](const QString& codice) {
              const EsitoBrand esito = apri(this, codice);
              // Back from the brand form the window is active again: the focus goes to the code box.
              txtKey->setFocus(Qt::ActiveWindowFocusReason);
              return esito;
          },
          [] { return ApriDataBase(); })
{
    setObjectName(QStringLiteral("frmBrand0"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(LogicaBrand0::titolo());
    setAutoFillBackground(true);
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(236, 233, 216));
        setPalette(pal);
    }
    if (owner)
        setGeometry(owner->geometry());
    setFixedSize(size());
    creaControlli();
    logica_.apri();
    mostraStato();
}

FrmBrand0::~FrmBrand0() = default;

void FrmBrand0::creaControlli()
{
    griglia_ = new platform::GrigliaSfoglia(logica_.modello(), this, QStringLiteral("grdDataGrid"));
    griglia_->vista()->setToolTip(QStringLiteral("Selezionare la riga per eseguire la manutenzione"));
    connect(griglia_, &platform::GrigliaSfoglia::rigaScelta, this, [this](int riga) {
        logica_.rigaScelta(riga);
        mostraStato();
    });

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
                        QStringLiteral("Premere per tornare alla videata principale"), 120,
                        QStyle::SP_DialogCloseButton);
    btnRequery = pulsante("btnRequery", QStringLiteral("&ReQuery"),
                          QStringLiteral("Visualizza nuovamente tutti i prodotti presenti in anagrafica"), 1080,
                          QStyle::SP_BrowserReload);
    btnNuovo = pulsante("btnNuovo", QStringLiteral("&Nuovo"), {}, 2040, QStyle::SP_FileIcon);
    // The selection mode's button: the brand grid is never opened for selection.
    btnElimina = pulsante("btnElimina", QStringLiteral("&Elimina"), QStringLiteral("Elimina il prodotto"), 2040,
                          QStyle::SP_TrashIcon);
    btnElimina->hide();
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

    picStatBox = new QWidget(this);
    picStatBox->setObjectName(QStringLiteral("picStatBox"));
    // Transparent on the window's colour.
    lblKey = new QLabel(QStringLiteral("Codice"), picStatBox);
    lblKey->setObjectName(QStringLiteral("lblKey"));
    lblKey->setAttribute(Qt::WA_TranslucentBackground);
    lblKey->resize(Pixel(615), Pixel(255));
    txtKey = new QLineEdit(picStatBox);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    txtKey->setMaxLength(LogicaBrand0::LunghezzaCodice);
    txtKey->resize(Pixel(1935), Pixel(285));
    connect(txtKey, &QLineEdit::textEdited, this, [this](const QString& t) { logica_.impostaChiave(t); });

    caselle_ = new platform::CaselleModulo(this);
    // The look-up may open the brand form: it runs once the focus change is over.
    caselle_->sorveglia(txtKey, [this] { chiaveLasciata(); });
    caselle_->allInvio(txtKey, [this] { cmdClose->setFocus(Qt::OtherFocusReason); });
    griglia_->collegaRicerca(logica_.ricerca(), {lblCerca, txtCerca, btnCerca, btnSel}, *caselle_);
    caselle_->comando(btnNuovo, [this] {
        logica_.nuovo();
        mostraStato();
        txtKey->setFocus(Qt::OtherFocusReason);
    });
    caselle_->comando(btnRequery, [this] {
        logica_.ricerca().apriTutte();
        mostraStato();
    });
    connect(cmdClose, &QToolButton::clicked, this, &QDialog::reject);
}

void FrmBrand0::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    const double larghezza = Twips(width());
    const double altezza = Twips(height());
    const double alteGriglia = altezza - 30 - AltezzaPulsanti - AltezzaStato;
    griglia_->titolo()->setGeometry(RettangoloPixel(0, 0, larghezza, AltezzaTitoloGriglia));
    griglia_->vista()->setGeometry(
        RettangoloPixel(0, AltezzaTitoloGriglia, larghezza, alteGriglia - AltezzaTitoloGriglia));
    picButtons->setGeometry(RettangoloPixel(0, altezza - AltezzaPulsanti, larghezza, AltezzaPulsanti));
    picStatBox->setGeometry(RettangoloPixel(0, altezza - AltezzaPulsanti - AltezzaStato, larghezza, AltezzaStato));
    lblKey->move(Pixel(120), Pixel(80 + 30));
    txtKey->move(Pixel(120 + 615 + 60), Pixel(80));
}

void FrmBrand0::keyPressEvent(QKeyEvent* evento)
{
    // The grid has no Cancel button: Esc does not close it.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmBrand0::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    txtKey->setFocus(Qt::OtherFocusReason);
}

void FrmBrand0::done(int risultato)
{
    logica_.modello().chiudi();
    QDialog::done(risultato);
}

void FrmBrand0::mostraStato()
{
    griglia_->mostraRicerca();
    lblCode->setText(logica_.lblCode());
    if (txtKey->text() != logica_.txtKey())
        txtKey->setText(logica_.txtKey());
}

void FrmBrand0::chiaveLasciata()
{
    logica_.impostaChiave(txtKey->text());
    const LogicaBrand0::Dopo dopo = logica_.chiaveLasciata();
    mostraStato();
    if (dopo == LogicaBrand0::Dopo::FuocoNuovo)
        btnNuovo->setFocus(Qt::OtherFocusReason);
}
