#pragma once
// Reading chart descriptions back in tests.
#include <QApplication>
#include <QWidget>

#include <variant>
#include <vector>

#include "charts/figur.h"

// Every element of kind T, in drawing order.
template <class T>
std::vector<T> alle(const figur::Figur& f) {
    std::vector<T> gefunden;
    for (const figur::Element& e : f.elemente)
        if (const T* t = std::get_if<T>(&e)) gefunden.push_back(*t);
    return gefunden;
}

// The open chart windows that are children of the main window `haupt`.
inline std::vector<QWidget*> diagrammfenster(const QWidget* haupt) {
    std::vector<QWidget*> gefunden;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->parentWidget() == haupt && w->windowTitle().startsWith(QStringLiteral("Figure")))
            gefunden.push_back(w);
    return gefunden;
}
