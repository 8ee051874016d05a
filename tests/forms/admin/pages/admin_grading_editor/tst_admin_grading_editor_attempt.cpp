// The grading editor on an attempt that the test runner stored: a test of four library
// questions at ten marks each, one needing grading, one marked automatically (3 right and
// 1 wrong), one not attempted and one graded earlier by a teacher with private comments. The
// student really answered the questions, so each has the question as it was asked.

#include "../../../../content/topics/support/library_fixture.h"
#include "runner_topic/runner_topic_fixture.h"
#include "screenshot_suffix.h"
#include "stub_translator.h"

#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/course_enums.h"
#include "content/course/grading_task_list.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QTextDocumentFragment>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <memory>

using namespace TCourseEnumsNS;

namespace {

// Used both as the number of the test and as the number of its drill options, which the G_COURSE
// row ties together.
constexpr int TestNum = 960;
constexpr int StudentNum = 1000001;
constexpr int TeacherNum = 1000002;
// No statement here inserts this number: the runner's attempt is expected to be stored under it,
// and the later SQL and the task filter look for it there.
constexpr int StudentCourseUser = 1;
const QString TestName = QStringLiteral("Cadences");
// Both notes go on question 4 with the earlier grading. The student may see StudentNote;
// reviewHoldsNoPrivateRemarks() searches the whole editor for PrivateNote, so its text must not
// occur in any other label or remark.
const QString PrivateNote = QStringLiteral("Only for the staff room");
const QString StudentNote = QStringLiteral("Listen to the bass");

QStringList testStatements()
{
    // The texts are pasted between SQL quotes, so TestName must hold no apostrophe. A marker that
    // occurs twice, as %1 in the G_COURSE row, is replaced in both places by one arg().
    QStringList statements{
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (%1, 0, 'ann', 'Ann', 'Archer', 1)")
            .arg(StudentNum),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (%1, 3, 'tom', 'Tom', 'Tutor', 1)")
            .arg(TeacherNum),
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(TestNum),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, RETAKE, RESUME, "
                       "DRILL_OPTIONS_NUM) VALUES (%1, '%2', 1, 2, 1, %1)")
            .arg(TestNum)
            .arg(TestName),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) "
                       "VALUES (%1, 1, 4, 'Cadence choices')")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION, "
                       "CONTENT_QUESTIONS_RANDOM) VALUES (%1, 1, 4, 10, 0)")
            .arg(TestNum)};
    // Gives the entry questions 300 to 303 in that order (299 + 1 to 299 + 4). initTestCase() adds
    // library questions under the same numbers, so the two have to change together.
    for (int seq = 1; seq <= 4; ++seq)
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                                     "QUESTION_NUM) VALUES (%1, 1, %2, %3)")
                          .arg(TestNum)
                          .arg(seq)
                          .arg(299 + seq);
    return statements;
}

// The WHERE condition for one question of the student's attempt. It leaves GRADING_NUM out, so on
// the grades table it matches every grading of that question, not just the automatic one.
QString attemptKey(int drillQuestion)
{
    return QStringLiteral("COURSE_USER_NUM = %1 AND COURSE_ATTEMPT_NUM = 1 AND ENTRY_NUM = 1 AND "
                          "DRILL_QUESTION_NUM = %2")
        .arg(StudentCourseUser)
        .arg(drillQuestion);
}

// The test runner with the form of its current question in reach, as the student answers.
class TAnsweringRunner : public TTestRunner
{
public:
    using TTestRunner::TTestRunner;
    using TTestRunner::currentDrillForm;
};

void settle()
{
    // Handling an event can post further ones, for instance when one form replaces another; the
    // later passes deliver those too.
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The instructions on display in the editor's question tab, and whether its choices show.
QString shownInstructions(QWidget *editor)
{
    QStringList texts;
    // The answer and the question tab each have a drill form, so several labels can carry this
    // name. isVisibleTo() leaves out the ones on a tab that is not in front.
    for (const QLabel *label : editor->findChildren<QLabel *>(QStringLiteral("instructions"))) {
        if (label->isVisibleTo(editor))
            texts << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    }
    // A second visible label would add a part after the bar and so fail the comparison, instead of
    // passing unnoticed.
    return texts.join(u'|');
}

// Looks for the first choice only, which is enough to tell a question with choices from an empty
// form.
bool choicesShown(QWidget *editor)
{
    for (const QWidget *choice : editor->findChildren<QWidget *>(QStringLiteral("choiceButton0"))) {
        if (choice->isVisibleTo(editor))
            return true;
    }
    return false;
}

// The editor's widgets, by their form names.
struct TEditorView
{
    // The names must match the editor's form: findChild() returns null for a name it does not
    // find, and the tests use most of these pointers without a check. The widgets stay the
    // editor's own, so a view must not be used after its editor is gone.
    explicit TEditorView(TAdminGradingEditor *editor)
        : marks(editor->findChild<QSpinBox *>(QStringLiteral("newMarks")))
        , maxMarks(editor->findChild<QLabel *>(QStringLiteral("maxMarks")))
        , remarks(editor->findChild<QPlainTextEdit *>(QStringLiteral("remarks")))
        , privateRemarks(editor->findChild<QPlainTextEdit *>(QStringLiteral("privateRemarks")))
        , regrade(editor->findChild<QPushButton *>(QStringLiteral("btnRegrade")))
        , next(editor->findChild<QPushButton *>(QStringLiteral("btnNext")))
        , prev(editor->findChild<QPushButton *>(QStringLiteral("btnPrev")))
        , summary(editor->findChild<QPushButton *>(QStringLiteral("btnSummary")))
        , history(editor->findChild<TTableWidget *>(QStringLiteral("history")))
        , qaTab(editor->findChild<QTabWidget *>(QStringLiteral("qaTab")))
        , item(editor->findChild<QLabel *>(QStringLiteral("currentItem")))
        , entry(editor->findChild<QLabel *>(QStringLiteral("currentEntry")))
        , status(editor->findChild<QLabel *>(QStringLiteral("currentStatus")))
        , test(editor->findChild<QLabel *>(QStringLiteral("currentTest")))
        , totals(editor->findChild<QLabel *>(QStringLiteral("totalQuestions")))
        , user(editor->findChild<QLabel *>(QStringLiteral("currentUser")))
        , mEditor(editor)
    {
    }

    QAction *action(const char *name) const { return mEditor->findChild<QAction *>(QLatin1String(name)); }

    // "entry:question" of the question on display.
    QString shown() const
    {
        // The index counts within the shown questions, not all of them: in grade mode index 1 is
        // question 4. It is -1 when the filter leaves nothing, and the result is then an empty
        // string.
        const int at = mEditor->currentIndex();
        if (at < 0)
            return QString();
        const TGradingQuestionRef &ref = mEditor->shownQuestions().at(at);
        return QStringLiteral("%1:%2").arg(ref.entryNum).arg(ref.questionNum);
    }

    QSpinBox *marks;
    QLabel *maxMarks;
    QPlainTextEdit *remarks;
    QPlainTextEdit *privateRemarks;
    QPushButton *regrade;
    QPushButton *next;
    QPushButton *prev;
    QPushButton *summary;
    TTableWidget *history;
    QTabWidget *qaTab;
    QLabel *item;
    QLabel *entry;
    QLabel *status;
    QLabel *test;
    QLabel *totals;
    QLabel *user;

private:
    TAdminGradingEditor *mEditor;
};

} // namespace

