/*
 * Runs the print preview dialog. The constructor builds the toolbar, the page surface and a
 * six-panel status bar; Init, which must run before any command, creates the preview logic and the
 * printer switcher, fills the zoom and printer lists and sizes the surface. Toolbar clicks arrive
 * by key in ButtonClick, which asks LogicaAnteprima to move or change pages and then redraws
 * through VisualizzaPagina. That method has the engine draw the current page at the chosen zoom
 * and offsets, refreshes the panels and enables the buttons from the logic's answer. The flag
 * caricamentoZoom_ keeps changes made to the zoom list by the code itself from running
 * GestioneZoom.
 */
#include "FrmAnteprima.h"

#include "BarreFinestra.h"
#include "FrmSelPagine.h"
#include "GeometriaPagina.h"
#include "ListaStampanti.h"
#include "PaginaConRighelli.h"
#include "platform/ui/Pulsanti.h"
#include "print/ColoreRgb.h"
#include "print/LumoPrint.h"
#include "print/Stampanti.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QFont carattereBarra()
{
    // Bold 18-point Tahoma, used for the page box and both lists.
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(18);
    f.setBold(true);
    return f;
}

} // namespace

FrmAnteprima::FrmAnteprima(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Anteprima"));
    setWindowTitle(Titolo);
    // CustomizeWindowHint keeps only the title and the close button in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window takes the main window's place, then opens maximised.
    QVBoxLayout* colonna = ColonnaFinestra(*this, parent);
    // The three parts stack in this order. Only the surface gets stretch 1, so it takes all the
    // height the toolbar and status bar leave.
    colonna->addWidget(creaToolbar());
    colonna->addWidget(creaSuperficie(), 1);
    // pannelli_ is filled here with six labels, addressed 1 to 6 through pannello.
    colonna->addWidget(CreaBarraStato(*this, pannelli_, 6));
}

QToolBar* FrmAnteprima::creaToolbar()
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->setFixedHeight(44); // 660 twips
    // The buttons go in three groups so that the page box sits between Indietro and Avanti and the
    // two lists come before ShowPrinter.
    const PulsanteBarra prima[] = {
        {"Prima", "Prima pagina", QStyle::SP_MediaSkipBackward},
        {"Indietro", "Indietro", QStyle::SP_MediaSeekBackward},
    };
    const PulsanteBarra dopo[] = {
        {"Avanti", "Avanti", QStyle::SP_MediaSeekForward},
        {"Ultima", "Ultima pagina", QStyle::SP_MediaSkipForward},
        {"Stampa", "Stampa", QStyle::SP_CustomBase, &IconaStampante},
        {"Elimina", "Elimina pagina", QStyle::SP_TrashIcon},
        {"Griglia", "Griglia", QStyle::SP_FileDialogDetailedView},
        {"Margini", "Reimposta margini", QStyle::SP_DialogResetButton},
        {"Adatta", "Adatta dimensione", QStyle::SP_TitleBarNormalButton},
        {"Zoom", "Zoom al 100 %", QStyle::SP_TitleBarMaxButton},
    };
    const PulsanteBarra fine[] = {
        {"ShowPrinter", "Apri finestra proprietà stampante", QStyle::SP_FileDialogInfoView},
        {"close", "Chiudi Anteprima di Stampa", QStyle::SP_DialogCloseButton},
    };
    // Every button of all three groups reports to ButtonClick with its key.
    const auto clic = [this](const QString& chiave) { ButtonClick(chiave); };
    AggiungiPulsantiBarra(*toolbar_, prima, pulsanti_, clic);
    creaNumeroPagina();
    AggiungiPulsantiBarra(*toolbar_, dopo, pulsanti_, clic);
    // Griglia can only be looked up once the second group is in pulsanti_. Being checkable lets it
    // hold the grid's on or off state.
    pulsante(QStringLiteral("Griglia"))->setCheckable(true);
    // creaMenuStampa needs the Stampa button, which the group just above adds.
    creaMenuStampa();
    creaListe();
    AggiungiPulsantiBarra(*toolbar_, fine, pulsanti_, clic);
    return toolbar_;
}

void FrmAnteprima::creaNumeroPagina()
{
    txtPag_ = new QLineEdit(toolbar_);
    txtPag_->setObjectName(QStringLiteral("TxtPag"));
    txtPag_->setAlignment(Qt::AlignCenter);
    txtPag_->setFont(carattereBarra());
    ColoreTestoAbilitato(*txtPag_, Qt::blue);
    txtPag_->setFixedWidth(90);
    // Only digits are accepted, and empty text too, so the box never holds a sign or letters.
    txtPag_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtPag_));
    // Enter in the box is caught by eventFilter to jump to the typed page.
    txtPag_->installEventFilter(this);
    toolbar_->addWidget(txtPag_);
}

