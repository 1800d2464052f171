/*
 * Refills a printer combo from the engine's LoadComboPrinters list and selects the index that list
 * marks.
 */
#include "ListaStampanti.h"

#include "print/LumoPrint.h"

#include <QComboBox>
#include <QSignalBlocker>

void CaricaListaStampanti(QComboBox& lista, LumoPrint& motore)
{
    const ElencoStampanti elenco = motore.LoadComboPrinters();
    const QSignalBlocker silenzio(lista);
    lista.clear();
    lista.addItems(elenco.nomi);
    lista.setCurrentIndex(elenco.selezionato);
}