// Tests the editor on one stored attempt, which initTestCase() has the student make through the
// real runner and then adjusts by SQL. The tests share that attempt, the two sessions and the task
// list; cleanup() puts the database and the teacher's access back after each test, so the tests do
// not depend on their order. A test that lets the editor change the task list has to restore the
// entry itself.
class TstAdminGradingEditorAttempt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void questionStatesAndFilter_data();
    void questionStatesAndFilter();
    void marksAndHistoryOfEachQuestion();
    void gradingAllQuestionsStoresAndNotifies();
    void gradePastTheMarksTellsTheRange();
    void typedEntryTitleShowsAsTyped();
    void leavingUngradedAsksAndKeepsPending();
    void noChangeWritesNothing();
    void viewOnlyAndReviewNeverWrite_data();
    void viewOnlyAndReviewNeverWrite();
    void reviewHoldsNoPrivateRemarks();
    void belowGraderRefusesTheWrite();
    void failedLoadDisablesGrading();
    void nextTestMovesOnAfterAFailedSave();
    void languageChangeKeepsTheQuestion();
    void scrollKeysMoveTheShownForm();
    void eachQuestionShowsItsStoredQuestion_data();
    void eachQuestionShowsItsStoredQuestion();
    void screenshotShowsTheQuestion_data();
    void screenshotShowsTheQuestion();

private:
    // Opens an editor on mTasks and returns it with its first task loaded.
    std::unique_ptr<TAdminGradingEditor> openEditor(int mode);
    QStringList gradeRows() const;
    int gradingStatus() const;

    TLibraryFixture mFixture;
    TAppSession mStudentSession;
    TAppSession mTeacherSession;
    // The editor works on this very list through a pointer and writes a new grading status into it
    // when a grading is finished.
    QList<TCourseGrading::GradingTask> mTasks;
    // The grade rows as set-up left them. Tests that must write nothing compare with them, and
    // tests that write append their new rows to a copy.
    QStringList mStoredRows;
};

