#pragma once
// The program's version information and the texts that windows make of it.

#include <QString>

struct InfoVersione
{
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
    QString Azienda;    // company name
    QString NoteLegali; // legal notice
};

const InfoVersione& Versione();

// "STIVORA v00.01": the main window's caption.
QString TitoloMain();
// " STIVORA 00.01.00 / <company>": the main window's second status panel.
QString TestoPannelloVersione();
// "Versione 00.01": the splash.
QString TestoVersioneSplash();
// "00.01.00": major, minor and revision, two digits each.
QString VersioneCompleta();
