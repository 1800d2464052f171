/*
 * The brand form frmBrand1 builds its controls, binds each one to a member of the CampiBrand held
 * by logica_, and turns its buttons into calls on that logic. legame_ is the bridge: mostra writes
 * the fields into the controls, and leggi reads the controls back into the fields. Each command
 * therefore reads before calling the logic and shows again afterwards. apri loads one code and
 * shows it. Apri passes the grid, the code and EsitoBrand::Chiuso to platform::ApriModulo, and the
 * buttons set esito_ before the dialog closes.
 */
#include "FrmBrand1.h"

#include "model/PercorsoModulo.h"
#include "model/StatoCondiviso.h"
#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/Fuoco.h"
#include "platform/ui/LegameCampi.h"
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

#include <tuple>

namespace {

// Opens a file dialog on the modules folder, filtered on .lpp label layouts, and returns whatever
// ShowOpenDialog returns for it.
QString ScegliLayout(QWidget* padre)
{
    QFileDialog dialogo(padre);
    dialogo.setOption(QFileDialog::ReadOnly, false);
    QString cartella = CartellaModuli();
    return ShowOpenDialog(dialogo, cartella, QStringLiteral(".lpp"), QString(), QStringLiteral("Etichette *.lpp|*.lpp"),
                          QStringLiteral("Ricerca Etichetta Base"));
}

} // namespace

// sceltaLayout starts as the file dialog. The layout button tests it before calling it, so a null
// chooser passes an empty name to the logic.
FrmBrand1::FrmBrand1(QWidget* griglia)
    : QDialog(griglia)
    , sceltaLayout(&ScegliLayout)
{
    setObjectName(QStringLiteral("frmBrand1"));
    setWindowTitle(TitoloFormBrand);
    setWindowFlags(FlagDialogoFisso);
    // The controls have to exist before the next line, because creaControlli installs the
    // top-level layout that layout() returns.
    creaControlli();
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // The form takes the grid window's place and size; without a grid it keeps its own.
    if (griglia)
        setGeometry(griglia->geometry());
}

FrmBrand1::~FrmBrand1() = default;

bool FrmBrand1::apri(const QString& codice)
{
    // If the logic cannot load the code, the controls are left unfilled and the caller gets false.
    if (!logica_.apri(codice))
        return false;
    legame_->mostra();
    return true;
}

EsitoBrand FrmBrand1::Apri(QWidget* griglia, const QString& codice)
{
    return platform::ApriModulo<FrmBrand1>(griglia, codice, EsitoBrand::Chiuso);
}

void FrmBrand1::creaControlli()
{
    // caselle_ is created first because legame_ keeps a reference to it.
    caselle_ = new platform::CaselleModulo(this);
    legame_ = std::make_unique<platform::LegameCampi>(this, *caselle_);
    auto* cornice = new QGroupBox(QStringLiteral("Tabella Brand"), this);
    cornice->setObjectName(QStringLiteral("fraBrand"));
    auto* griglia = new QGridLayout(cornice);
    // Each builder returns the next free grid row, so the sections stack. creaCampi fills rows 0–6
    // and returns 7. creaGestioni puts its two groups on rows 7 and 8 and the free fields on rows
    // 9–13, then returns 14. creaLayout uses rows 14 and 15.
    int riga = creaCampi(cornice, griglia);
    riga = creaGestioni(cornice, griglia, riga);
    creaLayout(cornice, griglia, riga);

    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(cornice);
    tutto->addLayout(creaPulsanti());
}

// Puts the caption in column 0 and the control in column 1. An optional companion spans columns
// 2–3. Returns the following row.
int FrmBrand1::mettiRiga(QWidget* cornice, QGridLayout* griglia, int riga, const QString& testo, QWidget* w,
                         QWidget* accanto)
{
    griglia->addWidget(legame_->etichetta(cornice, {}, testo), riga, 0);
    griglia->addWidget(w, riga, 1);
    if (accanto)
        griglia->addWidget(accanto, riga, 2, 1, 2);
    return riga + 1;
}

