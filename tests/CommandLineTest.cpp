// The built game's command line as a Debian user meets it: help, version and wrong options
// answered without a display.
#include "ClickmongerVersion.h"
#include "RulesSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

struct Outcome {
    int status = -1;
    QString out, err;
};

// The environment of a terminal with no desktop at all.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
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

} // namespace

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
                         "-h, --help .*-v, --version ";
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
    EXPECT_EQ(options, 2) << help.out.toStdString();
    for (const char* key : {"Tab", "Space", "Enter", "Ctrl+O", "Ctrl+S", "F1", "Ctrl+Q"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(key))) << key;
}
