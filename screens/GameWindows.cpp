// Each request of the rules shown by its window; a window comes into being on its first request.
#include "screens/GameWindows.h"

#include "screens/Forms.h"
#include "screens/ScreenModel.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <xcb/xcb.h>

namespace clickmonger {

namespace {

// The keyboard comes back to the big button when a dialog goes. The window manager hands the
// main window the keys and Qt gives them to the control it has on record there, which after the
// interlude was at times the message box, where Space does nothing.
void KeysBackToTheButton()
{
    if (FormExists<frmMain>()) Form<frmMain>().cmdFight->setFocus(Qt::OtherFocusReason);
}

// The window manager hands the keys on when a window goes: when the level-up dialog goes for an
// interlude, to the main window, which the game hides in the same moment. Qt gives a window
// that gets the keys while hidden to the next control after the one on record, whose window
// does not show: the message box took the keys, and a screen reader read it out as the
// interlude began. The keys of a window that does not show are nobody's.
class HiddenWindowsTakeNoKeys : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_focus_in_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->internalWinId() == event->event) return !window->isVisible();
        return false;
    }
};

class OnScreen : public WindowRequests {
  public:
    void ShowStats() override { Form<frmMain>().ShowStats(); }
    void ShowMessage() override { Form<frmMain>().ShowMessage(); }

    void ShowLevelUp() override
    {
        frmLevelUp& dialog = Form<frmLevelUp>();
        ShowInFront(&dialog);
        dialog.ShowAnnouncement();
    }

    void HideLevelUp() override
    {
        Form<frmLevelUp>().hide();
        KeysBackToTheButton();
    }
    void ShowDialog() override { Form<frmMessages>().ShowFace(); }
    void HideDialog() override
    {
        Form<frmMessages>().hide();
        KeysBackToTheButton();
    }

    void StartInterlude(Interlude interlude) override
    {
        frmCredits& credits = Form<frmCredits>();
        credits.Timer1->start(7000);
        if (interlude == Interlude::Death) {
            // The two pictures in turn, from whichever the window last showed.
            credits.tmrFinal->start(500);
            Form<frmMain>().hide();
            Form<frmLevelUp>().hide();
        } else {
            Form<frmLevelUp>().hide();
            credits.SetShape(interlude == Interlude::Portrait ? frmCredits::Shape::Portrait
                                                              : frmCredits::Shape::Landscape);
            Form<frmMain>().hide();
        }
        // Un-minimised, if the player minimised the last interlude.
        BringToFront(&credits);
    }
};

} // namespace

WindowRequests& GameWindows()
{
    static HiddenWindowsTakeNoKeys filter;
    static const bool installed = [] {
        QCoreApplication::instance()->installNativeEventFilter(&filter);
        return true;
    }();
    Q_UNUSED(installed);
    static OnScreen windows;
    return windows;
}

} // namespace clickmonger
