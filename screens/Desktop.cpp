// Watching the desktop: quitting on the last closed window is off, and the X11 notices of
// destroyed windows are turned into closes.
#include "screens/Desktop.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <xcb/xproto.h>

namespace {

// The X server says when one of our windows is destroyed; Qt 6 keeps the dead window's id,
// so the widget would stay "visible" and never be shown again.
class DestroyedWindowFilter : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Windows Qt destroys itself no longer carry the id when the notice comes.
            if (window->internalWinId() != destroyed->window) continue;
            // Later, outside the platform's event handling: the window's close may end the
            // game or show other windows.
            QMetaObject::invokeMethod(
                window, [window] { WindowDestroyedFromOutside(window); }, Qt::QueuedConnection);
        }
        return false;
    }
};

void ForgetNativeWindow(QWidget* window)
{
    window->hide();
    if (QWindow* handle = window->windowHandle()) handle->destroy();
}

} // namespace

void WatchTheDesktop()
{
    // The main window's close ends the game itself; the interlude and the cheat panel may
    // be the last windows on screen while the main window is hidden, and closing them must
    // not end the game.
    QApplication::setQuitOnLastWindowClosed(false);
    static DestroyedWindowFilter filter;
    static bool installed = false;
    if (!installed) {
        installed = true;
        QCoreApplication::instance()->installNativeEventFilter(&filter);
    }
}

void WindowDestroyedFromOutside(QWidget* window)
{
    const QPointer<QWidget> alive(window);
    const bool wasShown = window->isVisible();
    const bool closed = window->close();
    if (!alive) return;
    ForgetNativeWindow(window);
    if (wasShown && !closed) window->show();
}
