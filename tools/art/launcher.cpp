// The launcher's icon: the bronze CLICK HERE button, the game's face, for the desktop's menu,
// dock and software centre. The raster sizes are the button itself, drawn larger and made
// smaller; the SVG draws the same plate in vectors: the metal's gradient and reflection, the
// bevel, the groove, four rivets and the engraved letters as outlines.
#include "pictures.h"

#include <QPainterPath>

#include <cmath>

namespace art {

namespace {

constexpr int Plate = 121; // the button's size in the game's main window

QString Number(double v)
{
    return QString::number(v, 'f', 2);
}

// An outline as an SVG path, curves and all.
QString SvgPath(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += QStringLiteral("M%1 %2").arg(Number(e.x), Number(e.y));
        } else if (e.isLineTo()) {
            d += QStringLiteral("L%1 %2").arg(Number(e.x), Number(e.y));
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(Number(e.x), Number(e.y), Number(c2.x), Number(c2.y), Number(end.x),
                          Number(end.y));
            i += 2;
        }
    }
    return d;
}

QString Rivet(double x, double y)
{
    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"5.4\" fill=\"#000\" opacity=\".35\"/>"
                          "<circle cx=\"%3\" cy=\"%4\" r=\"4.6\" fill=\"url(#rivet)\"/>\n")
        .arg(Number(x + 0.9), Number(y + 0.9), Number(x), Number(y));
}

} // namespace

QImage makeLauncherIcon(int size)
{
    const int scale = std::max(2, int(std::ceil(double(size) / Plate)));
    const QImage plate = bronzePlate(Plate, Plate, {"CLICK", "HERE"}, 21, false, 11, scale);
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    // A margin of a thirty-second each side, as the desktop's other icons keep, with the plate's
    // shadow in it.
    const int margin = size / 32;
    const QRect inside(margin, margin, size - 2 * margin, size - 2 * margin);
    QPainter p(&icon);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (margin > 0)
        p.fillRect(inside.translated(margin / 2 + 1, margin / 2 + 1), QColor(0, 0, 0, 70));
    p.drawImage(inside,
                plate.scaled(inside.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.end();
    return icon;
}

QByteArray makeLauncherSvg()
{
    QString svg = QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
        "viewBox=\"-3.5 -3.5 128 128\">\n"
        "<defs>\n"
        "<linearGradient id=\"metal\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#e8ba70\"/><stop offset=\".28\" stop-color=\"#f5c98a\"/>"
        "<stop offset=\".5\" stop-color=\"#b98a4e\"/><stop offset=\".72\" stop-color=\"#8a5a2c\"/>"
        "<stop offset=\"1\" stop-color=\"#7a4c22\"/></linearGradient>\n"
        "<radialGradient id=\"rivet\" cx=\".35\" cy=\".35\" r=\".7\">"
        "<stop offset=\"0\" stop-color=\"#ffecbe\"/><stop offset=\".5\" stop-color=\"#be8846\"/>"
        "<stop offset=\"1\" stop-color=\"#563416\"/></radialGradient>\n"
        "</defs>\n"
        "<rect x=\"2\" y=\"2\" width=\"121\" height=\"121\" fill=\"#000\" opacity=\".3\"/>\n"
        "<rect width=\"121\" height=\"121\" fill=\"url(#metal)\"/>\n"
        // The bevel: lit from the top-left, in shade at the bottom-right.
        "<path d=\"M0 0H121L115 6H6V115L0 121Z\" fill=\"#fff\" opacity=\".28\"/>\n"
        "<path d=\"M121 0V121H0L6 115H115V6Z\" fill=\"#000\" opacity=\".35\"/>\n"
        "<rect x=\".5\" y=\".5\" width=\"120\" height=\"120\" fill=\"none\" stroke=\"#3a2410\"/>\n"
        // The groove inside the bevel.
        "<rect x=\"8.5\" y=\"8.5\" width=\"104\" height=\"104\" fill=\"none\" stroke=\"#000\" "
        "stroke-opacity=\".3\"/>\n"
        "<rect x=\"9.5\" y=\"9.5\" width=\"102\" height=\"102\" fill=\"none\" stroke=\"#fff\" "
        "stroke-opacity=\".25\"/>\n");
    const double inset = 8 + 7.5;
    for (const QPointF c :
         {QPointF(inset, inset), QPointF(Plate - 1 - inset, inset),
          QPointF(inset, Plate - 1 - inset), QPointF(Plate - 1 - inset, Plate - 1 - inset)})
        svg += Rivet(c.x(), c.y());
    // The letters as the button engraves them: a light lip below-right, a shadow above-left.
    const QFont f = font("DejaVu Serif", 21, true);
    const double lineH = 21 * 1.12;
    QPainterPath letters;
    const QStringList lines{"CLICK", "HERE"};
    for (int i = 0; i < lines.size(); ++i) {
        QPainterPath line;
        line.addText(0, 0, f, lines[i]);
        const QRectF br = line.boundingRect();
        line.translate((Plate - 1) / 2.0 - br.center().x(),
                       (Plate - 1) / 2.0 - lineH / 2 + i * lineH + 21 * 0.36);
        letters.addPath(line);
    }
    const QString d = SvgPath(letters);
    svg += QStringLiteral("<path d=\"%1\" transform=\"translate(.8 .8)\" fill=\"#ffe2a0\" "
                          "fill-opacity=\".8\"/>\n"
                          "<path d=\"%1\" transform=\"translate(-.8 -.8)\" fill=\"#281405\" "
                          "fill-opacity=\".67\"/>\n"
                          "<path d=\"%1\" fill=\"#3a220e\"/>\n")
               .arg(d);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

} // namespace art
