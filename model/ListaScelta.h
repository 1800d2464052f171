#pragma once
// What the master-data forms (product, brand) and the properties dialog share of their boxes: a
// drop-down list's items and choice, the date.set format lists, and the free fields' captions.

#include <QString>
#include <QStringList>
#include <array>

// A drop-down list: its items and the chosen one (-1: none, the list shows an empty text).
struct ListaScelta
{
    QStringList voci;
    int scelta = -1;

    QString testo() const { return scelta >= 0 && scelta < voci.size() ? voci.at(scelta) : QString(); }
    // A format list's item is the two-digit date.set key, two blanks and the format text: the
    // pattern is the text from the fourth character on, trimmed; the key the number of the first two.
    QString modello() const;
    double chiave() const;
    // The item whose key is `numero` (0: the first item); false, and the choice left as it was, when
    // no item has it.
    bool scegliChiave(double numero);
    // The first item whose first `lunghezza` characters are `codice`; the choice left as it was when
    // `codice` is blank or no item has it.
    void scegliCodice(const QString& codice, int lunghezza);
};

// The list of a date.set section's formats, as every form offers them: one item per non-blank key "00"
// to "99", in key order, with the item of key `numero` chosen (0: the first; none when no item has it).
ListaScelta ListaFormati(const QString& sezione, double numero);

// The free fields' captions as the settings name them, each field shown only when its caption is set:
// what the brand and product forms show beside the five free fields.
void DidascalieDisponibili(std::array<QString, 5>& didascalie, std::array<bool, 5>& visibili);
