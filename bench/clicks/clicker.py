#!/usr/bin/env python3
"""Clicks for bench/click-cpu.sh: reads "x y" lines and clicks the left button there at once,
through the XTEST extension of $DISPLAY. One process for all clicks: starting xdotool for each
takes 100 to 300 ms on a busy machine, and its script mode falls behind at 20 clicks a second."""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
xtest = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("clicker.py: cannot open the display")
for line in sys.stdin:
    x, y = (int(word) for word in line.split())
    xtest.XTestFakeMotionEvent(display, -1, x, y, 0)
    xtest.XTestFakeButtonEvent(display, 1, True, 0)
    xtest.XTestFakeButtonEvent(display, 1, False, 0)
    x11.XFlush(display)
