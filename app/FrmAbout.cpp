#include "FrmAbout.h"

#include "platform/ui/DialogoFisso.h"
#include "Logo.h"
#include "model/Impostazioni.h"
#include "model/Testo.h"
#include "platform/ui/Pulsanti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TestiInformazioni TestiInformazioni::Da(const InfoVersione& v)
{
    return {
        TitoloApplicazione.toUpper(),
        QStringLiteral("Versione ") + FormatoZeri(v.Major, 2) + QLatin1Char('.') + FormatoZeri(v.Minor, 2)
            + QLatin1Char('.') + FormatoZeri(v.Revision, 2),
        QStringLiteral("Programma prodotto da\n") + v.Azienda,
    };
}

FrmAbout::FrmAbout(QWidget* owner)
    : QDialog(owner, FlagDialogoFisso)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Informazioni sul programma"));
    const TestiInformazioni testi = TestiInformazioni::Da(Versione());

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(LogoProdotto(QSize(150, 65)));
    auto* lblTitle = new QLabel(testi.lblTitle, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(platform::CarattereModulo(18, true));
    auto* lblVersion = new QLabel(testi.lblVersion, this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto* lblDescription = new QLabel(testi.lblDescription, this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));

    // Chiudi is pressed by Enter as well as by Esc.
    auto* cmdOK = platform::Pulsante(this, QStringLiteral("cmdOK"), QStringLiteral("&Chiudi"),
                                     QStringLiteral("Premere per tornare alla videata principale"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* g = new QGridLayout(this);
    g->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    g->addWidget(lblTitle, 0, 1);
    g->addWidget(lblVersion, 1, 1);
    g->addWidget(lblDescription, 2, 1, Qt::AlignTop);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    g->addLayout(pulsanti, 3, 0, 1, 2);
    g->setColumnMinimumWidth(1, 220);
    setFixedSize(sizeHint());
}

void FrmAbout::Mostra(QWidget* owner)
{
    FrmAbout d(owner);
    d.exec();
}

void FrmAbout::showEvent(QShowEvent* e)
{
    CentraSulloSchermo(this);
    QDialog::showEvent(e);
}
