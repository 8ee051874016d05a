/*
 * Builds small course states in memory from short strings and checks what the runner state answers
 * about them: results, positions, times, question draws, validation, the platform result and the
 * debug dump. makeState splits a string and has makeEntry build each entry; a test then changes
 * single fields and makes the call it checks. Two tests bring a session of their own, the others
 * run with a null one. The program settings, log filter and message handler are process-wide, so
 * the tests that change them put them back before their checks.
 */
#include "application/course_runner/course_runner_state.h"
#include "../support/plain_runner_state.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry_drill.h"
#include "content/lti/lti_launch.h"
#include "core/random/random.h"
#include "core/task_result.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;
using TCourseTypeEnumNS::TCourseType;

// QTest::addColumn and QFETCH carry values through the meta-type system, so both enums used as
// column types are declared to it.
Q_DECLARE_METATYPE(TCourseEntryResult)
Q_DECLARE_METATYPE(TCourseType)

namespace {

// Questions in each drill that makeEntry builds. The tests count on it: three completed drills
// give 3 * 2 = 6 attempted questions.
constexpr int DrillQuestions = 2;

// One entry of a small course state, written as two letters: the kind (D library drill,
// V level drill, L lesson, S display, T test) and how far the student got with it
// (+ passed, - failed, q not done or left, c the course time ran out, e the entry time ran
// out, t the entry's time limit is used up).
TCourseRunnerEntryPtr makeEntry(int entryNum, const QString &token)
{
    auto record = TCourseEntryPtr::create();
    record->ENTRY_NUM = entryNum;
    // Any letter other than D, V, L and S makes a test entry, so a mistyped kind passes silently
    // as T.
    switch (token.at(0).toLatin1()) {
    case 'D': record->ENTRY_TYPE = TCourseEntryType::cetDrillLibrary; break;
    case 'V': record->ENTRY_TYPE = TCourseEntryType::cetDrillLevel; break;
    case 'L': record->ENTRY_TYPE = TCourseEntryType::cetLesson; break;
    case 'S': record->ENTRY_TYPE = TCourseEntryType::cetDisplay; break;
    default: record->ENTRY_TYPE = TCourseEntryType::cetTest; break;
    }
    // The drill record is attached before the runner entry is created from the record, because the
    // entry's question records and its drillQ counter, used by complete below, come from that
    // construction.
    if (record->isDrill()) {
        auto drill = TCourseEntryDrillPtr::create();
        drill->QUESTIONS = DrillQuestions;
        record->setDrill(drill);
    }
    auto entry = TCourseRunnerEntryPtr::create(record);
    // Marks every question as completed and sets the counters to match. An entry without questions
    // has nothing to loop over, so for a lesson the last action alone tells how it ended.
    const auto complete = [&entry] {
        for (const TCourseRunnerQuestionPtr &question : entry->questions)
            question->state = TDrill::ContentInfo::qsCompleted;
        entry->counters.que = entry->counters.drillQ;
        entry->counters.att = entry->counters.drillQ;
    };
    switch (token.at(1).toLatin1()) {
    case '+':
        complete();
        entry->lastDrillAction = cdaContinue;
        break;
    // A failed entry is just as complete as a passed one; only the last action tells them apart.
    case '-':
        complete();
        entry->lastDrillAction = cdaRepeatDrill;
        break;
    case 'c': entry->lastDrillAction = cdaCourseExpired; break;
    case 'e': entry->lastDrillAction = cdaEntryExpired; break;
    // The used time equals the limit exactly, 30 * 1000 = 30000 ms against 30 s, so these entries
    // also pin the border case: time that is just used up counts as used up.
    case 't':
        record->TIME_LIMIT_SECS = 30;
        entry->usedMs = 30 * 1000;
        entry->lastDrillAction = cdaUserQuit;
        break;
    // Takes q and any unknown letter: the questions stay untouched and the student has left.
    default: entry->lastDrillAction = cdaUserQuit; break;
    }
    return entry;
}

// A state of a course of the given type whose entries are written as above, separated by
// blanks ("D+ Lq T-").
std::unique_ptr<TCourseRunnerState> makeState(TCourseType type, const QString &spec, int curEntryNum = 0)
{
    // The session is null, so such a state serves only calls that need none.
    auto state = std::make_unique<TPlainRunnerState>(nullptr, TLtiTaskPtr(), false);
    state->course->COURSE_TYPE = type;
    // Empty parts are skipped, so "" gives a state without entries rather than one bad token.
    const QStringList tokens = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens)
        state->entries.append(makeEntry(int(state->entries.size()) + 1, token));
    state->entryCount = int(state->entries.size());
    state->curEntryNum = curEntryNum;
    // Numbers outside the list, such as 0 or entryCount + 1, are kept in curEntryNum but set no
    // current entry. The tests use them for "before the first" and "past the last".
    if (curEntryNum >= 1 && curEntryNum <= state->entryCount)
        state->currentEntry = state->entries.at(curEntryNum - 1);
    return state;
}

