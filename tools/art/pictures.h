// Entry points for each generated picture plus the metal-work helpers that
// several pictures share (rivets, engraved lettering, bronze plates).
#pragma once

#include "common.h"

#include <QPainter>
#include <QStringList>

namespace art {

// A domed rivet lit from the top-left, with its shadow falling down-right.
void drawRivet(QPainter& p, QPointF c, double r, QColor light, QColor mid, QColor dark);
// Lettering cut into metal: dark letters, a light lip below-right and a
// shadow above-left.
void engrave(QPainter& p, const QPainterPath& text, QColor letters, QColor highlight,
             QColor shadow);
// The bevelled, riveted bronze plate used for every clickable button.
// Every picture is drawn in its own units at a whole scale: 1 for the picture as listed,
// 2 for screens of twice the pixel density.
QImage bronzePlate(int w, int h, const QStringList& lines, int fontPx, bool pressed, uint32_t seed,
                   int scale);

QImage makeWall(int scale);
QImage makeMenu(int scale);
QImage makeBoard(int scale);
QImage makePanel(int scale);
QImage makeTitle(int scale);
QImage makeTriumph(int scale);
QImage makePortrait(int scale);
// The icon for a size in the window system's units, at a scale of 1 or 2.
QImage makeIcon(int size, int scale);
inline constexpr int LauncherSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// The launcher's icon, the bronze CLICK HERE button: at a size of the hicolor theme, and in SVG.
QImage makeLauncherIcon(int size);
QByteArray makeLauncherSvg();

} // namespace art
