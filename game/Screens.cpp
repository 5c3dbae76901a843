// The one place that knows which Screens the rules talk to.
#include "game/Screens.h"

#include "game/Seams.h"

namespace clickmonger {

namespace {

class NoScreens : public Screens {
  public:
    void ShowStats() override {}
    void ShowMessage() override {}
    void ShowLevelUp() override {}
    void HideLevelUp() override {}
    void ShowDialog() override {}
    void HideDialog() override {}
    void StartInterlude(Interlude) override {}
};

NoScreens none;
Screens* current = nullptr;

} // namespace

Screens& Windows()
{
    if (current) return *current;
    SeamNotSet("Windows()", "SetScreens");
    return none;
}

void SetScreens(Screens* screens)
{
    current = screens;
}

} // namespace clickmonger
