#pragma once
// Every command slot runs through this guard: an exception ends that command
// only, its text goes to the standard error stream, and the event loop goes
// on; what the command changed before stays changed.
#include <QObject>

#include <exception>
#include <iostream>
#include <utility>

template <class F>
void befehl_schuetzen(F&& befehl) noexcept {
    try {
        std::forward<F>(befehl)();
    } catch (const std::exception& e) {
        std::cerr << "Fehler in einem Befehl: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Unbekannter Fehler in einem Befehl." << std::endl;
    }
}

// Connects a signal to a member function of `ziel` through the guard.
template <class Sender, class Signal, class Ziel, class Methode>
QMetaObject::Connection befehl_verbinden(Sender* sender, Signal signal, Ziel* ziel, Methode methode) {
    return QObject::connect(sender, signal, ziel, [ziel, methode]() {
        befehl_schuetzen([&] { (ziel->*methode)(); });
    });
}
