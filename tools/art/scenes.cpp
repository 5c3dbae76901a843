// Photographs of the credits: the sepia triumph and the black-and-white portrait of the
// hero's monument.
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

// Maps a grey picture to aged sepia, with lifted blacks and cream highlights.
void sepiaTone(QImage& img)
{
    // The three anchors are the ends and middle of the sepia ramp. For example, luminance 0.25
    // gives mix parameter 0.5 between dark and midc, and luminance 0.75 gives 0.5 between midc and
    // light.
    const Rgb dark(38, 24, 14), midc(150, 112, 74), light(242, 228, 196);
    forEachPixel(img, [&](int, int, Rgb& c) {
        const double t = clamp01((0.3 * c.r + 0.59 * c.g + 0.11 * c.b) / 255.0);
        c = t < 0.5 ? mix(dark, midc, t * 2) : mix(midc, light, (t - 0.5) * 2);
    });
}

// Specks of dust and a few fine scratches, as on an old print.
void dust(QImage& img, int scale, uint32_t seed, int specks, int scratches, bool light)
{
    Rng rng(seed);
    // Positions and sizes are picked in scene units, because the painter is scaled by scale.
    const int w = img.width() / scale, h = img.height() / scale;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < specks; ++i) {
        // A light print gets 70% bright specks and a dark one 40%. Each speck draws colour, alpha,
        // position and radii from the same generator, so changing specks shifts every later
        // scratch.
        const bool bright = rng.chance(light ? 0.7 : 0.4);
        p.setBrush(bright ? QColor(255, 250, 235, rng.irange(90, 200))
                          : QColor(20, 14, 8, rng.irange(80, 170)));
        p.drawEllipse(QPointF(rng.range(0, w), rng.range(0, h)), rng.range(0.4, 1.4),
                      rng.range(0.4, 1.2));
    }
    for (int i = 0; i < scratches; ++i) {
        // Scratches start in the top 60% and run 80 to 260 units down, wavering a few units
        // sideways. They are a faint pen at alpha 45.
        const double x = rng.range(0, w);
        const double y0 = rng.range(0, h * 0.6);
        QPainterPath s({x, y0});
        s.cubicTo({x + rng.range(-6, 6), y0 + 60}, {x + rng.range(-6, 6), y0 + 120},
                  {x + rng.range(-10, 10), y0 + rng.range(80, 260)});
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 248, 230, 45), 0.7));
        p.drawPath(s);
    }
}

} // namespace

