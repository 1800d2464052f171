#pragma once
// The main window's clock and its working production date.
//
// Every 500 ms the clock writes the weekday and date, the day of the year and the time into the last
// three status panels (only when the time text changed and the window is not minimised), and, while
// the working production date follows today (shown in blue), today's date and day of the year into
// the production date boxes. Once the production-date dialog fixes another date (shown in red) the
// clock leaves those boxes alone until today's date is chosen again or the program ends.

#include <QDateTime>
#include <QLocale>
#include <QString>

class OrologioMain
{
public:
    // The load: the working date starts each run following today.
    void inizia(const QDateTime& adesso);

    // One tick; true when the three status panels were rewritten.
    bool tick(const QDateTime& adesso, bool minimizzata);

    // The production-date dialog's OK in the main window's use: the date text "dd/mm/yyyy" and its
    // day of the year (three digits). Following today (blue) when the text is today's date, fixed (red)
    // otherwise.
    void impostaDataProduzione(const QString& data, const QString& giornoAnno, const QDateTime& adesso);

    bool segueOggi() const { return segueOggi_; } // blue; red when false

    // The boxes and panels as the clock leaves them.
    const QString& txtDataProd() const { return txtDataProd_; }
    const QString& txtDataJul() const { return txtDataJul_; }
    const QString& txtOraProd() const { return txtOraProd_; }
    const QString& txtOra() const { return txtOra_; }
    const QString& txtData2() const { return txtData2_; }
    const QString& pannelloData() const { return pannelloData_; }     // "Mar 05/03/2024"
    const QString& pannelloGiorno() const { return pannelloGiorno_; } // "GG 065"
    const QString& pannelloOra() const { return pannelloOra_; }       // "09:07:30"

    // Texts the clock is made of, also used by the load and the production-date dialog.
    static QString GiornoAnno(const QDate& data); // "065"
    static QString TestoData(const QDate& data);  // "05/03/2024"
    static QString TestoPannelloData(const QDate& data, const QLocale& locale = QLocale());
    static QString TestoOra(const QTime& ora); // "09:07:30"

private:
    bool segueOggi_ = true;
    QString txtDataProd_, txtDataJul_, txtOraProd_, txtOra_, txtData2_;
    QString pannelloData_, pannelloGiorno_, pannelloOra_;
};
