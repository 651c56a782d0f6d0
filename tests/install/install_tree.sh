#!/usr/bin/env bash
# The tree a player or an operator gets: `cmake --install` into a temporary
# prefix, then, as a user with a fresh home, from a folder that holds nothing
# and with PATH leading to the prefix, the game runs headless and writes a
# picture, the server readies itself (folders, signature texts, database),
# through init or on its first start, and answers, the operator commands work, every program reports the project's one
# version, and the desktop launcher and AppStream file validate.
#
# Usage: install_tree.sh BUILD_DIR VERSION
set -euo pipefail
build="$(cd "$1" && pwd)"
version="$2"
work="$(mktemp -d)"
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "install test: $*" >&2
    exit 1
}
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install failed"

export HOME="$work/home"
mkdir -m 700 "$HOME"
unset XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME SKYRIFT_SETTINGS SKYRIFT_ASSETS \
    SKYRIFT_SIGNATURE_PREFIX SKYRIFT_SIGNATURE_SUFFIX
export PATH="$prefix/bin:/usr/bin:/bin"
export SDL_AUDIODRIVER=dummy
cd "$work"

app=com.orvo.kt.game.skyrift
for file in bin/skyrift bin/skyrift-server bin/skyrift_autoplay bin/skyrift_pattern_viewer \
    share/skyrift/data/galaxy.json share/skyrift/fonts/tahoma.ttf \
    share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
    share/icons/hicolor/16x16/apps/$app.png share/icons/hicolor/512x512/apps/$app.png \
    share/doc/skyrift/LICENSE share/doc/skyrift/copyright share/doc/skyrift/CHANGELOG.md \
    share/doc/skyrift/fonts/FONTS.txt share/doc/skyrift/fonts/fonts-jura.copyright; do
    [ -e "$prefix/$file" ] || fail "the installed tree has no $file"
done
[ ! -e "$prefix/share/skyrift/icons" ] || fail "the icons belong in the icon theme, not in the content"

for program in skyrift skyrift-server skyrift_autoplay skyrift_pattern_viewer; do
    said="$("$program" --version)"
    [ "$said" = "$program $version" ] || fail "$program --version says \"$said\", not \"$program $version\""
done

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "the launcher does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" > "$work/appstream.log" ||
    fail "the AppStream file does not validate: $(cat "$work/appstream.log")"

# The game, found through PATH, finds the installed content relative to itself.
skyrift --headless --frames 60 --screenshot "$work/shot.png" --data-dir "$work/saves" > "$work/game.log" 2>&1 ||
    fail "the installed game failed: $(tail -5 "$work/game.log")"
[ -s "$work/shot.png" ] || fail "the installed game wrote no picture"
skyrift_pattern_viewer --level 1-1 --turns 30 --out "$work/trail.png" > "$work/viewer.log" 2>&1 ||
    fail "the installed pattern viewer failed: $(tail -5 "$work/viewer.log")"

# The server on a fresh home: init says where it wrote what, with owner-only modes.
skyrift-server init > "$work/init.log" || fail "skyrift-server init failed: $(cat "$work/init.log")"
settings="$HOME/.config/skyrift/skyrift.settings"
grep -qF "$settings" "$work/init.log" || fail "init does not say where the texts went: $(cat "$work/init.log")"
[ "$(stat -c %a "$settings")" = 600 ] || fail "the settings file is not owner-only"
[ "$(stat -c %a "$HOME/.config/skyrift")" = 700 ] || fail "the configuration folder is not owner-only"
[ -f "$HOME/.local/state/skyrift/server.db" ] || fail "init made no database in the state folder"
grep -q '^SIGNATURE_PREFIX=.\{11\}$' "$settings" && grep -q '^SIGNATURE_SUFFIX=.\{12\}$' "$settings" ||
    fail "the settings file lacks the signature texts"
if grep -qF "$(sed -n 's/^SIGNATURE_PREFIX=//p' "$settings")" "$work/init.log"; then
    fail "init printed a secret"
fi

skyrift-server news add "Double gold this weekend" > /dev/null || fail "news add failed"
skyrift-server news list | grep -qE '^1	[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z	Double gold this weekend$' ||
    fail "news list does not print the news with an ISO 8601 date: $(skyrift-server news list)"
skyrift-server ledger-check > /dev/null || fail "ledger-check failed"

# A first start on another fresh home, without init, readies it the same way.
export HOME="$work/home2"
mkdir -m 700 "$HOME"
skyrift-server --port 0 --port-file "$work/port" > "$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 200); do
    [ -s "$work/port" ] && break
    kill -0 "$server_pid" 2> /dev/null || fail "the installed server stopped: $(tail -5 "$work/server.log")"
    sleep 0.05
done
[ -s "$work/port" ] || fail "the installed server never listened"
exec 3<> "/dev/tcp/127.0.0.1/$(cat "$work/port")"
printf 'GET /health HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
head -1 <&3 | grep -q ' 200 ' || fail "the installed server does not answer /health"
exec 3<&-
kill "$server_pid"
wait "$server_pid" || fail "the installed server did not stop cleanly"
server_pid=""
[ "$(stat -c %a "$HOME/.config/skyrift/skyrift.settings")" = 600 ] ||
    fail "the first start left no owner-only settings file: $(cat "$work/server.log")"
grep -qF "$HOME/.config/skyrift/skyrift.settings" "$work/server.log" ||
    fail "the first start does not say where the texts went: $(cat "$work/server.log")"
echo "install test: the installed tree at $prefix plays and serves"
