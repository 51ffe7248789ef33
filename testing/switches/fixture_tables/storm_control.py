"""Broadcast storm control: the storm control table, one row per port, index =
the port number, with the port column and the settings columns (all INTEGER:
flags 1 off / 2 on, action 1 shutdown / 2 drop, threshold in Kbps, count down
in minutes, interval in seconds, shutdown forever 1 yes / 2 no), and the storm
trap setting (1 none, 2 storm occurred, 3 storm cleared, 4 both)."""

from dataclasses import dataclass

from fixture_tables.common import ENTERPRISE, SAVE_CONFIG, SAVE_CONFIG_WIDE

STORM_ENTRY = ENTERPRISE + ".12.25.3.1.1"
TRAP_SETTING = ENTERPRISE + ".12.25.1.2.0"
TRAP_STORM_CLEARED = 3

OFF, ON = 1, 2
SHUTDOWN, DROP = 1, 2
FOREVER_YES, FOREVER_NO = 1, 2


@dataclass(frozen=True)
class StormModel:
    model: str
    ports: int
    threshold_column: int  # 2, or 10 on the models that keep it there
    shutdown_forever: bool  # whether the table has the shutdown-forever column (9)
    threshold_low: int  # the lowest threshold the model takes
    threshold_usual: int  # the threshold of most ports
    save_oid: str


MODELS = (
    StormModel("KVN4420-10", 28, 2, True, 512, 131072, SAVE_CONFIG),
    StormModel("KVN4520", 28, 2, True, 0, 64000, SAVE_CONFIG),
    StormModel("KVN4620", 52, 2, True, 0, 64000, SAVE_CONFIG_WIDE),
    StormModel("KRT4110", 28, 2, False, 64, 100000, SAVE_CONFIG),
    StormModel("KRT4210", 28, 10, True, 512, 131072, SAVE_CONFIG),
    StormModel("KRT4310", 28, 10, True, 0, 64000, SAVE_CONFIG),
    StormModel("KRT4220", 52, 2, True, 512, 131072, SAVE_CONFIG),
)

# Columns: (number, name).
BROADCAST, MULTICAST, UNKNOWN_UNICAST, ACTION, COUNT_DOWN, INTERVAL, FOREVER = 3, 4, 5, 6, 7, 8, 9


def port_settings(model, port):
    """{column: value} of one port: most ports control broadcast and drop; a few differ."""
    settings = {BROADCAST: ON, MULTICAST: OFF, UNKNOWN_UNICAST: OFF, ACTION: DROP,
                model.threshold_column: model.threshold_usual, COUNT_DOWN: 0, INTERVAL: 5,
                FOREVER: FOREVER_NO}
    if port == 2:  # every type, shut down for good at the lowest threshold
        settings.update({MULTICAST: ON, UNKNOWN_UNICAST: ON, ACTION: SHUTDOWN,
                         model.threshold_column: model.threshold_low, COUNT_DOWN: 10,
                         INTERVAL: 20, FOREVER: FOREVER_YES})
    elif port == 5:  # nothing controlled
        settings.update({BROADCAST: OFF, COUNT_DOWN: 5, INTERVAL: 30})
    elif port == model.ports:  # the uplink: multicast and unknown unicast, shut down
        settings.update({BROADCAST: OFF, MULTICAST: ON, UNKNOWN_UNICAST: ON, ACTION: SHUTDOWN,
                         COUNT_DOWN: 30, INTERVAL: 15})
    return settings


def storm_lines(model):
    columns = [1, model.threshold_column, BROADCAST, MULTICAST, UNKNOWN_UNICAST, ACTION,
               COUNT_DOWN, INTERVAL] + ([FOREVER] if model.shutdown_forever else [])
    lines = [
        "# Storm control: %d ports; threshold in column %d%s;"
        % (model.ports, model.threshold_column,
           "" if model.shutdown_forever else ", no shutdown-forever column"),
        "# every port controls broadcast and drops, except port 2 (all types, shutdown"
        " forever), port 5 (none) and port %d (multicast and unknown unicast, shutdown)."
        % model.ports,
    ]
    for column in sorted(columns):
        lines.append("# Column %d." % column)
        for port in range(1, model.ports + 1):
            value = port if column == 1 else port_settings(model, port)[column]
            lines.append("%s.%d.%d integer %d" % (STORM_ENTRY, column, port, value))
    lines += ["# Storm trap setting: storm cleared.",
              "%s integer %d" % (TRAP_SETTING, TRAP_STORM_CLEARED)]
    return lines


def fixture_sections():
    return {model.model: storm_lines(model) for model in MODELS}


def save_oids():
    return {model.model: [model.save_oid] for model in MODELS}
