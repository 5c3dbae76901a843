// The cheat panel's window and its handlers. Every handler reads its number from the box
// each time; a box that does not hold a usable number is refused and nothing changes.
#include "screens/frmCheats.h"

#include "game/Counters.h"
#include "game/Events.h"
#include "game/GameState.h"
#include "game/Levels.h"
#include "game/Numbers.h"
#include "screens/MsgBox.h"
#include "screens/ScreenModel.h"
#include "sound/Sound.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

constexpr int FirstSound = 101;
constexpr int LastSound = 150;
constexpr int LastItem = 35;

QPushButton* MakeButton(QWidget* parent, const QString& name, QRect rect, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

QLineEdit* MakeNumberBox(QWidget* parent, const QString& name, QRect rect, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setFont(GameFont(Face::MsSansSerif, 18, false));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// The box's number taken to the nearest whole number, halves to even; nothing when the text
// is no number or the result does not fit 16 bits.
std::optional<int16_t> WholeNumber(const QLineEdit* box)
{
    const std::optional<double> value = ReadNumber(box->text());
    return value ? RoundToInt16(*value) : std::nullopt;
}

void RefuseSound()
{
    MsgBox(QStringLiteral("Invalid sound!"));
}

void RefuseItem()
{
    MsgBox(QStringLiteral("Invalid item!"));
}

int WrapSound(int m)
{
    if (m < FirstSound) return LastSound;
    if (m > LastSound) return FirstSound;
    return m;
}

// "+" and "-" beside the sound number: step, wrap around the bank, show and play the number.
void StepSound(QLineEdit* box, int delta)
{
    const std::optional<int16_t> n = WholeNumber(box);
    const std::optional<int16_t> m = n ? Step16(*n, delta) : std::nullopt;
    if (!m) {
        RefuseSound();
        return;
    }
    const int id = WrapSound(*m);
    box->setText(PlainDecimal(id));
    PlayResourceSound(id);
}

// Presents the event after eventIndex, in order, and shows where the panel stands now.
void PresentFromPanel(QLineEdit* box)
{
    PresentEvent();
    box->setText(PlainDecimal(game.eventIndex));
}

} // namespace

frmCheats::frmCheats()
{
    setObjectName(QStringLiteral("frmCheats"));
    setAttribute(Qt::WA_DeleteOnClose); // closing discards it; the next opening starts afresh
    SetUpWindow(this, QStringLiteral("CHEAT"), {153, 269}, Frame::Standard, TaskBar::Shown);
    // The client area's corner, not the frame's, stands at this place on the screen.
    setGeometry(17, 43, 153, 269);

    cmdSetLevel = MakeButton(this, QStringLiteral("cmdSetLevel"), TwipsRect(120, 120, 1215, 495),
                             QStringLiteral("Set Level:"));
    txtSetLevel = MakeNumberBox(this, QStringLiteral("txtSetLevel"), TwipsRect(1440, 120, 615, 495),
                                QStringLiteral("99"));
    cmdPlaySound = MakeButton(this, QStringLiteral("cmdPlaySound"), TwipsRect(120, 840, 1935, 495),
                              QStringLiteral("Play Sound Number:"));
    cmdPrevSound = MakeButton(this, QStringLiteral("cmdPrevSound"), TwipsRect(120, 1440, 495, 495),
                              QStringLiteral("-"));
    txtSoundNumber = MakeNumberBox(this, QStringLiteral("txtSoundNumber"),
                                   TwipsRect(720, 1440, 735, 495), QStringLiteral("101"));
    cmdNextSound = MakeButton(this, QStringLiteral("cmdNextSound"), TwipsRect(1560, 1440, 495, 495),
                              QStringLiteral("+"));
    cmdFindItem = MakeButton(this, QStringLiteral("cmdFindItem"), TwipsRect(120, 2160, 1935, 495),
                             QStringLiteral("Find Item Number:"));
    cmdPrevItem = MakeButton(this, QStringLiteral("cmdPrevItem"), TwipsRect(120, 2760, 495, 495),
                             QStringLiteral("-"));
    txtItemNumber = MakeNumberBox(this, QStringLiteral("txtItemNumber"),
                                  TwipsRect(720, 2760, 735, 495), QStringLiteral("0"));
    cmdNextItem = MakeButton(this, QStringLiteral("cmdNextItem"), TwipsRect(1560, 2760, 495, 495),
                             QStringLiteral("+"));
    cmdTwoClicks4Level =
        MakeButton(this, QStringLiteral("cmdTwoClicks4Level"), TwipsRect(120, 3360, 1935, 495),
                   QStringLiteral("Only two clicks to go..."));

    // The tab order of the panel as it was laid out, not the order on screen.
    SetTabOrder({cmdSetLevel, txtSetLevel, cmdPrevSound, txtSoundNumber, cmdNextSound, cmdPlaySound,
                 cmdFindItem, txtItemNumber, cmdNextItem, cmdPrevItem, cmdTwoClicks4Level});
    // The boxes have no label of their own and "-" and "+" say little: screen readers get names.
    txtSetLevel->setAccessibleName(QStringLiteral("Level"));
    txtSoundNumber->setAccessibleName(QStringLiteral("Sound number"));
    txtItemNumber->setAccessibleName(QStringLiteral("Item number"));
    cmdPrevSound->setAccessibleName(QStringLiteral("Previous sound"));
    cmdNextSound->setAccessibleName(QStringLiteral("Next sound"));
    cmdPrevItem->setAccessibleName(QStringLiteral("Previous item"));
    cmdNextItem->setAccessibleName(QStringLiteral("Next item"));

    connect(cmdSetLevel, &QPushButton::clicked, this, &frmCheats::cmdSetLevel_Click);
    connect(cmdTwoClicks4Level, &QPushButton::clicked, this, &frmCheats::cmdTwoClicks4Level_Click);
    connect(cmdPlaySound, &QPushButton::clicked, this, &frmCheats::cmdPlaySound_Click);
    connect(cmdNextSound, &QPushButton::clicked, this, &frmCheats::cmdNextSound_Click);
    connect(cmdPrevSound, &QPushButton::clicked, this, &frmCheats::cmdPrevSound_Click);
    connect(cmdFindItem, &QPushButton::clicked, this, &frmCheats::cmdFindItem_Click);
    connect(cmdNextItem, &QPushButton::clicked, this, &frmCheats::cmdNextItem_Click);
    connect(cmdPrevItem, &QPushButton::clicked, this, &frmCheats::cmdPrevItem_Click);
}

void frmCheats::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button, as Space does; a plain push button leaves it to its window.
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (!button || !ClickOnEnter(button, event)) QWidget::keyPressEvent(event);
}