// The photograph is painted grey into its own buffer of 600×403 units. It is toned, then pasted
// onto a paper mount with a 20-unit border at the top and sides and 34 at the bottom.
QImage makeTriumph(int scale)
{
    const int W = 640, H = 457;
    const int mx = 20, mt = 20, mb = 34;
    const int PW = W - 2 * mx, PH = H - mt - mb;
    QImage ph = newImage(PW * scale, PH * scale, QColor(128, 128, 128));
    Noise n(6001);
    const QPointF hero(318, 198);
    // The ground line, with y growing downward. At dx = 0 the offsets −40 and +40 cancel, and the
    // noise is faded out, so the crest sits near y 203 just under the hero's feet at 198. The left
    // flank is steeper (1.3 against 0.75). At dx = −100: 203 + 14.3 − 13.2 + 40 ≈ 244 plus noise.
    auto hill = [&](double x) {
        const double dx = x - 318;
        return 203 + 0.0011 * dx * dx * (dx < 0 ? 1.3 : 0.75) - 40 * std::exp(-dx * dx / 9000.0) +
               40 + 14 * n.fbm(x * 0.012, 3, 4) * smoothstep(10, 80, std::fabs(dx)) +
               1.5 * n.at(x * 0.9, 11);
    };
    auto far = [&](double x) { return 262 + 16 * n.fbm(x * 0.006, 9, 4); };
    auto midHill = [&](double x) { return 292 + 22 * n.fbm(x * 0.005 + 20, 5, 4); };
    // The tests run nearest first, so the foreground hill hides the middle hills, the middle hills
    // hide the far ridge, and the rest is sky.
    forEachPoint(ph, scale, [&](double x, double y, Rgb& c) {
        double v;
        if (y > hill(x)) {
            v = 70 + 14 * n.fbm(x * 0.04, y * 0.08, 4) + 10 * n.at(x * 0.5, y * 0.5);
            // The crest brightening halves within about 3 units below the ground line.
            v += 40 * std::exp(-(y - hill(x)) / 4.0); // sunlit crest
        } else if (y > midHill(x)) {
            v = 112 + 10 * n.fbm(x * 0.03, y * 0.05, 3);
        } else if (y > far(x)) {
            v = 150 + 8 * n.fbm(x * 0.02, y * 0.05, 3);
        } else {
            // The sky brightens downward and glows around (318, 120). The y scale of 1.2 flattens
            // the glow vertically, and sin(a·16) gives 16 faint rays, suppressed within 20 units
            // of the centre.
            const double d = std::hypot(x - hero.x(), (y - 120) * 1.2);
            v = mix(138, 208, clamp01(y / 270.0));
            v += 30 * smoothstep(0.0, 0.6, n.fbm(x * 0.005, y * 0.012, 5)) -
                 10 * smoothstep(0.1, 0.5, n.fbm(x * 0.01 + 5, y * 0.02, 4));
            v += 55 * std::exp(-d / 70.0);
            const double a = std::atan2(y - 120.0, x - hero.x());
            v += 14 * (0.5 + 0.5 * std::sin(a * 16)) * std::exp(-d / 260.0) * smoothstep(20, 80, d);
        }
        c = Rgb(v, v, v);
    });

    QPainter p(&ph);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    // One generator feeds the birds and then the crowd, so adding a bird changes every crowd
    // figure after it.
    Rng rng(6002);
    // Birds wheeling in the sky.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        const QPointF b(rng.range(60, 560), rng.range(30, 140));
        const double s = rng.range(3, 6);
        QPainterPath bird(b + QPointF(-s, -s * 0.3));
        // Two arcs meet at b, making a shallow V that is stroked, not filled.
        bird.quadTo(b + QPointF(-s * 0.5, -s * 0.6), b);
        bird.quadTo(b + QPointF(s * 0.5, -s * 0.6), b + QPointF(s, -s * 0.3));
        p.setPen(QPen(QColor(60, 60, 60), 1.1));
        p.drawPath(bird);
    }
    p.setPen(Qt::NoPen);
    // The hero on the hilltop, sword high, cape in the wind.
    {
        // The figure is laid out around its feet at (fx, fy). Its parts are united and filled once
        // in one dark tone, so overlaps do not darken twice.
        const double fx = hero.x(), fy = hero.y();
        QPainterPath cape({fx - 14, fy - 78});
        cape.cubicTo({fx - 40, fy - 76}, {fx - 58, fy - 64}, {fx - 78, fy - 62});
        cape.cubicTo({fx - 66, fy - 56}, {fx - 70, fy - 50}, {fx - 56, fy - 44});
        cape.cubicTo({fx - 42, fy - 40}, {fx - 28, fy - 44}, {fx - 12, fy - 40});
        cape.closeSubpath();
        QPainterPath plume({fx - 2, fy - 93});
        plume.cubicTo({fx - 8, fy - 104}, {fx - 18, fy - 106}, {fx - 28, fy - 100});
        plume.cubicTo({fx - 18, fy - 100}, {fx - 10, fy - 96}, {fx - 4, fy - 88});
        plume.closeSubpath();
        const QPainterPath h = unite({
            cape,
            plume,
            thickLine({fx - 5, fy - 42}, {fx - 19, fy - 2}, 8.5),
            thickLine({fx + 5, fy - 42}, {fx + 15, fy - 2}, 8.5),
            ellipse({fx - 21, fy - 1}, 7, 3.5),
            ellipse({fx + 17, fy - 1}, 7, 3.5),
            poly({{fx - 12, fy - 46}, {fx + 12, fy - 46}, {fx + 16, fy - 30}, {fx - 16, fy - 30}}),
            poly({{fx - 11, fy - 42}, {fx + 11, fy - 42}, {fx + 17, fy - 77}, {fx - 17, fy - 77}}),
            ellipse({fx - 15, fy - 75}, 6, 5),
            ellipse({fx + 15, fy - 75}, 6, 5),
            ellipse({fx, fy - 86}, 7, 8.5),
            poly({{fx - 4, fy - 80}, {fx + 4, fy - 80}, {fx + 3, fy - 76}, {fx - 3, fy - 76}}),
            thickLine({fx + 15, fy - 74}, {fx + 21, fy - 100}, 7),
            thickLine({fx + 21, fy - 100}, {fx + 23, fy - 120}, 6),
            thickLine({fx - 15, fy - 74}, {fx - 25, fy - 58}, 6.5),
            thickLine({fx - 25, fy - 58}, {fx - 12, fy - 48}, 5.5),
        });
        p.setBrush(QColor(30, 30, 30));
        p.drawPath(h);
        // Blade catching the sun.
        QPainterPath blade = poly({{fx + 20.5, fy - 126},
                                   {fx + 25.5, fy - 126},
                                   {fx + 25.5, fy - 184},
                                   {fx + 23, fy - 192},
                                   {fx + 20.5, fy - 184}});
        // Blade and guard are painted after the silhouette so they lie over the raised hand. The
        // guard's band from fy−128 to fy−124 covers the blade's foot at fy−126.
        p.setBrush(QColor(238, 238, 238));
        p.drawPath(blade);
        p.setBrush(QColor(36, 36, 36));
        p.drawRect(QRectF(fx + 14, fy - 128, 18, 4));
        glow(p, {fx + 23, fy - 176}, 26, QColor(255, 255, 255, 160));
    }
    // Rocks the hero stands on.
    p.setBrush(QColor(52, 52, 52));
    // Rocks span y 193 to 210 under the hero's feet, hiding where the figure meets the crest.
    p.drawPath(poly({{280, 206}, {296, 194}, {312, 197}, {330, 193}, {350, 199}, {362, 210}}));
    // A banner carried by the crowd.
    {
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(118, 220, 3, 200));
        // The flag hangs from the pole's right side at x 121 and waves out to x 200. Its
        // horizontal gradient dims the middle to read as a fold.
        QPainterPath flag({121, 224});
        flag.cubicTo({150, 214}, {170, 236}, {200, 226});
        flag.lineTo({200, 272});
        flag.cubicTo({170, 282}, {150, 260}, {121, 270});
        flag.closeSubpath();
        QLinearGradient g(121, 0, 200, 0);
        g.setColorAt(0, QColor(180, 180, 180));
        g.setColorAt(0.5, QColor(120, 120, 120));
        g.setColorAt(1, QColor(170, 170, 170));
        p.setBrush(g);
        p.drawPath(flag);
        // The emblem: the hero's trusty pointer.
        p.setBrush(QColor(50, 50, 50));
        p.drawPath(poly(
            {{152, 234}, {152, 258}, {158, 252}, {163, 263}, {167, 261}, {162, 250}, {170, 250}}));
    }
    // The cheering crowd, three rows, nearer rows darker and bigger.
    struct RowDef {
        double y, r, v;
        int count;
    };
    // Each row is y, head radius, grey and count, listed far to near, so nearer rows are painted
    // over farther ones.
    const RowDef rowsDef[] = {{330, 7, 92, 40}, {356, 9.5, 62, 30}, {392, 13, 30, 22}};
    for (const RowDef& rd : rowsDef) {
        const QColor col(int(rd.v), int(rd.v), int(rd.v));
        p.setBrush(col);
        for (int i = 0; i < rd.count; ++i) {
            // Each figure keeps to its own slot of PW / count. With 40 figures a slot is 15 units,
            // and x lands 10% to 90% into it, so figures never swap order.
            const double x = (i + rng.range(0.1, 0.9)) * PW / rd.count;
            const double y = rd.y + rng.range(-4, 4);
            const double r = rd.r * rng.range(0.9, 1.1);
            p.drawPath(ellipse({x, y}, r * 0.8, r));
            QPainterPath body;
            // Bodies run PH tall, past the photo's bottom edge, so every body reaches the frame.
            body.addRoundedRect(QRectF(x - r * 1.6, y + r * 0.7, r * 3.2, PH), r * 0.9, r * 0.9);
            p.drawPath(body);
            // One figure in 45% raises a fist, one in 12% holds a pole, and one in 20% wears a
            // pointed hat. These draws come in a fixed order, so reordering them reshuffles the
            // whole crowd.
            if (rng.chance(0.45)) {
                const double side = rng.chance(0.5) ? -1 : 1;
                const QPointF sh(x + side * r * 1.2, y + r * 1.2);
                const QPointF fist(x + side * r * rng.range(1.2, 2.2), y - r * rng.range(1.6, 2.6));
                p.drawPath(thickLine(sh, fist, r * 0.7));
                p.drawPath(ellipse(fist, r * 0.45, r * 0.45));
            }
            if (rng.chance(0.12)) {
                const double sx = x + rng.range(-r, r);
                p.drawPath(thickLine({sx, y + r * 2}, {sx + rng.range(-8, 8), y - r * 6}, 1.8));
            }
            if (rng.chance(0.2))
                p.drawPath(poly({{x - r, y - r * 0.5}, {x + r, y - r * 0.5}, {x, y - r * 2.0}}));
        }
    }
    // The painter must finish before the pixel passes below touch the buffer.
    p.end();

    // Blur, grain and vignette work on the grey picture, and sepiaTone then maps the result, so
    // grain and vignette take the sepia tint. Dust comes after toning, so its specks keep their
    // own colours.
    blur(ph, scale, 1);
    grain(ph, 6003, 9);
    vignette(ph, 0.55, 2.2);
    sepiaTone(ph);
    dust(ph, scale, 6004, 70, 3, true);

    QImage img = newImage(W * scale, H * scale, QColor(236, 230, 214));
    Noise paper(6005);
    forEachPoint(img, scale, [&](double x, double y, Rgb& c) {
        // e is the distance to the mount's nearest edge. The edge darkens by 18 at e = 0, about
        // 6.6 at e = 6, and loses extra blue for a yellowed rim.
        const double e = std::min(std::min(x, W - 1 - x), std::min(y, H - 1 - y));
        c = c + 5 * paper.fbm(x * 0.05, y * 0.05, 3) - 18 * std::exp(-e / 6.0);
        c.b -= 10 * std::exp(-e / 10.0);
    });
    QPainter q(&img);
    // q is not scaled, so the offset is given in pixels.
    q.drawImage(mx * scale, mt * scale, ph);
    q.end();
    return img;
}