// Qt takes the message handler and the category filter as plain function pointers that carry no
// data of their own, so the captured lines and the earlier filter live at file level.
QStringList gLines;
QLoggingCategory::CategoryFilter gPreviousFilter = nullptr;

void enableRunnerDebug(QLoggingCategory *category)
{
    // The earlier filter runs first, so other categories keep their settings and the line below
    // has the last word on the runner's category. The pointer is null if no filter was set, and
    // also until installFilter has returned.
    if (gPreviousFilter)
        gPreviousFilter(category);
    if (qstrcmp(category->categoryName(), "kd.course_runner_base") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Keeps the lines of the runner's category and drops all other messages while the handler is
// installed.
void captureRunnerDebug(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (qstrcmp(context.category, "kd.course_runner_base") == 0)
        gLines.append(text);
}

} // namespace

// Qt Test calls the slot with the _data ending first and then runs the slot of the same name once
// for each row, so the column names there must match the names in QFETCH.
class tst_CourseRunnerStateQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void courseResult_data();
    void courseResult();
    void firstUnattemptedEntry_data();
    void firstUnattemptedEntry();
    void skipToAvailableEntry_data();
    void skipToAvailableEntry();
    void showAnswers_data();
    void showAnswers();
    void position_data();
    void position();
    void sumsOverTheEntries();
    void startTime_data();
    void startTime();
    void resetsReachEveryEntry();
    void allocationStopsAtTheFirstFailingEntry();
    void testEntriesDrawFromSharedThreads();
    void validationChecksEveryEntry();
    void ltiResultOnlyForALaunchWithResult_data();
    void ltiResultOnlyForALaunchWithResult();
    void dumpStateOfOneEntry();
};