void frmCheats::cmdSetLevel_Click()
{
    // One below the whole number typed, so that LevelUp lands on it; both must fit 16 bits.
    const std::optional<double> typed = ReadNumber(txtSetLevel->text());
    const std::optional<int16_t> target = typed ? FloorToInt16(*typed) : std::nullopt;
    const std::optional<int16_t> below = target ? Step16(*target, -1) : std::nullopt;
    if (!below) {
        MsgBox(QStringLiteral("Invalid level!"));
        return;
    }
    game.level = *below;
    if (game.level >= 1 && game.level <= 100)
        game.difficulty = QStringLiteral("Normal");
    else if (game.level >= 101 && game.level <= 200)
        game.difficulty = QStringLiteral("Nightmare");
    else if (game.level == 201)
        game.difficulty = QStringLiteral("Impossible");
    LevelUp();
}

void frmCheats::cmdTwoClicks4Level_Click()
{
    const std::optional<int32_t> clicks = Step32(game.clicksToLevel, -2);
    if (!clicks) {
        ReportCounterOverflow();
        return;
    }
    game.clickCount = *clicks;
}

void frmCheats::cmdPlaySound_Click()
{
    const std::optional<int16_t> n = WholeNumber(txtSoundNumber);
    if (!n || *n < FirstSound || *n > LastSound) {
        RefuseSound();
        return;
    }
    PlayResourceSound(*n);
}

void frmCheats::cmdNextSound_Click()
{
    StepSound(txtSoundNumber, 1);
}

void frmCheats::cmdPrevSound_Click()
{
    StepSound(txtSoundNumber, -1);
}

void frmCheats::cmdFindItem_Click()
{
    const std::optional<int16_t> n = WholeNumber(txtItemNumber);
    if (!n || *n < 0 || *n > LastItem) {
        RefuseItem();
        return;
    }
    game.eventIndex = static_cast<int16_t>(*n - 1);
    game.randomEventOrder = false;
    PresentFromPanel(txtItemNumber);
}

void frmCheats::cmdNextItem_Click()
{
    const std::optional<int16_t> n = WholeNumber(txtItemNumber);
    if (!n) {
        RefuseItem();
        return;
    }
    game.eventIndex = *n;
    game.randomEventOrder = false;
    if (game.eventIndex < -1)
        game.eventIndex = LastItem - 1;
    else if (game.eventIndex > LastItem - 1)
        game.eventIndex = -1;
    PresentFromPanel(txtItemNumber);
}

void frmCheats::cmdPrevItem_Click()
{
    // The box shows n - 1 before the event n - 1 is put on screen; both steps must fit.
    const std::optional<int16_t> n = WholeNumber(txtItemNumber);
    const std::optional<int16_t> shown = n ? Step16(*n, -1) : std::nullopt;
    const std::optional<int16_t> before = shown ? Step16(*shown, -1) : std::nullopt;
    if (!before) {
        RefuseItem();
        return;
    }
    txtItemNumber->setText(PlainDecimal(*shown));
    game.eventIndex = *before;
    game.randomEventOrder = false;
    // Above the catalogue this goes to 0, so the next event is 1 and not 0 as "+" gives.
    if (game.eventIndex < -1)
        game.eventIndex = LastItem - 1;
    else if (game.eventIndex > LastItem - 1)
        game.eventIndex = 0;
    PresentFromPanel(txtItemNumber);
}
