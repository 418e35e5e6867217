#pragma once
// Tasks and links as the project holds them. A record keeps the value of
// each of its known keys in a fixed slot (one small tagged JSON value each)
// and the order of its keys in one number, so that a task costs a few dozen
// bytes instead of a map of texts, and a key is found by its number without
// comparing texts. A record with any other key, with a key twice, or that
// is no object at all, is held whole as it is. Either way the record reads
// and writes back exactly as it was given: same keys, same order, same
// values of whatever type.
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/json.h"

struct Vorgangsschluessel {
    enum Nummer : std::uint8_t { id, name, start, dauer, fertigstellung, ressourcen };
    static constexpr std::array<std::string_view, 6> namen{"id", "name", "start", "dauer", "fertigstellung", "ressourcen"};
};

struct Abhaengigkeitsschluessel {
    enum Nummer : std::uint8_t { vorgaenger_id, nachfolger_id };
    static constexpr std::array<std::string_view, 2> namen{"vorgaenger_id", "nachfolger_id"};
};

template <class Schluessel>
class Datensatz {
public:
    static constexpr std::size_t anzahl = Schluessel::namen.size();
    static_assert(anzahl <= 7, "the key order holds at most seven keys");

    // The empty object.
    Datensatz() = default;
    // A record in any form; implicit, so that a JSON object can stand
    // wherever a record is expected.
    Datensatz(const Json& record) { uebernehmen(Json(record)); }
    Datensatz(Json&& record) { uebernehmen(std::move(record)); }

    // The record as JSON, keys in their order.
    Json json() const {
        if (allgemein()) return m_felder[0];
        Json record = Json::object();
        for (std::size_t i = 0; i < size(); ++i) {
            std::uint8_t n = eintrag(i);
            json_anhaengen_neu(record, std::string(Schluessel::namen[n]), m_felder[n]);
        }
        return record;
    }

    bool is_object() const { return !allgemein() || m_felder[0].is_object(); }
    // The number of keys (of an object record).
    std::size_t size() const {
        if (allgemein()) return m_felder[0].is_object() ? m_felder[0].size() : 0;
        return m_folge & anzahl_maske;
    }

    // The i-th member (key and value) of an object record, i < size().
    std::pair<std::string_view, const Json&> mitglied(std::size_t i) const {
        if (allgemein()) {
            const auto& [k, w] = *(m_felder[0].template get_ref<const Json::object_t&>().begin() + i);
            return {k, w};
        }
        std::uint8_t n = eintrag(i);
        return {Schluessel::namen[n], m_felder[n]};
    }

    // The value of the known key `n`, or nullptr when the record lacks it.
    // Where a key occurs twice, the first one counts.
    [[gnu::always_inline]] const Json* feld(typename Schluessel::Nummer n) const {
        if (allgemein()) return suchen(Schluessel::namen[n]);
        return vorhanden(n) ? &m_felder[n] : nullptr;
    }
    // The value of any key, or nullptr.
    [[gnu::always_inline]] const Json* finden(std::string_view schluessel) const {
        if (allgemein()) return suchen(schluessel);
        auto n = nummer(schluessel);
        return n && vorhanden(*n) ? &m_felder[*n] : nullptr;
    }
    bool contains(std::string_view schluessel) const { return finden(schluessel) != nullptr; }
    // The value of `schluessel`; throws std::out_of_range when the key is missing.
    const Json& at(std::string_view schluessel) const {
        if (const Json* w = finden(schluessel)) return *w;
        throw std::out_of_range("key '" + std::string(schluessel) + "' not found");
    }
    // A copy of the value of `schluessel`, null when the key is missing.
    const Json operator[](std::string_view schluessel) const {
        const Json* w = finden(schluessel);
        return w ? *w : Json();
    }

