// The message dialog's window: a question with Yes and No, or a notice with OK, as GameState
// holds it (MessageDialog.h); its buttons answer through ChoiceResolution.h.
#pragma once

#include "screens/AnswerKeys.h"
#include "screens/ScreenModel.h"

#include <QWidget>

namespace clickmonger {

class frmMessages : public QWidget {
    Q_OBJECT
  public:
    frmMessages();

    Label* lblMessages;
    PictureButton* cmdNo;
    PictureButton* cmdOK;
    PictureButton* cmdYes;
    // Space and Enter answer only a face that has been on screen for a moment.
    AnswerKeys* answerKeys;

    // The face and the text GameState holds, in front of the player: a question also from
    // hidden, a notice in the dialog on screen.
    void ShowFace();

  public slots:
    void cmdYes_Click();
    void cmdNo_Click();
    void cmdOK_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void TellByTheButton(QAbstractButton* focus);

    bool placed = false;
};

} // namespace clickmonger
