#pragma once
// The columns of a browse grid: the column table (field, two caption lines, default width, number
// format, alignment, hidden), the widths kept in init.set under the grid's own section (keys "Col0",
// "Col1", ... in twips), and what a column resize shows and writes. Every grid of the system is one of
// these tables; the widget (grid/GrigliaSfoglia.h) only turns twips into pixels to show them.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

struct ColonnaGriglia
{
    QString Campo;
    QString Riga1; // first caption line ("" for none)
    QString Riga2;
    QString LarghezzaPredefinita; // twips, as text: what the settings read falls back to
    QString Formato;              // number mask, "" for none
    bool Nascosta = false;        // width 0 whatever the settings say
    Qt::Alignment Allineamento = Qt::AlignLeft;
    // Find next, filter and the search box: a column compared as a number (otherwise as text), the
    // search box's length limit, and the mask its text takes on leaving the box ("" : trimmed only).
    bool Numerica = false;
    // A text of digits (a GTIN, a date as text): sorted as the engine orders texts, which for digits and
    // their signs is Italian order itself, without comparing any text by the Italian rules.
    bool Cifre = false;
    int LunghezzaRicerca = 0;
    QString MascheraRicerca{};
    // A column that is not the table's column of the same index (a grid of some columns of a wide
    // table): that table column's index; -1 for the grid's own index.
    int IndiceTabella = -1;
    // A day-first date text ("dd/mm/yyyy" with or without its time): shown as FormatoData when it is a
    // date, compared by day (the search box takes "DD/MM/YYYY"), sorted by SqlDataOrdinabile of Campo,
    // which the archive indexes. A text that is no date shows as stored and sorts last.
    bool Data = false;
    QString FormatoData{}; // Qt date format of the shown value
    // Sorting by this column puts the highest first (the newest print).
    bool Decrescente = false;
    // The name the grid's list gives a column it computes from Campo, or a name the grid has always
    // given a field of the table (find next's message names the column by it); "" for Campo itself.
    QString NomeElenco{};
    // A code another program may have stored with white space around it (an SSCC): shown without it,
    // and sorted by OrdineSenzaSpazi, the expression of it without that space that an index of the
    // table holds ("" : the column is shown and sorted as stored).
    QString OrdineSenzaSpazi{};
};

// One grid: its columns and how it keeps their widths. Two grids over the same table share their
// section but may write different key ranges and show the width box at different places.
struct DefinizioneGriglia
{
    QString Titolo;  // the grid's caption
    QString Sezione; // init.set section of the widths
    QString Tabella; // the table the grid lists ("select *": columns in table order)
    QList<ColonnaGriglia> Colonne;
    int ColonneScritte = 0; // a resize writes Col0 to Col(ColonneScritte - 1)
    int ColonnaChiave = 0;  // the column whose value a row hands over
    double SinistraBox = 0; // twips added to the width box's left: the grid's left edge in its window
    double AltoBox = 400;   // the width box's top in the window, twips
    // Widths written with a leading blank before a width that is not negative (" 1830"), as some grids
    // of the station have always written them; read back either way.
    bool LarghezzeConBlanco = false;
    // The order of the list as it opens (and the second key of a sort): "" for the key column. A list
    // shows at most Limite rows (0: all), filtered or sorted alike.
    QString OrdineBase{};
    int Limite = 0;
};

class ColonneGriglia
{
public:
    static constexpr double LarghezzaSelettore = 300; // record selector band, twips

    explicit ColonneGriglia(DefinizioneGriglia definizione);

    const DefinizioneGriglia& definizione() const { return def_; }
    int numero() const { return int(def_.Colonne.size()); }
    const ColonnaGriglia& colonna(int i) const { return def_.Colonne.at(i); }

    // "Col" + the column number.
    static QString Chiave(int colonna);
    // The two caption lines joined by a line break (an empty first line leaves the break first, so the
    // last word always stands on the second header line).
    QString intestazione(int colonna) const;
    // A stored value as the column shows it: numbers through the column's mask, other values as text.
    QString formatta(int colonna, const QVariant& valore) const;

    // The column set-up: every width from init.set (the number the trimmed text begins with, 0 when
    // none; the hidden columns 0).
    void leggiLarghezze(const QString& fileIni);
    double larghezza(int colonna) const { return larghezze_.value(colonna); }
    const QList<double>& larghezze() const { return larghezze_; }

    // The width box shown while a column is resized: its place in the window (twips) and text.
    struct BoxLarghezza
    {
        double Left = 0;
        double Top = 0;
        QString Testo;
    };

    // The operator resized `colonna` to `twips`: the widths and the box as they become. The widths then
    // go to init.set with scriviLarghezze().
    BoxLarghezza ridimensiona(int colonna, double twips, double larghezzaFinestra);
    // Col0 to Col(ColonneScritte - 1), in this order, each as its width stands (a width the operator did
    // not change goes back as it was read). A key that cannot be written is skipped and the rest still
    // written; false then, with the first reason in `motivo`, for the caller to report.
    bool scriviLarghezze(const QString& fileIni, QString* motivo = nullptr) const;

    // ---- Find next, filter and sort -----------------------------------------------------------------
    // A criterion names its column by index; any index outside the table names the key column.
    int colonnaCriterio(int colonna) const;
    // The column's name in the grid's list: NomeElenco, or the field.
    QString campo(int colonna) const;
    // The search box's length limit for a column: 1 outside the table.
    int lunghezzaRicerca(int colonna) const;
    // The search box's text as it stands once the box is left: trimmed, or for a number column the
    // number it begins with written with the column's mask ("12,5" in "00000.000" gives 00012.000).
    QString normalizzaRicerca(int colonna, const QString& testo) const;

    // The condition "column matches the typed text", values bound. A text column compares for equality
    // without regard to case, as Unicode folds texts ("città" is "CITTÀ", "straße" is "STRASSE"); a text
    // that begins or ends with "*" asks for LIKE, which folds alike, that asterisk meaning any text there
    // (both: contains; one alone: every row) while every other character, "%" and "_" included, stands
    // for itself. Equality and a text's beginning seek the column's index. A number column compares with
    // the number the text begins with.
    struct Criterio
    {
        QString where;
        QVariantList valori;
        bool simile = false; // LIKE
        QString modello{};   // the LIKE pattern (escape "\\")
    };
    Criterio criterio(int colonna, const QString& testo) const;
    // The order of a sort by a column: that column, then the base order (the key column alone for
    // itself; outside the table the base order alone).
    QString ordine(int colonna) const;
    QString ordineChiave() const;
    QString ordineBase() const; // OrdineBase, or the key column
    // The text that a list in the order of `ordine(colonna)` (outside the table: the base order) puts in
    // Italian order, for the list's italianKey: the column's text, sorted ascending; "" for a number, a
    // text of digits, a date, a descending column or a base order of the grid's own.
    QString chiaveItaliana(int colonna) const;
    // The SQL expression a column is compared and sorted by: its quoted name, or for a date column its
    // sortable form.
    QString espressione(int colonna) const;
    // A date typed into the search box, day first ("5/3/24" is 05/03/2024); invalid when none.
    static QDate DataRicerca(const QString& testo);
    // A column name as SQL names it (quoted: Update is a keyword); only names of the column table.
    static QString Identificatore(const QString& campo);

private:
    DefinizioneGriglia def_;
    QList<double> larghezze_;
};
