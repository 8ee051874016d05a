#pragma once

#include <QtGui/QPainterPath>

// Replaces path with the closed outline of a tie (shape 0) or a phrase slur (shapes 1
// and 2, the latter bowing further) from (x1, y1) to (x2, y2), bulging upwards when
// above is set. The outline is 4 units thick in the middle. Any other shape leaves only
// the start point.
void slurPath(int x1, int y1, int x2, int y2, bool above, QPainterPath &path, int shape);
