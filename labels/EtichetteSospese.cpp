#include "EtichetteSospese.h"

#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "platform/Database.h"
#include "print/Stampanti.h"

#include <QFileInfo>

#include <optional>

EsitoEtichetteSospese SistemaEtichetteSospese()
{
    EsitoEtichetteSospese esito;
    const QList<Stampanti::DocumentoSospeso> sospesi = Stampanti::DocumentiSospesi();
    if (sospesi.isEmpty())
        return esito;
    std::optional<platform::Database> attivita;
    // A missing archive (its share not mounted yet, say) is not made anew here: an empty one would say no
    // pallet is archived, and the labels of archived pallets would go.
    if (QFileInfo::exists(PercorsoAttivita())) {
        try {
            attivita.emplace(ApriAttivita());
        } catch (const platform::DatabaseError&) {
        }
    }
    if (!attivita)
        esito.archivioLetto = false;
    for (const Stampanti::DocumentoSospeso& d : sospesi) {
        bool archiviato = false;
        if (d.intero && !d.sigla.isEmpty()) {
            if (!attivita)
                continue;
            try {
                archiviato = EsisteSSCC(*attivita, d.sigla);
            } catch (const platform::DatabaseError&) {
                esito.archivioLetto = false;
                continue;
            }
        }
        if (archiviato) {
            if (Stampanti::PubblicaSospeso(d))
                ++esito.pubblicate;
            continue;
        }
        Stampanti::RimuoviSospeso(d);
        ++esito.rimosse;
    }
    return esito;
}
