#include "ListaNumeratori.h"

#include "FrmNumer.h"
#include "grid/GrigliaSfoglia.h"
#include "model/Tabelle.h"
#include "model/Unita.h"
#include "platform/ui/Pulsanti.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

ListaNumeratori::ListaNumeratori(QWidget* parent)
    : QWidget(parent)
    , logica_([] { return ApriDataBase(); })
{
    setObjectName(QStringLiteral("fraNumera"));
    griglia_ = new GrigliaSfoglia(logica_.modello(), this, QStringLiteral("grdDataGrid1"));
    griglia_->titolo()->hide(); // the list has no caption
    connect(griglia_, &GrigliaSfoglia::rigaScelta, this, [this](int riga) {
        // Only while the tab is shown.
        if (!isVisible())
            return;
        logica_.rigaScelta(riga);
        mostraStato();
    });

    btnNuovo1 = platform::Pulsante(this, QStringLiteral("btnNuovo1"), QStringLiteral("&Nuovo"));
    btnRequery1 = platform::Pulsante(this, QStringLiteral("btnRequery1"), QStringLiteral("&ReQuery"));
    lblCode1 = new QLineEdit(this);
    lblCode1->setObjectName(QStringLiteral("lblCode1"));
    lblCode1->setReadOnly(true);
    lblCode1->hide();
    connect(btnNuovo1, &QPushButton::clicked, this, [this] {
        logica_.nuovo();
        mostraStato();
    });
    connect(btnRequery1, &QPushButton::clicked, this, [this] {
        logica_.apri();
        mostraStato();
    });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(btnNuovo1);
    pulsanti->addWidget(btnRequery1);
    pulsanti->addStretch();
    auto* tutto = new QVBoxLayout(this);
    // The tab's frame has its own margins: the list fills it.
    tutto->setContentsMargins(0, 0, 0, 0);
    tutto->addWidget(griglia_->vista(), 1);
    tutto->addLayout(pulsanti);

    logica_.chiediNome = [this] { return chiediNome(); };
    logica_.apriNumeratore = [this](const QString& nome) { return FrmNumer::Apri(griglia_->vista(), nome); };
    logica_.formAperto = [this](bool aperto) { Q_EMIT numeratoreAperto(aperto); };
    // The grid is at least as wide as its columns as init.set has them, with room for the scroll bar
    // of a long list, so the host makes room for all of them (set up after the grid's own set-up).
    connect(&logica_.modello(), &QAbstractItemModel::modelReset, this, &ListaNumeratori::adattaLarghezza);
    logica_.apri();
    adattaLarghezza();
}

void ListaNumeratori::adattaLarghezza()
{
    QTableView* vista = griglia_->vista();
    const int larghezza = vista->verticalHeader()->width() + vista->horizontalHeader()->length()
                          + vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista)
                          + 2 * vista->frameWidth();
    vista->setMinimumWidth(larghezza);
}

ListaNumeratori::~ListaNumeratori()
{
    logica_.modello().chiudi();
}

std::optional<QString> ListaNumeratori::chiediNome()
{
    QInputDialog domanda(this);
    domanda.setWindowTitle(QStringLiteral("Accesso per codice"));
    domanda.setLabelText(QStringLiteral("Immettere il nome Numeratore"));
    domanda.setTextValue(QString());
    // At the button's left, 400 twips above its top.
    domanda.move(btnNuovo1->mapToGlobal(QPoint(0, -Pixel(400))));
    if (domanda.exec() != QDialog::Accepted)
        return std::nullopt;
    return domanda.textValue();
}

void ListaNumeratori::mostraStato()
{
    lblCode1->setText(logica_.lblCode1());
}
