#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in BUILD_DIR and runs each for
# SECONDS (default 30) on a scratch copy of its seed corpus, so nothing new is
# written into the repository. As many run at once as there are cores, each a
# single process, so every target still gets its SECONDS of one core. Fails on
# any crash, sanitizer report or broken invariant, and tells where the input is.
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
run_one() {
  local target=$1
  local corpus=$scratch/$target/corpus artifacts=$scratch/$target/artifacts
  mkdir -p "$corpus" "$artifacts"
  cp -r "$source_dir/fuzz/corpus/${target%_fuzzer}/." "$corpus"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$scratch/$target/log" 2>&1
}

report() {
  local target=$1 result=$2
  echo "== $target: ${seconds}s"
  if [[ $result -ne 0 ]]; then
    tail -n 60 "$scratch/$target/log" >&2
    local kept=$build/fuzz-failures/$target
    mkdir -p "$kept"
    cp "$scratch/$target/artifacts"/* "$kept"/ 2>/dev/null || true
    echo "$target FAILED; the input is kept in $kept (replay: $build/fuzz/$target FILE)" >&2
    return 1
  fi
  grep -E '^Done|stat::number_of_executed_units|stat::peak_rss_mb' "$scratch/$target/log" || true
}

at_once=$(nproc)
status=0
for ((first = 0; first < ${#targets[@]}; first += at_once)); do
  batch=("${targets[@]:first:at_once}")
  pids=()
  for target in "${batch[@]}"; do
    run_one "$target" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    result=0
    wait "${pids[$i]}" || result=$?
    report "${batch[$i]}" "$result" || status=1
  done
  [[ $status -eq 0 ]] || break
done
exit $status
