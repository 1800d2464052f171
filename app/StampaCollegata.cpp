#include "StampaCollegata.h"

#include "FrmDataProduzione.h"
#include "FrmMain.h"
#include "OrologioMain.h"
#include "Versione.h"
#include "labels/FrmStampa.h"
#include "platform/Clock.h"

#include <QImage>
#include <QLineEdit>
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

void ModuloStampaCollegato::preriscalda()
{
    // The form drawn once into an image, never shown and with no engine: nothing is read or printed.
    // Its boxes hold digits and letters so that their bold glyphs are ready too.
    LogicaStampa::Ambiente ambiente;
    ambiente.versione = VersioneCompleta();
    FrmStampa modulo(std::move(ambiente), {});
    for (QLineEdit* casella : modulo.findChildren<QLineEdit*>())
        casella->setText(QStringLiteral("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"));
    modulo.ensurePolished();
    modulo.adjustSize();
    QImage immagine(modulo.size(), QImage::Format_ARGB32_Premultiplied);
    modulo.render(&immagine);
}
