// Start-up: from here on everything happens in the windows' handlers and timers.
#include "screens/Main.h"

#include "game/Encounters.h"
#include "game/GameState.h"
#include "screens/Desktop.h"
#include "screens/Forms.h"
#include "screens/frmSplashScreen.h"

namespace clickmonger {

void Main()
{
    WatchTheDesktop();
    // The splash comes first; its timer cannot tick before Main returns, so its sequence
    // starts from the defaults set below.
    Form<frmSplashScreen>().show();
    NewGame();
    LoadTexts();
}

} // namespace clickmonger
