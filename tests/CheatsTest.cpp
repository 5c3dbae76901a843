// The cheat panel's rules on their own: one table of what each button's rule does with what was
// typed into its box, and "Only two clicks to go...". The panel's window: WindowsTest.cpp.
#include "RulesSupport.h"

#include "game/Cheats.h"
#include "game/GameState.h"
#include "game/Numbers.h"

#include <climits>
#include <string>

namespace clickmonger::test {
namespace {

using RulesCheats = GameRulesTest;

TEST_F(RulesCheats, TwoClicksToGoNeverLevelsUpByItself)
{
    StartNewGame();
    game.clicksToLevel = 1234;
    game.clickCount = 17;
    // CheatTwoClicksToGo sets clickCount to clicksToLevel minus two, whatever it held before (1234
    // − 2 = 1232, not 17 + 2). A second press therefore rewrites the same 1232 and can never reach
    // the threshold, so level stays 1 and no level-up, screen request or box appears.
    CheatTwoClicksToGo();
    EXPECT_EQ(game.clickCount, 1232);
    CheatTwoClicksToGo();
    EXPECT_EQ(game.clickCount, 1232);
    EXPECT_EQ(game.level, 1);
    EXPECT_FALSE(screens.levelUpShown);
    EXPECT_TRUE(screens.requests.empty());
    EXPECT_TRUE(msgBoxes.boxes.empty());

    // Only a hand-edited save gets the threshold this low; the step is refused, not wrapped.
    game.clicksToLevel = INT32_MIN + 1;
    // Here INT32_MIN + 1 − 2 does not fit in int32_t. clickCount keeps the 1232 from above, and
    // the single box is the refusal, since msgBoxes was still empty before this press.
    CheatTwoClicksToGo();
    EXPECT_EQ(game.clickCount, 1232);
    EXPECT_EQ(msgBoxes.boxes.size(), 1u);
}

// Each value picks which cheat rule the test's switch calls, one per button on the panel.
enum class Press { SetLevel, PlaySound, NextSound, PrevSound, FindItem, NextItem, PrevItem };

// This marker in CheatCase::outcome means the rule must refuse. No accepted row expects INT_MIN,
// because every real outcome in the table lies between -32767 and 32767.
constexpr int Refused = INT_MIN;

// An item number as typed, from the catalogue's names: a new event moves the special three.
std::string Typed(int event)
{
    // Writes the event number as plain decimal digits, so rows follow the catalogue's constants
    // instead of hard-coded numbers.
    return std::to_string(event);
}

// Each CheatCase is one table row. Its name also becomes the test's name through the lambda at the
// instantiation, so each name must be unique and use only letters, digits and underscores.
struct CheatCase {
    const char* name;
    Press press;
    std::string typed;
    // The level reached, the clip played or the event presented; Refused for a refusal.
    int outcome;
    const char* difficulty = nullptr; // "Set Level:" only: the band afterwards
};

// gtest finds this PrintTo by argument-dependent lookup when it reports a failing parameter.
// Quoting typed keeps blank-padded input such as "  7  " and empty input visible.
void PrintTo(const CheatCase& c, std::ostream* os)
{
    *os << c.name << " \"" << c.typed << '"';
}

// Adds the CheatCase parameter to the game-rules fixture, whose game, screens, msgBoxes, audio and
// random objects the checks below read.
class RulesCheatsTable : public GameRulesTest, public ::testing::WithParamInterface<CheatCase> {
  protected:
    // Holds the game fields a cheat may change. The defaulted == compares every member, so "a
    // refusal changed nothing" is one comparison against the copy taken before the press.
    struct Snapshot {
        int16_t level, eventIndex;
        QString difficulty;
        bool randomEventOrder;
        int32_t clickCount, clicksToLevel;
        QString levelDisplay;
        bool operator==(const Snapshot&) const = default;
    };

