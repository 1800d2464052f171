#pragma once
// The print form's logic ready for a run on the example product of the current program folder (ART001):
// shared by the programs that drive whole runs outside a test (the killed run, the print run benchmark).

#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"

#include <QString>

#include <memory>

// The form filled with ART001, `pallet` pallets asked for, printing to `stampa`; nothing when the product
// does not fill the form.
inline std::unique_ptr<LogicaStampa> LogicaCorsaEsempio(StampaEtichette& stampa, const QString& pallet)
{
    LogicaStampa::Ambiente ambiente;
    ambiente.versione = QStringLiteral("00.00.00");
    ambiente.dataProduzioneMain = [] { return QStringLiteral("05/03/2024"); };
    ambiente.stampa = &stampa;
    auto logica = std::make_unique<LogicaStampa>(std::move(ambiente));
    logica->carica();
    if (logica->attiva(QStringLiteral("ART001")) != LogicaStampa::Attivazione::Riempita)
        return nullptr;
    logica->campi().txtQuantita = pallet;
    return logica;
}
