#!/usr/bin/env bash
# The real veldrin-scores on a real PostgreSQL as a public server runs it: the
# serving role may only read and add rows and logs in with a password
# (scram-sha-256), which comes from --db-password-file or PGPASSWORD. Before
# --migrate, and on a database of the last release, the server refuses to
# start and says what to do; --migrate as the owner upgrades that database
# without losing a row; then the server serves as the role. The password (with
# ?, # and a space in it) is in no log line, no message and no process list.
#
#   pg_least_privilege.sh VELDRIN_SCORES   (under scripts/lib/postgres.sh private)
set -euo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
deploy=$here/../../server/deploy
source "$here/server_lib.sh"

enter_servers_work
fail() { echo "FAIL: $*" >&2; tail -n 5 "$work"/*.log "$work"/*.out >&2 2>/dev/null || true; exit 1; }

role=veldrin_serve
password='pa?ss#w0rd x'
encoded='pa%3Fss%23w0rd%20x'
database=scores
psql -q -c "CREATE ROLE $role LOGIN PASSWORD '$password'" postgres
# The serving role must give its password; the owner (postgres) keeps trust.
sed -i "1i local all $role scram-sha-256" "$VELDRIN_PG_DIR/data/pg_hba.conf"
psql -q -c "SELECT pg_reload_conf()" postgres >/dev/null
psql -q -c "CREATE DATABASE $database" postgres
socket="host=$PGHOST&port=$PGPORT"
owner_db="postgresql:///$database?$socket"
serve_db="postgresql://$role@/$database?$socket"
printf '%s\n' "$password" >"$work/password"
chmod 600 "$work/password"

# refused EXPECTED ARGS...: exit code 1, the message, and no password in it.
refused() {
  local expected=$1 status=0
  shift
  "$binary" --listen "127.0.0.1:$(test_port)" "$@" >"$work/refused.out" 2>&1 || status=$?
  [ $status = 1 ] || fail "'$*': exit code $status"
  grep -qF -- "$expected" "$work/refused.out" || fail "'$*' said: $(cat "$work/refused.out")"
  ! grep -qiE 'pa\?ss|pa%3Fss|wrong-secret' "$work/refused.out" ||
    fail "the message shows the password: $(cat "$work/refused.out")"
}
public_tables() { psql -At -c "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'" "$database"; }

# 1. An empty database: the server refuses and creates nothing.
refused "holds no score table yet" --db "$serve_db" --db-password-file "$work/password"
[ "$(public_tables)" = 0 ] || fail "the serving process created tables"

# 2. The last release's database (schema version 1) with rows.
psql -q "$database" <<'SQL'
CREATE TABLE schema_version (version INTEGER NOT NULL);
INSERT INTO schema_version VALUES (1);
CREATE TABLE scores (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, player TEXT NOT NULL,
  email TEXT NOT NULL, score INTEGER NOT NULL, rand BIGINT NOT NULL,
  check_value TEXT NOT NULL UNIQUE, submitted_at BIGINT NOT NULL);
CREATE INDEX scores_table_order ON scores (score DESC, submitted_at, id);
INSERT INTO scores (player, email, score, rand, check_value, submitted_at)
SELECT 'old' || n, 'old@example.org', n % 500 + 1, n, md5(n::text), 1700000000 + n
FROM generate_series(1, 120) AS n;
SQL
rows_before=$(psql -At -c "SELECT md5(string_agg(id || player || score || check_value, ',' ORDER BY id)) FROM scores" "$database")
refused "schema version 1, this program needs version 2: run veldrin-scores --migrate" \
  --db "$owner_db"
refused "this role may not read the score tables" --db "$serve_db" --db-password-file "$work/password"
"$binary" --migrate --db "$owner_db" >"$work/migrate.out" || fail "--migrate: $(cat "$work/migrate.out")"
[ "$(psql -At -c "SELECT md5(string_agg(id || player || score || check_value, ',' ORDER BY id)) FROM scores" "$database")" = "$rows_before" ] ||
  fail "--migrate changed the rows"
psql -q -v role=$role -d "$database" -f "$deploy/veldrin-scores-grants.sql"

# 3. The serving role reads and adds rows, and no more.
PGPASSWORD=$password psql -q -h "$PGHOST" -U $role -d "$database" -c "CREATE TABLE mine (a int)" \
  >/dev/null 2>&1 && fail "the serving role may create tables"
PGPASSWORD=$password psql -q -h "$PGHOST" -U $role -d "$database" -c "DELETE FROM scores" \
  >/dev/null 2>&1 && fail "the serving role may delete rows"

# 4. Served as the role, the password from the file.
SERVER=$binary start_server "$work/file.log" --db "$serve_db" --db-password-file "$work/password" ||
  fail "no server with the password file"
server_pids+=("$SERVER_PID")
[ "$(status "$BASE$(signed_path 1)")" = 200 ] || fail "no submission as the serving role"
page=$(curl -s "$BASE/hiscore2003.php?page=2")
grep -q '>121 scores sent' <<<"$page" ||
  fail "the table page does not show the old rows and the new one"
ps -eo args >"$work/processes"
! grep -qF "$password" "$work/processes" || fail "the process list shows the password"
grep -q "^listening on .*database user=$role dbname=$database" "$work/file.log" ||
  fail "the start-up line: $(head -n 1 "$work/file.log")"
stop_server || fail "the server did not stop cleanly"

# 5. The password from libpq's own PGPASSWORD, and one inside the address with
# ? and # written as libpq's URIs write them.
PGPASSWORD=$password SERVER=$binary start_server "$work/env.log" --db "$serve_db" ||
  fail "no server with PGPASSWORD"
server_pids+=("$SERVER_PID")
[ "$(status "$BASE$(signed_path 2)")" = 200 ] || fail "no submission with PGPASSWORD"
stop_server || fail "the server did not stop cleanly"
SERVER=$binary start_server "$work/uri.log" --db "postgresql://$role:$encoded@/$database?$socket" ||
  fail "no server with the password in the address"
server_pids+=("$SERVER_PID")
[ "$(status "$BASE$(signed_path 3)")" = 200 ] || fail "no submission with the password in the address"
stop_server || fail "the server did not stop cleanly"
! grep -qiE 'pa\?ss|pa%3Fss' "$work"/*.log || fail "a log shows the password"

# 6. A wrong password, and an address libpq cannot read: refused, without the secret.
printf 'wrong-secret?#\n' >"$work/wrong"
refused "password authentication failed" --db "$serve_db" --db-password-file "$work/wrong"
refused "not a PostgreSQL address libpq can read" --db "postgresql://$role:wrong-secret%zz@/x?$socket"
refused "cannot read the password file" --db "$serve_db" --db-password-file "$work/missing"
echo "PASS: refused before and after the last release, migrated without loss, served as a" \
  "SELECT/INSERT role; the password in no log, message or process list"
