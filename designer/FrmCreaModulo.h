#pragma once
// The layout designer window F_CreaModulo ("Utility di creazione moduli"): the printer's page at full size
// on the page surface with its rulers, offset guides and grid, the toolbar with the printer list, the
// status bar and the help panel of placeholders. The print engine opens it modally
// (ShellUtilityCreazModuli, see ApriCreaModulo) with the sample label data of init.set's [test].
//
// The window is thin: the pointer's hand work (selection, moving, resizing in whole millimetres) is
// ManoDesigner's, the status texts and the offset shift are LogicaCreaModulo's, the printer switch is
// ClsImpostaPrinter's. The commands of the object menu and of the toolbar that belong to the layout's
// editing (align, copy, paste, new objects, files, test print, code export) are reached through the
// PaginaDesigner interface; the window only gives each one a slot.

#include "LogicaCreaModulo.h"
#include "PaginaDesigner.h"
#include "print/ClsImpostaPrinter.h"

#include <QDialog>
#include <QHash>
#include <QMap>

#include <functional>
#include <memory>

class LbShape;
class LumoPrint;
class PaginaConRighelli;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;

class EsportazioneCodice;
class FileDesigner;
class OggettiDesigner;

class FrmCreaModulo : public QDialog, public PaginaDesigner, public ProprietarioStampante
{
    Q_OBJECT

public:
    static inline const QString Titolo = QStringLiteral("Utility di creazione moduli");

    // The window's Load: the help text codvar.txt from the program folder (a missing one is reported and
    // leaves the panel empty), the sample label data from init.set's [test], the label printer made current.
    explicit FrmCreaModulo(QWidget* parent = nullptr);
    ~FrmCreaModulo() override;

    // Keeps the engine, takes its colours, fills the printer list, lays the window out.
    void Init(LumoPrint& cLumo);

    // ---- Page surface ---------------------------------------------------------------------------------------
    void LayOut();
    void ImpostaPosBasePicPrinter();
    void GestioneLimitiScroll();
    void AggiornaStatusBar();
    void DisegnaGriglia();
    void RimuoviGriglia();
    qint32 OffsetX() const;
    qint32 OffsetY() const;
    void SpostaOggettiByOffset(qint16 nVerso);

    // ---- Toolbar --------------------------------------------------------------------------------------------
    // A button by its key (Part of the toolbar's table: "Apri", "New", "Salva", "Quadrato", ... "ShowPrinter"),
    // and an item of a button's drop-down menu (button 3 item 1 "Salva con nome", 13/1 "Casellatura per testo").
    void ButtonClick(const QString& chiave);
    void ButtonMenuClick(int pulsante, int voce);

    // ---- Printer ----------------------------------------------------------------------------------------------
    void SelezionaPrinter();
    void GestImpostaPrinter();

    // ---- PaginaDesigner -------------------------------------------------------------------------------------
    LbShape* LbShape1(int indice) const override;
    QList<int> IndiciLbShape1() const override;
    LbShape* CaricaLbShape1() override;
    void ScaricaLbShape1(int indice) override;
    void ScaricaObj() override;
    QWidget* PicPrinter() const override;
    LbShape* ObjMenu() const override;
    bool Modificato() const override;
    void ImpostaModificato(bool modificato) override;
    QString FileModuloCorrente() const override { return fileModuloCorrente_; }
    void ImpostaFileModuloCorrente(const QString& percorso) override { fileModuloCorrente_ = percorso; }
    void ImpostaCaption(const QString& caption) override { setWindowTitle(caption); }
    QPoint ValoriScroll() const override;
    AreaPagina Area() const override;
    TestataModulo TestataStampante() const override;
    void ImpostaStampante(const TestataModulo& testata) override;
    void ReimpostaPrinter() override;
    LumoPrint& Motore() override { return *motore_; }
    const DatiEtichetta& DatiProva() const override { return datiProva_; }
    DialoghiDesigner& Dialoghi() override { return *dialoghi_; }

    // ---- ProprietarioStampante --------------------------------------------------------------------------------
    QString TestoListaStampanti() const override;
    QString Caption() const override { return windowTitle(); }

