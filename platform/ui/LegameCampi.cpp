#include "LegameCampi.h"

#include "AspettoDati.h"
#include "Fuoco.h"
#include "LimiteCasella.h"
#include "Pulsanti.h"
#include "TestiElisi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace platform {

void AspettoModificabile(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, SfondoModificabile);
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    w->setPalette(pal);
    w->setFont(CarattereModulo(8.25, true));
}

LegameCampi::LegameCampi(QWidget* modulo, CaselleModulo& caselle)
    : modulo_(modulo)
    , caselle_(caselle)
{
}

void LegameCampi::dopo(const std::function<void()>& poi)
{
    if (!poi)
        return;
    poi();
    mostra();
}

QLineEdit* LegameCampi::casella(const QString& nome, int lunghezza, QString* campo, std::function<void()> poi,
                                CaselleModulo::Quando quando)
{
    auto* e = new QLineEdit(modulo_);
    e->setObjectName(nome);
    if (lunghezza > 0)
        LimitaLunghezza(e, lunghezza);
    AspettoModificabile(e);
    testi_.append({e, campo});
    caselle_.sorveglia(
        e,
        [this, poi = std::move(poi)] {
            leggi();
            dopo(poi);
        },
        quando);
    return e;
}

QLineEdit* LegameCampi::bloccata(const QString& nome, QString* campo)
{
    auto* e = new QLineEdit(modulo_);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    testi_.append({e, campo});
    return e;
}

QLabel* LegameCampi::etichetta(QWidget* padre, const QString& nome, const QString& testo, const QString* campo)
{
    auto* l = new QLabel(testo, padre);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    if (campo)
        etichette_.append({l, campo});
    return l;
}

QComboBox* LegameCampi::lista(const QString& nome, const QStringList* voci, int* scelta, std::function<void()> poi)
{
    // An entry wider than the closed list shows its start and "…", never cut through a letter.
    auto* b = new Tendina(modulo_);
    b->setObjectName(nome);
    AspettoModificabile(b);
    liste_.append({b, voci, scelta});
    if (poi) {
        QObject::connect(b, &QComboBox::activated, b, [this, scelta, poi = std::move(poi)](int indice) {
            leggi();
            *scelta = indice;
            dopo(poi);
        });
    }
    return b;
}

QCheckBox* LegameCampi::spunta(QWidget* padre, const QString& nome, const QString& testo, bool* campo,
                               std::function<void()> poi)
{
    auto* s = new QCheckBox(testo, padre);
    s->setObjectName(nome);
    spunte_.append({s, campo});
    QObject::connect(s, &QCheckBox::clicked, s, [this, poi = std::move(poi)] {
        leggi();
        dopo(poi);
    });
    return s;
}

void LegameCampi::visibile(QWidget* w, const bool* campo)
{
    visibili_.append({w, campo});
}

void LegameCampi::leggi()
{
    if (mostrando_)
        return;
    for (const auto& [casella, campo] : testi_)
        *campo = casella->text();
    for (const auto& [spunta, campo] : spunte_)
        *campo = spunta->isChecked();
    for (const Lista& l : liste_) {
        if (!l.voci)
            *l.scelta = l.lista->currentIndex();
    }
}

void LegameCampi::mostra()
{
    mostrando_ = true;
    for (const auto& [casella, campo] : testi_) {
        if (casella->text() != *campo)
            MostraTesto(casella, *campo);
    }
    for (const Lista& l : liste_) {
        const QSignalBlocker blocco(l.lista);
        if (l.voci) {
            QStringList voci;
            for (int i = 0; i < l.lista->count(); ++i)
                voci.append(l.lista->itemText(i));
            if (voci != *l.voci) {
                l.lista->clear();
                l.lista->addItems(*l.voci);
            }
        }
        l.lista->setCurrentIndex(*l.scelta);
    }
    for (const auto& [spunta, campo] : spunte_)
        spunta->setChecked(*campo);
    for (const auto& [etichetta, campo] : etichette_)
        etichetta->setText(*campo);
    for (const auto& [w, campo] : visibili_)
        w->setVisible(*campo);
    mostrando_ = false;
}

bool LegameCampi::aggiorna(const std::function<bool()>& salva, const std::function<QString()>& fuoco)
{
    leggi();
    const bool salvato = salva();
    mostra();
    if (!salvato)
        DaiFuocoPerNome(modulo_, fuoco());
    return salvato;
}

} // namespace platform
