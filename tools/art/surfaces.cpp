// Large textured backgrounds: the stone wall, the menu bar, the plank board
// and the framed metal panel.
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

struct Block {
    // Horizontal extent [x0, x1) of one stone within its row, a brightness offset added to the
    // base grey, and a tint that warms red and cools blue by opposite amounts.
    double x0, x1, tone, tint;
    double split; // >0: the block is two stacked stones, split at this fraction
    // Brightness offset used instead of tone for the lower stone when split is positive.
    double tone2;
};
// One course of stones spanning [y0, y1); blocks are ordered left to right and abut, since each x0
// is the previous block's x1.
struct Row {
    double y0, y1;
    std::vector<Block> blocks;
};

// A crack that wanders across a stone: dark line with a lit lower lip.
void drawCrack(QPainter& p, Rng& rng, QPointF start, double len, double dir)
{
    // The path advances in fixed 4-unit steps, so a crack of length len has about len/4 segments,
    // each turned by a random amount of up to half a radian from the last.
    QPainterPath path(start);
    QPointF pt = start;
    for (double s = 0; s < len; s += 4) {
        dir += rng.range(-0.5, 0.5);
        pt += QPointF(std::cos(dir) * 4, std::sin(dir) * 4);
        path.lineTo(pt);
    }
    p.setBrush(Qt::NoBrush);
    // The faint light copy is drawn first, shifted down and right, so the dark line painted over
    // it leaves only a lit lip on its lower side.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
    p.drawPath(path.translated(0.8, 0.9));
    p.setPen(QPen(QColor(20, 20, 20, 170), 1.1));
    p.drawPath(path);
}

} // namespace

