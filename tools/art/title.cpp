// The splash title picture: a red banner with the game's name over three adventurers in a
// torch-lit dungeon, the wizard's orb glowing between them. Everything is placed in units of
// the 341 x 410 picture and drawn at any whole scale.
#include "pictures.h"
#include "relief.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {

// Picture size in scene units; makeTitle multiplies both by the scale to get pixels, and
// paintBanner mirrors the right tail with W - 1 - x.
const double W = 341, H = 410;
// The splash window's skip hotspot lies over the orb: keep it here.
const QPointF kOrb(164.5, 228.5);
// The two torches sit symmetrically about x = 170.5, the picture's centre line (50 + 291 = 341).
// paintDungeon lights the wall from them, sceneLights places its torch lights 12 units above them,
// and makeTitle glows 10 units above them.
const QPointF kTorchL(50, 206), kTorchR(291, 206);
// Below this y, paintDungeon draws flagstones in place of wall and arch.
const double kFloor = 372;

// A tapered capsule from a (radius ra) to b (radius rb): arms, legs, hafts.
QPainterPath limb(QPointF a, double ra, QPointF b, double rb)
{
    // Direction from a to b; a and b must be distinct points, since its length divides the normal
    // below.
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // Unit normal to a→b, so the quad's long sides stand off ra at a and rb at b on either side of
    // the axis.
    const QPointF n(-d.y() / len, d.x() / len);
    // The tapered quad plus a disc at each end gives round caps. For example, limb({89, 332}, 6.5,
    // {86, 376}, 5.2) is 13 units wide at the hip and 10.4 at the ankle.
    return unite({poly({a + n * ra, b + n * rb, b - n * rb, a - n * ra}), ellipse(a, ra, ra),
                  ellipse(b, rb, rb)});
}

// Brick wall with a stone arch and a flagstone floor, lit by the two torches.
void paintDungeon(QImage& img, int scale)
{
    // A fixed seed, distinct from the 5002 and 5003 used for details and motes.
    Noise n(5001);
    const QPointF archC(170, 262);
    // The opening has radius 54 and the stone ring runs from there out to 72, so the arch stones
    // form an 18-unit band.
    const double archR = 54, archOuter = 72;
    // The callback gets scene coordinates for each pixel and writes its colour into c.
    forEachPoint(img, scale, [&](double x, double y, Rgb& c) {
        double light = 0;
        for (QPointF t : {kTorchL, kTorchR}) {
            // Distance is measured from 10 units above each torch point, with the vertical
            // stretched by 1.1, so each pool is a little wider than tall. At that centre a torch
            // adds 1.15; at 58 units away it adds about 0.42.
            const double d = std::hypot(x - t.x(), (y - t.y() + 10) * 1.1);
            // The two torches add together, so the middle of the wall gets some light from both.
            light += 1.15 * std::exp(-d / 58.0);
        }
        // The orb throws a cold light on the stones around it.
        const double orb = 0.9 * std::exp(-std::hypot(x - kOrb.x(), y - kOrb.y()) / 45.0);
        // Everything above the scene falls away into darkness.
        const double fade = smoothstep(120, 230, y);
        // The arch is centred at (170, 262): a half circle above its centre and straight jambs
        // below it.
        const double dx = x - archC.x(), dy = y - archC.y();
        const double rArch = std::hypot(dx, dy);
        // Below the centre line the opening is the strip |dx| < 54; above it, the disc r < 54.
        // Example: (170, 200) has r = 62, which is outside the opening but inside the ring.
        const bool inOpening =
            (y >= archC.y() && std::fabs(dx) < archR) || (y < archC.y() && rArch < archR);
        // The ring is the band out to 72 with the opening taken away, so the two flags never hold
        // at once.
        const bool inRing = !inOpening && ((y < archC.y() && rArch < archOuter) ||
                                           (y >= archC.y() && std::fabs(dx) < archOuter));
        // The floor test comes first, so flagstones override both the arch and the wall below y =
        // 372.
        if (y > kFloor) {
            // Flagstones in perspective towards the vanishing point.
            const double depth = (y - 360.0);
            // Dividing by depth makes the columns converge towards x = 170 higher up the floor.
            const double u = (x - 170.0) / depth * 18.0;
            // v falls from 50 to 12 down the floor, so the rows grow taller towards the viewer.
            const double v = 600.0 / depth;
            // gu and gv grow towards the seams between flagstones; the next test darkens points
            // past 0.47 and 0.45 as grout.
            const double gu = std::fabs(std::fmod(u + 100.5, 1.0) - 0.5);
            const double gv = std::fabs(std::fmod(v + 100.0, 1.0) - 0.5);
            // Base stone brightness with a little noise, so flagstones are not flat.
            double f = 0.55 + 0.15 * n.fbm(x * 0.05, y * 0.1, 3);
            if (gu > 0.47 || gv > 0.45) f *= 0.45;
            // Ambient 0.12, the torch light, and a band brightest under x = 170 that falls to 1/e
            // at 60 units to either side.
            const double l = 0.12 + light * 0.9 + 0.3 * std::exp(-std::fabs(x - 170.0) / 60.0);
            // Warm stone lit by l, plus a blue orb term at 0.35 strength.
            c = Rgb(190, 130, 80) * (f * l) + Rgb(60, 110, 200) * (f * orb * 0.35);
            // Returning here skips the wall lighting below, which would otherwise apply fade to
            // the floor.
            return;
        }
        if (inOpening) {
            // A passage beyond the arch, with a faint far-off glow low down.
            const double far = std::exp(-std::hypot(dx * 0.8, (y - 352.0) * 1.3) / 30.0);
            // A near-black base keeps the passage dark, with faint noise and a tint of orb light.
            c = Rgb(14, 14, 22) + Rgb(150, 120, 80) * far + 4 * n.fbm(x * 0.1, y * 0.1, 2) +
                Rgb(30, 60, 110) * orb * 0.6;
            return;
        }
        // Stone brightness, set by the ring or brick branch and lit once at the end.
        double f;
        if (inRing) {
            // Wedge-shaped arch stones.
            const double a = std::atan2(dy, dx);
            // (a + π)/π × 9 splits the full circle into 18 wedges, 9 across the upper half; seg is
            // the position within a wedge.
            const double seg = std::fmod((a + M_PI) / M_PI * 9.0 + 100, 1.0);
            f = 0.85 + 0.12 * n.fbm(x * 0.08, y * 0.08, 3);
            if (y < archC.y() && (seg < 0.07 || rArch < archR + 1.5 || rArch > archOuter - 1.5))
                f *= 0.35;
            // Down the jambs, courses are every 22 units, plus the same edge lines.
            if (y >= archC.y() && (std::fmod(y + 100.0, 22.0) < 1.6 ||
                                   std::fabs(dx) < archR + 1.5 || std::fabs(dx) > archOuter - 1.5))
                f *= 0.35;
            // The left side of the arch is brightened and the right darkened by 12.5% (×1.125 or
            // ×0.875).
            f *= 1.0 + 0.25 * (dx < 0 ? 1 : -1) * 0.5;
        } else {
            // Brick rows are 17 units tall; y ≥ 0 keeps row positive, so row % 2 is 0 or 1.
            const int row = int(std::floor((y + 200) / 17.0));
            // Odd rows shift by half a 36-unit brick, for a running bond.
            const double off = (row % 2) * 18.0;
            // bx and by are the positions inside the current brick; the added offsets keep the
            // fmod arguments positive over the picture.
            const double bx = std::fmod(x + off + 360.0, 36.0), by = std::fmod(y + 200.0, 17.0);
            // n.at is sampled at the brick's index, so each brick gets its own shade; the fbm term
            // adds fine grain within it.
            f = 0.62 + 0.18 * n.at(std::floor((x + off) / 36.0) * 3.1, row * 1.7) +
                0.1 * n.fbm(x * 0.09, y * 0.09, 3);
            if (bx < 1.6 || by < 1.6)
                f *= 0.3;
            else if (by < 3.0)
                f *= 1.15;
        }
        // Torch light is multiplied by fade, so the upper wall goes dark while the 0.05 ambient
        // stays.
        const double l = 0.05 + light * fade;
        // The dark base colour and the orb term are faded too.
        c = Rgb(200, 138, 88) * (f * l) + Rgb(8, 8, 14) * fade +
            Rgb(50, 90, 170) * (f * orb * fade * 0.5);
    });
}

