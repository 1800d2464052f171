#pragma once
// Keys pressed with Alt held type nothing into a box, as on Windows. Qt hands an Alt key that is no
// access letter of the window to the box with the focus, which types its letter over the selected text
// (a case count 40 became "g"); on Windows such a key only looks for an access letter. AltGr, which
// types the characters of a national keyboard ("@", "€", "[" on an Italian one), is Ctrl+Alt on Windows
// and a modifier of its own on X11: it still types.

namespace platform {

// Makes it so for every box of the program, of any kind (line, text, number and editable list boxes):
// an application-wide filter, installed once; later calls do nothing. Needs the QApplication.
void IgnoraCaratteriConAlt();

} // namespace platform
