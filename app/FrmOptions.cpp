/*
 * Builds the four-tab properties dialog and keeps its controls in step with a LogicaOpzioni object
 * that owns the values. Data crosses in two directions only: leggi copies every control into
 * logica_.campi(), and mostra copies campi() back into the controls. Leaving a watched box runs
 * lasciata, which reads, lets the logic rework that field, then shows the result. OK and Apply go
 * through salva, which reads, asks the logic to save and, on refusal, brings the refused box's tab
 * forward. The numerator tab's content is handed in from outside by Apri after construction.
 */
#include "FrmOptions.h"

#include "brands/ListaNumeratori.h"

#include "FrmFormatta.h"
#include "FrmNewPwd.h"
#include "model/PercorsoModulo.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/DialogoFisso.h"
#include "platform/ui/DialogoFile.h"
#include "platform/ui/LimiteCasella.h"
#include "platform/ui/Pulsanti.h"
#include "print/LumoPrint.h"
#include "print/MotoreStampa.h"
#include "print/Stampanti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Both arrays are indexed by the format kind 0–2, the same index each btnFormatta button passes to
// apriFormati.
const std::array<QString, 3> CaptionFormatta{
    QStringLiteral("Formattazioni Data Produzione"),
    QStringLiteral("Formattazioni Data TMC"),
    QStringLiteral("Formattazioni Lotto"),
};
const std::array<QString, 3> SuggerimentoFormatta{
    QStringLiteral("Personalizzazione delle formattazioni della Data Produzione"),
    QStringLiteral("Personalizzazione delle formattazioni della Data TMC"),
    QStringLiteral("Personalizzazione delle formattazioni del Lotto"),
};

