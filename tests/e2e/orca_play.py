#!/usr/bin/python3
"""One keyboard-only play of the running game, as a player who cannot see the screen plays it
under Orca: real keys to whichever window has the keyboard, and after each key what Orca said
(the SPEECH OUTPUT lines of its debug file, leaving out its echo of the keys) compared with what
it must say, line for line, and the control that has the keyboard as AT-SPI tells it. From a
save one click before the first boss: the splash skipped with Escape, the load, the boss, the
level-up at 100, the interlude, the NIGHTMARE question and its notice, a click on the big
button, the help line, a save, Escape on the quit question and Return on it.

usage: orca_play.py orca|keys <game pid>; SHOTS names the screenshot folder and, under Orca,
ORCA_LOG its debug file. "keys" plays the same with no reader: only the keys and the windows.
Exits 1 on the first thing that is not as a player needs it, 3 when the only fault was that the
keyboard had lost its place after the NIGHTMARE question (Space did not click).

orca_play.py held <game pid> <Space holds> <Return holds>: from the splash, a key held down 3 s
on the menu's word "quit", which brings up the quit question while the key is held; the held
key must not answer it, whatever Qt makes of the X server's repeats."""

import os
import re
import subprocess
import sys
import time

MODE = sys.argv[1]
UNDER_ORCA = MODE == "orca"
GAME_PID = int(sys.argv[2])
SHOTS = os.environ["SHOTS"]
PATIENCE = int(os.environ.get("CLICKMONGER_E2E_PATIENCE", "2"))
SPEECH = re.compile(rb"SPEECH OUTPUT: '(.*)'\s*\{'established'")
# Orca says each key as it is pressed: its name and a space ("return ", "left control ").
KEY_ECHO = re.compile(r"^[A-Za-z0-9 ]+ $")
# Qt takes a key for a dialog's answer only 0.4 s after its text was drawn; a player reads first.
READING = 0.8
SKIP_SAID = "Skip loading push button."

BOSS = ("Saurogorn the Evil blocks your entrance to the Gates of Steelwindgate, and you must "
        "pass to finish your quest. Kill him?")
LEVEL_100 = "Amazing. You have reached level 100 and earned the title of... CLICKMONGER!"
NIGHTMARE = ("You have reached NIGHTMARE mode, where nightmarish challenges await! "
             "Continue your adventure?")
RESTORED = ("All of your valuable stats have been perfectly restored with absolute digital "
            "accuracy!!!")
HELP_LINE = ("Uh, see that big button that says \"Click Here!\"? You click that one. "
             "Just keep clicking it and things happen.")
MAIN = ["Clickmonger! frame.", "Click here push button."]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def log(message):
    print("  " + message, flush=True)


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds * PATIENCE
    while time.monotonic() < deadline:
        if condition():
            return
        if subprocess.run(["kill", "-0", str(GAME_PID)], capture_output=True).returncode:
            fail("the game ended while waiting for " + what)
        time.sleep(0.05)
    fail("%s: not within %d s" % (what() if callable(what) else what, seconds * PATIENCE))


def xdotool(*args):
    done = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    return done.returncode, done.stdout.strip()


def active_title():
    status, title = xdotool("getactivewindow", "getwindowname")
    return title if status == 0 else None


def splash_active():
    # The splash has no title: Qt names it after the program, as the message boxes are titled.
    status, geometry = xdotool("getactivewindow", "getwindowgeometry")
    return status == 0 and "Geometry: 395x480" in geometry


def press(*keys):
    status, _ = xdotool("key", "--delay", "60", *keys)
    if status:
        fail("xdotool could not press " + " ".join(keys))


shot_count = 0


def shot(name):
    global shot_count
    shot_count += 1
    subprocess.run(["scrot", "--overwrite", "%s/%02d-%s.png" % (SHOTS, shot_count, name)])


class Orca:
    """What Orca said since the last look, from its debug file."""

    def __init__(self):
        self.log = os.environ["ORCA_LOG"]
        self.offset = 0

    def said(self):
        lines = []
        with open(self.log, "rb") as f:
            f.seek(self.offset)
            data = f.read()
        end = data.rfind(b"\n") + 1  # whole lines only; Orca may be writing the next
        self.offset += end
        for line in data[:end].split(b"\n"):
            match = SPEECH.search(line)
            if match:
                text = match.group(1).decode("utf-8", "replace")
                if not KEY_ECHO.match(text):
                    lines.append(text)
        return lines


