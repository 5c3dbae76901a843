// The built game's command line as a Debian user meets it: help, version and wrong options
// answered without a display, Qt's own options passed on, and the folder the saves go to when
// the menu entry starts the game.
#include "ClickmongerVersion.h"
#include "RulesSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <optional>
#include <sys/stat.h>

namespace clickmonger::test {
namespace {

struct Outcome {
    int status = -1;
    QString out, err;
};

// The environment of a terminal with no desktop at all.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

Outcome RunGame(const QStringList& arguments,
                const QProcessEnvironment& environment = WithoutDisplay())
{
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(CLICKMONGER_BINARY), arguments);
    Outcome run;
    if (!game.waitForFinished(60000)) {
        game.kill();
        game.waitForFinished();
        run.err = QStringLiteral("<still running after 60 s>");
        return run;
    }
    run.status = game.exitStatus() == QProcess::NormalExit ? game.exitCode() : -1;
    run.out = QString::fromLocal8Bit(game.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(game.readAllStandardError());
    return run;
}

// ---- Answered at once, without a display ----------------------------------------------------

struct Answer : NamedCase {
    QStringList arguments;
    int status;
    const char* out; // a pattern stdout matches; empty means nothing is printed there
    const char* err; // likewise for stderr
};

class CommandLineAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(CommandLineAnswers, StatusAndOutput)
{
    const Answer& a = GetParam();
    const Outcome run = RunGame(a.arguments);
    EXPECT_EQ(run.status, a.status) << run.err.toStdString();
    const auto matches = [](const QString& text, const char* pattern) {
        if (!*pattern) return text.isEmpty();
        return QRegularExpression(QString::fromLatin1(pattern),
                                  QRegularExpression::DotMatchesEverythingOption)
            .match(text)
            .hasMatch();
    };
    EXPECT_TRUE(matches(run.out, a.out)) << "stdout: " << run.out.toStdString();
    EXPECT_TRUE(matches(run.err, a.err)) << "stderr: " << run.err.toStdString();
}

const char* const Help = "^Usage: \\S*clickmonger \\[options\\]\n"
                         "A comic single-player clicker role-playing game.\n.*"
                         "-h, --help .*-v, --version .*--data-dir ";
const char* const Version = "^clickmonger " CLICKMONGER_VERSION "\n$";
const char* const TryHelp = "\nTry 'clickmonger --help' for more information.\n$";

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineAnswers,
    ::testing::Values(
        Answer{"Help", {"--help"}, 0, Help, ""}, Answer{"ShortHelp", {"-h"}, 0, Help, ""},
        Answer{"Version", {"--version"}, 0, Version, ""},
        Answer{"ShortVersion", {"-v"}, 0, Version, ""},
        Answer{"VersionWithAQtOption", {"-style", "Fusion", "--version"}, 0, Version, ""},
        Answer{"UnknownOption",
               {"--frobnicate"},
               2,
               "",
               "^clickmonger: Unknown option 'frobnicate'\\."},
        Answer{"UnknownOptionBeforeHelp",
               {"--frobnicate", "--help"},
               2,
               "",
               "^clickmonger: Unknown option 'frobnicate'\\."},
        Answer{"UnknownShortOption", {"-x"}, 2, "", "^clickmonger: Unknown option 'x'\\."},
        Answer{"Argument", {"save.cmv"}, 2, "", "^clickmonger: Unexpected argument 'save.cmv'\\."},
        Answer{"DataDirTakesNoValue",
               {"--data-dir=/tmp"},
               2,
               "",
               "^clickmonger: Unexpected value after '--data-dir'\\."},
        Answer{"QtOptionWithoutItsValue",
               {"-platform"},
               2,
               "",
               "^clickmonger: Missing value after '-platform'\\."},
        // No option, no display: the game says why it cannot start.
        Answer{"Nothing",
               {},
               1,
               "",
               "^Clickmonger needs a graphical desktop: no display was found"
               "\\.\n$"}),
    [](const auto& info) { return info.param.name; });

// A desktop's variables set to nothing name no display either: the same clear line, not Qt's
// abort.
TEST(CommandLine, EmptyDisplayVariablesAreNoDisplay)
{
    QProcessEnvironment environment = WithoutDisplay();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.insert(QString::fromLatin1(name), QString());
    const Outcome run = RunGame({}, environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith("Clickmonger needs a graphical desktop: no display was found."))
        << run.err.toStdString();
}

// ---- The platform asked for ---------------------------------------------------------------

// Where both an X server and a Wayland compositor are named, a Qt whose Wayland client can abort
// (before 6.5) gets X11 first; a platform the player names is left alone. Displays that are not
// there make Qt say, in order, each platform it tries, and then the game ends with its own line
// and status 1, not with Qt's abort.
struct PlatformCase : NamedCase {
    QStringList variables; // NAME=value
    QStringList arguments;
    const char* firstTried; // "preferred": xcb before Qt 6.5, wayland after
};

class CommandLinePlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(CommandLinePlatform, FirstPlatformTried)
{
    QProcessEnvironment environment = WithoutDisplay();
    for (const QString& variable : GetParam().variables)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    const Outcome run = RunGame(GetParam().arguments, environment);
    const QRegularExpressionMatch tried =
        QRegularExpression(R"re(Could not load the Qt platform plugin "([a-z]+)")re")
            .match(run.err);
    ASSERT_TRUE(tried.hasMatch()) << run.err.toStdString();
    QString expected = QString::fromLatin1(GetParam().firstTried);
    if (expected == "preferred")
        expected =
            QVersionNumber::fromString(QString::fromLatin1(qVersion())) < QVersionNumber(6, 5)
                ? "xcb"
                : "wayland";
    EXPECT_EQ(tried.captured(1), expected) << run.err.toStdString();
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith("Clickmonger needs a graphical desktop: no display was found.\n"))
        << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Displays, CommandLinePlatform,
    ::testing::Values(
        PlatformCase{"BothThere", {"DISPLAY=:97", "WAYLAND_DISPLAY=nowhere"}, {}, "preferred"},
        // A Wayland session names its compositor by XDG_SESSION_TYPE alone, for Qt too.
        PlatformCase{"WaylandSessionWithoutItsDisplay",
                     {"DISPLAY=:97", "XDG_SESSION_TYPE=wayland"},
                     {},
                     "preferred"},
        PlatformCase{"UnknownDisplay", {"DISPLAY=:299"}, {}, "xcb"},
        PlatformCase{"UnknownDisplayOnTheCommandLine", {}, {"-display", ":299"}, "xcb"},
        PlatformCase{"X11NamedWithAnEmptyDisplay", {"QT_QPA_PLATFORM=xcb", "DISPLAY="}, {}, "xcb"},
        PlatformCase{"WaylandOnly", {"WAYLAND_DISPLAY=nowhere"}, {}, "wayland"},
        PlatformCase{"PlayerNamesWayland",
                     {"DISPLAY=:97", "WAYLAND_DISPLAY=nowhere", "QT_QPA_PLATFORM=wayland"},
                     {},
                     "wayland"},
        PlatformCase{"PlayerNamesWaylandOnTheCommandLine",
                     {"DISPLAY=:97", "WAYLAND_DISPLAY=nowhere"},
                     {"-platform", "wayland"},
                     "wayland"}),
    [](const auto& info) { return info.param.name; });