// The stored number of a check box and Qt's state: 1 ticked, 2 greyed.
Qt::CheckState statoQt(int stato)
{
    // Any other stored value, negative or above 2, shows as unticked. For example 2 gives
    // PartiallyChecked and 5 gives Unchecked.
    return stato == 1 ? Qt::Checked : stato == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int statoNumero(const QCheckBox* c)
{
    // This is the inverse of statoQt, so 0, 1 and 2 survive a show-and-read round trip. Any other
    // stored value comes back as 0.
    return c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0;
}

void mostraLista(QComboBox* lista, const ListaScelta& scelta)
{
    // Signals are blocked while the list is cleared and refilled, so connected handlers do not see
    // the intermediate index changes.
    const QSignalBlocker blocco(lista);
    lista->clear();
    lista->addItems(scelta.voci);
    // scelta is an index into voci; -1 shows no selection.
    lista->setCurrentIndex(scelta.scelta);
}

QString nomeMembro(const char* nome, int indice)
{
    // For example, ("txtDisp", 3) gives "txtDisp_3".
    return QString::fromLatin1(nome) + QLatin1Char('_') + QString::number(indice);
}

QString sfogliaPredefinito(QWidget* padre)
{
    // The dialog opens in the modules folder and lists only .lpp files.
    QFileDialog d(padre, QStringLiteral("Ricerca Etichetta Base"), CartellaModuli(),
                  QStringLiteral("Etichette *.lpp (*.lpp)"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setOption(QFileDialog::ReadOnly, false);
    platform::ui::PreparaDialogoFile(d);
    // Cancel or an empty selection returns an empty string, which sfogliaEtichetta treats as
    // nothing chosen.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

} // namespace

FrmOptions::FrmOptions(QWidget* owner, const QStringList& stampanti)
    : QDialog(owner, FlagDialogoFisso)
    , scegliEtichetta(&sfogliaPredefinito)
    , logica_(stampanti)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Proprietà"));
    // caselle_ must exist before creaSchede, because each page registers its boxes with it while
    // it is being built.
    caselle_ = new platform::CaselleModulo(this);

    // Fills schede_, cornici_ and every control pointer. leggi and mostra dereference all of them
    // without checks, so a control added there must be created here.
    creaSchede();

    cmdOK = platform::Pulsante(this, QStringLiteral("cmdOK"), QStringLiteral("&Ok"),
                               QStringLiteral("Salva le opzioni e torna alla videata principale"));
    cmdCancel = platform::Pulsante(this, QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"),
                                   QStringLiteral("Torna alla videata principale senza salvare le opzioni"));
    cmdApply = platform::Pulsante(this, QStringLiteral("cmdApply"), QStringLiteral("&Applica"),
                                  QStringLiteral("Applicaz le nuove impostazioni"));
    // The box stays hidden; it only carries the format kind as text into FrmFormatta in
    // apriFormati.
    txtFormatta = new QLineEdit(this);
    txtFormatta->setObjectName(QStringLiteral("txtFormatta"));
    txtFormatta->hide();

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdCancel);
    pulsanti->addWidget(cmdApply);
    auto* v = new QVBoxLayout(this);
    v->addWidget(schede_);
    v->addLayout(pulsanti);

    // OK and Apply see the box being edited as it looks once left (capitals, "00" and the like).
    caselle_->comando(cmdOK, [this] {
        if (salva())
            accept();
    });
    caselle_->comando(cmdApply, [this] { salva(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Order matters here. The settings are loaded into the logic before mostra copies them into
    // the controls, and the size is fixed last, once the layout holds its final contents.
    logica_.LoadPropertySettings();
    mostra();
    schede_->setCurrentIndex(0);
    // impostaListaNumeratori later lifts this fixed size to make room for the list.
    setFixedSize(sizeHint());
}

void FrmOptions::Apri(QWidget* owner)
{
    // The dialog lives on the stack. numeratori is created without a parent, but adding it to the
    // frame's layout reparents it, so the dialog destroys it when exec returns.
    FrmOptions d(owner, Stampanti::Elenco());
    // The fourth tab: the numerator list, while whose form is open the dialog's own buttons step aside.
    auto* numeratori = new ListaNumeratori;
    d.impostaListaNumeratori(numeratori);
    connect(numeratori, &ListaNumeratori::numeratoreAperto, &d, &FrmOptions::nascondiPulsanti);
    d.exec();
}

// ---------------------------------------------------------------- controls

void FrmOptions::creaSchede()
{
    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("TabStrip1"));
    // Pages are built in tab order, and each creaXxx also stores its frame in cornici_ at the same
    // index.
    const std::array<QWidget*, 3> pagine{creaOpzioni(), creaStampante(), creaManutenzioni()};
    const std::array<QString, 4> titoli{QStringLiteral("Opzioni"), QStringLiteral("Stampante"),
                                        QStringLiteral("Manutenzioni"), QStringLiteral("Numeratori")};
    const std::array<QString, 4> suggerimenti{
        QStringLiteral("Informazioni principali"), QStringLiteral("Dati relativi alla stampante"),
        QStringLiteral("Dati di manutenzione"), QStringLiteral("Gestione Numeratori")};
    // Only the three built pages are added here; the fourth tab is assembled just below.
    for (int i = 0; i < 3; ++i)
        schede_->addTab(pagine[size_t(i)], titoli[size_t(i)]);

    // The numerator list is put into this frame from outside: until then it stays empty.
    auto* pagina = new QWidget;
    cornici_[3] = new QGroupBox(QStringLiteral("Numeratori"), pagina);
    cornici_[3]->setObjectName(QStringLiteral("fraNumeratori"));
    // The frame gets an empty vertical layout now so that impostaListaNumeratori can call
    // cornici_[3]->layout() later without a null check.
    new QVBoxLayout(cornici_[3]);
    (new QVBoxLayout(pagina))->addWidget(cornici_[3]);
    schede_->addTab(pagina, titoli[3]);

    // Tool tips are set after all four tabs exist, because indexes 0–3 must already be valid.
    for (int i = 0; i < 4; ++i)
        schede_->setTabToolTip(i, suggerimenti[size_t(i)]);
}

QLineEdit* FrmOptions::casella(QWidget* padre, const QString& nome, int lunghezza)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nome);
    platform::LimitaLunghezza(e, lunghezza);
    // A short box is as wide as its text can be; the long ones take the frame's width.
    if (lunghezza <= 10)
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(lunghezza + 1, QLatin1Char('W'))) + 8);
    return e;
}

QCheckBox* FrmOptions::spunta(QWidget* padre, const QString& nome, const QString& testo)
{
    auto* c = new QCheckBox(testo, padre);
    c->setObjectName(nome);
    return c;
}

