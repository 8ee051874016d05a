/*
 * Tests the chooser of a topic's levels: which levels it lists, which row it preselects, what its
 * buttons do and with which number it finishes. For each test init builds a session with a
 * syllabus of four levels, a lesson runner that records its calls and a drill on the runner test
 * topic; openChooser then ties them together. What a test varies in class, progress, topic or
 * syllabus is set before the chooser is opened. Expected message boxes are queued in
 * TScriptedAnswers before the action that shows them. cleanup takes the objects apart again and
 * fails the test if that queue reports problems.
 */
#include "../fake_lesson_runner.h"
#include "../../support/runner_topic/runner_topic_fixture.h"

#include "application/session/app_session.h"
#include "content/topics/class.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/async_task.h"
#include "core/program_version.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_topic_access.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int TopicNum = RunnerTestTopicNum;
constexpr int Syllabus = TRunnerTopicFixture::SyllabusNum;
// Levels of the topic in the syllabus besides the fixture's own: the second is on file
// without enough content, the others are not on file.
constexpr int SecondLevel = 197902;
constexpr int TestOnlyLevel = 197903;
constexpr int FourthLevel = 197904;
// cleanup deletes progress rows by this number, so it must be the number of the drill's user.
constexpr int StudentNum = 4711;
// Becomes part of the help address that help() expects.
const QString HelpApp = QStringLiteral("Sample");

// A session with the syllabus list, database and topic manager of the test.
class TChooserSession : public TAppSession
{
public:
    TChooserSession()
        : TAppSession(false)
    {
    }

    // The three overrides hand out the public members below, so a test changes what the chooser
    // sees by changing those members.
    QSharedPointer<TSyllabusList> syllabi() const override { return list; }
    QSqlDatabase database() const override { return db; }
    QSharedPointer<TTopicManager> topicManager() const override { return manager; }

    QSharedPointer<TSyllabusList> list = QSharedPointer<TSyllabusList>::create();
    // Not a usable connection until init assigns the fixture's.
    QSqlDatabase db;
    QSharedPointer<TTopicManager> manager = QSharedPointer<TTopicManager>::create();
};

// The topic access of the program, except that the topic levels it reads leave out the
// levels named in lost, as when a level was deleted after the chooser listed it.
class TLosingTopicAccess : public TDrillTopicAccess
{
public:
    // Keeps a borrowed pointer; the inner access must outlive this object. Apart from
    // readTopicLevels, the calls are passed straight on.
    explicit TLosingTopicAccess(TDrillTopicAccess *inner)
        : inner(inner)
    {
    }

    TopicFacts topicFacts(const TTopic &topic) const override { return inner->topicFacts(topic); }
    ClassFacts classFacts(const TClass &cls, int topicNum) const override { return inner->classFacts(cls, topicNum); }
    LevelQuestions levelQuestions(const TTopicLevel &level) const override { return inner->levelQuestions(level); }
    void setLevelSequence(TTopicLevel &level, const QList<int> &sequence) const override
    {
        inner->setLevelSequence(level, sequence);
    }
    QString levelProblem(const TTopicLevel &level) const override { return inner->levelProblem(level); }
    QString levelName(const TTopicLevel &level) const override { return inner->levelName(level); }
    QString levelRecordDescription(const TLevel &level) const override { return inner->levelRecordDescription(level); }
    bool saveLevel(TTaskResult &result, const QSqlDatabase &database, TDrill &drill,
                   TTopicLevel &level) const override
    {
        return inner->saveLevel(result, database, drill, level);
    }
    bool readTopicLevels(TTaskResult &result, const QSqlDatabase &database, TDrill &drill,
                         QList<TTopicLevel *> &out) const override
    {
        if (!inner->readTopicLevels(result, database, drill, out))
            return false;
        // Runs from the back, so that taking an entry out does not shift those still to be
        // visited. With the levels 197901-style order of two entries and the second one lost,
        // index 1 is removed and index 0 is then still right.
        for (qsizetype i = out.size() - 1; i >= 0; --i) {
            // takeAt removes the pointer from the list before the level is deleted, so the caller
            // never receives a dangling entry.
            if (lost.contains(inner->levelQuestions(*out.at(i)).levelNum))
                inner->deleteLevel(out.takeAt(i));
        }
        return true;
    }
    TTopicLevel *createQuestionListLevel(TDrill &drill, const QList<int> &questionNums,
                                         QObject *parent) const override
    {
        return inner->createQuestionListLevel(drill, questionNums, parent);
    }
    TTopicLevel *customLevel(TDrill &drill) const override { return inner->customLevel(drill); }
    void deleteLevel(TTopicLevel *level) const override { inner->deleteLevel(level); }
    int loadSyllabusLevels(TDrill &drill, const TSyllabus &syllabus) const override
    {
        return inner->loadSyllabusLevels(drill, syllabus);
    }
    void setSyllabus(TDrill &drill, const TSyllabus &syllabus) const override { inner->setSyllabus(drill, syllabus); }

