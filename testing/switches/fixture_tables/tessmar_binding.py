"""IP-MAC-port binding, binding table and global pages: the bridge forwarding
table and the ARP table the binding survey joins, the switch's binding table
(one row per bound IP address, index = the IP address) with the columns each
model keeps, its global binding settings, and the save objects Apply to
Switch writes.

The binding table's rows are created and destroyed through its row state
column, so that Apply to Switch's createAndGo rows land and its destroyed
rows go; a new row is an active binding of mode ARP until told otherwise."""

from fixture_tables.common import (ENTERPRISE, SAVE_CONFIG, SAVE_CONFIG_WIDE, bitmap,
                                   row_table_lines, zero_default)

FORWARDING_ENTRY = "1.3.6.1.2.1.17.4.3.1"  # .1 address, .2 port, .3 status
ARP_ENTRY = "1.3.6.1.2.1.4.22.1"  # .2 physical address, .3 network address; index ifIndex.IP
ARP_IF_INDEX = 1
BINDING_ENTRY = ENTERPRISE + ".12.23.4.1.1"
GLOBALS = ENTERPRISE + ".12.23.1"

LEARNED, OTHER, SELF, MGMT = 3, 1, 4, 5

# (MAC, port, status): learned entries, one of status other and one mgmt, the
# switch's own address, and a MAC without an ARP entry (port 7).
FORWARDING = [
    ("001122334401", 1, LEARNED),
    ("001122334402", 2, LEARNED),
    ("001122334403", 3, LEARNED),
    ("001122334404", 5, LEARNED),
    ("001122334405", 7, LEARNED),
    ("001122334406", 8, OTHER),
    ("001122334407", 9, MGMT),
    ("00AABBCCDDEE", 0, SELF),
] + [("0011223345%02X" % n, 10 + n, LEARNED) for n in range(16)]

# (IP, MAC): 001122334402 has two addresses (10.0.0.2 walks first); 10.0.0.5
# has no forwarding entry; the switch's own address answers ARP too.
ARP = [
    ("10.0.0.1", "001122334401"),
    ("10.0.0.2", "001122334402"),
    ("10.0.0.3", "001122334403"),
    ("10.0.0.5", "001122334408"),
    ("10.0.0.10", "001122334404"),
    ("10.0.0.12", "001122334402"),
    ("10.0.0.20", "001122334406"),
    ("10.0.0.254", "00AABBCCDDEE"),
    ("192.168.1.7", "001122334407"),
] + [("10.0.1.%d" % (n + 1), "0011223345%02X" % n) for n in range(16)]


def binding_columns(model):
    """{role: column number} of the model's binding table; roles ports, status,
    mode, state (row state)."""
    if model == "KVN4420-10":
        return {"ports": 4, "state": 3}
    if model == "KVN4520":
        return {"ports": 3, "status": 4, "state": 4, "mode": 6}
    return {"ports": 4, "status": 5, "mode": 6, "state": 3}


WIDE = {"KVN4620", "KRT4220", "KRT4110"}
FOUR_RECORDS = {"KVN4520", "KRT4220", "KRT4110"}
NO_WRITE_SET = {"KRT4310"}
MODELS = ("KVN4420-10", "KVN4520", "KVN4620", "KRT4110", "KRT4210", "KRT4310", "KRT4220")

# The switch's bindings: (IP, MAC, ports, status, mode); status 1 reads
# InActive, mode 1 reads ARP. Wide models bind port 40 too on the last row.
BINDINGS = [
    ("10.0.0.1", "001122334401", [1], 2, 1),
    ("10.0.0.2", "001122334402", [2, 3], 1, 2),
    ("10.0.0.9", "0011223344FF", [4], 2, 1),
]
ROW_ACTIVE = 1
# A new row's status (reads Active) and mode (reads ARP).
NEW_STATUS, NEW_MODE = 2, 1
MAC_BYTES = 6


def octets_of_mac(mac):
    return ".".join(str(int(mac[i:i + 2], 16)) for i in range(0, 12, 2))


