// The program icon: a small tilted application window. 16 (and 16 at ratio 2) is set pixel by
// pixel with a gentle tilt in clean steps, 32 is rasterised pixel by pixel, 48 and up are
// drawn smooth; the larger ones are tilted by 15 degrees.
#include "pictures.h"

#include <QLinearGradient>
#include <QPolygonF>

#include <utility>

namespace art {

namespace {

const double kTilt = -15.0 * M_PI / 180.0;

// The small sizes are pixel maps: one letter per pixel, one colour per letter.
QRgb pixelColour(char c)
{
    switch (c) {
    case 'K':
        return qRgb(28, 38, 72); // outline
    case 'L':
        return qRgb(110, 170, 250); // lit top of the title bar
    case 'B':
        return qRgb(40, 100, 214); // title bar
    case 'D':
        return qRgb(24, 60, 150); // shade under the title bar
    case 'R':
        return qRgb(226, 72, 56); // close box
    case 'w':
        return qRgb(226, 234, 250); // minimise and maximise boxes
    case 'W':
        return qRgb(248, 250, 253); // client area
    case 'G':
        return qRgb(150, 164, 192); // words of text
    case 'S':
        return qRgba(0, 0, 0, 80); // shadow
    default:
        return qRgba(0, 0, 0, 0);
    }
}

template <typename F> QImage pixelIcon(int size, F letterAt)
{
    QImage img(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.setPixel(x, y, pixelColour(letterAt(x, y)));
    return img;
}

// At 16 pixels the window is set by hand: a tilt of one step in six keeps every edge a clean
// staircase, the title bar is a solid band three pixels deep with the red close box at its
// end, and two grey lines stand for the text. A shadow lifts it off light panels.
QImage icon16()
{
    static const char* const rows[16] = {
        "................", "................", "..........KKKKK.", "....KKKKKKLRRLKS",
        ".KKKLLLLLLBRRBKS", ".KLLBBBBBBBBBBKS", ".KBBBBBBBBWWWWKS", ".KBBWWWWWWWWWWKS",
        ".KWWGGGGGGWWWWWK", ".KWWWWWWWWWWWWWK", "..KWGGGGWWWWWWWK", "..KWWWWWWWWKKKKK",
        "..KWWKKKKKK.SSSS", "..KKK.SSSSSS....", "...SSS..........", "................",
    };
    return pixelIcon(16, [](int x, int y) { return rows[y][x]; });
}

int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The 16 at twice the size, for screens of ratio 2: the same window sheared on whole pixels,
// one step in six, so the edges are clean staircases; the window's buttons and each word of
// text sit on one step, so they stay straight.
QImage icon16At2x()
{
    const int step = 6, x0 = 3, y0 = 8, w = 23, h = 17;
    return pixelIcon(32, [&](int x, int y) {
        // u runs along the title bar, v down the window; both stay whole numbers.
        const int u = x - x0 - floorDiv(y - y0, step), v = y - y0 + floorDiv(x - x0, step);
        const int run = floorDiv(x - x0, step), col = x - x0 - run * step;
        if (u < 0 || v < 0 || u > w + 1 || v > h + 1) return '.';
        if (u == w + 1 || v == h + 1) return u >= 1 && v >= 1 ? 'S' : '.';
        if (u == 0 || u == w || v == 0 || v == h) return 'K';
        if (v >= 2 && v <= 3 && run == 3 && col >= 1 && col <= 3) return 'R';
        if (v >= 2 && v <= 3 && run == 2 && col != 0 && col != 3) return 'w';
        if (v <= 5) return v == 1 ? 'L' : v == 5 ? 'D' : 'B';
        // Three lines of words, each shorter than the one above; a word the left edge
        // would cut is left out.
        for (auto [line, lastRun] : {std::pair{8, 3}, {11, 2}, {14, 1}}) {
            const int wordStart = x0 + run * step + 1;
            const int wordU = wordStart - x0 - floorDiv(y - y0, step);
            if (v == line && run <= lastRun && col >= 1 && wordU >= 2 && u <= w - 2) return 'G';
        }
        return 'W';
    });
}

// Pixel-exact rendering for 32: the frame is stepped out with
// Bresenham lines between whole-pixel corners, so every edge is one clean
// pixel wide; the inside is coloured by where each pixel centre falls.
QImage icon32()
{
    const int size = 32;
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const double ww = 24.0, wh = 19.0;
    const double bar = 5.0;
    const QPointF u(std::cos(kTilt), std::sin(kTilt)), v(-std::sin(kTilt), std::cos(kTilt));
    const QPointF tl(2.0, 8.6);
    auto corner = [&](double a, double b) {
        const QPointF q = tl + u * a + v * b;
        return QPoint(int(std::floor(q.x())), int(std::floor(q.y())));
    };
    const QPoint c0 = corner(0, 0), c1 = corner(ww, 0), c2 = corner(ww, wh), c3 = corner(0, wh);
    auto line = [&](QPoint a, QPoint b, auto plot) {
        int x0 = a.x(), y0 = a.y();
        const int dx = std::abs(b.x() - x0), dy = -std::abs(b.y() - y0);
        const int sx = x0 < b.x() ? 1 : -1, sy = y0 < b.y() ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            plot(x0, y0);
            if (x0 == b.x() && y0 == b.y()) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    };
    auto set = [&](int x, int y, QRgb c) {
        if (x >= 0 && y >= 0 && x < size && y < size) img.setPixel(x, y, c);
    };
    QPolygonF outline({QPointF(c0) + QPointF(0.5, 0.5), QPointF(c1) + QPointF(0.5, 0.5),
                       QPointF(c2) + QPointF(0.5, 0.5), QPointF(c3) + QPointF(0.5, 0.5)});
    // Shadow first, one pixel down-right of the frame.
    for (auto [a, b] : {std::pair{c1, c2}, std::pair{c2, c3}})
        line(a + QPoint(1, 1), b + QPoint(1, 1),
             [&](int x, int y) { set(x, y, qRgba(0, 0, 0, 100)); });
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QPointF pc(x + 0.5, y + 0.5);
            if (!outline.containsPoint(pc, Qt::OddEvenFill)) continue;
            const QPointF d = pc - tl;
            const double lx = d.x() * u.x() + d.y() * u.y(), ly = d.x() * v.x() + d.y() * v.y();
            QRgb c = qRgb(244, 246, 250);
            if (ly < bar) {
                const int k = int(40 * clamp01(1 - ly / bar));
                c = qRgb(40 + k, 104 + k, 214 + k / 2);
                // The close box near the right end of the title bar.
                if (lx > ww - 6.0 && lx < ww - 2.2 && ly > 1.6 && ly < bar - 0.8)
                    c = qRgb(226, 84, 66);
            }
            set(x, y, c);
        }
    // Divider under the title bar and lines of text, parallel to the top.
    line(corner(0, bar), corner(ww, bar), [&](int x, int y) { set(x, y, qRgb(24, 60, 150)); });
    const int lines = 3;
    for (int i = 0; i < lines; ++i) {
        const double ly = bar + 3.5 + i * 3.4;
        const double len = (i == lines - 1) ? 0.55 : 0.8;
        line(corner(3.5, ly), corner(3.5 + (ww - 6) * len, ly),
             [&](int x, int y) { set(x, y, qRgb(168, 178, 198)); });
    }
    for (auto [a, b] : {std::pair{c0, c1}, std::pair{c1, c2}, std::pair{c2, c3}, std::pair{c3, c0}})
        line(a, b, [&](int x, int y) { set(x, y, qRgb(30, 40, 70)); });
    for (int i = 0; i < 2; ++i) {
        // Minimise and maximise boxes beside the close box.
        const QPoint b = corner(ww - 9.0 - i * 4.0, 2.0);
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                set(b.x() + dx, b.y() + dy, qRgb(226, 234, 250));
    }
    return img;
}

// Smooth vector rendering for 48 and 256.
QImage smoothIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const double k = size / 48.0;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(size / 2.0, size / 2.0 + 1 * k);
    p.rotate(-15);
    const QRectF win(-19 * k, -15.5 * k, 38 * k, 31 * k);
    const double rad = 2.2 * k;
    // Soft shadow.
    for (int i = 4; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawRoundedRect(win.translated(1.2 * k, 1.6 * k)
                              .adjusted(-i * 0.5 * k, -i * 0.5 * k, i * 0.5 * k, i * 0.5 * k),
                          rad + i * 0.5 * k, rad + i * 0.5 * k);
    }
    // Frame.
    QLinearGradient fg(win.topLeft(), win.bottomRight());
    fg.setColorAt(0, QColor(236, 240, 248));
    fg.setColorAt(1, QColor(176, 186, 206));
    p.setBrush(fg);
    p.setPen(QPen(QColor(34, 44, 72), std::max(1.0, 1.0 * k)));
    p.drawRoundedRect(win, rad, rad);
    // Title bar.
    const double bar = 7 * k;
    QRectF tb(win.left() + 1.5 * k, win.top() + 1.5 * k, win.width() - 3 * k, bar);
    QLinearGradient bg(tb.topLeft(), tb.bottomLeft());
    bg.setColorAt(0, QColor(96, 160, 250));
    bg.setColorAt(0.5, QColor(46, 110, 224));
    bg.setColorAt(1, QColor(28, 80, 186));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(tb, rad * 0.6, rad * 0.6);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRect(QRectF(tb.left() + k, tb.top() + 0.6 * k, tb.width() - 2 * k, bar * 0.35));
    // Window buttons: minimise, maximise, close.
    const double bs = 4.4 * k;
    for (int i = 0; i < 3; ++i) {
        QRectF b(tb.right() - (i + 1) * (bs + 1.2 * k), tb.top() + (bar - bs) / 2, bs, bs);
        p.setBrush(i == 0 ? QColor(226, 80, 64) : QColor(226, 234, 250));
        p.setPen(QPen(QColor(20, 40, 100), std::max(0.6, 0.35 * k)));
        p.drawRoundedRect(b, 0.8 * k, 0.8 * k);
    }
    // Client area with a few lines of "text".
    QRectF ca(win.left() + 1.5 * k, tb.bottom() + 1.2 * k, win.width() - 3 * k,
              win.bottom() - tb.bottom() - 2.7 * k);
    p.setBrush(QColor(250, 251, 253));
    p.setPen(QPen(QColor(150, 160, 182), std::max(0.6, 0.3 * k)));
    p.drawRect(ca);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(172, 182, 202));
    for (int i = 0; i < 4; ++i) {
        const double w = (i == 3 ? 0.45 : (i % 2 ? 0.8 : 0.9)) * (ca.width() - 6 * k);
        p.drawRoundedRect(QRectF(ca.left() + 3 * k, ca.top() + (3 + i * 4.6) * k, w, 2 * k), k, k);
    }
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QImage makeIcon(int size, int scale)
{
    if (size == 16) return scale == 2 ? icon16At2x() : icon16();
    if (size * scale == 32) return icon32();
    return smoothIcon(size * scale);
}

} // namespace art
