#!/usr/bin/env bash
# The README's commands on a fresh machine. Makes a minimal Debian root with debootstrap from
# the package archive this machine uses, clones the commit into the home folder of a user there
# who is not root and has sudo, and runs as that user, from the clone: the test command, the
# demo (driven through tmux to the Main menu and out again) and the package line. Fails when any
# of them fails; removes everything it made, whichever way it ends.
#
#   bash scripts/fresh_root.sh            the whole step (as root, or through sudo)
#
# The test command in the fresh root runs with VANTIC_FRESH_ROOT=skip, so that it does not make
# a fresh root of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
user=tester

# ---- In the fresh root, as the user, in the clone ----
if [ "${1:-}" = --as-user ]; then
  cd "$HOME/vantic"
  export VANTIC_FRESH_ROOT=skip
  echo "== fresh root: bash scripts/test.sh"
  bash scripts/test.sh

  echo "== fresh root: bash scripts/demo.sh, to the Main menu and out"
  socket=fresh-root-demo
  tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
  trap 'tmux_ kill-server 2>/dev/null || true' EXIT
  tmux_ new-session -d -s demo -x 80 -y 25 \
    "env TERM=screen-256color LANG=C.UTF-8 bash scripts/demo.sh; echo DEMO-STATUS=\$?; sleep 600"
  tmux_ set-option -g status off
  wait_for() {  # text, seconds
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ]; do
      if tmux_ capture-pane -p -t demo | grep -qF -- "$1"; then return 0; fi
      sleep 0.2
    done
    echo "The demo did not show '$1'; its screen was:" >&2
    tmux_ capture-pane -p -t demo >&2 || true
    return 1
  }
  wait_for "Press Any Key To Continue" 600
  tmux_ send-keys -t demo Space
  wait_for "Main;" 30
  tmux_ send-keys -t demo F10
  wait_for "Press F10 to EXIT" 30
  tmux_ send-keys -t demo F10
  wait_for "DEMO-STATUS=" 30
  wait_for "DEMO-STATUS=0" 1

  echo "== fresh root: the package line"
  line=$(awk '/<!-- tested: the package line -->/ { m = 1; next }
              m == 1 && /^```/ { m = 2; next }
              m == 2 { print; exit }' README.md)
  [ -n "$line" ] || { echo "The README has no package line" >&2; exit 1; }
  echo "$line"
  bash -c "$line" </dev/null
  for program in vantic pagersim vantic-archive vantic-setup vantic-demo; do
    "/usr/bin/$program" --version
  done
  echo "== fresh root: passed"
  exit 0
fi

# ---- In a mount and process namespace of its own: the mounts and every process started in the
# fresh root go with it ----
if [ "${1:-}" = --in-namespace ]; then
  fresh=$2
  mount -t proc proc "$fresh/proc"
  mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$fresh/sys"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$fresh/dev/pts"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$fresh/dev/shm"
  exec chroot "$fresh" su - "$user" -c "bash ~/vantic/scripts/fresh_root.sh --as-user"
fi

# ---- On this machine ----
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "The fresh root needs root or sudo" >&2; exit 1; }
  exec sudo TMPDIR="${TMPDIR:-/tmp}" bash "$0" "$@"
fi
for program in debootstrap unshare chroot git; do
  command -v $program >/dev/null || { echo "$program is missing: run scripts/deps.sh" >&2; exit 1; }
done

# The archive this machine installs from: its suite, and the first address that serves it.
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  mirror=$(awk -v suite="$suite" '
    function flush() { if (deb && has && uri != "" && found == "") found = uri }
    /^[ \t]*$/ { flush(); deb = has = 0; uri = ""; next }
    /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) has = 1 }
    END { flush(); print found }' "$f")
  [ -z "$mirror" ] || break
done
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
  mirror=$(sed -E 's/\[[^]]*\][[:space:]]*//' /etc/apt/sources.list |
    awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2; exit }')
fi
if [ -z "$suite" ] || [ -z "$mirror" ]; then
  echo "No Debian archive found in this machine's apt sources" >&2
  exit 1
fi
commit=$(git -C "$root" rev-parse HEAD)
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "fresh root: the work tree has changes that are not committed; they are not tested there"
fi

fresh=$(mktemp -d "${TMPDIR:-/tmp}/vantic-fresh-root-XXXXXX")
chmod 0755 "$fresh"  # the root of the fresh machine
cleanup() {
  # The namespace, and with it every mount, is gone by now; --one-file-system never crosses into
  # a mount that might be left all the same.
  rm -rf --one-file-system "$fresh"
}
trap cleanup EXIT
started=$SECONDS

echo "== fresh root: debootstrap --variant=minbase $suite $mirror"
debootstrap --variant=minbase --include=sudo,git "$suite" "$fresh" "$mirror" \
  >"$fresh.log" 2>&1 || { cat "$fresh.log" >&2; rm -f "$fresh.log"; exit 1; }
rm -f "$fresh.log"
# The same sources, keys and ways of reaching the archive as this machine.
for path in sources.list sources.list.d trusted.gpg.d keyrings; do
  if [ -e "/etc/apt/$path" ]; then
    rm -rf "$fresh/etc/apt/$path"
    cp -a "/etc/apt/$path" "$fresh/etc/apt/$path"
  fi
done
apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy) ' \
  >"$fresh/etc/apt/apt.conf.d/50this-machine" || true
echo "127.0.1.1 $(hostname)" >>"$fresh/etc/hosts"
chroot "$fresh" useradd --create-home --shell /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD: ALL" >"$fresh/etc/sudoers.d/$user"
chmod 0440 "$fresh/etc/sudoers.d/$user"

echo "== fresh root: clone of $commit"
home="$fresh/home/$user"
git clone --quiet --no-hardlinks "$root" "$home/vantic"
git -C "$home/vantic" checkout --quiet --detach "$commit"
chroot "$fresh" chown -R "$user:$user" "/home/$user/vantic"
echo "== fresh root: made in $((SECONDS - started)) s"

status=0
unshare --mount --pid --fork --kill-child --propagation private \
  bash "$root/scripts/fresh_root.sh" --in-namespace "$fresh" || status=$?
echo "== fresh root: $((SECONDS - started)) s in all, status $status"
exit $status
