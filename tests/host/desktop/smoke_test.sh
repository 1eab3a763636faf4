#!/usr/bin/env bash
# The windowed binary under a virtual X server: it starts, draws, takes a scripted click on the
# canvas centre, switches fullscreen with F11 twice and quits (the binary's --smoke-test checks
# the click, the drawn pixel and the window's state); with --window and --fullscreen too.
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
# One run a case: arguments, then what the click line must report as the drawn frame's size.
# Each run also presses F11 twice (the binary checks the window's state and the stored choice).
run_case() {
  local expect_size="$1"
  shift
  local output status
  output="$(timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" \
    "$binary" --smoke-test --store "$tmp/UserDefault.xml" "${resources_args[@]}" "$@" 2>&1)"
  status=$?
  echo "$output"
  if [ $status -ne 0 ]; then
    echo "smoke test ($*) failed with status $status"
    exit 1
  fi
  grep -q "^smoke-test: ok$" <<<"$output" || { echo "no ok line ($*)"; exit 1; }
  [ "$(grep -c '^smoke-test: F11 ok' <<<"$output")" -eq 2 ] || { echo "F11 not answered twice ($*)"; exit 1; }
  grep -q "^smoke-test: click ok .* window=${expect_size}\$" <<<"$output" ||
    { echo "the window was not ${expect_size} ($*)"; exit 1; }
  # Closing the window flushes the store.
  [ -f "$tmp/UserDefault.xml" ] || { echo "the store was not flushed on quit"; exit 1; }
}
run_case 1136x640
run_case 800x450 --window 800x450
# Started fullscreen, the frame is the whole screen; F11 leaves it and comes back.
run_case 1280x800 --fullscreen
grep -q "desktop_fullscreen" "$tmp/UserDefault.xml" || { echo "the fullscreen choice was not stored"; exit 1; }
exit 0
