#pragma once
// Program-wide constants and the two free functions of the application.
#include <string>
#include <utility>

// File name of the working database, in the current working directory.
inline constexpr const char* DB_DATEI = "taktora.db";

// (interne_version, externe_version)
std::pair<std::string, std::string> get_version();

// Absolute path of a file that comes with the program: the current working
// directory joined with `relative_path`. Nothing checks that the file exists.
std::string resource_path(const std::string& relative_path);

// The operating system's name as uname reports it ("Linux", "Darwin", ...).
std::string betriebssystem_name();

// Lets the allocator keep freed memory for reuse instead of handing every
// large block back to the system: the network plan of a large project
// allocates tens of megabytes per refresh, and fresh pages cost more than
// the computation on them. Called once at program start.
void speicher_einrichten();
