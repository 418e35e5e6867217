#!/usr/bin/env bash
# Installs what is missing, builds Taktora and starts it from the repository
# root (so that assets/logo.png is found and taktora.db lives here).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAKTORA_TESTS=OFF
cmake --build build --target taktora
exec ./build/taktora
