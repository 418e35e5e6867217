// The input form and the task commands: add, update, delete, sort.
#include <QLineEdit>
#include <QItemSelectionModel>

#include <algorithm>

#include "core/konvertierung.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgang_regeln.h"
#include "persistence/datenbank.h"
#include "ui/taktora.h"
#include "ui/vorgangsliste.h"

namespace {

// Reads one field through text_oder_leer and converts it to a QString.
QString feldtext(const Vorgangssatz& vorgang, const char* schluessel) { return qs(text_oder_leer(vorgang, schluessel)); }

// The first selected row of the list, when it shows a task.
std::optional<std::size_t> erste_ausgewaehlte_zeile(const Vorgangsansicht* liste, std::size_t anzahl_vorgaenge) {
    // Scans all selected indexes for the lowest row, since their order is not fixed; rows 4 and 2
    // give 2.
    int erste = -1;
    for (const QModelIndex& eintrag : liste->selectionModel()->selectedIndexes()) {
        int zeile = eintrag.row();
        if (erste < 0 || zeile < erste) erste = zeile;
    }
    // No selection, or a row at or past the task count, yields nothing.
    if (erste < 0 || static_cast<std::size_t>(erste) >= anzahl_vorgaenge) return std::nullopt;
    return static_cast<std::size_t>(erste);
}

}  // namespace

std::optional<Vorgangssatz> Taktora::eingaben_auslesen_und_pruefen() {
    // Hands the raw texts of all five fields to formulardaten_pruefen in a single call, in the
    // order name, start, duration, resources, completion.
    Formularpruefung pruefung = formulardaten_pruefen({utf8(entry_name->text()), utf8(entry_start->text()),
                                                        utf8(entry_dauer->text()), utf8(entry_ressourcen->text()),
                                                        utf8(entry_fertigstellung->text())});
    // On failure, shows the checker's message and returns nothing.
    if (!pruefung.daten) dialoge().fehler(QStringLiteral("Fehler"), qs(pruefung.meldung));
    return pruefung.daten;
}

void Taktora::eingabefelder_leeren() {
    entry_name->clear();
    entry_start->clear();
    entry_dauer->clear();
    entry_fertigstellung->clear();
    // Completion goes back to "0", not to empty.
    entry_fertigstellung->setText(QStringLiteral("0"));
    entry_ressourcen->clear();
    // Also forgets the held predecessors and the loaded task, so the next save adds a new task.
    ausgewaehlte_vorgaenger_namen.clear();
    vorgaenger_anzeige_aktualisieren();
    ausgewaehlter_index.reset();
    ausgewaehlte_vorgang_id.reset();
}

void Taktora::vorgang_in_eingabe_laden() {
    // Rebuilding the list clears its selection; that loads nothing.
    const std::optional<std::size_t> zeile = erste_ausgewaehlte_zeile(listbox, projekt.vorgaenge.size());
    if (!zeile) return;
    const std::size_t p = *zeile;
    const Vorgangssatz& v = projekt.vorgaenge[p];
    ausgewaehlter_index = p;
    ausgewaehlte_vorgang_id = get_vorgang_id(v);

    entry_name->setText(feldtext(v, "name"));
    entry_start->setText(feldtext(v, "start"));
    entry_dauer->setText(feldtext(v, "dauer"));
    const Json* fertig = v.finden("fertigstellung");
    // A task without a completion field shows "0".
    entry_fertigstellung->setText(!fertig ? QStringLiteral("0") : qs(als_text(*fertig)));
    QStringList ressourcen;
    // Resources are listed only when the field is an array; anything else leaves the field empty.
    if (const Json* r = v.finden("ressourcen"); r && r->is_array())
        for (const Json& name : *r) ressourcen << qs(als_text(name));
    entry_ressourcen->setText(ressourcen.join(QStringLiteral(", ")));
    // Moves each cursor to the start, so the field shows the beginning of a long text.
    for (QLineEdit* feld : {entry_name, entry_start, entry_dauer, entry_fertigstellung, entry_ressourcen})
        feld->setCursorPosition(0);

    // The predecessors come from the loaded dependencies, looked up by the task's id.
    ausgewaehlte_vorgaenger_namen = vorgaenger_namen_ermitteln(projekt, ausgewaehlte_vorgang_id);
    vorgaenger_anzeige_aktualisieren();
}