void tst_CourseRunnerStateQueries::courseResult_data()
{
    QTest::addColumn<TCourseType>("type");
    QTest::addColumn<bool>("review");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<int>("curEntryNum");
    QTest::addColumn<TCourseEntryResult>("expected");

    // A test whose questions may be reviewed: every entry counts, the first one that is
    // neither completed nor timed out decides.
    QTest::newRow("review test without entries") << TCourseType::ctTest << true << "" << 0 << cerCompletedAndPassed;
    // "D-" counts as done here, since its questions are completed, although a failed test entry
    // decides the result in a row below. The current entry, 2, plays no part.
    QTest::newRow("review test, entries done or timed out")
        << TCourseType::ctTest << true << "D+ De D- T+" << 2 << cerCompletedAndPassed;
    // Both Dq and Dc are unfinished; Dq comes first, so the result is cerUserQuit and not
    // cerCourseExpired.
    QTest::newRow("review test, an entry left open decides")
        << TCourseType::ctTest << true << "D+ Dq Dc" << 4 << cerUserQuit;
    // The same two states in the other order give the other result.
    QTest::newRow("review test, the course time ran out")
        << TCourseType::ctTest << true << "D+ Dc Dq" << 1 << cerCourseExpired;
    QTest::newRow("review test, a failed test entry decides")
        << TCourseType::ctTest << true << "D+ T- D+" << 3 << cerCompletedButFailed;

    // Otherwise only the current entry counts.
    QTest::newRow("before the first entry") << TCourseType::ctCourse << false << "D+ D+" << 0 << cerUserQuit;
    // Entry 3 of 2 means the student went past the end, which counts as passed even though entry 2
    // was left open.
    QTest::newRow("past the last entry") << TCourseType::ctCourse << false << "D+ Dq" << 3 << cerCompletedAndPassed;
    // Passing entry 2 of 3 does not end the course, so the result is still that of a student who
    // left.
    QTest::newRow("passed entry before the last") << TCourseType::ctCourse << false << "D+ D+ D+" << 2 << cerUserQuit;
    QTest::newRow("course time out before the last")
        << TCourseType::ctCourse << false << "D+ Dc D+" << 2 << cerCourseExpired;
    QTest::newRow("entry time out before the last")
        << TCourseType::ctCourse << false << "De D+" << 1 << cerEntryExpired;
    // The open first entry is not looked at once the last one is passed.
    QTest::newRow("last entry passed") << TCourseType::ctCourse << false << "Dq D+" << 2 << cerCompletedAndPassed;
    QTest::newRow("last entry failed") << TCourseType::ctCourse << false << "D+ D-" << 2 << cerCompletedButFailed;
    QTest::newRow("last entry left") << TCourseType::ctCourse << false << "D+ Lq" << 2 << cerUserQuit;
    QTest::newRow("last entry a lesson seen")
        << TCourseType::ctCourse << false << "Dq L+" << 2 << cerCompletedAndPassed;
    // The same entries as in the course row above: without review a test is judged like a course.
    QTest::newRow("test without review, last entry passed")
        << TCourseType::ctTest << false << "Dq D+" << 2 << cerCompletedAndPassed;
}

void tst_CourseRunnerStateQueries::courseResult()
{
    QFETCH(TCourseType, type);
    QFETCH(bool, review);
    QFETCH(QString, entries);
    QFETCH(int, curEntryNum);
    QFETCH(TCourseEntryResult, expected);
    const auto state = makeState(type, entries, curEntryNum);
    state->course->ALLOW_QUESTION_REVIEW = review;
    // The rows with review set are all tests, so here the flag alone tells whether the test is
    // reviewable.
    QCOMPARE(state->isReviewableTest(), review);
    QCOMPARE(state->courseResult(), expected);
}

void tst_CourseRunnerStateQueries::firstUnattemptedEntry_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<bool>("drillsOnly");
    QTest::addColumn<int>("expected");
    // The answer is an entry number counted from 1, so 0 is free to mean that nothing is left
    // open.
    QTest::newRow("no entries") << "" << false << 0;
    QTest::newRow("every entry done") << "D+ L+ D- T+ S+" << false << 0;
    QTest::newRow("the first open entry") << "D+ Lq Dq" << false << 2;
    // Time that ran out, for the course or the entry, counts as an attempt even though no question
    // was completed, so entries 2 and 3 are passed over.
    QTest::newRow("an expired entry was attempted") << "D+ Dc De Dq" << false << 4;
    // Lesson, display and test are open but are no drills, and the level drill is done, which
    // leaves entry 5.
    QTest::newRow("drills only pass over the others") << "Lq Sq Tq V+ Dq" << true << 5;
    QTest::newRow("drills only, a level drill open") << "Tq Vq" << true << 2;
    QTest::newRow("drills only, every drill done") << "D+ Lq V-" << true << 0;
}

void tst_CourseRunnerStateQueries::firstUnattemptedEntry()
{
    QFETCH(QString, entries);
    QFETCH(bool, drillsOnly);
    QFETCH(int, expected);
    QCOMPARE(makeState(TCourseType::ctCourse, entries)->firstUnattemptedEntry(drillsOnly), expected);
}

