/*
 * Answers the layout's questions about part labels by scanning all parts in order; LabelsNeeded
 * also changes the parts.
 */
#include "notation/part/notation_part_list.h"

#include "notation/part/notation_part.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

bool TNotationPartList::AnyBraced() const
{
    for (int i = 0; i < Count(); ++i) {
        if (Part(i)->hasBrace)
            return true;
    }
    return false;
}

// With scale 1.5, a button 100 pixels wide counts as 66. A scale of zero or less gives 0 instead
// of a division.
int TNotationPartList::LabelButtonsWidth(double scale) const
{
    int widest = 0;
    for (int i = 0; i < Count(); ++i) {
        const QWidget *button = Part(i)->labelButton;
        if (button && scale > 0)
            widest = std::max(widest, int(std::floor(button->width() / scale)));
    }
    return widest;
}

bool TNotationPartList::LabelsNeeded()
{
    bool needed = false;
    bool previousBraced = false;
    for (int i = 0; i < Count(); ++i) {
        TNotationPart *part = Part(i);
        // Lasting change to the part. With two braced parts in a row, the second and the one after
        // it both lose their names.
        if (previousBraced)
            part->partNameDraw = false;
        previousBraced = part->hasBrace;
        if ((!part->partName.isEmpty() && part->partNameDraw) || part->backgroundColor.alpha() != 0)
            needed = true;
    }
    return needed;
}

TNotationPart *TNotationPartList::Part(int n) const
{
    return static_cast<TNotationPart *>(At(n));
}
