#include "StampaCollegata.h"

#include "FrmDataProduzione.h"
#include "FrmMain.h"
#include "OrologioMain.h"
#include "Versione.h"
#include "labels/FrmStampa.h"
#include "platform/Clock.h"

#include <QPointer>

void ModuloStampaCollegato::apri(QWidget* owner, const QString& codice)
{
    QPointer<FrmMain> principale = qobject_cast<FrmMain*>(owner);
    LogicaStampa::Ambiente ambiente;
    ambiente.versione = VersioneCompleta();
    ambiente.dataProduzioneMain = [principale] {
        return principale ? principale->dataProduzione() : OrologioMain::TestoData(platform::Clock::today());
    };
    ambiente.prossimoPallet = [principale](int seriale) {
        if (principale)
            principale->impostaNumeroPallet(QString::number(seriale));
    };
    ambiente.stampa = &stampa_;
    FrmStampa modulo(std::move(ambiente), &FrmDataProduzione::ChiediPerModuloStampa);
    modulo.apri(codice);
}
