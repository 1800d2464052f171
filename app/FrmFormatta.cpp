#include "FrmFormatta.h"

#include "platform/ui/DialogoFisso.h"
#include "platform/ui/LimiteCasella.h"
#include "platform/ui/Pulsanti.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLineEdit* casella(QWidget* padre, const char* nome, bool bloccata)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(bloccata);
    return e;
}

} // namespace

FrmFormatta::FrmFormatta(const QString& tipo, const QString& titolo, QWidget* proprieta)
    : QDialog(proprieta, FlagDialogoFisso)
    , logica_(tipo)
{
    setObjectName(QStringLiteral("frmFormatta"));
    setWindowTitle(titolo);

    const QFont fisso = carattereFisso();
    QHBoxLayout* intestazione = creaIntestazione(fisso);

    ListaDati = new QListWidget(this);
    ListaDati->setObjectName(QStringLiteral("ListaDati"));
    ListaDati->setFont(fisso);
    ListaDati->setToolTip(QStringLiteral("Selezionare il formato da modificare"));

    creaModifica(fisso);

    btnTorna = platform::Pulsante(this, QStringLiteral("btnTorna"), QStringLiteral("E&sci"),
                                  QStringLiteral("Premere per tornare alla videata precedente"));
    txtPosiz = new QLineEdit(this);
    txtPosiz->setObjectName(QStringLiteral("txtPosiz"));
    txtPosiz->hide();

    auto* fondo = new QHBoxLayout;
    fondo->addWidget(fraModif, 1);
    fondo->addWidget(btnTorna, 0, Qt::AlignBottom);
    auto* v = new QVBoxLayout(this);
    v->addLayout(intestazione);
    v->addWidget(ListaDati, 1);
    v->addLayout(fondo);

    collega();
    dimensiona(fisso, proprieta);
}

QFont FrmFormatta::carattereFisso()
{
    // The list's lines are columns of fixed width: a fixed-pitch font, and headings over its columns.
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::Monospace);
    fisso.setPointSize(9);
    return fisso;
}

QHBoxLayout* FrmFormatta::creaIntestazione(const QFont& fisso)
{
    const QFontMetricsF misura(fisso);
    auto* intestazione = new QHBoxLayout;
    intestazione->setSpacing(0);
    intestazione->addSpacing(3); // the list's frame and its items' margin
    const std::array<std::pair<const char*, int>, 3> colonne{{{"Cod", LogicaFormatta::LarghezzaCodice},
                                                              {"Descrizione", LogicaFormatta::LarghezzaTesto},
                                                              {"Esempio", LogicaFormatta::LarghezzaTesto}}};
    for (const auto& [testo, larghezza] : colonne) {
        auto* l = new QLabel(QString::fromLatin1(testo), this);
        l->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(testo));
        // The last heading takes what is left, so that the button beside it keeps its room.
        if (testo != colonne.back().first)
            l->setFixedWidth(qCeil(misura.horizontalAdvance(QString(larghezza, QLatin1Char('0')))));
        intestazione->addWidget(l);
    }
    intestazione->addStretch();
    btnNuovo = platform::Pulsante(this, QStringLiteral("btnNuovo"), QStringLiteral("Aggiu&ngi"),
                                  QStringLiteral("Premere per inserire un nuovo formato"));
    intestazione->addWidget(btnNuovo);
    return intestazione;
}

void FrmFormatta::creaModifica(const QFont& fisso)
{
    fraModif = new QFrame(this);
    fraModif->setObjectName(QStringLiteral("fraModif"));
    auto* g = new QGridLayout(fraModif);
    g->setContentsMargins(0, 0, 0, 0);
    txtCorso = casella(fraModif, "txtCorso", true);
    txtCorso->setFont(fisso);
    txtFormato = casella(fraModif, "txtFormato", false);
    platform::LimitaLunghezza(txtFormato, LogicaFormatta::LunghezzaMassima);
    txtEsempio = casella(fraModif, "txtEsempio", true);
    auto* lblFormato = new QLabel(QStringLiteral("Formato"), fraModif);
    lblFormato->setObjectName(QStringLiteral("lblFormato"));
    auto* lblEsempio = new QLabel(QStringLiteral("Esempio"), fraModif);
    lblEsempio->setObjectName(QStringLiteral("lblEsempio"));
    g->addWidget(txtCorso, 0, 0, 1, 2);
    g->addWidget(lblFormato, 1, 0);
    g->addWidget(txtFormato, 1, 1);
    g->addWidget(lblEsempio, 2, 0);
    g->addWidget(txtEsempio, 2, 1);
    g->addLayout(creaSegnaposti(), 3, 0, 1, 2);
    g->addLayout(creaComandi(), 4, 0, 1, 2);
}

QGridLayout* FrmFormatta::creaSegnaposti()
{
    auto* segnaposti = new QGridLayout;
    segnaposti->setSpacing(2);
    for (int i = 0; i < LogicaFormatta::NumeroSegnaposti; ++i) {
        QPushButton* b = platform::Pulsante(fraModif, QStringLiteral("cmdVar_%1").arg(i),
                                            LogicaFormatta::Segnaposti()[size_t(i)],
                                            LogicaFormatta::Suggerimenti()[size_t(i)]);
        cmdVar[size_t(i)] = b;
        // Seven to a row share the edit area's width (their captions are short), never more.
        b->setSizePolicy(QSizePolicy::Ignored, b->sizePolicy().verticalPolicy());
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 12);
        segnaposti->addWidget(b, i / 7, i % 7);
        connect(b, &QPushButton::clicked, this, [this, i] {
            logica_.txtFormato = txtFormato->text();
            if (!logica_.segnaposto(i))
                return;
            mostra();
            txtFormato->setFocus(Qt::OtherFocusReason);
            txtFormato->setCursorPosition(logica_.cursore());
        });
    }
    return segnaposti;
}

