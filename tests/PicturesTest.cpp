// The pictures and the icon as the game embeds them: sizes, file sizes, and the painted menu
// words standing under their hotspots.
#include "TestSupport.h"

#include "screens/Forms.h"
#include "screens/frmMain.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace clickmonger::test {
namespace {

struct PictureCase {
    const char* file;
    QSize size;
    qint64 catalogueBytes;
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.file;
}

class WindowsPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(WindowsPictures, DecodesAtItsSizeNearItsCatalogueBytes)
{
    const QString path = QStringLiteral(":/") + QString::fromLatin1(GetParam().file);
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << GetParam().file;
    EXPECT_EQ(image.size(), GetParam().size);
    const qint64 bytes = QFile(path).size();
    EXPECT_GE(bytes * 2, GetParam().catalogueBytes);
    EXPECT_LE(bytes, GetParam().catalogueBytes * 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsPictures,
                         ::testing::Values(PictureCase{"pictures/wall.jpg", {640, 480}, 52968},
                                           PictureCase{"pictures/menu.jpg", {640, 40}, 9157},
                                           PictureCase{"pictures/click.jpg", {121, 121}, 6947},
                                           PictureCase{
                                               "pictures/click_pressed.jpg", {121, 121}, 7102},
                                           PictureCase{"pictures/board.jpg", {640, 274}, 30259},
                                           PictureCase{"pictures/ok.jpg", {100, 82}, 4451},
                                           PictureCase{"pictures/yes.jpg", {100, 82}, 4496},
                                           PictureCase{"pictures/no.jpg", {100, 82}, 4502},
                                           PictureCase{"pictures/panel.jpg", {600, 300}, 100999},
                                           PictureCase{"pictures/title.jpg", {341, 410}, 18379},
                                           PictureCase{"pictures/triumph.jpg", {640, 457}, 45420},
                                           PictureCase{"pictures/portrait.jpg", {446, 599}, 53436}),
                         [](const auto& info) {
                             std::string name = info.param.file + 9; // past "pictures/"
                             return name.substr(0, name.find('.'));
                         });

TEST(WindowsIcon, EverySizeIsThere)
{
    for (int size : {16, 32, 48, 256}) {
        const QImage icon(QStringLiteral(":/icon/clickmonger-%1.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    // The small ones also drawn at twice the size, for screens of ratio 2.
    for (int size : {16, 32, 48}) {
        const QImage icon(QStringLiteral(":/icon/clickmonger-%1@2x.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(2 * size, 2 * size)) << size;
    }
}

// How far apart two pictures of one size are: the mean of every channel's difference, 0 to 255,
// transparent pixels counted as black.
double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * x.width() * x.height());
}

// The launcher's icon, at every size the menu entry's theme has, is the bronze button and not
// the windows' small symbol; the scalable one is an SVG drawing.
TEST(LauncherIcon, EverySizeIsTheBronzeButtonNotTheWindowsSymbol)
{
    const QString folder = QStringLiteral(CLICKMONGER_SOURCE_DIR "/assets/launcher/");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QImage icon(folder + QStringLiteral("clickmonger-%1.png").arg(size));
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        // Bronze in the middle: more red than green than blue, opaque.
        const QColor middle = icon.pixelColor(size / 2, size / 2 + size / 8);
        EXPECT_EQ(middle.alpha(), 255) << size;
        EXPECT_GT(middle.red(), middle.green()) << size;
        EXPECT_GT(middle.green(), middle.blue()) << size;
        const QImage symbol =
            QImage(QStringLiteral(":/icon/clickmonger-256.png"))
                .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Measured: 95 to 113 between the two at these sizes; a picture against itself gives 0.
        EXPECT_GT(MeanDifference(icon, symbol), 40) << size;
    }
    QFile svg(folder + QStringLiteral("clickmonger.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray drawing = svg.readAll();
    EXPECT_TRUE(drawing.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(drawing.contains("url(#metal)"));
    EXPECT_TRUE(drawing.trimmed().endsWith("</svg>"));
}

using WindowsMenuStrip = GameTest;

TEST_F(WindowsMenuStrip, PaintedWordsStandUnderTheirHotspots)
{
    const QImage strip(QStringLiteral(":/pictures/menu.jpg"));
    const std::vector<std::pair<int, int>> words = PaintedMenuWords(strip);
    ASSERT_EQ(words.size(), 4u);
    frmMain& main = Form<frmMain>();
    const QWidget* hotspots[] = {main.lblLoad, main.lblSave, main.lblHelp, main.lblQuit};
    for (int i = 0; i < 4; ++i) {
        const QRect box = hotspots[i]->geometry();
        EXPECT_GE(words[i].first, box.left()) << i;
        EXPECT_LE(words[i].second, box.right()) << i;
    }

    // A click in the middle of the painted "help" runs the help hotspot.
    main.show();
    const QPoint onHelp((words[2].first + words[2].second) / 2, 20);
    QTest::mouseClick(main.childAt(onHelp), Qt::LeftButton, {},
                      main.childAt(onHelp)->mapFrom(&main, onHelp));
    EXPECT_TRUE(
        main.txtMessages->toPlainText().startsWith(QStringLiteral("Uh, see that big button")));
}

} // namespace
} // namespace clickmonger::test
