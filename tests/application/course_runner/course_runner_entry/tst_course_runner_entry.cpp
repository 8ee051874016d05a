/*
 * Tests TCourseRunnerEntry, the running state of one course entry, with Qt Test: counters and
 * question records, used time, results and pass bands, feedback dialogs, drill creation, level
 * content, lessons, titles and page addresses. Most tests are tables: a slot ending in _data fills
 * the rows, and the slot it is named after fetches one row, builds a fresh entry through makeEntry
 * and compares. initTestCase must run first, since it opens the database and builds the topic
 * manager and syllabus list that the drill creation and level content tests share. Dialogs are
 * answered by an installed script instead of a user, and deferred deletions are flushed after each
 * row so that one row's dialogs and test runners do not reach the next. Tests that change shared
 * state, such as the lesson list or the rhythm naming setting, put it back through scope guards.
 */
#include "application/course_runner/course_drill_action_form.h"
#include "application/course_runner/course_runner_entry.h"
#include "application/course_runner/test_runner.h"
#include "application/i18n/i18n_system.h"
#include "content/content_settings.h"
#include "content/music/duration.h"
#include "content/topics/level.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/scaled_value.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "runner_topic_fixture.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <optional>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;
using QuestionState = TDrill::ContentInfo::QuestionState;

namespace {

// The default course number 5 lies in the range of supplied courses, which decides the error type
// that createDrill and checkLevelContent report. Tests of a school's own course pass a number from
// 1000000 up.
TCourseEntryPtr makeEntry(TCourseEntryType type, int questions = 4, int courseNum = 5)
{
    auto entry = TCourseEntryPtr::create();
    entry->COURSE_NUM = courseNum;
    entry->ENTRY_NUM = 3;
    entry->setEntryType(type);
    // The settings pointer is tested before use, so questions has no effect on an entry whose
    // drill() gives none.
    if (const TCourseEntryDrillPtr settings = entry->drill())
        settings->QUESTIONS = questions;
    return entry;
}

// Sets the nine band flags from three groups of "R" (repeat), "L" (lessons) and "C"
// (continue), backward, stationary and forward, such as "RL-|RL-|RLC".
void setBandFlags(TCourseEntryDrill &settings, const QString &flags)
{
    // Characters are looked up by presence in their group, so "-" is only a filler and the order
    // within a group does not matter. The order of the three groups does.
    const QStringList bands = flags.split(QLatin1Char('|'));
    // Guards the indexing below, which reads bands[0] to bands[2]. A failed QCOMPARE returns from
    // this helper only; the calling test function carries on, marked as failed.
    QCOMPARE(bands.size(), 3);
    // Rows follow the order of the groups in the string, columns the order R, L, C. Changing
    // either order here would set the wrong flags without any error.
    bool *const targets[3][3] = {{&settings.PERC_B_REPEAT, &settings.PERC_B_LESSONS, &settings.PERC_B_CONTINUE},
                                 {&settings.PERC_S_REPEAT, &settings.PERC_S_LESSONS, &settings.PERC_S_CONTINUE},
                                 {&settings.PERC_F_REPEAT, &settings.PERC_F_LESSONS, &settings.PERC_F_CONTINUE}};
    // Each flag is assigned, not just switched on, so nothing of the defaults remains. With
    // "RL-|R-C|RLC" the stationary group "R-C" gives PERC_S_REPEAT true, PERC_S_LESSONS false and
    // PERC_S_CONTINUE true.
    for (int band = 0; band < 3; ++band) {
        *targets[band][0] = bands[band].contains(QLatin1Char('R'));
        *targets[band][1] = bands[band].contains(QLatin1Char('L'));
        *targets[band][2] = bands[band].contains(QLatin1Char('C'));
    }
}

// Fills only the two counters a percentage is made from; score(17, 3) stands for 85%. Assigning
// the result to an entry replaces its whole counters, so callers set att and drillQ after this,
// not before.
TResultCounters score(int correct, int incorrect)
{
    TResultCounters counters;
    counters.cxcor = correct;
    counters.cxinc = incorrect;
    return counters;
}

// What a dialog of the entry showed, read from the dialog itself while the script answers
// it in place of the student.
struct TShownDialog
{
    QString heading;
    QString text;
    // Captions of the buttons on offer, in the fixed order continue, repeat, review used by
    // shownButtons. Expected lists in the rows must keep that order.
    QStringList buttons;
};

// Looks the buttons up by object name, so the list does not depend on how the dialog lays them
// out. Renaming a button in the form makes it vanish from this list.
QStringList shownButtons(QWidget *dialog)
{
    QStringList shown;
    for (const char *name : {"btnContinue", "btnRepeat", "btnLessonsReview"}) {
        auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
        // isHidden tells whether the button itself was hidden. isVisible would also be false for a
        // button whose dialog is not on the screen yet, and the list would come out empty.
        if (button && !button->isHidden())
            shown << button->text();
    }
    return shown;
}

// Installs a script that answers every drill action dialog with the given action and
// records what each one showed; removed again when the guard ends.
auto answerDialogs(int answer, QList<TShownDialog> &shown)
{
    // The answer is copied into the script, but shown is held by reference. The caller's list must
    // therefore outlive the script, which is why callers declare the list before the guard.
    TScriptedAnswers::install([answer, &shown](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        // Other kinds of dialog get no answer from this script and are not recorded, so the count
        // in shown is that of drill action dialogs alone.
        if (asked.kind != QLatin1String("TCourseDrillActionForm"))
            return std::nullopt;
        TShownDialog dialog{asked.title, asked.text, {}};
        // The script is told the title and text but not the buttons, so these are read from the
        // live form. Each form found overwrites the last result; a form left from an earlier row
        // could thus supply the wrong buttons.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TCourseDrillActionForm *>(widget))
                dialog.buttons = shownButtons(widget);
        }
        shown.append(dialog);
        return answer;
    });
    // The caller has to keep the returned guard in a named variable. As a discarded temporary it
    // would end at once and remove the script before any dialog opened.
    return qScopeGuard([] {
        TScriptedAnswers::clear();
        // The dialogs go with deleteLater; the next row must find only its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

// The runner of a test entry's test: one library drill of ten questions, where the student
// reached attempted questions, scored correct of correct + incorrect and ended with
// lastAction; the test's attempt number attemptNum.
TCourseTestRunner *makeTestRunner(int attemptNum, int lastAction, int attempted, int correct, int incorrect)
{
    // Created with plain new and returned as a raw pointer. The tests hand it straight to
    // entry.testRunner, whose clear() lets it go through a deferred delete, as testRunnerGoesLater
    // shows.
    auto *runner = new TCourseTestRunner(nullptr, nullptr, nullptr, nullptr, TLtiTaskPtr(), false);
    // The duration tag makes the naming visible in titles: the name reads "Final minim test" in
    // British terms and "Final half note test" in American ones.
    runner->course->COURSE_NAME.setText(QStringLiteral("Final [[duration=2]] test"));
    auto drill = TCourseRunnerEntryPtr::create(makeEntry(TCourseEntryType::cetDrillLibrary, 10));
    // Must come before drillQ and att are set, because it replaces all counters of the drill.
    drill->counters = score(correct, incorrect);
    drill->counters.drillQ = 10;
    drill->counters.att = attempted;
    drill->lastDrillAction = lastAction;
    // The list and entryCount are set separately and have to agree. Entry numbers count from one,
    // so curEntryNum 1 is the single drill.
    runner->entries = {drill};
    runner->entryCount = 1;
    runner->curEntryNum = 1;
    // The entry compares this with its own entryAttemptNum. The test's outcome counts only when
    // both name the same attempt, above zero.
    runner->attemptNum = attemptNum;
    return runner;
}

// A level drill of the runner test topic in the fixture's syllabus.
TCourseEntryPtr levelDrillEntry(int levelNum, int courseNum = 5, int topicNum = RunnerTestTopicNum,
                                int syllabusNum = TRunnerTopicFixture::SyllabusNum)
{
    // Six questions, unlike the default of four, so that a drillQ of 6 after createDrill must come
    // from this entry's settings.
    const TCourseEntryPtr entry = makeEntry(TCourseEntryType::cetDrillLevel, 6, courseNum);
    const TCourseEntryDrillPtr settings = entry->drill();
    // createDrill resolves the level from these three numbers. Tests put an unknown value in one
    // of them, such as level 0, topic 4242 or syllabus 77, to reach one particular failure.
    settings->LEVEL_DEF_NUM = levelNum;
    settings->TOPIC_NUM = topicNum;
    settings->SYLLABUS_NUM = syllabusNum;
    return entry;
}

// Levels of the runner test topic beside the fixture's own: one whose settings are invalid,
// one that asks for library questions and lists none. The insert trigger of G_LEVEL gives
// each its row of the topic's level table.
constexpr int InvalidLevelNum = 197002;
constexpr int NoQuestionsLevelNum = 197003;
// In the syllabus, but without its row in the level table.
constexpr int RowlessLevelNum = 197009;

// Returns one SQL statement per string, as initTestCase prepares and runs them singly. The order
// matters: the UPDATE changes a row that exists only once the INSERT before it has fired the
// trigger.
QStringList extraLevelStatements()
{
    // Each arg call fills the lowest numbered marker still left, so the calls below must come in
    // the order level, syllabus, topic, sequence, name, percentage.
    const QString level = QStringLiteral(
        "INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC, "
        "USE_CONTENT_PERCENTAGE) VALUES (%1, %2, %3, %4, '%5', '', %6)");
    // The first level gets percentage 0 and then a NOTE_COUNT of 0, which leads to "Choose how
    // many notes to name." The second keeps its notes but asks for 50 percent library questions
    // with none listed, which leads to "You must specify at least one library question."
    return {level.arg(InvalidLevelNum)
                .arg(TRunnerTopicFixture::SyllabusNum)
                .arg(RunnerTestTopicNum)
                .arg(2)
                .arg(QStringLiteral("No notes"))
                .arg(0),
            QStringLiteral("UPDATE Z_RUNNER_LEVEL SET NOTE_COUNT = 0 WHERE LEVEL_DEF_NUM = %1").arg(InvalidLevelNum),
            level.arg(NoQuestionsLevelNum)
                .arg(TRunnerTopicFixture::SyllabusNum)
                .arg(RunnerTestTopicNum)
                .arg(3)
                .arg(QStringLiteral("Library without questions"))
                .arg(50)};
}

} // namespace

// Qt Test finds the private slots by name. A _data slot feeds the slot with the same name before
// the suffix, so both must be renamed together. initTestCase runs once before the others and
// cleanup after each row.
class TstCourseRunnerEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void resets_data();
    void resets();
    void recountFromQuestions();
    void entryResult_data();
    void entryResult();
    void entryPassResult_data();
    void entryPassResult();
    void scoreText_data();
    void scoreText();
    void timeLimit_data();
    void timeLimit();
    void updateTime();
    void passFeedback_data();
    void passFeedback();
    void testEntryResult_data();
    void testEntryResult();
    void repeatFeedback_data();
    void repeatFeedback();
    void testRunnerGoesLater();
    void entryFeedbackByKind_data();
    void entryFeedbackByKind();
    void createDrillFailures_data();
    void createDrillFailures();
    void createDrillResolvesTheLevel();
    void checkLevelContent_data();
    void checkLevelContent();
    void findLesson_data();
    void findLesson();
    void entryKindText_data();
    void entryKindText();
    void entryTitleAndNavigator();
    void entryPageUrl_data();
    void entryPageUrl();

private:
    // Holds the open test database that the level batches read from, so it has to stay open for
    // the whole run.
    TRunnerTopicFixture mFixture;
    // Its registered topics include the runner test topic. Topic 4343 is appended to allTopics
    // alone, for the case of a topic that is known but has no level class.
    QSharedPointer<TTopicManager> mTopics;
    // Holds a single syllabus. Entries that resolve it share this very object, which
    // createDrillResolvesTheLevel checks by comparing pointers.
    QSharedPointer<TSyllabusList> mSyllabi;
};

// A failed check in here makes Qt Test skip the test functions, so later tests may rely on the
// database, topics and syllabus being there.
void TstCourseRunnerEntry::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    for (const QString &statement : extraLevelStatements()) {
        TTaskResult result;
        TSqlQuery query(mFixture.database());
        // exec runs only if prepare succeeded, so result carries the message of the step that
        // failed.
        QVERIFY2(query.prepare(result, statement) && query.exec(result), qPrintable(result.fullMessage()));
    }

