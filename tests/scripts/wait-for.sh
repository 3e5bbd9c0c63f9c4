# shellcheck shell=sh
# The tests' one wait for a state, for bash and plain sh alike (source it):
#   wait_for SECONDS COMMAND [ARGUMENTS...]
# Runs the command every 50 ms until it succeeds (status 0) or SECONDS have passed (status 1).
# The deadline is the clock's, so a slow command does not stretch the wait.
wait_for() {
    _wait_for_deadline=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$_wait_for_deadline" ] || return 1
        sleep 0.05
    done
    return 0
}