def focused_control():
    """Name and role of the game's control that has the keyboard, over AT-SPI."""
    import pyatspi
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "Clickmonger":
            continue
        def on_screen(x, state):
            return x is not None and x.getState().contains(pyatspi.STATE_SHOWING) and \
                x.getState().contains(state)

        # Qt calls a window without a task bar entry active while it shows, a control of a
        # window not yet shown may hold the window's focus, and the row that holds a message
        # box's buttons says it is focused with them.
        for window in app:
            if not on_screen(window, pyatspi.STATE_ACTIVE):
                continue
            found = pyatspi.findDescendant(
                window, lambda x: on_screen(x, pyatspi.STATE_FOCUSED) and
                x.getState().contains(pyatspi.STATE_FOCUSABLE))
            if found is not None:
                return "%s %s" % (found.name, found.getRoleName())
    return None


orca = Orca() if UNDER_ORCA else None


def check_focus(what, focus):
    if orca and focus is not None and focused_control() != focus:
        fail("%s: the keyboard is on %r, not on %r" % (what, focused_control(), focus))


def step(what, keys, active, said, focus=None, also=(), read=True, or_else=None, heard=()):
    """Presses the keys; the window titled `active` must take the keyboard and Orca must say
    `said`, in this order, and nothing else but lines of `also`, in the seconds after; the
    control with the keyboard must be `focus`. Then the player reads it before the next key.
    `or_else` is what Orca says instead where its own race leaves out a part, said as such;
    `heard`, what it said of the step before the keys went."""
    if orca and keys:
        orca.said()
    if keys:
        press(*keys)
    wait_for(lambda: active_title() == active, 10, "%s: window %r with the keyboard" %
             (what, active))
    if orca:
        heard = list(heard)

        def rest():
            return [line for line in heard if line not in also]

        def all_said():
            heard.extend(orca.said())
            return rest()[:len(said)] == said or len(rest()) > len(said) or \
                (or_else is not None and rest() == or_else)

        wait_for(all_said, 20, lambda: "%s: Orca saying %s (it said %s)" % (what, said, heard))
        # Orca says a window's text as the window comes and the control as the focus lands: a
        # second and a half more to hear anything it would say twice.
        time.sleep(1.5)
        heard.extend(orca.said())
        if rest() == or_else and or_else is not None:
            log("%s: Orca said only %s: it took the new box for the one before" %
                (what, " | ".join(heard)))
        elif rest() != said:
            fail("%s: Orca said %s, not %s" % (what, heard, said))
        else:
            log("%s: Orca said %s" % (what, " | ".join(heard)))
        check_focus(what, focus)
    else:
        log("%s: %r has the keyboard" % (what, active))
    if read:
        time.sleep(READING)


def hold(key):
    """Holds the key 3 s on "quit"; whether the question came while it was held."""
    press("shift+Tab")  # from the big button to "quit", the last in the tab order
    time.sleep(0.15)
    if xdotool("keydown", key)[0]:
        fail("xdotool could not hold " + key)
    time.sleep(3)
    over = active_title() == "Messages"
    xdotool("keyup", key)
    wait_for(lambda: active_title() == "Messages", 3, "the quit question after %s" % key)
    # A second to see that it stays unanswered: a Yes ends the game at once.
    time.sleep(1)
    if subprocess.run(["kill", "-0", str(GAME_PID)], capture_output=True).returncode:
        fail("%s held over the quit question answered Yes" % key)
    if active_title() != "Messages":
        fail("%s held over the quit question answered it" % key)
    time.sleep(READING)
    press("Escape")
    wait_for(lambda: active_title() == "Clickmonger!", 3, "No to the quit question")
    time.sleep(0.15)
    return over


def hold_keys(spaces, returns):
    wait_for(splash_active, 10, "the splash with the keyboard")
    press("Escape")
    wait_for(lambda: active_title() == "Clickmonger!", 10, "the main window after Escape")
    time.sleep(0.5)
    for key, holds in (("space", spaces), ("Return", returns)):
        over = sum(hold(key) for _ in range(holds))
        log("%s held 3 s %d times; the question came while it was held %d times; "
            "it answered nothing" % (key, holds, over))
    press("ctrl+q")
    wait_for(lambda: active_title() == "Messages", 3, "the quit question")
    time.sleep(READING)
    press("Return")
    sys.exit(0)


