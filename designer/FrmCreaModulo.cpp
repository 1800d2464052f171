/*
 * Builds and runs the layout designer window: a toolbar of file, shape and printer commands, a
 * page surface with rulers and scroll bars, a five-panel status bar, and a help text that can be
 * shown or hidden. The constructor builds the widgets. Init then ties the window to a LumoPrint
 * engine, fills the printer list and lays the page out again with the engine's margins;
 * ApriCreaModulo does both and runs the dialog modally. Mouse events on the page and on each
 * LbShape go to ManoDesigner, and the menu and toolbar commands go to OggettiDesigner,
 * FileDesigner and EsportazioneCodice, which act back on this window. Objects are kept in oggetti_
 * by index; index 0 is the hidden template that every new object is prepared from, and the Salva
 * button's enabled state serves as the modified mark.
 */
#include "FrmCreaModulo.h"

#include "DialoghiQt.h"
#include "EsportazioneCodice.h"
#include "FileDesigner.h"
#include "LbShape.h"
#include "OggettiDesigner.h"
#include "model/StatoCondiviso.h"
#include "model/Testo.h"
#include "platform/Messenger.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Pulsanti.h"
#include "preview/BarreFinestra.h"
#include "preview/ListaStampanti.h"
#include "preview/PaginaConRighelli.h"
#include "print/ColoreRgb.h"
#include "print/ErroreStampa.h"
#include "print/LumoPrint.h"
#include "print/Stampanti.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The layout's mouse codes: Button 1 left, 2 right, 4 middle; Shift 1 shift, 2 ctrl, 4 alt.
int codicePulsante(Qt::MouseButton pulsante)
{
    // Qt reports the button that caused the event. Any other button, and Qt::NoButton, gives 0, a
    // code none of the three buttons uses.
    switch (pulsante) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// posizionaAiuto places the help button and box with these two heights, and the toolbar's fixed
// height is set from the first, so the toolbar and the overlaid widgets stay in line.
constexpr int AltezzaToolbar = 32;   // 480 twips: cmdHelp lies just under it
constexpr int AltezzaStatusBar = 21; // 315 twips, as CreaBarraStato makes it

} // namespace

// ---- Load ---------------------------------------------------------------------------------------------------

FrmCreaModulo::FrmCreaModulo(QWidget* parent)
    : QDialog(parent)
{
    // The help-load error message uses this same form name as its source.
    setObjectName(QStringLiteral("F_CreaModulo"));
    setWindowTitle(Titolo);
    // CustomizeWindowHint drops the default title-bar buttons, so only the title,
    // minimize/maximize and close buttons listed here appear.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    QVBoxLayout* colonna = ColonnaFinestra(*this, parent);
    // The column stacks the toolbar, then the page surface with stretch 1 so it takes all spare
    // height, then the status bar.
    costruisciToolbar();
    colonna->addWidget(toolbar_);
    costruisciSuperficie();
    colonna->addWidget(superficie_, 1);
    // CreaBarraStato fills pannelli_ with five labels, which pannello and scriviPannello address
    // from 1 to 5.
    colonna->addWidget(CreaBarraStato(*this, pannelli_, 5));
    // The help button and text are built after the column is filled, so they are children laid
    // over it by hand in posizionaAiuto and are not part of the layout.
    costruisciAiuto();

    costruisciMenu();
    // The way the menu is shown is kept in a callable member, so it can be replaced. By default
    // the menu runs modally at the given screen point.
    mostraMenu = [](QMenu& menu, QPoint punto) { menu.exec(punto); };
    dialoghiPropri_ = std::make_unique<DialoghiQt>(this);
    // dialoghiPropri_ keeps ownership; dialoghi_ is the plain pointer the window hands out as its
    // dialogs.
    dialoghi_ = dialoghiPropri_.get();

    // Must follow costruisciSuperficie: the objects are children of the page widget and are scaled
    // by its pixels per millimetre.
    costruisciOggetti();
    // Needs txtRiga_, which costruisciAiuto has already created.
    caricaAiuto();
    datiProva_ = DatiDiProva(Percorsi().IniFile);
    const QString etichette = Impostazioni().StampanteEtichette;
    // The label printer from the settings becomes current only when it differs from the current
    // one and exists; otherwise the current printer stays.
    if (Stampanti::NomeCorrente() != etichette && Stampanti::Esiste(etichette))
        Stampanti::ImpostaCorrente(etichette);
    // motore_ is still null here, so Area gives the printable size without the engine's margins
    // until Init lays the page out again.
    aggiornaStampabile();
    posizionaAiuto();
}

