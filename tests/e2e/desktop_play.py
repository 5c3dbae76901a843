#!/usr/bin/python3
"""Plays the running game on a headless GNOME Shell or KWin, natively on Wayland or through
XWayland: buttons pressed over the AT-SPI bus, and where every window is asked of the compositor
itself (a Wayland client cannot know where its windows are): GNOME Shell's Eval in its unsafe
mode, a KWin script that prints to KWin's log. Screenshots through the compositor's own D-Bus.

From a save one click before the first boss: the splash skipped, the save loaded (two message
boxes), the boss's question, the level-up dialog at 100, the interlude, the main window back with
the NIGHTMARE question, and the quit question answered Yes. Every window lies whole in the work
area; every dialog and message box lies in front of the main window, over it (GNOME natively:
where Mutter puts it, Mutter knowing the main window as its owner; see over()); on Wayland every
window carries the menu entry's name; the main window comes back where it was before the
interlude (GNOME natively: where Mutter puts it again).

usage: desktop_play.py <gnome|kwin> <wayland|xcb> <screenshot dir> <compositor log>
Prints a line "PLACE <window> <x> <y> <width> <height>" for every window it met and exits
non-zero on the first fault."""

import itertools
import json
import os
import subprocess
import sys
import tempfile
import time

from gi.repository import Gio, GLib

import atspi_reader as reader
from atspi_reader import button, press

desktop, platform, shots, compositor_log = sys.argv[1:5]
started = time.monotonic()
shot_count = 0
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
# The game's windows by their titles; the splash has none.
MAIN, QUESTION, LEVEL_UP, INTERLUDE, BOX = "Clickmonger!", "Messages", "Level Up!", "Form1", "Clickmonger"
SPLASH_SIZE = (395, 480)
# The waits give up after their seconds times this: the sanitizer runs' builds of the game are
# slower, and set more.
PATIENCE = float(os.environ.get("CLICKMONGER_E2E_PATIENCE", "1"))


def step(message):
    print("[%.1fs] %s" % (time.monotonic() - started, message), flush=True)


def fail(message):
    try:
        print("windows: %s" % (compositor.state(),), flush=True)
        shot("failure")
    finally:
        reader.fail(message)


class Gnome:
    """GNOME Shell: the windows from its own JavaScript, bottom to top as it stacks them."""

    WINDOWS = """(() => {
        const area = global.display.get_workspace_manager().get_active_workspace()
            .get_work_area_for_monitor(global.display.get_primary_monitor());
        const windows = global.get_window_actors().filter(a => a.visible && !a.meta_window.minimized)
            .map(a => { const w = a.meta_window, r = w.get_frame_rect();
                        const owner = w.get_transient_for();
                        return [w.get_title() || '', r.x, r.y, r.width, r.height,
                                owner ? owner.get_title() : null, w.get_wm_class()]; });
        return { area: [area.x, area.y, area.width, area.height], windows: windows };
    })()"""

    def eval(self, code):
        ok, answer = bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                                   GLib.Variant("(s)", (code,)), GLib.VariantType("(bs)"),
                                   Gio.DBusCallFlags.NONE, 5000, None).unpack()
        if not ok:
            reader.fail("GNOME Shell did not run %r: %s" % (code, answer))
        return json.loads(answer)

    def state(self):
        return self.eval(self.WINDOWS)

    def shot(self, path):
        bus.call_sync("org.gnome.Shell", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                      "Screenshot", GLib.Variant("(bbs)", (False, False, path)),
                      GLib.VariantType("(bs)"), Gio.DBusCallFlags.NONE, 10000, None)


