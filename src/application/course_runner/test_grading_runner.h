#pragma once

#include "application/course_runner/test_runner.h"

class QWidget;
class TAppSession;
class TQuestionGradingRunner;

// The runner of the grading editor: it rebuilds a student's stored test attempt, moves to
// any entry and question the editor asks for and describes the current question for the
// editor's lists and labels. It never writes: the attempt and result writers refuse while
// grading. No countdown, no navigator; the run never finishes by itself.
class TTestGradingRunner : public TTestRunnerBase
{
    Q_OBJECT

public:
    // The editor is the parent and the result widget; the grading question runner becomes
    // the runner's child.
    TTestGradingRunner(TAppSession *session, TQuestionGradingRunner *gradingRunner, QWidget *editor);
    ~TTestGradingRunner() override;

    bool isGrading() const override { return true; }

    // Rebuilds the attempt attemptNum of userNum at the test courseNum and shows its first
    // question; false with the error in taskResult.
    bool loadForGrading(int userNum, int courseNum, int attemptNum);
    // Shows question questionNum (1-based) of entry entryNum; a failure stays in taskResult.
    void gotoGradingEntry(int entryNum, int questionNum);
    // One line on the current question: position, library number, state, time spent, marks
    // and raw score, and the error while taskResult holds one.
    QString questionDescription() const;
    // The grading hints, title, grading mode (0 automatic, 1 by the teacher) and answer
    // state of one question. Outside the entries or their question records nothing is set;
    // otherwise only what the question tells is set.
    void questionInfo(int entryNum, int questionIndex, QString &hints, QString &title, int &gradingMode,
                      int &answerState) const;
};
