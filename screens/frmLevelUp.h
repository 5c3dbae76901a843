// The level-up dialog: announces each new level; its OK sets the milestones in motion.
#pragma once

#include "screens/AnswerKeys.h"
#include "screens/ScreenModel.h"

#include <QWidget>

namespace clickmonger {

class frmLevelUp : public QWidget {
    Q_OBJECT
  public:
    frmLevelUp();

    Label* lblMessages;
    PictureButton* cmdOK;
    // Space and Enter acknowledge only an announcement that has been on screen for a moment.
    AnswerKeys* answerKeys;

    // The announcement GameState holds.
    void ShowAnnouncement();

  public slots:
    void cmdOK_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace clickmonger
