// Watching the desktop: quitting on the last closed window is off, the X11 notices of
// destroyed windows are turned into closes, the dialogs are kept in front, and a window's first
// frame can be handed to the X server before the map.
#include "screens/Desktop.h"

#include "screens/ScreenModel.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace clickmonger {

namespace {

// The X server says when one of our windows is destroyed: Qt 6 keeps the dead window's id, so
// the widget would stay "visible" and never be shown again. And it says when one of them gets
// the keyboard, also the windows behind a message box, which Qt keeps to itself.
class DesktopFilter : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_DESTROY_NOTIFY:
            Destroyed(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
            break;
        case XCB_FOCUS_IN:
            // Not the pointer passing over a window while no window has the keyboard.
            if (static_cast<const xcb_focus_in_event_t*>(message)->detail !=
                XCB_NOTIFY_DETAIL_POINTER)
                QMetaObject::invokeMethod(qApp, &BringDialogsToFront, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }

  private:
    static void Destroyed(xcb_window_t id)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Windows Qt destroys itself no longer carry the id when the notice comes.
            if (window->internalWinId() != id) continue;
            // Later, outside the platform's event handling: the window's close may end the
            // game or show other windows.
            QMetaObject::invokeMethod(
                window, [window] { WindowDestroyedFromOutside(window); }, Qt::QueuedConnection);
        }
    }
};

void ForgetNativeWindow(QWidget* window)
{
    window->hide();
    if (QWindow* handle = window->windowHandle()) handle->destroy();
}

xcb_connection_t* XConnection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Qt passes the keyboard one of our windows gets on to the message box that blocks it, also to
// a box another program has destroyed and whose close has not yet come (a busy game learns of
// both at once). Nothing then counts as the active window: the window manager's window has the
// keys, and its shortcuts (Ctrl+Q) do nothing until the player turns to another program and
// back. Once such a close is done, the window the X server gives the keys to is the active one.
void ActivateTheWindowWithTheKeys()
{
    xcb_connection_t* connection = XConnection();
    if (!connection) return;
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t id = focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
    free(focus);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->internalWinId() != id) continue;
        // Qt 6.5 deprecates this for QWidget::activateWindow(), which asks the window manager,
        // who sees nothing to do: the window has the keys already.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }
}

// Sends the picture to the server in bands that each fit one request.
void PutImage(xcb_connection_t* connection, xcb_pixmap_t pixmap, xcb_gcontext_t gc,
              const QImage& image)
{
    const uint32_t requestBytes = xcb_get_maximum_request_length(connection) * 4;
    const int rowsPerRequest = std::max<int>(1, (requestBytes - 64) / image.bytesPerLine());
    for (int top = 0; top < image.height(); top += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, image.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, image.width(), rows, 0,
                      top, 0, 24, rows * image.bytesPerLine(), image.constScanLine(top));
    }
}

// The size of the screen whose root window this is, in device pixels.
QSize ScreenPixels(xcb_connection_t* connection, xcb_window_t root)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it))
        if (it.data->root == root) return {it.data->width_in_pixels, it.data->height_in_pixels};
    return {};
}

} // namespace

void PaintBeforeMap(QWidget* window)
{
    // Elsewhere (Wayland) the compositor waits for the first paint by itself.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    xcb_connection_t* connection = XConnection();
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    // 32-bit pixels of 0x00RRGGBB, as Qt's own windows on an ordinary true-colour screen.
    const bool plainTrueColour =
        geometry && geometry->depth == 24 &&
        xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    const QSize screen = ScreenPixels(connection, geometry ? geometry->root : 0);
    free(geometry);
    if (!plainTrueColour) return;

    // An odd scale factor (huge, or below zero) makes a window that no screen holds, or none at
    // all: its picture could be larger than the memory, or not be made. Such a window comes up
    // as any other does, and paints itself after the map.
    const qreal ratio = window->devicePixelRatioF();
    const QSize pixels = window->size() * ratio;
    if (pixels.isEmpty() || pixels.width() > screen.width() || pixels.height() > screen.height())
        return;
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) return;
    image.setDevicePixelRatio(ratio);
    window->render(&image);

    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 24, pixmap, id, image.width(), image.height());
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    PutImage(connection, pixmap, gc, image);
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window keeps the picture; our names for it can go.
    xcb_free_gc(connection, gc);
    xcb_free_pixmap(connection, pixmap);
}

void WatchTheDesktop()
{
    // The main window's close ends the game itself; the interlude and the cheat panel may
    // be the last windows on screen while the main window is hidden, and closing them must
    // not end the game.
    QApplication::setQuitOnLastWindowClosed(false);
    // Only an X server tells of windows destroyed by another program; on Wayland a window's
    // surface belongs to the game alone.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    static DesktopFilter filter;
    static bool installed = false;
    if (!installed) {
        installed = true;
        QCoreApplication::instance()->installNativeEventFilter(&filter);
    }
}

void BringDialogsToFront()
{
    // Every window on screen but the two with a task-bar entry (the main window, the cheat panel);
    // the one that has just got the keyboard above the others, and a message box above all, for
    // nothing else takes an answer while it is open.
    const auto dialog = [](const QWidget* window) {
        return window && window->isVisible() && window->windowType() != Qt::Window;
    };
    QWidget* active = QApplication::activeWindow();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != active && dialog(window)) BringToFront(window);
    if (dialog(active)) BringToFront(active);
    if (QWidget* box = QApplication::activeModalWidget()) box->raise();
}

bool ScreensCanHoldTheWindows()
{
    // Each window keeps its picture, and paints into a backing store, at the screen's pixels:
    // on X11 the game takes about 40 MB and 1.4 MB more for each square of the factor (0.4 GB
    // at 16, 1.3 GB at 30, 2.7 GB at 45; 0.7 GB at 16 offscreen), and past 44 a picture outgrows
    // what Qt can paint. At 16 the main window, the largest, is 10240 x 7680 pixels, more than
    // any screen has.
    constexpr qreal largestFactor = 16;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::all_of(screens.begin(), screens.end(), [](const QScreen* screen) {
        const qreal ratio = screen->devicePixelRatio();
        return ratio > 0 && ratio <= largestFactor;
    });
}

void WindowDestroyedFromOutside(QWidget* window)
{
    const QPointer<QWidget> alive(window);
    const bool wasShown = window->isVisible();
    const bool closed = window->close();
    if (!alive) return;
    ForgetNativeWindow(window);
    if (wasShown && !closed) window->show();
    ActivateTheWindowWithTheKeys();
}

} // namespace clickmonger
