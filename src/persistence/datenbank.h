#pragma once
// The working database taktora.db: tasks and dependencies between runs.
// Every operation opens its own connection, runs in one transaction and
// passes its errors (SQLite's text) to the caller.
struct Projekt;

// Creates the tables when missing and adds the completion column to an
// older task table.
void datenbank_initialisieren();
// Replaces the tasks by the table's rows (ordered by start, duration, name);
// an empty table is filled from the tasks in memory instead.
void vorgaenge_aus_db_laden(Projekt& projekt);
// Makes the table equal to the tasks in memory; new ids are written into
// the records once the transaction has committed. Clears datei_geaendert.
void vorgaenge_in_db_speichern(Projekt& projekt);
// Replaces the dependencies by the stored links between loaded tasks.
void abhaengigkeiten_aus_db_laden(Projekt& projekt);
// Replaces all stored links by the dependencies in memory.
void abhaengigkeiten_in_db_speichern(const Projekt& projekt);
