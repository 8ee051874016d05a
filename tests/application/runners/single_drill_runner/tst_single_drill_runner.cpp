/*
 * Runs TSingleDrillRunner on single library questions and on course entries, and checks the
 * toolbar texts, drill counters, result button and row counts that follow. The setup writes two
 * extra levels to the fixture's database and gives the session a syllabus holding them, which the
 * started previews then draw on. A test builds params, gets a running preview from start() and
 * plays the user through answer(). The windows that open on the way take their answers from the
 * TScriptedAnswers queue, so an expected window has to be queued before the step that opens it.
 * The session, main window and toolbar are shared by all the tests; init() puts the user, class
 * and program settings back before each run.
 */
#include "application/runners/single_drill_runner.h"

#include "runner_topic_fixture.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/question_runner_base.h"
#include "application/runners/single_drill_params.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course_entry.h"
#include "content/topics/class.h"
#include "content/topics/generic_drill.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "notation/transpose/transpose_stored_options.h"
#include "forms/results/result_form.h"
#include "forms/results/retry_form.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

constexpr int StudentNum = 4712;
// Levels of the topic beside the fixture's: one of library questions only, one of
// generated questions only. Level-drill entries drill one of them.
constexpr int LibraryLevelNum = 197002;
constexpr int GeneratedLevelNum = 197004;
// Has no row in the question table: the start test expects "Question with internal id 99999, not
// found!" for it.
constexpr int MissingQuestionNum = 99999;

const QString ResultWindow = QStringLiteral("TResultDesktopForm");

// The tables a drill run could write to.
const QStringList RunTables{QStringLiteral("G_STATS"),          QStringLiteral("G_STATS_QUESTION"),
                            QStringLiteral("G_PROGRESS"),       QStringLiteral("G_COURSE_ATTEMPT"),
                            QStringLiteral("G_COURSE_ATTEMPT_TIME"), QStringLiteral("G_COURSE_RESULT"),
                            QStringLiteral("G_COURSE_RESULT_QUESTION")};

// The error text stays in the local result, so a caller learns only whether the statement
// succeeded.
bool run(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    return query.exec(result, sql);
}

// The table name is put into the text because SQL cannot bind a name as a parameter. A failed
// query gives -1, which keeps it apart from the 0 of an empty table.
int countOf(const QSqlDatabase &database, const QString &table)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !query.next())
        return -1;
    return query.valueIntAt(0);
}

// The counts come in the order of RunTables, so a list taken before a preview and one taken after
// it compare table by table.
QList<int> rowCounts(const QSqlDatabase &database)
{
    QList<int> counts;
    for (const QString &table : RunTables)
        counts << countOf(database, table);
    return counts;
}

// An entry of a course being edited: a level drill of generated questions or a library
// drill of the fixture's two library questions.
TCourseEntryPtr makeEntry(TEntryType type, int questions)
{
    auto entry = TCourseEntryPtr::create();
    entry->COURSE_NUM = 1000001;
    entry->ENTRY_NUM = 3;
    entry->setEntryType(type);
    const TCourseEntryDrillPtr settings = entry->drill();
    // QUESTIONS is how many questions a run asks, not how many are listed: the library drills here
    // are made with 4 while only two questions are appended below.
    settings->QUESTIONS = questions;
    // Two marks per right answer lie behind the expected scores, such as 4 of 6 after three
    // answers with one wrong.
    settings->MARKS_PER_QUESTION = 2;
    if (type == TEntryType::cetDrillLevel) {
        // Generated questions show no result window. Tests that need one put LibraryLevelNum here
        // after the entry is made.
        settings->LEVEL_DEF_NUM = GeneratedLevelNum;
        settings->TOPIC_NUM = RunnerTestTopicNum;
        settings->SYLLABUS_NUM = TRunnerTopicFixture::SyllabusNum;
    } else {
        for (const int num : TRunnerTopicFixture::libraryQuestions())
            settings->contentQuestions.append({num, QString()});
    }
    return entry;
}

} // namespace

class TstSingleDrillRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase() and cleanupTestCase() once, but init() and cleanup() around
    // each test function and, where a _data slot supplies rows, around each row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void paramsOfAQuestion();
    void paramsOfAnEntry();
    void questionPreviewRunsAgainAndKeepsCounting();
    void entryPreviewCountsAgainstQuestions_data();
    void entryPreviewCountsAgainstQuestions();
    void drillSetUp_data();
    void drillSetUp();
    void retry_data();
    void retry();
    void leaving_data();
    void leaving();
    void startFailures_data();
    void startFailures();
    void failedNextQuestionEndsPreview();

