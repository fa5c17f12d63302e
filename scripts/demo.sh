#!/usr/bin/env bash
# Builds VANTIC and starts it in a ready demo working directory (demo/ beside the sources),
# with the pager simulator serving a Q7 pager in its interface box on COM1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build="$root/build-normal"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target vantic pagersim
demo="$root/demo"
mkdir -p "$demo/ARCHIVE"
[ -f "$demo/VANTIC.FIL" ] || cp "$root/scripts/demo-vantic.fil" "$demo/VANTIC.FIL"
cp "$build/VANTIC.HLP" "$demo/VANTIC.HLP"  # the help file, fresh from the build, for F1

# The simulated pager keeps its memory in demo/PAGER.IMG between runs; its exchanges are
# logged in demo/pagersim.log.
rm -f "$demo/COM1"  # a link left by an earlier run names a pseudo-terminal that is gone
"$build/sim/pagersim" --image "$demo/PAGER.IMG" --log "$demo/pagersim.log" \
  --link "$demo/COM1" </dev/null >"$demo/pagersim.tty" &
sim=$!
trap 'kill $sim 2>/dev/null; wait $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$demo/COM1" ] && break; sleep 0.1; done

cd "$demo"
status=0
VANTIC_DRIVE_C="$demo" VANTIC_COM1="$demo/COM1" "$build/vantic" || status=$?
exit $status
