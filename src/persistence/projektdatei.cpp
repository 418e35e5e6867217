#include "persistence/projektdatei.h"
#include "persistence/vorgangszeile.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/anwendung.h"
#include "core/fehler.h"
#include "core/ganzzahlrechnung.h"
#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"

namespace {

constexpr const char* UNGUELTIGE_VORGAENGE = "Ungültige Vorgangsdaten in der Projektdatei.";
constexpr const char* UNGUELTIGE_ABHAENGIGKEITEN = "Ungültige Abhängigkeitsdaten in der Projektdatei.";
constexpr const char* UNGUELTIGER_KALENDER = "Ungültige Kalenderdaten in der Projektdatei.";

// ---------------------------------------------------------------- UTF-8

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0
// when there is none (stray continuation byte, overlong form, surrogate, value
// beyond U+10FFFF, cut-off sequence).
std::size_t utf8_folge(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    auto folgebyte = [&](std::size_t k, unsigned char von = 0x80, unsigned char bis = 0xBF) {
        return k < text.size() && byte(k) >= von && byte(k) <= bis;
    };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return folgebyte(i + 1) ? 2 : 0;
    if (c == 0xE0) return folgebyte(i + 1, 0xA0) && folgebyte(i + 2) ? 3 : 0;
    if (c == 0xED) return folgebyte(i + 1, 0x80, 0x9F) && folgebyte(i + 2) ? 3 : 0;
    if (c >= 0xE1 && c <= 0xEF) return folgebyte(i + 1) && folgebyte(i + 2) ? 3 : 0;
    if (c == 0xF0) return folgebyte(i + 1, 0x90) && folgebyte(i + 2) && folgebyte(i + 3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return folgebyte(i + 1) && folgebyte(i + 2) && folgebyte(i + 3) ? 4 : 0;
    if (c == 0xF4) return folgebyte(i + 1, 0x80, 0x8F) && folgebyte(i + 2) && folgebyte(i + 3) ? 4 : 0;
    return 0;
}

// The position of the first byte that is not part of well-formed UTF-8.
std::optional<std::size_t> erstes_ungueltiges_byte(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t laenge = utf8_folge(text, i);
        if (laenge == 0) return i;
        i += laenge;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- writing

// Writes JSON values in the layout of the project file. nlohmann's dump(4)
// comes close but writes a number that is not finite as null, a decimal
// number between 1e15 and 1e16 in exponent form and throws an English error on
// text that is not UTF-8; this writer does neither.
class Schreiber {
public:
    std::string aus;

    void einruecken(std::size_t tiefe) { aus.append(4 * tiefe, ' '); }

    void text(std::string_view s) {
        static constexpr char hex[] = "0123456789abcdef";
        aus += '"';
        for (std::size_t i = 0; i < s.size(); ++i) {
            auto c = static_cast<unsigned char>(s[i]);
            switch (c) {
            case '"': aus += "\\\""; continue;
            case '\\': aus += "\\\\"; continue;
            case '\b': aus += "\\b"; continue;
            case '\f': aus += "\\f"; continue;
            case '\n': aus += "\\n"; continue;
            case '\r': aus += "\\r"; continue;
            case '\t': aus += "\\t"; continue;
            default: break;
            }
            if (c < 0x20) {
                aus += "\\u00";
                aus += hex[c >> 4];
                aus += hex[c & 0xF];
            } else if (c < 0x80) {
                aus += static_cast<char>(c);
            } else {
                std::size_t laenge = utf8_folge(s, i);
                if (laenge == 0)
                    throw Fehler("Der Text \"" + utf8(qs(s)) +
                                 "\" ist kein gültiges UTF-8 und kann nicht gespeichert werden.");
                aus.append(s.substr(i, laenge));
                i += laenge - 1;
            }
        }
        aus += '"';
    }

    // The shortest digits that read back as the same value, in fixed notation
    // with a decimal point for exponents from -4 to 15 (1.0, 0.5, 0.0001) and
    // in exponent notation beyond (1e+16, 1.5e-05). A value that is not finite
    // has no JSON number; it is written as the text "inf", "-inf" or "nan",
    // which the reader's decimal-number conversion turns back into the value.
    void zahl(double d) {
        if (!std::isfinite(d)) {
            text(std::isnan(d) ? "nan" : d > 0 ? "inf" : "-inf");
            return;
        }
        char puffer[64];
        auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, d, std::chars_format::scientific);
        (void)fehler;  // 64 characters always suffice for a double
        std::string_view s(puffer, static_cast<std::size_t>(ende - puffer));
        if (s.front() == '-') {
            aus += '-';
            s.remove_prefix(1);
        }
        std::size_t e = s.find('e');
        std::string ziffern;
        for (char c : s.substr(0, e))
            if (c != '.') ziffern += c;
        int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
        if (exponent >= -4 && exponent < 16) {
            if (exponent < 0) {
                aus += "0.";
                aus.append(static_cast<std::size_t>(-exponent - 1), '0');
                aus += ziffern;
                return;
            }
            auto ganz = static_cast<std::size_t>(exponent) + 1;
            if (ziffern.size() <= ganz) {
                aus += ziffern;
                aus.append(ganz - ziffern.size(), '0');
                aus += ".0";
            } else {
                aus.append(ziffern, 0, ganz);
                aus += '.';
                aus.append(ziffern, ganz);
            }
            return;
        }
        aus += ziffern[0];
        if (ziffern.size() > 1) {
            aus += '.';
            aus.append(ziffern, 1);
        }
        aus += exponent < 0 ? "e-" : "e+";
        int betrag = std::abs(exponent);
        if (betrag < 10) aus += '0';
        aus += std::to_string(betrag);
    }

    // A list of `anzahl` elements in brackets `auf` and `zu`; `element(i)`
    // writes the i-th element (for an object: its key, ": " and its value).
    template <class F>
    void folge(char auf, char zu, std::size_t anzahl, std::size_t tiefe, F element) {
        aus += auf;
        if (anzahl == 0) {
            aus += zu;
            return;
        }
        aus += '\n';
        for (std::size_t i = 0; i < anzahl; ++i) {
            einruecken(tiefe + 1);
            element(i);
            if (i + 1 < anzahl) aus += ',';
            aus += '\n';
        }
        einruecken(tiefe);
        aus += zu;
    }

    void schluessel(std::string_view name) {
        text(name);
        aus += ": ";
    }

    void wert(const Json& w, std::size_t tiefe) {
        switch (w.type()) {
        case Json::value_t::null: aus += "null"; return;
        case Json::value_t::boolean: aus += w.get<bool>() ? "true" : "false"; return;
        case Json::value_t::number_integer: aus += std::to_string(w.get<std::int64_t>()); return;
        case Json::value_t::number_unsigned: aus += std::to_string(w.get<std::uint64_t>()); return;
        case Json::value_t::number_float: zahl(w.get<double>()); return;
        case Json::value_t::string: text(w.get_ref<const std::string&>()); return;
        case Json::value_t::array: {
            const auto& elemente = w.get_ref<const Json::array_t&>();
            folge('[', ']', elemente.size(), tiefe, [&](std::size_t i) { wert(elemente[i], tiefe + 1); });
            return;
        }
        case Json::value_t::object: {
            const auto& mitglieder = w.get_ref<const Json::object_t&>();
            auto it = mitglieder.begin();
            folge('{', '}', mitglieder.size(), tiefe, [&](std::size_t) {
                schluessel(it->first);
                wert(it->second, tiefe + 1);
                ++it;
            });
            return;
        }
        default:
            // Binary values never arise from a JSON text or from the program.
            throw Fehler("Ein Wert der Projektdaten lässt sich nicht als JSON schreiben.");
        }
    }

    template <class S>
    void satz(const Datensatz<S>& record, std::size_t tiefe) {
        if (!record.is_object()) {
            wert(record.json(), tiefe);
            return;
        }
        folge('{', '}', record.size(), tiefe, [&](std::size_t i) {
            auto [k, w] = record.mitglied(i);
            schluessel(k);
            wert(w, tiefe + 1);
        });
    }

    template <class S>
    void liste(const std::vector<Datensatz<S>>& records, std::size_t tiefe) {
        folge('[', ']', records.size(), tiefe, [&](std::size_t i) { satz(records[i], tiefe + 1); });
    }
};

// ---------------------------------------------------------------- reading

// Builds an ordered_json document from the parser's events. nlohmann's own
// builder looks for an equal key before every insertion into an ordered
// object, which makes the baseline of a large project quadratic to read; this
// one keeps a hash index for larger objects. A repeated key keeps its first
// place and takes the later value. It also stops at PROJEKTDATEI_MAX_TIEFE, so
// that copying, writing and destroying the document never recurse without
// bound.
class JsonAufbau {
public:
    Json wurzel;
    std::optional<std::size_t> fehlerposition;

    bool null() { platz() = nullptr; return true; }
    bool boolean(bool w) { platz() = w; return true; }
    bool number_integer(Json::number_integer_t w) { platz() = w; return true; }
    bool number_unsigned(Json::number_unsigned_t w) { platz() = w; return true; }
    bool number_float(Json::number_float_t w, const std::string&) { platz() = w; return true; }
    bool string(std::string& w) { platz() = std::move(w); return true; }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { oeffnen(Json::object()); return true; }
    bool start_array(std::size_t) { oeffnen(Json::array()); return true; }
    bool end_object() { m_offen.pop_back(); return true; }
    bool end_array() { m_offen.pop_back(); return true; }

    bool key(std::string& name) {
        Offen& o = m_offen.back();
        auto& mitglieder = static_cast<Mitglieder&>(o.behaelter->get_ref<Json::object_t&>());
        if (o.index.empty() && mitglieder.size() >= kleines_objekt)
            for (std::size_t i = 0; i < mitglieder.size(); ++i) o.index.emplace(mitglieder[i].first, i);
        std::optional<std::size_t> vorhanden;
        if (o.index.empty()) {
            for (std::size_t i = 0; i < mitglieder.size() && !vorhanden; ++i)
                if (mitglieder[i].first == name) vorhanden = i;
        } else if (auto it = o.index.find(name); it != o.index.end()) {
            vorhanden = it->second;
        }
        if (vorhanden) {
            m_ziel = &mitglieder[*vorhanden].second;
            return true;
        }
        if (!o.index.empty()) o.index.emplace(name, mitglieder.size());
        mitglieder.emplace_back(std::move(name), nullptr);
        m_ziel = &mitglieder.back().second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        fehlerposition = position;
        return false;
    }

private:
    using Mitglieder = std::vector<std::pair<const std::string, Json>>;
    static constexpr std::size_t kleines_objekt = 16;

    struct Offen {
        Json* behaelter;
        std::unordered_map<std::string, std::size_t> index;  // only for objects past kleines_objekt
    };

    // Where the next value goes: the root, a new array element or the value
    // of the key just read. A pointer into a container stays valid while it is
    // on the stack, because only the innermost open container grows.
    Json& platz() {
        if (m_offen.empty()) return wurzel;
        Json& behaelter = *m_offen.back().behaelter;
        if (behaelter.is_array()) return behaelter.get_ref<Json::array_t&>().emplace_back();
        return *m_ziel;
    }

    void oeffnen(Json leer) {
        if (m_offen.size() >= PROJEKTDATEI_MAX_TIEFE)
            throw Fehler("Die Datei ist zu tief verschachtelt (mehr als " +
                         std::to_string(PROJEKTDATEI_MAX_TIEFE) + " Ebenen).");
        Json& ziel = platz();
        ziel = std::move(leer);
        m_offen.push_back({&ziel, {}});
    }

    std::vector<Offen> m_offen;
    Json* m_ziel = nullptr;
};

// Line and column (both from 1, the column in characters) of a byte position.
std::pair<std::size_t, std::size_t> zeile_und_spalte(std::string_view text, std::size_t position) {
    position = std::min(position, text.size());
    std::size_t zeile = 1, spalte = 1;
    for (std::size_t i = 0; i < position; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++zeile;
            spalte = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++spalte;
        }
    }
    return {zeile, spalte};
}

Json json_lesen(const std::string& bytes) {
    if (auto falsch = erstes_ungueltiges_byte(bytes))
        throw Fehler("Die Datei ist nicht in UTF-8 kodiert (ungültiges Byte an Position " +
                     std::to_string(*falsch + 1) + ").");
    // The parser would skip a byte-order mark; a project file has none.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        throw Fehler("Die Datei ist kein gültiges JSON: Sie beginnt mit einer Byte-Order-Mark.");
    JsonAufbau aufbau;
    if (!Json::sax_parse(bytes, &aufbau)) {
        // The parser reports how many bytes it had read, the faulty one included.
        std::size_t position = aufbau.fehlerposition.value_or(bytes.size());
        auto [zeile, spalte] = zeile_und_spalte(bytes, position > 0 ? position - 1 : 0);
        throw Fehler("Die Datei ist kein gültiges JSON (Zeile " + std::to_string(zeile) + ", Spalte " +
                     std::to_string(spalte) + ").");
    }
    return std::move(aufbau.wurzel);
}

Json* mitglied(Json& objekt, const char* name) {
    auto it = objekt.find(name);
    return it == objekt.end() ? nullptr : &*it;
}

const Json* mitglied(const Json& objekt, const char* name) {
    auto it = objekt.find(name);
    return it == objekt.end() ? nullptr : &*it;
}

// The truth value of a JSON value: false for false, null, zero, the empty
// text and an empty array or object; true for everything else.
bool wahrheitswert(const Json& w) {
    switch (w.type()) {
    case Json::value_t::null: return false;
    case Json::value_t::boolean: return w.get<bool>();
    case Json::value_t::number_integer: return w.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned: return w.get<std::uint64_t>() != 0;
    case Json::value_t::number_float: return w.get<double>() != 0.0;
    case Json::value_t::string: return !w.get_ref<const std::string&>().empty();
    case Json::value_t::array:
    case Json::value_t::object: return !w.empty();
    default: return true;
    }
}

// The trimmed, non-empty texts of an array's elements. Any other value counts
// as an array of that one element; null and an absent member as no element.
std::vector<std::string> texte_lesen(const Json* w) {
    std::vector<std::string> texte;
    auto aufnehmen = [&](const Json& element) {
        std::string t = trimmen(als_text(element));
        if (!t.empty()) texte.push_back(std::move(t));
    };
    if (!w || w->is_null()) return texte;
    if (w->is_array())
        for (const Json& element : *w) aufnehmen(element);
    else
        aufnehmen(*w);
    return texte;
}

Vorgangssatz vorgang_lesen(const Json& element) {
    if (!element.is_object()) throw Fehler(UNGUELTIGE_VORGAENGE);
    using S = Vorgangsschluessel;
    Vorgangssatz v;
    const Json* id = mitglied(element, "id");
    v.setzen(S::id, !id || id->is_null() ? Json(nullptr) : Json(ganzzahl(*id)));
    v.setzen(S::name, text_oder_leer(element, "name"));
    v.setzen(S::start, planwert_pruefen(ganzzahl_oder_null(element, "start")));
    v.setzen(S::dauer, planwert_pruefen(ganzzahl_oder_null(element, "dauer")));
    v.setzen(S::fertigstellung, std::clamp<std::int64_t>(ganzzahl_oder_null(element, "fertigstellung"), 0, 100));
    v.setzen(S::ressourcen, texte_lesen(mitglied(element, "ressourcen")));
    return v;
}

// A dependency record, or nothing when an id is absent or null.
std::optional<Abhaengigkeitssatz> abhaengigkeit_lesen(const Json& element) {
    if (!element.is_object()) throw Fehler(UNGUELTIGE_ABHAENGIGKEITEN);
    const Json* vor = mitglied(element, "vorgaenger_id");
    const Json* nach = mitglied(element, "nachfolger_id");
    if (!vor || vor->is_null() || !nach || nach->is_null()) return std::nullopt;
    std::int64_t vorgaenger_id = ganzzahl(*vor);
    return neue_abhaengigkeit(vorgaenger_id, ganzzahl(*nach));
}

Json kapazitaeten_lesen(const Json* w) {
    Json kapazitaeten = Json::object();
    if (!w || !w->is_object()) return kapazitaeten;
    for (auto it = w->begin(); it != w->end(); ++it) {
        double faktor = 1.0;
        try {
            faktor = dezimalzahl(it.value());
        } catch (const Fehler&) {
            // An unreadable capacity counts as one full-time resource.
        }
        json_anhaengen_neu(kapazitaeten, it.key(), faktor);
    }
    return kapazitaeten;
}

Json baseline_lesen(Json* w) {
    if (w && !w->is_object()) return leere_baseline();
    Json* vorgaenge = w ? mitglied(*w, "vorgaenge") : nullptr;
    if (vorgaenge && !vorgaenge->is_object()) return leere_baseline();
    Json* erstellt_am = w ? mitglied(*w, "erstellt_am") : nullptr;
    Json baseline = Json::object();
    json_anhaengen_neu(baseline, "erstellt_am", erstellt_am ? std::move(*erstellt_am) : Json(nullptr));
    json_anhaengen_neu(baseline, "vorgaenge", vorgaenge ? std::move(*vorgaenge) : Json::object());
    return baseline;
}

void kalender_lesen(const Json* kalender, const Projekt& aktuell, Projektdateiinhalt& inhalt) {
    if (kalender && !kalender->is_object()) throw Fehler(UNGUELTIGER_KALENDER);
    const Json leer = Json::object();
    const Json& k = kalender ? *kalender : leer;

    inhalt.projektkalender_startdatum = aktuell.projektkalender_startdatum;
    if (const Json* start = mitglied(k, "startdatum"); start && start->is_string()) {
        std::string datum = trimmen(start->get_ref<const std::string&>());
        if (!datum.empty() && datum_lesen(datum)) inhalt.projektkalender_startdatum = datum;
    }

    inhalt.projektkalender_arbeitstage = aktuell.projektkalender_arbeitstage;
    if (const Json* tage = mitglied(k, "arbeitstage"); tage && tage->is_object())
        for (auto& [tag, gearbeitet] : inhalt.projektkalender_arbeitstage)
            if (const Json* w = mitglied(*tage, tag.c_str())) gearbeitet = wahrheitswert(*w);

    const Json* freie = mitglied(k, "freie_tage");
    if (freie && !freie->is_array())
        inhalt.projektkalender_freie_tage = aktuell.projektkalender_freie_tage;
    else
        inhalt.projektkalender_freie_tage = texte_lesen(freie);
}

// ---------------------------------------------------------------- transfer

// The resource names joined with ",", the form of the database column.
}  // namespace