def main():
    # The splash takes the keyboard as it shows, on its skip control, and the player hears the
    # control before pressing Escape: Orca drops what it has not said of a window that is gone.
    # The splash lasts 10.5 s at the least, which may be less than Orca takes to read a program
    # that has just started on a busy machine: after 5 s Escape goes anyway, and what Orca says of
    # the splash is heard with what follows.
    if orca:
        orca.said()  # its greeting, said before the game started
    wait_for(splash_active, 10, "the splash with the keyboard")
    check_focus("the splash", "Skip loading push button")
    shot("splash")
    splash_said = []
    give_up = time.monotonic() + 5
    while orca and SKIP_SAID not in splash_said and time.monotonic() < give_up:
        time.sleep(0.1)
        splash_said.extend(orca.said())
    press("Escape")
    step("Escape skips the splash", [], "Clickmonger!",
         ["Clickmonger is loading frame.", SKIP_SAID] + MAIN,
         focus="Click here push button", read=False, heard=splash_said)
    step("Ctrl+O", ["ctrl+o"], "Clickmonger",
         ["alert Clickmonger.", "Abandon the current game?", "Yes push button."],
         focus="Yes push button")
    shot("load-question")
    # A box that follows a box: Orca 43, late with the events of the first, at times takes the
    # second for the window it already presents and says only its button.
    step("Return on Yes", ["Return"], "Clickmonger",
         ["notification.", RESTORED, "alert Clickmonger.", "Game Loaded!", "OK push button."],
         focus="OK push button", or_else=["notification.", RESTORED, "OK push button."])
    step("Return on OK", ["Return"], "Clickmonger!", MAIN, focus="Click here push button",
         read=False)
    step("Space: the boss", ["space"], "Messages",
         ["Messages dialog " + BOSS, "Yes push button."], focus="Yes push button")
    shot("boss")
    step("Return on Yes: the notice", ["Return"], "Messages",
         ["OK push button.", "Good job. Now get going!"], focus="OK push button")
    step("Return on OK: level 100", ["Return"], "Level Up!",
         ["Level Up! dialog " + LEVEL_100, "OK push button."], focus="OK push button")
    shot("level-100")
    step("Return on OK: the interlude", ["Return"], "Form1", ["Clickmonger interlude frame."],
         read=False)
    shot("interlude")
    step("the NIGHTMARE question", [], "Messages",
         ["Messages dialog " + NIGHTMARE, "Yes push button."], focus="Yes push button",
         also=MAIN)
    step("Return on Yes: its notice", ["Return"], "Messages",
         ["OK push button.", "Your stats will be the stuff of legend!!!"],
         focus="OK push button")

    # Where the keyboard lands now lost its place in about one play in three.
    step("Return on OK", ["Return"], "Clickmonger!", MAIN, read=False)
    shot("after-nightmare")
    lost = orca is not None and focused_control() != "Click here push button"
    if lost:
        log("LOST: the keyboard is on %r" % focused_control())
    press("space")
    if orca and not lost:
        wait_for(lambda: "Great click! Keep Clicking!" in orca.said(), 10,
                 "Space on the big button: Orca saying the cheer")
    step("F1", ["F1"], "Clickmonger!", ["notification.", HELP_LINE],
         focus=None if lost else "Click here push button", read=False)

    step("Ctrl+S", ["ctrl+s"], "Clickmonger",
         ["alert Clickmonger.", "Will you overwrite the previous save?", "Yes push button."],
         focus="Yes push button")
    step("Return on Yes", ["Return"], "Clickmonger",
         ["alert Clickmonger.", "Game Saved!", "OK push button."], focus="OK push button",
         or_else=["OK push button."])
    shot("game-saved")
    step("Return on OK", ["Return"], "Clickmonger!", MAIN, read=False)
    with open("ClickmongerSaveGame.cmv", "rb") as save:
        clicks = save.read().split(b"\r\n")[1].split(b",")[0]
    if clicks != b"1":
        log("LOST: Space after the NIGHTMARE notice did not click (%s clicks saved)" % clicks)
        lost = True

    step("Ctrl+Q", ["ctrl+q"], "Messages",
         ["Messages dialog Are you sure about this?", "Yes push button."],
         focus="Yes push button")
    shot("quit-question")
    step("Escape: No", ["Escape"], "Clickmonger!", MAIN, focus="Click here push button")
    step("Ctrl+Q again", ["ctrl+q"], "Messages",
         ["Messages dialog Are you sure about this?", "Yes push button."],
         focus="Yes push button")
    press("Return")
    sys.exit(3 if lost else 0)


if MODE == "held":
    hold_keys(int(sys.argv[3]), int(sys.argv[4]))
main()