void FrmAnteprima::creaMenuStampa()
{
    QToolButton* stampa = pulsante(QStringLiteral("Stampa"));
    auto* menu = new QMenu(stampa);
    menu->setObjectName(QStringLiteral("MenuStampa"));
    // Entry 1 prints the current page at once; entry 2 opens the page selection dialog.
    menu->addAction(QStringLiteral("Pagina corrente"), this, [this] { ButtonMenuClick(1); });
    menu->addAction(QStringLiteral("Selezione pagine"), this, [this] { ButtonMenuClick(2); });
    stampa->setMenu(menu);
    // With MenuButtonPopup the main part of the button still emits clicked, and only its arrow
    // opens the menu.
    stampa->setPopupMode(QToolButton::MenuButtonPopup);
}

void FrmAnteprima::creaListe()
{
    cmbZoom_ = new QComboBox(toolbar_);
    cmbZoom_->setObjectName(QStringLiteral("CmbZoom"));
    cmbPrinter_ = new QComboBox(toolbar_);
    cmbPrinter_->setObjectName(QStringLiteral("CmbPrinter"));
    for (QComboBox* lista : {cmbZoom_, cmbPrinter_}) {
        lista->setFont(carattereBarra());
        ColoreTestoAbilitato(*lista, Qt::blue);
    }
    cmbZoom_->setFixedWidth(109);    // 1635 twips
    cmbPrinter_->setFixedWidth(369); // 5535 twips
    toolbar_->addWidget(cmbZoom_);
    toolbar_->addWidget(cmbPrinter_);
    // currentIndexChanged fires for changes made by the user and by the code alike, hence the
    // guards in both lambdas.
    connect(cmbZoom_, &QComboBox::currentIndexChanged, this, [this] {
        // While caricamentoZoom_ is set, index changes made during filling or resetting do not
        // redraw.
        if (!caricamentoZoom_)
            GestioneZoom();
    });
    connect(cmbPrinter_, &QComboBox::currentIndexChanged, this, [this] {
        // Before Init, impostaPrinter_ is null and the change is ignored.
        if (impostaPrinter_)
            impostaPrinter_->SelezionaPrinter();
    });
}

PaginaConRighelli* FrmAnteprima::creaSuperficie()
{
    superficie_ = new PaginaConRighelli(this);
    // The preview hides the rulers and lets the page be dragged.
    superficie_->setRighelliVisibili(false);
    superficie_->setPanAbilitato(true);
    connect(superficie_, &PaginaConRighelli::offsetInTrascinamento, this, [this](int indice, qint32 valore) {
        // Index 1 is the X offset, shown in panel 3; any other index is Y, shown in panel 4.
        // Worked: dragging to an X of 120 sets panel 3 to "Offset X : 120".
        pannello(indice == 1 ? 3 : 4, (indice == 1 ? QStringLiteral("Offset X : ") : QStringLiteral("Offset Y : "))
                                          + QString::number(valore));
    });
    connect(superficie_, &PaginaConRighelli::offsetRilasciato, this, [this] {
        // Only on release are the offsets handed to the logic and the page drawn again; during the
        // drag only the panels change.
        logica_->setOffset(superficie_->OffsetX(), superficie_->OffsetY());
        VisualizzaPagina();
    });
    return superficie_;
}

FrmAnteprima::~FrmAnteprima() = default;

// ---- Start -------------------------------------------------------------------------------------------------

void FrmAnteprima::Init(LumoPrint& cLumo)
{
    motore_ = &cLumo;
    // The logic is made here, not in the constructor, so logica_ stays null until Init runs.
    // ButtonClick and eventFilter check for that; the other commands assume Init has run.
    logica_ = std::make_unique<LogicaAnteprima>(cLumo);
    impostaPrinter_ = std::make_unique<ClsImpostaPrinter>(cLumo, *this);
    QPalette tavolozza = palette();
    // The window background takes the engine's preview background colour.
    tavolozza.setColor(QPalette::Window, ColoreRgb(cLumo.ColoreSfondoFormAnteprima()));
    setPalette(tavolozza);
    superficie_->ImpostaColori(cLumo);
    pannello(1, Stampanti::NomeCorrente() + QStringLiteral("  "));
    // Page 0 shows nothing, because VisualizzaPagina draws only above 0. Nothing appears until
    // ShowFirstPage sets page 1.
    logica_->setPaginaCorrente(0);

    // The flag covers the filling, where the first addItem moves the index from -1 to 0, and also
    // the selection of 100 %, so no GestioneZoom runs yet.
    caricamentoZoom_ = true;
    cmbZoom_->clear();
    // Each entry stores its zoom value as item data, which currentData().toInt() reads back.
    for (int voce = 0; voce < GeometriaPagina::VociZoom; ++voce)
        cmbZoom_->addItem(GeometriaPagina::TestoVoceZoom(voce), GeometriaPagina::ZoomDaVoce(voce));
    SelezionaZoom100();
    caricamentoZoom_ = false;

    CaricaListaStampanti(*cmbPrinter_, cLumo);

    aggiornaStampabile();
    // Since GestioneZoom was held back, the zoom is applied to the surface directly before the
    // surface lays itself out.
    superficie_->setZoom(cmbZoom_->currentData().toInt());
    superficie_->LayOut();
}

