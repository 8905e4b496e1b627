#!/usr/bin/env bash
# A private PostgreSQL server for tests and benchmarks (Debian's postgresql package).
#
#   pg-cluster.sh start <folder> [<pid>]   makes a cluster in <folder> (new or empty) and
#                                          starts it; with <pid>, the server is stopped and
#                                          the folder removed once that process has ended
#   pg-cluster.sh stop <folder>            stops the server and removes the folder
#
# The server runs as the user `postgres` when started by root (else as the caller), with
# the C locale (lc_ctype C), on 127.0.0.1 at a free port and with its socket in <folder>.
# The superuser `postgres` logs in through that socket only; the role `kelvane` (allowed
# to create databases) logs in over TCP with a password (scram-sha-256). The folder then
# holds `port` (the port number) and `pgpass` (the role's line for PostgreSQL's password
# file, readable by its owner only). Prints the port.
set -euo pipefail

usage() {
  echo "usage: $0 start <folder> [<pid>] | stop <folder>" >&2
  exit 2
}
[ $# -ge 2 ] || usage
command="$1"
folder="$2"

bindir=""
for d in /usr/lib/postgresql/*/bin; do
  [ -x "$d/postgres" ] && bindir="$d"
done
if [ -z "$bindir" ]; then
  echo "pg-cluster: no PostgreSQL server installed (run tools/setup.sh)" >&2
  exit 1
fi

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$command" in
stop)
  if [ -f "$folder/data/postmaster.pid" ]; then
    as_server "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$folder"
  ;;
start)
  mkdir -p "$folder"
  folder="$(cd "$folder" && pwd)"
  if [ -n "$(ls -A "$folder")" ]; then
    echo "pg-cluster: $folder is not empty" >&2
    exit 1
  fi
  chmod 700 "$folder"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$folder"
  fi
  as_server "$bindir/initdb" -D "$folder/data" -U postgres -E UTF8 --locale=C --no-sync \
    --auth-local=trust --auth-host=scram-sha-256 >"$folder/initdb.log" 2>&1 || {
    cat "$folder/initdb.log" >&2
    exit 1
  }
  printf 'local all postgres trust\nhost all all 127.0.0.1/32 scram-sha-256\n' |
    as_server tee "$folder/data/pg_hba.conf" >/dev/null

  settings="-c listen_addresses=127.0.0.1 -c unix_socket_directories='$folder' -c max_connections=300"
  settings+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  port=""
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    try=$((20000 + RANDOM % 40000))
    if as_server "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
      -o "$settings -c port=$try" start >/dev/null 2>&1; then
      port="$try"
      break
    fi
  done
  if [ -z "$port" ]; then
    echo "pg-cluster: the server did not start:" >&2
    tail -n 20 "$folder/server.log" >&2 || true
    exit 1
  fi

  # The role's password is made here and kept only in the password file.
  password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
  "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -v pw="$password" -h "$folder" -p "$port" -U postgres -d postgres \
    >/dev/null <<'SQL'
CREATE ROLE kelvane LOGIN CREATEDB PASSWORD :'pw';
SQL
  (umask 077 && printf '127.0.0.1:%s:*:kelvane:%s\n' "$port" "$password" >"$folder/pgpass")
  printf '%s\n' "$port" >"$folder/port"

  if [ $# -ge 3 ]; then
    watched="$3"
    self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; "$2" stop "$3"' \
      watch "$watched" "$self" "$folder" </dev/null >/dev/null 2>&1 &
  fi
  printf '%s\n' "$port"
  ;;
*)
  usage
  ;;
esac