    TDrillTopicAccess *inner;
    // Level numbers to leave out; 0 stands for none in the test data.
    QList<int> lost;
};

// Keeps the drill's order, so a comparison checks the sequence of the levels as well as their
// presence.
QList<int> listedNums(const TDrill &drill)
{
    QList<int> nums;
    for (const QSharedPointer<TLevel> &level : drill.levels)
        nums.append(level->levelNum);
    return nums;
}

} // namespace

class TstFrmLevelSyllabusChoose : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listsLevels_data();
    void listsLevels();
    void syllabusFallback_data();
    void syllabusFallback();
    void start_data();
    void start();
    void doubleClickStarts();
    void lessons_data();
    void lessons();
    void customLevel_data();
    void customLevel();
    void buttonsFollowTheTopic_data();
    void buttonsFollowTheTopic();
    void languageChangeKeepsTitle();
    void help_data();
    void help();
    void minimumSizesFollowTheScale_data();
    void minimumSizesFollowTheScale();

private:
    // Replaces the chooser held in mChooser; the returned pointer is borrowed and ends with it.
    TfrmLevelSyllabusChoose *openChooser(int syllabusNum);
    QListWidget *list() const { return mChooser->findChild<QListWidget *>(QStringLiteral("levelListBox")); }
    QString memo() const
    {
        return mChooser->findChild<QTextEdit *>(QStringLiteral("memoLevelInfo"))->toPlainText();
    }
    QToolButton *tool(const char *name) const { return mChooser->findChild<QToolButton *>(QLatin1String(name)); }
    // Stores the user's progress and loads it back; call it before openChooser, as the chooser
    // preselects from it.
    void setProgress(int levelDefNum);
    // Leaves only the first levels of the syllabus, so that the topic levels can be read.
    void keepFirstLevels(int count) { mSession->list->first()->topics.first()->levels.resize(count); }

    // What the help viewer stand-in beside the test was sent.
    QByteArray viewerReceived() const;

    TRunnerTopicFixture mFixture;
    QTemporaryDir mViewerDir;
    QString mViewerRecord;
    // Read once and shared by all tests, so init has to restore the fields that a test may have
    // changed.
    QSharedPointer<TLevel> mFileLevel;
    std::unique_ptr<TChooserSession> mSession;
    std::unique_ptr<TFakeLessonRunner> mRunner;
    std::unique_ptr<TDrill> mDrill;
    // Declared last and so destroyed first, because it was given plain pointers to the drill, the
    // runner and the session.
    std::unique_ptr<TfrmLevelSyllabusChoose> mChooser;
};

