"""Traffic segmentation: one row per source port, index = the port number, with
the source-port column (INTEGER, the port) and the forwarding-port column
(OCTET STRING bitmap; port 1 is the most significant bit of the first byte)."""

from dataclasses import dataclass

from fixture_tables.common import ENTERPRISE, SAVE_CONFIG, SAVE_CONFIG_WIDE, bitmap, port_list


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
    return lines


def fixture_sections():
    return {model.model: segmentation_lines(model) for model in MODELS}


def save_oids():
    return {model.model: [model.save_oid] for model in MODELS}