KeineProjektdatei::KeineProjektdatei()
    : std::runtime_error("Die ausgewählte Datei ist keine gültige Taktora-Projektdatei.") {}

void projektdatei_inhalt_einsetzen(Projekt& projekt, Projektdateiinhalt inhalt) {
    projekt.vorgaenge = std::move(inhalt.neue_vorgaenge);
    projekt.abhaengigkeiten = std::move(inhalt.neue_abhaengigkeiten);
    projekt.mta_snapshots = std::move(inhalt.mta_snapshots);
    projekt.ressourcen_kapazitaeten = std::move(inhalt.ressourcen_kapazitaeten);
    projekt.baseline = std::move(inhalt.baseline);
    projekt.projektkalender_startdatum = std::move(inhalt.projektkalender_startdatum);
    projekt.projektkalender_arbeitstage = std::move(inhalt.projektkalender_arbeitstage);
    projekt.projektkalender_freie_tage = std::move(inhalt.projektkalender_freie_tage);
}

std::string projektdatei_text(const Projekt& projekt, const std::string& erstellt_am) {
    Schreiber s;
    s.aus += "{\n";
    auto mitglied_schreiben = [&s](std::size_t tiefe, const char* name, bool letztes, auto wert) {
        s.einruecken(tiefe);
        s.schluessel(name);
        wert();
        s.aus += letztes ? "\n" : ",\n";
    };
    mitglied_schreiben(1, "dateityp", false, [&] { s.text(PROJEKTDATEI_TYP); });
    mitglied_schreiben(1, "dateiversion", false, [&] { s.aus += '1'; });
    mitglied_schreiben(1, "app_version", false, [&] { s.text(get_version().second); });
    mitglied_schreiben(1, "erstellt_am", false, [&] { s.text(erstellt_am); });
    mitglied_schreiben(1, "vorgaenge", false, [&] { s.liste(projekt.vorgaenge, 1); });
    mitglied_schreiben(1, "abhaengigkeiten", false, [&] { s.liste(projekt.abhaengigkeiten, 1); });
    mitglied_schreiben(1, "mta_snapshots", false, [&] { s.wert(projekt.mta_snapshots, 1); });
    mitglied_schreiben(1, "ressourcen_kapazitaeten", false, [&] { s.wert(projekt.ressourcen_kapazitaeten, 1); });
    mitglied_schreiben(1, "baseline", false, [&] { s.wert(projekt.baseline, 1); });
    mitglied_schreiben(1, "projektkalender", true, [&] {
        s.aus += "{\n";
        mitglied_schreiben(2, "startdatum", false, [&] { s.text(projekt.projektkalender_startdatum); });
        mitglied_schreiben(2, "arbeitstage", false, [&] {
            const auto& tage = projekt.projektkalender_arbeitstage;
            s.folge('{', '}', tage.size(), 2, [&](std::size_t i) {
                s.schluessel(tage[i].first);
                s.aus += tage[i].second ? "true" : "false";
            });
        });
        mitglied_schreiben(2, "freie_tage", true, [&] {
            const auto& tage = projekt.projektkalender_freie_tage;
            s.folge('[', ']', tage.size(), 2, [&](std::size_t i) { s.text(tage[i]); });
        });
        s.einruecken(1);
        s.aus += '}';
    });
    s.aus += '}';
    return std::move(s.aus);
}

