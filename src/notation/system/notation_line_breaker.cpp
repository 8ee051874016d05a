/*
 * Plans which bars go on which line and hands spare width to bars or columns. Breaking walks the
 * bars in order and adds their widths to the line's indent, with BarStartsLine called on a new
 * line's first bar before its size is read, since that call can change it. LastLineFill works on
 * finished plans and keeps the bars' flags in step as they move.
 */
#include "notation/system/notation_line_breaker.h"

#include <algorithm>

QList<TNotationLinePlan> TNotationLineBreaker::BreakFixed(int width)
{
    QList<TNotationLinePlan> lines;
    const int bars = BarCount();
    if (bars <= 0)
        return lines;
    TNotationLinePlan first = LineStart(0, 0);
    int running = first.indent + BarWidth(0);
    first.count = 1;
    // With indent 10, width 160 and bars of 40, 50, 60 and 30, the sum runs 50, 100, 160 and stops
    // before 190: three bars per line, and the last line takes the one left.
    while (first.End() < bars && running + BarWidth(first.End()) <= width) {
        running += BarWidth(first.End());
        ++first.count;
    }
    lines.append(first);
    const int perLine = first.count;
    const int header = BarHeaderWidth(0);
    while (lines.last().End() < bars) {
        TNotationLinePlan line = LineStart(int(lines.size()), lines.last().End());
        line.count = std::min(perLine, bars - line.first);
        BarStartsLine(line.first);
        if (BarHeaderWidth(line.first) < header)
            BarHeaderWiden(line.first, header);
        lines.append(line);
    }
    return lines;
}

QList<TNotationLinePlan> TNotationLineBreaker::BreakToWidth(int width, int &target)
{
    target = width;
    const int bars = BarCount();
    for (;;) {
        QList<TNotationLinePlan> lines;
        bool restart = false;
        int next = 0;
        while (next < bars) {
            TNotationLinePlan line = LineStart(int(lines.size()), next);
            BarStartsLine(next);
            int running = line.indent;
            // The first bar is taken without a test, so even a bar that is too wide moves next
            // forward and the loop ends.
            do {
                running += BarWidth(next);
                ++line.count;
                ++next;
            } while (next < bars && running + BarWidth(next) <= target);
            if (running > target) {
                // A bar too wide for any line: the lines after it are broken to its width.
                target = running;
                // The current line is not in the list yet, so a size of 2 means this is the third.
                // The raised target is kept for the new pass.
                if (lines.size() >= 2)
                    restart = true;
            }
            lines.append(line);
        }
        if (!restart)
            return lines;
        // The earlier lines were broken to a narrower target: break again from the start.
        for (int i = 0; i < bars; ++i)
            BarFlagsRestore(i);
    }
}

void TNotationLineBreaker::LastLineFill(QList<TNotationLinePlan> &lines, int width)
{
    while (lines.size() >= 2) {
        TNotationLinePlan &before = lines[lines.size() - 2];
        TNotationLinePlan &last = lines.last();
        // Counts of 5 and 2 become 4 and 3 and then stay, as another move would only reverse the
        // imbalance.
        if (before.count < last.count + 2)
            return;
        const int moving = before.End() - 1;
        if (LineWidth(last) + BarWidth(moving) > width)
            return;
        // Saved before the plan changes: this bar becomes the second on its line and must drop its
        // line-start look.
        const int formerFirst = last.first;
        --before.count;
        --last.first;
        ++last.count;
        BarStartsLine(moving);
        BarFlagsRestore(formerFirst);
    }
}

TNotationLinePlan TNotationLineBreaker::LineStart(int index, int first) const
{
    TNotationLinePlan line;
    line.first = first;
    const bool full = index == 0 || namesOnAllLines;
    line.names = full && names;
    line.indent = full ? firstIndent : indent;
    return line;
}

int TNotationLineBreaker::LineWidth(const TNotationLinePlan &line) const
{
    int width = line.indent;
    for (int i = line.first; i < line.End(); ++i)
        width += BarWidth(i);
    return width;
}

QList<int> notationExtraWidthShares(const QList<int> &eventColumnCounts, int extra)
{
    QList<int> shares(eventColumnCounts.size(), 0);
    if (shares.isEmpty())
        return shares;
    qint64 total = 0;
    for (int count : eventColumnCounts)
        total += std::max(1, count);
    int given = 0;
    for (qsizetype i = 0; i < shares.size(); ++i) {
        // Multiplied in 64 bits so the product cannot overflow. Counts 0, 3 and 4 weigh 1, 3 and
        // 4; an extra of 20 gives 2, 7 and 10, and the missing 1 makes the first share 3.
        shares[i] = int(qint64(extra) * std::max(1, eventColumnCounts.at(i)) / total);
        given += shares.at(i);
    }
    shares[0] += extra - given;
    return shares;
}

void notationStretchShare(const QList<int> &weights, QList<int> &extras, qint64 totalTicks, int extra,
                          bool proportional)
{
    if (extra <= 0 || weights.isEmpty())
        return;
    // Weights 480, 480 and 960 over 1920 ticks split an extra of 10 into 2, 2 and 5; the remaining
    // 1 goes to the first column.
    int remainder = extra;
    if (totalTicks > 0 && proportional) {
        for (qsizetype i = 0; i < weights.size(); ++i) {
            const int share = int(qint64(extra) * weights.at(i) / totalTicks);
            extras[i] += share;
            if (share > 0)
                remainder -= share;
        }
    }
    if (remainder <= 0)
        return;
    const int count = int(weights.size());
    for (int i = 0; i < count; ++i)
        extras[i] += remainder / count + (i < remainder % count ? 1 : 0);
}
