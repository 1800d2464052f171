/*
 * Builds the edit-label dialog over a LogicaEdit that holds all of its state. Each control writes
 * what the operator does into logica_, and mostra() then copies logica_ back into every control.
 * While it does so, mostrando_ is set, so the toggled signals that its own setChecked calls raise
 * are ignored. The constructor loads the caption into logica_ before the first mostra(). Modifica
 * runs the dialog modally and takes logica_.risultato() only when premutoOk has set accettato_,
 * which happens only after logica_.ok() has passed.
 */
#include "FrmEdit.h"

#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/LimiteCasella.h"
#include "platform/ui/Pulsanti.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Lists and boxes: &H00FFFFC0& behind, &H00FF0000& (blue) text.
void Colora(QWidget* w)
{
    // Both the Base/Text and the Button/ButtonText roles are set, so the same call colours the
    // line edits and the combo boxes.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xFF));
    pal.setColor(QPalette::Button, QColor(0xC0, 0xFF, 0xFF));
    pal.setColor(QPalette::Text, QColor(0, 0, 0xFF));
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 0xFF));
    w->setPalette(pal);
}

// A place given in twips, as the dialog was laid out.
void Metti(QWidget* w, int left, int top, int width, int height)
{
    // RettangoloPixel turns twips into the pixel rectangle; at the header's 15 twips to the pixel,
    // a left of 120 twips is 8 pixels.
    w->setGeometry(RettangoloPixel(left, top, width, height));
}

// Reloads the list only when its items differ from voci in count or in any text, so a refresh that
// changes nothing leaves the list's items as they are; the blocker keeps clear, addItems and
// setCurrentIndex from emitting signals.
void RiempiLista(QComboBox* lista, const QStringList& voci, int indice)
{
    const QSignalBlocker blocco(lista);
    // The lambda runs only when the counts agree, and it answers whether any item's text differs.
    if (lista->count() != voci.size() || [&] {
            for (int i = 0; i < voci.size(); ++i)
                if (lista->itemText(i) != voci[i])
                    return true;
            return false;
        }()) {
        lista->clear();
        lista->addItems(voci);
    }
    lista->setCurrentIndex(indice);
}

} // namespace

// The order matters: the controls must exist before carica fills logica_, and mostra reads every
// control pointer to show it.
FrmEdit::FrmEdit(QWidget* owner, const QString& captionEdit)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(QStringLiteral("Edit label"));
    setWindowFlags(Qt::Tool | FlagBordoFisso);
    setModal(true);
    setFixedSize(Pixel(7875), Pixel(3240));
    setFont(platform::CarattereModulo(8.25, true));
    creaControlli();
    logica_.carica(captionEdit);
    mostra();
    // Centred on the primary screen's available area; with no screen, the dialog keeps the place
    // Qt gives it.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

FrmEdit::~FrmEdit() = default;

// accettato_, not exec's result, decides; Annulla, Escape and the close box all leave it false,
// and captionEdit untouched.
bool FrmEdit::Modifica(QWidget* owner, QString& captionEdit)
{
    FrmEdit dialogo(owner, captionEdit);
    dialogo.exec();
    if (!dialogo.accettato_)
        return false;
    captionEdit = dialogo.logica_.risultato();
    return true;
}

void FrmEdit::creaControlli()
{
    caselle_ = new platform::CaselleModulo(this);
    creaModo();
    creaDati();
    creaBarcode();
    creaPulsanti();
}

void FrmEdit::creaModo()
{
    auto opzione = [this](const QString& nome, const QString& testo, bool barcode) {
        auto* o = new QRadioButton(testo, this);
        o->setObjectName(nome);
        o->setLayoutDirection(Qt::RightToLeft); // the button at the right of its caption
        // Only the button being switched on acts. The one switched off, and toggles caused by
        // mostra() itself, are skipped, so sceltaModo runs once for each choice the operator
        // makes.
        connect(o, &QRadioButton::toggled, this, [this, barcode](bool acceso) {
            if (!acceso || mostrando_)
                return;
            logica_.sceltaModo(barcode);
            // Shows or hides fraBarcode and refreshes the other controls from what sceltaModo left
            // in logica_.
            mostra();
        });
        return o;
    };
    optTesto_ = opzione(QStringLiteral("opt1_0"), QStringLiteral("Campo Testo"), false);
    Metti(optTesto_, 120, 120, 1455, 255);
    optBarcode_ = opzione(QStringLiteral("opt1_1"), QStringLiteral("Barcode"), true);
    Metti(optBarcode_, 2040, 120, 1095, 255);
}

void FrmEdit::creaDati()
{
    auto* lblDati = new QLabel(QStringLiteral("Contenuto Campo"), this);
    lblDati->setObjectName(QStringLiteral("lblDati"));
    Metti(lblDati, 120, 720, 2055, 255);
    txtDati_ = new QLineEdit(this);
    txtDati_->setObjectName(QStringLiteral("txtDati"));
    platform::LimitaLunghezza(txtDati_, LogicaEdit::LunghezzaDati);
    txtDati_->setFont(platform::CarattereModulo(9.75, true));
    Colora(txtDati_);
    Metti(txtDati_, 120, 960, 7575, 375);
    // textEdited, unlike textChanged, is not emitted by setText, so mostra's own writes do not
    // feed back into logica_.
    connect(txtDati_, &QLineEdit::textEdited, this, [this](const QString& t) { logica_.setDati(t); });
    caselle_->sorveglia(txtDati_);
}

