#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite twice: once as built
# for use, once under AddressSanitizer and UndefinedBehaviorSanitizer; then runs the fuzz targets,
# the whole-file target with its byte-identical second write.
set -euo pipefail
cd "$(dirname "$0")/.."
# clang builds the fuzz targets that end the run.
LINTEL_WITH_CLANG=1 bash tools/install-deps.sh

jobs="$(nproc)"
configure() {  # <build folder> <extra cmake arguments...>
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja -DLINTEL_WERROR=ON "$@" >/dev/null
}

# The release tree is the one tools/run-example.sh builds.
source tools/release-tree.sh
configure build/release "${release_tree_args[@]}"
# The build as made for use prints no warning, not even one that does not fail it.
cmake --build build/release -j "$jobs" 2>&1 | tee build/release-build.log
if grep -qE "^[^ ]+:[0-9]+:[0-9]+: warning:" build/release-build.log; then
    echo "the release build printed warnings (build/release-build.log)" >&2
    exit 1
fi
ctest --test-dir build/release --output-on-failure -j "$jobs"

# The sanitizer tree is a debug build with line tables for the reports' stack traces (-g1), far
# cheaper to compile and link than full debug information. It is optimised lightly (-O1), as the
# sanitizers are meant to run: its objects come out a quarter smaller than unoptimised ones, and
# the runs of the host that most tests spawn take far less time, with the same checks made.
configure build/asan -DCMAKE_BUILD_TYPE=Debug -DLINTEL_SANITIZE=ON -DLINTEL_BUILD_BENCH=OFF \
    "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure -j "$jobs"

# The fuzz step is part of every run: a missing fuzz script fails it like a failing test.
if [[ ! -x fuzz/run-fuzzers.sh ]]; then
    echo "fuzz/run-fuzzers.sh is missing or not executable" >&2
    exit 1
fi
LINTEL_FUZZ_ROUNDTRIP=1 fuzz/run-fuzzers.sh
echo "all tests passed"
