#include "FinestreCollegate.h"

#include "FrmAbout.h"
#include "FrmDataProduzione.h"
#include "FrmMain.h"
#include "FrmOptions.h"
#include "FrmPwd.h"
#include "brands/FrmBrand0.h"
#include "brands/FrmBrand1.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "products/FrmProdo0.h"
#include "products/FrmProdo1.h"
#include "reprint/FrmRistampa.h"
#include "reprint/FrmSSCC0.h"
#include "Versione.h"
#include "labels/StampaEtichette.h"
#include "platform/UserSettings.h"

bool FinestreMenuCollegate::passwordAccettata(QWidget* owner)
{
    return FrmPwd::PasswordAccettata(owner);
}

void FinestreMenuCollegate::manutenzioneBrand(QWidget* owner)
{
    FrmBrand0 griglia(owner, &FrmBrand1::Apri);
    griglia.exec();
}

void FinestreMenuCollegate::manutenzioneProdotti(QWidget* owner)
{
    FrmProdo0 griglia(owner, &FrmProdo1::Apri, Passaggio().TipoManutenzione);
    griglia.exec();
}

void FinestreMenuCollegate::proprieta(QWidget* owner)
{
    FrmOptions::Apri(owner);
}

void FinestreMenuCollegate::dataProduzione(QWidget* owner)
{
    auto* principale = qobject_cast<FrmMain*>(owner);
    if (!principale)
        return;
    if (const auto scelta = FrmDataProduzione::ChiediPerMain(principale, principale->dataProduzione()))
        principale->impostaDataProduzione(scelta->data, scelta->giornoAnno);
}

void FinestreMenuCollegate::ristampa(QWidget* owner)
{
    StampaMotore stampa;
    FrmRistampa modulo(
        {VersioneCompleta(), &stampa},
        [owner](QWidget* ristampa) {
            FrmSSCC0 archivio(ristampa, owner);
            archivio.apri();
        },
        owner);
    modulo.exec();
}

void FinestreMenuCollegate::informazioni(QWidget* owner)
{
    FrmAbout::Mostra(owner);
}