void TstFrmLevelSyllabusChoose::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    TTaskResult result;
    mFileLevel = mFixture.levelRecord(result);
    QVERIFY2(mFileLevel, qPrintable(result.fullMessage()));
    QSqlDatabase db = mFixture.database();
    QVERIFY(db.transaction());
    TSqlQuery query(db);
    // A record with a note count of 0 makes the second level exist on file yet fail the content
    // check, which start() relies on.
    QVERIFY2(query.exec(result, QStringLiteral("INSERT INTO Z_RUNNER_LEVEL (LEVEL_DEF_NUM, NOTE_COUNT) VALUES (%1, 0)")
                                    .arg(SecondLevel)),
             qPrintable(result.fullMessage()));
    QVERIFY(db.commit());

    // Help requests reach the recording stand-in of the help viewer.
    QVERIFY(mViewerDir.isValid());
    mViewerRecord = mViewerDir.filePath(QStringLiteral("viewer"));
    // Set before a viewer is started, because a child process takes its environment over at its
    // start.
    qputenv("KD_HELP_VIEWER_RECORD", QFile::encodeName(mViewerRecord));
    // Checked here so that a missing viewer shows up at once and not as a timeout in help().
    QVERIFY2(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/assistant")).isExecutable(),
             "the recording viewer is built beside the test");
}

void TstFrmLevelSyllabusChoose::cleanupTestCase()
{
    THelpSystem::destroyInstance();
}

