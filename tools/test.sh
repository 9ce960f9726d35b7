#!/usr/bin/env bash
# Builds Pictavo and runs every test: once built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then in a plain build. Where clang is present, every fuzz target then runs for a short while (30 s each,
# all at once) while the plain build is made. The output ends with ctest's summary of the plain run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs="$(nproc)"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPICTAVO_SANITIZE=ON -DPICTAVO_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs")

unset ASAN_OPTIONS UBSAN_OPTIONS
fuzz_pid=""
if command -v clang++ >/dev/null; then
  mkdir -p build-fuzz
  tools/fuzz.sh 30 >build-fuzz/fuzz.log 2>&1 &
  fuzz_pid=$!
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
if [ -n "$fuzz_pid" ]; then
  fuzz_status=0
  wait "$fuzz_pid" || fuzz_status=$?
  grep '^fuzz ' build-fuzz/fuzz.log || tail -n 20 build-fuzz/fuzz.log
  [ "$fuzz_status" -eq 0 ] || { echo "A fuzz target found a fault: see build-fuzz/fuzz-*.log" >&2; exit 1; }
fi
cd build && ctest --output-on-failure -j"$jobs"