void FrmCreaModulo::costruisciSuperficie()
{
    superficie_ = new PaginaConRighelli(this);
    superficie_->setRighelliVisibili(true);
    // Panning is off, so the page moves only through the scroll bars and the ruler offsets.
    superficie_->setPanAbilitato(false);
    // The designer steps its scroll bars by one millimetre, also a page at a time.
    superficie_->VScroll1()->setPageStep(1);
    superficie_->HScroll1()->setPageStep(1);
    // While an offset is dragged on a ruler, index 1 is the horizontal one (panel 2, OffsetX) and
    // any other index is the vertical one (panel 3, OffsetY). The layout is marked modified while
    // the drag is still running.
    connect(superficie_, &PaginaConRighelli::offsetInTrascinamento, this, [this](int indice, qint32 valore) {
        scriviPannello(indice == 1 ? 2 : 3, indice == 1 ? TestiStato::OffsetX(valore) : TestiStato::OffsetY(valore));
        ImpostaModificato(true);
    });
    // On release the objects are moved by the final offset: direction 1 for the horizontal ruler,
    // 2 for the vertical one.
    connect(superficie_, &PaginaConRighelli::offsetRilasciato, this, [this](int indice, qint32 offset) {
        scriviPannello(indice == 1 ? 2 : 3, indice == 1 ? TestiStato::OffsetX(offset) : TestiStato::OffsetY(offset));
        SpostaOggettiByOffset(indice == 1 ? 1 : 2);
    });
    // Mouse events on the page widget are handled in eventFilter, which consumes them.
    superficie_->PicPrinter()->installEventFilter(this);
    superficie_->PicPrinter()->setCursor(Qt::ArrowCursor);
}

void FrmCreaModulo::costruisciAiuto()
{
    cmdHelp_ = new QPushButton(QStringLiteral("HELP ON"), this);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp_->setFont(platform::CarattereModulo(8.25, true));
    cmdHelp_->setAutoDefault(false);
    // NoFocus keeps a press on the button from taking the keyboard focus from the object that has
    // it.
    cmdHelp_->setFocusPolicy(Qt::NoFocus);
    connect(cmdHelp_, &QPushButton::clicked, this, [this] {
        // The toggle follows the text's visibility, not the caption. Once a click on the text has
        // hidden it, the caption still reads HELP OFF, and the next press shows the text again and
        // keeps that caption.
        const bool mostra = txtRiga_->isHidden();
        txtRiga_->setVisible(mostra);
        if (mostra)
            txtRiga_->raise();
        cmdHelp_->setText(mostra ? QStringLiteral("HELP OFF") : QStringLiteral("HELP ON"));
    });
    txtRiga_ = new QPlainTextEdit(this);
    txtRiga_->setObjectName(QStringLiteral("txtRiga"));
    txtRiga_->setReadOnly(true);
    // A multi-line box with a vertical scroll bar only: long lines wrap at its width.
    txtRiga_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtRiga_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtRiga_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRiga_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtRiga_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #000080; color: #ffffff; }"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(8.25);
    courier.setBold(true);
    txtRiga_->setFont(courier);
    // The filter is on the viewport, which receives the text's mouse clicks, so eventFilter can
    // hide the text on a click.
    txtRiga_->viewport()->installEventFilter(this);
    // The text starts hidden, which matches the button's first caption, HELP ON.
    txtRiga_->hide();
}

void FrmCreaModulo::costruisciOggetti()
{
    // The objects: the hidden template, and the band that is none of them.
    const double k = superficie_->pxPerMm();
    // The hand gets the same scale as the objects, to convert its pointer positions.
    mano_ = std::make_unique<ManoDesigner>(*this, k);
    auto* modello = new LbShape(superficie_->PicPrinter());
    modello->setObjectName(QStringLiteral("LbShape1_0"));
    modello->setScala(k);
    ImpostaModello(*modello);
    // Index 0 belongs to the template. ScaricaLbShape1 never removes it, and CaricaLbShape1
    // prepares each new object from it.
    oggetti_.insert(0, modello);
    comandiOggetti_ = std::make_unique<OggettiDesigner>(*this);
    // Construction order follows dependency: FileDesigner takes OggettiDesigner, and
    // EsportazioneCodice takes FileDesigner.
    comandiFile_ = std::make_unique<FileDesigner>(*this, *comandiOggetti_);
    esportazione_ = std::make_unique<EsportazioneCodice>(*this, *comandiFile_);
    // shpEvid_ is the selection band's outline. mostraBanda resizes and shows it while
    // ManoDesigner reports a band.
    shpEvid_ = new LbShape(superficie_->PicPrinter());
    shpEvid_->setObjectName(QStringLiteral("shpEvid"));
    shpEvid_->setScala(k);
    shpEvid_->setShape(FormaModulo::Rettangolo);
    shpEvid_->setBackStyle(0);
    shpEvid_->setBorderColor(0);
    shpEvid_->setBorderStyle(0);
    shpEvid_->setBorderWidth(1);
    // Mouse events pass through the band to the page or object under it, so dragging a band is
    // never interrupted by the band itself.
    shpEvid_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpEvid_->hide();
}

