#!/usr/bin/env bash
# A local cluster of the game server: a private PostgreSQL, N skyrift-server
# processes on ports of their own, and HAProxy in front of them (TLS with a
# certificate made at start, health checks on /health, keep-alive to the
# processes, time limits). Every piece lives in one state folder and is
# stopped by "down". Depends on: Debian's postgresql, haproxy and openssl,
# python3 (free ports) and a built skyrift-server.
#
#   cluster.sh up DIR [N]         start N processes (default 4); prints the addresses
#   cluster.sh down DIR           stop everything the folder's cluster runs
#   cluster.sh kill DIR I         kill -9 process I (1..N)
#   cluster.sh restart DIR I      start process I again on its port (and back in the balancer)
#   cluster.sh drain DIR I        take process I out of the balancer without losing a call:
#                                 no new requests, its requests under way answered, then stopped
#   cluster.sh run N -- CMD...    up in a fresh folder, run CMD, down; CMD's exit status
#
# CMD (and anyone who reads DIR/cluster.env) finds CLUSTER_TLS_URL, CLUSTER_PLAIN_PORT,
# CLUSTER_STATS_PORT, CLUSTER_DATABASE, CLUSTER_PORTS and CLUSTER_METRICS_PORTS there.
# Environment: SKYRIFT_SERVER (the binary; default build/skyrift-server),
# SKYRIFT_SIGNATURE_PREFIX/SUFFIX (default: made up at start), CLUSTER_THREADS
# (each process's threads, default 8), CLUSTER_STAND_IN=on (the identity
# stand-in, for a load test on this machine only; off by default),
# CLUSTER_BACKEND_KEEPALIVE=off (the balancer closes its connection to a
# process after each answer, in place of keeping it for the next request).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
server_binary="${SKYRIFT_SERVER:-$root/build/skyrift-server}"

fail() { echo "cluster: $*" >&2; exit 1; }

# The last lines of a piece's log, on standard error: a caller's state folder
# (a test's temporary one) may be gone by the time anyone reads the file.
show_log() { [ -f "$1" ] && { echo "cluster: last lines of $1:" >&2; tail -n 20 "$1" >&2; }; return 0; }

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

