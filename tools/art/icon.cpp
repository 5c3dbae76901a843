// The program icon: a small application window tilted by about 15 degrees.
// Small sizes are rasterised pixel by pixel so their edges stay crisp.
#include "pictures.h"

#include <QLinearGradient>

namespace art {

namespace {

const double kTilt = -15.0 * M_PI / 180.0;

// Pixel-exact rendering for 16 and 32: each pixel centre is mapped back into
// the window's own frame and coloured by which part it falls on.
QImage crispIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const bool s16 = size == 16;
    const double ww = s16 ? 12.5 : 25, wh = s16 ? 10.5 : 21;  // window size
    const double bar = s16 ? 3.0 : 5.0;                           // title bar height
    const double cx = size / 2.0, cy = size / 2.0 + (s16 ? 0.2 : 0.3);
    const double cs = std::cos(kTilt), sn = std::sin(kTilt);
    auto local = [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        return QPointF(dx * cs + dy * sn + ww / 2, -dx * sn + dy * cs + wh / 2);
    };
    auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size) return false;
        const QPointF l = local(x + 0.5, y + 0.5);
        return l.x() >= 0 && l.x() < ww && l.y() >= 0 && l.y() < wh;
    };
    for (int y = 0; y < size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < size; ++x) {
            if (!inside(x, y)) {
                // One-pixel drop shadow down-right of the window at 32.
                if (!s16 && inside(x - 1, y - 1)) line[x] = qRgba(0, 0, 0, 90);
                continue;
            }
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            const QPointF l = local(x + 0.5, y + 0.5);
            QRgb c;
            if (edge) {
                c = qRgb(34, 44, 72);
            } else if (l.y() < bar + 0.5) {
                // Title bar, lighter towards the top; one pale box as the close button.
                const bool btn = l.x() > ww - (s16 ? 3.6 : 6.0) && l.x() < ww - (s16 ? 1.2 : 2.0) &&
                                 l.y() > (s16 ? 0.9 : 1.5);
                const int k = int(30 * (1 - l.y() / bar));
                c = btn ? qRgb(230, 236, 250) : qRgb(40 + k, 100 + k, 215 + k / 2);
            } else {
                // Client area; at 32 a few text lines hint at content.
                c = qRgb(244, 246, 250);
                if (!s16) {
                    const double ly = l.y() - bar;
                    const bool textLine = (int(ly) % 4 == 2) && l.x() > 3.5 && l.x() < ww - 3.5 - (int(ly) % 8 == 2 ? 5 : 0);
                    if (textLine && ly < wh - bar - 3) c = qRgb(170, 178, 196);
                } else if (l.x() > 2.2 && l.x() < ww - 3 && std::fabs(l.y() - (bar + 3.5)) < 0.6) {
                    c = qRgb(176, 184, 200);
                }
            }
            line[x] = c;
        }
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
        p.drawRoundedRect(win.translated(1.2 * k, 1.6 * k).adjusted(-i * 0.5 * k, -i * 0.5 * k, i * 0.5 * k, i * 0.5 * k),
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
    QRectF ca(win.left() + 1.5 * k, tb.bottom() + 1.2 * k, win.width() - 3 * k, win.bottom() - tb.bottom() - 2.7 * k);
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

}  // namespace

QImage makeIcon(int size)
{
    return size <= 32 ? crispIcon(size) : smoothIcon(size);
}

}  // namespace art
