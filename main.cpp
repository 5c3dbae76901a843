// Clickmonger's entry point: the application, the first window, the event loop.
#include "screens/Main.h"
#include "game/MsgBox.h"
#include "screens/Desktop.h"
#include "screens/Forms.h"
#include "screens/GameWindows.h"
#include "screens/MsgBox.h"
#include "screens/ScreenModel.h"
#include "sound/AudioThread.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

using namespace clickmonger;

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
    if (!ScreensCanHoldTheWindows()) {
        std::fputs("Clickmonger cannot show its windows at this screen's scale factor "
                   "(QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS).\n",
                   stderr);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Clickmonger"));
    // The rules talk to the real windows, message boxes and sound; tests give them doubles.
    SetScreens(&GameWindows());
    SetMsgBoxAnswerer(&ModalMsgBoxes());
    SetAudioOutput(&GameAudioOutput());
    Main();
    // Once the splash is on screen: the sound server's library loads on the audio thread, and
    // the icon's pictures (which only windows with a task-bar entry show) need not delay the
    // splash's first paint.
    QTimer::singleShot(300, &app, [] {
        QApplication::setWindowIcon(ProgramIcon());
        GameAudioOutput().warmUp();
    });
    const int status = QApplication::exec();
    DiscardAllForms();
    return status;
}
