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
    apri(InterrogazioneProdotti());
}

void ModelloProdotti::apriGtin(int campo, const QString& gtin)
{
    origine_ = Origine::Gtin;
    apri(InterrogazioneProdottiPerGtin(campo, gtin));
}
