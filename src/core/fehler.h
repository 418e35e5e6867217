#pragma once
#include <stdexcept>
#include <string>

// An error that carries its own German text; the commands show that text to
// the user after their context line.
class Fehler : public std::runtime_error {
public:
    explicit Fehler(const std::string& text) : std::runtime_error(text) {}
};
