#include "FrmDataProduzione.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/Pulsanti.h"

#include "Versione.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmDataProduzione::FrmDataProduzione(DataProduzione::Uso uso, const QString& dataMain, QWidget* owner)
    : QDialog(owner, FlagDialogoFisso)
    , logica_(uso, dataMain, VersioneCompleta())
{
    setObjectName(QStringLiteral("frmData"));
    setWindowTitle(logica_.titolo());

    auto* cornice = new QGroupBox(QStringLiteral("Imposta Data"), this);
    cornice->setObjectName(QStringLiteral("fraData"));
    auto* g = new QGridLayout(cornice);
    auto* lblData = new QLabel(QStringLiteral("Data di Produzione GG/MM/AAAA"), cornice);
    lblData->setObjectName(QStringLiteral("lblData"));
    txtData = new QLineEdit(cornice);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* lblDataJ = new QLabel(QStringLiteral("Data di Produzione JJJ/AA"), cornice);
    lblDataJ->setObjectName(QStringLiteral("lblDataJ"));
    txtDataJ = new QLineEdit(cornice);
    txtDataJ->setObjectName(QStringLiteral("txtDataJ"));
    txtDataJ->setInputMask(QStringLiteral("999/99;_"));
    cmdOggi = platform::Pulsante(cornice, QStringLiteral("cmdOggi"), logica_.captionOggi(),
                                 QStringLiteral("Premere per riportare la data a quella di oggi"));
    g->addWidget(lblData, 0, 0);
    g->addWidget(txtData, 1, 0);
    g->addWidget(lblDataJ, 2, 0);
    g->addWidget(txtDataJ, 3, 0);
    g->addWidget(cmdOggi, 0, 1, 4, 1);

    cmdOK = platform::Pulsante(this, QStringLiteral("cmdOK"), QStringLiteral("&Ok"),
                               QStringLiteral("Premere per confermare la data immessa"));
    cmdAnnulla = platform::Pulsante(
        this, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"),
        QStringLiteral("Premere per tornare alla videata precedente senza eseguire aggiornamenti"));
    chkTemp = new QCheckBox(this);
    chkTemp->setObjectName(QStringLiteral("chkTemp"));
    chkTemp->setChecked(logica_.chkTemp() == 1);
    chkTemp->hide();

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    auto* v = new QVBoxLayout(this);
    v->addWidget(cornice);
    v->addLayout(pulsanti);
    v->addWidget(chkTemp);

    // Each check may show a message box: it runs once the focus change is over, and OK waits for it.
    sorveglianza_ = new platform::CaselleModulo(this);
    sorveglianza_->controlla(txtData, [this] { return esci(true); });
    sorveglianza_->controlla(txtDataJ, [this] { return esci(false); });
    // Reaching the Oggi button (by Tab too) resets both boxes to today.
    sorveglianza_->allEntrata(cmdOggi, [this] { oggi(); });
    connect(cmdOggi, &QPushButton::clicked, this, &FrmDataProduzione::oggi);
    sorveglianza_->comando(cmdOK, [this] { conferma(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // Tab goes from the boxes to OK before it reaches "Oggi", which puts today back into the boxes.
    setTabOrder(txtData, txtDataJ);
    setTabOrder(txtDataJ, cmdOK);
    setTabOrder(cmdOK, cmdAnnulla);
    setTabOrder(cmdAnnulla, cmdOggi);
    mostra();
    setFixedSize(sizeHint());
}

void FrmDataProduzione::showEvent(QShowEvent* e)
{
    CentraSulloSchermo(this);
    QDialog::showEvent(e);
}

std::optional<RisultatoDataProduzione> FrmDataProduzione::ChiediPerMain(QWidget* owner, const QString& dataMain)
{
    FrmDataProduzione d(DataProduzione::Uso::Main, dataMain, owner);
    d.exec();
    return d.risultato();
}

std::optional<QString> FrmDataProduzione::ChiediPerModuloStampa(QWidget* owner, const QString& dataMain)
{
    FrmDataProduzione d(DataProduzione::Uso::ModuloStampa, dataMain, owner);
    d.exec();
    if (!d.risultato())
        return std::nullopt;
    return d.risultato()->data;
}

void FrmDataProduzione::mostra()
{
    txtData->setText(logica_.txtData);
    txtDataJ->setText(logica_.txtDataJ);
}

void FrmDataProduzione::leggi()
{
    logica_.txtData = txtData->displayText();
    logica_.txtDataJ = txtDataJ->displayText();
}

void FrmDataProduzione::applicaFuoco()
{
    sorveglianza_->daiFuoco(logica_.fuoco);
}

void FrmDataProduzione::oggi()
{
    logica_.oggi();
    mostra();
    applicaFuoco();
}

bool FrmDataProduzione::esci(bool data)
{
    leggi();
    const bool accettata = data ? logica_.esciData() : logica_.esciGiorno();
    mostra();
    return accettata;
}

void FrmDataProduzione::conferma()
{
    leggi();
    risultato_ = logica_.ok();
    mostra();
    if (risultato_) {
        accept();
        return;
    }
    applicaFuoco();
}
