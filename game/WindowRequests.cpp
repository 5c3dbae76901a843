// The one place that knows which windows the rules talk to.
#include "game/WindowRequests.h"

#include "game/Seams.h"

namespace clickmonger {

namespace {

class NoWindowRequests : public WindowRequests {
  public:
    void ShowStats() override {}
    void ShowMessage() override {}
    void ShowLevelUp() override {}
    void HideLevelUp() override {}
    void ShowDialog() override {}
    void HideDialog() override {}
    void StartInterlude(Interlude) override {}
};

NoWindowRequests none;
WindowRequests* current = nullptr;

} // namespace

WindowRequests& Windows()
{
    if (current) return *current;
    SeamNotSet("Windows()", "SetWindowRequests");
    return none;
}

void SetWindowRequests(WindowRequests* screens)
{
    current = screens;
}

} // namespace clickmonger
