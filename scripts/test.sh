#!/usr/bin/env bash
# The test command. Builds VANTIC twice and runs every test in both builds: the normal build
# with g++ in Release (Makefiles), and the AddressSanitizer + UndefinedBehaviorSanitizer build
# with clang++ (Ninja), so that both compilers, both generators and the optimizer's warnings
# keep working; warnings are errors in both. Then it proves the README on a fresh machine
# (scripts/fresh_root.sh) unless VANTIC_FRESH_ROOT=skip.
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
  compiler=g++
  flags=(-DCMAKE_BUILD_TYPE=Release)
  if [ "$variant" = asan ]; then
    generator=Ninja
    compiler=clang++
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTIC_SANITIZE=ON -DVANTIC_BENCHMARKS=OFF)
  fi
  # A build folder made by another generator or compiler cannot be reused: start it afresh.
  if [ -f "$dir/CMakeCache.txt" ] &&
     { ! grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$dir/CMakeCache.txt" ||
       [ "$(readlink -f "$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")")" != \
         "$(readlink -f "$(command -v $compiler)")" ]; }; then
    rm -rf "$dir"
  fi
  cmake -S "$root" -B "$dir" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" -DVANTIC_WERROR=ON \
    "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests ($variant build: $compiler)"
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
if [ "${VANTIC_FRESH_ROOT:-}" != skip ]; then
  echo "== fresh root"
  bash "$root/scripts/fresh_root.sh"
fi
