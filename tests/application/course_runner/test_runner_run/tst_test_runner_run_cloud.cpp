// A test run by a student over their own cloud connection to the stand-in: each entry's
// result and question rows, and the completion of the attempt, are stored through it.

#include "runner_topic_fixture.h"

#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "cloud_peer_service.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_override.h"
#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_symbol.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_question.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TCourseEnumsNS;

namespace {

// The login name has to match the one initTestCase looks up in G_USER, because the run is stored
// under the user number found there.
const TCloudPeerProcess::Account Ann{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};
constexpr int TestNum = 960;
const QString TestName = QStringLiteral("Cadences");

// A test of a library drill entry of two questions and a closing display page.
QStringList testStatements()
{
    // The same number serves as course number and as drill options number, so the course row
    // points at the options row inserted first. Entry 1 holds the drill on questions 300 and 301,
    // entry 2 the page whose submission ends the run.
    return {QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(TestNum),
            QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
                .arg(TestNum),
            QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, RETAKE, RESUME, "
                           "DRILL_OPTIONS_NUM, TEST_TELLANSWER) VALUES (%1, '%2', 1, 2, 1, %1, 0)")
                .arg(TestNum)
                .arg(TestName),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 1, 4)")
                .arg(TestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 2)")
                .arg(TestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                           "QUESTION_NUM) VALUES (%1, 1, 1, 300)")
                .arg(TestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                           "QUESTION_NUM) VALUES (%1, 1, 2, 301)")
                .arg(TestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                           "VALUES (%1, 2, 3, '<p>Well done.</p>')")
                .arg(TestNum)};
}

// Handling one event may post another, so a single pass could stop halfway through the runner's
// follow-up work. Six passes are a fixed bound, not a wait for a condition.
void settle()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class TRunProbe : public TTestRunner
{
public:
    // The window is both the second and the third argument, and the null task means the run was
    // not started from a learning platform.
    TRunProbe(TAppSession *session, QWidget *window)
        : TTestRunner(session, window, window, nullptr, TLtiTaskPtr(), true)
    {
    }

    using TTestRunnerBase::lessonViewer;
};

} // namespace

class TstTestRunnerRunCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void studentsRunIsStored();

private:
    // Reads go over the student's own connection, so a row counts as stored only if the student
    // can read it back.
    QStringList rows(const char *sql) const { return TPackagedTestDatabase::rows(mAnn, QString::fromLatin1(sql)); }

    // Members are destroyed in reverse order, so the folder outlives the process that serves the
    // database file inside it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mAnn;
    int mAnnNum = 0;
};

// Each step uses what the one before it produced: the authority is needed to serve, the database
// file has to be prepared before it is served, and the connection needs the running process. A
// failed step stops the setup with its error text.
void TstTestRunnerRunCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, {Ann}, testStatements(), &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mAnn = TCloudPeerFixture::openConnection(QStringLiteral("run-ann"), *mStandIn, Ann, &error);
    QVERIFY2(mAnn.isOpen(), qPrintable(error));
    // The user number is looked up, not assumed. A missing row would convert to 0, which the check
    // below catches.
    mAnnNum = TPackagedTestDatabase::value(mAnn, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"))
                  .toInt();
    QVERIFY(mAnnNum > 0);
    // The questions keep their choices in order, the right one first.
    for (const int questionNum : {300, 301}) {
        auto question = TContentQuestionPtr::create();
        question->questionNum = questionNum;
        question->questionType = TDrill::Question::MultipleChoice;
        question->name.setText(QStringLiteral("Question %1").arg(questionNum));
        question->instructions.setText(QStringLiteral("Answer question %1").arg(questionNum));
        question->choicePositionRandom = false;
        for (const bool correct : {true, false}) {
            auto choice = TQuestionChoicePtr::create();
            choice->owner = question;
            choice->questionNum = questionNum;
            choice->choiceNum = question->nextChoiceNum();
            // The size is read before the choice is appended, so the right choice gets sequence
            // number 1 and the wrong one 2.
            choice->choiceSeqNum = int(question->choices.size()) + 1;
            choice->choiceText.setText(correct ? QStringLiteral("Perfect") : QStringLiteral("Plagal"));
            choice->isCorrectAnswer = correct;
            question->choices.append(choice);
        }
        // The questions go into a shared in-memory store, not into the database, so
        // cleanupTestCase has to clear them again.
        TContentQuestionData::instance()->addQuestion(question, TContentQuestionUserOverridePtr::create());
    }
}

void TstTestRunnerRunCloud::cleanupTestCase()
{
    TContentQuestionData::instance()->clear();
    // The name is read while the handle still has it. QSqlDatabase::removeDatabase expects no open
    // handle on the connection, so the member is closed and replaced by an empty one first, and
    // the serving process stops last.
    const QString name = mAnn.connectionName();
    mAnn.close();
    mAnn = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    mStandIn.reset();
}