QImage makeWall(int scale)
{
    const int W = 640, H = 480;
    QImage img = newImage(W * scale, H * scale);
    Rng rng(1001);
    Noise n(1002), chipN(1003), warp(1004);

    std::vector<Row> rows;
    // Rows start above the image top and are added until they pass H + 4, so the first and last
    // courses are cut off by the image border instead of lining up with it.
    double y = -rng.range(10, 30);
    while (y < H + 4) {
        Row r;
        r.y0 = y;
        r.y1 = y + rng.range(40, 90);
        // Each row starts at a random point left of the image, so the vertical joints of
        // neighbouring rows do not line up.
        double x = -rng.range(0, 90);
        while (x < W + 4) {
            const double hgt = r.y1 - r.y0;
            // Widths scale with the row height: a 70-unit row gets stones between 63 and 175 wide.
            double bw = rng.range(hgt * 0.9, hgt * 2.5);
            // Only rows taller than 60 can hold stacked stones, chosen with chance 0.3; split is
            // -1 otherwise, and the split height falls between 38% and 62% of the row.
            const double split = (hgt > 60 && rng.chance(0.3)) ? rng.range(0.38, 0.62) : -1;
            r.blocks.push_back({x, x + (split > 0 ? bw * 0.7 : bw), rng.range(-16, 16),
                                rng.range(-3, 3), split, rng.range(-16, 16)});
            // A split block is narrowed to 70% of the drawn width, and x advances by the same
            // amount, so the next block still starts exactly at this block's x1.
            if (split > 0) bw *= 0.7;
            x += bw;
        }
        rows.push_back(r);
        y = r.y1;
    }

    forEachPoint(img, scale, [&](double x, double y, Rgb& c) {
        // Warp the lookup so block edges are not ruler-straight.
        const double jx = x + 3.5 * warp.fbm(x * 0.035, y * 0.035, 3);
        // The two warp lookups use an offset of 40 so that x and y are displaced by different
        // noise instead of along the same diagonal.
        const double jy = y + 3.5 * warp.fbm(x * 0.035 + 40, y * 0.035, 3);
        // Rows are tested top to bottom, and the first with jy above its bottom edge wins; a point
        // below every row falls back to the last row.
        const Row* row = &rows.back();
        for (const Row& r : rows)
            if (jy < r.y1) {
                row = &r;
                break;
            }
        // Blocks are searched the same way, defaulting to the row's last block, while bi counts
        // the blocks passed over.
        const Block* b = &row->blocks.back();
        int bi = 0;
        for (const Block& bb : row->blocks) {
            if (jx < bb.x1) {
                b = &bb;
                break;
            }
            ++bi;
        }
        double y0 = row->y0, y1 = row->y1, tone = b->tone;
        if (b->split > 0) {
            // The split line is wobbled by up to a few units of noise along x; above it the
            // block's own bounds shrink to the upper stone, and below it the lower stone takes
            // tone2.
            const double sy = mix(y0, y1, b->split) + 3 * warp.at(jx * 0.05, 7);
            if (jy < sy)
                y1 = sy;
            else {
                y0 = sy;
                tone = b->tone2;
            }
        }
        // Distances from the warped point to the four edges of its stone; their minimum d decides
        // between mortar, chipped rim and stone face.
        const double dt = jy - y0, db = y1 - jy, dl = jx - b->x0, dr = b->x1 - jx;
        const double d = std::min(std::min(dt, db), std::min(dl, dr));
        const double mortar = 2.6;
        const double chip = std::max(0.0, chipN.fbm(x * 0.08, y * 0.08, 3) - 0.22) * 26;
        const double fine = n.at(x * 0.6, y * 0.6);
        if (d < mortar) {
            // Recessed mortar, darker where the stone above overhangs it.
            double m = 46 + 9 * n.fbm(x * 0.25, y * 0.25, 2) + 4 * fine - 8 * (dt < db ? 1 : 0);
            c = Rgb(m, m * 0.98, m * 0.94);
            return;
        }
        // The per-stone offset shifts the large-scale noise so that neighbouring stones do not
        // show a continuous pattern.
        const double seed = (bi * 37.1 + row->y0 * 0.71);
        double v = 96 + tone + 13 * n.fbm(x * 0.018 + seed, y * 0.018, 5) +
                   5 * n.fbm(x * 0.12, y * 0.12, 2) + 4 * fine;
        // Gentle doming of each stone: lit from top-left.
        const double fy = (jy - y0) / (y1 - y0);
        const double fx = (jx - b->x0) / (b->x1 - b->x0);
        // fy and fx run from 0 at the top and left edges to 1 at the bottom and right, so the top
        // of a stone gains 5 levels and the bottom loses 5, while left to right shifts by only 4
        // in total.
        v += 10 * (0.5 - fy) + 4 * (0.5 - fx);
        // e is how far the point lies inside the stone face, measured from the mortar edge.
        const double e = d - mortar;
        // Small pits in the stone face.
        if (n.at(x * 0.7 + 3.3, y * 0.7 + 1.1) > 0.6) v *= 0.82;
        // chip is 0 wherever chipN's fbm is at or below 0.22, so chipped rims appear only in
        // patches, and their width grows with the noise.
        if (e < chip) {
            // Chipped edge: a rough, shadowed break in the stone.
            v = v * 0.8 + 14 * n.fbm(x * 0.3 + 9, y * 0.3, 2) - 6 * smoothstep(chip * 0.5, 0, e);
        } else {
            const double k = 3.2;
            // Edge lighting decays from the chip boundary with a 3.2-unit scale: the top and left
            // edges brighten by up to 30 and 12, and the bottom and right darken by up to 32 and
            // 16.
            v += 30 * std::exp(-(dt - mortar - chip) / k) +
                 12 * std::exp(-(dl - mortar - chip) / k) -
                 32 * std::exp(-(db - mortar - chip) / k) -
                 16 * std::exp(-(dr - mortar - chip) / k);
        }
        c = Rgb(v + b->tint, v, v - b->tint * 1.4 - 2);
    });

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling the painter makes the strokes use the same 640×480 units that the W and H checks in
    // the pixel pass use.
    p.scale(scale, scale);
    for (int i = 0; i < 9; ++i) {
        const Row& r = rows[rng.irange(0, int(rows.size()) - 1)];
        const Block& b = r.blocks[rng.irange(0, int(r.blocks.size()) - 1)];
        // Each crack starts 4 units below its row's top, inside the block with an 8-unit margin on
        // either side, and heads roughly straight down (pi/2 plus or minus 0.4) for up to 80% of
        // the row height.
        QPointF s(rng.range(b.x0 + 8, b.x1 - 8), r.y0 + 4);
        drawCrack(p, rng, s, rng.range(12, (r.y1 - r.y0) * 0.8), M_PI / 2 + rng.range(-0.4, 0.4));
    }
    p.end();
    vignette(img, 0.62, 2.2);
    return img;
}

