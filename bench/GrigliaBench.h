#pragma once
// What the benchmarks of the browse grids measure alike: a step and the page the grid then shows.

#include "grid/ModelloGriglia.h"

#include <QElapsedTimer>

#include <algorithm>

namespace bench {

// Milliseconds of `passo`, then the first page as the grid shows it: 40 rows, every column formatted.
template <typename Passo>
double tempo(ModelloGriglia& modello, Passo passo)
{
    QElapsedTimer t;
    t.start();
    passo();
    for (int riga = 0; riga < std::min(modello.rowCount(), 40); ++riga) {
        for (int c = 0; c < modello.columnCount(); ++c)
            (void)modello.data(modello.index(riga, c));
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace bench
