# Sourced by the server's test scripts: starting pellunato-ranking-server
# processes on free ports and stopping them again.
#
#   start_server <server binary> <log file> [server options...]
#     starts one with --listen 127.0.0.1:0, waits (generously) for its
#     "listening on" line and sets $server_url; its pid joins $server_pids.
#   stop_servers   (also run on exit)

server_pids=()

stop_servers() {
  for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${server_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  server_pids=()
}
trap stop_servers EXIT

start_server() {
  local binary=$1 log=$2
  shift 2
  "$binary" --listen 127.0.0.1:0 "$@" >"$log" 2>&1 &
  server_pids+=($!)
  local deadline=$(( $(date +%s) + 120 ))
  server_url=
  while [ -z "$server_url" ]; do
    server_url=$(sed -n 's/^listening on \(http:.*\)$/\1/p' "$log" | head -1)
    if [ -z "$server_url" ]; then
      if ! kill -0 "${server_pids[-1]}" 2>/dev/null || [ "$(date +%s)" -gt "$deadline" ]; then
        echo "FAIL: the server did not start:"; cat "$log"; return 1
      fi
      sleep 0.2
    fi
  done
}
