/*
 * Checks how a test run begins: which attempt is chosen, what the student is told beforehand, and
 * what is stored. Some functions build entries in memory and call single start steps through a
 * probe on a session that is given no database here; the others call startTest on tests stored in
 * the fixture's database. Message boxes are answered from a queue that is started before and
 * checked after each function or data row, so an expected box must be queued before the call that
 * shows it. The database is opened once and shared, so rows stay for later functions and queries
 * have to be narrowed to one test.
 */
#include "../../../content/topics/support/library_fixture.h"

#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course_entry_drill.h"
#include "content/course/time_limit_texts.h"
#include "content/lti/lti_launch.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;
using TCourseTypeEnumNS::TCourseTimerAlertType;

namespace {

// This is also the number of the drill options row, which the timed review test shares.
constexpr int StoredTestNum = 950;
// The same number is inserted into G_USER and set on the stored session's user, which ties the
// runs to this student.
constexpr int StudentNum = 1000001;
const QString StoredTestName = QStringLiteral("Cadences");
// A stored test with question review of two library drill entries of one question each,
// each with a minute to answer, which a student may take many times.
constexpr int TimedReviewTestNum = 951;
const QString TimedReviewTestName = QStringLiteral("Timed review");

// A stored test of one library drill entry asking both of its two questions, ten minutes
// for the whole test and one attempt that may be resumed, and the student who takes it.
QStringList storedTestStatements()
{
    // The inserts run from the user and the drill options down to the questions, so a row comes
    // after those it refers to. A retake count of 1 is what makes the third start in
    // storedTestStartsResumesAndLimits fail, and 600 is the limit in seconds.
    return {QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
                .arg(StudentNum),
            // The library drill needs chord symbols in the test's drill options.
            QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
                .arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                           "DRILL_OPTIONS_NUM) VALUES (%1, '%2', 1, 600, 1, 1, %1)")
                .arg(StoredTestNum)
                .arg(StoredTestName),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 1, 4)")
                .arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 2)")
                .arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                           "QUESTION_NUM) VALUES (%1, 1, 1, 300)")
                .arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                           "QUESTION_NUM) VALUES (%1, 1, 2, 301)")
                .arg(StoredTestNum)};
}

// These rows use the drill options row of the other stored test, so they have to be run after
// storedTestStatements. The retake count of 999 lets each data row of resumeWithEveryEntryTimedOut
// begin a new attempt of its own.
QStringList timedReviewTestStatements()
{
    QStringList statements{
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, RETAKE, RESUME, "
                       "ALLOW_QUESTION_REVIEW, DRILL_OPTIONS_NUM) VALUES (%1, '%2', 1, 999, 1, 1, %3)")
            .arg(TimedReviewTestNum)
            .arg(TimedReviewTestName)
            .arg(StoredTestNum)};
    // The question number follows from the entry number: entry 1 asks 299 + 1 = 300 and entry 2
    // asks 301. Each gets 60 seconds.
    for (const int entryNum : {1, 2})
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS) "
                                     "VALUES (%1, %2, 4, 60)")
                          .arg(TimedReviewTestNum)
                          .arg(entryNum)
                   << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) "
                                     "VALUES (%1, %2, 1)")
                          .arg(TimedReviewTestNum)
                          .arg(entryNum)
                   << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                                     "QUESTION_NUM) VALUES (%1, %2, 1, %3)")
                          .arg(TimedReviewTestNum)
                          .arg(entryNum)
                          .arg(299 + entryNum);
    return statements;
}

// A test runner whose start steps the test calls one by one.
class TStartProbe : public TTestRunner
{
public:
    // Without a task the runner counts as started from the program itself. Passing one makes it a
    // run from a learning platform.
    TStartProbe(TAppSession *session, QWidget *parent, const TLtiTaskPtr &task = {})
        : TTestRunner(session, parent, nullptr, nullptr, task, true)
    {
        // The refusal messages quote this name, so the texts expected by attemptLimit and
        // timeLeftOnResume depend on it.
        course->COURSE_NAME.setText(QStringLiteral("Intervals"));
        course->COURSE_TYPE = TCourseTypeEnumNS::TCourseType::ctTest;
    }

    using TTestRunnerBase::appendStartRules;
    using TTestRunnerBase::chooseAttempt;
    using TTestRunnerBase::lessonViewer;
    using TTestRunnerBase::mediaSizeText;

