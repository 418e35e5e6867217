#include "core/netzplan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <limits>

#include "core/ganzzahlrechnung.h"
#include "core/konvertierung.h"
#include "core/nachbarschaft.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"

namespace {

constexpr std::int64_t unendlich = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minus_unendlich = std::numeric_limits<std::int64_t>::min();

enum class Rolle : std::uint8_t { keine, projektstart, projektende };

// One whole-number field of all tasks, read while the records are at hand.
// A value that does not convert keeps its place, so that its error is raised
// only where the computation uses the value; as long as every value
// converts, only the numbers are held and read.
struct Zahlen {
    std::vector<std::int64_t> zahl;      // 0 also for a missing key or a value that does not convert
    std::vector<const Json*> ungueltig;  // per task, once some value did not convert

    void anhaengen(const Json* w) {
        const Json* fehler = nullptr;
        std::int64_t z = 0;
        if (w && w->is_number_integer()) {
            z = w->get<std::int64_t>();
        } else if (w) {
            try {
                z = ganzzahl(*w);
            } catch (const std::exception&) {
                fehler = w;
            }
        }
        if (fehler || !ungueltig.empty()) {
            ungueltig.resize(zahl.size(), nullptr);
            ungueltig.push_back(fehler);
        }
        zahl.push_back(z);
    }
    bool alle_gueltig() const { return ungueltig.empty(); }
    std::int64_t wert_oder_fehler(std::size_t i) const {
        return !ungueltig.empty() && ungueltig[i] ? ganzzahl(*ungueltig[i]) : zahl[i];
    }
};

// The values of one task record that the computation reads. The known keys
// sit in fixed slots, so no key text is compared.
struct Felder {
    Id id;
    const Json* name = nullptr;
    const Json* start = nullptr;
    const Json* dauer = nullptr;
};

Felder felder_von(const Vorgangssatz& vorgang) {
    Felder f;
    if (const Json* id = vorgang.feld(Vorgangsschluessel::id))
        f.id = id->is_number_integer() ? Id(id->get<std::int64_t>()) : id_aus_wert(*id);
    if (!f.id) return f;
    f.name = vorgang.feld(Vorgangsschluessel::name);
    f.start = vorgang.feld(Vorgangsschluessel::start);
    f.dauer = vorgang.feld(Vorgangsschluessel::dauer);
    return f;
}

// Both ids of a link; signed whole numbers, the common case, without the
// general reading.
std::optional<std::pair<std::int64_t, std::int64_t>> link_ids(const Abhaengigkeitssatz& abhaengigkeit) {
    const Json* vor = abhaengigkeit.feld(Abhaengigkeitsschluessel::vorgaenger_id);
    const Json* nach = abhaengigkeit.feld(Abhaengigkeitsschluessel::nachfolger_id);
    if (vor && nach && vor->is_number_integer() && nach->is_number_integer())
        return std::make_pair(vor->get<std::int64_t>(), nach->get<std::int64_t>());
    return get_abhaengigkeit_ids(abhaengigkeit);
}

// The first 16 bytes of a text as two numbers (zero-padded), which order like
// the bytes.
std::array<std::uint64_t, 2> praefix_von(std::string_view text) {
    unsigned char bytes[16] = {};
    std::memcpy(bytes, text.data(), std::min<std::size_t>(16, text.size()));
    std::array<std::uint64_t, 2> p{};
    for (std::size_t h = 0; h < 2; ++h) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes + 8 * h, 8);
        if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
        p[h] = w;
    }
    return p;
}

// The role of a task name after trimming and lower-casing; plain ASCII names
// are checked without building new texts.
Rolle rolle_von(std::string_view name) {
    bool nur_ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string umgewandelt;
    if (nur_ascii) {
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
        if (name.size() != 11 && name.size() != 12) return Rolle::keine;
        umgewandelt = klein(name);
    } else {
        umgewandelt = klein_getrimmt(name);
    }
    if (umgewandelt == "projektstart") return Rolle::projektstart;
    if (umgewandelt == "projektende") return Rolle::projektende;
    return Rolle::keine;
}

// A sort key of two numbers, compared as one 128-bit number, and its node.
struct Schluessel {
    std::uint64_t hoch, tief;
    std::uint32_t knoten;
};

