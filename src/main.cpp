/*
 * Starts the program. speicher_einrichten runs before the QApplication exists, and translations
 * load before the window is built. An exception from building or running the main window is
 * printed and gives exit code 1.
 */
#include <QApplication>

#include <exception>
#include <iostream>

#include "core/anwendung.h"
#include "ui/qt_dialoge.h"
#include "ui/qt_uebersetzung.h"
#include "ui/taktora.h"

int main(int argc, char** argv) {
    speicher_einrichten();
    QApplication app(argc, argv);
    qt_uebersetzung_laden();
    QtDialoge dialoge;
    try {
        Taktora taktora(dialoge);
        taktora.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::cerr << "Taktora konnte nicht gestartet werden: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Taktora konnte nicht gestartet werden: unbekannter Fehler." << std::endl;
    }
    return 1;
}
