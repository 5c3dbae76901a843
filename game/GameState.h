// The one record of game state, shared by every part of the game, with the texts the windows
// show: the windows display this record and never keep game values of their own.
#pragma once

#include "game/GameNumbers.h"

#include <QString>
#include <array>
#include <cstdint>

namespace clickmonger {

// The message dialog's two faces: Yes and No, or OK alone.
enum class DialogFace { Question, Notice };

struct GameState {
    int32_t clickCount = 0;        // clicks counted toward the next level
    int16_t statStepMin = 0;       // lower bound of a stat step
    int16_t statStepMax = 0;       // upper bound of a stat step
    int16_t statLossChance = 0;    // how often a stat step turns negative, 0 never
    int32_t clicksToLevel = 0;     // clickCount at which the next level is reached
    int16_t encounterInterval = 0; // clicks from one encounter roll to the next
    int16_t encounterCounter = 0;  // clicks since the last encounter roll
    int16_t level = 0;             // 201 means dead
    std::array<QString, AmbientMessageCount> ambientMessages;
    std::array<QString, CheerCount> cheers;
    // Per event: prompt, Yes text, an unused column, No text (the columns of EventText).
    std::array<std::array<QString, EventText::Columns>, Events::Count> eventTexts;
    int16_t eventIndex = 0; // event last presented, -1 while none has been
    QString difficulty;     // "Normal", "Nightmare" or "Impossible"
    bool randomEventOrder = false;
    bool levelBonusPending = false; // ten levels are due on the answer's OK
    bool continueChosen = false;    // the player chose to go on at a milestone
    bool milestonePending = false;  // a milestone or the death happened, no OK since
    bool quitPending = false;       // the quit question is on screen
    int16_t splashProgress = 0;     // the splash screen's fake progress, 0 to 100
    bool modeChangePending = false; // a milestone's continue question is due
    bool bossRewardPending = false; // a boss was presented, its level is due on the OK

    // What the windows show. The stat values exist only as these texts, as the numbers a
    // player reads; each rule that changes one reads the text as a number and writes it back.
    std::array<QString, Stats::Count> statValues = ZeroStats();
    QString levelDisplay = QStringLiteral("1");              // the main window's level box
    QString message = WelcomeMessage();                      // the main window's message box
    QString announcement;                                    // the level-up dialog's text
    QString dialogText = QStringLiteral("ADSFASDFASDFASDF"); // shown by no question: a filler
    DialogFace dialogFace = DialogFace::Question;
    QString loadMessage = QStringLiteral("Loading..."); // the splash screen's stage

    static std::array<QString, Stats::Count> ZeroStats();
    static QString WelcomeMessage();
};

// The one instance. Tests reset it with `game = GameState{}`.
extern GameState game;

// The new-game defaults.
void NewGame();

// Replaces the text of the main window's message box.
void SetMessage(const QString& text);

} // namespace clickmonger
