// The windows on a screen of device pixel ratio 2 (CTest sets QT_SCALE_FACTOR=2): every picture
// comes from its drawing at twice the size and reaches the screen pixel for pixel, while the
// layout, and the hotspots over the painted words, keep their places in logical pixels.
#include "TestSupport.h"

#include "screens/Forms.h"
#include "screens/ScreenModel.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"
#include "screens/frmSplashScreen.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <string>

namespace clickmonger::test {
namespace {

enum class Shown { Background, Image, Button, PressedButton };

struct ShownPicture {
    const char* window;
    const char* file;
    Shown as;
    const char* control; // the image or button that shows it; none for a background
    QPoint origin;       // where the picture's top-left corner lies in the window
    QRect area;          // a part of the window where nothing covers the picture
};

void PrintTo(const ShownPicture& c, std::ostream* os)
{
    *os << c.window << ' ' << c.file;
}

QString AtTwiceTheSize(const QString& file)
{
    QString name = file;
    return name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
}

QWidget& ShowWindow(const ShownPicture& c)
{
    const std::string name = c.window;
    QWidget* window = nullptr;
    if (name == "frmMain") {
        window = &Form<frmMain>();
    } else if (name == "frmMessages") {
        window = &Form<frmMessages>();
    } else if (name == "frmLevelUp") {
        window = &Form<frmLevelUp>();
    } else if (name == "frmSplashScreen") {
        window = &Form<frmSplashScreen>();
    } else {
        frmCredits& credits = Form<frmCredits>();
        credits.SetShape(std::string(c.file) == "portrait.jpg" ? frmCredits::Shape::Portrait
                                                               : frmCredits::Shape::Landscape);
        window = &credits;
    }
    window->show();
    return *window;
}

class HiDpiPictures : public GameTest, public ::testing::WithParamInterface<ShownPicture> {};

TEST_P(HiDpiPictures, ComeFromTheirDrawingAtTwiceTheSizeShownPixelForPixel)
{
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0) << "the suite runs with QT_SCALE_FACTOR=2";
    const ShownPicture& c = GetParam();
    const QString file = QString::fromLatin1(c.file);
    const QSize logical = QImage(QStringLiteral(":/pictures/") + file).size();
    const QImage twice(QStringLiteral(":/pictures/") + AtTwiceTheSize(file));
    ASSERT_EQ(twice.size(), logical * 2);
    QWidget& window = ShowWindow(c);

    // The control holds twice the pixels and keeps the picture's logical size.
    switch (c.as) {
    case Shown::Background: {
        const QPixmap texture = window.palette().brush(QPalette::Window).texture();
        EXPECT_EQ(texture.devicePixelRatio(), 2.0);
        EXPECT_EQ(texture.size(), logical * 2);
        break;
    }
    case Shown::Image: {
        const auto* image = window.findChild<QLabel*>(QString::fromLatin1(c.control));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixmap().devicePixelRatio(), 2.0);
        EXPECT_EQ(image->pixmap().size(), logical * 2);
        EXPECT_EQ(image->geometry(), QRect(c.origin, logical));
        break;
    }
    case Shown::PressedButton:
        window.findChild<PictureButton*>(QString::fromLatin1(c.control))->setDown(true);
        break;
    case Shown::Button:
        break;
    }

    // What the player sees: those pixels, unscaled, where the layout puts the picture.
    const QImage screen = window.grab().toImage();
    ASSERT_EQ(screen.size(), window.size() * 2);
    const QRect area(c.area.topLeft() * 2, c.area.size() * 2);
    // 2 levels a channel: every picture here came out 0 levels from its file on Qt's SSE2, SSE4.1
    // and AVX2 paths and with libjpeg-turbo's plain decoder; a wrong one leaves thousands of
    // pixels beyond 2 (one pixel over: at least 12 % of them; the drawing at the layout's size
    // scaled up: at least 46 %).
    EXPECT_TRUE(ShowAlike(screen.copy(area), twice.copy(area.translated(-c.origin * 2)), 2));
}

