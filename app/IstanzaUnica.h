#pragma once
// One running copy of the program per user: a lock file in the user's runtime folder, held for the
// whole run. The operating system frees it when the process ends, however it ends, so a crashed run
// never keeps the next one out.

#include <QLockFile>
#include <QString>

class IstanzaUnica
{
public:
    // The lock in the user's runtime folder (tests give a file of their own).
    explicit IstanzaUnica(const QString& percorso = PercorsoPredefinito());
    static QString PercorsoPredefinito();

    // Takes the lock for this process; true when this process holds it (now or already). False only
    // when another running process holds it. A lock that cannot be made at all (no runtime folder,
    // no access) lets the program start: it must not keep the station from working.
    bool acquisisci();

    // True when another running process holds the lock.
    bool altraIstanzaAttiva();

    bool tenuta() const { return tenuta_; }
    const QString& percorso() const { return percorso_; }

private:
    QString percorso_;
    QLockFile lock_;
    bool tenuta_ = false;
};
