"""Port security: the port security table (one row per port, index = the port
number; columns .1 port index, .2 maximum learning, .3 lock address mode, .4
admin state, all INTEGER), the trap/log state scalar (2 enabled, 3 disabled)
and the IP-MAC-port binding port table (.1 port index, .2 binding state: 2 and
4 enable binding, 3 disables it)."""

from dataclasses import dataclass

from fixture_tables.common import ENTERPRISE, SAVE_CONFIG, SAVE_CONFIG_WIDE

# The binding port table most models share.
STANDARD_BINDING = ENTERPRISE + ".12.23.3.2.1"

ADMIN_ENABLED, ADMIN_DISABLED, ADMIN_OTHER = 2, 3, 1
LOCK_OTHER, LOCK_PERMANENT, LOCK_ON_TIMEOUT, LOCK_ON_RESET = 1, 2, 3, 4
BINDING_STRICT, BINDING_DISABLED, BINDING_LOOSE = 2, 3, 4
TRAP_LOG_ENABLED = 2


@dataclass(frozen=True)
class SecurityModel:
    model: str
    security_entry: str  # the port security table's entry OID
    trap_log: str  # the trap/log state scalar
    binding_entry: str  # the binding port table's entry OID
    ports: int
    save_oid: str


MODELS = (
    SecurityModel("KVN4420-10", ENTERPRISE + ".11.101.1.2.7.1.1",
                  ENTERPRISE + ".11.101.1.2.7.3.0", STANDARD_BINDING, 28, SAVE_CONFIG),
    SecurityModel("KVN4520", ENTERPRISE + ".11.70.1.2.7.1.1",
                  ENTERPRISE + ".11.70.1.2.7.3.0", STANDARD_BINDING, 28, SAVE_CONFIG),
    SecurityModel("KVN4620", ENTERPRISE + ".11.70.5.2.7.1.1",
                  ENTERPRISE + ".11.70.5.2.7.3.0", STANDARD_BINDING, 52, SAVE_CONFIG_WIDE),
    SecurityModel("KRT4110", ENTERPRISE + ".11.63.6.2.15.1.1",
                  ENTERPRISE + ".11.63.6.2.15.2.0", STANDARD_BINDING, 28, SAVE_CONFIG),
    SecurityModel("KRT4210", ENTERPRISE + ".11.64.1.2.14.1.1",
                  ENTERPRISE + ".11.64.1.2.14.2.0", ENTERPRISE + ".11.64.1.2.7.1.1", 28,
                  SAVE_CONFIG),
    SecurityModel("KRT4310", ENTERPRISE + ".11.69.1.2.14.1.1",
                  ENTERPRISE + ".11.69.1.2.14.2.0", STANDARD_BINDING, 28, SAVE_CONFIG),
    SecurityModel("KRT4220", ENTERPRISE + ".11.105.1.2.7.1.1",
                  ENTERPRISE + ".11.105.1.2.7.3.0", STANDARD_BINDING, 52, SAVE_CONFIG),
)

# Ports whose settings differ from the rest, so rows can be told apart.
ADMIN_STATES = {2: ADMIN_ENABLED, 5: ADMIN_ENABLED, 7: ADMIN_OTHER}
MAX_LEARNING = {3: 10, 4: 0, 5: 16}
LOCK_MODES = {2: LOCK_PERMANENT, 3: LOCK_ON_TIMEOUT, 6: LOCK_OTHER}
BINDING_STATES = {4: BINDING_STRICT, 6: BINDING_LOOSE}
DEFAULT_MAX_LEARNING = 1


def column_lines(entry, column, ports, values, default, what):
    lines = ["# %s column." % what]
    lines += ["%s.%d.%d integer %d" % (entry, column, port, values.get(port, default))
              for port in ports]
    return lines


def security_lines(model):
    ports = range(1, model.ports + 1)
    lines = [
        "# Port security: %d ports, disabled, maximum learning %d, DeleteOnReset, except"
        % (model.ports, DEFAULT_MAX_LEARNING),
        "# ports %s (admin state), %s (maximum learning), %s (lock mode)."
        % (sorted(ADMIN_STATES), sorted(MAX_LEARNING), sorted(LOCK_MODES)),
        "# Port index column.",
    ]
    lines += ["%s.1.%d integer %d" % (model.security_entry, port, port) for port in ports]
    lines += column_lines(model.security_entry, 2, ports, MAX_LEARNING, DEFAULT_MAX_LEARNING,
                          "Maximum learning")
    lines += column_lines(model.security_entry, 3, ports, LOCK_MODES, LOCK_ON_RESET,
                          "Lock address mode")
    lines += column_lines(model.security_entry, 4, ports, ADMIN_STATES, ADMIN_DISABLED,
                          "Admin state")
    lines += ["# Port security trap/log state.",
              "%s integer %d" % (model.trap_log, TRAP_LOG_ENABLED)]
    lines += ["# IP-MAC-port binding port table: binding enabled on ports %s."
              % sorted(BINDING_STATES),
              "# Binding port index column."]
    lines += ["%s.1.%d integer %d" % (model.binding_entry, port, port) for port in ports]
    lines += column_lines(model.binding_entry, 2, ports, BINDING_STATES, BINDING_DISABLED,
                          "Binding state")
    return lines


def fixture_sections():
    return {model.model: security_lines(model) for model in MODELS}


def save_oids():
    return {model.model: [model.save_oid] for model in MODELS}
