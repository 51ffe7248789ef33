#!/usr/bin/env bash
# The main job on its embedded defaults: builds the system, registers every
# plug-in module with the console stand-in in a fresh settings directory, and
# lists the console's commands through the host program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" release >/dev/null

settings=$(mktemp -d "${TMPDIR:-/tmp}/orvex-settings-XXXXXX")
export ORVEX_SETTINGS_DIR="$settings"
console="$here/build-release/bin/orvex-console"

echo "Settings directory: $settings"
"$console" register "$here/build-release/plugins"
echo
echo "Console commands:"
"$console" commands
