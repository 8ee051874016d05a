/*
 * Draws each picture with fixed coordinates on a square that runs from 0 to 32 both ways, with y
 * growing downwards. Every drawing function takes a TIconPainter and paints through its QPainter,
 * through its glyph and text helpers, or both. Later shapes cover earlier ones, so the order of
 * the calls is part of each picture. The functions set the pen and brush they need and leave them
 * set, but those that rotate the painter wrap this in save and restore. The transport shapes only
 * build a path and leave the colouring to fillTransport.
 */
#include "drawn_pictures.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QRadialGradient>

namespace DrawnPictures {

namespace {

using namespace TangoColour;

// Round caps and joins keep the ends and corners of thick strokes soft. Half of the width falls
// outside the path, so shapes near the edge of the canvas must leave room for it.
QPen outline(const QColor &colour, qreal width = 1.0)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient is fixed in the painter's coordinates, not in those of the shape, so top and bottom
// have to match the place where the shape is drawn. Beyond the two ends the end colours simply
// continue.
QLinearGradient vertical(qreal top, qreal bottom, const QColor &from, const QColor &to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// The solid transport shapes share one dark, slightly shaded fill.
void fillTransport(QPainter &p, const QPainterPath &path)
{
    // Sets both pen and brush, so callers need not prepare the painter. The shading runs from 4 to
    // 28, which suits shapes centred on y = 16.
    p.setPen(outline(aluminium6, 1.0));
    p.setBrush(vertical(4, 28, aluminium5, aluminium6));
    p.drawPath(path);
}

} // namespace

void alarmClock(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    p.setPen(outline(scarlet3, 1.0));
    p.setBrush(vertical(3, 10, scarlet1, scarlet2));
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock. This half
    // disc runs from 45 to 225 degrees and so faces the upper left; the next one runs from -45 to
    // 135 and faces the upper right.
    p.drawPie(QRectF(3, 3, 11, 11), 45 * 16, 180 * 16);
    p.drawPie(QRectF(18, 3, 11, 11), -45 * 16, 180 * 16);
    p.setPen(outline(aluminium6, 2.0));
    p.drawLine(QPointF(9, 25), QPointF(6, 29));
    p.drawLine(QPointF(23, 25), QPointF(26, 29));
    p.setPen(outline(aluminium6, 2.0));
    p.setBrush(vertical(6, 29, Qt::white, aluminium2));
    // Drawn after the bells and the feet, so that the face hides their inner ends.
    p.drawEllipse(QPointF(16, 17.5), 10.5, 10.5);
    p.setPen(outline(aluminium6, 2.0));
    p.drawLine(QPointF(16, 17.5), QPointF(16, 10.5));
    p.setPen(outline(scarlet2, 1.6));
    p.drawLine(QPointF(16, 17.5), QPointF(21, 20.5));
    p.setBrush(aluminium6);
    p.setPen(Qt::NoPen);
    // The hub comes last and covers the point where the two hands meet.
    p.drawEllipse(QPointF(16, 17.5), 1.4, 1.4);
}

// Keeps to the lower right corner, from about 16 to 30 both ways, and paints no background, so it
// can be laid over another picture.
void badgeClock(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    p.setPen(outline(aluminium6, 1.2));
    p.setBrush(vertical(16, 30, Qt::white, aluminium2));
    p.drawEllipse(QPointF(23, 23), 6.5, 6.5);
    p.setPen(outline(aluminium6, 1.4));
    p.drawLine(QPointF(23, 23), QPointF(23, 19));
    p.drawLine(QPointF(23, 23), QPointF(26, 24.5));
}

void book(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    // Cover
    QPainterPath cover;
    // The outline starts and ends at the top of the spine, x = 16. The right half repeats the left
    // one with x replaced by 32 - x, so a change to one side has to be made on the other too.
    cover.moveTo(16, 9);
    cover.cubicTo(12, 6, 6, 6, 2.5, 7.5);
    cover.lineTo(2.5, 27);
    cover.cubicTo(6, 25.5, 12, 25.5, 16, 28.5);
    cover.cubicTo(20, 25.5, 26, 25.5, 29.5, 27);
    cover.lineTo(29.5, 7.5);
    cover.cubicTo(26, 6, 20, 6, 16, 9);
    p.setPen(outline(skyBlue3, 1.0));
    p.setBrush(vertical(6, 29, skyBlue1, skyBlue2));
    p.drawPath(cover);
    // Pages
    QPainterPath left;
    left.moveTo(16, 8.5);
    left.cubicTo(12, 5, 7, 4.5, 4, 5.5);
    left.lineTo(4, 24.5);
    left.cubicTo(7, 23.5, 12, 24, 16, 26.5);
    left.closeSubpath();
    // Mirrors the left page about x = 16: each x becomes 32 - x, so the outer edge at 4 lands at
    // 28 while the spine at 16 stays in place.
    QPainterPath right = QTransform(-1, 0, 0, 1, 32, 0).map(left);
    p.setPen(outline(aluminium4, 0.8));
    p.setBrush(vertical(4, 27, Qt::white, aluminium1));
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(outline(aluminium3, 1.0));
    for (int i = 0; i < 4; ++i) {
        // The lines start at 10.5, 14, 17.5 and 21, and slope down towards the spine on both pages
        // to follow the curve of the paper.
        const qreal y = 10.5 + i * 3.5;
        p.drawLine(QPointF(6.5, y - 0.8), QPointF(13.5, y + 0.4));
        p.drawLine(QPointF(18.5, y + 0.4), QPointF(25.5, y - 0.8));
    }
}

void checklist(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    p.setPen(outline(aluminium4, 1.0));
    p.setBrush(vertical(3, 29, Qt::white, aluminium1));
    p.drawRoundedRect(QRectF(5.5, 3.5, 21, 25), 1.5, 1.5);
    for (int i = 0; i < 3; ++i) {
        // Row centres are 9, 16 and 23. Pen and brush are set again in each pass because the line
        // and the tick change the pen.
        const qreal y = 9 + i * 7;
        p.setPen(outline(aluminium5, 1.0));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, y - 2.5, 5, 5));
        p.setPen(outline(aluminium3, 1.6));
        p.drawLine(QPointF(16, y), QPointF(23.5, y));
        // Only the first two rows are ticked, so the list looks partly done. The tick is drawn
        // after its box and reaches beyond the box's right edge at 13.5.
        if (i < 2) {
            p.setPen(outline(chameleon3, 1.8));
            p.drawPolyline(QPolygonF({QPointF(9, y - 0.5), QPointF(11, y + 2), QPointF(15, y - 4)}));
        }
    }
}

