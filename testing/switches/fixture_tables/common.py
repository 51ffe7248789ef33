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


def text_hex(text):
    """A text as octets (hex), for values a page reads as text."""
    return text.encode("latin-1").hex().upper()


def vlan_name_lines(vlans):
    """The VLAN static name table: {vlan id: name}."""
    lines = ["# VLAN names (static VLAN table, name column)."]
    lines += ["%s.%d string %s" % (VLAN_STATIC_NAME, vid, name) for vid, name in sorted(vlans.items())]
    return lines