void tst_CourseRunnerStateQueries::skipToAvailableEntry_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");
    // The search begins with the given entry itself: entry 2 still has time, so it is returned at
    // once.
    QTest::newRow("the entry itself") << "D+ Dq Dt" << 2 << 2;
    QTest::newRow("past timed-out entries") << "Dt Tt Dq" << 1 << 3;
    // Entries 3, 4 and 5 have used up their time, so the search goes on from the start and finds
    // entry 1.
    QTest::newRow("wraps around") << "Dq Dq Dt Dt Dt" << 3 << 1;
    QTest::newRow("wraps to the second") << "Dt Dq Dt Dt Dt" << 3 << 2;
    // A full round without an entry that has time left answers 0 instead of searching forever.
    QTest::newRow("all timed out") << "Dt Dt Dt Dt Dt" << 3 << 0;
    // A start of 3 with two entries is allowed: the search wraps to entry 1, which is used up, and
    // then takes 2.
    QTest::newRow("from past the last entry") << "Dt Dq" << 3 << 2;
    QTest::newRow("all timed out, from past the last") << "Dt Dt" << 3 << 0;
}

void tst_CourseRunnerStateQueries::skipToAvailableEntry()
{
    QFETCH(QString, entries);
    QFETCH(int, from);
    QFETCH(int, expected);
    QCOMPARE(makeState(TCourseType::ctCourse, entries)->skipToAvailableEntry(from), expected);
}

void tst_CourseRunnerStateQueries::showAnswers_data()
{
    QTest::addColumn<bool>("hasCourse");
    QTest::addColumn<TCourseType>("type");
    QTest::addColumn<bool>("tellAnswer");
    QTest::addColumn<bool>("expected");
    // A course shows answers although TEST_TELLANSWER is off; the flag matters for tests only.
    QTest::newRow("course") << true << TCourseType::ctCourse << false << true;
    QTest::newRow("test that tells") << true << TCourseType::ctTest << true << true;
    QTest::newRow("test that does not tell") << true << TCourseType::ctTest << false << false;
    // Lessons show no answers even with the flag on.
    QTest::newRow("lessons") << true << TCourseType::ctLessons << true << false;
    QTest::newRow("no course") << false << TCourseType::ctCourse << true << false;
}

void tst_CourseRunnerStateQueries::showAnswers()
{
    QFETCH(bool, hasCourse);
    QFETCH(TCourseType, type);
    QFETCH(bool, tellAnswer);
    QFETCH(bool, expected);
    const auto state = makeState(type, QStringLiteral("D+"));
    state->course->TEST_TELLANSWER = tellAnswer;
    state->course->ALLOW_QUESTION_REVIEW = true;
    // The course is dropped only after its fields are set, since those lines go through the same
    // pointer.
    if (!hasCourse)
        state->course.reset();
    QCOMPARE(state->showAnswers(), expected);
    // Without a course there is no test to review either.
    QCOMPARE(state->isReviewableTest(), hasCourse && type == TCourseType::ctTest);
}

void tst_CourseRunnerStateQueries::position_data()
{
    QTest::addColumn<int>("curEntryNum");
    QTest::addColumn<int>("parentCourseNum");
    QTest::addColumn<bool>("last");
    QTest::addColumn<QString>("text");
    // No entry is current here, as makeState sets none for 0 or 4, so all three answers must come
    // from the numbers.
    QTest::newRow("before the first") << 0 << 0 << false << "0 / 3";
    QTest::newRow("in between") << 2 << 0 << false << "2 / 3";
    QTest::newRow("the last") << 3 << 12 << true << "3 / 3";
    // A number past the end still counts as the last entry, and the text shows it as it is,
    // without limiting it to 3.
    QTest::newRow("beyond the last") << 4 << 12 << true << "4 / 3";
}

void tst_CourseRunnerStateQueries::position()
{
    QFETCH(int, curEntryNum);
    QFETCH(int, parentCourseNum);
    QFETCH(bool, last);
    QFETCH(QString, text);
    const auto state = makeState(TCourseType::ctTest, QStringLiteral("D+ D+ D+"), curEntryNum);
    state->parentCourseNum = parentCourseNum;
    QCOMPARE(state->currentIsLastEntry(), last);
    QCOMPARE(state->currentOfTotalText(), text);
    // The type is a test in every row, so it is the parent course number that makes it a course's
    // test.
    QCOMPARE(state->isCourseTest(), parentCourseNum > 0);
}