// With attempted set, a filled green disc with a white tick is drawn; otherwise a pale disc with a
// grey ring.
void disc(TIconPainter &icon, bool attempted)
{
    QPainter &p = icon.painter();
    if (attempted) {
        // The centre of the gradient lies up and to the left of the disc's own centre, which makes
        // the disc look lit from there.
        QRadialGradient g(QPointF(13, 11), 14);
        g.setColorAt(0, chameleon1);
        g.setColorAt(1, chameleon3);
        p.setPen(outline(chameleon3, 1.0));
        p.setBrush(g);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        p.setPen(outline(Qt::white, 3.0));
        // The tick is an open line; clearing the brush leaves nothing but the stroke to paint.
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(10, 16.5), QPointF(14.5, 21), QPointF(22, 11)}));
    } else {
        p.setPen(outline(aluminium4, 2.4));
        p.setBrush(vertical(4, 28, Qt::white, aluminium1));
        p.drawEllipse(QPointF(16, 16), 11, 11);
    }
}

void eraser(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    p.save();
    // Moves the origin to the middle of the canvas before turning, so the eraser rotates about its
    // own centre. The shapes up to restore use coordinates around 0, and so do their gradients.
    p.translate(16, 16);
    p.rotate(-35);
    p.setPen(outline(scarlet3, 1.0));
    p.setBrush(vertical(-6, 6, QColor(0xf7, 0xb4, 0xb4), QColor(0xe8, 0x7d, 0x7d)));
    // The pink end spans x from -13 to -2 and the blue part from -2 to 13, so they meet without a
    // gap.
    p.drawRoundedRect(QRectF(-13, -6, 11, 12), 2, 2);
    p.setPen(outline(skyBlue3, 1.0));
    p.setBrush(vertical(-6, 6, skyBlue1, skyBlue2));
    p.drawRoundedRect(QRectF(-2, -6, 15, 12), 2, 2);
    // The line below the eraser is given in canvas coordinates and would come out tilted without
    // this restore.
    p.restore();
    p.setPen(outline(aluminium4, 1.2));
    p.drawLine(QPointF(4, 28.5), QPointF(15, 28.5));
}