QImage makePortrait(int scale)
{
    const int W = 446, H = 599;
    QImage img = newImage(W * scale, H * scale);
    Noise n(7001);
    forEachPoint(img, scale, [&](double x, double y, Rgb& c) {
        // The sky brightens from 118 at the top towards 196 at y 480, with cloud noise added and
        // subtracted.
        double v = mix(118, 196, clamp01(y / 480.0));
        v += 34 * smoothstep(-0.1, 0.5, n.fbm(x * 0.006, y * 0.01, 5));
        v -= 22 * smoothstep(0.1, 0.55, n.fbm(x * 0.011 + 9, y * 0.016, 4));
        // Bright break in the clouds behind the statue's head.
        v += 40 * std::exp(-std::hypot(x - 250.0, (y - 150) * 1.3) / 110.0);
        // Tree line far below.
        const double tree = 500 + 18 * n.fbm(x * 0.03, 1, 4) + 8 * std::fabs(n.at(x * 0.12, 4));
        // Below the wavy tree line near y 500, the sky is replaced by dark ground.
        if (y > tree) v = 58 + 14 * n.fbm(x * 0.08, y * 0.08, 3);
        c = Rgb(v, v, v);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);

    // Shades a shape as a rounded solid lit from the upper left.
    auto solid = [&](const QPainterPath& s, double lightV, double darkV) {
        const QRectF r = s.boundingRect();
        QLinearGradient g(r.left(), r.top(), r.right(), r.top() + r.width() * 0.3);
        g.setColorAt(0.0, QColor::fromRgbF(lightV * 0.85, lightV * 0.85, lightV * 0.85));
        g.setColorAt(0.3, QColor::fromRgbF(lightV, lightV, lightV));
        g.setColorAt(1.0, QColor::fromRgbF(darkV, darkV, darkV));
        p.setBrush(g);
        p.drawPath(s);
        QPen edge(QColor(0, 0, 0, 90), 1.2);
        p.setPen(edge);
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
        p.setPen(Qt::NoPen);
    };

    // Pedestal: cornice, die with plaque, plinth running out of frame.
    solid(poly({{128, 452}, {318, 452}, {318, 599}, {128, 599}}), 0.78, 0.3);
    solid(poly({{110, 430}, {336, 430}, {330, 452}, {116, 452}}), 0.85, 0.35);
    solid(poly({{104, 580}, {342, 580}, {342, 599}, {104, 599}}), 0.7, 0.28);
    {
        QPainterPath plaque;
        // The plaque spans 158 to 288, centred on the statue's axis at x 223.
        plaque.addRoundedRect(QRectF(158, 478, 130, 72), 4, 4);
        QLinearGradient pg(158, 478, 288, 550);
        pg.setColorAt(0, QColor(96, 96, 96));
        pg.setColorAt(1, QColor(44, 44, 44));
        p.setBrush(pg);
        p.drawPath(plaque);
        p.setPen(QPen(QColor(200, 200, 200), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(plaque.translated(0.8, 0.8));
        p.setPen(Qt::NoPen);
        const QFont f1 = font("DejaVu Serif", 15, true);
        const QFont f2 = font("DejaVu Serif", 12, true);
        for (auto [txt, f, y] :
             {std::tuple<QString, QFont, double>{"OUR HERO", f1, 500}, {"LEVEL 200", f2, 524}}) {
            QPainterPath t = centredText(txt, f, 223, y);
            // Raised bronze letters, polished bright by visitors' hands.
            p.fillPath(t.translated(0.9, 1.0), QColor(20, 20, 20));
            p.fillPath(t, QColor(226, 226, 226));
        }
    }
    // The statue.
    const double cx = 223;
    // The cape is painted before the body so only its edges show around the figure.
    QPainterPath cape({cx - 40, 206});
    cape.cubicTo({cx - 70, 280}, {cx - 86, 360}, {cx - 80, 426});
    cape.lineTo({cx + 84, 426});
    cape.cubicTo({cx + 92, 360}, {cx + 72, 280}, {cx + 40, 206});
    cape.closeSubpath();
    solid(cape, 0.55, 0.16);
    // Folds in the cape.
    for (double fx : {-56.0, -34.0, 30.0, 56.0}) {
        QLinearGradient g(cx + fx - 6, 0, cx + fx + 6, 0);
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(0.5, QColor(0, 0, 0, 70));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.save();
        p.setClipPath(cape);
        p.setBrush(g);
        p.drawRect(QRectF(cx + fx - 6, 300, 12, 130));
        p.restore();
    }
    solid(poly({{cx - 30, 330}, {cx - 12, 330}, {cx - 14, 418}, {cx - 34, 418}}), 0.7, 0.25);
    solid(poly({{cx + 12, 330}, {cx + 30, 330}, {cx + 34, 418}, {cx + 14, 418}}), 0.7, 0.25);
    solid(poly({{cx - 38, 418}, {cx - 10, 418}, {cx - 10, 430}, {cx - 42, 430}}), 0.6, 0.25);
    solid(poly({{cx + 10, 418}, {cx + 38, 418}, {cx + 42, 430}, {cx + 10, 430}}), 0.6, 0.25);
    solid(poly({{cx - 38, 282}, {cx + 38, 282}, {cx + 44, 340}, {cx - 44, 340}}), 0.75, 0.25);
    QPainterPath torso({cx - 40, 210});
    torso.lineTo({cx + 40, 210});
    torso.cubicTo({cx + 44, 240}, {cx + 34, 270}, {cx + 30, 290});
    torso.lineTo({cx - 30, 290});
    torso.cubicTo({cx - 34, 270}, {cx - 44, 240}, {cx - 40, 210});
    solid(torso, 0.9, 0.28);
    // The left shoulder is brighter than the right, matching the light from the upper left.
    solid(ellipse({cx - 42, 216}, 20, 15), 0.92, 0.3);
    solid(ellipse({cx + 42, 216}, 20, 15), 0.8, 0.25);
    // Sword planted point-down, both hands on the pommel.
    solid(poly({{cx - 5, 306}, {cx + 5, 306}, {cx + 4, 410}, {cx, 420}, {cx - 4, 410}}), 0.95,
          0.45);
    solid(poly({{cx - 26, 298}, {cx + 26, 298}, {cx + 26, 306}, {cx - 26, 306}}), 0.85, 0.3);
    solid(poly({{cx - 4, 278}, {cx + 4, 278}, {cx + 4, 298}, {cx - 4, 298}}), 0.7, 0.3);
    solid(thickLine({cx - 50, 224}, {cx - 14, 276}, 17), 0.85, 0.3);
    solid(thickLine({cx + 50, 224}, {cx + 14, 276}, 17), 0.7, 0.22);
    // The hands meet at (cx, 276), where both arms end, just above the grip at 278.
    solid(ellipse({cx, 276}, 15, 10), 0.9, 0.35);
    // Head and helmet with a crest.
    solid(ellipse({cx, 180}, 20, 24), 0.85, 0.28);
    QPainterPath helm({cx - 23, 180});
    helm.cubicTo({cx - 24, 146}, {cx + 24, 146}, {cx + 23, 180});
    helm.lineTo({cx + 20, 184});
    helm.lineTo({cx - 20, 184});
    helm.closeSubpath();
    solid(helm, 0.95, 0.3);
    // A narrow nose guard drawn over the face below the helmet's rim.
    solid(poly({{cx - 3, 178}, {cx + 3, 178}, {cx + 2, 198}, {cx - 2, 198}}), 0.7, 0.3);
    // Horse-hair crest running front to back over the helmet, trailing behind.
    QPainterPath crest({cx - 22, 166});
    crest.cubicTo({cx - 24, 128}, {cx + 20, 116}, {cx + 40, 140});
    crest.cubicTo({cx + 52, 156}, {cx + 54, 180}, {cx + 50, 204});
    crest.cubicTo({cx + 42, 184}, {cx + 36, 160}, {cx + 22, 150});
    crest.cubicTo({cx + 6, 140}, {cx - 12, 146}, {cx - 14, 166});
    crest.closeSubpath();
    solid(crest, 0.75, 0.2);
    p.save();
    p.setClipPath(crest);
    p.setPen(QPen(QColor(0, 0, 0, 70), 0.8));
    // Fourteen strands with t0 from 0 to 13/14. Each moves its start and end a little, so the
    // strands fan across the crest, and the clip trims them to its outline.
    for (int i = 0; i < 14; ++i) {
        // Hair strands following the crest's sweep.
        const double t0 = i / 14.0;
        QPainterPath strand({cx - 20 + t0 * 10, 166 - t0 * 20});
        strand.cubicTo({cx - 20 + t0 * 8, 130 + t0 * 6}, {cx + 18, 122 + t0 * 12},
                       {cx + 48 - t0 * 6, 200 - t0 * 30});
        p.drawPath(strand);
    }
    p.restore();
    p.setPen(Qt::NoPen);
    // A pigeon has claimed the helmet.
    {
        // Body, head, beak and tail united into one shape, then shaded once as a solid.
        const QPainterPath bird =
            unite({ellipse({cx - 12, 130}, 9, 6), ellipse({cx - 22, 123}, 4.5, 4.5),
                   poly({{cx - 26, 123}, {cx - 31, 125}, {cx - 26, 126}}),
                   poly({{cx - 4, 128}, {cx + 8, 124}, {cx - 2, 134}})});
        solid(bird, 0.55, 0.2);
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QPointF(cx - 23, 122), 1.1, 1.1);
    }
    // Painting has to end before the pixel passes read and write the image.
    p.end();

    // Weathered stone texture over everything, strongest in the light.
    Noise t(7002);
    forEachPoint(img, scale, [&](double x, double y, Rgb& c) {
        // The factor is multiplicative, so the same noise shifts bright stone more than dark.
        c = c * (1.0 + 0.06 * t.fbm(x * 0.15, y * 0.15, 3));
    });
    blur(img, scale, 1);
    grain(img, 7003, 7);
    vignette(img, 0.6, 2.2);
    // Grey is recomputed from luminance and pushed through an S-curve. The 18 + 225 range keeps
    // blacks no lower than about 18 and whites no higher than 243, and any remaining colour is
    // dropped.
    forEachPixel(img, [&](int, int, Rgb& c) {
        // A touch of contrast, then a lifted black point like real paper.
        const double v = (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) / 255.0;
        const double s = 18 + 225 * smoothstep(-0.05, 1.05, v);
        c = Rgb(s, s, s);
    });
    // Dust comes after the tone curve, so its specks keep their own warm and cool colours on the
    // grey print.
    dust(img, scale, 7004, 60, 2, true);
    return img;
}

} // namespace art
