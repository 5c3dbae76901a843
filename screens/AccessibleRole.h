// What a screen reader is told a window is: Qt calls every plain window a "filler", so a reader
// would neither present the main window as the program's frame nor read out a dialog.
#pragma once

#include <QAccessible>

class QWidget;

namespace clickmonger {

// From now on the window is this role to screen readers; call it before a reader first asks,
// that is in the window's constructor.
void SetAccessibleRole(QWidget* window, QAccessible::Role role);

} // namespace clickmonger
