// genart: writes Clickmonger's pictures and program icon into an assets
// folder, each also drawn at twice the size (name@2x) for screens of ratio 2.
// Usage: genart <repo>/assets
#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

int main(int argc, char** argv)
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
        const char* name;
        int w, h;
        qint64 bytes;
        std::function<QImage(int scale)> make;
    };
    using namespace art;
    const Job jobs[] = {
        {"wall", 640, 480, 52968, makeWall},
        {"menu", 640, 40, 9157, makeMenu},
        {"click", 121, 121, 6947,
         [](int s) {
             return bronzePlate(121, 121, {"CLICK", "HERE"}, 21, false, 11, s);
         }},
        {"click_pressed", 121, 121, 7102,
         [](int s) {
             return bronzePlate(121, 121, {"CLICK", "HERE"}, 21, true, 11, s);
         }},
        {"board", 640, 274, 30259, makeBoard},
        {"ok", 100, 82, 4451, [](int s) { return bronzePlate(100, 82, {"OK"}, 30, false, 12, s); }},
        {"yes", 100, 82, 4496,
         [](int s) { return bronzePlate(100, 82, {"YES"}, 27, false, 13, s); }},
        {"no", 100, 82, 4502, [](int s) { return bronzePlate(100, 82, {"NO"}, 30, false, 14, s); }},
        {"panel", 600, 300, 100999, makePanel},
        {"title", 341, 410, 18379, makeTitle},
        {"triumph", 640, 457, 45420, makeTriumph},
        {"portrait", 446, 599, 53436, makePortrait},
    };
    int failures = 0;
    auto fail = [&](const QString& path) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(path));
        ++failures;
    };
    for (const Job& j : jobs) {
        // The picture as listed, its size in bytes near the aim; then the same scene drawn at
        // twice the size, at the quality the first one got, for screens of ratio 2.
        const QString path = out.filePath(QString("pictures/%1.jpg").arg(j.name));
        const QImage img = j.make(1);
        const int quality = img.size() == QSize(j.w, j.h) ? saveJpegNear(img, path, j.bytes) : 0;
        if (!quality) {
            fail(path);
            continue;
        }
        const QString path2x = out.filePath(QString("pictures/%1@2x.jpg").arg(j.name));
        const QImage img2x = j.make(2);
        if (img2x.size() != QSize(2 * j.w, 2 * j.h) || !saveJpeg(img2x, path2x, quality)) {
            fail(path2x);
            continue;
        }
        std::printf("%-13s %4dx%-4d %7lld bytes (aim %6lld, quality %d); @2x %7lld bytes\n", j.name,
                    j.w, j.h, static_cast<long long>(QFileInfo(path).size()),
                    static_cast<long long>(j.bytes), quality,
                    static_cast<long long>(QFileInfo(path2x).size()));
    }
    // Icons for the window system's own sizes, and twice the small ones for ratio 2.
    for (int size : {16, 32, 48, 256}) {
        const QString path = out.filePath(QString("icon/clickmonger-%1.png").arg(size));
        if (!savePng(makeIcon(size, 1), path)) fail(path);
        if (size > 48) continue;
        const QString path2x = out.filePath(QString("icon/clickmonger-%1@2x.png").arg(size));
        if (!savePng(makeIcon(size, 2), path2x)) fail(path2x);
    }
    // The launcher's icon at every size of the hicolor theme, and scalable.
    out.mkpath("launcher");
    for (int size : LauncherSizes) {
        const QString path = out.filePath(QString("launcher/clickmonger-%1.png").arg(size));
        if (!savePng(makeLauncherIcon(size), path)) fail(path);
    }
    QFile svg(out.filePath("launcher/clickmonger.svg"));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(makeLauncherSvg()) < 0) fail(svg.fileName());
    return failures ? 1 : 0;
}