    // Drill entries asking so many questions each; 0 makes a display entry.
    void setEntries(const QList<int> &questionCounts)
    {
        // Both lists are emptied and refilled together, so index i in the course and in the runner
        // refers to the same record. Entry numbers start at 1, so the record at index 0 is entry
        // 1.
        course->entries.clear();
        entries.clear();
        for (qsizetype i = 0; i < questionCounts.size(); ++i) {
            auto record = TCourseEntryPtr::create();
            record->ENTRY_NUM = int(i + 1);
            if (questionCounts.at(i) > 0) {
                record->ENTRY_TYPE = TCourseEntryType::cetDrillLibrary;
                auto drill = TCourseEntryDrillPtr::create();
                drill->QUESTIONS = questionCounts.at(i);
                record->setDrill(drill);
            } else {
                record->ENTRY_TYPE = TCourseEntryType::cetDisplay;
            }
            course->entries.append(record);
            entries.append(TCourseRunnerEntryPtr::create(record));
        }
        // The entries exist only in memory, so the list is marked as loaded by hand, and the count
        // has to be set to match it.
        course->entriesLoaded = true;
        entryCount = int(entries.size());
    }
};

} // namespace

// Functions that need no stored rows use the plain session and the probe. Those that call
// startTest use the stored session, which initTestCase connects to the fixture's database.
class TstTestRunnerStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newAttemptText_data();
    void newAttemptText();
    void attemptLimit_data();
    void attemptLimit();
    void timeLeftOnResume_data();
    void timeLeftOnResume();
    void resumeRules_data();
    void resumeRules();
    void mediaAnnouncement_data();
    void mediaAnnouncement();
    void mediaFetchReachesTheFirstEntry_data();
    void mediaFetchReachesTheFirstEntry();
    void storedTestStartsResumesAndLimits();
    void resumeWithEveryEntryTimedOut_data();
    void resumeWithEveryEntryTimedOut();

private:
    TAppSession mSession{false};
    // It is declared before the stored session, so that session, which uses its database, is
    // destroyed first.
    TLibraryFixture mFixture;
    TAppSession mStoredSession;
};

void TstTestRunnerStart::initTestCase()
{
    QString error;
    // The order of the two lists matters, since the second refers to the drill options row the
    // first inserts.
    QVERIFY2(mFixture.open(error, storedTestStatements() + timedReviewTestStatements()), qPrintable(error));
    mStoredSession.setDatabase(mFixture.database());
    mStoredSession.currentUser()->userNum = StudentNum;
    // The library check generates each drawn question through the session's syllabus.
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TClass::DefaultSyllabusNum;
    // The stored tests enable a chord symbol in their own options, and the syllabus has to offer
    // symbols as well for a drawn question to be generated.
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mStoredSession.syllabi()->append(syllabus);
    // These are the numbers the inserted entry question rows refer to, so both places have to
    // change together.
    for (const int questionNum : {300, 301}) {
        const TContentQuestionPtr question = mFixture.addQuestion(questionNum, TDrill::Question::MultipleChoice);
        TLibraryFixture::addChoice(question, QStringLiteral("Perfect"), true);
        TLibraryFixture::addChoice(question, QStringLiteral("Plagal"), false);
    }
}

void TstTestRunnerStart::cleanupTestCase()
{
    mFixture.clear();
}

void TstTestRunnerStart::init()
{
    // Qt Test calls this before each data row as well, so answers queued for one row do not carry
    // over to the next.
    TScriptedAnswers::startQueue();
}

void TstTestRunnerStart::cleanup()
{
    // A problem with the queue is charged to the row that caused it, even if the row's own checks
    // passed.
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    TScriptedAnswers::clear();
}

void TstTestRunnerStart::newAttemptText_data()
{
    // The first column holds the question count of each entry, with 0 for a display page. The page
    // counts as an entry but adds no questions: 0, 5 and 7 give 3 entries and 12 questions. The
    // word total appears only with several entries.
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<QString>("text");

    QTest::newRow("one entry, one question") << QList<int>{1}
                                             << QStringLiteral("This test contains 1 entry with only 1 question.");
    QTest::newRow("one entry, 12 questions") << QList<int>{12}
                                             << QStringLiteral("This test contains 1 entry with 12 questions.");
    QTest::newRow("a page and two drills")
        << QList<int>{0, 5, 7} << QStringLiteral("This test contains 3 entries and a total of 12 questions.");
}

