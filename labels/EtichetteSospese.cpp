#include "EtichetteSospese.h"

#include "model/TabellaAttivita.h"
#include "model/Tabelle.h"
#include "platform/Database.h"
#include "print/Stampanti.h"

#include <optional>

EsitoEtichetteSospese SistemaEtichetteSospese()
{
    EsitoEtichetteSospese esito;
    const QList<Stampanti::DocumentoSospeso> sospesi = Stampanti::DocumentiSospesi();
    if (sospesi.isEmpty())
        return esito;
    std::optional<platform::Database> attivita;
    try {
        attivita.emplace(ApriAttivita());
    } catch (const platform::DatabaseError&) {
        esito.archivioLetto = false;
    }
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
