#!/usr/bin/env bash
# Builds VANTIC twice (normal with Makefiles, and with AddressSanitizer + UndefinedBehaviorSanitizer
# with Ninja, so that both generators keep working) and runs every test in both builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
jobs=$(nproc)
echo "== format"
(cd "$root" && find . \( -path './build*' -o -path './demo' -o -path './.git' \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' \) -print | xargs clang-format --dry-run -Werror)
for variant in normal asan; do
  dir="$root/build-$variant"
  generator="Unix Makefiles"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if [ "$variant" = asan ]; then
    generator=Ninja
    flags+=(-DVANTIC_SANITIZE=ON -DVANTIC_BENCHMARKS=OFF)
  fi
  # A build folder made by the other generator cannot be reused: start it afresh.
  if [ -f "$dir/CMakeCache.txt" ] &&
     ! grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S "$root" -B "$dir" -G "$generator" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests ($variant build)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
