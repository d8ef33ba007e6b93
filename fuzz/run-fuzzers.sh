#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (warnings as errors) and runs each for a bounded time
# from the test fixtures.
# LINTEL_FUZZ_SECONDS sets the time per target (default 45), LINTEL_FUZZ_OPEN_SECONDS that of the
# whole open road through the add-on on the stand-in host (default 30) and LINTEL_FUZZ_ROADS_SECONDS
# that of the roads after an open on the same host (default 30); a crash, hang, leak or sanitizer
# finding stops the run with a failure and leaves the input in findings/ of the build folder
# (LINTEL_FUZZ_BUILD, default build/fuzz).
# The open road also stops on a written file that reads with an error or warning its source did
# not have at the same record and attribute, or with any at a record the save made, or whose
# header reads otherwise than that of a clean source saved under the same name.
# LINTEL_FUZZ_ROUNDTRIP=1 makes the whole-file target also require that its written file, read and
# written again, gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${LINTEL_FUZZ_SECONDS:-45}"
build="${LINTEL_FUZZ_BUILD:-build/fuzz}"
# Line tables (-g1) are all the reports need for their stack traces. The sources are compiled in
# batches, as in the other trees; a finding's stack still names each function's own file and line.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DLINTEL_WERROR=ON -DLINTEL_BUILD_FUZZ=ON -DLINTEL_BUILD_TESTS=OFF -DLINTEL_BUILD_BENCH=OFF \
    >/dev/null
# As the release tree, the build prints no warning, not even one that does not fail it.
cmake --build "$build" -j "$(nproc)" --target fuzz_parser fuzz_file fuzz_open fuzz_roads 2>&1 |
    tee "$build/build.log"
if grep -qE "^[^ ]+:[0-9]+:[0-9]+: warning:" "$build/build.log"; then
    echo "the fuzz build printed warnings ($build/build.log)" >&2
    exit 1
fi

# The seeds: every exchange file among the test fixtures and the example.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/findings"
find tests -path '*/fixtures/*' -name '*.ifc' -exec cp {} "$seeds/" \;
cp examples/*.ifc "$seeds/"
# The roads after an open cost several saves a run: their seeds are the files of the folders
# whose tests take those roads (the exchange, the design grids, the tool's runs) and the example.
# They take the exchange-file tokens and the directives of their prelude.
roads_seeds="$build/seeds-roads"
rm -rf "$roads_seeds"
mkdir -p "$roads_seeds"
find tests/exchange tests/grids tests/tools -path '*/fixtures/*' -name '*.ifc' \
    -exec cp {} "$roads_seeds/" \;
cp examples/*.ifc "$roads_seeds/"
# One seed takes the other roads: the storey deleted, "No Reloading", the held file saved into.
printf 'delete storey:1\nmenu 3\ndialog 32610 click 7\ndialog 32610 click 1\nsave 5\nsave 4\n' |
    cat - tests/grids/fixtures/grid-on-lower-storey.ifc >"$roads_seeds/prelude-grid.ifc"
cat fuzz/ifc.dict fuzz/roads.dict >"$build/roads.dict"

# The open road loads the add-on as a library, where the leak checker cannot stop the process to
# look; the test suite's sanitizer run checks the same code for leaks.
# The targets run side by side, as many at once as there are cores, each on a core of its own.
runs=("fuzz_parser $seconds 1 fuzz/ifc.dict $seeds" "fuzz_file $seconds 1 fuzz/ifc.dict $seeds"
      "fuzz_open ${LINTEL_FUZZ_OPEN_SECONDS:-30} 0 fuzz/ifc.dict $seeds"
      "fuzz_roads ${LINTEL_FUZZ_ROADS_SECONDS:-30} 0 $build/roads.dict $roads_seeds")
fuzz() {  # <target> <seconds> <detect leaks> <dictionary> <seed folder>
    local target="$1" time="$2" leaks="$3" dict="$4" from="$5"
    local corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    ASAN_OPTIONS=detect_leaks=$leaks UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/bin/$target" "$corpus" "$from" -max_total_time="$time" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -dict="$dict" \
        -artifact_prefix="$build/findings/$target-" \
        -print_final_stats=1 2>"$build/$target.log"
}
at_once="$(nproc)"
failed=()
for ((first = 0; first < ${#runs[@]}; first += at_once)); do
    pids=()
    targets=()
    for run in "${runs[@]:first:at_once}"; do
        read -r target time leaks dict from <<<"$run"
        echo "fuzzing $target for ${time}s"
        fuzz "$target" "$time" "$leaks" "$dict" "$from" &
        pids+=("$!")
        targets+=("$target")
    done
    for k in "${!pids[@]}"; do
        if wait "${pids[k]}"; then
            grep -E '^stat::number_of_executed_units' "$build/${targets[k]}.log" |
                sed "s/^/${targets[k]}: /" || true
        else
            failed+=("${targets[k]}")
        fi
    done
done
for target in "${failed[@]}"; do
    tail -n 60 "$build/$target.log"
    echo "$target found a fault; its input is in $build/findings/" >&2
done
((${#failed[@]} == 0)) || exit 1