Superficie& FrmAnteprima::PicPrinter()
{
    return superficie_->superficiePagina();
}

void FrmAnteprima::ShowFirstPage()
{
    logica_->setPaginaCorrente(1);
    VisualizzaPagina();
}

void FrmAnteprima::aggiornaStampabile()
{
    const QSizeF area = Stampanti::AreaStampabileMm();
    // The non-printable offsets are passed as absolute values, whatever their sign.
    superficie_->setStampabile({area.width(), area.height(), std::fabs(motore_->AreaNonStampabileX()),
                                std::fabs(motore_->AreaNonStampabileY())});
}

void FrmAnteprima::pannello(int numero, const QString& testo)
{
    // numero counts from 1, so 1 to 6 address pannelli_[0] to pannelli_[5]; any other number falls
    // outside the array.
    pannelli_[numero - 1]->setText(testo);
}

// ---- Commands ------------------------------------------------------------------------------------------------

void FrmAnteprima::ButtonClick(const QString& chiave)
{
    if (!logica_)
        return;
    LogicaAnteprima& l = *logica_;
    // The four navigation keys share one follow-up: reset the scroll, then redraw.
    if (chiave == QLatin1String("Prima") || chiave == QLatin1String("Indietro") || chiave == QLatin1String("Avanti")
        || chiave == QLatin1String("Ultima")) {
        if (chiave == QLatin1String("Prima"))
            l.Prima();
        else if (chiave == QLatin1String("Indietro"))
            l.Indietro();
        else if (chiave == QLatin1String("Avanti"))
            l.Avanti();
        else
            l.Ultima();
        superficie_->ReimpostaValueScroll();
        VisualizzaPagina();
    } else if (chiave == QLatin1String("Stampa")) {
        StampaConSelezione();
    } else if (chiave == QLatin1String("Elimina")) {
        // The page is redrawn only when the logic reports that a page was deleted.
        if (l.EliminaPagina())
            VisualizzaPagina();
    } else if (chiave == QLatin1String("Zoom")) {
        SelezionaZoom100();
    } else if (chiave == QLatin1String("ShowPrinter")) {
        GestImpostaPrinter();
    } else if (chiave == QLatin1String("Adatta")) {
        AdattaDimensPagina();
    } else if (chiave == QLatin1String("Margini")) {
        superficie_->ReimpostaValueScroll();
        // Both offsets go back to 0 so they agree: the logic's, which the engine draws with, and
        // the surface's, which dragging uses.
        l.setOffset(0, 0);
        superficie_->setOffset(0, 0);
        VisualizzaPagina();
    } else if (chiave == QLatin1String("Griglia")) {
        // Qt toggles a checkable button before it emits clicked, so isChecked already gives the
        // new state.
        if (pulsante(chiave)->isChecked())
            superficie_->DisegnaGriglia();
        else
            superficie_->RimuoviGriglia();
        VisualizzaPagina();
    } else if (chiave == QLatin1String("close")) {
        // close rejects the dialog, which ends its modal exec().
        reject();
    }
}

void FrmAnteprima::ButtonMenuClick(int voce)
{
    // Any other entry number does nothing.
    if (voce == 1)
        logica_->StampaPagCorrente();
    else if (voce == 2)
        StampaConSelezione();
}

void FrmAnteprima::VisualizzaPagina()
{
    LogicaAnteprima& l = *logica_;
    superficie_->PulisciPagina();
    // Page 0, as Init sets it, leaves the cleared surface blank.
    if (l.PaginaCorrente() > 0) {
        motore_->VisualizzaPaginaAnteprima(l.PaginaCorrente(), cmbZoom_->currentData().toInt(), l.OffsetX(),
                                           l.OffsetY());
        superficie_->PicPrinter()->update();
    }
    // Panel 1 keeps the printer name; panels 2 to 6 come from the logic.
    txtPag_->setText(l.TestoPagina());
    pannello(2, l.Pannello2());
    pannello(3, l.Pannello3());
    pannello(4, l.Pannello4());
    pannello(5, l.Pannello5());
    pannello(6, l.Pannello6());
    // Enabling is worked out again after every redraw, so the buttons follow the current page and
    // the page count.
    AbilitaPulsanti();
}