void eye(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    QPainterPath almond;
    almond.moveTo(2.5, 16);
    // A quadratic curve goes only halfway to its control point: the lid peaks at y = 9.5, midway
    // between 16 and 3, and the lower one reaches 22.5. The iris, from 10 to 22, therefore just
    // fits between them.
    almond.quadTo(16, 3, 29.5, 16);
    almond.quadTo(16, 29, 2.5, 16);
    p.setPen(outline(aluminium6, 1.6));
    p.setBrush(Qt::white);
    p.drawPath(almond);
    QRadialGradient iris(QPointF(16, 16), 6);
    iris.setColorAt(0, skyBlue1);
    iris.setColorAt(1, skyBlue3);
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(QPointF(16, 16), 6, 6);
    p.setBrush(aluminium6);
    p.drawEllipse(QPointF(16, 16), 2.6, 2.6);
    p.setBrush(Qt::white);
    // The small highlight sits off centre and goes on last, since it overlaps both pupil and iris.
    p.drawEllipse(QPointF(14.2, 14.2), 1.2, 1.2);
}

void filter(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    QPainterPath funnel;
    funnel.moveTo(3.5, 5);
    funnel.lineTo(28.5, 5);
    funnel.lineTo(19, 16.5);
    funnel.lineTo(19, 26);
    // The left side of the spout ends at 29 and the right side at 26, which gives the slanted cut.
    funnel.lineTo(13, 29);
    funnel.lineTo(13, 16.5);
    funnel.closeSubpath();
    // Shaded from left to right, unlike most shapes here, so the vertical helper does not serve.
    QLinearGradient g(3, 0, 29, 0);
    g.setColorAt(0, skyBlue1);
    g.setColorAt(1, skyBlue2);
    p.setPen(outline(skyBlue3, 1.2));
    p.setBrush(g);
    p.drawPath(funnel);
    p.setPen(outline(Qt::white, 1.0));
    p.drawLine(QPointF(7, 7), QPointF(25, 7));
}

void highlighter(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    p.setPen(Qt::NoPen);
    // The mark is slightly transparent and is painted first, so that the pen lies on top of it.
    p.setBrush(QColor(0xfc, 0xe9, 0x4f, 200));
    p.drawRoundedRect(QRectF(2.5, 22, 22, 6.5), 1.5, 1.5);
    p.save();
    p.translate(19, 13);
    // A positive angle turns clockwise on screen, so the nib, which points down in local
    // coordinates, ends at the lower left. Its end at (0, 11.5) lands near (10.9, 21.1), just
    // above the mark that starts at 22.
    p.rotate(45);
    p.setPen(outline(aluminium6, 1.0));
    p.setBrush(vertical(-4, 4, aluminium1, aluminium3));
    p.drawRoundedRect(QRectF(-4.5, -11, 9, 14), 1.5, 1.5);
    p.setBrush(vertical(-4, 4, butter1, butter3));
    // Barrel, collar and nib join at y = 3 and y = 7 in local coordinates; moving one of them
    // means moving its neighbours.
    p.drawRect(QRectF(-4.5, 3, 9, 4));
    QPainterPath nib;
    nib.moveTo(-3, 7);
    nib.lineTo(3, 7);
    nib.lineTo(1.5, 11.5);
    nib.lineTo(-1.5, 11.5);
    nib.closeSubpath();
    p.setBrush(butter2);
    p.drawPath(nib);
    p.restore();
}

