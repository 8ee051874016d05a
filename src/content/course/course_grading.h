#pragma once

#include "content/course/course_question_grade.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>

class QSqlDatabase;
class TTaskResult;

namespace TCourseGrading {

// Grading number to the grade that grading gave one question.
using GradingGrades = QMap<int, TCourseQuestionGrade>;
// Question number (DRILL_QUESTION_NUM) to its grades.
using QuestionGrades = QMap<int, GradingGrades>;
// Entry attempt number to the grades of its questions.
using EntryAttemptGrades = QMap<int, QuestionGrades>;

// The grades of one test attempt over all its gradings. Grading 0 is the runner's automatic
// one; each teacher grading adds the next number, and a question's current grade is the one
// with the highest number. Only the last attempt of each entry counts for status, totals and
// writing; earlier entry attempts are kept for display.
//
// The grading editor reads an attempt, sets gradingTime and gradingUserNum when grading
// starts, stores the grades it makes under gradingNum, sets gradingStatus and modified, and
// writes; it may write the same object again while the grader goes on.
struct Grades
{
    int courseUserNum = 0;
    int courseAttemptNum = 0;
    // Entry number to the grades of its attempts.
    QMap<int, EntryAttemptGrades> grades;
    // Entry number to the highest ENTRY_ATTEMPT_NUM read for it.
    QMap<int, int> lastEntryAttempts;
    // Set by the caller after a change; writeDB writes nothing while it is false.
    bool modified = false;
    // The grading being made: the attempt's highest GRADING_NUM + 1 once read.
    int gradingNum = -1;
    QDateTime gradingTime;
    int gradingUserNum = 0;
    // TCourseGradingStatus: the latest grading's after reading; what to store when writing.
    int gradingStatus = 0;
    bool useStoredMarks = false;

    // Replaces the contents with the attempt's grades. On a failure the object has been
    // emptied and holds whatever was read before it. Without withPrivateRemarks (a student's
    // own review) the teacher's private comments are not read at all.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, int courseUserNum, int courseAttemptNum,
                bool withPrivateRemarks = true);
    // Stores the grading row, the grades of gradingNum and the totals of the entries that
    // got a grade, in one transaction, and clears modified. Nothing is written while
    // modified is false. Fails, writing nothing, when another grader has stored grading
    // gradingNum of the attempt meanwhile; any failure leaves modified set.
    bool writeDB(TTaskResult &result, const QSqlDatabase &database);

    // TCourseGradingStatus of the grades: cgsPending while an answered question of an
    // entry's last attempt has neither correct nor incorrect counts, else cgsGraded when a
    // current grade is a teacher's, else cgsAuto.
    int computedGradingStatus() const;
    int entryGradingStatus(int entryNum) const;
    static int questionsGradingStatus(const QuestionGrades &questions);
    // False while an answered question of an entry's last attempt is unmarked.
    bool allGraded() const;

    // With debug output of kd.content.course on, the tree of entries, attempts, questions
    // and grades, one line per node.
    void dumpToLog() const;
};

} // namespace TCourseGrading