void FrmCreaModulo::caricaAiuto()
{
    // The help text; without it the designer still opens, its help panel empty.
    const QString aiuto = platform::ProgramFolder::file(QStringLiteral("codvar.txt"));
    // When the help file cannot be read, the error is shown but the window keeps opening.
    if (const std::optional<QString> testo = LeggiTestoAiuto(aiuto))
        txtRiga_->setPlainText(*testo);
    else
        platform::msgBox(platform::MsgIcon::Critical, QStringLiteral("F_CreaModulo.Form_Load"),
                         TestoAiutoMancante(aiuto));
}

FrmCreaModulo::~FrmCreaModulo()
{
    // The objects go before the logic that points at them.
    qDeleteAll(oggetti_);
    oggetti_.clear();
}

void FrmCreaModulo::costruisciToolbar()
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setIconSize(QSize(20, 20));
    // The fixed height keeps the toolbar at the height posizionaAiuto assumes.
    toolbar_->setFixedHeight(AltezzaToolbar);
    // Each key is what ButtonClick receives and what pulsanti_ stores the button under.
    const PulsanteBarra voci[] = {
        {"Apri", "Apri file configurazione modulo stampa", QStyle::SP_DialogOpenButton},
        {"New", "Nuovo modulo", QStyle::SP_FileIcon},
        {"Salva", "Salva file configurazione modulo stampa", QStyle::SP_DialogSaveButton},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"Quadrato", "Forma quadrilatero", QStyle::SP_TitleBarMaxButton},
        {"QuadratoArr", "Forma quadrilatero arrotondato", QStyle::SP_TitleBarNormalButton},
        {"Cerchio", "Forma cerchio", QStyle::SP_DialogNoButton},
        {"LineaOrizz", "Forma linea orizzontale", QStyle::SP_TitleBarMinButton},
        {"LineaVert", "Forma linea verticale", QStyle::SP_ToolBarVerticalExtensionButton},
        {"Label", "Forma etichetta", QStyle::SP_FileDialogDetailedView},
        {"LabelVert", "Forma etichetta verticale", QStyle::SP_FileDialogListView},
        {"Immagine", "Forma immagine", QStyle::SP_DesktopIcon},
        {"Forme", "Inserisci forme composte", QStyle::SP_FileDialogContentsView},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"Griglia", "", QStyle::SP_FileDialogInfoView},
        {"ExpCode", "Esporta codice per la creazione del modulo", QStyle::SP_ArrowForward},
        {"Stampa", "Stampa il modulo", QStyle::SP_CustomBase, &IconaStampante},
    };
    const auto clic = [this](const QString& chiave) { ButtonClick(chiave); };
    AggiungiPulsantiBarra(*toolbar_, voci, pulsanti_, clic);

    QToolButton* salva = pulsanti_.value(QStringLiteral("Salva"));
    auto* menuSalva = new QMenu(salva);
    // Menu entries are addressed by button position, counting from 1 and including separators:
    // Apri 1, New 2, Salva 3. Entry 1 of button 3 is therefore Salva con nome.
    menuSalva->addAction(QStringLiteral("Salva con nome"), this, [this] { ButtonMenuClick(3, 1); });
    salva->setMenu(menuSalva);
    // With MenuButtonPopup, a click on the button runs Salva and the arrow opens the menu.
    salva->setPopupMode(QToolButton::MenuButtonPopup);
    salva->setEnabled(false); // the modified mark starts off
    QToolButton* forme = pulsanti_.value(QStringLiteral("Forme"));
    auto* menuForme = new QMenu(forme);
    // By the same count Forme is button 13: four entries up to the first separator, then eight
    // shapes, then Forme.
    menuForme->addAction(QStringLiteral("Casellatura per testo"), this, [this] { ButtonMenuClick(13, 1); });
    forme->setMenu(menuForme);
    forme->setPopupMode(QToolButton::MenuButtonPopup);
    // Checkable, so ButtonClick reads the state after the toggle.
    pulsanti_.value(QStringLiteral("Griglia"))->setCheckable(true);
    // The code export keeps its key but is not offered.
    toolbar_->findChild<QAction*>(QStringLiteral("azioneExpCode"))->setVisible(false);

    cmbPrinter_ = new QComboBox(toolbar_);
    cmbPrinter_->setObjectName(QStringLiteral("CmbPrinter"));
    cmbPrinter_->setFixedWidth(227); // 60 mm
    cmbPrinter_->setEditable(false);
    toolbar_->addWidget(cmbPrinter_);
    // A choice in the list, also of the entry already shown; never the filling by program.
    connect(cmbPrinter_, &QComboBox::activated, this, [this] { SelezionaPrinter(); });
    const PulsanteBarra fine[] = {{"ShowPrinter", "Proprietà stampante", QStyle::SP_ComputerIcon}};
    // The printer-properties button is added after the list, so it sits to the list's right.
    AggiungiPulsantiBarra(*toolbar_, fine, pulsanti_, clic);
}

