// The hidden cheat panel: set a level, present any event, play any clip, two clicks to go.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace clickmonger {

class frmCheats : public QWidget {
    Q_OBJECT
  public:
    frmCheats();

    QPushButton* cmdSetLevel;
    QLineEdit* txtSetLevel;
    QPushButton* cmdPlaySound;
    QPushButton* cmdPrevSound;
    QLineEdit* txtSoundNumber;
    QPushButton* cmdNextSound;
    QPushButton* cmdFindItem;
    QPushButton* cmdPrevItem;
    QLineEdit* txtItemNumber;
    QPushButton* cmdNextItem;
    QPushButton* cmdTwoClicks4Level;

  public slots:
    void cmdSetLevel_Click();
    void cmdTwoClicks4Level_Click();
    void cmdPlaySound_Click();
    void cmdNextSound_Click();
    void cmdPrevSound_Click();
    void cmdFindItem_Click();
    void cmdNextItem_Click();
    void cmdPrevItem_Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace clickmonger
