#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz/fuzz_<name>.cpp) with libFuzzer, all at once, one process each.
#   tools/fuzz.sh [SECONDS] [NAME...]     SECONDS per target (default 600); NAMEs: only these targets
# Needs clang. Builds the targets in build-fuzz (AddressSanitizer, UndefinedBehaviorSanitizer). Each run
# starts from the target's seeds and regressions and grows a working corpus in build-fuzz/fuzz-corpus/NAME
# (the seeds in the tree are never changed). An input that crashes, leaks memory, runs out of the memory
# cap or the per-input time limit is kept in build-fuzz/fuzz-artifacts/NAME: copy it into
# tests/fuzz/regressions/NAME/ so that every test run replays it. Prints the executions each target
# reached; exits non-zero when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-600}"
shift || true
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing; tools/install-deps.sh installs it" >&2
  exit 1
fi

export CC=clang CXX=clang++
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTAVO_FUZZ=ON -DPICTAVO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in tests/fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    names+=("${name#fuzz_}")
  done
fi

# A small quarantine: freed pictures held back by AddressSanitizer would count against the memory cap.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# Limits like those of libjpeg-turbo's own fuzz targets: a memory cap and a time limit for each input.
limits=(-rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 -max_len=65536)

pids=()
for name in "${names[@]}"; do
  corpus="build-fuzz/fuzz-corpus/$name"
  artifacts="build-fuzz/fuzz-artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  dict=()
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  seeds=()
  for folder in "tests/fuzz/corpus/$name" "tests/fuzz/regressions/$name"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  build-fuzz/tests/fuzz/"fuzz_$name" "${limits[@]}" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" >"build-fuzz/fuzz-$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!names[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then result="ok"; else result="FAULT (see build-fuzz/fuzz-$name.log)"; failed=1; fi
  log="build-fuzz/fuzz-$name.log"
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  # The last status line tells how far a run that stopped early came: "#RUNS ... exec/s: N ... ".
  [ -n "$runs" ] || runs="$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#' || true)"
  elapsed="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || true)"
  echo "fuzz $name: ${runs:-?} executions in ${elapsed:-less than $seconds} s: $result"
done
exit $failed
