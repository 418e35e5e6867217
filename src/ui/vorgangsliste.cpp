#include "ui/vorgangsliste.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtMath>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "controlling/baseline.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "core/vorgaenger_index.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgangstermine.h"
#include "ui/taktora.h"

namespace {

// Appending pieces to a row text without a temporary string per piece:
// numbers are written into a buffer, ASCII texts are taken as they are.
void zahl_anhaengen(QString& ziel, std::int64_t wert) {
    char puffer[24];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
    ziel.append(QLatin1StringView(puffer, ende - puffer));
}

void zahl_anhaengen(QString& ziel, std::uint64_t wert) {
    char puffer[24];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
    ziel.append(QLatin1StringView(puffer, ende - puffer));
}

void text_anhaengen(QString& ziel, std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        ziel.append(QLatin1StringView(text.data(), static_cast<qsizetype>(text.size())));
    else
        ziel.append(qs(text));
}

// The value of a record field as text (as `text_oder_leer` writes it; an
// absent field is empty), whole numbers without a detour through JSON text.
void wert_anhaengen(QString& ziel, const Json* wert) {
    if (!wert) return;
    if (wert->is_string())
        text_anhaengen(ziel, wert->get_ref<const std::string&>());
    else if (wert->is_number_unsigned())
        zahl_anhaengen(ziel, wert->get<std::uint64_t>());
    else if (wert->is_number_integer())
        zahl_anhaengen(ziel, wert->get<std::int64_t>());
    else
        text_anhaengen(ziel, als_text(*wert));
}

// Appends the predecessors' names joined by ", ", or "-" when there are none.
void vorgaenger_anhaengen(QString& ziel, const Vorgaengerindex& vorgaenger, Id id) {
    bool erster = true;
    vorgaenger.fuer_vorgaenger(id, [&](const Vorgangssatz& v) {
        if (!erster) ziel.append(QLatin1StringView(", "));
        wert_anhaengen(ziel, v.feld(Vorgangsschluessel::name));
        erster = false;
    });
    if (erster) ziel.append(QLatin1Char('-'));
}

// Appends the resource names joined by ", "; "Keine Ressource" without the key.
void ressourcen_anhaengen(QString& ziel, const Vorgangssatz& vorgang) {
    const Json* it = vorgang.feld(Vorgangsschluessel::ressourcen);
    if (!it) {
        ziel.append(QLatin1StringView("Keine Ressource"));
        return;
    }
    if (!it->is_array()) return;
    bool erster = true;
    for (const Json& r : *it) {
        if (!erster) ziel.append(QLatin1StringView(", "));
        wert_anhaengen(ziel, &r);
        erster = false;
    }
}

}  // namespace

void listenzeilen_erzeugen(const Projekt& projekt, const std::function<void(Listenzeile&&)>& zeile) {
    const Netzplan& plan = projekt.netzplan_werte;
    Terminrechner termine(projekt);
    BaselineSicht baseline(projekt, termine);
    const Vorgaengerindex vorgaenger(projekt);
    const QColor streifen("#e6f2ff"), weiss("white"), meilenstein("#d9fdd3");
    const QColor kritisch_rot("#b00000"), schwarz("black");

    // The parts are computed in the order of their conversions (the first
    // one that fails ends the walk), then put together in the row's order in
    // a buffer that keeps its capacity, from which the row list copies each
    // row into its blocks.
    QString ressourcen, vorgaenger_text, netz_teil, t;
    for (std::size_t i = 0; i < projekt.vorgaenge.size(); ++i) {
        const Vorgangssatz& v = projekt.vorgaenge[i];
        ressourcen.resize(0);
        ressourcen_anhaengen(ressourcen, v);
        std::int64_t fertig = std::clamp<std::int64_t>(ganzzahl_oder_null(v, "fertigstellung"), 0, 100);
        Id id = get_vorgang_id(v);
        vorgaenger_text.resize(0);
        vorgaenger_anhaengen(vorgaenger_text, vorgaenger, id);
        Kalenderdaten daten = termine.vorgangsdaten(v);
        const Werte* w = id ? plan.finden(*id) : nullptr;
        netz_teil.resize(0);
        if (projekt.netzplanwerte_anzeigen) {
            if (w) {
                const std::pair<const char*, std::int64_t> felder[] = {{" | FAZ: ", w->faz}, {" | FEZ: ", w->fez},
                                                                        {" | FP: ", w->fp},   {" | SAZ: ", w->saz},
                                                                        {" | SEZ: ", w->sez}, {" | GP: ", w->puffer}};
                for (const auto& [name, wert] : felder) {
                    netz_teil.append(QLatin1StringView(name));
                    zahl_anhaengen(netz_teil, wert);
                }
            } else {
                netz_teil.append(QLatin1StringView(" | FAZ: - | FEZ: - | SAZ: - | SEZ: - | GP: -"));
            }
        }
        const bool kritisch = w && projekt.kritischer_pfad_anzeigen && w->kritisch;
        const bool korrektur = w && projekt.netzplanwerte_anzeigen && w->terminabweichung > 0;
        std::int64_t effektiv = termine.effektiver_start(v);
        const Json* start = v.feld(Vorgangsschluessel::start);
        const bool auto_start = effektiv != ganzzahl_oder_null(v, "start");
        std::optional<std::int64_t> endabweichung;
        if (auto a = baseline.abweichung_fuer_vorgang(v)) endabweichung = a->endabweichung;

        t.resize(0);
        wert_anhaengen(t, v.feld(Vorgangsschluessel::name));
        t.append(QLatin1StringView(" ["));
        zahl_anhaengen(t, fertig);
        t.append(QLatin1StringView("%] | Start: "));
        wert_anhaengen(t, start);
        if (auto_start) {
            t.append(QLatin1StringView(" (auto: "));
            zahl_anhaengen(t, effektiv);
            t.append(QLatin1Char(')'));
        }
        t.append(QLatin1StringView(" | Dauer: "));
        wert_anhaengen(t, v.feld(Vorgangsschluessel::dauer));
        t.append(QLatin1StringView(" | Ressource(n): "));
        t.append(ressourcen);
        t.append(QStringLiteral(" | Vorgänger: "));
        t.append(vorgaenger_text);
        t.append(QLatin1StringView(" | Kalender: "));
        text_anhaengen(t, daten.startdatum);
        t.append(QLatin1StringView(" - "));
        text_anhaengen(t, daten.enddatum);
        t.append(netz_teil);
        if (kritisch) t.append(QLatin1StringView(" | KRITISCH"));
        if (korrektur) {
            t.append(QLatin1StringView(" | Start korr.: +"));
            zahl_anhaengen(t, w->terminabweichung);
        }
        if (endabweichung) {
            t.append(QLatin1StringView(" | BL-Abw.: "));
            if (*endabweichung > 0) t.append(QLatin1Char('+'));
            zahl_anhaengen(t, *endabweichung);
        }
        Listenzeile z;
        z.text = t;  // shared until the row is taken over, no copy
        z.hintergrund = ganzzahl_oder_null(v, "dauer") == 0 ? meilenstein : (i % 2 == 0 ? streifen : weiss);
        z.schrift = kritisch ? kritisch_rot : schwarz;
        zeile(std::move(z));
    }
}