Projektdateiinhalt projektdatei_auswerten(const std::string& bytes, const Projekt& aktuell) {
    Json dokument = json_lesen(bytes);
    if (!dokument.is_object()) throw Fehler("Die Datei enthält auf oberster Ebene kein JSON-Objekt.");
    const Json* typ = mitglied(dokument, "dateityp");
    if (!typ || !typ->is_string() || typ->get_ref<const std::string&>() != PROJEKTDATEI_TYP)
        throw KeineProjektdatei();

    Projektdateiinhalt inhalt;
    if (Json* snapshots = mitglied(dokument, "mta_snapshots"); snapshots && snapshots->is_array())
        inhalt.mta_snapshots = std::move(*snapshots);
    inhalt.ressourcen_kapazitaeten = kapazitaeten_lesen(mitglied(dokument, "ressourcen_kapazitaeten"));
    inhalt.baseline = baseline_lesen(mitglied(dokument, "baseline"));

    const Json* vorgaenge = mitglied(dokument, "vorgaenge");
    if (vorgaenge && !vorgaenge->is_array()) throw Fehler(UNGUELTIGE_VORGAENGE);
    const Json* abhaengigkeiten = mitglied(dokument, "abhaengigkeiten");
    if (abhaengigkeiten && !abhaengigkeiten->is_array()) throw Fehler(UNGUELTIGE_ABHAENGIGKEITEN);

    if (vorgaenge) {
        inhalt.neue_vorgaenge.reserve(vorgaenge->size());
        for (const Json& element : *vorgaenge) inhalt.neue_vorgaenge.push_back(vorgang_lesen(element));
    }
    if (abhaengigkeiten)
        for (const Json& element : *abhaengigkeiten)
            if (auto abhaengigkeit = abhaengigkeit_lesen(element))
                inhalt.neue_abhaengigkeiten.push_back(std::move(*abhaengigkeit));

    kalender_lesen(mitglied(dokument, "projektkalender"), aktuell, inhalt);
    return inhalt;
}