// A new attempt begins at the first entry with nothing spent and says what it holds.
void TstTestRunnerStart::newAttemptText()
{
    QFETCH(QList<int>, questions);
    QFETCH(QString, text);

    TStartProbe runner(&mSession, nullptr);
    runner.setEntries(questions);
    // The next attempt number becomes the attempt number, and 3 made of 5 allowed leaves room for
    // one more, so the count goes to 4.
    runner.nextAttemptNum = 4;
    runner.attemptsMade = 3;
    runner.course->RETAKE = 5;
    // Position and time spent are given leftovers on purpose, so the checks for 1, 0 and 0 show
    // that a new attempt resets them.
    runner.curEntryNum = 2;
    runner.questionIndex = 3;
    runner.timeSpentMs = 1234;
    QString told;
    int remaining = 0;
    // The first argument is false for a new attempt and true for a resume.
    QVERIFY2(runner.chooseAttempt(false, told, remaining), qPrintable(runner.taskResult.fullMessage()));
    QCOMPARE(told, text);
    QCOMPARE(runner.attemptsMade, 4);
    QCOMPARE(runner.attemptNum, 4);
    QCOMPARE(runner.attemptResult, carIncomplete);
    QCOMPARE(runner.curEntryNum, 1);
    QCOMPARE(runner.questionIndex, 0);
    QCOMPARE(runner.timeSpentMs, 0);
    QVERIFY(runner.useStoredMarks);
}

void TstTestRunnerStart::attemptLimit_data()
{
    QTest::addColumn<bool>("limitAttempts");
    QTest::addColumn<int>("attemptsMade");
    QTest::addColumn<int>("retake");
    // A value of -1 means the student has no allowance of their own, and the runner's override is
    // then left alone.
    QTest::addColumn<int>("allowed");
    QTest::addColumn<bool>("lti");
    QTest::addColumn<QString>("message");

    const QString most = QStringLiteral("You have already attempted 'Intervals' the maximum number of times!");
    // The advice about raising the number or resetting the results is added for the program's own
    // runs only. A run from a learning platform gets just the first sentence.
    const QString hint = most
        + QStringLiteral("\n\nYou may not repeat it again unless the number of times you may take the test is "
                         "increased, or the results are reset.");
    QTest::newRow("below the limit") << true << 1 << 2 << -1 << false << QString();
    QTest::newRow("at the limit") << true << 2 << 2 << -1 << false << hint;
    QTest::newRow("at the limit, learning platform") << true << 2 << 2 << -1 << true << most;
    QTest::newRow("limits lifted") << false << 2 << 2 << -1 << false << QString();
    // The allowance replaces the test's number in both directions: with 2 made and 2 allowed by
    // the test, an allowance of 3 lets the student start, while with 1 made of 2 an allowance of 1
    // refuses.
    QTest::newRow("student allowed more") << true << 2 << 2 << 3 << false << QString();
    QTest::newRow("student allowed fewer") << true << 1 << 2 << 1 << false << hint;
}

// The attempts a student may make: the test's own number, or the student's allowance in its place.
void TstTestRunnerStart::attemptLimit()
{
    QFETCH(bool, limitAttempts);
    QFETCH(int, attemptsMade);
    QFETCH(int, retake);
    QFETCH(int, allowed);
    QFETCH(bool, lti);
    QFETCH(QString, message);

    TStartProbe runner(&mSession, nullptr, lti ? TLtiTaskPtr::create() : TLtiTaskPtr());
    runner.setEntries({3});
    runner.limitAttempts = limitAttempts;
    runner.attemptsMade = attemptsMade;
    runner.course->RETAKE = retake;
    if (allowed >= 0)
        runner.maxAttemptsOverride = allowed;
    QString told;
    int remaining = 0;
    // An empty expected message stands for success, so one comparison covers both outcomes.
    QCOMPARE(runner.chooseAttempt(false, told, remaining), message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(runner.attemptsMade, attemptsMade + 1);
    } else {
        // A refusal is a soft error with a text for the student, and it must not use up an
        // attempt, so the count stays as it was.
        QCOMPARE(runner.taskResult.errorType(), TErrorTypeNS::etSoftError);
        QCOMPARE(runner.taskResult.message(), message);
        QCOMPARE(runner.attemptsMade, attemptsMade);
    }
}

void TstTestRunnerStart::timeLeftOnResume_data()
{
    // The limit is 600 seconds. After 540001 ms there are 59999 ms left, which counts as 59
    // seconds, while 540000 ms leaves exactly 60. At 600000 ms nothing is left.
    QTest::addColumn<int>("spentMs");
    QTest::addColumn<int>("remaining");

    QTest::newRow("a millisecond into the last minute") << 540001 << 59;
    QTest::newRow("exactly nine minutes") << 540000 << 60;
    QTest::newRow("all of it") << 600000 << 0;
}