std::optional<std::size_t> Taktora::geladener_vorgang_index() const {
    if (!ausgewaehlter_index) return std::nullopt;
    // A task with an id is followed by its id wherever the list has put it.
    if (ausgewaehlte_vorgang_id) return vorgang_index_nach_id(projekt, ausgewaehlte_vorgang_id);
    // A task without id is known by its position only; once a task with an
    // id stands there (after "DB laden"), the loaded task is gone.
    const std::size_t p = *ausgewaehlter_index;
    // Example: a task without id loaded from position 3 stays loaded only while position 3 still
    // holds a task without id.
    if (p < projekt.vorgaenge.size() && !get_vorgang_id(projekt.vorgaenge[p])) return p;
    return std::nullopt;
}

void Taktora::vorgang_zurueckschreiben(std::size_t position, const std::vector<std::string>& vorgaenger_namen) {
    // Writes all tasks first, so a newly added task has received its id before the next line reads
    // it.
    vorgaenge_in_db_speichern(projekt);
    // The task is identified by its id (the one the database gave a new
    // task), never by its name: another task may bear the same name.
    const Id nachfolger_id = get_vorgang_id(projekt.vorgaenge[position]);
    vorgaenge_aus_db_laden(projekt);
    // With an empty id this call returns without touching the links.
    abhaengigkeiten_fuer_vorgang_setzen(nachfolger_id, vorgaenger_namen);
    abhaengigkeiten_aus_db_laden(projekt);
    projekt.datei_geaendert = true;
    liste_aktualisieren();
    eingabefelder_leeren();
}

void Taktora::vorgang_hinzufuegen() {
    std::optional<Vorgangssatz> daten = eingaben_auslesen_und_pruefen();
    if (!daten) return;
    std::vector<std::string> vorgaenger_namen = ausgewaehlte_vorgaenger_namen;
    // A default predecessor is looked up from the new task's start value only when the form holds
    // no names; the lookup may find none.
    if (vorgaenger_namen.empty()) {
        if (auto standard = standard_vorgaenger_name_ermitteln(projekt, (*daten)["start"].get<std::int64_t>()))
            vorgaenger_namen.push_back(*standard);
    }
    // The position is the old size, because the task is appended.
    const std::size_t position = projekt.vorgaenge.size();
    projekt.vorgaenge.push_back(neuer_vorgang((*daten)["name"].get<std::string>(),
                                              (*daten)["start"].get<std::int64_t>(),
                                              (*daten)["dauer"].get<std::int64_t>(),
                                              (*daten)["fertigstellung"].get<std::int64_t>(),
                                              (*daten)["ressourcen"].get<std::vector<std::string>>()));
    vorgang_zurueckschreiben(position, vorgaenger_namen);
    dialoge().info(QStringLiteral("Hinweis"),
                   QStringLiteral("Vorgang hinzugefügt.\nFalls kein Vorgänger gewählt wurde, wurde ein "
                                  "Standardvorgänger gesetzt.\nListe ggf. über 'Sortieren' neu anordnen."));
}