void info(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    QRadialGradient g(QPointF(12, 10), 16);
    g.setColorAt(0, skyBlue1);
    g.setColorAt(1, skyBlue3);
    p.setPen(outline(skyBlue3, 1.0));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.5), 2.3, 2.3);
    p.drawRoundedRect(QRectF(13.8, 13.5, 4.4, 11.5), 1.2, 1.2);
}

// Uses the ink colour of the icon instead of fixed greys, as do the list, markup, slur, tie and
// tuplet pictures.
void link(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    p.save();
    p.translate(16, 16);
    p.rotate(-45);
    p.setPen(outline(icon.ink(), 2.6));
    p.setBrush(Qt::NoBrush);
    // A corner radius of 4.5 is half the height of 9, so the ends are full half circles. The two
    // links overlap between x = -1 and 1.
    p.drawRoundedRect(QRectF(-13, -4.5, 14, 9), 4.5, 4.5);
    p.drawRoundedRect(QRectF(-1, -4.5, 14, 9), 4.5, 4.5);
    p.restore();
}

void listBulleted(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    for (int i = 0; i < 3; ++i) {
        // Row centres at 8, 16 and 24, the same as in listNumbered, so the lines of both list
        // pictures fall in the same places.
        const qreal y = 8 + i * 8;
        p.setPen(Qt::NoPen);
        p.setBrush(icon.ink());
        p.drawEllipse(QPointF(6, y), 2.4, 2.4);
        p.setPen(outline(icon.ink(), 2.6));
        p.drawLine(QPointF(12, y), QPointF(28, y));
    }
}

void listNumbered(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    for (int i = 0; i < 3; ++i) {
        const qreal y = 8 + i * 8;
        // The digit is scaled to fit a box 6 wide and 7 high, centred on the line beside it.
        icon.text(QString::number(i + 1), QRectF(2.5, y - 3.5, 6, 7), false, true);
        p.setPen(outline(icon.ink(), 2.6));
        p.drawLine(QPointF(12, y), QPointF(28, y));
    }
}

void magnifier(TIconPainter &icon, bool plus)
{
    QPainter &p = icon.painter();
    p.setPen(outline(aluminium6, 4.5));
    // The handle starts about where the rim crosses the diagonal: 13 + 9 * 0.707 is roughly 19.4.
    // It is drawn first, so the rim covers its round end.
    p.drawLine(QPointF(19.5, 19.5), QPointF(27.5, 27.5));
    QRadialGradient lens(QPointF(11, 10), 11);
    lens.setColorAt(0, QColor(255, 255, 255, 240));
    lens.setColorAt(1, QColor(0x72, 0x9f, 0xcf, 160));
    p.setPen(outline(aluminium5, 2.4));
    p.setBrush(lens);
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(outline(aluminium6, 2.4));
    // The horizontal bar is drawn in both cases and stands for minus on its own; plus adds the
    // upright bar with the same pen.
    p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    if (plus)
        p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
}

// A pair of angle brackets around a slash, as markup is written.
void markup(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(icon.ink(), 2.6));
    p.drawPolyline(QPolygonF({QPointF(11, 9), QPointF(4, 16), QPointF(11, 23)}));
    p.drawPolyline(QPolygonF({QPointF(21, 9), QPointF(28, 16), QPointF(21, 23)}));
    // The slash has its own colour and is not affected by the icon's ink.
    p.setPen(outline(skyBlue2, 2.6));
    p.drawLine(QPointF(18.5, 6), QPointF(13.5, 26));
}

