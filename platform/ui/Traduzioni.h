#pragma once
// Qt's own texts (a text box's context menu, the standard buttons of a dialog) in Italian, like the
// rest of the station, from the translations Qt ships.

class QCoreApplication;

namespace platform::ui {

// Installs Qt's Italian translations on the application. False when they are not installed on this
// machine: Qt's own texts then stay in English and the program works on.
bool CaricaTraduzioniQt(QCoreApplication& applicazione);

} // namespace platform::ui
