#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as .clang-format says, and
# names each file that is not. With --fix, formats them in place instead.
# It runs the clang-format version the tree is laid out with
# (scripts/clang-format-version.sh), never another one on the path.
#   scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."

mode=check
case "${1:-}" in
  "") ;;
  --fix) mode=fix ;;
  *) echo "usage: scripts/check-format.sh [--fix]" >&2; exit 2 ;;
esac

. scripts/clang-format-version.sh
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format is not installed (scripts/install-deps.sh installs it);" \
    "the tree is laid out with that version, and another one lays some code out otherwise" >&2
  exit 2
fi

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if ((${#files[@]} == 0)); then
  echo "check-format: no C++ files found (run from a git clone)" >&2
  exit 2
fi

if [[ $mode == fix ]]; then
  "$clang_format" -i -- "${files[@]}"
  exit 0
fi

# --dry-run names each file and line that would change; -Werror makes any
# such change a failure.
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! "$clang_format" --dry-run -Werror -- "${files[@]}" 2>"$report"; then
  grep -o '^[^:]*\.\(cpp\|h\):' "$report" | sort -u | sed 's/:$//; s/^/  /' >&2 || true
  echo "check-format: the files above differ from .clang-format;" \
    "scripts/check-format.sh --fix formats them" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files laid out as .clang-format says ($clang_format)"
