#!/usr/bin/python3
"""Reads the program's accessibility tree through AT-SPI, as a screen reader does.

  atspi_tree.py dump APP          one line per object of APP's windows:
                                  role<TAB>name<TAB>description<TAB>states<TAB>x,y,w,h<TAB>window
  atspi_tree.py listen SECONDS EVENT...
                                  prints each AT-SPI event of those kinds (e.g.
                                  object:state-changed:selected) for SECONDS, one a line:
                                  type<TAB>detail1<TAB>role<TAB>name; "listening" once ready.
Exits 3 when APP is not (yet) on the accessibility bus.
"""
import sys

import pyatspi
from gi.repository import GLib


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def states(obj):
    s = obj.getState()
    return ",".join(sorted(pyatspi.stateToString(st) for st in s.getStates()))


def extents(obj):
    try:
        e = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return "%d,%d,%d,%d" % (e.x, e.y, e.width, e.height)
    except NotImplementedError:
        return ""


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", "\\n")


def walk(obj, window, out, depth=0):
    if obj is None or depth > 40:
        return
    role = obj.getRoleName()
    out.append("\t".join([role, clean(obj.name), clean(obj.description), states(obj), extents(obj), window]))
    for child in obj:
        walk(child, window, out, depth + 1)


def dump(app_name):
    app = find_app(app_name)
    if app is None:
        return 3
    out = []
    for window in app:
        if window is not None:
            walk(window, clean(window.name), out)
    print("\n".join(out))
    return 0


def listen(seconds, kinds):
    loop = GLib.MainLoop()

    def heard(event):
        src = event.source
        print("\t".join([event.type, str(event.detail1), src.getRoleName() if src else "",
                         clean(src.name) if src else ""]), flush=True)

    for kind in kinds:
        pyatspi.Registry.registerEventListener(heard, kind)
    GLib.timeout_add(int(float(seconds) * 1000), loop.quit)
    GLib.idle_add(lambda: print("listening", flush=True) and False)
    loop.run()
    return 0


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "dump":
        sys.exit(dump(sys.argv[2]))
    if len(sys.argv) >= 4 and sys.argv[1] == "listen":
        sys.exit(listen(sys.argv[2], sys.argv[3:]))
    sys.exit(__doc__)
