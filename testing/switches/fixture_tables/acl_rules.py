"""ACL rules: the access rule tables below ENTERPRISE.12.9.3 (KRT4210: its
older tables below ENTERPRISE.12.9.2) and the CPU rule tables below
ENTERPRISE.12.9.5, indexed by the profile ID and the access ID. Each table
holds one rule, access ID 1, of the profile of its type in acl_profiles
(Ethernet 1, IPv4 3, IPv6 4, packet content 5; CPU Ethernet 1, IPv4 2,
IPv6 3, packet content 4); the CPU IPv6 table of a model no CPU IPv6 rule
is written to holds none. A table has the columns its model's rule writers
and readers name; every one is creatable but the IpAddress columns (the
back-end creates no IpAddress cells), so that the rule writers can add rows."""

from dataclasses import dataclass

from fixture_tables.common import ENTERPRISE, bitmap

ACL = ENTERPRISE + ".12.9"
ROW_ACTIVE = 1
ACCESS_ID = 1
RULE_PORTS = (1, 2, 3)


@dataclass(frozen=True)
class RuleTable:
    kind: str
    entry: str       # column prefix
    columns: tuple   # the columns the model's slots name
    profile: int
    octets: dict     # {column: bytes}
    addresses: tuple = ()
    row_status: int = 0
    holds_rule: bool = True


def named(*slots):
    """The columns slots name (0: a slot naming none)."""
    return tuple(sorted(column for column in slots if column > 0))


def ethernet(entry, columns, ports, status):
    return RuleTable("ethernet", entry, columns, 1, {3: 0, 4: 6, 5: 6, 7: 2, 14: ports},
                     row_status=status)


def ipv4(entry, columns, ports, mask, status):
    return RuleTable("ipv4", entry, columns, 3, {3: 0, 14: mask, 21: ports}, (4, 5), status)


def ipv6(entry, columns, ports, port_column, status):
    return RuleTable("ipv6", entry, columns, 4, {4: 4, 5: 16, 6: 16, port_column: ports},
                     row_status=status)


def chunk(columns, ports):
    return RuleTable("chunk", ACL + ".3.7.1", columns, 5, {4: 4, 6: 4, 8: 4, 10: 4, 17: ports},
                     row_status=18)


def offset(entry, columns):
    return RuleTable("offset", entry, columns, 5, {3: 16, 4: 16, 5: 16, 6: 16, 7: 16, 14: 4},
                     row_status=15)


ETH_COLUMNS = named(*range(1, 11), 13, 14, 15, 16, 17)
ETH_KVN = named(*range(1, 11), 13, 14, 16, 15)
ETH_OLD = named(*range(1, 11), 13, 14, 15)
IPV4_COLUMNS = named(*range(1, 17), *range(18, 26))
IPV4_KVN = named(1, 2, 4, 5, 6, 7, *range(10, 17), 18, 19, 20, 21, 23, 22)
IPV4_KVN4620 = named(*IPV4_KVN, 3, 27, 28)  # the modify-rule page reads columns 3, 27, 28 too
IPV4_OLD = named(*range(1, 17), *range(18, 23))
IPV6_COLUMNS = named(*range(1, 13), 14)
IPV6_KVN = named(*range(1, 12), 13, 12)
IPV6_KVN4620 = named(*range(1, 12), 13, 12, 14)  # the modify-rule page reads column 14
IPV6_KRT4310 = named(*range(1, 10), 12, 13, 15, 14)
CHUNK_COLUMNS = named(*range(1, 11), 13, 11, 12, 20, 16, 17, 18)
PACKET_KRT4110 = named(1, 2, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 24, 28, 29, 30, 33)
OFFSET_COLUMNS = named(*range(1, 10), 11, 12, 13, 15, 14)
OFFSET_KRT4310 = named(*range(1, 16))  # the modify-rule page reads column 10 too

