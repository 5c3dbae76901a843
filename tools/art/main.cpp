// genart: writes Clickmonger's pictures and program icon into an assets
// folder. Usage: genart <repo>/assets
#include "pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

int main(int argc, char **argv)
{
    // Rendering is pure QImage work, so never ask for a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: genart <assets-dir>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath("pictures");
    out.mkpath("icon");

    struct Job {
        const char *name;
        int w, h;
        qint64 bytes;
        std::function<QImage()> make;
    };
    using namespace art;
    const Job jobs[] = {
        {"wall.jpg", 640, 480, 52968, makeWall},
        {"menu.jpg", 640, 40, 9157, makeMenu},
        {"click.jpg", 121, 121, 6947, [] { return bronzePlate(121, 121, {"CLICK", "HERE"}, 21, false, 11); }},
        {"click_pressed.jpg", 121, 121, 7102, [] { return bronzePlate(121, 121, {"CLICK", "HERE"}, 21, true, 11); }},
        {"board.jpg", 640, 274, 30259, makeBoard},
        {"ok.jpg", 100, 82, 4451, [] { return bronzePlate(100, 82, {"OK"}, 30, false, 12); }},
        {"yes.jpg", 100, 82, 4496, [] { return bronzePlate(100, 82, {"YES"}, 27, false, 13); }},
        {"no.jpg", 100, 82, 4502, [] { return bronzePlate(100, 82, {"NO"}, 30, false, 14); }},
        {"panel.jpg", 600, 300, 100999, makePanel},
        {"title.jpg", 341, 410, 18379, [] { return makeTitle(1); }},
        {"triumph.jpg", 640, 457, 45420, makeTriumph},
        {"portrait.jpg", 446, 599, 53436, makePortrait},
    };
    int failures = 0;
    for (const Job &j : jobs) {
        const QImage img = j.make();
        const QString path = out.filePath(QString("pictures/") + j.name);
        if (img.width() != j.w || img.height() != j.h || !saveJpegNear(img, path, j.bytes)) {
            std::fprintf(stderr, "failed: %s\n", j.name);
            ++failures;
            continue;
        }
        std::printf("%-18s %4dx%-4d %7lld bytes (aim %lld)\n", j.name, j.w, j.h,
                    static_cast<long long>(QFileInfo(path).size()), static_cast<long long>(j.bytes));
    }
    for (int size : {16, 32, 48, 256}) {
        const QString path = out.filePath(QString("icon/clickmonger-%1.png").arg(size));
        if (!savePng(makeIcon(size), path)) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
