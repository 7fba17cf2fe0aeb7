#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A keyboard-only user of the desktop program on an X display of its own (Xvfb, no window
# manager): Alt+P, G opens a grid window, a row is typed, Tab leaves the grid's last cell for
# "Calculate grid" and Enter presses it; in a second grid window Alt+C presses it from the cell
# editor. The grid's copy (Alt+U, Alt+C) on the clipboard shows each row solved.
# Usage: keyboard_walk_test.sh PROGRAM
set -euo pipefail
program=$1
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup installs it)"; exit 1; }
done
work=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: the first number no server holds whose server starts and stays up (two
# tests that pick one number at once: the second server exits).
for n in $(seq 300 399); do
  [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
  Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb" 2>/dev/null || break
    DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
  done
  if kill -0 "$xvfb" 2>/dev/null && DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1; then
    export DISPLAY=:$n
    break
  fi
  kill "$xvfb" 2>/dev/null || true
  xvfb=
done
[ -n "${DISPLAY:-}" ] && [ -n "${xvfb:-}" ] || { echo "no X display could be started"; exit 1; }

export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A sanitizer build's leak report when it is killed is not this test's concern.
started=$(date +%s%N)
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
app=$!
frame=
for _ in $(seq 600); do
  frame=$(xdotool search --onlyvisible --name '^KALDRIX$' 2>/dev/null | head -1) || true
  [ -n "$frame" ] && break
  kill -0 "$app" 2>/dev/null || { cat "$work/program.log"; exit 1; }
  sleep 0.1
done
[ -n "$frame" ] || { echo "the frame did not show"; exit 1; }
xdotool windowfocus "$frame"
# A window opens in the time the frame took, at least 3 s: a loaded machine is slower at both.
pause=$(awk -v ns=$(($(date +%s%N) - started)) 'BEGIN { s = ns / 1e9; print (s < 3 ? 3 : s) }')
sleep 1

key() {
  xdotool key --delay 100 "$@"
  sleep 0.5
}
type_text() {
  xdotool type --delay 100 "$1"
  sleep 0.3
}
# Prints the clipboard's text once its row 1 starts with `start`, waiting up to 30 s.
copied_row() {
  local text
  for _ in $(seq 300); do
    text=$(xclip -o -selection clipboard 2>/dev/null) || text=
    if grep -q "^Row 1	$1	" <<<"$text"; then
      grep "^Row 1	" <<<"$text"
      return 0
    fi
    sleep 0.1
  done
  echo "the clipboard holds no grid whose row 1 starts with $1:"
  printf '%s\n' "$text"
  return 1
}
# Column `column` of a copied row (1 D.B., 2 W.B., 3 R.H., 4 Dew) lies within 0.2 of `value`.
expect_near() {  # row column value what
  local got
  got=$(cut -f $(($2 + 1)) <<<"$1")
  if ! awk -v g="$got" -v w="$3" 'BEGIN { d = g - w; exit !(g != "" && d <= 0.2 && d >= -0.2) }'
  then
    echo "$4: $got, expected $3"
    return 1
  fi
}

# Tab from the last row's CFM is "Calculate grid"; Enter there presses it. 70 F and 50 % at sea
# level: wet bulb 58.4 F, dew point 50.5 F (ASHRAE Fundamentals' chart and table).
key alt+p g
sleep "$pause"
type_text 70
key Tab Tab
type_text 50
key Tab Tab
type_text 1000
key Tab Return
sleep "$pause"
key alt+u alt+c
row=$(copied_row 70)
expect_near "$row" 2 58.4 "wet bulb of 70 F, 50 %"
expect_near "$row" 4 50.5 "dew point of 70 F, 50 %"

# Alt+C from the editor of a second grid window. 80 F and 67 F wet bulb (the standard cooling
# rating condition): 51.1 % and a dew point of 60.3 F.
key alt+p g
sleep "$pause"
type_text 80
key Tab
type_text 67
key alt+c
sleep "$pause"
key alt+u alt+c
row=$(copied_row 80)
expect_near "$row" 3 51.1 "RH of 80 F, 67 F"
expect_near "$row" 4 60.3 "dew point of 80 F, 67 F"
echo "the grid windows were calculated from the keyboard"