void Listenzeilen::reservieren(std::size_t zeilen) {
    m_lage.reserve(zeilen);
    m_hintergrund.reserve(zeilen);
    m_schrift.reserve(zeilen);
}

namespace {

// Appends n characters to the last block, or to a new one when they do not
// fit; gives the block and the position of the first character.
template <class Text, class Zeichen>
std::pair<std::uint32_t, std::uint32_t> ablegen(std::vector<Text>& bloecke, const Zeichen* quelle, std::size_t n) {
    constexpr std::size_t blockgroesse = std::size_t{1} << 20;
    if (bloecke.empty() || bloecke.back().capacity() - bloecke.back().size() < n) {
        bloecke.emplace_back();
        bloecke.back().reserve(std::max(blockgroesse, n));
    }
    Text& block = bloecke.back();
    const auto anfang = static_cast<std::uint32_t>(block.size());
    for (std::size_t k = 0; k < n; ++k) block.push_back(static_cast<typename Text::value_type>(quelle[k]));
    return {static_cast<std::uint32_t>(bloecke.size() - 1), anfang};
}

}  // namespace

void Listenzeilen::anhaengen(const Listenzeile& zeile) {
    const auto* quelle = reinterpret_cast<const char16_t*>(zeile.text.utf16());
    const auto laenge = static_cast<std::size_t>(zeile.text.size());
    const bool breit = std::any_of(quelle, quelle + laenge, [](char16_t c) { return c >= 0x100; });
    const auto [block, anfang] = breit ? ablegen(m_breit, quelle, laenge) : ablegen(m_schmal, quelle, laenge);
    m_lage.push_back({block, anfang, static_cast<std::uint32_t>(laenge), breit});
    m_hintergrund.push_back(zeile.hintergrund.rgba());
    m_schrift.push_back(zeile.schrift.rgba());
}

QString Listenzeilen::text(std::size_t i) const {
    return zeichen(i, [](const auto* z, std::size_t n) {
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(z)>>, char>)
            return QString::fromLatin1(z, static_cast<qsizetype>(n));
        else
            return QString(reinterpret_cast<const QChar*>(z), static_cast<qsizetype>(n));
    });
}

int Listenmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(m_zeilen.anzahl());
}

QVariant Listenmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto zeile = static_cast<std::size_t>(index.row());
    switch (rolle) {
    case Qt::DisplayRole:
        return m_zeilen.text(zeile);
    case Qt::BackgroundRole:
        return QBrush(QColor::fromRgba(m_zeilen.hintergrund(zeile)));
    case Qt::ForegroundRole:
        return QBrush(QColor::fromRgba(m_zeilen.schrift(zeile)));
    case Qt::SizeHintRole:
        return m_zeilengroesse.isValid() ? QVariant(m_zeilengroesse) : QVariant();
    default:
        return {};
    }
}

