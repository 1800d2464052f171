#pragma once
// What the benchmarks over a scratch program folder with a full archive share: the copy of the shipped
// program folder, and the example product's pallet whose values every archived row carries.

#include "labels/LogicaStampa.h"
#include "labels/StampaEtichette.h"
#include "model/DatiEsempio.h"
#include "model/Impostazioni.h"
#include "model/Pallet.h"
#include "model/TabellaAttivita.h"
#include "platform/db/Database.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QDateTime>
#include <QFile>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline void copiaCartella(const QString& da, const QString& a)
{
    QDir().mkpath(a);
    QDirIterator it(da, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sorgente = it.next();
        const QString destinazione = a + QLatin1Char('/') + QDir(da).relativeFilePath(sorgente);
        if (it.fileInfo().isDir())
            QDir().mkpath(destinazione);
        else
            QFile::copy(sorgente, destinazione);
    }
}

// The shipped program folder copied into `cartella` and made the program's, its settings loaded and its
// example data made; false, after saying why, when the settings cannot be loaded.
inline bool ApriCartellaDiProva(const QString& cartella)
{
    copiaCartella(QStringLiteral(STIVORA_SOURCE_DIR "/data"), cartella);
    platform::ProgramFolder::setPath(cartella);
    if (!CaricaImpostazioni()) {
        std::fprintf(stderr, "impostazioni mancanti\n");
        return false;
    }
    CreaDatiEsempioSeNuovo();
    return true;
}

// The example product's pallet as the print form fills it, without its SSCC: what every archived row
// carries besides its SSCC and print time.
inline Pallet palletEsempio()
{
    StampaRegistrata nessuna;
    LogicaStampa::Ambiente ambiente;
    ambiente.dataProduzioneMain = [] { return QStringLiteral("05/03/2024"); };
    ambiente.stampa = &nessuna;
    LogicaStampa logica(std::move(ambiente));
    logica.carica();
    if (logica.attiva(QStringLiteral("ART001")) != LogicaStampa::Attivazione::Riempita) {
        std::fprintf(stderr, "prodotto ART001 mancante\n");
        std::exit(1);
    }
    return PalletDaCampi(logica.campi());
}

// The first row of a filled archive: `pallet` archived as `sscc` at `momento` and read back, with its
// columns' names and values in the table's order, which the rows copied from it bind.
struct RigaModello
{
    QSqlRecord riga;
    QStringList colonne;
    QVariantList valori;
};

inline RigaModello ArchiviaModello(platform::Database& db, Pallet pallet, const QString& sscc, const QDateTime& momento)
{
    pallet.SSCC = sscc;
    InserisciRigaAttivita(db, RigaArchivio(pallet, momento));
    const std::optional<QSqlRecord> riga = db.first(QStringLiteral("SELECT * FROM Attivita WHERE SSCC = ?"), {sscc});
    if (!riga) {
        std::fprintf(stderr, "riga d'archivio non scritta\n");
        std::exit(1);
    }
    RigaModello m{*riga, {}, {}};
    for (int k = 0; k < riga->count(); ++k) {
        m.colonne.append(riga->fieldName(k));
        m.valori.append(riga->value(k));
    }
    return m;
}

} // namespace bench
