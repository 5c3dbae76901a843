// The kinds of control and the window settings that every window uses.
#include "screens/ScreenModel.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace clickmonger {

QRect TwipsRect(int left, int top, int width, int height)
{
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

QColor ColourFromBgr(quint32 value)
{
    if (value == Colours::MenuBackground) return QApplication::palette().color(QPalette::Window);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QFont GameFont(Face face, int pixels, bool bold)
{
    // The layouts were made for Arial's widths; Liberation Sans has the same metrics.
    QFont font;
    switch (face) {
    case Face::Arial:
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        break;
    case Face::ArialBlack:
        font.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans")});
        bold = true; // Liberation has no Black cut; its bold is the nearest
        break;
    case Face::MsSansSerif:
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
        break;
    }
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont DefaultDialogFont()
{
    return GameFont(Face::MsSansSerif, 11, false);
}

Label::Label(QWidget* parent) : QLabel(parent) {}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressedInside = event->button() == Qt::LeftButton;
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressedInside && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressedInside = false;
    if (click) emit clicked();
}

Label* MakeLabel(QWidget* parent, const QString& name, QRect rect, const QString& caption,
                 const LabelLook& look)
{
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setText(caption);
    label->setTextFormat(Qt::PlainText);
    label->setFont(look.font);
    label->setWordWrap(look.wrap);
    label->setAlignment((look.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // A label fills no background of its own: the picture behind shows through its letters.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColourFromBgr(look.colour));
    label->setPalette(palette);
    return label;
}

Label* MakeHotspot(QWidget* parent, const QString& name, QRect rect)
{
    Label* hotspot = MakeLabel(parent, name, rect, QString(), {});
    hotspot->setCursor(Qt::ArrowCursor);
    return hotspot;
}

Label* MakeValueBox(QWidget* parent, const QString& name, QRect rect, const QString& caption,
                    int fontPixels)
{
    Label* box =
        MakeLabel(parent, name, rect, caption,
                  {Colours::MenuBackground, GameFont(Face::Arial, fontPixels, true), true, false});
    box->setAutoFillBackground(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::Box);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, ColourFromBgr(Colours::MenuBackground));
    box->setPalette(palette);
    return box;
}

QLabel* MakeImage(QWidget* parent, const QString& name, QPoint topLeft, const QPixmap& picture)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setPixmap(picture);
    image->setGeometry(QRect(topLeft, picture.deviceIndependentSize().toSize()));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

namespace {

// A picture without see-through pixels that fills a box of this size (drawn from its corner or
// centred) hides whatever lies behind the box.
bool Covers(const QPixmap& picture, QSize box)
{
    const QSize size = picture.deviceIndependentSize().toSize();
    return !picture.isNull() && !picture.hasAlphaChannel() && size.width() >= box.width() &&
           size.height() >= box.height();
}

} // namespace

PictureButton::PictureButton(QWidget* parent, const QString& name, QRect rect,
                             const QPixmap& picture, const QPixmap& pressed)
    : QAbstractButton(parent), picture(picture), pressedPicture(pressed)
{
    setObjectName(name);
    setGeometry(rect);
    setFocusPolicy(Qt::StrongFocus);
    // Pictures that fill the whole box hide the window's background: for an update of the
    // button alone Qt need not draw the window under it first.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 Covers(picture, size()) && (pressed.isNull() || Covers(pressed, size())));
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, Face());
}

const QPixmap& PictureButton::Face()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio != facesRatio) {
        faces = {};
        facesRatio = ratio;
    }
    const bool down = isDown() && !pressedPicture.isNull();
    const bool focusMark = hasFocus() && !picture.isNull();
    // Qt marks a window once Tab (not a click, nor a button hidden under the focus) has moved
    // the focus in it, until the window is shown again.
    const bool ring = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    QPixmap& face = faces[down * 4 + focusMark * 2 + ring];
    if (face.isNull()) face = DrawFace(down, focusMark, ring);
    return face;
}

