#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TAppSession;

// Where one library question is used, with every row named from the session's caches:
// the syllabus levels, the test entries and the course entries, each list sorted for
// display.
struct TNamedQuestionUsage
{
    struct LevelUse
    {
        int levelNum = 0;
        QString syllabusName;
        int appNum = 0;
        QString programName;
        QString topicName;
        int levelSeq = 0;
        QString levelName;
    };
    struct EntryUse
    {
        int appNum = 0;
        QString programName;
        int courseNum = 0;
        int entryNum = 0;
        QString courseName;
        QString entryTitle;
        int plays = 0;
    };

    int questionNum = 0;
    QString questionName;
    QList<LevelUse> levels;
    QList<EntryUse> tests;
    QList<EntryUse> courses;
};

// Names the rows from the session's syllabus list, topic manager and course list ("Unknown"
// for what they do not hold) and sorts them: levels by syllabus, application, topic and
// level order; entries by application, course name, entry number and title.
void nameQuestionUsage(const TAppSession &session, TNamedQuestionUsage &usage);
// The usage as comma-separated text: three headed sections, each with its header line.
QString questionUsageCsv(const TNamedQuestionUsage &usage);
