#!/usr/bin/env bash
# Benchmarks a table walk through the snmp layer against net-snmp's snmpwalk
# on one simulated switch (1,000 rows, two columns). Run by hand; the tests
# never run it.
#   scripts/bench-snmp.sh [repetitions]        (default 5)
# The benchmark needs the simulated switches, which exist only in a build
# with the tests, while the release flavour of scripts/build.sh leaves them
# out; so it is built with the release flavour's settings and the tests on,
# in a folder of its own (build-bench-snmp).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build="$here/build-bench-snmp"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target snmp_walk_bench >/dev/null
exec "$build/bin/snmp_walk_bench" "$@"
