// A whole course run by a student over her cloud connection to the stand-in, whose rights
// judge every row the run writes: the course left and resumed, its test run once through as
// an entry of the course, and the course finished.

#include "runner_test_topic.h"
#include "runner_topic_fixture.h"

#include "application/course_runner/course_runner.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TCourseEnumsNS;

namespace {

// The login name must stay in step with the lower-case 'ann' that the run looks up in G_USER. The
// same account is given to the database when it is prepared and to the connection when it is
// opened.
const TCloudPeerProcess::Account Ann{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};
// Courses and tests are both rows of G_COURSE, so the two numbers must differ. The test's number
// also serves as its DRILL_OPTIONS_NUM.
constexpr int CourseNum = 973;
constexpr int TestNum = 974;
const QString CourseName = QStringLiteral("Modes");
const QString TestName = QStringLiteral("Modes check");
// The pages take entries 1 and 2, so the test is what Next reaches from the second page.
constexpr int TestEntry = 3;

// Two pages and a test, without review, of a library question and a page; the course may be
// resumed. The test's drill options have every jazz chord symbol, which its library drill
// needs.
QStringList statements()
{
    // A row that others refer to goes in before them: drill options before their symbols and
    // before the test, the test before its entries, an entry before its drill and question. Since
    // arg() fills every place with the same number, one arg(TestNum) writes 974 both as COURSE_NUM
    // and as DRILL_OPTIONS_NUM of the test. The names stand between single quotes in the SQL, so
    // they must not contain one.
    QStringList statements{
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(TestNum),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM) SELECT %1, SYMBOL_NUM "
                       "FROM C_CHORD_SYMBOL")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "RESULTS_SHOW_END, RESULTS_USER_VIEW) VALUES (%1, '%2', 0, 0, 9, 1, 0, 0)")
            .arg(CourseNum)
            .arg(CourseName),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "ALLOW_QUESTION_REVIEW, RESULTS_SHOW_END, RESULTS_USER_VIEW, TEST_TELLANSWER, "
                       "DRILL_OPTIONS_NUM) VALUES (%1, '%2', 1, 0, 9, 1, 0, 0, 0, 0, %1)")
            .arg(TestNum)
            .arg(TestName),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 1, 4)").arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 1)")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (%1, 1, 1, %2)")
            .arg(TestNum)
            .arg(TRunnerTopicFixture::FirstQuestionNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 2, 3, '<p>Last words.</p>')")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TEST_NUM) VALUES (%1, %2, 2, %3)")
            .arg(CourseNum)
            .arg(TestEntry)
            .arg(TestNum)};
    // The page number is used twice in the text: entry 1 becomes (973, 1, 3, '<p>Page 1.</p>').
    for (const int entryNum : {1, 2})
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                                     "VALUES (%1, %2, 3, '<p>Page %2.</p>')")
                          .arg(CourseNum)
                          .arg(entryNum);
    return statements;
}

void settle()
{
    // Handling one event may post another, so a single pass would not be enough. The rounds are
    // fixed in number and do not wait, so whatever depends on elapsed time needs a real wait, as
    // the end of the course does below.
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The viewer on screen: the course's for its pages, the test's own during the test.
TLessonViewer *shownViewer(QWidget &window)
{
    // The search goes through all descendants, and a viewer counts only while it and its parents
    // are shown. The result is null when none is on screen, which the callers check before using
    // it.
    for (TLessonViewer *viewer : window.findChildren<TLessonViewer *>())
        if (viewer->isVisible())
            return viewer;
    return nullptr;
}

} // namespace

class TstCourseRunCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void courseLeftResumedAndFinishedAsStudent();

private:
    // Reads go over the student's own connection, so they too are made with her rights. A row
    // comes back as one string, its columns joined by a bar and a null written as <null>.
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mAnn, sql); }

    // The library questions the test asks.
    TRunnerTopicFixture mLibrary;
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // A handle to a named connection. Copies share that connection, so they must be gone before
    // the name is removed.
    QSqlDatabase mAnn;
};

void TstCourseRunCloud::initTestCase()
{
    QString error;
    QVERIFY2(mLibrary.open(error), qPrintable(error));
    QVERIFY(mFolder.isValid());
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {Ann}, statements(), &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mAnn = TCloudPeerFixture::openConnection(QStringLiteral("course-run-ann"), *mStandIn, Ann, &error);
    QVERIFY2(mAnn.isOpen(), qPrintable(error));
}