// The order counts: the library questions have to exist before the runner asks them, the runner
// has to be gone before its rows are adjusted, and the rows and the task list are read last, from
// the finished attempt.
void TstAdminGradingEditorAttempt::initTestCase()
{
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    // The embedded database: no grading events are sent.
    TProgramSettings::instance()->mDatabaseCloud = false;
    QString error;
    QVERIFY2(mFixture.open(error, testStatements()), qPrintable(error));
    // Both sessions get the same set-up: the student's takes the test and later reviews it, the
    // teacher's opens the editor in the other modes.
    for (TAppSession *session : {&mStudentSession, &mTeacherSession}) {
        session->setDatabase(mFixture.database());
        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = TClass::DefaultSyllabusNum;
        syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
        session->syllabi()->append(syllabus);
    }
    TUser student;
    student.userNum = StudentNum;
    student.loginName = QStringLiteral("ann");
    student.access = TUserAccessLevel::Student;
    mStudentSession.setCurrentUser(student, false, false);
    TUser teacher;
    teacher.userNum = TeacherNum;
    teacher.loginName = QStringLiteral("tom");
    teacher.access = TUserAccessLevel::Teacher;
    mTeacherSession.setCurrentUser(teacher, false, false);
    for (const int questionNum : {300, 301, 302, 303}) {
        const TContentQuestionPtr question = mFixture.addQuestion(questionNum, TDrill::Question::MultipleChoice);
        TLibraryFixture::addChoice(question, QStringLiteral("Perfect"), true);
        TLibraryFixture::addChoice(question, QStringLiteral("Plagal"), false);
    }

    // Parent for the runner, declared outside the runner's block so that it outlives it.
    QWidget window;
    // Queued before the test starts, so that the question box named after the test gets its Yes
    // while the runner waits for it.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, TestName, {}});
    {
        // The student answers every question, and the runner stores each question as it was
        // asked when the entry ends. (The results shown at the end of the test need the report
        // engine, which this program leaves out: their error box is of no concern here.)
        TAnsweringRunner run(&mStudentSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        QVERIFY2(run.startTest(TestNum, false, false), qPrintable(run.taskResult.fullMessage()));
        // The form is fetched anew for each question, because the runner moves on after an answer.
        // settle() lets that move happen before the next fetch, and after the fourth answer it
        // lets the entry end and store its rows.
        for (int question = 1; question <= 4; ++question) {
            QVERIFY2(TRunnerTopicFixture::answerLibraryQuestion(run.currentDrillForm(), true),
                     qPrintable(QStringLiteral("question %1 is not on display").arg(question)));
            settle();
            QVERIFY2(run.taskResult.isOk(), qPrintable(run.taskResult.fullMessage()));
        }
    }
    // Drops the set-up's script; init() starts a fresh queue for each test.
    TScriptedAnswers::clear();
    const QSqlDatabase database = mFixture.database();
    // The statements run in this order. Updates without a WHERE touch every row, which fits only
    // while this attempt is the sole one in the database. The blanket reset to 0 right and 0 wrong
    // has to come before the 3 and 1 of question 2, and before the teacher's row with 0 and 10 for
    // question 4, or it would wipe them out.
    QStringList statements{
        QStringLiteral("UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = 6, TEST_SUBMITTED = CURRENT_TIMESTAMP, "
                       "USE_STORED_MARKS = 0"),
        QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_STATUS) VALUES (%1, 1, 0, 1) MATCHING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM)")
            .arg(StudentCourseUser),
        // Questions 1, 2 and 4 answered; 3 left alone.
        QStringLiteral("UPDATE G_COURSE_RESULT_QUESTION SET QUESTION_ACTION = 2 WHERE DRILL_QUESTION_NUM <> 3"),
        QStringLiteral("UPDATE G_COURSE_RESULT_QUESTION SET QUESTION_ACTION = 0, ANSWER = NULL, ANSWER_JSON = NULL "
                       "WHERE DRILL_QUESTION_NUM = 3"),
        QStringLiteral("UPDATE G_COURSE_RESULT_Q_GRADE SET COMPLEX_CORRECT = 0, COMPLEX_INCORRECT = 0"),
        QStringLiteral("UPDATE G_COURSE_RESULT_Q_GRADE SET COMPLEX_CORRECT = 3, COMPLEX_INCORRECT = 1 WHERE ")
            + attemptKey(2),
        // An earlier grading by the teacher gave question 4 no marks.
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_USER_NUM, GRADING_TIME, GRADING_STATUS) VALUES (%1, 1, 1, %2, "
                       "'2026-12-01 10:00:00', 1)")
            .arg(StudentCourseUser)
            .arg(TeacherNum),
        QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_CORRECT, COMPLEX_INCORRECT, "
                       "GRADING_REMARKS, PRIVATE_REMARKS) SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, 1, 0, 10, '%1', '%2' FROM G_COURSE_RESULT_QUESTION "
                       "WHERE ")
                .arg(StudentNote, PrivateNote)
            + attemptKey(4)};
    // Stops at the first statement that fails and prints it, since later ones build on the rows of
    // earlier ones.
    for (const QString &sql : statements)
        QVERIFY2(TPackagedTestDatabase::run(database, sql), qPrintable(sql));
    mStoredRows = gradeRows();
    // Four rows of the automatic grading 0 and the teacher's row of grading 1. A count of four
    // would mean that the last INSERT found no question to copy from.
    QVERIFY2(mStoredRows.size() == 5, qPrintable(mStoredRows.join(u'\n')));

    TTaskResult result;
    TCourseGrading::GradingTaskFilter filter;
    // Narrows the list to the attempt just made.
    filter.attempts.insert({StudentCourseUser, 1});
    QVERIFY2(TCourseGrading::getGradingTaskList(result, database, TCourseGrading::GradingStatus::Any, {}, filter,
                                                mTasks),
             qPrintable(result.fullMessage()));
    QCOMPARE(mTasks.size(), 1);
    // Pending in spite of the teacher's earlier grading, as question 1 still waits for a grade.
    QCOMPARE(mTasks.constFirst().gradingStatus, int(cgsPending));
}

void TstAdminGradingEditorAttempt::cleanupTestCase()
{
    mFixture.clear();
}

void TstAdminGradingEditorAttempt::init()
{
    // From here each message box is to be met by an answer that the test has queued, and cleanup()
    // asks whether the queue and the boxes agreed.
    TScriptedAnswers::startQueue();
}

