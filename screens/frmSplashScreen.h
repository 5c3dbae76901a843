// The splash screen: the title picture and the fake loading sequence (Loading.h), ticked by a
// 250 ms timer and cut short by a hidden spot on the picture's orb.
#pragma once

#include "screens/ScreenModel.h"

#include <QTimer>
#include <QWidget>

namespace clickmonger {

class frmSplashScreen : public QWidget {
    Q_OBJECT
  public:
    frmSplashScreen();

    QLabel* Image1; // the title picture
    Label* Label3;  // "Game of the Year Edition"
    Label* lblGold;
    Label* Label1; // the version, "v. 1.2.3"
    Label* lblLoadMessage;
    Label* Label2; // the copyright line
    HotspotButton* lblSkipLoad;
    QTimer* tmrLoad;

  public slots:
    void Form_Load();
    void lblSkipLoad_Click();
    void tmrLoad_Timer();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool loaded = false;
};

} // namespace clickmonger
