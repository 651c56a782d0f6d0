#!/usr/bin/env bash
# The short cluster check the test suite runs: two server processes behind
# HAProxy on a private PostgreSQL; the balancer's TLS front answers /health
# with the certificate made at start, both processes are up in its health
# checks, a few seconds of simulated players through it leave a consistent
# ledger, every process's metrics show it served its share, the 32-at-once
# races through the balancer each pay once, and a process drained mid-load
# costs the players no call.
# Usage: cluster_check.sh BUILD_DIR. Exit 77 (skipped) when HAProxy is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
command -v haproxy > /dev/null || { echo "cluster_check: no haproxy; skipped"; exit 77; }

export SKYRIFT_SERVER="$build/skyrift-server" CLUSTER_STAND_IN=on CLUSTER_THREADS=4
# The load tool signs with these texts.
export SKYRIFT_SIGNATURE_PREFIX=load_prefix SKYRIFT_SIGNATURE_SUFFIX=load_suffix_
export LOAD_TOOL="$build/skyrift_load" RACES="$build/skyrift_cluster_races" CLUSTER="$here/cluster.sh"

exec bash "$here/cluster.sh" run 2 -- bash -c '
set -euo pipefail
python3 - <<PY
import os, ssl, sys, urllib.request
tls = ssl.create_default_context(cafile=os.environ["CLUSTER_DIR"] + "/balancer.crt")
status = urllib.request.urlopen(os.environ["CLUSTER_TLS_URL"] + "health", context=tls, timeout=5).status
print("cluster_check: TLS /health through the balancer:", status)
watch = urllib.request.urlopen("http://127.0.0.1:%s/metrics" % os.environ["CLUSTER_STATS_PORT"]).read().decode()
up = [l for l in watch.splitlines() if l.startswith("haproxy_server_status{") and "state=\"UP\"} 1" in l]
print("cluster_check: processes the balancer finds healthy:", len(up))
sys.exit(0 if status == 200 and len(up) == 2 else 1)
PY
"$LOAD_TOOL" --target-port "$CLUSTER_PLAIN_PORT" --db "$CLUSTER_DATABASE" --players 8 --seconds 3 --trivial-seconds 1
python3 - <<PY
import os, sys, urllib.request
served = []
for port in os.environ["CLUSTER_METRICS_PORTS"].split():
    text = urllib.request.urlopen("http://127.0.0.1:%s/metrics" % port).read().decode()
    served.append(sum(float(l.split()[-1]) for l in text.splitlines() if l.startswith("skyrift_requests_total{")))
print("cluster_check: game calls each process answered:", served)
sys.exit(0 if len(served) == 2 and all(n > 0 for n in served) else 1)
PY
gift_calls() { python3 - <<PY
import os, urllib.request
counts = []
for port in os.environ["CLUSTER_METRICS_PORTS"].split():
    text = urllib.request.urlopen("http://127.0.0.1:%s/metrics" % port).read().decode()
    counts.append(int(sum(float(l.split()[-1]) for l in text.splitlines()
                          if l.startswith("skyrift_requests_total{method=\"rift_recievedailygift\"}"))))
print(" ".join(map(str, counts)))
PY
}
before="$(gift_calls)"
"$RACES" --target-port "$CLUSTER_PLAIN_PORT" --db "$CLUSTER_DATABASE"
after="$(gift_calls)"
# The 32 daily-gift calls of the race went to both processes, not to one.
python3 - "$before" "$after" <<PY
import sys
spread = [b - a for a, b in zip(map(int, sys.argv[1].split()), map(int, sys.argv[2].split()))]
print("cluster_check: calls of the daily-gift race each process answered:", spread)
sys.exit(0 if len(spread) == 2 and sum(spread) == 32 and all(n > 0 for n in spread) else 1)
PY
# Process 2 drained a second into three of load: the load tool fails on any call it lost.
"$LOAD_TOOL" --target-port "$CLUSTER_PLAIN_PORT" --db "$CLUSTER_DATABASE" --players 8 --seconds 2 --trivial-seconds 1 \
    --run-tag drain &
load=$!
sleep 1.5
bash "$CLUSTER" drain "$CLUSTER_DIR" 2
wait $load
echo "cluster_check: the load around the drain lost no call"
'
