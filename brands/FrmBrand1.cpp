#include "FrmBrand1.h"

#include "model/StatoCondiviso.h"
#include "model/Unita.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/Fuoco.h"
#include "platform/ui/Pulsanti.h"
#include "print/Mod_Funzioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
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

QString ScegliLayout(QWidget* padre)
{
    QFileDialog dialogo(padre);
    dialogo.setOption(QFileDialog::ReadOnly, false);
    QString cartella = platform::ProgramFolder::path() + QStringLiteral("/Label");
    return ShowOpenDialog(dialogo, cartella, QStringLiteral(".lpp"), QString(), QStringLiteral("Etichette *.lpp|*.lpp"),
                          QStringLiteral("Ricerca Etichetta Base"));
}

} // namespace

FrmBrand1::FrmBrand1(QWidget* griglia)
    : QDialog(griglia)
    , sceltaLayout(&ScegliLayout)
{
    setObjectName(QStringLiteral("frmBrand1"));
    setWindowTitle(TitoloFormBrand);
    setWindowFlags(FlagDialogoFisso);
    creaControlli();
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    if (griglia)
        setGeometry(griglia->geometry());
}

FrmBrand1::~FrmBrand1() = default;

bool FrmBrand1::apri(const QString& codice)
{
    if (!logica_.apri(codice))
        return false;
    mostra();
    return true;
}

EsitoBrand FrmBrand1::Apri(QWidget* griglia, const QString& codice)
{
    FrmBrand1 form(griglia);
    if (!form.apri(codice))
        return EsitoBrand::Chiuso;
    form.exec();
    return form.esito();
}

QLineEdit* FrmBrand1::casella(const QString& nome, int lunghezza, QString* campo)
{
    // `campo` points into the logic's boxes, which live as long as the form.
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMaxLength(lunghezza);
    ColoraModificabile(e);
    testi_.append({e, campo});
    caselle_->sorveglia(
        e, [this] { leggi(); }, platform::CaselleModulo::Quando::Subito);
    return e;
}

