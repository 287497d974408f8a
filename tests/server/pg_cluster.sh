#!/usr/bin/env bash
# Stops or restarts the throw-away cluster of scripts/with-postgres under a
# running test (found through PELLUNATO_TEST_PG_HOST, its socket folder),
# as the cluster's owner. "restart" also starts a stopped cluster again with
# the options it was first started with.
#
#   pg_cluster.sh stop|restart
set -euo pipefail
dir=${PELLUNATO_TEST_PG_HOST:?not under scripts/with-postgres}
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as_owner=()
[ "$(id -u)" -ne 0 ] || as_owner=(runuser -u postgres --)
case ${1:-} in
  stop) "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null ;;
  restart) "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w -l "$dir/server.log" restart >/dev/null ;;
  *) echo "usage: $0 stop|restart" >&2; exit 2 ;;
esac
