#!/usr/bin/env bash
# Builds the libFuzzer target of the project file reader with clang in
# build-fuzz/ and runs it for 60 seconds on a temporary copy of the seed
# corpus (fuzz/korpus/). Fails on any crash, leak, timeout or sanitizer
# report; the input that caused it is kept in build-fuzz/funde/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAKTORA_FUZZ=ON
cmake --build build-fuzz --target projektdatei_fuzz

korpus="$(mktemp -d)"
protokoll="$(mktemp)"
trap 'rm -rf "$korpus" "$protokoll"' EXIT
cp fuzz/korpus/* "$korpus"/
mkdir -p build-fuzz/funde

status=0
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  build-fuzz/projektdatei_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
    -dict=fuzz/projektdatei.dict -print_final_stats=1 -artifact_prefix=build-fuzz/funde/ "$korpus" >"$protokoll" 2>&1 || status=$?

laeufe="$(sed -n 's/^stat::number_of_executed_units: *//p' "$protokoll" | tail -n 1)"
if [ -z "$laeufe" ]; then
  laeufe="$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$protokoll" | tail -n 1)"
fi
echo "Fuzzing projektdatei_fuzz: ${laeufe:-0} Läufe in 60 s"

if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|Befund:' "$protokoll"; then
  tail -n 60 "$protokoll" >&2
  echo "Fuzzing fand einen Fehler (Status $status); Eingaben in build-fuzz/funde/" >&2
  exit 1
fi