void FrmEdit::creaBarcode()
{
    fraBarcode_ = new QWidget(this);
    fraBarcode_->setObjectName(QStringLiteral("fraBarcode"));
    Metti(fraBarcode_, 120, 1440, 7695, 1695);
    // Labels are children of fraBarcode_, so their places are relative to the frame and they hide
    // with it.
    auto etichetta = [this](const QString& nome, const QString& testo, int l, int t, int w, int h) {
        auto* e = new QLabel(testo, fraBarcode_);
        e->setObjectName(nome);
        Metti(e, l, t, w, h);
        e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return e;
    };
    auto lista = [this](const QString& nome, int l, int t, int w, int h, void (LogicaEdit::*scelta)(int)) {
        auto* c = new QComboBox(fraBarcode_);
        c->setObjectName(nome);
        Colora(c);
        Metti(c, l, t, w, h);
        // activated fires only for the operator's choice, so mostra's setCurrentIndex cannot loop
        // back here; after the choice, lblBarra and every list are shown again from logica_.
        connect(c, &QComboBox::activated, this, [this, scelta](int i) {
            (logica_.*scelta)(i);
            mostra();
        });
        return c;
    };
    etichetta(QStringLiteral("lblTipo"), QStringLiteral("Tipo Barcode"), 0, 120, 1215, 375);
    cboTipo_ = lista(QStringLiteral("cboTipo"), 0, 360, 3615, 315, &LogicaEdit::sceltaTipo);
    QLabel* lblAltezza = etichetta(QStringLiteral("lblAltezza"), QStringLiteral("Altezza mm"), 3000, 120, 1215, 375);
    lblAltezza->setAlignment(Qt::AlignRight | Qt::AlignTop);
    txtAltezza_ = new QLineEdit(fraBarcode_);
    txtAltezza_->setObjectName(QStringLiteral("txtAltezza"));
    platform::LimitaLunghezza(txtAltezza_, 2);
    Colora(txtAltezza_);
    Metti(txtAltezza_, 3720, 360, 480, 315);
    connect(txtAltezza_, &QLineEdit::textEdited, this, [this](const QString& t) { logica_.setAltezza(t); });
    caselle_->sorveglia(
        txtAltezza_,
        [this] {
            // logica_ settles the height once the box is left, and mostra shows what it made of
            // it.
            logica_.altezzaLasciata();
            mostra();
        },
        platform::CaselleModulo::Quando::Subito);
    // Empty here; mostra gives it logica_.lblBarra.
    lblBarra_ = etichetta(QStringLiteral("lblBarra"), QString(), 4320, 120, 1815, 375);
    cboBarra_ = lista(QStringLiteral("cboBarra"), 4320, 360, 1800, 315, &LogicaEdit::sceltaBarra);
    etichetta(QStringLiteral("lblRotazione"), QStringLiteral("Rotazione"), 6240, 120, 1815, 375);
    cboRotazione_ = lista(QStringLiteral("cboRotazione"), 6240, 360, 1200, 315, &LogicaEdit::sceltaRotazione);
    // Hidden until mostra shows it in barcode mode.
    fraBarcode_->hide();
}

void FrmEdit::creaPulsanti()
{
    QToolButton* ok = platform::PulsanteGrafico(this, QStringLiteral("cmdOK"), QStringLiteral("&Ok"),
                                                QStringLiteral("Salva le opzioni e torna alla videata principale"),
                                                QStyle::SP_DialogApplyButton);
    Metti(ok, 5880, 0, 860, 885);
    ok->setIconSize(QSize(24, 24));
    caselle_->comando(ok, [this] { premutoOk(); });
    QToolButton* annulla = platform::PulsanteGrafico(
        this, QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"),
        QStringLiteral("Torna alla videata principale senza salvare le opzioni"), QStyle::SP_DialogCancelButton);
    Metti(annulla, 6840, 0, 860, 885);
    annulla->setIconSize(QSize(24, 24));
    // Annulla leaves accettato_ false, so Modifica returns false.
    connect(annulla, &QToolButton::clicked, this, &QDialog::reject);
}

// mostrando_ covers the whole refresh, because setChecked emits toggled and would otherwise call
// sceltaModo again from inside mostra.
void FrmEdit::mostra()
{
    mostrando_ = true;
    optTesto_->setChecked(!logica_.barcode);
    optBarcode_->setChecked(logica_.barcode);
    fraBarcode_->setVisible(logica_.barcode);
    // Text is written only when it differs, so the box the operator is typing in keeps its cursor.
    if (txtDati_->text() != logica_.txtDati)
        txtDati_->setText(logica_.txtDati);
    if (txtAltezza_->text() != logica_.txtAltezza)
        txtAltezza_->setText(logica_.txtAltezza);
    RiempiLista(cboTipo_, logica_.vociTipo, logica_.indiceTipo);
    lblBarra_->setText(logica_.lblBarra);
    RiempiLista(cboBarra_, logica_.vociBarra, logica_.indiceBarra);
    RiempiLista(cboRotazione_, logica_.vociRotazione, logica_.indiceRotazione);
    mostrando_ = false;
}

// Both boxes are read again before the check, so logica_ judges exactly what is shown.
void FrmEdit::premutoOk()
{
    logica_.setDati(txtDati_->text());
    logica_.setAltezza(txtAltezza_->text());
    if (!logica_.ok()) {
        // On a refusal, mostra shows what logica_ left, and the control whose object name fuoco()
        // returns takes the focus; this is why each control keeps its dialog name.
        mostra();
        const QString nome = logica_.fuoco();
        if (QWidget* w = findChild<QWidget*>(nome))
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    accettato_ = true;
    accept();
}
