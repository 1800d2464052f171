#pragma once
// The print preview window F_Anteprima ("Anteprima di Stampa"): opened modally by the engine's EndDoc in
// preview mode, it shows the recorded pages one at a time on the page surface (its rulers collapsed),
// pages through them, deletes pages, prints the current page or a choice of pages, changes zoom and
// printer, resets the offsets and lays a grid under the page. Its decisions are LogicaAnteprima's; the
// printer switch is ClsImpostaPrinter's.

#include "LogicaAnteprima.h"
#include "print/ClsImpostaPrinter.h"

#include <QDialog>
#include <QHash>
#include <memory>

class LumoPrint;
class PaginaConRighelli;
class Superficie;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

class FrmAnteprima : public QDialog, public ProprietarioStampante
{
    Q_OBJECT

public:
    static inline const QString Titolo = QStringLiteral("Anteprima di Stampa");

    explicit FrmAnteprima(QWidget* parent = nullptr);
    ~FrmAnteprima() override;

    // ---- Start, as the engine's EndDoc runs it: Init, the page picture as target, ShowFirstPage, exec ----
    void Init(LumoPrint& cLumo);
    Superficie& PicPrinter();
    void ShowFirstPage();

    // ---- Commands ----------------------------------------------------------------------------------------
    // A toolbar button by its key ("Prima", "Indietro", "Avanti", "Ultima", "Stampa", "Elimina", "Griglia",
    // "Margini", "Adatta", "Zoom", "ShowPrinter", "close"), and an entry of the "Stampa" drop-down (1, 2).
    void ButtonClick(const QString& chiave);
    void ButtonMenuClick(int voce);
    void VisualizzaPagina();
    void AbilitaPulsanti();
    void GestioneZoom();
    void SelezionaZoom100();
    void AdattaDimensPagina();
    void StampaConSelezione();
    void GestImpostaPrinter();

    // ---- ProprietarioStampante ------------------------------------------------------------------------------
    QString TestoListaStampanti() const override;
    QString Caption() const override { return windowTitle(); }
    void ReimpostaPrinter() override;

    LogicaAnteprima& logica() { return *logica_; }
    PaginaConRighelli& superficie() { return *superficie_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The window is built in the steps below, top to bottom; the status bar closes it.
    QToolBar* creaToolbar();             // the buttons, the page number, the zoom and printer lists
    void creaNumeroPagina();             // TxtPag, between Indietro and Avanti
    void creaMenuStampa();               // Stampa's drop-down: the current page or a choice of pages
    void creaListe();                    // CmbZoom and CmbPrinter
    PaginaConRighelli* creaSuperficie(); // the page, dragged by its offsets

    QToolButton* pulsante(const QString& chiave) const { return pulsanti_.value(chiave); }
    void aggiornaStampabile();
    void pannello(int numero, const QString& testo);

    LumoPrint* motore_ = nullptr;
    std::unique_ptr<LogicaAnteprima> logica_;
    std::unique_ptr<ClsImpostaPrinter> impostaPrinter_;
    bool caricamentoZoom_ = false;
    QToolBar* toolbar_;
    QHash<QString, QToolButton*> pulsanti_;
    QLineEdit* txtPag_;
    QComboBox* cmbZoom_;
    QComboBox* cmbPrinter_;
    QLabel* pannelli_[6];
    PaginaConRighelli* superficie_;
};