// Gives an empty array while the record does not exist yet, which lets help() poll it until the
// viewer has written.
QByteArray TstFrmLevelSyllabusChoose::viewerReceived() const
{
    QFile file(mViewerRecord + QStringLiteral(".stdin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TstFrmLevelSyllabusChoose::init()
{
    TScriptedAnswers::startQueue();
    // The topic's state is shared between tests; it is reset here and again in cleanup.
    runnerTestTopic().reset();
    mSession = std::make_unique<TChooserSession>();
    mSession->db = mFixture.database();
    TTaskResult result;
    QVERIFY2(mSession->manager->readDB(result, mFixture.database(), 0, false), qPrintable(result.fullMessage()));

    // The syllabus: the level on file first, then one more, a test-only one and a fourth.
    auto syllabus = QSharedPointer<TSyllabus>::create();
    syllabus->syllabusNum = Syllabus;
    auto topicLevels = QSharedPointer<TSyllabusTopic>::create();
    topicLevels->topicNum = TopicNum;
    // Makes a record of the syllabus only; it writes nothing to the database, which is why the
    // third and fourth levels count as not on file.
    auto level = [](int num, int seq, bool testOnly, const QString &name, const QString &description) {
        auto record = QSharedPointer<TLevel>::create();
        record->levelNum = num;
        record->levelSeqNum = seq;
        record->topicNum = TopicNum;
        record->syllabusNum = Syllabus;
        record->testOnly = testOnly;
        record->name.setSource(name, false);
        record->description.setSource(description, false);
        return record;
    };
    // The record is shared, and the "every level test-only" case of start() sets its flag; without
    // this the level would be missing from later lists.
    mFileLevel->levelSeqNum = 1;
    mFileLevel->testOnly = false;
    topicLevels->levels = {
        mFileLevel, level(SecondLevel, 2, false, QStringLiteral("Second"), QStringLiteral("Seconds and thirds")),
        level(TestOnlyLevel, 3, true, QStringLiteral("Test only"), QStringLiteral("For tests")),
        level(FourthLevel, 4, false, QStringLiteral("Tap [[duration=4 plural]]"),
              QStringLiteral("Tap [[duration=4 plural]] and [[duration=2 plural]]"))};
    syllabus->topics.append(topicLevels);
    mSession->list->append(syllabus);

    mRunner = std::make_unique<TFakeLessonRunner>();
    // Created without a parent, so mDrill is its owner.
    mDrill.reset(mSession->manager->createTopicDrill(TopicNum, nullptr));
    QVERIFY(mDrill);
    // A plain pointer into the session's manager: the drill has to be destroyed before the
    // session.
    mDrill->topicManager = mSession->manager.get();
    mDrill->database = mFixture.database();
    mDrill->setUser(TUser::createNew(StudentNum, 0));
}

void TstFrmLevelSyllabusChoose::cleanup()
{
    // Collected before the queue is cleared, but verified at the very end: a failing QVERIFY
    // returns at once and would skip the rest of the teardown.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    // Users go before what they use: the chooser points to the three others, and the drill to the
    // session's topic manager.
    mChooser.reset();
    mDrill.reset();
    mRunner.reset();
    mSession.reset();
    runnerTestTopic().reset();
    QSqlDatabase db = mFixture.database();
    QVERIFY(db.transaction());
    TTaskResult result;
    TSqlQuery query(db);
    // The database serves all tests, so progress left behind would preselect a row in the next
    // one.
    QVERIFY2(query.exec(result, QStringLiteral("DELETE FROM G_PROGRESS WHERE USER_NUM = %1").arg(StudentNum)),
             qPrintable(result.fullMessage()));
    QVERIFY(db.commit());
    // Ends the simulated scale here rather than in the test, so that it is also undone when that
    // test fails halfway.
    setSimulatedDpi(0);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// The new chooser is built before the old one is released, since the assignment comes after the
// construction.
TfrmLevelSyllabusChoose *TstFrmLevelSyllabusChoose::openChooser(int syllabusNum)
{
    mChooser = std::make_unique<TfrmLevelSyllabusChoose>(syllabusNum, mDrill.get(), mRunner.get(), mSession.get(),
                                                         nullptr);
    return mChooser.get();
}

void TstFrmLevelSyllabusChoose::setProgress(int levelDefNum)
{
    QSqlDatabase db = mFixture.database();
    QVERIFY(db.transaction());
    TTaskResult result;
    TSqlQuery query(db);
    QVERIFY2(mDrill->user->progressUpdate(result, query, Syllabus, TopicNum, levelDefNum),
             qPrintable(result.fullMessage()));
    QVERIFY(db.commit());
    // The update went to the database; loading it again puts the committed state into the user
    // object the drill holds.
    QVERIFY2(mDrill->user->progressLoad(result, db), qPrintable(result.fullMessage()));
}

void TstFrmLevelSyllabusChoose::listsLevels_data()
{
    QTest::addColumn<int>("startLevel");
    QTest::addColumn<int>("progressLevel");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<int>("currentRow");

    const int file = TRunnerTopicFixture::LevelNum;
    QTest::newRow("no class start, no progress") << 0 << 0 << QList<int>{file, SecondLevel, FourthLevel} << 0;
    // FourthLevel is third of the listed levels, hence row 2.
    QTest::newRow("progress preselects") << 0 << FourthLevel << QList<int>{file, SecondLevel, FourthLevel} << 2;
    QTest::newRow("class start") << SecondLevel << 0 << QList<int>{SecondLevel, FourthLevel} << 0;
    // The class start removes the file's level, so FourthLevel moves up from row 2 to row 1.
    QTest::newRow("class start and progress") << SecondLevel << FourthLevel << QList<int>{SecondLevel, FourthLevel}
                                              << 1;
    // The level of the progress is cut off by the class start and cannot be selected, so the first
    // row is.
    QTest::newRow("progress below the class start") << SecondLevel << file << QList<int>{SecondLevel, FourthLevel}
                                                    << 0;
    // A start that matches no level cuts nothing off.
    QTest::newRow("class start not in the topic") << 999 << 0 << QList<int>{file, SecondLevel, FourthLevel} << 0;
    // The cut is made at the test-only level's place in the full syllabus: SecondLevel before it
    // goes, the level itself is never listed, and FourthLevel remains.
    QTest::newRow("class start on a test-only level") << TestOnlyLevel << 0 << QList<int>{FourthLevel} << 0;
    QTest::newRow("progress on a test-only level") << 0 << TestOnlyLevel
                                                   << QList<int>{file, SecondLevel, FourthLevel} << 0;
}

void TstFrmLevelSyllabusChoose::listsLevels()
{
    QFETCH(int, startLevel);
    QFETCH(int, progressLevel);
    QFETCH(QList<int>, listed);
    QFETCH(int, currentRow);

    auto cls = QSharedPointer<TClass>::create();
    // A startLevel of 0 means that the class sets no start.
    cls->setMinimumLevel(TopicNum, Syllabus, startLevel);
    mDrill->setClassTopic(cls);
    // Has to be stored before the chooser opens.
    if (progressLevel > 0)
        setProgress(progressLevel);
    openChooser(Syllabus);

    QCOMPARE(mChooser->syllabusNum(), Syllabus);
    QCOMPARE(listedNums(*mDrill), listed);
    QCOMPARE(list()->count(), listed.size());
    for (int i = 0; i < list()->count(); ++i) {
        QCOMPARE(list()->item(i)->text(), mDrill->levels.at(i)->name.text());
        // The rows are for picking one level, so they must not offer a check box.
        QVERIFY(!(list()->item(i)->flags() & Qt::ItemIsUserCheckable));
    }
    QCOMPARE(list()->currentRow(), currentRow);
    QCOMPARE(memo(), mDrill->levelDescription(currentRow));
    QVERIFY(!memo().isEmpty());
    // -1 means that no double click is recorded.
    QCOMPARE(mChooser->doubleClickedRow(), -1);
}

void TstFrmLevelSyllabusChoose::syllabusFallback_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("classSyllabus"); // 0: the drill has no class
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("levels");

    // Without a class the drill's syllabus is the supplied one.
    QTest::newRow("zero takes the class's") << 0 << 0 << Syllabus << 3;
    QTest::newRow("negative takes the class's") << -5 << 0 << Syllabus << 3;
    // A number the list does not hold ends as -1 with an empty list, not with the supplied
    // syllabus.
    QTest::newRow("unknown syllabus") << 12345 << 0 << -1 << 0;
    // A class's own syllabus, here one the list does not hold, rather than the supplied one.
    QTest::newRow("zero takes the class's own") << 0 << 12345 << -1 << 0;
    QTest::newRow("a given syllabus before the class's") << Syllabus << 12345 << Syllabus << 3;
}

void TstFrmLevelSyllabusChoose::syllabusFallback()
{
    QFETCH(int, given);
    QFETCH(int, classSyllabus);
    QFETCH(int, used);
    QFETCH(int, levels);

    // With 0 the drill stays without a class.
    if (classSyllabus > 0) {
        auto cls = QSharedPointer<TClass>::create();
        cls->syllabusNum = classSyllabus;
        mDrill->setClassTopic(cls);
    }
    openChooser(given);
    QCOMPARE(mChooser->syllabusNum(), used);
    QCOMPARE(list()->count(), levels);
    // The remaining checks concern a chooser without a syllabus.
    if (levels > 0)
        return;
    QVERIFY(memo().isEmpty());
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("You must pick a syllabus before you can start practising!")});
    QSignalSpy finished(mChooser.get(), &TKoldarShowForm::finished);
    mChooser->on_btnStart_clicked();
    // The warning leaves the chooser open.
    QCOMPARE(finished.count(), 0);
}

// finishedWith is the number passed to finished: 1 for a started level, 0 for a failed load, and
// -1 here means that the chooser must stay open without the signal.
void TstFrmLevelSyllabusChoose::start_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("keptLevels"); // 0 keeps all
    QTest::addColumn<bool>("allTestOnly");
    QTest::addColumn<int>("lost"); // a level the topic levels read leave out, 0 for none
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("finishedWith");

    const QString contentMessage = QStringLiteral(
        "The level you have chosen has been created, but does not contain enough content.\n\nIt is most likely that "
        "the level hasn't yet had its content added.  It is also possible that customisable content (such as "
        "chords and scales) that has been added to this level, might have been deleted using one of the "
        "editors.\n\n");
    const int file = TRunnerTopicFixture::LevelNum;
    // Two kept levels are the two on file, so reading the topic levels succeeds.
    QTest::newRow("level on file") << 0 << 2 << false << 0 << QString() << QString() << 1;
    QTest::newRow("level without enough content")
        << 1 << 2 << false << 0 << "error" << contentMessage + "Choose how many notes to name." << -1;
    // Every listed level is read, so one missing from the topic's table fails the start.
    QTest::newRow("a listed level not on file")
        << 0 << 0 << false << 0 << "error"
        << "There was a problem loading the level information for this topic.\nYou may be able to use other topics "
           "though."
        << 0;
    // The syllabus still lists the level, but it is absent from the levels read at the start.
    QTest::newRow("chosen level no longer on file")
        << 0 << 2 << false << file << "error"
        << contentMessage + QStringLiteral("Start level number %1 no longer on file.").arg(file) << -1;
    // Losing a level that was not chosen does not prevent the start.
    QTest::newRow("another level no longer on file") << 0 << 2 << false << SecondLevel << QString() << QString() << 1;
    QTest::newRow("no current row") << -1 << 0 << false << 0 << "warning"
                                    << "You must pick a level before you can start practising!" << -1;
    QTest::newRow("every level test-only")
        << 0 << 0 << true << 0 << "warning"
        << "There are no levels defined for this syllabus and topic to practise with!" << -1;
}

