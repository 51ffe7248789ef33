"""ACL profiles: the access profile tables below ENTERPRISE.12.9.2 (KRT4210:
its older tables below ENTERPRISE.12.9.1) and the CPU profile tables below
ENTERPRISE.12.9.4, indexed by the profile ID. Each model holds every profile
type it has; KRT4220's profiles carry names; the IPv6 table of KRT4310 and
every CPU packet content table are left empty. Every table's rows are created
and destroyed through its row status column (a new row's columns hold zeros),
for the pages that add and delete profiles."""

from dataclasses import dataclass

from fixture_tables.common import ENTERPRISE, row_table_lines, zero_default

ACL = ENTERPRISE + ".12.9"
ROW_ACTIVE = 1
INDEX = (1,)  # the profile ID

# Column kinds that are not INTEGER, by table kind: {column: (kind, bytes)}.
OCTET_COLUMNS = {
    "ethernet": {4: 6, 5: 6},
    "ipv4": {12: 2, 13: 2, 18: 4},
    "ipv6": {5: 16, 6: 16},
    "offset": {2: 16, 3: 16, 4: 16, 5: 16, 6: 16},
    "chunk": {4: 4, 7: 4, 10: 4, 13: 4},
}
ADDRESS_COLUMNS = {"ipv4": (4, 5)}
ROW_STATUS = {"ethernet": 8, "ipv4": 19, "ipv6": 7, "offset": 7, "chunk": 14}
# KRT4220's name column per table kind.
NAME_COLUMN = {"ethernet": 11, "ipv4": 23, "ipv6": 10, "chunk": 17}


@dataclass(frozen=True)
class Table:
    kind: str
    entry: str     # column prefix
    columns: tuple
    ids: tuple     # the profiles held


@dataclass(frozen=True)
class AclModel:
    model: str
    tables: tuple


def columns(last, *extra):
    return tuple(range(1, last + 1)) + extra


def access_tables(group, ipv6, packet, named, empty=()):
    """The access tables of a model: Ethernet IDs 1 and 2, IPv4 3, IPv6 4,
    packet content 5."""
    base = "%s.%d" % (ACL, group)
    name = (lambda kind: (NAME_COLUMN[kind],)) if named else (lambda kind: ())
    wide = group == 2
    tables = [
        Table("ethernet", base + ".1.1", columns(10 if wide else 9, *name("ethernet")), (1, 2)),
        Table("ipv4", base + ".2.1", columns(22 if wide else 20, *name("ipv4")), (3,)),
    ]
    if ipv6:
        tables.append(Table("ipv6", base + ".4.1", columns(9, *name("ipv6")),
                            () if "ipv6" in empty else (4,)))
    if packet == "chunk":
        tables.append(Table("chunk", base + ".8.1", columns(14, *name("chunk")), (5,)))
    elif packet == "offset":
        tables.append(Table("offset", base + ".3.1", columns(7), (5,)))
    return tuple(tables)


CPU_TABLES = (
    Table("ethernet", ACL + ".4.1.1", columns(8), (1,)),
    Table("ipv4", ACL + ".4.2.1", columns(19), (2,)),
    Table("ipv6", ACL + ".4.4.1", columns(7), (3,)),
    Table("offset", ACL + ".4.3.1", columns(7), ()),
)

MODELS = (
    AclModel("KVN4420-10", access_tables(2, True, "chunk", False)),
    AclModel("KRT4110", access_tables(2, False, "offset", False)),
    AclModel("KRT4210", access_tables(1, False, "offset", False)),
    AclModel("KRT4310", access_tables(2, True, "offset", False, empty=("ipv6",))),
    AclModel("KVN4520", access_tables(2, True, None, False)),
    AclModel("KVN4620", access_tables(2, True, "chunk", False)),
    AclModel("KRT4220", access_tables(2, True, "chunk", True)),
)


def value(table, column, profile):
    """The object type and value of one cell."""
    if column == 1:
        return "integer %d" % profile
    if column == NAME_COLUMN.get(table.kind) and column in table.columns and column > 9:
        return "string %s-%d" % (table.kind, profile)
    if column in ADDRESS_COLUMNS.get(table.kind, ()):
        return "ipaddress 255.255.255.0"
    width = OCTET_COLUMNS[table.kind].get(column)
    if width:
        # A mask whose bytes tell the profile and the column apart.
        return "octets " + ("%02X%02X" % (profile, column) + "FF" * width)[:2 * width]
    if column == ROW_STATUS[table.kind]:
        return "integer %d" % ROW_ACTIVE
    return "integer %d" % column


def column_default(table, column):
    """The value a new row gets in `column`."""
    if column in ADDRESS_COLUMNS.get(table.kind, ()):
        return zero_default("ipaddress")
    if column == NAME_COLUMN.get(table.kind) and column > 9:
        return zero_default("octets")
    if column in OCTET_COLUMNS[table.kind]:
        return zero_default("octets", OCTET_COLUMNS[table.kind][column])
    return zero_default("integer")


def table_lines(table):
    status = ROW_STATUS[table.kind]
    lines = ["# %s profiles %s at %s." % (table.kind, ", ".join(map(str, table.ids)) or "none",
                                          table.entry)]
    lines += row_table_lines(table.entry, INDEX, status,
                             {column: column_default(table, column)
                              for column in table.columns if column != status})
    for column in table.columns:
        lines += ["%s.%d.%d %s" % (table.entry, column, profile, value(table, column, profile))
                  for profile in table.ids]
    return lines


def acl_lines(model):
    lines = ["# ACL profiles of %s." % model.model]
    for table in model.tables + CPU_TABLES:
        lines += table_lines(table)
    return lines


def fixture_sections():
    return {model.model: acl_lines(model) for model in MODELS}
