#!/usr/bin/env bash
# tarnic-cli.exe watch under Wine follows the demo workspace through the system's file
# notifications and the COM port Wine maps to the Linux emulator: a page saved the way
# editors save it (a temporary file renamed over it) is made, sent as its record's sector
# alone and shown, so that the module's screen is what the designer draws of it; a save with
# a slip is named with its file and line and sends nothing, and watching goes on.
# Usage: watch_test.sh WINDOWS-BUILD LINUX-BUILD (with wine_env.sh prepared)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cli_test_env.sh" "$1" "$2"
# Waits until FILE has at least N lines.
wait_lines() {
  local lines
  for _ in $(seq 300); do
    lines=0
    [[ -f "$1" ]] && lines=$(wc -l < "$1")
    ((lines >= $2)) && return 0
    sleep 0.1
  done
  cat "$1" >&2 || true
  fail "no line $2 in $1"
}
# As an editor saves: the page file rewritten through a temporary file.
save_page() {  # from to
  python3 - "$work/demo/src/Page2.str" "$1" "$2" << 'PY'
import os, sys
path, old, new = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
data = open(path, "rb").read()
assert old in data, old
open(path + ".swp", "wb").write(data.replace(old, new, 1))
os.rename(path + ".swp", path)
PY
}

start_module "$TARNIC_WINE_COM_LINK" /dev/null --log "$work/module.log" --screen-out "$work/screen.png" --timeout 300
# Everything first, from Windows, so that the record of COM5 knows what the module holds.
wine "$cli_windows" --workspace "$(winepath -w "$work/demo")" upload --port "$TARNIC_WINE_COM" config font12 font16 \
  ascii16 fonts pages pictures > "$work/upload.out" 2>&1 || { cat "$work/upload.out" >&2; fail "the first upload"; }

wine "$cli_windows" --lang zh --workspace "$(winepath -w "$work/demo")" watch --port "$TARNIC_WINE_COM" \
  > "$work/watch.out" 2> "$work/watch.err" &
watch_pid=$!
wait_lines "$work/watch.out" 1
blocks_before=$(grep -c "BUP(" "$work/module.log")

save_page "CLS(0)" "CLS(2)"
wait_lines "$work/watch.out" 2
line=$(sed -n 2p "$work/watch.out")
[[ $line == *"src/Page2.str：生成 pages；发送"*"显示第2页"* ]] || fail "the cycle's line: $line"
# Every block went to the sector of page 2's record.
record_sector=$(("$("$cli_linux" --workspace "$work/demo" image info | awk '$1 == "PageScriptArea" {print $2}')" / 16))
tail -n +"$((blocks_before + 1))" "$work/module.log" | grep -o "BUP([0-9]*" | cut -c5- | while read -r page; do
  (((page / 16) == record_sector)) || fail "a block outside page 2's record sector: page $page"
done
rm -f "$work/screen.png"
kill -USR1 $module_pid
for _ in $(seq 50); do [[ -s "$work/screen.png" ]] && break; sleep 0.1; done
"$cli_linux" --workspace "$work/demo" render --resolution 320x240 --page 2 -o "$work/page2.png"
cmp -s "$work/screen.png" "$work/page2.png" || fail "the module does not show what the designer draws of page 2"

blocks_before=$(grep -c "BUP(" "$work/module.log")
save_page "CLS(2)" "CLS(2"
wait_lines "$work/watch.out" 3
grep -q "src/Page2.str:3: 第1行 CLS(2：缺少结尾的“)”" "$work/watch.err" || { cat "$work/watch.err" >&2; fail "the fault"; }
(($(grep -c "BUP(" "$work/module.log") == blocks_before)) || fail "a page with a slip was sent"
kill -0 $watch_pid 2> /dev/null || fail "the watch ended after a fault"
cat "$work/watch.out" "$work/watch.err"
echo "watch_test: 2 passed, 0 failed"