postgres_bin() {
    local best=""
    for bin in /usr/lib/postgresql/*/bin; do [ -x "$bin/postgres" ] && best="$bin"; done
    [ -n "$best" ] || fail "no PostgreSQL under /usr/lib/postgresql (apt-get install postgresql)"
    echo "$best"
}

# PostgreSQL refuses to run as root; under root its folder belongs to "nobody".
as_owner() {
    if [ "$(id -u)" = 0 ]; then setpriv --reuid nobody --regid nogroup --clear-groups -- "$@"; else "$@"; fi
}

wait_until() { # SECONDS COMMAND...: polls every 0.1 s
    local tries=$(( $1 * 10 )); shift
    for _ in $(seq "$tries"); do "$@" > /dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

answers_health() { python3 - "$1" <<'PY'
import sys, urllib.request
sys.exit(0 if urllib.request.urlopen("http://127.0.0.1:%s/health" % sys.argv[1], timeout=1).status == 200 else 1)
PY
}

start_postgres() {
    local dir="$1" bin; bin="$(postgres_bin)"
    mkdir -p "$dir/pg"
    [ "$(id -u)" = 0 ] && chown nobody "$dir/pg"
    as_owner "$bin/initdb" -D "$dir/pg/data" -A trust -U postgres -E UTF8 --no-sync > "$dir/pg/initdb.log" 2>&1 \
        || fail "initdb failed (see $dir/pg/initdb.log)"
    # Started without a shell between, so that the pid kept is the postmaster's own.
    local owner=()
    [ "$(id -u)" = 0 ] && owner=(setpriv --reuid nobody --regid nogroup --clear-groups --)
    "${owner[@]}" "$bin/postgres" -D "$dir/pg/data" -k "$dir/pg" -c listen_addresses= -c max_connections=200 \
        -c shared_buffers=64MB > "$dir/pg/postgres.log" 2>&1 &
    echo $! > "$dir/pg/pid"
    wait_until 20 as_owner "$bin/pg_isready" -q -h "$dir/pg" || fail "PostgreSQL did not start (see $dir/pg/postgres.log)"
    as_owner "$bin/createdb" -h "$dir/pg" -U postgres skyrift || fail "createdb failed"
}

start_server() { # DIR I
    local dir="$1" i="$2"
    # shellcheck disable=SC1091
    source "$dir/process$i.env"
    local stand_in=()
    [ "${CLUSTER_STAND_IN:-off}" = on ] && stand_in=(--identity-stand-in on)
    "$server_binary" --settings "$dir/skyrift.settings" --port "$PORT" --metrics-port "$METRICS_PORT" \
        "${stand_in[@]}" >> "$dir/process$i.log" 2>&1 &
    echo $! > "$dir/process$i.pid"
}

write_settings() { # DIR N
    local dir="$1" n="$2" prefix suffix
    prefix="${SKYRIFT_SIGNATURE_PREFIX:-$(openssl rand -hex 6 | cut -c1-11)}"
    suffix="${SKYRIFT_SIGNATURE_SUFFIX:-$(openssl rand -hex 6)}"
    (umask 077
     sed -e "s|@DATABASE@|postgresql:///skyrift?host=$dir/pg\&user=postgres|" \
         -e "s|@SERVER_THREADS@|${CLUSTER_THREADS:-8}|" "$here/skyrift.settings" > "$dir/skyrift.settings"
     printf 'SIGNATURE_PREFIX=%s\nSIGNATURE_SUFFIX=%s\n' "$prefix" "$suffix" >> "$dir/skyrift.settings")
    local servers="" ports="" metrics=""
    for i in $(seq "$n"); do
        local port metrics_port; port="$(free_port)"; metrics_port="$(free_port)"
        printf 'PORT=%s\nMETRICS_PORT=%s\n' "$port" "$metrics_port" > "$dir/process$i.env"
        servers+="    server process$i 127.0.0.1:$port"$'\n'
        ports+="$port "; metrics+="$metrics_port "
    done
    local tls plain stats; tls="$(free_port)"; plain="$(free_port)"; stats="$(free_port)"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" -keyout "$dir/balancer.key" \
        -out "$dir/balancer.crt" > /dev/null 2>&1 || fail "openssl could not make a certificate"
    (umask 077; cat "$dir/balancer.crt" "$dir/balancer.key" > "$dir/balancer.pem")
    local threads; threads=$(( $(nproc) > 4 ? 2 : 1 ))
    python3 - "$here/haproxy.cfg" "$dir/haproxy.cfg" "$servers" <<PY
import sys
text = open(sys.argv[1]).read()
for key, value in {"@SERVERS@": sys.argv[3].rstrip(), "@PUBLIC_ADDRESS@": "127.0.0.1", "@TLS_PORT@": "$tls",
                   "@PLAIN_PORT@": "$plain", "@STATS_PORT@": "$stats", "@CERTIFICATE@": "$dir/balancer.pem",
                   "@BALANCER_THREADS@": "$threads", "@RUNTIME_SOCKET@": "$dir/haproxy.sock",
                   "@PROCESS_THREADS@": "${CLUSTER_THREADS:-8}"}.items():
    text = text.replace(key, value)
if "${CLUSTER_BACKEND_KEEPALIVE:-on}" == "off":
    text = text.replace("    http-reuse safe\n", "    option http-server-close\n")
open(sys.argv[2], "w").write(text)
PY
    cat > "$dir/cluster.env" <<ENV
CLUSTER_PROCESSES=$n
CLUSTER_TLS_URL=https://127.0.0.1:$tls/
CLUSTER_PLAIN_PORT=$plain
CLUSTER_STATS_PORT=$stats
CLUSTER_DATABASE='postgresql:///skyrift?host=$dir/pg&user=postgres'
CLUSTER_PORTS='${ports% }'
CLUSTER_METRICS_PORTS='${metrics% }'
ENV
}

up() { # DIR N
    local dir="$1" n="${2:-4}"
    [ -x "$server_binary" ] || fail "no server binary at $server_binary (build it, or set SKYRIFT_SERVER)"
    command -v haproxy > /dev/null || fail "no haproxy (apt-get install haproxy)"
    mkdir -p "$dir"; dir="$(cd "$dir" && pwd)"
    [ -f "$dir/cluster.env" ] && fail "$dir already holds a cluster; stop it with: cluster.sh down $dir"
    chmod 755 "$dir"
    write_settings "$dir" "$n"
    start_postgres "$dir"
    # All processes start at once; the first to reach the database migrates it, the others wait.
    for i in $(seq "$n"); do start_server "$dir" "$i"; done
    for i in $(seq "$n"); do
        # shellcheck disable=SC1091
        source "$dir/process$i.env"
        wait_until 20 answers_health "$PORT" || { show_log "$dir/process$i.log"; down "$dir"; fail "process $i did not come up (see $dir/process$i.log)"; }
    done
    haproxy -f "$dir/haproxy.cfg" -db > "$dir/haproxy.log" 2>&1 &
    echo $! > "$dir/haproxy.pid"
    # shellcheck disable=SC1091
    source "$dir/cluster.env"
    wait_until 20 answers_health "$CLUSTER_PLAIN_PORT" || { show_log "$dir/haproxy.log"; down "$dir"; fail "HAProxy did not come up (see $dir/haproxy.log)"; }
    echo "cluster: $n processes on ports $CLUSTER_PORTS behind $CLUSTER_TLS_URL (state in $dir)"
}

# One command to HAProxy's runtime API on the state folder's socket; its answer on standard output.
runtime() { # DIR COMMAND
    python3 - "$1/haproxy.sock" "$2" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
s.sendall((sys.argv[2] + "\n").encode())
answer = b""
while chunk := s.recv(65536):
    answer += chunk
sys.stdout.write(answer.decode())
PY
}

# Requests the balancer holds for process I: queued for it plus under way on it.
requests_on() { # DIR I
    runtime "$1" "show stat" | awk -F, -v name="process$2" '$1 == "game" && $2 == name { print $3 + $5 }'
}

no_requests_on() { [ "$(requests_on "$1" "$2")" = 0 ]; }

# The balancer sends process I nothing new, waits until its last request is
# answered (at most 15 s: the backends' time limit is 10 s), takes it out for
# good and only then stops it, so that no call is cut off mid-way.
drain() { # DIR I
    local dir="$1" i="$2"
    [ -S "$dir/haproxy.sock" ] || fail "no balancer runs in $dir"
    runtime "$dir" "set server game/process$i state drain" > /dev/null
    wait_until 15 no_requests_on "$dir" "$i" || echo "cluster: process $i still had requests after 15 s" >&2
    runtime "$dir" "set server game/process$i state maint" > /dev/null
    # A request picked for it just before the state change is still finished.
    sleep 0.2
    wait_until 5 no_requests_on "$dir" "$i" || true
    stop_pid_file "$dir/process$i.pid" TERM
    echo "cluster: process $i drained and stopped"
}

restart() { # DIR I
    local dir="$1" i="$2"
    start_server "$dir" "$i"
    # shellcheck disable=SC1091
    source "$dir/process$i.env"
    wait_until 20 answers_health "$PORT" || fail "process $i did not come up (see $dir/process$i.log)"
    # After a drain the balancer holds it out until told; after a kill this changes nothing.
    [ -S "$dir/haproxy.sock" ] && runtime "$dir" "set server game/process$i state ready" > /dev/null
    return 0
}

stop_pid_file() { # FILE SIGNAL
    [ -f "$1" ] || return 0
    local pid; pid="$(cat "$1")"
    kill "-$2" "$pid" 2> /dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2> /dev/null || true
    rm -f "$1"
}

down() { # DIR
    local dir="$1"
    stop_pid_file "$dir/haproxy.pid" TERM
    for pidfile in "$dir"/process*.pid; do [ -e "$pidfile" ] && stop_pid_file "$pidfile" TERM; done
    # PostgreSQL's fast shutdown: SIGINT.
    stop_pid_file "$dir/pg/pid" INT
    rm -f "$dir/cluster.env"
}

run() { # N -- CMD...
    local n="$1"; shift
    [ "${1:-}" = "--" ] && shift
    run_dir="$(mktemp -d /tmp/skyrift-cluster-XXXXXX)"
    trap 'down "$run_dir"; rm -rf "$run_dir"' EXIT
    up "$run_dir" "$n"
    local status=0
    (set -a; source "$run_dir/cluster.env"; CLUSTER_DIR="$run_dir"; export CLUSTER_DIR; "$@") || status=$?
    return "$status"
}

case "${1:-}" in
    up) up "$2" "${3:-4}" ;;
    down) down "$(cd "$2" && pwd)" ;;
    kill) stop_pid_file "$2/process$3.pid" 9 ;;
    restart) restart "$(cd "$2" && pwd)" "$3" ;;
    drain) drain "$(cd "$2" && pwd)" "$3" ;;
    run) shift; run "$@" ;;
    *) sed -n '2,24p' "$0" >&2; exit 2 ;;
esac
