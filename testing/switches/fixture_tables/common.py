"""Helpers shared by the feature tables of the simulated switches."""

ENTERPRISE = "1.3.6.1.4.1.171"
SAVE_CONFIG = ENTERPRISE + ".12.1.2.6.0"
SAVE_CONFIG_WIDE = ENTERPRISE + ".12.1.2.18.4.0"
# The VLAN static name column of the bridge MIB (dot1qVlanStaticName).
VLAN_STATIC_NAME = "1.3.6.1.2.1.17.7.1.4.3.1.1"
BITS_PER_BYTE = 8


def port_list(ports):
    """"1-8,12" style text of sorted port numbers."""
    runs = []
    for port in ports:
        if runs and port == runs[-1][1] + 1:
            runs[-1][1] = port
        else:
            runs.append([port, port])
    return ",".join(str(a) if a == b else "%d-%d" % (a, b) for a, b in runs)


def bitmap(ports, width):
    """Upper-case hex of a port bitmap `width` bytes wide; port 1 is the top bit of byte 0."""
    value = bytearray(width)
    for port in ports:
        value[(port - 1) // BITS_PER_BYTE] |= 0x80 >> ((port - 1) % BITS_PER_BYTE)
    return value.hex().upper()


# The switches' VLANs, {vlan id: name}, shared by the guest VLAN and MAC-based
# access control tables.
VLANS = {1: "default", 10: "staff", 20: "guests"}
# Names the switches keep in a fixed-width field padded with zero bytes,
# {vlan id: field width in bytes}; the pages show and write them without the
# padding.
PADDED_VLAN_NAMES = {10: 8}


def vlan_name_value(vid):
    """The value of VLAN `vid`'s name, as the switches give it: "string NAME", or
    "octets HEX" for a name padded with zero bytes."""
    name = VLANS[vid]
    width = PADDED_VLAN_NAMES.get(vid)
    if width is None:
        return "string %s" % name
    return "octets %s" % name.encode("latin-1").ljust(width, b"\0").hex().upper()


def vlan_name_lines():
    """The VLAN static name table of VLANS."""
    padded = ", ".join("%r" % VLANS[vid] for vid in sorted(PADDED_VLAN_NAMES))
    lines = ["# VLAN names (static VLAN table, name column); %s padded with zero bytes." % padded]
    lines += ["%s.%d %s" % (VLAN_STATIC_NAME, vid, vlan_name_value(vid)) for vid in sorted(VLANS)]
    return lines


def zero_default(kind, width=0):
    """The default a new row gets in a column of `kind` ("integer",
    "ipaddress", "octets" `width` bytes wide): zero, or zero bytes."""
    if kind == "ipaddress":
        return "ipaddress 0.0.0.0"
    if kind == "octets":
        return ("octets " + "00" * width).rstrip()
    return "integer 0"


def row_table_lines(entry, index, status, defaults):
    """The declaration of a table whose rows are created and destroyed through
    its status column: `index` the index columns in the order of the index,
    `defaults` {column: "type value"} the value a new row gets in every other
    column (index columns included: their type gives the index's shape)."""
    lines = ["# Rows are created and destroyed through column %d; index: column%s %s."
             % (status, "s" if len(index) > 1 else "", ", ".join(map(str, index))),
             "%s table index %s status %d" % (entry, " ".join(map(str, index)), status)]
    lines += ["%s.%d default %s" % (entry, column, defaults[column]) for column in sorted(defaults)]
    return lines
