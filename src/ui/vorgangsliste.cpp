#include "ui/vorgangsliste.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtMath>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "controlling/baseline.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgangstermine.h"
#include "ui/taktora.h"

namespace {

QString zahl(std::int64_t wert) { return QString::number(wert); }

// The names of all tasks by id and the predecessor ids of every successor,
// built once per refresh: the names a row shows as its predecessors.
class Vorgaengernamen {
public:
    explicit Vorgaengernamen(const Projekt& projekt) {
        for (const Json& v : projekt.vorgaenge)
            if (Id id = get_vorgang_id(v)) m_namen[*id].push_back(qs(text_oder_leer(v, "name")));
        for (const Json& a : projekt.abhaengigkeiten)
            if (auto ids = get_abhaengigkeit_ids(a)) m_vorgaenger[ids->second].push_back(ids->first);
    }

    QString text(Id id) const {
        QStringList namen;
        if (id) {
            auto vor = m_vorgaenger.find(*id);
            if (vor != m_vorgaenger.end())
                for (std::int64_t v : vor->second)
                    if (auto n = m_namen.find(v); n != m_namen.end()) namen += n->second;
        }
        return namen.isEmpty() ? QStringLiteral("-") : namen.join(QStringLiteral(", "));
    }

private:
    std::unordered_map<std::int64_t, QStringList> m_namen;
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> m_vorgaenger;
};

QString ressourcen_text(const Json& vorgang) {
    auto it = vorgang.find("ressourcen");
    if (it == vorgang.end()) return QStringLiteral("Keine Ressource");
    QStringList namen;
    if (it->is_array())
        for (const Json& r : *it) namen << qs(als_text(r));
    return namen.join(QStringLiteral(", "));
}

QString gespeichert(const Json& vorgang, const char* schluessel) { return qs(text_oder_leer(vorgang, schluessel)); }

}  // namespace

void listenzeilen_erzeugen(const Projekt& projekt, const std::function<void(Listenzeile&&)>& zeile) {
    const Netzplan& plan = projekt.netzplan_werte;
    Terminrechner termine(projekt);
    BaselineSicht baseline(projekt, termine);
    Vorgaengernamen vorgaenger(projekt);
    const QColor streifen("#e6f2ff"), weiss("white"), meilenstein("#d9fdd3");
    const QColor kritisch_rot("#b00000"), schwarz("black");

    for (std::size_t i = 0; i < projekt.vorgaenge.size(); ++i) {
        const Json& v = projekt.vorgaenge[i];
        QString ressourcen = ressourcen_text(v);
        std::int64_t fertig = std::clamp<std::int64_t>(ganzzahl_oder_null(v, "fertigstellung"), 0, 100);
        Id id = get_vorgang_id(v);
        QString vorgaenger_text = vorgaenger.text(id);
        QString netz_teil = projekt.netzplanwerte_anzeigen
                                ? QStringLiteral(" | FAZ: - | FEZ: - | SAZ: - | SEZ: - | GP: -")
                                : QString();
        QString kritisch_teil, korrektur_teil;
        Kalenderdaten daten = termine.vorgangsdaten(v);
        const Werte* w = id ? plan.finden(*id) : nullptr;
        if (w) {
            if (projekt.netzplanwerte_anzeigen) {
                netz_teil = QStringLiteral(" | FAZ: %1 | FEZ: %2 | FP: %3 | SAZ: %4 | SEZ: %5 | GP: %6")
                                .arg(zahl(w->faz), zahl(w->fez), zahl(w->fp), zahl(w->saz), zahl(w->sez),
                                     zahl(w->puffer));
                if (w->terminabweichung > 0)
                    korrektur_teil = QStringLiteral(" | Start korr.: +") + zahl(w->terminabweichung);
            }
            if (projekt.kritischer_pfad_anzeigen && w->kritisch) kritisch_teil = QStringLiteral(" | KRITISCH");
        }
        std::int64_t effektiv = termine.effektiver_start(v);
        QString start_text = gespeichert(v, "start");
        if (effektiv != ganzzahl_oder_null(v, "start"))
            start_text += QStringLiteral(" (auto: ") + zahl(effektiv) + QStringLiteral(")");
        QString baseline_teil;
        if (auto a = baseline.abweichung_fuer_vorgang(v)) {
            std::int64_t e = a->endabweichung;
            baseline_teil = QStringLiteral(" | BL-Abw.: ") + (e > 0 ? QStringLiteral("+") : QString()) + zahl(e);
        }

        Listenzeile z;
        z.text = qs(text_oder_leer(v, "name")) + QStringLiteral(" [") + zahl(fertig) + QStringLiteral("%] | Start: ") +
                 start_text + QStringLiteral(" | Dauer: ") + gespeichert(v, "dauer") +
                 QStringLiteral(" | Ressource(n): ") + ressourcen + QStringLiteral(" | Vorgänger: ") +
                 vorgaenger_text + QStringLiteral(" | Kalender: ") + qs(daten.startdatum) + QStringLiteral(" - ") +
                 qs(daten.enddatum) + netz_teil + kritisch_teil + korrektur_teil + baseline_teil;
        z.hintergrund = ganzzahl_oder_null(v, "dauer") == 0 ? meilenstein : (i % 2 == 0 ? streifen : weiss);
        z.schrift = (projekt.kritischer_pfad_anzeigen && w && w->kritisch) ? kritisch_rot : schwarz;
        zeile(std::move(z));
    }
}

