#include "FrmProdo0.h"

#include "model/Tabelle.h"
#include "platform/ui/CaselleModulo.h"

#include <QLineEdit>
#include <QToolButton>

FrmProdo0::FrmProdo0(QWidget* owner, std::function<EsitoProdotto(QWidget*, const QString&)> apriProdotto,
                     const QString& tipoManutenzione)
    : FinestraSfoglia(owner, QStringLiteral("frmProdo0"))
    , logica_(
          [this, apri = std::move(apriProdotto)](const QString& codice) {
              const EsitoProdotto esito = apri(this, codice);
              // Back from the product form the window is active again: the focus goes to the code box.
              txtKey->setFocus(Qt::ActiveWindowFocusReason);
              return esito;
          },
          [] { return ApriDataBase(); }, tipoManutenzione)
{
    setWindowTitle(logica_.titolo());
    occupa(owner);

    Aspetto aspetto;
    aspetto.suggerimentoGriglia = QStringLiteral("Selezionare la riga per eseguire la manutenzione");
    aspetto.lunghezzaChiave = LogicaProdo0::LunghezzaCodice;
    creaControlli(logica_, aspetto);
    caselle_->comando(btnNuovo, [this] {
        logica_.nuovo();
        mostraStato();
        txtKey->setFocus(Qt::OtherFocusReason);
    });
    caselle_->comando(btnElimina, [this] {
        logica_.annullaScelta();
        accept();
    });
    connect(cmdClose, &QToolButton::clicked, this, &QDialog::reject);
    const bool manutenzione = logica_.manutenzione();
    btnNuovo->setVisible(manutenzione);
    btnElimina->setVisible(!manutenzione);

    logica_.apri();
    mostraStato();
}

FrmProdo0::~FrmProdo0() = default;

void FrmProdo0::rigaScelta(int riga)
{
    dopo(logica_.rigaScelta(riga));
}

void FrmProdo0::chiaveLasciata()
{
    dopo(logica_.chiaveLasciata());
}

void FrmProdo0::dopo(LogicaProdo0::Dopo azione)
{
    mostraStato();
    switch (azione) {
    case LogicaProdo0::Dopo::Niente:
        break;
    case LogicaProdo0::Dopo::FuocoNuovo:
        btnNuovo->setFocus(Qt::OtherFocusReason);
        break;
    case LogicaProdo0::Dopo::FuocoChiave:
        txtKey->setFocus(Qt::OtherFocusReason);
        break;
    case LogicaProdo0::Dopo::Chiudi:
        accept();
        break;
    }
}