private:
    // The runner with the toolbar, started on params; null when it did not start or shows
    // no form.
    std::unique_ptr<TSingleDrillRunner> start(TSingleDrillParams *params);
    // Answers the shown question as a teacher does and lets its end reach the runner.
    bool answer(TSingleDrillRunner &runner, bool correct);
    static TDrillForm *shownForm(TSingleDrillRunner &runner);
    QString toolBarText(const char *name) const;
    static QString resultButton();

    // Declared first and therefore destroyed last, after the session that was handed its database.
    TRunnerTopicFixture mFixture;
    TAppSession mSession;
    QWidget mWindow;
    // Made once in initTestCase() with mWindow as its parent, then passed to the runner of each
    // preview; toolBarText() reads its labels.
    TActivityToolBar *mToolBar = nullptr;
};

// The order matters: the level rows have to be in the database before readDB() loads them for the
// syllabus. If a check fails here, Qt Test runs none of the test functions.
void TstSingleDrillRunner::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    const QSqlDatabase db = mFixture.database();
    mSession.setDatabase(db);

    // Chained arg() calls fill the lowest marker left, and fill it everywhere it occurs, so the
    // first call sets both the level number and the name. The first insert gives level 197002 the
    // name 'Level 197002', sequence 2 and percentage 100, which means library questions only; the
    // second gives 197004 sequence 3 and percentage 0, generated questions only.
    const QString insertLevel = QStringLiteral(
        "INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC, "
        "USE_CONTENT_PERCENTAGE) VALUES (%1, %2, %3, %4, 'Level %1', '', %5)");
    QVERIFY(run(db, insertLevel.arg(LibraryLevelNum).arg(TRunnerTopicFixture::SyllabusNum).arg(RunnerTestTopicNum)
                        .arg(2).arg(100)));
    QVERIFY(run(db, insertLevel.arg(GeneratedLevelNum).arg(TRunnerTopicFixture::SyllabusNum).arg(RunnerTestTopicNum)
                        .arg(3).arg(0)));
    // The questions are numbered from 1 within the level. The insert names no columns, so its
    // values have to stay in the table's column order: level, sequence, question.
    int seq = 1;
    for (const int num : TRunnerTopicFixture::libraryQuestions())
        QVERIFY(run(db, QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (%1, %2, %3)")
                            .arg(LibraryLevelNum)
                            .arg(seq++)
                            .arg(num)));

    // The same levels are also needed in memory, because a level drill looks its level up in a
    // syllabus of the session. This is the one syllabus appended here, so the fallback cases of
    // drillSetUp() end at it too.
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    auto topicLevels = QSharedPointer<TSyllabusTopic>::create();
    topicLevels->syllabusNum = syllabus->syllabusNum;
    topicLevels->topicNum = RunnerTestTopicNum;
    // Each level is read back from the rows just inserted rather than filled in by hand, so its
    // question percentage and contents are those of the database.
    for (const int num : {LibraryLevelNum, GeneratedLevelNum}) {
        TTaskResult result;
        auto level = QSharedPointer<TLevel>::create();
        QVERIFY2(level->readDB(result, db, num, false), qPrintable(result.fullMessage()));
        topicLevels->levels.append(level);
    }
    syllabus->topics.append(topicLevels);
    mSession.syllabi()->append(syllabus);
    mToolBar = new TActivityToolBar(&mWindow);
}

// retry() changes the class and the program settings, which outlive a test. Setting them here
// before each run keeps one test or data row from leaking into the next.
void TstSingleDrillRunner::init()
{
    TScriptedAnswers::startQueue();
    const QSharedPointer<TUser> user = mSession.currentUser();
    user->userNum = StudentNum;
    // A preview shows every result, whatever the user's feedback choice.
    user->showCorrectFeedback = false;
    const QSharedPointer<TClass> cls = mSession.currentClass();
    cls->retryWrong = false;
    // The metronome is on for the class, so a drill without it shows that the entry turned it off.
    cls->useMetro = true;
    TProgramSettings::instance()->mScoreRetryWrong = false;
}