void TstAdminGradingEditorAttempt::cleanup()
{
    // Read before clear() and checked at the very end: a failing QVERIFY2 returns at once, and the
    // rows and the access must be back in place for the next test by then.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    // Every test starts from the attempt as the runner and the earlier grading left it.
    const QSqlDatabase database = mFixture.database();
    // Gradings 0 (automatic) and 1 (the earlier one) belong to the set-up; whatever a test saves
    // is numbered from 2. The messages go as well, since a finished grading sends one to the
    // student.
    for (const char *sql : {"DELETE FROM G_COURSE_RESULT_Q_GRADE WHERE GRADING_NUM > 1",
                            "DELETE FROM G_COURSE_ATTEMPT_GRADING WHERE GRADING_NUM > 1", "DELETE FROM G_USER_MESSAGE",
                            "DELETE FROM G_SCHOOL_MESSAGE_APP", "DELETE FROM G_SCHOOL_MESSAGE"})
        QVERIFY2(TPackagedTestDatabase::run(database, QString::fromLatin1(sql)), sql);
    // Two tests lower this to Student to have a save refused.
    mTeacherSession.currentUser()->access = TUserAccessLevel::Teacher;
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Each row comes as one string with bars between the columns, such as "1|2|7|3|7|Nearly|<null>":
// question, grading, right, wrong, marks, comment, private comment. Sorting by grading first and
// question second puts the rows of a new grading at the end, so a test can append them to
// mStoredRows.
QStringList TstAdminGradingEditorAttempt::gradeRows() const
{
    return TPackagedTestDatabase::rows(
        mFixture.database(),
        QStringLiteral("SELECT DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_CORRECT, COMPLEX_INCORRECT, COMPLEX_MARKS, "
                       "GRADING_REMARKS, PRIVATE_REMARKS FROM G_COURSE_RESULT_Q_GRADE ORDER BY 2, 1"));
}

// Status of the newest grading in the table, or -1 when there is none. After a save that is
// grading 2, otherwise the set-up's grading 1.
int TstAdminGradingEditorAttempt::gradingStatus() const
{
    const QStringList rows = TPackagedTestDatabase::rows(
        mFixture.database(), QStringLiteral("SELECT GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING WHERE "
                                            "GRADING_NUM = (SELECT MAX(GRADING_NUM) FROM G_COURSE_ATTEMPT_GRADING)"));
    return rows.isEmpty() ? -1 : rows.constFirst().toInt();
}

std::unique_ptr<TAdminGradingEditor> TstAdminGradingEditorAttempt::openEditor(int mode)
{
    // The review is the student's own view, so it runs under the student's session; the other
    // modes need the teacher's.
    TAppSession &session = mode == gemStudentReview ? mStudentSession : mTeacherSession;
    auto editor = std::make_unique<TAdminGradingEditor>(&session, &mTasks, mode, nullptr);
    editor->resize(1000, 700);
    editor->show();
    // The first task loads once the window is on screen.
    QTest::qWaitFor([&editor] { return editor->taskIndex() == 0; }, 10000);
    return editor;
}

void TstAdminGradingEditorAttempt::questionStatesAndFilter_data()
{
    // The mode decides which questions are shown at first: grading leaves out the automatic and
    // the unattempted ones, regrading only the unattempted one, viewing none.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("shown");

    // Question 1 needs grading, 2 was marked automatically, 3 not attempted, 4 graded.
    QTest::newRow("grade") << int(gemGrade) << QStringList{"1:1", "1:4"};
    QTest::newRow("regrade") << int(gemRegrade) << QStringList{"1:1", "1:2", "1:4"};
    QTest::newRow("view only") << int(gemViewOnly) << QStringList{"1:1", "1:2", "1:3", "1:4"};
}

void TstAdminGradingEditorAttempt::questionStatesAndFilter()
{
    QFETCH(int, mode);
    QFETCH(QStringList, shown);

    auto editor = openEditor(mode);
    QList<int> states;
    // The states come from all questions and are the same in every mode: the filter hides
    // questions but does not change what is known of them.
    for (const TGradingQuestionRef &ref : editor->allQuestions())
        states.append(ref.state);
    QCOMPARE(states, (QList<int>{gqsNeedsGrading, gqsAutoGraded, gqsNotAttempted, gqsGraded}));
    QStringList found;
    for (const TGradingQuestionRef &ref : editor->shownQuestions())
        found.append(QStringLiteral("%1:%2").arg(ref.entryNum).arg(ref.questionNum));
    QCOMPARE(found, shown);

    // Leaving out the questions on display keeps the next one that stays, then nothing.
    TEditorView view(editor.get());
    QCOMPARE(view.shown(), QStringLiteral("1:1"));
    // Hides question 1 while it is on display, so the next one that stays takes over: 1:4 in grade
    // mode, 1:2 in the other two.
    view.action("actionShowNeedingGrading")->trigger();
    QCOMPARE(view.shown(), shown.at(1));
    // Brings question 1 back in front of the shown one. The display must follow the question and
    // not the index, which moves from 0 to 1.
    view.action("actionShowNeedingGrading")->trigger();
    QCOMPARE(view.shown(), shown.at(1));
    for (const char *name :
         {"actionShowNeedingGrading", "actionShowGraded", "actionShowAutoGraded", "actionShowUnattempted"}) {
        // trigger() flips the action, so one that is already off must be left alone or it would be
        // switched on again.
        if (view.action(name)->isChecked())
            view.action(name)->trigger();
    }
    QCOMPARE(editor->currentIndex(), -1);
    QCOMPARE(view.item->text(), QStringLiteral("There are no questions matching the filter."));
    QVERIFY(!view.qaTab->isEnabled());
    QVERIFY(!view.next->isEnabled() && !view.prev->isEnabled() && !view.marks->isEnabled());
    // Leaves without close(), which is the way that asks about ungraded questions and saves; no
    // answer is queued here.
    editor->reject();
}

void TstAdminGradingEditorAttempt::marksAndHistoryOfEachQuestion()
{
    // Viewing shows all four questions, so the index in the list below is the question number less
    // one.
    auto editor = openEditor(gemViewOnly);
    TEditorView view(editor.get());
    QCOMPARE(view.test->text(), TestName);
    QCOMPARE(view.totals->text(), QStringLiteral("(4 questions, 40 marks)"));
    QCOMPARE(view.user->text(), QStringLiteral("Archer, Ann (ann)"));
    QCOMPARE(view.entry->text(), QStringLiteral("1 / 1 - Cadence choices"));

    struct Expected
    {
        QString marks;
        QString status;
        QStringList history; // grader: mark
    };
    // Question 2 has 3 right and 1 wrong: 10 * 3 / 4 = 7.5, shown as 8. Questions 1 and 3 both
    // store 0 and 0, yet read differently: the answered one has no grade yet, hence "-" and no
    // history, while the unattempted one counts as an automatic 0. Question 4 has 0 right and 10
    // wrong, a real 0 from the teacher.
    const QList<Expected> expected{
        {QStringLiteral("-"), QStringLiteral("Completed"), {}},
        {QStringLiteral("8"), QStringLiteral("Completed"), {QStringLiteral("Automatic: 8")}},
        {QStringLiteral("0"), QStringLiteral("Not attempted"), {QStringLiteral("Automatic: 0")}},
        {QStringLiteral("0"), QStringLiteral("Completed"), {QStringLiteral("Tutor, Tom (tom): 0")}},
    };
    // The last pass does not click, so the display stays on question 4 for the remark checks after
    // the loop.
    for (int at = 0; at < expected.size(); ++at) {
        QCOMPARE(editor->currentIndex(), at);
        QCOMPARE(view.marks->text(), expected.at(at).marks);
        QCOMPARE(view.maxMarks->text(), QStringLiteral(" / 10"));
        QCOMPARE(view.status->text(), expected.at(at).status);
        QStringList history;
        // Column 1 names the grader and column 2 the mark; the private comment is in column 4.
        for (int row = 0; row < view.history->rowCount(); ++row)
            history.append(QStringLiteral("%1: %2").arg(view.history->item(row, 1)->text(),
                                                        view.history->item(row, 2)->text()));
        QCOMPARE(history, expected.at(at).history);
        // Viewing only: nothing can be marked.
        QVERIFY(!view.marks->isEnabled());
        QVERIFY(view.remarks->isReadOnly());
        // isHidden() tells whether the button itself was hidden, apart from the state of its
        // window.
        QVERIFY(view.regrade->isHidden());
        if (at + 1 < expected.size())
            QTest::mouseClick(view.next, Qt::LeftButton);
    }
    QCOMPARE(view.remarks->toPlainText(), StudentNote);
    QCOMPARE(view.privateRemarks->toPlainText(), PrivateNote);
    // The teacher's grading is the only row of question 4, so its private comment is in row 0.
    QCOMPARE(view.history->item(0, 4)->text(), PrivateNote);
    editor->reject();
}

// The teacher marks the waiting question and regrades the graded one; leaving stores the
// third grading's rows, the graded status in the database and in the opener's list, and the
// student's message.
void TstAdminGradingEditorAttempt::gradingAllQuestionsStoresAndNotifies()
{
    auto editor = openEditor(gemGrade);
    TEditorView view(editor.get());
    QVERIFY(view.marks->isEnabled());
    QVERIFY(view.regrade->isHidden());
    // 7 of 10 is stored as 7 right, 3 wrong and 7 marks.
    view.marks->setValue(7);
    view.remarks->setPlainText(QStringLiteral("Nearly"));
    QTest::mouseClick(view.next, Qt::LeftButton);
    QCOMPARE(view.shown(), QStringLiteral("1:4"));
    // A question that already has a grade is locked, and stays so until the regrade button is
    // pressed.
    QVERIFY(!view.marks->isEnabled());
    QVERIFY(!view.regrade->isHidden());
    QTest::mouseClick(view.regrade, Qt::LeftButton);
    QVERIFY(view.marks->isEnabled());
    QVERIFY(!view.remarks->isReadOnly());
    // Changes the mark and the private comment but not the student's comment, to see that the old
    // one is carried into the new grading.
    view.marks->setValue(10);
    view.privateRemarks->setPlainText(QStringLiteral("Better on a second look"));

    // Queued before close(), because the box opens and has to be answered inside that call.
    TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, {},
                               QStringLiteral("The graded test has been submitted.")});
    editor->close();
    QVERIFY(!editor->isVisible());

    QStringList expected = mStoredRows;
    // Both rows belong to grading 2, in question order. The private comment left empty on question
    // 1 is stored as null, and question 4 keeps the student's comment of grading 1.
    expected << QStringLiteral("1|2|7|3|7|Nearly|<null>") << QStringLiteral("4|2|10|0|10|%1|Better on a second look").arg(StudentNote);
    QCOMPARE(gradeRows(), expected);
    QCOMPARE(gradingStatus(), int(cgsGraded));
    // The opener's list must change along with the database, so that it shows the new status
    // without reading the tasks again.
    QCOMPARE(mTasks.constFirst().gradingStatus, int(cgsGraded));
    const QStringList messages =
        TPackagedTestDatabase::rows(mFixture.database(), QStringLiteral("SELECT USER_NUM FROM G_USER_MESSAGE"));
    // One message and no more, although two questions were graded.
    QCOMPARE(messages, QStringList{QString::number(StudentNum)});
    // cleanup() resets the database but not this list, and the other tests expect a pending task.
    mTasks.first().gradingStatus = cgsPending;
}

