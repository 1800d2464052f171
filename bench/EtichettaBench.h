#pragma once
// What the benchmarks that draw the shipped logistic label share: the example product's pallet label data,
// each pallet its own SSCC, and the process's memory as the system counts it.

#include "model/DatiEtichetta.h"
#include "model/Gs1.h"
#include "model/Pallet.h"
#include "model/SlotEtichetta.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace bench {

// A 203 dpi A6 label printer (defined as a PDF printer by each benchmark) and the shipped logistic label.
inline const QString NomeStampante = QStringLiteral("Etichette A6 203 dpi");
inline const QString LayoutLogistica = QStringLiteral(STIVORA_SOURCE_DIR "/data/Label/Logistica.lpp");

// The example product's pallet, numbered with `seriale`, filled as the print run fills it.
inline DatiEtichetta datiEtichetta(int seriale)
{
    Pallet p;
    p.SSCC = ComponiSSCC({"3", "80", "12345", "001"}, seriale).sscc;
    p.Codice = QStringLiteral("ART001");
    p.Descrizione1 = QStringLiteral("Passata di pomodoro");
    p.Descrizione2 = QStringLiteral("Bottiglia 700 g");
    p.CodiceITFArticolo = QStringLiteral("08001234000011");
    p.CodiceITFCartone = QStringLiteral("08001234567897");
    p.Cartoni = QStringLiteral("40");
    p.Pezzi = QStringLiteral("6");
    p.PezziPallet = QStringLiteral("240");
    p.Volume = QStringLiteral("1");
    p.PesoLordo = QStringLiteral("652");
    p.PesoNetto = QStringLiteral("600");
    p.Lotto = QStringLiteral("L24065");
    p.ProduzioneAMG = QStringLiteral("240305");
    p.DataProduzione = QStringLiteral("05/03/2024");
    p.ScadenzaAMG = QStringLiteral("250905");
    p.ScadenzaGMA = QStringLiteral("05/09/2025");
    DatiEtichetta dati;
    RiempiDatiEtichetta(p, dati);
    return dati;
}

// Resident memory (VmRSS) and its peak (VmHWM), in kB; 0 where the system does not say.
struct Memoria
{
    long rssKb = 0;
    long piccoKb = 0;
};

inline Memoria memoria()
{
    Memoria m;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& riga : f.readAll().split('\n')) {
        if (riga.startsWith("VmRSS:"))
            m.rssKb = riga.mid(6).trimmed().split(' ').first().toLong();
        else if (riga.startsWith("VmHWM:"))
            m.piccoKb = riga.mid(6).trimmed().split(' ').first().toLong();
    }
    return m;
}

} // namespace bench
