#include "notation/model/notation_rect.h"

#include <algorithm>

TNotationPoint pointOffset(const TNotationPoint &point, int dx, int dy)
{
    return {point.x + dx, point.y + dy};
}

TNotationPoint pointZero()
{
    return {};
}

TNotationRect TNotationRect::FromSize(int x, int y, int width, int height)
{
    return {x, y, x + width, y + height};
}

bool TNotationRect::Intersect(const TNotationRect &a, const TNotationRect &b)
{
    x1 = std::max(a.x1, b.x1);
    y1 = std::max(a.y1, b.y1);
    x2 = std::min(a.x2, b.x2);
    y2 = std::min(a.y2, b.y2);
    return IsValid();
}

bool TNotationRect::Intersects(const TNotationRect &other) const
{
    return std::max(y1, other.y1) < std::min(y2, other.y2) && std::max(x1, other.x1) < std::min(x2, other.x2);
}
