// The message dialog: a question with Yes and No, or a notice with OK. Which question is on
// screen is not stored anywhere; the flags of GameState tell the answer handlers.
#pragma once

#include "screens/ScreenModel.h"

#include <QWidget>

class frmMessages : public QWidget {
    Q_OBJECT
  public:
    frmMessages();

    Label* lblMessages;
    PictureButton* cmdNo;
    PictureButton* cmdOK;
    PictureButton* cmdYes;

  public slots:
    void cmdYes_Click();
    void cmdNo_Click();
    void cmdOK_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool placed = false;
};

// Puts a question on screen: Yes and No, no OK; shows the dialog modeless.
void ShowQuestion(const QString& text);
// Turns the dialog on screen into a notice: OK alone. Neither shows nor hides it.
void ShowNotice(const QString& text);
