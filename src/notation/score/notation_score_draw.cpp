#include "notation/model/notation_score.h"

#include "notation/canvas/canvas.h"

void TNotationScore::Draw(TCanvas *canvas, int top, int bottom, int left, int right)
{
    Q_UNUSED(canvas);
    Q_UNUSED(top);
    Q_UNUSED(bottom);
    Q_UNUSED(left);
    Q_UNUSED(right);
}

int TNotationScore::EventMinWidthsSet(int width, bool left, bool right, int part, int voice, bool withWidgets)
{
    Q_UNUSED(width);
    Q_UNUSED(left);
    Q_UNUSED(right);
    Q_UNUSED(part);
    Q_UNUSED(voice);
    Q_UNUSED(withWidgets);
    return 0;
}

void TNotationScore::SelectionDraw(TCanvas *canvas)
{
    Q_UNUSED(canvas);
}