// Every wrong command line ends with a pointer to the help, and the help names no Qt option.
TEST(CommandLine, WrongUsagePointsToTheHelpAndTheHelpShowsTheGamesOwnOptions)
{
    for (const QStringList& arguments :
         {QStringList{"--frobnicate"}, QStringList{"stray"}, QStringList{"-platform"}}) {
        const Outcome run = RunGame(arguments);
        EXPECT_TRUE(QRegularExpression(TryHelp).match(run.err).hasMatch()) << run.err.toStdString();
    }
    const Outcome help = RunGame({"--help"});
    for (const char* qtOption : {"platform", "display", "style", "reverse"})
        EXPECT_FALSE(help.out.contains(qtOption)) << qtOption;
}

// The manual page lists every option the help lists, and the keys that play the game.
TEST(CommandLine, ManualPageListsTheOptionsAndTheKeys)
{
    QFile page(QStringLiteral(CLICKMONGER_MANUAL_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // roff writes a hyphen as \- and a space as "\ "; the words as a reader sees them.
    const QString text = QString::fromUtf8(page.readAll()).replace("\\-", "-").replace("\\ ", " ");
    const Outcome help = RunGame({"--help"});
    const QRegularExpression longOption("--[a-z-]+");
    int options = 0;
    for (auto it = longOption.globalMatch(help.out); it.hasNext(); ++options) {
        const QString option = it.next().captured();
        EXPECT_TRUE(text.contains(option)) << option.toStdString();
    }
    EXPECT_EQ(options, 3) << help.out.toStdString();
    for (const char* key : {"Tab", "Space", "Enter", "Ctrl+O", "Ctrl+S", "F1", "Ctrl+Q"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(key))) << key;
}

// ---- The folder the saves go to -------------------------------------------------------------

// The game started with the given arguments in a home folder of its own, on Qt's offscreen
// platform, until it says where its saves go (clickmonger.save's first line); then it ends.
struct Started {
    QString savesGoTo;  // what the game logged
    QString workingDir; // where the running game's working directory was at that moment
    int status = -1;    // when it ended by itself instead
    QString err;
};

// HOME names the home folder, unless `homeVariable` gives its value (nullptr: unset).
Started StartGame(const QStringList& arguments, const QString& home, const QString& dataHome,
                  std::optional<const char*> homeVariable = std::nullopt)
{
    QProcessEnvironment environment = WithoutDisplay();
    // Qt's offscreen platform, unless the command line names one itself.
    if (!arguments.contains("-platform")) environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_LOGGING_RULES", "clickmonger.save.info=true");
    environment.insert("HOME", home);
    if (homeVariable && *homeVariable) environment.insert("HOME", *homeVariable);
    if (homeVariable && !*homeVariable) environment.remove("HOME");
    environment.remove("XDG_DATA_HOME");
    if (!dataHome.isEmpty()) environment.insert("XDG_DATA_HOME", dataHome);
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(home);
    game.setReadChannel(QProcess::StandardError);
    game.start(QStringLiteral(CLICKMONGER_BINARY), arguments);
    Started started;
    const QString said = QStringLiteral("saved games go to ");
    QString err;
    for (QDeadlineTimer deadline(60000); !deadline.hasExpired();) {
        if (!game.waitForReadyRead(int(deadline.remainingTime()))) break;
        err += QString::fromLocal8Bit(game.readAllStandardError());
        if (const qsizetype at = err.indexOf(said); at >= 0 && err.indexOf('\n', at) > at) {
            started.savesGoTo = err.mid(at + said.size(), err.indexOf('\n', at) - at - said.size());
            started.workingDir =
                QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(game.processId()));
            break;
        }
    }
    if (started.savesGoTo.isEmpty() && game.state() == QProcess::NotRunning)
        started.status = game.exitStatus() == QProcess::NormalExit ? game.exitCode() : -1;
    game.kill();
    game.waitForFinished();
    started.err = err + QString::fromLocal8Bit(game.readAllStandardError());
    return started;
}

// The arguments the menu entry starts the game with: its Exec line after the program's name.
QStringList MenuArguments()
{
    QFile entry(QStringLiteral(CLICKMONGER_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly)) return {"<no menu entry>"};
    for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n')) {
        if (!line.startsWith("Exec=")) continue;
        QStringList words = line.mid(5).split(' ', Qt::SkipEmptyParts);
        if (words.value(0) != "clickmonger") return {"<Exec runs " + words.value(0) + ">"};
        return words.mid(1);
    }
    return {"<no Exec line>"};
}

