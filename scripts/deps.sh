#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need: only those missing, or all of them
# with --always (CI, on a fresh machine).
set -euo pipefail
packages=(cmake g++ make ninja-build libncurses-dev ncurses-term libgtest-dev libgmock-dev
          libbenchmark-dev tmux python3 clang clang-format libclang-rt-dev binutils man-db dpkg-dev
          libasound2-dev
          # the printing tests: a private cupsd with a cups-pdf queue, and its PDFs read back
          cups cups-client cups-filters printer-driver-cups-pdf poppler-utils)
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