void torch(QPainter& p, QPointF at)
{
    // save/restore keeps this pen and brush from leaking into later drawing.
    p.save();
    p.setPen(Qt::NoPen);
    // Iron bracket and wooden shaft.
    p.setBrush(QColor(22, 16, 12));
    // Bracket: a 14 × 4 bar from 16 to 20 units below the torch point.
    p.drawRect(QRectF(at.x() - 7, at.y() + 16, 14, 4));
    // Shaft tapering from 8 units wide at the top to 5 at the bottom, 28 units long.
    p.drawPath(poly(
        {at + QPointF(-4, 2), at + QPointF(4, 2), at + QPointF(2.5, 30), at + QPointF(-2.5, 30)}));
    p.setBrush(QColor(40, 26, 16));
    p.drawEllipse(at + QPointF(0, 2), 6, 3);
    // A teardrop flame from a tip 24 units above the torch point down to 2 below, built from two
    // mirrored cubics.
    QPainterPath flame(at + QPointF(0, -24));
    flame.cubicTo(at + QPointF(6, -12), at + QPointF(9, -2), at + QPointF(0, 2));
    flame.cubicTo(at + QPointF(-9, -2), at + QPointF(-5, -12), at + QPointF(0, -24));
    // Radius 16 with the focal point 2 units below the centre, fading from a white core to dark
    // red at the rim.
    QRadialGradient fg(at + QPointF(0, -4), 16, at + QPointF(0, -2));
    fg.setColorAt(0.0, QColor(255, 255, 220));
    fg.setColorAt(0.3, QColor(255, 210, 90));
    fg.setColorAt(0.7, QColor(240, 110, 30));
    fg.setColorAt(1.0, QColor(160, 40, 10));
    p.setBrush(fg);
    p.drawPath(flame);
    p.restore();
}

