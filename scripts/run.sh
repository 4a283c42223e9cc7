#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program from run/, the folder that
# holds KELM01.INI. Without a display it starts a virtual one (Xvfb with jwm) on a free
# display number and says which one and how to look at it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Window titles and captions are Japanese: the tools (and a shell reading them) need a
# UTF-8 locale; without one in the environment (a root shell of a minimal install, cron) use C.UTF-8.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *.[Uu][Tt][Ff]-8* | *.[Uu][Tt][Ff]8*) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac
bash scripts/install-packages.sh
bash scripts/build.sh
mkdir -p run
[ -f run/KELM01.INI ] || cp data/KELM01.INI run/KELM01.INI
cp build/src/album-viewer run/album-viewer
cd run
if [ -z "${DISPLAY:-}" ]; then
  # Xvfb takes the first free display itself and writes its number once it accepts clients.
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$display_file")"
  rm -f "$display_file"
  jwm >/dev/null 2>&1 &
  echo "No display: started Xvfb on $DISPLAY with jwm."
  echo "Look at it with:  DISPLAY=$DISPLAY import -window root screen.png"
fi
exec ./album-viewer
