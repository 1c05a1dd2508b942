#!/usr/bin/env bash
# tarnic-cli.exe under Wine uploads the demo workspace to the Linux tarnic-module through a
# COM port that Wine maps to the emulator's pseudo-terminal: the module must end with the
# same flash as after the same upload from the Linux tarnic-cli. Then the faults: a COM port
# that does not exist, and a module that goes away in the middle of an upload.
# Usage: com_upload_test.sh WINDOWS-BUILD LINUX-BUILD (with wine_env.sh prepared)
set -euo pipefail
windows=$1 linux=$2
here=$(cd "$(dirname "$0")" && pwd)
module=$linux/apps/tarnic-module/tarnic-module
cli_linux=$linux/apps/tarnic-cli/tarnic-cli
cli_windows=$windows/apps/tarnic-cli/tarnic-cli.exe
work=$(mktemp -d)
trap 'kill $(jobs -p) 2> /dev/null || true; rm -rf "$work"' EXIT
fail() { echo "com_upload_test: $*" >&2; exit 1; }

cp -r "$here/../../data/demo" "$work/demo"
"$cli_linux" --workspace "$work/demo" build > /dev/null

# One module per upload; it writes its flash when it ends.
upload_to_module() {  # flash-out link port cli...
  "$module" --link "$2" --flash-out "$1" --timeout 300 > "$work/module.out" &
  local pid=$!
  for _ in $(seq 100); do [[ -L "$2" ]] && break; sleep 0.1; done
  [[ -L "$2" ]] || fail "the emulator made no link at $2"
  "${@:4}" --workspace "$work/demo" upload --port "$3" --forget config pages pictures > "$work/upload.out" 2>&1 ||
    { cat "$work/upload.out" >&2; fail "the upload through $4 failed"; }
  kill -TERM $pid
  wait $pid || fail "the emulator ended with an error"
}
upload_to_module "$work/linux.flash" "$work/linux-pty" "$work/linux-pty" "$cli_linux"
rm -rf "$work/demo/work/module-"*
upload_to_module "$work/windows.flash" "$TARNIC_WINE_COM_LINK" "$TARNIC_WINE_COM" wine "$cli_windows"
cmp -s "$work/linux.flash" "$work/windows.flash" || fail "the module's flash differs after the upload from Windows"

# A port that does not exist: the system's reason, and a failure.
if wine "$cli_windows" --workspace "$work/demo" upload --port COM9 pages > "$work/missing.out" 2>&1; then
  fail "an upload to a COM port that does not exist succeeded"
fi
grep -q "COM9" "$work/missing.out" || { cat "$work/missing.out" >&2; fail "the message does not name COM9"; }

# The module goes away mid-upload: the upload fails and says so.
"$module" --link "$TARNIC_WINE_COM_LINK" --baud 115200 --timeout 300 > /dev/null &
pid=$!
for _ in $(seq 100); do [[ -L "$TARNIC_WINE_COM_LINK" ]] && break; sleep 0.1; done
(sleep 2; kill -KILL $pid) &
if wine "$cli_windows" --workspace "$work/demo" upload --port "$TARNIC_WINE_COM" --forget --timeout 3 pictures \
  > "$work/pulled.out" 2>&1; then
  fail "an upload whose module went away succeeded"
fi
cat "$work/missing.out" "$work/pulled.out" | tail -n 4
echo "com_upload_test: 3 passed, 0 failed"
