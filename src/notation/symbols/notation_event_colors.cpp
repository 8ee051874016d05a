#include "notation/symbols/notation_event_colors.h"

#include "widget/skin/skinning.h"

#include <array>

namespace {

QColor cachedSkinColor(QColor &cache, int role)
{
    if (!cache.isValid())
        cache = TSkinning::color(role);
    return cache;
}

// The tap results 1 (on time) to 6 (extra) take the skin colours from this role on, one a
// result; an unknown result (0) takes the role after them.
constexpr int tapResultFirstRole = 18;
constexpr int tapResultUnknownRole = 24;
constexpr int tapResultCount = 7;

} // namespace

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
    static std::array<QColor, tapResultCount> cache;
    if (result < 0 || result >= tapResultCount)
        return QColor();
    return cachedSkinColor(cache[result], result == 0 ? tapResultUnknownRole : tapResultFirstRole + result - 1);
}
