#include "ModelloProdotti.h"

#include "model/TabellaProdotti.h"
#include "model/Tabelle.h"
#include "products/GrigliaProdotti.h"

ModelloProdotti::ModelloProdotti(QObject* parent)
    : ModelloGriglia(
        DefinizioneGrigliaMain(), [] { return ApriDataBase(); }, parent)
{
}

void ModelloProdotti::apriTutti()
{
    origine_ = Origine::Tutti;
    // The product grid's own list of the same table: in Italian order of the code.
    apriTutte();
}

void ModelloProdotti::apriGtin(int campo, const QString& gtin)
{
    origine_ = Origine::Gtin;
    platform::ListQuery interrogazione = InterrogazioneProdottiPerGtin(campo, gtin);
    interrogazione.orderBy = colonne().ordineBase();
    interrogazione.italianKey = colonne().chiaveItaliana(-1);
    apri(interrogazione);
}
