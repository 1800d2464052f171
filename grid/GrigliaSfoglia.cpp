/*
 * Builds the browse grid's caption bar, table, width box and empty-list note in the form's area,
 * and drives them from the model's signals and from an event filter on the viewports of the table
 * and its two headers. A model reset marks the columns as being set up, and impostaColonne then
 * reads the widths from the settings file and sizes or hides each section. A column resize outside
 * that set-up shows the width box and writes the widths, but waits for the button release while a
 * mouse button is held. The filter also hides the box on presses in the rows, keeps the note sized
 * to the viewport, and emits rigaScelta after a release over the selector band.
 */
#include "GrigliaSfoglia.h"

#include "grid/ModelloGriglia.h"
#include "grid/RicercaGriglia.h"
#include "model/Impostazioni.h"
#include "model/StatoCondiviso.h"
#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/LimiteCasella.h"
#include "platform/ui/Pulsanti.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>

namespace {

// The height of every row; the empty-list note spans two of them.
constexpr double AltezzaRiga = 255; // twips

} // namespace

GrigliaSfoglia::GrigliaSfoglia(ModelloGriglia& modello, QWidget* area, const QString& nome)
    : QObject(area)
    , modello_(modello)
{
    // impostaColonne sets this caption again after every reset.
    titolo_ = new QLabel(modello.colonne().definizione().Titolo, area);
    titolo_->setObjectName(QStringLiteral("lblTitoloGriglia"));
    titolo_->setAlignment(Qt::AlignCenter);
    titolo_->setFont(platform::CarattereModulo(8.25, true));
    titolo_->setAutoFillBackground(true);
    {
        QPalette pal = titolo_->palette();
        // darker(115) divides the button colour's brightness by 1.15.
        pal.setColor(QPalette::Window, pal.color(QPalette::Button).darker(115));
        titolo_->setPalette(pal);
    }

    vista_ = new QTableView(area);
    vista_->setObjectName(nome);
    vista_->setModel(&modello);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setWordWrap(false);
    vista_->setCornerButtonEnabled(false);
    QHeaderView* colonne = vista_->horizontalHeader();
    // With no minimum a column can be narrowed to nothing; a width that reads as 0 pixels or less
    // is hidden by impostaColonne.
    colonne->setMinimumSectionSize(0);
    colonne->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    colonne->setSectionResizeMode(QHeaderView::Interactive);
    colonne->setStretchLastSection(false);
    colonne->setHighlightSections(false);
    QHeaderView* selettore = vista_->verticalHeader();
    selettore->setSectionResizeMode(QHeaderView::Fixed);
    selettore->setDefaultSectionSize(Pixel(AltezzaRiga));
    selettore->setFixedWidth(Pixel(ColonneGriglia::LarghezzaSelettore));
    selettore->setHighlightSections(true);
    // Filtering the three viewports lets eventFilter see presses and releases in the rows, the
    // header and the selector band alike.
    connect(colonne, &QHeaderView::sectionResized, this, &GrigliaSfoglia::colonnaRidimensionata);
    vista_->viewport()->installEventFilter(this);
    colonne->viewport()->installEventFilter(this);
    selettore->viewport()->installEventFilter(this);

    // The box never takes the focus and has a fixed size of 615 by 285 twips;
    // colonnaRidimensionata gives it its text and place.
    box_ = new QLineEdit(area);
    box_->setObjectName(QStringLiteral("ColWidth"));
    box_->setReadOnly(true);
    box_->setFocusPolicy(Qt::NoFocus);
    box_->setAlignment(Qt::AlignCenter);
    box_->setFont(platform::CarattereModulo(8.25, true));
    box_->resize(Pixel(615), Pixel(285));
    {
        QPalette pal = box_->palette();
        pal.setColor(QPalette::Base, QColor(255, 255, 0));
        box_->setPalette(pal);
    }
    box_->hide();

    // Every binding of the list sets the columns up again; the widths the reset itself changes are
    // not the operator's.
    connect(&modello, &QAbstractItemModel::modelAboutToBeReset, this, [this] { impostandoColonne_ = true; });
    // impostaColonne clears the flag at its end, so resizes the reset itself causes are never
    // written.
    connect(&modello, &QAbstractItemModel::modelReset, this, &GrigliaSfoglia::impostaColonne);

    // As a child of the viewport the note lies over the rows, in the viewport's coordinates.
    vuota_ = new QLabel(QStringLiteral("Nessun elemento da visualizzare"), vista_->viewport());
    vuota_->setObjectName(QStringLiteral("lblListaVuota"));
    vuota_->setAlignment(Qt::AlignCenter);
    vuota_->setFont(platform::CarattereModulo(8.25, false));
    vuota_->setEnabled(false); // drawn in the disabled text colour: a note, not data
    vuota_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&modello, &QAbstractItemModel::modelReset, this, &GrigliaSfoglia::aggiornaListaVuota);
    connect(&modello, &QAbstractItemModel::rowsInserted, this, &GrigliaSfoglia::aggiornaListaVuota);
    connect(&modello, &QAbstractItemModel::rowsRemoved, this, &GrigliaSfoglia::aggiornaListaVuota);
    // Shows the note for the model as it stands at construction, before any reset.
    aggiornaListaVuota();
}

