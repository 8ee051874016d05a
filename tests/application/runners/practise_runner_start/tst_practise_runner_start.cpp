/*
 * Checks how a practice runner starts: through the level chooser, at a given level, or not at all
 * when a rule set, a transposition choice or a content file stops it. A test builds a runner with
 * makeRunner(), calls startPractice() and judges the outcome by signals such as taskFinished and
 * showActivityToolBar and by the drill's state. The session, its syllabus and two level records
 * are shared; init() resets rule sets, version and result tables, and cleanup() puts back the
 * level options that tests change. An ended practice shows in taskFinished, because
 * startPractice() can return true even then.
 */
#include "application/runners/practise_runner.h"

#include "cloud_peer_fixture.h"
#include "peer_certificate_authority.h"
#include "runner_topic_fixture.h"
#include "scripted_media_peer.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/cloud_content_file_store.h"
#include "content/files/content_file_settings.h"
#include "content/library/content_question_data.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/sql/sql_query.h"
#include "forms/admin/transpose_option_select.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/frm_mic_setup.h"
#include "notation/transpose/transpose_stored_options.h"
#include "topics/drill/drill.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

namespace {

constexpr int StudentNum = 4712;
constexpr int SecondLevelNum = 197002;
// Stands for a rule set that the database lacks, for part writing and counterpoint alike.
constexpr int UnknownRulesetNum = 4242;

// A session whose database reports the version a test asks for.
class TVersionedSession : public TAppSession
{
public:
    // Replaces what TAppSession reports, so a test can pass for an older database without changing
    // the real one.
    int dbVersion() const override { return version; }

    // missingRuleset() sets 740 and 739 here to stand on either side of the limit for counterpoint
    // rule sets; init() returns it to 800 before each test.
    int version = 800;
};

// Gives the practice runner's texts another language.
class TGermanTexts : public QTranslator
{
public:
    // Translates a single text of a single context. A null string for the rest tells Qt that there
    // is no translation, so those texts keep their source wording.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "TPractiseRunner") == 0 && qstrcmp(sourceText, "Questions: %1") == 0)
            return QStringLiteral("Fragen: %1");
        return QString();
    }
    // A QTranslator with nothing loaded reports itself as empty, and Qt announces no language
    // change for an empty one; the override makes this one count.
    bool isEmpty() const override { return false; }
};

int countOf(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql) || !query.next())
        return -1;
    return query.valueIntAt(0);
}

bool run(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    return query.exec(result, sql);
}

// The selected form of the interval that offerTranspositions() puts into the level, as the drill
// is expected to hold it. The stored option there names type, direction and interval; the
// selection carries a clef besides.
Transpose::SelectedOption minorThirdUp()
{
    Transpose::SelectedOption option;
    option.type = Transpose::Type::Interval;
    option.direction = Transpose::Direction::Up;
    option.interval = TIntervalNameNS::intMin3;
    option.clef = TClefTypeNS::ctPercussion;
    return option;
}

} // namespace

// Windows that come up during a start are answered by TScriptedAnswers, either from its queue or
// by a handler that a test installs to look at the dialog while it is open. The runner works with
// pointers to mSession and mWindow, so it is local to its test and goes before them.
class TstPractiseRunnerStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void closedChooserEndsPractice();
    void chooserStartRunsChosenLevel();
    void chooserGoesWithRunner();
    void givenLevelStarts_data();
    void givenLevelStarts();
    void missingRuleset_data();
    void missingRuleset();
    void transpositionChoice_data();
    void transpositionChoice();
    void rejectedTranspositionEndsPreview();
    void fetchContentWithoutMissingFiles();
    void fetchContentOfMissingFile_data();
    void fetchContentOfMissingFile();
    void microphoneSetup_data();
    void microphoneSetup();
    void languageChangeRetranslatesToolBar();

