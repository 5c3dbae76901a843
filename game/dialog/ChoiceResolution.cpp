// What an answer in the message dialog means, read from the flags of GameState: quitting,
// the milestone questions, the event outcomes and their effects, the bonus and boss rewards.
#include "game/dialog/ChoiceResolution.h"

#include "game/Counters.h"
#include "game/GameState.h"
#include "game/KeptHero.h"
#include "game/Levels.h"
#include "game/Milestones.h"
#include "game/Numbers.h"
#include "game/Program.h"
#include "game/SoundChoosers.h"
#include "game/WindowRequests.h"
#include "game/dialog/MessageDialog.h"

#include <cmath>

namespace clickmonger {

namespace {

enum class Answer { Yes, No };

bool IsEvent(int index)
{
    return index >= 0 && index < Events::Count;
}

QString MilestoneReply(const Milestone& milestone, Answer answer)
{
    return QString::fromLatin1(answer == Answer::Yes ? milestone.yesReply : milestone.noReply);
}

// A stat effect: read, add, round down, write back with the sign position. A result whose
// text would not read back as a number leaves the stat as it was.
void ChangeStat(int stat, int amount)
{
    const std::optional<double> value = ReadNumber(game.statValues[stat]);
    if (!value) return;
    if (const std::optional<QString> text = StatText(std::floor(*value + amount), SignPosition)) {
        game.statValues[stat] = *text;
        Windows().ShowStats();
    } else {
        ReportCounterOverflow();
    }
}

void SetStat(int stat, int value)
{
    game.statValues[stat] = SignPosition(value);
    Windows().ShowStats();
}

// What an answer to an event does beyond showing its text; every other event and answer does
// nothing. A level bonus is granted on the OK that acknowledges the answer.
enum class Effect { LevelBonus, ChangeStat, SetStat };

struct EventEffect {
    int event;
    Answer answer;
    Effect effect;
    int stat = 0;
    int amount = 0; // added to the stat, or what it is set to
};

constexpr EventEffect EventEffects[] = {
    {Events::DirtClod, Answer::No, Effect::LevelBonus},
    {Events::DustParticle, Answer::Yes, Effect::LevelBonus},
    {Events::AltarOfExpansion, Answer::No, Effect::ChangeStat, Stats::BoogerFlinging, -46},
    {Events::GreatHelm, Answer::Yes, Effect::LevelBonus},
    {Events::FlaskOfCourage, Answer::Yes, Effect::ChangeStat, Stats::NostrilFlaring, 54},
    {Events::ElfGoblinHalfling, Answer::No, Effect::SetStat, Stats::ThumbWrestling, 0},
    {Events::Grail, Answer::Yes, Effect::ChangeStat, Stats::Wackyness, -50},
    {Events::Ring, Answer::Yes, Effect::ChangeStat, Stats::NoseBlowing, -30},
    {Events::AtLevel40, Answer::No, Effect::ChangeStat, Stats::Piety, -50},
};

void ApplyEffect(Answer answer)
{
    for (const EventEffect& row : EventEffects) {
        if (row.event != game.eventIndex || row.answer != answer) continue;
        switch (row.effect) {
        case Effect::LevelBonus:
            game.levelBonusPending = true;
            break;
        case Effect::ChangeStat:
            ChangeStat(row.stat, row.amount);
            break;
        case Effect::SetStat:
            SetStat(row.stat, row.amount);
            break;
        }
    }
}

// The events whose answer can earn the ten levels: the bonus is granted only while the event
// answered is still the one on record.
bool EarnsLevelBonus(int event)
{
    for (const EventEffect& row : EventEffects)
        if (row.event == event && row.effect == Effect::LevelBonus) return true;
    return false;
}

// Ten levels at once, capped at the next milestone of the band.
void GrantLevelBonus()
{
    const int L = game.level;
    const Milestone* ending = MilestoneEnding(game.difficulty);
    if (!ending) return;
    const int milestone = ending->level;

    int growths = 9;
    if (L + 9 < milestone) {
        game.level = static_cast<int16_t>(L + 9);
    } else {
        game.level = static_cast<int16_t>(milestone - 1);
        growths = std::max(0, milestone - L);
    }
    for (int i = 0; i < growths; ++i)
        GrowStats();
    LevelUp();
}

} // namespace

void AnswerYes()
{
    if (game.quitPending) {
        KeepHeroAtClose();
        EndProgram();
        return;
    }
    const Milestone* milestone = MilestoneAt(game.level);
    if (game.modeChangePending && milestone) {
        PlayChoiceSound();
        ShowNotice(MilestoneReply(*milestone, Answer::Yes));
        game.continueChosen = true;
        if (!milestone->keepsModeChange) game.modeChangePending = false;
        return;
    }
    if (!IsEvent(game.eventIndex)) {
        Windows().HideDialog(); // no event has an outcome to show
        return;
    }
    PlayChoiceSound();
    ApplyEffect(Answer::Yes);
    ShowNotice(game.eventTexts[game.eventIndex][EventText::Yes]);
}

void AnswerNo()
{
    if (game.quitPending) {
        game.quitPending = false;
        Windows().HideDialog();
        return;
    }
    // Before the milestone test: a No there still applies the effect of the last event.
    ApplyEffect(Answer::No);
    const Milestone* milestone = MilestoneAt(game.level);
    if (game.milestonePending && milestone) {
        PlayChoiceSound();
        ShowNotice(MilestoneReply(*milestone, Answer::No));
        game.continueChosen = false;
        return;
    }
    if (!IsEvent(game.eventIndex)) {
        Windows().HideDialog();
        return;
    }
    PlayChoiceSound();
    ShowNotice(game.eventTexts[game.eventIndex][EventText::No]);
}

void AnswerOK()
{
    game.milestonePending = false;
    if (const Milestone* milestone = MilestoneAt(game.level)) {
        PlayRandomSound();
        if (game.continueChosen && !milestone->endsOnAnyAnswer) {
            Windows().HideDialog();
        } else {
            EndKeptHero();
            EndProgram();
        }
        return;
    }
    PlayRandomSound();
    Windows().HideDialog();
    if (game.levelBonusPending && EarnsLevelBonus(game.eventIndex)) GrantLevelBonus();
    game.levelBonusPending = false;
    if (game.bossRewardPending) {
        game.bossRewardPending = false;
        StepCounter(game.clickCount, 1);
        LevelUp();
    }
}

} // namespace clickmonger
