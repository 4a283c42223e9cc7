#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program from run/, the folder that
# holds KELM01.INI. Without a display it starts a virtual one (Xvfb with jwm) and says
# how to look at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
bash scripts/build.sh
mkdir -p run
[ -f run/KELM01.INI ] || cp data/KELM01.INI run/KELM01.INI
cp build/src/album-viewer run/album-viewer
cd run
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:77
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  sleep 1
  jwm >/dev/null 2>&1 &
  echo "No display: started Xvfb on $DISPLAY with jwm."
  echo "Look at it with:  DISPLAY=$DISPLAY import -window root screen.png"
fi
exec ./album-viewer
