#pragma once

#include "content/music/duration_list.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Finds, for each duration of a list that cannot stand alone in a time signature's beats
// and groups, the duration of the same list that completes it, and writes its index into
// partnerIndex (-1 when there is none). All the work happens on construction.
class TDurationPartnerFinder
{
public:
    // The grouping text "S" stands for the time signature's default grouping.
    TDurationPartnerFinder(TDurationList &list, int timeSig, const QString &grouping);

    // The index of the duration that completes one of the given length; group is the
    // group length the length was measured against, 0 for none.
    int partnerFor(float length, float group) const;

private:
    bool needsPartner(float length, float &group) const;

    const TDurationList &mList;
    float mBeat = 0.0f;
    float mBar = 0.0f;
    QList<float> mGroups;
    bool mHasThree = false;
};