    mTopics = QSharedPointer<TTopicManager>::create();
    // Fails early when the test topic has not reached the manager, since the level drills of the
    // later tests resolve their topic through it.
    QVERIFY(mTopics->registeredTopics().findTopic(runnerTestTopic().topicNum));
    // A supplied topic this program has no class for.
    auto retired = TTopicPtr::create();
    retired->topicNum = 4343;
    // The spaces around the name are deliberate: the expected message "Topic Retired Topic level
    // is not implemented." shows that the name is trimmed before use.
    retired->name.setText(QStringLiteral(" Retired Topic "));
    mTopics->allTopics().append(retired);

    // The fixture's syllabus with its levels of the test topic, as the session reads it.
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    // Carries a duration tag so that entryTitle can be seen to expand it, giving "Grade half note"
    // at the front of the title.
    syllabus->name.setText(QStringLiteral("Grade [[duration=2]]"));
    auto topicLevels = QSharedPointer<TSyllabusTopic>::create();
    topicLevels->syllabusNum = syllabus->syllabusNum;
    topicLevels->topicNum = RunnerTestTopicNum;
    // These three levels are read from the database, so the statements above must have run by now.
    // The reading order is also their order in the topic's level list.
    for (const int levelNum : {TRunnerTopicFixture::LevelNum, InvalidLevelNum, NoQuestionsLevelNum}) {
        TTaskResult result;
        auto level = QSharedPointer<TLevel>::create();
        QVERIFY2(level->readDB(result, mFixture.database(), levelNum, false), qPrintable(result.fullMessage()));
        topicLevels->levels.append(level);
    }
    // Built by hand instead of read. createDrill can therefore resolve the level from the
    // syllabus, and the lack of a row shows up only when checkLevelContent looks at what the batch
    // read.
    auto rowless = QSharedPointer<TLevel>::create();
    rowless->levelNum = RowlessLevelNum;
    rowless->topicNum = RunnerTestTopicNum;
    rowless->name.setText(QStringLiteral("Lost row"));
    topicLevels->levels.append(rowless);
    syllabus->topics.append(topicLevels);
    mSyllabi = QSharedPointer<TSyllabusList>::create();
    mSyllabi->append(syllabus);
}

