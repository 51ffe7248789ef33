"""DHCP server screening: the screening state of every port (index = the port
number; port-index column INTEGER, state column INTEGER 1 enabled / 2
disabled), the trap/log state (1 enabled, 2 disabled) and log suppress
duration (1, 2, 3 for 1, 5, 30 minutes) scalars, and the DHCP offer filter
table indexed by server IP (4 numbers) and client MAC (6 numbers), with the
columns server IP (IpAddress), client MAC (6 octets), port map (4 octets,
ports 1-32; port 1 is the most significant bit) and row status, through
which the page creates (createAndGo, with the port map) and destroys filter
rows."""

from dataclasses import dataclass

from fixture_tables.common import (ENTERPRISE, SAVE_CONFIG, bitmap, port_list, row_table_lines,
                                   zero_default)

SCREENING = ENTERPRISE + ".12.37.1"
FILTER_ENTRY = SCREENING + ".1.1"  # 1 server IP, 2 client MAC, 3 port map, 4 row status
PORT_ENTRY = SCREENING + ".2.1"  # 1 port index, 2 screening state
SUPPRESS_DURATION = SCREENING + ".3.0"
TRAP_LOG_STATE = SCREENING + ".4.0"

ENABLED, DISABLED = 1, 2
ONE_MINUTE = 1
ROW_ACTIVE = 1
PORT_MAP_BYTES = 4
MAC_BYTES = 6


@dataclass(frozen=True)
class ScreeningModel:
    model: str
    ports: int


MODELS = (
    ScreeningModel("KVN4420-10", 28),
    ScreeningModel("KRT4210", 28),
    ScreeningModel("KRT4220", 52),
)

# Ports with screening enabled; every other port is disabled.
SCREENED_PORTS = (1, 2, 3, 4, 9)

# (server IP, client MAC, ports), in the table's index order.
FILTERS = (
    ("10.90.90.1", "00A0C9010203", [1, 2, 3, 5]),
    ("192.168.1.254", "0011223344FF", [7, 20, 21, 22]),
)


def filter_index(server_ip, mac):
    macs = [str(int(mac[i:i + 2], 16)) for i in range(0, 12, 2)]
    return ".".join([server_ip] + macs)


def screening_lines(model):
    every_port = range(1, model.ports + 1)
    lines = [
        "# DHCP server screening: %d ports, screening enabled on ports %s;"
        % (model.ports, port_list(SCREENED_PORTS)),
        "# trap/log state disabled, log suppress duration 1 minute.",
        "# Port-index column.",
    ]
    lines += ["%s.1.%d integer %d" % (PORT_ENTRY, port, port) for port in every_port]
    lines.append("# Screening state column.")
    lines += ["%s.2.%d integer %d" % (PORT_ENTRY, port, ENABLED if port in SCREENED_PORTS else DISABLED)
              for port in every_port]
    lines += [
        "# Log suppress duration, trap/log state.",
        "%s integer %d" % (SUPPRESS_DURATION, ONE_MINUTE),
        "%s integer %d" % (TRAP_LOG_STATE, DISABLED),
        "# DHCP offer filter: %s."
        % "; ".join("%s %s ports %s" % (ip, mac, port_list(ports)) for ip, mac, ports in FILTERS),
    ]
    lines += row_table_lines(FILTER_ENTRY, (1, 2), 4,
                             {1: zero_default("ipaddress"), 2: zero_default("octets", MAC_BYTES),
                              3: zero_default("octets", PORT_MAP_BYTES)})
    for column, render in (
        (1, lambda ip, mac, ports: "ipaddress " + ip),
        (2, lambda ip, mac, ports: "octets " + mac),
        (3, lambda ip, mac, ports: "octets " + bitmap(ports, PORT_MAP_BYTES)),
        (4, lambda ip, mac, ports: "integer %d" % ROW_ACTIVE),
    ):
        lines += ["%s.%d.%s %s" % (FILTER_ENTRY, column, filter_index(ip, mac), render(ip, mac, ports))
                  for ip, mac, ports in FILTERS]
    return lines


def fixture_sections():
    return {model.model: screening_lines(model) for model in MODELS}


def save_oids():
    return {model.model: [SAVE_CONFIG] for model in MODELS}
