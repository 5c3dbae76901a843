// The reading moment of a dialog: what its buttons let through, and when the moment starts.
#include "screens/AnswerKeys.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <map>
#include <xcb/xcb.h>

namespace clickmonger {

namespace {

int momentLength = AnswerKeys::ReadingMoment;

// The keys that press a focused button: Qt's own, and Enter (ClickOnEnter).
bool Answers(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// The keys' own presses and releases. X repeats a held key as a release and a press stamped
// with the same time; Qt 6.4 flags such a press as a repeat only when the press has already
// arrived as it handles the release, and hands on the others as a real release and a fresh
// press, stamped with no time. The X server's own events say which presses are a hold's; Qt
// handles them before the key events it makes of them.
class KeyHistory : public QObject, public QAbstractNativeEventFilter {
  public:
    using QObject::QObject;

    // Whether the press is a held key's, however Qt flagged it.
    bool Held(const QKeyEvent* press) const
    {
        if (press->isAutoRepeat()) return true;
        const auto key = keys.find(press->nativeScanCode());
        return key != keys.end() && key->second.repeating;
    }
    // Whether the player's last press was a key's rather than a mouse button's.
    bool PlayerUsesKeys() const { return usesKeys; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_key_press_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS: {
            Key& key = keys[event->detail];
            key.repeating = key.released == event->time;
            break;
        }
        case XCB_KEY_RELEASE:
            keys[event->detail].released = event->time;
            break;
        default:
            break;
        }
        return false;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) usesKeys = true;
        if (event->type() == QEvent::MouseButtonPress) usesKeys = false;
        return false;
    }

  private:
    struct Key {
        xcb_timestamp_t released = 0;
        bool repeating = false;
    };
    std::map<quint32, Key> keys; // by the X key code, Qt's native scan code
    bool usesKeys = false;
};

KeyHistory& History()
{
    static QPointer<KeyHistory> history;
    if (!history) {
        history = new KeyHistory(qApp);
        qApp->installEventFilter(history);
        qApp->installNativeEventFilter(history);
    }
    return *history;
}

} // namespace

void AnswerKeys::FollowTheKeyboard()
{
    History();
}

AnswerKeys::AnswerKeys(QWidget* dialog, QWidget* text,
                       std::initializer_list<QAbstractButton*> buttons, QAbstractButton* no,
                       Aim aim)
    : QObject(dialog), dialog(dialog), text(text), buttons(buttons), no(no), aim(aim)
{
    FollowTheKeyboard();
    reading.setSingleShot(true);
    reading.setTimerType(Qt::PreciseTimer); // a coarse timer may end the moment 5% early
    connect(&reading, &QTimer::timeout, this, [this] { stage = Stage::Seen; });
    dialog->installEventFilter(this);
    text->installEventFilter(this);
    for (QAbstractButton* button : buttons)
        button->installEventFilter(this);
}

void AnswerKeys::SetMomentLength(int milliseconds)
{
    momentLength = milliseconds;
}

void AnswerKeys::restart()
{
    stage = Stage::Unseen;
    reading.stop();
    // The moment starts when the text is drawn, even a text the dialog showed before.
    text->update();
    // A key that went down on what was shown before does not click on what replaces it.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        for (QAbstractButton* button : buttons)
            button->setDown(false);
    }
    ShowRingForTheKeys();
}

bool AnswerKeys::takesKeys() const
{
    return stage == Stage::Seen;
}

void AnswerKeys::ShowRingForTheKeys()
{
    // Qt's mark of a window where Tab has moved the focus: the buttons draw their ring by it.
    dialog->setAttribute(Qt::WA_KeyboardFocusChange, History().PlayerUsesKeys());
    for (QAbstractButton* button : buttons)
        button->update();
}

bool AnswerKeys::Escape(const QKeyEvent* key)
{
    if (no && no->isVisibleTo(dialog) && takesKeys() && !History().Held(key)) no->click();
    return true;
}

bool AnswerKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Shown again, after being hidden or minimised: as new to the eye as a new text, with
        // the ring as the player's last press says.
        if (watched == dialog) restart();
        break;
    case QEvent::Paint:
        if (watched == text && stage == Stage::Unseen) {
            stage = Stage::Reading;
            reading.start(momentLength);
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == text) break;
        if (key->key() == Qt::Key_Escape && no) return Escape(key);
        if (watched == dialog || !Answers(key)) break;
        if (History().Held(key) || !takesKeys()) return true;
        // A key the player could not see aimed at a button shows where it goes instead.
        if (aim == Aim::ShownByTheRing && !dialog->testAttribute(Qt::WA_KeyboardFocusChange)) {
            dialog->setAttribute(Qt::WA_KeyboardFocusChange);
            static_cast<QWidget*>(watched)->update();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace clickmonger
