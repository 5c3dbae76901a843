// What every window shares: twips, colours, fonts, the kinds of control and the window
// settings. Controls are plain Qt widgets carrying their names as object names.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QTextEdit>
#include <array>
#include <initializer_list>

class QIcon;
class QWidget;

namespace clickmonger {

// Layouts are made for 15 twips per pixel.
constexpr int Twips(int twips)
{
    return twips / 15;
}
QRect TwipsRect(int left, int top, int width, int height);

// A QColor from 0x00BBGGRR; 0x800000nn is the window system's colour nn (only 4, the menu).
QColor ColourFromBgr(quint32 value);
namespace Colours {
inline constexpr quint32 White = 0x00FFFFFF;
inline constexpr quint32 Black = 0x00000000;
inline constexpr quint32 LightGrey = 0x00E0E0E0;
inline constexpr quint32 Grey = 0x00808080;
inline constexpr quint32 Yellow = 0x0000FFFF;
inline constexpr quint32 DarkRed = 0x000000C0;
inline constexpr quint32 MenuBackground = 0x80000004;
} // namespace Colours

enum class Face { Arial, ArialBlack, MsSansSerif };
// Sizes in pixels (9 pt = 12 px ... 21.75 pt = 29 px) keep the layout the same at any DPI.
QFont GameFont(Face face, int pixels, bool bold);
// What a control that names no font uses: the dialog font of 8 points, 11 pixels.
QFont DefaultDialogFont();

// A label: a caption that can be clicked. Transparent labels without a caption are hotspots.
class Label : public QLabel {
    Q_OBJECT
  public:
    explicit Label(QWidget* parent);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressedInside = false;
};

struct LabelLook {
    quint32 colour = Colours::Black;
    QFont font;
    bool centred = false;
    bool wrap = false;
};

Label* MakeLabel(QWidget* parent, const QString& name, QRect rect, const QString& caption,
                 const LabelLook& look);
// The cheat corner's kind of hotspot: only for those who know where to click, so the keyboard
// and screen readers pass it by.
Label* MakeHotspot(QWidget* parent, const QString& name, QRect rect);
// Black background, single-line border, centred text in the menu background colour.
Label* MakeValueBox(QWidget* parent, const QString& name, QRect rect, const QString& caption,
                    int fontPixels);
// A picture at its natural size.
QLabel* MakeImage(QWidget* parent, const QString& name, QPoint topLeft, const QPixmap& picture);

// A button that shows a picture centred in its box, cut where it is larger, and its pressed
// picture while the mouse button is held down on it. Space and Enter press it. Besides the
// window system's faint focus mark it wears a bronze ring once Tab has moved the focus in its
// window since the window came up, so that a player who plays by the keys sees where they are.
class PictureButton : public QAbstractButton {
    Q_OBJECT
  public:
    PictureButton(QWidget* parent, const QString& name, QRect rect, const QPixmap& picture,
                  const QPixmap& pressed = {});

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // What the button shows in its present state, drawn once per state: a paint is then one
    // copy of pixels, where drawing the picture and the marks anew would hand Qt's raster
    // engine work that it splits over its pool threads at every press and release.
    const QPixmap& Face();
    QPixmap DrawFace(bool down, bool focusMark, bool ring) const;

    QPixmap picture;
    QPixmap pressedPicture;
    std::array<QPixmap, 8> faces; // by down, focus mark and ring
    qreal facesRatio = 0;         // the screen's pixel ratio they were drawn for
};

// A hotspot the player is meant to use (a painted word of the menu strip, the splash's orb): a
// picture button without a picture, so that Tab reaches it, Space or Enter presses it and a
// screen reader names it. Only Tab gives it the focus: to the mouse it is the bare picture, as
// any hotspot, and it shows nothing until the keyboard comes to it.
class HotspotButton : public PictureButton {
    Q_OBJECT
  public:
    HotspotButton(QWidget* parent, const QString& name, QRect rect, const QString& spokenName);
};

// Enter and Return press a focused button as Space does. Returns whether the key was one of them.
bool ClickOnEnter(QAbstractButton* button, QKeyEvent* event);

// The keyboard's path through a window, in this order.
void SetTabOrder(std::initializer_list<QWidget*> order);

// A text box that breaks lines at CR LF; its text is replaced whole.
QTextEdit* MakeTextBox(QWidget* parent, const QString& name, QRect rect, const QFont& font,
                       bool centred);
void SetText(QTextEdit* box, const QString& text);

// The pictures of the catalogue, by file name under assets/pictures.
QPixmap Picture(const QString& fileName);
// The program icon, in every size it is drawn in.
QIcon ProgramIcon();

// Window settings: a fixed client size, and for borderless windows no frame at all.
enum class Frame { None, Standard };
enum class TaskBar { Shown, Hidden };
void SetUpWindow(QWidget* window, const QString& caption, QSize clientPixels, Frame frame,
                 TaskBar taskBar);
void SetBackground(QWidget* window, const QPixmap& picture);
void SetBackground(QWidget* window, quint32 colour);
void CentreOnScreen(QWidget* window);
// Shows a window above the others, also one the player had minimised: show() and raise() alone
// leave a minimised window an icon.
void BringToFront(QWidget* window);
// The same, and the keyboard for it: a dialog's buttons answer the keys.
void ShowInFront(QWidget* window);

// Whether the windows are a Wayland compositor's. It places every window itself (a window's own
// move is ignored), keeps a window that is transient for another in front of it, and cannot be
// asked to take a window out of the minimised state.
bool OnWayland();
// Where the game cannot place a window itself (Wayland), it tells the compositor the window's
// owner before the window is shown: the compositor keeps the window in front of its owner, and
// those that centre dialogs (KWin, Mutter) centre it there. Elsewhere the game's own placement
// stands and this does nothing.
void ShowOverOwner(QWidget* window, QWidget* owner);

} // namespace clickmonger
