#!/usr/bin/env bash
# Peak resident memory and the first presented frame of windowed runs, for
# one or more builds of the game side by side. The runs alternate between the
# builds (A B A B ...), so a machine whose load changes meanwhile weighs on
# each build alike; each build's figures are printed as ranges (least, median,
# most) over its runs.
#
#   tools/startup-memory-ab.sh [--runs N] [--cold] [--frames N] EXE [EXE ...] [-- GAME ARGS]
#
# --runs N    runs of each build (default 5)
# --cold      every run starts with an empty music cache, so the pieces are
#             composed while the game plays (default: a warm cache for each
#             build, made once: builds whose music differs keep their own)
# --frames N  frames a run draws (default 900)
# LEX_MEMORY_CACHE: the folder of the builds' warm caches (default
# /tmp/lexidelve-memory-cache).
# Runs are offscreen at 1280x720 with two software-GL threads and a silent
# audio device: --new-run --seed 1 --frame-stats, then any GAME ARGS (for
# example --set render.dynamicResolution=false: the 3D view's size, and with
# it what the renderer holds, then no longer follows the machine's load).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5
cold=0
frames=900
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --cold) cold=1; shift ;;
        --frames) frames="$2"; shift 2 ;;
        *) break ;;
    esac
done
[[ $# -ge 1 ]] || { echo "usage: $0 [--runs N] [--cold] [--frames N] EXE [EXE ...]" >&2; exit 2; }
exes=()
while [[ $# -gt 0 && "$1" != "--" ]]; do exes+=("$1"); shift; done
[[ $# -gt 0 ]] && shift
extra=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run_env=(SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ALSOFT_DRIVERS=null)
game_args=(--new-run --seed 1 --frames "$frames" --width 1280 --height 720 --frame-stats ${extra[@]+"${extra[@]}"})

warm_root=${LEX_MEMORY_CACHE:-/tmp/lexidelve-memory-cache}
# One warm cache per build, named after the executable's path.
warm_dir() { echo "$warm_root/$(realpath "$1" | md5sum | cut -c1-12)"; }
if [[ $cold -eq 0 ]]; then
    for exe in "${exes[@]}"; do
        warm=$(warm_dir "$exe")
        cached() { find "$warm/lexidelve/Music" -name '*.wav' 2>/dev/null | wc -l; }
        [[ $(cached) -ge 10 ]] && continue
        echo "warming the music cache of $exe in $warm (once)..." >&2
        mkdir -p "$warm"
        env "${run_env[@]}" XDG_DATA_HOME="$warm" "$exe" --new-run --seed 1 --frames 1000000 >/dev/null 2>&1 &
        warmer=$!
        until [[ $(cached) -ge 10 ]]; do
            kill -0 "$warmer" 2>/dev/null || { echo "the game stopped before the cache was warm" >&2; exit 1; }
            sleep 1
        done
        kill "$warmer" 2>/dev/null || true
        wait "$warmer" 2>/dev/null || true
    done
fi

for ((r = 0; r < runs; ++r)); do
    for i in "${!exes[@]}"; do
        data=$(warm_dir "${exes[$i]}")
        if [[ $cold -eq 1 ]]; then
            data="$work/cold"
            rm -rf "$data"
            mkdir -p "$data"
        fi
        env "${run_env[@]}" XDG_DATA_HOME="$data" /usr/bin/time -f 'peak_kb %M' -o "$work/time" \
            "${exes[$i]}" "${game_args[@]}" >"$work/out" 2>&1 || true
        peak=$(awk '/^peak_kb/ {printf "%.1f", $2 / 1024}' "$work/time")
        first=$(grep -o '"first_frame_ms":[0-9.]*' "$work/out" | tail -1 | cut -d: -f2)
        echo "$peak ${first:-nan}" >>"$work/build$i"
    done
done

# Least, median and most of one column of a build's runs.
spread() { cut -d' ' -f"$2" "$1" | sort -n | awk '{v[NR] = $1} END {printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR]}'; }
echo "$([[ $cold -eq 1 ]] && echo cold || echo warm) music cache, $runs runs each (least / median / most)"
for i in "${!exes[@]}"; do
    echo "${exes[$i]}"
    echo "    peak RSS MB:     $(spread "$work/build$i" 1)"
    echo "    first frame ms:  $(spread "$work/build$i" 2)"
done
