#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMultiMap>
#include <QtCore/QString>

// The groupings a syllabus enables for each time signature: time-signature code to
// GROUPING_NUM, several per code, each code's in the order they were added. Fill it only
// through append: QMultiMap::insert puts a new value before the code's earlier ones.
class TTimeSigOptions
{
    Q_DECLARE_TR_FUNCTIONS(TTimeSigOptions)

public:
    // Empty when every real time signature has a grouping enabled; otherwise the message
    // for the first that has none.
    QString check() const;
    QString checkTimeSig(int code) const;

    // Adds the grouping after the code's others.
    void append(int code, int groupingNum) { appendGrouping(groupings, code, groupingNum); }
    // The same for a map held elsewhere (the drill options keep theirs).
    static void appendGrouping(QMultiMap<int, int> &map, int code, int groupingNum);

    QMultiMap<int, int> groupings;
};
