#!/usr/bin/env bash
# Builds VANTIC and starts it in a ready demo working directory (demo/ beside the sources).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-normal" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build-normal" -j "$(nproc)" --target vantic
demo="$root/demo"
mkdir -p "$demo/ARCHIVE"
if [ ! -f "$demo/VANTIC.FIL" ]; then
  cp "$root/scripts/demo-vantic.fil" "$demo/VANTIC.FIL"
fi
cd "$demo"
export VANTIC_DRIVE_C="$demo"
exec "$root/build-normal/vantic"
