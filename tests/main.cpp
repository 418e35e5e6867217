#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/qt_uebersetzung.h"

int main(int argc, char** argv) {
    // Test discovery and CI run without a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Qt's own texts in German, as the program has them.
    qt_uebersetzung_laden();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
