// Clickmonger's entry point: the application, the first window, the event loop.
#include "game/GameState.h"
#include "screens/Forms.h"
#include "screens/ScreenModel.h"
#include "sound/Sound.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

bool HasDisplay()
{
    // Qt would abort with a stack of platform errors; one clear line is kinder.
    return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") ||
           std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!HasDisplay()) {
        std::fputs("Clickmonger needs a graphical desktop: no display was found.\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Clickmonger"));
    Main();
    // After the splash is on screen: the icon's pictures need not delay the first window.
    QApplication::setWindowIcon(ProgramIcon());
    // The sound server's library loads on the audio thread once the splash is on screen.
    QTimer::singleShot(300, &app, WarmUpSound);
    const int status = QApplication::exec();
    DiscardAllForms();
    return status;
}
