#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a bounded time (seconds,
# default 60) over its checked-in seeds in fuzz/corpus/<target>. Inputs found on the way are
# kept in build-fuzz/corpus, an input that breaks a property or crashes in build-fuzz/findings.
# The targets are the ones fuzz/CMakeLists.txt defines: its build lists them in targets.txt.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-60}"
FUZZ_DIR="$ROOT/build-fuzz"

install_missing "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
mkdir -p "$FUZZ_DIR/corpus" "$FUZZ_DIR/findings"

# clang writes narrow literals as UTF-8 only: the targets are built from a copy of the sources
# whose literals hold their GBK bytes as escapes.
converter="$FUZZ_DIR/gbk-literals"
if [ ! -x "$converter" ] || [ "$ROOT/fuzz/tools/GbkLiterals.cpp" -nt "$converter" ]; then
    clang++-14 -std=c++20 -O1 -o "$converter" "$ROOT/fuzz/tools/GbkLiterals.cpp"
fi
"$converter" "$ROOT" "$FUZZ_DIR/tree" src fuzz cmake

CC=clang-14 CXX=clang++-14 cmake -S "$FUZZ_DIR/tree/fuzz" -B "$FUZZ_DIR/build" -G Ninja -DCMAKE_BUILD_TYPE=
cmake --build "$FUZZ_DIR/build"

export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
mapfile -t targets <"$FUZZ_DIR/build/targets.txt"
for target in "${targets[@]}"; do
    seeds="$ROOT/fuzz/corpus/$target"
    mkdir -p "$FUZZ_DIR/corpus/$target"
    log="$FUZZ_DIR/$target.log"
    started=$(date +%s)
    if ! "$FUZZ_DIR/build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$FUZZ_DIR/findings/$target-" "$FUZZ_DIR/corpus/$target" "$seeds" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz_$target: FAILED, the input is in $FUZZ_DIR/findings"
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: $runs inputs in $(($(date +%s) - started)) s, no finding"
done