bool GrigliaSfoglia::listaVuota() const
{
    return modello_.rowCount() == 0;
}

void GrigliaSfoglia::aggiornaListaVuota()
{
    vuota_->setVisible(listaVuota());
    if (vuota_->isVisibleTo(vista_->viewport())) {
        // Only a shown note is placed: it takes the viewport's full width and two rows' height,
        // raised above the viewport's other children.
        vuota_->setGeometry(0, 0, vista_->viewport()->width(), Pixel(AltezzaRiga) * 2);
        vuota_->raise();
    }
}

void GrigliaSfoglia::impostaColonne()
{
    // Set here too, since a direct call also resizes sections, and each resizeSection emits
    // sectionResized.
    impostandoColonne_ = true;
    ColonneGriglia& colonne = modello_.colonne();
    titolo_->setText(colonne.definizione().Titolo);
    colonne.leggiLarghezze(Percorsi().IniFile);
    QHeaderView* intestazione = vista_->horizontalHeader();
    for (int i = 0; i < colonne.numero(); ++i) {
        const int pixel = Pixel(colonne.larghezza(i));
        // For example, a stored width of 0 hides the section, while one of 1200 twips shows it at
        // Pixel(1200).
        intestazione->setSectionHidden(i, pixel <= 0);
        if (pixel > 0)
            intestazione->resizeSection(i, pixel);
    }
    impostandoColonne_ = false;
}

void GrigliaSfoglia::nascondiBox()
{
    box_->hide();
}

void GrigliaSfoglia::colonnaRidimensionata(int colonna, int vecchia, int nuova)
{
    Q_UNUSED(vecchia);
    // Skips set-up resizes and hidden sections, so neither shows the box or writes widths.
    if (impostandoColonne_ || vista_->horizontalHeader()->isSectionHidden(colonna))
        return;
    // Both widths go in as twips; the box's text and place come back in twips and are turned into
    // pixels.
    const ColonneGriglia::BoxLarghezza box = modello_.colonne().ridimensiona(colonna, Twips(nuova),
                                                                             Twips(vista_->window()->width()));
    box_->setText(box.Testo);
    box_->move(Pixel(box.Left), Pixel(box.Top));
    box_->show();
    box_->raise();
    // Tells the release that ends this drag over the header to leave the box shown.
    ridimensionatoDaIntestazione_ = true;
    // While the operator drags the divider the widths are written once, when the button is released.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        larghezzeInSospeso_ = true;
    else
        scriviLarghezze();
}

void GrigliaSfoglia::scriviLarghezze()
{
    const QString file = Percorsi().IniFile;
    if (file.isEmpty())
        return; // no settings file to keep them in
    QString motivo;
    // A failed write is reported with its reason.
    if (!modello_.colonne().scriviLarghezze(file, &motivo))
        AvvisaImpostazioniNonSalvate(TitoloApplicazione, QStringLiteral("le larghezze delle colonne"), file, motivo);
}

void GrigliaSfoglia::scriviLarghezzeInSospeso()
{
    if (!larghezzeInSospeso_)
        return;
    // Cleared before writing, so a failed write is not tried again on every later release.
    larghezzeInSospeso_ = false;
    scriviLarghezze();
}

// ---------------------------------------------------------------- find next, filter and sort

void GrigliaSfoglia::collegaRicerca(RicercaGriglia& ricerca, const GruppoRicerca& gruppo,
                                    platform::CaselleModulo& caselle)
{
    ricerca_ = &ricerca;
    gruppo_ = gruppo;
    // A click picks the search column through colonnaCliccata.
    connect(vista_, &QTableView::clicked, this, [this](const QModelIndex& i) { colonnaCliccata(i.column()); });
    connect(vista_, &QTableView::doubleClicked, this, [this] {
        ricerca_->ordina(colonnaCorrente());
        mostraRicerca();
    });
    // Connected after impostaColonne and aggiornaListaVuota, so it runs after them on each reset;
    // on an empty list rendiCorrente does nothing.
    connect(&modello_, &QAbstractItemModel::modelReset, this, [this] { rendiCorrente(0); });
    caselle.sorveglia(
        gruppo_.testo, [this] { normalizzaRicerca(); }, platform::CaselleModulo::Quando::Subito);
    // Find next may show its message at the end of the list: it acts once the box has been left.
    caselle.comando(gruppo_.cerca, [this] {
        // The current row, -1 when there is none, is where find next starts after.
        const int riga = vista_->currentIndex().row();
        // The current row moves only when a later match is found.
        if (const auto nuova = ricerca_->cercaSuccessiva(colonnaCorrente(), gruppo_.testo->text(), riga))
            rendiCorrente(*nuova);
    });
    caselle.comando(gruppo_.seleziona, [this] {
        ricerca_->filtra(colonnaCorrente(), gruppo_.testo->text());
        mostraRicerca();
    });
    // Shows the group at once for the search state as it stands.
    mostraRicerca();
}

