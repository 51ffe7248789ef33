#!/usr/bin/env bash
# Builds one benchmark of bench/ and prints the path of its program.
#   scripts/bench-build.sh TARGET
# The benchmarks run what the tests run (simulated switches, the tests'
# fixtures), which exist only in a build with the tests, while the release
# flavour of scripts/build.sh leaves them out; so they are built in the
# release-tests flavour (Release, -O3, the tests on), in its folder
# (build-release-tests).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/bench-build.sh TARGET}
"$here/scripts/install-deps.sh" >&2
"$here/scripts/build.sh" release-tests "$target" >/dev/null
echo "$here/build-release-tests/bin/$target"