// A grade typed past the question's 10 marks is refused with the range told beside the box;
// the next grade typed in range takes the word away, and so does the next question.
void TstAdminGradingEditorAttempt::gradePastTheMarksTellsTheRange()
{
    auto editor = openEditor(gemGrade);
    TEditorView view(editor.get());
    auto *bound = editor->findChild<QLabel *>(QStringLiteral("marksBound"));
    QVERIFY(bound);
    QVERIFY(view.marks->isEnabled());
    QVERIFY(!bound->isVisibleTo(editor.get()));
    // With everything selected, the first key replaces the "-" of the ungraded question.
    view.marks->setFocus();
    view.marks->selectAll();
    // The 1 is taken; the 2 would make 12, over the 10 marks, so it is refused and the value stays
    // 1.
    QTest::keyClicks(view.marks, QStringLiteral("12"));
    QCOMPARE(view.marks->value(), 1);
    QVERIFY(bound->isVisibleTo(editor.get()));
    QCOMPARE(bound->text(), QStringLiteral("A grade goes from 0 to 10 marks."));

    // Empties the box, so that the 9 stands alone and is in range.
    QTest::keyClick(view.marks, Qt::Key_Backspace);
    QTest::keyClicks(view.marks, QStringLiteral("9"));
    QCOMPARE(view.marks->value(), 9);
    QVERIFY(!bound->isVisibleTo(editor.get()));

    // Another 9 would make 99. It brings the range back, so that the step to the next question has
    // something to take away.
    QTest::keyClicks(view.marks, QStringLiteral("9"));
    QVERIFY(bound->isVisibleTo(editor.get()));
    QTest::mouseClick(view.next, Qt::LeftButton);
    QCOMPARE(view.shown(), QStringLiteral("1:4"));
    QVERIFY(!bound->isVisibleTo(editor.get()));
    editor->reject();
}

// An entry titled with markup is named as typed: the tags take their room on the line, as
// rich text they would take none.
void TstAdminGradingEditorAttempt::typedEntryTitleShowsAsTyped()
{
    const QString typed = QStringLiteral("Cadence <b>choices</b> & more");
    const auto retitle = [this](const QString &title) {
        // The texts are bound and not pasted, so the markup reaches the column exactly as typed.
        QSqlQuery query(mFixture.database());
        query.prepare(QStringLiteral("UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = :TITLE WHERE ENTRY_NUM = 1 AND "
                                     "COURSE_NUM IN (SELECT COURSE_NUM FROM G_COURSE WHERE COURSE_NAME = :TEST)"));
        query.bindValue(QStringLiteral(":TITLE"), title);
        query.bindValue(QStringLiteral(":TEST"), TestName);
        // An update that matches no entry also runs without error; only the row count tells it
        // from a real change.
        return query.exec() && query.numRowsAffected() == 1;
    };
    // Must come before the editor opens, since the editor reads the title when it loads the test.
    QVERIFY(retitle(typed));
    // The other tests read the fixture's own title.
    const auto restore = qScopeGuard([&retitle] { retitle(QStringLiteral("Cadence choices")); });
    auto editor = openEditor(gemViewOnly);
    TEditorView view(editor.get());
    QCOMPARE(view.entry->text(), QStringLiteral("1 / 1 - ") + typed);
    // text() returns the same string whether the label draws it plain or rich, so the width has to
    // decide: as rich text the seven characters of the two tags would take no room. The hint
    // includes the margin on both sides, which is taken off first.
    const int drawn = view.entry->sizeHint().width() - 2 * view.entry->margin();
    QVERIFY2(drawn >= view.entry->fontMetrics().horizontalAdvance(view.entry->text()),
             qPrintable(QStringLiteral("%1 for \"%2\"").arg(drawn).arg(view.entry->text())));
    editor->reject();
}

