#pragma once
// Colours, fonts and sizes of the windows; the colours are the same on every
// system, fonts and sizes differ between macOS and the others.
#include <QColor>
#include <QFont>

struct Aussehen {
    QColor farbe_root;
    QColor farbe_panel;
    QColor farbe_entry;
    QColor farbe_button;
    QColor farbe_listbox;
    QFont gui_font;
    QFont gui_font_klein;
    QFont listbox_font;
    int button_width = 0;  // characters
    int button_pady = 0;   // pixels
    int entry_name_width = 0;
    int entry_ressourcen_width = 0;
    int entry_vorgaenger_width = 0;
};

Aussehen aussehen_fuer(bool ist_mac);
// Gives the fonts to the widget classes (labels, entries, check boxes and
// frame captions gui_font, buttons gui_font_klein, lists listbox_font).
void schriften_setzen(const Aussehen& aussehen);
