#!/usr/bin/env python3
"""Stamps for bench/startup.sh on X11: one line per event, as it arrives, with the real-time
clock's seconds (bash's $EPOCHREALTIME reads the same clock):
  map <seconds>     a window was mapped on the screen (MapNotify of a child of the root)
  paint <seconds>   something was drawn on the screen (DAMAGE of the root window)
The root's damage takes in the drawing into every window on it, so a program's first picture
on the screen shows as the first paint after its start, whether it comes before or after its
window is mapped. The server draws nothing itself: the bench runs no window manager, and Qt's
windows have no background for the server to fill."""
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
damage = ctypes.CDLL("libXdamage.so.1")

x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
damage.XDamageCreate.restype = ctypes.c_ulong
damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19
DAMAGE_NOTIFY = 0  # added to the extension's first event number
REPORT_RAW_RECTANGLES = 0  # an event for every drawing, nothing to acknowledge


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


display = x11.XOpenDisplay(None)
if not display:
    sys.exit("paints.py: cannot open the display")
event_base, error_base = ctypes.c_int(), ctypes.c_int()
if not damage.XDamageQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
    sys.exit("paints.py: the X server has no DAMAGE extension")
root = x11.XDefaultRootWindow(display)
x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
damage.XDamageCreate(display, root, REPORT_RAW_RECTANGLES)
x11.XFlush(display)
print("ready", flush=True)

event = XEvent()
while True:
    x11.XNextEvent(display, ctypes.byref(event))
    now = time.time()
    if event.type == MAP_NOTIFY:
        print(f"map {now:.6f}", flush=True)
    elif event.type == event_base.value + DAMAGE_NOTIFY:
        print(f"paint {now:.6f}", flush=True)
