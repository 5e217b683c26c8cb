#!/usr/bin/env bash
# Fuzzes the saved-run reader (FileDataHandlerFuzz, built by CMake into the
# build folder as the target fuzz_saved_run_reader) from the committed corpus.
#   tools/fuzz/run-fuzz.sh FUZZER --runs N [--seed S]       a fixed run (the ctest test)
#   tools/fuzz/run-fuzz.sh FUZZER --seconds T [--seed S]    a longer, timed search
#   tools/fuzz/run-fuzz.sh FUZZER --seeds                   writes fresh seed files into the corpus
# Options after "--" go to libFuzzer unchanged. New inputs found go to a
# scratch folder (or the one named by --keep DIR); the committed corpus is
# only read. Exits non-zero on a crash, a leak, an input slower than 10 s, or
# a record that does not read back the same after saving; the failing input is
# left beside FUZZER (replay: FUZZER FILE).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
corpus="$here/corpus"

if [[ $# -lt 1 || ! -x "$1" ]]; then
  echo "usage: $0 FUZZER (--runs N | --seconds T | --seeds) [--seed S] [--keep DIR] [-- libFuzzer options]" >&2
  echo "FUZZER is built by: cmake --build BUILD --target fuzz_saved_run_reader (BUILD/tools/fuzz/FileDataHandlerFuzz)" >&2
  exit 2
fi
fuzzer="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
limit=() seed=0 keep="" seeds=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --keep) keep="$(realpath -m "$2")"; shift 2 ;;
    --seeds) seeds=1; shift ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files" "$work/found"
# The reader's folder is named relative to the scratch folder, so the paths it
# reads and logs are the same on every run: with a fixed seed the runs repeat.
cd "$work"
export LEX_FUZZ_DIR=files
export ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1"

if [[ $seeds -eq 1 ]]; then
  LEX_FUZZ_SEEDS="$corpus" "$fuzzer" -runs=0 "$work/found" >/dev/null 2>&1
  echo "seed files written to $corpus"
  exit 0
fi
if [[ ${#limit[@]} -eq 0 ]]; then
  echo "give --runs N or --seconds T" >&2
  exit 2
fi
found="${keep:-$work/found}"
mkdir -p "$found"
# The reader logs every refused file; close_fd_mask=2 silences that, while
# libFuzzer and the sanitizers still report on their own channel.
"$fuzzer" "$found" "$corpus" "${limit[@]}" -seed="$seed" \
  -dict="$here/savedrun.dict" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -close_fd_mask=2 -artifact_prefix="$(dirname "$fuzzer")/" -print_final_stats=1 "$@"