def forwarding_lines():
    lines = ["# Bridge forwarding table: MAC, port, status (3 learned, 4 self, 1 other, 5 mgmt)."]
    for column in (1, 2, 3):
        for mac, port, status in FORWARDING:
            index = octets_of_mac(mac)
            value = {1: "octets " + mac, 2: "integer %d" % port, 3: "integer %d" % status}[column]
            lines.append("%s.%d.%s %s" % (FORWARDING_ENTRY, column, index, value))
    return lines


def arp_lines():
    lines = ["# ARP table: physical address, network address (index ifIndex.IP)."]
    for column in (2, 3):
        for ip, mac in sorted(ARP, key=lambda e: [int(p) for p in e[0].split(".")]):
            value = "octets " + mac if column == 2 else "ipaddress " + ip
            lines.append("%s.%d.%d.%s %s" % (ARP_ENTRY, column, ARP_IF_INDEX, ip, value))
    return lines


def binding_lines(model):
    columns = binding_columns(model)
    width = 8 if model in WIDE else 4
    lines = ["# Binding table: IP .1, MAC .2, ports .%d (%d-byte bitmap), status %s, mode %s, "
             "row state .%d." % (columns["ports"], width,
                                 ".%d" % columns["status"] if "status" in columns else "none",
                                 ".%d" % columns["mode"] if "mode" in columns else "none",
                                 columns["state"])]
    objects = {}
    for n, (ip, mac, ports, status, mode) in enumerate(BINDINGS):
        if model in WIDE and n == len(BINDINGS) - 1:
            ports = ports + [40]
        objects[(1, ip)] = "ipaddress " + ip
        objects[(2, ip)] = "octets " + mac
        objects[(columns["ports"], ip)] = "octets " + bitmap(ports, width)
        objects[(columns["state"], ip)] = "integer %d" % ROW_ACTIVE
        if "status" in columns and columns["status"] != columns["state"]:
            objects[(columns["status"], ip)] = "integer %d" % status
        if "mode" in columns:
            objects[(columns["mode"], ip)] = "integer %d" % mode
    for (column, ip) in sorted(objects, key=lambda k: (k[0], [int(p) for p in k[1].split(".")])):
        lines.append("%s.%d.%s %s" % (BINDING_ENTRY, column, ip, objects[(column, ip)]))
    defaults = {1: zero_default("ipaddress"), 2: zero_default("octets", MAC_BYTES),
                columns["ports"]: zero_default("octets", width)}
    if "status" in columns and columns["status"] != columns["state"]:
        defaults[columns["status"]] = "integer %d" % NEW_STATUS
    if "mode" in columns:
        defaults[columns["mode"]] = "integer %d" % NEW_MODE
    return lines + row_table_lines(BINDING_ENTRY, (1,), columns["state"], defaults)


def global_oids(model):
    """(first, second, third or None) of the model's global settings."""
    if model == "KRT4210":
        return (ENTERPRISE + ".11.64.1.2.7.5.0", ENTERPRISE + ".11.64.1.2.7.6.0", None)
    if model == "KVN4520":
        return (GLOBALS + ".2.0", GLOBALS + ".1.0", None)
    if model in ("KVN4420-10", "KVN4620", "KRT4110"):
        return (GLOBALS + ".1.0", GLOBALS + ".4.0", None)
    if model == "KRT4220":
        return (GLOBALS + ".1.0", GLOBALS + ".2.0", GLOBALS + ".4.0")
    return (GLOBALS + ".1.0", GLOBALS + ".2.0", None)


DHCP_SECOND = {"KVN4420-10", "KVN4620", "KRT4110"}


def global_lines(model):
    first, second, third = global_oids(model)
    # Trap / Log enabled (2); the second global disabled in its own encoding
    # (DHCP snooping 2, ACL mode 3); the third (DHCP snooping) enabled (1).
    lines = ["# Global binding settings: Trap / Log enabled, the second disabled, "
             "the third enabled."]
    values = [(first, 2), (second, 2 if model in DHCP_SECOND else 3)]
    if third:
        values.append((third, 1))
    lines += ["%s integer %d" % (oid, value) for oid, value in sorted(values)]
    return lines


def fixture_sections():
    return {model: forwarding_lines() + arp_lines() + binding_lines(model) + global_lines(model)
            for model in MODELS}


def save_oids():
    return {model: [SAVE_CONFIG_WIDE if model == "KVN4620" else SAVE_CONFIG] for model in MODELS}
