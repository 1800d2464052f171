/*
 * Builds the brand and numerator grid definitions from static column tables. Each table row is
 * paired by index with the matching entry of the table's column list, so the rows must stay in
 * table order and their count must match the list.
 */
#include "GrigliaBrand.h"

#include "model/Tabelle.h"

#include <iterator>

DefinizioneGriglia DefinizioneGrigliaBrand()
{
    // Captions, default width, format and search of each column of the table, in table order; the fields
    // are the table's column list.
    struct Colonna
    {
        const char* riga1;
        const char* riga2;
        const char* larghezza;
        const char* formato;
        bool nascosta;
        bool numerica;
        int lunghezza;
        const char* maschera;
    };
    // Rows 7 to 14 and 22 to 24 are hidden; rows 4 to 6 and 21 are numeric, searched with
    // two-digit and one-digit masks.
    static const Colonna colonne[] = {
        {"", "Codice", "1500", "", false, false, 20, ""},
        {"", "Descrizione", "2800", "", false, false, 50, ""},
        {"", "Numerazione", "1500", "", false, false, 20, ""},
        {"", "Identificatore", "1500", "", false, false, 20, ""},
        {"Tipo", "Lotto", "480", "00", false, true, 2, "00"},
        {"Tipo", "StSc", "480", "00", false, true, 2, "00"},
        {"Tipo", "StPr", "480", "00", false, true, 2, "00"},
        {"Gest.", "Strati", "480", "", true, false, 1, ""},
        {"Gest.", "Var.", "480", "", true, false, 1, ""},
        {"Gest.", "P.N.", "480", "", true, false, 1, ""},
        {"Gest.", "P.L.", "480", "", true, false, 1, ""},
        {"Gest.", "Vol.", "480", "", true, false, 1, ""},
        {"Rich.", "Agg.1", "480", "", true, false, 1, ""},
        {"Rich.", "Agg.2", "480", "", true, false, 1, ""},
        {"Rich.", "Agg.3", "480", "", true, false, 1, ""},
        {"Campo", "a disposizione 1", "480", "", false, false, 50, ""},
        {"Campo", "a disposizione 2", "480", "", false, false, 50, ""},
        {"Campo", "a disposizione 3", "480", "", false, false, 50, ""},
        {"Campo", "a disposizione 4", "480", "", false, false, 50, ""},
        {"Campo", "a disposizione 5", "480", "", false, false, 50, ""},
        {"", "Layout", "4800", "", false, false, 50, ""},
        {"Num.", "Copie", "480", "0", false, true, 1, "0"},
        {"", "", "", "", true, false, 1, ""},
        {"", "", "", "", true, false, 1, ""},
        {"", "", "", "", true, false, 1, ""},
    };
    // The count is fixed at compile time; the Q_ASSERT below checks it against the column list
    // only in debug builds.
    static_assert(std::size(colonne) == 25);

    DefinizioneGriglia d;
    d.Titolo = TitoloGrigliaBrand;
    d.Sezione = QStringLiteral("Brand");
    d.Tabella = NomeTabellaBrand;
    const QStringList& campi = ColonneBrand();
    Q_ASSERT(campi.size() == qsizetype(std::size(colonne)));
    for (qsizetype i = 0; i < qsizetype(std::size(colonne)); ++i) {
        const Colonna& c = colonne[i];
        ColonnaGriglia g;
        // QStringList::value gives an empty string past the end, so a shorter column list leaves
        // the later fields empty instead of reading out of range.
        g.Campo = campi.value(i);
        g.Riga1 = QString::fromLatin1(c.riga1);
        g.Riga2 = QString::fromLatin1(c.riga2);
        g.LarghezzaPredefinita = QString::fromLatin1(c.larghezza);
        g.Formato = QString::fromLatin1(c.formato);
        g.Nascosta = c.nascosta;
        g.Numerica = c.numerica;
        g.LunghezzaRicerca = c.lunghezza;
        g.MascheraRicerca = QString::fromLatin1(c.maschera);
        d.Colonne.append(g);
    }
    // The company identifier has always been called ID in find next's message.
    d.Colonne[3].NomeElenco = QStringLiteral("ID");
    // 22 covers columns 0 to 21; the three blank columns 22 to 24 lie beyond it.
    d.ColonneScritte = 22;
    d.AltoBox = 400;
    return d;
}

DefinizioneGriglia DefinizioneGrigliaNumeratori()
{
    // Caption, default width and format of each column of the table, in table order; the fields are the
    // table's column list.
    struct Colonna
    {
        const char* didascalia;
        const char* larghezza;
        const char* formato;
    };
    // Each header is a single line, so only Riga2 is filled below.
    static const Colonna colonne[] = {
        {"Codice", "1250", ""}, {"Descrizione", "2650", ""}, {"F", "250", ""}, {"Naz", "450", ""}, {"Azi.", "750", ""},
        {"Staz.", "450", ""},   {"Progr.", "800", "000000"},
    };
    static_assert(std::size(colonne) == 7);
    const QStringList& campi = ColonneNumeratori();
    Q_ASSERT(campi.size() == qsizetype(std::size(colonne)));
    DefinizioneGriglia d;
    // No Titolo is set here, unlike the brand grid.
    d.Sezione = QStringLiteral("Numeratori");
    d.Tabella = NomeTabellaNumeratori;
    for (int i = 0; i < int(std::size(colonne)); ++i) {
        ColonnaGriglia g;
        g.Campo = campi.value(i);
        g.Riga2 = QString::fromLatin1(colonne[i].didascalia);
        g.LarghezzaPredefinita = QString::fromLatin1(colonne[i].larghezza);
        g.Formato = QString::fromLatin1(colonne[i].formato);
        // Codice and Descrizione (0 and 1) align left; F through Progr. are centred.
        g.Allineamento = i < 2 ? Qt::AlignLeft : Qt::AlignHCenter;
        // Only Progr., formatted 000000, is numeric.
        g.Numerica = i == 6;
        d.Colonne.append(g);
    }
    d.ColonneScritte = 7;
    d.AltoBox = 400;
    return d;
}