void FrmCreaModulo::costruisciMenu()
{
    mnu_ = new QMenu(this);
    mnu_->setObjectName(QStringLiteral("mnu"));
    // Each entry is registered in vociMenu_ by its object name, which is how apriMenu enables and
    // disables it.
    auto voce = [this](QMenu* menu, const char* nome, const char* testo, void (FrmCreaModulo::*slot)()) {
        QAction* a = menu->addAction(QString::fromUtf8(testo));
        a->setObjectName(QString::fromUtf8(nome));
        connect(a, &QAction::triggered, this, slot);
        vociMenu_.insert(a->objectName(), a);
        return a;
    };
    voce(mnu_, "mnuLabelEdit", "Edit label", &FrmCreaModulo::mnuLabelEdit_Click);
    mnu_->addSeparator();
    voce(mnu_, "mnuLabelImpFont", "Imposta font", &FrmCreaModulo::mnuLabelImpFont_Click);
    voce(mnu_, "mnuImpBordo", "Imposta bordo", &FrmCreaModulo::mnuImpBordo_Click);
    mnuImpStile_ = mnu_->addMenu(QStringLiteral("Imposta stile"));
    mnuImpStile_->setObjectName(QStringLiteral("mnuImpStile"));
    // The submenu's own action is registered too, so apriMenu can disable the whole style submenu
    // at once.
    vociMenu_.insert(QStringLiteral("mnuImpStile"), mnuImpStile_->menuAction());
    const char* stili[] = {"Continua", "Trattino", "Punto", "Trattino punto", "Trattino punto punto"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = mnuImpStile_->addAction(QString::fromUtf8(stili[i]));
        a->setObjectName(QStringLiteral("mnuImpLinea_%1").arg(i));
        a->setCheckable(true);
        a->setChecked(i == 0);
        // Each entry passes its index, 0 to 4, to SetStile. The first entry starts checked, and
        // apriMenu later checks the one matching the object.
        connect(a, &QAction::triggered, this, [this, i] { mnuImpLinea_Click(i); });
        vociMenu_.insert(a->objectName(), a);
    }
    voce(mnu_, "mnuImpColore", "Imposta colore", &FrmCreaModulo::mnuImpColore_Click);
    mnu_->addSeparator();
    voce(mnu_, "mnuAllineaTop", "Allinea Top", &FrmCreaModulo::mnuAllineaTop_Click);
    voce(mnu_, "mnuAllineaLeft", "Allinea Left", &FrmCreaModulo::mnuAllineaLeft_Click);
    voce(mnu_, "mnuNormHeight", "Allinea Height", &FrmCreaModulo::mnuNormHeight_Click);
    voce(mnu_, "mnuNormWidth", "Allinea Width", &FrmCreaModulo::mnuNormWidth_Click);
    mnu_->addSeparator();
    voce(mnu_, "mnuCopia", "Copia", &FrmCreaModulo::mnuCopia_Click);
    voce(mnu_, "mnuIncolla", "Incolla", &FrmCreaModulo::mnuIncolla_Click);
    voce(mnu_, "mnuElimina", "Elimina", &FrmCreaModulo::mnuElimina_Click);
}

// ---- Init ----------------------------------------------------------------------------------------------------

void FrmCreaModulo::Init(LumoPrint& cLumo)
{
    motore_ = &cLumo;
    // Built only here, so printer selection and setup do nothing before Init.
    impostaPrinter_ = std::make_unique<ClsImpostaPrinter>(cLumo, *this);
    QPalette tavolozza = palette();
    // The window background follows the engine's preview-form colour.
    tavolozza.setColor(QPalette::Window, ColoreRgb(cLumo.ColoreSfondoFormAnteprima()));
    setPalette(tavolozza);
    superficie_->ImpostaColori(cLumo);
    scriviPannello(1, TestiStato::Stampante(Stampanti::NomeCorrente()));
    CaricaListaStampanti(*cmbPrinter_, cLumo);
    // With motore_ now set, this layout uses the engine's non-printable margins.
    LayOut();
    AggiornaStatusBar();
}

// ---- Page surface -----------------------------------------------------------------------------------------------

void FrmCreaModulo::aggiornaStampabile()
{
    // The printer is the whole process's: a preview or a print form may turn it or change it while the
    // designer is open. A layout is saved with the page the designer shows, as it was laid out here.
    paginaMostrata_.Orientation = Stampanti::Orientation();
    // The shown page is read from the printer now, because other forms may have changed it since
    // the last layout.
    paginaMostrata_.PaperSize = Stampanti::PaperSize();
    paginaMostrata_.Width = float(Stampanti::Width());
    paginaMostrata_.Height = float(Stampanti::Height());
    const AreaPagina a = Area();
    // The margins are passed as absolute values, whatever sign the engine gives them. The status
    // bar shows them as the engine gives them.
    superficie_->setStampabile(
        {a.LarghezzaStampabile, a.AltezzaStampabile, std::fabs(a.AreaNonStampabileX), std::fabs(a.AreaNonStampabileY)});
}