void projekt_in_datenbank_uebernehmen(std::vector<Vorgangssatz>& vorgaenge,
                                     const std::vector<Abhaengigkeitssatz>& abhaengigkeiten) {
    for (const Vorgangssatz& vorgang : vorgaenge)
        if (!vorgang.is_object()) throw Fehler(UNGUELTIGE_VORGAENGE);

    SQLite::Database db(DB_DATEI, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Transaction transaktion(db);
    db.exec("DELETE FROM abhaengigkeiten");
    db.exec("DELETE FROM vorgaenge");

    SQLite::Statement mit_id(db,
                             "INSERT INTO vorgaenge (id, name, start, dauer, fertigstellung, ressourcen) "
                             "VALUES (?, ?, ?, ?, ?, ?)");
    SQLite::Statement ohne_id(db,
                              "INSERT INTO vorgaenge (name, start, dauer, fertigstellung, ressourcen) "
                              "VALUES (?, ?, ?, ?, ?)");
    // The ids that the tasks bring. A dependency can only mean one of them: a
    // task without id gets its id just now, and a dependency that names that
    // number named a task that is missing, not the new one.
    std::unordered_set<std::int64_t> gueltige_ids;
    gueltige_ids.reserve(vorgaenge.size());

    // Tasks that bring an id go in first. AUTOINCREMENT gives a new row an id
    // above every id the table holds, so the tasks without id, inserted
    // afterwards, can never take the id of a task of the file.
    for (const Vorgangssatz& vorgang : vorgaenge) {
        Id id = get_vorgang_id(vorgang);
        if (!id) continue;
        mit_id.bind(1, *id);
        vorgang_binden(mit_id, 2, vorgang);
        mit_id.exec();
        mit_id.reset();
        gueltige_ids.insert(*id);
    }
    std::vector<std::pair<std::size_t, std::int64_t>> neue_ids;
    for (std::size_t i = 0; i < vorgaenge.size(); ++i) {
        if (get_vorgang_id(vorgaenge[i])) continue;
        vorgang_binden(ohne_id, 1, vorgaenge[i]);
        ohne_id.exec();
        ohne_id.reset();
        neue_ids.emplace_back(i, db.getLastInsertRowid());
    }

    SQLite::Statement abhaengigkeit_einfuegen(
        db, "INSERT INTO abhaengigkeiten (vorgaenger_id, nachfolger_id) VALUES (?, ?)");
    for (const Abhaengigkeitssatz& abhaengigkeit : abhaengigkeiten) {
        auto ids = get_abhaengigkeit_ids(abhaengigkeit);
        if (!ids || !gueltige_ids.contains(ids->first) || !gueltige_ids.contains(ids->second)) continue;
        abhaengigkeit_einfuegen.bind(1, ids->first);
        abhaengigkeit_einfuegen.bind(2, ids->second);
        abhaengigkeit_einfuegen.exec();
        abhaengigkeit_einfuegen.reset();
    }

    transaktion.commit();
    // Only now that the rows are in place do the records learn their ids; a
    // failed transfer leaves them as they were.
    for (auto [i, id] : neue_ids) vorgaenge[i].setzen(Vorgangsschluessel::id, id);
}
