#!/usr/bin/env bash
# The Windows build's tests under Wine, on the X display scripts/windows-test gives them:
# ctest (the core, render, window and program tests), then the upload suite and the port's
# own tests against the Linux emulator that module_host.sh starts for each of them, then
# tarnic-cli.exe's uploads and its watch, then the package. Usage: run_under_wine.sh WINDOWS-BUILD LINUX-BUILD DEPS-PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1 linux=$2 prefix=$3
source "$here/wine_env.sh" "$dir" "$prefix"
# A server left from another display would serve this one's programs there.
wineserver -k 2> /dev/null || true
wine_prepare
trap 'wineserver -k 2> /dev/null || true' EXIT

# Not under Wine yet: gui_font_jobs needs the 12-dot font to take longer than one progress
# interval to be seen in the window's progress, which the Windows build under Wine often makes
# sooner.
(cd "$dir" && ctest --output-on-failure -j 2 -E '^gui_font_jobs$')

host=$dir/module-host
rm -rf "$host" && mkdir -p "$host"
"$here/module_host.sh" "$linux/apps/tarnic-module/tarnic-module" "$host" "$TARNIC_WINE_COM_LINK" &
status=0
TARNIC_MODULE_HOST=$(winepath -w "$host" 2> /dev/null) TARNIC_MODULE_PORT=$TARNIC_WINE_COM \
  wine "$dir/tests/tarnic_com_link_tests.exe" || status=$?
touch "$host/quit"
wait
((status == 0)) || { echo "run_under_wine: tarnic_com_link_tests failed" >&2; exit 1; }
"$here/com_upload_test.sh" "$dir" "$linux"
"$here/watch_test.sh" "$dir" "$linux"
"$here/package_test.sh" "$dir"/tarnic-*-windows-x64.zip "$dir"/tarnic-*-windows-x64-setup.exe
