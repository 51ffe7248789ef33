#!/usr/bin/env python3
"""A simulated switch's objects, served to snmpd through its pass_persist protocol.

    agent_backend.py [--refused FILE] [--errors FILE] [--owner PID] FIXTURE SET_LOG

FIXTURE is an OID fixture file (the format platform/snmp/testing/fixture_file.h
describes); every object must lie below 1.3.6.1, the subtree snmpd passes to
us. SET_LOG receives one line per SET binding that reaches us, written and
flushed before the answer goes back, so a manager that has its response finds
the line already there:

    <oid> TAB <type> TAB <value> TAB <answer>

<oid> dotted without a leading "."; <type> INTEGER, OCTET STRING, IpAddress,
OBJECT IDENTIFIER, Counter32, Gauge32 or Timeticks; <value> decimal, the
upper-case hex of the octets (no spaces), dotted IPv4 or a dotted OID;
<answer> DONE or the error we gave snmpd.

A fixture line "<column oid> creatable <type>" lets SETs create rows below
that column: a "get" of an absent object there answers the type's empty
value (0, no octets), so that snmpd lets the SET through, and a SET with a
value of that type creates the object. A GETNEXT never shows such an absent
object.

--refused FILE lists OIDs (one a line, "#" comments) whose SETs are answered
wrong-value (badValue in an SNMP v1 response) and change nothing.

--owner PID names the process that runs the switch. When it ends, however it
ends, we end our process group, so that a test that dies without stopping its
switch leaves no agent behind. The switch starts snmpd as the leader of a
group of its own, so that group is snmpd and us.

The protocol (snmpd.conf(5), "pass_persist"): snmpd writes "PING" and expects
"PONG"; "get"/"getnext" and an OID, answered by OID, type and value lines or
"NONE"; "set", an OID and a "type value" line, answered "DONE" or an error
name. snmpd asks "get" for every binding of a SET before it sends the "set"
(an unknown OID is answered noSuchName without reaching "set"), and sends the
"set" of each binding exactly once, in its commit phase.

A fixture or refused list we cannot use ends the program with a line
"agent_backend: cannot serve: <why>" appended to the --errors file and
written to stderr (which snmpd joins to our stdout, so it is never logged).
"""

import argparse
import bisect
import os
import re
import select
import signal
import sys
import threading

SERVED_ROOT = (1, 3, 6, 1)
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1
UINT32_LIMIT = 2**32
ARC_LIMIT = 2**32
MAX_ARCS = 128
PRINTABLE_FIRST, PRINTABLE_LAST = 0x20, 0x7E

# Fixture kinds -> the family of their values; two kinds of one family
# accept each other's SETs.
OCTETS_FAMILY = "OCTET STRING"
FIXTURE_KINDS = {
    "integer": "INTEGER",
    "octets": OCTETS_FAMILY,
    "string": OCTETS_FAMILY,
    "ipaddress": "IpAddress",
    "objectid": "OBJECT IDENTIFIER",
    "counter": "Counter32",
    "gauge": "Gauge32",
    "timeticks": "Timeticks",
}
# The type words of the pass_persist protocol are the fixture kinds, but for
# binary octets ("octet"). Octet answers choose their word per value.
SET_TYPE_WORDS = {("octet" if kind == "octets" else kind): family
                  for kind, family in FIXTURE_KINDS.items()}
ANSWER_TYPE_WORDS = {family: word for word, family in SET_TYPE_WORDS.items()
                     if family != OCTETS_FAMILY}

ANSWER_DONE = "DONE"
ANSWER_REFUSED = "wrong-value"
ANSWER_WRONG_TYPE = "wrong-type"
ANSWER_NOT_WRITABLE = "not-writable"
ANSWER_NONE = "NONE"


class FixtureError(Exception):
    pass


def parse_oid(text):
    """A dotted OID (a leading "." allowed) as a tuple; ValueError when it is none."""
    body = text[1:] if text.startswith(".") else text
    parts = body.split(".")
    if not 2 <= len(parts) <= MAX_ARCS or not all(p.isdigit() and p.isascii() for p in parts):
        raise ValueError("not a dotted OID: %r" % text)
    arcs = tuple(int(p) for p in parts)
    if any(a >= ARC_LIMIT for a in arcs):
        raise ValueError("OID arc too large: %r" % text)
    return arcs


def format_oid(arcs):
    return ".".join(str(a) for a in arcs)


def parse_decimal(text, low, high):
    body = text[1:] if text[:1] in "+-" else text
    if not body.isdigit() or not body.isascii():
        raise ValueError("not a decimal number: %r" % text)
    number = int(text)
    if not low <= number <= high:
        raise ValueError("out of range: %r" % text)
    return number


def parse_ipv4(text):
    parts = text.split(".")
    if len(parts) != 4 or not all(p.isdigit() and p.isascii() and int(p) <= 255 for p in parts):
        raise ValueError("not a dotted IPv4 address: %r" % text)
    return ".".join(str(int(p)) for p in parts)


