#!/bin/bash
# bench/desktop.sh - what the desktop program costs, each program under its own private Xvfb
# (never a fixed display number): start to window mapped, start to home screen fully drawn, memory
# (own RSS and the X server's growth) at the menu and in play, CPU seconds per second of the
# program and of the X server at the idle menu and in play with shots, frames drawn, and for
# HexaPop the longest frame of start-up and of the game's start (its own log). Prints a table of
# medians over the runs; with --peers also HexaPop's figures over its peers' run by run (play CPU
# over frozen-bubble's, start to drawn over xbubble's), each pair measured minutes apart.
#
# Frame rates: *_fps_drawn counts the frames the program put on screen (X damage events) over the
# whole interval; a program that draws only what changed draws fewer while nothing moves.
# play_fps_in_flight counts them in the 0.1-0.4 s after each shot, while the ball flies (HexaPop,
# which is aimed by clicks). play_fps_loop is HexaPop's own main loop rate in the game scene, from
# its log ("Frames: N stepped (R a second), ...").
#
# usage: bench/desktop.sh [--peers] [--runs N] [--user NAME] [--build DIR] [--keep DIR] [--install]
#   --peers      measure frozen-bubble and xbubble too, in the same run (Debian packages of the
#                same name; measurement peers only)
#   --user NAME  run every program as user NAME, with a fresh home, as players run them (needs
#                root; some libraries keep no caches for root)
#   --runs N     runs of each program (default 5); figures are medians
#   --build DIR  the build folder holding app/hexapop (default: build)
#   --keep DIR   keep logs and screenshots of every run there (default: a temporary folder)
#   --install    apt-get install what is missing first (as root)
# Needs: xvfb xdotool x11-utils imagemagick gcc libx11-dev libxdamage-dev libxext-dev
#        (frozen-bubble xbubble with --peers)
set -u
cd "$(dirname "$0")/.."
RUNS=5 PEERS=0 BUILD=build KEEP= INSTALL=0 RUNAS_USER=
while [ $# -gt 0 ]; do case $1 in
  --peers) PEERS=1;; --runs) RUNS=$2; shift;; --build) BUILD=$2; shift;; --user) RUNAS_USER=$2; shift;;
  --keep) KEEP=$2; shift;; --install) INSTALL=1;;
  *) sed -n '2,20p' "$0"; exit 2;; esac; shift; done

PKGS="xvfb xdotool x11-utils imagemagick gcc libx11-dev libxdamage-dev libxext-dev"
[ "$PEERS" = 1 ] && PKGS="$PKGS frozen-bubble xbubble"
missing=$(for p in $PKGS; do dpkg -s "$p" >/dev/null 2>&1 || echo "$p"; done)
if [ -n "$missing" ]; then
  if [ "$INSTALL" = 1 ]; then
    apt-get install -y $missing >/dev/null || { echo "desktop.sh: apt-get install failed" >&2; exit 1; }
  else
    echo "desktop.sh: missing packages; run: apt-get install" $missing "(or pass --install)" >&2
    exit 1
  fi
fi
APP=$(cd "$BUILD" 2>/dev/null && pwd)/app/hexapop
[ -x "$APP" ] || { echo "desktop.sh: no $BUILD/app/hexapop; build first (./run)" >&2; exit 1; }

OUT=${KEEP:-$(mktemp -d)}; mkdir -p "$OUT"
XDMG="$OUT/xdmg"
gcc -O2 -o "$XDMG" bench/xdmg.c -lX11 -lXdamage -lXext || { echo "desktop.sh: cannot build xdmg" >&2; exit 1; }
RESULTS="$OUT/results.txt"; : > "$RESULTS"
mkdir -p "$OUT/prefs"
# The programs run as RUNAS_USER when given, with a home of their own under $OUT.
RUNAS=()
if [ -n "$RUNAS_USER" ]; then
  id "$RUNAS_USER" >/dev/null 2>&1 || { echo "desktop.sh: no user $RUNAS_USER" >&2; exit 1; }
  mkdir -p "$OUT/home"; chmod 755 "$OUT"; chown "$RUNAS_USER" "$OUT/home"
  RUNAS=(setpriv --reuid "$RUNAS_USER" --regid "$(id -g "$RUNAS_USER")" --clear-groups
         env HOME="$OUT/home")
