#pragma once
// The program folder: where the settings files, the databases (DataBase/) and the layouts (Label/) live.
// By default the folder that holds the executable; tests set it in-process.

#include <QString>

namespace platform {

class ProgramFolder
{
public:
    static QString path();                        // without a trailing separator
    static void setPath(const QString& folder);   // empty: back to the executable's folder
    static QString file(const QString& relative); // path() + "/" + relative
};

} // namespace platform
