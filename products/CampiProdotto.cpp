#include "CampiProdotto.h"

#include "model/Testo.h"

QString ListaScelta::modello() const
{
    return TrimSpazi(testo().mid(3));
}

double ListaScelta::chiave() const
{
    return scelta < 0 ? 0 : ValoreNumerico(testo().left(2));
}

bool ListaScelta::scegliChiave(double numero)
{
    if (voci.isEmpty())
        return false;
    if (numero == 0) {
        scelta = 0;
        return true;
    }
    for (int i = 0; i < voci.size(); ++i) {
        if (ValoreNumerico(TrimSpazi(voci.at(i).left(2))) == numero) {
            scelta = i;
            return true;
        }
    }
    return false;
}