QPixmap PictureButton::DrawFace(bool down, bool focusMark, bool ring) const
{
    QPixmap face(size() * facesRatio);
    face.setDevicePixelRatio(facesRatio);
    // An opaque face stays in the screen's own format, so that painting it is a plain copy.
    face.fill(testAttribute(Qt::WA_OpaquePaintEvent) ? Qt::black : Qt::transparent);
    QPainter painter(&face);
    const QPixmap& shown = down ? pressedPicture : picture;
    const QSize size = shown.deviceIndependentSize().toSize();
    const QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter.drawPixmap(topLeft, shown);
    if (focusMark) {
        // A dotted focus mark inside the picture, as a button with the focus has.
        painter.setPen(QPen(QColor(255, 255, 255, 140), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
    if (ring) {
        // A bronze ring like the rims of the menu strip's knobs, on a dark edge that lifts it
        // off stone, wood and bronze alike.
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF rim = QRectF(rect()).adjusted(3, 3, -3, -3);
        const qreal radius = qMin(rim.height(), rim.width()) / 3;
        painter.setPen(QPen(QColor(0, 0, 0, 160), 4));
        painter.drawRoundedRect(rim, radius, radius);
        painter.setPen(QPen(QColor(236, 196, 98), 2));
        painter.drawRoundedRect(rim, radius, radius);
    }
    return face;
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    if (!ClickOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    // Qt repaints a pressed button at once: the window system gets the pressed picture, and the
    // game waits for it to take it, even when the release is already queued behind the press.
    // As an update the press shows as soon as the queued input is handled, with the release's
    // picture if that came along: one picture to the window system per quick click, not two.
    setUpdatesEnabled(false);
    QAbstractButton::mousePressEvent(event);
    setUpdatesEnabled(true);
}

HotspotButton::HotspotButton(QWidget* parent, const QString& name, QRect rect,
                             const QString& spokenName)
    : PictureButton(parent, name, rect, QPixmap())
{
    setAccessibleName(spokenName);
    // Tab only: a click must not leave a mark on the picture.
    setFocusPolicy(Qt::TabFocus);
}

bool ClickOnEnter(QAbstractButton* button, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // A held key clicks once, as a held mouse button does.
    if (!event->isAutoRepeat()) button->click();
    return true;
}

void SetTabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* next : order) {
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

QTextEdit* MakeTextBox(QWidget* parent, const QString& name, QRect rect, const QFont& font,
                       bool centred)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setFont(font);
    box->setAcceptRichText(false);
    // A 1-px frame and a 1-px margin, as thin as the platform's own text boxes: the texts were
    // written to fill the box, and Qt's sunken frame and 4-px margin break their lines early.
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->document()->setDocumentMargin(1);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setTabChangesFocus(true); // Tab leaves the box, or the keyboard would be caught in it
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    box->document()->setDefaultTextOption(option);
    return box;
}

void SetText(QTextEdit* box, const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(lines);
}

QPixmap Picture(const QString& fileName)
{
    // On a denser screen the picture drawn at twice the size (name@2x.jpg) is taken, as QIcon
    // does; its ratio keeps it at the layout's size in logical pixels.
    qreal ratio = 1;
    const QString path = qt_findAtNxFile(QStringLiteral(":/pictures/") + fileName,
                                         qGuiApp->devicePixelRatio(), &ratio);
    QPixmap picture(path);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QIcon ProgramIcon()
{
    // No size is given: QIcon reads each file's own, so that on a screen of ratio 2 the
    // drawings at twice the size (name@2x.png, which it adds itself) count for the pixels
    // they hold and serve the size they were drawn for.
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icon/clickmonger-%1.png").arg(size));
    return icon;
}

void SetUpWindow(QWidget* window, const QString& caption, QSize clientPixels, Frame frame,
                 TaskBar taskBar)
{
    Qt::WindowFlags flags = taskBar == TaskBar::Hidden ? Qt::Tool : Qt::Window;
    if (frame == Frame::None) flags |= Qt::FramelessWindowHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(caption);
    window->setFont(DefaultDialogFont());
    if (frame == Frame::None)
        window->setFixedSize(clientPixels);
    else
        window->resize(clientPixels);
}

namespace {

// Paints a window's picture as one copy of pixels. Left to Qt, a picture in the palette is
// filled in as a tiled brush, and its raster engine hands a tiled fill taller than about a
// hundred rows to pool threads; so it does with a picture whose pixel format is not the
// window's own. Each press and release of the big button repaints the window under it, so
// every click would wake them.
class PictureBackground : public QObject {
  public:
    PictureBackground(QWidget* window, const QPixmap& picture) : QObject(window), picture(picture)
    {
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Before the window's own paint event, as Qt fills a background.
        if (event->type() != QEvent::Paint) return false;
        QPainter painter(static_cast<QWidget*>(watched));
        const QImage& shown = InFormatOf(painter.paintEngine()->paintDevice());
        // Rectangle by rectangle: within one rectangle it is a copy of rows, where a clip of
        // many rectangles sends it the slow way.
        for (const QRect& part : static_cast<QPaintEvent*>(event)->region()) {
            painter.setClipRect(part);
            painter.drawImage(0, 0, shown);
        }
        return false;
    }

  private:
    // The picture in the pixel format of the window's backing store, converted once.
    const QImage& InFormatOf(const QPaintDevice* device)
    {
        const QImage::Format format = device->devType() == QInternal::Image
                                          ? static_cast<const QImage*>(device)->format()
                                          : QImage::Format_ARGB32_Premultiplied;
        if (converted.isNull() || converted.format() != format)
            converted = picture.toImage().convertToFormat(format);
        return converted;
    }

    QPixmap picture;
    QImage converted;
};

} // namespace

void SetBackground(QWidget* window, const QPixmap& picture)
{
    // Drawn unscaled from the top-left corner; a larger picture is cut at right and bottom.
    // The palette keeps it for the controls that draw with the window's brush.
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    window->setPalette(palette);
    if (!Covers(picture, window->size())) {
        window->setAutoFillBackground(true); // the brush repeats it where it falls short
        return;
    }
    window->setAttribute(Qt::WA_OpaquePaintEvent);
    window->installEventFilter(new PictureBackground(window, picture));
}

void SetBackground(QWidget* window, quint32 colour)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ColourFromBgr(colour));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void BringToFront(QWidget* window)
{
    // A Wayland client can neither raise its window nor take it out of the minimised state: a
    // window on screen that is minimised or that the compositor is not drawing goes, and comes
    // back as a new window, which the compositor maps in front.
    if (OnWayland() && window->isVisible() &&
        (window->isMinimized() || !window->windowHandle()->isExposed()))
        window->hide();
    // Elsewhere the window manager maps it again; and a window minimised before it was hidden
    // would be shown as an icon.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
}

void ShowInFront(QWidget* window)
{
    BringToFront(window);
    window->activateWindow();
}

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ShowOverOwner(QWidget* window, QWidget* owner)
{
    if (!OnWayland() || !owner || !owner->isVisible() || owner == window) return;
    // The compositor learns the owner when the window is mapped, so this comes before the show.
    window->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

} // namespace clickmonger
