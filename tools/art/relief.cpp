// Lit relief: each shape's height comes from its distance to its own edge (a quarter-circle
// profile), its normals from that height, its colour from the scene's point lights.
#include "relief.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace art {

namespace {

// Exact squared distance transform along one line (lower envelope of parabolas).
void distance1d(const std::vector<double>& f, std::vector<double>& d)
{
    // Computes, for each index q, the smallest (q - p)² + f[p] over all p, in linear time: each
    // f[p] is a parabola rising from p, and the first pass keeps only the parabolas that are
    // lowest somewhere. v lists their indices left to right and z the points where one gives way
    // to the next, so z needs one more slot than v. n must be at least 1, and d must already hold
    // n elements because it is written by index.
    const int n = int(f.size());
    std::vector<int> v(n);
    std::vector<double> z(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    // Where the parabola from q meets the one from p. p is always left of q, so the divisor is
    // never zero.
    auto cross = [&](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
    };
    // A new parabola that crosses the last kept one at or before where that one took over hides it
    // entirely, so it is popped. For example, f = {0, far, far}: q = 2 first pops q = 1 and then
    // crosses parabola 0 near 2.5e11, so every index reads from 0 and d = {0, 1, 4}.
    for (int q = 1; q < n; ++q) {
        double s = cross(q, v[k]);
        // z[0] is minus infinity, so k never falls below 0.
        while (s <= z[k])
            s = cross(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    // Second pass: q only moves right, so k only moves forward to the parabola whose interval
    // holds q.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        const double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
    }
}

// Euclidean distance, in pixels, from every inside pixel to the nearest outside one.
std::vector<double> insideDistance(const std::vector<float>& alpha, int w, int h)
{
    // Stands for infinity with finite values, so cross() never subtracts one infinity from
    // another.
    const double far = 1e12;
    std::vector<double> grid(size_t(w) * h);
    for (size_t i = 0; i < grid.size(); ++i)
        grid[i] = alpha[i] >= 0.5f ? far : 0.0;
    std::vector<double> f(std::max(w, h)), d(std::max(w, h));
    // The squared distance splits into a column pass and then a row pass over its results. Both
    // passes must stay squared, so the root is taken only at the end. The buffers start at the
    // larger side, so the later resizes never need to grow them.
    for (int x = 0; x < w; ++x) {
        f.resize(h);
        d.resize(h);
        for (int y = 0; y < h; ++y)
            f[y] = grid[size_t(y) * w + x];
        distance1d(f, d);
        for (int y = 0; y < h; ++y)
            grid[size_t(y) * w + x] = d[y];
    }
    f.resize(w);
    d.resize(w);
    for (int y = 0; y < h; ++y) {
        std::copy_n(grid.begin() + size_t(y) * w, w, f.begin());
        distance1d(f, d);
        for (int x = 0; x < w; ++x)
            grid[size_t(y) * w + x] = std::sqrt(d[x]);
    }
    return grid;
}

// Two rounds of horizontal then vertical averaging over 2r + 1 samples. Indices past the border
// are clamped, so the edge pixels repeat. The spread reaches up to 2r pixels from a source pixel.
void boxBlur(std::vector<float>& v, int w, int h, int r)
{
    if (r <= 0) return;
    std::vector<float> tmp(v.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int i = -r; i <= r; ++i)
                    sum += v[size_t(y) * w + std::clamp(x + i, 0, w - 1)];
                tmp[size_t(y) * w + x] = sum / float(2 * r + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int i = -r; i <= r; ++i)
                    sum += tmp[size_t(std::clamp(y + i, 0, h - 1)) * w + x];
                v[size_t(y) * w + x] = sum / float(2 * r + 1);
            }
    }
}

} // namespace

Relief::Relief(QImage& target, double scale, std::vector<Light> lights, Rgb ambient)
    : img_(target), s_(scale), lights_(std::move(lights)), ambient_(ambient)
{
}

