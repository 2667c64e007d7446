#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in BUILD_DIR and runs each for
# SECONDS (default 30), one after the other, on a scratch copy of its seed
# corpus, so nothing new is written into the repository. Fails on the first
# crash, sanitizer report or broken invariant, and tells where the input is.
#
#   fuzz/run-fuzzers.sh BUILD_DIR [SECONDS]
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 BUILD_DIR [SECONDS]" >&2
  exit 2
fi
build=$1
seconds=${2:-30}
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
targets=(tables_fuzzer cli_fuzzer search_fuzzer symbol_fuzzer progression_fuzzer song_fuzzer)

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DTAVRIN_BUILD_FUZZERS=ON -DTAVRIN_BUILD_GUI=OFF -DTAVRIN_BUILD_TESTS=OFF \
  -DTAVRIN_BUILD_BENCHMARKS=OFF -DTAVRIN_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavrin-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "${targets[@]}"; do
  corpus=$scratch/$target/corpus
  artifacts=$scratch/$target/artifacts
  mkdir -p "$corpus" "$artifacts"
  cp -r "$source_dir/fuzz/corpus/${target%_fuzzer}/." "$corpus"
  echo "== $target: ${seconds}s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" \
        >"$scratch/$target/log" 2>&1; then
    tail -n 60 "$scratch/$target/log" >&2
    kept=$build/fuzz-failures/$target
    mkdir -p "$kept"
    cp "$artifacts"/* "$kept"/ 2>/dev/null || true
    echo "$target FAILED; the input is kept in $kept (replay: $build/fuzz/$target FILE)" >&2
    status=1
    break
  fi
  grep -E '^Done|stat::number_of_executed_units|stat::peak_rss_mb' "$scratch/$target/log" || true
done
exit $status