void FrmCreaModulo::LayOut()
{
    // The printable area is refreshed first, so the surface lays out for the current printer. The
    // help widgets are raised again afterwards, above the new layout.
    aggiornaStampabile();
    superficie_->LayOut();
    AggiornaStatusBar();
    superficie_->PulisciPagina();
    posizionaAiuto();
}

void FrmCreaModulo::ImpostaPosBasePicPrinter()
{
    // Like LayOut, but it only resets the page's base position instead of laying out the whole
    // surface.
    aggiornaStampabile();
    superficie_->ImpostaPosBasePicPrinter();
    superficie_->PulisciPagina();
    AggiornaStatusBar();
}

void FrmCreaModulo::GestioneLimitiScroll()
{
    superficie_->GestioneLimitiScroll();
}

void FrmCreaModulo::AggiornaStatusBar()
{
    // Panel 1 shows the printer and is written elsewhere; these fill panels 2 to 5.
    const AreaPagina a = Area();
    scriviPannello(2, TestiStato::OffsetX(OffsetX()));
    scriviPannello(3, TestiStato::OffsetY(OffsetY()));
    scriviPannello(4, TestiStato::MargineX(a.AreaNonStampabileX));
    scriviPannello(5, TestiStato::MargineY(a.AreaNonStampabileY));
}

void FrmCreaModulo::DisegnaGriglia()
{
    superficie_->DisegnaGriglia();
    superficie_->PulisciPagina();
}

void FrmCreaModulo::RimuoviGriglia()
{
    superficie_->RimuoviGriglia();
    superficie_->PulisciPagina();
}

qint32 FrmCreaModulo::OffsetX() const
{
    return superficie_->OffsetX();
}

qint32 FrmCreaModulo::OffsetY() const
{
    return superficie_->OffsetY();
}

void FrmCreaModulo::SpostaOggettiByOffset(qint16 nVerso)
{
    ::SpostaOggettiByOffset(*this, nVerso, OffsetX(), OffsetY());
}

void FrmCreaModulo::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    posizionaAiuto();
}

void FrmCreaModulo::posizionaAiuto()
{
    // At 0, 480 twips and 0, 960 twips of the window, over the corner of the rulers and the page area.
    cmdHelp_->setGeometry(0, AltezzaToolbar, 65, 25);
    // The help text's height is whatever remains below the button, capped at 529 and never
    // negative. A 700-pixel window gives 700-64-21 = 615, capped to 529; a 100-pixel window gives
    // 15.
    txtRiga_->setGeometry(0, 2 * AltezzaToolbar, 252,
                          qMin(529, qMax(0, height() - 2 * AltezzaToolbar - AltezzaStatusBar)));
    // Raising them keeps both widgets above the page surface, which they overlap.
    cmdHelp_->raise();
    txtRiga_->raise();
}

QString FrmCreaModulo::pannello(int numero) const
{
    // Panels are numbered from 1: number 1 reads pannelli_[0]. There is no range check, so only 1
    // to 5 are valid.
    return pannelli_[numero - 1]->text();
}

void FrmCreaModulo::scriviPannello(int numero, const QString& testo)
{
    pannelli_[numero - 1]->setText(testo);
}

// ---- Toolbar ----------------------------------------------------------------------------------------------------

void FrmCreaModulo::ButtonClick(const QString& chiave)
{
    // The eight shape keys map to their shape codes; every other key is matched by name below.
    static const QHash<QString, int> forme = {
        {QStringLiteral("Quadrato"), FormaModulo::Rettangolo},
        {QStringLiteral("QuadratoArr"), FormaModulo::RettangoloArrotondato},
        {QStringLiteral("Cerchio"), FormaModulo::Cerchio},
        {QStringLiteral("LineaOrizz"), FormaModulo::LineaOrizzontale},
        {QStringLiteral("LineaVert"), FormaModulo::LineaVerticale},
        {QStringLiteral("Label"), FormaModulo::Testo},
        {QStringLiteral("LabelVert"), FormaModulo::TestoVerticale},
        {QStringLiteral("Immagine"), FormaModulo::Immagine},
    };
    if (forme.contains(chiave))
        tlbAddShape_Click(forme.value(chiave));
    else if (chiave == QLatin1String("ExpCode"))
        tlbExpCode_Click();
    else if (chiave == QLatin1String("Salva"))
        tlbSalva_Click();
    else if (chiave == QLatin1String("Apri"))
        tlbApri_Click();
    else if (chiave == QLatin1String("ShowPrinter"))
        GestImpostaPrinter();
    else if (chiave == QLatin1String("Stampa"))
        tlbStampa_Click();
    else if (chiave == QLatin1String("New"))
        tlbNew_Click();
    else if (chiave == QLatin1String("Griglia")) {
        // The button is checkable, so its state is already the new one when the click arrives:
        // checked draws the grid, unchecked removes it.
        if (pulsante(chiave)->isChecked())
            DisegnaGriglia();
        else
            RimuoviGriglia();
    }
}

