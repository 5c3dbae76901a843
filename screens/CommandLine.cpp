// The command line: Qt's options known, the game's own, and what each asks for.
#include "CommandLine.h"
#include "ClickmongerVersion.h"
#include "game/PlayerFolders.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QVersionNumber>
#include <cstdio>
#include <cstdlib>

namespace clickmonger {

namespace {

// Qt's own options, which QGuiApplication, QApplication and the X11 platform take out of the
// command line themselves (-platform offscreen, -display :1, -style Fusion, ...): known here so
// that they are not refused, and left out of the help.
const char* const QtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowtitle",
                                          "title",
                                          "qwindowicon",
                                          "icon",
                                          "session",
                                          "display",
                                          "name",
                                          "visual",
                                          "style",
                                          "stylesheet",
                                          "qmljsdebugger"};
const char* const QtSwitches[] = {"reverse", "nograb", "dograb", "widgetcount", "testability"};

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption dataDir{
        QStringLiteral("data-dir"),
        QStringLiteral(
            "Keep the saved game in the player's data folder, $XDG_DATA_HOME/clickmonger "
            "(~/.local/share/clickmonger by default), made if missing, instead of the "
            "folder the game is started from. The menu entry starts the game so.")};
};

void Describe(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("A comic single-player clicker role-playing game."));
    // -platform is one word, as Qt reads it, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({options.help, options.version, options.dataDir});
    for (const char* name : QtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtSwitches) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QStringList Arguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// What is wrong with the command line, if anything: the game takes options only.
QString UsageError(const QCommandLineParser& parser, bool parsed)
{
    if (!parsed) return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument '%1'.")
            .arg(parser.positionalArguments().first());
    return QString();
}

const char* const NoDisplay = "Clickmonger needs a graphical desktop: no display was found.\n";

bool HasDisplay(const QCommandLineParser& parser)
{
    // Qt would abort with a stack of platform errors; one clear line is kinder. A variable set
    // to nothing names no display, for Qt too.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           parser.isSet(QStringLiteral("platform")) || parser.isSet(QStringLiteral("display"));
}

// Qt's Wayland client before 6.5 can abort the game when a window is hidden just as the
// compositor answers its last picture (two threads destroy the same frame callback; see
// docs/WAYLAND.md). Where an X server is there too (XWayland), the game asks for X11 first
// and Wayland second; a platform the player names is left alone.
const char* PlatformToAsk(const QCommandLineParser& parser)
{
    const bool playerChose =
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || parser.isSet(QStringLiteral("platform"));
    // Qt tries Wayland first where the session says it is Wayland's, WAYLAND_DISPLAY or not
    // (the compositor's default socket).
    const bool waylandThere =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    const bool bothThere = !qEnvironmentVariableIsEmpty("DISPLAY") && waylandThere;
    const bool waylandClientAborts =
        QVersionNumber::fromString(QString::fromLatin1(qVersion())) < QVersionNumber(6, 5);
    return !playerChose && bothThere && waylandClientAborts ? "xcb;wayland" : nullptr;
}

QtMessageHandler qtMessages = nullptr;

// Qt ends a start whose platform cannot connect with a fatal message, and so with an abort: its
// messages are said as ever, and its fatal one ends the game with the game's own line.
void EndWhenNoPlatformStarts(QtMsgType type, const QMessageLogContext& context,
                             const QString& message)
{
    qtMessages(type, context, message);
    if (type != QtFatalMsg) return;
    std::fputs(NoDisplay, stderr);
    std::_Exit(CannotStart);
}

} // namespace

StartRequest ReadCommandLine(int argc, char* argv[])
{
    QCommandLineParser parser;
    const Options options;
    Describe(parser, options);
    const bool parsed = parser.parse(Arguments(argc, argv));
    if (const QString error = UsageError(parser, parsed); !error.isEmpty()) {
        std::fprintf(stderr, "clickmonger: %s\nTry 'clickmonger --help' for more information.\n",
                     qPrintable(error));
        return {WrongUsage};
    }
    if (parser.isSet(options.help)) {
        const QCoreApplication app(argc, argv); // the help names the program as it was called
        std::fputs(qPrintable(parser.helpText()), stdout);
        return {0};
    }
    if (parser.isSet(options.version)) {
        std::puts("clickmonger " CLICKMONGER_VERSION);
        return {0};
    }
    if (!HasDisplay(parser)) {
        std::fputs(NoDisplay, stderr);
        return {CannotStart};
    }
    return {std::nullopt, parser.isSet(options.dataDir), PlatformToAsk(parser)};
}

void EndQuietlyWithoutADisplay(bool whileStarting)
{
    if (whileStarting)
        qtMessages = qInstallMessageHandler(EndWhenNoPlatformStarts);
    else
        qInstallMessageHandler(qtMessages);
}

// The save lives in the working directory; a menu launch starts in the home folder, so the
// menu entry moves the game into its data folder.
bool EnterDataFolder()
{
    const QString folder = PlayerFolder("XDG_DATA_HOME", ".local/share");
    if (folder.isEmpty()) {
        std::fputs("clickmonger: there is no folder for saved games: neither XDG_DATA_HOME nor "
                   "HOME names one.\n",
                   stderr);
        return false;
    }
    if (!MakePlayerFolder(folder)) {
        std::fprintf(stderr, "clickmonger: the folder for saved games, %s, could not be made.\n",
                     qPrintable(folder));
        return false;
    }
    if (!QDir::setCurrent(folder)) {
        std::fprintf(stderr, "clickmonger: the folder for saved games, %s, cannot be entered.\n",
                     qPrintable(folder));
        return false;
    }
    return true;
}

QString KeptHeroFolder()
{
    return PlayerFolder("XDG_STATE_HOME", ".local/state");
}

} // namespace clickmonger
