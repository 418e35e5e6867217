#pragma once
// Records (tasks, dependencies, baseline, snapshots) are JSON objects that keep
// the order of their keys, because the project file writes them as they are held.
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
