// The window registry: each window exists at most once, is created hidden on its first
// reference, and lives until it is closed; closing all goes last-created first.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace clickmonger {

template <class F> QPointer<F>& FormSlot()
{
    static QPointer<F> slot;
    return slot;
}

void RegisterForm(QWidget* form);

// The default instance of window F, created (hidden) on first reference.
template <class F> F& Form()
{
    QPointer<F>& slot = FormSlot<F>();
    if (!slot) {
        slot = new F;
        RegisterForm(slot);
    }
    return *slot;
}

template <class F> bool FormExists()
{
    return !FormSlot<F>().isNull();
}

// The windows that exist, in the order of their creation.
std::vector<QWidget*> ExistingForms();

// Closes and discards every window, the last created first.
void UnloadAllForms();
// The same at once, for tests and the end of main(): no event loop needed.
void DiscardAllForms();

} // namespace clickmonger
