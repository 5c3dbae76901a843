// Modal message boxes: a text with OK or with Yes and No, no icon, titled "Clickmonger" unless
// the caller names a title. The windows answer them with the real box (screens/ModalMsgBoxes.h);
// tests answer them from a script.
#pragma once

#include <QString>

namespace clickmonger {

enum class MsgBoxButtons { OK, YesNo };
enum class MsgBoxAnswer { OK, Yes, No };

inline const QString AppTitle = QStringLiteral("Clickmonger");

MsgBoxAnswer MsgBox(const QString& text, MsgBoxButtons buttons = MsgBoxButtons::OK,
                    const QString& title = AppTitle);

class MsgBoxAnswerer {
  public:
    virtual ~MsgBoxAnswerer() = default;
    virtual MsgBoxAnswer answer(const QString& text, MsgBoxButtons buttons,
                                const QString& title) = 0;
};

// Who answers the boxes, set by main.cpp and the tests; nullptr for nobody. A box with nobody
// set stops a test or debug build (SeamNotSet); in a player's build it counts as closed unread
// (OK, or No).
void SetMsgBoxAnswerer(MsgBoxAnswerer* answerer);

} // namespace clickmonger
