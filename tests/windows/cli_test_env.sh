# Sourced by the tests of tarnic-cli.exe under Wine, with wine_env.sh prepared:
#   source cli_test_env.sh WINDOWS-BUILD LINUX-BUILD
# The programs of both builds, a folder of the test's own (gone when it ends, with the
# programs it started), the demo workspace built in it, and a wait for a module's link.
set -euo pipefail
windows=$1 linux=$2
module=$linux/apps/tarnic-module/tarnic-module
cli_linux=$linux/apps/tarnic-cli/tarnic-cli
cli_windows=$windows/apps/tarnic-cli/tarnic-cli.exe
work=$(mktemp -d)
trap 'kill $(jobs -p) 2> /dev/null || true; rm -rf "$work"' EXIT
fail() { echo "$(basename "$0" .sh): $*" >&2; exit 1; }

cp -r "$(dirname "${BASH_SOURCE[0]}")/../../data/demo" "$work/demo"
"$cli_linux" --workspace "$work/demo" build > /dev/null

# Starts the Linux module on the pseudo-terminal link LINK with ARGS, its output to OUT,
# and waits for the link: one that a module killed before left behind is taken away first,
# so that the wait is for the new module's. Sets module_pid.
start_module() {  # link out args...
  local link=$1 out=$2
  shift 2
  rm -f "$link"
  "$module" --link "$link" "$@" > "$out" &
  module_pid=$!
  for _ in $(seq 100); do [[ -L "$link" ]] && return 0; sleep 0.1; done
  fail "no module on $link"
}
