#!/bin/sh
# Plays the showcase in a real window for a few seconds, saves its last frame and checks that
# the picture is not blank. Under xvfb-run when it is there, else on SDL's offscreen driver.
set -eu
binary=$1
checker=$2
picture=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
rm -f "$picture"
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
if command -v xvfb-run >/dev/null 2>&1; then
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$binary" --scene showcase --frames 240 --screenshot "$picture" --data-dir "$data"
else
  SDL_VIDEODRIVER=offscreen \
    "$binary" --scene showcase --frames 240 --screenshot "$picture" --data-dir "$data"
fi
"$checker" "$picture"
