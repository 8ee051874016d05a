#pragma once

#include <QtCore/QList>

// One line of music as the breaking plans it: its first bar, how many bars it takes, and
// whether it shows the part names (and so takes the first line's indent).
struct TNotationLinePlan
{
    int first = 0;
    int count = 0;
    bool names = false;
    int indent = 0;

    int End() const { return first + count; }
};

// Breaks a row of bars into lines that fit a width. It sees the bars only through the
// virtual members, so it runs on real bars (through the score) as well as on plain
// widths. A bar that starts a line may grow (it shows its clef and key), so it is told
// before its width is read; a bar that stops starting a line gets its own choice back.
class TNotationLineBreaker
{
public:
    virtual ~TNotationLineBreaker() = default;

    virtual int BarCount() const = 0;
    virtual int BarWidth(int bar) const = 0;
    // The bar now starts a line: it shows clef and key as the score draws them.
    virtual void BarStartsLine(int bar) = 0;
    // The bar no longer starts a line: its own show flags come back.
    virtual void BarFlagsRestore(int bar) = 0;
    // The width of the columns before the bar's first note column, and widening them.
    virtual int BarHeaderWidth(int bar) const = 0;
    virtual void BarHeaderWiden(int bar, int width) = 0;

    // Lines of whatever number of bars fit the width; a bar wider than the width gets a
    // line of its own and widens the target for the lines after it (all lines when that
    // happens on the third line or later). target receives the width the lines were
    // broken to. The last line is not evened out here (LastLineFill).
    QList<TNotationLinePlan> BreakToWidth(int width, int &target);
    // As many bars on every line as fit on the first; the last line may hold fewer. The
    // following lines start with headers as wide as the first bar's.
    QList<TNotationLinePlan> BreakFixed(int width);
    // While the line before the last holds two or more bars more than the last, its last
    // bar moves down when the last line still fits the width with it.
    void LastLineFill(QList<TNotationLinePlan> &lines, int width);
    // The indent plus the widths of the line's bars.
    int LineWidth(const TNotationLinePlan &line) const;

    // Set by the caller before breaking.
    int firstIndent = 0;
    int indent = 0;
    bool names = false;
    bool namesOnAllLines = false;

private:
    TNotationLinePlan LineStart(int index, int first) const;
};

// The width a line of stretchable columns does not fill, handed to the columns: with
// proportional stretch and a positive total length each column first gets its share of
// extra by its weight (ticks to the next column) over totalTicks; what is left goes one
// unit at a time to the columns in order, round and round. Adds to extras, which holds
// one entry per weight. Nothing is handed out when extra is not positive.
void notationStretchShare(const QList<int> &weights, QList<int> &extras, qint64 totalTicks, int extra,
                          bool proportional);

// Shares of extra among bars by their number of event columns (a bar without any weighs
// 1); what the integer division leaves goes to the first bar. One share per bar.
QList<int> notationExtraWidthShares(const QList<int> &eventColumnCounts, int extra);
