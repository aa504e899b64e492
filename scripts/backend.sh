#!/usr/bin/env bash
# Runs a throwaway backend for playing online on this machine, in the shape a school or event
# would host it: nginx on 127.0.0.1 in front (TLS 1.2+ with AEAD suites, small bounded
# requests, time-outs per request, connection and rate limits per address), solvane-server
# behind it on a private loopback port, and a PostgreSQL cluster in a temporary folder
# (reached only through a socket there). Prints the lines for the game's settings.cfg and
# serves until Ctrl-C, then stops everything and removes what it made.
#   scripts/backend.sh [--instances N] [--replica] [PORT]        (default 1 instance, port 8443)
# --instances runs N solvane-server processes behind the one front, which spreads calls over
# them, sets aside one that fails for a moment and passes the public reads on to another; one
# that stops is started again on its port, as a service manager would. --replica adds a
# PostgreSQL streaming replica of the database, from which the servers read boards and challenges.
# Limits per client address, for load tests from one machine:
#   SOLVANE_FRONT_RATE (calls a second, default 50), SOLVANE_FRONT_SIGNINS (sign-ins and
#   signups a minute, default 30), SOLVANE_FRONT_CONNECTIONS (open connections, default 32).
# SOLVANE_FRONT_TIMING_LOG names a file (an absolute path) in which the front writes a line per
# call: its path, status, seconds at the front and seconds at the server.
# SOLVANE_SERVER names the solvane-server to run, SOLVANE_SERVER_OPTIONS adds to its options.
# SOLVANE_WEB names a web build to serve under /web/ (default: build/web once scripts/web.sh made it).
set -euo pipefail
source "$(dirname "$0")/setup.sh"

INSTANCES=1
REPLICA=false
PORT=8443
while [ $# -gt 0 ]; do
    case "$1" in
        --instances) INSTANCES="${2:-}"; shift 2 || fail "--instances needs a number" ;;
        --replica) REPLICA=true; shift ;;
        *) PORT="$1"; shift ;;
    esac
done
[[ "$INSTANCES" =~ ^[1-9][0-9]?$ ]] || fail "--instances takes a number from 1 to 99"
RATE="${SOLVANE_FRONT_RATE:-50}"
SIGNINS="${SOLVANE_FRONT_SIGNINS:-30}"
CONNECTIONS="${SOLVANE_FRONT_CONNECTIONS:-32}"
SIGNIN_BURST=$((SIGNINS / 3 > 10 ? SIGNINS / 3 : 10))
ACCESS_LOG=off
if [ -n "${SOLVANE_FRONT_TIMING_LOG:-}" ]; then
    [[ "$SOLVANE_FRONT_TIMING_LOG" =~ ^/[A-Za-z0-9._/-]+$ ]] ||
        fail "SOLVANE_FRONT_TIMING_LOG must be an absolute path of letters, digits and . _ / -"
    ACCESS_LOG="$SOLVANE_FRONT_TIMING_LOG timing"
fi
SERVER="${SOLVANE_SERVER:-$ROOT/build/release/solvane-server}"
WEB="${SOLVANE_WEB:-$ROOT/build/web}"
WEB_OPTIONS=()
[ -f "$WEB/index.html" ] && WEB_OPTIONS=(--web "$WEB")
if [ ! -x "$SERVER" ]; then
    install_packages
    configure_build release Release
    cmake --build "$ROOT/build/release" --target solvane-server -j "$JOBS" >"$ROOT/build/release-server.log" 2>&1 ||
        fail "solvane-server did not build (log: build/release-server.log)"
fi
PG_BIN="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
[ -x "$PG_BIN/initdb" ] || fail "PostgreSQL is not installed (apt-get install postgresql)"
command -v nginx >/dev/null || fail "nginx is not installed (apt-get install nginx)"

WORK="$(mktemp -d /tmp/solvane-backend-XXXXXX)"
AS_PG=()
if [ "$(id -u)" = 0 ]; then
    AS_PG=(runuser -u postgres --)  # initdb refuses to run as root
    # The database owns the folder; the server and nginx's workers, which give up root for
    # nobody, reach its socket and the release feed through nobody's group.
    chown "postgres:$(id -gn nobody)" "$WORK"
    chmod 0750 "$WORK"
