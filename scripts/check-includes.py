#!/usr/bin/env python3
"""Checks that every #include of the tree keeps to the layering below.

    scripts/check-includes.py [repository root]     (default: this script's repository)

Prints one line per breach, "<file>:<line>: <include>: <why>", and exits 1
when there is any; prints nothing and exits 0 otherwise.

The layering (the one table the documentation quotes):

    folder      its shipped code may include      its tests may also include
    ----------  --------------------------------  --------------------------
    platform/   platform/                         testing/
    console/    console/ platform/                testing/
    framework/  framework/ platform/              testing/ console/
                console/plugin_interfaces.h
    features/   its own feature folder            testing/ console/
                framework/ platform/
    binding/    binding/ framework/ platform/     testing/ console/
    acl/        its inner row (below)             testing/ console/
                framework/ platform/
    radius/     radius/ platform/                 testing/
    testing/    (test code only) anything of ours
    bench/      (test code only) anything of ours
    resources/  (no code) resources/

acl/ has inner layers, one row per sub-folder in layer order: a sub-folder's
shipped code may include the acl/ folders its row names (never one below it
here) besides framework/ and platform/.

    acl/models/     acl/models/
    acl/staging/    acl/models/ acl/staging/
    acl/switch/     acl/models/ acl/staging/ acl/switch/
    acl/forms/      acl/models/ acl/staging/ acl/forms/
    acl/wizard/     acl/

The rows below acl/wizard/ know no window: their shipped code includes
nothing of platform/ui/ nor of the framework's pages and controls
(framework/device_page/, framework/feature_page/, framework/map_tree/,
framework/wizard/); the pages, their lists and their sorts are the
wizard's.

platform/ui/ has a lower layer, the window base: windows and their state,
messages and message maps, the front end seam, message boxes, fonts and the
types they use. Its files include of platform/ui/ only each other, so the
base names no control, list, tree, dialog or sheet (each control answers its
own kind) and nothing of qt/:

    platform/ui/ window base    basic_types.h color.h cursor_state.h ddx.h
                                dialog_ids.h front_end.* gdi.* geometry.h
                                message_box.* message_box_types.h
                                message_map.* notifications.h
                                resource_handle.* runtime_class.*
                                tree_items.h ui_thread.* window_messages.h
                                window_registry.cpp window_state.h
                                window_styles.h wnd.* wnd_attributes.cpp
                                wnd_messages.cpp
    (name.* is the header and its .cpp; ddx.cpp, which fills the controls,
    stands above the base)

The files of platform/ui/ itself (not of qt/ or testing/) include one another
without a loop, a header and its .cpp counted as one unit: a lower file that
needs a name of a higher one gets it from a header of its own level, so no
include runs back up. A breach names the way back round, unit by unit.

- Test code is every file below a folder named tests/, testing/ or fuzz/,
  and everything in testing/ and bench/. The rest is shipped.
- Shipped code never includes test code: no included path has a tests/,
  testing/ or fuzz/ folder in it.
- The libraries platform/ wraps are included by platform/ alone (and by test
  code): pugixml, net-snmp, SQLite, ODBC. Qt is included by platform/ (the Qt
  front end) and console/ (the desktop console) alone.
- The POSIX networking headers (<arpa/inet.h>, <netinet/*.h>, <net/*.h>,
  <sys/socket.h>, <sys/un.h>, <netdb.h>, <ifaddrs.h>) and those of the
  waits on sockets (<poll.h>, <sys/poll.h>, <sys/epoll.h>, <sys/select.h>)
  are included by platform/ alone (and by test code): sockets, address
  texts and name look-ups come from platform/net, and the waits for an
  answer from platform/net and the SNMP transport.
- A folder with C++ files that the table does not list is an error: a new
  top-level folder (or sub-folder of acl/) gets its row here first.
"""

import os
import re
import sys

