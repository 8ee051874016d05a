#include "notation/model/notation_score.h"

#include "notation/part/notation_part.h"

void TNotationScore::TapItemsSet(int part, const QSharedPointer<Tapping::TapList> &items)
{
    if (part < 0 || part >= PartCount())
        return;
    Part(part)->records = items;
}

void TNotationScore::TapMarksDraw(TCanvas *canvas, int part)
{
    Q_UNUSED(canvas);
    Q_UNUSED(part);
}