// The problems are read before clear() and checked last: QVERIFY2 returns from the function when
// it fails, and the steps between have to run even then. The posted DeferredDelete events are
// delivered by hand so that objects released with deleteLater() do not live on into the next test.
void TstSingleDrillRunner::cleanup()
{
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    runnerTestTopic().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TstSingleDrillRunner::cleanupTestCase()
{
    mFixture.library().clear();
}

// A preview that failed to start and one that shows no form both give null, so one QVERIFY(runner)
// in the caller covers both. Callers make params with new, hand it over and do not use it again.
std::unique_ptr<TSingleDrillRunner> TstSingleDrillRunner::start(TSingleDrillParams *params)
{
    auto runner = std::make_unique<TSingleDrillRunner>(&mSession, &mWindow, &mWindow, mToolBar);
    if (!runner->startPreview(params) || !shownForm(*runner))
        return nullptr;
    return runner;
}

// The form is looked up through the question runner, a child object of the runner, at each call,
// so an answer goes to the question now on screen. Null when there is no question runner or it has
// no form.
TDrillForm *TstSingleDrillRunner::shownForm(TSingleDrillRunner &runner)
{
    const auto *questions = runner.findChild<TQuestionRunnerBase *>();
    return questions ? questions->currentForm() : nullptr;
}

// Generated questions use the test topic's own form, which takes the answer directly; any other
// form is answered as a library question. False means that the library answer could not be given.
// The caller has to queue the windows this answer will open beforehand, since they appear while
// this method runs.
bool TstSingleDrillRunner::answer(TSingleDrillRunner &runner, bool correct)
{
    TDrillForm *form = shownForm(runner);
    if (auto *own = qobject_cast<TRunnerTestDrillForm *>(form))
        own->submitAnswer(correct);
    else if (!TRunnerTopicFixture::answerLibraryQuestion(form, correct))
        return false;
    // Lets events that are still queued reach the runner, so that on return the toolbar and
    // counters already show the outcome.
    QCoreApplication::processEvents();
    // The choices of the answered question go, so that the next question's are found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// A missing label gives a text that names it instead of an empty string. Some tests expect an
// empty label, and those would otherwise pass when the label is not there at all.
QString TstSingleDrillRunner::toolBarText(const char *name) const
{
    const auto *label = mToolBar->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QLatin1String(name));
}

// Read after answer() has returned: the result page is shared and keeps its button text once the
// window has been answered. Empty when there is no page or no such button.
QString TstSingleDrillRunner::resultButton()
{
    const TResultForm *page = TResultForm::shared();
    return page && page->yesButton() ? page->yesButton()->text() : QString();
}

// --- The request --------------------------------------------------------------------------

// A question of the library runs as a library drill of that one question, with no marks,
// no play limit and one question counted.
void TstSingleDrillRunner::paramsOfAQuestion()
{
    TSingleDrillParams params(TRunnerTopicFixture::FirstQuestionNum, nullptr);
    QCOMPARE(params.formId(), TSingleDrillParams::FormId);
    // The params still supply an entry, checked below, but one they made up themselves;
    // entryGiven() tells the two cases apart.
    QVERIFY(!params.entryGiven());
    QCOMPARE(params.entry().ENTRY_TYPE, TEntryType::cetDrillLibrary);
    const TCourseEntryDrillPtr settings = params.entry().drill();
    QVERIFY(settings);
    QCOMPARE(settings->getQuestionNums(true), QList<int>{TRunnerTopicFixture::FirstQuestionNum});
    QCOMPARE(settings->QUESTIONS, 1);
    QCOMPARE(settings->MARKS_PER_QUESTION, 0);
    QCOMPARE(settings->PLAYS, -1);
    QCOMPARE(settings->PLAYS_2, 0);
    QCOMPARE(settings->FIGURED_CHORDS_SELECTION_TYPE, 2);
}

// An entry's params share its drill settings; one question of the entry is previewed on
// a copy of them, so that the entry being edited keeps its questions.
void TstSingleDrillRunner::paramsOfAnEntry()
{
    const TCourseEntryPtr entry = makeEntry(TEntryType::cetDrillLibrary, 4);
    entry->drill()->entryOptions.transposeOriginal = true;
    entry->drill()->entryOptions.transposeList = {Transpose::Options()};

    // Question number 0 asks for the whole entry; the level and library previews below are started
    // this way as well.
    TSingleDrillParams whole(0, entry);
    QVERIFY(whole.entryGiven());
    QCOMPARE(whole.entry().ENTRY_NUM, 3);
    // Compares the pointers, not the contents: the preview has to use the very settings object
    // being edited.
    QCOMPARE(whole.entry().drill(), entry->drill());
    // The expected list comes from the same stored-to-selected conversion, fed with the entry's
    // own transposeList.
    Transpose::StoredOptions stored;
    stored.transposeList = entry->drill()->entryOptions.transposeList;
    QCOMPARE(whole.transpositions(), stored.toSelectedOptions());

    TSingleDrillParams one(TRunnerTopicFixture::SecondQuestionNum, entry);
    QCOMPARE(one.entry().drill()->getQuestionNums(true), QList<int>{TRunnerTopicFixture::SecondQuestionNum});
    QCOMPARE(one.entry().drill()->QUESTIONS, 1);
    // Checked after the one-question params were made: the original still has both questions and
    // its count of 4, while the copy has one question and a count of 1.
    QCOMPARE(entry->drill()->getQuestionNums(true), TRunnerTopicFixture::libraryQuestions());
    QCOMPARE(entry->drill()->QUESTIONS, 4);
}

// --- Previews -----------------------------------------------------------------------------

// A question preview names no entry and counts nothing against it: every answer offers
// "Run again", asks the same question again and adds to the score. Nothing is written.
void TstSingleDrillRunner::questionPreviewRunsAgainAndKeepsCounting()
{
    // Counted before the runner exists, so that a row written while the preview starts would show
    // up too.
    const QList<int> before = rowCounts(mFixture.database());
    std::unique_ptr<TSingleDrillRunner> runner =
        start(new TSingleDrillParams(TRunnerTopicFixture::FirstQuestionNum, nullptr));
    QVERIFY(runner);
    QVERIFY(qobject_cast<TGenericDrill *>(runner->currentDrill()));
    QVERIFY(runner->currentDrill()->previewMode);
    QCOMPARE(toolBarText("activityLine2"), QStringLiteral("Single question"));
    QCOMPARE(toolBarText("textBox1Line1"), QString());

    // Without marks the score counts right answers: one right of one is 100%, and the wrong second
    // answer makes it one of two, 50%. The total grows across "Run again" instead of starting
    // over.
    const struct
    {
        bool correct;
        QString score;
    } answers[] = {{true, QStringLiteral("Score: 1 / 1 = 100%")}, {false, QStringLiteral("Score: 1 / 2 = 50%")}};
    QSignalSpy finished(runner.get(), &TSingleDrillRunner::taskFinished);
    for (const auto &step : answers) {
        // Queued before the answer because the result window opens inside answer(). Accepting it
        // is what asks the question again.
        TScriptedAnswers::enqueue({ResultWindow, QDialog::Accepted, {}, {}});
        QVERIFY(answer(*runner, step.correct));
        QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
        QCOMPARE(resultButton(), QStringLiteral("Run again"));
        QCOMPARE(toolBarText("textBox1Line2"), step.score);
        QCOMPARE(toolBarText("textBox1Line1"), QString());
    }
    // Accepting the result window never ends the preview; taskFinished stays silent until the user
    // leaves.
    QCOMPARE(finished.count(), 0);
    // Both runs are counted as attempted, yet cxmarks stays 0 because a question preview carries
    // no marks.
    QCOMPARE(runner->currentDrill()->counters.att, 2);
    QCOMPARE(runner->currentDrill()->counters.cxmarks, 0);
    QCOMPARE(rowCounts(mFixture.database()), before);
}

// With an automatic title the subtitle takes "Runner Test" for the level drill and "Library" for
// the library drill; a title of its own replaces that part and keeps the "Entry 3 - " in front.
void TstSingleDrillRunner::entryPreviewCountsAgainstQuestions_data()
{
    QTest::addColumn<int>("entryType");
    QTest::addColumn<QString>("title"); // empty: the automatic title
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("level drill, automatic title")
        << int(TEntryType::cetDrillLevel) << QString() << QStringLiteral("Entry 3 - Runner Test");
    QTest::newRow("level drill, own title")
        << int(TEntryType::cetDrillLevel) << QStringLiteral("Warm-up") << QStringLiteral("Entry 3 - Warm-up");
    QTest::newRow("library drill") << int(TEntryType::cetDrillLibrary) << QString()
                                   << QStringLiteral("Entry 3 - Library");
}

// An entry preview counts its questions against QUESTIONS: the count shows the question
// being asked, the last one offers "Run again" and the entry then starts over. Right
// answers earn the entry's marks. Nothing is written.
void TstSingleDrillRunner::entryPreviewCountsAgainstQuestions()
{
    QFETCH(int, entryType);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);

    const QList<int> before = rowCounts(mFixture.database());
    const TCourseEntryPtr entry = makeEntry(TEntryType(entryType), 4);
    // Library questions, whose results are shown.
    if (entry->ENTRY_TYPE == TEntryType::cetDrillLevel)
        entry->drill()->LEVEL_DEF_NUM = LibraryLevelNum;
    if (!title.isEmpty()) {
        entry->ENTRY_TITLE.setText(title);
        entry->ENTRY_TITLE_IS_AUTO = false;
    }
    std::unique_ptr<TSingleDrillRunner> runner = start(new TSingleDrillParams(0, entry));
    QVERIFY(runner);
    // One drill object serves the whole preview, the restart included, so this pointer is good for
    // the checks after the loop.
    TDrill *drill = runner->currentDrill();
    // A library drill is run by TGenericDrill, a level drill by the drill of its topic, even when
    // the level holds library questions only.
    QCOMPARE(qobject_cast<TGenericDrill *>(drill) != nullptr, entryType == int(TEntryType::cetDrillLibrary));
    QCOMPARE(toolBarText("activityLine2"), subtitle);
    QCOMPARE(toolBarText("textBox1Line1"), QStringLiteral("Question: 1 / 4"));

    // Position i holds the button shown for answer i and the count after it, which already names
    // the next question. The fourth answer (i = 3) completes the entry, so it offers "Run again"
    // and the count returns to 1 / 4; the fifth belongs to the second pass and moves it to 2 / 4.
    const QStringList buttons{QStringLiteral("Continue"), QStringLiteral("Continue"), QStringLiteral("Continue"),
                              QStringLiteral("Run again"), QStringLiteral("Continue")};
    const QStringList counts{QStringLiteral("Question: 2 / 4"), QStringLiteral("Question: 3 / 4"),
                             QStringLiteral("Question: 4 / 4"), QStringLiteral("Question: 1 / 4"),
                             QStringLiteral("Question: 2 / 4")};
    QSignalSpy finished(runner.get(), &TSingleDrillRunner::taskFinished);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        TScriptedAnswers::enqueue({ResultWindow, QDialog::Accepted, {}, {}});
        // The second answer is wrong.
        QVERIFY(answer(*runner, i != 1));
        QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
        QCOMPARE(resultButton(), buttons.at(i));
        QCOMPARE(toolBarText("textBox1Line1"), counts.at(i));
        if (i == 2) {
            // Three answered, two right at two marks each.
            QCOMPARE(drill->counters.cxmarks, 4);
            QCOMPARE(toolBarText("textBox1Line2"), QStringLiteral("Score: 4 / 6 = 67%"));
        }
    }
    QCOMPARE(finished.count(), 0);
    // Five answers were given, but the restart cleared the counters, so only the fifth is left.
    // drillQ is the entry's QUESTIONS and stays at 4.
    QCOMPARE(drill->counters.att, 1);
    QCOMPARE(drill->counters.drillQ, 4);
    QCOMPARE(rowCounts(mFixture.database()), before);
}

