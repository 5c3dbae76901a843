// Keys answer only what the player has seen. A player hammering Space on the big button would
// otherwise answer the question an encounter brings up, and the notice after it, before either
// reached the eye: a dialog's buttons take Space and Enter only once its text has been drawn and
// a moment has passed, never from a held key, and only on a button whose ring shows where the
// key goes. Clicks are never held back.
#pragma once

#include <QObject>
#include <QTimer>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace clickmonger {

class AnswerKeys : public QObject {
    Q_OBJECT
  public:
    // From the moment the text is drawn until a key may answer it, in ms. A player hammering a
    // key takes 0.2 to 0.25 s to stop once something new shows, and a press already on its way
    // lands up to one tap later (0.1 to 0.15 s at 7 to 10 taps a second); reading even the
    // shortest question ("Minus 50 hit points?") and choosing an answer takes longer.
    static constexpr int ReadingMoment = 400;

    // Where a key goes, to the eye: only the ring shows it on the game's plates, while a
    // message box draws its default button apart at all times.
    enum class Aim { ShownByTheRing, AlwaysDrawn };

    // Guards the buttons of a dialog whose words the label text draws; the dialog owns it.
    // Escape presses no, when it is given and on screen.
    AnswerKeys(QWidget* dialog, QWidget* text, std::initializer_list<QAbstractButton*> buttons,
               QAbstractButton* no = nullptr, Aim aim = Aim::ShownByTheRing);

    // The dialog shows something new: keys wait until it has been drawn, and the moment more.
    void restart();
    // Whether Space or Enter pressed now would answer.
    bool takesKeys() const;

    // From now on the keyboard's history is kept, from which the dialogs tell a held key's
    // presses and whether the player plays by the keys: from before the first dialog shows.
    static void FollowTheKeyboard();

    // The moment's length for every text shown from now on. The game keeps ReadingMoment; the
    // suites shorten it where the length is not what they check.
    static void SetMomentLength(int milliseconds);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Stage { Unseen, Reading, Seen };

    // The ring on the focused button, where the last press was a key's.
    void ShowRingForTheKeys();
    bool Escape(const QKeyEvent* key);

    QWidget* dialog;
    QWidget* text;
    std::vector<QAbstractButton*> buttons;
    QAbstractButton* no;
    Aim aim;
    QTimer reading;
    Stage stage = Stage::Unseen;
};

} // namespace clickmonger