void FrmCreaModulo::ButtonMenuClick(int pulsante, int voce)
{
    if (pulsante == 3 && voce == 1)
        tlbSalvaConNome_Click();
    else if (pulsante == 13 && voce == 1)
        tlbCasellatura_Click();
}

// ---- Printer ------------------------------------------------------------------------------------------------------

QString FrmCreaModulo::TestoListaStampanti() const
{
    return cmbPrinter_->currentText();
}

void FrmCreaModulo::SelezionaPrinter()
{
    // Before Init impostaPrinter_ is null, so a choice in the list does nothing.
    if (impostaPrinter_)
        impostaPrinter_->SelezionaPrinter();
}

void FrmCreaModulo::ReimpostaPrinter()
{
    ImpostaPosBasePicPrinter();
    scriviPannello(1, TestiStato::Stampante(Stampanti::NomeCorrente()));
    GestioneLimitiScroll();
}

void FrmCreaModulo::GestImpostaPrinter()
{
    // Without an engine there is no setup dialog. A cancelled dialog returns false and leaves the
    // layout unmarked.
    if (!motore_)
        return;
    QString nome;
    if (!motore_->ShowPrinterSetup(nome))
        return;
    // The orientation chosen travels with the other settings through the switch.
    SelezionaPrinter();
    ReimpostaPrinter();
    ImpostaModificato(true);
}

AreaPagina FrmCreaModulo::Area() const
{
    AreaPagina a;
    const QSizeF stampabile = Stampanti::AreaStampabileMm();
    a.LarghezzaStampabile = float(stampabile.width());
    a.AltezzaStampabile = float(stampabile.height());
    // Without an engine the margins keep AreaPagina's defaults.
    if (motore_) {
        a.AreaNonStampabileX = motore_->AreaNonStampabileX();
        a.AreaNonStampabileY = motore_->AreaNonStampabileY();
    }
    return a;
}

TestataModulo FrmCreaModulo::TestataStampante() const
{
    // Returns the page captured at the last layout, not the printer's current state, so a layout
    // is saved with the page the designer shows.
    return paginaMostrata_;
}

void FrmCreaModulo::ImpostaStampante(const TestataModulo& testata)
{
    try {
        // The orientation goes through the engine when there is one, otherwise straight to the
        // printer.
        if (motore_)
            motore_->setOrientation(testata.Orientation);
        else
            Stampanti::setOrientation(testata.Orientation);
        // Width and height are applied only when the printer's paper size reads 256; otherwise the
        // printer keeps its own size and only the orientation is taken.
        if (Stampanti::PaperSize() == 256) {
            // Both sizes are rounded with ArrotondaPari before the integer cast.
            Stampanti::setWidth(qint32(ArrotondaPari(testata.Width)));
            Stampanti::setHeight(qint32(ArrotondaPari(testata.Height)));
        }
    } catch (const ErroreStampa&) {
        // the printer keeps what it refused; the page is laid out for what it has
    }
}

// ---- The object array ---------------------------------------------------------------------------------------------

LbShape* FrmCreaModulo::LbShape1(int indice) const
{
    // An absent index gives nullptr.
    return oggetti_.value(indice, nullptr);
}

QList<int> FrmCreaModulo::IndiciLbShape1() const
{
    return oggetti_.keys();
}

LbShape* FrmCreaModulo::CaricaLbShape1()
{
    // The new index follows IndiceMassimo, and the object's name carries it, as LbShape1_0 does
    // for the template.
    const int indice = IndiceMassimo() + 1;
    auto* nuovo = new LbShape(superficie_->PicPrinter());
    nuovo->setObjectName(QStringLiteral("LbShape1_%1").arg(indice));
    // Every new object is prepared from the template at index 0.
    PreparaDaModello(*nuovo, *oggetti_.value(0));
    oggetti_.insert(indice, nuovo);
    collegaOggetto(nuovo);
    // The band outline is raised above the new object, so it stays visible over every object.
    shpEvid_->raise();
    return nuovo;
}

void FrmCreaModulo::ScaricaLbShape1(int indice)
{
    // The template and absent indices are ignored.
    if (indice == 0 || !oggetti_.contains(indice))
        return;
    LbShape* oggetto = oggetti_.take(indice);
    // During a drag the hand is given this object's mouse-up before the object is deleted, so the
    // hand does not keep dragging it.
    if (mano_->InTrascinamento())
        mano_->MouseUpOggetto(*oggetto);
    delete oggetto;
}

