#!/usr/bin/env bash
# Runs COMMAND with VELDRIN_SCORES_TEST_DB set to a new, empty PostgreSQL
# database on the server of scripts/lib/postgres.sh, and drops it afterwards: the
# way the server's integration table runs on PostgreSQL.
#
#   with_pg_database.sh COMMAND...   (under scripts/lib/postgres.sh run)
set -euo pipefail
name=veldrin_it_$$_$RANDOM
psql -q -c "CREATE DATABASE $name" postgres
trap 'psql -q -c "DROP DATABASE IF EXISTS $name WITH (FORCE)" postgres || true' EXIT
export VELDRIN_SCORES_TEST_DB="postgresql:///$name?host=$PGHOST&port=$PGPORT"
status=0
"$@" || status=$?
exit $status
