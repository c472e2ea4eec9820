#!/usr/bin/env bash
# Installs what is missing, checks the format of the sources, builds everything and runs every
# test through CTest; then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzz target over its seeds.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# Every tracked source file keeps the format of .clang-format: one that differs fails the command.
git -C "$ROOT" ls-files -z '*.cpp' '*.h' | (cd "$ROOT" && xargs -0 clang-format-14 --dry-run --Werror)
echo "Format checked after ${SECONDS} s."

# Node was installed above: the comparison with ECMAScript's own engine fails rather than skips
# when it cannot run.
export LUNVEXA_REQUIRE_NODE=1

configure
cmake --build "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure
echo "Tests passed after ${SECONDS} s."

configure_sanitized
cmake --build "$SANITIZE_DIR"
ctest --test-dir "$SANITIZE_DIR" --output-on-failure
echo "Sanitizer tests passed after ${SECONDS} s."

"$ROOT/scripts/fuzz.sh" 5
echo "Fuzz runs passed after ${SECONDS} s."
