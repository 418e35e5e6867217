#!/usr/bin/env bash
# Measures the start with a generated taktora.db of 10,000 tasks / 20,000
# links and of 100,000 / 200,000 (time until the main window is shown, peak
# resident memory), the network plan and the list refresh. Each figure is the
# median of several runs, each run in its own process so that the peak memory
# of one measurement does not carry into the next.
# Usage: scripts/messen_start.sh [build directory] [runs]
set -euo pipefail
build="${1:-build-test}"
laeufe="${2:-5}"
bench="$build/taktora_bench"
[ -x "$bench" ] || { echo "Benchmark-Programm fehlt: $bench" >&2; exit 1; }
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

median() { sort -g | awk '{ w[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print w[(NR + 1) / 2]; else print (w[NR / 2] + w[NR / 2 + 1]) / 2 }'; }

# One run of a benchmark; prints "real_time_ms counter" for the named counter.
einmal() {
    "$bench" --benchmark_filter="^$1\$" --benchmark_format=csv --benchmark_min_time="${3:-0.5}" 2>/dev/null |
        awk -F, -v zaehler="$2" '{ gsub(/"/, "") }
            /^name,/ { for (i = 1; i <= NF; ++i) spalte[$i] = i; next }
            ("name" in spalte) { print $(spalte["real_time"]), ((zaehler in spalte) ? $(spalte[zaehler]) : "-") }'
}

messen() {  # name, benchmark, counter, min time
    local zeiten=() werte=()
    for _ in $(seq "$laeufe"); do
        read -r zeit wert < <(einmal "$2" "$3" "${4:-0.5}")
        zeiten+=("$zeit")
        werte+=("$wert")
    done
    printf '%-38s %10s ms' "$1" "$(printf '%s\n' "${zeiten[@]}" | median)"
    [ "$3" = "-" ] || printf '   %s %s' "$3" "$(printf '%s\n' "${werte[@]}" | median)"
    printf '\n'
}

messen "Start bis Fenster, 10.000"          "BM_start_bis_fenster_db/10000"  spitze_mb 1
messen "Start bis Fenster, 100.000"         "BM_start_bis_fenster_db/100000" spitze_mb 1
messen "Netzplan, 10.000"                   "BM_netzplan_berechnen/10000"    - 0.5
messen "Netzplan, 100.000"                  "BM_netzplan_berechnen/100000"   - 0.5
messen "Liste aktualisieren, 10.000"        "BM_liste_aktualisieren/0"       - 0.5
messen "Liste aktualisieren, 100.000"       "BM_liste_aktualisieren_gross"   - 0.5
