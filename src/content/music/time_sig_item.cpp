/*
 * Derives the figures of one time signature from its beat count and beat type, and keeps and
 * searches its groupings. calculate must run before setGrouping, which scales groups by the ticks
 * per beat unit. Queries by grouping text look for a stored grouping first and parse the text only
 * when none matches, so texts outside the tables work too.
 */
#include "content/music/time_sig_item.h"

#include "content/music/grouping_text.h"
#include "content/music/note_value_order.h"

#include <algorithm>

namespace {

constexpr int ticksPerWholeNote = 1024;

// Takes the list by value because scaleIntList changes it in place; the caller's group sizes stay
// unscaled.
QList<int> scaled(QList<int> values, int factor)
{
    scaleIntList(values, factor);
    return values;
}

} // namespace

// If the text does not parse, beatNotes is left as it was. If it parses but has a group size
// without a note, the answer is also false, but beatNotes holds the pairs of the other groups.
bool TTimeSigItem::beatNotesFor(QList<int> &beatNotes, const QString &beatGroupingText) const
{
    const int index = groupingIndex(beatGroupingText);
    if (index >= 0) {
        beatNotes = groupings[index].beatNotes;
        return true;
    }
    QList<int> groups;
    if (!parseGroupingText(beatGroupingText, beatCount, groups))
        return false;
    return groupBeatNotes(groups, beatNotes);
}

void TTimeSigItem::calculate()
{
    // 6/8 gives 1024 / 8 = 128 ticks per unit and 768 per bar. A beat type of 0 gives 0 instead of
    // a division by zero.
    ticksPerBeatUnit = beatType > 0 ? ticksPerWholeNote / beatType : 0;
    ticksPerBar = ticksPerBeatUnit * beatCount;
    // The count must exceed 3, so 3/4 and 3/8 stay simple with three felt beats. 6/8 is compound:
    // two felt beats of 3 * 128 = 384 ticks, each a dotted note one step longer than the eighth.
    compound = beatCount > 3 && beatCount % 3 == 0;
    if (compound) {
        // Compound metres have dotted beats and are never irregular, whatever their count.
        irregular = false;
        feltBeatsPerBar = beatCount / 3;
        ticksPerFeltBeat = 3 * ticksPerBeatUnit;
        beatNoteValue = nextLongerNoteValue(beatType);
        beatDotted = 1;
    } else {
        feltBeatsPerBar = beatCount;
        ticksPerFeltBeat = ticksPerBeatUnit;
        beatNoteValue = beatType;
        beatDotted = 0;
        // Odd counts from 5 up that are not multiples of 3, such as 5 and 7; 9 and 15 were taken
        // by the compound branch.
        irregular = beatCount > 4 && beatCount % 2 == 1;
    }
    // Half and quarter units are divided into eighths, 4 and 2 of them; an eighth or sixteenth
    // unit counts as one subdivision. So 4/4 has 8 per bar and 6/8 has 6.
    subdivisionsPerBeatUnit = beatType == 2 ? 4 : beatType == 4 ? 2 : 1;
    subdivisionsPerBar = qint64(subdivisionsPerBeatUnit) * beatCount;
    if (code == TTimeSigNS::tsC)
        name.setText(tr("C"));
    else if (code == TTimeSigNS::tsCC)
        name.setText(tr("CC"));
    else
        name.setText(tr("%1/%2").arg(beatCount).arg(beatType));
}

// The pointer leads into groupings and is valid only until that list changes; it is null when no
// grouping is marked default.
const TTimeSigGrouping *TTimeSigItem::defaultGrouping() const
{
    for (const TTimeSigGrouping &grouping : groupings) {
        if (grouping.isDefault)
            return &grouping;
    }
    return nullptr;
}

QString TTimeSigItem::defaultGroupingLabel() const
{
    const TTimeSigGrouping *grouping = defaultGrouping();
    return grouping ? grouping->beamGroupingText : QString();
}

QString TTimeSigItem::defaultGroupingText() const
{
    const TTimeSigGrouping *grouping = defaultGrouping();
    return grouping ? grouping->beatGroupingText : QString();
}

int TTimeSigItem::findGroupingNum(const QString &beatGroupingText, const QString &beamGroupingText) const
{
    for (const TTimeSigGrouping &grouping : groupings) {
        // Both texts must match, as groupings may share their beats and differ in beaming.
        // Otherwise the default's number is returned, and -1 without a default; the built-in 4/4
        // grouping also has the number -1.
        if (grouping.beatGroupingText == beatGroupingText && grouping.beamGroupingText == beamGroupingText)
            return grouping.groupingNum;
    }
    const TTimeSigGrouping *grouping = defaultGrouping();
    return grouping ? grouping->groupingNum : -1;
}

