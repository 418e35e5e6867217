#!/usr/bin/env bash
# Open-ended fuzzing of the project file reader for developers, to run
# before closing a change that touches a reader:
#
#   scripts/fuzz_offen.sh [Sekunden] [Prozesse]
#
# (default 600 seconds, half of the processors). Random seeds, several
# processes working on one temporary copy of the corpus. Every finding is
# minimised and copied into fuzz/korpus/ as fund-<hash>.gantt, so that
# scripts/fuzz.sh (the test command) replays it from then on; fix the fault
# and commit the file. The raw findings stay in build-fuzz/funde/, the
# process logs in build-fuzz/offen/.
set -euo pipefail
cd "$(dirname "$0")/.."

dauer="${1:-600}"
prozesse="${2:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAKTORA_FUZZ=ON
cmake --build build-fuzz --target projektdatei_fuzz

wurzel="$(pwd)"
korpus="$(mktemp -d)"
trap 'rm -rf "$korpus"' EXIT
cp fuzz/korpus/* "$korpus"/
mkdir -p build-fuzz/funde build-fuzz/offen
rm -f build-fuzz/offen/fuzz-*.log
vorher="$(mktemp)"
ls build-fuzz/funde >"$vorher"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Each process keeps going after a finding (-fork would stop all of them);
# the run ends when the time is up.
(cd build-fuzz/offen &&
  "$wurzel"/build-fuzz/projektdatei_fuzz -jobs="$prozesse" -workers="$prozesse" -max_total_time="$dauer" \
    -timeout=10 -rss_limit_mb=2048 -dict="$wurzel"/fuzz/projektdatei.dict \
    -artifact_prefix="$wurzel"/build-fuzz/funde/ "$korpus" >/dev/null 2>&1) || true

funde=0
for fund in build-fuzz/funde/*; do
  [ -f "$fund" ] || continue
  name="$(basename "$fund")"
  case "$name" in minimiert-*) continue ;; esac
  grep -qxF "$name" "$vorher" && continue
  funde=$((funde + 1))
  klein="build-fuzz/funde/minimiert-$name"
  build-fuzz/projektdatei_fuzz -minimize_crash=1 -runs=20000 -timeout=10 -rss_limit_mb=2048 \
    -exact_artifact_path="$klein" "$fund" >/dev/null 2>&1 || true
  [ -s "$klein" ] || klein="$fund"
  ziel="fuzz/korpus/fund-$(sha1sum "$klein" | cut -c1-12).gantt"
  cp "$klein" "$ziel"
  echo "Fund $name -> $ziel"
done
rm -f "$vorher"

tail -n 3 build-fuzz/offen/fuzz-0.log 2>/dev/null || true
if [ "$funde" -gt 0 ]; then
  echo "$funde Fund(e) in fuzz/korpus/ abgelegt; Fehler beheben und die Dateien einchecken." >&2
  exit 1
fi
echo "Offenes Fuzzing ($dauer s, $prozesse Prozesse): nichts gefunden."
