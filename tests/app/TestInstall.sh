#!/usr/bin/env bash
# Installs the build into a fresh folder whose name holds a space, as a user's folder may, and
# checks the folder: the program and its document reader, the sample banks, the icon and a valid
# desktop entry that points there. A second install keeps a bank the user has changed.
# Usage: TestInstall.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake="$1"
build="$2"
source="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dir="$work/Lunvexa practice"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$dir" >/dev/null

[ -x "$dir/lunvexa" ] || fail "no executable lunvexa"
[ -x "$dir/lunvexa-document-reader" ] || fail "no document reader beside the program"
cmp -s "$source/src/app/lunvexa.svg" "$dir/lunvexa.svg" || fail "no icon lunvexa.svg"
banks=("$source"/data/*.csv)
[ ${#banks[@]} -eq 5 ] || fail "expected five sample banks, found ${#banks[@]}"
for bank in "${banks[@]}"; do
    cmp -s "$bank" "$dir/$(basename "$bank")" || fail "bank $(basename "$bank") not installed as it is"
done

entry="$dir/lunvexa.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
grep -qxF "Exec=\"$dir/lunvexa\"" "$entry" || fail "Exec does not start $dir/lunvexa: $(grep ^Exec= "$entry")"
grep -qxF "Path=$dir" "$entry" || fail "Path is not $dir: $(grep ^Path= "$entry")"
grep -qxF "Icon=$dir/lunvexa.svg" "$entry" || fail "Icon is not $dir/lunvexa.svg: $(grep ^Icon= "$entry")"

# The user's own bank survives the next install; a bank that is missing comes back.
own="$dir/$(basename "${banks[0]}")"
printf 'own question,yes     no,yes\r\n' >"$own"
rm "$dir/$(basename "${banks[1]}")"
"$cmake" --install "$build" --prefix "$dir" >/dev/null
[ "$(cat "$own")" = "$(printf 'own question,yes     no,yes\r\n')" ] || fail "the install overwrote $own"
cmp -s "${banks[1]}" "$dir/$(basename "${banks[1]}")" || fail "a missing bank was not installed again"
echo "PASS: $dir"
