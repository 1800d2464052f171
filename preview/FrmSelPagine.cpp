/*
 * Runs the page selection dialog opened from the preview. The constructor builds a printer list, a
 * choice between a page range and a checklist of pages, a message line and the Conferma and Esci
 * buttons; Init fills them from the engine and must run first, or Conferma does nothing. The radio
 * buttons switch a stacked layout between the two frames, and checking pages updates the counter
 * label. Conferma reads whichever frame is chosen and passes its texts or check states to
 * LogicaSelPagine to print, holding off a second Conferma and disabling the selection frame while
 * it prints.
 */
#include "FrmSelPagine.h"

#include "ListaStampanti.h"
#include "platform/ui/Pulsanti.h"
#include "print/LumoPrint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QVBoxLayout>

FrmSelPagine::FrmSelPagine(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SelPagine"));
    setWindowTitle(LogicaSelPagine::Caption);
    // Only the context help button is removed; the other title bar flags stay.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The dialog is made on the caller's stack, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* principale = new QVBoxLayout(this);
    principale->addLayout(creaStampante());
    principale->addWidget(creaSelezione());

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setFont(platform::CarattereModulo(12, true));
    message_->setStyleSheet(QStringLiteral("color: blue"));
    principale->addWidget(message_);

    principale->addLayout(creaPulsanti());

    // Checking the first option once the frames exist fires toggled, which shows the range frame.
    option1_[0]->setChecked(true);
    // The size is fixed at what the finished layout asks for, so the window cannot be resized.
    setFixedSize(sizeHint());
}

QHBoxLayout* FrmSelPagine::creaStampante()
{
    auto* rigaStampante = new QHBoxLayout;
    auto* etichettaStampante = new QLabel(QStringLiteral("Stampante  :"), this);
    etichettaStampante->setObjectName(QStringLiteral("Label1_0"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setMinimumWidth(220);
    rigaStampante->addWidget(etichettaStampante);
    rigaStampante->addWidget(combo1_, 1);
    return rigaStampante;
}

QGroupBox* FrmSelPagine::creaSelezione()
{
    fraSelezione_ = new QGroupBox(this);
    fraSelezione_->setObjectName(QStringLiteral("fraSelezione"));
    auto* selezione = new QVBoxLayout(fraSelezione_);
    auto* titolo = new QLabel(QStringLiteral("Selezione pagine"), fraSelezione_);
    titolo->setObjectName(QStringLiteral("Label1_1"));
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    selezione->addWidget(titolo);
    auto* opzioni = new QHBoxLayout;
    option1_[0] = new QRadioButton(QStringLiteral("Usa un range"), fraSelezione_);
    option1_[1] = new QRadioButton(QStringLiteral("Seleziona numeri"), fraSelezione_);
    for (int i = 0; i < 2; ++i) {
        option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        opzioni->addWidget(option1_[i]);
        // Each option acts only when it is switched on, so one change of option causes one call,
        // not one per button.
        connect(option1_[i], &QRadioButton::toggled, this, [this](bool scelto) {
            if (scelto)
                VisualizzaFrameSelez();
        });
    }
    selezione->addLayout(opzioni);

    // The list frame lies in the place of the range frame: one shows at a time.
    posto_ = new QStackedLayout;
    // Index 0 is the range frame and index 1 the list frame, matching options 0 and 1.
    posto_->addWidget(creaRange());
    posto_->addWidget(creaLista());
    selezione->addLayout(posto_);
    return fraSelezione_;
}

QWidget* FrmSelPagine::creaRange()
{
    fraRange_ = new QWidget(fraSelezione_);
    fraRange_->setObjectName(QStringLiteral("fraRange"));
    auto* range = new QGridLayout(fraRange_);
    const QString etichette[2] = {QStringLiteral("Da pagina :"), QStringLiteral("A pagina :")};
    for (int i = 0; i < 2; ++i) {
        auto* etichetta = new QLabel(etichette[i], fraRange_);
        etichetta->setObjectName(QStringLiteral("Label1_%1").arg(i + 2));
        text1_[i] = new QLineEdit(fraRange_);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Digits only, with empty text allowed; StampaRange receives the texts as typed.
        text1_[i]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), text1_[i]));
        text1_[i]->installEventFilter(this);
        range->addWidget(etichetta, i, 0);
        range->addWidget(text1_[i], i, 1);
    }
    return fraRange_;
}

