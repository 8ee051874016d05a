#pragma once

#include <QtCore/QtGlobal>

// A point in score units.
struct TNotationPoint
{
    qint32 x = 0;
    qint32 y = 0;

    friend bool operator==(const TNotationPoint &, const TNotationPoint &) = default;
};

TNotationPoint pointZero();
TNotationPoint pointOffset(const TNotationPoint &point, int dx, int dy);

// An integer rectangle in score units, y growing downwards. Width and height carry no +1:
// the right and bottom edges lie outside. All zero is the empty rectangle.
struct TNotationRect
{
    TNotationRect() = default;
    TNotationRect(int left, int top, int right, int bottom)
        : x1(left)
        , y1(top)
        , x2(right)
        , y2(bottom)
    {
    }

    static TNotationRect FromSize(int x, int y, int width, int height);

    int Height() const { return y2 - y1; }
    // Sets this rectangle to the overlap of a and b; false when they do not overlap.
    bool Intersect(const TNotationRect &a, const TNotationRect &b);
    // Rectangles that only touch at an edge do not intersect.
    bool Intersects(const TNotationRect &other) const;
    bool IsValid() const { return x1 < x2 && y1 < y2; }
    // The layout moves and unites rectangles for every symbol it places: these stay
    // inline so that those calls cost no call through the library's symbol table.
    void Translate(int dx, int dy)
    {
        x1 += dx;
        x2 += dx;
        y1 += dy;
        y2 += dy;
    }
    TNotationRect Translated(int dx, int dy) const
    {
        TNotationRect moved = *this;
        moved.Translate(dx, dy);
        return moved;
    }
    TNotationRect Translated(const TNotationPoint &point) const { return Translated(point.x, point.y); }
    // Neither rectangle is tested: callers unite valid rectangles only.
    void Unite(const TNotationRect &other)
    {
        x1 = other.x1 < x1 ? other.x1 : x1;
        y1 = other.y1 < y1 ? other.y1 : y1;
        x2 = other.x2 > x2 ? other.x2 : x2;
        y2 = other.y2 > y2 ? other.y2 : y2;
    }
    int Width() const { return x2 - x1; }

    friend bool operator==(const TNotationRect &, const TNotationRect &) = default;

    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;
};