# The rows of the table above: folder -> (shipped code may include, tests may also include).
# An entry ending in "/" is a folder prefix, otherwise one file. "<self>"
# stands for the file's own second-level folder (each feature is a plug-in of
# its own).
ANYTHING = None
LAYERS = {
    "platform": (["platform/"], ["testing/"]),
    "console": (["console/", "platform/"], ["testing/"]),
    "framework": (["framework/", "platform/", "console/plugin_interfaces.h"],
                  ["testing/", "console/"]),
    "features": (["<self>", "framework/", "platform/"], ["testing/", "console/"]),
    "binding": (["binding/", "framework/", "platform/"], ["testing/", "console/"]),
    "acl": (["framework/", "platform/"], ["testing/", "console/"]),
    "radius": (["radius/", "platform/"], ["testing/"]),
    "testing": (ANYTHING, ANYTHING),
    "bench": (ANYTHING, ANYTHING),
    "resources": (["resources/"], []),
}
# The inner rows of the table above: folder -> sub-folder -> what its code
# may include of the folder besides the folder's own row.
INNER = {
    "acl": {
        "models": ["acl/models/"],
        "staging": ["acl/models/", "acl/staging/"],
        "switch": ["acl/models/", "acl/staging/", "acl/switch/"],
        "forms": ["acl/models/", "acl/staging/", "acl/forms/"],
        "wizard": ["acl/"],
    },
}
# The inner rows that know no window, and what of framework/ and platform/
# they may therefore not include.
WINDOWLESS_ROWS = {"acl/models", "acl/staging", "acl/switch", "acl/forms"}
WINDOW_FOLDERS = ["platform/ui/", "framework/device_page/", "framework/feature_page/",
                  "framework/map_tree/", "framework/wizard/"]
# The closed lower layers of a folder without sub-folder rows: folder ->
# (layer, its files). A file of the layer includes of the folder only files of
# the layer.
CLOSED = {
    "platform/ui/": ("the window base", {
        "basic_types.h", "color.h", "cursor_state.h", "ddx.h", "dialog_ids.h", "front_end.h",
        "front_end.cpp", "gdi.h", "gdi.cpp", "geometry.h", "message_box.h", "message_box.cpp",
        "message_box_types.h", "message_map.h", "message_map.cpp", "notifications.h",
        "resource_handle.h", "resource_handle.cpp", "runtime_class.h", "runtime_class.cpp",
        "tree_items.h", "ui_thread.h", "ui_thread.cpp", "window_messages.h",
        "window_registry.cpp", "window_state.h", "window_styles.h", "wnd.h", "wnd.cpp",
        "wnd_attributes.cpp", "wnd_messages.cpp",
    }),
}
# Folders whose own files (not those of their sub-folders) include one another
# without a loop, a header and its .cpp counted as one unit (name.*).
NO_LOOPS = ("platform/ui/",)
TEST_FOLDERS = {"tests", "testing", "fuzz"}
TEST_ONLY_LAYERS = {"testing", "bench"}

