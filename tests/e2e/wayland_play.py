#!/usr/bin/python3
"""Plays the running game on a headless Weston, natively on Wayland or through XWayland, as far as
a compositor without input lets a test: buttons pressed over the AT-SPI bus (as a screen reader
presses them), what the desktop does (minimise, close) through the desktop-actions plugin loaded
into the game, and what is on screen read from Weston's scene graph and screenshots.

From a save one click before the first boss: the boss's question, the level-up dialog, the
main window minimised by the player, the level-100 interlude and the main window back in front
with the NIGHTMARE question; the dialogs refuse the compositor's close; a second interlude closed
by the compositor asks its question at once; the main window's close ends the game.

With "death", from a save one click before the death instead: the death's level-up, its
interlude, the last question answered No, and the OK that ends the game.

usage: wayland_play.py <platform the game must be on: wayland|xcb> <screenshot dir> [death]
Environment: CLICKMONGER_DESKTOP_ACTIONS, the plugin's socket. Prints a line "PLACE <window> <x>
<y> <width> <height>" for every window it met and exits non-zero on the first fault."""

import os
import socket
import subprocess
import sys
import tempfile
import time

import atspi_reader as reader
from atspi_reader import button, press
from gi.repository import GLib

SCREEN = (1280, 1024)
PANEL = 32  # Weston's panel along the top
SIZES = {"splash": (395, 480), "main": (640, 480), "question": (638, 272),
         "level-up": (600, 300), "landscape interlude": (630, 457),
         "portrait interlude": (446, 599), "box": None}
platform = sys.argv[1]
shots = sys.argv[2]
# The waits give up after their seconds times this, as the shell plays' (desktop.sh) do.
PATIENCE = float(os.environ.get("CLICKMONGER_E2E_PATIENCE", "2"))
started = time.monotonic()
shot_count = 0


def fail(message):
    """The screen as it was, then the failure."""
    try:
        if platform == "xcb":
            tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
            for line in tree.splitlines():
                if "Clickmonger!" in line:
                    wid = line.split()[0]
                    print(subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout)
                    print(subprocess.run(["xprop", "-id", wid], capture_output=True, text=True).stdout)
            time.sleep(1)
            repaint()
            print(on_screen())
            print(desk("windows"))
        shot("failure")
    finally:
        reader.fail(message)


def step(message):
    print("[%.1fs] %s" % (time.monotonic() - started, message), flush=True)


def on_screen():
    """The applications' windows Weston draws, top first: (title, x, y, width, height) of the
    window's own area. Weston frames a window of XWayland's in a surface 32 pixels wider on
    every side (its shadow, also for a window without a title bar), and names only some."""
    out = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                         timeout=5).stdout
    windows, title = [], None
    for line in out.splitlines():
        if line.startswith("\tView "):
            title = None
            # Weston's own surfaces (the fade-in curtain at start, say) belong to no client.
            if ", PID 0," in line:
                continue
            if platform == "wayland" and "role xdg_toplevel" not in line and " for output " not in line:
                fail("a window came up through XWayland, not as a Wayland client: " + line.strip())
            if "top-level window '" in line:
                title = line.split("top-level window '", 1)[1].rsplit("'", 1)[0]
            elif " for output " not in line:  # not the shell's panel or background
                title = ""
        elif line.startswith("\t\tposition:") and title is not None:
            nums = line.replace("(", " ").replace(")", " ").replace(",", " ").split()
            x, y, x2, y2 = int(nums[1]), int(nums[2]), int(nums[4]), int(nums[5])
            if platform == "xcb":
                x, y, x2, y2 = x + 32, y + 32, x2 - 32, y2 - 32
            if x2 > x and y2 > y:
                windows.append((title, x, y, x2 - x, y2 - y))
            title = None
    return windows


def find(kind, windows=None):
    """The window of this kind (by its size) on screen, or None."""
    for w in windows if windows is not None else on_screen():
        if (w[3], w[4]) == SIZES[kind]:
            return w
    return None


def repaint():
    """Weston draws the screen anew for a screenshot. (On XWayland it can map a window before
    the window's first picture and then wait for another reason to draw: until the panel's
    clock ticks, the window is not on screen, also in the scene graph.)"""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["weston-screenshooter"], cwd=folder, capture_output=True, timeout=10)


def wait_for(kind, seconds):
    seconds *= PATIENCE
    deadline = time.monotonic() + seconds
    nudge = time.monotonic() + 2
    while time.monotonic() < deadline:
        w = find(kind)
        if w:
            return w
        if platform == "xcb" and time.monotonic() > nudge:
            nudge = time.monotonic() + 2
            repaint()
            w = find(kind)
            if w:
                print("REPAINT-NEEDED %s" % kind, flush=True)
                return w
        time.sleep(0.05)
    fail("no %s on screen within %d s; Weston shows %s" % (kind, seconds, on_screen()) +
         subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True).stdout)


