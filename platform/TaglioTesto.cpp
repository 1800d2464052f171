#include "TaglioTesto.h"

namespace platform {

QString TagliaTesto(const QString& testo, qsizetype lunghezza)
{
    if (lunghezza <= 0)
        return {};
    if (lunghezza >= testo.size())
        return testo;
    // The limit falls between the two halves of a pair: the pair stays out.
    if (testo.at(lunghezza - 1).isHighSurrogate() && testo.at(lunghezza).isLowSurrogate())
        --lunghezza;
    return testo.left(lunghezza);
}

} // namespace platform