fi
SERVER_PIDS=()
SERVER_PORTS=()
cleanup() {
    for pid in "${NGINX_PID:-}" "${SERVER_PIDS[@]}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    for data in "$WORK/replica" "$WORK/data"; do
        [ -d "$data" ] && "${AS_PG[@]}" "$PG_BIN/pg_ctl" -D "$data" -m fast -s stop >/dev/null 2>&1 || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

step "starting PostgreSQL in $WORK"
"${AS_PG[@]}" "$PG_BIN/initdb" -D "$WORK/data" -A trust -U postgres --no-sync -E UTF8 --locale=C.UTF-8 \
    >"$WORK/initdb.log" 2>&1 || fail "initdb failed: $(tail -n 5 "$WORK/initdb.log")"
# The cluster lives only as long as this script, so nothing is gained by waiting for the disk.
# Set in the cluster's own settings, so that a plain pg_ctl start brings it back as it was; room
# for every instance's pool of 24 connections, and a few for people and tools.
printf "unix_socket_directories = '%s'\nlisten_addresses = ''\nfsync = off\nsynchronous_commit = off\nfull_page_writes = off\nmax_connections = %d\n" \
    "$WORK" "$((INSTANCES * 24 + 20))" >>"$WORK/data/postgresql.auto.conf"
"${AS_PG[@]}" "$PG_BIN/pg_ctl" -D "$WORK/data" -l "$WORK/data.log" -w -s start ||
    fail "PostgreSQL did not start (log: $WORK/data.log)"

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 30 -subj /CN=localhost \
    -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout "$WORK/server.key" -out "$WORK/server.crt" \
    >/dev/null 2>&1 || fail "openssl could not make a certificate"
chmod 0600 "$WORK/server.key"
KEY="sv_publishable_$(openssl rand -hex 16)"
printf '{"package":"org.quelmora.tovrinrun","build":24}\n' >"$WORK/latest.json"
chmod 0644 "$WORK/latest.json"

DATABASE="host=$WORK port=5432 dbname=postgres user=postgres"
REPLICA_OPTIONS=()
if $REPLICA; then
    step "starting a streaming replica of it"
    # A base backup streamed from the primary, then kept up to date by the primary's WAL; its
    # slot keeps the WAL the replica has not yet had while it is away. With feedback, the
    # primary keeps the rows a board read on the replica still looks at.
    "${AS_PG[@]}" "$PG_BIN/pg_basebackup" -h "$WORK" -p 5432 -U postgres -D "$WORK/replica" -R -X stream -c fast \
        -C -S solvane_replica \
        >"$WORK/basebackup.log" 2>&1 || fail "pg_basebackup failed: $(tail -n 5 "$WORK/basebackup.log")"
    # The primary's settings came with the backup; these follow them and so win.
    printf "port = 5433\nhot_standby_feedback = on\n" >>"$WORK/replica/postgresql.auto.conf"
    "${AS_PG[@]}" "$PG_BIN/pg_ctl" -D "$WORK/replica" -l "$WORK/replica.log" -w -s start ||
        fail "the replica did not start (log: $WORK/replica.log)"
    REPLICA_OPTIONS=(--replica-database "host=$WORK port=5433 dbname=postgres user=postgres")
fi

# Only nginx is trusted to name the client, by a secret that it sends and that no other
# process on this machine can read.
FRONT_SECRET="$(openssl rand -hex 32)"
(umask 077 && printf '%s\n' "$FRONT_SECRET" >"$WORK/front.secret")

# Starts instance $1 on port $2 (0: one of its own choosing) and notes its pid and port; fails
# if it stops or does not listen within 30 s (a loaded machine, a sanitizer build), stopping it.
start_instance() {
    local i="$1" out="$WORK/server-$1.out"
    # Plain HTTP on a loopback port; only nginx is trusted to name the client.
    "$SERVER" --listen 127.0.0.1 --port "$2" --trusted-front 127.0.0.1 --front-secret-file "$WORK/front.secret" \
        --publishable-key "$KEY" \
        --database "$DATABASE" "${REPLICA_OPTIONS[@]}" --release-file "$WORK/latest.json" \
        --threads 160 --database-connections 24 --calls-per-minute "$((RATE * 60))" \
        --auth-per-minute "$((SIGNINS + SIGNIN_BURST))" "${WEB_OPTIONS[@]}" ${SOLVANE_SERVER_OPTIONS:-} \
        >"$out" 2>&1 &
    SERVER_PIDS[i]=$!
    echo "${SERVER_PIDS[i]}" >"$WORK/server-$i.pid"
    for _ in $(seq 300); do
        if grep -qs '^listening on' "$out"; then
            SERVER_PORTS[i]="$(sed -n 's/^listening on http:\/\/127\.0\.0\.1:\([0-9]*\)$/\1/p' "$out")"
            return 0
        fi
        kill -0 "${SERVER_PIDS[i]}" 2>/dev/null || return 1
        sleep 0.1
    done
    kill "${SERVER_PIDS[i]}" 2>/dev/null || true
    return 1
}

step "starting solvane-server ($INSTANCES instance(s))"
# One after the other: the first makes or updates the tables, the others find them made.
UPSTREAM_SERVERS=""
for i in $(seq "$INSTANCES"); do
    start_instance "$i" 0 || fail "solvane-server did not start: $(cat "$WORK/server-$i.out")"
    # A server that fails a call is left out for two seconds before it is tried again.
    [ -z "$UPSTREAM_SERVERS" ] || UPSTREAM_SERVERS+="\\n        "
    UPSTREAM_SERVERS+="server 127.0.0.1:${SERVER_PORTS[i]} max_fails=1 fail_timeout=2s;"
done

step "starting nginx on 127.0.0.1:$PORT"
NGINX="$WORK/nginx"
mkdir -p "$NGINX"
# The configuration holds the front's secret: for its owner's eyes only.
(umask 077 && sed -e "s|@NGINX@|$NGINX|g" -e "s|@WORK@|$WORK|g" -e "s|@PORT@|$PORT|g" \
    -e "s|@UPSTREAM_SERVERS@|$UPSTREAM_SERVERS|" -e "s|@RATE@|$RATE|g" -e "s|@SIGNINS@|$SIGNINS|g" \
    -e "s|@SIGNIN_BURST@|$SIGNIN_BURST|g" -e "s|@CONNECTIONS@|$CONNECTIONS|g" -e "s|@FRONT_SECRET@|$FRONT_SECRET|g" \
    -e "s|@ACCESS_LOG@|$ACCESS_LOG|g" \
    "$ROOT/scripts/nginx.conf.in" >"$NGINX/nginx.conf")
# -e: the log of its first moments too is ours, not the system's (which needs root).
nginx -q -t -e "$NGINX/error.log" -p "$NGINX" -c "$NGINX/nginx.conf" >"$NGINX/check.log" 2>&1 ||
    fail "the nginx configuration is refused: $(cat "$NGINX/check.log")"
nginx -e "$NGINX/error.log" -p "$NGINX" -c "$NGINX/nginx.conf" >"$NGINX/nginx.out" 2>&1 &
NGINX_PID=$!
# nginx writes its pid file once it listens.
for _ in $(seq 100); do
    [ -s "$NGINX/nginx.pid" ] && break
    kill -0 "$NGINX_PID" 2>/dev/null || fail "nginx stopped: $(cat "$NGINX/nginx.out" "$NGINX/error.log" 2>/dev/null)"
    sleep 0.1
done
[ -s "$NGINX/nginx.pid" ] && kill -0 "$NGINX_PID" 2>/dev/null || fail "nginx does not listen on port $PORT"

cat <<SETTINGS

Put these lines in settings.cfg (beside the game's assets or in its data folder):

online/base_url = https://127.0.0.1:$PORT
online/publishable_key = $KEY
online/registration_enabled = true
online/ca_file = $WORK/server.crt
distribution/host = 127.0.0.1:$PORT

SETTINGS
[ ${#WEB_OPTIONS[@]} -eq 0 ] || echo "The web game: https://127.0.0.1:$PORT/web/ (from $WEB)"
echo "Serving until Ctrl-C; everything in $WORK is removed then."
while kill -0 "$NGINX_PID" 2>/dev/null; do
    for i in $(seq "$INSTANCES"); do
        kill -0 "${SERVER_PIDS[i]}" 2>/dev/null && continue
        wait "${SERVER_PIDS[i]}" 2>/dev/null || true
        echo "solvane-server $i stopped; starting it again on port ${SERVER_PORTS[i]}" >&2
        start_instance "$i" "${SERVER_PORTS[i]}" ||
            echo "solvane-server $i did not start again: $(tail -n 1 "$WORK/server-$i.out")" >&2
    done
    sleep 0.2
done
