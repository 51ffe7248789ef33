#!/usr/bin/env bash
# Tries the wizards without hardware: opens the desktop console on the demo
# data (console/demo) with two simulated switches behind its "Building A"
# submap.
#
# Builds the AddressSanitizer flavour (build-asan, the flavour scripts/test.sh
# uses): the simulated switches (orvex-simulated-switches, a test tool) are
# built with the tests, which the release flavour leaves out. Starts two
# simulated KVN4420-10 switches on 127.0.0.11 and 127.0.0.12 (core-1 and
# core-2 of the demo data; they serve every feature's tables, the binding
# wizard's forwarding, ARP and binding tables and the ACL tables) on a free
# UDP port. In a fresh registry (build-asan/console-demo/settings, set with
# orvex-reg) it lists the demo device types as the console's and offers them
# to every feature, names the map's root, sets RadiusSite and the http
# association (the desktop's opener, xdg-open, when there is one), runs
# orvex-console-desktop, and stops the switches when the console closes. It
# says each step as it starts and shows the build's progress, as
# scripts/run.sh does.
#   ORVEX_CONSOLE_DATA   another console data directory (default: console/demo)
#   ORVEX_RADIUS_SITE    the RADIUS server's web page (default: a stand-in page)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

step() { printf '\n==> %s\n' "$*"; }

step "Installing the Debian packages the system needs (several minutes on a fresh machine, nothing to do once they are there)"
"$here/scripts/install-deps.sh"
step "Building the AddressSanitizer flavour in build-asan, with the simulated switches (several minutes the first time)"
"$here/scripts/build.sh" asan

build="$here/build-asan"
demo="$build/console-demo"
model=KVN4420-10
addresses=(127.0.0.11 127.0.0.12)

step "Making a fresh registry in $demo/settings"
rm -rf "$demo"
mkdir -p -m 700 "$demo/settings"
export ORVEX_SETTINGS_DIR="$demo/settings"
# An interactive session, not a test: the desktop libraries' process-wide
# allocations at exit are not worth a leak report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

switches=
site_page=
stop() {
  if [ -n "$switches" ]; then
    kill "$switches" 2>/dev/null || true
    wait "$switches" 2>/dev/null || true
  fi
  if [ -n "$site_page" ]; then
    rm -f "$site_page"
  fi
}
trap stop EXIT

reg() { "$build/bin/orvex-reg" set "$@"; }
types=(KVN4420-10 KRT4220 KVN4620)
# The device types the console knows (the Function Customization dialog's
# "Supported Devices"), in one group.
for type in "${types[@]}"; do
  reg "HKEY_CURRENT_USER\\Software\\Ambrel\\DeviceType\\Switch\\$type" TypeName sz "$type"
done
# Every feature, the binding wizard and the ACL wizard offer the demo data's
# device types (a value equal to the type marks it as the feature's template).
for type in "${types[@]}"; do
  for feature in TRAFFICExe SolvaneExe DHCPExe MBAExe BROADSTORMExe LoopBDExe VELLOCExe \
    TessmarExe ACLExe; do
    reg "HKEY_CURRENT_USER\\Software\\Ambrel\\Function\\DeviceType\\$type" "$feature" sz "$type"
  done
done

# The wizards' map trees call the map's root as the console does.
reg 'HKEY_CURRENT_USER\Software\Ambrel\OrvexNMS\Settings' RootName sz Root
# The RADIUS web page command opens RadiusSite (read with room for 59
# characters) with the program of the http association. The RADIUS server's
# web site is not part of the system: a page in /tmp stands in for it unless
# ORVEX_RADIUS_SITE names another.
site_page=$(mktemp /tmp/orvex-radius-site-XXXXXX.html)
cat >"$site_page" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>RADIUS server (demo)</title></head>
<body><h1>RADIUS server</h1>
<p>The console demo's stand-in for the RADIUS server's web page, opened by
"UserMgr &gt; Raduis Server...".</p></body></html>
HTML
reg 'HKEY_CURRENT_USER\Software\Ambrel\OrvexNMS\Settings' RadiusSite sz \
  "${ORVEX_RADIUS_SITE:-file://$site_page}"
# The http association: the system's opener, named by its absolute path.
# (Not sensible-browser: Debian installs it also where no browser is behind it.)
browser_note=
if opener=$(command -v xdg-open); then
  reg 'HKEY_CLASSES_ROOT\http\shell\open\command' '' sz "\"$opener\" %1"
else
  browser_note="No browser opener (xdg-open) was found, so \"Raduis Server...\" will say
\"Failed to get IE path !\". To name a browser, run in another terminal:
  ORVEX_SETTINGS_DIR=$ORVEX_SETTINGS_DIR $build/bin/orvex-reg set \\
    'HKEY_CLASSES_ROOT\\http\\shell\\open\\command' '' sz '\"/usr/bin/firefox\" %1'
(the program by its absolute path, in double quotes)."
fi

step "Starting two simulated $model switches on ${addresses[*]}"
# The switches write "ready <port>" here; the file exists before they start,
# so it is never read before it is there.
: >"$demo/switches.out"
"$build/bin/orvex-simulated-switches" "$model" 0 "${addresses[@]}" >"$demo/switches.out" &
switches=$!

# The switches answer within seconds; give up after 30.
port=
for _ in $(seq 1 300); do
  if read -r word value <"$demo/switches.out" && [ "$word" = ready ]; then
    port=$value
    break
  fi
  kill -0 "$switches" 2>/dev/null || { echo "the simulated switches did not start" >&2; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "the simulated switches did not answer in time" >&2; exit 1; }
export ORVEX_SNMP_PORT=$port

step "Opening the desktop console (closing it stops the switches)"
cat <<INFO
Simulated switches: core-1 127.0.0.11 and core-2 127.0.0.12 ($model), UDP port $port
Console data:       ${ORVEX_CONSOLE_DATA:-$here/console/demo}
In the console, choose "Building A" in the map, then a command of the Plug-In menu:
  the feature wizards and "ACL Manager..." act on the switches you check (core-1, core-2);
  "Tessmar..." surveys and writes the console's selected switch, core-1;
  "Function Customization..." maps the device types in the registry;
  "UserMgr > Raduis Server..." opens RadiusSite in the browser.
(README.md, "Console on a desktop", says what to try in each.)
INFO
if [ -n "$browser_note" ]; then
  echo "$browser_note"
fi
# The wizards write their working files into the current directory.
cd "$demo"
"$build/bin/orvex-console-desktop" --data "${ORVEX_CONSOLE_DATA:-$here/console/demo}"
