// What an answer in the message dialog means, read from the flags of GameState.
#pragma once

namespace clickmonger {

void AnswerYes();
void AnswerNo();
void AnswerOK();

} // namespace clickmonger
