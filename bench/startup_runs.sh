#!/usr/bin/env bash
# Start-up of the client as shipped, measured as whole-process runs of the Release build against
# the stand-ins (as scripts/run starts them): from the process's start to
#   - the first frame on the screen, on a fresh data folder: the return of the first buffer swap
#     (bench/support/FirstSwapProbe.c, preloaded, writes it down), headless and in a window on
#     the virtual display;
#   - the opening story on a fresh data folder: the frame in which the scripts have booted and
#     the story starts (the sample scripts print "boot_stage.lua" in it), and
#   - the stage battle on a returning player's folder: the frame in which the battle's turns
#     start (the sample scripts print "copyGameOpenGame"), which includes the operator's login
#     box being filled in from outside (scripts/drive-login), as a person would. The time the
#     typing took (from the login window showing to the tap on the button) is also taken off,
#     which leaves what the client itself spends.
# Prints each run's seconds, then the minimum and median of each. RUNS sets the number of runs
# (default 5). Needs the Release build of scripts/run (build/release) and a C compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(pwd)/build/release"
runs=${RUNS:-5}
for tool in velquorvusk tools/fake-game-server/fake-game-server tools/fake-operator-server/fake-operator-server \
            tools/operator-account-seed/operator-account-seed tools/sample-bundle/vq_sample_bundle; do
  [ -x "$build/$tool" ] || { echo "startup_runs: $build/$tool is missing: run bash scripts/run once" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -shared -fPIC -o "$work/first-swap.so" bench/support/FirstSwapProbe.c -ldl

game_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
http_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$build/tools/fake-game-server/fake-game-server" --port "$game_port" --http-port "$http_port" --lifetime 3600 \
  >"$work/game.log" 2>&1 &
pids+=($!)
mkdir -p "$work/ca"
"$build/tools/fake-operator-server/fake-operator-server" --port 0 --tls-port 0 --ca-file "$work/ca/ca.pem" \
  --lifetime 3600 >"$work/operator.log" 2>&1 &
pids+=($!)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && grep -q '^operator https base: ' "$work/operator.log" && break
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"
operator_base=$(sed -n 's/^operator http base: //p' "$work/operator.log")
operator_tls_base=$(sed -n 's/^operator https base: //p' "$work/operator.log")

client_args() {
  echo --bundle "$build/bundle" --data "$1" --game-host 127.0.0.1 --game-port "$game_port" --http-port "$http_port" \
    --operator-base "$operator_base" --operator-tls-base "$operator_tls_base" --operator-ca "$work/ca/ca.pem"
}

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# Seconds from the process's start to the return of its first swap, on a fresh folder; $1 is
# "--headless" or empty (a window on the virtual display).
first_swap() {
  rm -rf "$work/fresh" "$work/swap" && mkdir -p "$work/fresh"
  # shellcheck disable=SC2046
  VQ_FIRST_SWAP_FILE="$work/swap" LD_PRELOAD="$work/first-swap.so" \
    timeout 60 "$build/velquorvusk" $(client_args "$work/fresh") $1 --frames 1 >"$work/out" 2>&1 || true
  [ -s "$work/swap" ] || { echo "startup_runs: no frame was swapped" >&2; tail -20 "$work/out" >&2; return 1; }
  cat "$work/swap"
}

# Seconds from the start until the client prints the marker; the client is then stopped.
run_until() {
  local data=$1 marker=$2 drive=$3
  local out="$work/out" start now window_at="" tap_at=""
  : >"$out"
  start=$(now)
  # shellcheck disable=SC2046
  stdbuf -oL "$build/velquorvusk" $(client_args "$data") --headless --frames 100000 >"$out" 2>&1 &
  local client=$!
  local driver=""
  local seconds=""
  for _ in $(seq 1 1200); do
    if [ "$drive" = yes ] && [ -z "$window_at" ] && [ -n "$(xdotool search --onlyvisible --name '^OrvantaSDK$' 2>/dev/null || true)" ]; then
      window_at=$(now)
      bash scripts/drive-login velquorvusk demo1234 >/dev/null 2>&1 &
      driver=$!
    fi
    if [ -n "$driver" ] && [ -z "$tap_at" ] && ! kill -0 "$driver" 2>/dev/null; then
      tap_at=$(now)
    fi
    if grep -q "^$marker\$" "$out"; then
      seconds=$(seconds "$start" "$(now)")
      break
    fi
    sleep 0.05
  done
  kill "$client" 2>/dev/null || true
  wait "$client" 2>/dev/null || true
  if [ -n "$driver" ]; then kill "$driver" 2>/dev/null || true; wait "$driver" 2>/dev/null || true; fi
  [ -n "$seconds" ] || { echo "startup_runs: no \"$marker\" within 60 s" >&2; tail -20 "$out" >&2; return 1; }
  if [ "$drive" = yes ]; then
    [ -n "$tap_at" ] || { echo "startup_runs: the login was not typed" >&2; return 1; }
    printf '%.3f %s\n' "$seconds" "$(awk -v s="$seconds" -v t="$(seconds "$window_at" "$tap_at")" 'BEGIN { printf "%.3f", s - t }')"
  else
    printf '%.3f\n' "$seconds"
  fi
}

summary() {
  sort -n | awk '{v[NR]=$1} END {m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2;
                                  printf "min %.3f s  median %.3f s  (%d runs)\n", v[1], m, NR}'
}

headless=()
windowed=()
story=()
battle=()
battle_untyped=()
for i in $(seq 1 "$runs"); do
  headless+=("$(first_swap --headless)")
  windowed+=("$(first_swap "")")
  echo "run $i: first frame ${headless[-1]} s headless, ${windowed[-1]} s in a window"
  rm -rf "$work/fresh" && mkdir -p "$work/fresh"
  story+=("$(run_until "$work/fresh" boot_stage.lua no)")
  echo "run $i: opening story ${story[-1]} s"
  rm -rf "$work/returning" && mkdir -p "$work/returning"
  "$build/tools/operator-account-seed/operator-account-seed" "$work/returning" >/dev/null
  "$build/tools/sample-bundle/vq_sample_bundle" --returning-player "$work/returning"
  read -r total untyped < <(run_until "$work/returning" copyGameOpenGame yes) || true
  [ -n "$untyped" ] || exit 1
  battle+=("$total")
  battle_untyped+=("$untyped")
  echo "run $i: stage battle $total s, $untyped s without the typing"
done
echo "first frame, fresh folder, headless:                   $(printf '%s\n' "${headless[@]}" | summary)"
echo "first frame, fresh folder, window on the virtual display: $(printf '%s\n' "${windowed[@]}" | summary)"
echo "first frame of the opening story, fresh folder:        $(printf '%s\n' "${story[@]}" | summary)"
echo "first frame of the stage battle, returning player's:   $(printf '%s\n' "${battle[@]}" | summary)"
echo "the same without the login's typing:                   $(printf '%s\n' "${battle_untyped[@]}" | summary)"