// A resumed attempt keeps what is left of the whole limit, whole seconds rounded against the
// student; with none left the start fails.
void TstTestRunnerStart::timeLeftOnResume()
{
    QFETCH(int, spentMs);
    QFETCH(int, remaining);

    TStartProbe runner(&mSession, nullptr);
    runner.setEntries({4, 4});
    runner.course->TIME_LIMIT = 600;
    runner.course->TIMER_ALERT_TYPE = TCourseTimerAlertType::None;
    runner.attemptNum = 2;
    runner.curEntryNum = 1;
    runner.currentEntry = runner.entries.first();
    // Four questions with one attempted give the 3 questions to attempt in the expected text.
    runner.currentEntry->counters.drillQ = 4;
    runner.currentEntry->counters.att = 1;
    runner.timeSpentMs = spentMs;
    QString told;
    // The value goes in as the whole limit and comes back as what is left of it.
    int left = runner.course->TIME_LIMIT;
    // Choosing the attempt succeeds even when no time is left. It is appendStartRules below that
    // turns 0 seconds into a failed start.
    QVERIFY2(runner.chooseAttempt(true, told, left), qPrintable(runner.taskResult.fullMessage()));
    QCOMPARE(left, remaining);
    QVERIFY2(told.endsWith(QStringLiteral("(entry 1 of 2) and have 3 questions to attempt.")), qPrintable(told));
    // The last argument tells appendStartRules that this is a resume.
    QCOMPARE(runner.appendStartRules(told, left, true), remaining > 0);
    if (remaining > 0) {
        QVERIFY2(told.contains(QStringLiteral("There is a time limit of %1.  You will not receive a warning.")
                                   .arg(timeSpanText(remaining))),
                 qPrintable(told));
    } else {
        QCOMPARE(runner.taskResult.errorType(), TErrorTypeNS::etSoftError);
        QCOMPARE(runner.taskResult.message(), QStringLiteral("Test 'Intervals' has run out of time."));
    }
}

void TstTestRunnerStart::resumeRules_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("resume");
    QTest::addColumn<bool>("tellAnswer");
    QTest::addColumn<int>("warning");
    QTest::addColumn<int>("attemptsMade");
    QTest::addColumn<QString>("rules");

    // A limit of 600 seconds with a warning at 120 is the common case. The rows put this piece
    // between the feedback line and the sentence about leaving.
    const QString limit = QStringLiteral("\n\nThere is a time limit of %1, and you will receive a %2 warning.\n\n")
                              .arg(timeSpanText(600), timeSpanText(120, true));
    // Preview takes precedence over the resume setting: this row allows resuming, yet the student
    // is told that it is not possible.
    QTest::newRow("preview")
        << true << true << true << 120 << 0
        << limit + QStringLiteral("You are running in preview mode.  No results will be stored and you cannot "
                                  "resume later.");
    QTest::newRow("may resume, no feedback")
        << false << true << false << 120 << 1
        << QStringLiteral("\n\nNo feedback will be given.") + limit
            + QStringLiteral("You may resume later if you exit before completion.");
    // Two attempts made of the two allowed, with no resume, leave no way back. With only one made,
    // the next row offers a new start from the beginning.
    QTest::newRow("last attempt, no resume")
        << false << false << true << 120 << 2
        << limit + QStringLiteral("You CANNOT resume or start again if you exit before completion.");
    // A warning at 600 seconds would fall at the very start of a 600 second limit, so the text
    // says that none will come.
    QTest::newRow("may start again, warning too late")
        << false << false << true << 600 << 1
        << QStringLiteral("\n\nThere is a time limit of %1.  You will not receive a warning.\n\n")
                   .arg(timeSpanText(600))
            + QStringLiteral("You may start again from the beginning if you exit before completion.");
}

// What the student is told of feedback, the time limit and leaving the test.
void TstTestRunnerStart::resumeRules()
{
    QFETCH(bool, preview);
    QFETCH(bool, resume);
    QFETCH(bool, tellAnswer);
    QFETCH(int, warning);
    QFETCH(int, attemptsMade);
    QFETCH(QString, rules);

    TStartProbe runner(&mSession, nullptr);
    runner.setEntries({2});
    runner.previewMode = preview;
    runner.course->RESUME = resume;
    runner.course->RETAKE = 2;
    runner.course->TEST_TELLANSWER = tellAnswer;
    runner.course->TIME_LIMIT = 600;
    runner.course->WARNING_TIME_SECS = warning;
    runner.course->TIMER_ALERT_TYPE = TCourseTimerAlertType::Popup;
    runner.attemptsMade = attemptsMade;
    // Starting with some text shows that the rules are appended to what is there and do not
    // replace it.
    QString told = QStringLiteral("Start.");
    QVERIFY(runner.appendStartRules(told, 600, false));
    QCOMPARE(told, QStringLiteral("Start.") + rules);
}

