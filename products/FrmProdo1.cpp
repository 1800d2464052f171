#include "FrmProdo1.h"

#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/LegameCampi.h"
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
    legame_->mostra();
}

FrmProdo1::~FrmProdo1() = default;

EsitoProdotto FrmProdo1::Apri(QWidget* griglia, const QString& codice)
{
    FrmProdo1 form(griglia, codice);
    form.exec();
    return form.esito();
}

void FrmProdo1::creaControlli()
{
    caselle_ = new platform::CaselleModulo(this);
    legame_ = std::make_unique<platform::LegameCampi>(this, *caselle_);
    auto* griglia = new QGridLayout;
    int riga = creaTesti(griglia);
    riga = creaDate(griglia, riga);
    riga = creaMisure(griglia, riga);
    creaDisponibili(griglia, riga);
    stileAnteprime(griglia);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(griglia);
    tutto->addStretch();
    tutto->addLayout(creaPulsanti());
}

QLabel* FrmProdo1::etichetta(const QString& nome, const QString& testo, const QString* campo)
{
    return legame_->etichetta(this, nome, testo, campo);
}

QLineEdit* FrmProdo1::casella(const QString& nome, int lunghezza, QString* campo)
{
    // Leaving a box runs the logic's rule for it.
    return legame_->casella(nome, lunghezza, campo, [this, nome] { logica_.casellaLasciata(nome); });
}

QLineEdit* FrmProdo1::casellaDiSerie(const QString& nome, int lunghezza, QString* campo)
{
    // An element of a box array is only read when left, once the focus change is over.
    return legame_->casella(nome, lunghezza, campo, {}, platform::CaselleModulo::Quando::DopoIlCambioDiFuoco);
}

QComboBox* FrmProdo1::lista(const QString& nome, const QStringList* voci, int* scelta, std::function<void()> poi)
{
    QComboBox* b = legame_->lista(nome, voci, scelta, std::move(poi));
    // A long format text must not widen the form beyond the grid window it covers.
    b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    b->setMinimumContentsLength(12);
    return b;
}

QComboBox* FrmProdo1::formato(const QString& nome, ListaScelta& l)
{
    return lista(nome, &l.voci, &l.scelta, [this, nome] { logica_.sceltaCambiata(nome); });
}

void FrmProdo1::metti(QGridLayout* griglia, int riga, QLabel* l, QWidget* w, int colonna)
{
    griglia->addWidget(l, riga, colonna);
    griglia->addWidget(w, riga, colonna + 1);
}

int FrmProdo1::creaTesti(QGridLayout* griglia)
{
    CampiProdotto& c = logica_.campi();
    int riga = 0;
    metti(griglia, riga, etichetta({}, QStringLiteral("Codice")),
          legame_->bloccata(QStringLiteral("cdprod"), &c.cdprod));
    ++riga;
    metti(griglia, riga, etichetta({}, QStringLiteral("Descrizione 1")),
          casella("txtDescrizione1", 50, &c.txtDescrizione1));
    ++riga;
    metti(griglia, riga, etichetta({}, QStringLiteral("Descrizione 2")),
          casella("txtDescrizione2", 35, &c.txtDescrizione2));
    ++riga;
    QComboBox* cboBrand = lista(QStringLiteral("cboBrand"), &c.cboBrand.voci, &c.cboBrand.scelta,
                                [this] { logica_.brandScelto(logica_.campi().cboBrand.scelta); });
    caselle_->allEntrata(cboBrand, [this] { logica_.brandInFocus(); });
    metti(griglia, riga, etichetta({}, QStringLiteral("Brand")), cboBrand);
    griglia->addWidget(etichetta(QStringLiteral("txtBrand"), {}, &c.txtBrand), riga, 2, 1, 4);
    ++riga;
    const QStringList didascalieItf{QStringLiteral("Codice ITF Articolo"), QStringLiteral("Codice ITF Confezione")};
    for (std::size_t i = 0; i < 2; ++i) {
        metti(griglia, riga, etichetta(QStringLiteral("lblITF_%1").arg(i), didascalieItf[int(i)]),
              casellaDiSerie(QStringLiteral("txtCodiceITF_%1").arg(i), 14, &c.txtCodiceITF[i]), 2 * int(i));
    }
    ++riga;
    metti(griglia, riga, etichetta({}, QStringLiteral("Codice Art.Cliente")),
          casella("txtCodiceArticolo", 35, &c.txtCodiceArticolo));
    metti(griglia, riga, etichetta({}, QStringLiteral("Formato")), casella("txtFormato", 20, &c.txtFormato), 2);
    ++riga;
    return riga;
}

int FrmProdo1::creaDate(QGridLayout* griglia, int riga)
{
    CampiProdotto& c = logica_.campi();
    metti(griglia, riga, etichetta({}, QStringLiteral("TMC")), casella("txtValoreTMC", 4, &c.txtValoreTMC));
    QComboBox* cboTipoTMC = lista(QStringLiteral("cboTipoTMC"), nullptr, &c.cboTipoTMC,
                                  [this] { logica_.sceltaCambiata(QStringLiteral("cboTipoTMC")); });
    cboTipoTMC->addItems(UnitaTMCProdotto);
    griglia->addWidget(cboTipoTMC, riga, 2);
    QCheckBox* chkFineMese = legame_->spunta(this, QStringLiteral("chkFineMese"), QStringLiteral("Fine Mese"),
                                             &c.chkFineMese,
                                             [this] { logica_.sceltaCambiata(QStringLiteral("chkFineMese")); });
    griglia->addWidget(chkFineMese, riga, 3);
    ++riga;
    metti(griglia, riga, etichetta({}, QStringLiteral("Tipo Stampa TMC")),
          formato(QStringLiteral("cboStampaScadenza"), c.cboStampaScadenza));
    griglia->addWidget(etichetta(QStringLiteral("txtScadenza"), {}, &c.txtScadenza), riga, 2, 1, 4);
    ++riga;
    metti(griglia, riga, etichetta({}, QStringLiteral("Tipo Stampa Data Prod.")),
          formato(QStringLiteral("cboStampaProduzione"), c.cboStampaProduzione));
    griglia->addWidget(etichetta(QStringLiteral("txtProduzione"), {}, &c.txtProduzione), riga, 2, 1, 4);
    ++riga;
    metti(griglia, riga, etichetta({}, QStringLiteral("Tipo Lotto")),
          formato(QStringLiteral("cboTipoLotto"), c.cboTipoLotto));
    griglia->addWidget(etichetta(QStringLiteral("txtLotto"), {}, &c.txtLotto), riga, 2, 1, 4);
    ++riga;
    return riga;
}