// Buttons' areas keep clear of the dotted focus mark four pixels inside their boxes.
INSTANTIATE_TEST_SUITE_P(
    Windows, HiDpiPictures,
    ::testing::Values(
        ShownPicture{"frmMain", "wall.jpg", Shown::Background, "", {0, 0}, {450, 425, 180, 50}},
        ShownPicture{"frmMain", "menu.jpg", Shown::Image, "Image1", {0, 0}, {0, 0, 640, 40}},
        ShownPicture{
            "frmMain", "click.jpg", Shown::Button, "cmdFight", {264, 128}, {284, 148, 80, 80}},
        ShownPicture{"frmMain",
                     "click_pressed.jpg",
                     Shown::PressedButton,
                     "cmdFight",
                     {264, 128},
                     {284, 148, 80, 80}},
        ShownPicture{"frmMessages", "board.jpg", Shown::Background, "", {0, 0}, {0, 175, 140, 90}},
        ShownPicture{
            "frmMessages", "no.jpg", Shown::Button, "cmdNo", {154, 168}, {160, 176, 88, 64}},
        ShownPicture{
            "frmMessages", "yes.jpg", Shown::Button, "cmdYes", {378, 168}, {384, 176, 88, 64}},
        ShownPicture{"frmLevelUp", "panel.jpg", Shown::Background, "", {0, 0}, {20, 200, 200, 80}},
        ShownPicture{
            "frmLevelUp", "ok.jpg", Shown::Button, "cmdOK", {250, 184}, {256, 192, 88, 64}},
        ShownPicture{
            "frmSplashScreen", "title.jpg", Shown::Image, "Image1", {24, 16}, {40, 170, 300, 220}},
        ShownPicture{
            "frmCredits", "triumph.jpg", Shown::Image, "Image1", {-8, 0}, {0, 0, 630, 457}},
        ShownPicture{
            "frmCredits", "portrait.jpg", Shown::Image, "Image2", {0, 0}, {0, 0, 446, 599}}),
    [](const auto& info) {
        std::string name = std::string(info.param.window) + "_" + info.param.file;
        return name.substr(0, name.find('.'));
    });

using HiDpiMainWindow = GameTest;

TEST_F(HiDpiMainWindow, ClickOnThePaintedHelpRunsTheHelpHotspot)
{
    frmMain& main = Form<frmMain>();
    main.show();
    // The painted words as the window shows them at ratio 2, found in its own pixels.
    const QImage strip = main.grab(QRect(0, 0, 640, 40)).toImage();
    ASSERT_EQ(strip.width(), 1280);
    const std::vector<std::pair<int, int>> words = PaintedMenuWords(strip, 2);
    ASSERT_EQ(words.size(), 4u);
    const auto [first, last] = words[2];
    EXPECT_GE(first, main.lblHelp->geometry().left());
    EXPECT_LE(last, main.lblHelp->geometry().right());

    const QPoint onHelp((first + last) / 2, 20);
    QWidget* under = main.childAt(onHelp);
    ASSERT_EQ(under, main.lblHelp);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&main, onHelp));
    EXPECT_TRUE(
        main.txtMessages->toPlainText().startsWith(QStringLiteral("Uh, see that big button")));
}

// Each small size of the program icon is served by its own drawing at twice the size, not by a
// bigger size scaled down. The pixmap holds the drawing premultiplied; taking the alpha back out
// is float work in Qt's SSE4.1 and AVX2 paths, whose reciprocal instruction differs from one CPU
// to another, so an exact half (1 of alpha 2 is 127.5) rounds either way: a level apart at a few
// edge pixels of 32 and 48. Premultiplied, as ShowAlike compares, every path gives the file's
// pixels.
TEST(HiDpiIcon, EachSmallSizeUsesItsDrawingAtTwiceTheSize)
{
    const QIcon icon = ProgramIcon();
    for (int size : {16, 32, 48}) {
        const QPixmap shown = icon.pixmap(QSize(size, size), 2.0);
        EXPECT_EQ(shown.devicePixelRatio(), 2.0) << size;
        const QImage twice(QStringLiteral(":/icon/clickmonger-%1@2x.png").arg(size));
        // 2 levels a channel: the shown icon came out 0 levels from the file on the SSE2, SSE4.1
        // and AVX2 paths (1 level at 12 and 17 pixels, had the alpha been taken out). Wrong
        // drawings leave hundreds beyond 2: the 256 drawing scaled down 549 (32) and 994 (48),
        // the next size's drawing scaled down 589 and 1151, the small drawing scaled up 398 and
        // more, the right one shifted by a pixel 134 and more.
        EXPECT_TRUE(ShowAlike(shown.toImage(), twice, 2)) << size;
    }
}

} // namespace
} // namespace clickmonger::test
