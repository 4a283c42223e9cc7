#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (unit, window and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
bash scripts/build.sh
cd build
ctest --output-on-failure -j2 --timeout 600