int FrmProdo1::creaMisure(QGridLayout* griglia, int riga)
{
    CampiProdotto& c = logica_.campi();
    metti(griglia, riga, etichetta({}, QStringLiteral("Confezioni per Pallet")),
          casella("txtQuantita", 4, &c.txtQuantita));
    metti(griglia, riga, etichetta({}, QStringLiteral("Pezzi per Confezione")), casella("txtPezzi", 4, &c.txtPezzi), 2);
    griglia->addWidget(etichetta(QStringLiteral("txtPezziPallet"), {}, &c.txtPezziPallet), riga, 4, 1, 2);
    ++riga;
    // A box the brand uses is shown with its caption.
    auto facoltativa = [&](const char* box, int lunghezza, QString* campo, const char* label, const QString& testo,
                           const bool* visibile, int colonna) {
        QLineEdit* e = casella(QString::fromLatin1(box), lunghezza, campo);
        QLabel* l = etichetta(QString::fromLatin1(label), testo);
        legame_->visibile(e, visibile);
        legame_->visibile(l, visibile);
        metti(griglia, riga, l, e, colonna);
    };
    facoltativa("txtStrati", 2, &c.txtStrati, "lblStrati", QStringLiteral("Strati"), &c.visStrati, 0);
    facoltativa("txtVariante", 2, &c.txtVariante, "lblVariante", QStringLiteral("Variante"), &c.visVariante, 2);
    ++riga;
    facoltativa("txtPesoN", 9, &c.txtPesoN, "lblPesoN", QStringLiteral("Peso Netto"), &c.visPesoN, 0);
    facoltativa("txtPesoL", 9, &c.txtPesoL, "lblPesoL", QStringLiteral("Peso Lordo"), &c.visPesoL, 2);
    ++riga;
    facoltativa("txtVolume", 9, &c.txtVolume, "lblVolume", QStringLiteral("Volume"), &c.visVolume, 0);
    ++riga;
    return riga;
}

void FrmProdo1::creaDisponibili(QGridLayout* griglia, int riga)
{
    CampiProdotto& c = logica_.campi();
    auto* campiAgg = new QGroupBox(QStringLiteral("Campi aggiuntivi abilitati"), this);
    campiAgg->setObjectName(QStringLiteral("fraAgg"));
    auto* righeAgg = new QHBoxLayout(campiAgg);
    for (std::size_t i = 0; i < 3; ++i) {
        righeAgg->addWidget(
            legame_->spunta(campiAgg, QStringLiteral("chkAgg_%1").arg(i), QString::number(i + 1), &c.chkAgg[i]));
        righeAgg->addWidget(etichetta(QStringLiteral("txtAgg_%1").arg(i), {}, &c.txtAgg[i]));
    }
    griglia->addWidget(campiAgg, riga, 0, 1, 4);
    ++riga;
    for (std::size_t i = 0; i < 5; ++i) {
        QLineEdit* disp = casellaDiSerie(QStringLiteral("txtDisp_%1").arg(i), 50, &c.txtDisp[i]);
        legame_->visibile(disp, &c.visDisp[i]);
        metti(griglia, riga,
              etichetta(QStringLiteral("Label4_%1").arg(i), QStringLiteral("Disponibile %1").arg(i + 1), &c.Label4[i]),
              disp);
        ++riga;
    }
    metti(griglia, riga, etichetta({}, QStringLiteral("Data Ultimo Utilizzo")),
          legame_->bloccata(QStringLiteral("txtUpdate"), &c.txtUpdate));
}

void FrmProdo1::stileAnteprime(QGridLayout* griglia)
{
    // The texts that follow the boxes reach to the form's right edge (column 5 takes what is left).
    griglia->setColumnStretch(5, 1);
    QLabel* txtBrand = findChild<QLabel*>(QStringLiteral("txtBrand"));
    txtBrand->setSizePolicy(QSizePolicy::Ignored, txtBrand->sizePolicy().verticalPolicy());
    for (const char* anteprima : {"txtScadenza", "txtProduzione", "txtLotto", "txtPezziPallet"}) {
        QLabel* l = findChild<QLabel*>(QString::fromLatin1(anteprima));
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
}

QHBoxLayout* FrmProdo1::creaPulsanti()
{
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
        if (legame_->aggiorna([this] { return logica_.aggiorna(); }, [this] { return logica_.fuoco(); })) {
            esito_ = EsitoProdotto::Chiuso;
            accept();
        }
    });
    caselle_->comando(btnDelete, [this] {
        legame_->leggi();
        if (const auto esito = logica_.elimina()) {
            esito_ = *esito;
            accept();
        }
    });
    // Chiudi, Esc and the close box leave without saving.
    connect(btnTorna, &QPushButton::clicked, this, &QDialog::reject);
    return pulsanti;
}
