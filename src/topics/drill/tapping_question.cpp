#include "topics/drill/tapping_question.h"

#include "content/music/time_sig_data.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcTappingQuestion, "kd.tapping_question")

namespace Tapping {

namespace {

// The distance of a neighbour that does not qualify.
constexpr int NoPair = 100000000;
// Where the earliest expected tap of an empty hand counts as lying.
constexpr int NoFirstTap = 1000000;

void logItems(const char *title, const TapList &items)
{
    if (!lcTappingQuestion().isDebugEnabled())
        return;
    qCDebug(lcTappingQuestion) << title;
    for (const TapItem &item : items)
        qCDebug(lcTappingQuestion) << item.time << item.question << item.resultText() << item.drawBarIndex
                                   << item.drawBarOffset;
}

// The matching passes over the merged, sorted taps: each item pairs only with the item
// before or after it, the nearer one, the earlier one on a tie.
class TapMatcher
{
public:
    TapMatcher(TapList &items, const QList<int> &barTicks, int allowedErrorTicks, bool bothHands)
        : mItems(items)
        , mAllowed(allowedErrorTicks)
        , mBothHands(bothHands)
    {
        mBarStart.reserve(barTicks.size());
        int start = 0;
        for (const int ticks : barTicks) {
            mBarStart.append(start);
            start += ticks;
        }
    }

    // Expected taps take a recorded tap within the allowed error, of the same hand only
    // when sameKey is set. A tap of the same hand that lies nearer to the free expected tap
    // on its other side is not taken then: where the allowed error reaches the neighbouring
    // notes (semiquavers marked to a semiquaver), a tap of the wrong hand made in time with
    // the other hand's note would otherwise answer this one, a note away, as in time.
    void withinLimitPass(bool sameKey)
    {
        for (int i = 0; i < mItems.size(); ++i) {
            const TapItem &expected = mItems.at(i);
            if (!expected.question || expected.result != Tap_Unknown)
                continue;
            int before = NoPair;
            if (isFree(i - 1, false) && (!sameKey || mItems.at(i - 1).key == expected.key)
                && mItems.at(i - 1).time >= expected.time - mAllowed
                && (!sameKey || !nearerToOtherSide(i - 1, i - 2, expected.time - mItems.at(i - 1).time)))
                before = expected.time - mItems.at(i - 1).time;
            int after = NoPair;
            if (isFree(i + 1, false) && (!sameKey || mItems.at(i + 1).key == expected.key)
                && mItems.at(i + 1).time <= expected.time + mAllowed
                && (!sameKey || !nearerToOtherSide(i + 1, i + 2, mItems.at(i + 1).time - expected.time)))
                after = mItems.at(i + 1).time - expected.time;
            if (before == NoPair && after == NoPair)
                continue;
            const int partner = before <= after ? i - 1 : i + 1;
            const TapResult result = (mBothHands && mItems.at(partner).key != expected.key) ? Tap_WrongSide : Tap_OnTime;
            mItems[i].result = result;
            TapItem &tap = mItems[partner];
            tap.result = result;
            // Drawn in the bar of the tap it answers.
            tap.drawBarIndex = mItems.at(i).drawBarIndex;
            if (tap.drawBarIndex >= 0 && tap.drawBarIndex < mBarStart.size())
                tap.drawBarOffset = tap.time - mBarStart.at(tap.drawBarIndex);
        }
    }

