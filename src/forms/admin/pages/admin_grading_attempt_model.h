#pragma once

#include "content/course/course_grading.h"

#include <QtCore/QList>

// How the grading editor opens: who opens it so and what it lets the user do.
enum TGradingEditorMode {
    gemGrade = 0,        // grading, saving, grading events
    gemRegrade = 1,      // regrading through the Regrade button, saving, grading events
    gemViewOnly = 2,     // viewing only: nothing entered, saved or sent
    gemStudentReview = 3 // the student's read-only review of a graded test
};

// The grading state of one question of an attempt, fixed when the attempt is loaded.
enum TGradingQuestionState {
    gqsNeedsGrading = 0, // answered, and the latest grade holds neither a correct nor an incorrect count
    gqsGraded = 1,       // graded by a teacher
    gqsAutoGraded = 2,   // scored by the automatic assessment and not graded since
    gqsNotAttempted = 3  // no grade, or only an automatic grade that is not answered
};

// One drill question of the attempt, in test order.
struct TGradingQuestionRef
{
    int entryNum = 0;    // 1-based position of the entry in the test (ENTRY_NUM)
    int questionNum = 0; // 1-based within the entry (DRILL_QUESTION_NUM)
    bool attempted = false;
    TGradingQuestionState state = gqsNotAttempted;
};

// The rules by which the editor reads and stores the grade rows of one question. They run
// no SQL: the rows come from and go to a TCourseGrading::Grades.
namespace TGradingAttemptModel {

// The state of a question from its rows (grading number to grade); attempted is whether it
// has rows at all.
TGradingQuestionState questionState(const TCourseGrading::GradingGrades &rows, bool &attempted);
// The rows, highest grading number first; rows of equal numbers keep their order.
QList<TCourseQuestionGrade> rowsNewestFirst(const TCourseGrading::GradingGrades &rows);
// The marks a row gives out of marksPerQuestion, -1 when it holds no mark.
int rowMarks(const TCourseQuestionGrade &row, int marksPerQuestion);
// Stores the marks box value (-1: no grade) as the row's counts and marks.
void applyMarks(TCourseQuestionGrade &row, int value, int marksPerQuestion);
// Whether the history leaves the row out: an answer that waits for grading, or the grade
// being entered now.
bool hiddenInHistory(const TCourseQuestionGrade &row, int currentGradingNum);

} // namespace TGradingAttemptModel
