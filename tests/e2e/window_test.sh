#!/usr/bin/env bash
# The windowed game under Xvfb, played by real X input from xdotool as a new player
# plays it: the first-run consent by mouse (tick, untick, tick, OK), PLAY, the
# opponent, round 1, the entrance's skip, blows by keys and by clicks, pause and
# resume, QUIT from the pause panel; then the consent again on a new save by keyboard alone; then round 1
# won by keys, WATCH REPLAY and SKIP, back on the card at the taped state with the save untouched; then
# one versus round, player 1 on its keys and player 2 on its own block, the save untouched and the
# round's recording replaying to its end. After each step it checks the save file and takes a
# screenshot of the display.
#
#   tests/e2e/window_test.sh GAME_BINARY SHOT_FOLDER
#
# Where to click comes from the game itself: `rect OBJ` in the headless console gives
# a widget's rectangle in the 1920 x 1080 reference frame, mapped here into the
# window as the game maps it (the largest fit, centred). Exit 77: a tool is missing.
set -euo pipefail

game=${1:?game binary}
shots=${2:?screenshot folder}
for tool in Xvfb xdotool scrot sqlite3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$shots" "$work/home" "$work/data"
rm -f "$shots"/*.png
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
step() { echo "== $*"; }

# A display of its own, on the first free number.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

shot_number=0
shot() {
  shot_number=$((shot_number + 1))
  scrot -o "$shots/$(printf '%02d' "$shot_number")-$1.png"
}

# The value under KEY in the save, 0 when absent (the game's own rule).
pref() {
  local v
  v=$(sqlite3 -readonly "$save" "SELECT value FROM prefs WHERE key='$1'" 2>/dev/null || true)
  echo "${v:-0}"
}
expect_pref() {
  local v
  v=$(pref "$1")
  [ "$v" = "$2" ] || fail "after $3: \"$1\" is $v, not $2"
  echo "   \"$1\" = $v"
}
# Waits up to SECONDS for KEY to hold VALUE.
wait_pref() {
  local key=$1 want=$2 seconds=$3 what=$4
  for _ in $(seq $((seconds * 10))); do
    [ "$(pref "$key")" = "$want" ] && { echo "   \"$key\" = $want"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during $what"
    sleep 0.1
  done
  fail "after $what: \"$key\" is $(pref "$key"), not $want"
}

start_game() {
  save=$1
  shift
  "$game" --prefs "$save" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^RingBots$' | head -n1)
  [ -n "$window" ] || fail "no window"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$window")"
  window_w=$WIDTH window_h=$HEIGHT
  sleep 3  # the first frames: fonts, meshes, the scene's start-up
}
stop_game() {
  kill -TERM "$game_pid"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "the game ended with status $status: $(tail -n5 "$work/game.log")"
}

# A point of the reference frame in the window.
window_point() {
  awk -v W="$window_w" -v H="$window_h" -v X="$1" -v Y="$2" 'BEGIN {
    s = W / 1920; if (H / 1080 < s) s = H / 1080;
    printf "%d %d", (W - 1920 * s) / 2 + X * s, (H - 1080 * s) / 2 + Y * s }'
}

# The centre of OBJ's widget in the window, from the game's own layout; console lines
# in a third argument first bring out a widget made on the way (a replay's controls).
declare -A centres
centre_of() {
  local key="$1/$2"
  if [ -z "${centres[$key]:-}" ]; then
    local r
    r=$(printf 'scene %s\n%brect %s\nquit\n' "$1" "${3:-}" "$2" | "$game" --headless --console --quiet --prefs "$work/probe.sqlite3" | tail -n2 | head -n1)
    case "$r" in error*|"") fail "no rectangle for $2 in scene $1: $r" ;; esac
    # shellcheck disable=SC2086
    set -- $r
    centres[$key]=$(window_point "$(awk "BEGIN { print $1 + $3 / 2 }")" "$(awk "BEGIN { print $2 + $4 / 2 }")")
  fi
  echo "${centres[$key]}"
}
# A quick click, as `xdotool click` makes it: down and up at once.
click() {
  local xy
  xy=$(centre_of "$1" "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $xy click 1
  sleep "${3:-0.4}"
}
# The ad that comes with a scene change closes with its X, as a player closes it.
close_ad() {
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(window_point 1445 265) click 1
  sleep 0.4
}
key() {
  xdotool key --window "$window" "$@"
  sleep 0.4
}

step "first run: the consent panel by mouse"
start_game "$work/mouse.sqlite3"
shot consent
expect_pref Once 0 "opening"
click 0 okgraybtn  # before the tick: the greyed OK, nothing happens
expect_pref Once 0 "OK before the tick"
click 0 TickBox
shot ticked
click 0 TickBox
shot unticked
click 0 TickBox
shot ticked-again
click 0 okgreenbtn
expect_pref Once 1 "OK"
shot menu

step "PLAY, the opponent, round 1"
click 0 PlayButton 2.5
shot selection
click 1 PlayerSelBtn
shot opponent
click 1 SelectOppBtn
shot rounds
expect_pref once 0 "the round panel"
click 1 Round1 2.5
expect_pref once 1 "round 1 by way of the entrance"
shot entrance-under-ad
close_ad
shot entrance

step "the entrance's skip, then the fight"
click 2 SkipBtn 0.5
shot countdown
# The fight's start gives a new player one charge of each special move.
wait_pref SuperKicks 1 20 "the countdown"
sleep 1
shot fight
expect_pref SuperPunches 1 "the fight's start"

# A power move by keys: the forward step and Shift held, then the move's key.
power() {
  xdotool keydown --window "$window" d shift
  sleep 0.3
  key "$1"
  xdotool keyup --window "$window" shift d
}

step "blows by keys and by clicks"
xdotool keydown --window "$window" d
sleep 2
xdotool keyup --window "$window" d
key j
key k
click 3 R_punch 0.3
click 3 Kick 0.3
shot blows
# The power punch by keys: Shift held, J, with the forward step held so that the
# attack is allowed whatever the robots are doing; it spends the power-punch charge.
power j
wait_pref SuperPunches 0 5 "Shift + J"
shot power-punch

step "pause and resume"
key Escape
shot paused
power k  # the kick lies under the pause panel: no kick, no charge spent
sleep 1.5
expect_pref SuperKicks 1 "Shift + K while paused"
click 3 ResumeButton
shot resumed
power k
wait_pref SuperKicks 0 5 "Shift + K after resuming"
shot power-kick

step "pause, then QUIT: the game ends by itself"
key Escape
click 3 PauseQuit 0.1
shot quitting
for _ in $(seq 30); do  # QUIT waits 1.5 s of real time, then the game winds down
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "QUIT on the pause panel left the game running"
quit_status=0
wait "$game_pid" || quit_status=$?
game_pid=""
[ "$quit_status" = 0 ] || fail "QUIT ended the game with status $quit_status"

step "second run, new save: the consent panel by keyboard alone"
start_game "$work/keys.sqlite3"
shot consent-keys
key Return  # no usable OK before the tick: nothing happens, least of all a tick
expect_pref Once 0 "Enter before the tick"
key space
shot ticked-by-space
key KP_Enter
expect_pref Once 1 "Space, then keypad Enter"
shot menu-by-keys
key Return
sleep 1.5
shot selection-by-keys
stop_game

step "third run: round 1 won by keys, WATCH REPLAY, then SKIP"
# Past the consent, with power charges enough to end the round in a few blows.
printf 'set pref.Once 1\nset pref.SuperPunches 12\nset pref.SuperKicks 12\nquit\n' |
  "$game" --headless --console --quiet --prefs "$work/replay.sqlite3" >/dev/null
start_game "$work/replay.sqlite3" --scene 3
log="$XDG_STATE_HOME/ringbots/log.txt"
sleep 2
for _ in $(seq 40); do
  [ "$(pref LevelCashPref)" != 0 ] && break
  power j
  key l  # the last kick, once it is offered
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the round"
done
[ "$(pref LevelCashPref)" != 0 ] || fail "round 1 was not won by keys: robot B's health never ran out"
echo "   round won: \"LevelCashPref\" = $(pref LevelCashPref)"
sleep 1.5
shot won
taped=$(sed -n 's/^replay: the round is taped, ending at hash //p' "$log" | tail -n1)
[ -n "$taped" ] || fail "the won round left no tape in the log"
sqlite3 -readonly "$save" .dump >"$work/save-before"
# By its key: the card stands wherever the robots leave room, which a probe cannot know.
key w
sleep 1.1
shot replay
grep -q '^replay: ended' "$log" && fail "the replay ended before SKIP"
skip=$(centre_of 3 ReplaySkip 'seconds 1\nset lookatMe_B.health_B 0\nseconds 3\npress WinWatchReplay\nframes 2\n')
# shellcheck disable=SC2086
xdotool mousemove --window "$window" $skip click 1
# The rest of the tape runs undrawn (a while in a sanitizer build), then the card shows.
for _ in $(seq 300); do
  grep -q '^replay: \(ended\|the round ended\)' "$log" && break
  sleep 0.1
done
sleep 0.5
shot skipped
ended=$(sed -n 's/^replay: ended as taped, at hash //p' "$log" | tail -n1)
[ "$ended" = "$taped" ] || fail "SKIP did not end on the taped card: $(grep '^replay:' "$log" | tail -n3)"
echo "   the card again, at the taped hash $ended"
sqlite3 -readonly "$save" .dump | cmp -s - "$work/save-before" || fail "the replay changed the save"
echo "   the save as it was"
stop_game

step "fourth run: a versus round from the menu's panel, player 1 on its keys, player 2 on the keypad and the arrows"
printf 'set pref.Once 1\nquit\n' | "$game" --headless --console --quiet --prefs "$work/versus.sqlite3" >/dev/null
sqlite3 -readonly "$work/versus.sqlite3" .dump >"$work/save-before"
# From the main menu, as a player comes: V opens the versus panel, Return is its FIGHT!.
start_game "$work/versus.sqlite3" --record "$work/versus.rec"
key v
sleep 0.6
shot versus-panel
key Return
sleep 2.5  # the loading cover, then the versus scene
shot versus-countdown
sleep 4  # the round's call and the countdown
# Both walk in: player 1 holds D, player 2 the Left arrow (robot B walks in to the left).
xdotool keydown --window "$window" d Left
sleep 1.5
xdotool keyup --window "$window" d Left
shot versus-in-reach
# Player 2 throws punches: Keypad 1, which a keypad without Num Lock sends as KP_End.
for _ in 1 2 3; do
  key KP_End
  sleep 0.8
done
shot versus-player-2-punched
# Player 1 punches, and takes the last kick once it is offered, until robot B is down:
# the round controller's award line says so (paid into the set's sandbox, not the save).
for _ in $(seq 100); do
  grep -q 'Active Scene:14$' "$log" 2>/dev/null && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the versus round"
  key j
  key l
done
grep -q 'Active Scene:14$' "$log" || fail "player 1 did not win the versus round by keys"
sleep 3
shot versus-card
stop_game
sqlite3 -readonly "$save" .dump | cmp -s - "$work/save-before" || fail "the versus round changed the save"
echo "   the save as it was"
# The recording replays the round to its end: player 1's win, with player 2's punches landed.
replayed=$("$game" --headless --replay "$work/versus.rec" --quiet) || fail "the versus recording did not replay: $replayed"
round=$(echo "$replayed" | grep '^round 1 (scene 14): ' || true)
echo "$round" | grep -q ': player 1 wins ' || fail "the replay did not see player 1 win: $replayed"
echo "$round" | grep -q ' health_A=100 ' && fail "no punch of player 2 landed: $round"
echo "   $round"

echo "passed: $shot_number screenshots in $shots"