// The library questions used are gathered from every entry (a generated question has no
// number); the counters are summed over the drills only.
void tst_CourseRunnerStateQueries::sumsOverTheEntries()
{
    const auto state = makeState(TCourseType::ctCourse, QStringLiteral("D+ L+ V- T+ D+"));
    // One list for each entry, in order. 12 occurs in two drills and must be gathered once; the
    // two zeros must be left out.
    const QList<QList<int>> numbers = {{11, 12}, {}, {0, 12}, {}, {13, 0}};
    for (int n = 0; n < state->entryCount; ++n) {
        TCourseRunnerEntry &entry = *state->entries.at(n);
        for (int i = 0; i < numbers.at(n).size(); ++i)
            entry.questions.at(i)->questionNum = numbers.at(n).at(i);
        // The lesson and the test get values as well, 2 and 4, so counting them by mistake would
        // give 15 instead of 9.
        entry.counters.cor = n + 1;
        entry.counters.cxmarks = 10 * (n + 1);
    }
    QCOMPARE(state->gatherUsedQuestions(), (QSet<int>{11, 12, 13}));
    const TResultCounters sum = state->drillEntryCounters();
    QCOMPARE(sum.cor, 1 + 3 + 5);
    QCOMPARE(sum.cxmarks, 10 + 30 + 50);
    // The attempts come from makeEntry: "V-" is completed too, so all three drills add their two
    // questions.
    QCOMPARE(sum.att, 3 * DrillQuestions);
}

void tst_CourseRunnerStateQueries::startTime_data()
{
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<qint64>("back");
    QTest::newRow("none") << 0 << qint64(0);
    // A negative elapsed time is taken as none, so the start never lies in the future.
    QTest::newRow("negative") << -5000 << qint64(0);
    QTest::newRow("some time ago") << 90 * 1000 << qint64(90 * 1000);
}

void tst_CourseRunnerStateQueries::startTime()
{
    QFETCH(int, elapsedMs);
    QFETCH(qint64, back);
    const auto state = makeState(TCourseType::ctCourse, QStringLiteral("D+ Dq"), 1);
    // Both times start above zero, so the zeros checked later show that setStartTime cleared them.
    state->currentEntry->elapsedMs = 700;
    state->currentEntry->usedMs = 4000;
    const QDateTime before = QDateTime::currentDateTime();
    state->setStartTime(elapsedMs);
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime started = state->currentEntry->startTime;
    // The clock is read inside setStartTime, so the exact start is unknown; it must lie between
    // the two readings taken around the call, each moved back by the expected time, 90000 ms in
    // the last row.
    QVERIFY(started >= before.addMSecs(-back) && started <= after.addMSecs(-back));
    QCOMPARE(state->attemptStarted, started);
    QCOMPARE(state->currentEntry->elapsedMs, 0);
    QCOMPARE(state->currentEntry->usedMs, 0);

    // The attempt keeps its first start for the whole attempt; the next entry starts anew.
    state->curEntryNum = 2;
    // The number and the entry pointer are separate fields, so both are moved on by hand.
    state->currentEntry = state->entries.at(1);
    // The extra hour puts the second entry's start before the first one's, even in the negative
    // row, where -5000 + 3600000 is still well above zero. A start that replaced attemptStarted
    // would therefore show.
    state->setStartTime(elapsedMs + 60 * 60 * 1000);
    QCOMPARE(state->attemptStarted, started);
    QVERIFY(state->entries.at(1)->startTime < started);
}