void TstTestRunnerStart::mediaAnnouncement_data()
{
    QTest::addColumn<int>("kB");
    QTest::addColumn<QString>("size");

    // Up to 1024 kB the size is given in kB, with the digit grouping of the locale. Above that it
    // is rounded up to whole megabytes, so 1025 kB is announced as 2MB, while 3072 kB is exactly
    // 3MB.
    QTest::newRow("1024 kB") << 1024 << QStringLiteral("%L1kB").arg(1024);
    QTest::newRow("1025 kB") << 1025 << QStringLiteral("2MB");
    QTest::newRow("3 MB") << 3 * 1024 << QStringLiteral("3MB");
}

void TstTestRunnerStart::mediaAnnouncement()
{
    QFETCH(int, kB);
    QFETCH(QString, size);

    // The text is made by a static method, so no runner has to be built.
    QCOMPARE(TStartProbe::mediaSizeText(kB),
             QStringLiteral("This test requires %1 of media content to be downloaded.  Depending on the speed of "
                            "your internet connection, this may take some time.  You will not be able to begin "
                            "the task until all the media has downloaded.")
                 .arg(size));
}

void TstTestRunnerStart::mediaFetchReachesTheFirstEntry_data()
{
    QTest::addColumn<int>("timeLimit");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("showNavigator");

    // A limited test has a timer even when no time is left, but its countdown is then inactive.
    // Without a limit there is no timer.
    QTest::newRow("whole limit, navigator") << 600 << 420 << true;
    QTest::newRow("whole limit, no time left") << 600 << 0 << false;
    QTest::newRow("no limit") << 0 << 0 << true;
}

// With nothing to download the countdown and navigator are set up and the first entry, a
// display page, is on screen with its attempt counted.
void TstTestRunnerStart::mediaFetchReachesTheFirstEntry()
{
    QFETCH(int, timeLimit);
    QFETCH(int, remaining);
    QFETCH(bool, showNavigator);

    // The window is declared before the runner so that it is destroyed after it. A parent
    // destroyed first would delete its children, even one that lives on the stack.
    QWidget window;
    TStartProbe runner(&mSession, &window);
    runner.setEntries({0, 3});
    runner.course->TIME_LIMIT = timeLimit;
    runner.course->WARNING_TIME_SECS = 60;
    runner.curEntryNum = 1;
    // The flag starts as true so that the check after the call shows that fetchTestMedia cleared
    // it.
    runner.finished = true;
    QSignalSpy finished(&runner, &TTestRunnerBase::taskFinished);
    QVERIFY2(runner.fetchTestMedia(remaining, showNavigator), qPrintable(runner.taskResult.fullMessage()));
    QVERIFY(!runner.finished);
    QCOMPARE(runner.currentEntry, runner.entries.first());
    QCOMPARE(runner.startEntryNum, 1);
    QVERIFY(runner.currentEntry->startTime.isValid());
    QVERIFY(runner.courseTree);
    // This asks whether the tree would show whenever the window does, so the result depends on the
    // tree's own setting.
    QCOMPARE(runner.courseTree->isVisibleTo(&window), showNavigator);
    QCOMPARE(bool(runner.courseTimer), timeLimit > 0);
    if (runner.courseTimer) {
        // Countdown 1 is the one for the whole test, and it runs only when time remains.
        const TCountdown &whole = runner.courseTimer->countdown(1);
        QCOMPARE(whole.active, remaining > 0);
        if (remaining > 0)
            QCOMPARE(whole.remainingSecs, remaining);
    }
    QCOMPARE(runner.currentEntry->entryAttemptNum, 1);
    QVERIFY(runner.lessonViewer && runner.lessonViewer->isVisible());
    // Pending events are handled first, so a finish signal that was merely queued would still be
    // counted.
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 0);
}

