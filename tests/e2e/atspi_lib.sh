# What the end-to-end tests that read the program through AT-SPI share: a session bus of
# their own (the script runs again inside it, and all of it ends with it), the checks that
# the accessibility packages are there, the accessibility bus, and `read_tree`, which writes
# the program's accessible objects to $tree (one a line, tab-separated: role, name,
# description, states, extents, window). Sourced first thing; sources lib.sh itself.
if [ -z "${AV_E2E_SESSION_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || {
        echo "dbus-run-session is not installed (scripts/install-packages.sh installs it)" >&2
        exit 1
    }
    AV_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

PYTHON=/usr/bin/python3  # Debian's, which has pyatspi
READER="$(dirname "${BASH_SOURCE[0]}")/atspi_tree.py"
[ -x /usr/libexec/at-spi-bus-launcher ] || e2e_fail "at-spi2-core is not installed (scripts/install-packages.sh installs it)"
"$PYTHON" -c 'import pyatspi' 2>/dev/null || e2e_fail "python3-pyatspi is not installed"

# The accessibility bus: the session bus starts at-spi-bus-launcher when first asked for it
# (it starts the bus and the registry on it); the program and the reader find it through
# the session bus.
atspi_wait_bus() {
    bus_ready() {
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
            grep -q 'unix:'
    }
    e2e_wait_until 20 bus_ready || e2e_fail "the accessibility bus did not start"
}

tree="$E2E_WORK/tree.txt"
read_tree() { "$PYTHON" "$READER" dump album-viewer >"$tree"; }
