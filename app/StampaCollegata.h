#pragma once
// The print form as the main window opens it: frmStampa on the shared print engine, reading the main
// window's working production date, writing the next pallet number into its status bar, and opening
// the production-date dialog from its "&Data" button.

#include "FinestreCollegate.h"
#include "labels/StampaEtichette.h"

#include <QObject>
#include <QPointer>

#include <memory>

class FrmMain;
class FrmStampa;

class ModuloStampaCollegato : public ApriModuloStampa
{
public:
    // How long after a form has closed the next one is made ahead: at once, when the event loop next
    // runs, so that it is ready before the next scan can arrive and never built while one is read.
    static constexpr int PreparazioneMs = 0;

    ModuloStampaCollegato();
    ~ModuloStampaCollegato() override;

    // `owner` is the main window (FrmMain); the form itself is shown without an owner.
    void apri(QWidget* owner, const QString& codice) override;
    // Readies the form's style, fonts and glyphs, and makes the first form ahead.
    void preriscalda() override;

    // Whether a form is made and waiting for the next scan.
    bool moduloPronto() const { return pronto_ != nullptr; }

private:
    std::unique_ptr<FrmStampa> nuovoModulo();
    void preparaProssimo();

    StampaMotore stampa_;
    // The main window of the form being opened: what a form made ahead reads when it is opened.
    QPointer<FrmMain> principale_;
    // The next form, made while the station waits for a scan: a scan then only fills and shows it.
    std::unique_ptr<FrmStampa> pronto_;
    QObject contesto_; // the timers that make the next form end with this
};
