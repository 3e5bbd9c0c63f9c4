#!/bin/bash
# A desktop session for a screen reader, then COMMAND in it:
#   orca_session.sh COMMAND [ARGUMENTS...]
# An X display of its own (Xvfb), a private session bus with the accessibility bus on it,
# Openbox, speech-dispatcher whose only voice appends each utterance to $ORCA_SPOKEN, and
# Orca. Meant to run as the first process of a PID namespace of its own (orca_e2e.sh): Orca
# will not start beside another Orca of the same user, and everything started here ends with
# the namespace. Every wait is for a state, bounded.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../scripts/wait-for.sh"

session=$XDG_RUNTIME_DIR/orca-session
mkdir -p "$session"
export ORCA_SPOKEN=$session/spoken.txt ORCA_SESSION_LOGS=$session
: >"$ORCA_SPOKEN"

# Another program's `orca --replace` kills every Orca of the same user, this one too: a PID
# namespace hides nothing from the host's. What then fails proves nothing of the program.
orca_pid=
orca_ended_from_outside() {
    local state status=0
    [[ -n $orca_pid ]] || return 1
    # Gone, or dead and not yet reaped.
    state=$(ps -o stat= -p "$orca_pid" 2>/dev/null) && [[ $state != Z* ]] && return 1
    wait "$orca_pid" || status=$?
    [[ $status -eq 137 ]]
}
skip_if_orca_ended() {
    orca_ended_from_outside || return 0
    echo "SKIP: the session's Orca was killed from outside (another Orca of this user started" \
        "with --replace ends them all); what the walk found says nothing of the program"
    exit 77
}

fail() {
    skip_if_orca_ended
    echo "FAIL: $*"
    for log in "$session"/*.log; do
        [[ -s $log ]] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
    done
    exit 1
}

# The display: Xvfb picks a free number and writes it when it takes connections; -noreset
# keeps the accessibility bus's address on the root window when that bus's X client leaves.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$session/display" \
    >"$session/xvfb.log" 2>&1 &
wait_for 30 test -s "$session/display" || fail "Xvfb did not start"
DISPLAY=:$(head -n 1 "$session/display")
export DISPLAY

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$session/bus" \
    >"$session/dbus.log" 2>&1 &
wait_for 30 test -s "$session/bus" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$session/bus")
export DBUS_SESSION_BUS_ADDRESS

# The accessibility bus, up before the program: Qt's bridge looks for its address on the root
# window once, when the program starts.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$session/atspi.log" 2>&1 &
root_has() {
    local property
    property=$(xprop -root "$1" 2>/dev/null) && [[ $property != *"not found"* ]]
}
wait_for 30 root_has AT_SPI_BUS || fail "the accessibility bus did not start"

openbox >"$session/openbox.log" 2>&1 &
wait_for 30 root_has _NET_SUPPORTING_WM_CHECK || fail "Openbox did not start"

# speech-dispatcher reads the user's configuration; its generic module runs the command for
# every utterance. No symbol expansion and no punctuation stripped: the file holds the text
# as Orca gave it.
speech_config=$XDG_CONFIG_HOME/speech-dispatcher
mkdir -p "$speech_config/modules"
cat >"$speech_config/speechd.conf" <<EOF
LogDir "$session"
AudioOutputMethod "libao"
AddModule "textlog" "sd_generic" "textlog.conf"
DefaultModule textlog
EOF
cat >"$speech_config/modules/textlog.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$ORCA_SPOKEN'"
GenericStripPunctChars ""
GenericMaxChunkLength 100000
AddVoice "en" "MALE1" "textlog"
DefaultVoice "textlog"
EOF

# Orca with settings of its own (defaults), speaking through the dispatcher it starts.
orca -u "$session/orca-settings" >"$session/orca.log" 2>&1 </dev/null &
orca_pid=$!
spoke() { grep -q 'Screen reader on' "$ORCA_SPOKEN"; }
wait_for 60 spoke || fail "Orca did not speak"

status=0
"$@" || status=$?
[[ $status -eq 0 ]] || skip_if_orca_ended
exit $status