void TstCourseRunCloud::cleanupTestCase()
{
    TScriptedAnswers::clear();
    // The name is read first, since the handle no longer knows it once it is replaced by an empty
    // one. Qt warns that a connection is still in use if it is removed while a handle refers to
    // it; the session's copy went with the test function.
    const QString name = mAnn.connectionName();
    mAnn.close();
    mAnn = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    // The peer is stopped only after its client has closed.
    mStandIn.reset();
    mLibrary.library().clear();
}

// Ann reads the first page and leaves on the second; she resumes there in the same attempt,
// runs the test, whose attempt belongs to the course, and the course is finished.
void TstCourseRunCloud::courseLeftResumedAndFinishedAsStudent()
{
    const QStringList annRows = rows(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"));
    // Exactly one row is required, which also makes the call to first() below valid.
    QCOMPARE(annRows.size(), 1);
    TAppSession session;
    session.setDatabase(mAnn);
    session.currentUser()->userNum = annRows.first().toInt();
    // The elements of a braced list in a range-for must have one type, hence the cast of the first
    // number. Both syllabi get all jazz symbols, matching the drill options stored for the test.
    for (const int syllabusNum : {int(TClass::DefaultSyllabusNum), TRunnerTopicFixture::SyllabusNum}) {
        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = syllabusNum;
        syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
        session.syllabi()->append(syllabus);
    }
    // Declared before the runners that use it as parent, so it outlives them.
    QWidget window;
    window.resize(900, 700);
    // A test's user row has a TEST_NUM, so asking for null leaves the rows of the course itself.
    // Each reads entry, attempt at that entry, action.
    const QString results = QStringLiteral("SELECT r.ENTRY_NUM, r.ENTRY_ATTEMPT_NUM, r.ENTRY_ACTION FROM "
                                           "G_COURSE_RESULT r JOIN G_COURSE_USER u ON u.COURSE_USER_NUM = "
                                           "r.COURSE_USER_NUM WHERE u.COURSE_NUM = %1 AND u.TEST_NUM IS NULL "
                                           "ORDER BY 1, 2")
                                .arg(CourseNum);
    // Nulls first puts the attempt at the course ahead of the attempt at its test, which gives the
    // comparisons a fixed order.
    const QString attempts = QStringLiteral("SELECT u.COURSE_NUM, u.TEST_NUM, a.COURSE_ATTEMPT_NUM, a.ATTEMPT_RESULT "
                                            "FROM G_COURSE_ATTEMPT a JOIN G_COURSE_USER u ON "
                                            "u.COURSE_USER_NUM = a.COURSE_USER_NUM ORDER BY 2 NULLS FIRST, 3");
    // The viewer is looked up at each click because the one on screen changes during the run. A
    // failed check returns from the lambda only.
    const auto click = [&window](const char *name) {
        TLessonViewer *viewer = shownViewer(window);
        QVERIFY(viewer);
        auto *button = viewer->findChild<QAbstractButton *>(QLatin1String(name));
        QVERIFY(button);
        button->click();
        settle();
    };
    TScriptedAnswers::startQueue();

    {
        TCourseRunner runner(&session, &window, &window, nullptr, TLtiTaskPtr(), true);
        // The spy is attached before the start, so that no early finish is missed.
        QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
        QVERIFY2(runner.startCourse(CourseNum, false, false), qPrintable(runner.taskResult.fullMessage()));
        settle();
        click("btnNext");
        QVERIFY2(runner.taskResult.isOk(), qPrintable(runner.taskResult.fullMessage()));
        QCOMPARE(runner.curEntryNum, 2);
        // The answer is queued before the viewer is closed, because the message comes up while the
        // close is being handled.
        TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, CourseName,
                                   QStringLiteral("You have exited the course before completing it, and you can "
                                                  "resume from where you left off at a later date.")});
        runner.lessonViewer->close();
        settle();
        QCOMPARE(finished.count(), 1);
        // The first page was passed with action 0, and the second carries the quit. The course has
        // its first attempt, incomplete and with no test number.
        QCOMPARE(rows(results), (QStringList{QStringLiteral("1|1|0"), QStringLiteral("2|1|%1").arg(int(cdaUserQuit))}));
        QCOMPARE(rows(attempts), QStringList{QStringLiteral("%1|<null>|1|%2").arg(CourseNum).arg(carIncomplete)});
    }

    TCourseRunner runner(&session, &window, &window, nullptr, TLtiTaskPtr(), true);
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    // The second argument is now true, which asks to resume. The course attempt stays 1 and the
    // run opens on entry 2, where a new start would open on entry 1.
    QVERIFY2(runner.startCourse(CourseNum, true, false), qPrintable(runner.taskResult.fullMessage()));
    settle();
    QCOMPARE(runner.attemptNum, 1);
    QCOMPARE(runner.curEntryNum, 2);
    click("btnNext");
    QVERIFY2(runner.taskResult.isOk(), qPrintable(runner.taskResult.fullMessage()));
    QCOMPARE(runner.curEntryNum, TestEntry);
    TCourseTestRunner *test = runner.currentEntry->testRunner;
    QVERIFY(test);
    // The test has its attempt row as soon as it begins: 973|974|1 and incomplete, with the
    // course's number beside its own.
    QCOMPARE(rows(attempts),
             (QStringList{QStringLiteral("%1|<null>|1|%2").arg(CourseNum).arg(carIncomplete),
                          QStringLiteral("%1|%2|1|%3").arg(CourseNum).arg(TestNum).arg(carIncomplete)}));

    // The test's question answered, its page ends the test, and with it the course.
    QVERIFY(TRunnerTopicFixture::answerLibraryQuestion(test->currentDrillForm(), true));
    settle();
    QCOMPARE(test->curEntryNum, 2);
    TLessonViewer *page = shownViewer(window);
    // The test shows its page in a viewer of its own, so finding the course's viewer here would
    // mean that the test is not on screen.
    QVERIFY(page && page != runner.lessonViewer);
    auto *buttons = page->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QVERIFY(buttons && buttons->button(TDrillButtonBox::Submit));
    // The page is the last entry of the test, so its button offers to finish.
    QCOMPARE(buttons->button(TDrillButtonBox::Submit)->text(), QStringLiteral("&Finish Test"));
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, CourseName,
                               QStringLiteral("You have finished the course!")});
    buttons->button(TDrillButtonBox::Submit)->click();
    // The finish may come later than settle() reaches, so it is waited for, up to five seconds.
    // Settling again before the count lets a second, unwanted signal show itself.
    QVERIFY(QTest::qWaitFor([&finished] { return finished.count() > 0; }, 5000));
    settle();
    QCOMPARE(finished.count(), 1);
    // The quit row from the first sitting is kept. Resuming adds a second attempt at entry 2
    // rather than changing the first, and the test's entry carries the end of the course.
    QCOMPARE(rows(results), (QStringList{QStringLiteral("1|1|0"), QStringLiteral("2|1|%1").arg(int(cdaUserQuit)),
                                         QStringLiteral("2|2|0"),
                                         QStringLiteral("%1|1|%2").arg(TestEntry).arg(int(cdaCourseFinished))}));
    QCOMPARE(rows(attempts),
             (QStringList{QStringLiteral("%1|<null>|1|%2").arg(CourseNum).arg(carComplete),
                          QStringLiteral("%1|%2|1|%3").arg(CourseNum).arg(TestNum).arg(carComplete)}));
    // The answer is reduced to 0 or 1, as only its presence matters: entry 1, question 1 of the
    // drill, the library question's number, answered.
    QCOMPARE(rows(QStringLiteral("SELECT q.ENTRY_NUM, q.DRILL_QUESTION_NUM, q.QUESTION_NUM, CASE WHEN q.ANSWER IS NULL "
                                 "THEN 0 ELSE 1 END FROM "
                                 "G_COURSE_RESULT_QUESTION q JOIN G_COURSE_USER u ON u.COURSE_USER_NUM = "
                                 "q.COURSE_USER_NUM WHERE u.TEST_NUM = %1")
                      .arg(TestNum)),
             QStringList{QStringLiteral("1|1|%1|1").arg(TRunnerTopicFixture::FirstQuestionNum)});
    // Looked at last, when both queued messages should have been shown.
    const QString problems = TScriptedAnswers::queueProblems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

QTEST_MAIN(TstCourseRunCloud)
#include "tst_course_run_cloud.moc"
