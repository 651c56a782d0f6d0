#!/usr/bin/env bash
# How the cluster scales on this machine: the load tool through the balancer
# with 1, 2 and 4 server processes, one after the other in one run (each
# cluster fresh, the same players and times), then a run on 4 processes in
# which one is killed (kill -9) mid-load and started again, and one in which
# one is drained mid-load. Each run ends with the load tool's ledger check on
# the shared database and the 32-at-once races through the balancer. In the
# middle of each game phase, top's view of the machine: the CPU each kind of
# process takes and the load average, to tell what bounds the throughput.
# Usage: scale.sh BUILD_DIR [PLAYERS] [SECONDS]. Depends on: cluster.sh,
# skyrift_load, skyrift_cluster_races, top (procps).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
players="${2:-64}" seconds="${3:-10}"
export SKYRIFT_SERVER="$build/skyrift-server" CLUSTER_STAND_IN=on
export SKYRIFT_SIGNATURE_PREFIX=load_prefix SKYRIFT_SIGNATURE_SUFFIX=load_suffix_
trivial=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))
export LOAD="$build/skyrift_load --players $players --seconds $seconds --trivial-seconds $trivial"
export RACES="$build/skyrift_cluster_races" CLUSTER="$here/cluster.sh"
# From the load tool's start to the middle of its game phase.
export MIDDLE=$(( trivial + seconds / 2 ))

# The CPU (in cores) each kind of process took over two seconds, and the load average.
sample_machine() {
    top -b -d 2 -n 2 -w 200 | awk '
        /^top -/ { round++; split($0, a, "load average: "); load = a[2] }
        round == 2 && $1 ~ /^[0-9]+$/ { cpu[$12] += $9 }
        END {
            line = "machine: load average " load ";"
            for (name in cpu) if (cpu[name] >= 5) line = line sprintf(" %s %.1f cores,", name, cpu[name] / 100)
            print line
        }'
}
export -f sample_machine

filter() { grep -E "^(  )?(trivial|game|ledger|acknowledged|first error|killed|restarted|drained|load tool|race|machine|cluster: process)"; }

for n in 1 2 4; do
    echo "== $n process(es)"
    bash "$CLUSTER" run "$n" -- bash -c '
        (sleep "$MIDDLE"; sample_machine) &
        $LOAD --target-port "$CLUSTER_PLAIN_PORT" --db "$CLUSTER_DATABASE"
        echo "load tool exit status: $?"
        wait
        $RACES --target-port "$CLUSTER_PLAIN_PORT" --db "$CLUSTER_DATABASE"' | filter
done

# A run on 4 processes in which process 2 is taken out mid-load (ACTION is
# cluster.sh's kill or drain), started again PAUSE seconds later.
take_one_out_mid_load() { # ACTION PAST PAUSE
    echo "== 4 processes, process 2 $2 mid-load and restarted"
    ACTION="$1" PAST="$2" PAUSE="$3" bash "$CLUSTER" run 4 -- bash -c '
        $LOAD --target-port "$CLUSTER_PLAIN_PORT" --db "$CLUSTER_DATABASE" &
        load=$!
        sleep "$MIDDLE"
        bash "$CLUSTER" "$ACTION" "$CLUSTER_DIR" 2 && echo "$PAST process 2"
        sleep "$PAUSE"
        bash "$CLUSTER" restart "$CLUSTER_DIR" 2 && echo "restarted process 2"
        wait $load
        echo "load tool exit status: $?"
        $RACES --target-port "$CLUSTER_PLAIN_PORT" --db "$CLUSTER_DATABASE"' | filter
}

take_one_out_mid_load kill killed 2
take_one_out_mid_load drain drained 1
