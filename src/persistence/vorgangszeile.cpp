/*
 * Turns a task record into the five column values of its task-table row: ressourcen_text flattens
 * the resource entry into one text, and vorgang_binden binds name, start, dauer, fertigstellung
 * and that text to five consecutive parameters starting at a given index.
 */
#include "persistence/vorgangszeile.h"

#include "core/konvertierung.h"

std::string ressourcen_text(const Vorgangssatz& vorgang) {
    const Json* it = vorgang.finden("ressourcen");
    if (!it || it->is_null()) return {};
    // A resource value that is not an array is converted as a whole; only an array is joined entry
    // by entry, e.g. ["A","B"] gives "A,B".
    if (!it->is_array()) return als_text(*it);
    std::string text;
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (i > 0) text += ',';
        text += als_text((*it)[i]);
    }
    return text;
}

void vorgang_binden(SQLite::Statement& anweisung, int erster, const Vorgangssatz& vorgang) {
    anweisung.bind(erster, text_oder_leer(vorgang, "name"));
    anweisung.bind(erster + 1, ganzzahl_oder_null(vorgang, "start"));
    anweisung.bind(erster + 2, ganzzahl_oder_null(vorgang, "dauer"));
    anweisung.bind(erster + 3, ganzzahl_oder_null(vorgang, "fertigstellung"));
    anweisung.bind(erster + 4, ressourcen_text(vorgang));
}
