#pragma once

#include "content/course/records/course.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>

class TClass;
class TCourseRunnerState;
class TReportParams;
class TSyllabusList;
class TTopicManager;
class TUser;

namespace TCourseGrading {
struct Grades;
}

namespace Ui {
class SingleTestResultsForm;
}

// The modal dialog with the result of one attempt at a test or course: a heading, the
// question and detailed scores (or the grading state while grading is open) and the attempt
// entry by entry below them. The launch routines build, fill and run it, and delete it
// once it is closed.
class TSingleTestResultsForm : public TKoldarForm
{
    Q_OBJECT

public:
    TSingleTestResultsForm(const QString &testName, QWidget *parent);
    ~TSingleTestResultsForm() override;

    // The report of the shown attempt, from the members.
    void setTestEntryParams();
    // The score row from the grid's grading state and percentages.
    void showScores(bool hideProvisional);

    // The attempt just finished, from the test-entry report, with "View Report" for its
    // printable report. A course number of 0 or less: the test was run on its own.
    static void showTestEntryResults(TClass *studentClass, TUser *student, int dbVersion,
                                     const QSharedPointer<TSyllabusList> &syllabusList, const QString &countryCode,
                                     int testNum, const QString &testName, bool translatable, int courseNum,
                                     int courseEntryNum, const QString &courseName, int scoreDisplay, int attemptNum,
                                     bool showEntryNumbers, QWidget *parent);
    // Attempt attemptNum (from 1) of the course's stored results for the student.
    static void showCourseResults(const TCoursePtr &course, int attemptNum, QWidget *parent);
    // The attempt of a run with the marks of its grades, as the grading editor shows it;
    // hideProvisional shows the grading state in place of scores while grading is open.
    static void showSingleTestResults(const QSharedPointer<TTopicManager> &topics, const TCourseRunnerState &run,
                                      const TCourseGrading::Grades &grades, bool hideProvisional, QWidget *parent);

    TClass *studentClass = nullptr; // not owned
    QSqlDatabase database;
    TReportParams *reportParams = nullptr; // child of the form
    int courseNum = 0;
    int courseEntryNum = 0;
    QString testName;
    int testNum = 0;
    bool translatable = false;
    TUser *student = nullptr; // not owned
    QString courseName;
    int scoreDisplay = 1; // TScoreDisplayNS::TScoreDisplay
    bool showEntryNumbers = true;
    int attemptNum = 0;

public Q_SLOTS:
    void on_btnViewReport_clicked();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;

private:
    // Runs the form modally, then has it deleted.
    void run();
    QString percentLabel(const QString &percentText) const;

    void setCaption();

    // The heading (of a course or a test, with its name) and whether and how the scores
    // were shown, so that a change of language keeps them.
    bool mCourseCaption = false;
    QString mCaptionName;
    bool mScoresShown = false;
    bool mHideProvisional = false;
    std::unique_ptr<Ui::SingleTestResultsForm> ui;
};
