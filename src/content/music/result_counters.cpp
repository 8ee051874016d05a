/*
 * Adds up result counts and turns them into percentages and score texts. The ratios come in two
 * kinds, cor out of att and cxcor out of cxcor plus cxinc, and the rounding and layout are left to
 * the score_text functions. The marked variants set the result against marksPerQuestion times att
 * instead. The derived figures are computed afresh from the counters at each call, so nothing
 * needs updating after an addition.
 */
#include "content/music/result_counters.h"

#include "content/music/score_text.h"

#include <cmath>

TResultCounters &TResultCounters::operator+=(const TResultCounters &other)
{
    drillQ += other.drillQ;
    que += other.que;
    att += other.att;
    cor += other.cor;
    cxexp += other.cxexp;
    cxcor += other.cxcor;
    cxinc += other.cxinc;
    cxmarks += other.cxmarks;
    return *this;
}

void TResultCounters::add(const TResultCounters &other)
{
    *this += other;
}

int TResultCounters::complexPercent() const
{
    return roundedPercent(cxcor, complexTotal());
}

double TResultCounters::complexPercentExact() const
{
    const int total = complexTotal();
    // Guards the division below, so an entry with no scored items reads as 0.
    if (total <= 0)
        return 0.0;
    // Scaling by 10,000 before rounding keeps two decimals: 2 of 3 gives 6667, then 66.67.
    return double(std::llround(double(cxcor) * 10000.0 / double(total))) / 100.0;
}

QString TResultCounters::complexPercentText(bool decimals) const
{
    return scorePercentText(cxcor, complexTotal(), decimals);
}

QString TResultCounters::complexScoreText(bool decimals) const
{
    return scoreText(cxcor, complexTotal(), decimals);
}

int TResultCounters::correctPercent() const
{
    return roundedPercent(cor, att);
}

QString TResultCounters::correctPercentText(bool decimals) const
{
    return scorePercentText(cor, att, decimals);
}

QString TResultCounters::correctScoreText(bool decimals) const
{
    return scoreText(cor, att, decimals);
}

QString TResultCounters::debugText() const
{
    return QStringLiteral("drillQ=%1 que=%2 att=%3 cor=%4 cxexp=%5 cxcor=%6 cxinc=%7 cxmarks=%8")
        .arg(drillQ)
        .arg(que)
        .arg(att)
        .arg(cor)
        .arg(cxexp)
        .arg(cxcor)
        .arg(cxinc)
        .arg(cxmarks);
}

int TResultCounters::markedPercent(int marksPerQuestion, bool useMarks) const
{
    if (useMarks)
        return roundedPercent(cxmarks, marksPerQuestion * att);
    return roundedPercent(cxcor, complexTotal());
}

QString TResultCounters::markedScoreText(int marksPerQuestion, bool decimals, bool useMarks) const
{
    const int total = marksPerQuestion * att;
    // Without marks, the percentage of correct items is converted into marks: 2 of 3 items with a
    // total of 20 gives 0.6667 * 20 = 13.334, so 13.
    const int achieved = useMarks ? cxmarks : int(std::lround(complexPercentExact() / 100.0 * total));
    return scoreText(achieved, total, decimals);
}

void TResultCounters::resetAfterDrillQuestions()
{
    // Saved first because the assignment below sets every counter to zero.
    const int questions = drillQ;
    *this = TResultCounters();
    drillQ = questions;
}