// Sends the pending deletes directly instead of leaving them to some later return to the event
// loop, so that each row starts without the objects of the one before.
void TstCourseRunnerEntry::cleanup()
{
    // Test runners and dialogs go with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstCourseRunnerEntry::resets_data()
{
    QTest::addColumn<TCourseEntryType>("type");
    QTest::addColumn<int>("questions");
    // records is the size of the question list and drillQ the question count in the counters. A
    // lesson, test or display has no records but still counts as one question, hence 0 and 1.
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("drillQ");

    QTest::newRow("level drill") << TCourseEntryType::cetDrillLevel << 4 << 4 << 4;
    QTest::newRow("library drill") << TCourseEntryType::cetDrillLibrary << 7 << 7 << 7;
    QTest::newRow("lesson") << TCourseEntryType::cetLesson << 0 << 0 << 1;
    QTest::newRow("test") << TCourseEntryType::cetTest << 0 << 0 << 1;
    QTest::newRow("display") << TCourseEntryType::cetDisplay << 0 << 0 << 1;
}

// Compares three levels of reset on one entry: resetQuestionCount renews the counters only,
// resetEntry also clears times, attempt, action and records, and resetQuestions rebuilds the
// records from the drill settings.
void TstCourseRunnerEntry::resets()
{
    QFETCH(TCourseEntryType, type);
    QFETCH(int, questions);
    QFETCH(int, records);
    QFETCH(int, drillQ);

    // Captures records by reference, so the later change to 2 is seen here too. A QCOMPARE that
    // fails inside the lambda leaves the lambda, not the test function.
    const auto checkRecords = [&](const TCourseRunnerEntry &entry) {
        QCOMPARE(entry.questions.size(), records);
        for (int i = 0; i < records; ++i) {
            // Records are numbered from one in list order, while questionNum 0 means that no
            // question has been put into the record yet.
            QCOMPARE(entry.questions[i]->drillQuestionNum, i + 1);
            QCOMPARE(entry.questions[i]->questionNum, 0);
            QCOMPARE(entry.questions[i]->state, TDrill::ContentInfo::qsNotAttempted);
        }
    };

    // The constructor alone already gives a usable entry with its records and question count; no
    // reset has to be called first.
    TCourseRunnerEntry entry(makeEntry(type, questions));
    checkRecords(entry);
    QCOMPARE(entry.counters.drillQ, drillQ);
    QVERIFY(entry.resetOnStart);

    // An attempt leaves counters, times, the action and filled records behind.
    const auto play = [&entry] {
        // Replaces all counters, so att and drillQ follow it. The 99 matches no row's expected
        // count, so a reset that left drillQ alone would be noticed.
        entry.counters = score(3, 1);
        entry.counters.att = 2;
        entry.counters.drillQ = 99;
        entry.lastDrillAction = cdaRepeatDrill;
        entry.entryAttemptNum = 2;
        entry.elapsedMs = 1500;
        entry.usedMs = 2500;
        // as_const keeps the range loop from detaching the implicitly shared Qt list.
        for (const TCourseRunnerQuestionPtr &question : std::as_const(entry.questions)) {
            question->questionNum = 301;
            question->state = TDrill::ContentInfo::qsCompleted;
        }
    };

    play();
    entry.resetQuestionCount();
    QCOMPARE(entry.counters.drillQ, drillQ);
    QCOMPARE(entry.counters.att, 0);
    QCOMPARE(entry.counters.cxcor, 0);
    // The question count reset keeps the attempt and the records.
    QCOMPARE(entry.entryAttemptNum, 2);
    QCOMPARE(entry.usedMs, 2500);
    // Kinds without records have an empty list, on which first() must not be called.
    if (records > 0)
        QCOMPARE(entry.questions.first()->questionNum, 301);

    // Fills the entry again, because the reset above has already emptied the counters and a second
    // reset would have nothing to prove on them.
    play();
    entry.resetEntry();
    QCOMPARE(entry.lastDrillAction, 0);
    QCOMPARE(entry.entryAttemptNum, 0);
    QCOMPARE(entry.elapsedMs, 0);
    QCOMPARE(entry.usedMs, 0);
    QCOMPARE(entry.counters.drillQ, drillQ);
    QCOMPARE(entry.counters.cxcor, 0);
    QCOMPARE(entry.counters.att, 0);
    checkRecords(entry);

    // The record count follows the drill settings when they change between attempts.
    if (const TCourseEntryDrillPtr settings = entry.courseEntry->drill()) {
        // Changes the entry's own record. resetQuestions reads QUESTIONS anew, so a drill built
        // with 4 or 7 records ends up with 2.
        settings->QUESTIONS = 2;
        entry.resetQuestions();
        records = 2;
        checkRecords(entry);
    }
}

// Checks that the counters can be rebuilt from the question records alone, whatever they held
// before.
void TstCourseRunnerEntry::recountFromQuestions()
{
    TCourseRunnerEntry entry(makeEntry(TCourseEntryType::cetDrillLibrary, 5));
    // Starts from wrong totals. If recountFromQuestions added to them instead of starting at zero,
    // cxcor would end at 45 and not at 5.
    entry.counters = score(40, 40);
    struct Row
    {
        QuestionState state;
        int expected, correct, incorrect, marks;
    };
    // Completed right, attempted right, completed with a mistake, attempted with nothing
    // right, and one not attempted whose stale numbers must not count.
    const Row rows[] = {{TDrill::ContentInfo::qsCompleted, 2, 2, 0, 5},
                        {TDrill::ContentInfo::qsAttempted, 1, 1, 0, 3},
                        {TDrill::ContentInfo::qsCompleted, 3, 2, 1, 2},
                        {TDrill::ContentInfo::qsAttempted, 1, 0, 0, 0},
                        {TDrill::ContentInfo::qsNotAttempted, 9, 9, 9, 9}};
    for (int i = 0; i < 5; ++i) {
        TCourseRunnerQuestion &question = *entry.questions[i];
        question.state = rows[i].state;
        question.complexExpected = rows[i].expected;
        question.complexCorrect = rows[i].correct;
        question.complexIncorrect = rows[i].incorrect;
        question.complexMarks = rows[i].marks;
    }
    entry.recountFromQuestions();
    QCOMPARE(entry.counters.drillQ, 5);
    // Four of the five records were reached, and que and att both count these. Being completed is
    // not required, being attempted is enough.
    QCOMPARE(entry.counters.que, 4);
    QCOMPARE(entry.counters.att, 4);
    // A question counts as correct when it has something right and nothing wrong. That holds for
    // the first two rows, though the second is only attempted; the third has a mistake and the
    // fourth nothing right.
    QCOMPARE(entry.counters.cor, 2);
    // The sums run over the four reached records: expected 2+1+3+1 = 7, correct 2+1+2+0 = 5,
    // incorrect 0+0+1+0 = 1, marks 5+3+2+0 = 10. The last record would have added 9 to each.
    QCOMPARE(entry.counters.cxexp, 7);
    QCOMPARE(entry.counters.cxcor, 5);
    QCOMPARE(entry.counters.cxinc, 1);
    QCOMPARE(entry.counters.cxmarks, 10);
}

// The rows follow the order in which entryResult decides: expiry first, then completed records if
// required, then whether enough was attempted, and last the student's action or the score band.
void TstCourseRunnerEntry::entryResult_data()
{
    QTest::addColumn<TCourseEntryType>("type");
    // Goes into counters.att. Drills here have 4 questions, so 4 means that each one was
    // attempted; for a lesson or display, 1 means viewed.
    QTest::addColumn<int>("attempted");
    QTest::addColumn<int>("lastAction");
    QTest::addColumn<bool>("requireAllCompleted");
    // For a drill that was attempted in full, true lets the last action decide and false lets the
    // score band decide.
    QTest::addColumn<bool>("byLastAction");
    QTest::addColumn<int>("completedRecords"); // of the 4 records of a drill, the others attempted
    QTest::addColumn<int>("percent");          // -1: no assessment percentages
    QTest::addColumn<int>("expected");

    const auto drill = TCourseEntryType::cetDrillLevel;
    const auto library = TCourseEntryType::cetDrillLibrary;
    const auto lesson = TCourseEntryType::cetLesson;
    const auto display = TCourseEntryType::cetDisplay;
    const auto test = TCourseEntryType::cetTest;

    QTest::newRow("course expired") << drill << 4 << int(cdaCourseExpired) << false << true << 4 << -1
                                    << int(cerCourseExpired);
    QTest::newRow("entry expired, lesson") << lesson << 1 << int(cdaEntryExpired) << false << true << 0 << -1
                                           << int(cerEntryExpired);
    // All four records are completed and completion is asked for, yet the expiry is what is
    // reported. It has to be checked before completion.
    QTest::newRow("expiry before completion") << drill << 4 << int(cdaEntryExpired) << true << false << 4 << -1
                                              << int(cerEntryExpired);
    // With completion required the records decide: neither the 0 attempted nor the quit action
    // keeps the drill from passing.
    QTest::newRow("all completed") << drill << 0 << int(cdaUserQuit) << true << false << 4 << -1
                                   << int(cerCompletedAndPassed);
    // Three of four completed is not enough, although four were attempted and the student chose to
    // continue.
    QTest::newRow("one only attempted") << library << 4 << int(cdaContinue) << true << false << 3 << -1
                                        << int(cerUserQuit);
    QTest::newRow("nothing attempted") << drill << 0 << int(cdaContinue) << false << true << 0 << -1
                                       << int(cerUserQuit);
    QTest::newRow("fewer attempted than asked") << drill << 3 << int(cdaContinue) << false << true << 0 << -1
                                                << int(cerUserQuit);
    // Only 10 percent, but the last action decides and it was to continue. The repeat row below is
    // the reverse: 95 percent and still failed.
    QTest::newRow("by action continue") << drill << 4 << int(cdaContinue) << false << true << 0 << 10
                                        << int(cerCompletedAndPassed);
    QTest::newRow("by action course finished")
        << library << 4 << int(cdaCourseFinished) << false << true << 0 << -1 << int(cerCompletedAndPassed);
    QTest::newRow("by action repeat") << drill << 4 << int(cdaRepeatDrill) << false << true << 0 << 95
                                      << int(cerCompletedButFailed);
    // Without assessment percentages there is no band to fail, so the drill passes even though the
    // last action was to repeat.
    QTest::newRow("by band, no percentages")
        << drill << 4 << int(cdaRepeatDrill) << false << false << 0 << -1 << int(cerCompletedAndPassed);
    // entryResult sets no marks of its own, so 85 here and 60 in the next row are judged by the
    // marks the drill settings start with. A change to those defaults can change these two rows.
    QTest::newRow("by band, forward") << drill << 4 << int(cdaRepeatDrill) << false << false << 0 << 85
                                      << int(cerCompletedAndPassed);
    QTest::newRow("by band, stationary") << library << 4 << int(cdaContinue) << false << false << 0 << 60
                                         << int(cerCompletedButFailed);
    QTest::newRow("lesson not viewed") << lesson << 0 << int(cdaContinue) << false << true << 0 << -1
                                       << int(cerUserQuit);
    // Once viewed, a lesson is passed even when the student quit; for lessons the action matters
    // only when it is an expiry.
    QTest::newRow("lesson viewed") << lesson << 1 << int(cdaUserQuit) << false << true << 0 << -1
                                   << int(cerCompletedAndPassed);
    QTest::newRow("page viewed") << display << 1 << int(cdaUserQuit) << true << false << 0 << -1
                                 << int(cerCompletedAndPassed);
    // A test entry without its runner goes by the last action. It passes here with nothing
    // attempted, while "test quit" counts as quit with 1 attempted.
    QTest::newRow("test continued") << test << 0 << int(cdaContinue) << false << true << 0 << -1
                                    << int(cerCompletedAndPassed);
    QTest::newRow("test finished") << test << 0 << int(cdaCourseFinished) << false << true << 0 << -1
                                   << int(cerCompletedAndPassed);
    QTest::newRow("test to repeat") << test << 0 << int(cdaRepeatDrill) << false << true << 0 << -1
                                    << int(cerCompletedButFailed);
    QTest::newRow("test quit") << test << 1 << int(cdaCourseNavigation) << false << true << 0 << -1
                               << int(cerUserQuit);
}

void TstCourseRunnerEntry::entryResult()
{
    QFETCH(TCourseEntryType, type);
    QFETCH(int, attempted);
    QFETCH(int, lastAction);
    QFETCH(bool, requireAllCompleted);
    QFETCH(bool, byLastAction);
    QFETCH(int, completedRecords);
    QFETCH(int, percent);
    QFETCH(int, expected);

    TCourseRunnerEntry entry(makeEntry(type, 4));
    if (const TCourseEntryDrillPtr settings = entry.courseEntry->drill()) {
        // A percent of -1 switches the percentages off. 0 would leave them on with a score of
        // nothing.
        settings->USE_ASSESSMENT_PERCENTAGES = percent >= 0;
        for (int i = 0; i < entry.questions.size(); ++i)
            entry.questions[i]->state =
                i < completedRecords ? TDrill::ContentInfo::qsCompleted : TDrill::ContentInfo::qsAttempted;
    }
    entry.counters.att = attempted;
    // The percent is used directly as correct answers out of 100, so 85 becomes 85 right and 15
    // wrong. As score() makes new counters, att has to be set again inside the lambda.
    if (percent >= 0)
        entry.counters = [&] {
            TResultCounters counters = score(percent, 100 - percent);
            counters.att = attempted;
            counters.drillQ = 4;
            return counters;
        }();
    entry.lastDrillAction = lastAction;
    QCOMPARE(int(entry.entryResult(requireAllCompleted, byLastAction)), expected);
}

void TstCourseRunnerEntry::entryPassResult_data()
{
    QTest::addColumn<TCourseEntryType>("type");
    QTest::addColumn<bool>("percentages"); // drills: USE_ASSESSMENT_PERCENTAGES; tests: TEST_PASS_REQUIRED
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    // The percentage handed in by the caller, with -1.0 for none. It matters for tests only, as
    // drills work theirs out from the counters.
    QTest::addColumn<float>("percent");
    QTest::addColumn<bool>("useMaxAttempts");
    QTest::addColumn<int>("attemptNum");
    // The band: 0 is backward or failed, 1 stationary, 2 forward or passed. A test gives only 0 or
    // 2 here.
    QTest::addColumn<int>("expected");

    const auto drill = TCourseEntryType::cetDrillLevel;
    const auto test = TCourseEntryType::cetTest;
    // Drills: backward at 50, forward at 80. Tests: pass mark 60, at most 2 attempts.
    QTest::newRow("drill at forward mark") << drill << true << 80 << 20 << -1.0f << false << 1 << 2;
    // 799 of 1000 is 79.9 percent. The band is taken from the exact value, as a rounded 80 would
    // wrongly reach forward.
    QTest::newRow("drill just below forward") << drill << true << 799 << 201 << -1.0f << false << 1 << 1;
    QTest::newRow("drill stationary") << TCourseEntryType::cetDrillLibrary << true << 3 << 2 << -1.0f << false
                                      << 1 << 1;
    // Exactly 50 percent still falls into the backward band, whereas exactly 80 already belongs to
    // forward. The next row, at 50.1 percent, is the first side of stationary.
    QTest::newRow("drill at backward mark") << drill << true << 1 << 1 << -1.0f << false << 1 << 0;
    QTest::newRow("drill just above backward") << drill << true << 501 << 499 << -1.0f << false << 1 << 1;
    // With nothing scored there is no percentage to divide out; the result is the backward band.
    QTest::newRow("drill nothing scored") << drill << true << 0 << 0 << -1.0f << false << 1 << 0;
    // The 95 passed in is ignored: the counters say 0 of 10, so the drill stays in the backward
    // band.
    QTest::newRow("drill percent not used") << drill << true << 0 << 10 << 95.0f << false << 1 << 0;
    QTest::newRow("drill without percentages") << drill << false << 0 << 10 << -1.0f << false << 1 << 2;
    QTest::newRow("test at pass mark") << test << true << 0 << 0 << 60.0f << false << 1 << 2;
    QTest::newRow("test below pass mark") << test << true << 0 << 0 << 59.99f << false << 1 << 0;
    // No percentage was given and there is no runner to ask, so a required pass counts as not
    // reached.
    QTest::newRow("test without runner or percent") << test << true << 0 << 0 << -1.0f << false << 1 << 0;
    QTest::newRow("test first of two attempts") << test << true << 0 << 0 << 40.0f << true << 1 << 0;
    // At attempt 2 of at most 2 the student is let on with 40 percent, below the mark of 60. The
    // row above, at attempt 1, still fails, and the row below fails because the limit is not in
    // use.
    QTest::newRow("test last allowed attempt") << test << true << 0 << 0 << 40.0f << true << 2 << 2;
    QTest::newRow("test attempt limit unused") << test << true << 0 << 0 << 40.0f << false << 2 << 0;
    QTest::newRow("test pass not required") << test << false << 0 << 0 << 10.0f << false << 1 << 2;
    QTest::newRow("lesson") << TCourseEntryType::cetLesson << true << 0 << 10 << 0.0f << false << 1 << 2;
}

// One flag column feeds both USE_ASSESSMENT_PERCENTAGES and TEST_PASS_REQUIRED, so each row uses
// whichever belongs to its kind.
void TstCourseRunnerEntry::entryPassResult()
{
    QFETCH(TCourseEntryType, type);
    QFETCH(bool, percentages);
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(float, percent);
    QFETCH(bool, useMaxAttempts);
    QFETCH(int, attemptNum);
    QFETCH(int, expected);

    const TCourseEntryPtr record = makeEntry(type);
    if (const TCourseEntryDrillPtr settings = record->drill()) {
        settings->USE_ASSESSMENT_PERCENTAGES = percentages;
        settings->PERC_FORWARD = 80;
        settings->PERC_BACKWARD = 50;
    }
    record->TEST_PASS_REQUIRED = percentages;
    record->TEST_PASS_PERCENTAGE = 60;
    record->TEST_USE_MAX_ATTEMPTS = useMaxAttempts;
    record->TEST_MAX_ATTEMPTS = 2;
    TCourseRunnerEntry entry(record);
    entry.counters = score(correct, incorrect);
    // There is no test runner here, so the attempt limit is judged by the entry's own attempt
    // number.
    entry.entryAttemptNum = attemptNum;
    QCOMPARE(entry.entryPassResult(percent), expected);
}

void TstCourseRunnerEntry::scoreText_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("passPercent");
    QTest::addColumn<QString>("expected");

    // 159 of 200 is 79.5 percent, which would round to 80 and look like a pass. When the rounded
    // value equals the mark, the text shows two decimals instead.
    QTest::newRow("just below the mark") << 159 << 41 << 80 << QStringLiteral("79.50% (159 out of 200)");
    QTest::newRow("whole above the mark") << 17 << 3 << 80 << QStringLiteral("85% (17 out of 20)");
    // 2 of 3 is 66.67 percent and rounds to 67. That cannot be mistaken for the mark of 80, so the
    // whole number is shown.
    QTest::newRow("rounded whole") << 2 << 1 << 80 << QStringLiteral("67% (2 out of 3)");
    // The decimals appear on an exact hit as well, since the rule looks at the rounded value
    // alone.
    QTest::newRow("exactly the mark") << 4 << 1 << 80 << QStringLiteral("80.00% (4 out of 5)");
    QTest::newRow("third at its mark") << 1 << 2 << 33 << QStringLiteral("33.33% (1 out of 3)");
    // Zero out of zero gives 0% and no division by zero.
    QTest::newRow("nothing scored") << 0 << 0 << 80 << QStringLiteral("0% (0 out of 0)");
}

