#!/usr/bin/env python3
"""A simulated switch's objects, served to snmpd through its pass_persist protocol.

    agent_backend.py [--refused FILE] [--recreation-refused FILE] [--errors FILE]
                     [--owner PID] FIXTURE SET_LOG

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

Tables the fixture declares ("table" and "default" lines) keep the row rule
of platform/snmp/testing/row_table.h, the one the in-memory agent keeps:
rows are created and destroyed through their status column, a column of a
row that does not exist takes no SET unless a later binding of the same
request creates the row. A "get" of any cell of a declared column answers,
present or not (an absent one with its column's default, a status with 0),
so that snmpd lets the SET through to the rule; a GETNEXT never shows an
absent object. (A manager's GET of a row that does not exist therefore reads
defaults where a switch would answer noSuchName: snmpd asks the same "get"
for a GET as for a SET.)

A fixture line "<column oid> creatable <type>" lets SETs create objects below
that column one by one: a "get" of an absent object there answers the type's
empty value (0, no octets), and a SET with a value of that type creates it.

--refused FILE lists OIDs (one a line, "#" comments) whose SETs are answered
wrong-value (badValue in an SNMP v1 response) and change nothing.

--recreation-refused FILE lists status columns (<entry>.<column>, in the same
form) of the fixture's tables that refuse createAndGo and createAndWait of a
row that exists, as real agents do: wrong-value, and the row stays as it was,
also the columns of it that the same request names (below). By default such
a SET keeps the row and sets its status.

--owner PID names the process that runs the switch. When it ends, however it
ends, we end our process group, so that a test that dies without stopping its
switch leaves no agent behind. The switch starts snmpd as the leader of a
group of its own, so that group is snmpd and us.

The protocol (snmpd.conf(5), "pass_persist"): snmpd writes "PING" and expects
"PONG"; "get"/"getnext" and an OID, answered by OID, type and value lines or
"NONE"; "set", an OID and a "type value" line, answered "DONE" or an error
name. snmpd asks "get" for every binding of a SET before it sends the "set"
(an unknown OID is answered noSuchName without reaching "set"), and sends the
"set" of each binding exactly once, in its commit phase, in the request's
order, one request at a time. Answers to "set" that snmpd gives an SNMP v1
manager as noSuchName: not-writable, no-creation; as badValue: wrong-value,
wrong-type. A column of a row whose status binding comes later in the same
request is held until that binding is decided, and kept only when it is
taken (a binding create names the MAC and ports before the status); once a
row's status binding is refused, the request's later columns of that row
are refused too. Otherwise a refused binding does not keep the request's
other bindings from being set (snmpd sets them all the same).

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
# snmpd answers an SNMP v1 request noSuchName for this and not-writable,
# badValue for wrong-value and wrong-type.
ANSWER_NO_CREATION = "no-creation"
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
TYPED_VALUE = re.compile(r"([^ \t]+)(?:[ \t]+(.*))?")


CREATABLE = "creatable"
TABLE = "table"
DEFAULT = "default"
EMPTY_VALUES = {"INTEGER": 0, OCTETS_FAMILY: b""}

# Row status values (SNMPv2-TC RowStatus).
ACTIVE, NOT_IN_SERVICE, CREATE_AND_GO, CREATE_AND_WAIT, DESTROY = 1, 2, 4, 5, 6
IPV4_ARCS = 4
# The most bindings remembered of the gets before a SET request.
MAX_REQUEST_BINDINGS = 1024
BYTE_LIMIT = 255


class RowTable:
    """A table whose rows a manager creates and destroys through its status
    column (the fixture's "table" and "default" lines)."""

    def __init__(self, entry, index_columns, status):
        self.entry = entry
        self.index_columns = index_columns
        self.status = status
        self.columns = {}  # number -> (family, default value), every column but the status
        self.refuses_recreation = False

    def index_arcs(self, number):
        """How many index numbers index column `number` takes; 0 for none."""
        family, default = self.columns.get(number, (None, None))
        if family == "INTEGER":
            return 1
        if family == "IpAddress":
            return IPV4_ARCS
        if family == OCTETS_FAMILY:
            return len(default)
        return 0

    def index_values(self, index):
        """[value of each index column] of `index`, or None for another shape."""
        values, at = [], 0
        for number in self.index_columns:
            arcs = self.index_arcs(number)
            part = index[at:at + arcs]
            if arcs == 0 or len(part) != arcs:
                return None
            family = self.columns[number][0]
            if family == "INTEGER":
                if part[0] > INT32_MAX:
                    return None
                values.append(part[0])
            elif any(arc > BYTE_LIMIT for arc in part):
                return None
            elif family == "IpAddress":
                values.append(".".join(map(str, part)))
            else:
                values.append(bytes(part))
            at += arcs
        return values if at == len(index) else None

    def fault(self):
        """Why the table cannot serve rows, or None."""
        if self.status in self.columns:
            return "column %d is the status column and has a default" % self.status
        for number in self.index_columns:
            if number == self.status:
                return "the status column %d cannot be an index column" % number
            if number not in self.columns:
                return "index column %d has no default" % number
            if self.index_arcs(number) == 0:
                return ("index column %d is not integer, ipaddress or octets of one byte or more"
                        % number)
        return None

    def cell(self, oid):
        """(column, index) when `oid` is a cell of a declared column with a
        well-formed index, else None."""
        n = len(self.entry)
        if len(oid) < n + 2 or oid[:n] != self.entry:
            return None
        column, index = oid[n], oid[n + 1:]
        if column != self.status and column not in self.columns:
            return None
        return (column, index) if self.index_values(index) is not None else None

    def cell_oid(self, column, index):
        return self.entry + (column,) + index

    def new_row(self, index, status):
        """{oid: (family, value)} of a new row: the index columns hold the
        index, the others their defaults."""
        indexed = dict(zip(self.index_columns, self.index_values(index)))
        row = {self.cell_oid(number, index): (family, indexed.get(number, default))
               for number, (family, default) in self.columns.items()}
        row[self.cell_oid(self.status, index)] = ("INTEGER", status)
        return row


class Fixture:
    def __init__(self):
        self.objects = {}    # oid tuple -> (family, value)
        self.creatable = []  # (column oid tuple, family)
        self.tables = []     # RowTable


def typed_value(where, kind, rest):
    """(family, value) of a type word and the rest of its line."""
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
        return FIXTURE_KINDS[kind], parse_fixture_value(kind, rest)
    except ValueError as error:
        raise FixtureError(where + str(error)) from None


def table_declaration(where, oid, rest):
    """The RowTable of "index <column>... status <column>"."""
    words = rest.split()
    form = where + 'expected "table index <column>... status <column>"'
    if len(words) < 4 or words[0] != "index" or words[-2] != "status":
        raise FixtureError(form)
    try:
        numbers = [parse_decimal(word, 0, UINT32_LIMIT - 1) for word in words[1:-2] + words[-1:]]
    except ValueError:
        raise FixtureError(form) from None
    return RowTable(oid, numbers[:-1], numbers[-1])


def check_tables(fixture, table_lines, defaults, path):
    """Joins the default lines to their tables and checks every object below
    a table; FixtureError names the line at fault."""
    by_entry = {table.entry: table for table in fixture.tables}
    for column_oid, family_value, number in defaults:
        where = "%s:%d: " % (path, number)
        table = by_entry.get(column_oid[:-1])
        if table is None:
            raise FixtureError(where + "no table declared at %s" % format_oid(column_oid[:-1]))
        if column_oid[-1] in table.columns:
            raise FixtureError(where + "default of %s given twice" % format_oid(column_oid))
        table.columns[column_oid[-1]] = family_value
    for table, number in zip(fixture.tables, table_lines):
        fault = table.fault()
        if fault:
            raise FixtureError("%s:%d: table %s: %s" % (path, number, format_oid(table.entry), fault))
    for oid, (family, _) in fixture.objects.items():
        for table in fixture.tables:
            if oid[:len(table.entry)] != table.entry:
                continue
            text = format_oid(oid)
            cell = table.cell(oid)
            if cell is None:
                raise FixtureError("%s: %s is no cell of a column of the table at %s with its index"
                                   % (path, text, format_oid(table.entry)))
            column, index = cell
            kind = "INTEGER" if column == table.status else table.columns[column][0]
            if family != kind:
                raise FixtureError("%s: %s is not of its column's type" % (path, text))
            if table.cell_oid(table.status, index) not in fixture.objects:
                raise FixtureError("%s: the row of %s has no status %s"
                                   % (path, text, format_oid(table.cell_oid(table.status, index))))


def load_fixture(path):
    """The Fixture of the file at `path`."""
    fixture = Fixture()
    table_lines, defaults = [], []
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
        try:
            oid = parse_oid(oid_text)
        except ValueError as error:
            raise FixtureError(where + str(error)) from None
        if kind == CREATABLE:
            column_kind = rest.strip(" \t")
            if FIXTURE_KINDS.get(column_kind) not in EMPTY_VALUES:
                raise FixtureError(where + "a creatable column holds integer or octets, not %r"
                                   % column_kind)
            fixture.creatable.append((oid, FIXTURE_KINDS[column_kind]))
            continue
        if kind == TABLE:
            if any(table.entry == oid for table in fixture.tables):
                raise FixtureError(where + "table %s declared twice" % format_oid(oid))
            fixture.tables.append(table_declaration(where, oid, rest))
            table_lines.append(number)
            continue
        if kind == DEFAULT:
            default_fields = TYPED_VALUE.fullmatch(rest)
            if default_fields is None:
                raise FixtureError(where + "expected <oid> default <type> <value>")
            defaults.append((oid, typed_value(where, default_fields.group(1), default_fields.group(2) or ""),
                             number))
            continue
        family_value = typed_value(where, kind, rest)
        if oid[: len(SERVED_ROOT)] != SERVED_ROOT:
            raise FixtureError(where + "%s is outside %s, the subtree a simulated switch serves"
                               % (oid_text, format_oid(SERVED_ROOT)))
        if oid in fixture.objects:
            raise FixtureError(where + "%s is given twice" % oid_text)
        fixture.objects[oid] = family_value
    check_tables(fixture, table_lines, defaults, path)
    return fixture


def refuse_recreation(fixture, path):
    """Marks the tables whose status columns the file at `path` lists."""
    by_status = {table.entry + (table.status,): table for table in fixture.tables}
    for column in sorted(load_refused(path)):
        if column not in by_status:
            raise FixtureError("%s: %s is no status column of a table of the fixture"
                               % (path, format_oid(column)))
        by_status[column].refuses_recreation = True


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
    """The switch's objects and its answers to snmpd's commands.

    snmpd asks "get" for every binding of a SET request, then "set" for each
    in the same order, and handles one request at a time; so the gets just
    before a run of sets name the request's bindings, which the row rule
    needs to know whether a later binding sets a row's status."""

    def __init__(self, fixture, refused, log_fd):
        self.objects = fixture.objects
        self.order = sorted(self.objects)
        self.creatable = fixture.creatable
        self.tables = fixture.tables
        self.refused = refused
        self.log_fd = log_fd
        self.recent_gets = []  # OIDs of the gets since the last SET request
        self.request = None    # the OIDs of the SET request being set, while it is
        self.position = 0      # the binding of that request set next
        self.waiting = {}      # status oid -> {oid: (family, value)} held for that status
        self.refused_rows = set()  # status oids of this request whose binding was refused

    def creatable_family(self, oid):
        """The family of the creatable column `oid` lies below, or None."""
        for column, family in self.creatable:
            if len(oid) > len(column) and oid[: len(column)] == column:
                return family
        return None

    def row_cell(self, oid):
        """(table, column, index) of a table cell, or None."""
        for table in self.tables:
            cell = table.cell(oid)
            if cell:
                return (table,) + cell
        return None

    def get(self, oid):
        self.end_set_request()
        self.recent_gets.append(oid)
        del self.recent_gets[:-MAX_REQUEST_BINDINGS]
        if oid in self.objects:
            return oid, self.objects[oid]
        # snmpd refuses a SET of an object whose get answers nothing, so a
        # table cell, present or not, answers; what a SET may do with it is
        # the row rule's to decide. A manager's GET of a row that does not
        # exist therefore reads defaults (and status 0).
        cell = self.row_cell(oid)
        if cell:
            table, column, _ = cell
            return oid, table.columns.get(column, ("INTEGER", 0))
        family = self.creatable_family(oid)
        return (oid, (family, EMPTY_VALUES[family])) if family else None

    def get_next(self, oid):
        self.end_set_request()
        self.recent_gets = []
        position = bisect.bisect_right(self.order, oid)
        if position == len(self.order):
            return None
        following = self.order[position]
        return following, self.objects[following]

    def end_set_request(self):
        self.request, self.position, self.waiting = None, 0, {}
        self.refused_rows = set()

    def later_bindings(self, oid):
        """The OIDs the current SET request names after `oid`, the binding
        being set now."""
        if self.request is None:
            # Its first binding: the request's gets are the last ones from
            # the last get of this OID on.
            starts = [i for i, asked in enumerate(self.recent_gets) if asked == oid]
            self.request = self.recent_gets[starts[-1]:] if starts else []
            self.recent_gets, self.position = [], 0
        position = self.position
        self.position += 1
        if position < len(self.request) and self.request[position] == oid:
            return self.request[position + 1:]
        return []

    def store(self, oid, family_value):
        if oid not in self.objects:
            bisect.insort(self.order, oid)
        self.objects[oid] = family_value

    def remove(self, oid):
        if self.objects.pop(oid, None) is not None:
            del self.order[bisect.bisect_left(self.order, oid)]

    def set_status(self, table, index, family, value):
        """The row rule for a binding of a row's status column."""
        status_oid = table.cell_oid(table.status, index)
        waiting = self.waiting.pop(status_oid, {})
        if family != "INTEGER":
            return ANSWER_WRONG_TYPE
        exists = status_oid in self.objects
        if value in (CREATE_AND_GO, CREATE_AND_WAIT):
            if exists and table.refuses_recreation:
                return ANSWER_REFUSED
            status = ACTIVE if value == CREATE_AND_GO else NOT_IN_SERVICE
            cells = {status_oid: ("INTEGER", status)} if exists else table.new_row(index, status)
            cells.update(waiting)
            for oid, family_value in cells.items():
                self.store(oid, family_value)
            return ANSWER_DONE
        if value == DESTROY:
            if not exists:
                return ANSWER_NO_CREATION if waiting else ANSWER_DONE
            for oid in table.new_row(index, DESTROY):
                self.remove(oid)
            return ANSWER_DONE
        if value in (ACTIVE, NOT_IN_SERVICE):
            if not exists:
                return ANSWER_NO_CREATION
            self.store(status_oid, (family, value))
            for oid, family_value in waiting.items():
                self.store(oid, family_value)
            return ANSWER_DONE
        return ANSWER_REFUSED

    def set_column(self, table, column, index, oid, family, value, later):
        """The row rule for a binding of a row's other column."""
        if family != table.columns[column][0]:
            return ANSWER_WRONG_TYPE
        status_oid = table.cell_oid(table.status, index)
        if status_oid in self.refused_rows:
            # The request's status binding of this row was refused: nothing
            # more of the row changes.
            return ANSWER_REFUSED
        if status_oid in later:
            # The row's status binding later in this request decides: the
            # value is kept only when that binding is taken, so a refused
            # request leaves the row as it was, whether it exists or not.
            self.waiting.setdefault(status_oid, {})[oid] = (family, value)
        elif status_oid in self.objects:
            self.store(oid, (family, value))
        else:
            return ANSWER_NO_CREATION
        return ANSWER_DONE

    def set_plain(self, oid, family, value):
        known = self.objects.get(oid)
        if known is None and self.creatable_family(oid) is None:
            return ANSWER_NOT_WRITABLE
        if oid in self.refused:
            return ANSWER_REFUSED
        if (known[0] if known else self.creatable_family(oid)) != family:
            return ANSWER_WRONG_TYPE
        self.store(oid, (family, value))
        return ANSWER_DONE

    def set(self, oid_text, type_and_value):
        word, _, text = type_and_value.partition(" ")
        family = SET_TYPE_WORDS.get(word)
        try:
            oid = parse_oid(oid_text)
            value = parse_set_value(word, text) if family else None
        except ValueError:
            oid, value = None, None
        later = self.later_bindings(oid)
        if family is None or value is None:
            self.log(oid_text.lstrip("."), family or word, text, ANSWER_WRONG_TYPE)
            return ANSWER_WRONG_TYPE
        cell = self.row_cell(oid)
        if cell is None:
            answer = self.set_plain(oid, family, value)
        elif oid in self.refused:
            answer = ANSWER_REFUSED
        elif cell[1] == cell[0].status:
            answer = self.set_status(cell[0], cell[2], family, value)
        else:
            answer = self.set_column(*cell, oid, family, value, later)
        if cell is not None and cell[1] == cell[0].status and answer != ANSWER_DONE:
            self.refused_rows.add(oid)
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
    parser.add_argument("--recreation-refused",
                        help="file of status columns whose tables refuse re-creating a row")
    parser.add_argument("--errors", help="file to which a start failure is appended")
    parser.add_argument("--owner", type=int, help="process whose end ends the agent")
    parser.add_argument("fixture")
    parser.add_argument("set_log")
    options = parser.parse_args(arguments)
    try:
        fixture = load_fixture(options.fixture)
        refused = load_refused(options.refused) if options.refused else set()
        if options.recreation_refused:
            refuse_recreation(fixture, options.recreation_refused)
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
    serve(Switch(fixture, refused, log_fd), requests, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
