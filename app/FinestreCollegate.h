#pragma once
// The windows that the main window opens. The main window reaches them only through these interfaces,
// so each window plugs in where it is built and tests plug in a recording stand-in.

#include <QString>

class QWidget;

// The print form. `owner` is the main window, from which the form reads the working production date;
// the form is shown modally and the call returns when it has closed. The code is the text of the main
// window's hand-over field fldBarCode.
class ApriModuloStampa
{
public:
    virtual ~ApriModuloStampa() = default;
    virtual void apri(QWidget* owner, const QString& codice) = 0;

    // Called once the main window has been up for a moment: readies what the form's first opening
    // would otherwise pay for (its style, fonts and glyphs), so that the first scan of a session opens
    // the form as fast as the next ones.
    virtual void preriscalda() {}
};

// The windows of the main window's menu: each is shown modally, owned by `owner`, and the call returns
// when it has closed.
class FinestreMenu
{
public:
    virtual ~FinestreMenu() = default;

    // The maintenance password guard: true when the command may open its window (no password set,
    // or the prompt accepted it).
    virtual bool passwordAccettata(QWidget* owner) = 0;

    virtual void manutenzioneBrand(QWidget* owner) = 0;    // frmBrand0, TipoManutenzione "Brand"
    virtual void manutenzioneProdotti(QWidget* owner) = 0; // frmProdo0, TipoManutenzione "Prodotti"
    virtual void proprieta(QWidget* owner) = 0;            // frmOptions
    virtual void dataProduzione(QWidget* owner) = 0;       // frmData, changing the main window's date
    virtual void ristampa(QWidget* owner) = 0;             // frmRistampa
    virtual void informazioni(QWidget* owner) = 0;         // frmAbout
};

// The menu's windows as the station opens them: the production-date dialog, the product and brand grids,
// the reprint form, the properties dialog, the password prompt and the about box.
class FinestreMenuCollegate : public FinestreMenu
{
public:
    // No password set: the command opens at once; otherwise the prompt frmPwd decides.
    bool passwordAccettata(QWidget* owner) override;
    void manutenzioneBrand(QWidget* owner) override;
    void manutenzioneProdotti(QWidget* owner) override;
    void proprieta(QWidget* owner) override;
    void dataProduzione(QWidget* owner) override;
    void ristampa(QWidget* owner) override;
    void informazioni(QWidget* owner) override;
};
