// The save file and the save and load commands, on the rules alone: the bytes on disk, round
// trips, the questions and messages, and the files that must be refused without changing
// anything. The main window's "save" and "load" words: WindowsTest.cpp.
#include "RulesSupport.h"

#include "game/GameState.h"
#include "game/Levels.h"
#include "game/Numbers.h"
#include "game/dialog/ChoiceResolution.h"
#include "game/save/SaveCommands.h"
#include "game/save/SaveFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace clickmonger::test {
namespace {

// Appends the ending after every line, the last one included, so Lines({"a","b"}) gives
// "a\r\nb\r\n". The CRLF default matches the bytes the game's writer produces.
QByteArray Lines(std::initializer_list<const char*> lines, const char* end = "\r\n")
{
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + end;
    return out;
}

// One table feeds both ExampleLines (quoted, one per line) and ExampleData (unquoted), so a test
// can compare file bytes and parsed data against the same thirty texts.
const char* const ExampleStats[30] = {"6", "9", "4", "7", "10", "3", "5", "8",  "6", "2",
                                      "7", "9", "5", "4", "8",  "6", "3", "10", "7", "5",
                                      "9", "4", "6", "8", "2",  "7", "5", "9",  "3", "6"};

// The saved game of a level 3 character after 75 clicks, as the game writes it.
QByteArray ExampleLines(const char* end = "\r\n")
{
    QByteArray out =
        Lines({R"("Clickmonger Game Save 1.0")", R"(75,100,3,"Normal",2,#FALSE#)"}, end);
    for (const char* stat : ExampleStats)
        out += '"' + QByteArray(stat) + '"' + end;
    return out;
}

SaveData ExampleData()
{
    // The trailing {} value-initialises the stat array before the loop fills all thirty. These
    // fields must mirror ExampleLines exactly, because the lenient-reading cases compare
    // ReadSaveFile(ExampleLines()) with this value.
    SaveData data{75, 100, 3, QStringLiteral("Normal"), 2, false, {}};
    for (int i = 0; i < 30; ++i)
        data.statTexts[i] = QString::fromLatin1(ExampleStats[i]);
    return data;
}

// Everything a load may change or must leave alone.
struct Snapshot {
    // The fixed widths (32-bit counts, 16-bit level, event index and counters) are the same ranges
    // the reader enforces. 2147483648 and 32768 are refused in the malformed cases.
    int32_t clickCount, clicksToLevel;
    int16_t level, eventIndex, encounterCounter, splashProgress;
    QString difficulty;
    bool randomEventOrder, levelBonusPending, continueChosen, milestonePending, quitPending,
        modeChangePending, bossRewardPending;
    std::vector<QString> stats;
    QString levelDisplay, messages;
    // The defaulted comparison covers every member, including each stat text and the message. One
    // EXPECT_EQ(Take(), before) therefore catches a change to any field a load or refused command
    // might touch.
    bool operator==(const Snapshot&) const = default;
};

// Fixture for every save test. Tests compare Listing() and Tree() against exactly what they
// created, so each test expects a working folder that starts empty.
class SaveFileTest : public RulesInOwnFolderTest {
  protected:
    void SetUp() override
    {
        RulesInOwnFolderTest::SetUp();
        // A fresh new game before each test gives the values NewGameSaveIsByteForByte expects.
        // Those are 0 clicks, a threshold of 20, level 1, "Normal", event index -1, false, and
        // thirty "0" stats.
        StartNewGame();
    }