void TstSingleDrillRunner::drillSetUp_data()
{
    QTest::addColumn<int>("playRecordOptions");
    QTest::addColumn<int>("recordAttempts");
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<bool>("metronome");
    // The limit the drill should end up with, where -1 stands for no limit: 0 attempts become -1,
    // -3 becomes 1, and 2 stays 2.
    QTest::addColumn<int>("recordLimit");

    const int metronomeOff = TCourseEntryDrill::disableMetronomeDuringPlayback;
    QTest::newRow("metronome of the class, no record limit") << 0 << 0 << 47 << true << -1;
    QTest::newRow("metronome off for the entry") << metronomeOff << 2 << 47 << false << 2;
    QTest::newRow("a negative record limit is one") << 0 << -3 << 47 << true << 1;
    // Neither 0 nor 5555 is a syllabus of the session, so these two rows reach the level through
    // the fallbacks.
    QTest::newRow("no syllabus: the class's") << 0 << 1 << 0 << true << 1;
    QTest::newRow("unknown syllabus: the default") << 0 << 1 << 5555 << true << 1;
}

// The entry's settings reach the drill: the metronome follows the class unless the entry
// turns it off, RECORD_ATTEMPTS 0 is no limit and below 1 is one, and the level is found in
// the entry's syllabus, else the class's, else the default one.
void TstSingleDrillRunner::drillSetUp()
{
    QFETCH(int, playRecordOptions);
    QFETCH(int, recordAttempts);
    QFETCH(int, syllabusNum);
    QFETCH(bool, metronome);
    QFETCH(int, recordLimit);

    const TCourseEntryPtr entry = makeEntry(TEntryType::cetDrillLevel, 2);
    const TCourseEntryDrillPtr settings = entry->drill();
    settings->PLAY_RECORD_OPTIONS = playRecordOptions;
    settings->RECORD_ATTEMPTS = recordAttempts;
    settings->SYLLABUS_NUM = syllabusNum;
    // The two play limits differ, so a mix-up of PLAYS and PLAYS_2 would fail the checks below.
    settings->PLAYS = 4;
    settings->PLAYS_2 = -1;
    std::unique_ptr<TSingleDrillRunner> runner = start(new TSingleDrillParams(0, entry));
    QVERIFY(runner);
    const TDrill *drill = runner->currentDrill();
    QCOMPARE(drill->useMetronome, metronome);
    QCOMPARE(drill->useMetronomeDefault, metronome);
    QCOMPARE(drill->records.limit, recordLimit);
    QCOMPARE(drill->plays.limit, 4);
    QCOMPARE(drill->plays2.limit, -1);
    QCOMPARE(drill->entryPlayOptions, playRecordOptions);
    // The same syllabus is expected for each row, whatever number the entry named: the drill keeps
    // the syllabus that was found, not the one asked for.
    QCOMPARE(drill->syllabusNum, TRunnerTopicFixture::SyllabusNum);
    QVERIFY(drill->previewMode);
}