void FrmCreaModulo::ScaricaObj()
{
    // The keys are copied first, because ScaricaLbShape1 removes entries from the map while the
    // loop runs.
    const QList<int> indici = IndiciLbShape1();
    for (int indice : indici)
        ScaricaLbShape1(indice);
    // With no objects left, both ruler offsets go back to zero.
    superficie_->setOffset(0, 0);
}

QWidget* FrmCreaModulo::PicPrinter() const
{
    return superficie_->PicPrinter();
}

LbShape* FrmCreaModulo::ObjMenu() const
{
    return mano_->ObjMenu();
}

bool FrmCreaModulo::Modificato() const
{
    // The Salva button's enabled state is the only store of the modified mark.
    return pulsante(QStringLiteral("Salva"))->isEnabled();
}

void FrmCreaModulo::ImpostaModificato(bool modificato)
{
    pulsante(QStringLiteral("Salva"))->setEnabled(modificato);
}

QPoint FrmCreaModulo::ValoriScroll() const
{
    // x comes from the horizontal scroll bar and y from the vertical one.
    return {superficie_->HScroll1()->value(), superficie_->VScroll1()->value()};
}

// ---- Pointer --------------------------------------------------------------------------------------------------------

void FrmCreaModulo::collegaOggetto(LbShape* oggetto)
{
    // Each connection uses the object as its context, so Qt drops it when ScaricaLbShape1 deletes
    // the object.
    connect(oggetto, &LbShape::MouseDown, oggetto,
            [this, oggetto](int button, int shift, float, float, QPointF globale) {
                // The hand returns true when the press should open the context menu. The menu is
                // then enabled for the object under the pointer.
                if (mano_->MouseDownOggetto(*oggetto, button, shift, globale)) {
                    apriMenu(AbilitaMenu(ObjMenu(), NumeroObjSel(), OggettiCopiatiPresenti()));
                    mostraMenu(*mnu_, globale.toPoint());
                }
            });
    connect(oggetto, &LbShape::MouseMove, oggetto,
            [this, oggetto](int, int, float, float, QPointF globale) { mano_->MouseMoveOggetto(*oggetto, globale); });
    connect(oggetto, &LbShape::MouseUp, oggetto,
            [this, oggetto](int, int, float, float, QPointF) { mano_->MouseUpOggetto(*oggetto); });
}

void FrmCreaModulo::apriMenu(const VociMenu& voci)
{
    vociMenu_.value(QStringLiteral("mnuLabelEdit"))->setEnabled(voci.LabelEdit);
    vociMenu_.value(QStringLiteral("mnuLabelImpFont"))->setEnabled(voci.LabelImpFont);
    vociMenu_.value(QStringLiteral("mnuImpBordo"))->setEnabled(voci.ImpBordo);
    vociMenu_.value(QStringLiteral("mnuImpStile"))->setEnabled(voci.ImpStile);
    vociMenu_.value(QStringLiteral("mnuImpColore"))->setEnabled(voci.ImpColore);
    for (const char* nome : {"mnuAllineaTop", "mnuAllineaLeft", "mnuNormHeight", "mnuNormWidth"})
        vociMenu_.value(QString::fromUtf8(nome))->setEnabled(voci.Allinea);
    vociMenu_.value(QStringLiteral("mnuCopia"))->setEnabled(voci.Copia);
    vociMenu_.value(QStringLiteral("mnuElimina"))->setEnabled(voci.Elimina);
    vociMenu_.value(QStringLiteral("mnuIncolla"))->setEnabled(voci.Incolla);
    // When no style is given, the style checks stay as they were.
    if (voci.StileSpuntato)
        for (int i = 0; i < 5; ++i)
            vociMenu_.value(QStringLiteral("mnuImpLinea_%1").arg(i))->setChecked(i == *voci.StileSpuntato);
}

void FrmCreaModulo::mostraBanda()
{
    const std::optional<QRectF> banda = mano_->Banda();
    // With no band in progress the outline is hidden.
    if (!banda) {
        shpEvid_->hide();
        return;
    }
    shpEvid_->setBox(float(banda->left()), float(banda->top()), float(banda->width()), float(banda->height()));
    shpEvid_->show();
    shpEvid_->raise();
}

