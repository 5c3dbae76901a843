// The main window: the stat table, the level box, the message box, the big button and the
// menu strip with its invisible hotspots.
#pragma once

#include "game/GameNumbers.h"
#include "screens/ScreenModel.h"

#include <QWidget>
#include <array>

class QMenu;
class QTextEdit;

namespace clickmonger {

class frmMain : public QWidget {
    Q_OBJECT
  public:
    frmMain();

    static constexpr int StatCount = Stats::Count;
    static const std::array<QString, StatCount> StatNames;

    QLabel* Image1; // the menu strip's picture, with the painted words the hotspots lie over
    HotspotButton* lblLoad;
    HotspotButton* lblSave;
    HotspotButton* lblHelp;
    HotspotButton* lblQuit;
    Label* lblCheat;
    Label* Label1;  // the caption "You are level:" above the level box
    Label* lblName; // the level, not a name: the box kept the name it was first drawn with
    PictureButton* cmdFight;
    QTextEdit* txtMessages;
    QWidget* newMessage; // each new text of txtMessages, for screen readers
    std::array<Label*, StatCount> lblStat;
    std::array<Label*, StatCount> lblStatValue;
    QMenu* mainMenu; // ours: the settings, a new hero, the keys, about the game

  public slots:
    void cmdFight_Click();
    void lblLoad_Click();
    void lblSave_Click();
    void lblHelp_Click();
    void lblQuit_Click();
    void lblCheat_Click();

    // What GameState holds for this window: the stat values and the level, and the messages.
    void ShowStats();
    void ShowMessage();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void Form_Unload();
    void SetUpKeyboardAndScreenReaders();
};

// The main window if it has been created, or null: the owner of the game's dialogs.
frmMain* MainWindowIfCreated();

} // namespace clickmonger
