// Nothing is really loaded; the stage texts are there to keep the player amused.
#include "game/Loading.h"

#include "game/GameState.h"
#include "game/Random.h"

namespace clickmonger {

namespace {

constexpr int Done = 100;
constexpr int LastStretch = 90;

// One band of the sequence: its stage text and the size of its random step.
struct LoadBand {
    int first;
    int last;
    const char* text; // nullptr keeps the text on screen
    double draw;      // the step is floor(r * draw)
};

constexpr LoadBand LoadBands[] = {
    {0, 10, nullptr, 7},
    {11, 14, "Initializing Ray Tracer...", 1.5},
    {15, 20, "Calculating Shadow Tables...", 1.5},
    {21, 25, "Establishing Multiplayer Link...", 3},
    {26, 32, "Initiating GPS Information Download...", 3},
    {33, 39, "Generating Floating-point Coprocessor...", 4},
    {40, 44, "Fractalizing World Geography...", 3},
    {45, 49, "Populating World", 3},
    {50, 58, "Maximizing Player Impatience Quotient...", 2},
    {59, 76, "Compiling Monster A.I. Algorithms...", 4},
    {77, 89, "Initializing ''Mind-Raper'' Graphics Engine...", 5},
};

} // namespace

bool LoadingDone()
{
    return game.splashProgress >= Done;
}

void AdvanceLoading()
{
    const int p = game.splashProgress;
    if (p >= LastStretch) {
        game.splashProgress = Done;
        return;
    }
    for (const LoadBand& band : LoadBands) {
        if (p < band.first || p > band.last) continue;
        if (band.text) game.loadMessage = QString::fromLatin1(band.text);
        game.splashProgress = static_cast<int16_t>(p + Draw(band.draw));
        return;
    }
}

void SkipLoading()
{
    game.splashProgress = Done;
}

} // namespace clickmonger
