#!/usr/bin/env bash
# Builds the panel and runs it. When no processor adapter is plugged in (no /dev/ttyUSB* or
# /dev/ttyACM*) and no port list is given, the stand-in processor is started and the panel is
# pointed at its pseudo-terminal and TCP port; its frame log goes to $BUILD_DIR/standin.log.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANEL_TESTS=OFF -DPANEL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target panel orvane-standin

adapter_present() {
  compgen -G "/dev/ttyUSB*" >/dev/null || compgen -G "/dev/ttyACM*" >/dev/null
}

standin_pid=
cleanup() { [ -n "$standin_pid" ] && kill "$standin_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [ -z "${PANEL_SERIAL_PORTS:-}" ] && ! adapter_present; then
  info="$build/standin.info"
  : > "$info"
  "$build/tools/standin/orvane-standin" --log "$build/standin.log" > "$info" < /dev/null &
  standin_pid=$!
  for _ in $(seq 50); do grep -q '^tcp ' "$info" && break; sleep 0.1; done
  pty=$(sed -n 's/^pty //p' "$info")
  port=$(sed -n 's/^tcp 127\.0\.0\.1://p' "$info")
  [ -n "$pty" ] || { echo "the stand-in processor did not start" >&2; exit 1; }
  echo "No processor found: using the stand-in processor on $pty (TCP 127.0.0.1:$port), log $build/standin.log"
  export PANEL_SERIAL_PORTS="$pty" PANEL_DEVICE_IP=127.0.0.1 PANEL_DEVICE_PORT="$port"
fi

"$build/src/panel" "$@"
