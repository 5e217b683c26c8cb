#!/usr/bin/env bash
# What a windowed run holds in memory at its peak: runs the game, samples its
# resident set a few times a second, keeps the mappings of the highest sample
# and prints them grouped (each shared library, the heap, anonymous memory,
# other files), with the peak that /usr/bin/time saw.
#
#   tools/memory-report.sh [--cold] [--exe PATH] [-- game arguments]
#
# --cold   start with an empty music cache, so the pieces are composed while
#          the game runs (the default reuses the build's cache, warmed on first use)
# Default game arguments: --new-run --seed 3 --frames 900 at 1280x720.
# The run is offscreen with two software-GL threads and a silent audio device.
set -euo pipefail
cd "$(dirname "$0")/.."

exe=build-rel/lexidelve
cold=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --cold) cold=1; shift ;;
        --exe) exe="$2"; shift 2 ;;
        --) shift; break ;;
        *) break ;;
    esac
done
args=("$@")
[[ ${#args[@]} -eq 0 ]] && args=(--new-run --seed 3 --frames 900 --width 1280 --height 720)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A warm cache per build (named after the executable's path): a build whose
# music differs drops the other's files.
# LEX_MEMORY_CACHE names the folder of these caches, as for startup-memory-ab.sh.
warm=${LEX_MEMORY_CACHE:-/tmp/lexidelve-memory-cache}/$(realpath "$exe" | md5sum | cut -c1-12)
if [[ $cold -eq 1 ]]; then
    data="$work/data"
else
    data="$warm"
    if [[ ! -d "$data/lexidelve/Music" ]] || [[ $(find "$data/lexidelve/Music" -name '*.wav' | wc -l) -lt 10 ]]; then
        echo "warming the music cache in $data (once)..." >&2
        mkdir -p "$data"
        # The library composes in the background while a run plays; play on until all ten are cached.
        XDG_DATA_HOME="$data" SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ALSOFT_DRIVERS=null \
            "$exe" --new-run --seed 3 --frames 1000000 >/dev/null 2>&1 &
        warmer=$!
        until [[ $(find "$data/lexidelve/Music" -name '*.wav' 2>/dev/null | wc -l) -ge 10 ]]; do
            kill -0 "$warmer" 2>/dev/null || { echo "the game stopped before the cache was warm" >&2; exit 1; }
            sleep 1
        done
        kill "$warmer" 2>/dev/null || true
        wait "$warmer" 2>/dev/null || true
    fi
fi

XDG_DATA_HOME="$data" SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ALSOFT_DRIVERS=null \
    /usr/bin/time -v -o "$work/time" "$exe" "${args[@]}" >"$work/out" 2>&1 &
timer=$!
# The game is the time command's child.
game=""
for _ in $(seq 100); do
    game=$(pgrep -P "$timer" | head -1 || true)
    [[ -n "$game" ]] && break
    sleep 0.02
done
peak=0
while [[ -n "$game" ]] && kill -0 "$game" 2>/dev/null; do
    rss=$(awk '/^Rss:/ {print $2}' "/proc/$game/smaps_rollup" 2>/dev/null || echo 0)
    if [[ -n "$rss" && "$rss" -gt "$peak" ]]; then
        peak=$rss
        cp "/proc/$game/smaps" "$work/peak.smaps" 2>/dev/null || true
    fi
    sleep 0.1
done
wait "$timer" || true

echo "peak (time -v): $(awk -F': ' '/Maximum resident/ {printf "%.1f MB", $2 / 1024}' "$work/time")"
echo "peak sampled:   $(awk -v k="$peak" 'BEGIN {printf "%.1f MB", k / 1024}')"
[[ -f "$work/peak.smaps" ]] || exit 0
# Group the sampled peak's mappings: a header line starts each mapping, its Rss line follows.
awk '
    /^[0-9a-f]+-[0-9a-f]+ / {
        name = ($6 == "") ? "[anonymous]" : $6
        for (i = 7; i <= NF; ++i) name = name " " $i
        if (name ~ /\.so/) { n = split(name, p, "/"); name = p[n] }
        next
    }
    /^Rss:/ { rss[name] += $2 }
    END {
        for (n in rss) if (rss[n] >= 512) printf "%8.1f MB  %s\n", rss[n] / 1024, n
        for (n in rss) {
            if (n ~ /\.so/) libs += rss[n]
            total += rss[n]
        }
        printf "%8.1f MB  (all shared libraries)\n%8.1f MB  (total)\n", libs / 1024, total / 1024
    }' "$work/peak.smaps" | sort -rn
