#!/usr/bin/env bash
# Tries a wizard without hardware: opens the desktop console on the demo data
# (console/demo) with two simulated switches behind its "Building A" submap.
#
# Builds the AddressSanitizer flavour (build-asan, the flavour scripts/test.sh
# uses): the simulated switches (orvex-simulated-switches, a test tool) are
# built with the tests, which the release flavour leaves out. Starts two
# simulated KVN4420-10 switches on 127.0.0.11 and 127.0.0.12 (core-1 and
# core-2 of the demo data; they serve the feature tables and, for the binding
# wizard, forwarding, ARP and binding tables) on a free UDP port, offers the demo device types to
# every feature in a fresh registry (build-asan/console-demo/settings, set
# with orvex-reg), runs orvex-console-desktop, and stops the switches when the
# console closes.
#   ORVEX_CONSOLE_DATA   another console data directory (default: console/demo)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" asan >/dev/null

build="$here/build-asan"
demo="$build/console-demo"
model=KVN4420-10
addresses=(127.0.0.11 127.0.0.12)

rm -rf "$demo"
mkdir -p -m 700 "$demo/settings"
export ORVEX_SETTINGS_DIR="$demo/settings"
# An interactive session, not a test: the desktop libraries' process-wide
# allocations at exit are not worth a leak report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# Every feature, the binding wizard and the ACL wizard offer the demo data's
# device types (a value equal to the type marks it as the feature's template).
for type in KVN4420-10 KRT4220 KVN4620; do
  for feature in TRAFFICExe SolvaneExe DHCPExe MBAExe BROADSTORMExe LoopBDExe VELLOCExe \
    TessmarExe ACLExe; do
    "$build/bin/orvex-reg" set "HKEY_CURRENT_USER\\Software\\Ambrel\\Function\\DeviceType\\$type" \
      "$feature" sz "$type"
  done
done

# The http association, for the command that opens the RADIUS server's web
# page: the desktop's opener, named by its absolute path.
if opener=$(command -v xdg-open); then
  "$build/bin/orvex-reg" set 'HKEY_CLASSES_ROOT\http\shell\open\command' '' sz "\"$opener\" %1"
fi

"$build/bin/orvex-simulated-switches" "$model" 0 "${addresses[@]}" >"$demo/switches.out" &
switches=$!
trap 'kill "$switches" 2>/dev/null || true; wait "$switches" 2>/dev/null || true' EXIT

# The switches answer within seconds; give up after 30.
port=
for _ in $(seq 1 300); do
  if read -r word value <"$demo/switches.out" 2>/dev/null && [ "$word" = ready ]; then
    port=$value
    break
  fi
  kill -0 "$switches" 2>/dev/null || { echo "the simulated switches did not start" >&2; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "the simulated switches did not answer in time" >&2; exit 1; }
export ORVEX_SNMP_PORT=$port

cat <<INFO
Simulated switches: ${addresses[*]} ($model), UDP port $port
Console data:       ${ORVEX_CONSOLE_DATA:-$here/console/demo}
In the console, choose "Building A" in the map, then a command of the Plug-In menu
(the binding wizard "Tessmar..." surveys and writes the console's selected switch).
INFO
# The wizards write their working files into the current directory.
cd "$demo"
"$build/bin/orvex-console-desktop" --data "${ORVEX_CONSOLE_DATA:-$here/console/demo}"
