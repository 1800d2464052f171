#pragma once
// The station's file dialogs (Qt's own, not the desktop's): dates and sizes in the program's regional
// settings (Italian) rather than the system's, and the detail columns wide enough for what they show.

class QFileDialog;

namespace platform::ui {

// Call before the dialog is shown.
void PreparaDialogoFile(QFileDialog& dialogo);

} // namespace platform::ui
