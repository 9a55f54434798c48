#!/usr/bin/env bash
# Rebuilds the committed artwork: the images under src/resources/Image/img/
# and the icon font src/resources/form/form/iconfont.ttf.
# Needs (Debian): librsvg2-bin python3-pil python3-fonttools.
# With --preview DIR it also writes contact sheets to look at.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$here/build_images.py"
"$py" "$here/build_iconfont.py"
if [ "${1:-}" = "--preview" ]; then
  out="${2:-.}"
  mkdir -p "$out"
  "$py" "$here/preview.py" "$out/images.png"
  "$py" "$here/preview_iconfont.py" "$out/iconfont.png"
  echo "previews written to $out"
fi