QWidget* FrmSelPagine::creaLista()
{
    fraLista_ = new QWidget(fraSelezione_);
    fraLista_->setObjectName(QStringLiteral("fraLista"));
    auto* lista = new QVBoxLayout(fraLista_);
    auto* numeri = new QLabel(QStringLiteral("Numeri pagina"), fraLista_);
    numeri->setObjectName(QStringLiteral("Label1_5"));
    list1_ = new QListWidget(fraLista_);
    list1_->setObjectName(QStringLiteral("List1"));
    labNumSel_ = new QLabel(fraLista_);
    labNumSel_->setObjectName(QStringLiteral("LabNumSel"));
    lista->addWidget(numeri);
    lista->addWidget(list1_);
    lista->addWidget(labNumSel_);
    // itemChanged fires on each check or uncheck, so the count stays current.
    connect(list1_, &QListWidget::itemChanged, this, [this] { aggiornaConteggio(); });
    return fraLista_;
}

QHBoxLayout* FrmSelPagine::creaPulsanti()
{
    auto* pulsanti = new QHBoxLayout;
    QPushButton* conferma = platform::Pulsante(this, QStringLiteral("command1_0"), QStringLiteral("&Conferma"));
    QPushButton* esci = platform::Pulsante(this, QStringLiteral("command1_1"), QStringLiteral("&Esci"));
    // Conferma leaves the dialog open, so another selection can be printed; Esci closes it.
    connect(conferma, &QPushButton::clicked, this, &FrmSelPagine::Conferma);
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);
    pulsanti->addStretch();
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(esci);
    return pulsanti;
}

FrmSelPagine::~FrmSelPagine() = default;

void FrmSelPagine::Init(LumoPrint& cLumo, qint32 nOffX, qint32 nOffY)
{
    logica_ = std::make_unique<LogicaSelPagine>(cLumo, nOffX, nOffY);
    // Signals are blocked while filling, so adding and unchecking items does not recount once per
    // item; the count is made once below.
    list1_->blockSignals(true);
    list1_->clear();
    for (const QString& voce : logica_->VociPagine()) {
        auto* elemento = new QListWidgetItem(voce, list1_);
        // Items are made checkable and start unchecked.
        elemento->setFlags(elemento->flags() | Qt::ItemIsUserCheckable);
        elemento->setCheckState(Qt::Unchecked);
    }
    list1_->blockSignals(false);
    text1_[0]->setText(QStringLiteral("1"));
    // The range starts as every page: from 1 to the number of preview pages, e.g. 1 to 12 for
    // twelve pages.
    text1_[1]->setText(QString::number(cLumo.PagineTotAnteprima()));
    aggiornaConteggio();
    // The configured label printer becomes current again: the list only shows which printer is used.
    CaricaListaStampanti(*combo1_, cLumo);
    // The list is disabled, so the printer cannot be changed from this dialog.
    combo1_->setEnabled(false);
}

void FrmSelPagine::VisualizzaFrameSelez()
{
    const bool range = option1_[0]->isChecked();
    // Option 0 shows the range frame; otherwise the list frame is shown.
    posto_->setCurrentWidget(range ? fraRange_ : fraLista_);
}

void FrmSelPagine::aggiornaConteggio()
{
    int spuntate = 0;
    // Worked: with pages 2 and 5 checked out of 8, spuntate is 2 and the label shows
    // TestoConteggio(2).
    for (int i = 0; i < list1_->count(); ++i)
        spuntate += list1_->item(i)->checkState() == Qt::Checked ? 1 : 0;
    labNumSel_->setText(LogicaSelPagine::TestoConteggio(spuntate));
}

void FrmSelPagine::Conferma()
{
    // inStampa_ turns away a second Conferma that arrives while a print is still running.
    if (inStampa_ || !logica_)
        return;
    inStampa_ = true;
    // The selection frame is disabled while printing and enabled again afterwards, whatever the
    // result.
    fraSelezione_->setEnabled(false);
    bool stampate = false;
    if (option1_[0]->isChecked()) {
        stampate = logica_->StampaRange(text1_[0]->text(), text1_[1]->text());
    } else {
        // One flag per list row, in list order, so flag i answers for row i.
        QList<bool> spunte;
        for (int i = 0; i < list1_->count(); ++i)
            spunte.append(list1_->item(i)->checkState() == Qt::Checked);
        stampate = logica_->StampaConNumeri(spunte);
    }
    fraSelezione_->setEnabled(true);
    inStampa_ = false;
    // On failure the message is left as it was.
    if (stampate)
        message_->setText(QStringLiteral("Stampa eseguita"));
}

bool FrmSelPagine::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && (oggetto == text1_[0] || oggetto == text1_[1])) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // Enter moves on, as Tab does, and never prints.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}
