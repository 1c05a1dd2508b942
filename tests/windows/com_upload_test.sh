#!/usr/bin/env bash
# tarnic-cli.exe under Wine uploads the demo workspace to the Linux tarnic-module through a
# COM port that Wine maps to the emulator's pseudo-terminal, and to tarnic-module.exe through
# a null-modem pair of COM ports: each module must end with the same flash as after the same
# upload from the Linux tarnic-cli. Then the faults: a COM port that does not exist, and a
# module that goes away in the middle of an upload.
# Usage: com_upload_test.sh WINDOWS-BUILD LINUX-BUILD (with wine_env.sh prepared)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cli_test_env.sh" "$1" "$2"

# One module per upload; it writes its flash when it ends.
upload_to_module() {  # flash-out link port cli...
  start_module "$2" "$work/module.out" --flash-out "$1" --timeout 300
  local pid=$module_pid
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

# The Windows emulator on one end of a null-modem pair (COM6), tarnic-cli.exe on the other
# (COM7): the same upload leaves it with the same flash, which it saves when the pair is taken
# away, as an adapter pulled out.
rm -rf "$work/demo/work/module-"*
socat pty,raw,echo=0,link="$TARNIC_WINE_COM6_LINK" pty,raw,echo=0,link="$TARNIC_WINE_COM7_LINK" &
pair=$!
for _ in $(seq 100); do [[ -L "$TARNIC_WINE_COM6_LINK" && -L "$TARNIC_WINE_COM7_LINK" ]] && break; sleep 0.1; done
wine "$windows/apps/tarnic-module/tarnic-module.exe" --serial COM6 --flash-out "$(winepath -w "$work/emulated.flash")" \
  --screen-out "$(winepath -w "$work/emulated.png")" \
  > "$work/emulator.out" 2> "$work/emulator.err" &
emulator=$!
for _ in $(seq 100); do [[ -s "$work/emulator.out" ]] && break; sleep 0.1; done
grep -q "^COM6" "$work/emulator.out" || { cat "$work/emulator.err" >&2; fail "tarnic-module.exe did not serve COM6"; }
wine "$cli_windows" --workspace "$work/demo" upload --port COM7 --forget config pages pictures > "$work/pair.out" 2>&1 ||
  { cat "$work/pair.out" "$work/emulator.err" >&2; fail "the upload from COM7 to the emulator on COM6 failed"; }
kill $pair
wait $pair 2> /dev/null || true
if wait $emulator; then fail "the emulator did not tell that its line went away"; fi
grep -q "went away" "$work/emulator.err" || { cat "$work/emulator.err" >&2; fail "the emulator's message"; }
cmp -s "$work/linux.flash" "$work/emulated.flash" || fail "the Windows emulator's flash differs after the upload"
[[ -s "$work/emulated.png" ]] || fail "the Windows emulator saved no screen"

# A port that does not exist: the system's reason, and a failure.
if wine "$cli_windows" --workspace "$work/demo" upload --port COM9 pages > "$work/missing.out" 2>&1; then
  fail "an upload to a COM port that does not exist succeeded"
fi
grep -q "COM9" "$work/missing.out" || { cat "$work/missing.out" >&2; fail "the message does not name COM9"; }

# The module goes away mid-upload: the upload fails and says so.
start_module "$TARNIC_WINE_COM_LINK" /dev/null --baud 115200 --timeout 300
(sleep 2; kill -KILL $module_pid) &
if wine "$cli_windows" --workspace "$work/demo" upload --port "$TARNIC_WINE_COM" --forget --timeout 3 pictures \
  > "$work/pulled.out" 2>&1; then
  fail "an upload whose module went away succeeded"
fi
cat "$work/missing.out" "$work/pulled.out" | tail -n 4
echo "com_upload_test: 4 passed, 0 failed"