// Soft dark pools under the feet, stretched along the floor.
void groundShadows(QPainter& p)
{
    // One shadow under each figure: warrior near x = 98, wizard near 197, dwarf near 270.
    for (auto [c, r] : {std::pair{QPointF(98, 390), 34.0},
                        {QPointF(197, 393), 36.0},
                        {QPointF(270, 389), 30.0}}) {
        QRadialGradient g(c, r);
        g.setColorAt(0, QColor(0, 0, 0, 190));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        // save/restore resets the squash transform before the next shadow.
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // These three steps scale y by 0.22 about c, so the circle becomes an ellipse still
        // centred at c; for r = 34 it is 68 wide and about 15 tall.
        p.translate(c);
        p.scale(1.0, 0.22);
        p.translate(-c);
        p.drawEllipse(c, r, r);
        p.restore();
    }
}

// Surface detail for the materials, in scene units.
struct Details {
    // Seed 5002; a single Details is made in makeTitle and shared by all three figures.
    Noise n{5002};
    // Cloth hanging in vertical folds.
    double folds(double x, double y, double depth) const
    {
        // A sine across x with a period of about 10.5 units, its phase warped by noise that
        // changes slowly down y, so the folds waver; depth scales it.
        return depth * std::sin(x * 0.6 + 2.2 * n.fbm(x * 0.04, y * 0.015, 2));
    }
    // Hair combed downwards.
    double strands(double x, double y) const
    {
        // Fine strands with a period of about 3 units, warped by noise so they do not run dead
        // straight.
        return 0.45 * std::sin(x * 2.1 + 1.6 * n.fbm(x * 0.1, y * 0.05, 2));
    }
    // Rows of mail rings.
    double rings(double x, double y) const
    {
        // Rows are 2.2 units tall.
        const double row = std::floor(y / 2.2);
        // |sin| with x × 1.45 repeats about every 2.17 units, so the 1.1 shift per row staggers
        // the rings by half a ring; |sin(y × 1.43)| repeats every 2.2, matching the row height.
        return 0.3 * std::fabs(std::sin((x + row * 1.1) * 1.45)) * std::fabs(std::sin(y * 1.43));
    }
    // A brightness multiplier centred near 0.85, mottled by noise.
    double grime(double x, double y) const { return 0.85 + 0.15 * n.fbm(x * 0.15, y * 0.15, 3); }
};

// The lights of the scene: two torches on the wall behind, the orb in front of the wizard,
// and a dim warm fill from where the player stands.
std::vector<Light> sceneLights()
{
    // Positions come first: the torch lights sit 12 units above the torch points, the orb light
    // sits on kOrb, and a warm fill sits at (150, 200).
    return {
        {kTorchL.x(), kTorchL.y() - 12, 22, {1.5, 0.88, 0.44}, 66},
        {kTorchR.x(), kTorchR.y() - 12, 22, {1.5, 0.88, 0.44}, 66},
        {kOrb.x(), kOrb.y(), 18, {0.55, 0.95, 1.7}, 50},
        {150, 200, 300, {0.42, 0.34, 0.28}, 900},
    };
}

