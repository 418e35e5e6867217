#pragma once
// Qt's own texts (file dialogs, standard buttons, Qt's error texts) in German.

// Loads Qt's German translation (qtbase_de.qm from Qt's translations folder)
// into the running application, whatever the system's locale: the interface
// is German by design. Called right after the QApplication is created and
// before any window is shown; a second call changes nothing. When the file
// cannot be loaded, Qt's texts stay English and a line on the standard error
// stream says so; the program goes on. Returns whether the translation is
// installed.
bool qt_uebersetzung_laden();