void TstFrmLevelSyllabusChoose::start()
{
    QFETCH(int, row);
    QFETCH(int, keptLevels);
    QFETCH(bool, allTestOnly);
    QFETCH(int, lost);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, finishedWith);

    // Remembered before the replacement is installed, both as its inner access and for putting
    // back.
    TDrillTopicAccess *programAccess = TDrillTopicAccess::instance();
    TLosingTopicAccess losing(programAccess);
    losing.lost = {lost};
    // Declared after losing and therefore run before losing is destroyed, so the installed access
    // never points to a dead object, even when a check returns early.
    const auto restore = qScopeGuard([programAccess] { TDrillTopicAccess::install(programAccess); });
    if (lost > 0)
        TDrillTopicAccess::install(&losing);
    // Changes the syllabus records before the chooser reads them, which leaves its list empty.
    if (allTestOnly) {
        for (const QSharedPointer<TLevel> &level : mSession->list->first()->topics.first()->levels)
            level->testOnly = true;
    }
    if (keptLevels > 0)
        keepFirstLevels(keptLevels);
    openChooser(Syllabus);
    QSignalSpy finished(mChooser.get(), &TKoldarShowForm::finished);
    // An empty list has no row to select. Otherwise -1 clears the current row for the "no current
    // row" case.
    if (!allTestOnly)
        list()->setCurrentRow(row);
    if (!box.isEmpty())
        TScriptedAnswers::enqueue({box, QMessageBox::Ok, std::nullopt, text});
    mChooser->on_btnStart_clicked();

    if (finishedWith < 0) {
        QCOMPARE(finished.count(), 0);
        return;
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), finishedWith);
    if (finishedWith == 0) {
        // FourthLevel is listed but has no record, so the details of the message name it.
        QVERIFY(TScriptedAnswers::asked().last().detail.contains(QString::number(FourthLevel)));
        QVERIFY(!mDrill->currentLevel());
        return;
    }
    QVERIFY(mDrill->currentLevel());
    QVERIFY(mDrill->hasLevel(TRunnerTopicFixture::LevelNum));
    // The index refers to the levels actually read, which can be fewer than the rows shown.
    QCOMPARE(mDrill->currentLevel(), mDrill->topicLevels().at(mDrill->currentLevelIndex()));
}

