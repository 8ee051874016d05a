/*
 * Tests how a teacher's runner shows a student's test attempt for grading without changing it. One
 * fixture database and two sessions, set up once in initTestCase, serve all the tests. The two
 * data-driven tests fill a runner's entries by hand, so they check lookup and description apart
 * from any load. The walk test instead lets the student's runner store an attempt, adjusts its
 * rows by SQL, loads it in the grading runner and compares the attempt tables before and after.
 * The last test loads an attempt that does not exist, which works only as long as no test stores
 * one for the teacher.
 */
#include "../../../content/topics/support/library_fixture.h"
#include "../support/entry_with_questions.h"
#include "runner_test_topic.h"

#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_grading_runner.h"
#include "application/course_runner/test_grading_runner.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_drill.h"
#include "content/topics/class.h"
#include "content/topics/level.h"
#include "content/topics/registered_topic.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "notation/options/notation_content_options.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// Serves as both the course number and the drill options number, so one value ties the G_COURSE
// row to its options and chord symbol.
constexpr int StoredTestNum = 960;
constexpr int StudentNum = 1000001;
constexpr int TeacherNum = 1000002;
// Goes between single quotes in the INSERT, so an apostrophe in the name would end the SQL string
// early. The scripted answer and the expected restart error use it too.
const QString StoredTestName = QStringLiteral("Cadences");

// A test of one library drill entry asking both of its two questions at ten marks each,
// its student and the teacher who grades it.
QStringList storedTestStatements()
{
    // The rows go from parent to child: users, options, course, entry, then the entry's drill and
    // questions. In the course row the first arg() fills both places of %1 and the second fills
    // %2. Questions 300 and 301 must be the ones initTestCase adds to the library, and the ten
    // marks per question become the "/10" of the descriptions.
    return {QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
                .arg(StudentNum),
            QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 2, 'Tom', 1)")
                .arg(TeacherNum),
            // The library drill needs chord symbols in the test's drill options.
            QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
                .arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, RETAKE, RESUME, "
                           "DRILL_OPTIONS_NUM) VALUES (%1, '%2', 1, 2, 1, %1)")
                .arg(StoredTestNum)
                .arg(StoredTestName),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 1, 4)")
                .arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION) "
                           "VALUES (%1, 1, 2, 10)")
                .arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                           "QUESTION_NUM) VALUES (%1, 1, 1, 300)")
                .arg(StoredTestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                           "QUESTION_NUM) VALUES (%1, 1, 2, 301)")
                .arg(StoredTestNum)};
}

// The notation options of an answer link that carry the grading hints.
QString hintOptions(const QString &hints)
{
    // The hints pass through the text form of the options, so the runner has to parse them back
    // before it can show them.
    TNotationContentOptions options;
    options.gradingHints = hints;
    return options.toString();
}

// Everything the attempt tables hold, to see that nothing changed.
QStringList attemptRows(const QSqlDatabase &database)
{
    // Each query sorts its rows, so two snapshots can be compared as plain lists. The "--" after
    // each query keeps the tables apart: a row lost from one table cannot be made up for by an
    // equal row in the next.
    QStringList rows;
    for (const char *sql :
         {"SELECT COURSE_USER_NUM, USER_NUM, TEST_NUM, LAST_ATTEMPT_NUM, LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM, "
          "LAST_ENTRY_QUESTION_INDEX FROM G_COURSE_USER ORDER BY 1",
          "SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, USE_STORED_MARKS FROM G_COURSE_ATTEMPT "
          "ORDER BY 1, 2",
          "SELECT COUNT(*) FROM G_COURSE_ATTEMPT_TIME",
          "SELECT COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE FROM G_COURSE_RESULT ORDER BY 1, 2, 3",
          "SELECT DRILL_QUESTION_NUM, QUESTION_NUM, QUESTION_ACTION, TIME_SPENT_MSECS, AUTO_GRADED "
          "FROM G_COURSE_RESULT_QUESTION ORDER BY 1",
          "SELECT DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_CORRECT, COMPLEX_INCORRECT, COMPLEX_MARKS "
          "FROM G_COURSE_RESULT_Q_GRADE ORDER BY 1, 2"})
        rows << TPackagedTestDatabase::rows(database, QString::fromLatin1(sql)) << QStringLiteral("--");
    return rows;
}

} // namespace

class TstTestGradingRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, with init and cleanup around each run.
    void questionInfo_data();
    void questionInfo();
    void descriptionOfARecord_data();
    void descriptionOfARecord();
    void storedAttemptIsWalkedAndNothingWritten();
    void missingAttempt();

private:
    // Declared ahead of the sessions, so it is destroyed after them: they hold its database.
    TLibraryFixture mFixture;
    TAppSession mStudentSession;
    TAppSession mTeacherSession;
    // The question numbers in the order the student's test drew them. Expected texts are built
    // from this list, so they hold whichever of 300 and 301 comes first.
    QList<int> mDrawn;
    TRegisteredTopicPtr mTopic;
};

// The database has to be open before the sessions take it, and the teacher's syllabus must exist
// before a level is added to it. A failed check here makes Qt Test skip every test of the class.
void TstTestGradingRunner::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error, storedTestStatements()), qPrintable(error));
    // Each session gets a syllabus object of its own under the same number. The level added
    // further down goes to the teacher's alone.
    for (TAppSession *session : {&mStudentSession, &mTeacherSession}) {
        session->setDatabase(mFixture.database());
        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = TClass::DefaultSyllabusNum;
        syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
        session->syllabi()->append(syllabus);
    }
    // These match the G_USER rows, so each session acts as a user the database knows.
    mStudentSession.currentUser()->userNum = StudentNum;
    mTeacherSession.currentUser()->userNum = TeacherNum;

    // The questions of the stored test; the first one is marked by the teacher with hints.
    for (const int questionNum : {300, 301}) {
        const TContentQuestionPtr question = mFixture.addQuestion(questionNum, TDrill::Question::MultipleChoice);
        TLibraryFixture::addChoice(question, QStringLiteral("Perfect"), true);
        TLibraryFixture::addChoice(question, QStringLiteral("Plagal"), false);
    }

    // Questions only looked up: hints on the answer notation, on the blank notation of a
    // notation question, options that do not parse, and no link at all.
    const TContentQuestionPtr hinted = mFixture.addQuestion(400, 3);
    // This makes 400 the one question for which questionInfo expects grading mode 1; the other
    // library questions found expect 0.
    hinted->assessType = TContentQuestion::AssessTeacher;
    hinted->setQuestionExtract(TQuestionExtract::NotationUpdate, 9101, hintOptions(QStringLiteral("Check the bass")));
    const TContentQuestionPtr blank = mFixture.addQuestion(401, 1);
    // Question 401 carries hints on both links, and the blank's are expected. If "Not these" turns
    // up, the hints were read from the wrong link.
    blank->setQuestionExtract(TQuestionExtract::NotationUpdate, 9102, hintOptions(QStringLiteral("Not these")));
    blank->setQuestionExtract(TQuestionExtract::NotationBlank, 0, hintOptions(QStringLiteral("Fill every bar")));
    const TContentQuestionPtr broken = mFixture.addQuestion(402, 3);
    // Hints that cannot be parsed must leave the caller's text alone, while title, mode and state
    // are still set.
    broken->setQuestionExtract(TQuestionExtract::NotationUpdate, 9103, QStringLiteral("NoSuchToken 1;"));
    mFixture.addQuestion(403, 3);

    // A level of the default syllabus, of a registered topic whose name carries blanks.
    mTopic = mTeacherSession.topicManager()->findRegisteredTopic(RunnerTestTopicNum);
    QVERIFY(mTopic);
    // The manager must hand out the very object runnerTestTopic() returns, not a copy, so the name
    // set next is changed on that shared object.
    QCOMPARE(mTopic.data(), &runnerTestTopic());
    // The expected title is "Grade 5 - Cadence Drill - Level 3", so the blanks around the name
    // have to be trimmed when the title is put together.
    mTopic->name.setText(QStringLiteral("  Cadence Drill "));
    const TSyllabusPtr syllabus = mTeacherSession.syllabi()->first();
    syllabus->name.setText(QStringLiteral("Grade 5"));
    auto topicLevels = QSharedPointer<TSyllabusTopic>::create();
    topicLevels->syllabusNum = syllabus->syllabusNum;
    topicLevels->topicNum = mTopic->topicNum;
    auto level = TLevelPtr::create();
    // The first generated entry in questionInfo asks for this number. The second asks for 7999,
    // which must stay absent from the syllabi.
    level->levelNum = 7001;
    level->syllabusNum = syllabus->syllabusNum;
    level->topicNum = mTopic->topicNum;
    level->name.setText(QStringLiteral("Level 3"));
    topicLevels->levels.append(level);
    syllabus->topics.append(topicLevels);
}

