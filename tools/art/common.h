// Shared helpers for the art generator: seeded randomness, value noise,
// pixel access, colour maths and deterministic file writing.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <initializer_list>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace art {

// Fixed-seed generator; the distributions are computed here rather than with
// std::uniform_*_distribution so the numbers do not depend on the library.
class Rng {
  public:
    explicit Rng(uint32_t seed) : gen_(seed) {}
    double uni() { return gen_() / 4294967296.0; }
    double range(double a, double b) { return a + (b - a) * uni(); }
    int irange(int a, int b) { return a + int(gen_() % uint32_t(b - a + 1)); }
    bool chance(double p) { return uni() < p; }
    // Sum of uniforms: cheap, bell-shaped, deterministic.
    double gauss() { return (uni() + uni() + uni() + uni() - 2.0) * 1.732; }

  private:
    std::mt19937 gen_;
};

// Smooth value noise on a 256x256 wrapping lattice, output roughly -1..1.
class Noise {
  public:
    explicit Noise(uint32_t seed);
    double at(double x, double y) const;
    // Fractal sum of octaves; each octave doubles the frequency.
    double fbm(double x, double y, int octaves, double gain = 0.5) const;
    // Folded fbm (1 - |n|): ridged lines for veins and cracks.
    double ridged(double x, double y, int octaves) const;

  private:
    std::vector<float> grid_;
};

inline double clamp01(double v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline int clamp255(double v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : int(v + 0.5));
}
inline double smoothstep(double a, double b, double x)
{
    double t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}
inline double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
    Rgb() = default;
    Rgb(double r_, double g_, double b_) : r(r_), g(g_), b(b_) {}
    Rgb operator*(double k) const { return {r * k, g * k, b * k}; }
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator+(double k) const { return {r + k, g + k, b + k}; }
    Rgb operator-(double k) const { return {r - k, g - k, b - k}; }
};
inline Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}
inline QRgb toQRgb(const Rgb& c)
{
    return qRgb(clamp255(c.r), clamp255(c.g), clamp255(c.b));
}
inline Rgb fromQRgb(QRgb c)
{
    return {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
}

// A blank opaque picture.
QImage newImage(int w, int h, QColor fill = Qt::black);

// Calls f(x, y, Rgb&) for every pixel of an RGB32 image, in place.
template <typename F> void forEachPixel(QImage& img, F f)
{
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            Rgb c = fromQRgb(line[x]);
            f(x, y, c);
            line[x] = toQRgb(c);
        }
    }
}

// Calls f(x, y, Rgb&) for every pixel of a picture drawn at a whole scale: x and y are the
// pixel's centre in the picture's own units, so at scale 1 they are the pixel's column and row.
template <typename F> void forEachPoint(QImage& img, int scale, F f)
{
    forEachPixel(
        img, [&](int x, int y, Rgb& c) { f((x + 0.5) / scale - 0.5, (y + 0.5) / scale - 0.5, c); });
}
// The pixel of the picture at scale 1 that a point falls in: hard-edged details (bevels,
// seams, borders) keep their widths in picture units at any scale.
inline int cell(double v)
{
    return int(std::floor(v + 0.5));
}

// Darkens towards the corners; strength 0..1 is the loss at the far corner.
void vignette(QImage& img, double strength, double power = 2.0);
// Adds per-pixel monochrome grain of the given amplitude (0..255 units).
void grain(QImage& img, uint32_t seed, double amount);
// Separable box blur, a few passes approximate a gaussian.
void blur(QImage& img, int radius, int passes = 2);

// Shapes for painted scenes.
QPainterPath poly(std::initializer_list<QPointF> pts);
QPainterPath ellipse(QPointF c, double rx, double ry);
// Boolean union, so overlapping parts leave no seams inside a silhouette.
QPainterPath unite(std::initializer_list<QPainterPath> parts);
QPainterPath thickLine(QPointF a, QPointF b, double w);
// Additive light: a radial falloff from col at the centre to nothing at r.
void glow(QPainter& p, QPointF c, double r, QColor col);

QFont font(const QString& family, int pixelSize, bool bold, bool italic = false);
// The outline of text with its visual centre at (cx, cy).
QPainterPath centredText(const QString& text, const QFont& f, double cx, double cy);

// Writes a JPEG whose size lands as close as possible (in ratio) to
// targetBytes, trying qualities in a fixed order so the result is stable.
// Returns the quality it chose, or 0 when the file could not be written.
int saveJpegNear(const QImage& img, const QString& path, qint64 targetBytes);
bool saveJpeg(const QImage& img, const QString& path, int quality);
bool savePng(const QImage& img, const QString& path);

} // namespace art
