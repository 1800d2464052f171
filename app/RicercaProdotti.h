#pragma once
// The search of the main window: how a typed or scanned entry is classified, the GTIN look-up in the
// two GTIN fields of the products, and the cleaning of a long entry. Widget-free: the main window
// asks what to do and does it (box, focus, hand-over to the print form).

#include <QString>
#include <optional>

class ModelloProdotti;

// What an entry is. A GTIN candidate is 14 digits with a valid GS1 check digit, made from an entry of
// 8 digits (GTIN-8: six "0" in front), 13 (GTIN-13: one "0" in front), 14 (GTIN-14), or 16 characters or
// more beginning "01" or "02" (GS1-128: characters 3 to 16). Anything else is an internal product code,
// handed over as typed.
struct Classificazione
{
    enum class Tipo { Vuota, Gtin, CodiceInterno };
    Tipo tipo = Tipo::Vuota;
    QString codice; // the GTIN candidate, or the entry as typed

    bool operator==(const Classificazione&) const = default;
};

Classificazione ClassificaCodice(const QString& testo);

// The cleaning of an entry of 15 characters or more when the search button gets the focus: only its
// digits and capital letters A-Z, in order. Nothing for a shorter entry.
std::optional<QString> PulisciCodiceLungo(const QString& testo);

class RicercaProdotti
{
public:
    explicit RicercaProdotti(ModelloProdotti& elenco);

    // What the main window does after the search.
    struct Esito
    {
        enum class Azione {
            Niente,   // nothing opens; the box keeps its text (an empty entry)
            Elenco,   // the grid shows the products found (several, or none); the box is emptied
            Consegna, // `codice` goes into the box and is handed to the print form
        };
        Azione azione = Azione::Niente;
        QString codice;
    };

    // The classification and, for a GTIN, the look-up: first among the item GTINs, then among the case
    // GTINs. Replaces the grid's list with the products found. The look-up reports nothing: a database
    // that cannot be read leaves an empty list.
    Esito cerca(const QString& testo);

    // "0" internal code; "1" or "2" the GTIN field of the last look-up that found several products.
    const QString& tipoRicerca() const { return tipoRicerca_; }
    void setTipoRicerca(const QString& tipo) { tipoRicerca_ = tipo; }

private:
    void cercaGtin(int campo, const QString& gtin);

    ModelloProdotti& elenco_;
    QString tipoRicerca_ = QStringLiteral("0");
};
