#pragma once
// The numerator form frmNumer without its widgets: one row of Numeratori opened by its name, the example
// SSCC of the values on screen, the checks and save of "&Aggiorna" and the delete with confirmation.
//
// A numerator decides every SSCC the station issues, so a row is saved only when its parts make an
// 18-digit SSCC as the print run composes it: a name, one extension digit 0-9, and the nation, company
// and station codes all digits, padded with zeros to 2, 5 and 3; the last serial a whole number, never
// negative. Editing the last serial or the parts of a numerator that has printed pallets cannot issue an
// SSCC twice: the print run skips every serial whose SSCC the archive holds, whatever the numerator says.

#include <QString>
#include <optional>

// How the numerator form ended: NonAperto when the row could not be read (the failure shown),
// Eliminato after a deletion (or Elimina on a numerator never saved), Chiuso otherwise.
enum class EsitoNumer { NonAperto, Chiuso, Eliminato };

inline const QString TitoloFormNumer = QStringLiteral("Tabella Numerazioni");

struct CampiNumer
{
    QString cdNome; // read-only
    QString descri;
    QString cdSSCC;    // extension digit
    QString cdNazione; // 2
    QString cdAzienda; // 5
    QString cdLinea;   // station, 3
    QString txtSSCC;   // last serial used, "000000"
    QString esempioSSCC;
};

class LogicaNumer
{
public:
    // Reads the numerator `nome`, or empties the boxes for a new one. False, once the failure has been
    // shown under the application's title, when the table cannot be read: the form does not open.
    bool apri(const QString& nome);

    // A code box was left: its text becomes its number in its width (cdNazione "00", cdAzienda
    // "00000", cdLinea "000", txtSSCC "000000"; cdSSCC as typed, and a negative number, which the save
    // refuses) and the example follows.
    void casellaLasciata(const QString& nome);
    // AggiornaEsempioSSCC: each code box's number in its width, joined and completed with the check
    // digit by the composition the print run uses.
    void aggiornaEsempio();

    // "&Aggiorna": the checks in order, the first failure shown with the focus on its box (fuoco()).
    // True when the row was written: the form closes.
    bool aggiorna();
    // "&Elimina": true when the row is gone or was never stored (the list's lblCode1 is emptied and the
    // form closes); false when the form stays open.
    bool elimina();

    CampiNumer& campi() { return campi_; }
    const QString& fuoco() const { return fuoco_; }

private:
    bool ferma(const QString& testo, const QString& casella);
    // `codice`: the box's name in the messages, "codice Nazione EAN" and the like.
    bool controllaCodice(QString& box, int larghezza, const QString& nome, const QString& codice);

    CampiNumer campi_;
    QString fuoco_;
};