    // ---- For tests and the integration ------------------------------------------------------------------------
    PaginaConRighelli& superficie() { return *superficie_; }
    LbShape& shpEvid() { return *shpEvid_; }
    QString pannello(int numero) const;
    QAction* voceMenu(const QString& nome) const { return vociMenu_.value(nome); }
    QToolButton* pulsante(const QString& chiave) const { return pulsanti_.value(chiave); }
    void setDialoghi(DialoghiDesigner* dialoghi) { dialoghi_ = dialoghi; }
    // How the menu pops up at a screen point; the default runs it modally. Tests record instead.
    std::function<void(QMenu&, QPoint)> mostraMenu;

public Q_SLOTS:
    // Every way out of the window (the close box, Escape, a close by program) comes here, and a modified
    // layout is dropped only once the operator has agreed (VerificaNonSalvato): QDialog's Escape hides
    // the window through reject() without any close event.
    void reject() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private Q_SLOTS:
    // ---- The menu's and toolbar's commands, each handed to the designer's commands --------------------------
    void mnuLabelEdit_Click();
    void mnuLabelImpFont_Click();
    void mnuImpBordo_Click();
    void mnuImpLinea_Click(int stile);
    void mnuImpColore_Click();
    void mnuAllineaTop_Click();
    void mnuAllineaLeft_Click();
    void mnuNormHeight_Click();
    void mnuNormWidth_Click();
    void mnuCopia_Click();
    void mnuIncolla_Click();
    void mnuElimina_Click();
    void tlbApri_Click();
    void tlbNew_Click();
    void tlbSalva_Click();
    void tlbSalvaConNome_Click();
    void tlbAddShape_Click(int nTipo);
    void tlbCasellatura_Click();
    void tlbExpCode_Click();
    void tlbStampa_Click();

private:
    // Hooks with an answer: whether the copy set holds objects (the paste item), and whether the layout
    // may be dropped when the window closes.
    bool OggettiCopiatiPresenti() const;
    bool VerificaNonSalvato();

    // The window is built in the steps below: the toolbar, the page and the status bar top to bottom,
    // the help button and panel over them, the object menu, then the objects and the help text.
    void costruisciToolbar();
    void costruisciSuperficie(); // the page with rulers, its offsets dragged, the mouse on it watched
    void costruisciAiuto();      // cmdHelp and the help panel it shows and hides
    void costruisciMenu();
    void costruisciOggetti(); // the hand, the template, the commands and the band
    void caricaAiuto();       // codvar.txt into the help panel
    void collegaOggetto(LbShape* oggetto);
    void apriMenu(const VociMenu& voci);
    void mostraBanda();
    void aggiornaStampabile();
    void scriviPannello(int numero, const QString& testo);
    void posizionaAiuto();

    LumoPrint* motore_ = nullptr;
    std::unique_ptr<ClsImpostaPrinter> impostaPrinter_;
    std::unique_ptr<ManoDesigner> mano_;
    DialoghiDesigner* dialoghi_ = nullptr;
    std::unique_ptr<DialoghiDesigner> dialoghiPropri_;
    // The commands, made once the template is loaded; they live as the window does.
    std::unique_ptr<OggettiDesigner> comandiOggetti_;
    std::unique_ptr<FileDesigner> comandiFile_;
    std::unique_ptr<EsportazioneCodice> esportazione_;
    DatiEtichetta datiProva_;
    QString fileModuloCorrente_;
    TestataModulo paginaMostrata_; // the printer's page as the page surface was last laid out

    QToolBar* toolbar_ = nullptr;
    QHash<QString, QToolButton*> pulsanti_;
    QComboBox* cmbPrinter_ = nullptr;
    PaginaConRighelli* superficie_ = nullptr;
    QLabel* pannelli_[5] = {};
    QPushButton* cmdHelp_ = nullptr;
    QPlainTextEdit* txtRiga_ = nullptr;
    QMenu* mnu_ = nullptr;
    QMenu* mnuImpStile_ = nullptr;
    QHash<QString, QAction*> vociMenu_;
    QMap<int, LbShape*> oggetti_; // LbShape1, element 0 the template
    LbShape* shpEvid_ = nullptr;
};

// What ShellUtilityCreazModuli runs (LumoPrint::ImpostaFinestraDesigner): the window loaded, Init with the
// engine, shown maximised and modal; returns when it has closed.
void ApriCreaModulo(LumoPrint& motore);
