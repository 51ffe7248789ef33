#!/usr/bin/env bash
# Configures and builds one flavour of the tree.
#   scripts/build.sh [asan|tsan|release]   (default: asan)
# The build folder is build-<flavour> at the top of the repository; it builds
# with as many jobs as there are processors, or CMAKE_BUILD_PARALLEL_LEVEL.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-asan}
case "$flavour" in
  asan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON) ;;
  tsan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DORVEX_TSAN=ON) ;;
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_TESTS=OFF) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
build="$here/build-$flavour"
cmake -S "$here" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
