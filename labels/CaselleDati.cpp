#include "CaselleDati.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

QLabel* CaselleDati::etichetta(QWidget* parent, const QString& nome, const QString& testo)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(nome);
    etichette.insert(nome, l);
    return l;
}

void CaselleDati::mostraTesti(const CampiStampa& c, const std::function<const QString*(const QString&)>& campo) const
{
    for (auto it = caselle.constBegin(); it != caselle.constEnd(); ++it) {
        if (const QString* testo = campo(it.key()); testo && it.value()->text() != *testo) {
            const QSignalBlocker blocco(it.value());
            it.value()->setText(*testo);
        }
    }
    etichette.value(QStringLiteral("txtDBrand"))->setText(c.txtDBrand);
    etichette.value(QStringLiteral("txtPezziPallet"))->setText(c.txtPezziPallet);
}

void CaselleDati::mostraFacoltativi(const CampiStampa& c, DidascaliaDisp regola) const
{
    auto coppia = [&](const QString& casella, const QString& etichetta, bool visibile) {
        caselle.value(casella)->setVisible(visibile);
        etichette.value(etichetta)->setVisible(visibile);
    };
    coppia(QStringLiteral("txtStrati"), QStringLiteral("lblStrati"), c.visStrati);
    coppia(QStringLiteral("txtVariante"), QStringLiteral("lblVariante"), c.visVariante);
    coppia(QStringLiteral("txtPesoN"), QStringLiteral("lblPesoN"), c.visPesoN);
    coppia(QStringLiteral("txtPesoL"), QStringLiteral("lblPesoL"), c.visPesoL);
    coppia(QStringLiteral("txtVolume"), QStringLiteral("lblVolume"), c.visVolume);
    for (std::size_t i = 0; i < 3; ++i) {
        caselle.value(QStringLiteral("txtAgg_%1").arg(i))->setVisible(c.visAgg[i]);
        QLabel* l = etichette.value(QStringLiteral("lblAgg_%1").arg(i));
        l->setText(c.lblAgg[i]);
        l->setVisible(c.visLblAgg[i] && !c.lblAgg[i].isEmpty());
    }
    for (std::size_t i = 0; i < 5; ++i) {
        caselle.value(QStringLiteral("txtDisp_%1").arg(i))->setVisible(c.visDisp[i]);
        QLabel* l = etichette.value(QStringLiteral("Label4_%1").arg(i));
        l->setText(c.Label4[i]);
        l->setVisible(regola == DidascaliaDisp::ConTesto ? !c.Label4[i].isEmpty() : c.visDisp[i]);
    }
}