// Calls the list's slots directly, in the order a real double click would need them: the double
// click is recorded first, and the click that follows starts the level.
void TstFrmLevelSyllabusChoose::doubleClickStarts()
{
    openChooser(Syllabus);
    QSignalSpy finished(mChooser.get(), &TKoldarShowForm::finished);
    // A single click on the current row does nothing.
    mChooser->on_levelListBox_clicked(list()->currentIndex());
    // Gives a start that was merely postponed the chance to happen, so the count of 0 means
    // something.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    // Moving the row clears a recorded double click.
    mChooser->on_levelListBox_itemDoubleClicked(list()->currentItem());
    QCOMPARE(mChooser->doubleClickedRow(), 0);
    list()->setCurrentRow(1);
    QCOMPARE(mChooser->doubleClickedRow(), -1);
    // Cut to the one level with content, because a listed level without a record would make the
    // start fail.
    keepFirstLevels(1);
    mChooser->fillLevels(Syllabus);
    QCOMPARE(list()->count(), 1);
    mChooser->on_levelListBox_itemDoubleClicked(list()->currentItem());
    mChooser->on_levelListBox_clicked(list()->currentIndex());
    // Still 0 inside the slots: the start comes from the event loop afterwards, which the next
    // line lets run.
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), 1);
}