// Sorts by (hoch, tief): least significant byte first, one counting pass per
// byte; a byte that is the same in every key needs no pass. Unlike a
// comparison sort this does not branch on the data, which at 100,000 keys
// with random starts is what the time goes into.
void schluessel_sortieren(std::vector<Schluessel>& reihe) {
    if (reihe.size() < 2) return;
    std::uint64_t hoch_und = ~std::uint64_t{0}, hoch_oder = 0, tief_und = ~std::uint64_t{0}, tief_oder = 0;
    for (const Schluessel& s : reihe) {
        hoch_und &= s.hoch;
        hoch_oder |= s.hoch;
        tief_und &= s.tief;
        tief_oder |= s.tief;
    }
    std::vector<Schluessel> hilfe(reihe.size());
    for (int stelle = 0; stelle < 16; ++stelle) {
        const bool im_hohen = stelle >= 8;
        const int verschiebung = 8 * (stelle % 8);
        const std::uint64_t verschieden = im_hohen ? hoch_und ^ hoch_oder : tief_und ^ tief_oder;
        if (((verschieden >> verschiebung) & 0xff) == 0) continue;
        auto byte = [&](const Schluessel& s) { return ((im_hohen ? s.hoch : s.tief) >> verschiebung) & 0xff; };
        std::array<std::size_t, 257> platz{};
        for (const Schluessel& s : reihe) ++platz[byte(s) + 1];
        for (std::size_t b = 0; b < 256; ++b) platz[b + 1] += platz[b];
        for (const Schluessel& s : reihe) hilfe[platz[byte(s)]++] = s;
        reihe.swap(hilfe);
    }
}

// The rank of every node by (start, lower-cased name by code point); equal
// keys share a rank. `raenge` gets the number of ranks. Where the starts span
// less than 2^24 days, start and the first 13 bytes of the name are packed
// into two numbers, so that nearly every key is decided by them; the full
// comparison decides the rest.
template <class NameVon>
std::vector<std::uint32_t> raenge_bestimmen(const std::vector<std::int64_t>& start,
                                            const std::vector<std::array<std::uint64_t, 2>>& praefix,
                                            const NameVon& name_von, std::uint32_t& raenge) {
    const std::size_t n = start.size();
    auto voll_kleiner = [&](std::uint32_t a, std::uint32_t b) {
        if (start[a] != start[b]) return start[a] < start[b];
        if (praefix[a] != praefix[b]) return praefix[a] < praefix[b];
        return name_von(a).compare(name_von(b)) < 0;
    };
    auto kleiner = [&](const Schluessel& a, const Schluessel& b) {
        if (a.hoch != b.hoch) return a.hoch < b.hoch;
        if (a.tief != b.tief) return a.tief < b.tief;
        return voll_kleiner(a.knoten, b.knoten);
    };
    const auto [kleinster, groesster] = std::minmax_element(start.begin(), start.end());
    const bool gepackt =
        static_cast<std::uint64_t>(*groesster) - static_cast<std::uint64_t>(*kleinster) < (std::uint64_t{1} << 24);
    std::vector<Schluessel> reihe(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        if (gepackt) {
            const std::uint64_t tag = static_cast<std::uint64_t>(start[k]) - static_cast<std::uint64_t>(*kleinster);
            reihe[k] = {(tag << 40) | (praefix[k][0] >> 24), (praefix[k][0] << 40) | (praefix[k][1] >> 24), k};
        } else {
            reihe[k] = {static_cast<std::uint64_t>(start[k]) ^ (std::uint64_t{1} << 63), praefix[k][0], k};
        }
    }
    schluessel_sortieren(reihe);
    // Equal packed keys: the full comparison orders them.
    for (std::size_t anfang = 0, ende; anfang < n; anfang = ende) {
        ende = anfang + 1;
        while (ende < n && reihe[ende].hoch == reihe[anfang].hoch && reihe[ende].tief == reihe[anfang].tief) ++ende;
        if (ende - anfang > 1)
            std::sort(reihe.begin() + static_cast<std::ptrdiff_t>(anfang), reihe.begin() + static_cast<std::ptrdiff_t>(ende),
                      [&](const Schluessel& a, const Schluessel& b) { return voll_kleiner(a.knoten, b.knoten); });
    }
    std::vector<std::uint32_t> rang(n);
    raenge = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && kleiner(reihe[i - 1], reihe[i])) ++raenge;
        rang[reihe[i].knoten] = raenge;
    }
    ++raenge;
    return rang;
}

