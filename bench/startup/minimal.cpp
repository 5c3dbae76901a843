// The yardstick for the game's start-up: the least a Qt Widgets program does to show a
// borderless 395 x 480 window with the title picture, read from the file named on the command line.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: minimal_window <picture file>\n", stderr);
        return 2;
    }
    QLabel window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setFixedSize(395, 480);
    window.setStyleSheet(QStringLiteral("background: black"));
    window.setAlignment(Qt::AlignCenter);
    // Same picture, same decoder as the splash screen, but from disk rather than resources.
    window.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
