/*
 * Fills an Aussehen with colours that are the same everywhere, and with fonts and character widths
 * that depend on whether the system is macOS. It then hands those fonts to the application, one
 * per widget class.
 */
#include "ui/aussehen.h"

#include <QApplication>

Aussehen aussehen_fuer(bool ist_mac) {
    Aussehen a;
    a.farbe_root = QColor("lightgrey");
    a.farbe_panel = QColor("lightgrey");
    a.farbe_entry = QColor("white");
    a.farbe_button = QColor("#e6e6e6");
    a.farbe_listbox = QColor("white");
    const QString familie = ist_mac ? QStringLiteral("Arial") : QStringLiteral("Segoe UI");
    a.gui_font = QFont(familie, 9);
    a.gui_font_klein = QFont(familie, 8);
    // The list font is the only font size that differs: 10 points on macOS and 8 elsewhere.
    a.listbox_font = QFont(familie, ist_mac ? 10 : 8);
    a.button_width = ist_mac ? 18 : 24;
    a.button_pady = ist_mac ? 1 : 2;
    a.entry_name_width = ist_mac ? 24 : 30;
    a.entry_ressourcen_width = ist_mac ? 22 : 30;
    a.entry_vorgaenger_width = ist_mac ? 22 : 30;
    return a;
}

void schriften_setzen(const Aussehen& aussehen) {
    QApplication::setFont(aussehen.gui_font);
    // Fonts set for a class name after the application-wide font override it only for that class,
    // so the task list gets listbox_font.
    QApplication::setFont(aussehen.gui_font_klein, "QPushButton");
    QApplication::setFont(aussehen.gui_font, "QLabel");
    QApplication::setFont(aussehen.gui_font, "QCheckBox");
    QApplication::setFont(aussehen.listbox_font, "QListWidget");
    QApplication::setFont(aussehen.listbox_font, "Vorgangsansicht");
}
