#!/usr/bin/env bash
# Configures and builds one flavour of the tree, or only the targets named.
#   scripts/build.sh [asan|tsan|release|release-tests] [TARGET...]   (default: asan, everything)
# asan and tsan: Debug with a sanitizer and the tests. release: optimised
# (Release, -O3), the programs and modules alone; the one scripts/run.sh
# builds. release-tests: the same build type with the tests, CI's check that
# the optimised build, tests included, compiles without a warning.
# The build folder is build-<flavour> at the top of the repository; it builds
# with as many jobs as there are processors, or CMAKE_BUILD_PARALLEL_LEVEL.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-asan}
shift $(( $# > 0 ? 1 : 0 ))
targets=()
for target in "$@"; do targets+=(--target "$target"); done
case "$flavour" in
  asan)          flags=(-DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON) ;;
  tsan)          flags=(-DCMAKE_BUILD_TYPE=Debug -DORVEX_TSAN=ON) ;;
  release)       flags=(-DCMAKE_BUILD_TYPE=Release -DORVEX_TESTS=OFF) ;;
  release-tests) flags=(-DCMAKE_BUILD_TYPE=Release -DORVEX_TESTS=ON) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
build="$here/build-$flavour"
cmake -S "$here" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