fi
HZ=$(getconf CLK_TCK)
now() { local t=${EPOCHREALTIME/./}; echo $((10#$t)); }   # microseconds

XV= SID= XE= XD=
stop_all() {
  [ -n "$SID" ] && kill -TERM -- -"$SID" 2>/dev/null && sleep 0.5 && kill -KILL -- -"$SID" 2>/dev/null
  [ -n "$XE" ] && kill "$XE" 2>/dev/null; [ -n "$XD" ] && kill "$XD" 2>/dev/null
  [ -n "$XV" ] && kill "$XV" 2>/dev/null && wait "$XV" 2>/dev/null
  XV= SID= XE= XD=
}
trap 'stop_all; [ -z "$KEEP" ] && rm -rf "$OUT"' EXIT
trap 'exit 1' INT TERM

start_x() {  # $1 = WxHxD; sets DISPLAY and XV
  local f="$OUT/dpy.$$"; : > "$f"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$f" 2>/dev/null & XV=$!
  for _ in $(seq 200); do [ -s "$f" ] && break; sleep 0.02; done
  export DISPLAY=:$(head -1 "$f"); rm -f "$f"
}
ticks() { local s=0 p f; for p in "$@"; do
  read -r -a f < <(sed 's/.*) //' /proc/$p/stat 2>/dev/null) && s=$((s + f[11] + f[12])); done; echo $s; }
pids() { ps -o pid= -s "$SID" 2>/dev/null; }
rss_kb() { local s=0 p v; for p in "$@"; do
  v=$(awk '/^VmRSS/{print $2}' /proc/$p/status 2>/dev/null); s=$((s + ${v:-0})); done; echo $s; }
record() { echo "$1 $2 $3" >> "$RESULTS"; }   # program key value

# Input a person gives: clicks at window points, or keys (held H seconds).
click() {  # and notes when the shot left (the release)
  xdotool mousemove --window "$WIN" "${1%,*}" "${1#*,}" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
  now >> "$OUT/shots"
}
play_input() {  # one round of the program's play input
  local c k
  for c in $PLAY_CLICKS; do click "$c"; sleep 1.2; done
  for k in $PLAY_KEYS; do xdotool keydown "$k" sleep 0.4 keyup "$k"; sleep 0.3; done
}
# CPU of the program's session and of the X server over $2 seconds (with play input when $3=1).
cpu() {
  local a x t0 t1 end n
  t0=$(now); end=$((t0 + $2 * 1000000)); a=$(ticks $(pids)); x=$(ticks "$XV")
  while [ "$(now)" -lt "$end" ]; do if [ "$3" = 1 ]; then play_input; else sleep 0.5; fi; done
  t1=$(now)
  n=$(awk -v a="$t0" -v b="$t1" '$1>=a&&$1<=b{n++}END{print n+0}' "$OUT/dmg")
  awk -v a="$a" -v b="$(ticks $(pids))" -v x="$x" -v y="$(ticks "$XV")" -v s="$(( t1 - t0 ))" \
      -v hz="$HZ" -v n="$n" -v p="$1" 'BEGIN{s/=1e6; printf "%s_cpu %.3f\n%s_xcpu %.3f\n%s_fps_drawn %.1f\n",
      p, (b-a)/hz/s, p, (y-x)/hz/s, p, n/s}'
  # Frames drawn while a shot flies: 0.1 to 0.4 s after each release in the interval.
  [ "$3" = 1 ] && [ -s "$OUT/shots" ] && awk -v a="$t0" -v b="$t1" '
    FNR == NR { if ($1 >= a && $1 <= b) s[++ns] = $1; next }
    { for (i = 1; i <= ns; i++) if ($1 >= s[i] + 100000 && $1 < s[i] + 400000) n++ }
    END { if (ns) printf "play_fps_in_flight %.1f\n", n / (ns * 0.3) }' "$OUT/shots" "$OUT/dmg"
}

# One program, one run: start to fully drawn (damage grabs), then window, memory and CPU.
measure() {  # $1 name, $2 run
  local name=$1 run=$2 log="$OUT/$1-$2" t0 tm xbase r
  # Start-up: every frame grabbed until the picture settles.
  start_x "$GEOM"
  "$XDMG" grab "$SETTLE" "$log.grab" "${RUNAS[@]}" env $ENVS "${CMD[@]}" > "$log.settle" 2>/dev/null
  stop_all
  local first settled
  first=$(sed -n 's/.*first_nonblack_ms=\([0-9.]*\).*/\1/p' "$log.settle")
  settled=$(sed -n 's/.*settled_ms=\([0-9.]*\).*/\1/p' "$log.settle")
  record "$name" start_to_drawn_ms "${settled:-nan}"
  record "$name" start_to_first_picture_ms "${first:-nan}"

  start_x "$GEOM"
  : > "$OUT/shots"
  xbase=$(rss_kb "$XV")
  xev -root -event substructure > >(while IFS= read -r l; do echo "${EPOCHREALTIME/./} $l"; done > "$log.xev") 2>/dev/null & XE=$!
  "$XDMG" count 400 "$OUT/dmg" & XD=$!
  sleep 0.3
  t0=$(now); setsid "${RUNAS[@]}" env $ENVS "${CMD[@]}" > "$log.log" 2>&1 & SID=$!
  WIN=
  until WIN=$(xdotool search --onlyvisible --name "$PAT" 2>/dev/null | head -1); [ -n "$WIN" ]; do
    kill -0 "$SID" 2>/dev/null || { echo "$name exited:"; tail -3 "$log.log"; stop_all; return 1; }
    [ $(( $(now) - t0 )) -gt 60000000 ] && { echo "$name: no window in 60 s"; stop_all; return 1; }
    sleep 0.005; done
  kill "$XE"; XE=
  tm=$(awk -v w="$(printf '0x%x,' "$WIN")" '/MapNotify/{m=1;next} m&&$5==w{print $1; exit} {m=0}' "$log.xev")
  record "$name" start_to_window_ms $(( (${tm:-$(now)} - t0) / 1000 ))
  sleep "$WAIT"
  record "$name" menu_mb "$(awk -v a="$(rss_kb $(pids))" -v x="$(rss_kb "$XV")" -v b="$xbase" 'BEGIN{printf "%.1f", (a+x-b)/1024}')"
  cpu menu "$IDLE" 0 | while read -r k v; do record "$name" "$k" "$v"; done
  [ "$run" = 1 ] && import -window "$WIN" "$OUT/$name-menu.png" 2>/dev/null
  # Into play as a person would, then keep playing.
  xdotool mousemove --window "$WIN" 10 10; xdotool windowfocus "$WIN" 2>/dev/null; sleep 0.3
  for k in $START_KEYS; do xdotool key "$k"; sleep 1.5; done
  for c in $START_CLICKS; do click "$c"; sleep 1.5; done
  local pe=$(( $(now) + WAIT * 1000000 ))
  while [ "$(now)" -lt "$pe" ]; do play_input; done
  record "$name" play_mb "$(awk -v a="$(rss_kb $(pids))" -v x="$(rss_kb "$XV")" -v b="$xbase" 'BEGIN{printf "%.1f", (a+x-b)/1024}')"
  cpu play "$PLAYS" 1 | while read -r k v; do record "$name" "$k" "$v"; done
  [ "$run" = 1 ] && import -window "$WIN" "$OUT/$name-play.png" 2>/dev/null
  stop_all
  # HexaPop logs its longest frames, start-up (the first scenes) and the game's start, and at
  # the end (stop_all stops it) its loop rate in the game scene.
  if [ "$name" = hexapop ] || [ "$name" = hexapop_1080 ]; then
    local boot game loop
    boot=$(grep -o 'longest [0-9.]* ms in the first [0-9.]* s of Home' "$log.log" | head -1 | awk '{print $2}')
    game=$(grep -o 'longest [0-9.]* ms in the first [0-9.]* s of GameScenes' "$log.log" | head -1 | awk '{print $2}')
    loop=$(grep -o 'stepped ([0-9.]* a second).* of GameScenes' "$log.log" | tail -1 | tr -d '(' | awk '{print $2}')
    record "$name" longest_frame_home_ms "${boot:-nan}"
    record "$name" longest_frame_game_start_ms "${game:-nan}"
    record "$name" play_fps_loop "${loop:-nan}"
  fi
}

# The programs: command, window name, screen, environment and the input that starts a game.
setup() {
  PLAY_CLICKS= PLAY_KEYS= START_KEYS= START_CLICKS= ENVS="SDL_AUDIODRIVER=dummy"
  GEOM=1280x1024x24 WAIT=8 IDLE=10 PLAYS=10 SETTLE=6
  case $1 in
    hexapop)
      printf '{"HowToSeen": 1}\n' > "$OUT/prefs/prefs.json"
      CMD=("$APP" --prefs "$OUT/prefs/prefs.json") PAT=HexaPop
      ENVS="$ENVS XDG_CACHE_HOME=$OUT/cache"
      START_CLICKS="270,420" PLAY_CLICKS="120,300 420,300";;
    hexapop_1080)
      printf '{"HowToSeen": 1}\n' > "$OUT/prefs/prefs.json"
      CMD=("$APP" --prefs "$OUT/prefs/prefs.json" --size 1080x1920) PAT=HexaPop GEOM=1200x2000x24
      ENVS="$ENVS XDG_CACHE_HOME=$OUT/cache"
      START_CLICKS="540,840" PLAY_CLICKS="240,600 840,600";;
    frozen-bubble)
      CMD=(/usr/games/frozen-bubble) PAT="Frozen-Bubble"
      START_KEYS="Return Return" PLAY_KEYS="Left Up Right Up";;
    xbubble)
      CMD=(/usr/games/xbubble) PAT="[Xx][Bb]ubble"
      START_KEYS="Return Return" PLAY_KEYS="Left Up Right Up";;
  esac
  if [ -n "$RUNAS_USER" ]; then
    # The preference file is saved through a temporary file beside it: its folder is theirs too.
    mkdir -p "$OUT/cache"; chown -R "$RUNAS_USER" "$OUT/cache" "$OUT/home" "$OUT/prefs"
  fi
}

