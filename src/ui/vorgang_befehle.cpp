// The input form and the task commands: add, update, delete, sort, and the
// predecessor selection.
#include "ui/taktora.h"

std::optional<Json> Taktora::eingaben_auslesen_und_pruefen() { return std::nullopt; }
void Taktora::eingabefelder_leeren() {}
void Taktora::vorgang_in_eingabe_laden() {}
std::optional<std::size_t> Taktora::geladener_vorgang_index() const { return ausgewaehlter_index; }
void Taktora::vorgang_hinzufuegen() {}
void Taktora::vorgang_aktualisieren() {}
void Taktora::vorgang_loeschen() {}
void Taktora::vorgaenge_sortieren() {}
void Taktora::vorgaenger_auswaehlen_dialog() {}
void Taktora::abhaengigkeiten_fuer_vorgang_setzen(std::optional<std::int64_t>, const std::vector<std::string>&) {}