void TstFrmLevelSyllabusChoose::lessons_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("loaded") << false;
    QTest::newRow("failed") << true;
}

void TstFrmLevelSyllabusChoose::lessons()
{
    QFETCH(bool, fails);

    // Set before the button is used, as the runner reads it during the call.
    mRunner->fails = fails;
    openChooser(Syllabus);
    mChooser->show();
    if (fails)
        TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, QStringLiteral("Start lesson"),
                                   QStringLiteral("Problem in start lesson.")});
    mChooser->on_btnLessons_clicked();
    // Exactly one call, with the drill's topic and user.
    QCOMPARE(mRunner->calls, (QList<QPair<int, int>>{{TopicNum, StudentNum}}));
    // The chooser hides while lessons run, but stays visible when they could not be loaded.
    QCOMPARE(mChooser->isVisible(), fails);
    if (fails) {
        QCOMPARE(TScriptedAnswers::asked().last().detail.contains(QStringLiteral("does not have any entries")), true);
        return;
    }
    // The chooser comes back when the lessons end.
    Q_EMIT mRunner->taskFinished();
    QVERIFY(mChooser->isVisible());

    // Without a lesson runner any more, nothing is called.
    mRunner.reset();
    mChooser->on_btnLessons_clicked();
    QVERIFY(mChooser->isVisible());
}

void TstFrmLevelSyllabusChoose::customLevel_data()
{
    QTest::addColumn<int>("result"); // -1: the chooser goes while the custom level form is open
    QTest::newRow("closed") << 0;
    QTest::newRow("started") << 1;
    QTest::newRow("chooser destroyed first") << -1;
}