def parse_hex_octets(text):
    if len(text) % 2 or any(c not in "0123456789abcdefABCDEF" for c in text):
        raise ValueError("not hex digits, two a byte: %r" % text)
    return bytes.fromhex(text)


def parse_fixture_value(kind, text):
    """The stored value of a fixture object: int, bytes or str."""
    if kind == "integer":
        return parse_decimal(text, INT32_MIN, INT32_MAX)
    if kind == "octets":
        return parse_hex_octets(text)
    if kind == "string":
        return text.encode("latin-1")
    if kind == "ipaddress":
        return parse_ipv4(text)
    if kind == "objectid":
        return format_oid(parse_oid(text))
    return parse_decimal(text, 0, UINT32_LIMIT - 1)


FIXTURE_LINE = re.compile(r"[ \t]*([^ \t]+)[ \t]+([^ \t]+)(?:[ \t]+(.*))?")


CREATABLE = "creatable"
EMPTY_VALUES = {"INTEGER": 0, OCTETS_FAMILY: b""}


def load_fixture(path):
    """({oid tuple: (family, value)}, [(column oid tuple, family)]) of the fixture file."""
    objects = {}
    creatable = []
    with open(path, "rb") as stream:
        # Latin-1 keeps a string's bytes as they are in the file.
        raw_lines = stream.read().decode("latin-1").split("\n")
    for number, raw in enumerate(raw_lines, start=1):
        line = raw[:-1] if raw.endswith("\r") else raw
        if not line.strip(" \t") or line.lstrip(" \t").startswith("#"):
            continue
        where = "%s:%d: " % (path, number)
        fields = FIXTURE_LINE.fullmatch(line)
        if fields is None:
            raise FixtureError(where + "expected <oid> <type> <value>")
        oid_text, kind, rest = fields.group(1), fields.group(2), fields.group(3) or ""
        if kind == CREATABLE:
            column_kind = rest.strip(" \t")
            if FIXTURE_KINDS.get(column_kind) not in EMPTY_VALUES:
                raise FixtureError(where + "a creatable column holds integer or octets, not %r"
                                   % column_kind)
            try:
                creatable.append((parse_oid(oid_text), FIXTURE_KINDS[column_kind]))
            except ValueError as error:
                raise FixtureError(where + str(error)) from None
            continue
        if kind not in FIXTURE_KINDS:
            raise FixtureError(where + "unknown type %r" % kind)
        # A string is the rest of the line as it stands; the other kinds are
        # one word.
        if kind != "string":
            rest = rest.rstrip(" \t")
            if " " in rest or "\t" in rest:
                raise FixtureError(where + "one value expected after %s" % kind)
            if not rest and kind != "octets":
                raise FixtureError(where + "missing value")
        try:
            oid = parse_oid(oid_text)
            value = parse_fixture_value(kind, rest)
        except ValueError as error:
            raise FixtureError(where + str(error)) from None
        if oid[: len(SERVED_ROOT)] != SERVED_ROOT:
            raise FixtureError(where + "%s is outside %s, the subtree a simulated switch serves"
                               % (oid_text, format_oid(SERVED_ROOT)))
        if oid in objects:
            raise FixtureError(where + "%s is given twice" % oid_text)
        objects[oid] = (FIXTURE_KINDS[kind], value)
    return objects, creatable


def load_refused(path):
    refused = set()
    with open(path, encoding="utf-8") as stream:
        for number, raw in enumerate(stream, start=1):
            text = raw.strip()
            if not text or text.startswith("#"):
                continue
            try:
                refused.add(parse_oid(text))
            except ValueError as error:
                raise FixtureError("%s:%d: %s" % (path, number, error)) from None
    return refused


def answer_lines(family, value):
    """The type and value lines of a GET/GETNEXT answer."""
    if family != OCTETS_FAMILY:
        return ANSWER_TYPE_WORDS[family], str(value)
    # snmpd takes a "string" line as it stands, so text goes that way only
    # when it is plain printable ASCII; anything else as space-separated hex.
    if all(PRINTABLE_FIRST <= b <= PRINTABLE_LAST for b in value):
        return "string", value.decode("ascii")
    return "octet", " ".join("%02X" % b for b in value)


def unquote(text):
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        return text[1:-1]
    return text


def parse_set_value(word, text):
    """The value snmpd passed with a SET, in its stored form; ValueError if malformed."""
    family = SET_TYPE_WORDS[word]
    if word == "string":
        return unquote(text).encode("latin-1")
    if word == "octet":
        return bytes.fromhex(unquote(text))
    if family == "INTEGER":
        return parse_decimal(text, INT32_MIN, INT32_MAX)
    if family == "IpAddress":
        return parse_ipv4(text)
    if family == "OBJECT IDENTIFIER":
        return format_oid(parse_oid(unquote(text)))
    return parse_decimal(text, 0, UINT32_LIMIT - 1)