private:
    std::unique_ptr<TPractiseRunner> makeRunner(bool preview, bool showTranspose, TActivityToolBar *toolBar = nullptr);
    // The library questions of the level with the stored transpositions: the original and a
    // minor third up.
    void offerTranspositions();
    int writtenRows() const;

    TRunnerTopicFixture mFixture;
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TScriptedMediaPeer mPeer;
    TCloudTransportSettings mTransport;
    TVersionedSession mSession;
    QWidget mWindow;
    TSyllabusPtr mSyllabus;
    QSharedPointer<TSyllabusTopic> mTopicLevels;
    // Shared with the session's syllabus: what a test changes in this record, the runner sees.
    // cleanup() restores its share and options from mSavedShare and mSavedOptions.
    QSharedPointer<TLevel> mLevel;
    QSharedPointer<TLevel> mSecondLevel;
    int mSavedShare = 0;
    TLevelCourseEntryOptions mSavedOptions;
};

// Prepares the database, the media server and the session once. The second level's row has to be
// inserted before its record is read, and mLevel has to be read before its share and options can
// be saved.
void TstPractiseRunnerStart::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("media"), mTransport, &error),
             qPrintable(error));
    QVERIFY2(mPeer.start(mAuthority.serverCertificateFile(), mAuthority.serverKeyFile(), &error), qPrintable(error));
    const QSqlDatabase db = mFixture.database();
    // The share of 0 makes this level ask generated questions alone, so its first question opens a
    // form that formsCreated counts.
    QVERIFY(run(db, QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, "
                                   "LEVEL_NAME, LEVEL_DESC, USE_CONTENT_PERCENTAGE) VALUES (%1, %2, %3, 2, "
                                   "'Generated questions', 'Generated questions only.', 0)")
                        .arg(SecondLevelNum)
                        .arg(TRunnerTopicFixture::SyllabusNum)
                        .arg(RunnerTestTopicNum)));
    mSession.setDatabase(db);
    TTaskResult result;
    mLevel = QSharedPointer<TLevel>::create();
    QVERIFY2(mLevel->readDB(result, db, TRunnerTopicFixture::LevelNum, false), qPrintable(result.fullMessage()));
    mSecondLevel = QSharedPointer<TLevel>::create();
    QVERIFY2(mSecondLevel->readDB(result, db, SecondLevelNum, false), qPrintable(result.fullMessage()));
    // Taken straight after reading, before a test can change the record; cleanup() goes back to
    // these values.
    mSavedShare = mLevel->useContentPercentage;
    mSavedOptions = mLevel->options;

    mSyllabus = TSyllabusPtr::create();
    mSyllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    mSyllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mTopicLevels = QSharedPointer<TSyllabusTopic>::create();
    mTopicLevels->syllabusNum = mSyllabus->syllabusNum;
    mTopicLevels->topicNum = RunnerTestTopicNum;
    // The order decides the index: mLevel is 0 and mSecondLevel is 1. givenLevelStarts() depends
    // on it, both for a level it names and for the fallback to the first one.
    mTopicLevels->levels = {mLevel, mSecondLevel};
    mSyllabus->topics.append(mTopicLevels);
    mSession.syllabi()->append(mSyllabus);
}

// Both rule set numbers set here exist in the test database, as givenLevelStarts() shows by
// finding rules for them. missingRuleset() replaces one of them in each row, so they are set anew
// before each test.
void TstPractiseRunnerStart::init()
{
    TScriptedAnswers::startQueue();
    mSession.currentUser()->userNum = StudentNum;
    mSession.version = 800;
    mSyllabus->drillOptions.parwriRulesetNum = 1;
    mSyllabus->drillOptions.coupoiRulesetNum = 1000;
    const QSqlDatabase db = mFixture.database();
    // writtenRows() adds up this table and the two below, and its callers expect 0, so they have
    // to start empty.
    QVERIFY(run(db, QStringLiteral("DELETE FROM G_STATS")));
    QVERIFY(run(db, QStringLiteral("DELETE FROM G_STATS_QUESTION")));
    QVERIFY(run(db, QStringLiteral("DELETE FROM G_PROGRESS")));
}