// A student's own test on a database: the first start writes the attempt with its empty
// entry and question rows; a resume picks up the stored position and what is left of the
// whole time limit; with the one attempt used a new one is refused.
void TstTestRunnerStart::storedTestStartsResumesAndLimits()
{
    // The rows of this test's enrolment only: other functions run tests on the same school.
    const QSqlDatabase database = mFixture.database();
    // The inner marker is filled with the test number here. The finished condition then goes into
    // the marker that each query passed to the rows helper has to contain.
    const QString enrolment = QStringLiteral("COURSE_USER_NUM IN (SELECT COURSE_USER_NUM FROM G_COURSE_USER WHERE "
                                             "TEST_NUM = %1)")
                                  .arg(StoredTestNum);
    const auto rows = [&database, &enrolment](const char *sql) {
        return TPackagedTestDatabase::rows(database, QString::fromLatin1(sql).arg(enrolment));
    };
    QWidget window;
    // The list is kept outside the blocks so the resumed run can be compared with the first one.
    QList<int> drawn;
    {
        // Each block has its own runner, which is gone before the next block begins. The resume
        // therefore cannot lean on the first runner's fields and has to get the position from what
        // was stored.
        TTestRunner runner(&mStoredSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, StoredTestName,
                                   QStringLiteral("This test contains 1 entry with 2 questions.\n\nThere is a time "
                                                  "limit of %1.  You will not receive a warning.\n\nYou may resume "
                                                  "later if you exit before completion.")
                                       .arg(timeSpanText(600))});
        QVERIFY2(runner.startTest(StoredTestNum, false, false), qPrintable(runner.taskResult.fullMessage()));
        QCOMPARE(runner.attemptNum, 1);
        drawn = runner.entries.first()->entryQuestionNums();
        // The two questions may be drawn in either order, so they are compared as a set. The order
        // itself is checked against the stored rows below.
        QCOMPARE(QSet<int>(drawn.cbegin(), drawn.cend()), (QSet<int>{300, 301}));
        // An enrolment for a test fills TEST_NUM and leaves COURSE_NUM null. Attempt, entry and
        // entry attempt are all at 1 from the start.
        QCOMPARE(rows("SELECT USER_NUM, COURSE_NUM, TEST_NUM, LAST_ATTEMPT_NUM, LAST_ENTRY_NUM, "
                      "LAST_ENTRY_ATTEMPT_NUM FROM G_COURSE_USER WHERE %1"),
                 QStringList{QStringLiteral("%1|<null>|%2|1|1|1").arg(StudentNum).arg(StoredTestNum)});
        QCOMPARE(rows("SELECT COURSE_ATTEMPT_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT WHERE %1"), QStringList{"1|0"});
        QCOMPARE(rows("SELECT ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE FROM G_COURSE_RESULT WHERE %1"),
                 QStringList{"1|1|<null>"});
        // The question rows exist before any answer is given and follow the drawn order, which is
        // what lets a resume ask the same questions.
        QCOMPARE(rows("SELECT DRILL_QUESTION_NUM, QUESTION_NUM, AUTO_GRADED FROM G_COURSE_RESULT_QUESTION WHERE %1 ORDER BY 1"),
                 (QStringList{QStringLiteral("1|%1|1").arg(drawn.at(0)), QStringLiteral("2|%1|1").arg(drawn.at(1))}));
        // There is one grade row with grading number 0 for each of the two questions.
        QCOMPARE(rows("SELECT COUNT(*) FROM G_COURSE_RESULT_Q_GRADE WHERE GRADING_NUM = 0 AND %1"), QStringList{"2"});

        // The entry runner numbers the entry attempt and stores the first answer, two
        // minutes after this run began.
        runner.entryAttemptNum = 1;
        runner.questionIndex = 1;
        runner.currentEntry->counters.att = 1;
        // Moving the start back by 120400 ms makes the time spent a little over two minutes
        // without waiting for it.
        runner.attemptStarted = QDateTime::currentDateTime().addMSecs(-120400);
        QVERIFY2(runner.writeEntryResult(cdaContinue, true), qPrintable(runner.taskResult.fullMessage()));
    }
    {
        TTestRunner runner(&mStoredSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, StoredTestName, {}});
        QVERIFY2(runner.startTest(StoredTestNum, true, false), qPrintable(runner.taskResult.fullMessage()));
        // The text of the last box is checked here by its key sentence: one of two questions is
        // answered, so one is left.
        const QString told = TScriptedAnswers::asked().constLast().text;
        QVERIFY2(told.contains(QLatin1String("(entry 1 of 1) and have 1 question to attempt.")), qPrintable(told));
        QCOMPARE(runner.attemptNum, 1);
        QCOMPARE(runner.curEntryNum, 1);
        QCOMPARE(runner.questionIndex, 1);
        // The same questions come back in the same order, so the resume took them from the stored
        // rows and did not draw again.
        QCOMPARE(runner.entries.first()->entryQuestionNums(), drawn);
        QVERIFY(runner.courseTimer);
        // The 120.4 seconds spent count as 121, leaving 479. The test itself may take up to about
        // 600 ms longer before another second would be lost.
        QCOMPARE(runner.courseTimer->countdown(1).remainingSecs, 600 - 121);
        QCOMPARE(rows("SELECT COUNT(*) FROM G_COURSE_ATTEMPT WHERE %1"), QStringList{"1"});
    }
    {
        // No answer is queued, because the refusal comes back in the task result and not as a box.
        // The single attempt row already uses up the retake count of 1.
        TTestRunner runner(&mStoredSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        QVERIFY(!runner.startTest(StoredTestNum, false, false));
        QCOMPARE(runner.taskResult.errorType(), TErrorTypeNS::etSoftError);
        QCOMPARE(runner.taskResult.message(),
                 QStringLiteral("You have already attempted '%1' the maximum number of times!\n\nYou may not repeat "
                                "it again unless the number of times you may take the test is increased, or the "
                                "results are reset.")
                     .arg(StoredTestName));
        QCOMPARE(rows("SELECT COUNT(*) FROM G_COURSE_ATTEMPT WHERE %1"), QStringList{"1"});
    }
}

