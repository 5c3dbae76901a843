// Lit relief: flat shapes raised into rounded solids and lit by point lights, so that painted
// figures get volume (rounded edges, shading that follows the form, highlights on metal) and
// take their colour from the lights of their scene.
#pragma once

#include "common.h"

#include <functional>
#include <vector>

namespace art {

// A point light in scene units; z points out of the picture towards the viewer.
struct Light {
    double x, y, z;
    Rgb colour;   // strength per channel: 1 lights the albedo fully
    double reach; // distance at which the light has fallen to half
};

struct Material {
    Rgb albedo;        // 0..255
    double round = 4;  // radius of the rounded rim, scene units: thin parts become cylinders
    double gloss = 0;  // strength of the highlight, 0 matt .. 1 polished
    double shine = 20; // tightness of the highlight
    // Optional surface detail, both in scene units: extra height (folds, strands, rings)
    // and a factor on the albedo (stains, weave).
    std::function<double(double, double)> bump = {};
    std::function<double(double, double)> tint = {};
};

class Relief {
  public:
    // Paints into target, whose pixels are scene units times scale.
    Relief(QImage& target, double scale, std::vector<Light> lights, Rgb ambient);
    // Raises one shape over what is painted already; later parts lie in front. The part
    // darkens what lies just behind its edge by up to occlusion.
    void add(const QPainterPath& shape, const Material& m, double occlusion = 0.45);

  private:
    QImage& img_;
    double s_;
    std::vector<Light> lights_;
    Rgb ambient_;
};

} // namespace art
