// Clickmonger's entry point: the command line, the application, the first window, the event loop.
#include "screens/Main.h"
#include "game/KeptHero.h"
#include "game/MsgBox.h"
#include "game/Program.h"
#include "game/SoundChoosers.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveTarget.h"
#include "screens/CommandLine.h"
#include "screens/Desktop.h"
#include "screens/Forms.h"
#include "screens/GameWindows.h"
#include "screens/ModalMsgBoxes.h"
#include "screens/PlayerSettings.h"
#include "screens/ScreenModel.h"
#include "screens/Termination.h"
#include "sound/AudioThread.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

using namespace clickmonger;

int main(int argc, char* argv[])
{
    // Read before any window system is asked for, so that --help and --version work anywhere.
    const StartRequest request = ReadCommandLine(argc, argv);
    if (request.exitNow) return *request.exitNow;
    if (request.platform) qputenv("QT_QPA_PLATFORM", request.platform);
    EndQuietlyWithoutADisplay(true);
    QApplication app(argc, argv);
    EndQuietlyWithoutADisplay(false);
    if (!ScreensCanHoldTheWindows()) {
        std::fputs("Clickmonger cannot show its windows at this screen's scale factor "
                   "(QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS).\n",
                   stderr);
        return CannotStart;
    }
    QApplication::setApplicationName(QStringLiteral("Clickmonger"));
    // The menu entry's name: Wayland compositors show the icon it names for every window of
    // the game (a Wayland client has no other way to give one), KWin also for an X11 window.
    QGuiApplication::setDesktopFileName(QStringLiteral("clickmonger"));
    if (request.inDataFolder && !EnterDataFolder()) return CannotStart;
    qCInfo(lcSave).noquote() << "saved games go to"
                             << QDir::current().absoluteFilePath(SaveFileName);
    // The rules talk to the real windows, message boxes, sound and ending; tests give them
    // doubles.
    SetWindowRequests(&GameWindows());
    SetMsgBoxAnswerer(&ModalMsgBoxes());
    SetAudioOutput(&GameAudioOutput());
    SetProgramEnding(&EventLoopEnding());
    ApplyPlayerSettings();
    KeepHeroWhenTheProcessExits();
    EndOnTerminationSignals();
    Main();
    // Once the splash is on screen: the sound server's library loads on the audio thread, and
    // the icon's pictures (which only windows with a task-bar entry show) need not delay the
    // splash's first paint.
    QTimer::singleShot(300, &app, [] {
        QApplication::setWindowIcon(ProgramIcon());
        // Switched off, the game opens no stream at all.
        if (SoundSwitchedOn()) GameAudioOutput().warmUp();
    });
    const int status = QApplication::exec();
    DiscardAllForms();
    return status;
}
