#!/usr/bin/env bash
# The windowed binary under a virtual X server: it starts, draws, takes a scripted click on the
# canvas centre and quits (the binary's --smoke-test checks the click and the drawn pixel).
# Exit 77 (skipped) without xvfb-run.
set -u
binary="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
resources_args=()
if [ -n "${MAZEGAME_RESOURCES_DIR:-}" ] && [ -d "${MAZEGAME_RESOURCES_DIR}/iphone5" ]; then
  resources_args=(--resources "$MAZEGAME_RESOURCES_DIR")
else
  mkdir -p "$tmp/res"
  resources_args=(--resources "$tmp/res")
fi
export SDL_AUDIODRIVER=dummy
# In a sanitizer build: the GL driver and D-Bus keep allocations they never free, in libraries
# unloaded before the leak checker runs (so no suppression can name them).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export XDG_DATA_HOME="$tmp/data"
output="$(timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" \
  "$binary" --smoke-test --store "$tmp/UserDefault.xml" "${resources_args[@]}" 2>&1)"
status=$?
echo "$output"
if [ $status -ne 0 ]; then
  echo "smoke test failed with status $status"
  exit 1
fi
grep -q "^smoke-test: ok" <<<"$output" || { echo "no ok line"; exit 1; }
# Closing the window flushes the store.
[ -f "$tmp/UserDefault.xml" ] || { echo "the store was not flushed on quit"; exit 1; }
exit 0
