#!/usr/bin/env bash
# Benchmarks the binding table page with 20,000 surveyed rows: ">>", Next
# (writing "bind.ini") and a Cancel as the survey's join starts. Run by hand;
# the tests never run it. Built by scripts/bench-build.sh.
#   scripts/bench-binding.sh [--rows N]        (default 20000)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bench=$("$here/scripts/bench-build.sh" binding_page_bench)
exec "$bench" "$@"
