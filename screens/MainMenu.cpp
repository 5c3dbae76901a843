// The main window's own menu: the player's settings, a new hero, the keys and the game's about.
#include "screens/MainMenu.h"

#include "ClickmongerVersion.h"
#include "game/KeptHero.h"
#include "game/MsgBox.h"
#include "game/SoundChoosers.h"
#include "screens/PlayerSettings.h"

#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace clickmonger {

namespace {

const QString KeysText = QStringLiteral("Click here: Space or Enter on the bronze button\n"
                                        "From button to button: Tab and Shift+Tab\n"
                                        "Load: Ctrl+O    Save: Ctrl+S\n"
                                        "Help: F1    Quit: Ctrl+Q\n"
                                        "Sound on or off: M\n"
                                        "This menu: the menu key, Shift+F10 or a right-click");

const QString AboutText = QStringLiteral("Clickmonger " CLICKMONGER_VERSION "\n"
                                         "A comic single-player clicker role-playing game.\n"
                                         "Copyright \u00A9 2026 The Clickmonger Team\n"
                                         "Free software under the MIT License.");

// Only a Yes answer starts a new hero; any other answer leaves the current hero as it is.
void AskForANewHero()
{
    if (MsgBox(QStringLiteral("Start a new hero? The hero you have now is gone, unless you "
                              "saved it."),
               MsgBoxButtons::YesNo) == MsgBoxAnswer::Yes)
        StartNewHero();
}

// The action is checked to the current value before the connection exists, so this setup does not
// call remember. Any later toggle, from a click, the M key or setChecked, passes the new state on.
// The menu is the connection's context, so the connection ends with the menu.
QAction* AddSwitch(QMenu* menu, const QString& text, bool on, void (*remember)(bool))
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(on);
    QObject::connect(action, &QAction::toggled, menu, remember);
    return action;
}

QMenu* AddVolumeMenu(QMenu* menu)
{
    QMenu* volume = menu->addMenu(QStringLiteral("&Volume"));
    // The group is exclusive by default, so checking one step unchecks the step that was checked.
    auto* steps = new QActionGroup(volume);
    for (const int percent : VolumeSteps) {
        QAction* step = volume->addAction(QStringLiteral("%1%").arg(percent));
        step->setCheckable(true);
        step->setData(percent);
        steps->addAction(step);
        // Connected to triggered rather than toggled, so the checks set when the menu opens do not
        // write the volume back.
        QObject::connect(step, &QAction::triggered, volume, [percent] { RememberVolume(percent); });
    }
    // The checks come from the stored setting each time the menu opens, so a volume changed
    // elsewhere shows correctly.
    QObject::connect(volume, &QMenu::aboutToShow, volume, [steps] {
        for (QAction* step : steps->actions())
            step->setChecked(step->data().toInt() == VolumeSetting());
    });
    return volume;
}

} // namespace

QMenu* MakeMainMenu(QWidget* window)
{
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("mainMenu"));
    menu->setAccessibleName(QStringLiteral("Clickmonger"));
    QAction* sound = AddSwitch(menu, QStringLiteral("&Sound"), SoundSwitchedOn(), RememberSoundOn);
    sound->setObjectName(QStringLiteral("sound"));
    sound->setShortcut(QKeySequence(Qt::Key_M));
    // An action's shortcut works only while a widget that holds the action is visible, so it needs
    // the window as well as the hidden menu.
    window->addAction(sound); // M works without the menu
    AddVolumeMenu(menu)->setObjectName(QStringLiteral("volume"));
    QAction* keep = AddSwitch(menu, QStringLiteral("&Keep my hero between starts"), KeepingHero(),
                              RememberKeepHero);
    keep->setObjectName(QStringLiteral("keepHero"));
    menu->addSeparator();
    QAction* newHero = menu->addAction(QStringLiteral("&New hero..."), menu, AskForANewHero);
    newHero->setObjectName(QStringLiteral("newHero"));
    // The Keys box uses MsgBox's default OK button and title; the About box names its own title.
    menu->addAction(QStringLiteral("K&eys"), menu, [] { MsgBox(KeysText); })
        ->setObjectName(QStringLiteral("keys"));
    menu->addAction(
            QStringLiteral("&About Clickmonger"), menu,
            [] { MsgBox(AboutText, MsgBoxButtons::OK, QStringLiteral("About Clickmonger")); })
        ->setObjectName(QStringLiteral("about"));
    // The switches show what holds now, whichever way it was changed.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [sound, keep] {
        // Without the blockers, refreshing the checks would emit toggled and call RememberSoundOn
        // or RememberKeepHero, writing the settings again and re-running KeepHero on every opening
        // of the menu.
        const QSignalBlocker quietSound(sound);
        const QSignalBlocker quietKeep(keep);
        sound->setChecked(SoundSwitchedOn());
        keep->setChecked(KeepingHero());
    });
    return menu;
}

void OpenMenuAtFocus(QWidget* window, QMenu* menu)
{
    // With nothing focused in the window, the menu opens at the window's own centre. popup takes
    // global coordinates, hence mapToGlobal.
    const QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
    menu->popup(focus->mapToGlobal(focus->rect().center()));
}

} // namespace clickmonger
