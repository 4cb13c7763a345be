#!/usr/bin/env bash
# Runs a command beside a desktop keyring of its own: gnome-keyring's Secret Service on the current
# session bus (dbus-run-session gives a private one), its login keyring made and unlocked with a
# password on the daemon's input, in a home folder of its own. Used by the tests that check what
# the app keeps in the keyring:
#   dbus-run-session -- keyring_session.sh COMMAND...
set -euo pipefail
home=$(mktemp -d)
keyring=
cleanup() {
  [ -z "$keyring" ] || kill "$keyring" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
printf 'keyring-session-password' | gnome-keyring-daemon --foreground --unlock --components=secrets >"$home/keyring.log" 2>&1 &
keyring=$!
registered() {
  dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 1 200); do
  registered && break
  kill -0 "$keyring" 2>/dev/null || { cat "$home/keyring.log" >&2; echo "the keyring daemon ended" >&2; exit 1; }
  sleep 0.05
done
registered || { echo "the keyring never took the Secret Service's name" >&2; exit 1; }
VELMORA_KEYRING_SESSION=1 "$@"
