// Timings of the game rules on real widgets (offscreen): an ordinary click, a level-up click,
// a whole game from the start to the death with every question answered, and a save and load.
#include "game/GameState.h"
#include "game/Program.h"
#include "game/SoundChoosers.h"
#include "game/Texts.h"
#include "game/save/SaveCommands.h"
#include "screens/Forms.h"
#include "screens/GameWindows.h"
#include "screens/ModalMsgBoxes.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"
#include "sound/AudioThread.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace clickmonger;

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
    void play(int) override {}
};

bool ended = false;

// The game's end, only noted.
class NoteTheEnd : public ProgramEnding {
  public:
    void end() override { ended = true; }
};

// Every question answered Yes, no sound, the game's end only noted: for as long as it lives.
class QuietGame {
  public:
    QuietGame()
    {
        SetWindowRequests(&GameWindows());
        SetMsgBoxAnswerer(&yes);
        SetAudioOutput(&silence);
        SetProgramEnding(&noted);
    }
    ~QuietGame()
    {
        DiscardAllForms();
        SetWindowRequests(nullptr);
        SetMsgBoxAnswerer(nullptr);
        SetAudioOutput(&GameAudioOutput()); // the sound benchmarks play through the real one
        SetProgramEnding(nullptr);
    }

  private:
    AlwaysYes yes;
    NoteTheEnd noted;
    Silence silence;
};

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
    QuietGame quiet;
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
    QuietGame quiet;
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
    QuietGame quiet;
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

// The save command then the load command, every question answered Yes, on a real file.
void BM_SaveLoadRoundTrip(benchmark::State& state)
{
    QuietGame quiet;
    StartGame();
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (auto _ : state) {
        SaveGame();
        LoadGame();
    }
    QDir::setCurrent(previous);
}
BENCHMARK(BM_SaveLoadRoundTrip)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
