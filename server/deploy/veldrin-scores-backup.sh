#!/bin/sh
# A dump of the score database (pg_dump's custom format, which pg_restore
# reads), kept with the newest KEEP dumps before it; older ones are removed.
# Run nightly by veldrin-scores-backup.timer as the postgres user.
#
#   BACKUP_DIR=/var/backups/veldrin-scores KEEP=14 DATABASE=veldrin_scores \
#     veldrin-scores-backup.sh
set -eu
dir=${BACKUP_DIR:-/var/backups/veldrin-scores}
keep=${KEEP:-14}
database=${DATABASE:-veldrin_scores}
case $keep in '' | *[!0-9]* | 0) echo "KEEP must be a whole number from 1" >&2; exit 2 ;; esac
stamp=$(date -u +%Y-%m-%dT%H%M%S.%NZ)
# Written under another name first: a dump cut short is never taken for a whole one.
pg_dump --format=custom --file="$dir/scores-$stamp.partial" "$database"
mv "$dir/scores-$stamp.partial" "$dir/scores-$stamp.dump"
# The names sort by time; all but the newest KEEP go.
ls -1 "$dir" | grep '^scores-.*\.dump$' | sort -r | tail -n +$((keep + 1)) |
  while read -r old; do rm -f -- "$dir/$old"; done
