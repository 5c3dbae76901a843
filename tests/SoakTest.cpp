// Soak test: a long seeded run of random player, timer and disk actions against the real
// windows and rules, with the invariants that hold in every state checked after each action.
// Replay a failing run with CLICKMONGER_SOAK_SEED=<seed>; CLICKMONGER_SOAK_ACTIONS sets its length.
#include "TestSupport.h"

#include "game/Encounters.h"
#include "game/GameState.h"
#include "game/Numbers.h"
#include "game/save/SaveCommands.h"
#include "screens/Forms.h"
#include "screens/Main.h"
#include "screens/frmCheats.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"
#include "screens/frmSplashScreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <string>

namespace clickmonger::test {
namespace {

// Drives the game through a seeded random walk: each step lists what the current windows, timers
// and disk allow, picks one action by weight, runs it, and checks what that action may have
// changed. The seed is read as a decimal from CLICKMONGER_SOAK_SEED or, when that is unset, built
// from two random-device draws joined into 64 bits. The same seed feeds the game's random source
// and, mixed with a constant, the soak's own engine, which also answers message boxes, so one
// number fixes the whole run. Only a save may change the save file, and it must write a readable
// file of the current game. A load either leaves the game alone or applies exactly the file that
// was on disk. Once the invariants pass, a run whose program has ended starts again from a fresh
// game state.
uint64_t SoakSeed()
{
    if (const char* text = std::getenv("CLICKMONGER_SOAK_SEED"))
        return std::strtoull(text, nullptr, 10);
    return (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
}

// Returns 200000 when the variable is unset; a value that does not parse as a number gives 0, and
// then the loop runs no actions.
long SoakActions()
{
    const char* text = std::getenv("CLICKMONGER_SOAK_ACTIONS");
    return text ? std::strtol(text, nullptr, 10) : 200000;
}

// The production generator's engine and scaling, seeded by the run instead of the clock, so
// a run can be replayed; reseeding from the clock would break that, so it does nothing.
class SeededSource : public RandomSource {
  public:
    explicit SeededSource(uint64_t seed) : engine(seed) {}
    // Keeps the top 53 bits and scales them by 2^-53, so the result lies in [0, 1): the largest
    // draw gives (2^53 - 1) * 2^-53, which is just below 1.
    double next() override { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }
    void reseed() override {}

  private:
    std::mt19937_64 engine;
};

// Answers every message box at random, as a player clicking about would, and keeps the boxes.
class RandomAnswers : public MsgBoxAnswerer {
  public:
    explicit RandomAnswers(std::mt19937_64& rng) : rng(rng) {}
    std::vector<RecordedBox> boxes;
    // Every box is recorded before it is answered, so CheckInvariants can inspect its text and
    // title after the step.
    MsgBoxAnswer answer(const QString& text, MsgBoxButtons buttons, const QString& title) override
    {
        boxes.push_back({text, buttons, title});
        // An OK-only box has just one answer; any other box gets Yes or No from the soak's engine,
        // so the answers are part of the replayed sequence.
        if (buttons == MsgBoxButtons::OK) return MsgBoxAnswer::OK;
        return rng() % 2 ? MsgBoxAnswer::Yes : MsgBoxAnswer::No;
    }

  private:
    // Refers to the fixture's rng, which is declared before the answerer and so is built first.
    std::mt19937_64& rng;
};

// The weight only matters relative to the other actions offered in the same step, since all the
// weights go into one discrete_distribution.
struct Action {
    std::string name;
    double weight;
    std::function<void()> run;
};

// Gives nullopt when there is no file, when a directory stands in its place, or when the file
// cannot be opened; an empty file gives an empty array, so "no file" and "empty file" stay
// distinct.
std::optional<QByteArray> SaveFileOnDisk()
{
    QFile file(SaveFileName);
    if (!QFileInfo(SaveFileName).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// The existence check comes first, so Form<F>() is only reached for a window that is already in
// the registry.
template <class F> bool Shown()
{
    return FormExists<F>() && Form<F>().isVisible();
}

class Soak : public GameInOwnFolderTest {
  protected:
    // The declaration order matters here: seed must be set before rng and source are built from
    // it, and rng before answers binds to it.
    const uint64_t seed = SoakSeed();
    // The XOR gives the soak a stream apart from the game's source, even though both come from one
    // seed.
    std::mt19937_64 rng{seed ^ 0x5eed5eed5eed5eedULL}; // the soak's own choices
    SeededSource source{seed};
    RandomAnswers answers{rng};

    std::deque<std::string> recent; // the last actions, for the failure message
    // Counts how often each action ran; the final report prints them, and the last expectation
    // reads the count for "click".
    std::map<std::string, long> counts;
    // Counts the program ends, whether from programEnds or from the window registry being emptied;
    // it is only reported.
    long ends = 0;
    long loadsApplied = 0;
    long savesWritten = 0;

    // The source and the answerer are installed before Main(), so the game's first random number
    // and first box already go through them.
    void SetUp() override
    {
        GameInOwnFolderTest::SetUp();
        SetRandomSource(&source);
        SetMsgBoxAnswerer(&answers);
        Main();
    }

    // Both bounds are inclusive, e.g. Uniform(0, 9) has ten outcomes.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
    template <class T> T Pick(const std::vector<T>& items)
    {
        // The list must not be empty, because an empty one would ask for Uniform(0, -1); every
        // caller here passes a literal list.
        return items[static_cast<size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
    }

    // What a player may type into a box of the cheat panel: good numbers, bad numbers, junk.
    QString RandomBoxText()
    {
        // Cases 8 and 9 fall to the default, so a plain number from 0 to 300 comes up three times
        // in ten.
        switch (Uniform(0, 9)) {
        case 0:
            return QString::number(Uniform(-2, 40));
        case 1:
            return QString::number(Uniform(95, 205));
        case 2:
            return QString::number(Uniform(99, 152));
        case 3:
            return QString::number(Uniform(-40000, 40000));
        case 4:
            // Adding 0.5 yields a non-integer such as -999.5 or 3.5.
            return QString::number(Uniform(-1000, 1000) + 0.5);
        case 5:
            return Pick<QString>({QString(),
                                  QStringLiteral(" "),
                                  QStringLiteral("abc"),
                                  QStringLiteral("1e308"),
                                  QStringLiteral("-1e308"),
                                  QStringLiteral("99999999999999999999"),
                                  QStringLiteral("nan"),
                                  QStringLiteral("inf"),
                                  QStringLiteral("0x10"),
                                  QStringLiteral("1,5"),
                                  QStringLiteral("+7"),
                                  QStringLiteral(" 12 "),
                                  QStringLiteral("32767"),
                                  QStringLiteral("32768"),
                                  QStringLiteral("-32768"),
                                  QStringLiteral("-32769"),
                                  QStringLiteral("201"),
                                  QStringLiteral("202"),
                                  QStringLiteral("1e3"),
                                  QStringLiteral(".5"),
                                  QStringLiteral("5.")});
        case 6:
            // A run of 1 to 5000 nines, far beyond the range of any integer type.
            return QString(Uniform(1, 5000), QChar(u'9'));
        case 7: {
            QString junk;
            for (int i = Uniform(0, 20); i > 0; --i)
                junk += QChar(static_cast<char16_t>(Uniform(1, 0x2FF)));
            return junk;
        }
        default:
            return QString::number(Uniform(0, 300));
        }
    }

    // Produces the text of one save stat: small values, the full int range, a leading space,
    // exponent or fractional forms, and the default 0 to 60 for two cases in six.
    QString RandomStatText()
    {
        switch (Uniform(0, 5)) {
        case 0:
            return QString::number(Uniform(-100, 100));
        case 1:
            return QString::number(
                Uniform(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        case 2:
            return QStringLiteral(" ") + QString::number(Uniform(0, 500));
        case 3:
            return Pick<QString>({QStringLiteral("1e300"), QStringLiteral("-1e300"),
                                  QStringLiteral("1.5"), QStringLiteral("0.000001"),
                                  QStringLiteral("1.79e308"), QStringLiteral("-0")});
        default:
            return QString::number(Uniform(0, 60));
        }
    }

    // Each field mixes ordinary values with extremes; about half the levels come from the listed
    // edge values and the rest from the full int16 range.
    SaveData RandomSaveData()
    {
        SaveData data;
        const auto anyInt32 = [&] {
            return Chance(0.2) ? Pick<int32_t>({std::numeric_limits<int32_t>::max(),
                                                std::numeric_limits<int32_t>::min(), -1, 0, 1})
                               : Uniform(-50, 10000);
        };
        data.clickCount = anyInt32();
        data.clicksToLevel = anyInt32();
        data.level =
            static_cast<int16_t>(Chance(0.5) ? Pick<int>({1, 39, 40, 98, 99, 100, 101, 198, 199,
                                                          200, 201, 202, 0, -1, 32767, -32768})
                                             : Uniform(-32768, 32767));
        data.difficulty = Pick<QString>({QStringLiteral("Normal"), QStringLiteral("Nightmare"),
                                         QStringLiteral("Impossible"), QStringLiteral("normal"),
                                         QString(), QStringLiteral("Easy")});
        // About 80% of event indices fall between -3 and 38, and the rest can be any int16.
        data.eventIndex =
            static_cast<int16_t>(Chance(0.8) ? Uniform(-3, 38) : Uniform(-32768, 32767));
        data.randomEventOrder = Chance(0.5);
        for (QString& text : data.statTexts)
            text = RandomStatText();
        return data;
    }

    // A save file as a player's disk may hold it: valid, damaged, junk, huge or empty.
    QByteArray RandomFileBytes()
    {
        // When SaveFileBytes gives nothing, a lone header line serves as the base, so the damage
        // cases still have bytes to work on.
        QByteArray valid = SaveFileBytes(RandomSaveData())
                               .value_or(QByteArray("\"Clickmonger Game Save 1.0\"\r\n"));
        // Cases 0 and 1 both return the intact file, so a valid save comes up two times in six.
        switch (Uniform(0, 5)) {
        case 0:
        case 1:
            return valid;
        case 2: {
            // Applies 1 to 4 damages at random positions; the loop stops early once a truncation
            // or removal has emptied the array, since Uniform(0, -1) would otherwise be asked for.
            for (int i = Uniform(1, 4); i > 0 && !valid.isEmpty(); --i) {
                const int at = Uniform(0, static_cast<int>(valid.size()) - 1);
                switch (Uniform(0, 4)) {
                case 0:
                    valid[at] = static_cast<char>(Uniform(0, 255));
                    break;
                case 1:
                    valid.remove(at, Uniform(1, 20));
                    break;
                case 2:
                    valid.insert(at,
                                 QByteArray(Uniform(1, 10), static_cast<char>(Uniform(32, 126))));
                    break;
                case 3:
                    valid.truncate(at);
                    break;
                default:
                    // Turns the file's CRLF line ends into bare LF.
                    valid.replace("\r\n", "\n");
                    break;
                }
            }
            return valid;
        }
        case 3: {
            QByteArray junk;
            for (int i = Uniform(0, 400); i > 0; --i)
                junk += static_cast<char>(Uniform(0, 255));
            return junk;
        }
        case 4:
            // A valid file followed by up to 100000 bytes of 'x', for an oversized file.
            return valid + QByteArray(Uniform(1, 100000), 'x');
        default:
            return QByteArray();
        }
    }

    // Puts exactly these bytes into the save path. An ASSERT that fails here only leaves this
    // helper, so the main loop catches the failure through HasFatalFailure.
    void WriteSaveFile(const QByteArray& bytes)
    {
        // Removes an empty directory left by "directory as save file", so the open can succeed;
        // when the path is a file or missing, rmdir just fails and changes nothing.
        QDir().rmdir(SaveFileName);
        QFile file(SaveFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Everything a player or a timer can trigger in the state at hand, with a weight each.
    std::vector<Action> AvailableActions()
    {
        std::vector<Action> actions;
        const auto add = [&](std::string name, double weight, std::function<void()> run) {
            actions.push_back({std::move(name), weight, std::move(run)});
        };
        if (Shown<frmSplashScreen>()) {
            frmSplashScreen& splash = Form<frmSplashScreen>();
            add("splash orb", 1, [&splash] { splash.lblSkipLoad_Click(); });
        }
        // The splash timer is offered whenever it is active, even if the splash window is hidden,
        // as a real timer would fire.
        if (FormExists<frmSplashScreen>() && Form<frmSplashScreen>().tmrLoad->isActive()) {
            frmSplashScreen& splash = Form<frmSplashScreen>();
            add("splash tick", 10, [&splash] { splash.tmrLoad_Timer(); });
        }
        if (Shown<frmMain>()) {
            frmMain& main = Form<frmMain>();
            // Clicking carries the largest weight, 60, so most steps fight while the main window
            // is shown.
            add("click", 60, [&main] { main.cmdFight->click(); });
            add("help", 1, [&main] { main.lblHelp_Click(); });
            add("quit", 2, [&main] { main.lblQuit_Click(); });
            add("save", 3, [&main] { main.lblSave_Click(); });
            add("load", 3, [&main] { main.lblLoad_Click(); });
            add("cheat corner", 2, [&main] { main.lblCheat_Click(); });
            add("type a message", 0.3,
                [this, &main] { main.txtMessages->setPlainText(RandomBoxText()); });
            add("close main window", 0.05, [&main] { main.close(); });
        }
        if (Shown<frmMessages>()) {
            frmMessages& messages = Form<frmMessages>();
            // Only visible buttons are offered, so the soak never presses a button the player
            // could not see.
            if (messages.cmdYes->isVisible())
                add("Yes", 8, [&messages] { messages.cmdYes->click(); });
            if (messages.cmdNo->isVisible()) add("No", 8, [&messages] { messages.cmdNo->click(); });
            if (messages.cmdOK->isVisible())
                add("OK", 12, [&messages] { messages.cmdOK->click(); });
        }
        if (Shown<frmLevelUp>()) {
            frmLevelUp& levelUp = Form<frmLevelUp>();
            add("level-up OK", 12, [&levelUp] { levelUp.cmdOK->click(); });
        }
        if (FormExists<frmCredits>()) {
            frmCredits& credits = Form<frmCredits>();
            if (credits.Timer1->isActive())
                add("credits end", 4, [&credits] { credits.Timer1_Timer(); });
            if (credits.tmrFinal->isActive())
                add("credits flip", 6, [&credits] { credits.tmrFinal_Timer(); });
        }
        if (Shown<frmCheats>()) {
            frmCheats& cheats = Form<frmCheats>();
            for (QPushButton* button :
                 {cheats.cmdSetLevel, cheats.cmdPlaySound, cheats.cmdPrevSound, cheats.cmdNextSound,
                  cheats.cmdFindItem, cheats.cmdPrevItem, cheats.cmdNextItem,
                  cheats.cmdTwoClicks4Level})
                add("cheat " + button->objectName().toStdString(), 1.5,
                    [button] { button->click(); });
            // Typing and pressing are separate actions, so a button may run on any text, or on
            // text left over from many steps before.
            for (QLineEdit* box : {cheats.txtSetLevel, cheats.txtSoundNumber, cheats.txtItemNumber})
                add("type into " + box->objectName().toStdString(), 2,
                    [this, box] { box->setText(RandomBoxText()); });
            add("close cheat panel", 0.3, [&cheats] {
                cheats.close();
                // Delivers pending deferred deletions at once, so any deletion the close scheduled
                // has happened before the next step looks for the panel.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
        }
        // The disk is the player's too: a save file of any content, a directory in its place.
        add("write save file", 1.5, [this] { WriteSaveFile(RandomFileBytes()); });
        add("delete save file", 0.5, [] {
            QFile::remove(SaveFileName);
            QDir().rmdir(SaveFileName);
        });
        add("directory as save file", 0.05, [] {
            QFile::remove(SaveFileName);
            QDir().mkdir(SaveFileName);
        });
        return actions;
    }

    // Names the seed, the failing step and up to the last 12 actions, which is the window that
    // recent keeps.
    std::string Where(long step, const std::string& action) const
    {
        std::string text = "seed " + std::to_string(seed) + " (CLICKMONGER_SOAK_SEED), action " +
                           std::to_string(step) + " \"" + action + "\"; before it:";
        for (const std::string& name : recent)
            text += " \"" + name + "\"";
        return text;
    }

    // The invariants of every state; a failure names the seed and the road that led there.
    void CheckInvariants(long step, const std::string& action)
    {
        const std::string where = Where(step, action);
        ASSERT_GE(game.encounterCounter, 0) << where;
        ASSERT_LE(game.encounterCounter, 10) << where;
        ASSERT_GE(game.splashProgress, 0) << where;
        ASSERT_LE(game.splashProgress, 100) << where;
        if (FormExists<frmMessages>()) {
            frmMessages& messages = Form<frmMessages>();
            // isVisibleTo judges the buttons relative to the dialog, so the Yes/No-or-OK rule is
            // checked even while the dialog itself is hidden.
            const bool yes = messages.cmdYes->isVisibleTo(&messages);
            const bool no = messages.cmdNo->isVisibleTo(&messages);
            const bool ok = messages.cmdOK->isVisibleTo(&messages);
            ASSERT_TRUE((yes && no && !ok) || (ok && !yes && !no))
                << "message dialog shows Yes " << yes << ", No " << no << ", OK " << ok << "; "
                << where;
            if (messages.isVisible()) {
                ASSERT_NE(messages.lblMessages->text(), QStringLiteral("ADSFASDFASDFASDF"))
                    << where;
            }
        }
        if (FormExists<frmMain>()) {
            frmMain& main = Form<frmMain>();
            for (int i = 0; i < frmMain::StatCount; ++i)
                ASSERT_TRUE(ReadNumber(main.lblStatValue[i]->text()))
                    << "stat " << i << " reads \"" << main.lblStatValue[i]->text().toStdString()
                    << "\"; " << where;
            // The display is written with every change of the level (a level-up, a load).
            const std::optional<double> shownLevel = ReadNumber(main.lblName->text());
            ASSERT_EQ(shownLevel, std::optional<double>(game.level))
                << "level display \"" << main.lblName->text().toStdString() << "\"; " << where;
        }
        // Each recorded clip id must lie in 101 to 150. Clearing the ids afterwards means each
        // clip is checked only once, in the step that played it.
        for (int id : audio.ids)
            ASSERT_TRUE(id >= 101 && id <= 150) << "clip " << id << "; " << where;
        audio.ids.clear();
        // Every box needs text that is not blank and one of two titles; the boxes are then
        // cleared, just like the clip ids.
        for (const RecordedBox& box : answers.boxes) {
            ASSERT_FALSE(box.text.trimmed().isEmpty()) << where;
            ASSERT_TRUE(box.title == QStringLiteral("Clickmonger") ||
                        box.title == QStringLiteral("Error"))
                << "box titled \"" << box.title.toStdString() << "\"; " << where;
        }
        answers.boxes.clear();
    }

    // The program ended (a Yes to quit, the end of the game, the main window closed): the
    // next player starts it again, from the splash screen.
    void RestartIfEnded()
    {
        // Closing the main window unloads every window, which empties the registry.
        const bool closed = ExistingForms().empty();
        if (programEnds == 0 && !closed) return;
        ++ends;
        programEnds = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DiscardAllForms();
        game = GameState{};
        Main();
    }
};

TEST_F(Soak, RandomPlayKeepsEveryInvariant)
{
    std::cout << "soak seed " << seed << " (replay with CLICKMONGER_SOAK_SEED=" << seed << ")\n";
    const long total = SoakActions();
    for (long step = 1; step <= total; ++step) {
        std::vector<Action> actions = AvailableActions();
        std::vector<double> weights;
        for (const Action& action : actions)
            weights.push_back(action.weight);
        const Action& action =
            actions[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng)];

        // The file and, for a load, the game are captured before the action, so the checks below
        // compare before and after.
        const std::optional<QByteArray> fileBefore = SaveFileOnDisk();
        // Matches the three disk actions, whose names all contain "save file"; the plain "save"
        // action does not, so it still goes through the file check.
        const bool touchesDisk = action.name.find("save file") != std::string::npos;
        const bool isLoad = action.name == "load";
        const std::optional<SaveData> gameBefore =
            isLoad ? std::optional<SaveData>(CurrentGame()) : std::nullopt;

        action.run();
        ++counts[action.name];

        if (!touchesDisk) {
            // The file is absent, untouched, or, after a save, a valid file of this game.
            const std::optional<QByteArray> fileAfter = SaveFileOnDisk();
            // Compares both presence and bytes. A save that writes the same bytes again counts as
            // no change, so it is neither checked nor counted.
            if (fileAfter != fileBefore) {
                ASSERT_EQ(action.name, "save")
                    << "the save file changed; " << Where(step, action.name);
                ASSERT_TRUE(fileAfter) << "the save file vanished; " << Where(step, action.name);
                const auto parsed = ReadSaveFile(*fileAfter);
                ASSERT_TRUE(std::holds_alternative<SaveData>(parsed))
                    << "the game wrote a file it cannot read: "
                    << std::get<SaveFileProblem>(parsed).why.toStdString() << "; "
                    << Where(step, action.name);
                // A save must write the current game in full, so reading the file back must yield
                // exactly CurrentGame().
                ASSERT_EQ(std::get<SaveData>(parsed), CurrentGame()) << Where(step, action.name);
                ++savesWritten;
            }
        }
        if (isLoad) {
            // A load applies a whole valid file or nothing at all.
            const SaveData gameAfter = CurrentGame();
            // A load that leaves the game as it was is accepted without further checks; any change
            // must equal the parsed file that was on disk before the step.
            if (gameAfter != *gameBefore) {
                ASSERT_TRUE(fileBefore) << Where(step, action.name);
                const auto parsed = ReadSaveFile(*fileBefore);
                ASSERT_TRUE(std::holds_alternative<SaveData>(parsed))
                    << "a file that is no valid save changed the game; "
                    << Where(step, action.name);
                ASSERT_EQ(gameAfter, std::get<SaveData>(parsed)) << Where(step, action.name);
                ++loadsApplied;
            }
        }
        CheckInvariants(step, action.name);
        // Stops the run at the first failed invariant, so the failure report keeps the state and
        // history that led to it.
        if (HasFatalFailure()) return;
        RestartIfEnded();

        recent.push_back(action.name);
        // Keeps only the 12 most recent actions for Where.
        if (recent.size() > 12) recent.pop_front();
    }
    std::cout << "soak: " << total << " actions, " << ends << " program ends, " << savesWritten
              << " saves written, " << loadsApplied << " loads applied\n";
    for (const auto& [name, count] : counts)
        std::cout << "  " << name << ": " << count << "\n";
    // With a weight of 60 among mostly small weights, clicks should exceed a tenth of all actions,
    // as an integer division. A lower count means the run spent little time in the main window.
    EXPECT_GT(counts["click"], total / 10);
}

} // namespace
} // namespace clickmonger::test