void Listenzeilen::anhaengen(Listenzeile&& zeile) {
    texte.push_back(std::move(zeile.text));
    hintergrund.push_back(zeile.hintergrund.rgba());
    schrift.push_back(zeile.schrift.rgba());
}

int Listenmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(m_zeilen.anzahl());
}

QVariant Listenmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto zeile = static_cast<std::size_t>(index.row());
    switch (rolle) {
    case Qt::DisplayRole:
        return m_zeilen.texte[zeile];
    case Qt::BackgroundRole:
        return QBrush(QColor::fromRgba(m_zeilen.hintergrund[zeile]));
    case Qt::ForegroundRole:
        return QBrush(QColor::fromRgba(m_zeilen.schrift[zeile]));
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

// The row whose text is the widest in `schrift`, with that width. Measuring
// every text exactly costs a text layout per row, too much for large lists.
// Texts of printable characters below U+0300 (no combining marks, no complex
// scripts) are estimated by the sum of their character advances, which is
// never below the laid-out width short of an unusual positive kerning; the
// few widest of them are laid out exactly as well. Every other text is laid
// out exactly.
std::pair<std::size_t, qreal> breiteste_zeile(const QFontMetricsF& schrift, const std::vector<QString>& texte) {
    constexpr char16_t grenze = 0x0300;
    std::array<qreal, grenze> vorschub;
    vorschub.fill(-1);
    std::vector<qreal> breiten(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        qreal summe = 0;
        for (QChar c : texte[i]) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u >= grenze) {
                summe = -1;
                break;
            }
            if (vorschub[u] < 0) vorschub[u] = schrift.horizontalAdvance(c);
            summe += vorschub[u];
        }
        breiten[i] = summe >= 0 ? summe : schrift.horizontalAdvance(texte[i]);
    }
    // Lay out the widest estimates exactly too.
    constexpr std::size_t exakt_gemessen = 16;
    std::vector<std::size_t> reihenfolge(texte.size());
    for (std::size_t i = 0; i < reihenfolge.size(); ++i) reihenfolge[i] = i;
    const std::size_t anzahl = std::min(exakt_gemessen, reihenfolge.size());
    std::partial_sort(reihenfolge.begin(), reihenfolge.begin() + static_cast<std::ptrdiff_t>(anzahl),
                      reihenfolge.end(), [&](std::size_t a, std::size_t b) { return breiten[a] > breiten[b]; });
    for (std::size_t k = 0; k < anzahl; ++k) {
        const std::size_t i = reihenfolge[k];
        breiten[i] = std::max(breiten[i], schrift.horizontalAdvance(texte[i]));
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
    if (zeilen.texte.empty()) return {};
    // The list font comes with the polish; the first refresh runs before the window is shown.
    ensurePolished();
    const QFontMetricsF schrift(font());
    const auto [zeile, textbreite] = breiteste_zeile(schrift, zeilen.texte);
    // The size the style gives the widest text, with its margins; widened
    // where the estimate exceeds the exact layout.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = zeilen.texte[zeile];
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
    // The rows are computed first and then shown together; after an error
    // the rows of the tasks before the failing one are shown.
    Listenzeilen zeilen;
    zeilen.texte.reserve(projekt.vorgaenge.size());
    zeilen.hintergrund.reserve(projekt.vorgaenge.size());
    zeilen.schrift.reserve(projekt.vorgaenge.size());
    try {
        listenzeilen_erzeugen(projekt, [&zeilen](Listenzeile&& z) { zeilen.anhaengen(std::move(z)); });
    } catch (...) {
        listbox->zeilen_zeigen(std::move(zeilen));
        throw;
    }
    listbox->zeilen_zeigen(std::move(zeilen));
}
