#!/usr/bin/env bash
# Installs what the project needs, builds one flavour with its tests and runs
# the whole test suite (as many tests at once as there are processors, or
# CTEST_PARALLEL_LEVEL).
#   scripts/test.sh [asan|tsan]   (default: asan)
# asan: AddressSanitizer and UndefinedBehaviorSanitizer; a leak fails its test
# but for those scripts/lsan.supp names. tsan: ThreadSanitizer; a race fails
# its test but for those scripts/tsan.supp names (races in Qt's own code).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-asan}
case "$flavour" in
  asan)
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp}
    ;;
  tsan)
    export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$here/scripts/tsan.supp}
    # GLib (under Qt's event loop) then takes its small blocks from malloc
    # instead of caches it hands between threads behind locks ThreadSanitizer
    # cannot see.
    export G_SLICE=${G_SLICE:-always-malloc}
    ;;
  *) echo "unknown flavour: $flavour (asan or tsan)" >&2; exit 2 ;;
esac
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$flavour"
cd "$here/build-$flavour"
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300
