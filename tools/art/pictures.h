// Entry points for each generated picture plus the metal-work helpers that
// several pictures share (rivets, engraved lettering, bronze plates).
#pragma once

#include "common.h"

#include <QPainter>
#include <QStringList>

namespace art {

// A domed rivet lit from the top-left, with its shadow falling down-right.
void drawRivet(QPainter &p, QPointF c, double r, QColor light, QColor mid, QColor dark);
// Lettering cut into metal: dark letters, a light lip below-right and a
// shadow above-left.
void engrave(QPainter &p, const QPainterPath &text, QColor letters, QColor highlight,
             QColor shadow);
// The bevelled, riveted bronze plate used for every clickable button.
QImage bronzePlate(int w, int h, const QStringList &lines, int fontPx, bool pressed,
                   uint32_t seed);

QImage makeWall();
QImage makeMenu();
QImage makeBoard();
QImage makePanel();
QImage makeTitle(int scale);
QImage makeTriumph();
QImage makePortrait();
QImage makeIcon(int size);

}  // namespace art
