"""MAC-based access control, below ENTERPRISE.12.35: the global admin state
(.1.1.0, INTEGER: 2 enabled, 1 disabled) and authentication method (.1.2.0,
INTEGER: 2 RADIUS, 1 local); the port table (.3.1.1, index = the port: column 1
the port, column 2 its state, 1 enabled, 2 disabled); the local MAC database
(.4.1.1, index = the MAC's six bytes: column 1 the MAC, column 2 the VLAN
name, column 3 the row status), whose rows the page creates and destroys; and
the VLAN static name table the page offers names from."""

from dataclasses import dataclass

from fixture_tables.common import (ENTERPRISE, SAVE_CONFIG, VLANS, row_table_lines,
                                   vlan_name_lines, vlan_name_value, zero_default)

MAC_AUTH = ENTERPRISE + ".12.35"
ADMIN_STATE = MAC_AUTH + ".1.1.0"
AUTH_METHOD = MAC_AUTH + ".1.2.0"
PORT_ENTRY = MAC_AUTH + ".3.1.1"
DATABASE_ENTRY = MAC_AUTH + ".4.1.1"

ADMIN_ENABLED = 2
METHOD_LOCAL = 1
PORT_ENABLED = 1
PORT_DISABLED = 2
PORT_OTHER = 3
ROW_ACTIVE = 1
MAC_BYTES = 6
# The local database: MAC (12 hex digits) -> VLAN id; the VLAN's name is
# given as the static name table gives it (padded with zero bytes or not).
DATABASE = {
    "001122334455": 10,
    "00A0C9010203": 20,
}


@dataclass(frozen=True)
class MacAuthModel:
    model: str
    ports: int


MODELS = (
    MacAuthModel("KVN4420-10", 10),
    MacAuthModel("KVN4520", 28),
    MacAuthModel("KRT4310", 28),
    MacAuthModel("KRT4220", 28),
)


def port_state(port):
    """Ports 3 and 4 disabled, port 5 in a state the page shows as "Other"."""
    return {3: PORT_DISABLED, 4: PORT_DISABLED, 5: PORT_OTHER}.get(port, PORT_ENABLED)


def mac_index(mac):
    return ".".join(str(int(mac[i:i + 2], 16)) for i in range(0, len(mac), 2))


def mac_auth_lines(model):
    ports = range(1, model.ports + 1)
    lines = [
        "# MAC-based access control: admin state enabled, local method;",
        "# %d ports, 3 and 4 disabled, 5 in another state; two local MAC entries." % model.ports,
        "%s integer %d" % (ADMIN_STATE, ADMIN_ENABLED),
        "%s integer %d" % (AUTH_METHOD, METHOD_LOCAL),
        "# Port column.",
    ]
    lines += ["%s.1.%d integer %d" % (PORT_ENTRY, port, port) for port in ports]
    lines.append("# Port state column.")
    lines += ["%s.2.%d integer %d" % (PORT_ENTRY, port, port_state(port)) for port in ports]
    lines.append("# Local MAC database: MAC, VLAN name and row status columns.")
    for mac, vid in sorted(DATABASE.items()):
        index = mac_index(mac)
        lines += [
            "%s.1.%s octets %s" % (DATABASE_ENTRY, index, mac),
            "%s.2.%s %s" % (DATABASE_ENTRY, index, vlan_name_value(vid)),
            "%s.3.%s integer %d" % (DATABASE_ENTRY, index, ROW_ACTIVE),
        ]
    lines += row_table_lines(DATABASE_ENTRY, (1,), 3,
                             {1: zero_default("octets", MAC_BYTES), 2: zero_default("octets")})
    return lines + vlan_name_lines()


def fixture_sections():
    return {model.model: mac_auth_lines(model) for model in MODELS}


def save_oids():
    return {model.model: [SAVE_CONFIG] for model in MODELS}