// Parts are added in the back-to-front order given by the file's own comments: cape and legs
// before body, and face before helmet.
void paintWarrior(Relief& r, const Details& d)
{
    // steel leaves its fifth slot empty and puts grime in the sixth; mail puts rings in the fifth.
    // The dwarf's body reads the fifth back as bump, and the breastplate copies the sixth as tint.
    const Material steel{
        {150, 156, 170}, 6, 0.85, 36, {}, [&](double x, double y) { return d.grime(x, y); }};
    const Material mail{
        {120, 124, 134}, 4, 0.5, 18, [&](double x, double y) { return d.rings(x, y); }};
    const Material leather{
        {112, 74, 46}, 4, 0.15, 10, {}, [&](double x, double y) { return d.grime(x, y); }};
    const Material darkLeather{{70, 46, 30}, 4, 0.25, 12};
    const Material capeCloth{
        {150, 28, 26}, 6, 0.05, 8, [&](double x, double y) { return d.folds(x, y, 1.1); }};
    const Material skin{{226, 164, 124}, 5, 0.12, 10};
    const Material brass{{214, 166, 72}, 2, 0.9, 30};

    // Cape hanging behind, wider at the hem.
    QPainterPath cape({76, 266});
    // Shoulders 76 to 120 at y = 266, flaring to a wavy hem from x = 58 to 138.
    cape.cubicTo({66, 300}, {60, 340}, {58, 382});
    cape.cubicTo({76, 388}, {92, 380}, {104, 386});
    cape.cubicTo({116, 390}, {128, 382}, {138, 384});
    cape.cubicTo({134, 340}, {128, 300}, {120, 266});
    cape.closeSubpath();
    r.add(cape, capeCloth, 0.6);
    // Legs and boots.
    r.add(limb({89, 332}, 6.5, {86, 376}, 5.2), leather);
    r.add(limb({106, 332}, 6.5, {110, 376}, 5.2), leather);
    // Two boots; the toe offset is −4 for the left boot and +4 for the right, so the toes point
    // outward.
    for (double fx : {85.0, 111.0}) {
        const double toe = fx < 100 ? -4 : 4;
        // Shaft and foot are united into one shape per boot.
        r.add(unite({limb({fx, 370}, 5.8, {fx, 384}, 6), ellipse({fx + toe, 388}, 9, 4.5)}),
              darkLeather);
    }
    // Mail skirt under the breastplate.
    QPainterPath skirt({78, 314});
    skirt.lineTo({116, 314});
    skirt.cubicTo({120, 326}, {122, 338}, {123, 346});
    skirt.quadTo({97, 352}, {71, 346});
    skirt.cubicTo({72, 338}, {74, 326}, {78, 314});
    r.add(skirt, mail);
    // Breastplate.
    QPainterPath chest({76, 266});
    chest.lineTo({118, 266});
    chest.cubicTo({124, 284}, {120, 302}, {113, 318});
    chest.lineTo({81, 318});
    chest.cubicTo({74, 302}, {70, 284}, {76, 266});
    // The breastplate reuses steel's colour and tint but with its own second value, 24 against 6.
    r.add(chest, {steel.albedo, 24, 0.9, 40, {}, steel.tint});
    // A ridge down the middle of the breastplate at x = 97, of constant radius 1.6.
    r.add(limb({97, 270}, 1.6, {97, 314}, 1.6), {steel.albedo, 1.5, 0.9, 40}, 0.25);
    // Belt with a brass buckle.
    QPainterPath belt;
    // The belt spans y 311 to 320 across the waist; the buckle sits at x 93 to 102.
    belt.addRoundedRect(QRectF(78, 311, 38, 9), 2, 2);
    r.add(belt, {{86, 56, 34}, 1.5, 0.2, 10});
    QPainterPath buckle;
    buckle.addRoundedRect(QRectF(93, 310.5, 9, 10), 1.5, 1.5);
    r.add(buckle, brass);
    // Sword arm (right of the picture): mail sleeve, leather bracer, fist round the grip.
    r.add(limb({120, 272}, 7, {133, 297}, 6), mail);
    r.add(limb({133, 297}, 5.8, {143, 286}, 5), leather);
    // The sword, held upright.
    r.add(poly({{141.6, 280}, {146.4, 280}, {146.4, 208}, {144, 198}, {141.6, 208}}),
          {{205, 210, 222}, 2.4, 1.0, 60});
    // Crossguard 20 units long at y = 280, centred on the blade.
    r.add(limb({134, 280}, 2.0, {154, 280}, 2.0), brass);
    r.add(ellipse({144, 297}, 3.2, 3.2), brass);
    // The fist covers the grip between the guard (280) and the pommel (297).
    r.add(ellipse({144, 288.5}, 5.5, 5.2), darkLeather);
    // Shield arm (left of the picture) with the round shield in front of it.
    r.add(limb({75, 272}, 7, {70, 296}, 6), mail);
    // The shield is 44 × 48 at (66, 306); its bump is a sine across x with noise, like wood grain.
    r.add(ellipse({66, 306}, 22, 24), {{124, 72, 38}, 6, 0.2, 12, [&](double x, double y) {
                                           return 0.35 *
                                                  std::sin(x * 1.3 + 3 * d.n.at(x * 0.05, y * 0.2));
                                       }});
    // The smaller ellipse is taken out, leaving a rim 3 units wide.
    QPainterPath rim = ellipse({66, 306}, 22, 24).subtracted(ellipse({66, 306}, 19, 21));
    r.add(rim, {{160, 162, 172}, 1.6, 0.9, 40}, 0.25);
    // The shield's emblem: the hero's trusty pointer, in gold.
    const QPointF e(58, 291);
    // The emblem's seven points start at its tip e and span 19.5 units across and 31 down.
    r.add(poly({e, e + QPointF(0, 27), e + QPointF(6.5, 21), e + QPointF(11.5, 31),
                e + QPointF(16, 29), e + QPointF(11, 19.5), e + QPointF(19.5, 19.5)}),
          {{226, 178, 70}, 1.2, 0.8, 26}, 0.3);
    // Eight studs, π/4 apart; the −0.01 bound stops a ninth stud at 2π landing on the first. Radii
    // 20.5 and 22.5 put them mid-rim.
    for (double a = 0; a < 2 * M_PI - 0.01; a += M_PI / 4)
        r.add(ellipse({66 + 20.5 * std::cos(a), 306 + 22.5 * std::sin(a)}, 1.3, 1.3), brass, 0.2);
    // Pauldrons.
    r.add(ellipse({75, 270}, 12.5, 9), {steel.albedo, 8, 0.9, 40});
    r.add(ellipse({120, 270}, 12.5, 9), {steel.albedo, 8, 0.9, 40});
    // Head: face, beard, then the helmet over it.
    r.add(ellipse({97.5, 249}, 9, 10.5), skin);
    const Material whiskers{
        {124, 74, 40}, 3, 0.1, 8, [&](double x, double y) { return d.strands(x, y); }};
    QPainterPath beard({88.5, 252});
    beard.cubicTo({88, 263}, {92, 270}, {97.5, 272});
    beard.cubicTo({103, 270}, {107, 263}, {106.5, 252});
    beard.cubicTo({103, 259}, {92, 259}, {88.5, 252});
    r.add(beard, whiskers, 0.3);
    // Moustache halves sit 3.2 units either side of centre, under the eyes.
    r.add(ellipse({94.3, 256.8}, 4.2, 1.9), {whiskers.albedo, 1.6, 0.1, 8}, 0.25);
    r.add(ellipse({100.7, 256.8}, 4.2, 1.9), {whiskers.albedo, 1.6, 0.1, 8}, 0.25);
    // The helmet runs from a crown at y = 227 down to 246 at the sides, its lower edge curving up
    // to 241 in the middle.
    QPainterPath helmet({85.5, 246});
    helmet.cubicTo({84, 232}, {90, 227}, {97.5, 227});
    helmet.cubicTo({105, 227}, {111, 232}, {109.5, 246});
    helmet.quadTo({97.5, 241}, {85.5, 246});
    r.add(helmet, {steel.albedo, 7, 1.0, 44}, 0.35);
    r.add(limb({86, 244.5}, 1.7, {109, 244.5}, 1.7), {{180, 140, 70}, 1.6, 0.9, 30}, 0.3);
    // Nose guard from the brim down to 252.5.
    r.add(limb({97.5, 242}, 1.6, {97.5, 252.5}, 1.3), {steel.albedo, 1.5, 1.0, 40}, 0.3);
    // Horns curving up and out from the helmet.
    QPainterPath hornL({87, 236});
    hornL.cubicTo({76, 232}, {72, 220}, {76, 206});
    hornL.cubicTo({79, 216}, {84, 224}, {90, 228});
    hornL.closeSubpath();
    QPainterPath hornR({108, 236});
    hornR.cubicTo({119, 232}, {123, 220}, {119, 206});
    hornR.cubicTo({116, 216}, {111, 224}, {105, 228});
    hornR.closeSubpath();
    const Material horn{{226, 210, 172}, 3, 0.4, 20};
    r.add(hornL, horn, 0.3);
    r.add(hornR, horn, 0.3);
}

