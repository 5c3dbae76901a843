#!/usr/bin/python3
"""Starts Orca as /usr/bin/orca starts it, with all its debug output in the file given, but
without its look for other Orcas: that look (pgrep -x orca) spans every session of the user on
the machine, so beside another play's Orca it would refuse to start, and with --replace it
would kill the other.
usage: orca_private.py <debug file>"""

import sys

import gi
from orca import debug

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402

# The display, opened as the launcher opens it to see that it runs in a graphical desktop.
if Gdk.Display.get_default() is None:
    sys.exit("Orca needs a display")

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
# Line by line, so that the play reads each line as it is said.
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402 (after the debug settings, which it reads as it loads)

manager = orca.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
