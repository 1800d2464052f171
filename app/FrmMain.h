#pragma once
// The operator's main window: the product grid, the search box for typed and scanned codes, the three
// large buttons, the working production date with the time, the status bar with the next pallet
// number, version, date, day of the year and clock, and the menus that open every other window.
// Its logic lives in OrologioMain (clock and production date), ModelloProdotti (the list and its columns,
// shown by the browse grid GrigliaSfoglia) and RicercaProdotti (classification and GTIN look-up).

#include "DisposizioneMain.h"
#include "ModelloProdotti.h"
#include "OrologioMain.h"
#include "RicercaProdotti.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class ApriModuloStampa;
class FinestreMenu;
class GrigliaSfoglia;
class IstanzaUnica;
class QAction;
class QLabel;
class QLineEdit;
class QToolButton;
class PuliziaAvvio;
class QTimer;

namespace platform {
class CaselleModulo;
class IdleWalTruncator;
} // namespace platform

class FrmMain : public QMainWindow
{
    Q_OBJECT

public:
    // `istanza`: the single-instance lock the splash took (nothing: no check).
    FrmMain(ApriModuloStampa& stampa, FinestreMenu& finestre, IstanzaUnica* istanza = nullptr,
            QWidget* parent = nullptr);
    ~FrmMain() override;

    // The load: settings, captions and status texts, today's production date, archive upkeep, product
    // list. False when the program must end (settings missing, another copy running): the message has
    // been shown and nothing is shown. A second call does nothing.
    bool carica();
    // A step the load runs once the settings are found and before anything opens the databases (the
    // program's: a first start's example data). A start refused for missing settings writes nothing.
    void impostaPreparazioneDati(std::function<void()> prepara) { preparazioneDati_ = std::move(prepara); }

    // ---- what other windows read and write
    // The working production date "dd/mm/yyyy" (txtDataProd), read by the print form.
    QString dataProduzione() const;
    // The production-date dialog's OK in the main window's use: date and day of the year (its first
    // three characters are shown). Blue (following today) when the date is today, red (fixed) otherwise.
    void impostaDataProduzione(const QString& data, const QString& giornoAnno);
    // Status panel 1: "Numero prossimo pallet : " and the number as six digits.
    void impostaNumeroPallet(const QString& numero);
    static QString TestoNumeroPallet(const QString& numero);

    // The quit command ("&Fine sessione", "&Esci").
    void fineSessione();

    // ---- the plain logic, for the windows built on this one and for tests
    ModelloProdotti& elenco() { return elenco_; }
    RicercaProdotti& ricerca() { return ricerca_; }
    // The start-up purge's slices, run once the window has shown.
    PuliziaAvvio& puliziaAvvio() { return *pulizia_; }

    // One clock tick (Timer1 calls it every 500 ms).
    void tickOrologio();

Q_SIGNALS:
    // The main window has unloaded: the program ends.
    void programmaTerminato();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::function<void()> preparazioneDati_;
    // creaControlli makes the grid, the steps below (in the order the controls are made), the logo and the
    // hidden fields, and sets the Tab order.
    void creaControlli();
    void creaPulsanti(QWidget* centro);       // cmdFindProd, cmdFindAll, cmdFine
    void creaRicerca(QWidget* centro);        // Picture3: the search box, watched, and what its keys do
    void creaDataProduzione(QWidget* centro); // Picture2: production date, time and Julian day
    void creaMenu();
    void creaBarraStato();
    void disponi();
    void attivazione();
    void leggiElencoMancato();
    void mostraDataProduzione();

    void cercaCodice();
    void consegna(const QString& codice);
    void pulisciCodiceLungo();
    void tuttiProdotti();
    void consegnaRiga(int riga);
    void rieseguiDopoConsegna();
    void comandoProtetto(const QString& tipoManutenzione, void (FinestreMenu::*apri)(QWidget*));
    void riportaErrore(const QString& descrizione);
    void scarica();

    ApriModuloStampa& stampa_;
    FinestreMenu& finestre_;
    IstanzaUnica* istanza_;

    OrologioMain orologio_;
    ModelloProdotti elenco_;
    RicercaProdotti ricerca_;
    PostoFinestra posto_;

    bool caricata_ = false;        // MainCaricato
    bool elencoMancato_ = false;   // the load could not read the product list
    bool chiusuraInCorso_ = false; // ChiusuraInCorso

    // Controls, named as the operator's manual names them. The grid (DataGrid1, its caption bar and the
    // width box ColWidth) is the browse grid's own.
    GrigliaSfoglia* griglia_ = nullptr;
    platform::CaselleModulo* sorveglianza_ = nullptr;
    QToolButton* cmdFindProd = nullptr;
    QToolButton* cmdFindAll = nullptr;
    QToolButton* cmdFine = nullptr;
    QWidget* Picture3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtCodice = nullptr;
    QWidget* Picture2 = nullptr;
    QLabel* lblData = nullptr;
    QLineEdit* txtDataProd = nullptr;
    QLineEdit* txtOraProd = nullptr;
    QLineEdit* txtDataJul = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* fldBarCode = nullptr;
    QLineEdit* txtOra = nullptr;
    QLineEdit* txtData2 = nullptr;
    QTimer* Timer1 = nullptr;
    PuliziaAvvio* pulizia_ = nullptr;
    QList<QLabel*> pannelli_; // StatusBar1 panels 1 to 5
    // The databases' journals cut to nothing whenever the station's writes pause, from the load on.
    std::unique_ptr<platform::IdleWalTruncator> giornali_;
};
