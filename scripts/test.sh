#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer, LeakSanitizer and UBSan, warnings as errors) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build-test}
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPANEL_SANITIZE=ON -DPANEL_WERROR=ON -DPANEL_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$jobs"