// The question gets a wrong try and then a right one: att is 2 when both count and 1 when only the
// right one does.
void TstSingleDrillRunner::retry_data()
{
    QTest::addColumn<bool>("scoreRetryWrong");
    QTest::addColumn<int>("att");

    QTest::newRow("the wrong try counted") << true << 2;
    QTest::newRow("the wrong try not counted") << false << 1;
}

// A wrong answer of a class that retries may be tried again: the same question comes back,
// the wrong try counts only with SCORE_RETRY_WRONG, and the right second try earns the
// entry's marks.
void TstSingleDrillRunner::retry()
{
    QFETCH(bool, scoreRetryWrong);
    QFETCH(int, att);

    // Both settings are shared state and are set before the preview starts; init() turns them off
    // again for the next row.
    mSession.currentClass()->retryWrong = true;
    TProgramSettings::instance()->mScoreRetryWrong = scoreRetryWrong;
    std::unique_ptr<TSingleDrillRunner> runner =
        start(new TSingleDrillParams(0, makeEntry(TEntryType::cetDrillLibrary, 4)));
    QVERIFY(runner);
    TDrill *drill = runner->currentDrill();
    // With retryWrong on, a wrong answer opens the retry form in place of the result window. The
    // result window comes only after the second try, so it is queued separately below.
    TScriptedAnswers::enqueue(
        {QStringLiteral("TRetryForm"), TRetryForm::RetryChosen, {}, QStringLiteral("Do you wish to try again?")});
    QVERIFY(answer(*runner, false));
    // The first try is remembered on the drill while the same question is still open.
    QCOMPARE(drill->attempts, 1);
    TScriptedAnswers::enqueue({ResultWindow, QDialog::Accepted, {}, {}});
    QVERIFY(answer(*runner, true));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    // Two tries remain one question, and its marks are earned once: one right answer at two marks.
    QCOMPARE(drill->counters.que, 1);
    QCOMPARE(drill->counters.att, att);
    QCOMPARE(drill->counters.cxmarks, 2);
}

