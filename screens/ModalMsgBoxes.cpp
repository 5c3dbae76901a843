// The production message box: the game's own small dialog rather than QMessageBox, which keeps
// an indent where its icon would be even without one, and puts the platform theme's small
// icons on Yes, No and OK.
#include "screens/ModalMsgBoxes.h"

#include "screens/AccessibleRole.h"
#include "screens/AnswerKeys.h"
#include "screens/ScreenModel.h"
#include "screens/frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <memory>

namespace clickmonger {

namespace {

// Texts wider than this wrap at words, so a long one does not stretch the box across the screen.
constexpr int LongestLine = 360;
// What a window manager draws on the wider side of the title: up to three buttons (minimise,
// maximise, close; openbox and Qt's own title bar on a Wayland compositor without title bars of
// its own, GNOME's, draw all three even for a box that asks for neither minimise nor maximise)
// and a margin. The other side has the icon.
constexpr int TitleBarSide = 3 * 24 + 12;

// The text's width on one line. QFontMetrics rounds "Game Saved!" (81.3 px) down to 81, and in
// 81 px QLabel breaks it in two.
int OneLineWidth(const QLabel* label)
{
    return qCeil(QFontMetricsF(label->font()).horizontalAdvance(label->text()));
}

// Wide enough that the window manager need not shorten the title, in the bold of title bars.
// Title bars that centre the title in the whole bar (GNOME's, Qt's own) cut it where the buttons
// start, so the buttons' room counts on both sides.
int TitleBarWidth(const QWidget* box)
{
    QFont bold = box->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 2 * TitleBarSide;
}
} // namespace

QDialog* MakeMsgBox(const QString& text, MsgBoxButtons buttons, const QString& title)
{
    // Of fixed size, a box asks for its title and a close button (which says No), nothing more.
    auto* box = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint);
    box->setWindowTitle(title);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(18, 16, 18, 12);
    layout->setSpacing(14);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Centred, so the margins stay even when the buttons make the box wider than the text.
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(true);
    const QMargins margins = layout->contentsMargins();
    label->setMinimumWidth(std::max(std::min(OneLineWidth(label), LongestLine),
                                    TitleBarWidth(box) - margins.left() - margins.right()));
    layout->addWidget(label);
    // An alert, as Qt's own message box is to a screen reader, which reads its text as it comes.
    SetAccessibleRole(box, QAccessible::AlertMessage);
    DescribeByText(box, label);

    auto* row = new QDialogButtonBox(box);
    row->setCenterButtons(true);
    QPushButton* first = nullptr;
    QPushButton* no = nullptr;
    if (buttons == MsgBoxButtons::YesNo) {
        first = row->addButton(QDialogButtonBox::Yes);
        no = row->addButton(QDialogButtonBox::No);
    } else {
        first = row->addButton(QDialogButtonBox::Ok);
    }
    for (QAbstractButton* button : row->buttons())
        button->setIcon(QIcon());
    first->setDefault(true);
    first->setFocus();
    // The same reading moment as the game's dialogs: Return on the menu's word, held or pressed
    // again, does not answer the box it brings up. Escape stays the dialog's own No.
    // The default button is drawn apart: the keys' aim shows without the ring.
    if (no)
        new AnswerKeys(box, label, {first, no}, nullptr, AnswerKeys::Aim::AlwaysDrawn);
    else
        new AnswerKeys(box, label, {first}, nullptr, AnswerKeys::Aim::AlwaysDrawn);
    QObject::connect(row, &QDialogButtonBox::clicked, box, [box, row](QAbstractButton* button) {
        box->done(row->standardButton(button));
    });
    layout->addWidget(row);
    return box;
}

namespace {

class ModalBoxes : public MsgBoxAnswerer {
  public:
    MsgBoxAnswer answer(const QString& text, MsgBoxButtons buttons, const QString& title) override
    {
        const std::unique_ptr<QDialog> box(MakeMsgBox(text, buttons, title));
        // Over the window the player was using; on Wayland the compositor needs to be told.
        QWidget* owner = QApplication::activeWindow();
        ShowOverOwner(box.get(), owner ? owner : MainWindowIfCreated());
        const int pressed = box->exec();
        if (buttons == MsgBoxButtons::OK) return MsgBoxAnswer::OK;
        // Escape and the window manager's close mean No, as they did for the toolkit's box.
        return pressed == QDialogButtonBox::Yes ? MsgBoxAnswer::Yes : MsgBoxAnswer::No;
    }
};

} // namespace

MsgBoxAnswerer& ModalMsgBoxes()
{
    static ModalBoxes boxes;
    return boxes;
}

} // namespace clickmonger