// The student answers the first question rightly and the second wrongly and finishes on
// the page: the stand-in accepts the student's own entry, question and attempt rows, and
// the run ends with its closing words.
void TstTestRunnerRunCloud::studentsRunIsStored()
{
    TScriptedAnswers::startQueue();
    // The guard clears the scripted answers even when a failed check returns early.
    const auto guard = qScopeGuard([] { TScriptedAnswers::clear(); });
    QWidget window;
    window.resize(900, 700);
    TAppSession student;
    student.setDatabase(mAnn);
    student.currentUser()->userNum = mAnnNum;
    TTaskResult read;
    // This fills the shared chord store from the database, and the loop below reads it to enable
    // every chord symbol for the library drill.
    QVERIFY2(TChordData::instance()->readDB(read, mAnn), qPrintable(read.fullMessage()));
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TClass::DefaultSyllabusNum;
    for (const auto &chord : std::as_const(TChordData::instance()->chords)) {
        for (const auto &symbol : std::as_const(chord->symbols))
            syllabus->drillOptions.jazzSymbols.append({symbol->symbolNum, true});
    }
    student.syllabi()->append(syllabus);

    TRunProbe runner(&student, &window);
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, TestName, {}});
    QVERIFY2(runner.startTest(TestNum, false, false), qPrintable(runner.taskResult.fullMessage()));
    // The order of the drawn questions is not assumed. The expected question rows below are built
    // from this list.
    const QList<int> drawn = runner.entries.first()->entryQuestionNums();
    // The drill form is fetched anew for each answer, and events are settled in between so the
    // runner can move on from the answered question.
    for (const bool correct : {true, false}) {
        QVERIFY(TRunnerTopicFixture::answerLibraryQuestion(runner.currentDrillForm(), correct));
        settle();
    }
    QVERIFY2(runner.taskResult.isOk(), qPrintable(runner.taskResult.fullMessage()));
    QCOMPARE(runner.curEntryNum, 2);
    // The first row reads as entry 1, attempt 1, action 0, two questions attempted, one correct,
    // date set. Entry 2 already has its row because the page is on screen, but nothing is
    // attempted and it has no date.
    QCOMPARE(rows("SELECT ENTRY_NUM, ENTRY_ATTEMPT_NUM, ENTRY_ACTION, DRILL_ATTEMPTED, DRILL_CORRECT, "
                  "CASE WHEN RESULT_DATE IS NULL THEN 0 ELSE 1 END FROM G_COURSE_RESULT ORDER BY 1, 2"),
             (QStringList{"1|1|0|2|1|1", "2|1|0|0|0|0"}));
    // Both answers are stored with action 2, the right one and the wrong one alike, so correctness
    // shows only in the counters of the entry row.
    QCOMPARE(rows("SELECT DRILL_QUESTION_NUM, QUESTION_NUM, QUESTION_ACTION, CASE WHEN ANSWER IS NULL THEN 0 ELSE 1 "
                  "END FROM G_COURSE_RESULT_QUESTION ORDER BY 1"),
             (QStringList{QStringLiteral("1|%1|2|1").arg(drawn.at(0)), QStringLiteral("2|%1|2|1").arg(drawn.at(1))}));

    // The viewer may be null, and then the check below fails instead of the lookup crashing.
    auto *buttons = runner.lessonViewer ? runner.lessonViewer->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))
                                        : nullptr;
    QVERIFY(buttons && buttons->button(TDrillButtonBox::Submit));
    // The closing words come once the completed attempt is stored.
    TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, TestName,
                               QStringLiteral("You have finished!\n\nUse the Home page on the main screen to "
                                              "review your scores.")});
    // The spy is attached before the click, so a signal sent during the click itself is counted
    // too.
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    buttons->button(TDrillButtonBox::Submit)->click();
    settle();
    QVERIFY2(runner.taskResult.isOk(), qPrintable(runner.taskResult.fullMessage()));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runner.attemptResult, carComplete);
    // Submitting the page turns its row from action 0 with nothing attempted into the finishing
    // action with one attempted.
    QCOMPARE(rows("SELECT ENTRY_NUM, ENTRY_ACTION, DRILL_ATTEMPTED FROM G_COURSE_RESULT WHERE ENTRY_NUM = 2"),
             QStringList{QStringLiteral("2|%1|1").arg(int(cdaCourseFinished))});
    // The query has no condition because the database was prepared for this run alone. A second
    // attempt row would make the comparison fail.
    QCOMPARE(rows("SELECT ATTEMPT_RESULT, CASE WHEN TEST_SUBMITTED IS NULL THEN 0 ELSE 1 END FROM G_COURSE_ATTEMPT"),
             QStringList{QStringLiteral("%1|1").arg(int(carComplete))});
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

QTEST_MAIN(TstTestRunnerRunCloud)
#include "tst_test_runner_run_cloud.moc"