void TstSingleDrillRunner::leaving_data()
{
    QTest::addColumn<bool>("closeForm"); // else the result window is closed

    QTest::newRow("the drill form closed") << true;
    QTest::newRow("the result window closed") << false;
}

// Closing the drill form or the result window ends the preview once and hides the form.
void TstSingleDrillRunner::leaving()
{
    QFETCH(bool, closeForm);

    // Only library questions have a result window.
    const TCourseEntryPtr entry = makeEntry(TEntryType::cetDrillLevel, 3);
    if (!closeForm)
        entry->drill()->LEVEL_DEF_NUM = LibraryLevelNum;
    std::unique_ptr<TSingleDrillRunner> runner = start(new TSingleDrillParams(0, entry));
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TSingleDrillRunner::taskFinished);
    // Taken before the preview ends, because the last check needs this very form and not whatever
    // the runner shows afterwards.
    TDrillForm *form = shownForm(*runner);
    QVERIFY(form);
    if (closeForm) {
        // The cast works because this case keeps the level of generated questions, whose form
        // belongs to the test topic and can be closed as a user would.
        auto *own = qobject_cast<TRunnerTestDrillForm *>(form);
        QVERIFY(own);
        own->closeByUser();
        QCoreApplication::processEvents();
    } else {
        // Rejected stands for closing the window; Accepted would go on to the next question.
        TScriptedAnswers::enqueue({ResultWindow, QDialog::Rejected, {}, {}});
        QVERIFY(answer(*runner, true));
    }
    // Exactly one signal: ending the preview also hides the form, and that must not report the end
    // a second time.
    QCOMPARE(finished.count(), 1);
    QVERIFY(form->isHidden());
}

