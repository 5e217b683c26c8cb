#!/usr/bin/env bash
# Builds the saved-run reader's libFuzzer target with clang (AddressSanitizer
# and UndefinedBehaviorSanitizer) and fuzzes it for a bounded time.
#   tools/fuzz/run-fuzz.sh [SECONDS]     default 60
# Exits non-zero on a crash, a leak, an input slower than 10 s, or a record
# that does not read back the same after saving; the failing input is left in
# build-fuzz/ (replay: build-fuzz/FileDataHandlerFuzz build-fuzz/crash-...).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "run-fuzz.sh needs clang with libFuzzer: apt-get install -y clang libclang-rt-14-dev" >&2
  exit 2
fi

out=build-fuzz
mkdir -p "$out"
sources=(
  tools/fuzz/FileDataHandlerFuzz.cpp
  persistence/FileDataHandler.cpp persistence/GameDataJson.cpp persistence/Utf16.cpp
  engine/platform/Config.cpp engine/platform/Files.cpp engine/platform/Json.cpp engine/core/Log.cpp
)
clang++ -std=c++20 -g -O1 -Wall -Wextra -I. \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
  "${sources[@]}" -lfmt -o "$out/FileDataHandlerFuzz"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/files"
export LEX_FUZZ_DIR="$work/files" LEX_FUZZ_SEEDS="$work/corpus"
export ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1"
# The reader logs every refused file; close_fd_mask=2 silences that, while
# libFuzzer and the sanitizers still report on their own channel.
"$out/FileDataHandlerFuzz" "$work/corpus" \
  -dict=tools/fuzz/savedrun.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=16384 -close_fd_mask=2 -artifact_prefix="$out/" -print_final_stats=1
