#!/usr/bin/python3
"""Plays the running game as a screen reader does, over the desktop's AT-SPI bus: presses the
splash's skip spot, reads the names and roles of the main window, presses "help" and waits to
hear the new message, presses "Click here" until the level-up dialog comes, reading each dialog
on the way as a reader announces it (a dialog described by its text), then presses "quit", hears
the question announced and answers Yes. Prints what it found and exits non-zero on the first
thing that is not as a player with a screen reader needs it."""

import sys
import time

import pyatspi
from gi.repository import GLib

STAT_NAMES = [
    "Wellness points:", "Tree climbing skill:", "Verbal skill:", "Mathematic aptitude:",
    "Eating ability:", "Smack talking skill:", "Thumb wrestling:", "Nose blowing:",
    "Beard combing:", "Bikini wearing skill:", "Charisma:", "Booger flinging:", "Shoe size:",
    "Wackyness:", "Zanyness:", "Nostril flaring ability:", "Bleeding capacity:",
    "Cheating power:", "Dirt identification:", "Leaf raking ability:", "Skateboarding skill:",
    "Body odor:", "Reading level:", "Frequent flyer miles:", "Gray hairs:", "SAT score:",
    "Piety:", "Pusillanimity:", "Computer hacking:", "R.B.I.s",
]
HELP_LINE = ("Uh, see that big button that says \"Click Here!\"? You click that one. "
             "Just keep clicking it and things happen.")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Clickmonger":
            return app
    return None


def window(name, seconds):
    """The game's showing window of this name, waited for."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        app = game()
        if app is not None:
            for win in app:
                if win is not None and win.name == name and \
                        win.getState().contains(pyatspi.STATE_SHOWING):
                    return win
        time.sleep(0.1)
    fail("no window %r over AT-SPI within %d s" % (name, seconds))


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def controls(win):
    """(role, name, description) of every control in the window, with the control."""
    return [(c.getRoleName(), c.name, c.description, c) for c in descendants(win)]


def button(win, name):
    for role, found, _, control in controls(win):
        if role == "push button" and found == name:
            return control
    fail("no push button %r in %r; it has %s" % (name, win.name, [
        (r, n) for r, n, _, _ in controls(win)]))


def showing_button(win, names):
    """The first of these buttons that is on screen."""
    for role, found, _, control in controls(win):
        if role == "push button" and found in names and \
                control.getState().contains(pyatspi.STATE_SHOWING):
            return control
    fail("none of %r is on screen in %r" % (names, win.name))


def press(control):
    action = control.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%r offers no Press, only %s" % (control.name, names))
    action.doAction(names.index("Press"))


def press_through(control):
    """Presses the button and waits until its click has run: Qt answers a press over AT-SPI by
    holding the button down a moment and clicking as it comes up, and the game handles a click
    whole (a dialog it brings up is showing) before it answers another question of the bus."""
    press(control)
    deadline = time.monotonic() + 5
    while control.getState().contains(pyatspi.STATE_PRESSED):
        if time.monotonic() > deadline:
            fail("%r stayed pressed for 5 s after a press" % control.name)
        time.sleep(0.02)


def key_of(control):
    action = control.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.getKeyBinding(i)
    return ""


def hear(event_type, act, seconds, enough):
    """The events of this type that come while act() runs and for a few seconds after, or until
    one is enough."""
    heard = []

    def listen(event):
        heard.append(event)
        if event.source is not None and enough(event):
            pyatspi.Registry.stop()

    def time_up():
        timer.clear()
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(listen, event_type)
    GLib.idle_add(lambda: act() and False)
    timer = [GLib.timeout_add(int(seconds * 1000), time_up)]
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listen, event_type)
    # Left running after an early stop, the timer would end the next listening before it acts.
    for source in timer:
        GLib.source_remove(source)
    return heard


DIALOGS = ("Messages", "Level Up!")


def showing_dialog():
    app = game()
    for win in app or []:
        if win is not None and win.name in DIALOGS and \
                win.getState().contains(pyatspi.STATE_SHOWING):
            return win
    return None


def heard_as_dialog(dialog):
    """A reader announces a dialog with its description: it must be the text the dialog shows."""
    if dialog.getRoleName() != "dialog":
        fail("%r is a %r to a reader, not a dialog" % (dialog.name, dialog.getRoleName()))
    shown = [name for role, name, _, _ in controls(dialog) if role == "label"]
    if not dialog.description or shown != [dialog.description]:
        fail("%r is described as %r while it shows %r" % (dialog.name, dialog.description, shown))
    return dialog.description


def play_to_level_two(main_window):
    """Presses "Click here" until the level-up dialog comes up, answering Yes and then OK to any
    event on the way; every dialog must be heard with its text, the notice too."""
    fight = button(main_window, "Click here")
    for presses in range(1, 81):
        press_through(fight)
        dialog = showing_dialog()
        if dialog is None:
            continue
        question = heard_as_dialog(dialog)
        if dialog.name == "Level Up!":
            print("press %d: \"Level Up!\" heard as %r" % (presses, question))
            return dialog
        heard = hear("object:property-change:accessible-description",
                     lambda: press(showing_button(dialog, ("Yes",))), 5,
                     lambda event: event.source.name == "Messages")
        if not [e for e in heard if e.source is not None and e.source.name == "Messages"]:
            fail("the notice after Yes to %r was not told as a new description" % question)
        notice = heard_as_dialog(dialog)
        print("press %d: %r heard, Yes, then %r heard" % (presses, question, notice))
        press(showing_button(dialog, ("OK",)))
        for _ in range(50):
            if showing_dialog() is None:
                break
            time.sleep(0.05)
    fail("no level-up after 80 presses of \"Click here\"")


def skip_button(seconds):
    """The splash's "Skip loading", waited for: the splash has no title of its own, it is found
    by its button."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for win in game() or []:
            for role, name, _, control in controls(win) if win is not None else []:
                if role == "push button" and name == "Skip loading":
                    return control
        time.sleep(0.1)
    fail("no \"Skip loading\" button on the splash over AT-SPI")