def logged_value(value):
    if isinstance(value, bytes):
        return value.hex().upper()
    return str(value)


class Switch:
    def __init__(self, objects, creatable, refused, log_fd):
        self.objects = objects
        self.order = sorted(objects)
        self.creatable = creatable
        self.refused = refused
        self.log_fd = log_fd

    def creatable_family(self, oid):
        """The family of the creatable column `oid` lies below, or None."""
        for column, family in self.creatable:
            if len(oid) > len(column) and oid[: len(column)] == column:
                return family
        return None

    def get(self, oid):
        if oid in self.objects:
            return oid, self.objects[oid]
        family = self.creatable_family(oid)
        return (oid, (family, EMPTY_VALUES[family])) if family else None

    def get_next(self, oid):
        position = bisect.bisect_right(self.order, oid)
        if position == len(self.order):
            return None
        following = self.order[position]
        return following, self.objects[following]

    def set(self, oid_text, type_and_value):
        word, _, text = type_and_value.partition(" ")
        family = SET_TYPE_WORDS.get(word)
        try:
            oid = parse_oid(oid_text)
            value = parse_set_value(word, text) if family else None
        except ValueError:
            oid, value = None, None
        if family is None or value is None:
            self.log(oid_text.lstrip("."), family or word, text, ANSWER_WRONG_TYPE)
            return ANSWER_WRONG_TYPE
        known = self.objects.get(oid)
        if known is None and self.creatable_family(oid) is None:
            answer = ANSWER_NOT_WRITABLE
        elif oid in self.refused:
            answer = ANSWER_REFUSED
        elif (known[0] if known else self.creatable_family(oid)) != family:
            answer = ANSWER_WRONG_TYPE
        else:
            answer = ANSWER_DONE
            if known is None:
                bisect.insort(self.order, oid)
            self.objects[oid] = (family, value)
        self.log(format_oid(oid), family, logged_value(value), answer)
        return answer

    def log(self, oid, type_name, value, answer):
        line = "\t".join((oid, type_name, value, answer)) + "\n"
        # One write on an O_APPEND descriptor: the line lands whole, at once.
        os.write(self.log_fd, line.encode("latin-1"))


def serve(switch, requests, replies):
    def reply(*lines):
        replies.write("".join(line + "\n" for line in lines))
        replies.flush()

    def next_line():
        line = requests.readline()
        if not line:
            raise EOFError
        return line.rstrip("\n")

    try:
        while True:
            command = next_line().strip()
            if command == "PING":
                reply("PONG")
            elif command in ("get", "getnext"):
                oid_text = next_line().strip()
                try:
                    oid = parse_oid(oid_text)
                except ValueError:
                    reply(ANSWER_NONE)
                    continue
                found = switch.get(oid) if command == "get" else switch.get_next(oid)
                if found is None:
                    reply(ANSWER_NONE)
                else:
                    found_oid, (family, value) = found
                    reply("." + format_oid(found_oid), *answer_lines(family, value))
            elif command == "set":
                oid_text = next_line().strip()
                reply(switch.set(oid_text, next_line()))
            # Anything else (snmpd sends an empty line after each SET) is ignored.
    except EOFError:
        return


def end_with_owner(owner):
    """Ends our process group once `owner` has ended (watched on a daemon thread)."""
    try:
        handle = os.pidfd_open(owner)
    except ProcessLookupError:
        os.killpg(0, signal.SIGTERM)
        return
    except (AttributeError, OSError):
        return  # no process handles here: the owner stops the agent itself

    def watch():
        # A process handle becomes readable when the process ends.
        select.select([handle], [], [])
        os.killpg(0, signal.SIGTERM)

    threading.Thread(target=watch, daemon=True).start()


def main(arguments):
    parser = argparse.ArgumentParser(description="pass_persist back-end of a simulated switch")
    parser.add_argument("--refused", help="file of OIDs whose SETs are refused")
    parser.add_argument("--errors", help="file to which a start failure is appended")
    parser.add_argument("--owner", type=int, help="process whose end ends the agent")
    parser.add_argument("fixture")
    parser.add_argument("set_log")
    options = parser.parse_args(arguments)
    try:
        objects, creatable = load_fixture(options.fixture)
        refused = load_refused(options.refused) if options.refused else set()
    except (OSError, FixtureError) as error:
        message = "agent_backend: cannot serve: %s\n" % error
        # The file first: snmpd reads our stderr as an answer and goes on as
        # soon as it sees a line that is not "PONG".
        if options.errors:
            with open(options.errors, "a", encoding="utf-8") as errors:
                errors.write(message)
        sys.stderr.write(message)
        return 1
    if options.owner:
        end_with_owner(options.owner)
    log_fd = os.open(options.set_log, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600)
    # Latin-1 passes every byte snmpd writes through unchanged, both ways.
    requests = open(sys.stdin.fileno(), encoding="latin-1", newline="\n", closefd=False)
    serve(Switch(objects, creatable, refused, log_fd), requests, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