void Taktora::vorgang_aktualisieren() {
    const std::optional<std::size_t> p = geladener_vorgang_index();
    // The loaded task is checked before the form is read, so a missing selection is reported
    // without validating the inputs.
    if (!p) {
        dialoge().warnung(QStringLiteral("Hinweis"), QStringLiteral("Bitte zuerst einen Vorgang auswählen."));
        return;
    }
    std::optional<Vorgangssatz> daten = eingaben_auslesen_und_pruefen();
    if (!daten) return;
    // No default predecessor here: no held names remove all predecessors.
    std::vector<std::string> vorgaenger_namen = ausgewaehlte_vorgaenger_namen;

    const Id alte_id = get_vorgang_id(projekt.vorgaenge[*p]);
    // Builds a fresh record holding only the old id, or null when there was none, plus the five
    // form fields; any other fields of the old record are dropped.
    Vorgangssatz neu;
    neu.setzen(Vorgangsschluessel::id, alte_id ? Json(*alte_id) : Json(nullptr));
    for (const char* schluessel : {"name", "start", "dauer", "fertigstellung", "ressourcen"})
        neu.setzen(schluessel, daten->at(schluessel));
    projekt.vorgaenge[*p] = std::move(neu);

    vorgang_zurueckschreiben(*p, vorgaenger_namen);
    dialoge().info(QStringLiteral("Erfolg"), QStringLiteral("Der Vorgang wurde aktualisiert."));
}

void Taktora::vorgang_loeschen() {
    // Deletes the task selected in the list, which need not be the one loaded in the form.
    const std::optional<std::size_t> zeile = erste_ausgewaehlte_zeile(listbox, projekt.vorgaenge.size());
    if (!zeile) {
        dialoge().warnung(QStringLiteral("Hinweis"), QStringLiteral("Bitte einen Vorgang auswählen."));
        return;
    }
    const std::size_t p = *zeile;
    // Id and name are read before the erase, after which position p holds the next task.
    const Id id = get_vorgang_id(projekt.vorgaenge[p]);
    const QString name = feldtext(projekt.vorgaenge[p], "name");
    if (!dialoge().frage_ja_nein(QStringLiteral("Vorgang löschen"),
                                 QStringLiteral("Soll der Vorgang\n\n'") + name +
                                     QStringLiteral("'\n\nwirklich gelöscht werden?\n\nAlle zugehörigen "
                                                    "Abhängigkeiten werden ebenfalls entfernt.")))
        return;

    projekt.vorgaenge.erase(projekt.vorgaenge.begin() + static_cast<std::ptrdiff_t>(p));
    // A task without id leaves the links untouched.
    if (id) {
        // Links of the task go, and so does every link without two ids.
        std::erase_if(projekt.abhaengigkeiten, [&](const Abhaengigkeitssatz& a) {
            auto ids = get_abhaengigkeit_ids(a);
            return !ids || ids->first == *id || ids->second == *id;
        });
    }
    vorgaenge_in_db_speichern(projekt);
    abhaengigkeiten_in_db_speichern(projekt);
    projekt.datei_geaendert = true;
    liste_aktualisieren();
    // The form is cleared, since it may have held the deleted task.
    eingabefelder_leeren();
}

void Taktora::vorgaenge_sortieren() {
    if (projekt.vorgaenge.empty()) {
        dialoge().warnung(QStringLiteral("Hinweis"), QStringLiteral("Keine Vorgänge vorhanden."));
        return;
    }
    // reihenfolge lists old positions in their new order; {2,0,1} puts the old third task first.
    const std::vector<std::size_t> reihenfolge = sortierte_reihenfolge(projekt);
    // The loaded task moves with the list, so the form keeps holding it.
    const std::optional<std::size_t> geladen = geladener_vorgang_index();
    std::vector<Vorgangssatz> sortiert;
    sortiert.reserve(reihenfolge.size());
    for (std::size_t alt : reihenfolge) {
        // The loaded task's new position is the count placed so far; with the order {2,0,1}, old
        // position 0 becomes 1.
        if (geladen && alt == *geladen) ausgewaehlter_index = sortiert.size();
        sortiert.push_back(std::move(projekt.vorgaenge[alt]));
    }
    // Nothing is written to the database here; only the in-memory order and the unsaved flag
    // change.
    projekt.vorgaenge = std::move(sortiert);
    projekt.datei_geaendert = true;
    liste_aktualisieren();
    dialoge().info(QStringLiteral("Erfolg"), QStringLiteral("Die Vorgangsliste wurde sortiert."));
}