bool FrmCreaModulo::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == superficie_->PicPrinter()) {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick || tipo == QEvent::MouseMove
            || tipo == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(evento);
            // Positions go to the hand in millimetres: at 4 pixels per millimetre, a press at 200
            // pixels becomes 50 mm.
            const QPointF mm = mouse->position() / superficie_->pxPerMm();
            // A double-click is handled as one more press.
            if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) {
                // A press on the empty page takes the focus from the object that had it, as a click
                // elsewhere does: a deselected object must not show its outline and handles again when
                // the window is next activated.
                if (auto* conFuoco = qobject_cast<LbShape*>(QApplication::focusWidget());
                    conFuoco && conFuoco->parentWidget() == superficie_->PicPrinter())
                    conFuoco->clearFocus();
                if (mano_->MouseDownPagina(codicePulsante(mouse->button()), mm)) {
                    // On the empty page the menu is enabled with no object (nullptr), only for the
                    // selection and the copied objects.
                    apriMenu(AbilitaMenu(nullptr, NumeroObjSel(), OggettiCopiatiPresenti()));
                    mostraMenu(*mnu_, mouse->globalPosition().toPoint());
                }
            } else if (tipo == QEvent::MouseMove) {
                mano_->MouseMovePagina(mm);
            } else {
                mano_->MouseUpPagina();
            }
            // The band outline is refreshed after every mouse event on the page.
            mostraBanda();
            // Returning true consumes the event, so the page widget never handles these events
            // itself.
            return true;
        }
    } else if (oggetto == txtRiga_->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        // A click on the help text hides it; the button keeps its caption until it is pressed again.
        txtRiga_->hide();
    }
    return QDialog::eventFilter(oggetto, evento);
}

void FrmCreaModulo::reject()
{
    // QDialog's close event calls this and stays open when the window is still shown.
    if (!VerificaNonSalvato())
        return;
    QDialog::reject();
}

// ---- Commands -----------------------------------------------------------------------------------------------------
// The menu's and toolbar's commands are OggettiDesigner's (objects), FileDesigner's (files, test print)
// and EsportazioneCodice's (code export), over this window as their PaginaDesigner.

void FrmCreaModulo::mnuLabelEdit_Click()
{
    comandiOggetti_->EditLabel();
}
void FrmCreaModulo::mnuLabelImpFont_Click()
{
    comandiOggetti_->ImpostaFont();
}
void FrmCreaModulo::mnuImpBordo_Click()
{
    comandiOggetti_->ImpostaBordo();
}
void FrmCreaModulo::mnuImpLinea_Click(int stile)
{
    comandiOggetti_->SetStile(stile);
}
void FrmCreaModulo::mnuImpColore_Click()
{
    comandiOggetti_->ImpostaColore();
}
void FrmCreaModulo::mnuAllineaTop_Click()
{
    comandiOggetti_->AllineaTop();
}
void FrmCreaModulo::mnuAllineaLeft_Click()
{
    comandiOggetti_->AllineaLeft();
}
void FrmCreaModulo::mnuNormHeight_Click()
{
    comandiOggetti_->AllineaHeight();
}
void FrmCreaModulo::mnuNormWidth_Click()
{
    comandiOggetti_->AllineaWidth();
}
void FrmCreaModulo::mnuCopia_Click()
{
    comandiOggetti_->CopiaOggetti();
}
void FrmCreaModulo::mnuIncolla_Click()
{
    comandiOggetti_->IncollaOggetti();
}
void FrmCreaModulo::mnuElimina_Click()
{
    comandiOggetti_->EliminaOggetti();
}
void FrmCreaModulo::tlbApri_Click()
{
    comandiFile_->ApriFileRpt();
}
void FrmCreaModulo::tlbNew_Click()
{
    comandiFile_->New();
}
void FrmCreaModulo::tlbSalva_Click()
{
    comandiFile_->Salva();
}
void FrmCreaModulo::tlbSalvaConNome_Click()
{
    comandiFile_->SalvaConNome();
}
void FrmCreaModulo::tlbAddShape_Click(int nTipo)
{
    comandiOggetti_->AddShape(nTipo);
}
void FrmCreaModulo::tlbCasellatura_Click()
{
    comandiOggetti_->InserisciFormaCaselle(40, 5, 7);
}
void FrmCreaModulo::tlbExpCode_Click()
{
    esportazione_->ExpCode();
}
void FrmCreaModulo::tlbStampa_Click()
{
    comandiFile_->StampaRpt();
}

bool FrmCreaModulo::OggettiCopiatiPresenti() const
{
    return comandiOggetti_->IncollaDisponibile();
}

bool FrmCreaModulo::VerificaNonSalvato()
{
    return comandiFile_->VerificaNonSalvato();
}

// ---- Opening from the engine ------------------------------------------------------------------------------------------

void ApriCreaModulo(LumoPrint& motore)
{
    // The window's parent is the active modal widget if there is one, else the active window, so
    // it opens over whatever the user is working in.
    QWidget* padre = QApplication::activeModalWidget();
    if (!padre)
        padre = QApplication::activeWindow();
    FrmCreaModulo finestra(padre);
    // Init must run before exec, because the printer commands and the margins need the engine.
    finestra.Init(motore);
    ApriMassimizzata(finestra);
    // exec blocks until the window closes. The window lives on the stack, so its destructor runs
    // when this function returns.
    finestra.exec();
}
