// The cheat panel's rules. Every rule reads its number from the box's text each time.
#include "game/Cheats.h"

#include "game/Counters.h"
#include "game/Events.h"
#include "game/GameState.h"
#include "game/Levels.h"
#include "game/MsgBox.h"
#include "game/Numbers.h"
#include "game/SoundChoosers.h"

#include <optional>

namespace clickmonger {

namespace {

// The item numbers the panel wraps around: the whole catalogue.
constexpr int LastItem = Events::Count - 1;

// The number taken to the nearest whole number, halves to even; nothing when the text is no
// number or the result does not fit 16 bits.
std::optional<int16_t> WholeNumber(const QString& typed)
{
    const std::optional<double> value = ReadNumber(typed);
    return value ? RoundToInt16(*value) : std::nullopt;
}

void RefuseSound()
{
    MsgBox(QStringLiteral("Invalid sound!"));
}

void RefuseItem()
{
    MsgBox(QStringLiteral("Invalid item!"));
}

int WrapSound(int m)
{
    if (m < Sounds::First) return Sounds::Last;
    if (m > Sounds::Last) return Sounds::First;
    return m;
}

// Presents the event after eventIndex, in order; the box shows where the panel stands now.
QString PresentFromPanel()
{
    game.randomEventOrder = false;
    PresentEvent();
    return PlainDecimal(game.eventIndex);
}

// Presents the event after `before`, going round the catalogue: below it to its last event,
// above it to the event after `aboveGoesTo`.
QString PresentGoingRound(int16_t before, int16_t aboveGoesTo)
{
    if (before < Events::None)
        before = LastItem - 1;
    else if (before > LastItem - 1)
        before = aboveGoesTo;
    game.eventIndex = before;
    return PresentFromPanel();
}

} // namespace

void CheatSetLevel(const QString& typed)
{
    // One below the whole number typed, so that LevelUp lands on it; both must fit 16 bits.
    const std::optional<double> number = ReadNumber(typed);
    const std::optional<int16_t> target = number ? FloorToInt16(*number) : std::nullopt;
    const std::optional<int16_t> below = target ? Step16(*target, -1) : std::nullopt;
    if (!below) {
        MsgBox(QStringLiteral("Invalid level!"));
        return;
    }
    game.level = *below;
    const QString band = BandOfLevel(game.level);
    if (!band.isEmpty()) game.difficulty = band;
    LevelUp();
}

void CheatTwoClicksToGo()
{
    const std::optional<int32_t> clicks = Step32(game.clicksToLevel, -2);
    if (!clicks) {
        ReportCounterOverflow();
        return;
    }
    game.clickCount = *clicks;
}

void CheatPlaySound(const QString& typed)
{
    const std::optional<int16_t> n = WholeNumber(typed);
    if (!n || *n < Sounds::First || *n > Sounds::Last) {
        RefuseSound();
        return;
    }
    PlayResourceSound(*n);
}

std::optional<QString> CheatStepSound(const QString& typed, int delta)
{
    const std::optional<int16_t> n = WholeNumber(typed);
    const std::optional<int16_t> m = n ? Step16(*n, delta) : std::nullopt;
    if (!m) {
        RefuseSound();
        return std::nullopt;
    }
    const int id = WrapSound(*m);
    PlayResourceSound(id);
    return PlainDecimal(id);
}

std::optional<QString> CheatFindItem(const QString& typed)
{
    const std::optional<int16_t> n = WholeNumber(typed);
    if (!n || *n < 0 || *n > LastItem) {
        RefuseItem();
        return std::nullopt;
    }
    game.eventIndex = static_cast<int16_t>(*n - 1);
    return PresentFromPanel();
}

std::optional<QString> CheatNextItem(const QString& typed)
{
    const std::optional<int16_t> n = WholeNumber(typed);
    if (!n) {
        RefuseItem();
        return std::nullopt;
    }
    return PresentGoingRound(*n, Events::None);
}

std::optional<QString> CheatPrevItem(const QString& typed)
{
    // The event n - 1 is put on screen: n - 1 and the index before it must both fit.
    const std::optional<int16_t> n = WholeNumber(typed);
    const std::optional<int16_t> shown = n ? Step16(*n, -1) : std::nullopt;
    const std::optional<int16_t> before = shown ? Step16(*shown, -1) : std::nullopt;
    if (!before) {
        RefuseItem();
        return std::nullopt;
    }
    // Above the catalogue this goes to 0, so the next event is 1 and not 0 as "+" gives.
    return PresentGoingRound(*before, 0);
}

} // namespace clickmonger
