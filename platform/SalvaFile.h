#pragma once
// The one way the station saves a file (settings, layouts, exports): the new content goes into a new
// file beside the old one, every write is checked for its whole count (no buffer whose flush could
// fail unseen: a disk that fills up gives a short write, and that is an error), the new file is
// synced to disk, and only then one rename puts it in the old one's place. Whatever fails, the old
// file stays whole and nothing is left beside it.

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

struct EsitoSalvataggio
{
    enum class Fase {
        Riuscito,
        Apertura,     // nothing was written: the old file cannot be replaced, or no file can be made beside it
        Scrittura,    // the new content could not be written whole (disk full, ...)
        Sostituzione, // the new file was written but could not take the old one's place
    };
    Fase fase = Fase::Riuscito;
    QString motivo; // why, in Italian ("il disco è pieno"); empty when saved

    bool riuscito() const { return fase == Fase::Riuscito; }
};

// Saves `dati` as the whole new content of `percorso`. A link is followed: the file it names is
// replaced and the link stays. A file that exists keeps its permissions; a file that exists but may
// not be written is not replaced.
EsitoSalvataggio SalvaFile(const QString& percorso, const QByteArray& dati);

// Writes the next piece of a new content; false once a piece could not be written.
using ScriviPezzo = std::function<bool(QByteArrayView pezzo)>;
// The same save for a content made a piece at a time and never held whole (a settings file rewritten
// around a line of many megabytes): `produci` hands the pieces in order to the function it is given and
// stops at the first that could not be written; it answers false then, or with the reason in `motivo`
// when it cannot make the content itself. Either way the old file stays whole.
EsitoSalvataggio SalvaFileAPezzi(const QString& percorso,
                                 const std::function<bool(const ScriviPezzo& scrivi, QString& motivo)>& produci);

// For a file written by another writer (a PDF the printer made): its content is synced to disk, then it
// is renamed to `destinazione` and the rename made durable, so a power loss cannot leave an empty or cut
// file under the final name. Fase::Scrittura when the content cannot be synced, Fase::Sostituzione when
// the rename fails; `scritto` stays where it was either way.
EsitoSalvataggio PubblicaFile(const QString& scritto, const QString& destinazione);

// For a file written by another writer that waits under its own name for a later rename (a label held
// back until its pallet is archived): its content is synced to disk and, with `conCartella`, its entry in
// its folder too, so a power loss keeps it whole under that name. Fase::Scrittura when it cannot be.
EsitoSalvataggio SincronizzaFile(const QString& percorso, bool conCartella);

// Tests: the sync of SincronizzaFile (and of PubblicaFile) fails with the system error that `sonda`
// answers for the file's path, or is the real one where it answers 0; an empty function puts the real
// sync back for every file. Like the free-space probe (DiskSpace::setProbe), it lets a test fail a step
// that a real disk fails only when it breaks.
using SondaSincronizzazione = std::function<int(const QString& percorso)>;
void ImpostaSondaSincronizzazione(SondaSincronizzazione sonda);

// Renames a synced file to `destinazione` (which the caller has found free); with `durevole` the rename
// is made durable too. Fase::Sostituzione when it fails; `scritto` stays where it was then.
EsitoSalvataggio RinominaFile(const QString& scritto, const QString& destinazione, bool durevole);

// "Impossibile salvare il file "<percorso>": <motivo>." for a message box.
QString MessaggioSalvataggio(const QString& percorso, const EsitoSalvataggio& esito);

} // namespace platform