// The free tasks of the topological walk, keyed by a rank fixed beforehand:
// one first-in-first-out chain per rank, and a bitmap of the ranks in use in
// levels of 64, so that taking the smallest rank reads a few words instead
// of sifting through a heap.
class Rangwarteschlange {
public:
    Rangwarteschlange(std::size_t raenge, std::size_t knoten)
        : m_kopf(raenge, kein), m_ende(raenge, kein), m_naechster(knoten, kein) {
        std::size_t breite = raenge;
        do {
            breite = (breite + 63) / 64;
            m_ebenen.emplace_back(breite, 0);
        } while (breite > 1);
    }

    bool leer() const { return m_ebenen.back()[0] == 0; }

    void einreihen(std::uint32_t rang, std::uint32_t knoten) {
        if (m_kopf[rang] == kein) {
            m_kopf[rang] = knoten;
            std::size_t i = rang;
            for (auto& ebene : m_ebenen) {
                const bool war_leer = ebene[i / 64] == 0;
                ebene[i / 64] |= std::uint64_t{1} << (i % 64);
                if (!war_leer) break;
                i /= 64;
            }
        } else {
            m_naechster[m_ende[rang]] = knoten;
        }
        m_ende[rang] = knoten;
    }

    std::uint32_t entnehmen() {
        std::size_t i = 0;
        for (std::size_t e = m_ebenen.size(); e-- > 0;) i = i * 64 + static_cast<std::size_t>(__builtin_ctzll(m_ebenen[e][i]));
        const std::uint32_t knoten = m_kopf[i];
        m_kopf[i] = m_naechster[knoten];
        m_naechster[knoten] = kein;
        if (m_kopf[i] == kein)
            for (auto& ebene : m_ebenen) {
                ebene[i / 64] &= ~(std::uint64_t{1} << (i % 64));
                if (ebene[i / 64] != 0) break;
                i /= 64;
            }
        return knoten;
    }

private:
    static constexpr std::uint32_t kein = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> m_kopf, m_ende, m_naechster;
    std::vector<std::vector<std::uint64_t>> m_ebenen;  // bit i of level 0: rank i in use
};

// The lower-cased name of a task in a shared buffer, with its first 16 bytes
// as two numbers (zero-padded; they order like the whole names whenever they
// differ) and its role.
struct NamenLage {
    std::uint32_t anfang = 0;
    std::uint32_t laenge = 0;
};

}  // namespace

