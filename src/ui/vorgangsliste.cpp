#include "ui/vorgangsliste.h"

#include <QListWidget>

#include <algorithm>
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

void Taktora::liste_aktualisieren() {
    projekt.netzplan_werte = netzplan_berechnen(projekt);
    listbox->clear();
    listbox->setUpdatesEnabled(false);
    try {
        listenzeilen_erzeugen(projekt, [this](Listenzeile&& z) {
            auto* eintrag = new QListWidgetItem(z.text);
            eintrag->setBackground(z.hintergrund);
            eintrag->setForeground(z.schrift);
            listbox->addItem(eintrag);
        });
    } catch (...) {
        listbox->setUpdatesEnabled(true);
        throw;
    }
    listbox->setUpdatesEnabled(true);
}
