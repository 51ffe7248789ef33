#!/usr/bin/env python3
"""Halvex against FreeRADIUS on one machine: PAP and EAP-MD5.

Both servers get the same users in an SQLite file and log every
authentication in it (Halvex: AuthLog; FreeRADIUS: its sql module's
post-auth insert into radpostauth), both in WAL mode with synchronous=NORMAL:
every row is in the file when its reply leaves, so it survives a crash of the
server process. Both are driven identically: parallel radclient instances
(PAP), then parallel eapol_test instances (EAP-MD5).

Latency is measured per request from radclient's and eapol_test's own
output, each line time-stamped by this driver as it arrives (line-buffered
through stdbuf): a PAP request from "Sent ... Id N" to "Received ... Id N",
an EAP-MD5 login from its first RADIUS message to its success.

Peak memory is the server process's VmHWM. At the end Halvex is killed with
SIGKILL, not stopped, and its AuthLog must still hold a row for every
decision it sent.

Only the Python standard library is used.
"""

import argparse
import os
import random
import re
import shutil
import signal
import sqlite3
import statistics
import string
import subprocess
import sys
import tempfile
import threading
import time

SECRET_ALPHABET = string.ascii_letters + string.digits
FREERADIUS_CONFIG_DIR = "/etc/freeradius/3.0"
FREERADIUS_SCHEMA = FREERADIUS_CONFIG_DIR + "/mods-config/sql/main/sqlite/schema.sql"
START_LIMIT_S = 60
CLIENT_LIMIT_S = 600

SENT = re.compile(r"^Sent Access-Request Id (\d+) from [\d.]+:(\d+) ")
RECEIVED = re.compile(r"^Received Access-(Accept|Reject) Id (\d+) from [\d.]+:\d+ to [\d.]+:(\d+) ")
SUMMARY = re.compile(r"^\s*(Accepted|Rejected|Lost)\s*:\s*(\d+)")
EAP_START = "Sending RADIUS message to authentication server"
EAP_SUCCESS = "CTRL-EVENT-EAP-SUCCESS"
EAP_FAILURE = "CTRL-EVENT-EAP-FAILURE"


def random_text(length):
    rng = random.SystemRandom()
    return "".join(rng.choice(SECRET_ALPHABET) for _ in range(length))


