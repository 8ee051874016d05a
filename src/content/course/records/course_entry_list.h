#pragma once

#include "content/course/records/course_entry.h"

#include <QtCore/QList>

class TSqlQuery;
class TTaskResult;

// The entries of one course or test in entry order, with the drill settings of their
// drill entries.
class TCourseEntryList : public QList<TCourseEntryPtr>
{
public:
    // Replaces the contents by the course's entries, their drill settings, library
    // questions and figured chords (three statements). translate re-translates each title
    // with the translations now installed. After a failure the list holds what was read.
    bool readDB(TTaskResult &result, TSqlQuery &query, int courseNum, bool translate);

    // Position of the entry with that number; -1 when absent.
    qsizetype indexOfEntry(int entryNum) const;
    // Some drill entry gives marks for its questions.
    bool hasMarks() const;
    // Some drill entry has library questions.
    bool hasLibraryQuestions() const;
    // Questions times marks per question over the drill entries.
    int totalMarks() const;
    // The positive time limits of the entries that can have one, in seconds.
    int totalTimeLimit() const;
};