QImage makeMenu(int scale)
{
    const int W = 640, H = 40;
    QImage img = newImage(W * scale, H * scale);
    Noise n(2001);
    forEachPoint(img, scale, [&](double x, double y, Rgb& c) {
        // Dark green-grey marble with pale veins.
        const double w = n.fbm(x * 0.01, y * 0.05, 4);
        const double vein = std::pow(n.ridged(x * 0.008 + w * 1.5, y * 0.035 + w, 4), 10);
        c = Rgb(50, 57, 55) + 9 * n.fbm(x * 0.03 + 5, y * 0.12, 4);
        c = mix(c, Rgb(168, 176, 166), vein * 0.55);
        // Rounded, polished profile: gloss high up, falling into shade below.
        const double yy = (y - 19.5) / 20.0;
        // With yy running from about -1 at the top to 1 at the bottom, the factor goes from about
        // 1.53 down to 0.47, giving the rounded profile its light top and dark bottom.
        c = c * (1.0 - 0.35 * yy * std::fabs(yy) - 0.18 * yy);
        // A narrow gaussian gloss band centred on y = 8 adds up to 46 levels.
        c = c + 46 * std::exp(-std::pow((y - 8.0) / 3.2, 2));
        // Crisp edges, top and bottom.
        const int row = cell(y);
        // The edge bevel is applied per logical row: row 0 is halved, row 1 is brightened by 40,
        // and the last two rows are darkened to 0.6 and 0.3.
        if (row == 0) c = c * 0.5;
        if (row == 1) c = c + 40;
        if (row == H - 2) c = c * 0.6;
        if (row == H - 1) c = c * 0.3;
    });

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Brass knobs capping each end of the bar.
    for (double cx : {20.0, 619.0}) {
        const QPointF c(cx, 19.5);
        // The drop shadow is centred 2 units down and right; it stays solid out to 75% of its
        // 19-unit radius and then fades, so it shows past the 17-unit knob only at the lower
        // right.
        QRadialGradient sh(c + QPointF(2, 2), 19);
        sh.setColorAt(0.75, QColor(0, 0, 0, 160));
        sh.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sh);
        p.drawEllipse(c + QPointF(2, 2), 19, 19);
        // The focal point is offset up and left, so the brightest colour sits at the top-left of
        // the knob; the specular spot drawn below reuses the same point.
        QRadialGradient g(c, 17, c + QPointF(-6, -7));
        g.setColorAt(0.0, QColor(255, 244, 200));
        g.setColorAt(0.35, QColor(214, 164, 80));
        g.setColorAt(0.8, QColor(120, 76, 28));
        g.setColorAt(1.0, QColor(60, 36, 12));
        p.setBrush(g);
        p.drawEllipse(c, 17, 17);
        // A turned ring on the knob face.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(70, 42, 14, 180), 1.2));
        p.drawEllipse(c, 10, 10);
        p.setPen(QPen(QColor(255, 230, 170, 110), 1.0));
        // The dark ring is repeated in a light colour shifted 0.8 down and right, which makes the
        // ring read as a cut groove.
        p.drawEllipse(c + QPointF(0.8, 0.8), 10, 10);
        p.setPen(Qt::NoPen);
        QRadialGradient s(c + QPointF(-6, -7), 6);
        s.setColorAt(0, QColor(255, 255, 240, 230));
        s.setColorAt(1, QColor(255, 255, 240, 0));
        p.setBrush(s);
        p.drawEllipse(c + QPointF(-6, -7), 6, 6);
    }
    // Small studs between the words.
    for (double sx : {188.5, 312.5, 436.5})
        drawRivet(p, QPointF(sx, 19.5), 3.2, QColor(255, 236, 190), QColor(190, 136, 70),
                  QColor(86, 52, 22));

    const QFont f = font("DejaVu Serif", 21, true);
    const QStringList words{"load", "save", "help", "quit"};
    const double centres[] = {128.5, 248.5, 376.5, 496.5};
    // One shared baseline: centre the combined ink of all four words.
    QRectF all;
    for (const QString& wd : words) {
        QPainterPath t;
        t.addText(0, 0, f, wd);
        // The ink boxes of all the words are merged, so that words with descenders do not shift
        // the shared baseline vertically; each word is still centred on its own in x.
        all = all.united(t.boundingRect());
    }
    // The text is laid out with its baseline at 0, so subtracting the merged box centre from 19.5
    // puts the middle of all the ink on the bar's middle line.
    const double baseline = 19.5 - all.center().y();
    for (int i = 0; i < 4; ++i) {
        QPainterPath t;
        t.addText(0, 0, f, words[i]);
        t.translate(centres[i] - t.boundingRect().center().x(), baseline);
        p.setPen(Qt::NoPen);
        // Two dark copies at different offsets and alphas form a soft shadow, and the
        // gradient-filled text is painted last over both.
        p.fillPath(t.translated(1.5, 2.0), QColor(0, 0, 0, 170));
        p.fillPath(t.translated(1.0, 1.0), QColor(0, 0, 0, 200));
        // The gradient runs from 15 units above the baseline to 3 below it, light at the top and
        // dark at the bottom.
        QLinearGradient g(0, baseline - 15, 0, baseline + 3);
        g.setColorAt(0.0, QColor(255, 244, 196));
        g.setColorAt(0.55, QColor(238, 196, 110));
        g.setColorAt(1.0, QColor(190, 132, 50));
        p.fillPath(t, g);
    }
    p.end();
    return img;
}