void tst_CourseRunnerStateQueries::resetsReachEveryEntry()
{
    const auto state = makeState(TCourseType::ctCourse, QStringLiteral("D+ L+ T- D-"), 3);
    state->highwater = 4;
    // Both values are set in turn, so the check does not depend on the value the entries were
    // created with.
    state->setEntriesValue(false);
    for (const TCourseRunnerEntryPtr &entry : std::as_const(state->entries))
        QVERIFY(!entry->resetOnStart);
    state->setEntriesValue(true);
    for (const TCourseRunnerEntryPtr &entry : std::as_const(state->entries))
        QVERIFY(entry->resetOnStart);

    state->resetEntries();
    QCOMPARE(state->highwater, 1);
    // Entry 1 was passed before, so answer 1 shows that its progress is gone.
    QCOMPARE(state->firstUnattemptedEntry(false), 1);
    for (int n = 1; n <= state->entryCount; ++n) {
        const TCourseRunnerEntry &entry = *state->entries.at(n - 1);
        QCOMPARE(entry.counters.att, 0);
        // The stored action is compared as an int, so the enum value is cast to match.
        QCOMPARE(entry.lastDrillAction, int(cdaContinue));
    }
    // A reset drill starts from fresh question records.
    for (const TCourseRunnerQuestionPtr &question : std::as_const(state->entries.at(3)->questions))
        QCOMPARE(question->state, TDrill::ContentInfo::qsNotAttempted);
}

// Outside a trial run a library drill without questions cannot be drawn: the draw stops
// there, and the entries after it keep their empty question records.
void tst_CourseRunnerStateQueries::allocationStopsAtTheFirstFailingEntry()
{
    const auto state = makeState(TCourseType::ctCourse, QStringLiteral("D+ L+ Dq Dq D+"));
    // Entries 1 and 5 get as many candidates as they have questions, so the draw must take both:
    // 101 and 102, 501 and 502. Entries 3 and 4 get none.
    for (int n : {1, 5}) {
        TCourseEntryDrill &drill = *state->entries.at(n - 1)->courseEntry->drill();
        drill.contentQuestions = {{100 * n + 1, {}}, {100 * n + 2, {}}};
    }
    // With previewMode set, the two drills without candidates are passed over and the draw reaches
    // entry 5.
    state->previewMode = true;
    QVERIFY2(state->allocateLibraryQuestions(), qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(state->gatherUsedQuestions(), (QSet<int>{101, 102, 501, 502}));

    // A new state is needed, because the first one already holds the drawn numbers.
    const auto failing = makeState(TCourseType::ctCourse, QStringLiteral("D+ L+ Dq Dq D+"));
    for (int n : {1, 5}) {
        TCourseEntryDrill &drill = *failing->entries.at(n - 1)->courseEntry->drill();
        drill.contentQuestions = {{100 * n + 1, {}}, {100 * n + 2, {}}};
    }
    QVERIFY(!failing->allocateLibraryQuestions());
    QCOMPARE(failing->taskResult.message(), QStringLiteral("No library questions selected for entry number 3."));
    // 501 and 502 are absent although entry 5 has candidates, while the numbers drawn for entry 1
    // before the failure stay in place.
    QCOMPARE(failing->gatherUsedQuestions(), (QSet<int>{101, 102}));
}

// The entries of a test draw from the threads the earlier entries took, so that a thread
// goes on through the test; the entries of a course draw each on their own.
void tst_CourseRunnerStateQueries::testEntriesDrawFromSharedThreads()
{
    // Answers the library question that the second entry draws for a given course type and seed.
    const auto drawSecond = [](TCourseType type, uint32_t seed) {
        // Seeding before each draw makes it repeatable and gives the test and the course the same
        // random start.
        TRandom::seed(seed);
        const auto state = makeState(type, QStringLiteral("Dq Dq"));
        for (const TCourseRunnerEntryPtr &entry : std::as_const(state->entries))
            entry->courseEntry->drill()->QUESTIONS = 1;
        // The first entry can only draw question 1 and so takes thread "x". In the second,
        // question 3 carries "X", which must count as the same thread despite the capital, and
        // question 2 belongs to another.
        state->entries.at(0)->courseEntry->drill()->contentQuestions = {{1, QStringLiteral("x")}};
        state->entries.at(1)->courseEntry->drill()->contentQuestions = {{2, QStringLiteral("y")},
                                                                         {3, QStringLiteral("X")}};
        // makeEntry built two question records for each drill, so they are built anew after
        // QUESTIONS was lowered to 1.
        for (const TCourseRunnerEntryPtr &entry : std::as_const(state->entries))
            entry->resetQuestions();
        if (!state->allocateLibraryQuestions())
            return -1;
        return state->entries.at(1)->questions.at(0)->questionNum;
    };
    QSet<int> inTest;
    QSet<int> inCourse;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        inTest.insert(drawSecond(TCourseType::ctTest, seed));
        inCourse.insert(drawSecond(TCourseType::ctCourse, seed));
    }
    // A test must take question 3 for every seed. A course is free to take either, and over the 40
    // seeds both have to turn up, which shows that the fixed choice comes from the shared thread
    // and not from the draw itself.
    QCOMPARE(inTest, QSet<int>{3});
    QCOMPARE(inCourse, (QSet<int>{2, 3}));
}

