#pragma once
// The printer list of the preview, the page selection and the designer: the configured label printer made
// current when it is installed, then every printer with the current one chosen. The filling is no
// operator's choice, so the list's own change signals stay silent through it.

class LumoPrint;
class QComboBox;

void CaricaListaStampanti(QComboBox& lista, LumoPrint& motore);
