// The encounter roll and the two kinds of line it writes into the main window's message box.
#include "game/Encounters.h"

#include "game/Events.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "screens/Forms.h"
#include "screens/frmMain.h"
#include "sound/Sound.h"

#include <cmath>

namespace {

int Draw(int n)
{
    return static_cast<int>(std::floor(Rnd() * n));
}

} // namespace

void RollEncounter()
{
    // At level 2 the first event comes if none has yet; otherwise nothing happens there.
    if (game.level == 2) {
        if (game.eventIndex == -1)
            PresentEvent();
        return;
    }
    Randomize();
    const int roll = Draw(20) + 1;
    if (roll <= 10) {
        LoadTexts();
        ShowAmbientMessage();
    } else if (roll <= 15) {
        PresentEvent();
    } else {
        ShowLocation();
    }
}

void ShowAmbientMessage()
{
    PlayRandomSound();
    const int index = Draw(20); // entry 20 is never drawn
    const QString cheer = RandomCheer();
    SetText(Form<frmMain>().txtMessages, game.ambientMessages[index] + QLatin1Char(' ') + cheer);
}

QString RandomCheer()
{
    Randomize();
    return game.cheers[Draw(9)]; // the last cheer is never drawn
}

QString RandomColour()
{
    // A sixth word, "purple", stood here for a number the draw never gives.
    static const char* const colours[] = {"red", "blue", "yellow", "mauve", "green"};
    Randomize();
    return QString::fromLatin1(colours[Draw(5)]);
}

void ShowLocation()
{
    static const char* const places[] = {
        "wigwam",          "castle",         "bridge",
        "swamp",           "desert",         "dungeon",
        "boat",            "supermarket",    "elven glen",
        "battlefield",     "guts depository", "Renaissance Faire",
        "comic convention", "mountain stronghold", "stone fortress",
        "cavern of doom",  "lava flows",     "snow capped mountains",
        "local tavern",    "swampland"};
    static const char* const adjectives[] = {
        "filthy",          "smelly",          "gross",
        "mucky",           "intestine-strewn", "blood-soaked",
        "nasty",           "spooky",          "stupid",
        "ridiculous",      "malodorous",      "cat infested",
        "mouth watering",  "moderately horrifying", "stomach churning",
        "sweat stained",   "sparkling fresh", "uncomfortably silent",
        "fashionably disgusting", "swanky"};
    Randomize();
    const int place = Draw(20);
    const int adjective = Draw(20);
    SetText(Form<frmMain>().txtMessages, QStringLiteral("You have entered a ") +
                                             QString::fromLatin1(adjectives[adjective]) +
                                             QLatin1Char(' ') + QString::fromLatin1(places[place]) +
                                             QStringLiteral("!"));
}
