#!/usr/bin/env bash
# Builds the libFuzzer target of the project file reader with clang in
# build-fuzz/ and runs it deterministically: a fixed seed and a fixed number
# of runs on a temporary copy of the corpus (fuzz/korpus/). Every corpus
# input runs first, so the corpus is also a regression test; the same commit
# gives the same verdict every time. Fails on any crash, leak, timeout or
# sanitizer report; the input that caused it is kept in build-fuzz/funde/.
# Open-ended fuzzing with a random seed: scripts/fuzz_offen.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# About a minute on an 8-core machine with other builds running.
SAAT=20261217
LAEUFE=600000
# The same seed gives the same runs only when nothing else varies from one
# process to the next: without address randomisation (libFuzzer counts the
# stack depth, which moves with it) and without the comparison and memmem
# hints (they record values that differ between processes).
ohne_zufall=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  ohne_zufall=(setarch "$(uname -m)" -R)
else
  echo "Hinweis: setarch -R nicht möglich; die Läufe können von Prozess zu Prozess abweichen." >&2
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAKTORA_FUZZ=ON
cmake --build build-fuzz --target projektdatei_fuzz

korpus="$(mktemp -d /tmp/taktora-korpus.XXXXXXXX)"
protokoll="$(mktemp)"
trap 'rm -rf "$korpus" "$protokoll"' EXIT
cp fuzz/korpus/* "$korpus"/
mkdir -p build-fuzz/funde

status=0
anfang=$SECONDS
# The stack depth also moves with what lies at the bottom of the stack: the
# environment and the program's path. The fuzzer therefore starts from
# inside build-fuzz with a fixed, minimal environment and paths of fixed
# length, wherever the checkout lies. -reload=0: no timed re-reading of the
# corpus folder, which made the runs depend on the machine's speed.
(cd build-fuzz && env -i PATH=/usr/bin:/bin \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "${ohne_zufall[@]}" ./projektdatei_fuzz -seed="$SAAT" -runs="$LAEUFE" -use_cmp=0 -use_memmem=0 \
    -timeout=10 -rss_limit_mb=2048 -reload=0 \
    -dict=../fuzz/projektdatei.dict -print_final_stats=1 -artifact_prefix=funde/ "$korpus") >"$protokoll" 2>&1 || status=$?

laeufe="$(sed -n 's/^stat::number_of_executed_units: *//p' "$protokoll" | tail -n 1)"
stand="$(grep -E "^#[0-9]+[[:space:]]+DONE" "$protokoll" | sed -E "s/.*(cov: [0-9]+ ft: [0-9]+ corp: [^ ]+).*/\1/" | tail -n 1)"
echo "Fuzzing projektdatei_fuzz: ${laeufe:-0} Läufe (Saat $SAAT) in $((SECONDS - anfang)) s; Stand: ${stand:-?}"

if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|Befund:' "$protokoll"; then
  tail -n 60 "$protokoll" >&2
  echo "Fuzzing fand einen Fehler (Status $status); Eingaben in build-fuzz/funde/" >&2
  exit 1
fi