Netzplan netzplan_berechnen(const Projekt& projekt) {
    // The tasks with an id, each record read once, its name included, while
    // the record is in the cache.
    const std::size_t records = projekt.vorgaenge.size();
    std::vector<std::int64_t> record_ids;
    std::vector<NamenLage> name_lage;
    std::vector<std::array<std::uint64_t, 2>> praefix;
    std::vector<Rolle> rolle;
    Zahlen start_roh, dauer_roh;
    record_ids.reserve(records);
    name_lage.reserve(records);
    praefix.reserve(records);
    rolle.reserve(records);
    start_roh.zahl.reserve(records);
    dauer_roh.zahl.reserve(records);
    std::string namen;
    namen.reserve(records * 16);
    std::string ersatz;  // the text of a name that is not a string
    for (std::size_t i = 0; i < records; ++i) {
        const Felder f = felder_von(projekt.vorgaenge[i]);
        if (!f.id) continue;
        record_ids.push_back(*f.id);
        std::string_view name;
        if (f.name && f.name->is_string()) {
            name = f.name->get_ref<const std::string&>();
        } else {
            ersatz = f.name ? als_text(*f.name) : std::string();
            name = ersatz;
        }
        // Lower-cased straight into the buffer; only names with other than
        // ASCII letters go through the general conversion.
        const std::size_t anfang = namen.size();
        if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            namen.append(name);
            for (std::size_t z = anfang; z < namen.size(); ++z)
                if (namen[z] >= 'A' && namen[z] <= 'Z') namen[z] = static_cast<char>(namen[z] - 'A' + 'a');
        } else {
            namen += klein(name);
        }
        const std::string_view klein_name = std::string_view(namen).substr(anfang);
        std::array<std::uint64_t, 2> p = praefix_von(klein_name);
        name_lage.push_back({static_cast<std::uint32_t>(anfang), static_cast<std::uint32_t>(klein_name.size())});
        praefix.push_back(p);
        rolle.push_back(rolle_von(name));
        start_roh.anhaengen(f.start);
        dauer_roh.anhaengen(f.dauer);
    }
    if (record_ids.empty()) return Netzplan();

    // One node per distinct id, in the order of first appearance; a repeated
    // id takes the later record.
    const IdTabelle erstes_record(record_ids);
    std::vector<std::uint32_t> knoten_des_records(record_ids.size());
    std::vector<std::uint32_t> record_des_knotens;
    record_des_knotens.reserve(record_ids.size());
    for (std::uint32_t r = 0; r < record_ids.size(); ++r) {
        std::uint32_t erstes = *erstes_record.finden(record_ids[r]);
        if (erstes == r) {
            knoten_des_records[r] = static_cast<std::uint32_t>(record_des_knotens.size());
            record_des_knotens.push_back(r);
        } else {
            knoten_des_records[r] = knoten_des_records[erstes];
            record_des_knotens[knoten_des_records[r]] = r;
        }
    }
    const std::size_t n = record_des_knotens.size();
    // With repeated ids the values of each node's record are gathered, so
    // that node k's values stand at position k; without, they already do.
    if (n != record_ids.size()) {
        auto sammeln = [&](auto& werte) {
            std::remove_reference_t<decltype(werte)> je_knoten(n);
            for (std::size_t k = 0; k < n; ++k) je_knoten[k] = werte[record_des_knotens[k]];
            werte = std::move(je_knoten);
        };
        sammeln(name_lage);
        sammeln(praefix);
        sammeln(rolle);
        for (Zahlen* z : {&start_roh, &dauer_roh}) {
            sammeln(z->zahl);
            if (!z->alle_gueltig()) sammeln(z->ungueltig);
        }
    }
    auto id_von = [&](std::size_t k) { return record_ids[record_des_knotens[k]]; };
    auto knoten_von_id = [&](std::int64_t id) -> std::optional<std::uint32_t> {
        auto r = erstes_record.finden(id);
        if (!r) return std::nullopt;
        return knoten_des_records[*r];
    };
    auto name_von = [&](std::size_t k) { return std::string_view(namen).substr(name_lage[k].anfang, name_lage[k].laenge); };

    // The links between known tasks, in list order.
    std::vector<std::uint32_t> sortiert;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> kanten;
    kanten.reserve(projekt.abhaengigkeiten.size());
    for (std::size_t i = 0; i < projekt.abhaengigkeiten.size(); ++i) {
        auto ids = link_ids(projekt.abhaengigkeiten[i]);
        if (!ids) continue;
        auto vor = knoten_von_id(ids->first);
        auto nach = knoten_von_id(ids->second);
        if (vor && nach) kanten.emplace_back(*vor, *nach);
    }
    // Topological order (Kahn): of the tasks that are free, the one with the
    // smallest (start, lower-cased name by code point, arrival) goes next,
    // which gives the order of a queue that is sorted stably again after
    // every release. (start, name) is ranked once for all nodes beforehand,
    // equal keys sharing a rank, so that the queue compares single numbers.
    // A start that does not convert is raised when its task is released.
    const std::vector<std::int64_t>& start = start_roh.zahl;
    {
        std::uint32_t raenge = 0;
        const std::vector<std::uint32_t> rang = raenge_bestimmen(start, praefix, name_von, raenge);
        const Nachbarschaft nachfolger_roh = nachbarschaft_gruppieren(n, kanten, true);
        std::vector<std::uint32_t> eingangsgrad(n, 0);
        for (const auto& kante : kanten) ++eingangsgrad[kante.second];
        Rangwarteschlange warteschlange(raenge, n);
        auto einreihen = [&](std::uint32_t k) {
            if (!start_roh.alle_gueltig()) start_roh.wert_oder_fehler(k);
            warteschlange.einreihen(rang[k], k);
        };
        for (std::uint32_t k = 0; k < n; ++k)
            if (eingangsgrad[k] == 0) einreihen(k);
        sortiert.reserve(n);
        while (!warteschlange.leer()) {
            const std::uint32_t k = warteschlange.entnehmen();
            sortiert.push_back(k);
            for (std::uint32_t s : nachfolger_roh.von(k))
                if (--eingangsgrad[s] == 0) einreihen(s);
        }
    }
    if (sortiert.size() < n) return Netzplan();

    // From here on the nodes are numbered in topological order: the passes
    // below then walk their arrays front to back instead of jumping through
    // memory, and only the neighbours of a node are read out of order.
    std::vector<std::uint32_t> platz_von(n);
    for (std::uint32_t i = 0; i < n; ++i) platz_von[sortiert[i]] = i;
    for (auto& [vor, nach] : kanten) {
        vor = platz_von[vor];
        nach = platz_von[nach];
    }
    const Nachbarschaft nachfolger = nachbarschaft_gruppieren(n, kanten, true);
    const Nachbarschaft vorgaenger = nachbarschaft_gruppieren(n, kanten, false);
    std::vector<std::int64_t> ids(n);
    std::vector<Rolle> rolle_t(n);
    std::vector<std::int64_t> start_t(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t k = sortiert[i];
        ids[i] = id_von(k);
        rolle_t[i] = rolle[k];
        start_t[i] = start[k];
    }

    // Forward pass; the entered start is the earliest a task may begin. Sums
    // and differences are checked: a plan that leaves the 64-bit range throws
    // Fehler like a value that does not convert.
    std::vector<std::int64_t> dauer(n, 0), faz(n, 0), fez(n, 0), saz(n, 0), sez(n, 0);
    for (std::uint32_t k = 0; k < n; ++k) {
        dauer[k] = dauer_roh.wert_oder_fehler(sortiert[k]);
        std::int64_t berechnet = start_t[k];
        if (!vorgaenger.leer(k)) {
            berechnet = minus_unendlich;
            for (std::uint32_t v : vorgaenger.von(k)) berechnet = std::max(berechnet, fez[v]);
        }
        faz[k] = std::max(start_t[k], berechnet);
        fez[k] = summe(faz[k], dauer[k]);
    }

    // Project duration: fixed by the tasks named Projektende when there are any.
    std::vector<std::uint32_t> projektstart, projektende;
    for (std::uint32_t k = 0; k < n; ++k) {
        if (rolle_t[k] == Rolle::projektstart) projektstart.push_back(k);
        if (rolle_t[k] == Rolle::projektende) projektende.push_back(k);
    }
    std::int64_t projektdauer = minus_unendlich;
    if (projektende.empty())
        for (std::uint32_t k = 0; k < n; ++k) projektdauer = std::max(projektdauer, fez[k]);
    else
        for (std::uint32_t k : projektende) projektdauer = std::max(projektdauer, fez[k]);

    // Backward pass, nothing clamped.
    for (std::uint32_t k = static_cast<std::uint32_t>(n); k-- > 0;) {
        sez[k] = projektdauer;
        if (!nachfolger.leer(k)) {
            sez[k] = unendlich;
            for (std::uint32_t s : nachfolger.von(k)) sez[k] = std::min(sez[k], saz[s]);
        }
        saz[k] = differenz(sez[k], dauer[k]);
    }

    // Anchors: the role names, else the tasks without predecessors / successors.
    if (projektstart.empty())
        for (std::uint32_t k = 0; k < n; ++k)
            if (vorgaenger.leer(k)) projektstart.push_back(k);
    if (projektende.empty())
        for (std::uint32_t k = 0; k < n; ++k)
            if (nachfolger.leer(k)) projektende.push_back(k);

    // Valid chains: reachable from a start anchor and leading to an end anchor.
    // The nodes are in topological order, so one sweep forward along the
    // successors and one backward along the predecessors find them.
    std::vector<char> von_start(n, 0), zum_ende(n, 0);
    for (std::uint32_t k : projektstart) von_start[k] = 1;
    for (std::uint32_t k = 0; k < n; ++k)
        if (von_start[k])
            for (std::uint32_t s : nachfolger.von(k)) von_start[s] = 1;
    for (std::uint32_t k : projektende) zum_ende[k] = 1;
    for (std::uint32_t k = static_cast<std::uint32_t>(n); k-- > 0;)
        if (zum_ende[k])
            for (std::uint32_t v : vorgaenger.von(k)) zum_ende[v] = 1;
    auto gueltig = [&](std::size_t k) { return von_start[k] && zum_ende[k]; };
    auto ohne_puffer = [&](std::size_t k) { return saz[k] == faz[k]; };

    // Critical chain: walk back from the seeds along driving links. A link is
    // recorded while its successor becomes critical, which happens once, so a
    // repeated link only needs comparing with the links of that step.
    std::vector<std::uint32_t> stapel;
    for (std::uint32_t k : projektende)
        if (gueltig(k) && fez[k] == projektdauer) stapel.push_back(k);
    if (stapel.empty())
        for (std::uint32_t k = 0; k < n; ++k)
            if (gueltig(k) && fez[k] == projektdauer) stapel.push_back(k);
    std::vector<char> kritisch(n, 0);
    auto gemeinsam = std::make_shared<NetzplanGemeinsam>();
    KantenListe& kritische_kanten = gemeinsam->kritische_kanten;
    while (!stapel.empty()) {
        std::uint32_t k = stapel.back();
        stapel.pop_back();
        if (kritisch[k] || !gueltig(k) || !ohne_puffer(k)) continue;
        kritisch[k] = 1;
        auto schritt_anfang = static_cast<std::ptrdiff_t>(kritische_kanten.size());
        for (std::uint32_t v : vorgaenger.von(k)) {
            if (!gueltig(v) || !ohne_puffer(v) || fez[v] != faz[k]) continue;
            Kante kante{ids[v], ids[k]};
            if (std::find(kritische_kanten.begin() + schritt_anfang, kritische_kanten.end(), kante) ==
                kritische_kanten.end())
                kritische_kanten.push_back(kante);
            stapel.push_back(v);
        }
    }

    // The id lists of all records in one block: predecessors, then successors.
    gemeinsam->nachbarn.reserve(2 * kanten.size());
    for (std::uint32_t v : vorgaenger.nachbar) gemeinsam->nachbarn.push_back(ids[v]);
    for (std::uint32_t s : nachfolger.nachbar) gemeinsam->nachbarn.push_back(ids[s]);
    std::shared_ptr<const NetzplanGemeinsam> geteilt = std::move(gemeinsam);

    std::vector<Netzplan::Eintrag> eintraege;
    eintraege.reserve(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        Werte w;
        w.faz = faz[k];
        w.fez = fez[k];
        w.saz = saz[k];
        w.sez = sez[k];
        w.puffer = differenz(saz[k], faz[k]);
        if (nachfolger.leer(k)) {
            w.fp = w.puffer;
        } else {
            std::int64_t kleinster = unendlich;
            for (std::uint32_t s : nachfolger.von(k)) kleinster = std::min(kleinster, faz[s]);
            w.fp = differenz(kleinster, fez[k]);
        }
        w.kritisch = kritisch[k];
        w.projektdauer = projektdauer;
        w.terminabweichung = differenz(faz[k], start_t[k]);
        w.gemeinsam_setzen(geteilt, vorgaenger.anfang[k], static_cast<std::uint32_t>(vorgaenger.von(k).size()),
                           static_cast<std::uint32_t>(kanten.size()) + nachfolger.anfang[k],
                           static_cast<std::uint32_t>(nachfolger.von(k).size()));
        eintraege.emplace_back(ids[k], std::move(w));
    }
    return Netzplan(std::move(eintraege));
}

std::set<std::size_t> kritische_vorgaenge_berechnen(Projekt& projekt) {
    projekt.netzplan_werte = netzplan_berechnen(projekt);
    std::set<std::size_t> positionen;
    for (std::size_t i = 0; i < projekt.vorgaenge.size(); ++i) {
        Id id = get_vorgang_id(projekt.vorgaenge[i]);
        if (!id) continue;
        const Werte* w = projekt.netzplan_werte.finden(*id);
        if (w && w->kritisch) positionen.insert(i);
    }
    return positionen;
}

std::vector<std::string> kritischer_pfad_namen(Projekt& projekt) {
    projekt.netzplan_werte = netzplan_berechnen(projekt);
    std::vector<std::string> namen;
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        Id id = get_vorgang_id(v);
        if (!id) continue;
        const Werte* w = projekt.netzplan_werte.finden(*id);
        if (w && w->kritisch) namen.push_back(text_oder_leer(v, "name"));
    }
    return namen;
}