void paintWizard(Relief& r, const Details& d)
{
    const Material robe{
        {52, 60, 150}, 7, 0.08, 8, [&](double x, double y) { return d.folds(x, y, 1.2); }};
    const Material sleeve{{52, 60, 150}, 5, 0.08, 8};
    const Material gold{{216, 170, 70}, 1.4, 0.7, 26};
    const Material skin{{222, 170, 136}, 4, 0.1, 10};
    const Material wood{{120, 80, 46}, 2.2, 0.25, 14};

    // The staff, behind the hand that holds it, with a claw round the orb.
    r.add(limb({kOrb.x(), 394}, 2.0, {kOrb.x(), 240}, 2.4), wood);
    // Two prongs spread from the staff top to ±6.5 at y = 230, either side of the 7-unit orb drawn
    // later.
    for (double side : {-1.0, 1.0})
        r.add(thickLine({kOrb.x() + side * 1.5, 240}, {kOrb.x() + side * 6.5, 230}, 2.2), wood,
              0.2);
    // Robe, wide at the hem, with the gold border down the front and round the hem.
    QPainterPath gown({184, 268});
    gown.lineTo({209, 268});
    gown.cubicTo({218, 310}, {228, 360}, {232, 392});
    gown.quadTo({200, 398}, {166, 392});
    gown.cubicTo({170, 360}, {178, 310}, {184, 268});
    r.add(gown, robe, 0.55);
    r.add(limb({197, 276}, 2.6, {200, 393}, 3.4), gold, 0.25);
    // A gold strip about 5 units thick following the gown's lower curve.
    QPainterPath hem({166, 388});
    hem.quadTo({200, 394}, {232, 388});
    hem.lineTo({232.5, 393});
    hem.quadTo({200, 399}, {165.5, 393});
    hem.closeSubpath();
    r.add(hem, gold, 0.2);
    // Arm reaching to the staff: a wide sleeve and the hand round the wood.
    QPainterPath reach({186, 272});
    reach.cubicTo({176, 276}, {170, 284}, {168, 290});
    reach.lineTo({164, 300});
    reach.lineTo({178, 302});
    reach.cubicTo({182, 294}, {192, 288}, {196, 282});
    reach.closeSubpath();
    r.add(reach, sleeve);
    // The hand sits at x = 165.5, just right of the staff's centre line, at y = 292.
    r.add(ellipse({kOrb.x() + 1, 292}, 5, 4.6), skin, 0.35);
    // The other arm rests a spell book against the hip.
    QPainterPath hang({206, 272});
    hang.cubicTo({214, 284}, {220, 300}, {220, 312});
    hang.lineTo({230, 324});
    hang.lineTo({212, 326});
    hang.cubicTo({210, 310}, {204, 296}, {200, 284});
    hang.closeSubpath();
    r.add(hang, sleeve);
    // QTransform applies the rotation before the translation, so the book, built around the
    // origin, turns −12° about its own centre and lands centred on (220, 334).
    QTransform tilt;
    tilt.translate(220, 334);
    tilt.rotate(-12);
    QPainterPath book;
    book.addRoundedRect(QRectF(-9, -12, 18, 24), 1.5, 1.5);
    r.add(tilt.map(book), {{124, 34, 30}, 2.5, 0.3, 16}, 0.45);
    QPainterPath clasp;
    // The clasp sits on the left edge of the cover at mid-height; it is mapped with the same tilt
    // so it stays on the book.
    clasp.addRect(QRectF(-9, -2, 7, 4));
    r.add(tilt.map(clasp), gold, 0.2);
    // The hand rests over the top of the book.
    r.add(ellipse({219, 325}, 4.6, 4.2), skin, 0.3);
    // Face, long white beard and moustache.
    r.add(ellipse({196, 262}, 8, 9), skin);
    QPainterPath beard({187.5, 262});
    beard.cubicTo({186, 280}, {192, 304}, {198, 322});
    beard.cubicTo({202, 304}, {206, 280}, {204.5, 262});
    beard.cubicTo({200, 268}, {192, 268}, {187.5, 262});
    r.add(beard,
          {{214, 214, 220}, 3.5, 0.15, 10, [&](double x, double y) { return d.strands(x, y); }},
          0.35);
    r.add(ellipse({192.5, 268.5}, 4.5, 2.2), {{226, 226, 230}, 1.8, 0.1, 8}, 0.25);
    r.add(ellipse({199.5, 268.5}, 4.5, 2.2), {{226, 226, 230}, 1.8, 0.1, 8}, 0.25);
    r.add(ellipse({196, 264.5}, 2.2, 2.6), skin, 0.25);
    // Pointed hat with a wide brim and a gold band; its tip bends over.
    const Material hatCloth{{56, 64, 158}, 5, 0.08, 8};
    // The cone rises from the brim (183 to 210 at y = 254) and bends over to a tip at (230, 204).
    QPainterPath cone({183, 254});
    cone.cubicTo({186, 238}, {192, 220}, {204, 206});
    cone.cubicTo({212, 198}, {222, 196}, {230, 204});
    cone.cubicTo({220, 204}, {212, 210}, {210, 222});
    cone.cubicTo({208, 234}, {209, 246}, {210, 254});
    cone.closeSubpath();
    r.add(cone, hatCloth, 0.4);
    QPainterPath band({184.5, 250});
    band.quadTo({197, 246}, {209.5, 250});
    band.lineTo({210, 255});
    band.quadTo({197, 251}, {184, 255});
    band.closeSubpath();
    r.add(band, gold, 0.2);
    // The brim is 48 units wide, centred just under the band.
    r.add(ellipse({196.5, 255.5}, 24, 5), {hatCloth.albedo, 2.5, 0.08, 8}, 0.55);
}