mode_t ModeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

struct Folder : NamedCase {
    bool menu; // started as the menu entry starts it, else with the arguments below
    QStringList arguments;
    const char* dataHome;          // XDG_DATA_HOME, with @ for the test's folder; null: unset
    const char* expected;          // the working directory, with @ for the test's folder
    std::vector<const char*> made; // the folders the game makes
};

class CommandLineSaveFolder : public ::testing::TestWithParam<Folder> {};

TEST_P(CommandLineSaveFolder, SavesGoWhereTheLaunchSays)
{
    const Folder& f = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.path() + "/home";
    ASSERT_TRUE(QDir().mkpath(home));
    const auto at = [&](const char* path) {
        return QString::fromLatin1(path).replace("@", root.path());
    };
    const Started started =
        StartGame(f.menu ? MenuArguments() : f.arguments, home, f.dataHome ? at(f.dataHome) : "");
    ASSERT_FALSE(started.savesGoTo.isEmpty())
        << "ended with " << started.status << ": " << started.err.toStdString();
    EXPECT_EQ(started.workingDir, at(f.expected));
    EXPECT_EQ(started.savesGoTo, at(f.expected) + "/ClickmongerSaveGame.cmv");
    // Folders made there are for the player alone, as the XDG base directories ask.
    for (const char* made : f.made)
        EXPECT_EQ(ModeOf(at(made)), S_IFDIR | 0700) << made;
    if (f.made.empty()) {
        const auto entries = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        EXPECT_EQ(QDir(root.path()).entryList(entries), QStringList{"home"});
        EXPECT_EQ(QDir(home).entryList(entries), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Launches, CommandLineSaveFolder,
    ::testing::Values(
        // From a terminal: the folder it was started in, as ever, and nothing made anywhere.
        Folder{"Terminal", false, {}, "@/data", "@/home", {}},
        // Qt's own options reach Qt: no display but the one -platform names.
        Folder{"TerminalWithQtOptions",
               false,
               {"-platform", "offscreen", "-reverse", "--style", "Fusion", "-qwindowtitle", "x",
                "-session=1"},
               "@/data",
               "@/home",
               {}},
        // From the menu: the player's data folder, made if missing.
        Folder{"Menu", true, {}, "@/data", "@/data/clickmonger", {"@/data", "@/data/clickmonger"}},
        Folder{"MenuWithoutDataHome",
               true,
               {},
               nullptr,
               "@/home/.local/share/clickmonger",
               {"@/home/.local", "@/home/.local/share", "@/home/.local/share/clickmonger"}},
        // A relative XDG_DATA_HOME counts as unset.
        Folder{"MenuWithRelativeDataHome",
               true,
               {},
               "data",
               "@/home/.local/share/clickmonger",
               {"@/home/.local", "@/home/.local/share", "@/home/.local/share/clickmonger"}}),
    [](const auto& info) { return info.param.name; });

// A folder that is there is used as it is; one that cannot be made stops the game with a
// reason, before any window.
TEST(CommandLine, MenuLaunchUsesAnExistingFolderAndStopsWhereNoneCanBeMade)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("data/clickmonger"));
    ASSERT_TRUE(QFile::setPermissions(root.path() + "/data/clickmonger",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup));
    const Started kept = StartGame(MenuArguments(), root.path(), root.path() + "/data");
    EXPECT_EQ(kept.workingDir, root.path() + "/data/clickmonger") << kept.err.toStdString();
    EXPECT_EQ(ModeOf(root.path() + "/data/clickmonger"), S_IFDIR | 0750);

    QFile file(root.path() + "/not-a-folder");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const Started stopped = StartGame(MenuArguments(), root.path(), file.fileName());
    EXPECT_EQ(stopped.status, 1);
    EXPECT_TRUE(stopped.savesGoTo.isEmpty());
    EXPECT_TRUE(stopped.err.contains("clickmonger: the folder for saved games, " + file.fileName() +
                                     "/clickmonger, could not be made.\n"))
        << stopped.err.toStdString();
}

// Without a home folder (HOME unset, empty or relative) and without XDG_DATA_HOME the menu launch
// has no folder for the saves (Qt's home would be the root folder): it says so and stops, and
// makes nothing. XDG_DATA_HOME alone is enough.
TEST(CommandLine, MenuLaunchWithoutAHomeSaysSoUnlessTheDataHomeNamesAFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const char* home : {static_cast<const char*>(nullptr), "", "home"}) {
        SCOPED_TRACE(home ? home : "unset");
        const Started stopped = StartGame(MenuArguments(), root.path(), "", home);
        EXPECT_EQ(stopped.status, 1) << stopped.err.toStdString();
        EXPECT_TRUE(stopped.err.contains("clickmonger: there is no folder for saved games: neither "
                                         "XDG_DATA_HOME nor HOME names one.\n"))
            << stopped.err.toStdString();
        EXPECT_EQ(
            QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
    }
    const Started kept = StartGame(MenuArguments(), root.path(), root.path() + "/data", nullptr);
    EXPECT_EQ(kept.workingDir, root.path() + "/data/clickmonger") << kept.err.toStdString();
}

} // namespace
} // namespace clickmonger::test