def percentile(values, fraction):
    if not values:
        return float("nan")
    ordered = sorted(values)
    index = min(len(ordered) - 1, max(0, int(round(fraction * len(ordered) + 0.5)) - 1))
    return ordered[index]


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    """User and system time of the process, all its threads."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_for_text(path, text, process, limit_s):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path, errors="replace") as log:
                if text in log.read():
                    return True
        if process.poll() is not None:
            return False
        time.sleep(0.05)
    return False


def count_rows(database, table):
    db = sqlite3.connect(database)
    count = db.execute(f"SELECT COUNT(*) FROM {table}").fetchone()[0]
    db.close()
    return count


class Users:
    def __init__(self, count):
        self.names = [f"user{i:05d}" for i in range(count)]
        self.passwords = {name: random_text(12) for name in self.names}


# ---------------------------------------------------------------- servers


class Halvex:
    name = "Halvex"

    def __init__(self, program, schema_dir, work, users, port, secret):
        self.program = program
        self.data = os.path.join(work, "halvex")
        self.settings = os.path.join(self.data, "settings")
        os.makedirs(self.settings, mode=0o700)
        self.database = os.path.join(self.data, "RadiusDB.sqlite")
        self.port = port
        self.env = dict(os.environ, ORVEX_SETTINGS_DIR=self.settings, ORVEX_RADIUS_DIR=self.data,
                        ORVEX_RADIUS_ADDRESS="127.0.0.1", ORVEX_UNIT_DIR=os.path.join(self.data, "units"))
        with open(os.path.join(self.settings, "HKEY_LOCAL_MACHINE.hive"), "w") as hive:
            hive.write("orvex-registry 1\n[SOFTWARE]\n[SOFTWARE\\Ambrel]\n[SOFTWARE\\Ambrel\\OrvexNMS]\n"
                       "[SOFTWARE\\Ambrel\\OrvexNMS\\CurrentVersion]\n\"Database\" = sz \"aceess2000\"\n")
        subprocess.run([program, "-RegServer"], env=self.env, check=True)

        def statements(name):
            # The script's statements without comments and without its own transaction.
            with open(os.path.join(schema_dir, name)) as f:
                text = "\n".join(l for l in f.read().splitlines() if not l.lstrip().startswith("--"))
            return [s.strip() for s in text.split(";") if s.strip() and s.strip() not in ("BEGIN", "COMMIT")]

        db = sqlite3.connect(self.database, isolation_level=None)
        with open(os.path.join(schema_dir, "sqlite.sql")) as schema:
            db.executescript(schema.read())
        for statement in statements("set-radius-config.sql"):
            db.execute(statement, {"port": str(port), "secret": secret})
        add_user = statements("add-user.sql")
        db.execute("BEGIN")
        for name in users.names:
            for statement in add_user:
                db.execute(statement, {"name": name, "password": users.passwords[name]})
        db.execute("COMMIT")
        db.close()

    def start(self):
        self.log_path = os.path.join(self.data, "halvex.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([self.program], env=self.env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        if not wait_for_text(self.log_path, "Service started", self.process, START_LIMIT_S):
            raise SystemExit("Halvex did not start:\n" + open(self.log_path).read())

    def crash(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self.log.close()

    def logged_rows(self):
        return count_rows(self.database, "AuthLog")


class FreeRadius:
    name = "FreeRADIUS"

    def __init__(self, work, users, port, secret):
        self.dir = os.path.join(work, "freeradius")
        for sub in ("log", "run", "radacct"):
            os.makedirs(os.path.join(self.dir, sub))
        self.database = os.path.join(self.dir, "radius.db")
        db = sqlite3.connect(self.database, isolation_level=None)
        with open(FREERADIUS_SCHEMA) as schema:
            db.executescript(schema.read())
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("BEGIN")
        db.executemany("INSERT INTO radcheck (username, attribute, op, value) "
                       "VALUES (?, 'Cleartext-Password', ':=', ?)",
                       [(name, users.passwords[name]) for name in users.names])
        db.execute("COMMIT")
        db.close()
        with open(os.path.join(self.dir, "radiusd.conf"), "w") as conf:
            conf.write(FREERADIUS_CONF.format(dir=self.dir, port=port, secret=secret,
                                              database=self.database, system=FREERADIUS_CONFIG_DIR))

    def start(self):
        self.log_path = os.path.join(self.dir, "log", "radius.log")
        self.console = open(os.path.join(self.dir, "log", "console.log"), "w")
        self.process = subprocess.Popen(["freeradius", "-f", "-d", self.dir, "-l", self.log_path],
                                        stdout=self.console, stderr=subprocess.STDOUT)
        if not wait_for_text(self.log_path, "Ready to process requests", self.process, START_LIMIT_S):
            raise SystemExit("FreeRADIUS did not start:\n" + open(self.console.name).read() +
                             (open(self.log_path).read() if os.path.exists(self.log_path) else ""))

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.console.close()

    def logged_rows(self):
        return count_rows(self.database, "radpostauth")


# A private configuration: only what the benchmark needs, on loopback. The
# sql module uses the system's query definitions for the sqlite dialect.
FREERADIUS_CONF = """
prefix = /usr
exec_prefix = /usr
sysconfdir = /etc
localstatedir = {dir}
sbindir = /usr/sbin
logdir = {dir}/log
raddbdir = {dir}
radacctdir = {dir}/radacct
name = freeradius
confdir = {dir}
modconfdir = {system}/mods-config
certdir = {dir}
cadir = {dir}
run_dir = {dir}/run
db_dir = {dir}
libdir = /usr/lib/freeradius
pidfile = {dir}/run/freeradius.pid
correct_escapes = true
max_request_time = 30
cleanup_delay = 5
max_requests = 65536
hostname_lookups = no
log {{
  destination = files
  file = {dir}/log/radius.log
  auth = no
}}
security {{
  allow_core_dumps = no
  max_attributes = 200
  reject_delay = 0
  status_server = no
}}
thread pool {{
  start_servers = 8
  max_servers = 32
  min_spare_servers = 4
  max_spare_servers = 16
  max_requests_per_server = 0
}}
client loopback {{
  ipaddr = 127.0.0.0/8
  secret = {secret}
}}
modules {{
  expr {{
  }}
  pap {{
  }}
  eap {{
    default_eap_type = md5
    timer_expire = 60
    ignore_unknown_eap_types = no
    max_sessions = 65536
    md5 {{
    }}
  }}
  sql {{
    dialect = "sqlite"
    driver = "rlm_sql_sqlite"
    sqlite {{
      filename = "{database}"
      busy_timeout = 5000
    }}
    open_query = "PRAGMA synchronous=NORMAL"
    radius_db = "radius"
    acct_table1 = "radacct"
    acct_table2 = "radacct"
    postauth_table = "radpostauth"
    authcheck_table = "radcheck"
    groupcheck_table = "radgroupcheck"
    authreply_table = "radreply"
    groupreply_table = "radgroupreply"
    usergroup_table = "radusergroup"
    read_groups = no
    read_profiles = no
    read_clients = no
    delete_stale_sessions = no
    pool {{
      start = 8
      min = 4
      max = 32
      spare = 16
      uses = 0
      retry_delay = 30
      lifetime = 0
      idle_timeout = 60
    }}
    client_table = "nas"
    group_attribute = "SQL-Group"
    $INCLUDE ${{modconfdir}}/sql/main/${{dialect}}/queries.conf
  }}
}}
server default {{
  listen {{
    type = auth
    ipaddr = 127.0.0.1
    port = {port}
  }}
  authorize {{
    eap {{
      ok = return
    }}
    sql
    pap
  }}
  authenticate {{
    Auth-Type PAP {{
      pap
    }}
    Auth-Type EAP {{
      eap
    }}
  }}
  post-auth {{
    sql
    Post-Auth-Type REJECT {{
      sql
    }}
  }}
}}
"""


# ---------------------------------------------------------------- clients


class Timings:
    """Latencies (seconds) and counts gathered from client output."""

    def __init__(self):
        self.lock = threading.Lock()
        self.latencies = []
        self.accepted = 0
        self.rejected = 0
        self.lost = 0
        self.unmatched = 0

    def add(self, latencies, accepted=0, rejected=0, lost=0, unmatched=0):
        with self.lock:
            self.latencies.extend(latencies)
            self.accepted += accepted
            self.rejected += rejected
            self.lost += lost
            self.unmatched += unmatched


def read_radclient(process, timings):
    sent = {}
    latencies = []
    counts = {"Accepted": 0, "Rejected": 0, "Lost": 0}
    unmatched = 0
    for line in process.stdout:
        now = time.monotonic()
        match = SENT.match(line)
        if match:
            sent[(match.group(1), match.group(2))] = now
            continue
        match = RECEIVED.match(line)
        if match:
            started = sent.pop((match.group(2), match.group(3)), None)
            if started is None:
                unmatched += 1
            else:
                latencies.append(now - started)
            continue
        match = SUMMARY.match(line)
        if match:
            counts[match.group(1)] = int(match.group(2))
    process.wait()
    timings.add(latencies, counts["Accepted"], counts["Rejected"], counts["Lost"], unmatched)


def read_eapol_test(process, timings, rounds):
    latencies = []
    started = None
    successes = failures = 0
    for line in process.stdout:
        now = time.monotonic()
        if EAP_START in line and started is None:
            started = now
        elif EAP_SUCCESS in line:
            successes += 1
            if started is not None:
                latencies.append(now - started)
            started = None
        elif EAP_FAILURE in line:
            failures += 1
            started = None
    process.wait()
    timings.add(latencies, successes, failures, max(0, rounds - successes - failures))


def run_clients(commands, reader):
    """Starts every client at once; a client is a list of command lines run one after
    another. Returns (timings, wall seconds)."""
    timings = Timings()
    processes = []
    lock = threading.Lock()
    stopped = threading.Event()
    threads = []
    deadline = time.monotonic() + CLIENT_LIMIT_S
    begin = time.monotonic()

    def client(runs, extra):
        for command in runs:
            with lock:  # past the time limit no run starts, and every started one can be killed
                if stopped.is_set():
                    return
                process = subprocess.Popen(["stdbuf", "-oL"] + command, stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT, text=True, bufsize=1)
                processes.append(process)
            reader(process, timings, *extra)

    for runs, extra in commands:
        thread = threading.Thread(target=client, args=(runs, extra))
        thread.start()
        threads.append(thread)
    for thread in threads:
        thread.join(max(0.0, deadline - time.monotonic()))
    with lock:
        stopped.set()
        for process in processes:
            if process.poll() is None:
                process.kill()
    for thread in threads:
        thread.join()
    return timings, time.monotonic() - begin


def pap_load(server_port, secret, users, work, tag, clients, per_client, parallel, batch, timed=True):
    commands = []
    for c in range(clients):
        runs = []
        for first in range(0, per_client, batch):
            path = os.path.join(work, f"pap-{tag}-{c}-{first // batch}.txt")
            with open(path, "w") as requests:
                for i in range(first, min(per_client, first + batch)):
                    name = users.names[(c * per_client + i) % len(users.names)]
                    # One request in 64 carries a wrong password: the reject path is measured too.
                    password = users.passwords[name] if i % 64 else "wrong-" + users.passwords[name]
                    requests.write(f'User-Name = "{name}"\nUser-Password = "{password}"\n\n')
            runs.append(["radclient", "-x" if timed else "-q", "-s", "-r", "1", "-t", "10", "-p", str(parallel),
                         "-f", path, f"127.0.0.1:{server_port}", "auth", secret])
        commands.append((runs, ()))
    return run_clients(commands, read_radclient)


def eap_load(server_port, secret, users, work, tag, clients, rounds):
    commands = []
    for c in range(clients):
        # Each client its own user (an EAP exchange is per NAS and user).
        name = users.names[len(users.names) - 1 - c]
        path = os.path.join(work, f"eap-{tag}-{c}.conf")
        with open(path, "w") as conf:
            conf.write("network={\n  key_mgmt=IEEE8021X\n  eap=MD5\n"
                       f'  identity="{name}"\n  password="{users.passwords[name]}"\n  eapol_flags=0\n}}\n')
        commands.append(([["eapol_test", "-n", "-c", path, "-a", "127.0.0.1", "-p", str(server_port),
                           "-s", secret, "-t", "30", "-r", str(rounds - 1)]], (rounds,)))
    return run_clients(commands, read_eapol_test)


# ---------------------------------------------------------------- report


def summarise(timings, wall, rate_pass=None):
    """rate_pass: (timings, wall) of an untimed pass that gives the rate."""
    answered = timings.accepted + timings.rejected
    rate_timings, rate_wall = rate_pass or (timings, wall)
    rate_answered = rate_timings.accepted + rate_timings.rejected
    return {
        "accepted": timings.accepted,
        "answered": answered,
        "lost": timings.lost + (rate_timings.lost if rate_pass else 0),
        "unmatched": timings.unmatched,
        "rate": rate_answered / rate_wall if rate_wall > 0 else 0.0,
        "p50_ms": percentile(timings.latencies, 0.50) * 1000,
        "p99_ms": percentile(timings.latencies, 0.99) * 1000,
        "timed": len(timings.latencies),
    }


def print_phase(title, unit, results):
    print(f"\n{title}")
    print(f"  {'server':<11} {unit + '/s':>10} {'p50 ms':>8} {'p99 ms':>8} {'answered':>9} "
          f"{'accepted':>9} {'lost':>5}")
    for name, r in results.items():
        print(f"  {name:<11} {r['rate']:>10.0f} {r['p50_ms']:>8.2f} {r['p99_ms']:>8.2f} "
              f"{r['answered']:>9} {r['accepted']:>9} {r['lost'] + r['unmatched']:>5}")
    h, f = results["Halvex"], results["FreeRADIUS"]
    print(f"  Halvex/FreeRADIUS: throughput {h['rate'] / f['rate']:.2f}, "
          f"p50 {h['p50_ms'] / f['p50_ms']:.2f}, p99 {h['p99_ms'] / f['p99_ms']:.2f}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--halvex", default=os.path.join(root, "build-release", "bin", "halvex"))
    parser.add_argument("--schema", default=os.path.join(root, "radius", "service", "schema"))
    parser.add_argument("--users", type=int, default=10000)
    parser.add_argument("--pap-clients", type=int, default=4, help="radclient instances at once")
    parser.add_argument("--pap-requests", type=int, default=10000, help="requests per radclient")
    parser.add_argument("--pap-parallel", type=int, default=32, help="requests in flight per radclient")
    # radclient walks its whole request list on every pass of its loop: its cost per request
    # grows with the length of its file, and with 10,000 requests four of them use their
    # processors up near 7k requests/s. Shorter files, run one after another, keep the load
    # (clients x in flight) the same at a fraction of the client's cost.
    parser.add_argument("--pap-batch", type=int, default=2500,
                        help="requests per radclient run; each client runs its share in batches")
    parser.add_argument("--eap-clients", type=int, default=128, help="eapol_test instances at once")
    parser.add_argument("--eap-rounds", type=int, default=10, help="EAP-MD5 logins per eapol_test")
    parser.add_argument("--halvex-port", type=int, default=28120)
    parser.add_argument("--freeradius-port", type=int, default=28130)
    parser.add_argument("--keep", action="store_true", help="keep the work directory")
    args = parser.parse_args()

    for tool in ("radclient", "eapol_test", "freeradius", "stdbuf"):
        if shutil.which(tool) is None:
            raise SystemExit(f"{tool} is not installed (scripts/bench-radius.sh installs it)")

    work = tempfile.mkdtemp(prefix="orvex-bench-radius-")
    secret = random_text(20)
    users = Users(args.users)
    print(f"Work directory {work}; {args.users} users; {os.cpu_count()} processors")
    halvex = Halvex(args.halvex, args.schema, work, users, args.halvex_port, secret)
    freeradius = FreeRadius(work, users, args.freeradius_port, secret)
    servers = [(halvex, args.halvex_port), (freeradius, args.freeradius_port)]
    pap, eap, memory = {}, {}, {}
    try:
        for server, _ in servers:
            server.start()
        # One warm-up pass each, not measured: caches, thread pools, connections.
        for server, port in servers:
            pap_load(port, secret, users, work, "warm-" + server.name, 1, 500, 8, args.pap_batch)
        for server, port in servers:
            # The rate from a pass without debug output; the latencies from a
            # second, identical pass whose output is time-stamped.
            cpu_before = cpu_seconds(server.process.pid)
            quiet = pap_load(port, secret, users, work, server.name, args.pap_clients,
                             args.pap_requests, args.pap_parallel, args.pap_batch, timed=False)
            cpu_used = cpu_seconds(server.process.pid) - cpu_before
            timings, wall = pap_load(port, secret, users, work, server.name, args.pap_clients,
                                     args.pap_requests, args.pap_parallel, args.pap_batch)
            pap[server.name] = summarise(timings, wall, quiet)
            answered = quiet[0].accepted + quiet[0].rejected
            pap[server.name]["cpu_us"] = cpu_used / answered * 1e6 if answered else float("nan")
        for server, port in servers:
            timings, wall = eap_load(port, secret, users, work, server.name, args.eap_clients,
                                     args.eap_rounds)
            eap[server.name] = summarise(timings, wall)
        for server, _ in servers:
            memory[server.name] = peak_rss_kib(server.process.pid)
    finally:
        if hasattr(halvex, "process") and halvex.process.poll() is None:
            halvex.crash()
        if hasattr(freeradius, "process") and freeradius.process.poll() is None:
            freeradius.stop()

    print_phase(f"PAP: {args.pap_clients} radclient x {args.pap_requests} requests (runs of "
                f"{args.pap_batch}), {args.pap_parallel} in flight each", "req", pap)
    print("  server CPU time per request (all threads): " +
          ", ".join(f"{name} {r['cpu_us']:.0f} us" for name, r in pap.items()) +
          f"; Halvex/FreeRADIUS {pap['Halvex']['cpu_us'] / pap['FreeRADIUS']['cpu_us']:.2f}")
    print_phase(f"EAP-MD5: {args.eap_clients} eapol_test x {args.eap_rounds} logins "
                "(2 round trips each)", "login", eap)
    print("\nPeak resident memory (VmHWM)")
    for name, kib in memory.items():
        print(f"  {name:<11} {kib / 1024:>8.1f} MiB")
    print(f"  Halvex/FreeRADIUS: {memory['Halvex'] / memory['FreeRADIUS']:.2f}")

    # Every decision sent is a row: PAP one (two passes), EAP-MD5 two (challenge, result),
    # plus the warm-up. Halvex was killed, not stopped: the rows survived it.
    expected = 500 + 2 * pap["Halvex"]["answered"] + 2 * eap["Halvex"]["answered"]
    rows = halvex.logged_rows()
    print(f"\nHalvex AuthLog rows after SIGKILL: {rows} (decisions answered: {expected})")
    print(f"FreeRADIUS radpostauth rows: {freeradius.logged_rows()}")
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    # Every request was answered, and exactly the right passwords were accepted.
    pap_accepts = args.pap_clients * (args.pap_requests - (args.pap_requests + 63) // 64)
    eap_accepts = args.eap_clients * args.eap_rounds
    wrong = [f"{name} {kind}" for kind, results, accepts in (("PAP", pap, pap_accepts), ("EAP-MD5", eap, eap_accepts))
             for name, r in results.items() if r["lost"] or r["unmatched"] or r["accepted"] != accepts]
    if wrong:
        print("Lost, unanswered or wrongly decided requests: " + ", ".join(wrong))
    failed = rows < expected or bool(wrong)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
