#!/usr/bin/env bash
# Takes screenshots of the spreadsheet program's main screens on a virtual X
# display, played as a candidate plays it with the mouse and the keyboard:
# the splash, the terms, the candidate screen, a wizard screen, the start
# question, the hand-over, the engine with the item's workbook, the End
# question and the results screen with the certificate's messages. On the
# way, the engine's windows are closed as a window manager closes them (a
# WM_DELETE_WINDOW message through the X server, sent by
# tools/close-window.py, since the display runs no window manager): the
# panel band (the End question, answered No, and the band still there),
# the application's window (the application gone, then Next opening the
# same item again) and the clock (gone, then back by its panel button).
# Then a tour on a second fresh machine: a test drawn from the items ITEMS
# names, each item's screen as it opens (tour-item-<id>.png), the disk
# refusing the second item's document as a full disk does
# (tour-full-disk-box.png, tour-full-disk-panel.png), the review window
# (tour-review.png) and the results screen after End with the review still
# open (tour-results.png).
#
#   bash tools/screenshots.sh [output folder]
#
# Settings (environment): PROGRAM (hojalba, the default, or textalba: the
# word processor's program, the same screens with its document),
# CANDIDATE_NAME and CANDIDATE_SURNAME (typed on the candidate screen;
# "Ana María" and "Pérez de la Fuente" by default), REFUSED_NAME (typed
# first, with the surname, for the candidate screen's refusal of a name the
# certificate cannot print: 04b-name-refused.png; "Ana 漢字" by default),
# DISPLAY_NUMBER (default 70), SCREEN (default 1366x768), BUILD_DIR (default build), JOBS (build jobs, default nproc),
# ITEMS (the tour's items; by default, for the spreadsheet, list tables, a
# number too wide for its column, items whose data lies away from A1 and the
# item that names J9:J10; for the word processor, long documents and a
# table). An item the draw does not give (no grader judges it yet) is named
# and left out. VERANDEL_TOUR_ANSWERED=1 also pictures each word-processor
# item after its right answer (tour-item-<id>-answered.png).
# VERANDEL_TOUR_TRAINING=1 makes the tour a training test (the panel with the
# review's button).
# It installs the display tools it needs (Xvfb, xdotool, ImageMagick) with
# sudo when not run as root, builds the two programs it runs when they are
# missing or stale, and runs them on a fresh emulated machine in a temporary
# folder. The pictures go to the output folder (default
# build/screenshots), which it names when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT="${1:-build/screenshots}"
DISPLAY_NUMBER="${DISPLAY_NUMBER:-70}"
SCREEN="${SCREEN:-1366x768}"
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-$(nproc)}"
PROGRAM_NAME="${PROGRAM:-hojalba}"
case "$PROGRAM_NAME" in hojalba|textalba) ;; *) echo "PROGRAM is hojalba or textalba" >&2; exit 2;; esac
if [ "$PROGRAM_NAME" = hojalba ]; then
  ITEMS="${ITEMS:-72 76 27 77 24 87}"
else
  ITEMS="${ITEMS:-119 122 131 14 29}"
fi
SCREEN_W="${SCREEN%x*}"
SCREEN_H="${SCREEN#*x}"

# ---- What it needs ---------------------------------------------------------
bash tools/install-deps.sh xvfb xdotool imagemagick x11-utils python3
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD_DIR" --target "$PROGRAM_NAME" verandel-install-office verandel_screen_tour -j "$JOBS"