int FrmBrand1::creaCampi(QWidget* cornice, QGridLayout* griglia)
{
    CampiBrand& c = logica_.campi();
    int riga = 0;
    // A label whose text comes from a CampiBrand string rather than a fixed caption.
    auto etichetta = [&](const QString& nome, const QString* campo) {
        return legame_->etichetta(cornice, nome, {}, campo);
    };
    auto anteprima = [&](const QString& nome, const QString* campo) {
        QLabel* l = legame_->etichetta(cornice, nome, QStringLiteral("x"), campo);
        l->setFont(platform::CarattereModulo(10, true));
        // A long format's preview takes more lines rather than leaving the form.
        l->setWordWrap(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        l->setPalette(pal);
        return l;
    };
    // Each list reports a change under its own name to logica_.sceltaCambiata, which lets the
    // logic react to the format that was picked.
    auto lista = [this](const QString& nome, ListaScelta& l) {
        QComboBox* b = legame_->lista(nome, &l.voci, &l.scelta, [this, nome] { logica_.sceltaCambiata(nome); });
        // A list is as wide as its longest entry, so every format's pattern shows whole.
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return b;
    };
    auto metti = [&](const QString& testo, QWidget* w, QWidget* accanto = nullptr) {
        riga = mettiRiga(cornice, griglia, riga, testo, w, accanto);
    };

    // The code is shown in a locked box, so it cannot be edited here.
    metti(QStringLiteral("Codice"), legame_->bloccata(QStringLiteral("cdprod"), &c.cdprod));
    metti(QStringLiteral("Descrizione"), legame_->casella(QStringLiteral("txtDescrizione1"), 50, &c.txtDescrizione1));
    metti(QStringLiteral("Numerazione"), lista(QStringLiteral("cboNumerazione"), c.cboNumerazione),
          etichetta(QStringLiteral("txtNumerazione"), &c.txtNumerazione));
    metti(QStringLiteral("Identificatore Azienda"),
          legame_->casella(QStringLiteral("txtDescrizione2"), 20, &c.txtDescrizione2));
    metti(QStringLiteral("Tipo Lotto"), lista(QStringLiteral("cboTipoLotto"), c.cboTipoLotto),
          anteprima(QStringLiteral("txtLotto"), &c.txtLotto));
    metti(QStringLiteral("Tipo Data TMC"), lista(QStringLiteral("cboStampaScadenza"), c.cboStampaScadenza),
          anteprima(QStringLiteral("txtScadenza"), &c.txtScadenza));
    metti(QStringLiteral("Tipo Data Produzione"), lista(QStringLiteral("cboStampaProduzione"), c.cboStampaProduzione),
          anteprima(QStringLiteral("txtProduzione"), &c.txtProduzione));
    return riga;
}

int FrmBrand1::creaGestioni(QWidget* cornice, QGridLayout* griglia, int riga)
{
    CampiBrand& c = logica_.campi();
    // A check box changes what the form shows (a caption box), so the form is shown again.
    const auto mostraDiNuovo = [] {};
    auto* gestioni = new QGroupBox(QStringLiteral("Gestioni abilitate"), cornice);
    gestioni->setObjectName(QStringLiteral("fraGestioni"));
    auto* righeGestioni = new QHBoxLayout(gestioni);
    // Five check boxes sit side by side in one group, each bound to its bool in CampiBrand.
    for (const auto& [nome, testo, campo] :
         {std::tuple{"chkStrati", "Strati", &c.chkStrati}, std::tuple{"chkVar", "Varianti", &c.chkVar},
          std::tuple{"chkPesoN", "Peso Netto", &c.chkPesoN}, std::tuple{"chkPesoL", "Peso Lordo", &c.chkPesoL},
          std::tuple{"chkVolume", "Volume", &c.chkVolume}})
        righeGestioni->addWidget(
            legame_->spunta(gestioni, QString::fromLatin1(nome), QString::fromLatin1(testo), campo, mostraDiNuovo));
    gestioni->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    griglia->addWidget(gestioni, riga++, 0, 1, 4);

    auto* aggiuntivi = new QGroupBox(QStringLiteral("Campi aggiuntivi abilitati"), cornice);
    aggiuntivi->setObjectName(QStringLiteral("fraAgg"));
    auto* righeAgg = new QHBoxLayout(aggiuntivi);
    // Three pairs follow. For example, i = 0 gives the check box chkAgg_0 labelled "1" next to the
    // caption box txtAgg_0, both bound to index 0.
    for (std::size_t i = 0; i < 3; ++i) {
        righeAgg->addWidget(legame_->spunta(aggiuntivi, QStringLiteral("chkAgg_%1").arg(i), QString::number(i + 1),
                                            &c.chkAgg[i], mostraDiNuovo));
        QLineEdit* caption = legame_->casella(QStringLiteral("txtAgg_%1").arg(i), 20, &c.txtAgg[i]);
        caption->setFixedWidth(Pixel(1800));
        // The box keeps its room while hidden, so the check boxes do not move.
        QSizePolicy regola = caption->sizePolicy();
        regola.setRetainSizeWhenHidden(true);
        caption->setSizePolicy(regola);
        // A caption box is shown while its check box is set; its text stays.
        legame_->visibile(caption, &c.chkAgg[i]);
        righeAgg->addWidget(caption);
    }
    righeAgg->addStretch();
    aggiuntivi->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    griglia->addWidget(aggiuntivi, riga++, 0, 1, 4);

    // Five free fields follow. The caption and the box of each are hidden together by the same
    // visDisp flag.
    for (std::size_t i = 0; i < 5; ++i) {
        QLabel* didascalia = legame_->etichetta(cornice, QStringLiteral("Label4_%1").arg(i), {}, &c.Label4[i]);
        QLineEdit* disp = legame_->casella(QStringLiteral("txtDisp_%1").arg(i), 50, &c.txtDisp[i]);
        // A free field without a caption takes no room.
        legame_->visibile(didascalia, &c.visDisp[i]);
        legame_->visibile(disp, &c.visDisp[i]);
        griglia->addWidget(didascalia, riga, 0);
        griglia->addWidget(disp, riga, 1, 1, 3);
        ++riga;
    }
    return riga;
}

void FrmBrand1::creaLayout(QWidget* cornice, QGridLayout* griglia, int riga)
{
    CampiBrand& c = logica_.campi();
    auto metti = [&](const QString& testo, QWidget* w, QWidget* accanto = nullptr) {
        riga = mettiRiga(cornice, griglia, riga, testo, w, accanto);
    };
    QLineEdit* txtEtich = legame_->casella(QStringLiteral("txtEtich"), 50, &c.txtEtich);
    QToolButton* btnEtich = platform::PulsanteStrumento(cornice, QStringLiteral("btnEtich"), QStringLiteral("..."),
                                                        QStringLiteral("Ricerca Etichetta Base"));
    // The boxes are read first so edits made so far survive the refresh. The logic then receives
    // the chosen name, the form is shown again, and focus moves to the control the logic names.
    caselle_->comando(btnEtich, [this] {
        legame_->leggi();
        logica_.layoutScelto(sceltaLayout ? sceltaLayout(this) : QString());
        legame_->mostra();
        platform::DaiFuocoPerNome(this, logica_.fuoco());
    });
    metti(QStringLiteral("Layout Etichetta"), txtEtich, btnEtich);

    // No entry list is bound here. The entries come from VociCopie on the next line, so the bound
    // index picks among "1" to "4".
    QComboBox* cmbCopieA = legame_->lista(QStringLiteral("cmbCopieA"), nullptr, &c.cmbCopieA);
    cmbCopieA->addItems(VociCopie);
    metti(QStringLiteral("Numero copie Etichetta"), cmbCopieA);
    // Column 3 takes the spare width, which keeps the caption and control columns at their natural
    // size.
    griglia->setColumnStretch(3, 1);
}

QHBoxLayout* FrmBrand1::creaPulsanti()
{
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
    // legame_->aggiorna receives the save and a focus callback. Only when it returns true does the
    // result become Salvato and the dialog close; otherwise the form stays open.
    caselle_->comando(btnAggiorna, [this] {
        if (legame_->aggiorna([this] { return logica_.aggiorna(); }, [this] { return logica_.fuoco(); })) {
            esito_ = EsitoBrand::Salvato;
            accept();
        }
    });
    // The boxes are read before deleting. An empty result from elimina leaves the form open; any
    // other value becomes the form's result.
    caselle_->comando(btnDelete, [this] {
        legame_->leggi();
        if (const auto esito = logica_.elimina()) {
            esito_ = *esito;
            accept();
        }
    });
    // Chiudi reads nothing back and closes with Tornato, so edits are discarded.
    connect(btnTorna, &QPushButton::clicked, this, [this] {
        esito_ = EsitoBrand::Tornato;
        reject();
    });
    return pulsanti;
}

void FrmBrand1::keyPressEvent(QKeyEvent* evento)
{
    // Esc is Chiudi; the window's close box leaves the grid's boxes as they are.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        esito_ = EsitoBrand::Tornato;
        reject();
        return;
    }
    // Esc with a modifier, and every other key, goes to QDialog's own handling, which leaves
    // esito_ unchanged.
    QDialog::keyPressEvent(evento);
}