    // Items of one side still unmatched take the nearest free item of the other side at
    // any distance. A recorded tap before its expected tap is early, after it late.
    void closestPass(bool fromExpected)
    {
        for (int i = 0; i < mItems.size(); ++i) {
            const TapItem &item = mItems.at(i);
            if (item.question != fromExpected || item.result != Tap_Unknown)
                continue;
            const int before = isFree(i - 1, !fromExpected) ? item.time - mItems.at(i - 1).time : NoPair;
            const int after = isFree(i + 1, !fromExpected) ? mItems.at(i + 1).time - item.time : NoPair;
            if (before == NoPair && after == NoPair)
                continue;
            const bool earlierPartner = before <= after;
            const int partner = earlierPartner ? i - 1 : i + 1;
            // The recorded tap is the later one of the pair when the partner is earlier and
            // the item is the recorded tap, or when the partner is later and is recorded.
            const bool tapIsLate = fromExpected ? !earlierPartner : earlierPartner;
            const TapResult result = tapIsLate ? Tap_Late : Tap_Early;
            mItems[i].result = result;
            mItems[partner].result = result;
        }
    }

private:
    // Whether the free expected tap at other, beside the recorded tap at tap, is nearer to
    // it than distance.
    bool nearerToOtherSide(int tap, int other, int distance) const
    {
        return isFree(other, true) && std::abs(mItems.at(tap).time - mItems.at(other).time) < distance;
    }

    bool isFree(int index, bool question) const
    {
        return index >= 0 && index < mItems.size() && mItems.at(index).question == question
            && mItems.at(index).result == Tap_Unknown;
    }

