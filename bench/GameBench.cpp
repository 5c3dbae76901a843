// Timings of the game rules on real widgets (offscreen): an ordinary click, a level-up click,
// and a whole game from the start to the death with every question answered.
#include "dialog/frmMessages.h"
#include "game/Encounters.h"
#include "game/GameState.h"
#include "game/Program.h"
#include "screens/Forms.h"
#include "screens/MsgBox.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "sound/Sound.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class AlwaysYes : public MsgBoxAnswerer {
  public:
    MsgBoxAnswer answer(const QString&, MsgBoxButtons buttons, const QString&) override
    {
        return buttons == MsgBoxButtons::OK ? MsgBoxAnswer::OK : MsgBoxAnswer::Yes;
    }
};

class Silence : public AudioOutput {
  public:
    void play(int, const QByteArray&) override {}
};

AlwaysYes yes;
Silence silence;
bool ended = false;

void StartGame()
{
    DiscardAllForms();
    game = GameState{};
    ended = false;
    NewGame();
    LoadTexts();
    Form<frmMain>().show();
}

// Answers whatever is on screen the way a player who always goes on would.
void AnswerEverything()
{
    if (FormExists<frmLevelUp>() && Form<frmLevelUp>().isVisible()) {
        Form<frmLevelUp>().cmdOK_Click();
        if (FormExists<frmCredits>() && Form<frmCredits>().isVisible())
            Form<frmCredits>().Timer1_Timer();
    }
    while (!ended && FormExists<frmMessages>() && Form<frmMessages>().isVisible()) {
        frmMessages& dialog = Form<frmMessages>();
        if (dialog.cmdOK->isVisibleTo(&dialog))
            dialog.cmdOK_Click();
        else
            dialog.cmdYes_Click();
        if (FormExists<frmLevelUp>() && Form<frmLevelUp>().isVisible()) AnswerEverything();
    }
}

void BM_OrdinaryClick(benchmark::State& state)
{
    StartGame();
    game.clicksToLevel = 1'000'000;
    frmMain& main = Form<frmMain>();
    for (auto _ : state) {
        game.clickCount = 5;
        game.encounterCounter = 2;
        main.cmdFight_Click();
    }
}
BENCHMARK(BM_OrdinaryClick)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LevelUpClick(benchmark::State& state)
{
    StartGame();
    frmMain& main = Form<frmMain>();
    for (auto _ : state) {
        game.level = 5;
        game.clicksToLevel = 1000;
        game.clickCount = 999;
        game.encounterCounter = 2;
        main.cmdFight_Click();
    }
}
BENCHMARK(BM_LevelUpClick)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_WholeGame(benchmark::State& state)
{
    long clicks = 0;
    for (auto _ : state) {
        StartGame();
        frmMain& main = Form<frmMain>();
        while (!ended) {
            main.cmdFight_Click();
            ++clicks;
            AnswerEverything();
        }
        if (game.level != 201) state.SkipWithError("the game did not end at the death");
    }
    state.counters["clicks"] =
        benchmark::Counter(static_cast<double>(clicks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    int qtArgc = 3;
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qtArgv[] = {argv[0], platform, offscreen, nullptr};
    QApplication app(qtArgc, qtArgv);
    SetMsgBoxAnswerer(&yes);
    SetAudioOutput(&silence);
    SetProgramEnding([] { ended = true; });

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DiscardAllForms();
    return 0;
}
