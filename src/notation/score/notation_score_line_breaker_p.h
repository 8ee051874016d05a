#pragma once

#include "notation/bar/notation_bar.h"
#include "notation/model/notation_score.h"
#include "notation/system/notation_line_breaker.h"

// The score's layout and its relayout of what changed share these.
namespace Notation::ScoreLayout {

inline TNotationBar *barAt(const TNotationScore &score, int n)
{
    return static_cast<TNotationBar *>(score.bars.At(n));
}

// What a bar adds to a line: the right edge of its last column after layout.
inline int barWidth(const TNotationBar *bar)
{
    return bar->barEndX;
}

// Units of the score at its zoom and scale; a scale of 0 counts as 1 so that a score
// never laid out for a device still gets a width.
inline double unitsPerPixel(const TNotationScore &score)
{
    const double scale = score.scaleFactor > 0 ? score.scaleFactor : 1.0;
    return 100.0 / score.ZoomPercent() / scale;
}

inline int unitsToPixels(const TNotationScore &score, double units)
{
    return int(units / unitsPerPixel(score));
}

// The line breaking sees the score's bars through this.
class TScoreLineBreaker : public TNotationLineBreaker
{
public:
    explicit TScoreLineBreaker(TNotationScore &score)
        : mScore(score)
    {
        firstIndent = score.firstSystemIndent;
        indent = score.systemIndent;
        namesOnAllLines = score.partNamesOnAllSystems;
    }

    int BarCount() const override { return mScore.bars.Count(); }
    int BarWidth(int bar) const override { return barWidth(barAt(mScore, bar)); }
    void BarStartsLine(int n) override
    {
        TNotationBar *bar = barAt(mScore, n);
        if (bar->clefShown == mScore.clefDraw && bar->keyShown == mScore.keySigDraw)
            return;
        bar->clefShown = mScore.clefDraw;
        bar->keyShown = mScore.keySigDraw;
        mScore.BarLayout(bar, n);
    }
    void BarFlagsRestore(int n) override
    {
        TNotationBar *bar = barAt(mScore, n);
        if (bar->clefShown == bar->clefShownSaved && bar->keyShown == bar->keyShownSaved)
            return;
        bar->clefShown = bar->clefShownSaved;
        bar->keyShown = bar->keyShownSaved;
        mScore.BarLayout(bar, n);
    }
    int BarHeaderWidth(int bar) const override { return barAt(mScore, bar)->eventsStartX; }
    void BarHeaderWiden(int n, int width) override
    {
        TNotationBar *bar = barAt(mScore, n);
        bar->DivisionsShift(width - bar->eventsStartX);
    }

private:
    TNotationScore &mScore;
};

} // namespace Notation::ScoreLayout
