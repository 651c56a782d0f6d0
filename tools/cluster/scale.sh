#!/usr/bin/env bash
# How the cluster scales on this machine: the load tool through the balancer
# with 1, 2 and 4 server processes, one after the other in one run (each
# cluster fresh, the same players and times), then a run on 4 processes in
# which one is killed (kill -9) mid-load and started again. Each run ends with
# the load tool's ledger check on the shared database.
# Usage: scale.sh BUILD_DIR [PLAYERS] [SECONDS]. Depends on: cluster.sh, skyrift_load.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
players="${2:-64}" seconds="${3:-10}"
export SKYRIFT_SERVER="$build/skyrift-server" CLUSTER_STAND_IN=on
export SKYRIFT_SIGNATURE_PREFIX=load_prefix SKYRIFT_SIGNATURE_SUFFIX=load_suffix_
export LOAD="$build/skyrift_load --players $players --seconds $seconds --trivial-seconds $(( seconds / 2 > 0 ? seconds / 2 : 1 ))"

for n in 1 2 4; do
    echo "== $n process(es)"
    bash "$here/cluster.sh" run "$n" -- bash -c '$LOAD --target-port "$CLUSTER_PLAIN_PORT" --db "$CLUSTER_DATABASE"' \
        | grep -E "^(trivial|game|ledger|first error)"
done

echo "== 4 processes, process 2 killed mid-load and restarted"
export HALF=$(( seconds / 2 + seconds / 4 ))
bash "$here/cluster.sh" run 4 -- bash -c '
    $LOAD --target-port "$CLUSTER_PLAIN_PORT" --db "$CLUSTER_DATABASE" &
    load=$!
    sleep "$HALF"
    bash '"$here"'/cluster.sh kill "$CLUSTER_DIR" 2 && echo "killed process 2"
    sleep 2
    bash '"$here"'/cluster.sh restart "$CLUSTER_DIR" 2 && echo "restarted process 2"
    wait $load
    echo "load tool exit status: $?"' | grep -E "^(trivial|game|ledger|first error|killed|restarted|load tool)"
