#!/usr/bin/env bash
# Benchmarks the binding table page with 20,000 surveyed rows: ">>", Next
# (writing "bind.ini") and a Cancel as the survey's join starts. Run by hand;
# the tests never run it.
#   scripts/bench-binding.sh [--rows N]        (default 20000)
# The page runs as the tests run it, whose fixtures exist only in a build with
# the tests, while the release flavour of scripts/build.sh leaves them out; so
# it is built with the release flavour's settings and the tests on, in a
# folder of its own (build-bench-binding).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build="$here/build-bench-binding"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TESTS=ON >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target binding_page_bench >/dev/null
exec "$build/bin/binding_page_bench" "$@"