// Called on the class itself, so a score can be put into words without an entry.
void TstCourseRunnerEntry::scoreText()
{
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(int, passPercent);
    QFETCH(QString, expected);

    QCOMPARE(TCourseRunnerEntry::scoreText(score(correct, incorrect), passPercent), expected);
}

void TstCourseRunnerEntry::timeLimit_data()
{
    QTest::addColumn<TCourseEntryType>("type");
    QTest::addColumn<int>("limitSecs");
    QTest::addColumn<int>("usedMs");
    // Multiplies the limit for the remaining seconds only. entryTimedOut takes no allowance and
    // compares with the plain limit.
    QTest::addColumn<float>("allowance");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<int>("remaining");

    const auto drill = TCourseEntryType::cetDrillLevel;
    // 60000 - 59999 leaves 1 ms, shown as 1 second. Rounding up keeps the display from reaching 0
    // while time is left.
    QTest::newRow("last millisecond left") << drill << 60 << 59999 << 1.0f << false << 1;
    QTest::newRow("limit reached") << drill << 60 << 60000 << 1.0f << true << 0;
    // 15 seconds over the limit still gives 0 remaining, not a negative number.
    QTest::newRow("beyond the limit") << TCourseEntryType::cetDrillLibrary << 60 << 75000 << 1.0f << true << 0;
    QTest::newRow("part second rounds up") << drill << 60 << 1 << 1.0f << false << 60;
    // The allowance stretches 60 seconds to 90, of which 60 are used, so 30 remain. The entry
    // still counts as timed out, because its plain limit of 60 is reached.
    QTest::newRow("allowance gives seconds but not the limit")
        << TCourseEntryType::cetTest << 60 << 60000 << 1.5f << true << 30;
    // 61 seconds times 1.25 is 76.25, rounded up to 77.
    QTest::newRow("allowance rounds up") << drill << 61 << 0 << 1.25f << false << 77;
    // A limit of 0 means none: the entry does not time out, and the remaining time is 0 as well.
    // Code that reads 0 remaining seconds therefore cannot take it as time having run out.
    QTest::newRow("no limit") << drill << 0 << 60000 << 1.0f << false << 0;
    QTest::newRow("lesson has no limit") << TCourseEntryType::cetLesson << 60 << 60000 << 1.0f << false << 0;
}

void TstCourseRunnerEntry::timeLimit()
{
    QFETCH(TCourseEntryType, type);
    QFETCH(int, limitSecs);
    QFETCH(int, usedMs);
    QFETCH(float, allowance);
    QFETCH(bool, timedOut);
    QFETCH(int, remaining);

    const TCourseEntryPtr record = makeEntry(type);
    record->TIME_LIMIT_SECS = limitSecs;
    TCourseRunnerEntry entry(record);
    entry.usedMs = usedMs;
    QCOMPARE(entry.entryTimedOut(), timedOut);
    QCOMPARE(entry.remainingSecs(TScaledValue(allowance)), remaining);
}

