// The seams' test doubles and the common fixture.
#include "TestSupport.h"

#include "game/Encounters.h"
#include "game/GameState.h"
#include "game/Program.h"
#include "screens/Forms.h"
#include "screens/frmMain.h"

#include <stdexcept>

double ScriptedRandom::next()
{
    if (values.empty() && fallback) {
        ++draws;
        return *fallback;
    }
    if (values.empty()) throw std::runtime_error("a random draw that the test did not script");
    ++draws;
    const double r = values.front();
    values.pop_front();
    return r;
}

MsgBoxAnswer ScriptedMsgBoxes::answer(const QString& text, MsgBoxButtons buttons,
                                      const QString& title)
{
    boxes.push_back({text, buttons, title});
    if (answers.empty()) {
        if (buttons == MsgBoxButtons::OK) return MsgBoxAnswer::OK;
        throw std::runtime_error("an unscripted question: " + text.toStdString());
    }
    const MsgBoxAnswer next = answers.front();
    answers.pop_front();
    return next;
}

void GameTest::SetUp()
{
    game = GameState{};
    SetRandomSource(&random);
    SetMsgBoxAnswerer(&msgBoxes);
    SetAudioOutput(&audio);
    SetProgramEnding([this] { ++programEnds; });
}

void GameTest::TearDown()
{
    DiscardAllForms();
    SetRandomSource(nullptr);
    SetMsgBoxAnswerer(nullptr);
    SetAudioOutput(nullptr);
    SetProgramEnding({});
}

void GameTest::StartNewGame()
{
    NewGame();
    random.script({0.0}); // the colour word of the narration table
    LoadTexts();
    random.reseeds = 0;
    random.draws = 0;
}

std::vector<QString> GameTest::StatTexts()
{
    std::vector<QString> texts;
    for (Label* cell : Form<frmMain>().lblStatValue)
        texts.push_back(cell->text());
    return texts;
}