def main():
    press(skip_button(30))
    print("pressed \"Skip loading\" on the splash")

    main_window = window("Clickmonger!", 10)
    found = controls(main_window)
    print("main window: %d controls; buttons %s" % (
        len(found), [name for role, name, _, _ in found if role == "push button"]))

    for name, key in [("load", "Ctrl+O"), ("save", "Ctrl+S"), ("help", "F1"),
                      ("quit", "Ctrl+Q"), ("Click here", "")]:
        control = button(main_window, name)
        if key and key_of(control) != key:
            fail("%r tells the key %r, not %r" % (name, key_of(control), key))
    texts = [c for role, name, _, c in found if role == "text" and name == "Messages"]
    if len(texts) != 1:
        fail("no text named \"Messages\"")
    messages = texts[0].queryText()
    shown = messages.getText(0, messages.characterCount)
    if not shown.startswith("I am an important"):
        fail("the message box reads %r" % shown)
    values = [(name, description) for role, name, description, _ in found if role == "label"]
    for stat in STAT_NAMES:
        if ("0", stat) not in values:
            fail("no value \"0\" described as %r" % stat)
    if ("1", "You are level:") not in values:
        fail("no level \"1\" described as \"You are level:\"")
    print("names, roles, keys and descriptions as a player needs them")

    if main_window.getRoleName() != "frame":
        fail("the main window is a %r to a reader, not a frame" % main_window.getRoleName())
    heard = hear("object:text-changed:insert", lambda: press(button(main_window, "help")), 5,
                 lambda event: "Uh, see" in str(event.any_data))
    inserted = [str(e.any_data) for e in heard if e.source is not None and e.source.name == "Messages"]
    if not any("Uh, see" in text for text in inserted):
        fail("pressing help was not heard in the message box; heard %r" % inserted)
    shown = messages.getText(0, messages.characterCount)
    if shown != HELP_LINE:
        fail("after help the message box reads %r" % shown)
    print("help: heard %r" % inserted[-1])

    level_up = play_to_level_two(main_window)
    press(button(level_up, "OK"))
    # An event may have come up with the level: answered away, so the quit question comes fresh.
    for _ in range(50):
        dialog = showing_dialog()
        if dialog is None:
            break
        if dialog.name == "Messages":
            press(showing_button(dialog, ("Yes", "OK")))
        time.sleep(0.1)
    if showing_dialog() is not None:
        fail("a dialog stayed on screen after the level-up's OK")

    # The question comes up and takes the keyboard: a reader announces the window that became
    # active, as what it is and with what it says.
    heard = hear("window:activate", lambda: press(button(main_window, "quit")), 5,
                 lambda event: event.source.name == "Messages")
    activated = [e.source for e in heard if e.source is not None and e.source.name == "Messages"]
    if not activated:
        fail("no dialog became active after quit; heard %r" % [
            e.source.name for e in heard if e.source is not None])
    dialog = activated[0]
    question = heard_as_dialog(dialog)
    if question != "Are you sure about this?":
        fail("the quit question is heard as %r" % question)
    print("quit: the dialog became active, heard as %r" % question)
    button(dialog, "No")
    press(button(dialog, "Yes"))
    print("quit: \"Are you sure about this?\", Yes pressed")


if __name__ == "__main__":
    main()