def wait_gone(kind, seconds):
    seconds *= PATIENCE
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not find(kind):
            return
        time.sleep(0.05)
    fail("the %s is still on screen after %d s" % (kind, seconds))


def wait_until(check, seconds, what):
    """Waits until check() is true; fails saying what did not come (what() if it is a function,
    to tell what there was at the end)."""
    seconds *= PATIENCE
    deadline = time.monotonic() + seconds
    while not check():
        if time.monotonic() > deadline:
            fail("%s within %d s" % (what() if callable(what) else what, seconds))
        time.sleep(0.05)


def keeps(kind, seconds, what):
    """The window of this kind stays on screen for that long after an action, looked at every
    50 ms; fails saying what went wrong and when."""
    seconds *= PATIENCE
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        if not find(kind):
            fail("%s, %.2f s into a watch of %d s" % (what, time.monotonic() - start, seconds))
        time.sleep(0.05)


def qt_sees(title):
    """Qt's own view of the window: whether it is shown, drawn by the compositor (exposed) and
    minimised, or None if Qt has no window of that title. The desktop's actions run in the
    game's own thread, so once one has answered, this is what the game made of it."""
    for window in desk("windows").split(";"):
        name, shown, exposed, minimised = window.split("|")
        if name == title:
            return {"shown": shown == "1", "drawn": exposed == "1", "minimised": minimised == "1"}
    return None


def still_shown(title):
    seen = qt_sees(title)
    return seen is not None and seen["shown"] and not seen["minimised"]


def showing(win, name):
    """The button of this name is on screen in the window."""
    return any(role == "push button" and found == name and
               control.getState().contains(reader.pyatspi.STATE_SHOWING)
               for role, found, _, control in reader.controls(win))


def press_yes_then_ok(dialog):
    """Yes, then OK once the notice shows it: a button pressed over AT-SPI clicks a moment later
    (Qt animates the press), so OK is pressed only when Yes has turned the question over."""
    press(button(dialog, "Yes"))
    wait_until(lambda: showing(dialog, "OK"), 2, "Yes brought no notice with its OK")
    press(button(dialog, "OK"))


def shot(name):
    global shot_count
    shot_count += 1
    path = os.path.join(shots, "%02d-%s.png" % (shot_count, name))
    tmp = os.path.join(shots, "tmp")
    os.makedirs(tmp, exist_ok=True)
    subprocess.run(["weston-screenshooter"], cwd=tmp, capture_output=True, timeout=10)
    made = os.listdir(tmp)
    if not made:
        fail("no screenshot %s" % name)
    os.rename(os.path.join(tmp, made[0]), path)
    os.rmdir(tmp)


def place(kind, w):
    print("PLACE %s %d %d %d %d" % (kind.replace(" ", "-"), w[1], w[2], w[3], w[4]), flush=True)


def reachable(kind, w):
    """The whole window lies on the screen, below the panel: the player can see and reach it."""
    _, x, y, width, height = w
    if x < 0 or y < PANEL or x + width > SCREEN[0] or y + height > SCREEN[1]:
        fail("the %s lies at %d,%d %dx%d, partly off the screen" % (kind, x, y, width, height))


def centre(w):
    return (w[1] + w[3] / 2, w[2] + w[4] / 2)


def above(upper, lower, windows):
    return windows.index(upper) < windows.index(lower)


def desk(command):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.connect(os.environ["CLICKMONGER_DESKTOP_ACTIONS"])
        s.sendall(command.encode() + b"\n")
        answer = s.makefile().readline().strip()
    # The main window's close ends the game before it can answer.
    if command not in ("windows", "close Clickmonger!") and answer != "ok":
        fail("the desktop could not %s: %s" % (command, answer))
    return answer


def app_window(name, seconds):
    return reader.window(name, seconds)


def box_saying(expected):
    """The game's message box with this text, if it shows one. A box that goes while it is read
    (its objects leave the bus) is none."""
    app = reader.game()
    try:
        for win in app if app is not None else []:
            if win is not None and win.name == "Clickmonger" and \
                    win.getState().contains(reader.pyatspi.STATE_SHOWING) and \
                    expected in labels_of(win):
                return win
    except GLib.GError:
        pass
    return None


