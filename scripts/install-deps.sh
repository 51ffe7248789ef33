#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Idempotent: packages already present are left alone, and the package
# lists are refreshed at most once per run.
set -euo pipefail

packages=(
  # the build
  build-essential cmake ninja-build pkg-config
  libpugixml-dev libsqlite3-dev unixodbc-dev libsnmp-dev libssl-dev qt6-base-dev
  # the tests: GoogleTest, the simulated switches (snmpd, our back-end in
  # Python, net-snmp's tools as an independent manager), a throw-away
  # PostgreSQL reached through its ODBC driver, the RADIUS peers
  libgtest-dev libgmock-dev
  snmpd snmp python3
  postgresql odbc-postgresql
  freeradius-utils eapoltest
  # the desktop front end: the dialog templates are drawn for Arial, and
  # Liberation Sans has Arial's metrics (its character widths and heights),
  # so labels fit their rectangles as they were drawn; DejaVu for the rest
  fonts-liberation2 fonts-dejavu-core
  # scripts/run.sh makes its database with the sqlite3 shell
  sqlite3
  # scripts/check-format.sh: the layout of the C++ files, by the version the
  # tree is laid out with (added below)
  # scripts/fuzz.sh builds with clang (its runtime follows below)
  clang
)

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
refreshed=no

# Installs the packages given that are not installed yet.
install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  export DEBIAN_FRONTEND=noninteractive
  echo "install-deps: installing ${missing[*]}"
  if [[ $refreshed == no ]]; then
    $SUDO apt-get update -qq
    refreshed=yes
  fi
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

. "$(dirname "$0")/clang-format-version.sh"
packages+=("$clang_format")

install_missing "${packages[@]}"

# The sanitizer and libFuzzer runtime of the clang just installed.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
if [[ -z $clang_major ]]; then
  echo "install-deps: cannot tell the version of clang" >&2
  exit 1
fi
install_missing "libclang-rt-$clang_major-dev"