void paintDwarf(Relief& r, const Details& d)
{
    const Material mail{
        {128, 130, 140}, 5, 0.5, 18, [&](double x, double y) { return d.rings(x, y); }};
    const Material leather{{104, 70, 44}, 4, 0.15, 10};
    const Material darkLeather{{66, 44, 30}, 4, 0.25, 12};
    const Material steel{{160, 164, 176}, 5, 0.9, 40};
    const Material skin{{226, 158, 116}, 4, 0.12, 10};
    const Material ginger{
        {196, 96, 40}, 3.5, 0.15, 10, [&](double x, double y) { return d.strands(x, y); }};
    const Material brass{{214, 166, 72}, 1.6, 0.9, 30};

    // The axe's haft, held upright at his side.
    r.add(limb({294, 386}, 2.0, {294, 288}, 2.2), {{116, 78, 44}, 2, 0.25, 14});
    // Short sturdy legs and boots.
    r.add(limb({260, 362}, 7, {258, 380}, 6), leather);
    r.add(limb({277, 362}, 7, {280, 380}, 6), leather);
    // The foot ellipses sit 3.5 units outside each leg (254 and 284), so the toes point outward.
    r.add(unite({limb({257.5, 376}, 6.5, {257.5, 386}, 6.5), ellipse({254, 389}, 10, 4.5)}),
          darkLeather);
    r.add(unite({limb({280.5, 376}, 6.5, {280.5, 386}, 6.5), ellipse({284, 389}, 10, 4.5)}),
          darkLeather);
    // Barrel body in mail, broad belt.
    r.add(ellipse({268.5, 342}, 22, 25), {mail.albedo, 12, 0.5, 18, mail.bump});
    QPainterPath belt;
    belt.addRoundedRect(QRectF(247, 348, 43, 10), 3, 3);
    r.add(belt, {{84, 54, 32}, 2, 0.2, 10});
    QPainterPath buckle;
    buckle.addRoundedRect(QRectF(262, 346.5, 13, 13), 2, 2);
    r.add(buckle, brass);
    // Arms: one fist on the hip, the other round the haft.
    r.add(limb({250, 324}, 7, {245, 340}, 6), mail);
    r.add(limb({245, 340}, 6, {246, 348}, 6), leather);
    // The fist rests on the belt (y 348 to 358) at the hip.
    r.add(ellipse({247, 351}, 5.5, 5.2), skin, 0.35);
    r.add(limb({287, 324}, 7, {291, 334}, 6), mail);
    r.add(limb({291, 334}, 6, {293, 339}, 6), leather);
    // This fist sits on the haft's line, x = 294.
    r.add(ellipse({294, 342}, 5.8, 5.2), skin, 0.35);
    r.add(ellipse({251, 321}, 9, 7), steel);
    r.add(ellipse({286, 321}, 9, 7), steel);
    // Face, a great ginger beard over the chest, a round nose.
    r.add(ellipse({268.5, 311}, 9.5, 9), skin);
    // The beard runs from the cheeks down to y = 362, over the chest and belt.
    QPainterPath beard({258, 310});
    beard.cubicTo({254, 330}, {260, 350}, {268.5, 362});
    beard.cubicTo({277, 350}, {283, 330}, {279, 310});
    beard.cubicTo({274, 318}, {263, 318}, {258, 310});
    r.add(beard, ginger, 0.4);
    r.add(ellipse({264, 318}, 5, 2.4), {ginger.albedo, 1.8, 0.1, 8}, 0.25);
    r.add(ellipse({273, 318}, 5, 2.4), {ginger.albedo, 1.8, 0.1, 8}, 0.25);
    r.add(ellipse({268.5, 314}, 3, 3), {{220, 140, 104}, 2.5, 0.15, 10}, 0.3);
    // Round helmet with a brass rim and a short spike.
    QPainterPath helm({255.5, 308});
    helm.cubicTo({254, 294}, {261, 288}, {268.5, 288});
    helm.cubicTo({276, 288}, {283, 294}, {281.5, 308});
    helm.closeSubpath();
    r.add(helm, steel, 0.4);
    r.add(limb({255, 306.5}, 2.0, {282, 306.5}, 2.0), {{170, 120, 60}, 1.6, 0.8, 30}, 0.3);
    // The spike rises 10 units from the helmet's crown at 290.
    r.add(poly({{265.5, 290}, {271.5, 290}, {268.5, 280}}), {steel.albedo, 1.6, 0.9, 40}, 0.2);
    // The axe head: two bearded blades.
    QPainterPath head({294, 286});
    head.cubicTo({302, 280}, {308, 284}, {310, 276});
    head.cubicTo({314, 288}, {312, 300}, {308, 306});
    head.cubicTo({304, 300}, {300, 298}, {294, 300});
    head.cubicTo({288, 298}, {284, 300}, {280, 306});
    head.cubicTo({276, 300}, {274, 288}, {278, 276});
    head.cubicTo({280, 284}, {286, 280}, {294, 286});
    r.add(head, {steel.albedo, 2.5, 1.0, 50}, 0.4);
}

