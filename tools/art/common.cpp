// Implementation of the shared generator helpers (noise, filters, writers).
#include "common.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QRadialGradient>

#include <algorithm>

namespace art {

// Fills the 256x256 lattice with values spread evenly over -1..1 from a generator seeded with
// seed, so the same seed always gives the same noise.
Noise::Noise(uint32_t seed) : grid_(256 * 256)
{
    Rng rng(seed);
    for (auto& v : grid_)
        v = float(rng.uni() * 2.0 - 1.0);
}

double Noise::at(double x, double y) const
{
    // Value noise: the four lattice values around (x, y) are blended bilinearly. The & 255 wraps
    // indices so the pattern repeats every 256 units, and a negative cell such as -1 maps to 255.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx) & 255, iy = int(fy) & 255;
    const int jx = (ix + 1) & 255, jy = (iy + 1) & 255;
    double tx = x - fx, ty = y - fy;
    // The smoothstep fade gives the blend zero slope at each lattice point, hiding the grid. For
    // example, tx 0.25 becomes 0.25² × 2.5 = 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = grid_[iy * 256 + ix], b = grid_[iy * 256 + jx];
    const double c = grid_[jy * 256 + ix], d = grid_[jy * 256 + jx];
    return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

double Noise::fbm(double x, double y, int octaves, double gain) const
{
    // Dividing by the summed amplitudes keeps the result in the range of a single octave: three
    // octaves at gain 0.5 give norm 1.75. octaves must be at least 1, or sum and norm are both
    // zero.
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Offsets per octave keep the lattices from lining up.
        sum += amp * at(x + i * 31.7, y + i * 17.3);
        norm += amp;
        amp *= gain;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / norm;
}

double Noise::ridged(double x, double y, int octaves) const
{
    // Where fbm crosses zero the result peaks at 1, and it falls towards 0 where the noise is
    // strong.
    return 1.0 - std::fabs(fbm(x, y, octaves));
}

QImage newImage(int w, int h, QColor fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

void vignette(QImage& img, double strength, double power)
{
    // dx and dy run from -1 to 1 across the picture, so (dx² + dy²) / 2 is 0 at the centre and 1
    // at each corner. That makes strength the whole loss at a corner; with power 2, an edge
    // midpoint loses half of strength.
    const double cx = (img.width() - 1) / 2.0, cy = (img.height() - 1) / 2.0;
    forEachPixel(img, [&](int x, int y, Rgb& c) {
        const double dx = (x - cx) / cx, dy = (y - cy) / cy;
        const double d = std::pow((dx * dx + dy * dy) / 2.0, power / 2.0);
        c = c * (1.0 - strength * d);
    });
}

void grain(QImage& img, uint32_t seed, double amount)
{
    Rng rng(seed);
    // One gaussian offset per pixel is added to all three channels alike, drawn in row order, so a
    // seed gives a fixed pattern.
    forEachPixel(img, [&](int, int, Rgb& c) { c = c + rng.gauss() * amount; });
}

void blur(QImage& img, int radius, int passes)
{
    const int w = img.width(), h = img.height();
    std::vector<QRgb> tmp(std::max(w, h));
    // Running box sum over one line of n pixels. Indices past either end are clamped, so border
    // pixels repeat. Results go to tmp first because get reads the line that set overwrites.
    auto run = [&](auto get, auto set, int n) {
        // With radius 1 the window holds 3 pixels; integer division rounds each average down.
        const int win = 2 * radius + 1;
        int sr = 0, sg = 0, sb = 0;
        for (int i = -radius; i <= radius; ++i) {
            QRgb p = get(std::clamp(i, 0, n - 1));
            sr += qRed(p);
            sg += qGreen(p);
            sb += qBlue(p);
        }
        for (int i = 0; i < n; ++i) {
            tmp[i] = qRgb(sr / win, sg / win, sb / win);
            // Slide the window by one: drop the pixel leaving on the left and add the one entering
            // on the right.
            QRgb out = get(std::clamp(i - radius, 0, n - 1));
            QRgb in = get(std::clamp(i + radius + 1, 0, n - 1));
            sr += qRed(in) - qRed(out);
            sg += qGreen(in) - qGreen(out);
            sb += qBlue(in) - qBlue(out);
        }
        for (int i = 0; i < n; ++i)
            set(i, tmp[i]);
    };
    // Each pass blurs every row and then every column.
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            run([&](int i) { return line[i]; }, [&](int i, QRgb v) { line[i] = v; }, w);
        }
        for (int x = 0; x < w; ++x) {
            run([&](int i) { return reinterpret_cast<QRgb*>(img.scanLine(i))[x]; },
                [&](int i, QRgb v) { reinterpret_cast<QRgb*>(img.scanLine(i))[x] = v; }, h);
        }
    }
}

QPainterPath poly(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    bool first = true;
    for (QPointF q : pts) {
        // The first point starts the path and the others extend it; closeSubpath joins the last
        // point back to the first.
        if (first)
            path.moveTo(q);
        else
            path.lineTo(q);
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(QPointF c, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

QPainterPath unite(std::initializer_list<QPainterPath> parts)
{
    QPainterPath all;
    for (const QPainterPath& q : parts)
        all = all.united(q);
    return all;
}

QPainterPath thickLine(QPointF a, QPointF b, double w)
{
    QPainterPathStroker s;
    s.setWidth(w);
    s.setCapStyle(Qt::RoundCap);
    QPainterPath l(a);
    l.lineTo(b);
    return s.createStroke(l);
}

void glow(QPainter& p, QPointF c, double r, QColor col)
{
    p.save();
    // Plus mode adds the gradient onto what is already drawn. save and restore hand the caller its
    // pen, brush and mode back unchanged.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient g(c, r);
    g.setColorAt(0.0, col);
    QColor mid = col;
    // At 35% of the radius the colour keeps 35% of its alpha.
    mid.setAlphaF(col.alphaF() * 0.35);
    g.setColorAt(0.35, mid);
    QColor none = col;
    none.setAlpha(0);
    g.setColorAt(1.0, none);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
}

QFont font(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QPainterPath centredText(const QString& text, const QFont& f, double cx, double cy)
{
    QPainterPath p;
    // Laid out on a baseline at the origin, then moved by the ink's bounding box.
    p.addText(0, 0, f, text);
    const QRectF r = p.boundingRect();
    // Centre the ink (not the advance box) so capitals sit truly in the middle.
    p.translate(cx - r.center().x(), cy - r.center().y());
    return p;
}

// Encodes to memory so the size of each quality can be measured without touching the file.
static QByteArray encodeJpeg(const QImage& img, int quality)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpeg");
    w.setQuality(quality);
    w.write(img);
    return bytes;
}

static bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // True only when every byte reached the file.
    return f.write(bytes) == bytes.size();
}

int saveJpegNear(const QImage& img, const QString& path, qint64 targetBytes)
{
    QByteArray best;
    int bestQuality = 0;
    double bestErr = 1e9;
    // Every quality from 40 to 95 is tried. The error is the absolute log of size over target, so
    // a file twice the target and one half of it both score ln 2 ≈ 0.69. The strict < keeps the
    // lower quality on a tie.
    for (int q = 40; q <= 95; ++q) {
        QByteArray b = encodeJpeg(img, q);
        const double err = std::fabs(std::log(double(b.size()) / double(targetBytes)));
        if (err < bestErr) {
            bestErr = err;
            best = b;
            bestQuality = q;
        }
    }
    return writeFile(path, best) ? bestQuality : 0;
}

bool saveJpeg(const QImage& img, const QString& path, int quality)
{
    return writeFile(path, encodeJpeg(img, quality));
}

bool savePng(const QImage& img, const QString& path)
{
    QImageWriter w(path, "png");
    return w.write(img);
}

} // namespace art