void TstAdminGradingEditorAttempt::leavingUngradedAsksAndKeepsPending()
{
    auto editor = openEditor(gemGrade);
    TEditorView view(editor.get());
    // A comment without a grade: there is something to save, but question 1 still waits.
    view.remarks->setPlainText(QStringLiteral("Look again"));
    // Yes returns to the test: the editor stays open on the same question, nothing written.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, {},
                               QStringLiteral("You have not graded all of the questions. Do you wish to return to "
                                              "this test?")});
    // Yes makes the editor refuse the close, so it has to be visible still, with the typed comment
    // in place for the second attempt.
    editor->close();
    QVERIFY(editor->isVisible());
    QCOMPARE(view.shown(), QStringLiteral("1:1"));
    QCOMPARE(gradeRows(), mStoredRows);

    // No saves the comment under a grade that still waits: the status stays pending, and
    // the saved work is announced as not yet submitted.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::No, {}, {}});
    // Answers are used in the order they are queued: first the question, then the notice that
    // follows the saving.
    TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, {},
                               QStringLiteral("You have not yet finished grading this test. Your work has been "
                                              "saved, but results will not be submitted until grading is "
                                              "complete.")});
    editor->close();
    QVERIFY(!editor->isVisible());
    // 0 right and 0 wrong is how a waiting grade is stored, the same as in the runner's own row; a
    // real zero has its marks on the wrong side, as in 0 and 10.
    QCOMPARE(gradeRows(), QStringList(mStoredRows) << QStringLiteral("1|2|0|0|0|Look again|<null>"));
    QCOMPARE(gradingStatus(), int(cgsPending));
    QCOMPARE(mTasks.constFirst().gradingStatus, int(cgsPending));
}

void TstAdminGradingEditorAttempt::noChangeWritesNothing()
{
    auto editor = openEditor(gemRegrade);
    TEditorView view(editor.get());
    // Question 1 is still ungraded, so leaving asks even though nothing was touched. No notice is
    // queued after it: without a change nothing is saved that could be announced.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::No, {}, {}});
    editor->close();
    QCOMPARE(gradeRows(), mStoredRows);
    // Still the status of grading 1, as no new grading was added.
    QCOMPARE(gradingStatus(), int(cgsPending));
}

void TstAdminGradingEditorAttempt::viewOnlyAndReviewNeverWrite_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("view only") << int(gemViewOnly);
    QTest::newRow("student's review") << int(gemStudentReview);
}

void TstAdminGradingEditorAttempt::viewOnlyAndReviewNeverWrite()
{
    QFETCH(int, mode);
    auto editor = openEditor(mode);
    TEditorView view(editor.get());
    // Whatever the widgets are made to hold, nothing is asked or saved.
    view.marks->setValue(5);
    view.remarks->setPlainText(QStringLiteral("changed"));
    // No answer is queued: a box that opens here would show up as a problem in cleanup().
    editor->close();
    QVERIFY(!editor->isVisible());
    QCOMPARE(gradeRows(), mStoredRows);
    QCOMPARE(mTasks.constFirst().gradingStatus, int(cgsPending));
}

// The student reviews the attempt whose fourth question carries a private comment: no
// widget of the editor holds it, nor do the grades the editor read.
void TstAdminGradingEditorAttempt::reviewHoldsNoPrivateRemarks()
{
    auto editor = openEditor(gemStudentReview);
    TEditorView view(editor.get());
    // isHidden() is used so that the answer does not depend on the tab or window being in view.
    QVERIFY(view.summary->isHidden());
    QVERIFY(view.privateRemarks->isHidden());
    QVERIFY(view.marks->isHidden());
    QCOMPARE(view.qaTab->count(), 2);
    QStringList seen;
    // Walks all four questions. The private comment is on the last, but a widget could also be
    // filled early, so each stop searches every label, text box and table.
    for (int at = 0; at < editor->shownQuestions().size(); ++at) {
        if (at > 0)
            QTest::mouseClick(view.next, Qt::LeftButton);
        seen << view.maxMarks->text() << view.qaTab->tabText(0);
        for (const QLabel *label : editor->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(PrivateNote), qPrintable(label->objectName()));
        for (const QPlainTextEdit *edit : editor->findChildren<QPlainTextEdit *>())
            QVERIFY2(!edit->toPlainText().contains(PrivateNote), qPrintable(edit->objectName()));
        for (const QTableWidget *table : editor->findChildren<QTableWidget *>()) {
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    // A cell that was never filled has no item.
                    const QTableWidgetItem *item = table->item(row, column);
                    QVERIFY(!item || !item->text().contains(PrivateNote));
                }
            }
        }
    }
    // Two texts per question, the marks and the title of the first tab. Question 2 shows the
    // rounded 8 of its 7.5 marks, and the unattempted question 3 shows 0 and not "Not graded".
    QCOMPARE(seen, (QStringList{"Not graded", "Your answer (Not graded)", "8 / 10", "Your answer (Grade: 8 / 10)",
                                "0 / 10", "Your answer (Grade: 0 / 10)", "0 / 10", "Your answer (Grade: 0 / 10)"}));
    QCOMPARE(view.remarks->toPlainText(), StudentNote);
    // A hidden widget is not enough: the grades the editor holds in memory must not carry the
    // comment either, so they are walked down to the single row.
    for (const auto &entry : editor->grades().grades) {
        for (const auto &questions : entry) {
            for (const auto &rows : questions) {
                for (const TCourseQuestionGrade &row : rows)
                    QVERIFY(row.private_remarks.isEmpty());
            }
        }
    }
    editor->close();
}

