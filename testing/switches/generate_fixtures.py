#!/usr/bin/env python3
"""Writes the simulated switches' fixture files, fixtures/<MODEL>.oids.

    generate_fixtures.py [OUTPUT_DIRECTORY]    (default: fixtures/ beside this script)

One file per switch model. Each file holds a few identity scalars and, per
feature, the tables such a switch serves; later features add their sections
here. The files are checked in; run this again after changing the tables below.

Traffic segmentation: one row per source port, index = the port number, with
the source-port column (INTEGER, the port) and the forwarding-port column
(OCTET STRING bitmap; port 1 is the most significant bit of the first byte),
plus the save-configuration scalar (INTEGER 0, writable).
"""

import os
import sys
from dataclasses import dataclass

ENTERPRISE = "1.3.6.1.4.1.171"
SYS_DESCR = "1.3.6.1.2.1.1.1.0"
SYS_NAME = "1.3.6.1.2.1.1.5.0"
SAVE_CONFIG = ENTERPRISE + ".12.1.2.6.0"
SAVE_CONFIG_WIDE = ENTERPRISE + ".12.1.2.18.4.0"
BITS_PER_BYTE = 8


@dataclass(frozen=True)
class SegmentationModel:
    model: str
    table_entry: str  # the table's entry OID; column 1 source port, column 2 forwarding ports
    ports: int
    bitmap_bytes: int  # width of the forwarding-port value as the switch gives it
    save_oid: str


MODELS = (
    SegmentationModel("KVN4420-10", ENTERPRISE + ".11.101.1.2.14.1.1", 28, 4, SAVE_CONFIG),
    SegmentationModel("KVN4520", ENTERPRISE + ".11.70.1.2.14.1.1", 28, 96, SAVE_CONFIG),
    SegmentationModel("KVN4620", ENTERPRISE + ".11.70.5.2.14.1.1", 52, 8, SAVE_CONFIG_WIDE),
    SegmentationModel("KRT4110", ENTERPRISE + ".11.63.6.2.12.1.1", 28, 8, SAVE_CONFIG),
    SegmentationModel("KRT4210", ENTERPRISE + ".11.64.1.2.13.1.1", 28, 4, SAVE_CONFIG),
    SegmentationModel("KRT4310", ENTERPRISE + ".11.69.1.2.13.1.1", 28, 4, SAVE_CONFIG),
    SegmentationModel("KRT4220", ENTERPRISE + ".11.105.1.2.14.1.1", 52, 8, SAVE_CONFIG),
)


def varied_rows(ports):
    """Source ports whose forwarding set is not every port, so rows can be told apart."""
    return {
        2: list(range(1, 9)),  # the first eight ports
        5: [1, 5, ports],  # itself, the first port and the uplink
        ports: [ports - 1, ports],  # the last two ports only
    }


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
    value = bytearray(width)
    for port in ports:
        value[(port - 1) // BITS_PER_BYTE] |= 0x80 >> ((port - 1) % BITS_PER_BYTE)
    return value.hex().upper()


def segmentation_lines(model):
    every_port = list(range(1, model.ports + 1))
    varied = varied_rows(model.ports)
    described = ", ".join("port %d -> %s" % (port, port_list(forwards))
                          for port, forwards in sorted(varied.items()))
    lines = [
        "# Traffic segmentation: %d source ports, %d-byte forwarding bitmaps;"
        % (model.ports, model.bitmap_bytes),
        "# every port forwards to every port except %s." % described,
        "# Source-port column.",
    ]
    lines += ["%s.1.%d integer %d" % (model.table_entry, port, port) for port in every_port]
    lines.append("# Forwarding-port column.")
    lines += [
        "%s.2.%d octets %s"
        % (model.table_entry, port, bitmap(varied.get(port, every_port), model.bitmap_bytes))
        for port in every_port
    ]
    lines += ["# Save configuration (written to save).", "%s integer 0" % model.save_oid]
    return lines


def fixture_text(model):
    lines = [
        "# Simulated %s switch. Written by testing/switches/generate_fixtures.py;" % model.model,
        "# change that script, not this file.",
        "",
        "# Identity.",
        "%s string %s Managed Switch" % (SYS_DESCR, model.model),
        "%s string %s" % (SYS_NAME, model.model.lower() + "-sim"),
        "",
    ]
    lines += segmentation_lines(model)
    return "\n".join(lines) + "\n"


def main(arguments):
    directory = arguments[0] if arguments else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "fixtures")
    os.makedirs(directory, exist_ok=True)
    for model in MODELS:
        with open(os.path.join(directory, model.model + ".oids"), "w", encoding="utf-8") as out:
            out.write(fixture_text(model))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
