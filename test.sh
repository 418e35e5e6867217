#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks)
# and runs every test, builds everything once more with clang and runs the
# tests there, then runs the tests once more built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then fuzzes the project file reader
# deterministically. Fails when any build step or test fails.
set -euo pipefail
cd "$(dirname "$0")"
anfang=$SECONDS
bash scripts/deps.sh --test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAKTORA_TESTS=ON
cmake --build build-test
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")

# Everything once more with clang, in a build folder of its own, so that the
# code keeps building with both compilers. Without optimisation and debug
# information, which keeps the build short; the tests take seconds and run
# here too, with the assertions of a debug build.
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DTAKTORA_TESTS=ON \
  -DCMAKE_CXX_COMPILER=clang++
cmake --build build-clang
(cd build-clang && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build folder of their own and without the benchmarks. Any report, leaks
# included, fails the run.
SANITIZER="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAKTORA_TESTS=ON -DTAKTORA_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS="$SANITIZER" \
  -DCMAKE_EXE_LINKER_FLAGS="$SANITIZER"
cmake --build build-asan
(cd build-asan && QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --output-on-failure -j "$(nproc)")

# The project file reader under libFuzzer with sanitizers, fixed seed and runs.
bash scripts/fuzz.sh
echo "test.sh: alles grün in $((SECONDS - anfang)) s"
