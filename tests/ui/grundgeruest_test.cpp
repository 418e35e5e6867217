/*
 * Tests the fixed frame of the program. It checks the per-platform look returned by aussehen_fuer.
 * It checks that an exception thrown by a command connected through befehl_verbinden ends only
 * that command and is reported on standard error. It checks the main window's fixed size, title,
 * palette and version strings, and the sample project it starts with.
 */
#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

#include "hilfen.h"
#include "skript_dialoge.h"
#include "ui/aussehen.h"
#include "ui/befehl.h"
#include "ui/taktora.h"

TEST(Aussehen, NachPlattform) {
    // The flag picks one of two sets of fonts and widget widths; the expectations below pin both
    // sets.
    Aussehen mac = aussehen_fuer(true);
    Aussehen andere = aussehen_fuer(false);
    EXPECT_EQ(mac.gui_font.family(), "Arial");
    EXPECT_EQ(andere.gui_font.family(), "Segoe UI");
    EXPECT_EQ(std::make_tuple(mac.listbox_font.pointSize(), andere.listbox_font.pointSize()), std::make_tuple(10, 8));
    EXPECT_EQ(std::make_tuple(mac.button_width, mac.button_pady, mac.entry_name_width, mac.entry_ressourcen_width,
                              mac.entry_vorgaenger_width),
              std::make_tuple(18, 1, 24, 22, 22));
    EXPECT_EQ(std::make_tuple(andere.button_width, andere.button_pady, andere.entry_name_width,
                              andere.entry_ressourcen_width, andere.entry_vorgaenger_width),
              std::make_tuple(24, 2, 30, 30, 30));
    EXPECT_EQ(andere.farbe_button, QColor("#e6e6e6"));
    EXPECT_EQ(andere.farbe_root, QColor(211, 211, 211));
}

TEST(Befehl, AusnahmeBeendetNurDenBefehl) {
    QPushButton knopf;
    int vorher = 0;
    struct Ziel : QObject {
        explicit Ziel(int* z) : zaehler(z) {}
        int* zaehler;
        // Counting before throwing shows that the work done before the exception is kept.
        void befehl() {
            ++*zaehler;
            throw std::runtime_error("kaputt");
        }
    } ziel(&vorher);
    befehl_verbinden(&knopf, &QPushButton::clicked, &ziel, &Ziel::befehl);
    testing::internal::CaptureStderr();
    // A second click proves that the first exception left the connection working.
    knopf.click();
    knopf.click();
    // Standard error must contain the exception's message, so the wrapper reports what() there.
    std::string fehlerausgabe = testing::internal::GetCapturedStderr();
    EXPECT_EQ(vorher, 2);  // what ran before the error stays done
    EXPECT_NE(fehlerausgabe.find("kaputt"), std::string::npos);
}

class Grundgeruest : public InTempVerzeichnis {};

TEST_F(Grundgeruest, HauptfensterFesteGroesseUndTitel) {
    SkriptDialoge dialoge;
    // A fresh window on the scripted dialogs must start with the seven-task sample project and the
    // changed flag off.
    Taktora app(dialoge);
    EXPECT_EQ(app.windowTitle(), "Pelu Taktora");
    EXPECT_EQ(app.minimumSize(), QSize(1020, 700));
    EXPECT_EQ(app.maximumSize(), QSize(1020, 700));
    EXPECT_EQ(app.palette().color(QPalette::Window), QColor("lightgrey"));
    EXPECT_EQ(app.interne_version, "20260607.102b");
    EXPECT_EQ(app.externe_version, "V2.102b");
    EXPECT_EQ(app.projekt.projektkalender_startdatum, "14.12.2025");
    EXPECT_EQ(app.projekt.vorgaenge.size(), 7u);
    EXPECT_FALSE(app.projekt.datei_geaendert);
}