// Eyes are too small for relief: dark sockets and a glint of the nearest light.
void paintFaces(QPainter& p)
{
    p.setPen(Qt::NoPen);
    struct Eye {
        QPointF at;
        QColor glint;
    };
    // Each glint takes its nearest light: the warrior's left eye is warm from the left torch and
    // his right eye cool towards the orb, the wizard's eyes are both cool, and the dwarf's are
    // both warm from the right torch.
    const Eye eyes[] = {
        {{94.3, 249}, QColor(255, 220, 170)},  {{100.7, 249}, QColor(200, 225, 255)},
        {{193, 260.5}, QColor(200, 225, 255)}, {{199, 260.5}, QColor(200, 225, 255)},
        {{265, 309.5}, QColor(255, 220, 170)}, {{272, 309.5}, QColor(255, 220, 170)},
    };
    for (const Eye& e : eyes) {
        // White of the eye 3.1 × 2.1, a dark iris nudged right, then a small glint up and to the
        // right.
        p.setBrush(QColor(236, 226, 214));
        p.drawEllipse(e.at, 1.55, 1.05);
        p.setBrush(QColor(28, 18, 14));
        p.drawEllipse(e.at + QPointF(0.2, 0.05), 0.85, 0.95);
        p.setBrush(e.glint);
        p.drawEllipse(e.at + QPointF(0.5, -0.35), 0.35, 0.35);
    }
    // Brows in the shade of helmet and hat.
    p.setBrush(Qt::NoBrush);
    // The brows are translucent dark strokes; the wizard's, below, are light grey to match his
    // beard.
    p.setPen(QPen(QColor(40, 22, 14, 200), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(91.8, 246.6), QPointF(96, 247.3));
    p.drawLine(QPointF(99, 247.3), QPointF(103.2, 246.6));
    p.drawLine(QPointF(262, 306.8), QPointF(267, 307.4));
    p.drawLine(QPointF(270, 307.4), QPointF(275, 306.8));
    p.setPen(QPen(QColor(200, 200, 206), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(190.5, 258.3), QPointF(195, 259));
    p.drawLine(QPointF(197, 259), QPointF(201.5, 258.3));
}

void paintOrb(QPainter& p)
{
    // A wide faint halo first, then a tight bright one.
    glow(p, kOrb, 52, QColor(70, 120, 200, 120));
    glow(p, kOrb, 20, QColor(150, 200, 255, 210));
    // The 7-unit radius matches the disc below; the focal point offset up and left puts the
    // highlight there.
    QRadialGradient og(kOrb, 7, kOrb + QPointF(-2.5, -2.5));
    og.setColorAt(0, QColor(255, 255, 255));
    og.setColorAt(0.5, QColor(170, 220, 255));
    og.setColorAt(1, QColor(60, 120, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(og);
    p.drawEllipse(kOrb, 7, 7);
    // Motes of light drifting round it.
    Rng rng(5003);
    for (int i = 0; i < 14; ++i) {
        // Radii of 11 to 34 keep the motes outside the orb's 7-unit disc; the ×0.8 on y flattens
        // their ring.
        const double a = rng.range(0, 2 * M_PI), r = rng.range(11, 34);
        glow(p, kOrb + QPointF(std::cos(a) * r, std::sin(a) * r * 0.8), rng.range(1.2, 2.4),
             QColor(170, 210, 255, rng.irange(120, 220)));
    }
}

// The red ribbon with the gilt name, tails folded behind, and the tagline below it.
void paintBanner(QPainter& p)
{
    auto tail = [&](bool right) {
        auto X = [&](double x) { return right ? W - 1 - x : x; };
        // Each tail spans x 3 to 44 and y 22 to 68, with a V notch cut in to x = 15.
        QPainterPath t = poly({{X(44), 22}, {X(3), 22}, {X(15), 45}, {X(3), 68}, {X(44), 68}});
        QLinearGradient g(0, 22, 0, 68);
        g.setColorAt(0, QColor(120, 20, 18));
        g.setColorAt(1, QColor(70, 10, 10));
        p.setPen(QPen(QColor(30, 4, 4), 1));
        p.setBrush(g);
        p.drawPath(t);
        p.setPen(QPen(QColor(210, 170, 90, 150), 1));
        p.drawLine(QPointF(X(44), 26), QPointF(X(8), 26));
        p.drawLine(QPointF(X(44), 64), QPointF(X(8), 64));
        // A dark triangle at the inner end, where the tail tucks under the body.
        QPainterPath fold = poly({{X(30), 56}, {X(44), 68}, {X(44), 56}});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 6, 6));
        p.drawPath(fold);
    };
    // The tails are drawn before the body so the body covers their inner ends.
    tail(false);
    tail(true);
    QPainterPath body({30, 14});
    // Both edges bow upward: the top edge peaks at y = 6 (0.25·14 − 0.5·2 + 0.25·14), which is
    // where the gradient starts. The body is 44 units tall at its ends.
    body.quadTo({170.5, -2}, {311, 14});
    body.lineTo({311, 58});
    body.quadTo({170.5, 42}, {30, 58});
    body.closeSubpath();
    QLinearGradient g(0, 6, 0, 58);
    g.setColorAt(0.0, QColor(200, 48, 36));
    g.setColorAt(0.25, QColor(170, 30, 26));
    g.setColorAt(0.8, QColor(118, 16, 14));
    g.setColorAt(1.0, QColor(90, 10, 10));
    p.setPen(QPen(QColor(30, 4, 4), 1.2));
    p.setBrush(g);
    p.drawPath(body);
    // Cloth folds near the ends.
    for (double fx : {48.0, 292.0}) {
        QLinearGradient fg(fx - 8, 0, fx + 8, 0);
        fg.setColorAt(0, QColor(0, 0, 0, 0));
        fg.setColorAt(0.5, QColor(0, 0, 0, 60));
        fg.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        // Clipping to the body keeps the fold shading off the tails; it is switched off again so
        // later drawing is not clipped.
        p.setClipPath(body);
        p.drawRect(QRectF(fx - 8, 0, 16, 70));
        p.setClipping(false);
    }
    // Gilt edging.
    QPainterPath edgeTop({34, 18});
    edgeTop.quadTo({170.5, 2}, {307, 18});
    QPainterPath edgeBot({34, 54});
    edgeBot.quadTo({170.5, 38}, {307, 54});
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 190, 100), 1.2));
    p.drawPath(edgeTop);
    p.drawPath(edgeBot);

    const QFont f = font("DejaVu Serif", 33, true);
    // The name is placed at x = 170.5, the picture's centre across.
    QPainterPath name = centredText("Clickmonger", f, 170.5, 30);
    // Drawn in order: an offset drop shadow, then a dark stroke, then the gradient fill. The fill
    // covers the inner half of the 2.4-unit stroke, leaving a 1.2-unit outline.
    p.fillPath(name.translated(1.5, 2), QColor(40, 4, 4, 220));
    QPainterPathStroker st;
    st.setWidth(2.4);
    st.setJoinStyle(Qt::RoundJoin);
    p.fillPath(st.createStroke(name), QColor(60, 20, 6));
    QLinearGradient ng(0, 16, 0, 44);
    ng.setColorAt(0, QColor(255, 246, 200));
    ng.setColorAt(0.5, QColor(246, 206, 110));
    ng.setColorAt(1, QColor(196, 132, 46));
    p.fillPath(name, ng);

    const QFont tf = font("DejaVu Serif", 13, true, true);
    QPainterPath tag = centredText("The Clicking Role-Playing Epic", tf, 138, 84);
    // The tagline gets an offset shadow under its light fill.
    p.fillPath(tag.translated(1, 1.2), QColor(0, 0, 0, 230));
    p.fillPath(tag, QColor(232, 216, 180));
}

} // namespace

