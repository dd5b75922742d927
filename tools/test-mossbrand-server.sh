#!/usr/bin/env bash
# Checks the standalone server program: it reports its ports, answers on them
# and stops cleanly on SIGTERM. Usage: test-mossbrand-server.sh SERVER_BINARY
set -euo pipefail
ports="$(mktemp)"
"$1" --ephemeral --free-ports > "$ports" &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true; rm -f "$ports"' EXIT
for _ in $(seq 1 100); do grep -q '^ready$' "$ports" && break; sleep 0.05; done
grep -q '^ready$' "$ports"
game="$(awk '$1 == "game" { print $2 }' "$ports")"
exec 3<>"/dev/tcp/127.0.0.1/$game"
printf 'GET /time HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
reply="$(timeout 5 cat <&3 | tail -n 1)"
exec 3<&-
[[ "$reply" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] || { echo "bad /time reply: $reply" >&2; exit 1; }
# The default player records answer a name registration with the new ids.
exec 3<>"/dev/tcp/127.0.0.1/$game"
body='id=-1&name=Ann'
printf 'POST /mb/saveuser/ HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: %d\r\n\r\n%s' "${#body}" "$body" >&3
reply="$(timeout 5 cat <&3 | tail -n 1)"
exec 3<&-
[[ "$reply" == '{"result":"1001","_id":"'* ]] || { echo "bad saveuser reply: $reply" >&2; exit 1; }
for name in game-alt chat relay; do
    port="$(awk -v n="$name" '$1 == n { print $2 }' "$ports")"
    [ -n "$port" ] || { echo "no $name port reported" >&2; exit 1; }
    exec 3<>"/dev/tcp/127.0.0.1/$port" || { echo "$name port $port does not accept" >&2; exit 1; }
    exec 3<&-
done
kill -TERM "$pid"
wait "$pid"
echo "ok: game port $game answered time and registration, the other ports accept, stopped on SIGTERM"