void FrmBrand1::creaControlli()
{
    caselle_ = new platform::CaselleModulo(this);
    CampiBrand& c = logica_.campi();
    auto* cornice = new QGroupBox(QStringLiteral("Tabella Brand"), this);
    cornice->setObjectName(QStringLiteral("fraBrand"));
    auto* griglia = new QGridLayout(cornice);
    int riga = 0;
    auto etichetta = [this, cornice](const QString& nome, const QString& testo) {
        auto* l = new QLabel(testo, cornice);
        if (!nome.isEmpty()) {
            l->setObjectName(nome);
            etichette_.insert(nome, l);
        }
        return l;
    };
    auto anteprima = [&](const QString& nome) {
        QLabel* l = etichetta(nome, QStringLiteral("x"));
        l->setFont(platform::CarattereModulo(10, true));
        // A long format's preview takes more lines rather than leaving the form.
        l->setWordWrap(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        l->setPalette(pal);
        return l;
    };
    auto lista = [this](const QString& nome) {
        auto* b = new QComboBox(this);
        b->setObjectName(nome);
        ColoraModificabile(b);
        // A list is as wide as its longest entry, so every format's pattern shows whole.
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        liste_.insert(nome, b);
        connect(b, &QComboBox::activated, this, [this, nome](int i) { sceltaLista(nome, i); });
        return b;
    };
    auto spunta = [this](QWidget* padre, const QString& nome, const QString& testo) {
        auto* s = new QCheckBox(testo, padre);
        s->setObjectName(nome);
        spunte_.insert(nome, s);
        connect(s, &QCheckBox::clicked, this, [this] {
            leggi();
            mostra();
        });
        return s;
    };
    auto metti = [&](const QString& testo, QWidget* w, QWidget* accanto = nullptr) {
        griglia->addWidget(etichetta({}, testo), riga, 0);
        griglia->addWidget(w, riga, 1);
        if (accanto)
            griglia->addWidget(accanto, riga, 2, 1, 2);
        ++riga;
    };

    auto* cdprod = new QLineEdit(this);
    cdprod->setObjectName(QStringLiteral("cdprod"));
    cdprod->setReadOnly(true);
    cdprod->setFocusPolicy(Qt::NoFocus);
    testi_.append({cdprod, &c.cdprod});
    metti(QStringLiteral("Codice"), cdprod);
    metti(QStringLiteral("Descrizione"), casella(QStringLiteral("txtDescrizione1"), 50, &c.txtDescrizione1));
    metti(QStringLiteral("Numerazione"), lista(QStringLiteral("cboNumerazione")),
          etichetta(QStringLiteral("txtNumerazione"), {}));
    metti(QStringLiteral("Identificatore Azienda"), casella(QStringLiteral("txtDescrizione2"), 20, &c.txtDescrizione2));
    metti(QStringLiteral("Tipo Lotto"), lista(QStringLiteral("cboTipoLotto")), anteprima(QStringLiteral("txtLotto")));
    metti(QStringLiteral("Tipo Data TMC"), lista(QStringLiteral("cboStampaScadenza")),
          anteprima(QStringLiteral("txtScadenza")));
    metti(QStringLiteral("Tipo Data Produzione"), lista(QStringLiteral("cboStampaProduzione")),
          anteprima(QStringLiteral("txtProduzione")));

    auto* gestioni = new QGroupBox(QStringLiteral("Gestioni abilitate"), cornice);
    gestioni->setObjectName(QStringLiteral("fraGestioni"));
    auto* righeGestioni = new QHBoxLayout(gestioni);
    for (const auto& [nome, testo] :
         {std::pair{"chkStrati", "Strati"}, std::pair{"chkVar", "Varianti"}, std::pair{"chkPesoN", "Peso Netto"},
          std::pair{"chkPesoL", "Peso Lordo"}, std::pair{"chkVolume", "Volume"}})
        righeGestioni->addWidget(spunta(gestioni, QString::fromLatin1(nome), QString::fromLatin1(testo)));
    gestioni->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    griglia->addWidget(gestioni, riga++, 0, 1, 4);

    auto* aggiuntivi = new QGroupBox(QStringLiteral("Campi aggiuntivi abilitati"), cornice);
    aggiuntivi->setObjectName(QStringLiteral("fraAgg"));
    auto* righeAgg = new QHBoxLayout(aggiuntivi);
    for (int i = 0; i < 3; ++i) {
        righeAgg->addWidget(spunta(aggiuntivi, QStringLiteral("chkAgg_%1").arg(i), QString::number(i + 1)));
        QLineEdit* caption = casella(QStringLiteral("txtAgg_%1").arg(i), 20, &c.txtAgg[i]);
        caption->setFixedWidth(Pixel(1800));
        // The box keeps its room while hidden, so the check boxes do not move.
        QSizePolicy regola = caption->sizePolicy();
        regola.setRetainSizeWhenHidden(true);
        caption->setSizePolicy(regola);
        righeAgg->addWidget(caption);
    }
    righeAgg->addStretch();
    aggiuntivi->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    griglia->addWidget(aggiuntivi, riga++, 0, 1, 4);

    for (int i = 0; i < 5; ++i) {
        griglia->addWidget(etichetta(QStringLiteral("Label4_%1").arg(i), {}), riga, 0);
        griglia->addWidget(casella(QStringLiteral("txtDisp_%1").arg(i), 50, &c.txtDisp[i]), riga, 1, 1, 3);
        ++riga;
    }

    QLineEdit* txtEtich = casella(QStringLiteral("txtEtich"), 50, &c.txtEtich);
    QToolButton* btnEtich = platform::PulsanteStrumento(cornice, QStringLiteral("btnEtich"), QStringLiteral("..."),
                                                        QStringLiteral("Ricerca Etichetta Base"));
    caselle_->comando(btnEtich, [this] {
        leggi();
        logica_.layoutScelto(sceltaLayout ? sceltaLayout(this) : QString());
        mostra();
        platform::DaiFuocoPerNome(this, logica_.fuoco());
    });
    metti(QStringLiteral("Layout Etichetta"), txtEtich, btnEtich);

    auto* cmbCopieA = new QComboBox(this);
    cmbCopieA->setObjectName(QStringLiteral("cmbCopieA"));
    cmbCopieA->addItems(VociCopie);
    ColoraModificabile(cmbCopieA);
    liste_.insert(QStringLiteral("cmbCopieA"), cmbCopieA);
    metti(QStringLiteral("Numero copie Etichetta"), cmbCopieA);
    griglia->setColumnStretch(3, 1);

    auto* pulsanti = new QHBoxLayout;
    QPushButton* btnTorna = platform::Pulsante(
        this, QStringLiteral("btnTorna"), QStringLiteral("&Chiudi"),
        QStringLiteral("Tornare alla videata precedente senza effettuare aggiornamenti"));
    QPushButton* btnAggiorna = platform::Pulsante(this, QStringLiteral("btnAggiorna"), QStringLiteral("&Aggiorna"),
                                                  QStringLiteral("Aggiorna il prodotto"));
    QPushButton* btnDelete = platform::Pulsante(this, QStringLiteral("btnDelete"), QStringLiteral("&Elimina"),
                                                QStringLiteral("Elimina il prodotto"));
    pulsanti->addWidget(btnTorna);
    pulsanti->addWidget(btnAggiorna);
    pulsanti->addWidget(btnDelete);
    pulsanti->addStretch();
    caselle_->comando(btnAggiorna, [this] {
        leggi();
        const bool salvato = logica_.aggiorna();
        mostra();
        if (salvato) {
            esito_ = EsitoBrand::Salvato;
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
    connect(btnTorna, &QPushButton::clicked, this, [this] {
        esito_ = EsitoBrand::Tornato;
        reject();
    });

    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(cornice);
    tutto->addLayout(pulsanti);
}

void FrmBrand1::keyPressEvent(QKeyEvent* evento)
{
    // Esc is Chiudi; the window's close box leaves the grid's boxes as they are.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        esito_ = EsitoBrand::Tornato;
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmBrand1::leggi()
{
    if (mostrando_)
        return;
    CampiBrand& c = logica_.campi();
    for (auto& [box, campo] : testi_)
        *campo = box->text();
    c.chkStrati = spunte_.value(QStringLiteral("chkStrati"))->isChecked();
    c.chkVar = spunte_.value(QStringLiteral("chkVar"))->isChecked();
    c.chkPesoN = spunte_.value(QStringLiteral("chkPesoN"))->isChecked();
    c.chkPesoL = spunte_.value(QStringLiteral("chkPesoL"))->isChecked();
    c.chkVolume = spunte_.value(QStringLiteral("chkVolume"))->isChecked();
    for (int i = 0; i < 3; ++i)
        c.chkAgg[i] = spunte_.value(QStringLiteral("chkAgg_%1").arg(i))->isChecked();
    c.cmbCopieA = liste_.value(QStringLiteral("cmbCopieA"))->currentIndex();
}

void FrmBrand1::mostra()
{
    mostrando_ = true;
    const CampiBrand& c = logica_.campi();
    for (auto& [box, campo] : testi_) {
        if (box->text() != *campo)
            box->setText(*campo);
    }
    auto lista = [this](const char* nome, const ListaScelta& l) {
        QComboBox* b = liste_.value(QString::fromLatin1(nome));
        const QSignalBlocker blocco(b);
        QStringList voci;
        for (int i = 0; i < b->count(); ++i)
            voci.append(b->itemText(i));
        if (voci != l.voci) {
            b->clear();
            b->addItems(l.voci);
        }
        b->setCurrentIndex(l.scelta);
    };
    lista("cboNumerazione", c.cboNumerazione);
    lista("cboTipoLotto", c.cboTipoLotto);
    lista("cboStampaScadenza", c.cboStampaScadenza);
    lista("cboStampaProduzione", c.cboStampaProduzione);
    {
        QComboBox* copie = liste_.value(QStringLiteral("cmbCopieA"));
        const QSignalBlocker blocco(copie);
        copie->setCurrentIndex(c.cmbCopieA);
    }
    spunte_.value(QStringLiteral("chkStrati"))->setChecked(c.chkStrati);
    spunte_.value(QStringLiteral("chkVar"))->setChecked(c.chkVar);
    spunte_.value(QStringLiteral("chkPesoN"))->setChecked(c.chkPesoN);
    spunte_.value(QStringLiteral("chkPesoL"))->setChecked(c.chkPesoL);
    spunte_.value(QStringLiteral("chkVolume"))->setChecked(c.chkVolume);
    for (int i = 0; i < 3; ++i) {
        spunte_.value(QStringLiteral("chkAgg_%1").arg(i))->setChecked(c.chkAgg[i]);
        // A caption box is shown while its check box is set; its text stays.
        findChild<QLineEdit*>(QStringLiteral("txtAgg_%1").arg(i))->setVisible(c.chkAgg[i]);
    }
    etichette_.value(QStringLiteral("txtNumerazione"))->setText(c.txtNumerazione);
    etichette_.value(QStringLiteral("txtLotto"))->setText(c.txtLotto);
    etichette_.value(QStringLiteral("txtScadenza"))->setText(c.txtScadenza);
    etichette_.value(QStringLiteral("txtProduzione"))->setText(c.txtProduzione);
    for (int i = 0; i < 5; ++i) {
        QLabel* didascalia = etichette_.value(QStringLiteral("Label4_%1").arg(i));
        didascalia->setText(c.Label4[i]);
        // A free field without a caption takes no room.
        didascalia->setVisible(c.visDisp[i]);
        findChild<QLineEdit*>(QStringLiteral("txtDisp_%1").arg(i))->setVisible(c.visDisp[i]);
    }
    mostrando_ = false;
}

void FrmBrand1::sceltaLista(const QString& nome, int indice)
{
    leggi();
    CampiBrand& c = logica_.campi();
    if (nome == QLatin1String("cboNumerazione"))
        c.cboNumerazione.scelta = indice;
    else if (nome == QLatin1String("cboTipoLotto"))
        c.cboTipoLotto.scelta = indice;
    else if (nome == QLatin1String("cboStampaScadenza"))
        c.cboStampaScadenza.scelta = indice;
    else if (nome == QLatin1String("cboStampaProduzione"))
        c.cboStampaProduzione.scelta = indice;
    logica_.sceltaCambiata(nome);
    mostra();
}
