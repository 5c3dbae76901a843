// What the rules ask of the windows. Each request shows what GameState now holds; the windows
// implement it (screens/GameWindows.cpp), and rule tests record the requests instead.
#pragma once

namespace clickmonger {

// The credits window's interludes: the landscape picture at 100, the portrait at 200, and the
// two pictures in turn at the death.
enum class Interlude { Landscape, Portrait, Death };

class WindowRequests {
  public:
    virtual ~WindowRequests() = default;
    // The main window's stat values and level box.
    virtual void ShowStats() = 0;
    // The main window's message box.
    virtual void ShowMessage() = 0;
    // The level-up dialog in front, with the announcement.
    virtual void ShowLevelUp() = 0;
    virtual void HideLevelUp() = 0;
    // The message dialog takes its face and text; a question also comes up in front.
    virtual void ShowDialog() = 0;
    virtual void HideDialog() = 0;
    // The credits window takes the place of the main window and the level-up dialog.
    virtual void StartInterlude(Interlude interlude) = 0;
};

// The windows the rules talk to, set by main.cpp and the tests. Asked for with none set, they
// stop a test or debug build (SeamNotSet); in a player's build the requests go nowhere.
WindowRequests& Windows();
// Replaces them; nullptr for none.
void SetWindowRequests(WindowRequests* screens);

} // namespace clickmonger
