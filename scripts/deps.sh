#!/usr/bin/env bash
# Installs the Debian packages that Taktora needs to build, run and test,
# but only those that are missing. Uses sudo only when not running as root.
set -euo pipefail

pakete=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqcustomplot-dev
  libsqlite3-dev libsqlitecpp-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core qt6-translations-l10n
)
if [ "${1:-}" = "--test" ]; then
  pakete+=(clang libclang-rt-14-dev poppler-utils)
fi

fehlend=()
for p in "${pakete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    fehlend+=("$p")
  fi
done

if [ "${#fehlend[@]}" -gt 0 ]; then
  echo "Installiere fehlende Pakete: ${fehlend[*]}"
  als_root=()
  if [ "$(id -u)" -ne 0 ]; then
    als_root=(sudo)
  fi
  "${als_root[@]}" apt-get update
  "${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${fehlend[@]}"
fi
