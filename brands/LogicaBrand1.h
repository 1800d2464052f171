#pragma once
// The brand form frmBrand1 without its widgets: the opening (a stored brand or the defaults of a new
// one, the format lists from date.set, the numerator list), the previews of the brand's default
// production-date, best-before (36 months on) and lot formats, the chosen numerator's description, the
// checks and save of "&Aggiorna", the delete with confirmation, and the layout file chosen by name.
// The window (FrmBrand1) shows campi() and writes the operator's edits into it.
//
// A brand decides which layout and which numerator a pallet gets: the layout is stored only as a bare
// file name of the Label folder (the name the print run accepts), and a failure to read or write the
// row is shown and leaves the table as it was.

#include "CampiBrand.h"
#include "LogicaBrand0.h"

#include <QString>
#include <optional>

inline const QString TitoloFormBrand = QStringLiteral("Manutenzione Tabella Brand");

class LogicaBrand1
{
public:
    static constexpr int LunghezzaCodice = 20;

    // Reads the brand of `codice` (its first 20 characters) or sets up a new one. False, once the
    // failure has been shown, when the table cannot be read: the form then does not open, so that a
    // stored brand is never shown (and saved) as a blank new one.
    bool apri(const QString& codice);

    // A list changed by the operator: cboNumerazione, cboStampaProduzione, cboStampaScadenza,
    // cboTipoLotto (campi() already holds the new choice).
    void sceltaCambiata(const QString& nome);
    // The file chosen in the layout dialog ("" when cancelled): its name alone goes into txtEtich.
    void layoutScelto(const QString& percorso);

    // ---- Previews -----------------------------------------------------------------------------------
    void dataProduzione();
    void calcolaScadenza();
    void calcolaLotto();
    void decodificaNumerazione();

    // ---- Commands -----------------------------------------------------------------------------------
    // "&Aggiorna": the checks in order, the first failure shown with the focus on its box (fuoco());
    // otherwise the row added or rewritten. True when saved: the form closes.
    bool aggiorna();
    // "&Elimina": the delete with confirmation. Eliminato when the row is gone (or was never stored);
    // nothing when the form stays open.
    std::optional<EsitoBrand> elimina();

    CampiBrand& campi() { return campi_; }
    // The control that the last command asked to take the focus (an object name), "" for none.
    const QString& fuoco() const { return fuoco_; }

private:
    bool ferma(const QString& testo, const QString& casella);
    // The row the form works on: the stored code of the brand it opened, or the code typed, cut.
    QString codice() const;

    CampiBrand campi_;
    QString fuoco_;
    // The code as stored of the row the form opened (another program may have stored it with blanks
    // around it): the save rewrites that row. Nothing for a new brand.
    std::optional<QString> codiceAperto_;
};
