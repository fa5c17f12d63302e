#!/usr/bin/env bash
# Builds VANTIC and runs vantic-demo on the build's programs in demo/ beside the sources, which
# it keeps: the simulated pager's memory (demo/PAGER.IMG) and log (demo/pagersim.log) stay
# between runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build="$root/build-normal"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target dist
exec "$root/scripts/vantic-demo" --programs "$build/dist" "$root/demo"