// Queue problems are not looked at here; a test that queues answers checks queueProblems() itself.
// The level's share and options go back because offerTranspositions() changes the shared record.
// The posted deletions run last, so that a dialog of this test is not found under mWindow by the
// next one.
void TstPractiseRunnerStart::cleanup()
{
    TScriptedAnswers::clear();
    runnerTestTopic().reset();
    mLevel->useContentPercentage = mSavedShare;
    mLevel->options = mSavedOptions;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstPractiseRunnerStart::cleanupTestCase()
{
    mFixture.library().clear();
}

// preview and showTranspose go to the constructor last, after the toolbar. With a null toolbar the
// runner still emits showActivityToolBar, which several tests watch as the sign that a level is
// running.
std::unique_ptr<TPractiseRunner> TstPractiseRunnerStart::makeRunner(bool preview, bool showTranspose,
                                                                    TActivityToolBar *toolBar)
{
    return std::make_unique<TPractiseRunner>(&mSession, &mWindow, &mWindow, nullptr, toolBar, preview, showTranspose);
}

// Offers two choices, the original as row 0 and a minor third up as row 1; transpositionChoice()
// uses these numbers. It has to be called before startPractice(), which hands the level's offers
// to the drill.
void TstPractiseRunnerStart::offerTranspositions()
{
    Transpose::Options interval;
    interval.type = Transpose::Type::Interval;
    interval.direction = Transpose::Direction::Up;
    interval.interval = TIntervalNameNS::intMin3;
    mLevel->options.transposeOriginal = true;
    mLevel->options.transposeList = {interval};
    // Every question of the level comes from the library.
    mLevel->useContentPercentage = 100;
}

int TstPractiseRunnerStart::writtenRows() const
{
    const QSqlDatabase db = mFixture.database();
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_STATS")) +
        countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_STATS_QUESTION")) +
        countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_PROGRESS"));
}

// Without a level the chooser shows; closing it ends practice, asks no question and writes
// nothing, and the chooser goes.
void TstPractiseRunnerStart::closedChooserEndsPractice()
{
    std::unique_ptr<TPractiseRunner> runner = makeRunner(false, false);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    // The -1 asks for the chooser. startPractice() returns true although no level is running yet.
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, -1));
    // QPointer turns null when the chooser is deleted, and the check after the posted deletions
    // relies on that.
    QPointer<TfrmLevelSyllabusChoose> chooser = qobject_cast<TfrmLevelSyllabusChoose *>(runner->levelChooserForm());
    QVERIFY(chooser);
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->drill(), runner->currentDrill());
    QCOMPARE(finished.count(), 0);

    // finished reads 1 right after reject(), with no event loop in between, so the runner reacts
    // directly. It lets go of the chooser at once, while the object itself may live until its
    // posted deletion runs.
    chooser->reject();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!runner->levelChooserForm());
    QCOMPARE(runnerTestTopic().formsCreated, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!chooser);
    QCOMPARE(writtenRows(), 0);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

// Start in the chooser runs the chosen level: the first question is shown.
void TstPractiseRunnerStart::chooserStartRunsChosenLevel()
{
    std::unique_ptr<TPractiseRunner> runner = makeRunner(false, false);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    QSignalSpy toolBarShown(runner.get(), &TPractiseRunner::showActivityToolBar);
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, -1));
    auto *chooser = qobject_cast<TfrmLevelSyllabusChoose *>(runner->levelChooserForm());
    QVERIFY(chooser);
    // Calls the slot of the Start button directly. The runner lets go of the chooser during this
    // call, so the pointer is not used after it.
    chooser->on_btnStart_clicked();
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(finished.count(), 0);
    QVERIFY(!runner->levelChooserForm());
    QCOMPARE(toolBarShown.count(), 1);
    QVERIFY(runner->currentDrill()->currentLevel());
    // The rule sets have to be loaded on this way in too, not just for a level given to
    // startPractice().
    QVERIFY(!runner->currentDrill()->partWritingRules.isEmpty());
    QVERIFY(!runner->currentDrill()->counterpointRules.isEmpty());
}

// A runner that ends while its chooser is open takes the chooser with it.
void TstPractiseRunnerStart::chooserGoesWithRunner()
{
    std::unique_ptr<TPractiseRunner> runner = makeRunner(false, false);
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, -1));
    QPointer<QObject> chooser = runner->levelChooserForm();
    QVERIFY(chooser);
    runner.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!chooser);
}

