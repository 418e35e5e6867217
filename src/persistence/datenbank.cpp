/*
 * Stores tasks and links in an SQLite file, opening a new connection for each operation and doing
 * its work in one transaction. Loading builds new lists before replacing the project's, and an
 * empty task table is filled from memory instead. Saving tasks matches rows by id: rows missing
 * from memory are deleted with their links, tasks without id are inserted, and the rest are
 * updated or inserted again. Links are replaced wholesale on save, and on load only links between
 * loaded tasks are kept.
 */
#include "persistence/datenbank.h"
#include "persistence/vorgangszeile.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "core/anwendung.h"
#include "core/ganzzahlrechnung.h"
#include "core/id_tabelle.h"
#include "core/json.h"
#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"

namespace {

SQLite::Database verbinden() {
    // OPEN_CREATE makes the file when it does not exist yet.
    return SQLite::Database(DB_DATEI, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

// The resource names of the stored text "a, b, c" as a JSON array, trimmed,
// empty names dropped.
Json ressourcen_aus_text(std::string_view text) {
    // Splits exactly as ressourcen_aufteilen does, but collects the names into a JSON array.
    Json namen = Json::array();
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find(',', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        std::string name = trimmen(text.substr(anfang, ende - anfang));
        if (!name.empty()) namen.push_back(std::move(name));
        anfang = ende + 1;
    }
    return namen;
}

std::int64_t spalte_als_ganzzahl(const SQLite::Column& spalte) {
    // Values written by another tool go through the whole-number conversion.
    if (spalte.isInteger()) return spalte.getInt64();
    // A float, a NULL or a text goes through ganzzahl, so its rules decide what such a value
    // becomes and whether the load fails.
    if (spalte.isFloat()) return ganzzahl(Json(spalte.getDouble()));
    if (spalte.isNull()) return ganzzahl(Json(nullptr));
    return ganzzahl(Json(spalte.getString()));
}

}  // namespace

void datenbank_initialisieren() {
    SQLite::Database db = verbinden();
    // An SQLiteCpp transaction rolls back when it is destroyed uncommitted, so the schema steps
    // take effect together or not at all.
    SQLite::Transaction transaktion(db);
    db.exec(
        "CREATE TABLE IF NOT EXISTS vorgaenge ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " name TEXT NOT NULL,"
        " start INTEGER NOT NULL,"
        " dauer INTEGER NOT NULL,"
        " fertigstellung INTEGER NOT NULL DEFAULT 0,"
        " ressourcen TEXT NOT NULL)");
    bool hat_fertigstellung = false;
    // Column 1 of table_info is the column name. A table made without fertigstellung gets it
    // added, with 0 for existing rows.
    SQLite::Statement spalten(db, "PRAGMA table_info(vorgaenge)");
    while (spalten.executeStep())
        if (spalten.getColumn(1).getString() == "fertigstellung") hat_fertigstellung = true;
    if (!hat_fertigstellung)
        db.exec("ALTER TABLE vorgaenge ADD COLUMN fertigstellung INTEGER NOT NULL DEFAULT 0");
    db.exec(
        "CREATE TABLE IF NOT EXISTS abhaengigkeiten ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " vorgaenger_id INTEGER NOT NULL,"
        " nachfolger_id INTEGER NOT NULL)");
    transaktion.commit();
}

void vorgaenge_aus_db_laden(Projekt& projekt) {
    // The new list is built completely before it replaces the old one, so a
    // row that does not convert leaves the tasks in memory as they were.
    std::vector<Vorgangssatz> neu;
    {
        SQLite::Database db = verbinden();
        SQLite::Transaction transaktion(db);
        // The load order is start, dauer, name, not insertion or id order, so the in-memory list
        // follows that order after loading.
        SQLite::Statement abfrage(db,
                                  "SELECT id, name, start, dauer, fertigstellung, ressourcen "
                                  "FROM vorgaenge ORDER BY start, dauer, name");
        while (abfrage.executeStep()) {
            // The keys in the order of a stored task.
            using S = Vorgangsschluessel;
            Vorgangssatz v;
            v.setzen(S::id, spalte_als_ganzzahl(abfrage.getColumn(0)));
            v.setzen(S::name, abfrage.getColumn(1).getString());
            // Start and duration must pass planwert_pruefen, while the percentage is clamped
            // instead of rejected: 150 is stored in memory as 100.
            v.setzen(S::start, planwert_pruefen(spalte_als_ganzzahl(abfrage.getColumn(2))));
            v.setzen(S::dauer, planwert_pruefen(spalte_als_ganzzahl(abfrage.getColumn(3))));
            v.setzen(S::fertigstellung, std::clamp<std::int64_t>(spalte_als_ganzzahl(abfrage.getColumn(4)), 0, 100));
            // The text is read before its length, as SQLite asks.
            const SQLite::Column ressourcen = abfrage.getColumn(5);
            const char* text = ressourcen.getText();
            v.setzen(S::ressourcen,
                     ressourcen_aus_text(std::string_view(text, static_cast<std::size_t>(ressourcen.getBytes()))));
            neu.push_back(std::move(v));
        }
        transaktion.commit();
    }
    // An empty table does not clear the tasks in memory: they are written out instead, and tasks
    // without id get one.
    if (neu.empty()) {
        vorgaenge_in_db_speichern(projekt);
        return;
    }
    projekt.vorgaenge = std::move(neu);
}

void vorgaenge_in_db_speichern(Projekt& projekt) {
    std::vector<std::pair<std::size_t, std::int64_t>> neue_ids;  // list position, new id
    {
        SQLite::Database db = verbinden();
        SQLite::Transaction transaktion(db);

        std::unordered_set<std::int64_t> aktuelle_ids;
        for (const Vorgangssatz& v : projekt.vorgaenge)
            if (Id id = get_vorgang_id(v)) aktuelle_ids.insert(*id);
        std::vector<std::int64_t> geloeschte_ids;
        SQLite::Statement ids(db, "SELECT id FROM vorgaenge");
        while (ids.executeStep()) {
            // Rows with a non-integer id are never deleted by a save.
            if (!ids.getColumn(0).isInteger()) continue;
            std::int64_t id = ids.getColumn(0).getInt64();
            if (!aktuelle_ids.count(id)) geloeschte_ids.push_back(id);
        }
        SQLite::Statement loesche_links(db, "DELETE FROM abhaengigkeiten WHERE vorgaenger_id = ? OR nachfolger_id = ?");
        SQLite::Statement loesche_vorgang(db, "DELETE FROM vorgaenge WHERE id = ?");
        // Each removed task loses its links first, so no stored link keeps pointing at its id.
        for (std::int64_t id : geloeschte_ids) {
            loesche_links.bind(1, static_cast<std::int64_t>(id));
            loesche_links.bind(2, static_cast<std::int64_t>(id));
            loesche_links.exec();
            loesche_links.reset();
            loesche_vorgang.bind(1, static_cast<std::int64_t>(id));
            loesche_vorgang.exec();
            loesche_vorgang.reset();
        }

        // The statements are prepared once and reused: bind, exec, then reset before the next
        // task. The five task fields start at parameter 1, and the id goes to 6.
        SQLite::Statement einfuegen(db,
                                    "INSERT INTO vorgaenge (name, start, dauer, fertigstellung, ressourcen) "
                                    "VALUES (?, ?, ?, ?, ?)");
        SQLite::Statement einfuegen_mit_id(db,
                                           "INSERT INTO vorgaenge (name, start, dauer, fertigstellung, ressourcen, id) "
                                           "VALUES (?, ?, ?, ?, ?, ?)");
        SQLite::Statement aendern(db,
                                  "UPDATE vorgaenge SET name = ?, start = ?, dauer = ?, fertigstellung = ?, "
                                  "ressourcen = ? WHERE id = ?");
        for (std::size_t i = 0; i < projekt.vorgaenge.size(); ++i) {
            const Vorgangssatz& v = projekt.vorgaenge[i];
            Id id = get_vorgang_id(v);
            if (!id) {
                vorgang_binden(einfuegen, 1, v);
                einfuegen.exec();
                einfuegen.reset();
                // The new row id is taken right after the insert and applied only after commit.
                neue_ids.emplace_back(i, db.getLastInsertRowid());
                continue;
            }
            vorgang_binden(aendern, 1, v);
            aendern.bind(6, static_cast<std::int64_t>(*id));
            // exec returns the number of changed rows, so 0 means no row holds this id.
            int geaendert = aendern.exec();
            aendern.reset();
            if (geaendert == 0) {
                // The row is gone (another program, or an earlier save that was
                // rolled back): store the task again under its id rather than
                // lose it at the next load.
                vorgang_binden(einfuegen_mit_id, 1, v);
                einfuegen_mit_id.bind(6, static_cast<std::int64_t>(*id));
                einfuegen_mit_id.exec();
                einfuegen_mit_id.reset();
            }
        }
        transaktion.commit();
    }
    // The ids go into memory only after the commit succeeded. A failed save leaves the tasks
    // without ids, matching the rolled-back file.
    for (const auto& [position, id] : neue_ids) projekt.vorgaenge[position].setzen(Vorgangsschluessel::id, id);
    // The changed flag is cleared only when every write was committed.
    projekt.datei_geaendert = false;
}

void abhaengigkeiten_aus_db_laden(Projekt& projekt) {
    // The tables are made first, so reading links from a new file finds an empty table.
    datenbank_initialisieren();
    std::vector<std::int64_t> ids;
    ids.reserve(projekt.vorgaenge.size());
    for (const Vorgangssatz& v : projekt.vorgaenge)
        if (Id id = get_vorgang_id(v)) ids.push_back(*id);
    // Only ids of tasks already in memory are valid, so tasks must be loaded before links; links
    // to any other id are dropped here.
    const IdTabelle gueltige_ids(ids);
    std::vector<Abhaengigkeitssatz> neu;
    {
        SQLite::Database db = verbinden();
        SQLite::Transaction transaktion(db);
        SQLite::Statement abfrage(db, "SELECT vorgaenger_id, nachfolger_id FROM abhaengigkeiten");
        while (abfrage.executeStep()) {
            const SQLite::Column vor = abfrage.getColumn(0);
            const SQLite::Column nach = abfrage.getColumn(1);
            // A link whose ends are not stored as integers is skipped.
            if (!vor.isInteger() || !nach.isInteger()) continue;
            std::int64_t v = vor.getInt64(), n = nach.getInt64();
            if (!gueltige_ids.finden(v) || !gueltige_ids.finden(n)) continue;
            neu.push_back(neue_abhaengigkeit(v, n));
        }
        transaktion.commit();
    }
    projekt.abhaengigkeiten = std::move(neu);
}

void abhaengigkeiten_in_db_speichern(const Projekt& projekt) {
    SQLite::Database db = verbinden();
    SQLite::Transaction transaktion(db);
    // Deleting and reinserting in one transaction replaces the links either completely or not at
    // all; a link missing either id is not stored.
    db.exec("DELETE FROM abhaengigkeiten");
    SQLite::Statement einfuegen(db, "INSERT INTO abhaengigkeiten (vorgaenger_id, nachfolger_id) VALUES (?, ?)");
    for (const Abhaengigkeitssatz& a : projekt.abhaengigkeiten) {
        auto ids = get_abhaengigkeit_ids(a);
        if (!ids) continue;
        einfuegen.bind(1, static_cast<std::int64_t>(ids->first));
        einfuegen.bind(2, static_cast<std::int64_t>(ids->second));
        einfuegen.exec();
        einfuegen.reset();
    }
    transaktion.commit();
}
