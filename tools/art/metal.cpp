// Bronze plates, rivets and engraved lettering shared by the buttons,
// the board and the panel.
#include "pictures.h"

#include <QRadialGradient>

namespace art {

void drawRivet(QPainter& p, QPointF c, double r, QColor light, QColor mid, QColor dark)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Soft shadow cast down-right so the head looks raised.
    QRadialGradient sh(c + QPointF(r * 0.35, r * 0.45), r * 1.45);
    sh.setColorAt(0.0, QColor(0, 0, 0, 150));
    sh.setColorAt(0.6, QColor(0, 0, 0, 80));
    sh.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(sh);
    p.drawEllipse(c + QPointF(r * 0.35, r * 0.45), r * 1.45, r * 1.45);
    // A dark seat ring where the head meets the plate.
    p.setBrush(QColor(dark.red() / 2, dark.green() / 2, dark.blue() / 2, 200));
    p.drawEllipse(c, r + 0.8, r + 0.8);
    // The dome: off-centre radial gradient gives the round read.
    QRadialGradient g(c, r, c + QPointF(-r * 0.4, -r * 0.45));
    g.setColorAt(0.0, light);
    g.setColorAt(0.5, mid);
    g.setColorAt(1.0, dark);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Reflected light along the lower-right rim.
    QPen rim(QColor(light.red(), light.green(), light.blue(), 70), std::max(0.6, r * 0.12));
    p.setPen(rim);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - r * 0.78, c.y() - r * 0.78, r * 1.56, r * 1.56), -80 * 16, 100 * 16);
    // Specular spot.
    p.setPen(Qt::NoPen);
    QRadialGradient s(c + QPointF(-r * 0.38, -r * 0.42), r * 0.42);
    s.setColorAt(0.0, QColor(255, 255, 245, 235));
    s.setColorAt(1.0, QColor(255, 255, 245, 0));
    p.setBrush(s);
    p.drawEllipse(c + QPointF(-r * 0.38, -r * 0.42), r * 0.42, r * 0.42);
    p.restore();
}

void engrave(QPainter& p, const QPainterPath& text, QColor letters, QColor highlight, QColor shadow)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.fillPath(text.translated(1.0, 1.0), highlight);
    p.fillPath(text.translated(-0.8, -0.8), shadow);
    const QRectF r = text.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, letters.darker(130));
    g.setColorAt(1.0, letters);
    p.fillPath(text, g);
    p.restore();
}

QImage bronzePlate(int w, int h, const QStringList& lines, int fontPx, bool pressed, uint32_t seed,
                   int scale)
{
    QImage img = newImage(w * scale, h * scale);
    Noise n(seed);
    const Rgb light(232, 186, 112), dark(112, 70, 32);
    const Rgb patina(96, 108, 78);
    const int bevel = w >= 120 ? 6 : 5;
    const int groove = bevel + 2;
    forEachPoint(img, scale, [&](double x, double y, Rgb& c) {
        const double t = (x / (w - 1)) * 0.55 + (y / (h - 1)) * 0.45;
        // Polished metal: a gradient with one bright and one dull reflection band.
        c = mix(light, dark, t * 0.85);
        c = c + 34 * std::exp(-std::pow((t - 0.28) / 0.13, 2));
        c = c + (-18) * std::exp(-std::pow((t - 0.72) / 0.12, 2));
        // Brushed grain: long horizontal streaks plus a fine speckle.
        c = c + 11 * n.fbm(x * 0.02, y * 0.7, 3) + 4 * n.at(x * 0.9 + 7, y * 0.9);
        // Faint patina blotches.
        const double pt = smoothstep(0.25, 0.7, n.fbm(x * 0.045 + 50, y * 0.045, 4));
        c = mix(c, patina, pt * 0.22);

        // The bevel and the groove are whole pixels of the plate at scale 1.
        const int dl = cell(x), dt = cell(y), dr = w - 1 - dl, db = h - 1 - dt;
        const int d = std::min(std::min(dl, dt), std::min(dr, db));
        const bool topLeft = (d == dt || d == dl) && !(d == db || d == dr);
        if (d == 0) {
            c = c * 0.42;
        } else if (d < bevel) {
            double f;
            if (d == dt)
                f = 1.38;
            else if (d == dl)
                f = 1.2;
            else if (d == dr)
                f = 0.72;
            else
                f = 0.56;
            // Slight roll-off so the bevel looks rounded, not flat.
            f = mix(f, 1.0, double(d - 1) / bevel * 0.45);
            c = c * f;
            if (d == bevel - 1) c = c * (topLeft ? 1.0 : 0.9);
        } else if (d == groove) {
            c = c * (topLeft ? 0.62 : 1.3);
        } else if (d == groove + 1) {
            c = c * (topLeft ? 1.28 : 0.66);
        }
    });

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const double rr = w >= 120 ? 4.6 : 3.6;
    const double inset = groove + (w >= 120 ? 7.5 : 6.0);
    const QColor rl(255, 236, 190), rm(190, 136, 70), rd(86, 52, 22);
    for (QPointF c : {QPointF(inset, inset), QPointF(w - 1 - inset, inset),
                      QPointF(inset, h - 1 - inset), QPointF(w - 1 - inset, h - 1 - inset)})
        drawRivet(p, c, rr, rl, rm, rd);

    const QFont f = font("DejaVu Serif", fontPx, true);
    const double lineH = fontPx * 1.12;
    const double top = (h - 1) / 2.0 - lineH * (lines.size() - 1) / 2.0;
    const double shift = pressed ? 1.0 : 0.0;
    for (int i = 0; i < lines.size(); ++i) {
        // Baselines sit about a third of the font size below each line's centre,
        // which centres capitals on it.
        QPainterPath path;
        path.addText(0, 0, f, lines[i]);
        const QRectF br = path.boundingRect();
        path.translate((w - 1) / 2.0 - br.center().x() + shift,
                       top + i * lineH + fontPx * 0.36 + shift);
        engrave(p, path, QColor(58, 34, 14), QColor(255, 226, 160, 200), QColor(40, 20, 5, 170));
    }
    p.end();
    if (pressed) forEachPixel(img, [](int, int, Rgb& c) { c = c * 0.9; });
    return img;
}

} // namespace art