PROGS="hexapop hexapop_1080"
[ "$PEERS" = 1 ] && PROGS="frozen-bubble xbubble $PROGS"
for run in $(seq "$RUNS"); do
  for p in $PROGS; do
    setup "$p"
    echo "run $run: $p" >&2
    measure "$p" "$run" || echo "run $run: $p failed" >&2
  done
done

# Medians of every figure, one row a figure, one column a program.
awk -v progs="$PROGS" '
  { v[$1, $2] = v[$1, $2] " " $3; if (!($2 in seen)) { seen[$2] = 1; keys[++nk] = $2 } }
  function median(s,   a, n, i, j, t) {
    n = split(s, a, " "); m = 0
    for (i = 1; i <= n; i++) if (a[i] != "nan") b[++m] = a[i] + 0
    if (m == 0) return "-"
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (b[j] < b[i]) { t = b[i]; b[i] = b[j]; b[j] = t }
    return (m % 2) ? b[(m + 1) / 2] : (b[m / 2] + b[m / 2 + 1]) / 2
  }
  END {
    np = split(progs, p, " ")
    printf "| figure (median of runs) |"; for (i = 1; i <= np; i++) printf " %s |", p[i]; print ""
    printf "|---|"; for (i = 1; i <= np; i++) printf "---|"; print ""
    for (k = 1; k <= nk; k++) {
      printf "| %s |", keys[k]
      for (i = 1; i <= np; i++) printf " %s |", ((p[i], keys[k]) in v) ? median(v[p[i], keys[k]]) : "-"
      print ""
    }
  }' "$RESULTS"
