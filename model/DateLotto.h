#pragma once
// Production date, best-before date (TMC), lot and pieces per pallet: the texts a pallet label prints.
// The print form and the reprint form compute them from their boxes; the product and brand forms'
// previews use the best-before computation with their own inputs. The callers read date.set
// themselves and pass the format texts, so nothing here touches a file.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

struct Pallet;

// ---- Dates as texts ------------------------------------------------------------------------------

// A text date, day first: "dd/mm/yyyy" (a one-digit day or month is accepted), blanks around ignored.
// An invalid QDate when the text is not a date of the calendar.
QDate LeggiDataGMA(const QString& testo);

QString TestoAMG(const QDate& data); // "YYMMDD": two-digit year, month, day
QString TestoGMA(const QDate& data); // "DD/MM/YYYY"

// The production moment: the production date with the clock's current time of day, so that a format
// with «hh» and «mm» prints the time of the computation.
QDateTime MomentoProduzione(const QDate& dataProduzione);

// The date.set key of a format-number box: its leading number in two digits ("3" gives "03").
QString ChiaveFormato(const QString& numeroFormato);

// ---- Best-before date ----------------------------------------------------------------------------

// Unit of the shelf life. Products store it as the codes "1", "2", "3"; the product form's list by position.
enum class UnitaTMC { Nessuna, Giorni, Settimane, Mesi };

// "1" days, "2" weeks, "3" months, compared as text; anything else (blank included) is no unit.
UnitaTMC UnitaDaCodice(const QString& codice);

struct MomentoScadenza
{
    QDateTime momento; // valid when ok()
    QString errore;    // Italian text for the operator; empty when ok()
    bool ok() const { return errore.isEmpty(); }
};

// The best-before moment from a base moment:
// - days or weeks: the base plus the whole number of days (7 per week), keeping the time of day;
// - months: the month moves by the whole number of months, the day kept but brought back to the last
//   day of a shorter month (31/03 + 1 gives 30/04, 31/01 gives 28/02 or 29/02 in a leap year), at 00:00;
// - no unit: the base's own date at 00:00.
// With `fineMese` the day then becomes the last of its month, at 00:00.
// The count is rounded to a whole number, halves to even. Leap years are the calendar's own, so 2100 has
// no 29 February. Refused with a message: a negative count of months, and a result beyond the calendar
// (years 1 to 9999).
MomentoScadenza CalcolaMomentoScadenza(const QDateTime& base, UnitaTMC unita, double valore, bool fineMese);

// The best-before date of a pallet in the forms of its boxes.
struct DateScadenza
{
    QDateTime momento;                  // the best-before moment
    QString ScadenzaAMG;                // "YYMMDD"
    QString Scadenza;                   // "DD/MM/YYYY"
    std::optional<QString> ScadenzaGMA; // as printed, from the best-before format; none when the format is
                                        // blank: the printed text then stays as the box holds it
    QString errore;                     // Italian text; empty when ok(), otherwise the texts are empty
    bool ok() const { return errore.isEmpty(); }
};

// From the boxes of a print form: the unit code ("1", "2", "3"), the count (its leading number), the
// end-of-month flag ("S" moves to the last day of the month) and the best-before format text.
DateScadenza CalcolaScadenza(const QDateTime& base, const QString& codiceTipoTMC, const QString& valoreTMC,
                             const QString& fineMese, const QString& formatoScadenza);

// ---- Production date as printed, lot, pieces -----------------------------------------------------

// The production date as printed: the production-date format expanded on the production moment.
// None when the format is blank after trimming: the printed text stays as the box holds it.
std::optional<QString> CalcolaDataProduzione(const QString& formatoProduzione, const QDateTime& momentoProduzione);

// The automatic lot: the lot format expanded on the production moment, «DDD» taking the production date
// as printed. None when the format is blank after trimming: the lot stays as the box holds it.
std::optional<QString> CalcolaLotto(const QString& formatoLotto, const QDateTime& momentoProduzione,
                                    const QString& dataProduzioneStampata);

// Pieces per pallet: the leading number of the cases times that of the pieces per case, "###,##0"
// under the regional settings ("1.200" in Italian; "0" when either holds no number).
QString CalcolaPezzi(const QString& cartoni, const QString& pezzi);

// The cases box as it shows once left: its leading number through "###0", or the text as typed when it
// holds a fraction (ConFrazione): the label refuses it, where the mask would print 12 for 12,5.
QString TestoCartoni(const QString& cartoni);

// ---- The whole recompute of a print or reprint form ----------------------------------------------

struct DateLotto
{
    QString ProduzioneAMG;                 // "YYMMDD"
    QString ProduzioneGMA;                 // "DD/MM/YYYY"
    std::optional<QString> DataProduzione; // as printed; none: the box keeps its text
    QString ScadenzaAMG;                   // "YYMMDD"
    QString Scadenza;                      // "DD/MM/YYYY"
    std::optional<QString> ScadenzaGMA;    // as printed; none: the box keeps its text
    std::optional<QString> Lotto;          // automatic lot; none: manual lot or blank format, the box keeps its text
    QString errore; // Italian text when the production date is no date or the best-before date cannot be
                    // computed; the texts that depend on it are then empty and nothing should be printed
    bool ok() const { return errore.isEmpty(); }
};

// Production date, best-before date and automatic lot of a pallet, all on one production moment (the
// production date with the clock's time of day), so the printed date and a lot with «hh»/«mm» agree.
// Read from the pallet: DataProd, CodiceTipoTMC, ValoreTMC, FineMese and the three format texts.
// `lottoAutomatico` (LottoManuale is "0"): the lot is computed; otherwise it stays as typed.
DateLotto RicalcolaDateLotto(const Pallet& pallet, bool lottoAutomatico);