// Uses a fixed start time in UTC and passes each moment in, so the results do not depend on the
// clock or time zone of the machine.
void TstCourseRunnerEntry::updateTime()
{
    TCourseRunnerEntry entry(makeEntry(TCourseEntryType::cetDrillLevel));
    const QDateTime start(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
    entry.usedMs = 5000;
    entry.elapsedMs = 700;
    // Clears both times, so a used time from restart data has to be set after this call, as is
    // done below.
    entry.setStartTime(start);
    QCOMPARE(entry.usedMs, 0);
    QCOMPARE(entry.elapsedMs, 0);
    QCOMPARE(entry.startTime, start);

    // Restart data bring the time of an earlier session; each write adds only what passed
    // since the last one.
    entry.usedMs = 10000;
    entry.updateTime(start.addMSecs(1500));
    QCOMPARE(entry.elapsedMs, 1500);
    QCOMPARE(entry.usedMs, 11500);
    // elapsedMs is always the time since the start, here 4001. usedMs grows by the difference to
    // the previous write, 4001 - 1500 = 2501, and goes from 11500 to 14001; adding the full 4001
    // would count the first part twice.
    entry.updateTime(start.addMSecs(4001));
    QCOMPARE(entry.elapsedMs, 4001);
    QCOMPARE(entry.usedMs, 14001);
    QCOMPARE(entry.resultTime, start.addMSecs(4001));
    // 14001 ms is a little over 14 seconds and is rounded up to 15.
    QCOMPARE(entry.usedSecs(), 15);
}

// passFeedback sets the marks: 50 percent or less is backward, 80 or more forward, between them
// stationary. The flags of the band that was reached decide which buttons the dialog has.
void TstCourseRunnerEntry::passFeedback_data()
{
    QTest::addColumn<int>("attempted"); // of 4 questions
    QTest::addColumn<bool>("percentages");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    // Number of a lesson entry to go back to, 0 for none. The review button needs both this number
    // and the band's L flag.
    QTest::addColumn<int>("reviewEntryNum");
    // What the script answers if a dialog opens. Rows without a dialog use an answer that differs
    // from the expected action, so an unwanted dialog would also change the result.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("expected");

    const QString all = QStringLiteral("RLC|RLC|RLC");
    const QStringList none;
    const QString continueText = QStringLiteral("Continue");
    const QString repeatText = QStringLiteral("Repeat drill");
    const QString reviewText = QStringLiteral("Review lessons");

    QTest::newRow("not all attempted") << 3 << true << all << 17 << 3 << 0 << int(cdaContinue) << false << QString()
                                       << QString() << none << int(cdaUserQuit);
    // Nothing right out of 20, but with the percentages off there is no band and the student
    // simply continues.
    QTest::newRow("no score bands") << 4 << false << all << 0 << 20 << 0 << int(cdaRepeatDrill) << false << QString()
                                    << QString() << none << int(cdaContinue);
    // The band allows lessons but there is none to go back to. Continuing is all that is left to
    // choose, so no dialog is shown.
    QTest::newRow("forward, nothing to offer") << 4 << true << QStringLiteral("RL-|RL-|-LC") << 17 << 3 << 0
                                               << int(cdaRepeatDrill) << false << QString() << QString() << none
                                               << int(cdaContinue);
    // The opposite case: entry 2 could be reviewed, but the forward group "--C" does not allow it.
    QTest::newRow("forward, lessons off") << 4 << true << QStringLiteral("RL-|RL-|--C") << 17 << 3 << 2
                                          << int(cdaRepeatDrill) << false << QString() << QString() << none
                                          << int(cdaContinue);
    QTest::newRow("forward with repeat")
        << 4 << true << QStringLiteral("RL-|RL-|R-C") << 17 << 3 << 0 << int(cdaRepeatDrill) << true
        << QStringLiteral("Well done!")
        << QStringLiteral("You scored 85% (17 out of 20) and achieved the 80% pass mark!  "
                          "You may repeat the drill for extra practice.")
        << QStringList{continueText, repeatText} << int(cdaRepeatDrill);
    QTest::newRow("forward with lessons to review")
        << 4 << true << QStringLiteral("RL-|RL-|-LC") << 17 << 3 << 2 << int(cdaReviewLesson) << true
        << QStringLiteral("Well done!")
        << QStringLiteral("You scored 85% (17 out of 20) and achieved the 80% pass mark!  "
                          "You may also review the lessons.")
        << QStringList{continueText, reviewText} << int(cdaReviewLesson);
    // 13 of 20 is 65 percent, so the group "R-C" applies. With both buttons the text recommends
    // the repeat but does not demand it.
    QTest::newRow("stationary, repeat recommended")
        << 4 << true << QStringLiteral("RL-|R-C|RLC") << 13 << 7 << 0 << int(cdaContinue) << true << QString()
        << QStringLiteral("You scored 65% (13 out of 20).  You can continue but we recommend that you repeat "
                          "these questions.")
        << QStringList{continueText, repeatText} << int(cdaContinue);
    // 79.5 percent is still stationary. The text shows 79.50% because a rounded 80% next to "at
    // least 80%" would contradict itself.
    QTest::newRow("stationary, just below the mark")
        << 4 << true << QStringLiteral("RL-|R--|RLC") << 159 << 41 << 0 << int(cdaRepeatDrill) << true << QString()
        << QStringLiteral("You scored 79.50% (159 out of 200) but you needed to score at least 80% to move on!")
        << QStringList{repeatText} << int(cdaRepeatDrill);
    QTest::newRow("backward, repeat with lessons")
        << 4 << true << QStringLiteral("RL-|R-C|RLC") << 8 << 12 << 1 << int(cdaReviewLesson) << true
        << QStringLiteral("Keep trying!")
        << QStringLiteral("You scored 40% (8 out of 20) but you needed to score at least 80% to move on!  "
                          "You may also review the lessons.")
        << QStringList{repeatText, reviewText} << int(cdaReviewLesson);
    // Below the backward mark, yet the group "--C" lets the student move on. The dialog still
    // opens with one button to report the score, and "Keep trying!" is left out.
    QTest::newRow("backward, may move on")
        << 4 << true << QStringLiteral("--C|R-C|RLC") << 8 << 12 << 0 << int(cdaContinue) << true << QString()
        << QStringLiteral("You scored 40% (8 out of 20) and can now move on.") << QStringList{continueText}
        << int(cdaContinue);
    // With only the review on offer the text leaves out the score and the heading stays empty.
    QTest::newRow("backward, lessons only")
        << 4 << true << QStringLiteral("-L-|R-C|RLC") << 8 << 12 << 1 << int(cdaReviewLesson) << true << QString()
        << QStringLiteral("You may also review the lessons.") << QStringList{reviewText} << int(cdaReviewLesson);
    // Lessons only and no lesson before the entry: the dialog still has a way on.
    QTest::newRow("backward, lessons only, none to review")
        << 4 << true << QStringLiteral("-L-|R-C|RLC") << 8 << 12 << 0 << int(cdaRepeatDrill) << true
        << QStringLiteral("Keep trying!")
        << QStringLiteral("You scored 40% (8 out of 20) but you needed to score at least 80% to move on!")
        << QStringList{repeatText} << int(cdaRepeatDrill);
    // The group "---" allows nothing. As in the row above, repeating is offered as the fallback,
    // since a dialog without a button would leave the student stuck.
    QTest::newRow("stationary, nothing allowed, none to review")
        << 4 << true << QStringLiteral("RL-|---|RLC") << 13 << 7 << 0 << int(cdaRepeatDrill) << true << QString()
        << QStringLiteral("You scored 65% (13 out of 20) but you needed to score at least 80% to move on!")
        << QStringList{repeatText} << int(cdaRepeatDrill);
}

void TstCourseRunnerEntry::passFeedback()
{
    QFETCH(int, attempted);
    QFETCH(bool, percentages);
    QFETCH(QString, flags);
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(int, reviewEntryNum);
    QFETCH(int, answer);
    QFETCH(bool, dialog);
    QFETCH(QString, heading);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(int, expected);

    const TCourseEntryPtr record = makeEntry(TCourseEntryType::cetDrillLibrary, 4);
    const TCourseEntryDrillPtr settings = record->drill();
    settings->USE_ASSESSMENT_PERCENTAGES = percentages;
    settings->PERC_FORWARD = 80;
    settings->PERC_BACKWARD = 50;
    setBandFlags(*settings, flags);
    TCourseRunnerEntry entry(record);
    entry.counters = score(correct, incorrect);
    entry.counters.drillQ = 4;
    entry.counters.att = attempted;
    entry.lastDrillAction = cdaContinue;

    // Declared before the guard so that it is destroyed after it; the script writes into this list
    // as long as it is installed.
    QList<TShownDialog> shown;
    const auto guard = answerDialogs(answer, shown);
    QCOMPARE(int(entry.entryFeedback(reviewEntryNum, nullptr)), expected);
    // Checks the count before shown[0] is read. A failed QCOMPARE returns here, so the index below
    // stays within the list.
    QCOMPARE(shown.size(), dialog ? 1 : 0);
    if (dialog) {
        QCOMPARE(shown[0].heading, heading);
        QCOMPARE(shown[0].text, text);
        QCOMPARE(shown[0].buttons, buttons);
    }
}

// Each row gives the state of a test's runner next to that of the entry holding it, and the result
// and band the entry should draw from both.
void TstCourseRunnerEntry::testEntryResult_data()
{
    // The attempt number of the runner, followed by that of the entry. Rows where they differ, or
    // are both 0, come out as failed whatever the score.
    QTest::addColumn<int>("testAttempt");
    QTest::addColumn<int>("entryAttempt");
    QTest::addColumn<int>("drillAction"); // how the test's drill ended
    QTest::addColumn<int>("attempted");   // of its 10 questions
    QTest::addColumn<int>("correct");     // of 10
    QTest::addColumn<bool>("useMaxAttempts");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("band");

    // Pass mark 60, at most 2 attempts when limited.
    QTest::newRow("passed above the mark") << 1 << 1 << int(cdaContinue) << 10 << 7 << false
                                           << int(cerCompletedAndPassed) << 2;
    // 6 of 10 is exactly the mark of 60 and passes; reaching the mark is enough.
    QTest::newRow("at the mark") << 1 << 1 << int(cdaContinue) << 10 << 6 << false << int(cerCompletedAndPassed)
                                 << 2;
    QTest::newRow("below the mark") << 1 << 1 << int(cdaContinue) << 10 << 5 << false
                                    << int(cerCompletedButFailed) << 0;
    QTest::newRow("below the mark, first of two") << 1 << 1 << int(cdaContinue) << 10 << 5 << true
                                                  << int(cerCompletedButFailed) << 0;
    // 50 percent on attempt 2 of 2: the student has no attempt left, so both the result and the
    // band let him on.
    QTest::newRow("below the mark, last allowed") << 2 << 2 << int(cdaContinue) << 10 << 5 << true
                                                  << int(cerCompletedAndPassed) << 2;
    // An expired course inside the test is, seen from outside, an expired entry. The band is a
    // separate question and stays 2, as 7 of 10 is above the mark.
    QTest::newRow("test expired") << 1 << 1 << int(cdaCourseExpired) << 10 << 7 << false << int(cerEntryExpired)
                                  << 2;
    // When one of the test's own entries ran out of time, the test counts as failed in spite of
    // its 70 percent. The result and the band can therefore disagree.
    QTest::newRow("test entry expired") << 1 << 1 << int(cdaEntryExpired) << 10 << 7 << false
                                        << int(cerCompletedButFailed) << 2;
    // Only 4 of the 10 questions were attempted, so the test was left. The row's counters hold 4
    // right and 6 wrong, 40 percent, hence band 0.
    QTest::newRow("test left") << 1 << 1 << int(cdaUserQuit) << 4 << 4 << false << int(cerUserQuit) << 0;
    // The runner still holds attempt 1 while the entry is at 2, so the 70 percent belong to
    // another start and do not pass this one.
    QTest::newRow("another start of the entry") << 1 << 2 << int(cdaContinue) << 10 << 7 << false
                                                << int(cerCompletedButFailed) << 2;
    QTest::newRow("test not attempted") << 0 << 0 << int(cdaContinue) << 10 << 7 << false
                                        << int(cerCompletedButFailed) << 2;
}

void TstCourseRunnerEntry::testEntryResult()
{
    QFETCH(int, testAttempt);
    QFETCH(int, entryAttempt);
    QFETCH(int, drillAction);
    QFETCH(int, attempted);
    QFETCH(int, correct);
    QFETCH(bool, useMaxAttempts);
    QFETCH(int, expected);
    QFETCH(int, band);

    const TCourseEntryPtr record = makeEntry(TCourseEntryType::cetTest);
    record->TEST_PASS_REQUIRED = true;
    record->TEST_PASS_PERCENTAGE = 60;
    record->TEST_USE_MAX_ATTEMPTS = useMaxAttempts;
    record->TEST_MAX_ATTEMPTS = 2;
    TCourseRunnerEntry entry(record);
    // The incorrect count fills up to 10, so the number of correct answers times ten is the
    // percentage.
    entry.testRunner = makeTestRunner(testAttempt, drillAction, attempted, correct, 10 - correct);
    entry.entryAttemptNum = entryAttempt;
    // The student's own last action does not decide a test that has its runner.
    entry.lastDrillAction = cdaRepeatDrill;
    QCOMPARE(int(entry.entryResult(false, true)), expected);
    // -1 hands in no percentage, so the entry takes the score from its runner. Without a runner
    // the same call gives 0.
    QCOMPARE(entry.entryPassResult(-1), band);
}

void TstCourseRunnerEntry::repeatFeedback_data()
{
    QTest::addColumn<int>("drillAction"); // how the test's drill ended
    QTest::addColumn<int>("attempted");   // of its 10 questions
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<bool>("passRequired");
    QTest::addColumn<bool>("showScore"); // RESULTS_SHOW_END of the test
    QTest::addColumn<int>("reviewEntryNum");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("expected");
    // What entryFeedback leaves in the entry's counters, where a whole test counts as one
    // question: 0 and 0 when left, 1 and 1 when passed, 1 and 0 when finished but not passed.
    QTest::addColumn<int>("att");
    QTest::addColumn<int>("cor");

    const QString repeatText = QStringLiteral("Repeat test");
    const QStringList none;
    QTest::newRow("test left") << int(cdaUserQuit) << 4 << 4 << 0 << true << true << 0 << int(cdaContinue) << false << QString() << none
                               << int(cdaUserQuit) << 0 << 0;
    QTest::newRow("test passed") << int(cdaContinue) << 10 << 7 << 3 << true << true << 0 << int(cdaRepeatDrill) << false << QString()
                                 << none << int(cdaContinue) << 1 << 1;
    // Below the mark counts as passed when the test need not be passed; time running out does not.
    QTest::newRow("below the mark, pass not required")
        << int(cdaContinue) << 10 << 2 << 8 << false << true << 3 << int(cdaRepeatDrill) << false << QString() << none
        << int(cdaContinue) << 1 << 1;
    // 70 percent but out of time: the test does not count as correct, yet no dialog holds the
    // student back, because a pass is not required.
    QTest::newRow("timed out, pass not required")
        << int(cdaEntryExpired) << 10 << 7 << 3 << false << true << 3 << int(cdaRepeatDrill) << false << QString()
        << none << int(cdaContinue) << 1 << 0;
    QTest::newRow("failed, score shown")
        << int(cdaContinue) << 10 << 5 << 5 << true << true << 0 << int(cdaRepeatDrill) << true
        << QStringLiteral("You scored 50% (5 out of 10) but you needed to score 60% to move on!")
        << QStringList{repeatText} << int(cdaRepeatDrill) << 1 << 0;
    // 119 of 200 is 59.5 percent, which would round to the mark of 60, so two decimals are shown.
    QTest::newRow("failed just below the mark")
        << int(cdaContinue) << 10 << 119 << 81 << true << true << 0 << int(cdaRepeatDrill) << true
        << QStringLiteral("You scored 59.50% (119 out of 200) but you needed to score 60% to move on!")
        << QStringList{repeatText} << int(cdaRepeatDrill) << 1 << 0;
    // With RESULTS_SHOW_END off the text gives no score at all. Lesson entry 2 adds the review
    // button and the sentence about it.
    QTest::newRow("timed out, score hidden, lessons before")
        << int(cdaEntryExpired) << 10 << 5 << 5 << true << false << 2 << int(cdaReviewLesson) << true
        << QStringLiteral("You did not score well enough to continue!  You may review the lessons.")
        << QStringList{repeatText, QStringLiteral("Review lessons")} << int(cdaReviewLesson) << 1 << 0;
}

void TstCourseRunnerEntry::repeatFeedback()
{
    QFETCH(int, drillAction);
    QFETCH(int, attempted);
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(bool, passRequired);
    QFETCH(bool, showScore);
    QFETCH(int, reviewEntryNum);
    QFETCH(int, answer);
    QFETCH(bool, dialog);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(int, expected);
    QFETCH(int, att);
    QFETCH(int, cor);

    const TCourseEntryPtr record = makeEntry(TCourseEntryType::cetTest);
    record->TEST_PASS_REQUIRED = passRequired;
    record->TEST_PASS_PERCENTAGE = 60;
    TCourseRunnerEntry entry(record);
    // Attempt 1 here and entryAttemptNum 1 below have to match, otherwise a passed test would be
    // treated as failed.
    entry.testRunner = makeTestRunner(1, drillAction, attempted, correct, incorrect);
    entry.testRunner->course->RESULTS_SHOW_END = showScore;
    entry.entryAttemptNum = 1;
    // Leftover values that no row expects. They show that entryFeedback sets the counters anew and
    // does not add to them.
    entry.counters.att = 7;
    entry.counters.cor = 7;

    QList<TShownDialog> shown;
    const auto guard = answerDialogs(answer, shown);
    QCOMPARE(int(entry.entryFeedback(reviewEntryNum, nullptr)), expected);
    QCOMPARE(shown.size(), dialog ? 1 : 0);
    if (dialog) {
        QCOMPARE(shown[0].heading, QStringLiteral("Keep trying!"));
        QCOMPARE(shown[0].text, text);
        QCOMPARE(shown[0].buttons, buttons);
    }
    QCOMPARE(entry.counters.att, att);
    QCOMPARE(entry.counters.cor, cor);
}

// Checks the texts that come from a test's runner, then that clear() drops the runner at once but
// destroys it only later.
void TstCourseRunnerEntry::testRunnerGoesLater()
{
    TCourseRunnerEntry entry(makeEntry(TCourseEntryType::cetTest));
    entry.testRunner = makeTestRunner(1, cdaContinue, 10, 7, 3);
    QCOMPARE(entry.entryKindText(TDuration::British), QStringLiteral("Final minim test"));
    // The navigator adds a second line with the number of entries and their questions, here the
    // single drill with 10.
    QCOMPARE(entry.navigatorText(TDuration::American),
             QStringLiteral("Final half note test<br>Entries 1&nbsp;&nbsp;&nbsp;Questions 10"));
    // Without a course name the text falls back to "Test", and with an entry count of 0 the second
    // line is left out.
    entry.testRunner->course->COURSE_NAME.setText(QString());
    entry.testRunner->entryCount = 0;
    QCOMPARE(entry.navigatorText(TDuration::British), QStringLiteral("Test"));

    // The runner may still be handling the event that ended the test.
    const QPointer<TCourseTestRunner> runner = entry.testRunner;
    // A QPointer turns null when its object is destroyed, so it can tell the two steps apart: the
    // entry has let go, but the runner lives until the deferred delete is delivered. Deleting it
    // at once could pull it away beneath its own running code.
    entry.clear();
    QVERIFY(!entry.testRunner);
    QVERIFY(runner);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!runner);
}

