#!/usr/bin/env bash
# Installs what is needed, builds, lays out a program folder under run/ (programs, language
# files, a default settings file) with its drive folders and starts the workstation.
# Without a display it runs on a virtual screen of 1600 x 1200 x 24 at 96 dpi that a VNC
# server offers on 127.0.0.1 (port $VNC_PORT, default 5900): connect a VNC viewer there, or
# through an SSH tunnel from another machine.
# The station's language is taken once, at the first install of the program folder:
# --lang Rus (the default) or --lang Eng (or XR_LANG); a later run keeps the folder's own.
set -euo pipefail
while [ $# -gt 0 ]; do
  case "$1" in
    --lang) XR_LANG="${2:?--lang needs Rus or Eng}"; shift 2 ;;
    --lang=*) XR_LANG="${1#--lang=}"; shift ;;
    *) echo "usage: $0 [--lang Rus|Eng]" >&2; exit 2 ;;
  esac
done
export XR_LANG="${XR_LANG:-Rus}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
PROGRAM_DIR="${PROGRAM_DIR:-$ROOT/run/Lumbra}"
"$ROOT/scripts/install-deps.sh"
BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/build.sh"
cmake --install "$BUILD_DIR" --prefix "$PROGRAM_DIR" >/dev/null
# The default settings name the drives D: (work), E: (backup), O: (archive) and F:
# (temporary archive); each letter is a folder of drives/ beside the program folder.
for drive in C D E F O; do
  mkdir -p "$PROGRAM_DIR/../drives/$drive"
done
# The simulated camera reads the camera settings file the default settings name
# (C:\PROGRAM FILES\Tarvix\c5810.ini); it is kept powered so a capture works without
# the camera power switches.
CAMERA_INI="$PROGRAM_DIR/../drives/C/PROGRAM FILES/Tarvix/c5810.ini"
if [ ! -f "$CAMERA_INI" ]; then
  mkdir -p "$(dirname "$CAMERA_INI")"
  printf '[Camera]\r\nAlwaysPowered=1\r\n' > "$CAMERA_INI"
fi
cd "$PROGRAM_DIR"
# Simulated generator, collimator and dose chamber on pseudo-terminals; they write ports.ini.
rm -f ports.ini
./xr-devices --folder "$PROGRAM_DIR" &
DEVICES_PID=$!
trap 'kill "$DEVICES_PID" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -f ports.ini ] && break; sleep 0.1; done
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  ./Lumbra
  exit
fi
# A free display number for the virtual screen.
SCREEN_NO=99
while [ -e "/tmp/.X11-unix/X$SCREEN_NO" ] || [ -e "/tmp/.X$SCREEN_NO-lock" ]; do SCREEN_NO=$((SCREEN_NO + 1)); done
Xvfb ":$SCREEN_NO" -screen 0 1600x1200x24 -dpi 96 -nolisten tcp &
XVFB_PID=$!
trap 'kill "$DEVICES_PID" "$XVFB_PID" ${VNC_PID:+"$VNC_PID"} 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$SCREEN_NO" ] && break; sleep 0.1; done
# x11vnc -localhost listens on 127.0.0.1 and ::1: a port counts as taken when anything
# listens on it there or on a wildcard address. From the asked port up, the first free one.
vnc_port_taken() {
  ss -Hltn "( sport = :$1 )" | awk '{print $4}' |
    grep -Eq "^(127\.0\.0\.1|\[::1\]|0\.0\.0\.0|\*|\[::\]|\[::ffff:127\.0\.0\.1\]):$1\$"
}
ASKED_PORT="${VNC_PORT:-5900}"
VNC_PORT="$ASKED_PORT"
while vnc_port_taken "$VNC_PORT"; do
  VNC_PORT=$((VNC_PORT + 1))
  if [ "$VNC_PORT" -gt $((ASKED_PORT + 20)) ]; then
    echo "No free VNC port from $ASKED_PORT to $((ASKED_PORT + 20)) on 127.0.0.1 and ::1." >&2
    exit 1
  fi
done
[ "$VNC_PORT" = "$ASKED_PORT" ] || echo "VNC port $ASKED_PORT is taken; using $VNC_PORT."
x11vnc -display ":$SCREEN_NO" -localhost -rfbport "$VNC_PORT" -nopw -forever -shared -quiet \
  -o "$PROGRAM_DIR/../x11vnc.log" &
VNC_PID=$!
# The addresses the server really listens on, once it does.
LISTENING=""
for _ in $(seq 50); do
  LISTENING="$(ss -Hltnp "( sport = :$VNC_PORT )" 2>/dev/null | grep "pid=$VNC_PID," | awk '{print $4}' | tr '\n' ' ')"
  [ -n "$LISTENING" ] && break
  kill -0 "$VNC_PID" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$LISTENING" ]; then
  echo "The VNC server did not start on port $VNC_PORT (see $PROGRAM_DIR/../x11vnc.log)." >&2
  exit 1
fi
echo "The workstation's screen: connect a VNC viewer to 127.0.0.1:$VNC_PORT (listening on: ${LISTENING% })" \
  "(from another machine: ssh -L $VNC_PORT:127.0.0.1:$VNC_PORT <this machine>)."
DISPLAY=":$SCREEN_NO" ./Lumbra
