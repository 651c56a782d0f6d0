#!/usr/bin/env bash
# Plays the game from this checkout, as any user: installs the Debian packages
# that are missing (through sudo when not root; nothing when all are there),
# builds the game, its content, the local game server and the developer tools
# (incrementally: a second start builds nothing), starts the server in the
# background, runs the game in a window, and stops the server when the game
# exits. Extra arguments go to the game (for example: ./run.sh --level 1-1).
#
# The server readies itself on its first start: it makes up the signature
# texts it shares with the game and writes them to ~/.config/skyrift/skyrift.settings,
# which the game reads too.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
# Configured once; later builds re-run CMake themselves when a CMake file changes.
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target skyrift_programs

state_dir="${XDG_STATE_HOME:-$HOME/.local/state}/skyrift"
(umask 077 && mkdir -p "$state_dir")
server_log="$state_dir/server.log"
./build/skyrift-server --identity-stand-in on >> "$server_log" 2>&1 &
server_pid=$!
stop_server() {
    kill "$server_pid" 2> /dev/null || true
    wait "$server_pid" 2> /dev/null || true
}
trap stop_server EXIT
# Wait (at most ten seconds) until the server listens; if it cannot start, for
# example because another one already holds the port, the game plays on.
for _ in $(seq 500); do
    if ! kill -0 "$server_pid" 2> /dev/null; then
        echo "run.sh: the game server did not start (see $server_log); online features may be missing" >&2
        break
    fi
    if (exec 3<> /dev/tcp/127.0.0.1/8787) 2> /dev/null; then break; fi
    sleep 0.02
done
./build/skyrift "$@"