    static Snapshot Take()
    {
        return {game.level,      game.eventIndex,    game.difficulty,  game.randomEventOrder,
                game.clickCount, game.clicksToLevel, game.levelDisplay};
    }
};

TEST_P(RulesCheatsTable, RuleDoesWhatTheBoxSays)
{
    const CheatCase& c = GetParam();
    StartNewGame();
    // A running game that differs from every outcome below.
    game.level = 150;
    game.difficulty = QStringLiteral("Nightmare");
    game.eventIndex = 7;
    game.randomEventOrder = true;
    game.clickCount = 77;
    game.clicksToLevel = 300;
    const QString typed = QString::fromStdString(c.typed);
    const Snapshot before = Take();
    // Only Set Level gets scripted draws. When a level is refused the script stays unread, and the
    // refused branch checks exactly that with random.draws == 0.
    if (c.press == Press::SetLevel)
        random.scriptMany(0.5, 61); // the stat growth and the level-up sound

    // What the panel's box shows afterwards: the rule's answer, or what was typed.
    std::optional<QString> shown;
    // Holds the text each rule is expected to show when it rejects its input. It is set for every
    // row but compared only in refused rows.
    QString refusal;
    switch (c.press) {
    case Press::SetLevel:
        // The set-level and play-sound results are not taken, so shown stays empty and the box
        // keeps what was typed. The step and find rules return the number they write back into the
        // box.
        CheatSetLevel(typed), refusal = "Invalid level!";
        break;
    case Press::PlaySound:
        CheatPlaySound(typed), refusal = "Invalid sound!";
        break;
    case Press::NextSound:
        shown = CheatStepSound(typed, 1), refusal = "Invalid sound!";
        break;
    case Press::PrevSound:
        shown = CheatStepSound(typed, -1), refusal = "Invalid sound!";
        break;
    case Press::FindItem:
        shown = CheatFindItem(typed), refusal = "Invalid item!";
        break;
    case Press::NextItem:
        shown = CheatNextItem(typed), refusal = "Invalid item!";
        break;
    case Press::PrevItem:
        shown = CheatPrevItem(typed), refusal = "Invalid item!";
        break;
    }
    // For example, PlaySound on "101.5" leaves box as "101.5" while clip 102 plays, but NextSound
    // on "150" makes box "101".
    const QString box = shown.value_or(typed);

    // A refusal must raise exactly one OK box titled "Clickmonger" with that press's text. It must
    // also leave the snapshot untouched and produce no sound, no random draw and no screen
    // request.
    if (c.outcome == Refused) {
        ASSERT_EQ(msgBoxes.boxes.size(), 1u);
        EXPECT_EQ(msgBoxes.boxes[0].text, refusal);
        EXPECT_EQ(msgBoxes.boxes[0].buttons, MsgBoxButtons::OK);
        EXPECT_EQ(msgBoxes.boxes[0].title, QStringLiteral("Clickmonger"));
        EXPECT_TRUE(Take() == before);
        EXPECT_FALSE(shown) << "the box keeps what was typed";
        EXPECT_TRUE(audio.ids.empty());
        EXPECT_EQ(random.draws, 0);
        EXPECT_TRUE(screens.requests.empty()) << "no dialog, no level-up, nothing shown";
        return;
    }
    // Accepted presses may raise other boxes, but none of them may carry a refusal text. All
    // refusal texts begin with "Invalid".
    for (const RecordedBox& seen : msgBoxes.boxes)
        EXPECT_FALSE(seen.text.startsWith(QStringLiteral("Invalid"))) << seen.text.toStdString();

    // The sound presses must leave every snapshot field as it was before the press.
    Snapshot expected = before;
    switch (c.press) {
    case Press::SetLevel:
        // The typed fraction is dropped, so "99.9" gives 99 and "32767.9" gives 32767. A
        // levelDisplay equal to SignPosition of the new level shows that LevelUp ran, and
        // clickCount keeps the 77 set above. "Level1KeepsTheBand" expects the "Nightmare" band set
        // before the press.
        EXPECT_EQ(game.level, c.outcome);
        EXPECT_EQ(game.difficulty, QString::fromLatin1(c.difficulty));
        EXPECT_EQ(game.levelDisplay, SignPosition(c.outcome)); // LevelUp ran
        EXPECT_EQ(game.clickCount, 77);
        EXPECT_EQ(box, typed);
        return;
    case Press::PlaySound:
    case Press::NextSound:
    case Press::PrevSound:
        // Exactly one clip plays, and its number is the outcome. Play keeps the typed text in the
        // box, while "+" and "-" write back the number they stepped to.
        EXPECT_EQ(audio.ids, std::vector<int>{c.outcome});
        EXPECT_EQ(box, c.press == Press::PlaySound ? typed : QString::number(c.outcome));
        EXPECT_TRUE(Take() == expected);
        EXPECT_FALSE(screens.dialogShown);
        return;
    case Press::FindItem:
    case Press::NextItem:
    case Press::PrevItem: {
        // randomEventOrder is expected true only from Events::LastOrdinary upward. So finding an
        // ordinary event clears the true value set before the press, and the dialog must show that
        // event's prompt text.
        EXPECT_EQ(game.eventIndex, c.outcome);
        EXPECT_EQ(game.randomEventOrder, c.outcome >= Events::LastOrdinary);
        EXPECT_EQ(box, QString::number(c.outcome));
        EXPECT_TRUE(screens.dialogShown);
        EXPECT_EQ(game.dialogText, game.eventTexts[c.outcome][EventText::Prompt]);
        EXPECT_TRUE(audio.ids.empty());
        EXPECT_EQ(game.level, 150);
        return;
    }
    }
}

// Examples from the table: NextSound on "99" goes to 150 and on "150" wraps to 101, but "32767" is
// refused. PrevItem on "40" lands on 1, while "-32767" and "-32768" are refused. Find takes 0
// through Events::SecondBoss, and Events::Count itself is refused.
INSTANTIATE_TEST_SUITE_P(
    Rules, RulesCheatsTable,
    ::testing::Values(
        // "Set Level:": one below the floor, then LevelUp; the band from the level set.
        CheatCase{"Level99", Press::SetLevel, "99", 99, "Normal"},
        CheatCase{"Level99point9", Press::SetLevel, "99.9", 99, "Normal"},
        CheatCase{"Level1KeepsTheBand", Press::SetLevel, "1", 1, "Nightmare"},
        CheatCase{"Level102", Press::SetLevel, "102", 102, "Nightmare"},
        CheatCase{"Level202Dies", Press::SetLevel, "202", 202, "Impossible"},
        CheatCase{"LevelWithBlanks", Press::SetLevel, "  7  ", 7, "Normal"},
        CheatCase{"LevelTop", Press::SetLevel, "32767.9", 32767, "Nightmare"},
        CheatCase{"LevelBottom", Press::SetLevel, "-32767", -32767, "Nightmare"},
        CheatCase{"LevelAboveTop", Press::SetLevel, "32768", Refused},
        CheatCase{"LevelBelowBottom", Press::SetLevel, "-32768", Refused},
        CheatCase{"LevelMinus40000", Press::SetLevel, "-40000", Refused},
        CheatCase{"LevelHuge", Press::SetLevel, "1e400", Refused},
        CheatCase{"LevelNaN", Press::SetLevel, "NaN", Refused},
        CheatCase{"LevelEmpty", Press::SetLevel, "", Refused},
        CheatCase{"LevelWord", Press::SetLevel, "abc", Refused},
        // "Play Sound Number:": 101 to 150, halves to the even neighbour.
        CheatCase{"Play101", Press::PlaySound, "101", 101},
        CheatCase{"Play150", Press::PlaySound, "150", 150},
        CheatCase{"PlayHalfUp", Press::PlaySound, "101.5", 102},
        CheatCase{"PlayHalfDown", Press::PlaySound, "102.5", 102},
        CheatCase{"Play100", Press::PlaySound, "100", Refused},
        CheatCase{"Play151", Press::PlaySound, "151", Refused},
        CheatCase{"PlayHuge", Press::PlaySound, "1e400", Refused},
        CheatCase{"PlayNaN", Press::PlaySound, "NaN", Refused},
        CheatCase{"PlayEmpty", Press::PlaySound, "", Refused},
        // "+" and "-" beside the sound: wrap, write, play.
        CheatCase{"NextSoundWraps", Press::NextSound, "150", 101},
        CheatCase{"NextSoundFromBelow", Press::NextSound, "99", 150},
        CheatCase{"NextSoundBlanks", Press::NextSound, "  7  ", 150},
        CheatCase{"NextSoundAtTop", Press::NextSound, "32767", Refused},
        CheatCase{"NextSoundMinus40000", Press::NextSound, "-40000", Refused},
        CheatCase{"NextSoundEmpty", Press::NextSound, "", Refused},
        CheatCase{"PrevSoundWraps", Press::PrevSound, "101", 150},
        CheatCase{"PrevSoundFromAbove", Press::PrevSound, "200", 101},
        CheatCase{"PrevSoundNearBottom", Press::PrevSound, "-32767", 150},
        CheatCase{"PrevSoundAtBottom", Press::PrevSound, "-32768", Refused},
        CheatCase{"PrevSoundWord", Press::PrevSound, "x", Refused},
        // "Find Item Number:": 0 to the last event of the catalogue.
        CheatCase{"Find0", Press::FindItem, "0", 0},
        CheatCase{"FindLastEvent", Press::FindItem, Typed(Events::SecondBoss), Events::SecondBoss},
        CheatCase{"FindBlanks", Press::FindItem, "  7  ", 7},
        CheatCase{"FindHalfToEven", Press::FindItem, "32.5", 32},
        CheatCase{"FindPastTheLast", Press::FindItem, Typed(Events::Count), Refused},
        CheatCase{"FindMinus1", Press::FindItem, "-1", Refused},
        CheatCase{"FindMinus40000", Press::FindItem, "-40000", Refused},
        CheatCase{"FindHuge", Press::FindItem, "1e400", Refused},
        CheatCase{"FindNaN", Press::FindItem, "NaN", Refused},
        CheatCase{"FindEmpty", Press::FindItem, "", Refused},
        // "+" beside the item: the next event, past the last back to 0, below -1 round to the last.
        CheatCase{"NextItemToTheLast", Press::NextItem, Typed(Events::FirstBoss),
                  Events::SecondBoss},
        CheatCase{"NextItemFromTheLast", Press::NextItem, Typed(Events::SecondBoss), 0},
        CheatCase{"NextItemMinus1", Press::NextItem, "-1", 0},
        CheatCase{"NextItemMinus7", Press::NextItem, "-7", Events::SecondBoss},
        CheatCase{"NextItemTop", Press::NextItem, "32767", 0},
        CheatCase{"NextItemBottom", Press::NextItem, "-32768", Events::SecondBoss},
        CheatCase{"NextItem40000", Press::NextItem, "40000", Refused},
        CheatCase{"NextItemNaN", Press::NextItem, "NaN", Refused},
        // "-" beside the item: from two past the last on it lands on 1, not 0.
        CheatCase{"PrevItem1", Press::PrevItem, "1", 0},
        CheatCase{"PrevItem0", Press::PrevItem, "0", Events::SecondBoss},
        CheatCase{"PrevItemPastTheLast", Press::PrevItem, Typed(Events::Count), Events::SecondBoss},
        CheatCase{"PrevItemTwoPastTheLast", Press::PrevItem, Typed(Events::Count + 1), 1},
        CheatCase{"PrevItem40", Press::PrevItem, "40", 1},
        CheatCase{"PrevItemNearBottom", Press::PrevItem, "-32766", Events::SecondBoss},
        CheatCase{"PrevItemTwoAboveBottom", Press::PrevItem, "-32767", Refused},
        CheatCase{"PrevItemBottom", Press::PrevItem, "-32768", Refused},
        CheatCase{"PrevItemEmpty", Press::PrevItem, "", Refused},
        CheatCase{"PrevItemHuge", Press::PrevItem, "1e400", Refused}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace clickmonger::test
