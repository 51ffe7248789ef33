"""IP-MAC-port binding, port page: the zero-IP column (.3) of the binding port
table of every model the binding wizard's port page serves. The table's port
(.1) and binding state (.2) columns are the port security module's, which
reads the same table; this module extends it with the column only the binding
wizard reads (KVN4520 has none)."""

from fixture_tables import port_security

# Models without a zero-IP column.
NO_ZERO_IP = {"KVN4520"}
# The zero-IP values of most models (1 enabled, 2 disabled) and of KRT4210
# (2 enabled, 3 disabled).
ZERO_IP_VALUES = {"KRT4210": (2, 3)}
STANDARD_ZERO_IP_VALUES = (1, 2)
# Ports whose zero-IP setting is enabled.
ZERO_IP_ENABLED = {3, 4}
ZERO_IP_COLUMN = 3


def zero_ip_lines(model):
    enabled, disabled = ZERO_IP_VALUES.get(model.model, STANDARD_ZERO_IP_VALUES)
    values = {port: enabled for port in ZERO_IP_ENABLED}
    return port_security.column_lines(
        model.binding_entry, ZERO_IP_COLUMN, range(1, model.ports + 1), values, disabled,
        "IP-MAC-port binding zero-IP state (enabled %d on ports %s, else disabled %d)"
        % (enabled, sorted(ZERO_IP_ENABLED), disabled))


def fixture_sections():
    return {model.model: zero_ip_lines(model) for model in port_security.MODELS
            if model.model not in NO_ZERO_IP}
