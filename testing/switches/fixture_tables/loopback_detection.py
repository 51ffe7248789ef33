"""Loopback detection: global scalars (state, interval, recover time and, on most
models, mode) and one row per port, index = the port number, with the port-index
column (INTEGER, the port), the detection-state column (1 enabled, 2 disabled)
and the loop-status column (1 normal, 2 loop, 3 error; other codes show "None")."""

from dataclasses import dataclass

from fixture_tables.common import ENTERPRISE, SAVE_CONFIG


@dataclass(frozen=True)
class LoopbackModel:
    model: str
    global_group: str  # .1.0 state, .2.0 interval, .3.0 recover time, .4.0 mode
    port_entry: str  # column 1 port index, 2 detection state, 4 loop status
    has_mode: bool
    ports: int


def private(prefix, has_mode, ports):
    """A model that keeps the objects below its own prefix P: globals in P.1, ports in P.2.1.1."""
    return ENTERPRISE + prefix + ".1", ENTERPRISE + prefix + ".2.1.1", has_mode, ports


MODELS = (
    LoopbackModel("KVN4420-10", *private(".11.101.1.2.18", True, 28)),
    LoopbackModel("KVN4520", *private(".11.70.1.2.18", True, 28)),
    LoopbackModel("KVN4530", *private(".11.70.2.2.18", True, 52)),
    LoopbackModel("KVN4520P", *private(".11.70.7.2.18", True, 28)),
    LoopbackModel("KVN4540", *private(".11.70.3.2.18", True, 52)),
    LoopbackModel("KRT4110", *private(".11.63.6.2.21", False, 28)),
    LoopbackModel("KRT4110P", *private(".11.63.7.2.21", False, 28)),
    LoopbackModel("KRT4120", *private(".11.63.8.2.21", False, 52)),
    LoopbackModel("KRT4120P", *private(".11.63.9.2.21", False, 52)),
    LoopbackModel("KRT4210", *private(".11.64.1.2.12", True, 28)),
    LoopbackModel("KRT4220", *private(".11.105.1.2.18", True, 52)),
    LoopbackModel("KRT4310", ENTERPRISE + ".12.41.1", ENTERPRISE + ".12.41.3.1.1", True, 28),
)

ENABLED, DISABLED = 1, 2
ENABLED_PORTS = range(1, 9)
# Ports whose loop status is not "normal" (1): a loop, an error, an unknown code.
LOOP_STATUS = {3: 2, 4: 3, 5: 4}
GLOBAL_STATE = ENABLED
INTERVAL = 10
RECOVER_TIME = 60
MODE_PORT_BASED = 2


def loopback_lines(model):
    every_port = range(1, model.ports + 1)
    lines = [
        "# Loopback detection: enabled, interval %d, recover time %d%s;"
        % (INTERVAL, RECOVER_TIME, ", port based" if model.has_mode else " (no mode object)"),
        "# %d ports, detection on ports 1-8; port 3 in a loop, port 4 in error, port 5 unknown."
        % model.ports,
        "%s.1.0 integer %d" % (model.global_group, GLOBAL_STATE),
        "%s.2.0 integer %d" % (model.global_group, INTERVAL),
        "%s.3.0 integer %d" % (model.global_group, RECOVER_TIME),
    ]
    if model.has_mode:
        lines.append("%s.4.0 integer %d" % (model.global_group, MODE_PORT_BASED))
    lines.append("# Port-index column.")
    lines += ["%s.1.%d integer %d" % (model.port_entry, port, port) for port in every_port]
    lines.append("# Detection-state column.")
    lines += ["%s.2.%d integer %d" % (model.port_entry, port,
                                     ENABLED if port in ENABLED_PORTS else DISABLED)
              for port in every_port]
    lines.append("# Loop-status column.")
    lines += ["%s.4.%d integer %d" % (model.port_entry, port, LOOP_STATUS.get(port, 1))
              for port in every_port]
    return lines


def fixture_sections():
    return {model.model: loopback_lines(model) for model in MODELS}


def save_oids():
    return {model.model: [SAVE_CONFIG] for model in MODELS}
