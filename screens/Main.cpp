// Start-up: from here on everything happens in the windows' handlers and timers.
#include "screens/Main.h"

#include "game/GameState.h"
#include "game/KeptHero.h"
#include "game/Texts.h"
#include "screens/Desktop.h"
#include "screens/Forms.h"
#include "screens/frmSplashScreen.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace clickmonger {

void Main()
{
    WatchTheDesktop();
    // The caret holds still: a blinking one wakes the game twice a second for as long as a text
    // box has the focus, which a click on the message box gives it for the rest of the game.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // The splash comes first; its timer cannot tick before Main returns, so its sequence
    // starts from the defaults set below.
    Form<frmSplashScreen>().show();
    NewGame();
    LoadTexts();
    ContinueKeptHero();
}

} // namespace clickmonger
