#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the package and the demo need: only
# those missing, or all of them with --always (CI, on a fresh machine).
set -euo pipefail
packages=(
  cmake g++ make ninja-build clang libclang-rt-dev binutils  # the two builds
  libncurses-dev ncurses-term libasound2-dev                 # the program's libraries, terminals
  libgtest-dev libgmock-dev libbenchmark-dev                 # the tests and benchmarks
  clang-format git python3 tmux man-db                       # the test command and its tests
  dpkg-dev file lintian                                      # cpack's package and its check
  debootstrap mount util-linux                               # the fresh root of the test command
  # the printing tests: a private cupsd with a cups-pdf queue, and its PDFs read back
  cups cups-client cups-filters printer-driver-cups-pdf poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  if [ "${1:-}" = --always ] ||
     ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "There is no sudo here: install them as root, then run this again:" >&2
      echo "  su -c 'apt-get update && apt-get install -y ${missing[*]}'" >&2
      exit 1
    fi
    sudo_cmd="sudo"
  fi
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi
