#include "FrmNumer.h"

#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/Pulsanti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void ColoraModificabile(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xFF));
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    w->setPalette(pal);
    w->setFont(platform::CarattereModulo(8.25, true));
}

} // namespace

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
        setGeometry(angolo.x() - Pixel(80), angolo.y() + Pixel(280), griglia->width(), griglia->height() + Pixel(1000));
    }
}

FrmNumer::~FrmNumer() = default;

bool FrmNumer::apri(const QString& nome)
{
    if (!logica_.apri(nome))
        return false;
    mostra();
    return true;
}

EsitoNumer FrmNumer::Apri(QWidget* griglia, const QString& nome)
{
    FrmNumer form(griglia);
    if (!form.apri(nome))
        return EsitoNumer::NonAperto;
    form.exec();
    return form.esito();
}

void FrmNumer::creaControlli()
{
    caselle_ = new platform::CaselleModulo(this);
    CampiNumer& c = logica_.campi();
    auto* griglia = new QGridLayout;
    int riga = 0;
    auto casella = [&](const QString& nome, const QString& etichetta, int lunghezza, QString* campo, bool codice) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setMaxLength(lunghezza);
        testi_.append({e, campo});
        if (nome == QLatin1String("cdNome")) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            ColoraModificabile(e);
            caselle_->sorveglia(
                e,
                [this, nome, codice] {
                    leggi();
                    if (codice)
                        logica_.casellaLasciata(nome);
                    mostra();
                },
                platform::CaselleModulo::Quando::Subito);
        }
        griglia->addWidget(new QLabel(etichetta, this), riga, 0);
        // The name and the description are long texts: they take the form's width, the codes their column.
        griglia->addWidget(e, riga, 1, 1, lunghezza > 10 ? 2 : 1);
        ++riga;
        return e;
    };
    casella(QStringLiteral("cdNome"), QStringLiteral("Nome"), 20, &c.cdNome, false);
    casella(QStringLiteral("descri"), QStringLiteral("Descrizione"), 50, &c.descri, false);
    casella(QStringLiteral("cdSSCC"), QStringLiteral("Fisso SSCC"), 1, &c.cdSSCC, true);
    // The example stands to the right of the extension digit.
    auto* esempio = new QVBoxLayout;
    esempio->addWidget(new QLabel(QStringLiteral("Esempio SSCC"), this));
    esempioSSCC = new QLabel(this);
    esempioSSCC->setObjectName(QStringLiteral("esempioSSCC"));
    esempioSSCC->setFont(platform::CarattereModulo(10, true));
    esempio->addWidget(esempioSSCC);
    griglia->addLayout(esempio, riga - 1, 2, 2, 1);
    casella(QStringLiteral("cdNazione"), QStringLiteral("Nazione SSCC"), 2, &c.cdNazione, true);
    casella(QStringLiteral("cdAzienda"), QStringLiteral("Azienda SSCC"), 5, &c.cdAzienda, true);
    casella(QStringLiteral("cdLinea"), QStringLiteral("Stazione SSCC"), 3, &c.cdLinea, true);
    casella(QStringLiteral("txtSSCC"), QStringLiteral("Ultimo SSCC"), 6, &c.txtSSCC, true);
    griglia->setColumnStretch(2, 1);

    auto* pulsanti = new QHBoxLayout;
    QPushButton* btnTorna = platform::Pulsante(this, QStringLiteral("btnTorna"), QStringLiteral("&Chiudi"));
    QPushButton* btnAggiorna = platform::Pulsante(this, QStringLiteral("btnAggiorna"), QStringLiteral("&Aggiorna"));
    QPushButton* btnDelete = platform::Pulsante(this, QStringLiteral("btnDelete"), QStringLiteral("&Elimina"));
    pulsanti->addWidget(btnTorna);
    pulsanti->addWidget(btnAggiorna);
    pulsanti->addWidget(btnDelete);
    pulsanti->addStretch();
    caselle_->comando(btnAggiorna, [this] {
        leggi();
        const bool salvato = logica_.aggiorna();
        mostra();
        if (salvato) {
            accept();
            return;
        }
        if (!logica_.fuoco().isEmpty())
            caselle_->daiFuoco(logica_.fuoco());
    });
    caselle_->comando(btnDelete, [this] {
        leggi();
        if (logica_.elimina()) {
            esito_ = EsitoNumer::Eliminato;
            accept();
        }
    });
    // Chiudi and Esc: nothing written, nothing asked.
    connect(btnTorna, &QPushButton::clicked, this, &QDialog::reject);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(griglia);
    tutto->addStretch();
    tutto->addLayout(pulsanti);
}

void FrmNumer::leggi()
{
    for (auto& [box, campo] : testi_)
        *campo = box->text();
}

void FrmNumer::mostra()
{
    for (auto& [box, campo] : testi_) {
        if (box->text() != *campo)
            box->setText(*campo);
    }
    esempioSSCC->setText(logica_.campi().esempioSSCC);
}
