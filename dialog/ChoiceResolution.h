// What an answer in the message dialog means, read from the flags of GameState.
#pragma once

void AnswerYes();
void AnswerNo();
void AnswerOK();
