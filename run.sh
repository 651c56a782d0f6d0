#!/usr/bin/env bash
# Installs the packages, builds the game, its content and the local game server,
# starts the server in the background, runs the game in a window, and stops the
# server when the game exits. Extra arguments go to the game (for example:
# ./run.sh --level 1-1).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target skyrift

# The game and the server read the same settings file; the request-signature
# texts in it are made up once per machine, never shipped.
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/skyrift"
settings="${SKYRIFT_SETTINGS:-$data_dir/skyrift.settings}"
random_text() { od -An -N32 -tx1 /dev/urandom | tr -d ' \n' | cut -c1-"$1"; }
has_key() { [ -f "$settings" ] && grep -q "^[[:space:]]*$1[[:space:]]*=" "$settings"; }
mkdir -p "$(dirname "$settings")" "$data_dir"
(
    umask 077
    if [ -z "${SKYRIFT_SIGNATURE_PREFIX:-}" ] && ! has_key SIGNATURE_PREFIX; then
        echo "SIGNATURE_PREFIX=$(random_text 11)" >> "$settings"
    fi
    if [ -z "${SKYRIFT_SIGNATURE_SUFFIX:-}" ] && ! has_key SIGNATURE_SUFFIX; then
        echo "SIGNATURE_SUFFIX=$(random_text 12)" >> "$settings"
    fi
)
[ -f "$settings" ] && chmod 600 "$settings"

./build/skyrift-server --settings "$settings" --identity-stand-in on >> "$data_dir/server.log" 2>&1 &
server_pid=$!
stop_server() {
    kill "$server_pid" 2> /dev/null || true
    wait "$server_pid" 2> /dev/null || true
}
trap stop_server EXIT
# Wait (at most ten seconds) until the server listens; if it cannot start, for
# example because another one already holds the port, the game plays on.
for _ in $(seq 100); do
    if ! kill -0 "$server_pid" 2> /dev/null; then
        echo "run.sh: the game server did not start (see $data_dir/server.log); online features may be missing" >&2
        break
    fi
    if (exec 3<> /dev/tcp/127.0.0.1/8787) 2> /dev/null; then break; fi
    sleep 0.1
done
./build/skyrift "$@"
