#include "FrmProdo1.h"

#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/Fuoco.h"
#include "platform/ui/Pulsanti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Editable boxes: light cyan (&H00FFFFC0&) with blue bold text.
void ColoraModificabile(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xFF));
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    w->setPalette(pal);
    w->setFont(platform::CarattereModulo(8.25, true));
}

} // namespace

FrmProdo1::FrmProdo1(QWidget* griglia, const QString& codice)
    : QDialog(griglia)
{
    setObjectName(QStringLiteral("frmProdo1"));
    setWindowTitle(QStringLiteral("Manutenzione Tabella Prodotti"));
    setWindowFlags(FlagDialogoFisso);
    creaControlli();
    // The form covers the grid window exactly.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    if (griglia)
        setGeometry(griglia->geometry());
    logica_.apri(codice);
    mostra();
}

FrmProdo1::~FrmProdo1() = default;

EsitoProdotto FrmProdo1::Apri(QWidget* griglia, const QString& codice)
{
    FrmProdo1 form(griglia, codice);
    form.exec();
    return form.esito();
}

QLineEdit* FrmProdo1::casella(const QString& nome, int lunghezza, QString CampiProdotto::*campo)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    if (lunghezza > 0)
        e->setMaxLength(lunghezza);
    ColoraModificabile(e);
    testi_.append({e, [this, campo]() -> QString& { return logica_.campi().*campo; }});
    caselle_->sorveglia(
        e,
        [this, nome] {
            leggi();
            logica_.casellaLasciata(nome);
            mostra();
        },
        platform::CaselleModulo::Quando::Subito);
    return e;
}

QLineEdit* FrmProdo1::casella(const QString& nome, int lunghezza, QString* campo)
{
    // An element of a box array: `campo` points into the logic's boxes, which live as long as the form.
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMaxLength(lunghezza);
    ColoraModificabile(e);
    testi_.append({e, [campo]() -> QString& { return *campo; }});
    caselle_->sorveglia(e, [this] { leggi(); });
    return e;
}

