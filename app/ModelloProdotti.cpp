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
    campo_ = 0;
    gtin_.clear();
    apri(InterrogazioneProdotti());
}

void ModelloProdotti::apriGtin(int campo, const QString& gtin)
{
    origine_ = Origine::Gtin;
    campo_ = campo;
    gtin_ = gtin;
    apri(InterrogazioneProdottiPerGtin(campo, gtin));
}
