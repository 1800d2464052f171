#pragma once
// The format editor frmFormatta without its widgets: the list of one kind's numbered formats of date.set
// (section Produzione, TMC or Lotto, keys "00" to "99") with an example beside each, and the adding,
// changing and deleting of one format at a time, each written to date.set at once. The window
// (FrmFormatta) shows the state below and writes the operator's edits into it.
//
// Two states: idle (edit area hidden, txtCorso empty) and editing (edit area shown, txtCorso holding the
// list line or the new number, whose first two characters are the key written).

#include "platform/IniFile.h"

#include <QString>
#include <QStringList>
#include <array>

class LogicaFormatta
{
public:
    static constexpr int NumeroSegnaposti = 13;
    static constexpr int LarghezzaCodice = 4;
    static constexpr int LarghezzaTesto = 35;
    // The longest format date.set gives back whole: a read cuts a value to this many characters, so a
    // longer format would lose its end, maybe through a placeholder ("«G").
    static constexpr int LunghezzaMassima = int(platform::IniFile::MaxValueLength);
    // The production date's stand-in in the examples: «DDD» shows as this.
    static inline const QString EsempioProduzione = QStringLiteral("[DataProd]");

    // The placeholder buttons cmdVar: the text each inserts (its caption) and its tooltip.
    static const std::array<QString, NumeroSegnaposti>& Segnaposti();
    static const std::array<QString, NumeroSegnaposti>& Suggerimenti();

    // `tipo`: "0" production date, "1" best-before date, "2" lot (the properties dialog's txtFormatta).
    explicit LogicaFormatta(QString tipo);

    // The section of the kind; "" for a kind that is none of the three.
    QString sezione() const;
    // Which placeholder buttons the kind shows.
    std::array<bool, NumeroSegnaposti> pulsantiVisibili() const;

    // A list line: the key padded to 4, the format cut or padded to 35, the example cut or padded to 35
    // (a cut never splits a character).
    static QString RigaLista(const QString& chiave, const QString& formato, const QString& esempio);

    // ---- Operator actions ----------------------------------------------------------------------------
    // Fills the list from date.set and goes idle. False for an unknown kind: the editor closes.
    bool CaricaFormati();
    // A line chosen in the list (nothing while editing).
    void seleziona(int riga);
    // "Aggiu&ngi": the lowest free number (nothing while editing; refused with a message when 00 to 99
    // are all in use).
    void aggiungi();
    // The format box changed: the example follows a format that is not blank.
    void formatoCambiato();
    // The format box lost the focus with the caret after `posizione` characters.
    void formatoLasciato(int posizione);
    // A placeholder button: inserted at the caret recorded when the format box was left, unless the
    // format would grow past LunghezzaMassima. True when inserted; the caret then belongs at cursore().
    bool segnaposto(int indice);
    // "&Aggiorna": writes the format (nothing when blank; refused with a message when it holds
    // characters that date.set, a Windows-1252 file, cannot hold, or is longer than LunghezzaMassima),
    // then idle with the list read again.
    void aggiorna();
    // "&Rilascia": idle, nothing written.
    void rilascia();
    // "&Elimina": after the question, the key is written empty (its number is free again), then idle.
    void elimina();

    // ---- State ---------------------------------------------------------------------------------------
    bool inModifica() const;
    QStringList ListaDati;
    bool fraModif = false; // the edit area shown
    QString txtCorso;
    QString txtFormato;
    QString txtEsempio;
    QString txtPosiz; // the caret of the format box when last left, "" until then
    int cursore() const { return cursore_; }

private:
    void aRiposo();
    QString esempio(const QString& formato) const;

    QString tipo_;
    int cursore_ = 0;
};
