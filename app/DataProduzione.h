#pragma once
// The production-date dialog's logic: a date typed as day/month/year or as day of the year with a
// two-digit year, the two boxes kept in step, no date later than today. Its two uses: the main window's
// menu (the working production date of the whole work cycle) and the print form's "&Data" (that form's
// date only). The boxes hold the masked text as shown, "_" for an empty position.

#include <QDate>
#include <QString>
#include <optional>

// What OK hands back.
struct RisultatoDataProduzione
{
    QString data;       // "dd/mm/yyyy"
    QString giornoAnno; // the day of the year of `data`, three digits ("065")

    bool operator==(const RisultatoDataProduzione&) const = default;
};

class DataProduzione
{
public:
    enum class Uso {
        Main,         // chkTemp 0: the main window's working date
        ModuloStampa, // chkTemp 1: the print form's date, without a question
    };

    static inline const QString Titolo = QStringLiteral("Controllo Data Produzione");
    static inline const QString DataVuota = QStringLiteral("__/__/____");
    static inline const QString GiornoVuoto = QStringLiteral("___/__");

    // `dataMain`: the main window's working production date "dd/mm/yyyy"; `versione` "00.01.00".
    DataProduzione(Uso uso, const QString& dataMain, const QString& versione);

    // ---- Operator actions ------------------------------------------------------------------------
    // Leaving a box: true when the entry is accepted, false when the focus must go back to it.
    bool esciData();
    bool esciGiorno();
    void oggi(); // both boxes to today, the focus to the date box
    // OK: the result when the dialog closes with it, none when it stays open.
    std::optional<RisultatoDataProduzione> ok();

    // ---- State ---------------------------------------------------------------------------------
    int chkTemp() const { return uso_ == Uso::Main ? 0 : 1; }
    const QString& titolo() const { return titolo_; }
    const QString& captionOggi() const { return captionOggi_; } // "O&ggi", line break, today
    QString txtData;                                            // "dd/mm/yyyy"
    QString txtDataJ;                                           // "JJJ/AA"
    // The box that takes the focus after the last action ("txtData", "txtDataJ"), "" for none.
    QString fuoco;

    // The day-of-year text of a date: "065/24".
    static QString TestoGiornoAnno(const QDate& data);

private:
    void rifiuta(const QString& testo);
    void riportaAOggi();

    Uso uso_;
    QString dataMain_;
    QString titolo_;
    QString captionOggi_;
};
