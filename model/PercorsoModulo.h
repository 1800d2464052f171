#pragma once
// Where a layout name lives on disk: the print and reprint forms check it before they number a pallet,
// the brand form and the properties dialog before they keep a layout name.

#include <QString>

struct PercorsoModuloEsito
{
    QString percorso; // the file in the program folder's Label folder (the name as given when missing)
    bool esiste = false;
    QString errore; // a name that is not a bare file name: refused, nothing to look for
};

// The program folder's Label folder, found without regard to case ("label", "LABEL"): where layouts are
// looked for, and where the file dialogs that choose one start. The name Label when there is none.
QString CartellaModuli();

// The file of a layout name in the program folder's Label folder. Folder and file are matched without
// regard to case, as on the station's original file system. A name that would leave the folder (a
// separator, "." or "..") is refused.
PercorsoModuloEsito PercorsoModulo(const QString& nome);
