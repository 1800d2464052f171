#pragma once
// The product form frmProdo1 without its widgets: the opening (a stored product or a blank new one, the
// format lists from date.set, the brand list, the free-field captions), the brand decoding with the
// brand's defaults copied in when the operator changes brand, the formats a number box takes when it is
// left, the previews of production date, best-before date, lot and pieces (computed by model/DateLotto,
// as the print form computes them), the checks and save of "&Aggiorna", and the delete with
// confirmation. The window (FrmProdo1) shows campi() and writes the operator's edits into it.

#include "CampiProdotto.h"
#include "LogicaProdo0.h"
#include "model/TabellaProdotti.h"

#include <QString>
#include <optional>

class LogicaProdo1
{
public:
    static constexpr int LunghezzaCodice = 20;

    // ---- Opening and brand ---------------------------------------------------------------------------
    // Reads the product of `codice` (its first 20 characters) or blanks a new one, and everything the
    // form lists and shows. A database failure is shown and the form opens blank.
    void apri(const QString& codice);
    // The brand list got the focus: the brand shown is the product's brand as far as a change goes.
    void brandInFocus();
    // A brand was chosen in the list: a brand other than the one last seen copies its defaults.
    void brandScelto(int indice);
    // Applies the brand the list shows; with `forza` its defaults (extra-field flags, format choices,
    // free texts) go over the product's.
    void decodificaBrand(bool forza);

    // ---- Boxes ---------------------------------------------------------------------------------------
    // A box named `nome` was left: number boxes take their format, and the previews that read it run.
    void casellaLasciata(const QString& nome);
    // A list or check box changed by the operator: cboTipoTMC, chkFineMese, cboStampaScadenza,
    // cboStampaProduzione, cboTipoLotto (the campi already hold the new choice).
    void sceltaCambiata(const QString& nome);

    // ---- Previews (Part of the opening and of the handlers above) ------------------------------------
    void dataProduzione();
    void calcolaScadenza();
    void calcolaLotto();
    void calcolaPezzi();

    // ---- Commands ------------------------------------------------------------------------------------
    // "&Aggiorna": the checks in order, the first failure shown with the focus on its box (fuoco());
    // otherwise the row added or rewritten. True when saved: the form closes.
    bool aggiorna();
    // "&Elimina": the delete with confirmation. The end of the form when the row is gone (or was never
    // stored); nothing when the form stays open.
    std::optional<EsitoProdotto> elimina();

    // ---- State ---------------------------------------------------------------------------------------
    CampiProdotto& campi() { return campi_; }
    // The control that the last command asked to take the focus (an object name), "" for none.
    const QString& fuoco() const { return fuoco_; }

private:
    bool ferma(const QString& testo, const QString& casella);
    bool controllaGtin(int i);
    // A number box shown (or set to "0" when hidden): refused when negative, as its caption `didascalia`
    // says, when 0 (`manca`) or above `massimo` (`oltre`).
    bool controllaNumero(QString& casella, const QString& nome, bool mostrata, const QString& didascalia,
                         double massimo, const QString& manca, const QString& oltre);
    Prodotto prodotto() const;

    CampiProdotto campi_;
    QString brandPrecedente_;
    QString fuoco_;
};
