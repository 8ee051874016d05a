#include "application/runners/practise_runner.h"

#include "runner_topic_fixture.h"

#include "application/session/app_session.h"
#include "content/course/course_enums.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_level.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "topics/drill/drill.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

constexpr int StudentNum = 4711;

// One row of a query as integers; empty when there is none.
QList<int> rowOf(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql) || !query.next())
        return {};
    QList<int> values;
    for (int i = 0; i < query.record().count(); ++i)
        values << query.valueIntAt(i);
    return values;
}

int countOf(const QSqlDatabase &database, const QString &sql)
{
    const QList<int> row = rowOf(database, sql);
    return row.isEmpty() ? -1 : row.first();
}

bool run(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    return query.exec(result, sql);
}

} // namespace

class TstPractiseRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void levelRunWrites_data();
    void levelRunWrites();
    void runsOfOneDayAddUp();
    void failedWriteEndsPracticeOnLevelChange();

private:
    // A runner started at the fixture's level, twice over when twoLevels, for the student.
    std::unique_ptr<TPractiseRunner> start(bool preview, bool twoLevels = false);
    void setCounters(TDrill *drill, int att, int cor, int cxexp, int cxcor, int cxinc);

    TRunnerTopicFixture mFixture;
    TAppSession mSession;
    QWidget mWindow;
    QSharedPointer<TSyllabusTopic> mTopicLevels;
    QSharedPointer<TLevel> mLevel;
};

void TstPractiseRunner::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    mSession.setDatabase(mFixture.database());
    TTaskResult result;
    mLevel = QSharedPointer<TLevel>::create();
    QVERIFY2(mLevel->readDB(result, mFixture.database(), TRunnerTopicFixture::LevelNum, false),
             qPrintable(result.fullMessage()));
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    mTopicLevels = QSharedPointer<TSyllabusTopic>::create();
    mTopicLevels->syllabusNum = syllabus->syllabusNum;
    mTopicLevels->topicNum = RunnerTestTopicNum;
    syllabus->topics.append(mTopicLevels);
    mSession.syllabi()->append(syllabus);
}

void TstPractiseRunner::init()
{
    TScriptedAnswers::startQueue();
    mSession.currentUser()->userNum = StudentNum;
    QVERIFY(run(mFixture.database(), QStringLiteral("DELETE FROM G_STATS")));
    QVERIFY(run(mFixture.database(), QStringLiteral("DELETE FROM G_STATS_QUESTION")));
    QVERIFY(run(mFixture.database(), QStringLiteral("DELETE FROM G_PROGRESS")));
}

void TstPractiseRunner::cleanup()
{
    TScriptedAnswers::clear();
    runnerTestTopic().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstPractiseRunner::cleanupTestCase()
{
    mFixture.library().clear();
}

std::unique_ptr<TPractiseRunner> TstPractiseRunner::start(bool preview, bool twoLevels)
{
    mTopicLevels->levels = twoLevels ? QList<QSharedPointer<TLevel>>{mLevel, mLevel} : QList{mLevel};
    auto runner = std::make_unique<TPractiseRunner>(&mSession, &mWindow, &mWindow, nullptr, nullptr, preview, false);
    if (!runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, TRunnerTopicFixture::LevelNum))
        return nullptr;
    return runner;
}

void TstPractiseRunner::setCounters(TDrill *drill, int att, int cor, int cxexp, int cxcor, int cxinc)
{
    drill->counters.que = att;
    drill->counters.att = att;
    drill->counters.cor = cor;
    drill->counters.cxexp = cxexp;
    drill->counters.cxcor = cxcor;
    drill->counters.cxinc = cxinc;
}

void TstPractiseRunner::levelRunWrites_data()
{
    QTest::addColumn<int>("userNum");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("answered");
    QTest::addColumn<bool>("statsWritten");
    QTest::addColumn<bool>("progressWritten");

    QTest::newRow("a student's answered level") << StudentNum << false << false << 3 << true << true;
    QTest::newRow("a level left before any answer") << StudentNum << false << false << 0 << false << true;
    QTest::newRow("preview") << StudentNum << true << false << 3 << false << false;
    QTest::newRow("a custom level") << StudentNum << false << true << 3 << false << false;
    QTest::newRow("a user not stored") << 0 << false << false << 3 << false << false;
}