void metronome(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    QPainterPath body;
    body.moveTo(12, 3.5);
    body.lineTo(20, 3.5);
    body.lineTo(26.5, 28.5);
    body.lineTo(5.5, 28.5);
    body.closeSubpath();
    p.setPen(outline(chocolate3, 1.0));
    p.setBrush(vertical(3, 29, chocolate1, chocolate2));
    p.drawPath(body);
    QPainterPath face;
    face.moveTo(13.5, 7);
    face.lineTo(18.5, 7);
    face.lineTo(22.5, 23);
    face.lineTo(9.5, 23);
    face.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(aluminium1);
    p.drawPath(face);
    p.setPen(outline(aluminium6, 1.6));
    // The rod starts at the bottom of the face and leans to the right, with its tip just outside
    // the body. The weight is an upright rectangle placed over the rod at about y = 13, so it has
    // to move if the rod's slope changes.
    p.drawLine(QPointF(16, 23), QPointF(21.5, 5.5));
    p.setPen(Qt::NoPen);
    p.setBrush(aluminium6);
    p.drawRect(QRectF(18.3, 11.5, 3.4, 3));
}

void multipleChoice(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    for (int i = 0; i < 3; ++i) {
        const qreal y = 7.5 + i * 8.5;
        p.setPen(outline(aluminium5, 1.3));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(7, y), 3.6, 3.6);
        // Only the middle row is chosen: it gets the inner dot, and its line takes the same blue.
        if (i == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(skyBlue2);
            p.drawEllipse(QPointF(7, y), 2.0, 2.0);
        }
        p.setPen(outline(i == 1 ? skyBlue2 : aluminium4, 2.4));
        p.drawLine(QPointF(14, y), QPointF(28, y));
    }
}

