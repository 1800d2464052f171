#include "AnimazioneCaricamento.h"

void AnimazioneCaricamento::inizia()
{
    contatore_ = 0;
    testo_ = TestoIniziale;
}

bool AnimazioneCaricamento::tick()
{
    if (++contatore_ < 5)
        return false;
    contatore_ = 0;
    // A text that is not one of the six steps is left as it is.
    if (!testo_.startsWith(TestoIniziale))
        return false;
    const QString punti = testo_.mid(TestoIniziale.size());
    if (punti.size() > 5 || punti != QString(punti.size(), QLatin1Char('.')))
        return false;
    testo_ = punti.size() == 5 ? TestoIniziale : testo_ + QLatin1Char('.');
    return true;
}
