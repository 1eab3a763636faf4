#!/usr/bin/env bash
# scripts/kill-trials fails when fewer trials ran than it was asked for (here none: the
# Resources the trials need are missing, so the test under it skips), and passes when all ran
# (60 trials, enough that some of the kills land inside a save, which the test requires).
# Arguments: the script, the build folder, the generated Resources.
set -u
script="$1" build="$2" resources="$3"

out="$(BUILD_DIR="$build" MAZEGAME_RESOURCES_DIR=/nonexistent-resources "$script" 3 2>&1)"
rc=$?
if [ "$rc" -eq 0 ]; then
  echo "FAIL: exit 0 although no trial ran"
  echo "$out"
  exit 1
fi
if ! grep -q "asked for 3 trials, 0 ran" <<<"$out"; then
  echo "FAIL: no line saying how many trials ran"
  echo "$out"
  exit 1
fi
echo "ok   no Resources: exit $rc, \"asked for 3 trials, 0 ran\""

if [ ! -d "$resources/iphone5" ]; then
  echo "the generated Resources are not built; the passing run is not tried"
  exit 0
fi
if ! out="$(BUILD_DIR="$build" MAZEGAME_RESOURCES_DIR="$resources" "$script" 60 2>&1)"; then
  echo "FAIL: 60 trials with the Resources did not pass"
  echo "$out"
  exit 1
fi
echo "ok   with the Resources: 60 trials ran and passed"