    TapList &mItems;
    QList<int> mBarStart;
    int mAllowed;
    bool mBothHands;
};

} // namespace

QString noTapsText()
{
    return Question::tr("No taps were recorded.");
}

void Question::loadExpectedFromSMF(const TSMF &smf, int track, TapKey key)
{
    expectedTaps.clear();
    options.ticksPerBar = TTimeSigData::timeSig(smf.timeSig()).ticksPerBar;
    const QList<int> ticks = smf.noteOnTicks(track);
    expectedTaps.reserve(ticks.size());
    for (const int tick : ticks) {
        TapItem item;
        item.time = tick;
        item.key = key;
        expectedTaps.append(item);
    }
    if (ticks.isEmpty() || !barTicks.isEmpty())
        return;
    int start = smf.contentStartTick();
    if (start > 0)
        barTicks.append(start);
    if (options.ticksPerBar <= 0)
        return;
    while (start <= ticks.constLast()) {
        barTicks.append(options.ticksPerBar);
        start += options.ticksPerBar;
    }
}

QString Question::prepare(int timeSigNum, bool roundToBar, int accuracy, int shortestNoteTicks, int stopDelayBaseTicks,
                          int expectedTicks, int drumNumberLeft, bool bothHands, int anacrusisTicks, int drumNumberRight,
                          int shortestNoteOverride)
{
    options.bothHands = bothHands;
    if (expectedTaps.isEmpty() && expectedTapsRight.isEmpty())
        return tr("The generated rhythm to tap is empty or only has rests.");
    options.shortestNoteTicks = shortestNoteOverride > 0 ? shortestNoteOverride : shortestNoteTicks;

    const TTimeSigItem &timeSig = TTimeSigData::timeSig(timeSigNum);
    const int beatUnit = timeSig.beatType > 0 ? 1024 / timeSig.beatType : 0;
    options.ticksPerBar = timeSig.beatCount * beatUnit;
    options.ticksPerPulse = (timeSig.beatCount >= 6 && timeSig.beatCount % 3 == 0) ? 3 * beatUnit : beatUnit;
    options.expectedTicks = expectedTicks;
    options.firstTapTicksFactor = roundToBar ? options.ticksPerBar : beatUnit;

    options.allowedErrorTicks = accuracyTicks(accuracy, shortestNoteTicks);
    if (options.allowedErrorTicks <= 0)
        return tr("Unknown tapping accuracy.");

    const int first = std::min(expectedTaps.isEmpty() ? NoFirstTap : expectedTaps.constFirst().time,
                               expectedTapsRight.isEmpty() ? NoFirstTap : expectedTapsRight.constFirst().time);
    if (first > options.ticksPerBar && options.ticksPerBar > 0)
        options.firstTapTicksAdjust = first - first % options.ticksPerBar;
    options.anacrusisTicks = anacrusisTicks;
    options.stopDelayTicks = std::max(stopDelayBaseTicks + 512, options.ticksPerBar);

    qCDebug(lcTappingQuestion) << "questionTimeSig =" << TTimeSigData::timeSigName(timeSigNum);
    qCDebug(lcTappingQuestion) << "ticksPerBar =" << options.ticksPerBar;
    qCDebug(lcTappingQuestion) << "ticksAllowedError =" << options.allowedErrorTicks;
    qCDebug(lcTappingQuestion) << "ticksStopDelay =" << options.stopDelayTicks;
    if (options.firstTapTicksAdjust != 0)
        qCDebug(lcTappingQuestion) << "ticksFirstAdjust =" << options.firstTapTicksAdjust;
    if (options.anacrusisTicks != 0)
        qCDebug(lcTappingQuestion) << "ticksAnacrusis =" << options.anacrusisTicks;

    if (options.bothHands && drumNumberRight == 0)
        return tr("Right hand drum number not set in the drill.");
    options.drumNumberLeft = drumNumberLeft;
    options.drumNumberRight = drumNumberRight;
    return QString();
}

void Question::matchTaps()
{
    results.clear();
    results.reserve(expectedTaps.size() + recordedTaps.size());
    for (TapItem item : std::as_const(expectedTaps)) {
        item.question = true;
        results.append(item);
    }
    results.append(recordedTaps);
    std::stable_sort(results.begin(), results.end());

    // Bar placement; the items are in time order, so the bar only moves on.
    int bar = 0;
    int barStart = 0;
    for (TapItem &item : results) {
        item.result = Tap_Unknown;
        while (bar < barTicks.size() - 1 && barStart + barTicks.at(bar) <= item.time) {
            barStart += barTicks.at(bar);
            ++bar;
        }
        item.drawBarIndex = bar;
        item.drawBarOffset = item.time - barStart;
        if (bar < barTicks.size())
            item.drawBarOffset = std::min(item.drawBarOffset, barTicks.at(bar) - 1);
    }

    counts.clear();
    if (results.isEmpty())
        return;

    TapMatcher matcher(results, barTicks, options.allowedErrorTicks, options.bothHands);
    logItems("Sorted values:", results);
    if (options.bothHands) {
        matcher.withinLimitPass(true);
        logItems("Within error-limit correct-side pass:", results);
    }
    matcher.withinLimitPass(false);
    logItems("Within error-limit pass:", results);
    matcher.closestPass(false);
    logItems("Closest answer pass:", results);
    matcher.closestPass(true);
    logItems("Closest question pass:", results);

    for (TapItem &item : results) {
        if (item.result == Tap_Unknown)
            item.result = item.question ? Tap_Missed : Tap_Extra;
        if (!item.question || item.result == Tap_Missed)
            ++counts.counts[item.result];
    }
}

QString Question::assess(int &expected, int &errors, int &onTime, bool &correct)
{
    matchTaps();
    expected = int(expectedTaps.size());
    onTime = counts.count(Tap_OnTime);
    errors = counts.errorCount();
    if (recordedTaps.isEmpty()) {
        errors = expected;
        return noTapsText();
    }
    if (results.isEmpty() || counts.count(Tap_Unknown) != 0) {
        errors = std::max(expected, int(recordedTaps.size()));
        return tr("Internal error occurred during tapping analysis.");
    }
    correct = onTime == expected && counts.count(Tap_Extra) == 0;
    return QString();
}

QString isAnswerCorrect(Question &question, TDrill &drill)
{
    int expected = 0;
    int errors = 0;
    int onTime = 0;
    bool correct = false;
    QString text = question.assess(expected, errors, onTime, correct);
    if (text.isEmpty() && !correct)
        text = QStringLiteral("Incorrect.");
    drill.setComplexResult(expected, errors, onTime);
    return text;
}

} // namespace Tapping
