#!/usr/bin/env bash
# Builds VANTIC twice (normal, and with AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# every test in both builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
jobs=$(nproc)
echo "== format"
(cd "$root" && find . \( -path './build*' -o -path './demo' -o -path './.git' \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' \) -print | xargs clang-format --dry-run -Werror)
for variant in normal asan; do
  dir="$root/build-$variant"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [ "$variant" = asan ] && flags+=(-DVANTIC_SANITIZE=ON -DVANTIC_BENCHMARKS=OFF)
  cmake -S "$root" -B "$dir" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests ($variant build)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
