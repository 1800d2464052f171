/*
 * Builds the numerator form over the list's grid and ties its boxes to LogicaNumer's fields
 * through LegameCampi, which reads the operator's edits into the fields before each action and
 * shows the fields again after it. The constructor builds every control; apri then loads a
 * numerator into the logic and shows it. Aggiorna and Elimina go through the logic and close the
 * form with accept only when it succeeds, while Chiudi closes it with reject and writes nothing.
 */
#include "FrmNumer.h"

#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/LegameCampi.h"
#include "platform/ui/LimiteCasella.h"
#include "platform/ui/Pulsanti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmNumer::FrmNumer(QWidget* griglia)
    : QDialog(griglia)
{
    setObjectName(QStringLiteral("frmNumer"));
    setWindowTitle(QStringLiteral("Numeratori"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    creaControlli();
    if (griglia) {
        const QPoint angolo = griglia->mapToGlobal(QPoint(0, 0));
        // The form is shifted Pixel(80) left of the grid's top-left corner and Pixel(280) below
        // it, with the grid's width and Pixel(1000) of extra height.
        setGeometry(angolo.x() - Pixel(80), angolo.y() + Pixel(280), griglia->width(), griglia->height() + Pixel(1000));
    }
}

FrmNumer::~FrmNumer() = default;

bool FrmNumer::apri(const QString& nome)
{
    if (!logica_.apri(nome))
        return false;
    legame_->mostra();
    return true;
}

EsitoNumer FrmNumer::Apri(QWidget* griglia, const QString& nome)
{
    return platform::ApriModulo<FrmNumer>(griglia, nome, EsitoNumer::NonAperto);
}

void FrmNumer::creaControlli()
{
    caselle_ = new platform::CaselleModulo(this);
    // The binding needs the box set, and creaCaselle below needs the binding, so this order is
    // fixed.
    legame_ = std::make_unique<platform::LegameCampi>(this, *caselle_);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(creaCaselle());
    tutto->addStretch();
    tutto->addLayout(creaPulsanti());
}

QGridLayout* FrmNumer::creaCaselle()
{
    CampiNumer& c = logica_.campi();
    auto* griglia = new QGridLayout;
    int riga = 0;
    auto metti = [&](QLineEdit* e, const QString& etichetta, int lunghezza) {
        platform::LimitaLunghezza(e, lunghezza);
        griglia->addWidget(new QLabel(etichetta, this), riga, 0);
        // The name and the description are long texts: they take the form's width, the codes their column.
        griglia->addWidget(e, riga, 1, 1, lunghezza > 10 ? 2 : 1);
        ++riga;
    };
    // A code box left changes the SSCC example; every box left shows the form again.
    auto codice = [&](const QString& nome, const QString& etichetta, int lunghezza, QString* campo) {
        // nome is captured by value because the callback runs long after this lambda's call has
        // returned.
        metti(legame_->casella(nome, lunghezza, campo, [this, nome] { logica_.casellaLasciata(nome); }), etichetta,
              lunghezza);
    };
    metti(legame_->bloccata(QStringLiteral("cdNome"), &c.cdNome), QStringLiteral("Nome"), 20);
    metti(legame_->casella(QStringLiteral("descri"), 50, &c.descri, [] {}), QStringLiteral("Descrizione"), 50);
    codice(QStringLiteral("cdSSCC"), QStringLiteral("Fisso SSCC"), 1, &c.cdSSCC);
    // The example stands to the right of the extension digit.
    auto* esempio = new QVBoxLayout;
    esempio->addWidget(new QLabel(QStringLiteral("Esempio SSCC"), this));
    QLabel* esempioSSCC = legame_->etichetta(this, QStringLiteral("esempioSSCC"), {}, &c.esempioSSCC);
    esempioSSCC->setFont(platform::CarattereModulo(10, true));
    esempio->addWidget(esempioSSCC);
    // Rows 0 and 1 hold Nome and Descrizione, so after cdSSCC riga is 3. The example therefore
    // starts at row 2 and spans the rows of cdSSCC and cdNazione in column 2.
    griglia->addLayout(esempio, riga - 1, 2, 2, 1);
    codice(QStringLiteral("cdNazione"), QStringLiteral("Nazione SSCC"), 2, &c.cdNazione);
    codice(QStringLiteral("cdAzienda"), QStringLiteral("Azienda SSCC"), 5, &c.cdAzienda);
    codice(QStringLiteral("cdLinea"), QStringLiteral("Stazione SSCC"), 3, &c.cdLinea);
    codice(QStringLiteral("txtSSCC"), QStringLiteral("Ultimo SSCC"), 6, &c.txtSSCC);
    griglia->setColumnStretch(2, 1);
    return griglia;
}

QHBoxLayout* FrmNumer::creaPulsanti()
{
    auto* pulsanti = new QHBoxLayout;
    QPushButton* btnTorna = platform::Pulsante(this, QStringLiteral("btnTorna"), QStringLiteral("&Chiudi"));
    QPushButton* btnAggiorna = platform::Pulsante(this, QStringLiteral("btnAggiorna"), QStringLiteral("&Aggiorna"));
    QPushButton* btnDelete = platform::Pulsante(this, QStringLiteral("btnDelete"), QStringLiteral("&Elimina"));
    pulsanti->addWidget(btnTorna);
    pulsanti->addWidget(btnAggiorna);
    pulsanti->addWidget(btnDelete);
    pulsanti->addStretch();
    caselle_->comando(btnAggiorna, [this] {
        // Edits reach the logic before it validates. The boxes are shown again even when the save
        // fails, so whatever the logic changed is visible; esito_ is not touched here.
        legame_->leggi();
        const bool salvato = logica_.aggiorna();
        legame_->mostra();
        if (salvato) {
            accept();
            return;
        }
        if (!logica_.fuoco().isEmpty())
            caselle_->daiFuoco(logica_.fuoco());
    });
    caselle_->comando(btnDelete, [this] {
        legame_->leggi();
        if (logica_.elimina()) {
            esito_ = EsitoNumer::Eliminato;
            accept();
        }
    });
    // Chiudi and Esc: nothing written, nothing asked.
    connect(btnTorna, &QPushButton::clicked, this, &QDialog::reject);
    return pulsanti;
}
