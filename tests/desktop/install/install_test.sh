#!/usr/bin/env bash
# cmake --install into a temporary prefix gives a program that runs from there and that the
# desktop starts for the app's links:
#   install_test.sh <cmake> <build dir> <bin dir> <program dir> <data dir>  (dirs relative to the prefix)
set -euo pipefail
cmake=$1 build=$2 bindir=$3 programdir=$4 datadir=$5
work=$(mktemp -d)
first_pid=
cleanup() {
  [ -z "$first_pid" ] || { kill "$first_pid"; wait "$first_pid"; } 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install"; }

program=$prefix/$bindir/Velmora_Classes
entry=$prefix/$datadir/applications/com.velmora.classes.desktop
for file in "$program" "$prefix/$programdir/Velmora_Classes" "$prefix/$programdir/libApp.so" \
    "$prefix/$programdir/libplatform_embedder.so" "$prefix/$programdir/libplatform_web.so" \
    "$prefix/$programdir/libtessel_bridge_module.so" \
    "$prefix/$programdir/velmora_settings.json" "$entry" \
    "$prefix/$datadir/icons/hicolor/scalable/apps/com.velmora.classes.svg"; do
  [ -f "$file" ] || fail "not installed: ${file#"$prefix"/}"
done
[ -L "$program" ] && [ -x "$program" ] || fail "bin/Velmora_Classes is not a link to the program"
# A warning counts: the entry must be clean, not just loadable.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx 'MimeType=x-scheme-handler/velmoraclasses;' "$entry" || fail "the entry does not take the app's links"

# A clean session of a user of its own: nothing of the machine's desktop, no session bus, one
# folder of its own as its temporary and runtime folder (where the link socket lives) and an empty
# working folder. The data and cache folders are given as relative paths, which must be ignored.
home=$work/home run=$work/run cwd=$work/cwd
mkdir -p "$home" "$run" "$cwd"
chmod 700 "$run"
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
  BROWSER XDG_CONFIG_HOME XDG_STATE_HOME WAYLAND_DISPLAY
export HOME=$home USER=install-test TMPDIR=$run XDG_RUNTIME_DIR=$run QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME=data XDG_CACHE_HOME=cache XDG_DATA_DIRS=$prefix/$datadir XDG_CONFIG_DIRS=$work/none
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus DISPLAY=${DISPLAY:-:0}
export PATH=$prefix/$bindir:$PATH
cd "$cwd"
# No backend: a closed port answers every request at once.
api=(--api-base http://127.0.0.1:9/)

# The installed program starts the installed app and paints its first frame.
"$program" "${api[@]}" --exit-after-start 2>"$work/start.log" || { cat "$work/start.log" >&2; fail "the installed program did not start"; }
[ -z "$(ls -A "$cwd")" ] || fail "the program wrote into its working folder: $(ls -A "$cwd")"
[ -z "$(ls -A "$run")" ] || fail "the program left behind in its temporary folder: $(ls -A "$run")"
[ -f "$home/.local/share/Velmora/Velmora Classes/preferences.sqlite" ] ||
  fail "no preferences file under the XDG data folder: $(cd "$home" && find . -type f)"

# The app reads the settings file installed beside it, not the build's.
settings=$prefix/$programdir/velmora_settings.json
cp "$settings" "$work/settings.json"
echo '[' >"$settings"
if "$program" "${api[@]}" --exit-after-start 2>"$work/broken.log"; then fail "started with a broken settings file"; fi
grep -qF "$settings" "$work/broken.log" || { cat "$work/broken.log" >&2; fail "the app did not read the installed settings"; }
cp "$work/settings.json" "$settings"

# xdg-open of an app link reaches the running program: the desktop starts the entry's program a
# second time, which hands the link over and ends at once (a second full start would not end).
[ "$(xdg-mime query default x-scheme-handler/velmoraclasses)" = com.velmora.classes.desktop ] ||
  fail "the desktop does not know the entry as the app's link handler"
"$program" "${api[@]}" 2>"$work/first.log" &
first_pid=$!
socket=$run/velmora_classes-links-$(id -u)
for _ in $(seq 1 300); do
  [ -S "$socket" ] && break
  kill -0 "$first_pid" 2>/dev/null || { cat "$work/first.log" >&2; fail "the first start ended"; }
  sleep 0.1
done
[ -S "$socket" ] || fail "the running program does not take links"
timeout 30 xdg-open 'velmoraclasses://app/courses?id=7' >"$work/open.log" 2>&1 ||
  { cat "$work/open.log" >&2; fail "xdg-open did not hand the link to the running program"; }
kill -0 "$first_pid" 2>/dev/null || { cat "$work/first.log" >&2; fail "the running program ended on the link"; }
echo "installed, validated, started and took a link from xdg-open"
