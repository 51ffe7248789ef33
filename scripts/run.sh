#!/usr/bin/env bash
# The main job: builds the system (release) and runs the RADIUS server Halvex
# in the foreground on an embedded SQLite database, until Ctrl-C. It says each
# step as it starts and shows the build's progress; its last lines are the
# server's address and the radclient command.
#
# Everything it uses lives in build-release/radius-data, made afresh on each
# run: the registry (settings/), the file database RadiusDB.sqlite made from
# radius/service/schema/sqlite.sql with a RadiusConfig row (port, a random
# shared secret) and one demo user. It prints the radclient command that
# authenticates that user.
#   RADIUS_PORT           UDP port (default 1812)
#   ORVEX_RADIUS_ADDRESS  address to listen on (default 127.0.0.1)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

step() { printf '\n==> %s\n' "$*"; }

step "Installing the Debian packages the system needs (several minutes on a fresh machine, nothing to do once they are there)"
"$here/scripts/install-deps.sh"
step "Building the release flavour in build-release (several minutes the first time)"
"$here/scripts/build.sh" release

port=${RADIUS_PORT:-1812}
address=${ORVEX_RADIUS_ADDRESS:-127.0.0.1}
data="$here/build-release/radius-data"
schema="$here/radius/service/schema"
halvex="$here/build-release/bin/halvex"
registry="$here/build-release/bin/orvex-reg"
database="$data/RadiusDB.sqlite"

# Letters and digits only, so that they need no quoting anywhere.
random_text() { LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c "$1" || true; }
secret=$(random_text 20)
user=demo
password=$(random_text 12)

step "Making the database and the settings in $data"
rm -rf "$data"
mkdir -p -m 700 "$data" "$data/settings"
export ORVEX_SETTINGS_DIR="$data/settings"
export ORVEX_RADIUS_DIR="$data"
export ORVEX_RADIUS_ADDRESS="$address"

# The database kind is the console's registry value: "aceess2000" (so spelled)
# selects the file database.
"$registry" set 'HKEY_LOCAL_MACHINE\SOFTWARE\Ambrel\OrvexNMS\CurrentVersion' Database sz aceess2000
"$halvex" -RegServer

(
  umask 077
  sqlite3 "$database" <"$schema/sqlite.sql" >/dev/null
  sqlite3 "$database" -cmd ".parameter set :port '$port'" \
    -cmd ".parameter set :secret '$secret'" <"$schema/set-radius-config.sql"
  sqlite3 "$database" -cmd ".parameter set :name '$user'" \
    -cmd ".parameter set :password '$password'" <"$schema/add-user.sql"
)

step "Starting the RADIUS server"
cat <<INFO
Data directory: $data
Database:       $database (SQLite)
RADIUS server:  $address:$port, shared secret $secret
Demo user:      $user, password $password

Authenticate the demo user (expect "Received Access-Accept") from another terminal:
  echo "User-Name = $user, User-Password = $password" | radclient -x $address:$port auth $secret

Stop the server with Ctrl-C.
INFO
exec "$halvex"
