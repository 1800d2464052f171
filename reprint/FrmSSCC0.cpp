#include "FrmSSCC0.h"

#include "grid/GrigliaSfoglia.h"
#include "model/StatoCondiviso.h"
#include "model/Tabelle.h"
#include "model/Unita.h"
#include "platform/ui/CaselleModulo.h"
#include "platform/ui/Pulsanti.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

FrmSSCC0::FrmSSCC0(QWidget* owner, QWidget* principale)
    : FinestraSfoglia(owner, QStringLiteral("frmSSCC0"))
    , logica_([] { return ApriAttivita(); })
{
    setWindowTitle(QStringLiteral("Ricerca SSCC"));
    occupa(principale, QSize(Pixel(15360), Pixel(9000)));

    Aspetto aspetto;
    aspetto.suggerimentoGriglia = QStringLiteral("Selezionare la riga per eseguire la scelta del record");
    aspetto.titoloGriglia = false; // the archive grid has no caption bar
    aspetto.suggerimentiPulsanti = false;
    aspetto.coloreFinestra = true;
    // The grid keeps a margin on either side.
    aspetto.margineSinistro = 240;
    aspetto.margineDestro = 400;
    aspetto.altezzaStato = 540;
    aspetto.didascaliaChiave = QStringLiteral("SSCC");
    aspetto.lunghezzaChiave = LogicaSSCC0::LunghezzaSSCC;
    creaControlli(logica_, aspetto);
    lblKey->setFont(platform::CarattereModulo(9.75));
    txtKey->setFont(platform::CarattereModulo(12, true));
    txtKey->resize(Pixel(2800), Pixel(360));
    // After the grid has shown the group for the clicked column: the group is laid out for that column.
    connect(griglia().vista(), &QTableView::clicked, this,
            [this](const QModelIndex& i) { posizionaRicerca(i.column()); });
    caselle_->comando(btnElimina, [this] {
        logica_.annullaScelta();
        accept();
    });
    // The SSCC box's look-up has run by the time Chiudi acts: it hands back what the box then holds.
    caselle_->comando(cmdClose, [this] {
        logica_.chiudi();
        accept();
    });
    btnNuovo->hide();
    btnElimina->show();

    caricato_ = logica_.apri();
    mostraStato();
}

FrmSSCC0::~FrmSSCC0() = default;

int FrmSSCC0::apri()
{
    if (!caricato_) {
        Passaggio().CodiceScelto.clear();
        return QDialog::Rejected;
    }
    return exec();
}

void FrmSSCC0::rigaScelta(int riga)
{
    if (logica_.rigaScelta(riga))
        accept();
}

void FrmSSCC0::keyPressEvent(QKeyEvent* evento)
{
    // No default button either: Enter does nothing at window level.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    FinestraSfoglia::keyPressEvent(evento);
}

void FrmSSCC0::posizionaRicerca(int colonna)
{
    if (!logica_.ricerca().visibile())
        return;
    const auto p = logica_.postiRicerca(colonna, SinistraCerca, LarghezzaPulsante);
    if (!p)
        return;
    lblCerca->setGeometry(RettangoloPixel(p->sinistraDidascalia, Twips(lblCerca->y()), p->larghezzaDidascalia,
                                          Twips(lblCerca->height())));
    txtCerca->setGeometry(
        RettangoloPixel(p->sinistraTesto, Twips(txtCerca->y()), p->larghezzaTesto, Twips(txtCerca->height())));
    btnCerca->move(Pixel(p->sinistraCerca), btnCerca->y());
    btnSel->move(Pixel(p->sinistraSeleziona), btnSel->y());
}

void FrmSSCC0::chiaveLasciata()
{
    const bool fuoco = logica_.chiaveLasciata();
    mostraStato();
    if (fuoco)
        txtKey->setFocus(Qt::OtherFocusReason);
}