// The student leaves a level run: its counters, the library questions it asked and the
// level reached are written for the student and the day, or nothing at all.
void TstPractiseRunner::levelRunWrites()
{
    QFETCH(int, userNum);
    QFETCH(bool, preview);
    QFETCH(bool, custom);
    QFETCH(int, answered);
    QFETCH(bool, statsWritten);
    QFETCH(bool, progressWritten);

    mSession.currentUser()->userNum = userNum;
    std::unique_ptr<TPractiseRunner> runner = start(preview);
    QVERIFY2(runner, qPrintable(TScriptedAnswers::asked().isEmpty() ? QString()
                                                                     : TScriptedAnswers::asked().first().text));
    TDrill *drill = runner->currentDrill();
    QVERIFY(drill);
    if (custom) {
        drill->resetToCustomLevel();
        QVERIFY(drill->currentLevel());
    }
    setCounters(drill, answered, 2 * answered / 3, 4 * answered, 3 * answered, answered);
    drill->currentLevel()->askedQuestions = {TRunnerTopicFixture::FirstQuestionNum,
                                             TRunnerTopicFixture::SecondQuestionNum};
    if (answered > 0 && !preview)
        TScriptedAnswers::enqueue({QStringLiteral("information"), 0, QStringLiteral("Practice Score"), {}});
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    runner->questionEnded(TCourseEnumsNS::cdaUserQuit);
    QCOMPARE(finished.count(), 1);
    QVERIFY(TScriptedAnswers::unexpected().isEmpty());

    const QSqlDatabase db = mFixture.database();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QList<int> stats = rowOf(
        db, QStringLiteral("SELECT PRAC_ATTEMPTED, PRAC_CORRECT, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT "
                           "FROM G_STATS WHERE LEVEL_DEF_NUM = %1 AND USER_NUM = %2 AND STATS_DATE = '%3'")
                .arg(TRunnerTopicFixture::LevelNum)
                .arg(userNum)
                .arg(today));
    const QList<int> expectedStats{answered, 2 * answered / 3, 4 * answered, 3 * answered, answered};
    QCOMPARE(stats, statsWritten ? expectedStats : QList<int>());
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_STATS")), statsWritten ? 1 : 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_STATS_QUESTION WHERE LEVEL_DEF_NUM = %1 AND "
                                        "USER_NUM = %2 AND STATS_DATE = '%3' AND QUESTION_NUM IN (%4, %5)")
                             .arg(TRunnerTopicFixture::LevelNum)
                             .arg(userNum)
                             .arg(today)
                             .arg(TRunnerTopicFixture::FirstQuestionNum)
                             .arg(TRunnerTopicFixture::SecondQuestionNum)),
             statsWritten ? 2 : 0);
    const QList<int> expectedProgress{TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum,
                                      TRunnerTopicFixture::LevelNum};
    QCOMPARE(rowOf(db, QStringLiteral("SELECT SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM FROM G_PROGRESS")),
             progressWritten ? expectedProgress : QList<int>());
    QCOMPARE(runner->statsTopicNum(), statsWritten ? RunnerTestTopicNum : 0);
}

// Two runs of one level on one day collect in one statistics row, and a question asked in
// both keeps one row.
void TstPractiseRunner::runsOfOneDayAddUp()
{
    for (const int answered : {2, 5}) {
        std::unique_ptr<TPractiseRunner> runner = start(false);
        QVERIFY(runner);
        setCounters(runner->currentDrill(), answered, answered, answered, answered, 0);
        runner->currentDrill()->currentLevel()->askedQuestions = {TRunnerTopicFixture::FirstQuestionNum};
        TScriptedAnswers::enqueue({QStringLiteral("information"), 0, QStringLiteral("Practice Score"), {}});
        runner->questionEnded(TCourseEnumsNS::cdaUserQuit);
        QVERIFY(TScriptedAnswers::unexpected().isEmpty());
    }
    const QSqlDatabase db = mFixture.database();
    QCOMPARE(rowOf(db, QStringLiteral("SELECT COUNT(*), SUM(PRAC_ATTEMPTED), SUM(PRAC_CORRECT) FROM G_STATS")),
             (QList<int>{1, 7, 7}));
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_STATS_QUESTION")), 1);
}

// A level change whose results cannot be written shows why, ends practice once and moves
// no further: no level change, no next question, nothing of the run committed.
void TstPractiseRunner::failedWriteEndsPracticeOnLevelChange()
{
    const QSqlDatabase db = mFixture.database();
    QVERIFY(run(db, QStringLiteral("CREATE EXCEPTION E_PRACTISE_TEST 'statistics refused'")));
    QVERIFY(run(db, QStringLiteral("CREATE TRIGGER T_PRACTISE_TEST FOR G_STATS BEFORE INSERT AS "
                                   "BEGIN EXCEPTION E_PRACTISE_TEST; END")));
    const auto dropTrigger = qScopeGuard([db] {
        run(db, QStringLiteral("DROP TRIGGER T_PRACTISE_TEST"));
        run(db, QStringLiteral("DROP EXCEPTION E_PRACTISE_TEST"));
    });

    std::unique_ptr<TPractiseRunner> runner = start(false, true);
    QVERIFY(runner);
    TDrill *drill = runner->currentDrill();
    QVERIFY(drill->hasNextLevel());
    const int formsShown = runnerTestTopic().lastForm ? runnerTestTopic().lastForm->showCount() : 0;
    setCounters(drill, 2, 1, 2, 1, 1);
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, QStringLiteral("Write practice results"),
                               QStringLiteral("An error has occurred while saving your practice score.")});
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    runner->nextLevel();
    QVERIFY(TScriptedAnswers::unexpected().isEmpty());
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(drill->currentLevelIndex(), 0);
    QCOMPARE(runnerTestTopic().lastForm ? runnerTestTopic().lastForm->showCount() : 0, formsShown);
    QCOMPARE(drill->counters.att, 2);
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_PROGRESS")), 0);
    QCOMPARE(runner->statsTopicNum(), 0);
}

QTEST_MAIN(TstPractiseRunner)
#include "tst_practise_runner.moc"
