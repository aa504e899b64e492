#!/usr/bin/env bash
# Runs a throwaway backend for playing online on this machine: a PostgreSQL cluster in a
# temporary folder (reached only through a socket there) and solvane-server on 127.0.0.1
# with a fresh self-signed certificate. Prints the lines for the game's settings.cfg and
# serves until Ctrl-C, then removes everything it made.
#   scripts/backend.sh [PORT]        (default 8443)
set -euo pipefail
source "$(dirname "$0")/setup.sh"

PORT="${1:-8443}"
SERVER="${SOLVANE_SERVER:-$ROOT/build/release/solvane-server}"
if [ ! -x "$SERVER" ]; then
    install_packages
    configure_build release Release
    cmake --build "$ROOT/build/release" --target solvane-server -j "$JOBS" >"$ROOT/build/release-server.log" 2>&1 ||
        fail "solvane-server did not build (log: build/release-server.log)"
fi
PG_BIN="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
[ -x "$PG_BIN/initdb" ] || fail "PostgreSQL is not installed (apt-get install postgresql)"

WORK="$(mktemp -d /tmp/solvane-backend-XXXXXX)"
AS_PG=()
if [ "$(id -u)" = 0 ]; then
    AS_PG=(runuser -u postgres --)  # initdb refuses to run as root
    chown postgres "$WORK"
fi
cleanup() {
    [ -n "${SERVER_PID:-}" ] && kill "$SERVER_PID" 2>/dev/null && wait "$SERVER_PID" 2>/dev/null || true
    "${AS_PG[@]}" "$PG_BIN/pg_ctl" -D "$WORK/data" -m fast -s stop >/dev/null 2>&1 || true
    rm -rf "$WORK"
}
trap cleanup EXIT

step "starting PostgreSQL in $WORK"
"${AS_PG[@]}" "$PG_BIN/initdb" -D "$WORK/data" -A trust -U postgres --no-sync -E UTF8 --locale=C.UTF-8 \
    >"$WORK/initdb.log" 2>&1 || fail "initdb failed: $(tail -n 5 "$WORK/initdb.log")"
"${AS_PG[@]}" "$PG_BIN/pg_ctl" -D "$WORK/data" -l "$WORK/postgres.log" -w -s \
    -o "-k $WORK -c listen_addresses=" start || fail "PostgreSQL did not start (log: $WORK/postgres.log)"

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 30 -subj /CN=localhost \
    -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout "$WORK/server.key" -out "$WORK/server.crt" \
    >/dev/null 2>&1 || fail "openssl could not make a certificate"
KEY="sv_publishable_$(openssl rand -hex 16)"
printf '{"package":"org.quelmora.tovrinrun","build":24}\n' >"$WORK/latest.json"

step "starting solvane-server"
"$SERVER" --cert "$WORK/server.crt" --key "$WORK/server.key" --port "$PORT" --publishable-key "$KEY" \
    --database "host=$WORK port=5432 dbname=postgres user=postgres" --release-file "$WORK/latest.json" \
    >"$WORK/server.out" 2>&1 &
SERVER_PID=$!
for _ in $(seq 100); do
    grep -q '^listening on' "$WORK/server.out" && break
    kill -0 "$SERVER_PID" 2>/dev/null || fail "solvane-server stopped: $(cat "$WORK/server.out")"
    sleep 0.1
done
grep -q '^listening on' "$WORK/server.out" || fail "solvane-server did not start"

cat <<SETTINGS

Put these lines in settings.cfg (beside the game's assets or in its data folder):

online/base_url = https://127.0.0.1:$PORT
online/publishable_key = $KEY
online/registration_enabled = true
online/ca_file = $WORK/server.crt
distribution/host = 127.0.0.1:$PORT

Serving until Ctrl-C; everything in $WORK is removed then.
SETTINGS
wait "$SERVER_PID"
