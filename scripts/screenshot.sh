#!/usr/bin/env bash
# Refreshes docs/window.png, docs/statistics.png, docs/exam.png and docs/import.png: the window on
# the sample banks, its page "学习记录" over a sample history, the page "模拟考试" during an exam on
# a paper by type and the page "文档导入" over a short document, drawn under the offscreen platform.
# The program runs on a copy of the banks, so the history and the exam it leaves in progress go
# with the copy.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" fonts-noto-cjk
configure
cmake --build "$BUILD_DIR" --target lunvexa lunvexa_screenshot
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$BUILD_DIR"/src/app/数据库-*.csv "$folder"/
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tools/lunvexa_screenshot" "$folder" "$ROOT/docs/window.png" \
    "$ROOT/docs/statistics.png" "$ROOT/docs/exam.png" "$ROOT/docs/import.png"
echo "Wrote $ROOT/docs/window.png, $ROOT/docs/statistics.png, $ROOT/docs/exam.png and $ROOT/docs/import.png"
