#pragma once
// Records (tasks, dependencies, baseline, snapshots) are JSON objects that keep
// the order of their keys, because the project file writes them as they are held.
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// Appends a member to a JSON object without the linear search for an equal
// key that ordered_json does on every insertion; the caller guarantees that
// the key is new. Keeps building large objects (baselines of many tasks)
// linear.
inline void json_anhaengen_neu(Json& objekt, std::string schluessel, Json wert) {
    auto& mitglieder = objekt.get_ref<Json::object_t&>();
    using Basis = std::vector<std::pair<const std::string, Json>>;
    static_cast<Basis&>(mitglieder).emplace_back(std::move(schluessel), std::move(wert));
}