def answer_box(expected, choice):
    """The game's modal message box: waited for with its text, one of its buttons pressed, and
    waited for until it goes."""
    box = app_window("Clickmonger", 5)
    wait_until(lambda: box_saying(expected), 3,
               lambda: "no message box saying %r (one says %r)" % (expected, labels_of(box)))
    box = box_saying(expected)
    w = wait_for_box()
    place("box", w)
    reachable("message box", w)
    press(button(box, choice))
    wait_until(lambda: not box_saying(expected), 3, "the box saying %r did not go" % expected)


def wait_for_box():
    """The message box: the one window Weston shows that is none of the game's own sizes."""
    deadline = time.monotonic() + 5
    known = [s for s in SIZES.values() if s]
    while time.monotonic() < deadline:
        for w in on_screen():
            if (w[3], w[4]) not in known and w[3] < 500:
                return w
        time.sleep(0.05)
    fail("no message box on screen; Weston shows %s" % on_screen())


def load_the_save(main_window):
    press(button(main_window, "load"))
    answer_box("Abandon the current game?", "Yes")
    answer_box("Game Loaded!", "OK")


def boss_to_level_up(main_window):
    """One click before the boss: the question, Yes, OK and the level-up dialog at 100."""
    press(button(main_window, "Click here"))
    question = wait_for("question", 5)
    windows = on_screen()
    main = find("main", windows)
    place("question", question)
    reachable("question", question)
    if not above(question, main, windows):
        fail("the question lies under the main window: %s" % windows)
    press_yes_then_ok(app_window("Messages", 5))
    wait_gone("question", 3)
    level_up = wait_for("level-up", 5)
    place("level-up", level_up)
    reachable("level-up dialog", level_up)
    return question, main


def skip_the_splash():
    """The splash skipped over AT-SPI; the main window's accessible, once it is on screen."""
    skip = reader.skip_button(30)
    # XWayland starts when the game first connects to it, so it may take a few seconds.
    splash = wait_for("splash", 15)
    place("splash", splash)
    reachable("splash", splash)
    shot("splash")
    press(skip)
    main_at = wait_for("main", 5)
    wait_gone("splash", 3)
    place("main", main_at)
    reachable("main window", main_at)
    step("splash skipped; main window at %d,%d" % main_at[1:3])
    shot("main-window")
    return app_window("Clickmonger!", 5), main_at


def labels_of(win):
    return [name for role, name, _, _ in reader.controls(win) if role == "label"]


def play_to_the_death():
    """From a save one click before the death: the death's level-up, its interlude, the main
    window back with the last question, No, and the OK that ends the game."""
    global shot_count
    shot_count = 50  # after the first play's screenshots
    main_window, _ = skip_the_splash()
    load_the_save(main_window)
    step("loaded the save one click before the death")
    press(button(main_window, "Click here"))
    level_up = wait_for("level-up", 5)
    reachable("level-up dialog", level_up)
    dialog = app_window("Level Up!", 5)
    if not any(text.startswith("You trip and fall face-first") for text in labels_of(dialog)):
        fail("the level-up dialog at the death says %r" % labels_of(dialog))
    shot("death")
    press(button(dialog, "OK"))
    # The death's interlude flips between its two pictures; half of the time it is this one.
    interlude = wait_for("landscape interlude", 5)
    reachable("death interlude", interlude)
    wait_gone("main", 2)
    step("the death's interlude on screen, main window away")
    shot("death-interlude")
    question = wait_for("question", 10)
    windows = on_screen()
    main_back = find("main", windows)
    if not main_back:
        fail("the main window did not come back after the death's interlude: %s" % windows)
    reachable("main window after the death", main_back)
    if not above(question, main_back, windows):
        fail("the last question lies under the main window: %s" % windows)
    # The interlude goes with its last flip, whichever picture that showed.
    wait_gone("landscape interlude", 2)
    wait_gone("portrait interlude", 2)
    step("main window back, the last question in front of it, the interlude gone")
    time.sleep(0.5)  # Weston's fade of the closed interlude, for the screenshot alone
    shot("after-death")
    dialog = app_window("Messages", 5)
    press(button(dialog, "No"))
    wait_until(lambda: "What a wimp!" in labels_of(dialog) and showing(dialog, "OK"), 2,
               lambda: "the answer to No at the death did not come (the dialog says %r)" %
               labels_of(dialog))
    press(button(dialog, "OK"))
    step("No, then OK: the game is over")


