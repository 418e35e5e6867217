// The predecessor selection: the dialog "Vorgänger auswählen" and the
// replacement of one task's incoming dependencies by links from named tasks.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/konvertierung.h"
#include "core/vorgang_abfragen.h"
#include "persistence/datenbank.h"
#include "ui/bausteine.h"
#include "ui/befehl.h"
#include "ui/taktora.h"

namespace {

// One check box per distinct task name, in the order of the first task of
// that name; a later task of the same name puts its check box in the place.
class Ankreuzliste {
public:
    // Maps each name to its slot the first time it appears. A repeated name keeps that slot, but
    // its newest check box replaces the older one, so only the last box of a name is read.
    // Example: tasks A, B, A give slots A→0 and B→1, with slot 0 pointing at the third box.
    void setzen(const std::string& name, QCheckBox* kaestchen) {
        auto [it, neu] = m_position.try_emplace(name, m_eintraege.size());
        if (neu)
            m_eintraege.emplace_back(name, kaestchen);
        else
            m_eintraege[it->second].second = kaestchen;
    }
    // Returns names in slot order, each name at most once, for the boxes that are checked at the
    // time of the call.
    std::vector<std::string> angekreuzte_namen() const {
        std::vector<std::string> namen;
        for (const auto& [name, kaestchen] : m_eintraege)
            if (kaestchen->isChecked()) namen.push_back(name);
        return namen;
    }

private:
    // Names with their current check box, in first-seen order.
    std::vector<std::pair<std::string, QCheckBox*>> m_eintraege;
    // The slot index in m_eintraege for each name.
    std::unordered_map<std::string, std::size_t> m_position;
};

// A check box shows its text as it is: "&" would otherwise mark a shortcut.
QString ohne_kuerzel(const std::string& text) { return qs(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

void Taktora::vorgaenger_auswaehlen_dialog() {
    if (projekt.vorgaenge.empty()) {
        dialoge().warnung(QStringLiteral("Hinweis"), QStringLiteral("Es sind noch keine Vorgänge vorhanden."));
        return;
    }
    // The task loaded as the dialog opens is the one " Übernehmen " rewrites.
    Id aktueller_vorgang_id;
    // Stays empty when no task is loaded or the loaded task has left the list; the dialog then
    // changes only the form's held names.
    if (auto p = geladener_vorgang_index()) aktueller_vorgang_id = get_vorgang_id(projekt.vorgaenge[*p]);

    QWidget* fenster = modales_fenster(this, QStringLiteral("Vorgänger auswählen"), aussehen.farbe_root);
    fenster->setObjectName(QStringLiteral("vorgaenger_auswaehlen_dialog"));
    fenster->setFixedSize(360, 420);

    auto* spalte = new QVBoxLayout(fenster);
    spalte->setContentsMargins(10, 10, 10, 10);
    spalte->setSpacing(10);
    QGroupBox* rahmen_auswahl =
        rahmen(fenster, QStringLiteral(" Vorgänger für den Vorgang auswählen "), aussehen.farbe_root);
    rahmen_auswahl->setObjectName(QStringLiteral("frame_vorgaenger"));
    spalte->addWidget(rahmen_auswahl, 1);
    auto* rahmen_layout = new QVBoxLayout(rahmen_auswahl);
    rahmen_layout->setContentsMargins(10, 10, 10, 10);

    // The check boxes scroll inside the fixed window, so that the buttons
    // below stay reachable however many tasks there are.
    auto* rollbereich = new QScrollArea(rahmen_auswahl);
    rollbereich->setObjectName(QStringLiteral("scroll_vorgaenger"));
    rollbereich->setWidgetResizable(true);
    rollbereich->setFrameShape(QFrame::NoFrame);
    rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rahmen_layout->addWidget(rollbereich);
    // Created without a parent; setWidget below hands it to the scroll area.
    auto* inhalt = new QWidget;
    hintergrund(inhalt, aussehen.farbe_root);
    auto* kaestchen_spalte = new QVBoxLayout(inhalt);
    kaestchen_spalte->setContentsMargins(5, 2, 5, 2);
    kaestchen_spalte->setSpacing(4);

    // Boxes start checked for the names the form already holds, matched by name.
    const std::unordered_set<std::string> gehalten(ausgewaehlte_vorgaenger_namen.begin(),
                                                   ausgewaehlte_vorgaenger_namen.end());
    // Shared, so the Übernehmen handler keeps the list alive after this function has returned.
    auto checkbox_variablen = std::make_shared<Ankreuzliste>();
    for (std::size_t i = 0; i < projekt.vorgaenge.size(); ++i) {
        const Vorgangssatz& v = projekt.vorgaenge[i];
        // The loaded task is left out, so it is not offered as its own predecessor.
        if (aktueller_vorgang_id && get_vorgang_id(v) == aktueller_vorgang_id) continue;
        const std::string name = text_oder_leer(v, "name");
        auto* kaestchen = new QCheckBox(ohne_kuerzel(name), inhalt);
        // Object names carry the task's list position, so the skipped task leaves a gap in the
        // numbers.
        kaestchen->setObjectName(QStringLiteral("checkbox_%1").arg(i));
        kaestchen->setChecked(gehalten.count(name) > 0);
        kaestchen_spalte->addWidget(kaestchen);
        checkbox_variablen->setzen(name, kaestchen);
    }
    kaestchen_spalte->addStretch(1);
    rollbereich->setWidget(inhalt);

    auto* knopfzeile = new QHBoxLayout;
    knopfzeile->setContentsMargins(5, 0, 5, 0);
    spalte->addLayout(knopfzeile);
    auto* uebernehmen_knopf = new Knopf(QStringLiteral(" Übernehmen "), aussehen.button_width,
                                        aussehen.farbe_button, fenster);
    uebernehmen_knopf->setObjectName(QStringLiteral("btn_uebernehmen"));
    auto* abbrechen_knopf = new Knopf(QStringLiteral(" Abbrechen "), aussehen.button_width,
                                      aussehen.farbe_button, fenster);
    abbrechen_knopf->setObjectName(QStringLiteral("btn_abbrechen"));
    knopfzeile->addWidget(uebernehmen_knopf);
    knopfzeile->addStretch(1);
    knopfzeile->addWidget(abbrechen_knopf);

    // Captures the id as it was when the dialog opened, so a later change of the form's selection
    // does not redirect the update.
    auto uebernehmen = [this, fenster, checkbox_variablen, aktueller_vorgang_id] {
        ausgewaehlte_vorgaenger_namen = checkbox_variablen->angekreuzte_namen();
        vorgaenger_anzeige_aktualisieren();
        // Without a loaded task, only the held names change. With one, its incoming links are
        // replaced, reloaded from the database and marked as unsaved.
        if (aktueller_vorgang_id) {
            abhaengigkeiten_fuer_vorgang_setzen(aktueller_vorgang_id, ausgewaehlte_vorgaenger_namen);
            abhaengigkeiten_aus_db_laden(projekt);
            projekt.datei_geaendert = true;
            liste_aktualisieren();
        }
        fenster->close();
    };
    // Both buttons run through befehl_schuetzen. The connections use the window as context object,
    // so they end when the window is destroyed.
    connect(uebernehmen_knopf, &QPushButton::clicked, fenster, [uebernehmen] { befehl_schuetzen(uebernehmen); });
    connect(abbrechen_knopf, &QPushButton::clicked, fenster, [fenster] { befehl_schuetzen([fenster] { fenster->close(); }); });

    // show() returns at once; all further work happens in the button handlers.
    fenster->show();
}

void Taktora::abhaengigkeiten_fuer_vorgang_setzen(std::optional<std::int64_t> nachfolger_id,
                                                 const std::vector<std::string>& vorgaenger_namen) {
    // Without a successor id nothing is changed or saved.
    if (!nachfolger_id) return;
    const std::int64_t nach = *nachfolger_id;
    // First drops every incoming link of the successor, and with them every link whose ids cannot
    // be read.
    std::erase_if(projekt.abhaengigkeiten, [&](const Abhaengigkeitssatz& a) {
        auto ids = get_abhaengigkeit_ids(a);
        return !ids || ids->second == nach;
    });
    for (const std::string& name : vorgaenger_namen) {
        // An unknown name resolves to no id and is skipped without a message.
        const Id vor = vorgang_id_nach_name(projekt, name);
        if (!vor) continue;
        // A self-link is refused with a message, and the remaining names are still processed.
        if (*vor == nach) {
            dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Ein Vorgang kann nicht sein eigener Vorgänger sein."));
            continue;
        }
        // Checked against the links added so far in this loop, so each name sees the earlier ones.
        if (zyklus_entsteht(projekt, vor, nach)) {
            dialoge().fehler(QStringLiteral("Fehler"),
                             QStringLiteral("Die Abhängigkeit '") + qs(name) + QStringLiteral("' würde einen Zyklus erzeugen."));
            continue;
        }
        // Two names that resolve to the same id add only one link.
        const bool vorhanden = std::any_of(projekt.abhaengigkeiten.begin(), projekt.abhaengigkeiten.end(),
                                           [&](const Abhaengigkeitssatz& a) { return get_abhaengigkeit_ids(a) == std::make_pair(*vor, nach); });
        if (!vorhanden) projekt.abhaengigkeiten.push_back(neue_abhaengigkeit(*vor, nach));
    }
    // Saves all dependencies once, after every name has been handled. With no names the successor
    // ends up with no predecessors, and that is saved too.
    abhaengigkeiten_in_db_speichern(projekt);
}
