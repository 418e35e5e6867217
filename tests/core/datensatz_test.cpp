#include <gtest/gtest.h>

#include "core/datensatz.h"

// Whatever form a record is given in, it reads and writes back unchanged:
// key order, odd value types, unknown and repeated keys, no object at all.
TEST(Datensatz, GibtJedeFormUnveraendertZurueck) {
    const std::vector<Json> faelle{
        Json::object(),
        Json::parse(R"({"id": 3, "name": "A", "start": 0, "dauer": 2, "fertigstellung": 0, "ressourcen": ["PL"]})"),
        Json::parse(R"({"ressourcen": ["A"], "dauer": "zwei", "name": 7, "id": 2.5, "start": null})"),
        Json::parse(R"({"name": "B", "start": true, "fertigstellung": {"x": 1}, "id": 18446744073709551615})"),
        Json::parse(R"({"name": "C", "unbekannt": 1, "id": 4})"),
        Json::parse(R"({"name": "D", "start": 1, "dauer": 1, "fertigstellung": 0, "ressourcen": [], "id": 9, "x": 0})"),
        Json(5),
        Json("text"),
        Json(nullptr),
        Json::array({1, 2}),
    };
    for (const Json& f : faelle) {
        const Vorgangssatz v(f);
        EXPECT_EQ(v.json().dump(), f.dump());
        EXPECT_EQ(v.is_object(), f.is_object()) << f.dump();
        EXPECT_EQ(v.size(), f.is_object() ? f.size() : 0u) << f.dump();
        if (f.is_object()) {
            std::size_t i = 0;
            for (const auto& [k, w] : f.items()) {
                auto [schluessel, wert] = v.mitglied(i++);
                EXPECT_EQ(schluessel, k);
                EXPECT_EQ(wert, w);
                ASSERT_NE(v.finden(k), nullptr);
                EXPECT_EQ(*v.finden(k), w);
            }
        }
    }
    // A key held twice: the first one is found, both are kept.
    Json doppelt = Json::object();
    json_anhaengen_neu(doppelt, "id", 1);
    json_anhaengen_neu(doppelt, "id", 2);
    const Vorgangssatz d(doppelt);
    EXPECT_EQ(*d.feld(Vorgangsschluessel::id), 1);
    EXPECT_EQ(d.json().dump(), R"({"id":1,"id":2})");
}

TEST(Datensatz, SetzenEntfernenUndVergleichen) {
    Vorgangssatz v(Json{{"name", "A"}, {"start", 1}});
    v.setzen("start", "bald");  // in its place
    v.setzen("id", 4);          // appended
    EXPECT_EQ(v.json().dump(), R"({"name":"A","start":"bald","id":4})");
    EXPECT_EQ(v.erase("name"), 1u);
    EXPECT_EQ(v.erase("dauer"), 0u);
    EXPECT_EQ(v.json().dump(), R"({"start":"bald","id":4})");
    EXPECT_EQ(v.feld(Vorgangsschluessel::name), nullptr);
    EXPECT_EQ(v["name"], Json());
    EXPECT_THROW(v.at("name"), std::out_of_range);

    v.setzen("anders", true);  // an unknown key keeps its place too
    v.setzen("name", "B");
    EXPECT_EQ(v.json().dump(), R"({"start":"bald","id":4,"anders":true,"name":"B"})");
    EXPECT_EQ(*v.feld(Vorgangsschluessel::name), "B");
    EXPECT_EQ(v.erase("anders"), 1u);
    EXPECT_EQ(v.json().dump(), R"({"start":"bald","id":4,"name":"B"})");

    // Equal records compare equal whatever form they are held in; the key
    // order counts.
    EXPECT_EQ(v, Vorgangssatz(Json::parse(R"({"start":"bald","id":4,"name":"B"})")));
    EXPECT_FALSE(v == Vorgangssatz(Json::parse(R"({"id":4,"start":"bald","name":"B"})")));
    EXPECT_FALSE(v == Vorgangssatz(Json::parse(R"({"start":"bald","id":5,"name":"B"})")));

    Abhaengigkeitssatz a;
    a.setzen(Abhaengigkeitsschluessel::nachfolger_id, 2);
    a.setzen(Abhaengigkeitsschluessel::vorgaenger_id, 1);
    EXPECT_EQ(a.json().dump(), R"({"nachfolger_id":2,"vorgaenger_id":1})");
}
