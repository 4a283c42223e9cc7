#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (unit, window and end-to-end).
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
cd build
ctest --output-on-failure -j2 --timeout 600
