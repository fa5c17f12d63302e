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
# The tests get a temporary folder of their own, and must leave it empty and the work tree as
# it was (tmux keeps its socket folder beside it).
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantic-tests-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tmp" "$scratch/tmux"
tree_before=$(cd "$root" && git status --porcelain --untracked-files=all 2>/dev/null || true)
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
  TMPDIR="$scratch/tmp" TMUX_TMPDIR="$scratch/tmux" PYTHONDONTWRITEBYTECODE=1 \
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  left=$(find "$scratch/tmp" -mindepth 1 -maxdepth 1)
  if [ -n "$left" ]; then
    echo "The tests left files in the temporary folder:"
    echo "$left"
    exit 1
  fi
done
tree_after=$(cd "$root" && git status --porcelain --untracked-files=all 2>/dev/null || true)
if [ "$tree_before" != "$tree_after" ]; then
  echo "The tests changed the work tree:"
  diff <(echo "$tree_before") <(echo "$tree_after") || true
  exit 1
fi