QImage makeBoard(int scale)
{
    const int W = 640, H = 274;
    QImage img = newImage(W * scale, H * scale, QColor(18, 11, 7));
    Noise n(3001), fib(3002);
    struct Plank {
        int y0, y1;
        double seam;
        double tone;
    };
    // Each plank is given as rows [y0, y1), a butt-joint x position or -1 for none, and a
    // brightness factor; the five-row gaps between planks lie in no plank, so the pixel pass
    // leaves c unchanged there.
    const Plank planks[] = {{0, 88, 586, 1.0}, {93, 181, -1, 0.93}, {186, 274, 84, 1.04}};
    struct Knot {
        double x, y, r;
    };
    // Knot positions are listed per plank, indexed the same way as planks, with y measured from
    // the plank's own top.
    const std::vector<Knot> knots[] = {
        {{150, 52, 7}, {540, 30, 5}}, {{360, 40, 8}, {80, 70, 4}}, {{470, 58, 6}}};
    forEachPoint(img, scale, [&](double x, double y, Rgb& c) {
        for (int pi = 0; pi < 3; ++pi) {
            const Plank& pk = planks[pi];
            if (cell(y) < pk.y0 || cell(y) >= pk.y1) continue;
            const double v = y - pk.y0, hp = pk.y1 - pk.y0;
            // Separate planks after a butt joint get their own grain.
            const bool second = pk.seam > 0 && x > pk.seam;
            // The offset selects a different region of the grain noise for each plank and for the
            // piece beyond a seam, so their grain does not continue across.
            const double off = pi * 50 + (second ? 23 : 0);
            // s is a distorted across-grain coordinate; lines of equal s are the growth rings.
            double s = v + 16 * n.fbm(x * 0.0035 + off, v * 0.012 + off, 3);
            double knotDark = 0;
            for (const Knot& k : knots[pi]) {
                // The influence region is an ellipse stretched 2.6 times along the grain; above
                // the knot s is pushed down, and below it up, so rings bend around the knot.
                const double dx = (x - k.x) / (k.r * 2.6), dy = (v - k.y) / k.r;
                const double dd = dx * dx + dy * dy;
                s += (v < k.y ? -1 : 1) * k.r * 1.6 * std::exp(-dd * 0.6);
                // Dividing the x term by 1.8 widens the dark core horizontally; it is fully dark
                // inside 0.55 r and fades out by 1.05 r.
                const double core = std::sqrt((x - k.x) * (x - k.x) / 1.8 + (v - k.y) * (v - k.y));
                knotDark = std::max(knotDark, 1.0 - smoothstep(k.r * 0.55, k.r * 1.05, core));
            }
            const double ring =
                std::fmod(std::fabs(s * 0.16 + 0.4 * n.fbm(x * 0.01, v * 0.05, 2)), 1.0);
            // Raising ring to the fourth power keeps most of each band light and darkens only its
            // end, by up to 30%.
            const double late = std::pow(ring, 4);
            Rgb base = Rgb(118, 74, 42) * pk.tone;
            c = base * (1.0 - 0.3 * late) + 9 * fib.fbm(x * 0.02, v * 0.8 + off, 3) +
                4 * fib.at(x * 0.5, y * 0.9);
            c = mix(c, Rgb(44, 24, 12), knotDark * 0.85);
            // Each plank is slightly rounded at its long edges.
            c = c * (1.0 + 0.22 * std::exp(-v / 2.5) - 0.4 * std::exp(-(hp - 1 - v) / 3.0));
            // A parabola across the plank height darkens both long edges by up to 8% compared with
            // the middle.
            c = c * (1.0 - 0.08 * std::pow((v / hp - 0.5) * 2, 2));
            if (pk.seam > 0) {
                const double ds = cell(x) - pk.seam;
                // Columns within one unit of the seam are solid dark; the three units to the right
                // are lit and the three to the left are shaded, both fading linearly, so ds = 2
                // gives 1 + 0.25 × 2/3, about 1.17.
                if (std::fabs(ds) < 1.0)
                    c = Rgb(20, 12, 7);
                else if (ds >= 1 && ds < 4)
                    c = c * (1.0 + 0.25 * (1 - (ds - 1) / 3));
                else if (ds <= -1 && ds > -4)
                    c = c * (1.0 - 0.3 * (1 - (-ds - 1) / 3));
            }
        }
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Nails either side of each butt joint.
    for (const Plank& pk : planks) {
        // Planks without a joint have seam -1 and get no nails; the others get four, 10 units
        // either side of the seam at a quarter and three quarters of the plank height.
        if (pk.seam < 0) continue;
        for (double dx : {-10.0, 10.0})
            for (double fy : {0.25, 0.75})
                drawRivet(p, QPointF(pk.seam + dx, pk.y0 + (pk.y1 - pk.y0) * fy), 2.4,
                          QColor(200, 200, 190), QColor(95, 92, 86), QColor(35, 33, 30));
    }
    // The corner rivets sit 16 units in from each edge, and 623 and 257 are the far edges minus
    // 16.
    for (QPointF c : {QPointF(16, 16), QPointF(623, 16), QPointF(16, 257), QPointF(623, 257)})
        drawRivet(p, c, 6.5, QColor(255, 236, 190), QColor(176, 124, 62), QColor(74, 44, 18));
    p.end();
    vignette(img, 0.38, 2.5);
    return img;
}

namespace {

// One S-shaped scroll along local x from 0 to len, spirals of radius r.
QPainterPath sScroll(double len, double r)
{
    QPainterPath path;
    const double turns = 1.6;
    const QPointF c1(r, 0), c2(len - r, 0);
    const int steps = 60;
    // Left spiral, traversed from its eye outwards to the top.
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // The angle winds 1.6 turns and ends at -pi/2 as t reaches 1, while the radius grows from
        // 0.18 r to r, so the spiral ends at the top of its circle, (r, -r).
        const double th = -M_PI / 2 - (1 - t) * turns * 2 * M_PI;
        const double rr = r * (0.18 + 0.82 * t);
        const QPointF pt = c1 + QPointF(std::cos(th) * rr, std::sin(th) * rr);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    const double L = (c2.x() - c1.x()) * 0.45;
    // The curve leaves the left spiral's top, crosses to the bottom of the right spiral at (len -
    // r, r), and has its control points 45% of the centre distance in, giving the S its middle.
    path.cubicTo(QPointF(c1.x() + L, -r), QPointF(c2.x() - L, r), QPointF(c2.x(), r));
    // Right spiral, from the bottom inwards.
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        // Starting at pi/2 puts the first point at the curve's end, (c2.x, r); the angle then
        // winds 1.6 turns the same way round, and the radius shrinks back to 0.18 r.
        const double th = M_PI / 2 - t * turns * 2 * M_PI;
        const double rr = r * (1.0 - 0.82 * t);
        path.lineTo(c2 + QPointF(std::cos(th) * rr, std::sin(th) * rr));
    }
    return path;
}

// Raised cast-metal stroke: shadow, body, then a thin highlight.
void embossStroke(QPainter& p, const QPainterPath& path, double width)
{
    p.setBrush(Qt::NoBrush);
    // The layers must be drawn in this order, since each paints over the last: a wide soft shadow
    // down and right, the bronze body, a darker half-width line shifted down and right, then a
    // light narrow line shifted up and left.
    p.setPen(QPen(QColor(10, 12, 8, 170), width + 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(1.3, 1.6));
    p.setPen(QPen(QColor(150, 118, 62), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(
        QPen(QColor(92, 66, 30, 200), width * 0.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0.5, 0.6));
    p.setPen(
        QPen(QColor(250, 224, 160, 190), width * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(-0.5, -0.6));
}

} // namespace

QImage makePanel(int scale)
{
    const int W = 600, H = 300;
    const int band = 34;
    QImage img = newImage(W * scale, H * scale);
    Noise n(4001), pat(4002);
    forEachPoint(img, scale, [&](double x, double y, Rgb& c) {
        // How far into the calm middle we are (1 = centre of the text area).
        const double mx = std::min(x - 48.0, 553.0 - x), my = std::min(y - 40.0, 161.0 - y);
        // my is weighted by 1.5 because the text area is much wider than it is tall.
        const double calm = smoothstep(-30, 20, std::min(mx, my * 1.5));
        const double busy = 1.0 - 0.6 * calm;
        c = Rgb(176, 188, 172) + 6 * n.fbm(x * 0.02, y * 0.02, 4) + 3 * n.at(x * 0.5, y * 0.5);
        const double pt = pat.fbm(x * 0.011, y * 0.011, 5);
        c = mix(c, Rgb(112, 146, 128), smoothstep(0.0, 0.55, pt) * 0.55 * busy);
        c = mix(c, Rgb(96, 100, 86),
                smoothstep(0.25, 0.6, pat.fbm(x * 0.03 + 70, y * 0.03, 4)) * 0.4 * busy);
        // Hammered surface: soft dents catch the light unevenly.
        c = c + 5 * n.fbm(x * 0.09 + 3, y * 0.09, 2) + 3 * n.at(x * 1.3, y * 1.3);
        // Rust blooms where the edges trap water, with streaks running down.
        const double rustMask =
            std::exp(-std::max(0.0, std::min(std::min(x - band, W - 1 - band - x),
                                             std::min(y - band, H - 1 - band - y)) -
                                        4.0) /
                     26.0);
        // Noise stretched strongly along y gives vertical streaks, fading away below y = 40.
        const double streak = 0.5 * smoothstep(0.2, 0.7, n.fbm(x * 0.25, y * 0.012 + 40, 3)) *
                              std::exp(-std::max(0.0, y - 40.0) / 60.0);
        const double rust = smoothstep(0.15, 0.5, pat.fbm(x * 0.05 + 20, y * 0.05 + 20, 5)) *
                            (rustMask + streak) * busy;
        c = mix(c, Rgb(132, 78, 40) + 18 * n.at(x * 0.8 + 5, y * 0.8), clamp01(rust) * 0.75);
        // Grime gathers towards the frame.
        const double e =
            std::min(std::min(x - band, W - 1 - band - x), std::min(y - band, H - 1 - band - y));
        // Inside the frame e is negative and clamps to 0, so the full 22% darkening applies there
        // before the frame colour replaces the pixel.
        c = c * (1.0 - 0.22 * std::exp(-std::max(0.0, double(e)) / 22.0));
        const int xi = cell(x), yi = cell(y);
        // Frame pixels discard all the colour computed above and are repainted from scratch.
        if (xi < band || yi < band || xi >= W - band || yi >= H - band) {
            // The frame: dark cast iron with a bronze sheen.
            const int d = std::min(std::min(xi, W - 1 - xi), std::min(yi, H - 1 - yi));
            c = Rgb(66, 70, 58) + 8 * n.fbm(x * 0.06, y * 0.06, 4) + 4 * n.at(x * 0.7, y * 0.7);
            // d is the distance to the outer image edge; in the outer three pixels, the top and
            // left form a bevel whose outermost line is halved and the next two brightened by 1.7,
            // while elsewhere they are dimmed to 0.3 and 0.6.
            if (d < 3)
                c = c *
                    ((xi <= yi && xi < 3) || yi < 3 ? (d == 0 ? 0.5 : 1.7) : (d == 0 ? 0.3 : 0.6));
            // Right and bottom strips are darkened again, including where they meet the top or
            // left bevel at the corners.
            if (xi >= W - 3 || yi >= H - 3) c = c * (d == 0 ? 0.5 : 0.8);
        }
    });

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    Rng rng(4003);
    // Scratches and rust specks, sparse over the text area.
    auto inMiddle = [](QPointF q) {
        return q.x() > 40 && q.x() < 560 && q.y() > 34 && q.y() < 168;
    };
    for (int i = 0; i < 320; ++i) {
        QPointF a(rng.range(band, W - band), rng.range(band, H - band));
        // Points inside the text area are dropped with chance 0.7, so most of the 320 scratches
        // land near the frame.
        if (inMiddle(a) && rng.chance(0.7)) continue;
        // Most scratches run within 0.6 radians of horizontal; with chance 0.3 a scratch is turned
        // a quarter turn to run near vertical.
        const double ang = rng.range(-0.6, 0.6) + (rng.chance(0.3) ? M_PI / 2 : 0);
        const double len = rng.range(4, 36);
        QPointF b = a + QPointF(std::cos(ang) * len, std::sin(ang) * len);
        QPainterPath s(a);
        s.quadTo((a + b) / 2 + QPointF(rng.range(-3, 3), rng.range(-3, 3)), b);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 50, 40, 45), 0.9));
        p.drawPath(s.translated(0.6, 0.6));
        p.setPen(QPen(QColor(240, 250, 240, 70), 0.8));
        p.drawPath(s);
    }
    p.setPen(Qt::NoPen);
    // Tiny rust specks, thicker near the frame.
    for (int i = 0; i < 260; ++i) {
        QPointF a(rng.range(band, W - band), rng.range(band, H - band));
        // Specks skip the middle with chance 0.85, a stronger skip than the scratches use.
        if (inMiddle(a) && rng.chance(0.85)) continue;
        const double r = rng.range(0.4, 1.3);
        p.setBrush(
            QColor(96 + rng.irange(0, 40), 48 + rng.irange(0, 16), 20, rng.irange(120, 220)));
        p.drawEllipse(a, r, r * rng.range(0.6, 1.0));
    }
    // Shadow the frame casts onto the recessed panel (top and left).
    {
        QLinearGradient g(0, band, 0, band + 8);
        g.setColorAt(0, QColor(0, 0, 0, 120));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        // Only the top and left get the 8-unit fading shadow, which matches the light coming from
        // the top-left used elsewhere.
        p.fillRect(QRectF(band, band, W - 2 * band, 8), g);
        QLinearGradient g2(band, 0, band + 8, 0);
        g2.setColorAt(0, QColor(0, 0, 0, 110));
        g2.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(band, band, 8, H - 2 * band), g2);
    }
    // Inner and outer bronze mouldings.
    for (QRectF r : {QRectF(band - 3.5, band - 3.5, W - 2 * band + 7, H - 2 * band + 7),
                     QRectF(5.5, 5.5, W - 11, H - 11)}) {
        QPainterPath path;
        path.addRoundedRect(r, 4, 4);
        embossStroke(p, path, 3.0);
    }
    // Running S-scrolls along each side of the frame, alternating direction.
    auto runScrolls = [&](QTransform t, double length) {
        // Each side is split into the whole number of segments closest to 64 units: the top and
        // bottom span 520 and get 8 segments of 65, the sides span 220 and get 3 of about 73.3.
        const int count = std::max(1, int(std::round(length / 64.0)));
        const double seg = length / count;
        for (int i = 0; i < count; ++i) {
            // Each scroll is 6 units shorter than its segment and shifted 3 units in, leaving a
            // 6-unit gap between neighbours.
            QPainterPath s = sScroll(seg - 6, 7.0);
            QTransform m;
            // Odd segments are mirrored vertically, so successive scrolls curl in opposite
            // directions.
            if (i % 2) m.scale(1, -1);
            s = m.map(s);
            s.translate(i * seg + 3, 0);
            embossStroke(p, t.map(s), 2.2);
        }
    };
    // c0 = 18 is the centre line of the 34-unit frame band, plus one unit.
    const double c0 = band / 2.0 + 1.0;
    const double cornerGap = 40;
    runScrolls(QTransform::fromTranslate(cornerGap, c0), W - 2 * cornerGap);
    runScrolls(QTransform::fromTranslate(cornerGap, H - c0), W - 2 * cornerGap);
    // This matrix swaps x and y before translating, so the scroll's local x runs down the side and
    // its local y runs across the frame.
    runScrolls(QTransform(0, 1, 1, 0, c0, cornerGap), H - 2 * cornerGap);
    runScrolls(QTransform(0, 1, 1, 0, W - c0, cornerGap), H - 2 * cornerGap);
    // Corner bosses with a curl around each.
    for (QPointF c :
         {QPointF(c0, c0), QPointF(W - c0, c0), QPointF(c0, H - c0), QPointF(W - c0, H - c0)}) {
        QPainterPath ring;
        ring.addEllipse(c, 11, 11);
        embossStroke(p, ring, 2.0);
        // Each boss is an embossed ring of radius 11 around a 7-unit rivet, placed where the frame
        // centre lines cross.
        drawRivet(p, c, 7, QColor(255, 236, 190), QColor(170, 124, 62), QColor(70, 44, 18));
    }
    p.end();
    vignette(img, 0.25, 3.0);
    return img;
}

} // namespace art