void Relief::add(const QPainterPath& shape, const Material& m, double occlusion)
{
    // Two blur rounds of radius 2·scale reach 4·scale pixels, so the box is grown by that reach
    // plus 2. At scale 1 the margin is 6 pixels, and the shadow's spread is not cut off at the box
    // edge.
    const int margin = int(std::ceil(4 * s_)) + 2;
    const QRect box =
        QRectF(shape.boundingRect().topLeft() * s_, shape.boundingRect().bottomRight() * s_)
            .toAlignedRect()
            .adjusted(-margin, -margin, margin, margin)
            .intersected(img_.rect());
    // The shape lies wholly outside the image, so there is nothing to raise or shade.
    if (box.isEmpty()) return;
    const int w = box.width(), h = box.height();

    // Coverage of the shape, antialiased.
    QImage cover(w, h, QImage::Format_ARGB32_Premultiplied);
    cover.fill(Qt::transparent);
    {
        QPainter p(&cover);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-box.left(), -box.top());
        p.scale(s_, s_);
        p.fillPath(shape, Qt::white);
    }
    std::vector<float> alpha(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(cover.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = qAlpha(line[x]) / 255.0f;
    }

    // Contact shadow: what lies behind the rim of the part sinks into its shade.
    if (occlusion > 0) {
        // The blurred coverage is read drop pixels higher up, so the shade lands below the part.
        // Rows above the top read row 0. With the default occlusion 0.45 and full coverage, a
        // pixel keeps 55% of its value. Shade that falls under the part itself is then painted
        // over in proportion to its coverage.
        std::vector<float> soft = alpha;
        boxBlur(soft, w, h, std::max(1, int(std::lround(2.0 * s_))));
        const int drop = int(std::lround(1.0 * s_));
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img_.scanLine(box.top() + y));
            for (int x = 0; x < w; ++x) {
                const float a = soft[size_t(std::max(0, y - drop)) * w + x];
                if (a <= 0.0f) continue;
                line[box.left() + x] =
                    toQRgb(fromQRgb(line[box.left() + x]) * (1.0 - occlusion * a));
            }
        }
    }

    // Height: a quarter circle rising over `round` from the edge, plus the surface detail.
    const std::vector<double> dist = insideDistance(alpha, w, h);
    std::vector<float> height(size_t(w) * h, 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            if (alpha[i] <= 0.0f) continue;
            // Distance is measured from the pixel's centre and turned into scene units. For round
            // 4 and d = 2: t = 0.5, and the height is 4·√0.75 ≈ 3.46. At d ≥ 4 the height flattens
            // at 4.
            const double d = std::max(0.0, dist[i] - 0.5) / s_;
            const double t = std::min(1.0, d / m.round);
            double hgt = m.round * std::sqrt(1.0 - (1.0 - t) * (1.0 - t));
            if (m.bump) {
                const double X = (box.left() + x + 0.5) / s_, Y = (box.top() + y + 0.5) / s_;
                // The detail fades in over the rim, so the silhouette's edge stays at height zero.
                hgt += m.bump(X, Y) * smoothstep(0.0, 1.0, t);
            }
            height[i] = float(hgt);
        }
    // Softens the steps that whole-pixel distances leave in the height.
    boxBlur(height, w, h, std::max(1, int(std::lround(0.5 * s_))));

    // Central differences need a neighbour on each side, so the outer row and column of the box
    // are skipped.
    for (int y = 1; y < h - 1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img_.scanLine(box.top() + y));
        for (int x = 1; x < w - 1; ++x) {
            const size_t i = size_t(y) * w + x;
            const double a = alpha[i];
            if (a <= 0.0) continue;
            const double X = (box.left() + x + 0.5) / s_, Y = (box.top() + y + 0.5) / s_;
            // Slopes in scene units: a step of one pixel is 1/scale of a unit.
            const double gx = (height[i + 1] - height[i - 1]) * s_ / 2.0;
            const double gy = (height[i + w] - height[i - w]) * s_ / 2.0;
            const double nl = std::sqrt(gx * gx + gy * gy + 1.0);
            const double nx = -gx / nl, ny = -gy / nl, nz = 1.0 / nl;
            const double hz = height[i];

            // Ambient light runs from 55% on a surface facing sideways to 100% on one facing the
            // viewer.
            Rgb diffuse = ambient_ * (0.55 + 0.45 * nz);
            Rgb highlight;
            for (const Light& L : lights_) {
                double lx = L.x - X, ly = L.y - Y, lz = L.z - hz;
                const double d = std::sqrt(lx * lx + ly * ly + lz * lz);
                lx /= d;
                ly /= d;
                lz /= d;
                // Falls to one half at d = reach and one fifth at d = 2·reach.
                const double att = 1.0 / (1.0 + (d / L.reach) * (d / L.reach));
                const double ndl = nx * lx + ny * ly + nz * lz;
                if (ndl <= 0) continue;
                diffuse = diffuse + L.colour * (ndl * att);
                if (m.gloss > 0) {
                    // Half-vector between the light and a viewer straight along +z.
                    double hx = lx, hy = ly, hzv = lz + 1.0;
                    const double hl = std::sqrt(hx * hx + hy * hy + hzv * hzv);
                    const double ndh = std::max(0.0, (nx * hx + ny * hy + nz * hzv) / hl);
                    // The factor 255 puts the highlight on the same 0..255 scale as the lit
                    // albedo.
                    highlight =
                        highlight + L.colour * (m.gloss * att * std::pow(ndh, m.shine) * 255.0);
                }
            }
            const double k = m.tint ? m.tint(X, Y) : 1.0;
            const Rgb lit(m.albedo.r * k * diffuse.r + highlight.r,
                          m.albedo.g * k * diffuse.g + highlight.g,
                          m.albedo.b * k * diffuse.b + highlight.b);
            const Rgb under = fromQRgb(line[box.left() + x]);
            // Blends by coverage, so antialiased edge pixels keep some of what lies beneath.
            line[box.left() + x] = toQRgb(mix(under, lit, a));
        }
    }
}

} // namespace art