// Every drill's questions are checked even after one failed, and each failure names its
// entry; entries that are not drills are not asked.
void tst_CourseRunnerStateQueries::validationChecksEveryEntry()
{
    TAppSession session;
    auto state = std::make_unique<TPlainRunnerState>(&session, TLtiTaskPtr(), false);
    // makeState gives its states a null session, so the entries are built there and handed to a
    // state that has one. The pointers are shared, so both states refer to the same entries.
    const auto source = makeState(TCourseType::ctCourse, QStringLiteral("D+ L+ Dq D+"));
    state->entries = source->entries;
    state->entryCount = source->entryCount;
    // Question numbers that the library does not hold.
    state->entries.at(0)->questions.at(1)->questionNum = 987001;
    state->entries.at(3)->questions.at(0)->questionNum = 987002;
    QVERIFY(!state->validateDrillEntries());
    const QString message = state->taskResult.fullMessage();
    // The message counts from 1: list positions 0 and 1 appear as entry 1, question index 2.
    QVERIFY2(message.contains(QStringLiteral("Entry 1, question index 2")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Entry 4, question index 1")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("Entry 3")), qPrintable(message));

    // The earlier failures are cleared first, so that the second validation is judged on its own.
    state->taskResult.clear();
    // Number 0 stands for no library question, so there is nothing to look up and the same drills
    // now pass.
    state->entries.at(0)->questions.at(1)->questionNum = 0;
    state->entries.at(3)->questions.at(0)->questionNum = 0;
    QVERIFY2(state->validateDrillEntries(), qPrintable(state->taskResult.fullMessage()));
}

void tst_CourseRunnerStateQueries::ltiResultOnlyForALaunchWithResult_data()
{
    QTest::addColumn<bool>("ltiSession");
    QTest::addColumn<QString>("launch");
    QTest::addColumn<bool>("sends");
    // The one launch that has all a result needs: a resource that is not global, a task and a
    // result id. The rows below each lack something.
    const QString withResult = QStringLiteral("<lti resource_link_id=\"r1\" custom_resource_global=\"0\" "
                                              "custom_resource_task=\"1\" lis_result_sourcedid=\"s\"/>");
    QTest::newRow("no launch") << true << QString() << false;
    QTest::newRow("not a launched session") << false << withResult << false;
    // The attribute custom_resource_global is left out here, and the launch is expected to count
    // as global.
    QTest::newRow("global resource") << true << "<lti resource_link_id=\"r1\" lis_result_sourcedid=\"s\"/>" << false;
    QTest::newRow("without a result id")
        << true << "<lti resource_link_id=\"r1\" custom_resource_global=\"0\" custom_resource_task=\"1\"/>" << false;
    QTest::newRow("task with a result id") << true << withResult << true;
}

// The embedded connection cannot carry a result: a launch that must send one fails on it,
// and every other launch answers true with nothing sent.
void tst_CourseRunnerStateQueries::ltiResultOnlyForALaunchWithResult()
{
    QFETCH(bool, ltiSession);
    QFETCH(QString, launch);
    QFETCH(bool, sends);
    TAppSession session;
    TProgramSettings *settings = TProgramSettings::instance();
    const bool wasLtiSession = settings->mLtiSession;
    settings->mLtiSession = ltiSession;
    TLtiLaunch &held = session.ltiLaunch();
    // The launch and the settings flag are put back right after the post, before the checks, which
    // may leave the function early.
    const TLtiLaunch kept = held;
    held = TLtiLaunch();
    // An empty string stands for no launch at all: nothing is parsed and the cleared launch stays
    // as it is.
    if (!launch.isEmpty())
        TLtiLaunch::parse(held, launch);
    auto task = TLtiTaskPtr::create();
    task->ltiResourceLinkId = QStringLiteral("r1");
    TPlainRunnerState state(&session, task, true);
    state.attemptNum = 1;
    const bool answered = state.postLtiResult();
    held = kept;
    settings->mLtiSession = wasLtiSession;
    // The two checks go together: a true answer must leave the task result ok, and a failed send
    // must be reported in it as well as in the answer.
    QCOMPARE(answered, !sends);
    QCOMPARE(state.taskResult.isOk(), !sends);
}

// The dump names the attempt, then the entries asked for with their library questions.
void tst_CourseRunnerStateQueries::dumpStateOfOneEntry()
{
    const auto state = makeState(TCourseType::ctCourse, QStringLiteral("D+ Dq L+"), 2);
    state->course->COURSE_NUM = 41;
    state->attemptNum = 3;
    // Entries keep their stored numbers, which need not follow their positions.
    state->entries.at(0)->courseEntry->ENTRY_NUM = 7;
    state->entries.at(1)->courseEntry->ENTRY_NUM = 9;
    state->entries.at(1)->questions.at(0)->questionNum = 77;
    state->entries.at(1)->lastDrillAction = cdaEntryExpired;
    // Question 66 belongs to the other entry, so it must be missing from the first dump and appear
    // in the second.
    state->entries.at(0)->questions.at(0)->questionNum = 66;

    gLines.clear();
    // installFilter hands back the filter it replaces, which enableRunnerDebug goes on calling and
    // which is installed again below.
    gPreviousFilter = QLoggingCategory::installFilter(enableRunnerDebug);
    const QtMessageHandler previousHandler = qInstallMessageHandler(captureRunnerDebug);
    // Entry 9 is asked for by its stored number, yet the dump names it by its position, "Entry 2".
    // With 0, as in the second call, all entries are dumped.
    state->dumpState(QStringLiteral("restart"), 9);
    // The lines are copied before the second dump, since both dumps collect into gLines.
    const QStringList one = gLines;
    gLines.clear();
    state->dumpState(QStringLiteral("all"), 0);
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::installFilter(gPreviousFilter);

    // One line each for the attempt, the entry and question 77; the entry's second question has no
    // library number and is not listed.
    QCOMPARE(one.size(), 3);
    QVERIFY2(one.at(0).startsWith(QStringLiteral("Task 41")) && one.at(0).contains(QStringLiteral("restart"))
                 && one.at(0).contains(QStringLiteral("attNum 3")),
             qPrintable(one.at(0)));
    QVERIFY2(one.at(1).startsWith(QStringLiteral("Entry 2 entAttNum 0"))
                 && one.at(1).endsWith(QStringLiteral("cdaEntryExpired")),
             qPrintable(one.at(1)));
    QCOMPARE(one.at(2), QStringLiteral("   Question 77 state qsNotAttempted"));
    // All entries: the three entries, and the library questions of the first two.
    QCOMPARE(gLines.size(), 1 + 3 + 2);
    QCOMPARE(gLines.at(2), QStringLiteral("   Question 66 state qsCompleted"));
}

QTEST_MAIN(tst_CourseRunnerStateQueries)
#include "tst_course_runner_state_queries.moc"
