/*
 * Program version, resource paths, the system name and the allocator settings.
 */
#include "core/anwendung.h"

#include <QDir>

#include <malloc.h>
#include <sys/utsname.h>

#include "core/konvertierung.h"

std::pair<std::string, std::string> get_version() { return {"20260607.102b", "V2.102b"}; }

std::string resource_path(const std::string& relative_path) {
    return utf8(QDir(QDir::currentPath()).filePath(qs(relative_path)));
}

std::string betriebssystem_name() {
    struct utsname info {};
    if (uname(&info) != 0) return {};
    return info.sysname;
}

void speicher_einrichten() {
    // By glibc's rules, blocks under 32 MiB come from the heap, and the heap top is returned only
    // once 512 MiB of it is free.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}