void TstFrmLevelSyllabusChoose::customLevel()
{
    QFETCH(int, result);

    openChooser(Syllabus);
    mChooser->show();
    QSignalSpy finished(mChooser.get(), &TKoldarShowForm::finished);
    mChooser->on_btnCustomLevel_clicked();
    // A QPointer turns null when the form is deleted, which the checks at the end use.
    QPointer<TLevelCustomForm> form = mChooser->customForm();
    QVERIFY(form);
    QVERIFY(!mChooser->isVisible());
    QVERIFY(form->isVisible());
    QVERIFY(mDrill->fixedLevel);
    // The fixed custom level has taken the place of the syllabus levels.
    QCOMPARE(mDrill->topicLevels().size(), 1);

    // Lessons opened from the custom level form bring back both forms when they end.
    form->on_btnLessons_clicked();
    QVERIFY(!form->isVisible());
    // The fake never ends lessons by itself, so the test sends the signal for it.
    Q_EMIT mRunner->taskFinished();
    QVERIFY(form->isVisible());
    QVERIFY(mChooser->isVisible());
    QCOMPARE(finished.count(), 0);

    if (result < 0) {
        mChooser.reset();
        // The test function does not return to the event loop here, so deletions requested with
        // deleteLater are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        return;
    }
    // Closing the window finishes the form with 0.
    if (result == 0)
        form->close();
    else
        form->done(result);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    // The chooser has already let go of the form, although the object itself lasts until the
    // deferred deletion below.
    QCOMPARE(mChooser->customForm(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
}

void TstFrmLevelSyllabusChoose::buttonsFollowTheTopic_data()
{
    QTest::addColumn<int>("lessonsCourse");
    QTest::addColumn<bool>("custom");

    // The two rows switch both conditions at once: a course above 0 shows the lessons button, and
    // a custom topic hides the custom level button.
    QTest::newRow("lessons, supplied topic") << 9 << false;
    QTest::newRow("no lessons, custom topic") << 0 << true;
}

void TstFrmLevelSyllabusChoose::buttonsFollowTheTopic()
{
    QFETCH(int, lessonsCourse);
    QFETCH(bool, custom);

    // Set before the chooser is built, which is when these tests expect it to read the topic.
    mDrill->topic->lessonsCourse = lessonsCourse;
    mDrill->topic->customTopic = custom;
    openChooser(Syllabus);
    mChooser->show();
    QCOMPARE(tool("btnLessons")->isVisible(), lessonsCourse > 0);
    QCOMPARE(tool("btnCustomLevel")->isVisible(), !custom);
    QVERIFY(tool("btnHelp")->isVisible());
    QCOMPARE(mChooser->windowTitle(), QStringLiteral(" "));
    QVERIFY(mChooser->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!mChooser->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

void TstFrmLevelSyllabusChoose::languageChangeKeepsTitle()
{
    openChooser(Syllabus);
    auto *heading = mChooser->findChild<QLabel *>(QStringLiteral("topicName"));
    QCOMPARE(heading->text(), mDrill->drillTitle());
    // Guards against a title that is merely the form's own text; a comparison with drillTitle
    // alone would not say which one is shown.
    QVERIFY(heading->text() != QStringLiteral("PLACEHOLDER"));
    QEvent change(QEvent::LanguageChange);
    // Translating the form again may rewrite its labels, so the topic's title has to survive while
    // the tool tips are filled in.
    QCoreApplication::sendEvent(mChooser.get(), &change);
    QCOMPARE(heading->text(), mDrill->drillTitle());
    QCOMPARE(tool("btnLessons")->toolTip(), QStringLiteral("Lessons"));
    QCOMPARE(tool("btnCustomLevel")->toolTip(), QStringLiteral("Custom Level"));
}

void TstFrmLevelSyllabusChoose::help_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("page");

    // A supplied topic has a page of its own, named after its code in lower case: "RunnerTest"
    // leads to runnertest.html. A custom topic gets the general page.
    QTest::newRow("supplied topic") << false << "/topics/runnertest.html";
    QTest::newRow("custom topic") << true << "/general/level_selection.html";
}

void TstFrmLevelSyllabusChoose::help()
{
    QFETCH(bool, custom);
    QFETCH(QString, page);

    QFile record(mViewerRecord + QStringLiteral(".stdin"));
    // Empties the record, so that the request of an earlier data row cannot be taken for this one.
    QVERIFY(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
    record.close();
    THelpSystem::instance()->setAppLanguage(HelpApp, QStringLiteral("en_US"));
    // Stops the viewer on every way out, so the next row starts with a new one.
    const auto stopViewer = qScopeGuard([] { THelpSystem::destroyInstance(); });

    mDrill->topic->code = QStringLiteral("RunnerTest");
    mDrill->topic->customTopic = custom;
    openChooser(Syllabus);
    tool("btnHelp")->click();

    // The address is made of the application name, the first number of the program version and the
    // page.
    QByteArray expected = "hide index;setSource qthelp://com.zentoria." + HelpApp.toLatin1() + '.'
                          + QByteArray::number(TProgramVersion::instance()->numbers().value(0)) + "/doc"
                          + page.toLatin1();
    // The request ends with a zero byte, which the record contains as well.
    expected.append('\0');
    // The viewer is a separate process that must first start and write its record, hence the long
    // limit.
    QTRY_COMPARE_WITH_TIMEOUT(viewerReceived(), expected, 10000);
}

void TstFrmLevelSyllabusChoose::minimumSizesFollowTheScale_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("side");

    QTest::newRow("96 dpi") << 96 << 250;
    // 250 * 144 / 96 is exactly 375.
    QTest::newRow("144 dpi") << 144 << 375;
    // 250 * 130 / 96 is 338.54: rounded, not cut off.
    QTest::newRow("130 dpi") << 130 << 339;
}

void TstFrmLevelSyllabusChoose::minimumSizesFollowTheScale()
{
    QFETCH(int, dpi);
    QFETCH(int, side);

    // Set before the chooser is built, so that its minimum sizes are worked out at this scale.
    setSimulatedDpi(dpi);
    openChooser(Syllabus);
    mChooser->show();
    QCOMPARE(list()->minimumSize(), QSize(side, side));
    QCOMPARE(mChooser->findChild<QTextEdit *>(QStringLiteral("memoLevelInfo"))->minimumSize(), QSize(side, side));
}

// The moc file is included after the class because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TstFrmLevelSyllabusChoose)
#include "tst_frm_level_syllabus_choose.moc"