class Kwin:
    """KWin: a script per question, whose print() lands in KWin's log with a mark of its own."""

    SCRIPT = """
        const area = workspace.clientArea(KWin.PlacementArea, workspace.activeScreen, workspace.currentDesktop);
        const windows = workspace.clientList()
            .filter(w => !w.minimized && !w.deleted && !w.desktopWindow && !w.dock)
            .sort((a, b) => a.stackingOrder - b.stackingOrder)
            .map(w => [w.caption, w.frameGeometry.x, w.frameGeometry.y, w.frameGeometry.width,
                       w.frameGeometry.height, w.transientFor ? w.transientFor.caption : null,
                       w.desktopFileName]);
        print("%s " + JSON.stringify({ area: [area.x, area.y, area.width, area.height], windows: windows }));
    """

    def __init__(self):
        self.asked = itertools.count()
        self.folder = tempfile.mkdtemp()

    def call(self, method, signature, args):
        return bus.call_sync("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", method,
                             GLib.Variant(signature, args), None, Gio.DBusCallFlags.NONE, 5000,
                             None).unpack()

    def state(self):
        mark = "CLICKMONGER-WINDOWS-%d" % next(self.asked)
        path = os.path.join(self.folder, mark + ".js")
        with open(path, "w") as script:
            script.write(self.SCRIPT % mark)
        self.call("loadScript", "(ss)", (path, mark))
        self.call("start", "()", ())
        deadline = time.monotonic() + 5
        try:
            while time.monotonic() < deadline:
                with open(compositor_log, errors="replace") as log:
                    for line in log:
                        if mark + " " in line:
                            return json.loads(line.split(mark + " ", 1)[1])
                time.sleep(0.05)
        finally:
            self.call("unloadScript", "(s)", (mark,))
        reader.fail("KWin's script %s printed nothing" % mark)

    def shot(self, path):
        read_end, write_end = os.pipe()
        fds = Gio.UnixFDList()
        fds.append(write_end)
        os.close(write_end)
        reply, _ = bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
            "CaptureActiveScreen", GLib.Variant("(a{sv}h)", ({}, 0)), GLib.VariantType("(a{sv})"),
            Gio.DBusCallFlags.NONE, 10000, fds, None)
        del fds  # its copy of the pipe closed: the read ends where KWin's copy does
        info = reply.unpack()[0]
        with os.fdopen(read_end, "rb") as pipe:
            data = pipe.read()
        width, height, stride = info["width"], info["height"], info["stride"]
        rows = b"".join(data[row * stride:row * stride + width * 4] for row in range(height))
        # QImage's 32-bit formats, little-endian: blue, green, red, alpha.
        subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "bgra:-",
                        "-alpha", "off", path], input=rows, check=True)


compositor = Gnome() if desktop == "gnome" else Kwin()


def windows():
    """The windows on screen, top first: (title, x, y, width, height, the title of the window the
    compositor knows as its owner, the application id it knows the window by)."""
    # GNOME Shell keeps a window of its own, a pixel large, off the screen.
    return [tuple(w) for w in reversed(compositor.state()["windows"]) if w[3] > 1]


def work_area():
    return compositor.state()["area"]


def shot(name, window=None):
    """A screenshot; with a window, taken again (for up to two seconds) until the window's
    rectangle in it is more than one colour: the compositor may know of a window a moment
    before it draws the window's first picture."""
    global shot_count
    shot_count += 1
    path = os.path.join(shots, "%02d-%s.png" % (shot_count, name))
    deadline = time.monotonic() + 2
    while True:
        compositor.shot(path)
        if window is None or time.monotonic() > deadline:
            return
        spread = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (*window[3:5], *window[1:3]),
                                 "-format", "%[fx:standard_deviation]", "info:"],
                                capture_output=True, text=True).stdout
        if float(spread or 0) > 0.01:
            return
        time.sleep(0.1)


def is_splash(w):
    return (w[3], w[4]) == SPLASH_SIZE and w[0] not in (MAIN, QUESTION, LEVEL_UP, INTERLUDE)


def find(title, shown=None):
    """The window of this title on screen (the splash's has none: None), or None."""
    for w in shown if shown is not None else windows():
        if is_splash(w) if title is None else w[0] == title and not is_splash(w):
            return w
    return None


def wait_for(title, seconds, gone=False):
    deadline = time.monotonic() + seconds * PATIENCE
    while time.monotonic() < deadline:
        w = find(title)
        if bool(w) != gone:
            return w
        time.sleep(0.05)
    fail("the %s is %s after %d s" % (title or "splash", "still on screen" if gone else "not on screen",
                                      seconds))


def place(name, w):
    print("PLACE %s %d %d %d %d" % (name, w[1], w[2], w[3], w[4]), flush=True)


def in_work_area(w):
    x, y, width, height = work_area()
    return x <= w[1] and y <= w[2] and w[1] + w[3] <= x + width and w[2] + w[4] <= y + height


def reachable(name, w):
    """The whole window lies in the work area: the player can see and reach all of it."""
    if not in_work_area(w):
        fail("the %s lies at %d,%d %dx%d, not whole in the work area %s" % (name, *w[1:5], work_area()))


def over(name, dialog_title, owner_title):
    """The dialog on screen in front of its owner, its centre on the owner: where the player
    looks; on Wayland the compositor knows the owner. Returns the dialog's rectangle.

    Mutter 43 centres a Wayland window over its owner only when the window is a dialog, which a
    client can say through GTK's own protocol alone (not Qt 6.4): there it places a dialog where
    it overlaps no other window, and the play checks that Mutter knows the owner, which keeps the
    dialog in front of it."""
    dialog = wait_for(dialog_title, 5)
    centred = not (desktop == "gnome" and platform == "wayland")
    # The compositor may place a window a moment after it maps it: the same place twice.
    deadline = time.monotonic() + 3 * PATIENCE
    last = None
    while True:
        time.sleep(0.1)
        shown = windows()
        dialog, owner = find(dialog_title, shown), find(owner_title, shown)
        if not owner:
            fail("the %s has no %s under it: %s" % (name, owner_title, shown))
        cx, cy = dialog[1] + dialog[3] / 2, dialog[2] + dialog[4] / 2
        inside = owner[1] < cx < owner[1] + owner[3] and owner[2] < cy < owner[2] + owner[4]
        known = platform != "wayland" or dialog[5] == owner_title
        if (inside or not centred) and known and shown.index(dialog) < shown.index(owner) and \
                in_work_area(dialog) and dialog == last:
            break
        if time.monotonic() > deadline:
            fail("the %s is not over the %s, whole in the work area %s: %s" % (name, owner_title, work_area(), shown))
        last = dialog
    place(name, dialog)
    reachable(name, dialog)
    return dialog


