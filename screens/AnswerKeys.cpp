// The reading moment of a dialog: what its buttons let through, and when the moment starts.
#include "screens/AnswerKeys.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace clickmonger {

namespace {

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

} // namespace

AnswerKeys::AnswerKeys(QWidget* dialog, QWidget* text,
                       std::initializer_list<QAbstractButton*> buttons)
    : QObject(dialog), text(text), buttons(buttons)
{
    reading.setSingleShot(true);
    reading.setTimerType(Qt::PreciseTimer); // a coarse timer may end the moment 5% early
    reading.setInterval(ReadingMoment);
    connect(&reading, &QTimer::timeout, this, [this] { stage = Stage::Seen; });
    dialog->installEventFilter(this);
    text->installEventFilter(this);
    for (QAbstractButton* button : buttons)
        button->installEventFilter(this);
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
}

bool AnswerKeys::takesKeys() const
{
    return stage == Stage::Seen;
}

bool AnswerKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Shown again, after being hidden or minimised: as new to the eye as a new text.
        if (watched == parent()) restart();
        break;
    case QEvent::Paint:
        if (watched == text && stage == Stage::Unseen) {
            stage = Stage::Reading;
            reading.start();
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched != parent() && watched != text && Answers(key))
            return key->isAutoRepeat() || !takesKeys();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace clickmonger