# Libraries and system headers a platform piece wraps: include name pattern ->
# (library, layers that may include it).
WRAPPED = [
    (re.compile(r"pugixml\.hpp$"), "pugixml", {"platform"}),
    (re.compile(r"net-snmp/"), "net-snmp", {"platform"}),
    (re.compile(r"sqlite3\.h$"), "SQLite", {"platform"}),
    (re.compile(r"(sql|sqlext|sqltypes|sqlucode)\.h$"), "ODBC", {"platform"}),
    (re.compile(r"(Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*$)"), "Qt", {"platform", "console"}),
    (re.compile(r"^(arpa/inet\.h|netinet/[^/]+\.h|net/[^/]+\.h|sys/socket\.h|sys/un\.h|netdb\.h|"
                r"ifaddrs\.h|poll\.h|sys/poll\.h|sys/epoll\.h|sys/select\.h)$"), "POSIX networking",
     {"platform"}),
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def is_test_code(path):
    parts = path.split("/")
    return parts[0] in TEST_ONLY_LAYERS or any(p in TEST_FOLDERS for p in parts[:-1])


def resolve(root, path, quote, name):
    """The repository path an include names, or None for a header not of ours."""
    if quote == '"':
        local = os.path.normpath(os.path.join(os.path.dirname(path), name))
        if not local.startswith("..") and os.path.isfile(os.path.join(root, local)):
            return local
    if name.split("/")[0] in LAYERS:
        return os.path.normpath(name)
    return None


def allowed(entries, path, target):
    for entry in entries:
        if entry == "<self>":
            entry = "/".join(path.split("/")[:2]) + "/"
        if target == entry or (entry.endswith("/") and target.startswith(entry)):
            return True
    return False


def row_of(path):
    """The row that holds for `path`: its top-level folder, or for a folder
    with inner rows "folder/sub-folder"; None for a sub-folder of such a
    folder that has no row."""
    parts = path.split("/")
    if parts[0] not in INNER:
        return parts[0]
    if len(parts) > 2 and parts[1] in INNER[parts[0]]:
        return "%s/%s" % (parts[0], parts[1])
    return None


def closed_layer_breach(path, target):
    """Why `target` runs back up out of the closed layer `path` is in; None when it does not."""
    for folder, (layer, files) in CLOSED.items():
        if not path.startswith(folder) or path[len(folder):] not in files:
            continue
        if target.startswith(folder) and target[len(folder):] not in files:
            return "%s of %s includes of %s only itself" % (layer, folder, folder)
    return None


def breach(root, path, quote, name):
    layer = path.split("/")[0]
    row = row_of(path)
    test = is_test_code(path)
    shipped, test_extra = LAYERS[layer]
    if row != layer:
        shipped = INNER[layer][row.split("/")[1]] + shipped
    target = resolve(root, path, quote, name)
    if target is None:
        if test:
            return None
        for pattern, library, layers in WRAPPED:
            if pattern.search(name) and layer not in layers:
                return "%s is wrapped by platform/; %s/ goes through platform/" % (library, layer)
        return None
    if not test and is_test_code(target):
        return "shipped code includes test code"
    if shipped is ANYTHING:
        return None
    why = closed_layer_breach(path, target)
    if why:
        return why
    if not test and row in WINDOWLESS_ROWS and allowed(WINDOW_FOLDERS, path, target):
        return "%s/ knows no window: pages, controls and their sorts are acl/wizard/'s" % row
    permitted = shipped + (test_extra if test else [])
    if allowed(permitted, path, target):
        return None
    kind = "its tests" if test else "shipped code"
    return "%s/ (%s) may include only %s" % (row, kind, " ".join(permitted))


def own_file(path, folder):
    """Whether `path` lies in `folder` itself, not in a sub-folder of it."""
    return path.startswith(folder) and "/" not in path[len(folder):]


def unit_of(path):
    """A header and its .cpp as one unit: the path without its suffix, and ".*"."""
    return os.path.splitext(path)[0] + ".*"


def loops(includes):
    """Lines for the includes (path, line, shown, target) of a NO_LOOPS folder
    that close a loop of units: each names the way back from the target."""
    edges = {}
    for path, _, _, target in includes:
        if unit_of(path) != unit_of(target):
            edges.setdefault(unit_of(path), set()).add(unit_of(target))
    found = []
    for path, number, shown, target in includes:
        start, goal = unit_of(target), unit_of(path)
        if start == goal:
            continue
        came = {start: None}
        queue = [start]
        while queue and goal not in came:
            unit = queue.pop(0)
            for step in sorted(edges.get(unit, ())):
                if step not in came:
                    came[step] = unit
                    queue.append(step)
        if goal in came:
            way = [goal]
            while way[-1] != start:
                way.append(came[way[-1]])
            found.append("%s:%d: %s: runs back up inside %s: %s" % (
                path, number, shown, os.path.dirname(path) + "/",
                " -> ".join([goal] + way[::-1])))
    return found


def source_files(root):
    for top in sorted(os.listdir(root)):
        if top.startswith(".") or top.startswith("build") or not os.path.isdir(
                os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "__pycache__")
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    unknown = set()
    in_loop_folders = []
    for path in source_files(root):
        path = path.replace(os.sep, "/")
        layer = path.split("/")[0]
        if layer not in LAYERS:
            unknown.add(layer)
            continue
        if row_of(path) is None:
            unknown.add("/".join(path.split("/")[:2]) if path.count("/") > 1 else layer)
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quote, name = match.groups()
                why = breach(root, path, quote, name)
                shown = '"%s"' % name if quote == '"' else "<%s>" % name
                if why:
                    problems.append("%s:%d: %s: %s" % (path, number, shown, why))
                target = resolve(root, path, quote, name)
                if target and any(own_file(path, f) and own_file(target, f) for f in NO_LOOPS):
                    in_loop_folders.append((path, number, shown, target))
    problems += loops(in_loop_folders)
    for folder, (layer, files) in sorted(CLOSED.items()):
        for name in sorted(files):
            if not os.path.isfile(os.path.join(root, folder, name)):
                problems.append("%s%s: named in %s but not there" % (folder, name, layer))
    for layer in sorted(unknown):
        problems.append("%s/: a folder with C++ files that the layering table does not list" % layer)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