// A grader whose access fell below Grader keeps the editor, but the grades are not written.
void TstAdminGradingEditorAttempt::belowGraderRefusesTheWrite()
{
    // The settings are shared by the whole program, so the level is kept here and put back by
    // hand.
    const int before = TProgramSettings::instance()->mSecurityLevel;
    TProgramSettings::instance()->mSecurityLevel = 2;
    auto editor = openEditor(gemGrade);
    TEditorView view(editor.get());
    // Lowered only after the editor has loaded, so that the check made when saving is the one that
    // refuses.
    mTeacherSession.currentUser()->access = TUserAccessLevel::Student;
    // Grades the only waiting question, so leaving goes straight to the save and its error box,
    // with no question first.
    view.marks->setValue(4);
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, QStringLiteral("Error saving grades"), {}});
    editor->close();
    // Put back before the checks, as a failing one returns from the test at once.
    TProgramSettings::instance()->mSecurityLevel = before;
    QVERIFY(!editor->isVisible());
    QCOMPARE(gradeRows(), mStoredRows);
    QCOMPARE(mTasks.constFirst().gradingStatus, int(cgsPending));
    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    // constLast() needs a list that is not empty. The refusal is looked for in both texts of the
    // box, as it may stand in the message or in its details.
    QVERIFY(!asked.isEmpty());
    QVERIFY2(asked.constLast().detail.contains(QStringLiteral("Grading needs the access of a grader."))
                 || asked.constLast().text.contains(QStringLiteral("Grading needs the access of a grader.")),
             qPrintable(asked.constLast().text + asked.constLast().detail));
}

// An attempt that cannot be read shows its error and leaves nothing to grade or save.
void TstAdminGradingEditorAttempt::failedLoadDisablesGrading()
{
    // A copy, so that the wrong test number does not get into the list the other tests share.
    QList<TCourseGrading::GradingTask> tasks{mTasks.constFirst()};
    // testStatements() inserts only test 960, so this number has no entries to read.
    tasks.first().testNum = 999;
    // Queued before show(), since the first task loads once the window is up and its error box
    // opens then.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, QStringLiteral("Error reading entries"),
                               QStringLiteral("An error occurred reading the entries for this test.")});
    TAdminGradingEditor editor(&mTeacherSession, &tasks, gemGrade, nullptr);
    editor.show();
    // The index reaches 0 even when the load fails: the task is current, but it has nothing to
    // grade.
    QTRY_COMPARE(editor.taskIndex(), 0);
    TEditorView view(&editor);
    QVERIFY(!view.marks->isEnabled());
    QVERIFY(view.regrade->isHidden());
    QVERIFY(!view.summary->isEnabled());
    // With no questions loaded, closing neither asks about ungraded ones nor saves.
    editor.close();
    QVERIFY(!editor.isVisible());
    QCOMPARE(gradeRows(), mStoredRows);
    QCOMPARE(tasks.constFirst().gradingStatus, int(cgsPending));
}

// Two tasks: Next test names the next one; a save that fails still moves on to it, and the
// last task offers no further test.
void TstAdminGradingEditorAttempt::nextTestMovesOnAfterAFailedSave()
{
    // The same attempt twice, so the second task shows what the first one left in the database.
    QList<TCourseGrading::GradingTask> tasks{mTasks.constFirst(), mTasks.constFirst()};
    const int before = TProgramSettings::instance()->mSecurityLevel;
    TProgramSettings::instance()->mSecurityLevel = 2;
    TAdminGradingEditor editor(&mTeacherSession, &tasks, gemGrade, nullptr);
    editor.show();
    QTRY_COMPARE(editor.taskIndex(), 0);
    auto *nextTask = editor.findChild<QPushButton *>(QStringLiteral("btnNextTask"));
    QVERIFY(nextTask && !nextTask->isHidden() && nextTask->isEnabled());
    // The button counts the test it leads to, here the second of two.
    QCOMPARE(nextTask->text(), QStringLiteral("Next &test (2 / 2)"));
    TEditorView view(&editor);
    // Something to save for the first task; without a change the failing save would not come
    // about.
    view.marks->setValue(6);
    mTeacherSession.currentUser()->access = TUserAccessLevel::Student;
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, QStringLiteral("Error saving grades"),
                               QStringLiteral("An error occurred saving the grades.")});
    // The click saves the first task and then loads the second. The error box opens in between,
    // within the same call.
    QTest::mouseClick(nextTask, Qt::LeftButton);
    TProgramSettings::instance()->mSecurityLevel = before;
    QCOMPARE(editor.taskIndex(), 1);
    QVERIFY(!nextTask->isEnabled());
    QCOMPARE(nextTask->text(), QStringLiteral("Next &test"));
    // The second task starts afresh: the unsaved grade of the first is not there.
    QCOMPARE(view.shown(), QStringLiteral("1:1"));
    // Question 1 waits again: the 6 was neither stored nor kept in the box.
    QCOMPARE(view.marks->text(), QStringLiteral("-"));
    QCOMPARE(gradeRows(), mStoredRows);
    QCOMPARE(tasks.constFirst().gradingStatus, int(cgsPending));
    editor.reject();
}

void TstAdminGradingEditorAttempt::languageChangeKeepsTheQuestion()
{
    auto editor = openEditor(gemViewOnly);
    TEditorView view(editor.get());
    // Moves off the first question, so that a reload starting from the beginning would be noticed.
    QTest::mouseClick(view.next, Qt::LeftButton);
    // One text from each translation context: the button's comes from the form, the status is set
    // by the editor's code, and both have to be renewed.
    TStubTranslator translator({{{"AdminGradingEditor", "Score"}, QStringLiteral("Note")},
                                {{"TAdminGradingEditor", "Completed"}, QStringLiteral("Fini")}});
    QCoreApplication::installTranslator(&translator);
    // The change of language reaches the widgets through the event loop, so the first check has to
    // wait for it.
    QTRY_COMPARE(view.summary->text(), QStringLiteral("Note"));
    QCOMPARE(view.status->text(), QStringLiteral("Fini"));
    // The question, its mark and the test's name are data and must come through the change
    // untouched.
    QCOMPARE(view.shown(), QStringLiteral("1:2"));
    QCOMPARE(view.marks->text(), QStringLiteral("8"));
    QCOMPARE(view.test->text(), TestName);
    // Removed while the editor is still open, to see its texts change back.
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(view.status->text(), QStringLiteral("Completed"));
    editor->reject();
}

