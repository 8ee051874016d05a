#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One way of grouping the beat units of a time signature, with the beaming that goes with
// it and the strength of every beat unit.
class TTimeSigGrouping
{
public:
    int groupingNum = 0;
    bool isDefault = false;
    // At least two groups, each of three beat units.
    bool allThrees = false;
    // Counts subdivisions; also the text that selectors show for the grouping.
    QString beamGroupingText;
    // Counts beat units.
    QString beatGroupingText;
    // One digit per beat unit, 1 the strongest.
    QString beatStrengthsText;
    QList<int> groups;
    QList<int> groupTicks;
    // Pairs of note value code and dots, one pair per group.
    QList<int> beatNotes;
    // One per beat unit, 5 the strongest (6 minus the digit).
    QList<int> strengths;
};
