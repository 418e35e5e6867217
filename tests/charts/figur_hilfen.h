#pragma once
// Reading chart descriptions back in tests.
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
