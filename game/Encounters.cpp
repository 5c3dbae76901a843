// The encounter roll and the two kinds of line it writes into the main window's message box.
#include "game/Encounters.h"

#include "game/Events.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "game/SoundChoosers.h"
#include "game/Texts.h"

#include <iterator>

namespace clickmonger {

namespace {

// A line of narration, from a table built anew before each line (its colour word changes).
void Narrate()
{
    LoadTexts();
    ShowAmbientMessage();
}

// What the roll of 1 to 20 brings, by the last roll of each stretch: narration one time in
// two, an event and a location line one time in four each.
struct Encounter {
    int lastRoll;
    void (*run)();
};
constexpr Encounter EncounterRoll[] = {{10, Narrate}, {15, PresentEvent}, {20, ShowLocation}};
// The last stretch ends on the roll's last side.
constexpr int RollSides = EncounterRoll[std::size(EncounterRoll) - 1].lastRoll;

} // namespace

void RollEncounter()
{
    // At level 2 the first event comes if none has yet; otherwise nothing happens there.
    if (game.level == Events::FirstEventLevel) {
        if (game.eventIndex == Events::None) PresentEvent();
        return;
    }
    Randomize();
    const int roll = Draw(RollSides) + 1;
    for (const Encounter& encounter : EncounterRoll) {
        if (roll <= encounter.lastRoll) {
            encounter.run();
            return;
        }
    }
}

void ShowAmbientMessage()
{
    PlayRandomSound();
    const int index = Draw(AmbientMessageCount - 1); // the last line is never drawn
    const QString cheer = RandomCheer();
    SetMessage(game.ambientMessages[index] + QLatin1Char(' ') + cheer);
}

QString RandomCheer()
{
    Randomize();
    return game.cheers[Draw(CheerCount - 1)]; // the last cheer is never drawn
}

QString RandomColour()
{
    // A sixth word, "purple", stood here for a number the draw never gives.
    static const char* const colours[] = {"red", "blue", "yellow", "mauve", "green"};
    Randomize();
    return QString::fromLatin1(colours[Draw(std::size(colours))]);
}

void ShowLocation()
{
    // Place and adjective by number, 1 to 20; the two are drawn independently.
    static const char* const places[20][2] = {
        {"wigwam", "filthy"},
        {"castle", "smelly"},
        {"bridge", "gross"},
        {"swamp", "mucky"},
        {"desert", "intestine-strewn"},
        {"dungeon", "blood-soaked"},
        {"boat", "nasty"},
        {"supermarket", "spooky"},
        {"elven glen", "stupid"},
        {"battlefield", "ridiculous"},
        {"guts depository", "malodorous"},
        {"Renaissance Faire", "cat infested"},
        {"comic convention", "mouth watering"},
        {"mountain stronghold", "moderately horrifying"},
        {"stone fortress", "stomach churning"},
        {"cavern of doom", "sweat stained"},
        {"lava flows", "sparkling fresh"},
        {"snow capped mountains", "uncomfortably silent"},
        {"local tavern", "fashionably disgusting"},
        {"swampland", "swanky"},
    };
    Randomize();
    const int place = Draw(std::size(places));
    const int adjective = Draw(std::size(places));
    // The article stays "a" whatever letter the adjective begins with.
    SetMessage(QStringLiteral("You have entered a ") + QString::fromLatin1(places[adjective][1]) +
               QLatin1Char(' ') + QString::fromLatin1(places[place][0]) + QStringLiteral("!"));
}

} // namespace clickmonger
