#!/bin/sh
# The Windows launcher run as the player runs it, under wine:
#   windows_runs.sh <Windows build folder>
# Needs a display (wine's windows and boxes) and, for the boxes, xdotool to
# press their button. Checks that "-prepare" makes the runtime folder from
# the archive beside the launcher; that while another process holds the
# preparation lock a quiet launcher fails at once with the system's
# already-exists text and an interactive one shows the busy box, ends with
# status 0 and starts no client; that an interactive launcher prepares
# behind its window and shows its failure in the error box; and, when the
# build has the game program and scripts/windows-smoke has written its demo
# world (<build>/smoke/demo-world), that "-smoke" prepares that world and
# starts the game program in it.
#
# It runs in the smoke run's wine prefix, on a server of this display
# alone: wine's desktop keeps the display of the program that started it.
set -eu
WIN=$(cd "$1" && pwd)
CACHE=${BRENLO_MINGW_CACHE:-$HOME/.cache/brenlo-mingw}
export WINEPREFIX=${BRENLO_SMOKE_WINEPREFIX:-$CACHE/wineprefix-smoke}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
mkdir -p "$CACHE"
(
  flock 9
  if [ ! -f "$WINEPREFIX/.brenlo-ready" ]; then
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 && wineserver -w && touch "$WINEPREFIX/.brenlo-ready"
  fi
) 9>"$CACHE/wineprefix-smoke.lock"
[ -f "$WINEPREFIX/.brenlo-ready" ] || { echo "windows_runs: could not make the wine prefix $WINEPREFIX" >&2; exit 1; }
wineserver -k 2>/dev/null || true

work=$(mktemp -d)
holder_pid=
cleanup() {
  [ -n "$holder_pid" ] && kill -9 "$holder_pid" 2>/dev/null
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "windows_runs: $*" >&2
  [ -f "$log" ] && sed 's/^/  log: /' "$log" >&2
  exit 1
}

# The launcher's folder: the launcher, its archive, no game program yet
# (a launcher that tried to start one would fail).
app=$work/app
mkdir -p "$app" "$work/local"
cp "$WIN/cmd/quillane/quillane_onekey.exe" "$app/quillane.exe"
python3 - "$app/runtime.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("sql/donnees/sorts.sql", "-- dump\n")
    z.writestr("client/notes.txt", "notes")
PY
cache=$work/local/Vantrell
runtime=$cache/runtime-1.0.7
log=$cache/Vantrell.log
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
# The per-user cache folder is %LOCALAPPDATA%, which wine sets itself: the
# launcher runs from a command interpreter that sets it first.
launcher() {
  timeout 120 wine cmd /c "set LOCALAPPDATA=$(winpath "$work/local")&& $(winpath "$app/quillane.exe") $*" \
    </dev/null >/dev/null 2>&1
}

# -prepare with the runtime folder missing: made from the archive.
launcher -prepare || fail "-prepare ended with status $?"
[ "$(cat "$runtime/sql/donnees/sorts.sql")" = "-- dump" ] || fail "-prepare made no runtime folder"
[ "$(cat "$runtime/client/notes.txt")" = "notes" ] || fail "the runtime folder lacks an archive file"
grep -q "Preparing 2 files" "$log" || fail "no preparation line in the log"
grep -q "Runtime ready at " "$log" || fail "no ready line in the log"
# Again, with the folder there: nothing prepared, success.
launcher -prepare || fail "a second -prepare ended with status $?"
[ "$(grep -c "Preparing" "$log")" = 1 ] || fail "the second -prepare prepared again"

# Another process holds the preparation lock of the same runtime version.
rm -rf "$runtime"
NAMEDMUTEX_TEST_HOLD="$(winpath "$cache")|Vantrell-prepare-1.0.7" \
  wine "$WIN/platform/namedmutex/namedmutex_test.exe" --gtest_filter=NamedMutexHolder.* \
  </dev/null >/dev/null 2>&1 &
holder_pid=$!
for _ in $(seq 1 300); do
  [ -f "$cache/Vantrell-prepare-1.0.7.held" ] && break
  sleep 0.1
done
[ -f "$cache/Vantrell-prepare-1.0.7.held" ] || fail "the lock holder did not start"

if launcher -prepare; then fail "-prepare succeeded while another preparation ran"; fi
tail -n 1 "$log" | grep -q "Cannot create a file when that file already exists.$" ||
  fail "-prepare did not end with the already-exists text"
[ ! -e "$runtime" ] || fail "-prepare prepared under another's lock"

if command -v xdotool >/dev/null 2>&1 && [ -n "${DISPLAY:-}" ]; then
  # The busy box waits for its button; xdotool waits for the box.
  timeout 60 xdotool search --sync --name '^Vantrell$' key --window %1 Return >/dev/null 2>&1 &
  presser=$!
  lines=$(wc -l <"$log")
  launcher || fail "the interactive launcher ended with status $? while another preparation ran"
  wait "$presser" || fail "no busy box was shown"
  [ "$(wc -l <"$log")" = "$lines" ] || fail "the interactive launcher logged a failure"
  [ ! -e "$runtime" ] || fail "the interactive launcher prepared under another's lock"
else
  echo "windows_runs: the busy box is not checked (needs a display and xdotool)"
fi
kill -9 "$holder_pid"
wait "$holder_pid" 2>/dev/null || true
holder_pid=

if command -v xdotool >/dev/null 2>&1 && [ -n "${DISPLAY:-}" ]; then
  # Interactive with the lock free: prepared behind the window, then the
  # missing game program is an error, shown in the error box.
  timeout 90 xdotool search --sync --name '^Vantrell$' key --window %1 Return >/dev/null 2>&1 &
  presser=$!
  if launcher; then fail "the interactive launcher started a game program that is not there"; fi
  wait "$presser" || fail "no error box was shown"
  [ -f "$runtime/client/notes.txt" ] || fail "the interactive launcher prepared no runtime folder"
  tail -n 1 "$log" | grep -q "native.exe" || fail "the failure to start the game program is not in the log"
fi

# -smoke: the demo world as the runtime archive, prepared, and the game
# program's smoke run in it (a few frames, then status 0).
world=$WIN/smoke/demo-world
if [ -f "$WIN/cmd/native/native.exe" ] && [ -d "$world" ]; then
  cp "$WIN/cmd/native/native.exe" "$app/native.exe"
  rm -rf "$runtime"
  python3 - "$app/runtime.zip" "$world" <<'PY'
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for top, dirs, files in os.walk(sys.argv[2]):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(top, name)
            z.write(path, os.path.relpath(path, sys.argv[2]).replace(os.sep, "/"))
PY
  launcher -smoke extra arguments || fail "-smoke ended with status $?"
  [ -d "$runtime/sql" ] || fail "-smoke did not prepare the demo world"
  grep -q "sprites, 0 missing" "$log" || fail "the game program's smoke run did not load the demo map"
else
  echo "windows_runs: -smoke is not run (it needs native.exe and the demo world of scripts/windows-smoke)"
fi
echo "windows_runs: passed"
[ -z "${WINDOWS_RUNS_SHOW_LOG:-}" ] || cat "$log"
