#pragma once
// One running copy of the program per station: a lock file in the program folder, held for the whole
// run. A station is its program folder (its settings and databases), so the lock lives there: two
// sessions of one user, each with its own runtime folder, still cannot run the same station twice.
// The operating system frees the lock when the process ends, however it ends, so a crashed run never
// keeps the next one out; a lock file that no running copy holds (empty, garbage, a dead owner's) is
// stale and taken over.

#include <QLockFile>
#include <QString>

class IstanzaUnica
{
public:
    // The lock in the program folder (tests give a file of their own).
    explicit IstanzaUnica(const QString& percorso = PercorsoPredefinito());
    static QString PercorsoPredefinito();

    // Takes the lock for this process; true when this process holds it (now or already). False only
    // when another running process holds it. A lock that cannot be made at all (a read-only folder)
    // lets the program start: it must not keep the station from working.
    bool acquisisci();

    // True when another running process holds the lock.
    bool altraIstanzaAttiva();

    bool tenuta() const { return tenuta_; }

private:
    QString percorso_;
    QLockFile lock_;
    bool tenuta_ = false;
};
