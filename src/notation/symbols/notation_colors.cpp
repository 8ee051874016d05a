/*
 * Serves four skin colours by role number, each from a static of its own function that
 * cachedSkinColor fills on first use and tries again while it is still invalid.
 */
#include "notation/symbols/notation_colors.h"

#include "widget/skin/skinning.h"

QColor cachedSkinColor(QColor &cache, int role)
{
    if (!cache.isValid())
        cache = TSkinning::color(role);
    return cache;
}

QColor notationHighlightColor()
{
    static QColor cache;
    return cachedSkinColor(cache, 49);
}

QColor notationNormalColor()
{
    static QColor cache;
    return cachedSkinColor(cache, 45);
}

QColor notationDisabledColor()
{
    static QColor cache;
    return cachedSkinColor(cache, 44);
}

QColor notationPlayColor()
{
    static QColor cache;
    return cachedSkinColor(cache, 48);
}