QHBoxLayout* FrmFormatta::creaComandi()
{
    cmdUpd = platform::Pulsante(fraModif, QStringLiteral("cmdUpd"), QStringLiteral("&Aggiorna"),
                                QStringLiteral("Conferma le modifiche al formato selezionato"));
    cmdRil = platform::Pulsante(fraModif, QStringLiteral("cmdRil"), QStringLiteral("&Rilascia"),
                                QStringLiteral("Rilascia il formato senza modificare nulla"));
    cmdElim = platform::Pulsante(fraModif, QStringLiteral("cmdElim"), QStringLiteral("&Elimina"),
                                 QStringLiteral("Elimina il formato selezionato"));
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(cmdUpd);
    comandi->addWidget(cmdRil);
    comandi->addWidget(cmdElim);
    comandi->addStretch();
    return comandi;
}

void FrmFormatta::collega()
{
    // A click on a line chooses it, as does moving the selection with the keys. A line that is only
    // current is no choice: the list makes its first line current by itself when it takes the focus
    // with none (Tab, or the focus falling into it as the edit area closes), without selecting it.
    connect(ListaDati, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> scelte = ListaDati->selectedItems();
        if (!scelte.isEmpty())
            dopo([&] { logica_.seleziona(ListaDati->row(scelte.first())); });
    });
    connect(ListaDati, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* voce) { dopo([&] { logica_.seleziona(ListaDati->row(voce)); }); });
    connect(txtFormato, &QLineEdit::textEdited, this, [this] {
        logica_.txtFormato = txtFormato->text();
        logica_.formatoCambiato();
        txtEsempio->setText(logica_.txtEsempio);
    });
    // The caret is taken whenever the box loses the focus (a placeholder button's click among them).
    txtFormato->installEventFilter(this);
    connect(btnNuovo, &QPushButton::clicked, this, [this] { dopo([this] { logica_.aggiungi(); }); });
    connect(cmdUpd, &QPushButton::clicked, this, [this] { dopo([this] { logica_.aggiorna(); }); });
    connect(cmdRil, &QPushButton::clicked, this, [this] { dopo([this] { logica_.rilascia(); }); });
    connect(cmdElim, &QPushButton::clicked, this, [this] { dopo([this] { logica_.elimina(); }); });
    connect(btnTorna, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmFormatta::dimensiona(const QFont& fisso, QWidget* proprieta)
{
    // The editor takes the properties dialog's size, but never so narrow that a list line (an example at
    // its 35 characters) runs past the list.
    const int riga = qCeil(QFontMetricsF(fisso).horizontalAdvance(
        QString(LogicaFormatta::LarghezzaCodice + 2 * LogicaFormatta::LarghezzaTesto, QLatin1Char('0'))));
    const QMargins margini = layout()->contentsMargins();
    const int larghezzaLista = margini.left() + 2 * ListaDati->frameWidth() + 2 * 4 /* the items' margins */ + riga
                               + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListaDati) + margini.right();
    if (proprieta) {
        setFixedSize(qMax(proprieta->width(), larghezzaLista), proprieta->height());
    } else {
        setFixedSize(sizeHint().expandedTo(QSize(larghezzaLista, 0)));
    }
}

void FrmFormatta::showEvent(QShowEvent* e)
{
    // Over the properties dialog, in its place; the list read fresh when it is shown.
    if (QWidget* proprieta = parentWidget())
        move(proprieta->pos());
    else
        CentraSulloSchermo(this);
    QDialog::showEvent(e);
    if (!caricato_) {
        caricato_ = true;
        const std::array<bool, LogicaFormatta::NumeroSegnaposti> visibili = logica_.pulsantiVisibili();
        for (size_t i = 0; i < cmdVar.size(); ++i)
            cmdVar[i]->setVisible(visibili[i]);
        if (!logica_.CaricaFormati()) {
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        riempiLista();
        mostra();
    }
}

void FrmFormatta::keyPressEvent(QKeyEvent* e)
{
    // Escape closes the idle editor; while a format is being edited it does nothing, so that nothing
    // typed is dropped unasked: Aggiorna, Rilascia or Elimina end the edit.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && logica_.inModifica()) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmFormatta::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == txtFormato && evento->type() == QEvent::FocusOut) {
        logica_.formatoLasciato(txtFormato->cursorPosition());
        txtPosiz->setText(logica_.txtPosiz);
    }
    return QDialog::eventFilter(oggetto, evento);
}

void FrmFormatta::dopo(const std::function<void()>& azione)
{
    logica_.txtFormato = txtFormato->text();
    const QStringList prima = logica_.ListaDati;
    azione();
    if (logica_.ListaDati != prima || ListaDati->count() != logica_.ListaDati.size())
        riempiLista();
    mostra();
}

void FrmFormatta::riempiLista()
{
    const QSignalBlocker blocco(ListaDati);
    ListaDati->clear();
    ListaDati->addItems(logica_.ListaDati);
    ListaDati->setCurrentRow(-1);
}

void FrmFormatta::mostra()
{
    auto testo = [](QLineEdit* e, const QString& t) {
        if (e->text() != t)
            e->setText(t);
    };
    if (txtCorso->text() != logica_.txtCorso) {
        txtCorso->setText(logica_.txtCorso);
        txtCorso->setCursorPosition(0); // its key in sight
    }
    testo(txtFormato, logica_.txtFormato);
    testo(txtEsempio, logica_.txtEsempio);
    testo(txtPosiz, logica_.txtPosiz);
    fraModif->setVisible(logica_.fraModif);
}
