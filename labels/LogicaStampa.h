#pragma once
// The print form's logic, without widgets: the opening (the product and its brand shown as one pallet),
// the recompute of dates, lot and pieces, the rules of the editable boxes, the production-date hand-back
// and the print run. The form's window (FrmStampa) shows `campi()` and writes the operator's edits into it.

#include "CampiStampa.h"
#include "CorsaStampa.h"

#include <QString>
#include <functional>
#include <optional>

class StampaEtichette;

class LogicaStampa
{
public:
    struct Ambiente
    {
        QString versione;                            // "00.01.00", for the window caption
        std::function<QString()> dataProduzioneMain; // the main window's working production date
        std::function<void(int)> prossimoPallet;     // the serial each pallet of a run was issued
        StampaEtichette* stampa = nullptr;
    };

    explicit LogicaStampa(Ambiente ambiente);

    // ---- Life cycle ----------------------------------------------------------------------------------
    // The loading: the preview flag and the label printer read again from init.set (the printer made
    // current when installed), the production date taken from the main window.
    void carica();

    enum class Attivazione {
        Riempita,         // the boxes were filled from the product and its brand
        GiaRiempita,      // a later activation: the boxes keep the operator's edits and the run's changes
        ProdottoMancante, // no product has the code, or the products cannot be read: the form closes
    };
    // The activation. Only the first one of an opening fills the boxes.
    Attivazione attiva(const QString& codiceProdotto);

    // ---- Operator actions -----------------------------------------------------------------------------
    void ricalcola();    // cmdRicalcola: dates, lot, formats of the boxes
    void calcolaPezzi(); // pieces per pallet
    void esciCartoni();  // txtCartoni loses the focus
    void esciDataProd(); // txtDataProd loses the focus
    // The production-date dialog has closed: `data` is the date it confirmed, none when cancelled.
    void dataScelta(const std::optional<QString>& data);
    // Enter in txtQuantita: the print run when the box is not empty; nothing when it is.
    std::optional<EsitoCorsa> invioQuantita();
    EsitoCorsa stampa(); // cmdStampa

    // ---- State ----------------------------------------------------------------------------------------------
    CampiStampa& campi() { return campi_; }
    const QString& titolo() const { return titolo_; }
    // The box that the last action asked to take the focus (an object name), "" for none.
    const QString& fuoco() const { return fuoco_; }
    // The recompute's refusal of the dates, "" when they are good.
    const QString& erroreDate() const { return erroreDate_; }

    // The main window's working production date, read now.
    QString dataProduzioneMain() const;

private:
    bool riempi(const QString& codiceProdotto);

    Ambiente ambiente_;
    CampiStampa campi_;
    QString titolo_ = QStringLiteral("Stampa");
    QString fuoco_;
    QString erroreDate_;
    bool riempita_ = false;
};
