#pragma once
// The main window's product list: all products in code order, or the products of the last GTIN
// look-up, shown through the main window's columns; the order is the product grid's, Italian order of
// the code. A browse grid list (grid/ModelloGriglia.h): its rows
// fixed while it is open, read a page at a time as the grid shows it.

#include "grid/ModelloGriglia.h"

class ModelloProdotti : public ModelloGriglia
{
    Q_OBJECT

public:
    enum class Origine { Nessuna, Tutti, Gtin };

    explicit ModelloProdotti(QObject* parent = nullptr);

    // Each replaces the list, as ModelloGriglia::apri does (a failure is thrown, the list left empty).
    void apriTutti();
    void apriGtin(int campo, const QString& gtin); // campo 1: CodiceITF1, 2: CodiceITF2

    Origine origine() const { return origine_; }

private:
    Origine origine_ = Origine::Nessuna;
};