void TstPractiseRunnerStart::givenLevelStarts_data()
{
    QTest::addColumn<int>("levelDefNum");
    QTest::addColumn<int>("levelIndex");

    // Unlike -1, a 0 starts at index 0 without the chooser. 999999 is no level of the syllabus and
    // falls back to index 0 as well, instead of ending practice.
    QTest::newRow("level 0 starts at the first level") << 0 << 0;
    QTest::newRow("a level the syllabus lacks starts at the first level") << 999999 << 0;
    QTest::newRow("a level of the syllabus") << SecondLevelNum << 1;
}

// A given level starts without the chooser, with the rule sets of the drill options, and
// asks its first question.
void TstPractiseRunnerStart::givenLevelStarts()
{
    QFETCH(int, levelDefNum);
    QFETCH(int, levelIndex);

    std::unique_ptr<TPractiseRunner> runner = makeRunner(false, false);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    QSignalSpy toolBarShown(runner.get(), &TPractiseRunner::showActivityToolBar);
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, levelDefNum));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QVERIFY(!runner->levelChooserForm());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(toolBarShown.count(), 1);
    TDrill *drill = runner->currentDrill();
    QCOMPARE(drill->currentLevelIndex(), levelIndex);
    QVERIFY(!drill->partWritingRules.isEmpty());
    QVERIFY(!drill->counterpointRules.isEmpty());
    // The level records offer no transposition of their own; offerTranspositions() adds them in
    // the tests that need some.
    QVERIFY(drill->transpositions.isEmpty());
}

void TstPractiseRunnerStart::missingRuleset_data()
{
    QTest::addColumn<int>("partWritingNum");
    QTest::addColumn<int>("counterpointNum");
    QTest::addColumn<int>("dbVersion");
    QTest::addColumn<QString>("error");

    QTest::newRow("part writing") << UnknownRulesetNum << 1000 << 800
                                  << QStringLiteral("Unknown part writing ruleset %1").arg(UnknownRulesetNum);
    // 740 is the first version that must have counterpoint rule sets: the same unknown number ends
    // practice at 740 and is let pass at 739. The part writing number is a known one in both rows,
    // so the error can have just one source.
    QTest::newRow("counterpoint") << 1 << UnknownRulesetNum << 740
                                  << QStringLiteral("Unknown counterpoint ruleset %1").arg(UnknownRulesetNum);
    QTest::newRow("counterpoint on a database before counterpoint") << 1 << UnknownRulesetNum << 739 << QString();
}

// A rule set that the drill options name and the database lacks ends practice with a box;
// a database older than the counterpoint rule sets may lack them. The level's questions are
// all the topic's own, so that its form counts them.
void TstPractiseRunnerStart::missingRuleset()
{
    QFETCH(int, partWritingNum);
    QFETCH(int, counterpointNum);
    QFETCH(int, dbVersion);
    QFETCH(QString, error);

    mSession.version = dbVersion;
    mSyllabus->drillOptions.parwriRulesetNum = partWritingNum;
    mSyllabus->drillOptions.coupoiRulesetNum = counterpointNum;
    if (!error.isEmpty())
        TScriptedAnswers::enqueue({QStringLiteral("error"), 0, QStringLiteral("Getting rulesets."), {}});
    std::unique_ptr<TPractiseRunner> runner = makeRunner(false, false);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    // startPractice() returns true in the failing rows as well; that practice ended shows in
    // finished.
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, SecondLevelNum));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(finished.count(), error.isEmpty() ? 0 : 1);
    QCOMPARE(runnerTestTopic().formsCreated, error.isEmpty() ? 1 : 0);
    if (!error.isEmpty()) {
        // The queued entry leaves the text open, and the message may stand in the box's text or in
        // its detail, so both are searched. constFirst() needs a box to be there, which the queue
        // check above has made sure of.
        const TScriptedAnswers::TAsked box = TScriptedAnswers::asked().constFirst();
        QVERIFY2(box.text.contains(error) || box.detail.contains(error), qPrintable(box.text + box.detail));
    }
    QCOMPARE(writtenRows(), 0);
}

