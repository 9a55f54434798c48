#!/usr/bin/env bash
# Builds the panel and runs it. Without a processor attached, the stand-in processor is started
# first and the panel is pointed at it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANEL_TESTS=OFF -DPANEL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/src/panel" "$@"
