#include "FrmBrand0.h"

#include "model/Tabelle.h"
#include "platform/ui/CaselleModulo.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

FrmBrand0::FrmBrand0(QWidget* owner, std::function<EsitoBrand(QWidget*, const QString&)> apriBrand)
    : FinestraSfoglia(owner, QStringLiteral("frmBrand0"))
    , logica_(
          [this, apri = std::move(apriBrand)](const QString& codice) {
              const EsitoBrand esito = apri(this, codice);
              // Back from the brand form the window is active again: the focus goes to the code box.
              txtKey->setFocus(Qt::ActiveWindowFocusReason);
              return esito;
          },
          [] { return ApriDataBase(); })
{
    setWindowTitle(LogicaBrand0::titolo());
    occupa(owner);

    Aspetto aspetto;
    aspetto.suggerimentoGriglia = QStringLiteral("Selezionare la riga per eseguire la manutenzione");
    aspetto.coloreFinestra = true;
    aspetto.attesa = false;
    aspetto.lunghezzaChiave = LogicaBrand0::LunghezzaCodice;
    creaControlli(logica_, aspetto);
    // Transparent on the window's colour.
    lblKey->setAttribute(Qt::WA_TranslucentBackground);
    caselle_->comando(btnNuovo, [this] {
        logica_.nuovo();
        mostraStato();
        txtKey->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdClose, &QToolButton::clicked, this, &QDialog::reject);
    // The selection mode's button: the brand grid is never opened for selection.
    btnElimina->hide();

    logica_.apri();
    mostraStato();
}

FrmBrand0::~FrmBrand0() = default;

void FrmBrand0::rigaScelta(int riga)
{
    logica_.rigaScelta(riga);
    mostraStato();
}

void FrmBrand0::chiaveLasciata()
{
    const LogicaBrand0::Dopo dopo = logica_.chiaveLasciata();
    mostraStato();
    if (dopo == LogicaBrand0::Dopo::FuocoNuovo)
        btnNuovo->setFocus(Qt::OtherFocusReason);
}
