// The one record of game state, shared by every part of the game.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

struct GameState {
    int32_t clickCount = 0;        // clicks counted toward the next level
    int16_t statStepMin = 0;       // lower bound of a stat step
    int16_t statStepMax = 0;       // upper bound of a stat step
    int16_t statLossChance = 0;    // how often a stat step turns negative, 0 never
    int32_t clicksToLevel = 0;     // clickCount at which the next level is reached
    int16_t encounterInterval = 0; // clicks from one encounter roll to the next
    int16_t encounterCounter = 0;  // clicks since the last encounter roll
    int16_t level = 0;             // 201 means dead
    std::array<QString, 21> ambientMessages;
    std::array<QString, 10> cheers;
    std::array<std::array<QString, 4>, 36> eventTexts; // prompt, Yes text, unused, No text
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
};

// The one instance. Tests reset it with `game = GameState{}`.
extern GameState game;

// The new-game defaults.
void NewGame();
// Start-up: the first window, the defaults and the text tables.
void Main();