void FrmProdo1::creaControlli()
{
    caselle_ = new platform::CaselleModulo(this);
    CampiProdotto& c = logica_.campi();
    auto* griglia = new QGridLayout;
    int riga = 0;
    auto etichetta = [this](const QString& nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        if (!nome.isEmpty()) {
            l->setObjectName(nome);
            etichette_.insert(nome, l);
        }
        return l;
    };
    auto lista = [this](const QString& nome) {
        auto* b = new QComboBox(this);
        b->setObjectName(nome);
        ColoraModificabile(b);
        // A long format text must not widen the form beyond the grid window it covers.
        b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        b->setMinimumContentsLength(12);
        liste_.insert(nome, b);
        connect(b, &QComboBox::activated, this, [this, nome](int i) { sceltaLista(nome, i); });
        return b;
    };
    auto metti = [&](QLabel* l, QWidget* w, int colonna = 0) {
        griglia->addWidget(l, riga, colonna);
        griglia->addWidget(w, riga, colonna + 1);
    };

    auto* cdprod = new QLineEdit(this);
    cdprod->setObjectName(QStringLiteral("cdprod"));
    cdprod->setReadOnly(true);
    cdprod->setFocusPolicy(Qt::NoFocus);
    testi_.append({cdprod, [this]() -> QString& { return logica_.campi().cdprod; }});
    metti(etichetta({}, QStringLiteral("Codice")), cdprod);
    ++riga;
    metti(etichetta({}, QStringLiteral("Descrizione 1")),
          casella("txtDescrizione1", 50, &CampiProdotto::txtDescrizione1));
    ++riga;
    metti(etichetta({}, QStringLiteral("Descrizione 2")),
          casella("txtDescrizione2", 35, &CampiProdotto::txtDescrizione2));
    ++riga;
    QComboBox* cboBrand = lista(QStringLiteral("cboBrand"));
    caselle_->allEntrata(cboBrand, [this] { logica_.brandInFocus(); });
    metti(etichetta({}, QStringLiteral("Brand")), cboBrand);
    griglia->addWidget(etichetta(QStringLiteral("txtBrand"), {}), riga, 2, 1, 4);
    ++riga;
    const QStringList didascalieItf{QStringLiteral("Codice ITF Articolo"), QStringLiteral("Codice ITF Confezione")};
    for (int i = 0; i < 2; ++i) {
        metti(etichetta(QStringLiteral("lblITF_%1").arg(i), didascalieItf[i]),
              casella(QStringLiteral("txtCodiceITF_%1").arg(i), 14, &c.txtCodiceITF[i]), 2 * i);
    }
    ++riga;
    metti(etichetta({}, QStringLiteral("Codice Art.Cliente")),
          casella("txtCodiceArticolo", 35, &CampiProdotto::txtCodiceArticolo));
    metti(etichetta({}, QStringLiteral("Formato")), casella("txtFormato", 20, &CampiProdotto::txtFormato), 2);
    ++riga;
    metti(etichetta({}, QStringLiteral("TMC")), casella("txtValoreTMC", 4, &CampiProdotto::txtValoreTMC));
    QComboBox* cboTipoTMC = lista(QStringLiteral("cboTipoTMC"));
    cboTipoTMC->addItems(UnitaTMCProdotto);
    griglia->addWidget(cboTipoTMC, riga, 2);
    chkFineMese = new QCheckBox(QStringLiteral("Fine Mese"), this);
    chkFineMese->setObjectName(QStringLiteral("chkFineMese"));
    connect(chkFineMese, &QCheckBox::clicked, this, [this] {
        leggi();
        logica_.sceltaCambiata(QStringLiteral("chkFineMese"));
        mostra();
    });
    griglia->addWidget(chkFineMese, riga, 3);
    ++riga;
    metti(etichetta({}, QStringLiteral("Tipo Stampa TMC")), lista(QStringLiteral("cboStampaScadenza")));
    griglia->addWidget(etichetta(QStringLiteral("txtScadenza"), {}), riga, 2, 1, 4);
    ++riga;
    metti(etichetta({}, QStringLiteral("Tipo Stampa Data Prod.")), lista(QStringLiteral("cboStampaProduzione")));
    griglia->addWidget(etichetta(QStringLiteral("txtProduzione"), {}), riga, 2, 1, 4);
    ++riga;
    metti(etichetta({}, QStringLiteral("Tipo Lotto")), lista(QStringLiteral("cboTipoLotto")));
    griglia->addWidget(etichetta(QStringLiteral("txtLotto"), {}), riga, 2, 1, 4);
    ++riga;
    metti(etichetta({}, QStringLiteral("Confezioni per Pallet")),
          casella("txtQuantita", 4, &CampiProdotto::txtQuantita));
    metti(etichetta({}, QStringLiteral("Pezzi per Confezione")), casella("txtPezzi", 4, &CampiProdotto::txtPezzi), 2);
    griglia->addWidget(etichetta(QStringLiteral("txtPezziPallet"), {}), riga, 4, 1, 2);
    ++riga;
    metti(etichetta(QStringLiteral("lblStrati"), QStringLiteral("Strati")),
          casella("txtStrati", 2, &CampiProdotto::txtStrati));
    metti(etichetta(QStringLiteral("lblVariante"), QStringLiteral("Variante")),
          casella("txtVariante", 2, &CampiProdotto::txtVariante), 2);
    ++riga;
    metti(etichetta(QStringLiteral("lblPesoN"), QStringLiteral("Peso Netto")),
          casella("txtPesoN", 9, &CampiProdotto::txtPesoN));
    metti(etichetta(QStringLiteral("lblPesoL"), QStringLiteral("Peso Lordo")),
          casella("txtPesoL", 9, &CampiProdotto::txtPesoL), 2);
    ++riga;
    metti(etichetta(QStringLiteral("lblVolume"), QStringLiteral("Volume")),
          casella("txtVolume", 9, &CampiProdotto::txtVolume));
    ++riga;
    auto* campiAgg = new QGroupBox(QStringLiteral("Campi aggiuntivi abilitati"), this);
    campiAgg->setObjectName(QStringLiteral("fraAgg"));
    auto* righeAgg = new QHBoxLayout(campiAgg);
    for (int i = 0; i < 3; ++i) {
        chkAgg[i] = new QCheckBox(QString::number(i + 1), campiAgg);
        chkAgg[i]->setObjectName(QStringLiteral("chkAgg_%1").arg(i));
        connect(chkAgg[i], &QCheckBox::clicked, this, [this] { leggi(); });
        righeAgg->addWidget(chkAgg[i]);
        righeAgg->addWidget(etichetta(QStringLiteral("txtAgg_%1").arg(i), {}));
    }
    griglia->addWidget(campiAgg, riga, 0, 1, 4);
    ++riga;
    for (int i = 0; i < 5; ++i) {
        metti(etichetta(QStringLiteral("Label4_%1").arg(i), QStringLiteral("Disponibile %1").arg(i + 1)),
              casella(QStringLiteral("txtDisp_%1").arg(i), 50, &c.txtDisp[i]));
        ++riga;
    }
    auto* txtUpdate = new QLineEdit(this);
    txtUpdate->setObjectName(QStringLiteral("txtUpdate"));
    txtUpdate->setReadOnly(true);
    txtUpdate->setFocusPolicy(Qt::NoFocus);
    testi_.append({txtUpdate, [this]() -> QString& { return logica_.campi().txtUpdate; }});
    metti(etichetta({}, QStringLiteral("Data Ultimo Utilizzo")), txtUpdate);
    ++riga;

    // The texts that follow the boxes reach to the form's right edge (column 5 takes what is left).
    griglia->setColumnStretch(5, 1);
    QLabel* txtBrand = etichette_.value(QStringLiteral("txtBrand"));
    txtBrand->setSizePolicy(QSizePolicy::Ignored, txtBrand->sizePolicy().verticalPolicy());
    for (const char* anteprima : {"txtScadenza", "txtProduzione", "txtLotto", "txtPezziPallet"}) {
        QLabel* l = etichette_.value(QString::fromLatin1(anteprima));
        l->setFont(platform::CarattereModulo(12, true));
        // A preview's text changes with the format chosen: it takes the room its columns leave, whatever its
        // width, so the boxes beside it never move sideways; a text longer than that room goes on a second line.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumHeight(l->fontMetrics().height());
        l->setWordWrap(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        l->setPalette(pal);
    }

    auto* pulsanti = new QHBoxLayout;
    QPushButton* btnAggiorna = platform::Pulsante(this, QStringLiteral("btnAggiorna"), QStringLiteral("&Aggiorna"),
                                                  QStringLiteral("Aggiorna il prodotto"));
    QPushButton* btnDelete = platform::Pulsante(this, QStringLiteral("btnDelete"), QStringLiteral("&Elimina"),
                                                QStringLiteral("Elimina il prodotto"));
    QPushButton* btnTorna = platform::Pulsante(
        this, QStringLiteral("btnTorna"), QStringLiteral("&Chiudi"),
        QStringLiteral("Tornare alla videata precedente senza effettuare aggiornamenti"));
    pulsanti->addWidget(btnAggiorna);
    pulsanti->addWidget(btnDelete);
    pulsanti->addStretch();
    pulsanti->addWidget(btnTorna);
    caselle_->comando(btnAggiorna, [this] {
        leggi();
        const bool salvato = logica_.aggiorna();
        mostra();
        if (salvato) {
            esito_ = EsitoProdotto::Chiuso;
            accept();
        } else {
            platform::DaiFuocoPerNome(this, logica_.fuoco());
        }
    });
    caselle_->comando(btnDelete, [this] {
        leggi();
        if (const auto esito = logica_.elimina()) {
            esito_ = *esito;
            accept();
        }
    });
    // Chiudi, Esc and the close box leave without saving.
    connect(btnTorna, &QPushButton::clicked, this, &QDialog::reject);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(griglia);
    tutto->addStretch();
    tutto->addLayout(pulsanti);
}

void FrmProdo1::leggi()
{
    if (mostrando_)
        return;
    CampiProdotto& c = logica_.campi();
    for (auto& [casella, campo] : testi_)
        campo() = casella->text();
    c.chkFineMese = chkFineMese->isChecked();
    for (int i = 0; i < 3; ++i)
        c.chkAgg[i] = chkAgg[i]->isChecked();
    c.cboTipoTMC = liste_.value(QStringLiteral("cboTipoTMC"))->currentIndex();
}

void FrmProdo1::mostra()
{
    mostrando_ = true;
    const CampiProdotto& c = logica_.campi();
    for (auto& [casella, campo] : testi_) {
        if (casella->text() != campo())
            casella->setText(campo());
    }
    auto lista = [this](const char* nome, const ListaScelta* l, int scelta) {
        QComboBox* b = liste_.value(QString::fromLatin1(nome));
        const QSignalBlocker blocco(b);
        if (l) {
            QStringList voci;
            for (int i = 0; i < b->count(); ++i)
                voci.append(b->itemText(i));
            if (voci != l->voci) {
                b->clear();
                b->addItems(l->voci);
            }
        }
        b->setCurrentIndex(scelta);
    };
    lista("cboBrand", &c.cboBrand, c.cboBrand.scelta);
    lista("cboTipoLotto", &c.cboTipoLotto, c.cboTipoLotto.scelta);
    lista("cboStampaScadenza", &c.cboStampaScadenza, c.cboStampaScadenza.scelta);
    lista("cboStampaProduzione", &c.cboStampaProduzione, c.cboStampaProduzione.scelta);
    lista("cboTipoTMC", nullptr, c.cboTipoTMC);
    chkFineMese->setChecked(c.chkFineMese);
    for (int i = 0; i < 3; ++i) {
        chkAgg[i]->setChecked(c.chkAgg[i]);
        etichette_.value(QStringLiteral("txtAgg_%1").arg(i))->setText(c.txtAgg[i]);
    }
    etichette_.value(QStringLiteral("txtBrand"))->setText(c.txtBrand);
    etichette_.value(QStringLiteral("txtScadenza"))->setText(c.txtScadenza);
    etichette_.value(QStringLiteral("txtProduzione"))->setText(c.txtProduzione);
    etichette_.value(QStringLiteral("txtLotto"))->setText(c.txtLotto);
    etichette_.value(QStringLiteral("txtPezziPallet"))->setText(c.txtPezziPallet);
    auto mostraCoppia = [this](const char* box, const char* label, bool visibile) {
        findChild<QWidget*>(QString::fromLatin1(box))->setVisible(visibile);
        etichette_.value(QString::fromLatin1(label))->setVisible(visibile);
    };
    mostraCoppia("txtStrati", "lblStrati", c.visStrati);
    mostraCoppia("txtVariante", "lblVariante", c.visVariante);
    mostraCoppia("txtPesoN", "lblPesoN", c.visPesoN);
    mostraCoppia("txtPesoL", "lblPesoL", c.visPesoL);
    mostraCoppia("txtVolume", "lblVolume", c.visVolume);
    for (int i = 0; i < 5; ++i) {
        etichette_.value(QStringLiteral("Label4_%1").arg(i))->setText(c.Label4[i]);
        findChild<QWidget*>(QStringLiteral("txtDisp_%1").arg(i))->setVisible(c.visDisp[i]);
    }
    mostrando_ = false;
}

void FrmProdo1::sceltaLista(const QString& nome, int indice)
{
    leggi();
    CampiProdotto& c = logica_.campi();
    if (nome == QLatin1String("cboBrand")) {
        logica_.brandScelto(indice);
    } else {
        if (nome == QLatin1String("cboTipoLotto"))
            c.cboTipoLotto.scelta = indice;
        else if (nome == QLatin1String("cboStampaScadenza"))
            c.cboStampaScadenza.scelta = indice;
        else if (nome == QLatin1String("cboStampaProduzione"))
            c.cboStampaProduzione.scelta = indice;
        logica_.sceltaCambiata(nome);
    }
    mostra();
}