void TstPractiseRunnerStart::transpositionChoice_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("showTranspose");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("chosenRow");
    QTest::addColumn<int>("narrowedTo");
    QTest::addColumn<int>("shownRow");

    // The last three rows run in this order: the choice of each is remembered for the
    // next. chosenRow -1 leaves the dialog's current row as shown: the last choice, else the
    // first row. narrowedTo is the row the drill is narrowed to (-1: not narrowed), shownRow
    // the row current when the dialog opened (-2: not asked).
    QTest::newRow("practice") << false << false << false << -1 << -1 << -2;
    QTest::newRow("preview without the choice") << true << false << false << -1 << -1 << -2;
    QTest::newRow("preview, nothing chosen") << true << true << true << -1 << 0 << 0;
    QTest::newRow("preview, a transposition chosen") << true << true << true << 1 << 1 << 0;
    // Depends on the row before it: with the choice of row 1 remembered, the dialog opens on row
    // 1, and accepting it untouched narrows the drill to the minor third.
    QTest::newRow("preview, the last choice shown again") << true << true << true << -1 << 1 << 1;
}

// The drill gets every transposition the level offers, or in a preview with the choice the
// one the teacher picks.
void TstPractiseRunnerStart::transpositionChoice()
{
    QFETCH(bool, preview);
    QFETCH(bool, showTranspose);
    QFETCH(bool, asked);
    QFETCH(int, chosenRow);
    QFETCH(int, narrowedTo);
    QFETCH(int, shownRow);

    offerTranspositions();
    int dialogs = 0;
    // -2 cannot come from the table, whose currentRow() is -1 when no cell is current, so it stays
    // as the sign that the dialog was not asked.
    int currentRow = -2;
    // The handler runs while the dialog is open, so it can read and change the table before
    // accepting. With std::nullopt it gives no answer of its own to other windows. It holds
    // references to this function's locals and must not be asked after the function has returned.
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &ask) -> std::optional<int> {
        if (ask.kind != QStringLiteral("TransposeOptionSelect"))
            return std::nullopt;
        ++dialogs;
        auto *list = mWindow.findChild<TransposeOptionSelect *>()->findChild<QTableWidget *>();
        // Read before setCurrentCell(), or it would show the test's choice and not the row the
        // dialog opened on.
        currentRow = list->currentRow();
        if (chosenRow >= 0)
            list->setCurrentCell(chosenRow, 0);
        return QDialog::Accepted;
    });
    std::unique_ptr<TPractiseRunner> runner = makeRunner(preview, showTranspose);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, TRunnerTopicFixture::LevelNum));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(dialogs, asked ? 1 : 0);

    Transpose::SelectedOption original;
    original.type = Transpose::Type::Original;
    original.clef = TClefTypeNS::ctPercussion;
    const QList<Transpose::SelectedOption> offered{original, minorThirdUp()};
    // Row numbers in the dialog and positions in offered agree: narrowedTo -1 expects both
    // entries, 0 the original alone, 1 the minor third alone.
    const QList<Transpose::SelectedOption> expected = narrowedTo >= 0 ? QList{offered.at(narrowedTo)} : offered;
    QCOMPARE(runner->currentDrill()->transpositions, expected);
    QCOMPARE(currentRow, shownRow);
    if (narrowedTo >= 0)
        QCOMPARE(TPractiseRunner::lastTransposition(), offered.at(narrowedTo));
}

// A preview whose transposition choice is cancelled ends before any question, writes
// nothing and keeps the last choice.
void TstPractiseRunnerStart::rejectedTranspositionEndsPreview()
{
    offerTranspositions();
    // Taken before the attempt and compared after it, so the test does not depend on which choice
    // an earlier test left behind.
    const Transpose::SelectedOption before = TPractiseRunner::lastTransposition();
    TScriptedAnswers::enqueue({QStringLiteral("TransposeOptionSelect"), QDialog::Rejected, {}, {}});
    std::unique_ptr<TPractiseRunner> runner = makeRunner(true, true);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    // Here startPractice() returns false, unlike the starts that fail over a rule set or a content
    // file, and taskFinished comes once all the same.
    QVERIFY(!runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, TRunnerTopicFixture::LevelNum));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runnerTestTopic().formsCreated, 0);
    QVERIFY(runner->currentDrill()->transpositions.isEmpty());
    QCOMPARE(TPractiseRunner::lastTransposition(), before);
    QCOMPARE(writtenRows(), 0);
}