ACCESS = ACL + ".3"
OLD = ACL + ".2"
ACCESS_TABLES = {
    "KVN4420-10": (ethernet(ACCESS + ".1.1", ETH_COLUMNS, 4, 15),
                   ipv4(ACCESS + ".2.1", IPV4_COLUMNS, 4, 4, 22),
                   ipv6(ACCESS + ".4.1", IPV6_COLUMNS, 4, 11, 12),
                   chunk(CHUNK_COLUMNS, 4)),
    "KRT4110": (ethernet(ACCESS + ".1.1", ETH_COLUMNS, 4, 15),
                ipv4(ACCESS + ".2.1", IPV4_COLUMNS, 8, 4, 22),
                RuleTable("packet", ACCESS + ".9.1", PACKET_KRT4110, 5,
                          {10: 4, 13: 4, 16: 4, 19: 4, 22: 4, 30: 4}, row_status=33)),
    "KRT4210": (ethernet(OLD + ".1.1", ETH_OLD, 4, 15),
                ipv4(OLD + ".2.1", IPV4_OLD, 4, 20, 22),
                offset(OLD + ".3.1", OFFSET_COLUMNS)),
    "KRT4310": (ethernet(ACCESS + ".1.1", ETH_COLUMNS, 4, 15),
                ipv4(ACCESS + ".2.1", IPV4_COLUMNS, 4, 20, 22),
                ipv6(ACCESS + ".4.1", IPV6_KRT4310, 4, 13, 15),
                offset(ACCESS + ".3.1", OFFSET_KRT4310)),
    "KVN4520": (ethernet(ACCESS + ".1.1", ETH_KVN, 96, 16),
                ipv4(ACCESS + ".2.1", IPV4_KVN, 96, 4, 23),
                ipv6(ACCESS + ".4.1", IPV6_KVN, 96, 11, 13)),
    "KVN4620": (ethernet(ACCESS + ".1.1", ETH_KVN, 96, 16),
                ipv4(ACCESS + ".2.1", IPV4_KVN4620, 96, 4, 23),
                ipv6(ACCESS + ".4.1", IPV6_KVN4620, 96, 11, 13),
                chunk(CHUNK_COLUMNS, 8)),
    "KRT4220": (ethernet(ACCESS + ".1.1", ETH_COLUMNS, 8, 15),
                ipv4(ACCESS + ".2.1", IPV4_COLUMNS, 8, 4, 22),
                ipv6(ACCESS + ".4.1", IPV6_COLUMNS, 8, 11, 12),
                chunk(CHUNK_COLUMNS, 8)),
}

CPU = ACL + ".5"
# CPU port bitmap bytes per model: (Ethernet and IPv4, IPv6, packet content).
CPU_PORTS = {
    "KVN4420-10": (4, 4, 4), "KRT4110": (4, 0, 4), "KRT4210": (4, 0, 4), "KRT4310": (4, 0, 4),
    "KVN4520": (96, 0, 96), "KVN4620": (8, 8, 8), "KRT4220": (4, 4, 8),
}
SWAPPED = ("KVN4520", "KVN4620")  # port and row status columns the other way round


def cpu_tables(model):
    eth_ipv4, v6, packet = CPU_PORTS[model]
    swap = model in SWAPPED
    tables = [
        RuleTable("cpu ethernet", CPU + ".1.1", named(*range(1, 11)), 1,
                  {3: 0, 4: 6, 5: 6, 7: 2, (9 if swap else 10): eth_ipv4},
                  row_status=10 if swap else 9),
        RuleTable("cpu ipv4", CPU + ".2.1", named(*range(1, 18)), 2,
                  {3: 0, 14: 4, (16 if swap else 17): eth_ipv4}, (4, 5),
                  row_status=17 if swap else 16),
    ]
    # The modify-rule page reads the CPU IPv6 rules of every model.
    tables.append(RuleTable("cpu ipv6", CPU + ".4.1", named(*range(1, 10)), 3,
                            {4: 4, 5: 16, 6: 16, 9: v6 or 4}, row_status=8,
                            holds_rule=v6 > 0))
    tables.append(RuleTable("cpu packet", CPU + ".3.1", named(*range(1, 11)), 4,
                            {3: 16, 4: 16, 5: 16, 6: 16, 7: 16, (9 if swap else 10): packet},
                            row_status=10 if swap else 9))
    return tables


def ports_column(table):
    """The port bitmap: every table's highest OCTET STRING column."""
    return max(table.octets)


def value(table, column):
    """The object type and value of the rule's cell."""
    if column == 1:
        return "integer %d" % table.profile
    if column == 2:
        return "integer %d" % ACCESS_ID
    if column in table.addresses:
        return "ipaddress 10.0.0.%d" % column
    if column == table.row_status:
        return "integer %d" % ROW_ACTIVE
    if column in table.octets:
        width = table.octets[column]
        if width == 0:
            return "string rules"
        if column == ports_column(table):
            return "octets " + bitmap(RULE_PORTS, width)
        return "octets " + ("%02X" % column) * width
    return "integer %d" % column


def creatable_kind(table, column):
    if column in table.addresses:
        return None
    return "octets" if column in table.octets else "integer"


def table_lines(table):
    index = "%d.%d" % (table.profile, ACCESS_ID)
    if table.holds_rule:
        lines = ["# %s rule %s at %s." % (table.kind, index, table.entry)]
    else:
        lines = ["# %s rules at %s: none." % (table.kind, table.entry)]
    lines += ["%s.%d creatable %s" % (table.entry, column, creatable_kind(table, column))
              for column in table.columns if creatable_kind(table, column)]
    if table.holds_rule:
        lines += ["%s.%d.%s %s" % (table.entry, column, index, value(table, column))
                  for column in table.columns]
    return lines


def rule_lines(model):
    lines = ["# ACL rules of %s." % model]
    for table in ACCESS_TABLES[model] + tuple(cpu_tables(model)):
        lines += table_lines(table)
    return lines


def fixture_sections():
    return {model: rule_lines(model) for model in ACCESS_TABLES}
