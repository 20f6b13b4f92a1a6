# Waiting in the shell checks (sourced). A check never sleeps a set time
# before it looks: it polls for the state it needs through poll_until.
#
# WAIT_SCALE (the sanitizer test presets set it) multiplies every bound:
# those builds run several times slower, more so on a loaded machine.

# poll_until SECONDS TEST...: runs TEST every tenth of a second until it
# holds (true) or SECONDS times WAIT_SCALE have passed (false, after one
# last try). TEST runs in this shell, so it may set variables.
poll_until() {
    local deadline
    deadline=$(($(date +%s) + $1 * ${WAIT_SCALE:-1}))
    shift
    while [ "$(date +%s)" -lt "$deadline" ]; do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# process_gone PID: the process has ended (a test for poll_until).
process_gone() { ! kill -0 "$1" 2>/dev/null; }