void TstTestRunnerStart::resumeWithEveryEntryTimedOut_data()
{
    // The second entry ran out on the clock too, or used up its minute unanswered.
    QTest::addColumn<bool>("secondAttempted");
    // The student came from a learning platform, which cannot be told the result.
    QTest::addColumn<bool>("reportRefused");
    // The enum value is kept as an int so that it can also be put into the expected database row.
    QTest::addColumn<int>("attemptResult");
    // What the student is told after the notice of the submission: "kind|text".
    QTest::addColumn<QString>("end");

    // Kind and text are joined by a bar, which is the form in which the shown boxes are compared
    // below and is split again when they are queued.
    const QString finished = QStringLiteral("information|You have finished!\n\nUse the Home page on the main screen "
                                            "to review your scores.");
    QTest::newRow("every entry attempted") << true << false << int(carSubmittedComplete) << finished;
    // The second entry has used its minute but was never attempted, so the submission counts as
    // incomplete although no time is left anywhere.
    QTest::newRow("an entry never attempted") << false << false << int(carSubmittedIncomplete) << finished;
    // The refused report changes only the closing box. The attempt is still stored as submitted
    // and complete.
    QTest::newRow("result not reported") << true << true << int(carSubmittedComplete)
                                         << QStringLiteral("error|An error has occurred while running the test.  "
                                                           "Please contact your administrator.");
}