def main():
    if len(sys.argv) > 3 and sys.argv[3] == "death":
        play_to_the_death()
        return
    main_window, main_at = skip_the_splash()

    load_the_save(main_window)
    step("loaded the save one click before the boss")
    question, main_at = boss_to_level_up(main_window)
    offset = [round(a - b) for a, b in zip(centre(question), centre(main_at))]
    print("QUESTION-CENTRE-OFFSET %d %d" % tuple(offset), flush=True)
    step("boss beaten; question was %+d,%+d from the main window's centre" % tuple(offset))
    shot("level-100")

    desk("close Level Up!")
    if not still_shown("Level Up!"):
        fail("the compositor's close took the level-up dialog away")
    keeps("level-up", 1, "the level-up dialog went off the screen after the compositor's close")
    step("the compositor's close left the level-up dialog on screen")

    if platform == "wayland":
        # Minimised, it comes back as the player turns to the game. (Weston's window manager for
        # XWayland does not minimise.)
        desk("minimise Level Up!")
        wait_gone("level-up", 3)
        # The game can tell only then: Qt takes a minimised state back at once on Wayland (the
        # protocol never says a window is minimised) and counts the window as drawn until no
        # frame has come from the compositor for a moment (0.2 s here). A player's turn to the
        # game comes later than that; this play's press could come first.
        wait_until(lambda: not (qt_sees("Level Up!") or {}).get("drawn"), 2,
                   "Qt still counts the minimised level-up dialog as drawn")
        press(button(main_window, "help"))
        wait_for("level-up", 3)
        step("the minimised level-up dialog came back at the help")

    desk("minimise Clickmonger!")
    if platform == "xcb":
        # Weston's window manager for XWayland does not minimise: the step tests nothing there,
        # and reports whether the window went within a second (times the patience).
        deadline = time.monotonic() + PATIENCE
        while find("main") and time.monotonic() < deadline:
            time.sleep(0.05)
        print("MINIMISE-IGNORED" if find("main") else "MINIMISED", flush=True)
    else:
        wait_gone("main", 3)
        step("main window minimised")
    level_up = app_window("Level Up!", 5)
    press(button(level_up, "OK"))
    interlude = wait_for("landscape interlude", 5)
    interlude_start = time.monotonic()
    # Weston may draw the interlude a moment before it takes the main window away.
    wait_gone("main", 2)
    print("MAIN-AWAY-AFTER-INTERLUDE %.2f" % (time.monotonic() - interlude_start), flush=True)
    place("landscape interlude", interlude)
    reachable("interlude", interlude)
    step("interlude on screen, main window away")
    shot("interlude")
    back = wait_for("question", 10)
    waited = time.monotonic() - interlude_start
    wait_gone("landscape interlude", 2)

    def main_back_under_question():
        windows = on_screen()
        main_back, back = find("main", windows), find("question", windows)
        return main_back and back and above(back, main_back, windows)

    wait_until(main_back_under_question, 2,
               lambda: "the main window did not come back under the NIGHTMARE question after "
               "the interlude (%s)" % on_screen())
    windows = on_screen()
    main_back, back = find("main", windows), find("question", windows)
    reachable("main window after the interlude", main_back)
    place("main-after-interlude", main_back)
    place("question-after-interlude", back)
    step("after %.1f s: main window back, question in front of it" % waited)
    shot("after-interlude")
    dialog = app_window("Messages", 5)
    labels = [name for role, name, _, _ in reader.controls(dialog) if role == "label"]
    if not any(text.startswith("You have reached NIGHTMARE mode") for text in labels):
        fail("the question after the interlude is %r" % labels)

    desk("close Messages")
    if not still_shown("Messages"):
        fail("the compositor's close took the question away")
    keeps("question", 1, "the question went off the screen after the compositor's close")
    step("the compositor's close left the question on screen")
    press_yes_then_ok(dialog)
    wait_gone("question", 3)

    # The save again, and the second interlude closed by the compositor: the question at once.
    load_the_save(main_window)
    boss_to_level_up(main_window)
    ok_pressed = time.monotonic()
    press(button(app_window("Level Up!", 5), "OK"))
    wait_for("landscape interlude", 5)
    # Not within a frame of its first picture: there Qt 6.4's own Wayland client can abort on any
    # hide (docs/WAYLAND.md), which is Qt's fault to find, not this play's.
    time.sleep(0.2)
    desk("close Form1")
    wait_for("question", 5)
    waited = time.monotonic() - ok_pressed
    if waited > 6.6:
        fail("the question came %.1f s after the OK, from the timer, not from the close" % waited)
    wait_gone("landscape interlude", 2)
    wait_until(lambda: find("main"), 2, "the main window did not come back after the closed interlude")
    step("interlude closed by the compositor: question %.1f s after the OK" % waited)
    shot("interlude-closed")
    press_yes_then_ok(app_window("Messages", 5))
    wait_gone("question", 3)

    desk("close Clickmonger!")
    step("the compositor closed the main window")


if __name__ == "__main__":
    main()
