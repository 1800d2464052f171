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

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void FinestreProvvisorie::MostraProvvisoria(QWidget* owner, const QString& nomeOggetto, const QString& titolo,
                                            const QString& testo)
{
    QDialog d(owner);
    d.setObjectName(nomeOggetto);
    d.setWindowTitle(titolo);
    auto* layout = new QVBoxLayout(&d);
    auto* etichetta = new QLabel(testo.isEmpty() ? titolo : testo, &d);
    etichetta->setObjectName(QStringLiteral("lblProvvisoria"));
    layout->addWidget(etichetta);
    auto* pulsanti = new QDialogButtonBox(&d);
    QPushButton* chiudi = pulsanti->addButton(QStringLiteral("&Chiudi"), QDialogButtonBox::RejectRole);
    chiudi->setObjectName(QStringLiteral("cmdChiudi"));
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    layout->addWidget(pulsanti);
    d.resize(360, 120);
    d.exec();
}

void FinestreProvvisorie::apri(QWidget* owner, const QString& codice)
{
    Q_UNUSED(owner);
    // The print form is shown without an owner.
    MostraProvvisoria(nullptr, QStringLiteral("frmStampa"), QStringLiteral("Stampa"),
                      QStringLiteral("Prodotto: ") + codice);
}

bool FinestreProvvisorie::passwordAccettata(QWidget* owner)
{
    return FrmPwd::PasswordAccettata(owner);
}

void FinestreProvvisorie::manutenzioneBrand(QWidget* owner)
{
    FrmBrand0 griglia(owner, &FrmBrand1::Apri);
    griglia.exec();
}

void FinestreProvvisorie::manutenzioneProdotti(QWidget* owner)
{
    FrmProdo0 griglia(owner, &FrmProdo1::Apri, Stato().TipoManutenzione);
    griglia.exec();
}

void FinestreProvvisorie::proprieta(QWidget* owner)
{
    FrmOptions::Apri(owner);
}

void FinestreProvvisorie::dataProduzione(QWidget* owner)
{
    auto* principale = qobject_cast<FrmMain*>(owner);
    if (!principale)
        return;
    if (const auto scelta = FrmDataProduzione::ChiediPerMain(principale, principale->dataProduzione()))
        principale->impostaDataProduzione(scelta->data, scelta->giornoAnno);
}

void FinestreProvvisorie::ristampa(QWidget* owner)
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

void FinestreProvvisorie::informazioni(QWidget* owner)
{
    FrmAbout::Mostra(owner);
}