void TstTestGradingRunner::cleanupTestCase()
{
    mFixture.clear();
}

void TstTestGradingRunner::init()
{
    // Runs before each data row as well, so no row inherits answers queued by another.
    TScriptedAnswers::startQueue();
}

void TstTestGradingRunner::cleanup()
{
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    TScriptedAnswers::clear();
}

void TstTestGradingRunner::questionInfo_data()
{
    // The first two columns choose the question and the other four are the expected outputs. "old"
    // and -5 are the values questionInfo() puts in beforehand, so a cell holding one of them means
    // that output must stay untouched.
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("questionIndex");
    QTest::addColumn<QString>("hints");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("gradingMode");
    QTest::addColumn<int>("answerState");

    const QString old = QStringLiteral("old");
    // A level drill's title comes from the syllabus, topic and level names, and its hints are
    // emptied, not left as "old". State 2 is the record's qsCompleted.
    QTest::newRow("generated, level drill")
        << 1 << 0 << QString() << QStringLiteral("Grade 5 - Cadence Drill - Level 3") << 0 << 2;
    // Level 7999 is in no syllabus, so all three parts of the title fall back to "Unknown", yet
    // mode and state are still set.
    QTest::newRow("generated, level not in the syllabi")
        << 2 << 0 << QString() << QStringLiteral("Unknown - Unknown - Unknown") << 0 << 1;
    // Question number 0 in a library entry has no library question to look up, so only the state
    // is taken from the record.
    QTest::newRow("generated, library entry") << 3 << 0 << old << old << -5 << 0;
    QTest::newRow("hints of the answer notation")
        << 3 << 1 << QStringLiteral("Check the bass") << QStringLiteral("Question 400") << 1 << 0;
    QTest::newRow("hints of a notation question's blank")
        << 3 << 2 << QStringLiteral("Fill every bar") << QStringLiteral("Question 401") << 0 << 0;
    QTest::newRow("options that do not parse") << 3 << 3 << old << QStringLiteral("Question 402") << 0 << 0;
    QTest::newRow("no answer link") << 3 << 4 << old << QStringLiteral("Question 403") << 0 << 0;
    // Number 499 was never added to the library. The record still exists, so its state is reported
    // and the rest is left.
    QTest::newRow("not in the library") << 3 << 5 << old << old << -5 << 0;
    // The library entry has six records, index 0 to 5, so index 6 is the first one outside and
    // nothing may be set.
    QTest::newRow("past the records") << 3 << 6 << old << old << -5 << -5;
    // Entry numbers count from 1 while question indexes count from 0. With three entries, 0 and 4
    // lie just outside the range.
    QTest::newRow("entry 0") << 0 << 0 << old << old << -5 << -5;
    QTest::newRow("entry above the count") << 4 << 0 << old << old << -5 << -5;
}

