"""One module per feature: the objects a simulated switch of each model serves for it.

Every module here (but common) defines

    def fixture_sections():
        return {model: [line, ...], ...}

the fixture lines (comments included) of that feature for each model it
covers, and may define

    def save_oids():
        return {model: [oid, ...], ...}

the save-configuration scalars its pages write; generate_fixtures.py writes
each of those once per model. An OID may appear in two features only with the
same line (two pages that read one table).
"""
