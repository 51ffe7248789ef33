"""Guest VLAN: three scalars below ENTERPRISE.12.30.1 -- the guest VLAN's name
(.1.0, text), its member ports (.2.0, OCTET STRING bitmap; port 1 is the most
significant bit of the first byte) and its state (.3.0, INTEGER) -- and the
VLAN static name table the page offers names from."""

from dataclasses import dataclass

from fixture_tables.common import (ENTERPRISE, SAVE_CONFIG, SAVE_CONFIG_WIDE, VLANS, bitmap,
                                   port_list, vlan_name_lines)

GUEST_VLAN = ENTERPRISE + ".12.30.1"
GUEST_VLAN_NAME = GUEST_VLAN + ".1.0"
GUEST_VLAN_PORTS = GUEST_VLAN + ".2.0"
GUEST_VLAN_STATE = GUEST_VLAN + ".3.0"
GUEST_NAME = VLANS[20]
GUEST_STATE = 1


@dataclass(frozen=True)
class GuestVlanModel:
    model: str
    ports: int
    bitmap_bytes: int  # width of the member-port value as the switch gives it
    save_oid: str
    # Members above the port count: ports the switch's bitmap holds beyond
    # the 4 bytes the page makes for the model, which a page must keep.
    members_beyond: tuple = ()


MODELS = (
    GuestVlanModel("KVN4420-10", 10, 4, SAVE_CONFIG),
    GuestVlanModel("KVN4620", 50, 96, SAVE_CONFIG_WIDE),
    GuestVlanModel("KRT4210", 26, 4, SAVE_CONFIG),
    GuestVlanModel("KRT4310", 28, 4, SAVE_CONFIG),
    GuestVlanModel("KRT4220", 28, 8, SAVE_CONFIG, members_beyond=(33,)),
)


def guest_ports(model):
    """A few ports, a run among them, the last port of the switch and any
    member beyond it."""
    return [1, 2, 3, 5, model.ports, *model.members_beyond]


def guest_vlan_lines(model):
    members = guest_ports(model)
    lines = [
        "# Guest VLAN %r on ports %s (%d-byte bitmap), state %d."
        % (GUEST_NAME, port_list(members), model.bitmap_bytes, GUEST_STATE),
        "%s string %s" % (GUEST_VLAN_NAME, GUEST_NAME),
        "%s octets %s" % (GUEST_VLAN_PORTS, bitmap(members, model.bitmap_bytes)),
        "%s integer %d" % (GUEST_VLAN_STATE, GUEST_STATE),
    ]
    return lines + vlan_name_lines()


def fixture_sections():
    return {model.model: guest_vlan_lines(model) for model in MODELS}


def save_oids():
    return {model.model: [model.save_oid] for model in MODELS}