void padlock(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    p.setPen(outline(aluminium4, 3.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(10, 15);
    shackle.lineTo(10, 10);
    // The arc's box is centred on y = 10, so 180 degrees is the point (10, 10) just reached. The
    // negative sweep goes clockwise over the top to (22, 10); a positive one would hang below.
    shackle.arcTo(QRectF(10, 3.5, 12, 13), 180, -180);
    shackle.lineTo(22, 15);
    p.drawPath(shackle);
    p.setPen(outline(chocolate3, 1.0));
    p.setBrush(vertical(14, 29, butter1, butter3));
    // Painted after the shackle, whose ends at y = 15 vanish behind the body that starts at 14.
    p.drawRoundedRect(QRectF(6, 14, 20, 15), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(aluminium6);
    p.drawEllipse(QPointF(16, 20), 2.2, 2.2);
    p.drawRect(QRectF(15, 20, 2, 5));
}

void pianoKeys(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    const QRectF keys(2.5, 7.5, 27, 18);
    p.setPen(outline(aluminium6, 1.0));
    p.setBrush(vertical(7, 26, Qt::white, aluminium1));
    p.drawRoundedRect(keys, 1.5, 1.5);
    // Seven white keys share the width of 27, about 3.86 each. All key positions derive from the
    // rectangle, so it can be resized in one place.
    const qreal white = keys.width() / 7;
    for (int i = 1; i < 7; ++i)
        p.drawLine(QPointF(keys.left() + i * white, keys.top()), QPointF(keys.left() + i * white, keys.bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(aluminium6);
    // Each number is the boundary between two white keys. Boundary 3 is left out because, counting
    // from C, it lies between E and F, which have no black key between them.
    for (const int i : {1, 2, 4, 5, 6}) {
        const qreal x = keys.left() + i * white;
        p.drawRect(QRectF(x - white * 0.3, keys.top(), white * 0.6, keys.height() * 0.6));
    }
}

// Both characters are scaled to fill their boxes, so the sizes of the boxes alone decide how much
// smaller the raised or lowered 2 looks.
void scriptText(TIconPainter &icon, bool superscript)
{
    icon.text(QStringLiteral("x"), QRectF(3, 9, 15, 17), false, true);
    icon.text(QStringLiteral("2"), superscript ? QRectF(19, 3, 9, 12) : QRectF(19, 18, 9, 12), false, true);
}

// For above, the glyphs move down to leave room for the arc over them; otherwise they move up and
// the arc hangs below. The right glyph is always 3 units higher than the left one.
void slur(TIconPainter &icon, bool above)
{
    QPainter &p = icon.painter();
    const qreal headY = above ? 22 : 11;
    icon.glyph(0xE0A4, QRectF(3, headY - 3, 8, 6.5), 22);
    icon.glyph(0xE0A4, QRectF(21, headY - 6, 8, 6.5), 22);
    QPainterPath arc;
    if (above) {
        // Two curves with the same ends but different control points enclose a crescent that
        // tapers to its tips. In the middle the outer curve is at y = 7.5 and the inner one at 9,
        // so the slur is 1.5 thick there before the stroke is added.
        arc.moveTo(6, 15);
        arc.quadTo(16, 2, 26, 11);
        arc.quadTo(16, 5, 6, 15);
    } else {
        arc.moveTo(6, 16);
        arc.quadTo(16, 30, 26, 13);
        arc.quadTo(16, 27, 6, 16);
    }
    p.setPen(outline(icon.ink(), 0.8));
    p.setBrush(icon.ink());
    p.drawPath(arc);
}

void tapRipple(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    const QPointF centre(16, 17);
    p.setBrush(Qt::NoBrush);
    // Counts down so that the outer ring, radius 11.5 and fainter, comes before the inner one,
    // radius 7 and stronger.
    for (int i = 2; i >= 1; --i) {
        QColor c = skyBlue2;
        c.setAlpha(i == 2 ? 110 : 190);
        p.setPen(outline(c, 2.2));
        p.drawEllipse(centre, 4.5 * i + 2.5, 4.5 * i + 2.5);
    }
    QRadialGradient g(centre - QPointF(1.5, 1.5), 5);
    g.setColorAt(0, skyBlue1);
    g.setColorAt(1, skyBlue3);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, 4.2, 4.2);
}

void target(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    p.setPen(outline(scarlet3, 1.0));
    p.setBrush(scarlet2);
    // Each smaller disc covers the middle of the one before, so the radii must go down from call
    // to call. The dark red pen stays set and edges all four.
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 9.5, 9.5);
    p.setBrush(scarlet2);
    p.drawEllipse(QPointF(16, 16), 6, 6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
}

void tick(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    const QPolygonF mark({QPointF(5, 17), QPointF(12.5, 24.5), QPointF(27, 7.5)});
    // The same line is stroked twice, wide and dark, then narrower and lighter. The difference
    // leaves a dark border of (6.0 - 3.4) / 2 = 1.3 on each side.
    p.setPen(outline(chameleon3, 6.0));
    p.drawPolyline(mark);
    p.setPen(outline(chameleon2, 3.4));
    p.drawPolyline(mark);
}

void tie(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    icon.glyph(0xE0A4, QRectF(3, 10, 8, 6.5), 22);
    icon.glyph(0xE0A4, QRectF(21, 10, 8, 6.5), 22);
    QPainterPath arc;
    arc.moveTo(7, 19);
    arc.quadTo(16, 28, 25, 19);
    // The curve back has a shallower control point than the curve out, which gives a crescent 1.5
    // thick in the middle, from y = 22 to 23.5.
    arc.quadTo(16, 25, 7, 19);
    p.setPen(outline(icon.ink(), 0.8));
    p.setBrush(icon.ink());
    p.drawPath(arc);
}

void transportPause(TIconPainter &icon)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(8, 6, 6, 20), 1.2, 1.2);
    path.addRoundedRect(QRectF(18, 6, 6, 20), 1.2, 1.2);
    fillTransport(icon.painter(), path);
}

void transportPlay(TIconPainter &icon)
{
    QPainterPath path;
    path.moveTo(9, 5.5);
    path.lineTo(27, 16);
    path.lineTo(9, 26.5);
    path.closeSubpath();
    fillTransport(icon.painter(), path);
}

// The shape is built pointing backwards, with the bar at the left, and mirrored for forward, so
// both directions stay exact mirror images.
void transportSkip(TIconPainter &icon, bool forward)
{
    QPainterPath path;
    path.addRect(QRectF(4.5, 7, 3.5, 18));
    QPainterPath first;
    first.moveTo(8, 16);
    first.lineTo(17.5, 7);
    first.lineTo(17.5, 25);
    first.closeSubpath();
    path.addPath(first);
    // The triangle is 9.5 wide and its copy is shifted by 9.5, so the tip of the second touches
    // the back of the first.
    path.addPath(first.translated(9.5, 0));
    if (forward)
        path = QTransform(-1, 0, 0, 1, 32, 0).map(path);
    // Simplifying after the optional mirroring merges the touching pieces before they are filled
    // and outlined as one shape.
    fillTransport(icon.painter(), path.simplified());
}

void transportStop(TIconPainter &icon)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(7, 7, 18, 18), 1.5, 1.5);
    fillTransport(icon.painter(), path);
}

