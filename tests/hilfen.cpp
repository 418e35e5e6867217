#include "hilfen.h"

#include "core/vorgang_abfragen.h"

Projekt beispiel_mit_ids(bool kette) {
    Projekt p(QDate(2025, 12, 14));
    std::int64_t id = 1;
    for (Json& v : p.vorgaenge) v["id"] = id++;
    if (kette) standard_abhaengigkeiten_erzeugen(p);
    return p;
}

Json vorgang_mit_id(std::int64_t id, const std::string& name, std::int64_t start, std::int64_t dauer,
                    std::vector<std::string> ressourcen) {
    Json v = Json::object();
    v["id"] = id;
    v["name"] = name;
    v["start"] = start;
    v["dauer"] = dauer;
    v["fertigstellung"] = 0;
    v["ressourcen"] = std::move(ressourcen);
    return v;
}