QImage makeTitle(int scale)
{
    // Pixel size is the scene size times scale; scale 2 gives 682 × 820.
    QImage img = newImage(int(W) * scale, int(H) * scale);
    // The dungeon is set per pixel before any QPainter opens on the image.
    paintDungeon(img, scale);
    {
        // This painter lives in its own block, so it ends before Relief takes the image; Qt lets
        // only one painter work on a device at a time.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaling by scale lets every drawing call use scene units.
        p.scale(scale, scale);
        torch(p, kTorchL);
        torch(p, kTorchR);
        groundShadows(p);
    }
    Relief relief(img, scale, sceneLights(), {0.07, 0.07, 0.11});
    const Details details;
    // Figures go in the order warrior, dwarf, wizard, all sharing the one Details.
    paintWarrior(relief, details);
    paintDwarf(relief, details);
    paintWizard(relief, details);

    // A second painter opens after the relief pass, so eyes, orb, glows and banner lie over the
    // figures.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    paintFaces(p);
    paintOrb(p);
    glow(p, kTorchL + QPointF(0, -10), 34, QColor(255, 170, 70, 110));
    glow(p, kTorchR + QPointF(0, -10), 34, QColor(255, 170, 70, 110));
    // The banner is drawn last of the painter calls, over the whole scene.
    paintBanner(p);
    // Painting ends here so the vignette pass works on the finished pixels.
    p.end();
    vignette(img, 0.45, 2.5);
    return img;
}

} // namespace art
