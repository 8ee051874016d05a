#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMultiMap>
#include <QtCore/QString>

// The groupings a syllabus enables for each time signature: time-signature code to
// GROUPING_NUM, several per code.
class TTimeSigOptions
{
    Q_DECLARE_TR_FUNCTIONS(TTimeSigOptions)

public:
    // Empty when every real time signature has a grouping enabled; otherwise the message
    // for the first that has none.
    QString check() const;
    QString checkTimeSig(int code) const;

    QMultiMap<int, int> groupings;
};
