#pragma once

#include "application/session/home_activity.h"
#include "content/course/records/course_list.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QStringList>

#include <algorithm>

// Lines that show what the home page's reads left, for comparing as a whole.
namespace THomeDataDumps {

// "number name [c] attempts:results entries:types" per course, in list order; c marks a
// custom group; an attempt is its result with the highest grading status of its entries.
inline QStringList taskList(const TCourseList &list)
{
    QStringList lines;
    for (const TCoursePtr &course : list) {
        QStringList attempts;
        for (const TCourse::UserAttempt &attempt : course->userAttempts) {
            int grading = 0;
            for (const TCourse::UserEntryResult &entry : attempt.entryResults)
                grading = std::max(grading, entry.gradingStatusMax);
            attempts << QStringLiteral("%1/%2").arg(attempt.attemptResult).arg(grading);
        }
        QStringList entries;
        for (const TCourse::UserEntryInfo &info : course->userEntryInfos)
            entries << QString::number(info.entryType);
        lines << QStringLiteral("%1 %2%3 attempts:%4 entries:%5")
                     .arg(course->COURSE_NUM)
                     .arg(course->COURSE_NAME.text(), course->inCustomGroup ? QStringLiteral(" c") : QString(),
                          attempts.join(QLatin1Char(',')), entries.join(QLatin1Char(',')));
    }
    return lines;
}

// "date type seconds topic 'name' course 'name' attempt min-max completed grading".
inline QStringList activities(const QList<THomeActivity> &list)
{
    QStringList lines;
    for (const THomeActivity &row : list) {
        lines << QStringLiteral("%1 %2 %3s topic %4 '%5' course %6 '%7' #%8 %9-%10 %11 g%12")
                     .arg(row.statsDate.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                     .arg(int(row.activityType))
                     .arg(row.timeSpentSeconds)
                     .arg(row.topicNum)
                     .arg(row.topicName)
                     .arg(row.courseNum)
                     .arg(row.courseName)
                     .arg(row.courseAttemptNum)
                     .arg(row.entryNumMin)
                     .arg(row.entryNumMax)
                     .arg(row.attemptCompleted ? QStringLiteral("done") : QStringLiteral("open"))
                     .arg(row.gradingStatusMax);
    }
    return lines;
}

inline QList<int> sortedNums(const QSet<int> &set)
{
    QList<int> nums(set.cbegin(), set.cend());
    std::sort(nums.begin(), nums.end());
    return nums;
}

// The lists of a full read of the seeded student: custom groups first, then by group,
// built-in before custom, and by name. The withdrawn course and test came in on demand,
// without entries: a single read lists entries of offered courses only.
inline QStringList seededCourses()
{
    return {
        QStringLiteral("1200303 Ear Training Basics c attempts:2/0 entries:0"),
        QStringLiteral("1200304 Grade 2 - Intervals c attempts:1/0 entries:"),
        QStringLiteral("120302 Music Reading attempts: entries:0"),
        QStringLiteral("120301 Grade 1 - Rhythm attempts:3/0 entries:0"),
        QStringLiteral("1200302 Grade 1 - Keys attempts: entries:0"),
        QStringLiteral("1200301 Grade 1 - Scales attempts:1/0,0/0 entries:0,1,3"),
    };
}

inline QStringList seededTests()
{
    return {
        QStringLiteral("1200312 Listening Quiz c attempts:4/0 entries:0"),
        QStringLiteral("1200313 Sight Singing Test c attempts: entries:0"),
        QStringLiteral("1200314 Grade 2 - Old Test c attempts:6/4 entries:"),
        QStringLiteral("120311 Grade 1 - Theory Test attempts: entries:0"),
        QStringLiteral("1200311 Grade 1 - Scales Test attempts:6/4,5/1,0/0 entries:0,0,3"),
    };
}

} // namespace THomeDataDumps
