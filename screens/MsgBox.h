// Modal message boxes: a text with OK or with Yes and No, no icon, titled "Clickmonger"
// unless the caller names a title. Tests answer them with a scripted answerer.
#pragma once

#include <QString>

enum class MsgBoxButtons { OK, YesNo };
enum class MsgBoxAnswer { OK, Yes, No };

inline const QString AppTitle = QStringLiteral("Clickmonger");

MsgBoxAnswer MsgBox(const QString& text, MsgBoxButtons buttons = MsgBoxButtons::OK,
                    const QString& title = AppTitle);

class QDialog;
// The box MsgBox shows, not yet shown: its exec() gives the QDialogButtonBox::StandardButton
// pressed, or 0 for Escape and the window manager's close.
QDialog* MakeMsgBox(const QString& text, MsgBoxButtons buttons, const QString& title);

class MsgBoxAnswerer {
  public:
    virtual ~MsgBoxAnswerer() = default;
    virtual MsgBoxAnswer answer(const QString& text, MsgBoxButtons buttons,
                                const QString& title) = 0;
};

// Replaces the real boxes; nullptr brings them back.
void SetMsgBoxAnswerer(MsgBoxAnswerer* answerer);
