/*
 * Builds the two grid definitions for the product table. Each column's captions, width and format
 * are joined once with the table's field names. DefinizioneGrigliaProdotti then adds each column's
 * search rules and digit sorting. DefinizioneGrigliaMain starts from that result and changes only
 * the written keys and the width box. Both arrays are matched to columns by index, so each must
 * keep 30 entries in table order.
 */
#include "GrigliaProdotti.h"

#include "model/Tabelle.h"

#include <iterator>

const QList<ColonnaGriglia>& ColonneGrigliaProdotti()
{
    // Captions, default width and format of each column of the table, in table order; the fields are the
    // table's column list.
    struct Colonna
    {
        const char* riga1;
        const char* riga2;
        const char* larghezza;
        const char* formato;
        bool nascosta = false;
    };
    static const Colonna colonne[] = {
        {"", "Codice", "1500", ""},
        {"", "Descrizione 1", "2800", ""},
        {"", "Descrizione 2", "2800", ""},
        {"", "Brand", "1500", ""},
        {"Codice ITF/EAN", "Articolo", "1400", ""},
        {"Codice ITF/EAN", "Confezione", "1400", ""},
        {"Codice Articolo", "Cliente", "1400", ""},
        {"Tipo", "Lotto", "480", "00"},
        {"", "TMC", "480", "###0"},
        {"Tipo", "TMC", "480", ""},
        {"Fine", "Mese", "480", ""},
        {"Tipo", "StSc", "480", "00"},
        {"Tipo", "StPr", "480", "00"},
        {"Confezioni", "per Pallet", "750", "###0"},
        {"Pezzi", "per Conf.", "750", "###0"},
        {"", "Strati", "500", "#0"},
        {"", "Variante", "500", "00"},
        {"Peso", "Netto", "800", "####0.000"},
        {"Peso", "Lordo", "800", "####0.000"},
        {"", "Volume", "800", "####0.000"},
        {"", "Formato", "1200", ""},
        {"Rich.", "Agg.1", "480", "", true},
        {"Rich.", "Agg.2", "480", "", true},
        {"Rich.", "Agg.3", "480", "", true},
        {"Campo", "a disposizione 1", "480", ""},
        {"Campo", "a disposizione 2", "480", ""},
        {"Campo", "a disposizione 3", "480", ""},
        {"Campo", "a disposizione 4", "480", ""},
        {"Campo", "a disposizione 5", "480", ""},
        {"", "Update", "1050", ""},
    };
    // The array size is checked at compile time, but the field list is checked only by Q_ASSERT,
    // which does nothing in release builds; there a shorter list gives columns an empty field name
    // through value(i).
    static_assert(std::size(colonne) == 30);
    // Because this is a function-local static, the list is built on the first call only and every
    // caller gets a reference to the same list.
    static const QList<ColonnaGriglia> c = [] {
        const QStringList& campi = ColonneProdotti();
        Q_ASSERT(campi.size() == qsizetype(std::size(colonne)));
        QList<ColonnaGriglia> lista;
        for (qsizetype i = 0; i < qsizetype(std::size(colonne)); ++i) {
            const Colonna& g = colonne[i];
            lista.append({campi.value(i), QString::fromUtf8(g.riga1), QString::fromUtf8(g.riga2),
                          QString::fromUtf8(g.larghezza), QString::fromUtf8(g.formato), g.nascosta});
        }
        return lista;
    }();
    return c;
}

DefinizioneGriglia DefinizioneGrigliaProdotti()
{
    DefinizioneGriglia d;
    d.Titolo = TitoloGrigliaProdotti;
    d.Sezione = SezioneGrigliaProdotti;
    d.Tabella = NomeTabellaProdotti;
    d.Colonne = ColonneGrigliaProdotti();
    // How find next, filter and the search box treat each column: text, or a number in a mask. The
    // best-before unit and the end-of-month flag are searched as text, as stored codes.
    struct Ricerca
    {
        bool numerica;
        int lunghezza;
        const char* maschera;
    };
    // The entries follow the columns by index. For example, entry 7 (Tipo Lotto) is numeric, 2
    // long, with mask "00", while entry 9 (Tipo TMC) is text of length 1.
    static const Ricerca ricerca[] = {
        {false, 20, ""}, {false, 50, ""}, {false, 50, ""},        {false, 20, ""},        {false, 14, ""},
        {false, 14, ""}, {false, 50, ""}, {true, 2, "00"},        {true, 4, "0000"},      {false, 1, ""},
        {false, 1, ""},  {true, 2, "00"}, {true, 2, "00"},        {true, 4, "0000"},      {true, 4, "0000"},
        {true, 2, "00"}, {true, 2, "00"}, {true, 8, "00000.000"}, {true, 8, "00000.000"}, {true, 8, "00000.000"},
        {false, 50, ""}, {false, 1, ""},  {false, 1, ""},         {false, 1, ""},         {false, 50, ""},
        {false, 50, ""}, {false, 50, ""}, {false, 50, ""},        {false, 50, ""},        {false, 10, ""},
    };
    static_assert(std::size(ricerca) == 30);
    // d.Colonne comes from the same 30-entry table, so index i here names the same column as
    // ricerca[i].
    for (int i = 0; i < d.Colonne.size(); ++i) {
        d.Colonne[i].Numerica = ricerca[i].numerica;
        d.Colonne[i].LunghezzaRicerca = ricerca[i].lunghezza;
        d.Colonne[i].MascheraRicerca = QString::fromLatin1(ricerca[i].maschera);
    }
    // The texts of digits (the two GTINs, the last production date) sort as the engine orders them.
    for (ColonnaGriglia& c : d.Colonne)
        c.Cifre = ColonnaDiCifreProdotti(c.Campo);
    // A resize writes only the widths of columns 0 to 20, so the columns from the hidden
    // extra-field flags through Update keep the widths they were read with.
    d.ColonneScritte = 21;
    d.AltoBox = 400;
    return d;
}

DefinizioneGriglia DefinizioneGrigliaMain()
{
    // The main window's grid copies the whole definition, so its columns, search rules, title and
    // section stay identical. Only the written-key count and the box position differ.
    DefinizioneGriglia d = DefinizioneGrigliaProdotti();
    d.ColonneScritte = 13;
    d.SinistraBox = 120;
    d.AltoBox = 620;
    return d;
}
