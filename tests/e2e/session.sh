# Sourced by the end-to-end scripts that show windows.

# Runs the calling script again under a virtual X display, unless it runs under one already.
# -noreset: the X server stays up when its last client leaves, so a connection made between two
# clients does not meet a server that is resetting ("could not connect to display").
# Usage: under_xvfb "$0" "$@"
under_xvfb() {
  if [ -z "${FOLIO_E2E_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" env FOLIO_E2E_DISPLAY=1 bash "$@"
  fi
}

# Settings, data, cache and (unless the session has one) runtime folders of the test's own in
# the folder $1: the program remembers where its windows stood and keeps its recovery copies there.
private_folders() {
  export HOME=$1/home XDG_CONFIG_HOME=$1/config XDG_DATA_HOME=$1/data XDG_CACHE_HOME=$1/cache
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 700 "$1/runtime"
    export XDG_RUNTIME_DIR=$1/runtime
  fi
}
