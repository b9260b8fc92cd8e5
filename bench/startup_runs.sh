#!/usr/bin/env bash
# Start-up of the client as shipped, measured as whole-process runs of the Release build against
# the stand-ins (as scripts/run starts them): from the process's start to
#   - the opening story on a fresh data folder: the frame in which the scripts have booted and
#     the story starts (the sample scripts print "boot_stage.lua" in it), and
#   - the stage battle on a returning player's folder: the frame in which the battle's turns
#     start (the sample scripts print "copyGameOpenGame"), which includes the operator's login
#     box being filled in from outside (scripts/drive-login), as a person would.
# Prints each run's seconds, then the minimum and median of each. RUNS sets the number of runs
# (default 5). Needs the Release build of scripts/run (build/release).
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

# Seconds from the start until the client prints the marker; the client is then stopped.
run_until() {
  local data=$1 marker=$2 drive=$3
  local out="$work/out" start now
  : >"$out"
  start=$(date +%s.%N)
  stdbuf -oL "$build/velquorvusk" --bundle "$build/bundle" --data "$data" --headless --frames 100000 \
    --game-host 127.0.0.1 --game-port "$game_port" --http-port "$http_port" --operator-base "$operator_base" \
    --operator-tls-base "$operator_tls_base" --operator-ca "$work/ca/ca.pem" >"$out" 2>&1 &
  local client=$!
  local driver=""
  if [ "$drive" = yes ]; then
    bash scripts/drive-login velquorvusk demo1234 >/dev/null 2>&1 &
    driver=$!
  fi
  local seconds=""
  for _ in $(seq 1 1200); do
    if grep -q "^$marker\$" "$out"; then
      now=$(date +%s.%N)
      seconds=$(awk -v a="$start" -v b="$now" 'BEGIN { printf "%.3f", b - a }')
      break
    fi
    sleep 0.05
  done
  kill "$client" 2>/dev/null || true
  wait "$client" 2>/dev/null || true
  if [ -n "$driver" ]; then kill "$driver" 2>/dev/null || true; wait "$driver" 2>/dev/null || true; fi
  [ -n "$seconds" ] || { echo "startup_runs: no \"$marker\" within 60 s" >&2; tail -20 "$out" >&2; return 1; }
  printf '%.3f\n' "$seconds"
}

summary() {
  sort -n | awk '{v[NR]=$1} END {m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2;
                                  printf "min %.3f s  median %.3f s  (%d runs)\n", v[1], m, NR}'
}

story=()
battle=()
for i in $(seq 1 "$runs"); do
  rm -rf "$work/fresh" && mkdir -p "$work/fresh"
  story+=("$(run_until "$work/fresh" boot_stage.lua no)")
  echo "run $i: opening story ${story[-1]} s"
  rm -rf "$work/returning" && mkdir -p "$work/returning"
  "$build/tools/operator-account-seed/operator-account-seed" "$work/returning" >/dev/null
  "$build/tools/sample-bundle/vq_sample_bundle" --returning-player "$work/returning"
  battle+=("$(run_until "$work/returning" copyGameOpenGame yes)")
  echo "run $i: stage battle ${battle[-1]} s"
done
echo "first frame of the opening story, fresh folder:        $(printf '%s\n' "${story[@]}" | summary)"
echo "first frame of the stage battle, returning player's:   $(printf '%s\n' "${battle[@]}" | summary)"
