#!/usr/bin/env bash
# Groups rise together on a real GNOME Shell: a and b in the halves of Split, c over both. a activated, as
# a click or the dash activates it, comes up with b just below it and keeps the focus; b activated then
# comes up over a. Started again with the setting off, a activated comes up alone.
set -u
GNOME_REMOTE_INPUT=$1 GNOME_FAKE_DAEMON=$2 CORVANE=$3
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/corvane.sh"

gnome_start 1
a=$(start_foot raise-a)
b=$(start_foot raise-b)
c=$(start_foot raise-c)
corvane_settings '<key>groupRaiseEnabled</key><true/>'
corvane_start
corvane_log_has "GNOME Shell extension: Running" || fail "Corvane did not find its extension running"
read -r ax ay aw ah <<<"$(work_area 0)"
half=$((aw / 2))

place_halves() {
  activate "$a"
  out=$(corvane_do zone Split 1) || fail "corvane zone Split 1 failed: $out"
  activate "$b"
  out=$(corvane_do zone Split 2) || fail "corvane zone Split 2 failed: $out"
  expect_frame "$a" "$ax" "$ay" "$half" "$ah" "a in the left half" >/dev/null
  expect_frame "$b" $((ax + half)) "$ay" $((aw - half)) "$ah" "b in the right half" >/dev/null
}

# The three test windows in the Shell's stacking, top first.
stacking() {
  local id
  for id in $(shell_eval "global.display.sort_windows_by_stacking(global.display.list_all_windows())
      .map(w => String(w.get_id())).reverse().join(' ')"); do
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
focused() { shell_eval "String(global.display.focus_window?.get_id())"; }

place_halves
activate "$c"
expect_stacking "c over both" "$c" "$b" "$a"
activate "$a"
expect_stacking "a activated comes up with b just below it" "$a" "$b" "$c"
corvane_settle
[ "$(focused)" = "$a" ] || fail "a lost the focus to $(focused)"
stacking_is "$a" "$b" "$c" || fail "the stacking moved on to $(stacking)"
echo "ok - a keeps the focus, and the stacking stays"
activate "$b"
expect_stacking "b activated comes up over a" "$b" "$a" "$c"

corvane_stop >/dev/null
corvane_settings '<key>groupRaiseEnabled</key><false/>'
corvane_start
place_halves
activate "$c"
activate "$a"
expect_stacking "with the setting off a comes up alone" "$a" "$c" "$b"
corvane_settle
stacking_is "$a" "$c" "$b" || fail "with the setting off the stacking moved on to $(stacking)"
corvane_stop >/dev/null
echo "GNOME Shell groups rising together: all passed"
