/*
 * Reads a question's state, marks and history visibility from its grade rows, and turns an entered
 * mark back into counts. The functions share one convention: an answered row whose correct and
 * incorrect counts are both zero still waits for a grade.
 */
#include "forms/admin/pages/admin_grading_attempt_model.h"

#include "content/course/records/course_entry_drill.h"

#include <algorithm>

namespace TGradingAttemptModel {

namespace {

// A mark of 0 out of 5 is stored as 0 correct and 5 incorrect, so it still differs from no grade.
bool hasCounts(const TCourseQuestionGrade &row)
{
    return row.complex_correct != 0 || row.complex_incorrect != 0;
}

} // namespace

TGradingQuestionState questionState(const TCourseGrading::GradingGrades &rows, bool &attempted)
{
    // A single unanswered row sets attempted to true although the state is gqsNotAttempted.
    attempted = !rows.isEmpty();
    if (rows.isEmpty())
        return gqsNotAttempted;
    if (rows.size() == 1) {
        const TCourseQuestionGrade &row = rows.first();
        if (!row.answered)
            return gqsNotAttempted;
        return hasCounts(row) ? gqsAutoGraded : gqsNeedsGrading;
    }
    // The map is ordered by grading number: the last row is the latest grading.
    const TCourseQuestionGrade &latest = rows.last();
    return !latest.answered || hasCounts(latest) ? gqsGraded : gqsNeedsGrading;
}

QList<TCourseQuestionGrade> rowsNewestFirst(const TCourseGrading::GradingGrades &rows)
{
    QList<TCourseQuestionGrade> list = rows.values();
    std::stable_sort(list.begin(), list.end(), [](const TCourseQuestionGrade &a, const TCourseQuestionGrade &b) {
        return a.grading_num > b.grading_num;
    });
    return list;
}

int rowMarks(const TCourseQuestionGrade &row, int marksPerQuestion)
{
    // An unanswered row has a mark only from grading number 1 on; row 0 without an answer gives
    // -1.
    const bool marked = row.answered ? hasCounts(row) : row.grading_num > 0;
    if (!marked)
        return -1;
    return TCourseEntryDrill::computeMarks(row.complex_correct, row.complex_incorrect, marksPerQuestion,
                                           TCourseEntryDrill::RoundEither);
}

void applyMarks(TCourseQuestionGrade &row, int value, int marksPerQuestion)
{
    if (value < 0) {
        row.complex_marks = 0;
        row.complex_correct = 0;
        row.complex_incorrect = 0;
    } else if (marksPerQuestion <= 0) {
        // Without marks to give, a grade of 0 still counts as graded.
        row.complex_marks = 0;
        // The 1 makes hasCounts true, which two zero counts would not.
        row.complex_correct = 1;
        row.complex_incorrect = 0;
    } else {
        row.complex_marks = value;
        row.complex_correct = value;
        // 3 marks out of 5 give 3 correct and 2 incorrect. The value isn't clamped, so callers
        // must keep it within marksPerQuestion.
        row.complex_incorrect = marksPerQuestion - value;
    }
}

bool hiddenInHistory(const TCourseQuestionGrade &row, int currentGradingNum)
{
    if (row.grading_num == currentGradingNum)
        return true;
    // An unanswered row 0 stays in the history.
    return row.grading_num == 0 && row.answered && !hasCounts(row);
}

} // namespace TGradingAttemptModel
