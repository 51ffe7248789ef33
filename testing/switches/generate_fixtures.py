#!/usr/bin/env python3
"""Writes the simulated switches' fixture files, fixtures/<MODEL>.oids.

    generate_fixtures.py [OUTPUT_DIRECTORY]    (default: fixtures/ beside this script)

One file per switch model: a few identity scalars, then the section of every
feature module in fixture_tables/ that covers the model (modules in name
order), then the save-configuration scalars those features write (INTEGER 0,
writable), each once. The files are checked in; run this again after
changing a table.
"""

import importlib
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fixture_tables  # noqa: E402  (found through the path above)

SYS_DESCR = "1.3.6.1.2.1.1.1.0"
SYS_NAME = "1.3.6.1.2.1.1.5.0"
SHARED_MODULES = ("common",)


class TableError(Exception):
    pass


def feature_modules():
    names = sorted(info.name for info in pkgutil.iter_modules(fixture_tables.__path__)
                   if info.name not in SHARED_MODULES)
    return [(name, importlib.import_module("fixture_tables." + name)) for name in names]


def object_oid(line):
    """The OID of an object line, or None for a comment or blank line."""
    text = line.strip()
    return None if not text or text.startswith("#") else text.split()[0]


def model_files():
    """{model: [line, ...]} over every feature."""
    sections, saves = {}, {}
    for name, module in feature_modules():
        for model, lines in module.fixture_sections().items():
            sections.setdefault(model, []).append((name, lines))
        if hasattr(module, "save_oids"):
            for model, oids in module.save_oids().items():
                saves.setdefault(model, set()).update(oids)
    files = {}
    for model in sorted(set(sections) | set(saves)):
        lines = [
            "# Simulated %s switch. Written by testing/switches/generate_fixtures.py;" % model,
            "# change that script or fixture_tables/, not this file.",
            "",
            "# Identity.",
            "%s string %s Managed Switch" % (SYS_DESCR, model),
            "%s string %s" % (SYS_NAME, model.lower() + "-sim"),
        ]
        seen = {}  # oid -> (feature, line)
        for name, feature_lines in sections.get(model, []):
            lines.append("")
            for line in feature_lines:
                oid = object_oid(line)
                if oid is None:
                    lines.append(line)
                    continue
                if oid in seen:
                    if seen[oid][1] != line:
                        raise TableError("%s: %s is %r in %s and %r in %s"
                                         % (model, oid, seen[oid][1], seen[oid][0], line, name))
                    lines.append("# (%s: given above)" % oid)
                    continue
                seen[oid] = (name, line)
                lines.append(line)
        model_saves = sorted(saves.get(model, ()))
        if model_saves:
            lines += ["", "# Save configuration (written to save)."]
            lines += ["%s integer 0" % oid for oid in model_saves]
        files[model] = lines
    return files


def main(arguments):
    directory = arguments[0] if arguments else os.path.join(HERE, "fixtures")
    os.makedirs(directory, exist_ok=True)
    try:
        files = model_files()
    except TableError as error:
        sys.stderr.write("generate_fixtures: %s\n" % error)
        return 1
    for model, lines in files.items():
        with open(os.path.join(directory, model + ".oids"), "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
