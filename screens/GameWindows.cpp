// Each request of the rules shown by its window; a window comes into being on its first request.
#include "screens/GameWindows.h"

#include "screens/Forms.h"
#include "screens/ScreenModel.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"

namespace clickmonger {

namespace {

class OnScreen : public Screens {
  public:
    void ShowStats() override { Form<frmMain>().ShowStats(); }
    void ShowMessage() override { Form<frmMain>().ShowMessage(); }

    void ShowLevelUp() override
    {
        frmLevelUp& dialog = Form<frmLevelUp>();
        ShowInFront(&dialog);
        dialog.ShowAnnouncement();
    }

    void HideLevelUp() override { Form<frmLevelUp>().hide(); }
    void ShowDialog() override { Form<frmMessages>().ShowFace(); }
    void HideDialog() override { Form<frmMessages>().hide(); }

    void StartInterlude(Interlude interlude) override
    {
        frmCredits& credits = Form<frmCredits>();
        credits.Timer1->start(7000);
        if (interlude == Interlude::Death) {
            // The two pictures in turn, from whichever the window last showed.
            credits.tmrFinal->start(500);
            Form<frmMain>().hide();
            Form<frmLevelUp>().hide();
        } else {
            Form<frmLevelUp>().hide();
            credits.SetShape(interlude == Interlude::Portrait ? frmCredits::Shape::Portrait
                                                              : frmCredits::Shape::Landscape);
            Form<frmMain>().hide();
        }
        // Un-minimised, if the player minimised the last interlude.
        BringToFront(&credits);
    }
};

} // namespace

Screens& GameWindows()
{
    static OnScreen windows;
    return windows;
}

} // namespace clickmonger