void TstCourseRunnerEntry::entryFeedbackByKind_data()
{
    QTest::addColumn<TCourseEntryType>("type");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("att");
    QTest::addColumn<int>("cor");

    QTest::newRow("lesson") << TCourseEntryType::cetLesson << int(cdaContinue) << 1 << 1;
    QTest::newRow("display") << TCourseEntryType::cetDisplay << int(cdaContinue) << 1 << 1;
    // Nothing is known about how the test went, so it is treated as left and counts neither as
    // attempted nor as correct.
    QTest::newRow("test without its runner") << TCourseEntryType::cetTest << int(cdaUserQuit) << 0 << 0;
}

void TstCourseRunnerEntry::entryFeedbackByKind()
{
    QFETCH(TCourseEntryType, type);
    QFETCH(int, expected);
    QFETCH(int, att);
    QFETCH(int, cor);

    TCourseRunnerEntry entry(makeEntry(type));
    QList<TShownDialog> shown;
    // The script would answer with a repeat, so a dialog opened by mistake would show up in the
    // returned action as well as in the list.
    const auto guard = answerDialogs(cdaRepeatDrill, shown);
    QCOMPARE(int(entry.entryFeedback(2, nullptr)), expected);
    QVERIFY(shown.isEmpty());
    QCOMPARE(entry.counters.att, att);
    QCOMPARE(entry.counters.cor, cor);
}

