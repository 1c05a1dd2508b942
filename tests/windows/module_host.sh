#!/usr/bin/env bash
# Starts the Linux tarnic-module for the Windows tests, which cannot start it themselves:
# each time FOLDER/start appears (the arguments, one a line), the emulator runs in FOLDER with
# them on a pseudo-terminal linked at LINK (the path Wine's COM port leads to) and FOLDER/ready
# appears; FOLDER/stop ends it (SIGTERM, so that it saves its flash) and FOLDER/stopped tells
# that it has ended. Runs until FOLDER/quit appears or its parent goes.
# Usage: module_host.sh MODULE FOLDER LINK
set -uo pipefail
module=$1 folder=$2 link=$3
parent=$PPID
cd "$folder" || exit 1
while [[ ! -e quit ]] && kill -0 "$parent" 2> /dev/null; do
  if [[ ! -e start ]]; then
    sleep 0.02
    continue
  fi
  mapfile -t args < start
  rm -f start ready stop stopped
  # A link an earlier run left would lead nowhere.
  [[ -L "$link" ]] && rm -f "$link"
  "$module" --link "$link" "${args[@]}" > module.out 2> module.err &
  pid=$!
  for _ in $(seq 250); do [[ -L "$link" ]] && break; sleep 0.02; done
  # One that did not start is told as one that ended at once: the test finds it not ready.
  if kill -0 $pid 2> /dev/null; then touch ready; else cat module.err >&2; fi
  while [[ ! -e stop ]] && kill -0 $pid 2> /dev/null; do sleep 0.02; done
  kill -TERM $pid 2> /dev/null
  wait $pid
  rm -f ready stop
  touch stopped
done