    // Writes raw bytes with a truncating open, so a test can put on disk a file the game's writer
    // would never produce: malformed, partial or hand-edited.
    static void WriteSave(const QByteArray& bytes)
    {
        QFile file(SaveFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // "<no file>" can never equal a real save because it lacks the header. One comparison
    // therefore checks both that a file exists and what it holds.
    static QByteArray ReadSave()
    {
        QFile file(SaveFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    // Hidden and system entries are included so a leftover temporary or dot-file beside the save
    // would show in the listing; "." and ".." are left out.
    static QStringList Listing()
    {
        return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot);
    }
    // Keeps only each recorded box's text, in order, so a whole exchange of question and answer is
    // checked in one comparison.
    std::vector<QString> Texts(const std::vector<RecordedBox>& boxes)
    {
        std::vector<QString> texts;
        for (const RecordedBox& box : boxes)
            texts.push_back(box.text);
        return texts;
    }
    // Copies the stat array into a vector so Snapshot can hold and compare the thirty texts by
    // value.
    static std::vector<QString> StatTexts()
    {
        return {game.statValues.begin(), game.statValues.end()};
    }
    // What the main window shows, as the record holds it.
    static Snapshot Take()
    {
        // Aggregate initialisation is positional, so this order must follow Snapshot's member
        // order exactly. Adding a field to one without the other would shift every later value.
        return {game.clickCount,
                game.clicksToLevel,
                game.level,
                game.eventIndex,
                game.encounterCounter,
                game.splashProgress,
                game.difficulty,
                game.randomEventOrder,
                game.levelBonusPending,
                game.continueChosen,
                game.milestonePending,
                game.quitPending,
                game.modeChangePending,
                game.bossRewardPending,
                StatTexts(),
                game.levelDisplay,
                game.message};
    }
    // A game in the middle of things: pending flags raised, counters off their defaults.
    void RaiseEverything()
    {
        // Values a load must not touch. LoadRestoresProgressAndLeavesTheRhythmAndPendingFlags
        // expects 7, 42 and all six flags to survive a successful load.
        game.encounterCounter = 7;
        game.splashProgress = 42;
        game.levelBonusPending = game.continueChosen = game.milestonePending = true;
        game.quitPending = game.modeChangePending = game.bossRewardPending = true;
    }
};

// ---- The bytes the game writes and reads ----------------------------------------------------

using SaveFileFormat = SaveFileTest;

TEST_F(SaveFileFormat, NewGameSaveIsByteForByte)
{
    // The answer queue holds one Yes for the single question. The second box, "Game Saved!", only
    // has OK and takes no answer.
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    // A new game writes event index -1 and #FALSE#, followed by thirty quoted "0" lines, each
    // ending in CRLF.
    QByteArray expected =
        Lines({R"("Clickmonger Game Save 1.0")", R"(0,20,1,"Normal",-1,#FALSE#)"});
    for (int i = 0; i < 30; ++i)
        expected += "\"0\"\r\n";
    EXPECT_EQ(ReadSave(), expected);
    EXPECT_EQ(Texts(msgBoxes.boxes),
              (std::vector<QString>{"Create a new save game?", "Game Saved!"}));
    for (const RecordedBox& box : msgBoxes.boxes)
        EXPECT_EQ(box.title, "Clickmonger");
    EXPECT_EQ(msgBoxes.boxes[0].buttons, MsgBoxButtons::YesNo);
    EXPECT_EQ(msgBoxes.boxes[1].buttons, MsgBoxButtons::OK);
    EXPECT_EQ(Listing(), QStringList{SaveFileName}); // no temporary file left behind
}

TEST_F(SaveFileFormat, SaveThenLoadKeepsAll36Values)
{
    // Stats are kept as text, so leading blanks, signs, fractions, exponent forms, a value past
    // the 32-bit range and 1e300 must all come back character for character, not as reparsed
    // numbers.
    const QString stats[30] = {" 12",   "-40", "0",  " 0",         "-1",  "32767", "1.5", "-0.25",
                               "1E+20", " 3",  "99", "-7",         "5",   "6",     "7",   "8",
                               "9",     "10",  "11", "12",         "13",  "14",    "15",  "16",
                               "17",    "18",  "19", "2147483648", " -2", "1e300"};
    // The integer fields are set to their type limits, so any narrowing, sign loss or off-by-one
    // range check on write or read would show in the final comparison.
    game.clickCount = INT32_MIN;
    game.clicksToLevel = INT32_MAX;
    game.level = -32768;
    game.difficulty = "Nightmare";
    game.eventIndex = 32767;
    game.randomEventOrder = true;
    for (int i = 0; i < 30; ++i)
        game.statValues[i] = stats[i];
    const Snapshot saved = Take();
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    ASSERT_EQ(msgBoxes.boxes.back().text, "Game Saved!");

    // Every saved field is overwritten with a different value, so equality after the load proves
    // the values came from the file and not from what was left in memory.
    game.clickCount = game.clicksToLevel = 1;
    game.level = game.eventIndex = 1;
    game.difficulty = "Normal";
    game.randomEventOrder = false;
    game.statValues.fill("0");
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();

    Snapshot loaded = Take();
    // The level display is rebuilt from the loaded level, giving "-32768" with no leading blank.
    // The display and message are then copied from `saved` because a load changes both on purpose.
    EXPECT_EQ(loaded.levelDisplay, "-32768");
    loaded.levelDisplay = saved.levelDisplay;
    loaded.messages = saved.messages;
    EXPECT_EQ(loaded, saved);
}

TEST_F(SaveFileFormat, DocumentedExampleLoadsAndSavesBackIdentically)
{
    // Loads the example, checks each field, then deletes the file. If the following save failed,
    // ReadSave would give "<no file>", so the final comparison cannot pass on the leftover input.
    WriteSave(ExampleLines());
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();
    EXPECT_EQ(game.clickCount, 75);
    EXPECT_EQ(game.clicksToLevel, 100);
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.difficulty, "Normal");
    EXPECT_EQ(game.eventIndex, 2);
    EXPECT_FALSE(game.randomEventOrder);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(StatTexts()[i], ExampleStats[i]) << "stat " << i;

    ASSERT_TRUE(QFile::remove(SaveFileName));
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    // Writing the loaded game back reproduces the input exactly, which shows writer and reader
    // agree on every byte of the format.
    EXPECT_EQ(ReadSave(), ExampleLines());
}

TEST_F(SaveFileFormat, WriterRefusesTextsItCouldNotReadBack)
{
    // SaveFileBytes yields nothing for data whose text could not be read back. That covers a quote
    // or a line break in the difficulty, and a stat that is not a number.
    SaveData data = ExampleData();
    ASSERT_TRUE(SaveFileBytes(data));
    data.difficulty = "Nor\"mal";
    EXPECT_FALSE(SaveFileBytes(data));
    data.difficulty = "Normal\r\n";
    EXPECT_FALSE(SaveFileBytes(data));
    data = ExampleData();
    data.statTexts[29] = "lots";
    EXPECT_FALSE(SaveFileBytes(data));
    // Sixty-five digits form a valid number but are one character longer than the reader takes
    // (StatTooLong uses 65 as well), so the writer refuses on length as well as on form.
    data.statTexts[29] = QString(65, '1');
    EXPECT_FALSE(SaveFileBytes(data));
}

// What the writer never produces but a hand-edited file may hold and still be read.
struct Variant : NamedCase {
    // A whole file handed straight to ReadSaveFile; these cases never touch the disk.
    QByteArray bytes;
};

class SaveFileLenientReading : public ::testing::TestWithParam<Variant> {};

TEST_P(SaveFileLenientReading, ReadsAsTheExample)
{
    // On failure the message carries the problem's own explanation, so a failing variant says
    // which rule it broke.
    const auto read = ReadSaveFile(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<SaveData>(read))
        << std::get<SaveFileProblem>(read).why.toStdString();
    EXPECT_EQ(std::get<SaveData>(read), ExampleData());
}

// Replaces only the first occurrence. The EXPECT makes a typo in a case table fail loudly rather
// than yield a file that silently equals the example.
QByteArray Replaced(QByteArray bytes, const char* from, const char* to)
{
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << from;
    return bytes.replace(at, qstrlen(from), to);
}

// Every variant must parse to exactly ExampleData. The cases cover LF or mixed endings, no final
// ending, one trailing empty line, blanks and tabs around fields and the header, and leading
// zeros. Two empty lines or CR-only endings are refused among the malformed files instead.
INSTANTIATE_TEST_SUITE_P(
    Variants, SaveFileLenientReading,
    ::testing::Values(
        Variant{"AsWritten", ExampleLines()}, Variant{"LfLineEnds", ExampleLines("\n")},
        Variant{"MixedLineEnds", Replaced(ExampleLines(), "#FALSE#\r\n", "#FALSE#\n")},
        Variant{"NoLineEndAtTheEnd", ExampleLines().chopped(2)},
        Variant{"OneEmptyLineAfter", ExampleLines() + "\r\n"},
        Variant{"BlanksAroundFields",
                Replaced(Replaced(ExampleLines(), "75,100,3,\"Normal\",2,#FALSE#",
                                  " 75 , 100,\t3 ,  \"Normal\" ,2,#FALSE#  "),
                         "\"Clickmonger Game Save 1.0\"", "  \"Clickmonger Game Save 1.0\"\t")},
        Variant{"LeadingZeros", Replaced(ExampleLines(), "75,100,3", "075,0100,003")}),
    [](const auto& info) { return info.param.name; });

// ---- The questions and the messages --------------------------------------------------------

using SaveFileCommands = SaveFileTest;

// One question case: whether a save exists beforehand, the command to run, and the one question it
// must ask.
struct Question : NamedCase {
    bool fileThere;
    // A plain function pointer lets SaveGame and LoadGame appear as case data.
    void (*command)();
    const char* text;
};

class SaveFileQuestions : public SaveFileTest, public ::testing::WithParamInterface<Question> {};

TEST_P(SaveFileQuestions, NoLeavesEverythingAsItWas)
{
    const Question& q = GetParam();
    // The existing file, when there is one, must still hold these bytes after the command is
    // declined.
    const QByteArray old = Replaced(ExampleLines(), "75,", "76,");
    if (q.fileThere) WriteSave(old);
    const QStringList listing = Listing();
    const Snapshot before = Take();
    // A single No must end the command after its one box: no second message, no entry created or
    // replaced, and no game field changed.
    msgBoxes.answers = {MsgBoxAnswer::No};
    q.command();
    ASSERT_EQ(msgBoxes.boxes.size(), 1u);
    EXPECT_EQ(msgBoxes.boxes[0].text, q.text);
    EXPECT_EQ(msgBoxes.boxes[0].buttons, MsgBoxButtons::YesNo);
    EXPECT_EQ(msgBoxes.boxes[0].title, "Clickmonger");
    EXPECT_EQ(Listing(), listing);
    // In the SaveNew case "<no file>" confirms that declining created nothing.
    EXPECT_EQ(ReadSave(), q.fileThere ? old : QByteArray("<no file>"));
    EXPECT_EQ(Take(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SaveFileQuestions,
    ::testing::Values(Question{"SaveOverExisting", true, SaveGame,
                               "Will you overwrite the previous save?"},
                      Question{"SaveNew", false, SaveGame, "Create a new save game?"},
                      Question{"Load", true, LoadGame, "Abandon the current game?"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SaveFileCommands, OverwriteReplacesTheOldSave)
{
    WriteSave(ExampleLines());
    game.clickCount = 5;
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    EXPECT_TRUE(ReadSave().startsWith(
        Lines({R"("Clickmonger Game Save 1.0")", R"(5,20,1,"Normal",-1,#FALSE#)"})));
    EXPECT_EQ(msgBoxes.boxes.back().text, "Game Saved!");
}

// Only an ordinary file counts as a save; a pipe of that name would hang a reader.
class SaveFileNotFound : public SaveFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveFileNotFound, LoadSaysSoWithoutAQuestion)
{
    const std::string what = GetParam();
    // "nothing" places no entry at all. A directory, a pipe and a file whose name differs only in
    // case must all read as "no save": one OK box and no question.
    if (what == "directory") {
        ASSERT_TRUE(QDir::current().mkdir(SaveFileName));
    } else if (what == "pipe") {
        ASSERT_EQ(mkfifo(SaveFileName.toLocal8Bit().constData(), 0600), 0);
    } else if (what == "differentCase") {
        WriteSave(ExampleLines());
        // The lookup matches the name exactly, so the same save under a lower-case name is not
        // found.
        ASSERT_TRUE(QFile::rename(SaveFileName, "clickmongersavegame.cmv"));
    }
    const Snapshot before = Take();
    // No answer is queued because no question is expected; the load must stop before it asks.
    LoadGame();
    ASSERT_EQ(msgBoxes.boxes.size(), 1u);
    EXPECT_EQ(msgBoxes.boxes[0].text, "No Saved games found!");
    EXPECT_EQ(msgBoxes.boxes[0].buttons, MsgBoxButtons::OK);
    EXPECT_EQ(msgBoxes.boxes[0].title, "Clickmonger");
    EXPECT_EQ(Take(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveFileNotFound,
                         ::testing::Values("nothing", "directory", "pipe", "differentCase"));

TEST_F(SaveFileCommands, LoadRestoresProgressAndLeavesTheRhythmAndPendingFlags)
{
    // Raises the pending flags and puts an old-style level display in place, so the test can see
    // which fields the load overwrites and which it keeps.
    RaiseEverything();
    game.levelDisplay = " 2"; // as LevelUp writes it
    WriteSave(ExampleLines());
    const Snapshot before = Take();
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();
    EXPECT_EQ(Texts(msgBoxes.boxes),
              (std::vector<QString>{"Abandon the current game?", "Game Loaded!"}));
    EXPECT_EQ(msgBoxes.boxes[1].title, "Clickmonger");
    const Snapshot after = Take();
    // The display comes from the loaded level 3 and is written without the leading blank of the
    // old " 2".
    EXPECT_EQ(after.levelDisplay, "3");
    EXPECT_EQ(after.messages, "All of your valuable stats have been perfectly restored with "
                              "absolute digital accuracy!!!");
    EXPECT_EQ(after.encounterCounter, 7);
    EXPECT_EQ(after.splashProgress, 42);
    EXPECT_TRUE(after.levelBonusPending && after.continueChosen && after.milestonePending &&
                after.quitPending && after.modeChangePending && after.bossRewardPending);
    // Stats change from the new game's "0"s to the example's texts, and the file itself is left
    // byte for byte as it was by the load.
    EXPECT_NE(after.stats, before.stats);
    EXPECT_EQ(ReadSave(), ExampleLines());
}

// A save that cannot be written must leave the old one whole and say so. Root writes through
// read-only modes, so the failures here are ones root meets too.
TEST_F(SaveFileCommands, DiskFullKeepsTheOldSave)
{
    // The game differs from the file on disk (76 clicks), so any partial overwrite would leave
    // bytes different from `old`.
    const QByteArray old = ExampleLines();
    WriteSave(old);
    game.clickCount = 76;
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    {
        // The block ends the limit's lifetime before ReadSave and Listing run, so the checks
        // themselves are not cut short by it.
        FileSizeLimit full(40); // the disk fills up inside line 2
        SaveGame();
    }
    // The old save must be whole, and no temporary may remain beside it.
    EXPECT_EQ(ReadSave(), old);
    EXPECT_EQ(Listing(), QStringList{SaveFileName});
    EXPECT_EQ(Texts(msgBoxes.boxes),
              (std::vector<QString>{"Will you overwrite the previous save?",
                                    "The game could not be saved. Your previous save is still "
                                    "there, unchanged."}));
}

TEST_F(SaveFileCommands, DirectoryInTheWayIsNotOverwritten)
{
    // A directory with an entry inside holds the save's name; saving must neither replace it nor
    // empty it.
    ASSERT_TRUE(QDir::current().mkpath(SaveFileName + "/inside"));
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    EXPECT_EQ(Texts(msgBoxes.boxes),
              (std::vector<QString>{"Create a new save game?", "The game could not be saved."}));
    EXPECT_TRUE(QFileInfo(SaveFileName + "/inside").isDir());
    EXPECT_EQ(Listing(), QStringList{SaveFileName});
}

TEST_F(SaveFileCommands, StatThatIsNotANumberIsNotSaved)
{
    WriteSave(ExampleLines());
    // The writer refuses "lots" (see WriterRefusesTextsItCouldNotReadBack), so the whole save is
    // refused and the earlier file stays byte for byte.
    game.statValues[4] = "lots";
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    EXPECT_EQ(ReadSave(), ExampleLines());
    EXPECT_NE(msgBoxes.boxes.back().text, "Game Saved!");
}

TEST_F(SaveFileCommands, UnreadableFileChangesNothing)
{
    // Reading the start of a process's own memory fails with an I/O error, even for root.
    ASSERT_TRUE(QFile::link("/proc/self/mem", SaveFileName));
    // Snapshot taken after the link is made, so any field the failed read touched would show.
    const Snapshot before = Take();
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();
    EXPECT_EQ(Texts(msgBoxes.boxes), (std::vector<QString>{"Abandon the current game?",
                                                           "The saved game could not be read."}));
    // A read failure is titled "Error", unlike the "Clickmonger" title of the questions and
    // ordinary messages.
    EXPECT_EQ(msgBoxes.boxes[1].title, "Error");
    EXPECT_EQ(Take(), before);
}

// What reading finds where a save should be. The name may lead somewhere else by the time it
// is opened; nothing found there may block the game or pass for a save.
struct Found : NamedCase {
    // Either the exact bytes the bounded read must return, or the kind of refusal.
    std::variant<QByteArray, ReadRefusal> expected;
};

class SaveFileReading : public SaveFileTest, public ::testing::WithParamInterface<Found> {
  protected:
    // Descriptor Place opens for the pipe cases. It stays open through the read so the pipe never
    // reports end of file, and TearDown closes it so it does not outlive the case.
    int writer = -1;
    void TearDown() override
    {
        if (writer >= 0) ::close(writer);
        SaveFileTest::TearDown();
    }
    // Puts the kind of thing named by the case where the save should be.
    void Place(const std::string& kind)
    {
        // Path in the local 8-bit encoding for the POSIX calls below.
        const QByteArray path = SaveFileName.toLocal8Bit();
        if (kind == "ordinary") {
            WriteSave(ExampleLines());
        } else if (kind == "huge") {
            WriteSave(ExampleLines());
            // The file is extended to four gigabytes. The expected bytes are the example padded
            // with zeros to MaxSaveFileBytes + 1 in total, so the reader stops one byte past its
            // limit instead of reading everything.
            ASSERT_TRUE(QFile::resize(SaveFileName, qint64(1) << 32));
        } else if (kind.starts_with("pipe")) {
            ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
            if (kind == "pipeWithoutWriter") return; // opening it to read would wait for one
            // Opening a FIFO read-write does not wait for a peer on Linux, and keeps a writer
            // present so a reader never sees end of file.
            writer = ::open(path.constData(), O_RDWR | O_CLOEXEC); // a writer that never ends
            ASSERT_GE(writer, 0);
            if (kind == "pipeWithASave") {
                // Even a valid save's bytes sitting in the pipe must be refused, because the entry
                // is not an ordinary file.
                ASSERT_EQ(::write(writer, ExampleLines().constData(), ExampleLines().size()),
                          ExampleLines().size());
            }
        } else if (kind == "directory") {
            ASSERT_TRUE(QDir::current().mkdir(SaveFileName));
        } else if (kind == "endlessDevice") {
            // A link to an endless device must be refused by its kind, not read until the size
            // bound.
            ASSERT_TRUE(QFile::link("/dev/zero", SaveFileName));
        }
    }
};

TEST_P(SaveFileReading, OnlyAnOrdinaryFileIsReadAndNothingBlocks)
{
    const Found& c = GetParam();
    Place(c.name);
    // Reading on another thread turns a blocked open or an endless read into a timeout instead of
    // a hung suite.
    auto reading = std::async(std::launch::async, [] { return ReadBounded(SaveFileName); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the stuck open go, so that the test can end and say what happened.
        const int unblock = ::open(SaveFileName.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
        reading.wait();
        if (unblock >= 0) ::close(unblock);
        FAIL() << "reading blocked";
    }
    const std::variant<QByteArray, ReadRefusal> read = reading.get();
    // The variant index is compared first, so a wrong kind of result fails before std::get could
    // reach the wrong alternative.
    ASSERT_EQ(read.index(), c.expected.index());
    if (const QByteArray* bytes = std::get_if<QByteArray>(&read))
        EXPECT_EQ(*bytes, std::get<QByteArray>(c.expected));
    else
        EXPECT_EQ(std::get<ReadRefusal>(read), std::get<ReadRefusal>(c.expected));
}

// A missing entry is Unreadable, while every entry that is not a regular file is
// NotAnOrdinaryFile, even a pipe holding a valid save. The huge file yields exactly
// MaxSaveFileBytes + 1 bytes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveFileReading,
    ::testing::Values(
        Found{"ordinary", ExampleLines()},
        Found{"huge", ExampleLines() + QByteArray(MaxSaveFileBytes + 1 - ExampleLines().size(), 0)},
        Found{"pipeWithASave", ReadRefusal::NotAnOrdinaryFile},
        Found{"pipeWithNothing", ReadRefusal::NotAnOrdinaryFile},
        Found{"pipeWithoutWriter", ReadRefusal::NotAnOrdinaryFile},
        Found{"directory", ReadRefusal::NotAnOrdinaryFile},
        Found{"endlessDevice", ReadRefusal::NotAnOrdinaryFile},
        Found{"nothing", ReadRefusal::Unreadable}),
    [](const auto& info) { return info.param.name; });

// ---- Files that are refused ----------------------------------------------------------------

struct Malformed : NamedCase {
    // The whole file handed to the reader and also written to disk for LoadGame.
    QByteArray bytes;
    int line; // where the reader finds the fault; 0 for the file as a whole
};

// Parameterised over files the reader must refuse, each with the line where the refusal is
// expected.
class SaveFileMalformed : public SaveFileTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(SaveFileMalformed, RefusedWithNothingChanged)
{
    const Malformed& m = GetParam();
    // First the reader alone must refuse the bytes and name the expected line.
    const auto read = ReadSaveFile(m.bytes);
    ASSERT_TRUE(std::holds_alternative<SaveFileProblem>(read));
    EXPECT_EQ(std::get<SaveFileProblem>(read).line, m.line)
        << std::get<SaveFileProblem>(read).why.toStdString();

    // Then LoadGame on the same bytes, from a game in mid-play, must show the refusal box and
    // change nothing: not the state, not the file.
    RaiseEverything();
    WriteSave(m.bytes);
    const Snapshot before = Take();
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();
    EXPECT_EQ(Texts(msgBoxes.boxes),
              (std::vector<QString>{"Abandon the current game?", "Not a valid saved game"}));
    EXPECT_EQ(msgBoxes.boxes.back().title, "Error");
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(ReadSave(), m.bytes);
}

QByteArray Stat(int i, const QByteArray& text)
{
    QByteArray bytes = ExampleLines();
    qsizetype at = 0;
    for (int line = 0; line < 2 + i; ++line)
        at = bytes.indexOf('\n', at) + 1;
    const qsizetype end = bytes.indexOf('\r', at);
    return bytes.replace(at, end - at, text);
}

QByteArray Line2(const char* text)
{
    return Replaced(ExampleLines(), R"(75,100,3,"Normal",2,#FALSE#)", text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveFileMalformed,
    ::testing::Values(
        Malformed{"LowerCaseHeader",
                  Replaced(ExampleLines(), "Clickmonger Game Save", "clickmonger game save"), 1},
        Malformed{"OtherVersion", Replaced(ExampleLines(), "1.0", "1.1"), 1},
        Malformed{
            "UnquotedHeader",
            Replaced(ExampleLines(), "\"Clickmonger Game Save 1.0\"", "Clickmonger Game Save 1.0"),
            1},
        Malformed{"Empty", "", 1},
        Malformed{"HeaderOnly", Lines({R"("Clickmonger Game Save 1.0")"}), 2},
        Malformed{"LastStatMissing", ExampleLines().chopped(5), 32},
        Malformed{"CrOnlyLineEnds", ExampleLines("\r"), 2},
        Malformed{"ExtraLine", ExampleLines() + "\"7\"\r\n", 33},
        Malformed{"TwoEmptyLinesAfter", ExampleLines() + "\r\n\r\n", 33},
        Malformed{"ClickCountNotANumber", Line2(R"(lots,100,3,"Normal",2,#FALSE#)"), 2},
        Malformed{"ClickCountTooBig", Line2(R"(2147483648,100,3,"Normal",2,#FALSE#)"), 2},
        Malformed{"ThresholdTooSmall", Line2(R"(75,-2147483649,3,"Normal",2,#FALSE#)"), 2},
        Malformed{"HugeNumber", Line2(R"(75,100000000000000000000000000,3,"Normal",2,#FALSE#)"), 2},
        Malformed{"LevelTooBig", Line2(R"(75,100,32768,"Normal",2,#FALSE#)"), 2},
        Malformed{"EventIndexTooSmall", Line2(R"(75,100,3,"Normal",-32769,#FALSE#)"), 2},
        Malformed{"LevelWithFraction", Line2(R"(75,100,3.5,"Normal",2,#FALSE#)"), 2},
        Malformed{"LevelWithPlus", Line2(R"(75,100,+3,"Normal",2,#FALSE#)"), 2},
        Malformed{"LevelEmpty", Line2(R"(75,100,,"Normal",2,#FALSE#)"), 2},
        Malformed{"LevelQuoted", Line2(R"(75,100,"3","Normal",2,#FALSE#)"), 2},
        Malformed{"BooleanMixedCase", Line2(R"(75,100,3,"Normal",2,#True#)"), 2},
        Malformed{"BooleanAsNumber", Line2(R"(75,100,3,"Normal",2,-1)"), 2},
        Malformed{"DifficultyUnquoted", Line2(R"(75,100,3,Normal,2,#FALSE#)"), 2},
        Malformed{"DifficultyUnterminated", Line2(R"(75,100,3,"Normal,2,#FALSE#)"), 2},
        Malformed{"DifficultyEmbeddedQuote", Line2(R"(75,100,3,"Nor"mal",2,#FALSE#)"), 2},
        Malformed{"DifficultyTooLong",
                  Line2(("75,100,3,\"" + QByteArray(65, 'N') + "\",2,#FALSE#").constData()), 2},
        Malformed{"FiveFields", Line2(R"(75,100,3,"Normal",2)"), 2},
        Malformed{"SevenFields", Line2(R"(75,100,3,"Normal",2,#FALSE#,0)"), 2},
        Malformed{"StatNotANumber", Stat(0, "\"six\""), 3},
        Malformed{"StatEmpty", Stat(7, "\"\""), 10}, Malformed{"StatUnquoted", Stat(29, "6"), 32},
        Malformed{"StatTwoFields", Stat(12, "\"5\",\"5\""), 15},
        Malformed{"StatTooLong", Stat(3, '"' + QByteArray(65, '7') + '"'), 6},
        Malformed{"StatNotAscii", Stat(5, "\"3\xa0\""), 8},
        Malformed{"StatWithNul", Stat(5, QByteArray("\"3\0\"", 4)), 8},
        Malformed{"StatUnterminated", Stat(5, "\"3"), 8},
        Malformed{"LargerThanAnySave", ExampleLines() + QByteArray(MaxSaveFileBytes, ' '), 0}),
    [](const auto& info) { return info.param.name; });

// A sparse four-gigabyte file must be refused as invalid through LoadGame, with nothing in the
// game changed.
TEST_F(SaveFileCommands, HugeFileIsRefused)
{
    QFile file(SaveFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(ExampleLines()), ExampleLines().size());
    ASSERT_TRUE(file.resize(qint64(1) << 32)); // sparse: four gigabytes of zeros after it
    file.close();
    const Snapshot before = Take();
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();
    EXPECT_EQ(msgBoxes.boxes.back().text, "Not a valid saved game");
    EXPECT_EQ(Take(), before);
}

// ---- Stats at the edges of the doubles -----------------------------------------------------

// A stat text from a hand-edited save, loaded into every cell, then grown by level-ups and
// changed by every stat effect. Whatever the game writes must read back as a number, so that
// the game still saves and the save loads; a step whose text would not read back leaves the
// cell as it was and says so, as an overflowing counter does.
struct ExtremeStat {
    const char* name;
    const char* text;
    bool stays; // too close to the largest double to be written back after a step
};
// GoogleTest prints a parameter through PrintTo, so failure output shows the stat text itself.
void PrintTo(const ExtremeStat& c, std::ostream* os)
{
    *os << c.text;
}

class SaveFileExtremeStats : public SaveFileTest,
                             public ::testing::WithParamInterface<ExtremeStat> {};

// All thirty stats get the same text, so every stat effect and every growth meets it.
TEST_P(SaveFileExtremeStats, GrownAndChangedTheyStillSaveAndLoad)
{
    const ExtremeStat& c = GetParam();
    QByteArray file = Lines({R"("Clickmonger Game Save 1.0")", R"(75,100,3,"Normal",2,#FALSE#)"});
    for (int i = 0; i < 30; ++i)
        file += '"' + QByteArray(c.text) + "\"\r\n";
    WriteSave(file);
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();
    ASSERT_EQ(msgBoxes.boxes.back().text, "Game Loaded!");

    random.fallback = 0.5; // steps of 4
    // Two level-ups grow every stat, then each listed event is answered to apply its stat effect.
    LevelUp();
    LevelUp();
    // Every stat effect.
    for (const auto& [event, yes] :
         std::vector<std::pair<int, bool>>{{Events::AltarOfExpansion, false},
                                           {Events::FlaskOfCourage, true},
                                           {Events::ElfGoblinHalfling, false},
                                           {Events::Grail, true},
                                           {Events::Ring, true},
                                           {Events::AtLevel40, false}}) {
        // The event index chooses which event the answer resolves, and yes or no picks the branch
        // that carries the stat effect.
        game.eventIndex = static_cast<int16_t>(event);
        yes ? AnswerYes() : AnswerNo();
    }

    const std::vector<QString> grown = StatTexts();
    for (int i = 0; i < 30; ++i) {
        // Every resulting text must still read as a number. In the "stays" cases every stat except
        // ThumbWrestling must be the loaded text unchanged.
        EXPECT_TRUE(ReadNumber(grown[i])) << i << ": " << grown[i].toStdString();
        if (c.stays && i != Stats::ThumbWrestling) {
            EXPECT_EQ(grown[i], QString::fromLatin1(c.text)) << i;
        }
    }
    EXPECT_EQ(grown[Stats::ThumbWrestling], " 0"); // its event sets it whatever it held
    const auto told = std::count_if(msgBoxes.boxes.begin(), msgBoxes.boxes.end(), [](auto& box) {
        return box.text.startsWith("That number has grown too large");
    });
    // Two growths and five effects that each meet a stat at the edge; once per growth.
    EXPECT_EQ(told, c.stays ? 7 : 0);

    // Save and reload the grown stats. Filling the stats with "1" first means equality proves the
    // load restored them.
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    ASSERT_EQ(msgBoxes.boxes.back().text, "Game Saved!");
    game.statValues.fill(QStringLiteral("1"));
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();
    ASSERT_EQ(msgBoxes.boxes.back().text, "Game Loaded!");
    EXPECT_EQ(StatTexts(), grown);
}

// The "stays" cases are the largest finite doubles, their upper-case exponent forms and one just
// below. The rest are smaller magnitudes down to the smallest subnormals, which must change or
// stay without a refusal message.
INSTANTIATE_TEST_SUITE_P(
    Stats, SaveFileExtremeStats,
    ::testing::Values(ExtremeStat{"Largest", "1.7976931348623157e308", true},
                      ExtremeStat{"Lowest", "-1.7976931348623157e308", true},
                      ExtremeStat{"LargestUpperE", "1.7976931348623157E+308", true},
                      ExtremeStat{"LowestUpperE", "-1.7976931348623157E+308", true},
                      ExtremeStat{"JustBelowLargest", "1.7976931348623153e308", true},
                      ExtremeStat{"LargestThatGrows", "1.797693134862315e308", false},
                      ExtremeStat{"TenToThe308", "1e308", false},
                      ExtremeStat{"MinusTenToThe308", "-1e308", false},
                      ExtremeStat{"SmallestNormal", "2.2250738585072014e-308", false},
                      ExtremeStat{"MinusSmallestNormal", "-2.2250738585072014e-308", false},
                      ExtremeStat{"LargestSubnormal", "2.2250738585072009e-308", false},
                      ExtremeStat{"SmallestSubnormal", "4.9406564584124654e-324", false},
                      ExtremeStat{"MinusSmallestSubnormal", "-4.9e-324", false}),
    [](const auto& info) { return info.param.name; });

// ---- Where a save goes ----------------------------------------------------------------------

// Everything under the working folder with what it is: links with where they lead, devices
// with their numbers, files with their bytes and dates.
QStringList Tree()
{
    // Paths relative to the working folder make trees from before and after comparable. Files
    // include their bytes and modification second, so any rewrite or retouch shows.
    QStringList tree;
    QDirIterator it(QDir::currentPath(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::current().relativeFilePath(it.next());
        struct stat status {};
        // lstat reports a link itself rather than its target. A failure means the entry
        // disappeared between listing and inspection.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            tree << path + " vanished";
        } else if (S_ISLNK(status.st_mode)) {
            tree << path + " -> " + QFile::symLinkTarget(path);
        } else if (S_ISREG(status.st_mode)) {
            QFile file(path);
            tree << path + " file " +
                        (file.open(QIODevice::ReadOnly) ? file.readAll().toHex()
                                                        : QByteArray("unreadable")) +
                        QStringLiteral(" of %1").arg(status.st_mtim.tv_sec);
        } else if (S_ISCHR(status.st_mode)) {
            tree << path + QStringLiteral(" character device %1,%2")
                               .arg(major(status.st_rdev))
                               .arg(minor(status.st_rdev));
        } else if (S_ISFIFO(status.st_mode)) {
            tree << path + " pipe";
        } else if (S_ISDIR(status.st_mode)) {
            tree << path + " directory";
        } else {
            tree << path + " other";
        }
    }
    // Sorting makes the comparison independent of the iterator's order.
    tree.sort();
    return tree;
}

// The expected tree after a save: the path's old entry is dropped, and it is listed again with the
// new bytes and its date as now on disk. Matching on path + " " keeps entries whose names only
// begin with the path.
QStringList WithFile(QStringList tree, const QString& path, const QByteArray& bytes)
{
    tree.removeIf([&](const QString& entry) { return entry.startsWith(path + " "); });
    tree << QDir::current().relativeFilePath(path) + " file " + bytes.toHex() + " of " +
                QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch());
    tree.sort();
    return tree;
}

// Raw symlink: the target text is stored as given, relative to the link's folder, and need not
// exist, which the dangling and looping cases need.
bool Link(const char* target, const QString& name = SaveFileName)
{
    return ::symlink(target, QFile::encodeName(name).constData()) == 0;
}

// What the save's name may lead to. A save writes an ordinary file, reached through links or
// not, or a new name in a folder that exists; anything else is refused and left as it was.
struct Target : NamedCase {
    const char* question;
    const char* written; // where the save lands, relative to the working folder; null: refused
};

// Parameterised over what the save's name leads to, each case building its entries in the working
// folder.
class SaveFileTargets : public SaveFileTest, public ::testing::WithParamInterface<Target> {
  protected:
    // Builds the entries for one case. The ASSERTs return only from here, which is why the test
    // checks for a fatal failure afterwards.
    void Place(const std::string& kind)
    {
        const QByteArray old = ExampleLines();
        const auto write = [&](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(old), old.size());
        };
        if (kind == "Ordinary") {
            write(SaveFileName);
        } else if (kind == "LinkToOrdinary") {
            ASSERT_TRUE(QDir::current().mkdir("synced"));
            write("synced/save.cmv");
            ASSERT_TRUE(Link("synced/save.cmv"));
        } else if (kind == "ChainOfLinks") {
            ASSERT_TRUE(QDir::current().mkdir("synced"));
            write("synced/save.cmv");
            // Two hops: the save's name leads to "hop", which leads to the file in synced.
            ASSERT_TRUE(Link("synced/save.cmv", "hop"));
            ASSERT_TRUE(Link("hop"));
        } else if (kind == "LinkToDevice") {
            // A private twin of /dev/null: what a link to the real one would lose.
            if (::geteuid() != 0) GTEST_SKIP() << "making a device needs root";
            ASSERT_EQ(::mknod("null-twin", S_IFCHR | 0666, makedev(1, 3)), 0);
            ASSERT_TRUE(Link("null-twin"));
        } else if (kind == "LinkToPipe") {
            ASSERT_EQ(::mkfifo("pipe", 0600), 0);
            ASSERT_TRUE(Link("pipe"));
        } else if (kind == "LinkToDirectory") {
            ASSERT_TRUE(QDir::current().mkdir("folder"));
            write("folder/keep");
            ASSERT_TRUE(Link("folder"));
        } else if (kind == "DanglingLink") {
            ASSERT_TRUE(QDir::current().mkdir("synced"));
            ASSERT_TRUE(Link("synced/save.cmv"));
        } else if (kind == "DanglingLinkIntoNoFolder") {
            // The link's target folder does not exist at all.
            ASSERT_TRUE(Link("unmounted/save.cmv"));
        } else if (kind == "LoopOfLinks") {
            // The save's name and "loop" point at each other, so resolving either never reaches a
            // file.
            ASSERT_TRUE(Link("loop"));
            ASSERT_TRUE(Link(SaveFileName.toLatin1().constData(), "loop"));
        }
    }
};

TEST_P(SaveFileTargets, WritesAnOrdinaryFileOrRefusesWithNothingChanged)
{
    const Target& t = GetParam();
    Place(t.name);
    // A skip or a failed setup inside Place does not stop the test body, so it stops here.
    if (IsSkipped() || HasFatalFailure()) return;
    game.clickCount = 5;
    // The expected bytes come from the writer itself for the current game with 5 clicks.
    const QByteArray saved = *SaveFileBytes(CurrentGame());
    const QStringList before = Tree();
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    // When the save is written, only the written path may change, so the link stays a link and no
    // temporary remains. When it is refused, the whole tree must be as before, dates included.
    if (t.written) {
        EXPECT_EQ(Texts(msgBoxes.boxes), (std::vector<QString>{t.question, "Game Saved!"}));
        EXPECT_EQ(Tree(), WithFile(before, t.written, saved));
    } else {
        EXPECT_EQ(Texts(msgBoxes.boxes),
                  (std::vector<QString>{t.question, "The game could not be saved."}));
        EXPECT_EQ(Tree(), before);
    }
}

// The question depends on whether the name leads to an existing ordinary file; dangling and
// non-regular targets get the new-save question.
INSTANTIATE_TEST_SUITE_P(
    Targets, SaveFileTargets,
    ::testing::Values(
        Target{"Ordinary", "Will you overwrite the previous save?", "ClickmongerSaveGame.cmv"},
        Target{"NewName", "Create a new save game?", "ClickmongerSaveGame.cmv"},
        // A save kept in a synced folder: the file there is replaced, the link stays.
        Target{"LinkToOrdinary", "Will you overwrite the previous save?", "synced/save.cmv"},
        Target{"ChainOfLinks", "Will you overwrite the previous save?", "synced/save.cmv"},
        Target{"LinkToDevice", "Create a new save game?", nullptr},
        Target{"LinkToPipe", "Create a new save game?", nullptr},
        Target{"LinkToDirectory", "Create a new save game?", nullptr},
        // The synced save was deleted elsewhere: a new name in a folder that is there.
        Target{"DanglingLink", "Create a new save game?", "synced/save.cmv"},
        // The synced folder is not mounted: no folder is made for it.
        Target{"DanglingLinkIntoNoFolder", "Create a new save game?", nullptr},
        Target{"LoopOfLinks", "Create a new save game?", nullptr}),
    [](const auto& info) { return info.param.name; });

// Nothing beside the save is the save's to remove: the player's backups and copies, whatever
// their names and dates, and even what looks like the temporary of a killed save, since nothing
// proves that it is one.
struct Neighbour : NamedCase {
    const char* entry; // made in the working folder before the save
    // Which arrangement the test builds for the entry before the save.
    const char* kind;
};

class SaveFileNeighbours : public SaveFileTest, public ::testing::WithParamInterface<Neighbour> {
  protected:
    // Sets both access and modification time to `minutes` ago. AT_SYMLINK_NOFOLLOW dates a link
    // itself, and Tree reports modification seconds, so any retouch shows.
    static void Backdate(const QString& path, int minutes)
    {
        const timespec then[2] = {{::time(nullptr) - minutes * 60, 0},
                                  {::time(nullptr) - minutes * 60, 0}};
        ASSERT_EQ(
            ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), then, AT_SYMLINK_NOFOLLOW),
            0)
            << path.toStdString();
    }
    // Creates a file with the given bytes, then backdates it.
    static void Make(const QString& path, const QByteArray& bytes, int minutesOld)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        Backdate(path, minutesOld);
    }
};

TEST_P(SaveFileNeighbours, ASaveLeavesEverythingBesideItAsItWas)
{
    const Neighbour& n = GetParam();
    const std::string kind = n.kind;
    const QString entry = QString::fromLatin1(n.entry);
    const QByteArray half = ExampleLines().left(100); // as a killed save may leave it
    if (kind == "backup") {
        // As `cp -p` keeps it: the save's bytes and the save's date, two hours back.
        Make(SaveFileName, ExampleLines(), 120);
        Make(entry, ExampleLines(), 120);
    } else if (kind == "copy") {
        Make(entry, ExampleLines(), 11);
    } else if (kind == "old") {
        Make(entry, half, 60);
    } else if (kind == "empty") {
        Make(entry, "", 60);
    } else if (kind == "young") {
        Make(entry, half, 1);
    } else if (kind == "large") {
        // One byte more than any save may hold.
        Make(entry, QByteArray(MaxSaveFileBytes + 1, ' '), 60);
    } else if (kind == "link") {
        Make("elsewhere", half, 60);
        ASSERT_TRUE(Link("elsewhere", entry));
    } else if (kind == "directory") {
        ASSERT_TRUE(QDir::current().mkdir(entry));
        Backdate(entry, 60);
    } else if (kind == "pipe") {
        ASSERT_EQ(::mkfifo(n.entry, 0600), 0);
        Backdate(entry, 60);
    } else if (kind == "someoneElses") {
        if (::geteuid() != 0) GTEST_SKIP() << "giving a file to someone else needs root";
        Make(entry, half, 60);
        // Gives the file to the same id SaveFileSharedFolder names Nobody, so it belongs to
        // another user.
        ASSERT_EQ(::chown(n.entry, 65534, 65534), 0);
    } else if (kind == "besideTheLinkedSave") {
        // The save is a link to the player's file elsewhere; its backup lies beside that file.
        ASSERT_TRUE(QDir::current().mkdir("synced"));
        Make("synced/notes", ExampleLines(), 120);
        ASSERT_TRUE(Link("synced/notes"));
        Make(entry, ExampleLines(), 120);
    }
    // Removes the save and the linked save's target, the only entries a save may change.
    // Everything else must be identical, dates included.
    const auto withoutTheSave = [](QStringList tree) {
        tree.removeIf([](const QString& e) {
            return e.startsWith(SaveFileName + " ") || e.startsWith("synced/notes ");
        });
        return tree;
    };
    // Snapshot of the folder, minus the save, taken after the neighbour is placed.
    const QStringList before = withoutTheSave(Tree());

    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    ASSERT_EQ(msgBoxes.boxes.back().text, "Game Saved!");
    EXPECT_EQ(withoutTheSave(Tree()), before);
}

// The neighbour's name differs from the save's by suffix, case or whole name, and its age, size,
// kind and owner vary. None of it may be removed or changed.
INSTANTIATE_TEST_SUITE_P(
    Entries, SaveFileNeighbours,
    ::testing::Values(
        Neighbour{"BackupKeptWithItsDate", "ClickmongerSaveGame.cmv.backup", "backup"},
        Neighbour{"BackupInCapitals", "ClickmongerSaveGame.cmv.BACKUP", "backup"},
        Neighbour{"CopyBeforeABoss", "ClickmongerSaveGame.cmv.before", "backup"},
        Neighbour{"CopyElevenMinutesOld", "ClickmongerSaveGame.cmv.sunday", "copy"},
        Neighbour{"BesideTheLinkedSave", "synced/notes.backup", "besideTheLinkedSave"},
        Neighbour{"LikeAKilledSavesTemporary", "ClickmongerSaveGame.cmv.qWeRtY", "old"},
        Neighbour{"EmptyLikeOne", "ClickmongerSaveGame.cmv.AbCdEf", "empty"},
        Neighbour{"AnotherSaveInProgress", "ClickmongerSaveGame.cmv.qWeRtY", "young"},
        Neighbour{"DigitInTheTail", "ClickmongerSaveGame.cmv.qWeRt1", "old"},
        Neighbour{"OtherCase", "clickmongersavegame.cmv.qWeRtY", "old"},
        Neighbour{"AnotherFilesTemporary", "notes.txt.qWeRtY", "old"},
        Neighbour{"LargerThanAnySave", "ClickmongerSaveGame.cmv.qWeRtY", "large"},
        Neighbour{"Link", "ClickmongerSaveGame.cmv.qWeRtY", "link"},
        Neighbour{"Directory", "ClickmongerSaveGame.cmv.qWeRtY", "directory"},
        Neighbour{"Pipe", "ClickmongerSaveGame.cmv.qWeRtY", "pipe"},
        Neighbour{"SomeoneElses", "ClickmongerSaveGame.cmv.qWeRtY", "someoneElses"}),
    [](const auto& info) { return info.param.name; });

// In a shared folder (world-writable and sticky, as /tmp) a link is followed only where the
// kernel's protected_symlinks rule would follow it: the player's own, or the folder owner's. A
// link another user planted there, aimed at the player's file, is refused by save and load
// alike, and the player's file and its backup stay as they were.
struct SharedCase : NamedCase {
    uid_t linkOwner; // 0: the player (the suite runs as root)
    uid_t folderOwner;
    // Permission bits given to the shared folder; the sticky, world-writable 01777 is the case
    // under test.
    mode_t folderMode;
    const char* saved;  // the box after the save's question
    const char* loaded; // the box after the load's question
};

class SaveFileSharedFolder : public SaveFileTest, public ::testing::WithParamInterface<SharedCase> {
  public:
    // Id of another user, used as the owner of planted links and files.
    static constexpr uid_t Nobody = 65534;

  protected:
    void SetUp() override
    {
        SaveFileTest::SetUp();
        // Changing owners needs root, so without it the whole suite is skipped after the base
        // setup has run.
        if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root";
    }
};

TEST_P(SaveFileSharedFolder, FollowsALinkOnlyWhereTheKernelWould)
{
    const SharedCase& c = GetParam();
    // home holds the player's file and its backup; shared is the folder whose mode and owner vary
    // per case.
    ASSERT_TRUE(QDir::current().mkdir("home"));
    ASSERT_TRUE(QDir::current().mkdir("shared"));
    QFile notes("home/notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(ExampleLines());
    notes.close();
    ASSERT_TRUE(QFile::copy("home/notes.txt", "home/notes.txt.backup"));
    ASSERT_EQ(::chmod("shared", c.folderMode), 0);
    ASSERT_EQ(::chown("shared", c.folderOwner, c.folderOwner), 0);
    const QString link = "shared/" + SaveFileName;
    // Absolute target, so the link resolves the same from inside shared after the change of
    // folder.
    ASSERT_TRUE(Link(
        QFile::encodeName(QDir::current().absoluteFilePath("home/notes.txt")).constData(), link));
    // lchown changes the owner of the link itself, which is what the follow rule looks at.
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.linkOwner, c.linkOwner), 0);
    // Taken from the parent folder so home and shared both appear. `after` is taken after
    // returning there.
    const QStringList before = Tree();
    ASSERT_TRUE(QDir::setCurrent("shared"));
    game.clickCount = 5;

    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    EXPECT_EQ(msgBoxes.boxes.back().text, c.saved);
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();
    EXPECT_EQ(msgBoxes.boxes.back().text, c.loaded);
    ASSERT_TRUE(QDir::setCurrent(".."));
    const QStringList after = Tree();
    // On success only home/notes.txt may change, to the current game's bytes with 5 clicks; the
    // backup and the link stay as they were. On refusal nothing may change.
    if (QString(c.saved) == "Game Saved!")
        EXPECT_EQ(after, WithFile(before, "home/notes.txt", *SaveFileBytes(CurrentGame())));
    else
        EXPECT_EQ(after, before);
}

// The link is followed when it is the player's (0), when it belongs to the folder's owner, when
// the folder is not sticky, or when it is not world-writable (01775). A link by Nobody in a sticky
// shared folder is refused.
INSTANTIATE_TEST_SUITE_P(
    Links, SaveFileSharedFolder,
    ::testing::Values(
        SharedCase{"PlantedByAnotherUser", SaveFileSharedFolder::Nobody, 0, 01777,
                   "The game could not be saved.", "No Saved games found!"},
        SharedCase{"PlantedInAFolderOfTheirs", SaveFileSharedFolder::Nobody, 4242, 01777,
                   "The game could not be saved.", "No Saved games found!"},
        SharedCase{"ThePlayersOwn", 0, 4242, 01777, "Game Saved!", "Game Loaded!"},
        SharedCase{"TheFolderOwners", 4242, 4242, 01777, "Game Saved!", "Game Loaded!"},
        // Without the sticky bit anyone may swap any name there anyway: the kernel follows.
        SharedCase{"NotSticky", SaveFileSharedFolder::Nobody, 0, 0777, "Game Saved!",
                   "Game Loaded!"},
        SharedCase{"NotWorldWritable", SaveFileSharedFolder::Nobody, 0, 01775, "Game Saved!",
                   "Game Loaded!"}),
    [](const auto& info) { return info.param.name; });

// A new save in a shared folder is the player's own file; another user's file of that name
// there is left alone.
TEST_F(SaveFileCommands, InASharedFolderOnlyThePlayersOwnFileIsWritten)
{
    if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root";
    ASSERT_TRUE(QDir::current().mkdir("shared"));
    // Sticky and world-writable, like /tmp.
    ASSERT_EQ(::chmod("shared", 01777), 0);
    ASSERT_TRUE(QDir::setCurrent("shared"));
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    EXPECT_EQ(msgBoxes.boxes.back().text, "Game Saved!");
    // The new file belongs to the effective user running the save.
    EXPECT_EQ(QFileInfo(SaveFileName).ownerId(), ::geteuid());
    EXPECT_EQ(ReadSave(), *SaveFileBytes(CurrentGame()));

    // Hands the save to another user. The next save must refuse to overwrite it, leave it whole,
    // and leave no temporary beside it.
    ASSERT_EQ(::chown(QFile::encodeName(SaveFileName).constData(), 65534, 65534), 0);
    const QByteArray theirs = ReadSave();
    game.clickCount = 9;
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    EXPECT_EQ(msgBoxes.boxes.back().text,
              "The game could not be saved. Your previous save is still there, unchanged.");
    EXPECT_EQ(ReadSave(), theirs);
    EXPECT_EQ(Listing(), QStringList{SaveFileName});
    // Back to the test's folder after working inside shared.
    ASSERT_TRUE(QDir::setCurrent(".."));
}

// A folder whose name is in no encoding Qt reads (Latin-1 bytes under a UTF-8 locale) still
// saves and loads.
TEST_F(SaveFileCommands, AFolderNamedInAnotherEncodingSavesAndLoads)
{
    // The folder name is built from raw bytes.
    const QByteArray folder = "caf\xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    // The raw chdir works where a QString path could not name the folder; the save and the load
    // then use the current folder.
    ASSERT_EQ(::chdir(folder.constData()), 0);
    game.clickCount = 7;
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    SaveGame();
    game.clickCount = 1;
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    LoadGame();
    const std::vector<QString> shown = Texts(msgBoxes.boxes);
    const QByteArray saved = ReadSave();
    // The results are gathered inside the folder, then the process steps out before the checks so
    // the cleanup below runs from the parent.
    ASSERT_EQ(::chdir(".."), 0);
    EXPECT_EQ(shown, (std::vector<QString>{"Create a new save game?", "Game Saved!",
                                           "Abandon the current game?", "Game Loaded!"}));
    EXPECT_EQ(game.clickCount, 7);
    EXPECT_EQ(saved, *SaveFileBytes(CurrentGame()));
    // Removed by raw bytes, since a QString path cannot name the folder.
    const QByteArray inside = folder + "/" + QFile::encodeName(SaveFileName);
    EXPECT_EQ(::unlink(inside.constData()), 0);
    EXPECT_EQ(::rmdir(folder.constData()), 0);
}

// ---- Why a save or a load was refused ------------------------------------------------------

// The lines of the category clickmonger.save while it lives, with the category switched on
// or left as it is by default.
class SaveLog {
  public:
    // Clears the lines, switches the category on if asked, and installs the recorder. The state is
    // static, so only one SaveLog may live at a time.
    explicit SaveLog(bool switchedOn)
    {
        lines.clear();
        if (switchedOn) QLoggingCategory::setFilterRules(QStringLiteral("clickmonger.save=true"));
        previous = qInstallMessageHandler(Record);
    }
    // Restores the earlier handler and clears the filter rules set here.
    ~SaveLog()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static QString Text() { return lines.join('\n'); }

  private:
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;
    // Keeps this category's messages and passes all others on to the handler that was installed
    // before.
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "clickmonger.save") == 0)
            lines << message;
        else
            previous(type, context, message);
    }
};

// The player sees the same box as ever; the log says why.
struct Refusal : NamedCase {
    // Command to run, the last box it must show, and a fragment the log must contain.
    void (*command)();
    const char* shown; // the last box
    const char* logged;
};

class SaveFileRefusalLog : public SaveFileTest, public ::testing::WithParamInterface<Refusal> {
  protected:
    // Sets up one refusal. The last kind changes the game's stats instead of the folder.
    void Place(const std::string& kind)
    {
        if (kind == "LoadOfAWrongLevel") {
            WriteSave(Line2(R"(75,100,32768,"Normal",2,#FALSE#)"));
        } else if (kind == "LoadOfAPipe") {
            ASSERT_EQ(::mkfifo(SaveFileName.toLocal8Bit().constData(), 0600), 0);
        } else if (kind == "LoadOfAnUnreadableFile") {
            ASSERT_TRUE(QFile::link("/proc/self/mem", SaveFileName));
        } else if (kind == "SaveThroughALinkToAPipe") {
            ASSERT_EQ(::mkfifo("pipe", 0600), 0);
            ASSERT_TRUE(QFile::link("pipe", SaveFileName));
        } else if (kind == "SaveIntoAMissingFolder") {
            ASSERT_TRUE(QFile::link("unmounted/save.cmv", SaveFileName));
        } else if (kind == "SaveOfAStatThatIsNoNumber") {
            game.statValues[4] = "lots";
        }
    }
};

TEST_P(SaveFileRefusalLog, TheLogSaysWhyWhenSwitchedOn)
{
    const Refusal& r = GetParam();
    Place(r.name);
    // Runs the same command twice on the same setup, first with logging left as it is by default
    // and then switched on. The boxes are cleared each round so back() is this round's box, and
    // the player sees the same box both times.
    for (const bool switchedOn : {false, true}) {
        SCOPED_TRACE(switchedOn ? "switched on" : "by default");
        msgBoxes.boxes.clear();
        msgBoxes.answers = {MsgBoxAnswer::Yes};
        const SaveLog log(switchedOn);
        r.command();
        ASSERT_FALSE(msgBoxes.boxes.empty());
        EXPECT_EQ(msgBoxes.boxes.back().text, r.shown);
        if (switchedOn)
            EXPECT_TRUE(SaveLog::Text().contains(r.logged)) << SaveLog::Text().toStdString();
        else
            EXPECT_EQ(SaveLog::Text(), "") << "quiet unless switched on";
    }
}

// Each case pairs the box the player sees with a fragment of the logged reason, for three refused
// loads and three refused saves.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SaveFileRefusalLog,
    ::testing::Values(Refusal{"LoadOfAWrongLevel", LoadGame, "Not a valid saved game",
                              "line 2: an integer outside its field's range"},
                      Refusal{"LoadOfAPipe", LoadGame, "No Saved games found!", "is a named pipe"},
                      Refusal{"LoadOfAnUnreadableFile", LoadGame,
                              "The saved game could not be read.", "Input/output error"},
                      Refusal{"SaveThroughALinkToAPipe", SaveGame, "The game could not be saved.",
                              "is a named pipe"},
                      Refusal{"SaveIntoAMissingFolder", SaveGame, "The game could not be saved.",
                              "unmounted does not exist"},
                      Refusal{"SaveOfAStatThatIsNoNumber", SaveGame, "The game could not be saved.",
                              "would not read back"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace clickmonger::test