QWidget* FrmOptions::creaOpzioni()
{
    auto* pagina = new QWidget;
    cornici_[0] = new QGroupBox(QStringLiteral("Opzioni Generali"), pagina);
    cornici_[0]->setObjectName(QStringLiteral("fraOpzioni"));
    QGroupBox* f = cornici_[0];
    auto* g = new QGridLayout(f);

    cdNazione = casella(f, QStringLiteral("cdNazione"), 2);
    cdAzienda = casella(f, QStringLiteral("cdAzienda"), 7);
    cmbCopieA = new QComboBox(f);
    cmbCopieA->setObjectName(QStringLiteral("cmbCopieA"));
    cmbCopieR = new QComboBox(f);
    cmbCopieR->setObjectName(QStringLiteral("cmbCopieR"));
    g->addWidget(new QLabel(QStringLiteral("Codice Nazione"), f), 0, 0);
    g->addWidget(cdNazione, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Codice Azienda"), f), 0, 2);
    g->addWidget(cdAzienda, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Numero copie Etichetta Stampa"), f), 1, 0, 1, 2);
    g->addWidget(cmbCopieA, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Numero copie Etichetta Ristampa"), f), 2, 0, 1, 2);
    g->addWidget(cmbCopieR, 2, 2);

    // Prefixes and suffixes: a row per kind, the columns "1" and "2" for «p1»/«s1» and «p2»/«s2».
    auto* lotto = new QGridLayout;
    lotto->addWidget(new QLabel(QStringLiteral("1"), f), 0, 1, Qt::AlignHCenter);
    lotto->addWidget(new QLabel(QStringLiteral("2"), f), 0, 2, Qt::AlignHCenter);
    const std::array<QString, 4> righe{
        QStringLiteral("Prefisso Lotto A.Corso"), QStringLiteral("Suffisso Lotto A.Corso"),
        QStringLiteral("Prefisso Lotto A.Precedente"), QStringLiteral("Suffisso Lotto A.Precedente")};
    for (int r = 0; r < 4; ++r) {
        lotto->addWidget(new QLabel(righe[size_t(r)], f), r + 1, 0);
        // Rows 0 and 2 hold prefixes and rows 1 and 3 hold suffixes.
        const bool prefisso = r % 2 == 0;
        for (int col = 0; col < 2; ++col) {
            // Example: r=2 (Prefisso A.Precedente) with col=1 gives membro 3, which is
            // txtPrefisso_3. r=1 with col=0 gives txtSuffisso_0. The current year therefore uses
            // members 0–1 and the previous year 2–3.
            const int membro = (r / 2) * 2 + col;
            QLineEdit* e = casella(f, nomeMembro(prefisso ? "txtPrefisso" : "txtSuffisso", membro), 6);
            (prefisso ? txtPrefisso : txtSuffisso)[size_t(membro)] = e;
            lotto->addWidget(e, r + 1, col + 1);
            caselle_->sorveglia(
                e,
                [this, prefisso, membro] {
                    lasciata([this, prefisso, membro] {
                        // Only this member's field is reworked by the logic, but it runs between a
                        // full read and a full show.
                        prefisso ? logica_.esciPrefisso(membro) : logica_.esciSuffisso(membro);
                    });
                },
                platform::CaselleModulo::Quando::Subito);
        }
    }
    g->addLayout(lotto, 3, 0, 1, 4);

    for (int i = 0; i < 5; ++i) {
        txtDisp[size_t(i)] = casella(f, nomeMembro("txtDisp", i), 20);
        g->addWidget(new QLabel(QStringLiteral("Descrizione campo a disp.%1").arg(i + 1), f), 4 + i, 0, 1, 2);
        g->addWidget(txtDisp[size_t(i)], 4 + i, 2, 1, 2);
        // These boxes are watched without a leave callback, so no logic step runs when they are
        // left.
        caselle_->sorveglia(txtDisp[size_t(i)]);
    }

    caselle_->sorveglia(
        cdNazione, [this] { lasciata([this] { logica_.esciNazione(); }); }, platform::CaselleModulo::Quando::Subito);
    caselle_->sorveglia(
        cdAzienda, [this] { lasciata([this] { logica_.esciAzienda(); }); }, platform::CaselleModulo::Quando::Subito);
    (new QVBoxLayout(pagina))->addWidget(f);
    return pagina;
}

QWidget* FrmOptions::creaStampante()
{
    auto* pagina = new QWidget;
    cornici_[1] = new QGroupBox(QStringLiteral("Parametri Stampante"), pagina);
    cornici_[1]->setObjectName(QStringLiteral("fraStampante"));
    QGroupBox* f = cornici_[1];
    auto* g = new QGridLayout(f);

    txtEtich = new QLineEdit(f);
    txtEtich->setObjectName(QStringLiteral("txtEtich"));
    caselle_->sorveglia(txtEtich);
    btnEtich = platform::Pulsante(f, QStringLiteral("btnEtich"), QStringLiteral("..."),
                                  QStringLiteral("Ricerca Etichetta Base"));
    // The button is just wide enough for "...." plus 12 pixels.
    btnEtich->setFixedWidth(btnEtich->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    cboPrinter = new QComboBox(f);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    chkAnteprima = spunta(f, QStringLiteral("chkAnteprima"), QStringLiteral("Anteprima di stampa abilitato"));
    btnEtichetta = platform::Pulsante(f, QStringLiteral("btnEtichetta"), QStringLiteral("&Edit Etichette"),
                                      QStringLiteral("Apre la finestra di modifica delle etichette"));

    g->addWidget(new QLabel(QStringLiteral("Etichetta Base"), f), 0, 0);
    g->addWidget(txtEtich, 0, 1);
    g->addWidget(btnEtich, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Stampante"), f), 1, 0);
    g->addWidget(cboPrinter, 1, 1, 1, 2);
    g->addWidget(chkAnteprima, 2, 1, 1, 2);
    g->addWidget(btnEtichetta, 3, 1, Qt::AlignLeft);
    // Row 4 takes the spare height so the controls stay at the top. Column 1 takes the spare
    // width, so txtEtich and cboPrinter grow.
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);

    connect(btnEtich, &QPushButton::clicked, this, &FrmOptions::sfogliaEtichetta);
    // The designer is whatever the engine has been given to open (a stand-in until it exists).
    connect(btnEtichetta, &QPushButton::clicked, this, [] { MotoreStampa().ShellUtilityCreazModuli(); });
    (new QVBoxLayout(pagina))->addWidget(f);
    return pagina;
}

QWidget* FrmOptions::creaManutenzioni()
{
    auto* pagina = new QWidget;
    cornici_[2] = new QGroupBox(QStringLiteral("Manutenzioni"), pagina);
    cornici_[2]->setObjectName(QStringLiteral("fraManutenzioni"));
    QGroupBox* f = cornici_[2];

    chkProdotti = spunta(f, QStringLiteral("chkProdotti"), QStringLiteral("Compressione Prodotti"));
    chkAttivita = spunta(f, QStringLiteral("chkAttivita"), QStringLiteral("Compressione Attività"));
    txtMesi = casella(f, QStringLiteral("txtMesi"), 3);
    caselle_->sorveglia(
        txtMesi, [this] { lasciata([this] { logica_.esciMesi(); }); }, platform::CaselleModulo::Quando::Subito);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(chkProdotti);
    sinistra->addWidget(chkAttivita);
    auto* mesi = new QHBoxLayout;
    mesi->addWidget(new QLabel(QStringLiteral("Mesi conservazione Attività"), f));
    mesi->addWidget(txtMesi);
    mesi->addStretch();
    sinistra->addLayout(mesi);
    sinistra->addSpacing(8);
    sinistra->addWidget(new QLabel(QStringLiteral("Ragione Sociale"), f));
    for (int i = 0; i < 5; ++i) {
        // At 50 characters these boxes get no fixed width in casella, so they stretch across the
        // left column.
        txtAzienda[size_t(i)] = casella(f, nomeMembro("txtAzienda", i), 50);
        caselle_->sorveglia(txtAzienda[size_t(i)]);
        sinistra->addWidget(txtAzienda[size_t(i)]);
    }
    sinistra->addSpacing(8);
    chkLotto = spunta(f, QStringLiteral("chkLotto"), QStringLiteral("Lotto immesso manualmente"));
    chkProduzione = spunta(f, QStringLiteral("chkProduzione"),
                           QStringLiteral("Proponi ultima data utilizzata per il prodotto"));
    sinistra->addWidget(chkLotto);
    sinistra->addWidget(chkProduzione);
    sinistra->addStretch();

    auto* destra = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        btnFormatta[size_t(i)] = platform::Pulsante(f, nomeMembro("btnFormatta", i), CaptionFormatta[size_t(i)],
                                                    SuggerimentoFormatta[size_t(i)]);
        destra->addWidget(btnFormatta[size_t(i)]);
        // i is captured by value, so each button opens its own format kind.
        connect(btnFormatta[size_t(i)], &QPushButton::clicked, this, [this, i] { apriFormati(i); });
    }
    destra->addStretch();
    cmdPwd = platform::Pulsante(f, QStringLiteral("cmdPwd"), QStringLiteral("Cambia &Password"),
                                QStringLiteral("Cambia la password di accesso alle funzioni protette"));
    destra->addWidget(cmdPwd);
    // The password dialog opens modally over this one; its outcome is not inspected here.
    connect(cmdPwd, &QPushButton::clicked, this, [this] { FrmNewPwd::Cambia(this); });
    auto* h = new QHBoxLayout(f);
    // The left column takes all the spare width and the button column keeps its natural width.
    h->addLayout(sinistra, 1);
    h->addSpacing(12);
    h->addLayout(destra);
    (new QVBoxLayout(pagina))->addWidget(f);
    return pagina;
}

// ---------------------------------------------------------------- the numerator tab

void FrmOptions::impostaListaNumeratori(QWidget* lista)
{
    // creaSchede must have run first, so that cornici_[3] and its layout exist. QLayout::addWidget
    // reparents lista to the frame.
    cornici_[3]->layout()->addWidget(lista);
    // The dialog grows to show the list whole (the layouts above the list learn its size now, not at
    // their next pass).
    for (QWidget* w = lista; w; w = w->parentWidget()) {
        if (w->layout())
            w->layout()->invalidate();
        w->updateGeometry();
    }
    // Clears the fixed size set in the constructor; otherwise sizeHint could not take effect.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // expandedTo never lets the dialog shrink. For example, a current size of 500×400 with a hint
    // of 450×520 gives 500×520.
    setFixedSize(sizeHint().expandedTo(size()));
}

void FrmOptions::nascondiPulsanti(bool nascondi)
{
    // Only these three buttons are affected; cmdPwd and the tab buttons stay visible.
    for (QPushButton* b : {cmdOK, cmdApply, cmdCancel})
        b->setVisible(!nascondi);
}

// ---------------------------------------------------------------- boxes and logic

void FrmOptions::leggi()
{
    // Writes through a reference straight into the logic's fields. For lists only the chosen index
    // is stored; voci are left as they are.
    CampiOpzioni& c = logica_.campi();
    c.cdNazione = cdNazione->text();
    c.cdAzienda = cdAzienda->text();
    c.cmbCopieA.scelta = cmbCopieA->currentIndex();
    c.cmbCopieR.scelta = cmbCopieR->currentIndex();
    for (size_t i = 0; i < 4; ++i) {
        c.txtPrefisso[i] = txtPrefisso[i]->text();
        c.txtSuffisso[i] = txtSuffisso[i]->text();
    }
    for (size_t i = 0; i < 5; ++i) {
        c.txtDisp[i] = txtDisp[i]->text();
        c.txtAzienda[i] = txtAzienda[i]->text();
    }
    c.txtEtich = txtEtich->text();
    c.cboPrinter.scelta = cboPrinter->currentIndex();
    // Check boxes are stored as 0, 1 or 2 through statoNumero.
    c.chkAnteprima = statoNumero(chkAnteprima);
    c.chkProdotti = statoNumero(chkProdotti);
    c.chkAttivita = statoNumero(chkAttivita);
    c.txtMesi = txtMesi->text();
    c.chkLotto = statoNumero(chkLotto);
    c.chkProduzione = statoNumero(chkProduzione);
}

void FrmOptions::mostra()
{
    const CampiOpzioni& c = logica_.campi();
    // A box's text set by the program keeps the caret where Qt puts it; the operator's selection on
    // entry is the watcher's business.
    auto testo = [](QLineEdit* e, const QString& t) {
        // Calling setText on an unchanged box would still move the cursor and clear its undo
        // history. Comparing first leaves untouched boxes alone.
        if (e->text() != t)
            e->setText(t);
    };
    testo(cdNazione, c.cdNazione);
    testo(cdAzienda, c.cdAzienda);
    // Every call rebuilds the list items from campi, with signals blocked inside mostraLista.
    mostraLista(cmbCopieA, c.cmbCopieA);
    mostraLista(cmbCopieR, c.cmbCopieR);
    for (size_t i = 0; i < 4; ++i) {
        testo(txtPrefisso[i], c.txtPrefisso[i]);
        testo(txtSuffisso[i], c.txtSuffisso[i]);
    }
    for (size_t i = 0; i < 5; ++i) {
        testo(txtDisp[i], c.txtDisp[i]);
        testo(txtAzienda[i], c.txtAzienda[i]);
    }
    testo(txtEtich, c.txtEtich);
    mostraLista(cboPrinter, c.cboPrinter);
    chkAnteprima->setCheckState(statoQt(c.chkAnteprima));
    chkProdotti->setCheckState(statoQt(c.chkProdotti));
    chkAttivita->setCheckState(statoQt(c.chkAttivita));
    testo(txtMesi, c.txtMesi);
    chkLotto->setCheckState(statoQt(c.chkLotto));
    chkProduzione->setCheckState(statoQt(c.chkProduzione));
}

void FrmOptions::lasciata(const std::function<void()>& passo)
{
    // The step sees every current screen value, not just the box being left. The final mostra
    // shows whatever the step changed, in this field or in any other.
    leggi();
    passo();
    mostra();
}

bool FrmOptions::salva()
{
    // Reads first, so the save checks what is on screen rather than the values from the last read.
    leggi();
    if (logica_.SavePropertySettings())
        return true;
    // A refused box is shown on its tab, ready to be corrected.
    if (auto* box = logica_.fuoco().isEmpty() ? nullptr : findChild<QLineEdit*>(logica_.fuoco())) {
        // The loop does not stop early; the pages do not overlap, so at most one tab matches.
        for (int i = 0; i < schede_->count(); ++i) {
            if (schede_->widget(i)->isAncestorOf(box))
                schede_->setCurrentIndex(i);
        }
        box->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

void FrmOptions::sfogliaEtichetta()
{
    // A null chooser is treated the same as a cancel.
    const QString scelto = scegliEtichetta ? scegliEtichetta(this) : QString();
    if (scelto.isEmpty())
        return;
    // Reads before storing the path, so edits in other boxes are not lost when mostra rewrites the
    // controls from campi.
    leggi();
    logica_.etichettaScelta(scelto);
    mostra();
    txtEtich->setFocus(Qt::OtherFocusReason);
}

void FrmOptions::apriFormati(int tipo)
{
    // The kind travels as text: for example, tipo 1 gives "1". The editor receives that text and
    // the button's caption.
    txtFormatta->setText(QString::number(tipo));
    FrmFormatta editor(txtFormatta->text(), btnFormatta[size_t(tipo)]->text(), this);
    editor.exec();
}

// ---------------------------------------------------------------- place

void FrmOptions::showEvent(QShowEvent* e)
{
    // Centred across the main window, and never above 900 twips from the top of the screen.
    if (!posizionato_) {
        // Only the first show positions the dialog; later shows keep wherever it was left.
        posizionato_ = true;
        if (QWidget* main = parentWidget()) {
            const QRect m = main->frameGeometry();
            // 900 divided by 15 gives 60 pixels.
            const int alto = 900 / 15;
            // Example: a main window at left 100 with width 800 and a dialog frame 400 wide gives
            // x = 300. A main window top of 20 is raised to 60, while a top of 200 stays at 200.
            // Without a parent, Qt's default placement applies.
            move(m.left() + (m.width() - frameGeometry().width()) / 2, m.top() >= alto ? m.top() : alto);
        }
    }
    QDialog::showEvent(e);
}