# Pairs from the same run, whose programs ran minutes apart rather than hours: the host's speed
# swings between runs, and moves a program's figure and its peer's together.
if [ "$PEERS" = 1 ]; then
  awk '
    $2 == "play_cpu" { cpu[$1, ++n[$1]] = $3 }
    $2 == "start_to_drawn_ms" { drawn[$1, ++m[$1]] = $3 }
    function show(what, v, a, b,   i, s, r, k, t, j) {
      s = ""; k = 0
      for (i = 1; (a, i) in v && (b, i) in v; i++)
        if (v[b, i] > 0) { r[++k] = v[a, i] / v[b, i]; s = s sprintf(" %.2f", r[k]) }
      if (k == 0) return
      for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (r[j] < r[i]) { t = r[i]; r[i] = r[j]; r[j] = t }
      printf "%s, run by run:%s (median %.2f)\n", what, s, (k % 2) ? r[(k + 1) / 2] : (r[k / 2] + r[k / 2 + 1]) / 2
    }
    END {
      show("play_cpu hexapop / frozen-bubble", cpu, "hexapop", "frozen-bubble")
      show("start_to_drawn_ms hexapop / xbubble", drawn, "hexapop", "xbubble")
    }' "$RESULTS"
fi
echo "(raw figures: $RESULTS$([ -z "$KEEP" ] && echo ', removed on exit; keep them with --keep DIR'))"
