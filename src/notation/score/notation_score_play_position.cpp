#include "notation/model/notation_score.h"

bool TNotationScore::PlayPositionRect(TCanvas *canvas, int &top, int &bottom, int &left, int &right)
{
    Q_UNUSED(canvas);
    top = bottom = left = right = 0;
    return false;
}
