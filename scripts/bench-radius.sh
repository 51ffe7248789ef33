#!/usr/bin/env bash
# Benchmarks the RADIUS server Halvex against FreeRADIUS on this machine (PAP
# and EAP-MD5, 10,000 users in SQLite). Run by hand; the tests never run it.
# Installs what it needs besides the project's packages (FreeRADIUS itself)
# and builds the release flavour first.
#   scripts/bench-radius.sh [bench.py options]     (see bench/radius/README.md)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"

# The reference server. Not one of the project's packages: only this
# benchmark needs it. Its own service is not started (we run a private
# instance on a loopback port).
if ! dpkg-query -W -f='${Status}' freeradius 2>/dev/null | grep -q 'install ok installed'; then
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends freeradius coreutils python3 >/dev/null
  # The package starts its own server where systemd runs; we only want the
  # program.
  if [[ -d /run/systemd/system ]]; then
    $SUDO systemctl disable --now freeradius.service >/dev/null 2>&1 || true
  fi
fi

"$here/scripts/build.sh" release >/dev/null
exec python3 "$here/bench/radius/bench.py" --halvex "$here/build-release/bin/halvex" "$@"
