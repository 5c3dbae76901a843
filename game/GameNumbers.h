// The game's numbers, named in one place: the event catalogue, the levels where something
// happens, the difficulty bands, the clip ranges, the stats and the columns of the event texts.
#pragma once

#include <QString>

namespace clickmonger {

// The catalogue: the ordinary events first, then the one of level 40 and the two bosses. A new
// ordinary event is one more row of EventCatalogue (Texts.cpp, before the special three) and
// one more here; an effect of its answer is a name below and a row of EventEffects
// (dialog/ChoiceResolution.cpp).
namespace Events {
inline constexpr int OrdinaryCount = 33; // in order first, then at random
inline constexpr int LastOrdinary = OrdinaryCount - 1;
inline constexpr int AtLevel40 = OrdinaryCount;     // asked by the level-up dialog's OK at level 40
inline constexpr int FirstBoss = OrdinaryCount + 1; // one click before level 100
inline constexpr int SecondBoss = OrdinaryCount + 2; // one click before level 200
inline constexpr int Count = OrdinaryCount + 3;
inline constexpr int None = -1; // eventIndex before the first event of a game
// Where the order stays until the player has seen one event: nothing else happens at level 2.
inline constexpr int FirstEventLevel = 2;
// The ordinary events whose answer does more than show its text, by their row.
inline constexpr int DirtClod = 4;           // No: ten levels
inline constexpr int DustParticle = 12;      // Yes: ten levels
inline constexpr int AltarOfExpansion = 19;  // No: booger flinging
inline constexpr int GreatHelm = 26;         // Yes: ten levels
inline constexpr int FlaskOfCourage = 27;    // Yes: nostril flaring
inline constexpr int ElfGoblinHalfling = 30; // No: thumb wrestling
inline constexpr int Grail = 31;             // Yes: wackyness
inline constexpr int Ring = 32;              // Yes: nose blowing
} // namespace Events

// The columns of GameState::eventTexts; column 2 stays empty.
namespace EventText {
inline constexpr int Prompt = 0;
inline constexpr int Yes = 1;
inline constexpr int No = 3;
inline constexpr int Columns = 4;
} // namespace EventText

namespace Levels {
inline constexpr int EventLevel = 40;
inline constexpr int FirstBossLevel = 99;
inline constexpr int FirstMilestone = 100; // "Nightmare" begins
inline constexpr int SecondBossLevel = 199;
inline constexpr int SecondMilestone = 200; // "Impossible" begins
inline constexpr int Death = 201;           // the level-up from 200
} // namespace Levels

namespace Difficulty {
inline const QString Normal = QStringLiteral("Normal");
inline const QString Nightmare = QStringLiteral("Nightmare");
inline const QString Impossible = QStringLiteral("Impossible");
} // namespace Difficulty

// The sound bank's ids and the sets the choosers draw from; the two sets share clip 139.
namespace Sounds {
inline constexpr int First = 101;
inline constexpr int Last = 150;
inline constexpr int RandomSetFirst = 101;
inline constexpr int RandomSetSize = 39; // 101 to 139
inline constexpr int ChoiceSetFirst = 139;
inline constexpr int ChoiceSetSize = 11; // 139 to 149
inline constexpr int Fanfare = 146;
// The chance of a clip on an ordinary click: a draw of 1 to ClickChanceOutOf, a clip up to
// ClickChance.
inline constexpr int ClickChance = 3;
inline constexpr int ClickChanceOutOf = 10;
} // namespace Sounds

// The thirty stats by their row in the main window; only those an event changes are named.
namespace Stats {
inline constexpr int Count = 30;
inline constexpr int ThumbWrestling = 6;
inline constexpr int NoseBlowing = 7;
inline constexpr int BoogerFlinging = 11;
inline constexpr int Wackyness = 13;
inline constexpr int NostrilFlaring = 15;
inline constexpr int Piety = 26;
} // namespace Stats

// The narration table holds 21 lines and the cheers 10; the draws never give the last of each.
inline constexpr int AmbientMessageCount = 21;
inline constexpr int CheerCount = 10;

} // namespace clickmonger
