#!/usr/bin/env bash
# Builds one benchmark of bench/ and prints the path of its program.
#   scripts/bench-build.sh TARGET
# The benchmarks run what the tests run (simulated switches, the tests'
# fixtures), which exist only in a build with the tests, while the release
# flavour of scripts/build.sh leaves them out; so they are built with the
# release flavour's settings and the tests on, in a folder of their own
# (build-bench).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/bench-build.sh TARGET}
"$here/scripts/install-deps.sh" >&2
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TESTS=ON >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$target" >/dev/null
echo "$build/bin/$target"
