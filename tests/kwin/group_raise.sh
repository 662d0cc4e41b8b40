#!/usr/bin/env bash
# Groups rise together on a real KWin: a and b in the halves of Split, c over both. a activated, as a
# click or the task manager activates it, comes up with b just below it and keeps the focus; b activated
# then comes up over a. Started again with the setting off, a activated comes up alone.
set -u
KWIN_FAKE_POINTER=$1 KWIN_TEST_PANEL=$2 CORVANE=$3
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/corvane.sh"
source "$(dirname "$0")/../support/commands.sh"

kwin_start 1
a=$(start_foot raise-a)
b=$(start_foot raise-b)
c=$(start_foot raise-c)
corvane_settings '<key>groupRaiseEnabled</key><true/>'
corvane_start
read -r ax ay aw ah <<<"$(work_area 0)"
half=$((aw / 2))

place_halves() {
  active_window "$a"
  command_ok zone Split 1
  active_window "$b"
  command_ok zone Split 2
  expect_in_zone "$a" "$ax" "$ay" "$half" "$ah" "a in the left half" >/dev/null
  expect_in_zone "$b" $((ax + half)) "$ay" $((aw - half)) "$ah" "b in the right half" >/dev/null
}

# The three test windows in KWin's stacking, top first.
stacking() {
  local id
  for id in $(kwin_eval 'say(workspace.stackingOrder.map(w => w.internalId.toString()).reverse().join(" "))'); do
    case " $a $b $c " in *" $id "*) printf '%s ' "$id" ;; esac
  done
}
stacking_is() { [ "$(stacking)" = "$* " ]; }
expect_stacking() {
  local what=$1
  shift
  wait_for 5 stacking_is "$@" || fail "$what: the stacking is $(stacking), expected $*"
  echo "ok - $what"
}

place_halves
active_window "$c"
expect_stacking "c over both" "$c" "$b" "$a"
active_window "$a"
expect_stacking "a activated comes up with b just below it" "$a" "$b" "$c"
corvane_settle
is_active "$a" || fail "a lost the focus to $(kwin_eval 'say(workspace.activeWindow?.internalId.toString())')"
stacking_is "$a" "$b" "$c" || fail "the stacking moved on to $(stacking)"
echo "ok - a keeps the focus, and the stacking stays"
active_window "$b"
expect_stacking "b activated comes up over a" "$b" "$a" "$c"

corvane_stop >/dev/null
corvane_settings '<key>groupRaiseEnabled</key><false/>'
corvane_start
place_halves
active_window "$c"
active_window "$a"
expect_stacking "with the setting off a comes up alone" "$a" "$c" "$b"
corvane_settle
stacking_is "$a" "$c" "$b" || fail "with the setting off the stacking moved on to $(stacking)"
corvane_stop >/dev/null
echo "KWin groups rising together: all passed"