void TstCourseRunnerEntry::createDrillFailures_data()
{
    QTest::addColumn<TCourseEntryPtr>("record");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    // Supplied courses are numbered below 1000000, a school's own from there on.
    for (const int courseNum : {5, 1000005}) {
        // The same four failures run for both kinds of course. The message stays the same; the
        // course number alone decides between the two error types.
        const int errorType =
            courseNum < 1000000 ? int(TErrorTypeNS::etInvalidContent) : int(TErrorTypeNS::etInvalidUserContent);
        const QByteArray suffix = courseNum < 1000000 ? " (supplied)" : " (school's)";
        QTest::newRow(QByteArray("no level" + suffix).constData()) << levelDrillEntry(0, courseNum) << QStringLiteral("Invalid level.")
                                           << errorType;
        // Topic 4242 is not known to the manager at all, unlike 4343 further down, which is found
        // but has no level class.
        QTest::newRow(QByteArray("unknown topic" + suffix).constData())
            << levelDrillEntry(TRunnerTopicFixture::LevelNum, courseNum, 4242)
            << QStringLiteral("Unknown topic number 4242.") << errorType;
        // Level and topic are valid here, so that the unknown syllabus is the one thing left to
        // fail.
        QTest::newRow(QByteArray("unknown syllabus" + suffix).constData())
            << levelDrillEntry(TRunnerTopicFixture::LevelNum, courseNum, RunnerTestTopicNum, 77)
            << QStringLiteral("Unknown syllabus number 77.") << errorType;
        QTest::newRow(QByteArray("topic without level class" + suffix).constData())
            << levelDrillEntry(TRunnerTopicFixture::LevelNum, courseNum, 4343)
            << QStringLiteral("Topic Retired Topic level is not implemented.") << errorType;
    }
}

void TstCourseRunnerEntry::createDrillFailures()
{
    QFETCH(TCourseEntryPtr, record);
    QFETCH(QString, message);
    QFETCH(int, errorType);

    TCourseRunnerEntry entry(record);
    TTopicLevelBatch batch(mFixture.database());
    bool needsMicrophone = false;
    TTaskResult result;
    QVERIFY(!entry.createDrill(result, batch, mSyllabi, mTopics, &needsMicrophone));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
    QCOMPARE(result.detail(), QString());
    // After a failure the entry has no level and the batch no number, so the entry adds nothing to
    // what the batch reads later.
    QVERIFY(!entry.level);
    QVERIFY(batch.levelNums().isEmpty());
}

// Follows three level drills through one batch and one microphone flag, the way the entries of a
// course share them, and ends with a kind that has no level.
void TstCourseRunnerEntry::createDrillResolvesTheLevel()
{
    TTopicLevelBatch batch(mFixture.database());
    TCourseRunnerEntry entry(levelDrillEntry(TRunnerTopicFixture::LevelNum));
    // Leftover scores, to show that createDrill also resets the counters: cxcor goes back to 0 and
    // drillQ to the 6 questions of the settings.
    entry.counters = score(5, 5);
    bool needsMicrophone = false;
    TTaskResult result;
    QVERIFY2(entry.createDrill(result, batch, mSyllabi, mTopics, &needsMicrophone), qPrintable(result.fullMessage()));
    QCOMPARE(entry.counters.cxcor, 0);
    QCOMPARE(entry.counters.drillQ, 6);
    QVERIFY(!needsMicrophone);
    QVERIFY(entry.topic);
    QCOMPARE(entry.topic->topicNum, RunnerTestTopicNum);
    // Compares pointers: the entry refers to the syllabus in the list and does not make its own.
    QCOMPARE(entry.syllabus, mSyllabi->first());
    QVERIFY(entry.level);
    QCOMPARE(entry.level->levelNum, TRunnerTopicFixture::LevelNum);
    QCOMPARE(entry.level->levelName, QStringLiteral("Mixed questions"));
    // The title joins the syllabus, topic and level names with " - ", after expanding the tag in
    // the syllabus name.
    QCOMPARE(entry.entryTitle(), QStringLiteral("Grade half note - Runner Test - Mixed questions"));

    // A singing topic asks for the microphone; the flag is never cleared here.
    runnerTestTopic().singing = true;
    // The topic object is shared by the whole program run, and a failed QVERIFY returns early. The
    // guard makes sure that later tests do not find a singing topic.
    const auto notSinging = qScopeGuard([] { runnerTestTopic().singing = false; });
    // A level with bad content still passes createDrill, which only resolves it. Its content is
    // judged by checkLevelContent once the batch has been read.
    TCourseRunnerEntry second(levelDrillEntry(NoQuestionsLevelNum));
    QVERIFY(second.createDrill(result, batch, mSyllabi, mTopics, &needsMicrophone));
    QVERIFY(needsMicrophone);
    // Turned off before the third drill, so that a flag still true afterwards can only come from
    // the second one.
    runnerTestTopic().singing = false;
    TCourseRunnerEntry third(levelDrillEntry(InvalidLevelNum));
    QVERIFY(third.createDrill(result, batch, mSyllabi, mTopics, &needsMicrophone));
    QVERIFY(needsMicrophone);
    // Every level goes into the one batch the course reads.
    QCOMPARE(batch.levelNums(), QStringLiteral("%1,%2,%3")
                                    .arg(TRunnerTopicFixture::LevelNum)
                                    .arg(NoQuestionsLevelNum)
                                    .arg(InvalidLevelNum));

    // Other kinds only reset their counters.
    TCourseRunnerEntry library(makeEntry(TCourseEntryType::cetDrillLibrary, 3));
    library.counters = score(2, 2);
    // Passes no microphone flag, which is allowed.
    QVERIFY(library.createDrill(result, batch, mSyllabi, mTopics, nullptr));
    QCOMPARE(library.counters.cxcor, 0);
    QCOMPARE(library.counters.drillQ, 3);
    QVERIFY(!library.topic && !library.syllabus && !library.level);
}

void TstCourseRunnerEntry::checkLevelContent_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("message"); // empty: the content is good
    QTest::addColumn<int>("errorType");

    // The 0 is the error type expected of a result without an error.
    QTest::newRow("good level") << TRunnerTopicFixture::LevelNum << 5 << QString() << 0;
    QTest::newRow("invalid settings, supplied") << InvalidLevelNum << 5
                                                << QStringLiteral("Choose how many notes to name.")
                                                << int(TErrorTypeNS::etInvalidContent);
    // The same level and message as in the row before. Only the course number differs, and with it
    // the error type.
    QTest::newRow("invalid settings, school's") << InvalidLevelNum << 1000005
                                                << QStringLiteral("Choose how many notes to name.")
                                                << int(TErrorTypeNS::etInvalidUserContent);
    QTest::newRow("library share without questions")
        << NoQuestionsLevelNum << 1000005 << QStringLiteral("You must specify at least one library question.")
        << int(TErrorTypeNS::etInvalidUserContent);
    // The read's own failure stands as it is.
    QTest::newRow("level row missing") << RowlessLevelNum << 5
                                       << QStringLiteral("Topic level record missing for key %1").arg(RowlessLevelNum)
                                       << int(TErrorTypeNS::etGeneralError);
}

// Runs the three steps in the order they depend on: createDrill enters the level in the batch, run
// reads it, and checkLevelContent judges what was read.
void TstCourseRunnerEntry::checkLevelContent()
{
    QFETCH(int, levelNum);
    QFETCH(int, courseNum);
    QFETCH(QString, message);
    QFETCH(int, errorType);

    TTopicLevelBatch batch(mFixture.database());
    TCourseRunnerEntry entry(levelDrillEntry(levelNum, courseNum));
    TTaskResult result;
    QVERIFY2(entry.createDrill(result, batch, mSyllabi, mTopics, nullptr), qPrintable(result.fullMessage()));
    QVERIFY2(batch.run(result, false), qPrintable(result.fullMessage()));
    // The return value has to agree with the message: true exactly when the row expects none.
    QCOMPARE(entry.checkLevelContent(result, batch, TPitchRange()), message.isEmpty());
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
    if (message.isEmpty())
        QCOMPARE(entry.level->contentQuestions, TRunnerTopicFixture::libraryQuestions());

    // Other kinds have no level content to check.
    TCourseRunnerEntry lesson(makeEntry(TCourseEntryType::cetLesson));
    // A result of its own, because the one above may hold the failure of the row.
    TTaskResult lessonResult;
    QVERIFY(lesson.checkLevelContent(lessonResult, batch, TPitchRange()));
}

void TstCourseRunnerEntry::findLesson_data()
{
    QTest::addColumn<TCourseEntryType>("type");
    QTest::addColumn<int>("lessonNum");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("lessonName");

    QTest::newRow("lesson found") << TCourseEntryType::cetLesson << 12 << true << QStringLiteral("Intervals");
    QTest::newRow("lesson missing") << TCourseEntryType::cetLesson << 13 << false << QString();
    // Number 13 does not exist, but a display or drill does not look for a lesson, so the call
    // succeeds and leaves the lesson empty.
    QTest::newRow("display needs none") << TCourseEntryType::cetDisplay << 13 << true << QString();
    QTest::newRow("drill needs none") << TCourseEntryType::cetDrillLibrary << 13 << true << QString();
}