// Library questions already in memory need nothing fetched: no progress window, no error.
void TstPractiseRunnerStart::fetchContentWithoutMissingFiles()
{
    std::unique_ptr<TPractiseRunner> runner = makeRunner(false, false);
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, TRunnerTopicFixture::LevelNum));
    TTopicLevel *level = runner->currentDrill()->currentLevel();
    QCOMPARE(level->contentQuestions, TRunnerTopicFixture::libraryQuestions());
    // An error left over from before would make a successful fetch look failed, so fetchContent()
    // has to begin with a fresh result; isOk() afterwards proves it.
    runner->taskResult.setError(QStringLiteral("an earlier failure"), TErrorTypeNS::etGeneralError);
    QVERIFY(runner->fetchContent(level));
    QVERIFY2(runner->taskResult.isOk(), qPrintable(runner->taskResult.fullMessage()));
    for (const int questionNum : TRunnerTopicFixture::libraryQuestions())
        QVERIFY(TContentQuestionData::instance()->findQuestion(questionNum));
    QVERIFY(runner->fetchContent(nullptr));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

void TstPractiseRunnerStart::fetchContentOfMissingFile_data()
{
    QTest::addColumn<bool>("fromMediaServer");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("box");

    QTest::newRow("fetched from the media server") << true << 200 << true << false;
    QTest::newRow("the media server fails") << true << 503 << false << true;
    // The local store finds no bytes and says nothing more: practice ends without a box.
    QTest::newRow("not in the local database") << false << 0 << false << false;
}