// A missing question uses neither topic nor level, hence the zeros. The other rows break one
// number each: level 197999 is not in the known topic, and topic 4242 has no drill although the
// level number exists.
void TstSingleDrillRunner::startFailures_data()
{
    QTest::addColumn<bool>("question"); // else a level drill
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("problem");

    QTest::newRow("missing question") << true << 0 << 0
                                      << QStringLiteral("Question with internal id %1, not found!").arg(MissingQuestionNum);
    QTest::newRow("unknown level") << false << RunnerTestTopicNum << 197999
                                   << QStringLiteral("Unknown level 197999 for topic 197");
    QTest::newRow("unknown topic") << false << 4242 << GeneratedLevelNum
                                   << QStringLiteral("Unimplemented drill for topic 4242");
}

// A preview that cannot start says so under "Preview question" and ends at once.
void TstSingleDrillRunner::startFailures()
{
    QFETCH(bool, question);
    QFETCH(int, topicNum);
    QFETCH(int, levelNum);
    QFETCH(QString, problem);

    TSingleDrillParams *params = nullptr;
    if (question) {
        params = new TSingleDrillParams(MissingQuestionNum, nullptr);
    } else {
        const TCourseEntryPtr entry = makeEntry(TEntryType::cetDrillLevel, 2);
        entry->drill()->TOPIC_NUM = topicNum;
        entry->drill()->LEVEL_DEF_NUM = levelNum;
        params = new TSingleDrillParams(0, entry);
    }
    // Built here and not through start(), which would destroy a runner that failed to start. The
    // spy has to be connected before startPreview(), since the end is signalled before that call
    // returns.
    TSingleDrillRunner runner(&mSession, &mWindow, &mWindow, mToolBar);
    QSignalSpy finished(&runner, &TSingleDrillRunner::taskFinished);
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, QStringLiteral("Preview question"),
                               QStringLiteral("A problem occurred while starting the preview.")});
    QVERIFY(!runner.startPreview(params));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(finished.count(), 1);
    // The window's main text is the same for all failures; the specific cause is in the runner's
    // task result and in the window's detail.
    QCOMPARE(runner.taskResult.message(), problem);
    QVERIFY2(TScriptedAnswers::asked().first().detail.contains(problem),
             qPrintable(TScriptedAnswers::asked().first().detail));
}

// A next question that cannot be made ends the preview under "Drill error".
void TstSingleDrillRunner::failedNextQuestionEndsPreview()
{
    // Three questions leave more to ask after the first answer. Generated questions are used
    // because no result window then comes between that answer and the error.
    std::unique_ptr<TSingleDrillRunner> runner =
        start(new TSingleDrillParams(0, makeEntry(TEntryType::cetDrillLevel, 3)));
    QVERIFY(runner);
    // The second question is a library question that is not there.
    TRunnerTopicFixture::askInOrder(*runner->currentDrill(), {0, MissingQuestionNum});
    // Queued and spied on after start(), as the first question is already showing; answering it is
    // what makes the runner ask for the missing one.
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, QStringLiteral("Drill error"), {}});
    QSignalSpy finished(runner.get(), &TSingleDrillRunner::taskFinished);
    QVERIFY(answer(*runner, true));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(finished.count(), 1);
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TstSingleDrillRunner)
#include "tst_single_drill_runner.moc"
