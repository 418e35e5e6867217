/*
 * Tests the capacity dialog logic without widgets. kapazitaeten_pruefen takes (resource, text)
 * rows in order and returns either the first error text or the parsed values.
 * kapazitaeten_dialogzeilen lists each resource with its display text.
 * ressourcen_kapazitaeten_initialisieren and kapazitaeten_uebernehmen fill and write the project's
 * capacity map.
 */
#include <gtest/gtest.h>

#include "controlling/kapazitaeten.h"
#include "controlling/ressourcen.h"
#include "hilfen.h"

namespace {
// These are the two refusal messages: text that cannot be read, and a value that is not above
// zero.
const std::string ungueltig_team = "Ungültige Kapazität für Ressource 'Team'.";
const std::string nicht_positiv = "Kapazitäten müssen größer als 0 sein.";
}  // namespace

TEST(Kapazitaeten, PruefungEinerZeile) {
    struct Fall {
        const char* eingabe;
        double wert;         // when accepted
        std::string fehler;  // empty: accepted
    };
    // Accepted forms are a decimal comma, blanks around the value, a leading or trailing point, an
    // exponent and a plus sign. Group separators, blank text, hex and inner spaces are refused.
    // 1e400 overflows to infinity and is invalid, while -1e400 counts as not positive.
    const std::vector<Fall> faelle{
        {"1,5", 1.5, ""},
        {"2", 2.0, ""},
        {" 0.5 ", 0.5, ""},
        {".5", 0.5, ""},
        {"5.", 5.0, ""},
        {"1e1", 10.0, ""},
        {"1E-5", 1e-05, ""},
        {"+3", 3.0, ""},
        {"1.000,5", 0, ungueltig_team},
        {"", 0, ungueltig_team},
        {"   ", 0, ungueltig_team},
        {"abc", 0, ungueltig_team},
        {"0x10", 0, ungueltig_team},
        {"1 5", 0, ungueltig_team},
        // Infinity is refused (a project file could not hold it); nan and
        // minus infinity are no capacity greater than 0.
        {"inf", 0, ungueltig_team},
        {"-Infinity", 0, nicht_positiv},
        {"-inf", 0, nicht_positiv},
        {"nan", 0, nicht_positiv},
        {"-1e400", 0, nicht_positiv},
        {"1e400", 0, ungueltig_team},
        {"0", 0, nicht_positiv},
        {"-1", 0, nicht_positiv},
        {"-0", 0, nicht_positiv},
        {"0,0", 0, nicht_positiv},
    };
    for (const Fall& f : faelle) {
        Kapazitaetspruefung p = kapazitaeten_pruefen({{"Team", f.eingabe}});
        EXPECT_EQ(p.fehler, f.fehler) << f.eingabe;
        if (f.fehler.empty()) {
            ASSERT_EQ(p.neue_kapazitaeten.size(), 1u);
            EXPECT_EQ(p.neue_kapazitaeten[0].first, "Team");
            EXPECT_DOUBLE_EQ(p.neue_kapazitaeten[0].second, f.wert) << f.eingabe;
        } else {
            // On any error, gueltig is false and no values are returned.
            EXPECT_FALSE(p.gueltig());
            EXPECT_TRUE(p.neue_kapazitaeten.empty());
        }
    }
}

// Rows are checked in order, so "x" on Projektleitung is reported although Team's "0" is also bad.
// With PL "0" coming first, the not-positive message wins.
TEST(Kapazitaeten, ErsteFehlerhafteZeileEntscheidet) {
    Kapazitaetspruefung p = kapazitaeten_pruefen({{"PL", "1"}, {"Projektleitung", "x"}, {"Team", "0"}});
    EXPECT_EQ(p.fehler, "Ungültige Kapazität für Ressource 'Projektleitung'.");
    p = kapazitaeten_pruefen({{"PL", "0"}, {"Team", "x"}});
    EXPECT_EQ(p.fehler, nicht_positiv);

    p = kapazitaeten_pruefen({{"PL", "1"}, {"Team", "0,5"}});
    EXPECT_TRUE(p.gueltig());
    EXPECT_EQ(p.neue_kapazitaeten, (std::vector<std::pair<std::string, double>>{{"PL", 1.0}, {"Team", 0.5}}));
}

TEST(Kapazitaeten, DialogzeilenUndUebernahme) {
    Projekt p = beispiel_mit_ids();
    // All three resources are listed even before the map is initialised.
    EXPECT_EQ(kapazitaeten_dialogzeilen(p).size(), 3u);
    ressourcen_kapazitaeten_initialisieren(p);
    EXPECT_FALSE(p.datei_geaendert);
    std::vector<std::string> texte;
    for (const Kapazitaetszeile& z : kapazitaeten_dialogzeilen(p)) texte.push_back(z.ressource + "=" + z.text);
    EXPECT_EQ(texte, (std::vector<std::string>{"PL=1.0", "Projektleitung=1.0", "Team=1.0"}));

    Kapazitaetspruefung pruefung =
        kapazitaeten_pruefen({{"PL", "2"}, {"Projektleitung", "0,00001"}, {"Team", "1,25"}});
    ASSERT_TRUE(pruefung.gueltig());
    kapazitaeten_uebernehmen(p, pruefung.neue_kapazitaeten);
    EXPECT_TRUE(p.datei_geaendert);
    // Every resource keeps its place in the map.
    EXPECT_EQ(p.ressourcen_kapazitaeten.dump(), R"({"PL":2.0,"Projektleitung":1e-05,"Team":1.25})");
    texte.clear();
    for (const Kapazitaetszeile& z : kapazitaeten_dialogzeilen(p)) texte.push_back(z.text);
    EXPECT_EQ(texte, (std::vector<std::string>{"2.0", "1e-05", "1.25"}));
}

// When no task uses a resource, no dialog rows are produced.
TEST(Kapazitaeten, OhneRessourcenKeineZeilen) {
    Projekt p = beispiel_mit_ids();
    for (Vorgangssatz& v : p.vorgaenge) v.setzen("ressourcen", Json::array());
    EXPECT_TRUE(kapazitaeten_dialogzeilen(p).empty());
}
