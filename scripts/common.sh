# Shared by the scripts in this folder (run.sh, test.sh, fuzz.sh, screenshot.sh): the apt
# packages each needs, installing the ones that are missing, and configuring the build.

set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$ROOT/build"
SANITIZE_DIR="$ROOT/build-asan"

# What building and running the program needs. libqt6svg6 draws the SVG window icon;
# libsqlite3-dev is the learning record's database; QuaZip and Poppler take question documents
# apart in the document reader; libxlsxwriter-dev writes the exported spreadsheets.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6svg6 libcurl4-openssl-dev libpcre2-dev
    libsqlite3-dev libquazip1-qt6-dev libpoppler-cpp-dev libxlsxwriter-dev)

# clang and its runtime libraries (libFuzzer) build the fuzz targets.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# What the tests need besides: the fuzz targets' tools; desktop-file-utils checks the installed
# desktop entry; nodejs runs the regular expressions through ECMAScript's own engine for the
# comparison test; clang-format-14 checks that the sources keep their format; the document and
# export tests write and read back PDF files in the CJK face of fonts-noto-cjk.
TEST_PACKAGES=("${FUZZ_PACKAGES[@]}" desktop-file-utils nodejs clang-format-14 fonts-noto-cjk)

# install_missing PACKAGE...: apt-get installs only what dpkg does not report as installed.
install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
}

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer, without the benchmark
# and the screenshot tool.
configure_sanitized() {
    cmake -S "$ROOT" -B "$SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUNVEXA_SANITIZE=ON \
        -DLUNVEXA_BUILD_BENCH=OFF -DLUNVEXA_BUILD_TOOLS=OFF "$@"
}