// A library question of the level needs a content file whose bytes the program does not
// have yet: the store of the session fetches them before the level starts, and a failed
// fetch ends practice before any question.
void TstPractiseRunnerStart::fetchContentOfMissingFile()
{
    QFETCH(bool, fromMediaServer);
    QFETCH(int, status);
    QFETCH(bool, starts);
    QFETCH(bool, box);

    // The file is added without its bytes being readable by the program. The test keeps them for
    // the server's reply and for the comparison at the end.
    const QByteArray bytes = TLibraryFixture::pngImage(8, 8);
    const int extractNum = mFixture.library().addFile(cmtImage, bytes, QStringLiteral("missing.png"), false);
    const QUuid uuid = TContentFileData::instance()->findExtract(extractNum)->contentFile()->uuid;
    const TContentQuestionPtr question =
        TContentQuestionData::instance()->findQuestion(TRunnerTopicFixture::FirstQuestionNum);
    QVERIFY(question);
    const TQuestionChoicePtr choice = question->choices.constFirst();
    // Hangs the new extract on the question's first choice, so the level needs the file before it
    // can start. The question object is shared through TContentQuestionData, so unlink takes the
    // extract off again, even after an early return from a failed check.
    auto link = TQuestionExtractPtr::create();
    link->questionNum = question->questionNum;
    link->choiceNum = choice->choiceNum;
    link->extractUsage = TQuestionExtract::TExtractUsage(question->choiceExtractType);
    link->extractNum = extractNum;
    choice->extracts.insert(link->extractUsage, link);
    const auto unlink = qScopeGuard([&] { choice->extracts.remove(link->extractUsage); });

    const QByteArray itemPath = "/media/" + uuid.toString(QUuid::WithBraces).toLatin1();
    const TContentFileSettings savedSettings = TContentFileSettings::current();
    TContentFileStore *localStore = TContentFileStore::global();
    QPointer<TCloudContentFileStore> cloudStore;
    if (fromMediaServer) {
        mPeer.script(itemPath, {status, bytes});
        // Each status has its own cache folder, cache-200 and cache-503, so a file cached by one
        // row cannot serve another.
        TContentFileSettings::current().cacheDir = mFolder.filePath(QStringLiteral("cache-%1").arg(status));
        // The %1 at the end is the place for the item's name; with the peer's /media/ address in
        // front, the request arrives at the scripted itemPath.
        TContentFileSettings::current().mediaServerUrls = {mPeer.url("/media/").toString() + QStringLiteral("%1")};
        cloudStore = new TCloudContentFileStore(QSqlDatabase(), true, 30000);
        TContentFileStore::setGlobal(cloudStore);
        // The fixture's local store comes back afterwards and must not go with the swap.
        QCoreApplication::removePostedEvents(localStore, QEvent::DeferredDelete);
    }
    // Declared before the runner, so it runs after the runner is destroyed: store and settings
    // stay in place for as long as the runner can use them.
    const auto restore = qScopeGuard([&] {
        if (fromMediaServer) {
            TContentFileStore::setGlobal(localStore);
            TContentFileSettings::current() = savedSettings;
        }
    });

    if (box)
        TScriptedAnswers::enqueue({QStringLiteral("error"), 0, {}, {}});
    std::unique_ptr<TPractiseRunner> runner = makeRunner(false, false);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    QSignalSpy toolBarShown(runner.get(), &TPractiseRunner::showActivityToolBar);
    std::unique_ptr<QSignalSpy> progress;
    // What the shared progress window says while the bytes come in.
    QStringList shownMessages;
    if (cloudStore) {
        // The spy has to be connected before the start, since the transfer is over by the time
        // startPractice() returns.
        progress = std::make_unique<QSignalSpy>(cloudStore.data(), &TContentFileStore::transferProgress);
        // Notes at each progress step what the shared progress window says. A hidden or absent
        // window adds an empty entry, which would fail the later comparison if it were the last.
        connect(cloudStore.data(), &TContentFileStore::transferProgress, this, [&shownMessages] {
            const TProgressForm *form = TLongRunningTask::sharedForm();
            shownMessages.append(form && form->isVisible() ? form->progressMessage() : QString());
        });
    }
    // Returns true even where the fetch fails; the end shows in finished and in the toolbar signal
    // that does not come.
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, TRunnerTopicFixture::LevelNum));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(finished.count(), starts ? 0 : 1);
    // The tool bar shows once the level's first question is asked.
    QCOMPARE(toolBarShown.count(), starts ? 1 : 0);
    if (fromMediaServer)
        QVERIFY(mPeer.requestCount(itemPath) >= 1);
    if (starts) {
        // The bytes are at hand now: reading them asks the media server no more.
        const int requests = mPeer.requestCount(itemPath);
        QByteArray data;
        TTaskResult result;
        // Just the row with status 200 gets here, so cloudStore is set. The request count was
        // taken before this read, and finding it unchanged shows that the bytes came from what the
        // store already had.
        QVERIFY2(cloudStore->getBlob(uuid, data, result), qPrintable(result.fullMessage()));
        QCOMPARE(data, bytes);
        QCOMPARE(mPeer.requestCount(itemPath), requests);
        QVERIFY(!progress->isEmpty());
        QCOMPARE(progress->last().at(0).toInt(), 100);
        QCOMPARE(shownMessages.constLast(), QStringLiteral("Fetching media"));
    }
    if (box) {
        const TScriptedAnswers::TAsked error = TScriptedAnswers::asked().constFirst();
        QCOMPARE(error.title, QStringLiteral("Error fetching content for level %1.")
                                  .arg(runner->currentDrill()->currentLevel()->levelName));
    }
    QCOMPARE(writtenRows(), 0);
}

void TstPractiseRunnerStart::microphoneSetup_data()
{
    QTest::addColumn<bool>("singing");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<bool>("shown");

    // With all else equal, applications 1 and 3 set the microphone up and 2 does not. An entry for
    // the device or a topic without singing suppresses the dialog as well.
    QTest::newRow("singing, no entry, application 1") << true << 1 << false << true;
    QTest::newRow("singing, no entry, application 3") << true << 3 << false << true;
    QTest::newRow("singing, no entry, application 2") << true << 2 << false << false;
    QTest::newRow("singing with an entry for the device") << true << 1 << true << false;
    QTest::newRow("not singing") << false << 1 << false << false;
}

