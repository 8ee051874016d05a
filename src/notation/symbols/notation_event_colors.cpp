#include "notation/symbols/notation_event_colors.h"

#include "notation/symbols/notation_colors.h"
#include "widget/drill/tapping_names.h"
#include "widget/skin/skinning.h"

QColor notationInactiveColor()
{
    static QColor cache;
    return cachedSkinColor(cache, 44);
}

QColor notationPromptColor()
{
    static QColor cache;
    return cachedSkinColor(cache, 47);
}

QColor notationSelectColor()
{
    static QColor cache;
    return cachedSkinColor(cache, 48);
}

QColor notationTapResultColor(int result)
{
    // One table for the tap marks and for the tap items of the drills.
    return Tapping::tapResultColor(result);
}
