#pragma once
// What every browse grid window holds without its widgets: the list (ModelloGriglia) and its search
// group (RicercaGriglia), the code box txtKey as the operator typed it and the hand-over field lblCode,
// through which a code reaches the form or the opener. Each grid's own logic adds what the code box's
// look-up and a chosen row do with them.

#include "grid/ModelloGriglia.h"
#include "grid/RicercaGriglia.h"

#include <QString>

class LogicaSfoglia
{
public:
    LogicaSfoglia(DefinizioneGriglia definizione, platform::PagedList::Opener apertura);
    LogicaSfoglia(const LogicaSfoglia&) = delete;
    LogicaSfoglia& operator=(const LogicaSfoglia&) = delete;

    ModelloGriglia& modello() { return modello_; }
    RicercaGriglia& ricerca() { return ricerca_; }

    // ---- Hand-over and code box -------------------------------------------------------------------
    const QString& lblCode() const { return lblCode_; }
    const QString& txtKey() const { return txtKey_; }
    void impostaChiave(const QString& testo) { txtKey_ = testo; }

protected:
    ~LogicaSfoglia() = default;

    // A row handed over by the record selector band: its code goes to the hand-over field. False (and
    // nothing changed) when there is no such row.
    bool prendiRiga(int riga);
    // Nuovo: the hand-over field's code, cut to `lunghezza` and upper-cased. False when there is none.
    bool prendiNuovo(int lunghezza);

    ModelloGriglia modello_;
    RicercaGriglia ricerca_;
    QString lblCode_;
    QString txtKey_;
};