void FrmAnteprima::AbilitaPulsanti()
{
    const LogicaAnteprima::Abilitazioni a = logica_->AbilitaPulsanti();
    pulsante(QStringLiteral("Indietro"))->setEnabled(a.Indietro);
    pulsante(QStringLiteral("Avanti"))->setEnabled(a.Avanti);
    // Prima, Ultima and the page box share one flag.
    pulsante(QStringLiteral("Prima"))->setEnabled(a.PrimaUltima);
    pulsante(QStringLiteral("Ultima"))->setEnabled(a.PrimaUltima);
    txtPag_->setEnabled(a.PrimaUltima);
    // The close button is not in this list, so it stays enabled.
    for (const char* chiave : {"Stampa", "Elimina", "Griglia", "Margini", "Adatta", "Zoom", "ShowPrinter"})
        pulsante(QString::fromUtf8(chiave))->setEnabled(a.Comandi);
    // With Comandi false, the page, its scroll bars and both lists are disabled too.
    superficie_->setPaginaVisibile(a.Comandi);
    superficie_->HScroll1()->setEnabled(a.Comandi);
    superficie_->VScroll1()->setEnabled(a.Comandi);
    cmbZoom_->setEnabled(a.Comandi);
    cmbPrinter_->setEnabled(a.Comandi);
}

void FrmAnteprima::GestioneZoom()
{
    // The order matters: reset the scroll positions, then apply the new zoom, then the page's base
    // position, then the scroll limits that depend on it. A checked grid is redrawn at the new
    // scale before the page is shown.
    superficie_->ReimpostaValueScroll();
    superficie_->setZoom(cmbZoom_->currentData().toInt());
    superficie_->ImpostaPosBasePicPrinter();
    superficie_->GestioneLimitiScroll();
    if (pulsante(QStringLiteral("Griglia"))->isChecked())
        superficie_->DisegnaGriglia();
    VisualizzaPagina();
}

void FrmAnteprima::SelezionaZoom100()
{
    const int voce = GeometriaPagina::VoceZoom100;
    if (cmbZoom_->currentIndex() == voce) {
        // Selecting the entry that is already selected still applies it, as a click on it does.
        if (!caricamentoZoom_)
            GestioneZoom();
        return;
    }
    cmbZoom_->setCurrentIndex(voce);
}

void FrmAnteprima::AdattaDimensPagina()
{
    superficie_->ReimpostaValueScroll();
    // The entry is chosen by GeometriaPagina::VoceAdatta from the printable height and the
    // surface's visible height, both in mm.
    const double H = Stampanti::AreaStampabileMm().height();
    const int voce = GeometriaPagina::VoceAdatta(H, superficie_->altezzaAreaMm());
    // setCurrentIndex on the index that is already current emits no signal, so in that case
    // GestioneZoom is called directly.
    if (cmbZoom_->currentIndex() == voce)
        GestioneZoom();
    else
        cmbZoom_->setCurrentIndex(voce);
}

void FrmAnteprima::StampaConSelezione()
{
    // The dialog lives on the stack and runs modally. It is given the current offsets, so pages
    // print as they are placed here.
    FrmSelPagine dialogo(this);
    dialogo.Init(*motore_, logica_->OffsetX(), logica_->OffsetY());
    dialogo.exec();
}

void FrmAnteprima::GestImpostaPrinter()
{
    QString nome;
    // Only a confirmed printer setup switches the printer and rebuilds the preview for it.
    if (motore_->ShowPrinterSetup(nome)) {
        impostaPrinter_->SelezionaPrinter();
        ReimpostaPrinter();
    }
}

// ---- The printer ------------------------------------------------------------------------------------------------

QString FrmAnteprima::TestoListaStampanti() const
{
    return cmbPrinter_->currentText();
}

void FrmAnteprima::ReimpostaPrinter()
{
    // The flag stops SelezionaZoom100 from running GestioneZoom. The steps below redo that work in
    // an order that first takes the new printer's printable area.
    caricamentoZoom_ = true;
    SelezionaZoom100();
    caricamentoZoom_ = false;
    aggiornaStampabile();
    superficie_->setZoom(cmbZoom_->currentData().toInt());
    superficie_->ImpostaPosBasePicPrinter();
    // Panel 1 shows the new printer's name, with the same two trailing spaces as in Init.
    pannello(1, Stampanti::NomeCorrente() + QStringLiteral("  "));
    superficie_->GestioneLimitiScroll();
    VisualizzaPagina();
}

// ---- The page box ------------------------------------------------------------------------------------------------

bool FrmAnteprima::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Only key presses in the page box are handled; every other event goes on to QDialog.
    if (oggetto == txtPag_ && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // A page number that the logic rejects leaves the page as it is.
            if (logica_ && logica_->VaiAPagina(txtPag_->text()))
                VisualizzaPagina();
            return true; // Enter never reaches the dialog's default button
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}
