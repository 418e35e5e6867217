#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks)
# and runs every test. Fails when any build step or test fails.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh --test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAKTORA_TESTS=ON
cmake --build build-test
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
# The project file reader under libFuzzer with sanitizers, 60 seconds.
bash scripts/fuzz.sh