void Listenmodell::zeilen_setzen(Listenzeilen&& zeilen, QSize zeilengroesse) {
    beginResetModel();
    m_zeilen = std::move(zeilen);
    m_zeilengroesse = zeilengroesse;
    endResetModel();
}

namespace {

// The row whose text is the widest in `schrift`, with that width. Laying
// out every text exactly costs too much for large lists. A text of printable
// characters below U+0300 (no control characters, combining marks or complex
// scripts) is estimated by the sum of its character advances, rounded up,
// which is never below the laid-out width short of an unusual positive
// kerning; the few widest of them are laid out exactly as well. Every other
// text is laid out exactly.
std::pair<std::size_t, qreal> breiteste_zeile(const QFontMetricsF& schrift, const Listenzeilen& zeilen) {
    constexpr char16_t erstes = 0x20, grenze = 0x0300;
    constexpr qreal einheit = 64;  // advances in 1/64 pixel
    constexpr std::uint32_t unbekannt = std::numeric_limits<std::uint32_t>::max();
    std::array<std::uint32_t, grenze> vorschub;
    vorschub.fill(unbekannt);
    std::vector<qreal> breiten(zeilen.anzahl());
    for (std::size_t i = 0; i < zeilen.anzahl(); ++i) {
        const std::optional<std::uint64_t> summe = zeilen.zeichen(i, [&](const auto* zeichen, std::size_t n) {
            std::uint64_t summe = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const auto u = static_cast<char16_t>(static_cast<std::make_unsigned_t<std::remove_cv_t<std::remove_pointer_t<decltype(zeichen)>>>>(zeichen[k]));
                if (u < erstes || (u >= 0x7F && u < 0xA0) || u >= grenze) return std::optional<std::uint64_t>();
                if (vorschub[u] == unbekannt)
                    vorschub[u] = static_cast<std::uint32_t>(std::ceil(schrift.horizontalAdvance(QChar(u)) * einheit));
                summe += vorschub[u];
            }
            return std::optional<std::uint64_t>(summe);
        });
        breiten[i] = summe ? static_cast<qreal>(*summe) / einheit : schrift.horizontalAdvance(zeilen.text(i));
    }
    // Lay out the widest estimates exactly too.
    constexpr std::size_t exakt_gemessen = 8;
    std::vector<std::size_t> reihenfolge(zeilen.anzahl());
    std::iota(reihenfolge.begin(), reihenfolge.end(), std::size_t{0});
    const std::size_t anzahl = std::min(exakt_gemessen, reihenfolge.size());
    std::partial_sort(reihenfolge.begin(), reihenfolge.begin() + static_cast<std::ptrdiff_t>(anzahl),
                      reihenfolge.end(), [&](std::size_t a, std::size_t b) { return breiten[a] > breiten[b]; });
    for (std::size_t k = 0; k < anzahl; ++k) {
        const std::size_t i = reihenfolge[k];
        breiten[i] = std::max(breiten[i], schrift.horizontalAdvance(zeilen.text(i)));
    }
    const auto breiteste = static_cast<std::size_t>(std::max_element(breiten.begin(), breiten.end()) - breiten.begin());
    return {breiteste, breiten[breiteste]};
}

}  // namespace

Vorgangsansicht::Vorgangsansicht(QWidget* eltern) : QListView(eltern), m_modell(new Listenmodell(this)) {
    setModel(m_modell);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // All rows have one size, so the view lays out even 100,000 rows at once;
    // that size is as wide as the widest row, and no row is elided.
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
}

QSize Vorgangsansicht::zeilengroesse(const Listenzeilen& zeilen) const {
    if (zeilen.anzahl() == 0) return {};
    // The list font comes with the polish; the first refresh runs before the window is shown.
    ensurePolished();
    const QFontMetricsF schrift(font());
    const auto [zeile, textbreite] = breiteste_zeile(schrift, zeilen);
    // The size the style gives the widest text, with its margins; widened
    // where the estimate exceeds the exact layout.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = zeilen.text(zeile);
    QSize groesse = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    const int rand = groesse.width() - qCeil(schrift.horizontalAdvance(option.text));
    groesse.setWidth(std::max(groesse.width(), qCeil(textbreite) + rand));
    return groesse;
}

void Vorgangsansicht::zeilen_zeigen(Listenzeilen&& zeilen) {
    const QSize groesse = zeilengroesse(zeilen);
    m_modell->zeilen_setzen(std::move(zeilen), groesse);
}

void Taktora::liste_aktualisieren() {
    projekt.netzplan_werte = netzplan_berechnen(projekt);
    // The old rows go first, so that the new ones reuse their memory; the
    // new rows are computed, then shown together. After an error the rows of
    // the tasks before the failing one are shown.
    listbox->zeilen_zeigen({});
    Listenzeilen zeilen;
    zeilen.reservieren(projekt.vorgaenge.size());
    try {
        listenzeilen_erzeugen(projekt, [&zeilen](Listenzeile&& z) { zeilen.anhaengen(z); });
    } catch (...) {
        listbox->zeilen_zeigen(std::move(zeilen));
        throw;
    }
    listbox->zeilen_zeigen(std::move(zeilen));
}
