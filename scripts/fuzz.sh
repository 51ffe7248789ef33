#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for a bounded time:
# the RADIUS packet fuzzer, the SNMP answer width check, the rows-file reader
# and writer, and the registry's hive file parser.
#   scripts/fuzz.sh [seconds]        (each target; default: 60)
# A crash, leak or sanitizer report stops it with a non-zero status and
# leaves the input in build-fuzz/artifacts/<target>/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$here/build-fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DORVEX_TESTS=OFF -DORVEX_FUZZ=ON \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target ixtora_packet_fuzzer snmp_integer_widths_fuzzer \
  rows_file_fuzzer hive_format_fuzzer
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# fuzz TARGET SEEDS MAX_LEN: one target with a corpus of its own.
fuzz() {
  local target=$1 seeds=$2 max_len=$3
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
  "$build/bin/$target" -max_total_time="$seconds" -max_len="$max_len" \
    -artifact_prefix="$build/artifacts/$target/" "$build/corpus/$target" "$seeds"
}
fuzz ixtora_packet_fuzzer "$here/radius/protocol/fuzz/seeds" 4200
fuzz snmp_integer_widths_fuzzer "$here/platform/snmp/fuzz/seeds" 2048
fuzz rows_file_fuzzer "$here/framework/rows_file/fuzz/seeds" 4096
fuzz hive_format_fuzzer "$here/platform/registry/fuzz/seeds" 4096
