#pragma once

#include "application/session/home_activity.h"
#include "content/course/records/course.h"
#include "widget/report_grid/report_grid.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TCourseRunnerState;
class TSyllabusList;
class TTopicManager;

namespace TCourseGrading {
struct Grades;
}

// The report grid that lists a course or test entry by entry: a student's scores and marks
// for one attempt, and what each entry asks. Every fill lays out its own columns, fills the
// body and the totals line; the attempt listings leave the attempt's grading state and
// overall percentages in the members below for the forms that show them above the grid.
class TTestEntryGrid : public TReportGrid
{
    Q_OBJECT

public:
    explicit TTestEntryGrid(QWidget *parent = nullptr);

    // The ten columns of the attempt listings: entry, description, status, grading, time
    // taken, limit, date, questions, marks and their percentage.
    void setupAttemptColumns();
    // Attempt n (from 1) of the stored results with marks and grading state.
    void fillAttemptStatus(const TCoursePtr &course, int attemptNum);
    // The attempt a run has just finished, with the marks of its latest grades; with
    // hideProvisional the totals stay empty while a question waits for a teacher.
    void fillGradedAttempt(const QSharedPointer<TTopicManager> &topics, const TCourseRunnerState &run,
                           const TCourseGrading::Grades &grades, bool hideProvisional);
    // Attempt n with the question score and the detailed score as the course shows them.
    void fillTestEntries(const TCoursePtr &course, int attemptNum);
    // The attempt of a test as the executed test-entry report returns it, one line per row.
    void fillEntryResults(bool showEntryNumbers);
    // Practice totals per syllabus level of the executed practice report, as the school
    // shows scores.
    void fillSyllabusLevels();
    // Practice totals per topic of the executed practice report; the selected topic stays
    // selected when it is listed again.
    void fillTopics();
    // What each entry asks: questions, marks, plays and time in minutes.
    void fillEntryQuestions(const TCoursePtr &course);
    // The entries of a course with what each asks, in the rhythm names of its syllabus.
    void fillCourseEntries(const TCoursePtr &course, const QSharedPointer<TSyllabusList> &syllabi);
    // A student's latest activities in the order given.
    void fillActivities(const QList<THomeActivity> &activities);

    QList<int> translatedSyllabusNums;
    QList<int> translatedCourseNums;
    int gradingStatus = 0; // TCourseEnumsNS::TCourseGradingStatus
    QString questionsPercentText;
    QString detailedPercentText;

private:
    void beginFill(bool rowsResizedAtEnd);
    void endFill(bool resize, bool showGrid);
    void setCell(int row, int column, const QString &text, Qt::Alignment alignment);
    void setTotal(int column, QTableWidgetItem *item);
    void setTotal(int column, const QString &text, Qt::Alignment alignment);
    void hideEntryColumn(const TCourse &course);
    void hideEntryColumn(bool show);
    // The totals of a marks listing and the two percentage texts; blank hides the marks.
    void setMarksTotals(int seconds, int questions, int marksEarned, int marksAvailable, int correctMarks, bool blank);
    struct PracticeColumns
    {
        int questions = -1;
        bool questionsPlain = false;
        int score = -1;
    };
    // The practice score columns from first on, laid out after the column count is set.
    PracticeColumns setupPracticeColumns(int first, const QList<QPair<QString, int>> &leading);
    // The scores of a row (and the time of a practice row), or the sums of the rows.
    struct PracticeTally
    {
        int seconds = 0;
        int correct = 0;
        int attempted = 0;
        int complexCorrect = 0;
        int complexTotal = 0;
        void add(const PracticeTally &row);
    };
    // The time and scores of the query's current row.
    PracticeTally practiceRow() const;
    // The scores of a row, or of the totals row; blank leaves the score cells empty.
    void setPracticeScores(int row, const PracticeColumns &columns, const PracticeTally &scores, bool total,
                           bool blank = false);
    QString entriesText(const THomeActivity &activity) const;
};