// A singing topic without microphone settings for the configured input device has the
// microphone set up first, with the user's vocal range, in the applications that record;
// the level starts afterwards either way.
void TstPractiseRunnerStart::microphoneSetup()
{
    QFETCH(bool, singing);
    QFETCH(int, appNum);
    QFETCH(bool, entry);
    QFETCH(bool, shown);

    // A full copy, because initApplication() and the lines below change the shared settings in
    // place; setInstance(saved) puts them back before the checks.
    const TProgramSettings saved = *TProgramSettings::instance();
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(appNum, QString());
    settings->mMicInputDevice = QStringLiteral("Test microphone");
    settings->mMicrophoneVolumes.clear();
    // An entry for another device is there in each row, so the dialog must depend on the
    // configured device and not on whether the map is empty.
    settings->mMicrophoneVolumes.insert(QStringLiteral("Another microphone"), 40);
    if (entry)
        settings->mMicrophoneVolumes.insert(settings->mMicInputDevice, 60);
    // A voice other than the default one, so that the range handed over is the user's.
    const int savedVoice = mSession.currentUser()->voiceType;
    mSession.currentUser()->voiceType = 0;
    const auto restoreVoice = qScopeGuard([&] { mSession.currentUser()->voiceType = savedVoice; });
    const TPitchRange vocalRange = mSession.currentUser()->vocalRange();

    int dialogs = 0;
    bool rangeHanded = false;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &ask) -> std::optional<int> {
        if (ask.kind != QStringLiteral("TfrmMicSetup"))
            return std::nullopt;
        ++dialogs;
        const auto *dialog = mWindow.findChild<TfrmMicSetup *>();
        // The dialog is inspected here because it is deleted before the test is over; the result
        // is kept in rangeHanded for the check below.
        rangeHanded = dialog && dialog->vocalRange() == vocalRange;
        return QDialog::Accepted;
    });
    std::unique_ptr<TPractiseRunner> runner = makeRunner(false, false);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    QSignalSpy toolBarShown(runner.get(), &TPractiseRunner::showActivityToolBar);
    // Starting with the chooser leaves a gap between the creation of the drill and the start of
    // the level, in which the topic's singing flag can be set.
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, -1));
    TTopic *topic = runner->currentDrill()->topic;
    const bool wasSinging = topic->singing;
    topic->singing = singing;
    auto *chooser = qobject_cast<TfrmLevelSyllabusChoose *>(runner->levelChooserForm());
    QVERIFY(chooser);
    chooser->on_btnStart_clicked();
    // Restored before the checks, since a failing QCOMPARE returns from the function and would
    // leave the changed flag and settings behind.
    topic->singing = wasSinging;
    TProgramSettings::setInstance(saved);

    QCOMPARE(dialogs, shown ? 1 : 0);
    if (shown)
        QVERIFY(rangeHanded);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!mWindow.findChild<TfrmMicSetup *>());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(toolBarShown.count(), 1);
}

// After a change of language the toolbar shows the runner's texts in the new language.
void TstPractiseRunnerStart::languageChangeRetranslatesToolBar()
{
    // Declared before the runner, which is given a pointer to it, so the toolbar outlives the
    // runner.
    TActivityToolBar toolBar;
    std::unique_ptr<TPractiseRunner> runner = makeRunner(false, false, &toolBar);
    QVERIFY(runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, TRunnerTopicFixture::LevelNum));
    const auto shows = [&toolBar](const QString &prefix) {
        const QList<QLabel *> labels = toolBar.findChildren<QLabel *>();
        return std::any_of(labels.cbegin(), labels.cend(),
                           [&prefix](const QLabel *label) { return label->text().startsWith(prefix); });
    };
    QVERIFY(shows(QStringLiteral("Questions: ")));

    TGermanTexts german;
    // languageChanged() must run between installing and removing, while the German text can be
    // found. The toolbar keeps the text it was given then, so the checks can follow the removal,
    // and a failing one leaves no translator installed.
    QCoreApplication::installTranslator(&german);
    runner->languageChanged();
    QCoreApplication::removeTranslator(&german);
    QVERIFY(shows(QStringLiteral("Fragen: ")));
    QVERIFY(!shows(QStringLiteral("Questions: ")));
    // The language changes that the translators posted reach every window now, not in the
    // middle of a later function.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Runs the private slots of the class in the order of their declaration, which
// transpositionChoice() does not depend on beyond its own rows.
QTEST_MAIN(TstPractiseRunnerStart)
#include "tst_practise_runner_start.moc"
