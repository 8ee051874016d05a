/*
 * Draws a tie or slur as one closed outline, out along one edge and back along the other, so that
 * filling it gives a band that tapers to a point at both ends.
 */
#include "notation/fonts/notation_slur_path.h"

#include "notation/model/notation_value_helpers.h"

#include <algorithm>

void slurPath(int x1, int y1, int x2, int y2, bool above, QPainterPath &path, int shape)
{
    path = QPainterPath(QPointF(x1, y1));
    if (shape < 0 || shape > 2)
        return;

    const int inner = shape == 2 ? 36 : 15;
    const int outer = shape == 2 ? 40 : 19;
    // The thicker side stays outside the curve: above, the way out follows the outer edge.
    const int out = above ? -outer : inner;
    // y grows downwards, so negative values bow upwards. For shape 0 above, out is -19 and back
    // -15; below, they are 15 and 19.
    const int back = above ? -inner : outer;

    if (shape == 0) {
        const int mx = midValue(x1, x2);
        const int my = midValue(y1, y2);
        path.quadTo(mx, my + out, x2, y2);
        path.quadTo(mx, my + back, x1, y1);
    } else {
        // Shape 1 pulls the control points inwards by a fifth of the width, at least 10: a width
        // of 100 gives 20, a width of 30 gives 10.
        const int inset = shape == 1 ? std::max(10, (x2 - x1) / 5) : 0;
        path.cubicTo(x1 + inset, y1 + out, x2 - inset, y2 + out, x2, y2);
        path.cubicTo(x2 - inset, y2 + back, x1 + inset, y1 + back, x1, y1);
    }
    path.closeSubpath();
}
