# Sourced by the scripts that run Windows programs: a Wine prefix of the build's
# own, a virtual X display and one persistent wineserver, all ended on exit
# (also when a test fails or the script is interrupted).

export WINEPREFIX="$build/wine"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

session_xvfb_pid=""
session_keepalive_pid=""

end_session() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$session_keepalive_pid" ] && kill "$session_keepalive_pid" >/dev/null 2>&1 || true
  pkill -f "sleep infinity" -P $$ >/dev/null 2>&1 || true
  if [ -n "$session_xvfb_pid" ]; then
    kill "$session_xvfb_pid" >/dev/null 2>&1 || true
    wait "$session_xvfb_pid" 2>/dev/null || true
  fi
}

start_session() {
  trap end_session EXIT
  trap 'exit 130' INT TERM

  # A display number nobody uses yet.
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  session_xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
    # Without a window manager Wine 8 takes ~2 s per DestroyWindow of a
    # captioned window unless its windows are unmanaged.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
  fi
  wineserver -p >/dev/null 2>&1
  # Wine's own background processes (services, explorer) start with the first
  # program and inherit its output pipes; a runner that waits for those pipes
  # to close would then wait forever. One idle program, started here with no
  # pipes of ours, keeps them running for the whole session.
  sleep infinity | wine cmd >/dev/null 2>&1 &
  session_keepalive_pid=$!
  wine cmd /c exit >/dev/null 2>&1 || true
}