void tuningFork(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    QPainterPath fork;
    fork.moveTo(11, 3.5);
    fork.lineTo(11, 14);
    // Starts at the left prong's end, (11, 14), and sweeps anticlockwise through the bottom to
    // (21, 14). The lowest point is y = 19, where the handle begins.
    fork.arcTo(QRectF(11, 9, 10, 10), 180, 180);
    fork.lineTo(21, 3.5);
    p.setPen(outline(aluminium6, 4.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(fork);
    p.drawLine(QPointF(16, 19), QPointF(16, 28.5));
    // The second, thinner pass over the same lines leaves a light core with a dark edge. The brush
    // is still empty, so the space between the prongs is not filled.
    p.setPen(outline(aluminium2, 1.4));
    p.drawPath(fork);
    p.drawLine(QPointF(16, 19), QPointF(16, 28.5));
    p.setPen(outline(skyBlue2, 1.4));
    // The arcs cover 60 degrees on either side of three o'clock and of nine o'clock, so they bulge
    // away from the fork.
    p.drawArc(QRectF(20.5, 3, 8, 10), -60 * 16, 120 * 16);
    p.drawArc(QRectF(3.5, 3, 8, 10), 120 * 16, 120 * 16);
}

void tuplet(TIconPainter &icon)
{
    QPainter &p = icon.painter();
    const qreal headY = 25.5;
    const qreal xs[] = {3, 12.5, 22};
    qreal stemX[3];
    for (int i = 0; i < 3; ++i) {
        icon.glyph(0xE0A4, QRectF(xs[i], headY - 3.2, 7, 6), 20);
        // Stems stand near the right edge of each glyph's box, at 9.4, 18.9 and 28.4, and are kept
        // for the beam below.
        stemX[i] = xs[i] + 6.4;
    }
    p.setPen(outline(icon.ink(), 1.1));
    for (const qreal x : stemX)
        p.drawLine(QPointF(x, headY - 1), QPointF(x, 12.5));
    p.setPen(Qt::NoPen);
    p.setBrush(icon.ink());
    // The beam is widened by 0.55, half of the stem's pen width, at each end, so that it finishes
    // flush with the outer stems. It spans y from 11.5 to 14.5 and hides the stems' upper ends at
    // 12.5.
    p.drawRect(QRectF(stemX[0] - 0.55, 11.5, stemX[2] - stemX[0] + 1.1, 3));
    icon.glyph(0xE883, QRectF(12, 2, 8, 8), 20);
}

} // namespace DrawnPictures
