#pragma once
// How a barcode field fails: a number and an Italian description, for the print engine's routine
// error box ("<numero>- <descrizione>"). A failed field draws nothing.

#include <QString>
#include <utility>

enum class CodiceErroreBarcode : int {
    Nessuno = 0,
    CaptionNonValida = 31001,    // the caption's header cannot be taken apart, or a caption cannot be built
    TipoNonValido = 31002,       // no symbology of the list (a negative code, 20, above 22)
    AltezzaNonValida = 31003,    // height 0 or negative
    DimensioneNonValida = 31004, // bar width below 1 (linear) or 2-D size index outside 0-9
    DatiNonValidi = 31005,       // the symbology cannot carry the data: characters, length, check digit,
                                 // GS1 element, too much data for the 2-D size
    FuoriPagina = 31006,         // the symbol with its quiet zones does not lie on the layout's page
    FuoriCampo = 31007,          // a 2-D symbol larger than its field on the layout
    ErroreInterno = 31009,       // the encoder failed for a reason of its own
};

struct ErroreBarcode
{
    CodiceErroreBarcode codice = CodiceErroreBarcode::Nessuno;
    QString descrizione;

    int numero() const { return static_cast<int>(codice); }
    bool presente() const { return codice != CodiceErroreBarcode::Nessuno; }
};

// A value or the reason there is none.
template <typename T>
struct EsitoBarcode
{
    T valore{};
    ErroreBarcode errore;

    bool ok() const { return !errore.presente(); }

    static EsitoBarcode riuscito(T v) { return {std::move(v), {}}; }
    static EsitoBarcode fallito(CodiceErroreBarcode codice, const QString& descrizione)
    {
        return {T{}, {codice, descrizione}};
    }
};