void GrigliaSfoglia::mostraRicerca()
{
    // Before collegaRicerca there is no group to show.
    if (!ricerca_)
        return;
    gruppo_.didascalia->setText(ricerca_->didascalia());
    // The four controls are shown or hidden together.
    for (QWidget* w : {static_cast<QWidget*>(gruppo_.didascalia), static_cast<QWidget*>(gruppo_.testo),
                       static_cast<QWidget*>(gruppo_.cerca), static_cast<QWidget*>(gruppo_.seleziona)})
        w->setVisible(ricerca_->visibile());
    // A length of zero or less puts no limit on the typing.
    if (ricerca_->lunghezza() > 0)
        platform::LimitaBattitura(gruppo_.testo, ricerca_->lunghezza());
}

int GrigliaSfoglia::colonnaCorrente() const
{
    // A reading of the list leaves the table with no current cell, and a row handed over by the record
    // selector band moves it to the first column: the search column is the one the operator chose.
    if (ricerca_)
        return ricerca_->colonna();
    return vista_->currentIndex().column();
}

void GrigliaSfoglia::rendiCorrente(int riga)
{
    // An out-of-range row, or any row of an empty list, changes nothing.
    if (riga < 0 || riga >= modello_.rowCount())
        return;
    // A column of -1, as with no current cell, becomes the first column.
    const QModelIndex i = modello_.index(riga, std::max(colonnaCorrente(), 0));
    vista_->setCurrentIndex(i);
    vista_->scrollTo(i);
}

void GrigliaSfoglia::colonnaCliccata(int colonna)
{
    // The group is refreshed before the focus moves, so the box that gets it is already shown.
    const bool scrivere = ricerca_->scegliColonna(colonna);
    mostraRicerca();
    if (scrivere)
        gruppo_.testo->setFocus(Qt::MouseFocusReason);
}

void GrigliaSfoglia::normalizzaRicerca()
{
    // The text is normalised for the current column's kind of value.
    const QString testo = ricerca_->normalizza(colonnaCorrente(), gruppo_.testo->text());
    // The length limit is the typing's: a weight written as "00012.000" is longer than the 8 characters
    // typed, and shows whole.
    if (testo.size() > gruppo_.testo->maxLength())
        gruppo_.testo->setMaxLength(int(testo.size()));
    gruppo_.testo->setText(testo);
}

bool GrigliaSfoglia::eventFilter(QObject* oggetto, QEvent* evento)
{
    QWidget* intestazione = vista_->horizontalHeader()->viewport();
    // A resized viewport resizes the note with it.
    if (evento->type() == QEvent::Resize && oggetto == vista_->viewport()) {
        aggiornaListaVuota();
    } else if (evento->type() == QEvent::MouseButtonPress) {
        // A press on the header starts a new drag with the flag cleared; a press in the rows or
        // the selector band hides the box.
        if (oggetto == intestazione)
            ridimensionatoDaIntestazione_ = false;
        else
            nascondiBox(); // below the header
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(evento);
        // Any release ends a drag, so a pending write happens here, on whichever viewport had it.
        scriviLarghezzeInSospeso();
        // The release that ends a column resize leaves the width box shown.
        if (!(oggetto == intestazione && ridimensionatoDaIntestazione_))
            nascondiBox();
        // Cleared after each release, so the next release hides the box unless a new resize sets
        // it again.
        ridimensionatoDaIntestazione_ = false;
        // A release over the record selector band, wherever the press was, hands the current row over.
        const QPoint p = vista_->mapFromGlobal(m->globalPosition().toPoint());
        const QWidget* band = vista_->verticalHeader();
        if (p.x() < band->x() + band->width()) {
            // Deferred to the event loop, so the view has set the current row from this click
            // before it is read.
            QTimer::singleShot(0, this, [this] {
                const int riga = vista_->currentIndex().row();
                if (riga >= 0) // an empty list has no row to hand over
                    Q_EMIT rigaScelta(riga);
            });
        }
    }
    // Events are only watched, never consumed.
    return QObject::eventFilter(oggetto, evento);
}