// The scroll keys move the form of the tab on display, one step at a time; on the grading
// hints they do nothing.
void TstAdminGradingEditorAttempt::scrollKeysMoveTheShownForm()
{
    auto editor = openEditor(gemGrade);
    TEditorView view(editor.get());
    auto *answerTab = editor->findChild<QWidget *>(QStringLiteral("answerTab"));
    auto *questionTab = editor->findChild<QWidget *>(QStringLiteral("questionTab"));
    auto *hintsTab = editor->findChild<QWidget *>(QStringLiteral("gradingHintsTab"));
    auto *answerForm = answerTab->findChild<TGenericDrillForm *>();
    auto *questionForm = questionTab->findChild<TGenericDrillForm *>();
    QVERIFY(answerForm && questionForm);
    // Looked up on each call through the form's own scroll area.
    const auto barOf = [](TGenericDrillForm *form) {
        return form->findChild<QScrollArea *>(QStringLiteral("scrollArea"))->verticalScrollBar();
    };
    // Each form's bar at 50 of 100 in steps of 5, once the tab's layout has settled.
    const auto show = [&](QWidget *tab) {
        view.qaTab->setCurrentWidget(tab);
        QApplication::processEvents();
        // Both bars are set, so that a step on the wrong form shows. Switching tabs lays out the
        // scroll areas, which sets their ranges anew; the values have to be set after that or they
        // would be lost.
        for (TGenericDrillForm *form : {answerForm, questionForm}) {
            barOf(form)->setRange(0, 100);
            barOf(form)->setSingleStep(5);
            barOf(form)->setValue(50);
        }
    };
    show(answerTab);
    // One step up takes the answer form from 50 to 45.
    editor->scrollDrillForm(true, true);
    QCOMPARE(barOf(answerForm)->value(), 45);
    QCOMPARE(barOf(questionForm)->value(), 50);
    show(hintsTab);
    editor->scrollDrillForm(true, true);
    QCOMPARE(barOf(answerForm)->value(), 50);
    QCOMPARE(barOf(questionForm)->value(), 50);

    // Alt+Shift+Down reaching the editor's filter scrolls down one step and goes no further.
    show(questionTab);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    // sendEvent() returns true when the key was taken. One step down goes from 50 to 55, and a key
    // handled twice would show as 60.
    QVERIFY(QCoreApplication::sendEvent(questionForm, &down));
    QCOMPARE(barOf(questionForm)->value(), 55);
    QCOMPARE(barOf(answerForm)->value(), 50);
    // Without the modifiers the arrow is not a scroll key and the bar stays at 55. Whether the
    // form takes the key is left open.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(questionForm, &plain);
    QCOMPARE(barOf(questionForm)->value(), 55);
    editor->reject();
}

void TstAdminGradingEditorAttempt::eachQuestionShowsItsStoredQuestion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");

    // "question shown: instructions on display"; the entry asks questions 300 to 303 in order.
    const QStringList all{"1:1 Answer question 300", "1:2 Answer question 301", "1:3 Answer question 302",
                          "1:4 Answer question 303"};
    QTest::newRow("view only") << int(gemViewOnly) << all;
    QTest::newRow("student's review") << int(gemStudentReview) << all;
    // The two questions that grade mode shows, with their own texts: question 4 must show 303 and
    // not the 301 that follows 300 in the entry.
    QTest::newRow("grade") << int(gemGrade) << QStringList{all.at(0), all.at(3)};
}

// Every question shows the question the student was asked, with its choices, and not
// whatever the drill would ask next.
void TstAdminGradingEditorAttempt::eachQuestionShowsItsStoredQuestion()
{
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    auto editor = openEditor(mode);
    TEditorView view(editor.get());
    QStringList seen;
    for (;;) {
        // The form changes through posted events, so they have to be delivered before its texts
        // are read.
        settle();
        seen << view.shown() + u' ' + shownInstructions(editor.get());
        QVERIFY2(choicesShown(editor.get()), qPrintable(view.shown() + QStringLiteral(" shows no choices")));
        // The button is disabled on the last question shown. Checking it after recording keeps
        // that question in the list.
        if (!view.next->isEnabled())
            break;
        QTest::mouseClick(view.next, Qt::LeftButton);
    }
    QCOMPARE(seen, expected);
    editor->reject();
}

void TstAdminGradingEditorAttempt::screenshotShowsTheQuestion_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("grading") << int(gemGrade);
    QTest::newRow("student's review") << int(gemStudentReview);
}

// The last question, whose comment the student sees, in the window: its comment box lies
// inside the window and its text is drawn.
void TstAdminGradingEditorAttempt::screenshotShowsTheQuestion()
{
    QFETCH(int, mode);
    auto editor = openEditor(mode);
    TEditorView view(editor.get());
    // Ends on the last shown question, which is 4 in both modes, the one with a stored comment.
    while (view.next->isEnabled())
        QTest::mouseClick(view.next, Qt::LeftButton);
    QCOMPARE(view.shown(), QStringLiteral("1:4"));
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    const QImage image = editor->grab().toImage();
    // The picture is written next to the program only when a suffix is given; the checks below
    // work on the image in memory either way.
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath())
                       .filePath(QStringLiteral("grading_editor_mode%1%2.png").arg(mode).arg(suffix)));
    QCOMPARE(view.remarks->toPlainText(), StudentNote);
    // The box lies inside nested widgets, so its corner is mapped to the editor's coordinates
    // before the two are compared.
    const QRect box(view.remarks->mapTo(editor.get(), QPoint(0, 0)), view.remarks->size());
    QVERIFY2(editor->rect().contains(box), "the comment box is cut off");
    // The image counts device pixels and the box logical ones: at a ratio of 2, a box at (10, 20)
    // of 300 by 80 is cut out at (20, 40) with 600 by 160.
    const qreal ratio = image.devicePixelRatio();
    const QImage drawn = image.copy(QRect(box.topLeft() * ratio, box.size() * ratio));
    // Background and frame alone could account for two colours; drawn text adds the shades along
    // the edges of its letters.
    QSet<QRgb> colours;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            colours.insert(drawn.pixel(x, y));
    }
    QVERIFY2(colours.size() > 2, "the comment box is blank");
    editor->reject();
}

// Creates the QApplication that the widgets need and runs the slots; the include after it brings
// in the meta-object code for the class declared in this source file.
QTEST_MAIN(TstAdminGradingEditorAttempt)
#include "tst_admin_grading_editor_attempt.moc"