// A resumed test with review whose entries have all run out of time has nothing left to run:
// the attempt is submitted, complete only when every entry was attempted, and the run ends
// with the closing words once the submission is stored, or with the error box when it could
// not be reported; no entry starts and no new attempt is made.
void TstTestRunnerStart::resumeWithEveryEntryTimedOut()
{
    QFETCH(bool, secondAttempted);
    QFETCH(bool, reportRefused);
    QFETCH(int, attemptResult);
    QFETCH(QString, end);

    const QSqlDatabase database = mFixture.database();
    QWidget window;
    // The number is taken from the first start and not assumed to be 1, since each data row adds
    // another attempt to the same enrolment.
    int attemptNum = 0;
    {
        TTestRunner runner(&mStoredSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, TimedReviewTestName, {}});
        QVERIFY2(runner.startTest(TimedReviewTestNum, false, false), qPrintable(runner.taskResult.fullMessage()));
        attemptNum = runner.attemptNum;
    }
    // The attempt condition comes last on purpose: a condition on the entry can be added after it,
    // and the final query can cut it off.
    const QString attemptRows = QStringLiteral("WHERE COURSE_USER_NUM = (SELECT COURSE_USER_NUM FROM G_COURSE_USER "
                                               "WHERE USER_NUM = %1 AND TEST_NUM = %2) AND COURSE_ATTEMPT_NUM = %3")
                                    .arg(StudentNum)
                                    .arg(TimedReviewTestNum)
                                    .arg(attemptNum);
    // 60000 ms is the whole of the 60 seconds each entry allows, and the update reaches every
    // entry row of this attempt.
    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("UPDATE G_COURSE_RESULT SET TIME_SPENT_MSECS = 60000 ") + attemptRows));
    // The expired action marks an entry as attempted and run out. Without the second entry
    // attempted the update stops at entry 1, leaving entry 2 with its time used up and no action.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("UPDATE G_COURSE_RESULT SET ENTRY_ACTION = %1 ")
                                                         .arg(int(cdaEntryExpired))
                                                     + attemptRows
                                                     + (secondAttempted ? QString() : QStringLiteral(" AND ENTRY_NUM = 1"))));

    // The settings are one shared instance, so changes made here would reach later data rows
    // unless they are put back.
    TProgramSettings *settings = TProgramSettings::instance();
    const bool wasLtiSession = settings->mLtiSession;
    const TLtiLaunch keptLaunch = settings->mLtiLaunch;
    // The guard restores both values even when a check fails and returns early.
    const auto restoreSettings = qScopeGuard([&] {
        settings->mLtiSession = wasLtiSession;
        settings->mLtiLaunch = keptLaunch;
    });
    TLtiTaskPtr task;
    if (reportRefused) {
        // Reports go to the platform, and this connection cannot send them.
        settings->mLtiLaunch = TLtiLaunch();
        // The resource link id has to be the same in the launch, in the task and in the
        // G_LTI_RESULT row, since together they describe one launch. The platform name given here
        // is the one the error detail is searched for at the end.
        TLtiLaunch::parse(settings->mLtiLaunch,
                          QStringLiteral("<lti resource_link_id=\"rl-7\" resource_link_title=\"%1\" "
                                         "custom_resource_global=\"0\" custom_resource_task=\"1\" "
                                         "lis_result_sourcedid=\"s-7\" custom_lms_name=\"Campus\"/>")
                              .arg(TimedReviewTestName));
        settings->mLtiSession = true;
        task = TLtiTaskPtr::create();
        task->ltiResourceLinkId = QStringLiteral("rl-7");
        // The attempt is the one the platform's link started.
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, "
                                                                    "LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) VALUES "
                                                                    "(%1, 'rl-7', %2)")
                                                         .arg(StudentNum)
                                                         .arg(attemptNum)));
    }

    // The runner is declared after the guard, so it is destroyed before the settings are restored
    // and sees the changed ones for its whole life.
    TTestRunner runner(&mStoredSession, &window, nullptr, nullptr, task, true);
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    const QString notice = QStringLiteral("information|All entries have timed-out, the test will be submitted.");
    // The boxes are queued in the order they should appear, the notice of the submission before
    // the closing one.
    for (const QString &box : {notice, end})
        TScriptedAnswers::enqueue({box.section(QLatin1Char('|'), 0, 0), QMessageBox::Ok, TimedReviewTestName,
                                   box.section(QLatin1Char('|'), 1)});
    // The list already holds the question answered in the first start, so only boxes added from
    // here on are compared.
    const qsizetype asksBefore = TScriptedAnswers::asked().size();
    // The start returns false although the submission itself may have gone well, because there is
    // no entry left to run. The caller has to read the task result to tell this from an error.
    QVERIFY(!runner.startTest(TimedReviewTestNum, true, false));

    QStringList shown;
    for (const TScriptedAnswers::TAsked &asked : TScriptedAnswers::asked().mid(asksBefore))
        shown << asked.kind + QLatin1Char('|') + asked.text;
    QCOMPARE(shown, (QStringList{notice, end}));
    QVERIFY(runner.finished);
    // The finish signal comes exactly once, also when the report was refused.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runner.attemptNum, attemptNum);
    QCOMPARE(int(runner.attemptResult), attemptResult);
    if (reportRefused) {
        // The box shows a general text, and the actual cause is found only in its detail.
        QVERIFY2(TScriptedAnswers::asked().constLast().detail.contains(
                     QLatin1String("A problem occurred reporting the result to Campus.")),
                 qPrintable(TScriptedAnswers::asked().constLast().detail));
    } else {
        // Nothing is left for the caller to report.
        QVERIFY2(runner.taskResult.isOk(), qPrintable(runner.taskResult.fullMessage()));
    }
    QVERIFY(!runner.currentDrillForm());
    // The attempt condition is cut off so that the query returns the enrolment's newest attempt.
    // If the resume had made a new one, its higher number would come first and the comparison
    // would fail.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                                                                  "TEST_SUBMITTED IS NOT NULL FROM G_COURSE_ATTEMPT ")
                                                       + attemptRows.section(QLatin1String(" AND COURSE_ATTEMPT_NUM"), 0, 0)
                                                       + QStringLiteral(" ORDER BY 1 DESC ROWS 1")),
             QStringList{QStringLiteral("%1|%2|true").arg(attemptNum).arg(attemptResult)});
}

QTEST_MAIN(TstTestRunnerStart)
#include "tst_test_runner_start.moc"