# ---- The display and the machine -------------------------------------------
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
rm -f "$OUT"/*.png
WORK="$(mktemp -d)"
export DISPLAY=":$DISPLAY_NUMBER"
export VERANDEL_MACHINE_ROOT="$WORK/machine"
export QT_QPA_PLATFORM=xcb
Xvfb "$DISPLAY" -screen 0 "${SCREEN}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB=$!
PROGRAM=""
cleanup() {
  if [ -n "$PROGRAM" ] && kill -0 "$PROGRAM" 2>/dev/null; then kill "$PROGRAM" 2>/dev/null || true; fi
  kill "$XVFB" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null

"$BUILD_DIR/src/apps/verandel-install-office"

shot() {  # shot NAME: the whole screen
  sleep "${2:-0.7}"
  import -window root "$OUT/$1.png"
  echo "  $1.png"
}
window() {  # window TITLE: the id of the program's visible window of that title (waits up to 30 s)
  local id=""
  for _ in $(seq 300); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    echo "no window $1; the screen is in failed-$1.png" >&2
    import -window root "$OUT/failed-$1.png" || true
    tail -n 20 "$WORK/program.log" >&2 || true
    exit 1
  fi
  echo "$id"
}
click_in() {  # click_in TITLE X Y: a click at a point of a window
  local id x y
  id="$(window "$1")"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  x=$((X + $2)); y=$((Y + $3))
  xdotool mousemove "$x" "$y" click 1
}
answer_box() {  # answer_box: the open message box takes Enter (its first choice: Sí or Aceptar)
  sleep 0.6
  xdotool key Return
}

echo "Screenshots in $OUT:"
"$BUILD_DIR/src/apps/$PROGRAM_NAME" >"$WORK/program.log" 2>&1 &
PROGRAM=$!

# Splash, then the terms two seconds later.
window frmInicio >/dev/null
shot 01-splash 0.5
window FrmAcuerdo >/dev/null
shot 02-terms
click_in FrmAcuerdo 34 438        # "He leído y acepto ..."
shot 03-terms-accepted 0.5
click_in FrmAcuerdo 663 438        # Start
# Below 1024 by 768 the program warns of the screen and asks whether to go on.
if [ "$SCREEN_W" -lt 1024 ] || [ "$SCREEN_H" -lt 768 ]; then
  shot 03b-small-screen
  answer_box
fi

# The candidate screen.
window FrmUsuario >/dev/null
shot 04-candidate
# A name with letters the certificate cannot print is refused, the letters
# named; the boxes are emptied again for the name of the test.
# (The surname goes first: xdotool may lose an accent typed just after the
# keys it borrowed for letters the keyboard lacks.)
click_in FrmUsuario 560 313
xdotool type --delay 30 "${CANDIDATE_SURNAME:-Pérez de la Fuente}"
click_in FrmUsuario 560 272
xdotool type --delay 30 "${REFUSED_NAME:-Ana 漢字}"
click_in FrmUsuario 603 383        # ENTRAR
shot 04b-name-refused
answer_box
for y in 272 313; do
  click_in FrmUsuario 560 "$y"
  xdotool key ctrl+a BackSpace
done
click_in FrmUsuario 560 272
xdotool type --delay 30 "${CANDIDATE_NAME:-Ana María}"
click_in FrmUsuario 560 313
xdotool type --delay 30 "${CANDIDATE_SURNAME:-Pérez de la Fuente}"
click_in FrmUsuario 540 346        # the test type: the second of the list,
xdotool key Down Down              # "Reduvuriv"
shot 05-candidate-filled
click_in FrmUsuario 603 383        # ENTRAR

# The wizard.
for name in FrmBienvenida FrmInstrucciones FrmControles FrmSugerencias; do
  window "$name" >/dev/null
  [ "$name" = FrmBienvenida ] && shot 06-welcome
  [ "$name" = FrmInstrucciones ] && shot 07-instructions
  click_in "$name" 622 450
done
window FrmImportante >/dev/null
shot 08-important
click_in FrmImportante 622 450
shot 09-start-question
answer_box

# The curtain and the hand-over, then the engine with the item's document.
shot 10-curtain 0.4
shot 11-hand-over 1.8
# An item whose starting workbook this build lacks is reported in a box
# while the engine loads (the candidate is told once; Next moves on): it
# is pictured and accepted.
for _ in $(seq 300); do
  xdotool search --onlyvisible --name "^FrmMotordeReactivos\$" >/dev/null 2>&1 && break
  if xdotool search --onlyvisible --name "^Verandel Doverazor\$" >/dev/null 2>&1; then
    shot 11b-item-error-box 0.3
    xdotool key Return
  fi
  sleep 0.1
done
window FrmMotordeReactivos >/dev/null
shot 12-engine 2.5

# The window manager closes the band: the End question, answered No; the
# band, the item and the clock stay.
python3 tools/close-window.py "$(window FrmMotordeReactivos)"
shot 12a-band-closed-question
xdotool key Escape                  # No
shot 12b-band-kept
# The window manager closes the application's window: the application
# quits (the band stays alone), and Next opens the same item again.
app_window="$(xdotool search --onlyvisible --name "Microsoft (Excel|Word)" 2>/dev/null | head -n1 || true)"
if [ -z "$app_window" ]; then
  echo "no window of the application" >&2
  import -window root "$OUT/failed-application-window.png" || true
  exit 1
fi
python3 tools/close-window.py "$app_window"
shot 12c-application-closed

# Where the panel's buttons are (the simulation's layout).
band_top=$((SCREEN_H - 120))
twips_w=$((SCREEN_W * 15))
margin=$([ "$SCREEN_H" -ge 800 ] && echo 480 || echo 360)
reset_left=$(( (twips_w - 660 - 400 - 180 - 555) / 15 ))
next_left=$(( (twips_w - 660 - 400 - 180 - 555 - 180 - 540) / 15 ))
end_top=$(( (margin + 555 + 60) / 15 ))
xdotool mousemove $((next_left + 18)) $((band_top + margin / 15 + 18)) click 1
shot 12d-same-item-again 3

# The window manager closes the clock: it leaves the screen, and its button
# on the panel brings it back.
python3 tools/close-window.py "$(window FrmReloj)"
shot 12e-clock-closed
clock_left=$(( (twips_w - 660 - 400) / 15 ))
xdotool mousemove $((clock_left + 22)) $((band_top + margin / 15 + 22)) click 1
shot 12f-clock-back

# Reset asked and declined; the End question, answered Yes.
xdotool mousemove $((reset_left + 18)) $((band_top + margin / 15 + 18)) click 1
shot 13-reset-question
xdotool key Escape                  # No
xdotool mousemove $((reset_left + 19)) $((band_top + end_top + 19)) click 1
shot 14-end-question
answer_box

# The results screen, the certificate and its messages.
window FrmResultados >/dev/null
shot 15-results 3
click_in FrmResultados 510 60
shot 16-certificate-written
answer_box
shot 17-certificate-not-shown
answer_box
shot 18-results-with-path
kill "$PROGRAM" 2>/dev/null || true
wait "$PROGRAM" 2>/dev/null || true
PROGRAM=""

# The tour, on a fresh machine.
echo "The tour of items $ITEMS:"
rm -rf "$VERANDEL_MACHINE_ROOT"
"$BUILD_DIR/src/apps/verandel-install-office"
TOUR="$WORK/tour"
mkdir -p "$TOUR"
# shellcheck disable=SC2086
VERANDEL_TOUR_FULL_DISK=1 "$BUILD_DIR/tests/apps/verandel_screen_tour" "$PROGRAM_NAME" "$TOUR" $ITEMS 2>"$WORK/tour.log" || {
  tail -n 20 "$WORK/tour.log" >&2
  exit 1
}
for f in "$TOUR"/*.png; do mv "$f" "$OUT/tour-$(basename "$f")"; done
echo "Done: $OUT"
