// The splash screen's fake loading sequence on the rules alone: the bands' texts and steps, the
// shortest run, and the orb that cuts it short. The splash's window: SplashTest.cpp.
#include "RulesSupport.h"

#include "game/GameState.h"
#include "game/Loading.h"

#include <algorithm>
#include <map>
#include <queue>

namespace clickmonger::test {
namespace {

using RulesLoading = GameRulesTest;

struct BandCase {
    int progress;
    double r;         // negative: the tick draws nothing
    const char* text; // nullptr: the text stays as it was
    int next;
};

void PrintTo(const BandCase& c, std::ostream* os)
{
    *os << "p=" << c.progress << " r=" << c.r;
}

class RulesLoadingBands : public GameRulesTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RulesLoadingBands, TickShowsTheBandTextAndAddsTheDraw)
{
    const BandCase& c = GetParam();
    const QString before = QStringLiteral("(the text before)");
    game.loadMessage = before;
    game.splashProgress = static_cast<int16_t>(c.progress);
    if (c.r >= 0) random.script({c.r});
    ASSERT_FALSE(LoadingDone()) << "the splash ticks on";

    AdvanceLoading();

    EXPECT_EQ(game.splashProgress, c.next);
    EXPECT_EQ(game.loadMessage, c.text ? QString::fromLatin1(c.text) : before);
    EXPECT_EQ(random.draws, c.r >= 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RulesLoadingBands,
    ::testing::Values(BandCase{0, 0.0, nullptr, 0}, BandCase{0, 0.999, nullptr, 6},
                      BandCase{10, 0.5, nullptr, 13},
                      BandCase{11, 0.66, "Initializing Ray Tracer...", 11},
                      BandCase{14, 0.67, "Initializing Ray Tracer...", 15},
                      BandCase{15, 0.999, "Calculating Shadow Tables...", 16},
                      BandCase{20, 0.6, "Calculating Shadow Tables...", 20},
                      BandCase{21, 0.999, "Establishing Multiplayer Link...", 23},
                      BandCase{25, 0.34, "Establishing Multiplayer Link...", 26},
                      BandCase{26, 0.67, "Initiating GPS Information Download...", 28},
                      BandCase{32, 0.0, "Initiating GPS Information Download...", 32},
                      BandCase{33, 0.75, "Generating Floating-point Coprocessor...", 36},
                      BandCase{39, 0.5, "Generating Floating-point Coprocessor...", 41},
                      BandCase{40, 0.999, "Fractalizing World Geography...", 42},
                      BandCase{44, 0.4, "Fractalizing World Geography...", 45},
                      BandCase{45, 0.999, "Populating World", 47},
                      BandCase{49, 0.0, "Populating World", 49},
                      BandCase{50, 0.5, "Maximizing Player Impatience Quotient...", 51},
                      BandCase{58, 0.49, "Maximizing Player Impatience Quotient...", 58},
                      BandCase{59, 0.999, "Compiling Monster A.I. Algorithms...", 62},
                      BandCase{76, 0.25, "Compiling Monster A.I. Algorithms...", 77},
                      BandCase{77, 0.8, "Initializing ''Mind-Raper'' Graphics Engine...", 81},
                      BandCase{89, 0.999, "Initializing ''Mind-Raper'' Graphics Engine...", 93},
                      BandCase{90, -1, nullptr, 100}, BandCase{99, -1, nullptr, 100}));

// The quickest run: it jumps over the ray tracer band from 10 to 16 and needs 42 ticks, the
// last of which only closes the splash.
TEST_F(RulesLoading, ShortestRunTakesFortyTwoTicks)
{
    random.script({0.9, 0.65, 0.9}); // 0 -> 6 -> 10 -> 16
    random.scriptMany(0.9, 5);       // to 21
    random.scriptMany(0.7, 6);       // to 33
    random.scriptMany(0.8, 3);       // to 42
    random.scriptMany(0.7, 4);       // to 50
    random.scriptMany(0.6, 9);       // to 59
    random.scriptMany(0.8, 6);       // to 77
    random.scriptMany(0.9, 4);       // to 93
    std::vector<QString> seen;
    for (int tick = 1; tick <= 41; ++tick) {
        ASSERT_FALSE(LoadingDone()) << "the splash is still up for tick " << tick;
        AdvanceLoading();
        seen.push_back(game.loadMessage);
    }
    EXPECT_EQ(game.splashProgress, 100);
    EXPECT_TRUE(random.values.empty());
    EXPECT_EQ(seen[2], QStringLiteral("Loading..."));
    EXPECT_EQ(seen[3], QStringLiteral("Calculating Shadow Tables..."));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), QStringLiteral("Initializing Ray Tracer...")),
              0);

    EXPECT_TRUE(LoadingDone()) << "the 42nd tick closes the splash";
    EXPECT_EQ(game.loadMessage, QStringLiteral("Initializing ''Mind-Raper'' Graphics Engine..."));
}

// Every outcome of every tick, tried with draws spread over [0, 1) (each step's share of the
// range is wider than 1/7): no run ends sooner, and progress never falls or passes 100.
TEST_F(RulesLoading, NoRunEndsInFewerTicks)
{
    std::map<int, int> ticksTo{{0, 0}};
    std::queue<int> open;
    open.push(0);
    while (!open.empty()) {
        const int p = open.front();
        open.pop();
        if (p >= 100) continue;
        for (int i = 0; i <= 20; ++i) {
            random.values.clear();
            random.script({i == 20 ? 0.999 : i * 0.05});
            game.splashProgress = static_cast<int16_t>(p);
            AdvanceLoading();
            const int next = game.splashProgress;
            ASSERT_GE(next, p);
            ASSERT_LE(next, 100);
            if (ticksTo.emplace(next, ticksTo[p] + 1).second) open.push(next);
        }
    }
    ASSERT_TRUE(ticksTo.count(100));
    EXPECT_EQ(ticksTo[100] + 1, 42); // and the tick that closes the splash
}

TEST_F(RulesLoading, OrbMidwayKeepsTheStageText)
{
    game.splashProgress = 37;
    random.script({0.1});
    AdvanceLoading();
    SkipLoading();
    EXPECT_TRUE(LoadingDone()) << "the next tick closes the splash";
    EXPECT_EQ(game.splashProgress, 100);
    EXPECT_EQ(game.loadMessage, QStringLiteral("Generating Floating-point Coprocessor..."));
}

} // namespace
} // namespace clickmonger::test