void TstCourseRunnerEntry::findLesson()
{
    QFETCH(TCourseEntryType, type);
    QFETCH(int, lessonNum);
    QFETCH(bool, ok);
    QFETCH(QString, lessonName);

    const QSharedPointer<TLessonData> lessons = TLessonData::instance();
    // Keeps the current lessons of the shared instance. The guard puts them back on each way out,
    // including a failed check.
    const QList<TLessonPtr> kept = lessons->lessons;
    const auto restore = qScopeGuard([&] { lessons->lessons = kept; });
    lessons->lessons.clear();
    // The wanted lesson 12 stands second, so a search that just took the first one would return
    // "Scales".
    for (const auto &[num, name] : {std::pair{11, "Scales"}, std::pair{12, "Intervals"}}) {
        auto lesson = TLessonPtr::create();
        lesson->lessonNum = num;
        lesson->name.setText(QLatin1String(name));
        lessons->lessons.append(lesson);
    }

    const TCourseEntryPtr record = makeEntry(type, 3);
    record->LESSON_NUM = lessonNum;
    TCourseRunnerEntry entry(record);
    entry.counters = score(4, 4);
    TTaskResult result;
    QCOMPARE(entry.findLesson(result), ok);
    QCOMPARE(entry.counters.cxcor, 0);
    // findLesson resets the counters for each kind: 3 questions for the library drill, 1 for a
    // lesson or display.
    QCOMPARE(entry.counters.drillQ, type == TCourseEntryType::cetDrillLibrary ? 3 : 1);
    // Success alone does not make a lesson ready; a display or drill succeeds as well but has no
    // lesson to show.
    QCOMPARE(entry.isLessonReady(), ok && type == TCourseEntryType::cetLesson);
    if (ok) {
        QVERIFY(result.isOk());
        QCOMPARE(entry.lesson ? entry.lesson->name.text() : QString(), lessonName);
    } else {
        // The number is fixed in the text because the one row that fails asks for lesson 13.
        QCOMPARE(result.message(), QStringLiteral("Unable to find lesson with number 13."));
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
        QVERIFY(!entry.lesson);
    }
}

void TstCourseRunnerEntry::entryKindText_data()
{
    QTest::addColumn<TCourseEntryType>("type");
    QTest::addColumn<QString>("title"); // empty: automatic
    QTest::addColumn<bool>("resolved"); // topic and syllabus, or lesson, are there
    QTest::addColumn<int>("terminology");
    QTest::addColumn<QString>("expected");

    const auto drill = TCourseEntryType::cetDrillLevel;
    const int british = TDuration::British;
    const int american = TDuration::American;
    QTest::newRow("own title, tags expanded")
        << TCourseEntryType::cetDisplay << QStringLiteral("Tap [[duration=4 plural]]") << false << american
        << QStringLiteral("Tap quarter notes");
    // American names are asked for, yet "crotchets" is expected: the syllabus is set to British
    // rhythm names and takes precedence.
    QTest::newRow("drill topic") << drill << QString() << true << american << QStringLiteral("Rhythm crotchets");
    QTest::newRow("drill without topic") << drill << QString() << false << british
                                         << QStringLiteral("Unknown Topic");
    QTest::newRow("lesson title") << TCourseEntryType::cetLesson << QString() << true << british
                                  << QStringLiteral("About quavers");
    QTest::newRow("lesson not found") << TCourseEntryType::cetLesson << QString() << false << british
                                      << QStringLiteral("Lesson");
    QTest::newRow("test") << TCourseEntryType::cetTest << QString() << false << british << QStringLiteral("Test");
    QTest::newRow("display") << TCourseEntryType::cetDisplay << QString() << false << british
                             << QStringLiteral("Text");
    QTest::newRow("library") << TCourseEntryType::cetDrillLibrary << QString() << false << british
                             << QStringLiteral("Library");
    // The title is not marked as automatic, but the placeholder is treated as if there were none,
    // so the name of the kind appears.
    QTest::newRow("placeholder title") << TCourseEntryType::cetDrillLibrary << TCourseEntry::placeholderEntryTitle()
                                       << false << british << QStringLiteral("Library");
}

void TstCourseRunnerEntry::entryKindText()
{
    QFETCH(TCourseEntryType, type);
    QFETCH(QString, title);
    QFETCH(bool, resolved);
    QFETCH(int, terminology);
    QFETCH(QString, expected);

    const TCourseEntryPtr record = makeEntry(type);
    record->ENTRY_TITLE.setText(title);
    // Needs to match the title, since an empty one stands for a title the entry works out itself.
    record->ENTRY_TITLE_IS_AUTO = title.isEmpty();
    TCourseRunnerEntry entry(record);
    if (resolved && type == TCourseEntryType::cetDrillLevel) {
        entry.topic = TTopicPtr::create();
        // Spaces at both ends and a tag inside, so the expected text proves both the trimming and
        // the expansion.
        entry.topic->name.setText(QStringLiteral(" Rhythm [[duration=4 plural]] "));
        // The syllabus's naming wins over the one asked for.
        entry.syllabus = TSyllabusPtr::create();
        entry.syllabus->drillOptions.rhythmUS = false;
        entry.syllabus->drillOptions.rhythmUK = true;
    }
    if (resolved && type == TCourseEntryType::cetLesson) {
        entry.lesson = TLessonPtr::create();
        entry.lesson->name.setText(QStringLiteral("About [[duration=8 plural]]"));
    }
    QCOMPARE(entry.entryKindText(terminology), expected);
    // Without a test runner the navigator has no line to add, so both texts are the same.
    QCOMPARE(entry.navigatorText(terminology), expected);
}

// Shows whose rhythm names a title uses: those of the syllabus if the entry has one, otherwise
// those of the global settings.
void TstCourseRunnerEntry::entryTitleAndNavigator()
{
    auto &settings = TContentSettings::instance();
    const bool keptNames = settings.americanRhythmNames;
    const auto restore = qScopeGuard([&] { settings.americanRhythmNames = keptNames; });
    // American names in the settings against British ones in the syllabus below, so each expected
    // word tells which of the two was used.
    settings.americanRhythmNames = true;

    TCourseRunnerEntry drill(makeEntry(TCourseEntryType::cetDrillLevel));
    drill.syllabus = TSyllabusPtr::create();
    drill.syllabus->name.setText(QStringLiteral("Grade [[duration=2]]"));
    drill.syllabus->drillOptions.rhythmUS = false;
    drill.syllabus->drillOptions.rhythmUK = true;
    // Parts that are not resolved are left out along with their separator; with the syllabus alone
    // the title is just its name.
    QCOMPARE(drill.entryTitle(), QStringLiteral("Grade minim"));
    drill.topic = TTopicPtr::create();
    drill.topic->name.setText(QStringLiteral("  Intervals "));
    QCOMPARE(drill.entryTitle(), QStringLiteral("Grade minim - Intervals"));
    // The default kind text takes the syllabus's naming, without one the settings'.
    QCOMPARE(drill.entryKindTextDefault(), QStringLiteral("Intervals"));

    TCourseRunnerEntry library(makeEntry(TCourseEntryType::cetDrillLibrary));
    // Without a syllabus, topic or level there is nothing to join, so the title is empty.
    QCOMPARE(library.entryTitle(), QString());
    library.courseEntry->ENTRY_TITLE.setText(QStringLiteral("Count [[duration=8 plural]]"));
    library.courseEntry->ENTRY_TITLE_IS_AUTO = false;
    QCOMPARE(library.entryKindTextDefault(), QStringLiteral("Count eighth notes"));
    // Only the setting changes, and the same entry then gives "quavers" for "eighth notes". The
    // text is worked out on each call and not stored.
    settings.americanRhythmNames = false;
    QCOMPARE(library.entryKindTextDefault(), QStringLiteral("Count quavers"));
}

void TstCourseRunnerEntry::entryPageUrl_data()
{
    QTest::addColumn<TCourseEntryType>("type");
    QTest::addColumn<QString>("fileName"); // the lesson's page, or DISPLAY_DESC
    QTest::addColumn<QString>("expected"); // after the lessons base; empty for none

    // Lesson pages lie under "html/" and display pages under "html-display/", both below the
    // lessons base address.
    QTest::newRow("lesson page") << TCourseEntryType::cetLesson << QStringLiteral("intervals.htm")
                                 << QStringLiteral("html/intervals.htm");
    QTest::newRow("lesson without page") << TCourseEntryType::cetLesson << QString() << QString();
    QTest::newRow("display page") << TCourseEntryType::cetDisplay << QStringLiteral("welcome_2.html")
                                  << QStringLiteral("html-display/welcome_2.html");
    // The text mentions a page name but is a sentence, so it is shown as text and yields no
    // address.
    QTest::newRow("display text") << TCourseEntryType::cetDisplay << QStringLiteral("Read welcome.html first")
                                  << QString();
    // A display page is a plain file name. A value with a path in it is not taken as a page and
    // gives an empty address.
    QTest::newRow("display path") << TCourseEntryType::cetDisplay << QStringLiteral("../secret.html") << QString();
    QTest::newRow("drill") << TCourseEntryType::cetDrillLibrary << QStringLiteral("intervals.html") << QString();
}

void TstCourseRunnerEntry::entryPageUrl()
{
    QFETCH(TCourseEntryType, type);
    QFETCH(QString, fileName);
    QFETCH(QString, expected);

    const TCourseEntryPtr record = makeEntry(type);
    // Set for lessons too, although their page comes from the lesson's fileName; the "html/" in
    // the expected address shows which of the two was used.
    record->DISPLAY_DESC = fileName;
    TCourseRunnerEntry entry(record);
    if (type == TCourseEntryType::cetLesson) {
        entry.lesson = TLessonPtr::create();
        entry.lesson->fileName = fileName;
    }
    // Taken from the running system, so the expected address does not depend on the language or
    // place of the lessons.
    const QString base = Ti18nSystem::instance()->lessonsUrl();
    QCOMPARE(entry.entryPageUrl(), expected.isEmpty() ? QString() : base + expected);
}

// Creates the QApplication that the dialogs need and runs the slots. The include after it brings
// in the code moc makes for Q_OBJECT, which must follow the class because the class is declared in
// this source and not in a header.
QTEST_MAIN(TstCourseRunnerEntry)
#include "tst_course_runner_entry.moc"
