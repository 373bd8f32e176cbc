#!/usr/bin/env bash
# A private PostgreSQL 15 for tests and benchmarks: a new cluster in a
# temporary folder, reachable only through a Unix socket in that folder, gone
# again when the shell that started it exits (whether the tests passed or not).
#
# Sourced:   source scripts/lib/postgres.sh; start_postgres
#            exports VELDRIN_TEST_POSTGRES (a libpq URI of the maintenance
#            database), PGHOST, PGPORT and PGUSER (so that a URI with only a
#            database name, postgresql:///NAME, reaches the same server) and
#            VELDRIN_PG_DIR (the cluster's folder).
# Run:       scripts/lib/postgres.sh run COMMAND...
#            runs COMMAND with the server of the calling shell when
#            VELDRIN_TEST_POSTGRES is set, with a private one otherwise.
#            scripts/lib/postgres.sh private COMMAND...   always a private one.
#            scripts/lib/postgres.sh stop | start         stops or starts again the
#            cluster in VELDRIN_PG_DIR (for tests of the database going away).
#
# VELDRIN_PG_FSYNC=on keeps every commit on disk (the benchmark); tests run
# without, since nothing in them outlives the machine.

pg_bin=/usr/lib/postgresql/15/bin

# Runs a PostgreSQL program as the owner of the cluster: the postgres account
# when we are root (the server refuses to run as root), ourselves otherwise.
as_pg_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pg_control() { # pg_control stop|start
  case "$1" in
    stop) as_pg_owner "$pg_bin/pg_ctl" -D "$VELDRIN_PG_DIR/data" -m fast -w stop >/dev/null ;;
    start) as_pg_owner "$pg_bin/pg_ctl" -D "$VELDRIN_PG_DIR/data" -l "$VELDRIN_PG_DIR/log" \
             -w -t 60 start >/dev/null ;;
    *) echo "postgres.sh: stop or start, not '$1'" >&2; return 2 ;;
  esac
}

stop_postgres() {
  [ -n "${VELDRIN_PG_DIR:-}" ] && [ -d "$VELDRIN_PG_DIR" ] || return 0
  as_pg_owner "$pg_bin/pg_ctl" -D "$VELDRIN_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$VELDRIN_PG_DIR"
}

start_postgres() {
  local dir
  dir=$(mktemp -d /tmp/veldrin-pg.XXXXXX)
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  export VELDRIN_PG_DIR=$dir
  # Stopped on exit after whatever the shell had to do on exit already (the
  # test X server, say).
  local previous=()
  eval "previous=($(trap -p EXIT))"
  trap "stop_postgres; ${previous[2]:-}" EXIT
  # A test run that is interrupted or timed out exits through that trap too.
  trap 'exit 130' INT
  trap 'exit 143' TERM

  if ! as_pg_owner "$pg_bin/initdb" -D "$dir/data" -U postgres --auth=trust -N \
       -E UTF8 --locale=C >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    echo "postgres.sh: initdb failed" >&2
    return 1
  fi
  cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
max_connections = 60
shared_buffers = 32MB
fsync = ${VELDRIN_PG_FSYNC:-off}
synchronous_commit = ${VELDRIN_PG_FSYNC:-off}
full_page_writes = ${VELDRIN_PG_FSYNC:-off}
CONF
  if ! pg_control start; then
    cat "$dir/log" >&2
    echo "postgres.sh: the server did not start" >&2
    return 1
  fi
  export PGHOST=$dir PGPORT=5432 PGUSER=postgres
  export VELDRIN_TEST_POSTGRES="postgresql://postgres@/postgres?host=$dir&port=5432"
}

# Executed rather than sourced: the command-line forms above.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  mode=${1:-}
  shift || true
  case "$mode" in
    stop | start) pg_control "$mode" ;;
    run | private)
      if [ "$mode" = run ] && [ -n "${VELDRIN_TEST_POSTGRES:-}" ]; then
        exec "$@"
      fi
      start_postgres
      status=0
      "$@" || status=$?
      exit $status
      ;;
    *)
      echo "usage: postgres.sh run|private COMMAND... | stop | start" >&2
      exit 2
      ;;
  esac
fi
