// What a screen reader is told a window is: Qt calls every plain window a "filler", so a reader
// would neither present the main window as the program's frame nor read out a dialog.
#pragma once

#include <QAccessible>

class QLabel;
class QString;
class QWidget;

namespace clickmonger {

// From now on the window is this role to screen readers; call it before a reader first asks,
// that is in the window's constructor.
void SetAccessibleRole(QWidget* window, QAccessible::Role role);

// A window's text that a screen reader reads as the window's description, and not once more
// as a label of its own: a reader reads out every label in a window that labels nothing.
void DescribeByText(QWidget* window, QLabel* text);

// A place in the window from which a screen reader hears each new text once, as it appears,
// wherever the keyboard is: a notification, which readers present as it shows. The window
// hides it when it hides itself, or Qt would show it again, and a reader say it again, when
// the window comes back.
QWidget* MakeNotification(QWidget* window);
void Notify(QWidget* notification, const QString& text);

} // namespace clickmonger
