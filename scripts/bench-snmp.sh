#!/usr/bin/env bash
# Benchmarks a table walk through the snmp layer against net-snmp's snmpwalk
# on one simulated switch (1,000 rows, two columns). Run by hand; the tests
# never run it. Built by scripts/bench-build.sh.
#   scripts/bench-snmp.sh [repetitions]        (default 5)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bench=$("$here/scripts/bench-build.sh" snmp_walk_bench)
exec "$bench" "$@"