// Each kind of question sets its own part of the four outputs and leaves the rest as given.
void TstTestGradingRunner::questionInfo()
{
    QFETCH(int, entryNum);
    QFETCH(int, questionIndex);
    QFETCH(QString, hints);
    QFETCH(QString, title);
    QFETCH(int, gradingMode);
    QFETCH(int, answerState);

    TTestGradingRunner runner(&mTeacherSession, nullptr, nullptr);
    // Builds a level drill entry with a single generated question, marked by question number 0, in
    // the given state.
    const auto levelEntry = [](int levelDefNum, TDrill::ContentInfo::QuestionState state) {
        auto entry = entryWithQuestions(TCourseEntryType::cetDrillLevel, {0});
        auto drill = TCourseEntryDrillPtr::create();
        drill->LEVEL_DEF_NUM = levelDefNum;
        entry->courseEntry->setDrill(drill);
        entry->questions.first()->state = state;
        return entry;
    };
    // The position in this list plus one is the entryNum of the data rows, so a new entry belongs
    // at the end.
    runner.entries = {levelEntry(7001, TDrill::ContentInfo::qsCompleted),
                      levelEntry(7999, TDrill::ContentInfo::qsAttempted),
                      entryWithQuestions(TCourseEntryType::cetDrillLibrary, {0, 400, 401, 402, 403, 499})};
    // Set by hand because no load has filled it; it has to agree with the list.
    runner.entryCount = int(runner.entries.size());

    QString gotHints = QStringLiteral("old");
    QString gotTitle = QStringLiteral("old");
    int gotMode = -5;
    int gotState = -5;
    runner.questionInfo(entryNum, questionIndex, gotHints, gotTitle, gotMode, gotState);
    QCOMPARE(gotHints, hints);
    QCOMPARE(gotTitle, title);
    QCOMPARE(gotMode, gradingMode);
    QCOMPARE(gotState, answerState);
}

void TstTestGradingRunner::descriptionOfARecord_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("timeSpentMs");
    QTest::addColumn<bool>("useStoredMarks");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("storedMarks");
    QTest::addColumn<QString>("text");

    // Entry 1/1 comes from curEntryNum and entryCount, question 1/2 from index 0 and the two
    // records.
    const QString head = QStringLiteral("Entry 1/1, question 1/2, id 300");
    // The stored marks flag is on, yet an unanswered question shows a dash and no raw score: the
    // state goes before the marks rule.
    QTest::newRow("unanswered") << 0 << 0 << true << 0 << 0 << 0
                                << head + QStringLiteral(", unanswered, marks -/10");
    QTest::newRow("unanswered after a minute")
        << 0 << 61000 << false << 0 << 0 << 0
        << head + QStringLiteral(", unanswered, time spent 00:01:01, marks -/10");
    // Two of three items right at ten marks gives 20 / 3 = 6.67, shown as 6. The stored 9 is
    // ignored because the flag is off.
    QTest::newRow("counted marks round toward zero")
        << 2 << 0 << false << 2 << 1 << 9 << head + QStringLiteral(", marks 6/10, raw score 2/3");
    // The same counts with the flag on: the stored 9 replaces the computed 6, while the raw score
    // still comes from the counts.
    QTest::newRow("stored marks") << 1 << 0 << true << 2 << 1 << 9
                                  << head + QStringLiteral(", marks 9/10, raw score 2/3");
    // With no item right or wrong there is no total to divide by, so the marks stay a dash and the
    // raw score is put off.
    QTest::newRow("nothing judged yet")
        << 2 << 5000 << false << 0 << 0 << 0
        << head + QStringLiteral(", time spent 00:00:05, marks -/10, raw score later");
}

// The one-line description of the current question follows its record and the marks rule.
void TstTestGradingRunner::descriptionOfARecord()
{
    QFETCH(int, state);
    QFETCH(int, timeSpentMs);
    QFETCH(bool, useStoredMarks);
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(int, storedMarks);
    QFETCH(QString, text);

    TTestGradingRunner runner(&mTeacherSession, nullptr, nullptr);
    auto entry = entryWithQuestions(TCourseEntryType::cetDrillLibrary, {300, 301});
    auto drill = TCourseEntryDrillPtr::create();
    drill->MARKS_PER_QUESTION = 10;
    entry->courseEntry->setDrill(drill);
    // A reference into the shared entry, so the values set here are the ones the runner reads.
    TCourseRunnerQuestion &record = *entry->questions.first();
    record.state = static_cast<TDrill::ContentInfo::QuestionState>(state);
    record.timeSpentMs = timeSpentMs;
    record.complexCorrect = correct;
    record.complexIncorrect = incorrect;
    record.complexMarks = storedMarks;
    runner.entries = {entry};
    runner.entryCount = 1;
    // Together these fields stand in for a load: the entry number counts from 1, the question
    // index from 0, and currentEntry has to be the entry that curEntryNum names.
    runner.curEntryNum = 1;
    runner.currentEntry = entry;
    runner.questionIndex = 0;
    runner.useStoredMarks = useStoredMarks;
    QCOMPARE(runner.questionDescription(), text);
}

