// The message dialog's two operations. Which question is on screen is not stored anywhere; the
// flags of GameState tell the answers what they mean (ChoiceResolution.h).
#pragma once

#include <QString>

namespace clickmonger {

// Puts a question on screen: Yes and No, no OK; the dialog comes up in front, modeless.
void ShowQuestion(const QString& text);
// Turns the dialog on screen into a notice: OK alone. Neither shows nor hides it.
void ShowNotice(const QString& text);

} // namespace clickmonger