bool TTimeSigItem::fitsGrouping(int ticks, const QList<int> &groupTicks) const
{
    if (groupingFits(groupTicks, ticks))
        return true;
    // A dotted value may span what the groups of an uneven metre split.
    if (compound || irregular)
        return groupingFits(groupTicks, ticks * 3 / 2);
    return false;
}

// Writes two numbers per group, note value then dots, so group i starts at index 2 * i. With a
// quarter as unit, sizes 2, 3 and 4 give a half, a dotted half and a whole note. Any other size
// adds no pair and makes the result false, which shifts the pairs after it.
bool TTimeSigItem::groupBeatNotes(const QList<int> &groupSizes, QList<int> &beatNotes) const
{
    beatNotes.clear();
    bool valid = true;
    const int longer = nextLongerNoteValue(beatType);
    for (int size : groupSizes) {
        switch (size) {
        case 1:
            beatNotes << beatType << 0;
            break;
        case 2:
            beatNotes << longer << 0;
            break;
        case 3:
            beatNotes << longer << 1;
            break;
        case 4:
            beatNotes << nextLongerNoteValue(longer) << 0;
            break;
        default:
            valid = false;
            break;
        }
    }
    return valid;
}

int TTimeSigItem::groupingIndex(const QString &beatGroupingText) const
{
    // The default is found by its flag, not by its text; other texts must match exactly.
    const bool wantDefault = beatGroupingText.isEmpty() || beatGroupingText == QLatin1String("S");
    for (qsizetype i = 0; i < groupings.size(); ++i) {
        if (wantDefault ? groupings[i].isDefault : groupings[i].beatGroupingText == beatGroupingText)
            return int(i);
    }
    return -1;
}

TIntTextList TTimeSigItem::groupingList(bool markDefault) const
{
    TIntTextList list;
    for (const TTimeSigGrouping &grouping : groupings) {
        QString text = grouping.beamGroupingText;
        if (markDefault && grouping.isDefault)
            text += tr(" (default)");
        list.add(grouping.groupingNum, text);
    }
    return list;
}

TGroupingPair TTimeSigItem::groupingTexts(int groupingNum) const
{
    for (const TTimeSigGrouping &grouping : groupings) {
        if (grouping.groupingNum == groupingNum)
            return TGroupingPair{grouping.beamGroupingText, grouping.beatGroupingText};
    }
    return TGroupingPair();
}

bool TTimeSigItem::groupTicksFor(QList<int> &groupTicks, const QString &beatGroupingText) const
{
    const int index = groupingIndex(beatGroupingText);
    if (index >= 0) {
        groupTicks = groupings[index].groupTicks;
        return true;
    }
    QList<int> groups;
    if (!parseGroupingText(beatGroupingText, beatCount, groups))
        return false;
    // In 4/4, groups of 2 and 2 become 512 and 512 ticks.
    groupTicks = scaled(groups, ticksPerBeatUnit);
    return true;
}

void TTimeSigItem::initDefault()
{
    code = TTimeSigNS::ts44;
    beatCount = 4;
    beatType = 4;
    timeSigNum = TTimeSigNS::ts44;
    meterTypeNum = 4;
    // Must come before setGrouping, which would otherwise scale the groups by 0 ticks.
    calculate();
    TTimeSigGrouping grouping;
    grouping.groupingNum = -1;
    grouping.isDefault = true;
    grouping.beamGroupingText = QStringLiteral("4,4");
    setGrouping(grouping, QStringLiteral("2,2"));
    grouping.beatStrengthsText = QStringLiteral("1323");
    grouping.strengths = {5, 3, 4, 3};
    groupings = {grouping};
}

// Orders by beat type before count, so 4/4 comes before 2/8.
bool TTimeSigItem::lessThan(const TTimeSigItem &other) const
{
    if (beatType != other.beatType)
        return beatType < other.beatType;
    return beatCount < other.beatCount;
}

// Fills only the argument; the caller sets beaming and strengths and appends it to groupings.
// After a false answer the argument may be partly filled and should be dropped, as readGroupings
// does.
bool TTimeSigItem::setGrouping(TTimeSigGrouping &grouping, const QString &beatGroupingText) const
{
    QList<int> groups;
    if (!parseGroupingText(beatGroupingText, beatCount, groups))
        return false;
    grouping.beatGroupingText = beatGroupingText;
    grouping.allThrees = groupingIsAllThrees(groups);
    grouping.groups = groups;
    grouping.groupTicks = scaled(groups, ticksPerBeatUnit);
    return groupBeatNotes(groups, grouping.beatNotes);
}