// A student's attempt, stored by the test runner with one question answered: the teacher's
// runner rebuilds it for the student, describes both questions, moves between them and
// past the end, and every writer refuses; the attempt tables are as before.
void TstTestGradingRunner::storedAttemptIsWalkedAndNothingWritten()
{
    const QSqlDatabase database = mFixture.database();
    QWidget window;
    {
        // The inner scope destroys the student's runner before the rows are adjusted and the
        // grading starts.
        TTestRunner student(&mStudentSession, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        // The Yes has to be queued before startTest, as nobody is there to answer a message box.
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, StoredTestName, {}});
        QVERIFY2(student.startTest(StoredTestNum, false, false), qPrintable(student.taskResult.fullMessage()));
        mDrawn = student.entries.first()->entryQuestionNums();
        // Guards the at(0) and at(1) look-ups further down.
        QCOMPARE(mDrawn.size(), 2);
    }
    // The first question answered in a minute and a second, two items right and one wrong,
    // marked from the counts; the entry took a minute and five seconds.
    for (const char *sql : {"UPDATE G_COURSE_RESULT_QUESTION SET QUESTION_ACTION = 2, TIME_SPENT_MSECS = 61000 "
                            "WHERE DRILL_QUESTION_NUM = 1",
                            "UPDATE G_COURSE_RESULT SET TIME_SPENT_MSECS = 65000",
                            "UPDATE G_COURSE_RESULT_Q_GRADE SET COMPLEX_CORRECT = 2, COMPLEX_INCORRECT = 1, "
                            "COMPLEX_MARKS = 9 WHERE DRILL_QUESTION_NUM = 1",
                            "UPDATE G_COURSE_ATTEMPT SET USE_STORED_MARKS = 0"})
        QVERIFY2(TPackagedTestDatabase::run(database, QString::fromLatin1(sql)), sql);
    // Taken after the adjustments above, so a later difference can only come from the grading.
    const QStringList before = attemptRows(database);

    TQuestionGradingRunner *questions = new TQuestionGradingRunner(&mTeacherSession, &window, &window, nullptr);
    TTestGradingRunner runner(&mTeacherSession, questions, &window);
    QCOMPARE(runner.questionRunner, questions);
    QVERIFY2(runner.loadForGrading(StudentNum, StoredTestNum, 1), qPrintable(runner.taskResult.fullMessage()));
    // The session is the teacher's, but the runner must carry the student's number, since the
    // attempt is rebuilt for the student.
    QCOMPARE(runner.userNum, StudentNum);
    QCOMPARE(runner.attemptNum, 1);
    QCOMPARE(runner.curEntryNum, 1);
    QCOMPARE(runner.currentEntry, runner.entries.first());
    // Grading runs no clock on the attempt and shows no course tree; the tree may be missing or
    // merely hidden.
    QVERIFY(!runner.courseTimer);
    QVERIFY(!runner.courseTree || !runner.courseTree->isVisible());
    QCOMPARE(runner.entries.first()->entryQuestionNums(), mDrawn);
    // The 65000 ms of the result row, not the 61000 ms of its one answered question.
    QCOMPARE(runner.entries.first()->usedSecs(), 65);
    // USE_STORED_MARKS is 0, so 2 of 3 right gives 6 of 10 and the stored 9 stays out of it.
    QCOMPARE(runner.questionDescription(),
             QStringLiteral("Entry 1/1, question 1/2, id %1, time spent 00:01:01, marks 6/10, raw score 2/3")
                 .arg(mDrawn.at(0)));

    QString hints, title;
    int mode = -1, state = -1;
    runner.questionInfo(1, 0, hints, title, mode, state);
    QCOMPARE(title, QStringLiteral("Question %1").arg(mDrawn.at(0)));
    QCOMPARE(mode, 0);
    QCOMPARE(state, int(TDrill::ContentInfo::qsCompleted));

    // Within the entry only the question moves: the entry does not start again.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-30);
    // A time half a minute back makes a restart visible: starting the entry again would put a
    // newer time here.
    runner.currentEntry->startTime = started;
    // The second argument counts questions from 1, so 2 leads to questionIndex 1.
    runner.gotoGradingEntry(1, 2);
    QCOMPARE(runner.questionIndex, 1);
    QCOMPARE(runner.currentEntry->startTime, started);
    QCOMPARE(runner.questionDescription(),
             QStringLiteral("Entry 1/1, question 2/2, id %1, unanswered, marks -/10").arg(mDrawn.at(1)));
    runner.questionInfo(1, 1, hints, title, mode, state);
    QCOMPARE(state, int(TDrill::ContentInfo::qsNotAttempted));

    // Another entry number starts that entry; past the last one the test has ended.
    runner.gotoGradingEntry(2, 1);
    // The number goes past the count of one entry and stays there, hence "Entry 2/1" in the
    // description, which also has no question total and carries an error.
    QCOMPARE(runner.curEntryNum, 2);
    QVERIFY(runner.questionDescription().startsWith(QStringLiteral("Entry 2/1, question 1, end of test, error ")));
    // Back at the first entry, started again for its drill, the entry keeps the student's time.
    runner.taskResult.clear();
    // The error left by going past the end was cleared first, so this move starts with an empty
    // result.
    runner.gotoGradingEntry(1, 1);
    QCOMPARE(runner.curEntryNum, 1);
    QCOMPARE(runner.currentEntry, runner.entries.first());
    // Starting the entry again must neither reset the 65 seconds nor add the teacher's own time to
    // them.
    QCOMPARE(runner.entries.first()->usedSecs(), 65);

    // Every writer refuses while grading.
    for (const auto &[write, message] :
         QList<std::pair<std::function<bool()>, QString>>{
             {[&runner] { return runner.writeEmptyEntries(); },
              QStringLiteral("writeEmptyEntries: Attempt to write when grading.")},
             {[&runner] { return runner.writeEntryResult(cdaContinue, true); },
              QStringLiteral("writeEntryResult: Attempt to write when grading.")},
             {[&runner] { return runner.writeTaskCompleted(); },
              QStringLiteral("writeTaskCompleted: Attempt to write when grading.")}}) {
        // Each writer starts from the same entry with an empty result, so the error checked below
        // is its own and not one left by the writer before it.
        runner.curEntryNum = 1;
        runner.currentEntry = runner.entries.first();
        runner.taskResult.clear();
        QVERIFY(!write());
        QCOMPARE(runner.taskResult.message(), message);
        QCOMPARE(runner.taskResult.errorType(), TErrorTypeNS::etGeneralError);
    }
    // Covers the load, the moves and the three refused writes together.
    QCOMPARE(attemptRows(database), before);
}

// The attempt of a user who never took the test fails the load with the restart's error.
void TstTestGradingRunner::missingAttempt()
{
    TTestGradingRunner runner(&mTeacherSession, nullptr, nullptr);
    // The teacher has a G_USER row but no attempt, so it is the attempt that cannot be found, not
    // the user or the test.
    QVERIFY(!runner.loadForGrading(TeacherNum, StoredTestNum, 1));
    QCOMPARE(runner.taskResult.errorType(), TErrorTypeNS::etResourceNotFound);
    const QString message = runner.taskResult.fullMessage();
    // Only the start is compared, as the full message may go on with the cause. The test's name
    // must be in it although the load failed.
    QVERIFY2(message.startsWith(QStringLiteral("Unable to restart test %1.").arg(StoredTestName)), qPrintable(message));
    // The description must still work after a failed load and pass the error on.
    QVERIFY2(runner.questionDescription().contains(QStringLiteral(", error Unable to restart test")),
             qPrintable(runner.questionDescription()));
}

// With Qt Widgets in use this macro creates a QApplication, which the windows in the tests need.
// The moc file is included below it because the Q_OBJECT class is defined in a source file, not in
// a header.
QTEST_MAIN(TstTestGradingRunner)
#include "tst_test_grading_runner.moc"