def known_by_the_menu_entry():
    """On Wayland every window of the game carries the menu entry's name as its application id:
    the compositor shows the icon the entry names. (An X11 window carries the icon itself.)"""
    if platform != "wayland":
        return
    for w in windows():
        if w[6] != "clickmonger":
            fail("the window %r is known by %r, not by the menu entry clickmonger" % (w[0], w[6]))


def answer_box(expected, choice, name):
    box = reader.window(BOX, 5 * PATIENCE)
    texts = labels_of(box)
    if expected not in texts:
        fail("the message box says %r, not %r" % (texts, expected))
    at = over(name, BOX, MAIN)
    known_by_the_menu_entry()
    shot(name, at)
    press(button(box, choice))
    # The next box may follow at once, under the same title.
    deadline = time.monotonic() + 3 * PATIENCE
    while box_says(expected):
        if time.monotonic() > deadline:
            fail("the message box %r is still there after %s" % (expected, choice))
        time.sleep(0.05)


def box_says(expected):
    """Whether a message box with this text is there; one that goes while it is read is not."""
    try:
        return any(expected in labels_of(win) for win in reader.game() or []
                   if win is not None and win.name == BOX)
    except GLib.Error:
        return False


def labels_of(win):
    return [text for role, text, _, _ in reader.controls(win) if role == "label"]


def skip_the_splash():
    skip = reader.skip_button(30)
    # XWayland may start only when the game first connects to it.
    splash = wait_for(None, 15)
    place("splash", splash)
    reachable("splash", splash)
    shot("splash", splash)
    press(skip)
    main = wait_for(MAIN, 5)
    wait_for(None, 3, gone=True)
    place("main", main)
    reachable("main window", main)
    shot("main-window", main)
    return reader.window(MAIN, 5 * PATIENCE), main


def answer_question(expected_start, name, choice="Yes"):
    at = over(name, QUESTION, MAIN)
    dialog = reader.window(QUESTION, 5 * PATIENCE)
    labels = labels_of(dialog)
    if not any(text.startswith(expected_start) for text in labels):
        fail("the %s says %r" % (name, labels))
    shot(name, at)
    press(button(dialog, choice))
    return dialog


def main():
    main_window, main_at = skip_the_splash()
    step("splash skipped; main window at %d,%d" % main_at[1:3])

    press(button(main_window, "load"))
    answer_box("Abandon the current game?", "Yes", "load-question")
    answer_box("Game Loaded!", "OK", "load-notice")
    step("loaded the save one click before the boss")

    press(button(main_window, "Click here"))
    dialog = answer_question("", "boss-question")
    time.sleep(0.3)
    press(button(dialog, "OK"))
    wait_for(QUESTION, 3, gone=True)
    shot("level-100", over("level-up", LEVEL_UP, MAIN))
    step("boss beaten; the level-up dialog in front of the main window")

    press(button(reader.window(LEVEL_UP, 5 * PATIENCE), "OK"))
    interlude = wait_for(INTERLUDE, 5)
    wait_for(MAIN, 3, gone=True)
    wait_for(LEVEL_UP, 3, gone=True)
    place("interlude", interlude)
    reachable("interlude", interlude)
    shot("interlude", interlude)
    step("interlude on screen, main window away")

    wait_for(QUESTION, 12)
    wait_for(INTERLUDE, 3, gone=True)
    main_back = wait_for(MAIN, 3)
    place("main-after-interlude", main_back)
    reachable("main window after the interlude", main_back)
    # Mutter places a Wayland window anew each time it comes: where it overlaps no other, also
    # not the question that the game shows with it, which it may place first.
    if main_back[1:3] != main_at[1:3] and not (desktop == "gnome" and platform == "wayland"):
        fail("the main window came back at %d,%d, not where it was (%d,%d)" % (*main_back[1:3], *main_at[1:3]))
    dialog = answer_question("You have reached NIGHTMARE mode", "nightmare-question")
    time.sleep(0.3)
    press(button(dialog, "OK"))
    wait_for(QUESTION, 3, gone=True)
    step("main window back where it was, the NIGHTMARE question in front of it")

    press(button(main_window, "quit"))
    answer_question("Are you sure about this?", "quit-question")
    step("Yes to the quit question")


if __name__ == "__main__":
    main()
