#pragma once
// The print form as the main window opens it: frmStampa on the shared print engine, reading the main
// window's working production date, writing the next pallet number into its status bar, and opening
// the production-date dialog from its "&Data" button.

#include "FinestreCollegate.h"
#include "labels/StampaEtichette.h"

class ModuloStampaCollegato : public ApriModuloStampa
{
public:
    // `owner` is the main window (FrmMain); the form itself is shown without an owner.
    void apri(QWidget* owner, const QString& codice) override;
    void preriscalda() override;

private:
    StampaMotore stampa_;
};