    // Sets the value of the known key `n`, in its place or appended.
    void setzen(typename Schluessel::Nummer n, Json wert) { setzen(Schluessel::namen[n], std::move(wert)); }
    // Sets the value of `schluessel`: in its place when the key exists,
    // appended after the last key when it is new.
    void setzen(std::string_view schluessel, Json wert) {
        if (!allgemein()) {
            if (auto n = nummer(schluessel)) {
                if (!vorhanden(*n)) anhaengen(*n);
                m_felder[*n] = std::move(wert);
                return;
            }
            Json ganz = json();
            m_felder = {};
            m_felder[0] = std::move(ganz);
            m_folge = allgemein_bit;
        }
        m_felder[0][std::string(schluessel)] = std::move(wert);
    }

    // Removes `schluessel`; the number of members removed.
    std::size_t erase(std::string_view schluessel) {
        if (allgemein()) return m_felder[0].erase(std::string(schluessel));
        auto n = nummer(schluessel);
        if (!n || !vorhanden(*n)) return 0;
        Datensatz rest;
        for (std::size_t i = 0; i < size(); ++i)
            if (std::uint8_t k = eintrag(i); k != *n) {
                rest.anhaengen(k);
                rest.m_felder[k] = std::move(m_felder[k]);
            }
        *this = std::move(rest);
        return 1;
    }

    friend bool operator==(const Datensatz& a, const Datensatz& b) {
        if (a.allgemein() || b.allgemein() || a.m_folge != b.m_folge) return a.json() == b.json();
        for (std::size_t n = 0; n < anzahl; ++n)
            if (a.vorhanden(n) && a.m_felder[n] != b.m_felder[n]) return false;
        return true;
    }
    friend std::ostream& operator<<(std::ostream& aus, const Datensatz& d) { return aus << d.json().dump(); }

private:
    // m_folge: bits 0-2 the number of keys, from bit 3 on three bits per key
    // (its number, in the record's order), bits 24-30 which numbers are
    // present, bit 31 set when the record is held whole in m_felder[0].
    static constexpr std::uint32_t anzahl_maske = 7;
    static constexpr int vorhanden_ab = 24;
    static constexpr std::uint32_t allgemein_bit = 1u << 31;

    [[gnu::always_inline]] static std::optional<std::uint8_t> nummer(std::string_view schluessel) {
        for (std::size_t n = 0; n < anzahl; ++n)
            if (Schluessel::namen[n] == schluessel) return static_cast<std::uint8_t>(n);
        return std::nullopt;
    }
    bool allgemein() const { return m_folge & allgemein_bit; }
    bool vorhanden(std::size_t n) const { return m_folge & (1u << (vorhanden_ab + n)); }
    std::uint8_t eintrag(std::size_t i) const { return (m_folge >> (3 + 3 * i)) & 7; }
    void anhaengen(std::uint8_t n) {
        std::uint32_t i = m_folge & anzahl_maske;
        m_folge |= static_cast<std::uint32_t>(n) << (3 + 3 * i);
        m_folge |= 1u << (vorhanden_ab + n);
        m_folge = (m_folge & ~anzahl_maske) | (i + 1);
    }
    const Json* suchen(std::string_view schluessel) const {
        const Json& ganz = m_felder[0];
        if (!ganz.is_object()) return nullptr;
        for (const auto& [k, w] : ganz.template get_ref<const Json::object_t&>())
            if (k == schluessel) return &w;
        return nullptr;
    }

    void uebernehmen(Json&& record) {
        bool kompakt = record.is_object() && record.size() <= anzahl;
        if (kompakt) {
            std::uint32_t gesehen = 0;
            for (const auto& [k, w] : record.template get_ref<const Json::object_t&>()) {
                auto n = nummer(k);
                if (!n || (gesehen & (1u << *n))) {
                    kompakt = false;
                    break;
                }
                gesehen |= 1u << *n;
            }
        }
        if (!kompakt) {
            m_felder[0] = std::move(record);
            m_folge = allgemein_bit;
            return;
        }
        for (auto& [k, w] : record.template get_ref<Json::object_t&>()) {
            std::uint8_t n = *nummer(k);
            anhaengen(n);
            m_felder[n] = std::move(w);
        }
    }

    std::array<Json, anzahl> m_felder;
    std::uint32_t m_folge = 0;
};

using Vorgangssatz = Datensatz<Vorgangsschluessel>;
using Abhaengigkeitssatz = Datensatz<Abhaengigkeitsschluessel>;
