/*
 * Links the durations of a list to others that complete a beat, a group or the bar. The
 * constructor turns the time signature and the grouping into fractions of a whole note, then asks
 * needsPartner about each duration and stores what partnerFor finds. The lengths are compared
 * exactly as floats.
 */
#include "content/music/duration_partner_finder.h"

#include "content/music/grouping_text.h"
#include "content/music/time_sig_data.h"

#include <algorithm>

namespace {

// True when repeating part from two of it upwards reaches whole exactly. A part without
// length divides nothing.
bool divides(float part, float whole)
{
    if (part <= 0.0f)
        return false;
    // Starting at two parts means that a length does not divide itself.
    for (float sum = part + part; sum <= whole; sum += part) {
        if (sum == whole)
            return true;
    }
    return false;
}

} // namespace

// A time signature without a beat type ends the work early and leaves each partnerIndex as it was,
// as happens to durations that need no partner. For 6/8 the beat is 0.125 and the bar 0.75.
TDurationPartnerFinder::TDurationPartnerFinder(TDurationList &list, int timeSig, const QString &grouping)
    : mList(list)
{
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSig);
    if (item.beatType == 0)
        return;
    mBeat = 1.0f / float(item.beatType);
    mBar = float(item.beatCount) / float(item.beatType);

    const QString text = grouping == QLatin1String("S") ? item.defaultGroupingText() : grouping;
    QList<int> sizes;
    parseGroupingText(text, item.beatCount, sizes); // keeps the sizes read before a bad part
    removeDuplicateInts(sizes);
    for (int size : std::as_const(sizes))
        mGroups.append(float(size) * mBeat);
    mHasThree = sizes.contains(3);

    for (TDuration &duration : list) {
        const float length = duration.wholeNoteFraction();
        float group = 0.0f;
        if (needsPartner(length, group))
            duration.partnerIndex = partnerFor(length, group);
    }
}

// Runs its tests in order and leaves in group the group length that decided, or the caller's 0. A
// length that fills the bar is exempt from the first test.
bool TDurationPartnerFinder::needsPartner(float length, float &group) const
{
    if (length != mBar) {
        const auto shorter = std::find_if(mGroups.cbegin(), mGroups.cend(), [length](float g) { return g < length; });
        if (shorter != mGroups.cend()) {
            group = *shorter;
            return true;
        }
    }
    if (length > mBeat && !divides(mBeat, length))
        return true;
    if (length < mBeat && !divides(length, mBeat))
        return true;

    // With no groups at all both counts are 0, so each length that gets this far needs a partner.
    qsizetype undivided = 0;
    for (float g : mGroups) {
        if (g > length && !divides(length, g)) {
            ++undivided;
            group = g;
        }
    }
    if (undivided == mGroups.size())
        return true;
    return length < mBar && mGroups.size() <= 1 && !divides(length, mBar);
}

// Tries the smallest gap first. With a quarter as the beat, a dotted eighth (0.1875) lies between
// half a beat and a beat and looks for 0.25 - 0.1875 = 0.0625, a sixteenth.
int TDurationPartnerFinder::partnerFor(float length, float group) const
{
    const float half = mBeat / 2.0f;
    const float quarter = mBeat / 4.0f;
    const auto search = [this](float wanted) { return mList.indexOfLength(wanted); };

    int found = -1;
    if (length < quarter)
        found = search(quarter - length);
    else if (quarter < length && length < half)
        found = search(half - length);
    else if (half < length && length < mBeat)
        found = search(mBeat - length);
    if (found >= 0)
        return found;

    if (mHasThree && length == 1.5f * mBeat) {
        found = search(half);
        if (found >= 0)
            return found;
    }
    if (length > mBeat) {
        for (float g : mGroups) {
            // A longer group is filled up, while a shorter one is taken as the partner itself: in
            // 5/8 grouped 3,2 a dotted quarter finds the quarter.
            if (g > length)
                found = search(g - length);
            else if (g < length && mGroups.size() >= 2)
                found = search(g);
            if (found >= 0)
                return found;
        }
    }
    // The last resort is whatever remains of the bar.
    if (group > 0.0f && length >= group)
        return search(mBar - length);
    return -1;
}
