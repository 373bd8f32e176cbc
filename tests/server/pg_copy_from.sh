#!/usr/bin/env bash
# veldrin-scores --copy-from sqlite:FILE --db postgresql://...: a table kept by
# a one-machine server moves into PostgreSQL, a second run copies nothing, a
# later score in the file follows alone; a bad source or option stops with a
# message and exit code 1.
#
#   pg_copy_from.sh VELDRIN_SCORES   (under scripts/lib/postgres.sh run)
set -euo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/server_lib.sh"
work=$(mktemp -d)
database=copy_$$
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null
  psql -q -c "DROP DATABASE IF EXISTS $database WITH (FORCE)" postgres || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# answer_has URL TEXT: the whole answer is read before it is searched; with
# pipefail, grep -q leaving a pipe early could fail curl's last write.
answer_has() { grep -q -- "$2" <<<"$(curl -s "$1")"; }

# submit_to_file FILE N...: the requests, through a server on the SQLite file.
submit_to_file() {
  local file=$1 n
  shift
  SERVER=$binary start_server "$work/sqlite.log" --db "$file"
  server_pid=$SERVER_PID
  for n in "$@"; do
    answer_has "http://127.0.0.1:$SERVER_PORT$(signed_path "$n")" "SCORE ACCEPTED" ||
      fail "the SQLite server refused request $n"
  done
  kill "$server_pid" && wait_bounded "$server_pid" 10 "the server" || true
  server_pid=""
}

psql -q -c "CREATE DATABASE $database" postgres
db="postgresql://postgres:unused-password@/$database?host=$PGHOST&port=$PGPORT"
submit_to_file "$work/scores.sqlite" 1 2 3
"$binary" --migrate --db "$db" >/dev/null || fail "--migrate"
label="user=postgres dbname=$database host=$PGHOST port=$PGPORT"

copy() { "$binary" --copy-from "sqlite:$work/scores.sqlite" --db "$db"; }
[ "$(copy)" = "copied 3 new scores of 3 from $work/scores.sqlite into $label" ] ||
  fail "first copy: $(copy)"
[ "$(copy)" = "copied 0 new scores of 3 from $work/scores.sqlite into $label" ] ||
  fail "second copy: $(copy)"
submit_to_file "$work/scores.sqlite" 4
grep -q "^copied 1 new scores of 4 " <<<"$(copy)" || fail "copy after a new score: $(copy)"

# The copy serves: a server on PostgreSQL shows the four, and a repeat of a
# copied request is not stored again.
SERVER=$binary start_server "$work/pg.log" --db "$db"
server_pid=$SERVER_PID
answer_has "http://127.0.0.1:$SERVER_PORT/hiscore2003.php" ">4 scores sent" ||
  fail "the PostgreSQL table does not show the 4 copied scores"
answer_has "http://127.0.0.1:$SERVER_PORT$(signed_path 2)" "SCORE ACCEPTED" ||
  fail "a repeat of a copied request was refused"
[ "$(psql -At -c 'SELECT count(*) FROM scores' "$database")" = 4 ] ||
  fail "a repeat of a copied request was stored again"
! grep -q unused-password "$work/pg.log" || fail "the log shows the password"

# Refusals: message, exit code 1, nothing copied, no file made.
refused() { # refused EXPECTED-MESSAGE ARGS...
  local expected=$1 status=0
  shift
  "$binary" "$@" >"$work/out" 2>&1 || status=$?
  [ $status -eq 1 ] || fail "'$*' exit code $status"
  grep -q -- "$expected" "$work/out" || fail "'$*' said: $(cat "$work/out")"
}
refused "no such SQLite file" --copy-from "sqlite:$work/missing.sqlite" --db "$db"
[ ! -e "$work/missing.sqlite" ] || fail "a missing source file was created"
printf 'not a database at all, only some text of sufficient length for a header' >"$work/garbage"
refused "not a score database" --copy-from "sqlite:$work/garbage" --db "$db"
refused "bad value 'scores.sqlite' for --copy-from" --copy-from scores.sqlite --db "$db"
refused "give --db postgresql://" --copy-from "sqlite:$work/scores.sqlite" --db other.sqlite
refused "cannot connect" --copy-from "sqlite:$work/scores.sqlite" \
  --db "postgresql:///nothing?host=$work/no-server-here"
[ "$(psql -At -c 'SELECT count(*) FROM scores' "$database")" = 4 ] || fail "a refused copy changed the table"
echo "PASS: copied 3, then 0, then 1; refusals stop with exit code 1"
