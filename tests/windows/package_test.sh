#!/usr/bin/env bash
# The Windows package as a user gets it, under Wine with nothing else on the path: the zip's
# programs start from its folder and draw every tab (Qt's DLLs, plugins and translations all
# come with it) and a window closed from outside saves its workspace; the installer puts the
# programs and the Start-menu entries in place and its uninstaller takes them away again. Usage: package_test.sh ZIP SETUP (wine_env.sh prepared)
set -euo pipefail
zip=$1 setup=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }
export WINEPATH=

unzip -q "$zip" -d "$work/unzipped"
folder=$(echo "$work"/unzipped/*)
mkdir -p "$work/ws"
(cd "$work/ws" && wine "$folder/tarnic-cli.exe" --version) | grep -q "^tarnic-cli [0-9]" || fail "tarnic-cli.exe from the zip"
(cd "$work/ws" && wine "$folder/tarnic.exe" --lang en --screenshot "$work/shots" > /dev/null 2>&1) ||
  fail "tarnic.exe from the zip"
for tab in 1 2 3 4 5; do [[ -f "$work/shots/tab$tab.png" ]] || fail "no picture of tab $tab"; done

# A window closed from outside (taskkill, as Windows closes programs when the user logs off)
# shuts down as the user closing it would, and saves the workspace.
mkdir -p "$work/closed"
wine "$folder/tarnic.exe" --workspace "$(winepath -w "$work/closed")" > /dev/null 2>&1 &
window=$!
# Asked again until it has ended: a request before its window is up finds nothing to close.
for _ in $(seq 120); do
  kill -0 $window 2> /dev/null || break
  wine taskkill /im tarnic.exe > /dev/null 2>&1 || true
  sleep 0.5
done
wait $window || fail "tarnic.exe closed from outside ended with an error"
[[ $(stat -c %s "$work/closed/work/sdata.tmp" 2> /dev/null) == 8388608 ]] || fail "the closed window saved no work image"

wine "$setup" /S > /dev/null 2>&1 || fail "the installer failed"
installed="$WINEPREFIX/drive_c/Program Files/Tarnic"
for p in tarnic tarnic-v3 tarnic-cli tarnic-module uninstall; do [[ -f "$installed/$p.exe" ]] || fail "no $p.exe installed"; done
menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Tarnic/Tarnic.lnk' | head -1)
[[ -n "$menu" ]] || fail "no Start-menu entry"
# The uninstaller copies itself away and waits for nothing: its result is awaited here.
wine "$installed/uninstall.exe" /S > /dev/null 2>&1 || true
for _ in $(seq 100); do [[ -e "$installed/tarnic.exe" || -e "$menu" ]] || break; sleep 0.1; done
[[ ! -e "$installed/tarnic.exe" && ! -e "$menu" ]] || fail "the uninstaller left the programs or the menu entry"
echo "package_test: 4 passed, 0 failed"
