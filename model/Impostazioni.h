#pragma once
// The settings files init.set and date.set: the one reader that all code uses for a key, the one
// writer, and the start-up loader that fills the shared settings state (Impostazioni(), Percorsi()) from
// section Settings.

#include <QString>
#include <optional>

inline const QString TitoloApplicazione = QStringLiteral("Stivora");
inline const QString MessaggioImpostazioniMancanti = QStringLiteral(
    "Non trovato file con impostazioni, programma annullato");

// Reads one key: the value (or the default when the file, section or key is missing), cut at 254
// characters and at a NUL, without the blanks around it. A key present with an empty value reads "".
// Only `risultato` changes.
void LeggiImpostazione(const QString& sezione, const QString& chiave, const QString& predefinito, const QString& file,
                       QString& risultato);
QString LeggiImpostazione(const QString& sezione, const QString& chiave, const QString& predefinito,
                          const QString& file);

// Writes one key, creating the section and the key when missing. A write that fails (a full disk
// included) leaves the file as it was and gives the reason in Italian in `motivo`; the caller tells
// the operator, naming the file (AvvisoImpostazioniNonSalvate).
bool ScriviImpostazione(const QString& sezione, const QString& chiave, const QString& valore, const QString& file,
                        QString* motivo = nullptr);

// "Impossibile salvare <cosa> nel file <name> (<motivo>): il file resta com'era.", exclamation icon,
// titled `titolo`.
void AvvisaImpostazioniNonSalvate(const QString& titolo, const QString& cosa, const QString& file,
                                  const QString& motivo);

// The flags and counts of section Settings as the program computes with them; the file keeps the text.
// A flag is on only for "1": a hand-edited "yes", "2" or "" is off.
bool FlagImpostazione(const QString& testo);
// LottoManuale is the exception: every text but "0" lets the operator type the lot (a greyed check box
// stores "2").
bool LottoManualeImpostazione(const QString& testo);
// A count (copies, months): the number the text begins with, halves to even, 0 for none, held to the
// range of int.
int NumeroImpostazione(const QString& testo);

// The main window's place and size as stored, in twips.
struct PosizioneFinestra
{
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// The start-up loader: sets the settings file paths, checks that init.set and date.set can both be
// opened, then fills Impostazioni() from section Settings and sets the database paths. Nothing (and nothing
// read) when a file cannot be opened: the caller then shows AvvisaImpostazioniMancanti() and ends.
std::optional<PosizioneFinestra> CaricaImpostazioni();

// The loader's refusal: "Non trovato file con impostazioni, programma annullato", critical icon,
// the application title in capitals.
void AvvisaImpostazioniMancanti();
