#pragma once
// The font-substitution table: the Windows fonts that layouts, captions and windows name, and the
// installed font drawn in their place. Tahoma, Verdana and MS Sans Serif have no free twin and become
// DejaVu Sans; Arial, Times New Roman and Courier New become their Liberation metric twins, so a text
// keeps the width it was designed with. The table is installed into Qt's font matching once (the print
// engine does it when it is created), so every font lookup of the process - printer, preview, designer,
// windows - gives the same answer, whatever the machine's own font configuration says.

#include <QList>
#include <QString>

struct SostituzioneCarattere
{
    QString nome;      // the family a layout or window asks for
    QString sostituto; // the installed family drawn in its place
};

const QList<SostituzioneCarattere>& SostituzioniCaratteri();

// Installs the table; later calls do nothing. Needs the application object (QGuiApplication) to exist.
void InstallaSostituzioniCaratteri();
