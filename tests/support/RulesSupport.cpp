// The seams' test doubles and the rules' fixture.
#include "RulesSupport.h"

#include "game/GameState.h"
#include "game/Program.h"
#include "game/Texts.h"

#include <QDir>
#include <QProcessEnvironment>
#include <stdexcept>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Percent-encodes each byte outside letters, digits and the listed characters, so a line end shows
// as %0A and a carriage return as %0D, while spaces, tabs and most punctuation stay as they are.
void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toPercentEncoding(" \"#,.-+\t").toStdString() << '"';
}

namespace clickmonger::test {

std::ostream& operator<<(std::ostream& os, const NamedCase& row)
{
    return os << row.name;
}

// With no scripted value left, the fallback answers if a test set one; otherwise the draw throws.
// Every answered draw, scripted or fallback, counts in draws.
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

// The box is recorded before it is answered, so even a box that throws shows in boxes. Scripted
// answers go out in order whatever the buttons; once they run out, only a plain OK box is answered
// without a script.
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

void RecordingWindowRequests::ShowLevelUp()
{
    requests.push_back("ShowLevelUp");
    levelUpShown = true;
}

void RecordingWindowRequests::HideLevelUp()
{
    requests.push_back("HideLevelUp");
    levelUpShown = false;
}

void RecordingWindowRequests::ShowDialog()
{
    requests.push_back("ShowDialog");
    // A question comes up; a notice changes the dialog where it is.
    if (game.dialogFace == DialogFace::Question) dialogShown = true;
}

void RecordingWindowRequests::HideDialog()
{
    requests.push_back("HideDialog");
    dialogShown = false;
}

// Starting an interlude counts the level-up window as gone, without recording a HideLevelUp
// request.
void RecordingWindowRequests::StartInterlude(Interlude shown)
{
    requests.push_back("StartInterlude");
    interlude = shown;
    levelUpShown = false;
}

// Each test starts from a default-constructed game state with every seam pointed at this fixture's
// doubles; TearDown points them all back at nullptr, so no seam keeps a double past its test.
void GameRulesTest::SetUp()
{
    game = GameState{};
    SetRandomSource(&random);
    SetMsgBoxAnswerer(&msgBoxes);
    SetAudioOutput(&audio);
    SetWindowRequests(&screens);
    SetProgramEnding(this);
}

void GameRulesTest::TearDown()
{
    SetRandomSource(nullptr);
    SetMsgBoxAnswerer(nullptr);
    SetAudioOutput(nullptr);
    SetWindowRequests(nullptr);
    SetProgramEnding(nullptr);
}

void GameRulesTest::StartNewGame()
{
    NewGame();
    random.script({0.0}); // the colour word of the narration table
    LoadTexts();
    // The counters are zeroed after LoadTexts, so a test's counts of draws and reseeds start from
    // its own actions, not from the set-up's.
    random.reseeds = 0;
    random.draws = 0;
}

bool OwnWorkingFolder::Enter()
{
    // Taken before the move, so Leave can go back even when the move fails.
    previous = QDir::currentPath();
    return folder.isValid() && QDir::setCurrent(folder.path());
}

void OwnWorkingFolder::Leave()
{
    QDir::setCurrent(previous);
}

void RulesInOwnFolderTest::SetUp()
{
    GameRulesTest::SetUp();
    // A fatal failure here ends SetUp, and the test body does not run.
    ASSERT_TRUE(workingFolder.Enter());
}

void RulesInOwnFolderTest::TearDown()
{
    workingFolder.Leave();
    GameRulesTest::TearDown();
}

CoreProcessState CoreProcessState::Now()
{
    CoreProcessState s;
    s.folder = QDir::currentPath();
    s.filesInFolder = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    s.environment = QProcessEnvironment::systemEnvironment().toStringList();
    // Sorted, so two snapshots differ only when a variable changed, not when the order did.
    s.environment.sort();
    // Installing nothing hands back the handler in place; put it straight back.
    s.messageHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(s.messageHandler);
    return s;
}

void CoreProcessState::ExpectSameAs(const CoreProcessState& before) const
{
    // EXPECT rather than ASSERT, so every difference is reported, not just the first.
    EXPECT_EQ(folder, before.folder) << "the working directory changed";
    EXPECT_EQ(filesInFolder, before.filesInFolder) << "files left in the working folder";
    EXPECT_EQ(environment, before.environment) << "the environment changed";
    EXPECT_TRUE(messageHandler == before.messageHandler) << "a message handler left installed";
}

} // namespace clickmonger::test
