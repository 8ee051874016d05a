/*
 * Tests the topic manager against copies of the packaged database with extra rows: reading topics,
 * groups, courses and link tables, making objects through the topic classes, and adding, moving,
 * reordering and removing topics. The registered topics are static objects that each manager
 * shares, while custom topics and groups come from the rows. Tests that write compare three views,
 * the manager's lists, the group's places and the stored rows, so that memory and database are
 * seen to agree. The failure tests plant triggers that refuse a statement or a commit, and expect
 * both sides to be as before.
 */
#include "content/topics/generic_drill.h"
#include "content/topics/generic_level_editor.h"
#include "content/topics/generic_topic.h"
#include "content/topics/registered_topic.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "database/database/database.h"
#include "database/sql/sql_schema.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "test_database.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_dummy_assessor.h"
#include "topics/drill/drill_form.h"
#include "topics/level_editor/level_editor.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

// The least that makes a drill that can be created. The tests look at its type, parent, topic and
// manager and never run it.
class TFixtureDrill : public TDrill
{
public:
    using TDrill::TDrill;
    // False without touching the question: this drill has none to give.
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return false; }
};

// An empty form, enough to check which drill and parent widget it was made with.
class TFixtureDrillForm : public TDrillForm
{
public:
    using TDrillForm::TDrillForm;

    void showDrill() override {}

protected:
    void retranslateUi() override {}
};

// An editor that shows and saves nothing. It is created only to see that the topic's factory was
// called with the right parent.
class TFixtureLevelEditor : public TLevelEditor
{
public:
    using TLevelEditor::TLevelEditor;

    void retranslateUi() override {}
    void showLevel() override {}
    void saveLevel() override {}
};

// Stands for a topic class: every factory makes an object of the fixture kind.
class TFixtureTopic : public TRegisteredTopic
{
public:
    using TRegisteredTopic::TRegisteredTopic;

    // There is no parent to pass here, so the caller owns the assessor.
    TDrillAssessor *createAssessor() override { return new TDrillDummyAssessor; }
    // The drill gets this very topic object, which lets a test recognise the registration behind
    // it by address.
    TDrill *createDrill(QObject *parent) override { return new TFixtureDrill(this, parent); }
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override { return new TFixtureDrillForm(drill, parent); }
    // No test here creates a level through this class.
    TTopicLevel *createLevel() override { return nullptr; }
    TLevelEditor *createLevelEditor(QWidget *parent) override { return new TFixtureLevelEditor(parent); }
};

// The program's registrations, in their order, and one class without a row of its own.
TFixtureTopic registrations[] = {
    {155, "Z_BEA"},    {137, "Z_CAD"},       {127, "Z_JAZCHO"},    {124, "Z_CHO"},      {116, "Z_CHOSCAREL"},
    {130, "Z_CLETRA"}, {133, "Z_CON"},       {128, "Z_DIACHO"},    {146, "Z_DRUSTI"},   {148, "Z_DRUSTY"},
    {154, "Z_ENHNOT"}, {147, "Z_GUISYM"},    {144, "Z_INSKEY"},    {151, "Z_INSKNO"},   {142, "Z_INSRAN"},
    {145, "Z_INSREC"}, {143, "Z_INSTRA"},    {114, "Z_INT"},       {134, "Z_JAZCHOSYM"}, {111, "Z_KEYSIG"},
    {122, "Z_METREC"}, {118, "Z_MOD"},       {125, "Z_ADVNOTREA"}, {123, "Z_NOTREA"},   {152, "Z_ORN"},
    {156, "Z_POLRHY"}, {121, "Z_RHYNOT"},    {129, "Z_RHYSUB"},    {126, "Z_RHYTAP"},   {115, "Z_JAZSCA"},
    {112, "Z_SCA"},    {113, "Z_SCADEG"},    {117, "Z_SCAHOMKEY"}, {135, "Z_SOL"},      {131, "Z_SYM"},
    {132, "Z_TER"},    {158, "Z_ADVCHOPRO"}, {157, "Z_CHOPRO"},    {150, "Z_FIXTURE"},
};
// The number of G_TOPICS rows in the packaged database, which packagedTopicsHaveTheirTables
// compares with the table. A topic added there needs an entry above and a higher count here. Tests
// reach topic 114 as registrations[17], so an entry put in before it shifts that index.
constexpr int SuppliedCount = 38;
// One more than the rows, for 150, the class whose number has no row.
constexpr int RegisteredCount = SuppliedCount + 1;

// Chained arg() calls fill the lowest marker left, so values must come in the order number, name,
// custom flag. The name fills both name columns.
const QString TopicRow = QStringLiteral(
    "INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC) VALUES (%1, '%2', '%2', %3)");
// Filled in the order application, group number, name, custom flag, index. The index decides the
// display order, not the group number.
const QString GroupRow = QStringLiteral(
    "INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, CUSTOM_GROUP, GROUP_INDEX) "
    "VALUES (%1, %2, '%3', '%3', %4, %5)");
// One place of a topic in a group. The topic number need not have a row in G_TOPICS, which the
// seed uses for 5555.
const QString PlaceRow = QStringLiteral(
    "INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (%1, %2, %3, %4)");
// Course type 2 is what the reader takes for a lessons course; the seed has one row of type 1 to
// show that others are passed over.
const QString CourseRow = QStringLiteral(
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, LESSON_TOPIC_NUM) VALUES (%1, %2, %3, %4)");

// Beside the supplied rows: a sibling product's topic without a class here, custom topics
// (one below 1000000 with the custom flag, one from 1000000 without it), a group of custom
// topics placed out of order with a place of a topic that has no row, an empty group, a
// group of the sibling product with the same number as one of ours, and lessons courses.
const QStringList SeedStatements = {
    // The test's own lessons courses stand in for the supplied ones.
    QStringLiteral("DELETE FROM G_COURSE WHERE COURSE_TYPE = 2"),
    TopicRow.arg(201).arg("Sibling topic").arg(0),
    TopicRow.arg(190).arg("Custom below").arg(1),
    TopicRow.arg(1000001).arg("Zebra songs").arg(1),
    TopicRow.arg(1000002).arg("apple tunes").arg(0),
    TopicRow.arg(1000003).arg("Ähnliche Töne").arg(1),
    QStringLiteral("INSERT INTO G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) VALUES (1000001, 'L_CONTROLLER')"),
    GroupRow.arg(2).arg(8).arg("Own topics").arg(1).arg(80),
    PlaceRow.arg(2).arg(8).arg(1000001).arg(20),
    PlaceRow.arg(2).arg(8).arg(1000003).arg(10),
    PlaceRow.arg(2).arg(8).arg(190).arg(30),
    PlaceRow.arg(2).arg(8).arg(5555).arg(40),
    GroupRow.arg(2).arg(9).arg("Empty").arg(0).arg(90),
    GroupRow.arg(1).arg(1).arg("Sibling").arg(0).arg(10),
    PlaceRow.arg(1).arg(1).arg(201).arg(10),
    PlaceRow.arg(1).arg(1).arg(1000002).arg(20),
    CourseRow.arg(11).arg(2).arg(2).arg(114),
    CourseRow.arg(12).arg(2).arg(1).arg(124),
    CourseRow.arg(13).arg(1).arg(2).arg(123),
    CourseRow.arg(14).arg(2).arg(2).arg(1000001),
    CourseRow.arg(15).arg(2).arg(2).arg(7777),
};

// Keeps the order of the list, so a comparison covers the sequence as well as the content.
QList<int> numbers(const TTopicList &topics)
{
    QList<int> list;
    for (const TTopicPtr &topic : topics)
        list.append(topic->topicNum);
    return list;
}

// Gives "table/version" per link, such as "L_KEY/1", in the order the topic holds them.
QStringList linkTableNames(const TTopicPtr &topic)
{
    QStringList names;
    for (const TTopicLinkTable &table : topic->linkTables)
        names.append(table.name + QLatin1Char('/') + QString::number(table.dbVersionFrom));
    return names;
}

// The application is part of the key, because applications 1 and 2 both have a group 1. The result
// is the manager's own object, so a test can hold on to it and watch a move or swap change it.
const TTopicGroup *group(const TTopicManager &manager, int appNum, int groupNum)
{
    return manager.groups().findByKeyPair(appNum, groupNum);
}

// Where a group's topics stand: "topic@index" per place, with a "!" for a marked record.
QStringList places(const TTopicGroup *item)
{
    QStringList list;
    for (qsizetype i = 0; i < item->links.size(); ++i) {
        const TTopicGroupLink *link = item->links.at(i);
        // A "?" is added when the topic at this position is missing or is another one than the
        // link names. A plain "190@30" therefore also says that the two lists run in step.
        QString text = QStringLiteral("%1@%2").arg(link->topicNum).arg(link->topicIndex);
        if (i >= item->topics.size() || item->topics.at(i)->topicNum != link->topicNum)
            text += QStringLiteral("?");
        // The expected texts in the tests have no "!", so a record left marked as modified after a
        // success or a failure breaks the comparison.
        if (link->modified() || (i < item->topics.size() && item->topics.at(i)->modified()))
            text += QStringLiteral("!");
        list.append(text);
    }
    return list;
}

// The stored places of a group in the same form, by TOPIC_INDEX.
QStringList storedPlaces(const QSqlDatabase &database, int appNum, int groupNum)
{
    // Reads the table itself, so it also lists places whose topic has no row. That is why 5555@40
    // shows up here and not in places(). The topic number breaks ties between equal indexes.
    QSqlQuery query(database);
    query.exec(QStringLiteral("SELECT TOPIC_NUM, TOPIC_INDEX FROM G_TOPIC_GROUPS WHERE APP_NUM = %1 AND GROUP_NUM = %2 "
                              "ORDER BY TOPIC_INDEX, TOPIC_NUM")
                   .arg(appNum)
                   .arg(groupNum));
    QStringList list;
    while (query.next())
        list.append(QStringLiteral("%1@%2").arg(query.value(0).toInt()).arg(query.value(1).toInt()));
    return list;
}

// The text begins with the table name and may go on with a WHERE clause, as in "G_TOPICS WHERE
// TOPIC_NUM = 190".
int count(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt();
}

// Every write to the table fails as a statement.
QStringList refuseWrites(const QString &table)
{
    // The exception has to exist before the trigger that names it. Its text is what the tests look
    // for in the failed result, and tests that lift the refusal take the trigger's name from the
    // second statement, so the order of the list matters to them too.
    return {QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused for the test'"),
            QStringLiteral("CREATE TRIGGER T_REFUSE_WRITE FOR %1 BEFORE INSERT OR UPDATE OR DELETE AS BEGIN "
                           "EXCEPTION E_REFUSED; END")
                .arg(table)};
}

// A transaction that wrote to the table cannot commit; the others can.
QStringList refuseCommits(const QString &table)
{
    // The first trigger leaves a mark in the context of the running transaction, and the second
    // raises the exception at commit when it finds the mark. The context ends with its
    // transaction, so one that did not touch the table commits normally. Dropping T_WRITTEN, the
    // second statement, is enough to lift the refusal, since no mark is set any more.
    return {QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused for the test'"),
            QStringLiteral("CREATE TRIGGER T_WRITTEN FOR %1 AFTER INSERT OR UPDATE OR DELETE AS DECLARE X INTEGER; "
                           "BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'WRITTEN', '1'); END")
                .arg(table),
            QStringLiteral("CREATE TRIGGER T_REFUSE_COMMIT ON TRANSACTION COMMIT AS BEGIN IF (RDB$GET_CONTEXT("
                           "'USER_TRANSACTION', 'WRITTEN') = '1') THEN EXCEPTION E_REFUSED; END")};
}

// A syllabus with one level of the topic.
void addSyllabusUsing(TSyllabusList &syllabi, const QString &name, int topicNum)
{
    const TSyllabusPtr syllabus = TSyllabusPtr::create();
    // Numbered by the size of the list: the first syllabus gets 1000001, the next 1000002.
    syllabus->syllabusNum = 1000001 + static_cast<int>(syllabi.size());
    syllabus->name.setSource(name, false);
    const auto entry = QSharedPointer<TSyllabusTopic>::create();
    entry->syllabusNum = syllabus->syllabusNum;
    entry->topicNum = topicNum;
    const auto level = TLevelPtr::create();
    level->levelNum = 1000000 + topicNum;
    level->topicNum = topicNum;
    level->syllabusNum = syllabus->syllabusNum;
    // The level hangs under the topic entry and the entry under the syllabus; both links must be
    // there for the syllabus to hold a level of the topic.
    entry->levels.append(level);
    syllabus->topics.append(entry);
    syllabi.append(syllabus);
}

// An empty kind gives no statements, so rows that test the manager's own checks run on a database
// that refuses nothing.
QStringList refusals(const QString &kind, const QString &table)
{
    if (kind == QLatin1String("statement"))
        return refuseWrites(table);
    if (kind == QLatin1String("commit"))
        return refuseCommits(table);
    return {};
}

} // namespace

// A test opens a database with the seed rows it needs and reads it into a manager of its own, so
// changed rows do not reach the next test. The registered topic objects are shared by the whole
// process, though, and keep what an earlier read put into them.
class TstTopicManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void registryKeepsTheFirstObjectOfANumber();
    void readsTopicsOfEveryKind();
    void readsGroupsInDisplayOrder();
    void readsLessonsCoursesAndLinkTables();
    void sortsTopicsByCollation();
    void readsEveryApplicationWithAppNumZero();
    void customOnlyKeepsTheSuppliedTopics();
    void readingAgainStartsTopicsAfresh();
    void factoriesOfRegisteredTopics();
    void factoriesGiveNullWithoutAClass();
    void failedReadIsReported();
    void packagedTopicsHaveTheirTables();
    void newTopicGoesToTheEndOfItsGroup_data();
    void newTopicGoesToTheEndOfItsGroup();
    void failedNewTopicLeavesTheManager_data();
    void failedNewTopicLeavesTheManager();
    void moveTopicToAnotherGroup();
    void moveTopicFailures_data();
    void moveTopicFailures();
    void swapTopicIndexes_data();
    void swapTopicIndexes();
    void swapTopicIndexesFailures_data();
    void swapTopicIndexesFailures();
    void swapTopicGroupIndexes();
    void swapTopicGroupIndexesFailures_data();
    void swapTopicGroupIndexesFailures();
    void removeTopicsDeletesRowsAndRecords();
    void removeTopicsGuards_data();
    void removeTopicsGuards();
    void failedRemovalPutsTopicsBack_data();
    void failedRemovalPutsTopicsBack();

private:
    // A manager before any read; the registered topics' names are the process's, filled by
    // the first read.
    void startsFromTheRegistry();

    TPackagedTestDatabase mDatabases;
    // The thread's collator from before the tests, put back at the end.
    QCollator mCollator;
};

void TstTopicManager::initTestCase()
{
    // This has to run before the first read, because it expects the registered topics to be still
    // without names.
    startsFromTheRegistry();
    // A failed check inside a called function only leaves that function, so the caller has to ask
    // whether to go on.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(mDatabases.isValid());
    mCollator = threadCollator();
    // A fixed German collator makes the expected order of names independent of the machine's
    // locale.
    threadCollator() = QCollator(QLocale(QLocale::German, QLocale::Germany));
}

void TstTopicManager::cleanupTestCase()
{
    threadCollator() = mCollator;
}

void TstTopicManager::registryKeepsTheFirstObjectOfANumber()
{
    // The registry is filled while the static array above is constructed, before main runs.
    const QList<TRegisteredTopicPtr> &registry = TRegisteredTopic::registry();
    QCOMPARE(registry.size(), RegisteredCount);
    for (int i = 0; i < RegisteredCount; ++i)
        QCOMPARE(registry.at(i).data(), &registrations[i]);

    // A second object with the number 114 is reported and not added.
    QTest::ignoreMessage(QtCriticalMsg, "Topic 114 Z_INTERVALS already registered.");
    {
        // Both topics live in this block only, so the checks after it also show that their
        // destruction leaves the registry as it was.
        TFixtureTopic second(114, "Z_INTERVALS");
        // A generic topic is no entry of the registry, even with a number of its own.
        TGenericTopic uncoded(1000009);
    }
    QCOMPARE(registry.size(), RegisteredCount);
    QCOMPARE(registry.at(17)->code, QStringLiteral("Z_INT"));
    TTopicManager manager;
    // A manager made afterwards still finds the first object of the number, recognised by its
    // address.
    QCOMPARE(manager.findRegisteredTopic(114).data(), &registrations[17]);
    QVERIFY(!manager.findRegisteredTopic(1000009));
}

// Called from initTestCase and no test slot of its own, as it would fail after a read.
void TstTopicManager::startsFromTheRegistry()
{
    TTopicManager manager;
    QCOMPARE(manager.registeredTopics().size(), RegisteredCount);
    // Before a read both lists hold exactly the registered topics and there are no groups.
    QCOMPARE(manager.allTopics().size(), RegisteredCount);
    QVERIFY(manager.groups().isEmpty());
    QVERIFY(manager.groups().ownsItems());
    QVERIFY(manager.topicName(114).isEmpty());
}

void TstTopicManager::readsTopicsOfEveryKind()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));

    // The four custom topics 190, 1000001, 1000002 and 1000003 join the 39 registered ones. The
    // full list has one more, the sibling topic 201.
    QCOMPARE(manager.registeredTopics().size(), RegisteredCount + 4);
    QCOMPARE(manager.allTopics().size(), RegisteredCount + 5);
    QCOMPARE(manager.topicName(114), QStringLiteral("Intervals"));

    // A supplied topic without a class is a plain record that only the groups see.
    const TTopicPtr sibling = manager.allTopics().findTopic(201);
    QVERIFY(sibling);
    QVERIFY(!dynamic_cast<TRegisteredTopic *>(sibling.data()));
    QCOMPARE(sibling->name.text(), QStringLiteral("Sibling topic"));
    QVERIFY(!manager.registeredTopics().findTopic(201));
    QVERIFY(!manager.findRegisteredTopic(201));

    // Custom topics by flag or by number run as generic topics, in both lists.
    for (const int topicNum : {190, 1000001, 1000002, 1000003}) {
        const TRegisteredTopicPtr topic = manager.findRegisteredTopic(topicNum);
        QVERIFY2(topic, qPrintable(QString::number(topicNum)));
        QVERIFY(dynamic_cast<TGenericTopic *>(topic.data()));
        // An empty code tells a generic topic from a class that was registered with one.
        QVERIFY(topic->code.isEmpty());
        // Both lists share one object, so a change made through one is seen through the other.
        QCOMPARE(manager.allTopics().findTopic(topicNum), TTopicPtr(topic));
    }
    // The number alone makes 1000002 a custom topic; the flag is kept as the row has it.
    QVERIFY(!manager.findRegisteredTopic(1000002)->customTopic);

    // A registered class takes its row; one without a row keeps its defaults.
    const TRegisteredTopicPtr intervals = manager.findRegisteredTopic(114);
    QCOMPARE(intervals.data(), &registrations[17]);
    QCOMPARE(intervals->databaseName, QStringLiteral("Z_INT"));
    QCOMPARE(intervals->code, QStringLiteral("Z_INT"));
    // Topic 150 is registered without a row. The read must leave it in the list, without name,
    // table or links.
    const TRegisteredTopicPtr unread = manager.findRegisteredTopic(150);
    QVERIFY(unread);
    QVERIFY(unread->name.isEmpty());
    QVERIFY(unread->databaseName.isEmpty());
    QCOMPARE(unread->defaultMarks, 5);
    QVERIFY(unread->linkTables.isEmpty());
}

void TstTopicManager::readsGroupsInDisplayOrder()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));

    // Only this application's groups, by GROUP_INDEX.
    QList<int> groupNums;
    // The loop keeps the manager's order, so the list below checks the sorting along with the
    // selection.
    for (const TTopicGroup *item : manager.groups()) {
        QCOMPARE(item->appNum, 2);
        groupNums.append(item->groupNum);
    }
    // Seven supplied groups and the seeded 8 and 9. The sibling's group 1 would show as a second
    // 1.
    QCOMPARE(groupNums, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    const TTopicGroup *scales = group(manager, 2, 2);
    QCOMPARE(scales->name.text(), QStringLiteral("Intervals & Scales"));
    QCOMPARE(scales->nameFormatted.text(), QStringLiteral("Intervals &&^Scales"));
    QCOMPARE(numbers(scales->topics), (QList<int>{114, 112, 113, 117, 115}));

    // Topics and places run in parallel, by TOPIC_INDEX; a place without a topic adds nothing.
    const TTopicGroup *own = group(manager, 2, 8);
    QVERIFY(own->customGroup);
    // The rows were inserted in the order 1000001, 1000003, 190, 5555 with the indexes 20, 10, 30,
    // 40. Sorting by index puts 1000003 first, and 5555 drops out for lack of a topic row.
    QCOMPARE(numbers(own->topics), (QList<int>{1000003, 1000001, 190}));
    QCOMPARE(own->links.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(own->links.at(i)->topicNum, own->topics.at(i)->topicNum);
        // The indexes are the stored ones, 10, 20 and 30, and are not replaced by positions.
        QCOMPARE(own->links.at(i)->topicIndex, 10 * (i + 1));
        QCOMPARE(own->links.at(i)->groupNum, 8);
    }
    // A group points at the same topic object as the full list, not at a copy.
    QCOMPARE(own->topics.first(), manager.allTopics().findTopic(1000003));
    QCOMPARE(own->topics.first()->customTopicAppNum, 2);
    // Not placed in a group of this application.
    QCOMPARE(manager.allTopics().findTopic(1000002)->customTopicAppNum, 0);

    // A group without places is kept, so that it can be shown and filled later.
    const TTopicGroup *empty = group(manager, 2, 9);
    QVERIFY(empty);
    QVERIFY(empty->topics.isEmpty());
    QVERIFY(empty->links.isEmpty());
    // Filling a group from the database must not mark it as changed.
    for (const TTopicGroup *item : manager.groups())
        QVERIFY(!item->modified());
}

void TstTopicManager::readsLessonsCoursesAndLinkTables()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    const TTopicList &topics = manager.allTopics();
    // Course 11 fits in both ways: it is of type 2 and belongs to application 2.
    QCOMPARE(topics.findTopic(114)->lessonsCourse, 11);
    QCOMPARE(topics.findTopic(1000001)->lessonsCourse, 14);
    // Another application's course, and a course that is no lessons course.
    QCOMPARE(topics.findTopic(124)->lessonsCourse, 0);
    // Course 13 names this topic and application 2 but has type 1. Course 15 names topic 7777,
    // which does not exist, and the read goes through all the same.
    QCOMPARE(topics.findTopic(123)->lessonsCourse, 0);

    // Every topic read has its library questions and level options first, then its own
    // tables in link sequence.
    QCOMPARE(linkTableNames(topics.findTopic(114)),
             (QStringList{"L_CONTENT_QUESTION/68", "G_LEVEL_OPTIONS/750", "L_CONTROLLER/100", "L_KEY/1",
                          "L_INTERVAL/1"}));
    // The custom topic's only link row follows the two tables that a read gives to each topic.
    QCOMPARE(linkTableNames(topics.findTopic(1000001)),
             (QStringList{"L_CONTENT_QUESTION/68", "G_LEVEL_OPTIONS/750", "L_CONTROLLER/100"}));
    // A topic without link rows still gets the two common tables.
    QCOMPARE(linkTableNames(topics.findTopic(201)), (QStringList{"L_CONTENT_QUESTION/68", "G_LEVEL_OPTIONS/750"}));
    QCOMPARE(linkTableNames(topics.findTopic(157)),
             (QStringList{"L_CONTENT_QUESTION/68", "G_LEVEL_OPTIONS/750", "L_HARMONY_CHORD/400",
                          "L_HARMONY_CAD_INTERNAL/400", "L_HARMONY_CAD_FINAL/400", "L_HARMONY_VOCAB/400"}));
    // No row was read for 150, so not even the common tables are added.
    QVERIFY(topics.findTopic(150)->linkTables.isEmpty());
}

void TstTopicManager::sortsTopicsByCollation()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    // The comparison ignores case, unlike one by character codes, which would put "apple tunes"
    // behind the names in capitals.
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    for (const TTopicList *list : {&manager.registeredTopics(), &manager.allTopics()}) {
        // The class without a row has no name and comes first.
        QCOMPARE(list->first()->topicNum, 150);
        // Starts at 1 to compare each name with the one before. Equal names pass, as their order
        // among themselves is not laid down.
        for (qsizetype i = 1; i < list->size(); ++i)
            QVERIFY2(collator.compare(list->at(i - 1)->name.text(), list->at(i)->name.text()) <= 0,
                     qPrintable(list->at(i)->name.text()));
        // Umlauts and lower case where a German reader looks for them.
        QVERIFY(list->indexOfTopic(1000003) < list->indexOfTopic(1000002));
        // Topic 112 serves as a supplied name that belongs between "apple tunes" and "Zebra
        // songs".
        QVERIFY(list->indexOfTopic(1000002) < list->indexOfTopic(112));
        QVERIFY(list->indexOfTopic(112) < list->indexOfTopic(1000001));
    }
}

// Groups come by application first; two applications' groups of one number stay apart.
void TstTopicManager::readsEveryApplicationWithAppNumZero()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    // Application 0 means no filter by application.
    QVERIFY2(manager.readDB(result, database, 0, false), qPrintable(result.fullMessage()));
    // The nine groups of application 2 and the sibling's one.
    QCOMPARE(manager.groups().size(), 10);
    const TTopicGroup *sibling = manager.groups().first();
    QCOMPARE(sibling->appNum, 1);
    QCOMPARE(sibling->groupNum, 1);
    // 1000002 has its only place in this group, so a read for application 2 gives it no place at
    // all.
    QCOMPARE(numbers(sibling->topics), (QList<int>{201, 1000002}));
    QCOMPARE(sibling->links.size(), 2);
    const TTopicGroup *reading = manager.groups().at(1);
    QCOMPARE(reading->appNum, 2);
    QCOMPARE(reading->groupNum, 1);
    QCOMPARE(numbers(reading->topics), (QList<int>{123, 125, 130, 154, 111, 135}));
    // Its place in a group of application 1 does not give 1000002 an application number, while
    // 1000001 gets that of group 8.
    QCOMPARE(manager.allTopics().findTopic(1000002)->customTopicAppNum, 0);
    QCOMPARE(manager.allTopics().findTopic(1000001)->customTopicAppNum, 2);
    // Course 12 belongs to application 1, so it counts here and not in a read for application 2.
    QCOMPARE(manager.allTopics().findTopic(124)->lessonsCourse, 12);
}

void TstTopicManager::customOnlyKeepsTheSuppliedTopics()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    // Kept to show later that the same object, and not an equal new one, is still in the list.
    const TTopicPtr sibling = manager.allTopics().findTopic(201);

    for (const QString &sql :
         {QStringLiteral("UPDATE G_TOPICS SET TOPIC_NAME = 'Changed' WHERE TOPIC_NUM IN (114, 201, 1000003)"),
          QStringLiteral("DELETE FROM G_TOPICS WHERE TOPIC_NUM = 1000001"),
          TopicRow.arg(1000004).arg("Newly made").arg(1)})
        QVERIFY(TPackagedTestDatabase::run(database, sql));
    // The last argument limits the read to custom topics. Of the rows changed above, only those of
    // custom topics may take effect.
    QVERIFY2(manager.readDB(result, database, 2, true), qPrintable(result.fullMessage()));

    QCOMPARE(manager.topicName(114), QStringLiteral("Intervals"));
    // The supplied topics stay as objects too, so pointers to them held elsewhere remain good
    // after such a read.
    QCOMPARE(manager.allTopics().findTopic(201), sibling);
    QCOMPARE(sibling->name.text(), QStringLiteral("Sibling topic"));
    // The same UPDATE changed 114, 201 and 1000003. Only the last is custom, so only its new name
    // arrives.
    QCOMPARE(manager.topicName(1000003), QStringLiteral("Changed"));
    QVERIFY(!manager.allTopics().findTopic(1000001));
    QVERIFY(!manager.registeredTopics().findTopic(1000001));
    QVERIFY(manager.findRegisteredTopic(1000004));
    // The counts are as before because one custom topic went, 1000001, and one came, 1000004.
    QCOMPARE(manager.registeredTopics().size(), RegisteredCount + 4);
    QCOMPARE(manager.allTopics().size(), RegisteredCount + 5);
    // The groups are read again, without the topic that is gone.
    QCOMPARE(numbers(group(manager, 2, 8)->topics), (QList<int>{1000003, 190}));
}

// A second full read neither lists a table twice nor keeps a lessons course that is gone.
void TstTopicManager::readingAgainStartsTopicsAfresh()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    // Taken from the first read. A second read that appended to the list would hold these tables
    // twice.
    const QStringList tables = linkTableNames(manager.allTopics().findTopic(114));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM G_COURSE WHERE COURSE_NUM = 11")));
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    QCOMPARE(linkTableNames(manager.allTopics().findTopic(114)), tables);
    // The registered object is the same in both reads, so its course must be reset and not merely
    // left unset when no row names one.
    QCOMPARE(manager.allTopics().findTopic(114)->lessonsCourse, 0);
    QCOMPARE(manager.allTopics().size(), RegisteredCount + 5);
    QCOMPARE(manager.groups().size(), 9);
}

void TstTopicManager::factoriesOfRegisteredTopics()
{
    // No read is needed: the factories work from the registered classes alone.
    TTopicManager manager;
    QObject owner;
    // Declared after the owner and so destroyed before it, which takes the form away while its
    // drill still exists.
    QWidget window;
    TDrill *drill = manager.createTopicDrill(114, &owner);
    QVERIFY(drill);
    QCOMPARE(drill->parent(), &owner);
    // Compared as a TTopic pointer, the type the drill keeps, with the static object that stands
    // for 114.
    QCOMPARE(drill->topic, static_cast<TTopic *>(&registrations[17]));
    // The fixture's factory passes only topic and parent, so it is the manager that enters itself
    // here.
    QCOMPARE(drill->topicManager, &manager);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(form);
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);
    TLevelEditor *editor = manager.createLevelEditor(114, &window);
    QVERIFY(editor);
    QCOMPARE(editor->parentWidget(), &window);
    // Made without a parent, so the test has to delete it.
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(114));
    QVERIFY(assessor);
}

void TstTopicManager::factoriesGiveNullWithoutAClass()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    QWidget window;
    // 201 has a record but no class, and 7777 has neither. Both must give null in the same way.
    for (const int topicNum : {201, 7777}) {
        QVERIFY(!manager.findRegisteredTopic(topicNum));
        QVERIFY(!manager.createTopicDrill(topicNum, nullptr));
        QVERIFY(!manager.createAssessor(topicNum));
        QVERIFY(!manager.createLevelEditor(topicNum, &window));
        QVERIFY(manager.topicName(topicNum).isEmpty());
    }
    // A custom topic runs the library drill and edits its levels in the library's editor.
    std::unique_ptr<TDrill> custom(manager.createTopicDrill(1000001, nullptr));
    QVERIFY(qobject_cast<TGenericDrill *>(custom.get()));
    QCOMPARE(custom->topicManager, &manager);
    // A host of its own for this editor, so that the other window stays without children for the
    // last check.
    QWidget editorHost;
    QVERIFY(qobject_cast<TGenericLevelEditor *>(manager.createLevelEditor(1000001, &editorHost)));
    QCOMPARE(manager.topicName(1000001), QStringLiteral("Zebra songs"));

    // Drills without a topic, or of a topic that no class runs, have no form.
    TFixtureDrill orphan(nullptr, nullptr);
    QVERIFY(!manager.createDrillForm(&orphan, &window));
    TFixtureDrill sibling(manager.allTopics().findTopic(201).data(), nullptr);
    QVERIFY(!manager.createDrillForm(&sibling, &window));
    QVERIFY(!manager.createDrillForm(nullptr, &window));
    // Null results are not enough: no half-made form or editor may be left in the window either.
    QVERIFY(window.findChildren<QWidget *>().isEmpty());
}

void TstTopicManager::failedReadIsReported()
{
    // A new database without the program's tables, so the first query on G_TOPICS has to fail.
    TTestDatabase empty(TTestDatabase::Embedded, QStringLiteral("no_topics"));
    QVERIFY2(empty.isValid(), qPrintable(empty.errorText()));
    {
        // The block makes sure that the connection object and the manager are gone before
        // removeDatabase is called. Qt warns about a connection that is still in use.
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("no_topics"), QString(), empty.filePath(),
                                                                 empty.userName(), QString(), 3050);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        TTopicManager manager;
        TTaskResult result;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("G_TOPICS")));
        QVERIFY(!manager.readDB(result, database, 2, false));
        QVERIFY(!result.isOk());
        // The table's name must reach the caller in the detail, not only the log.
        QVERIFY(result.detail().contains(QStringLiteral("G_TOPICS")));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("no_topics"));
}

// Every registered topic has its row, its level table and the tables it links, and one
// batch fetches a level of each.
void TstTopicManager::packagedTopicsHaveTheirTables()
{
    // Opened without seed rows, so this test sees the packaged data as it is.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select count(*) from G_TOPICS")).toInt(), SuppliedCount);
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    // Without custom or sibling topics the full list is the registered one, including 150.
    QCOMPARE(manager.allTopics().size(), RegisteredCount);

    TTopicLevelBatch batch(database);
    // Collects the topics that stand in a group. It also shows that no topic stands in two places
    // of this application.
    QSet<int> placed;
    for (const TTopicGroup *item : manager.groups()) {
        for (const TTopicPtr &topic : item->topics) {
            QVERIFY2(!placed.contains(topic->topicNum), qPrintable(topic->name.text()));
            placed.insert(topic->topicNum);
        }
    }
    int levelNum = 0;
    for (const TFixtureTopic &registration : registrations) {
        // 150 has no row, and so no name, level table or group to check.
        if (registration.topicNum == 150)
            continue;
        const QString label = registration.code;
        // The level table read from the row must be the code the class was registered with.
        QCOMPARE(registration.databaseName, registration.code);
        QVERIFY2(!registration.name.isEmpty() && !registration.nameFormatted.isEmpty(), qPrintable(label));
        QCOMPARE(registration.applicationNum(), 2);
        QVERIFY2(placed.contains(registration.topicNum), qPrintable(label));
        QVERIFY2(TSqlSchema::hasField(database, registration.databaseName, QStringLiteral("LEVEL_DEF_NUM")),
                 qPrintable(label));
        // The batch looks levels up by this column, so it has to lead the primary key and not just
        // exist.
        QCOMPARE(TSqlSchema::primaryIndex(database, registration.databaseName).fieldName(0),
                 QStringLiteral("LEVEL_DEF_NUM"));
        for (const TTopicLinkTable &table : registration.linkTables) {
            QVERIFY2(TSqlSchema::hasField(database, table.name, QStringLiteral("LEVEL_DEF_NUM")),
                     qPrintable(label + QLatin1Char(' ') + table.name));
            QVERIFY(table.dbVersionFrom <= 760);
        }
        // Only a topic with a fixed range must bring a valid one in its row.
        if (registration.defaultRangeKind == TTopic::RangeFixed)
            QVERIFY2(registration.defaultRange.isValid(), qPrintable(label));
        // The level numbers are made up. No such level has to exist, as the tables are fetched all
        // the same.
        batch.addLevel(++levelNum, registration.topicNum, registration.databaseName);
    }
    // With each supplied topic found in the set above, an equal size means that the groups hold no
    // others.
    QCOMPARE(placed.size(), SuppliedCount);
    // Runs the queries here on the connection. A link to a missing table would show as an error in
    // the result.
    batch.processLocally(result, database);
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
    for (const QString &table : batch.tables())
        QVERIFY2(batch.hasTable(table), qPrintable(table));
    // The batch was given only a topic number and a level table, so it chose the child tables by
    // itself. They must cover the links stored in the database, or a topic's children would not be
    // fetched.
    for (const TFixtureTopic &registration : registrations) {
        for (const TTopicLinkTable &table : registration.linkTables)
            QVERIFY2(batch.tables().contains(table.name), qPrintable(table.name));
    }
}
void TstTopicManager::newTopicGoesToTheEndOfItsGroup_data()
{
    QTest::addColumn<int>("readApp");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("groupNum");
    QTest::addColumn<int>("topicIndex");
    QTest::addColumn<bool>("replays");
    // Group 8 has 10, 30 and 40 after the change in the test, so the new place is 40 + 10.
    QTest::newRow("after the largest place") << 2 << 2 << 8 << 50 << false;
    // Without a place to go by, the first index is 10.
    QTest::newRow("empty group") << 2 << 2 << 9 << 10 << false;
    // A read for application 2 would not hold the sibling's group, so this row reads with 0. Its
    // places are 10 and 20, which gives 30.
    QTest::newRow("sibling product replays") << 0 << 1 << 1 << 30 << true;
}

void TstTopicManager::newTopicGoesToTheEndOfItsGroup()
{
    QFETCH(int, readApp);
    QFETCH(int, appNum);
    QFETCH(int, groupNum);
    QFETCH(int, topicIndex);
    QFETCH(bool, replays);
    // The largest place of group 8 is 40 once 1000001 moves behind the others.
    const QSqlDatabase database =
        mDatabases.open(SeedStatements + QStringList{QStringLiteral("UPDATE G_TOPIC_GROUPS SET TOPIC_INDEX = 40 "
                                                                    "WHERE TOPIC_NUM = 1000001")});
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, readApp, false), qPrintable(result.fullMessage()));
    const qsizetype registered = manager.registeredTopics().size();
    const qsizetype all = manager.allTopics().size();
    // This pointer is taken before the call and used after it, so the new topic must appear in the
    // existing group object.
    const TTopicGroup *target = group(manager, appNum, groupNum);
    const QStringList before = places(target);

    int topicNum = 0;
    QVERIFY2(manager.newTopic(result, database, appNum, groupNum, topicNum), qPrintable(result.fullMessage()));
    // The call hands the number back. From 1000000 on, a later read treats a topic as custom
    // whatever its flag.
    QVERIFY(topicNum >= 1000000);
    const QString place = QStringLiteral("%1@%2").arg(topicNum).arg(topicIndex);
    // The new entry carries neither "?" nor "!": topic and link were added together, and their
    // marks were cleared once stored.
    QCOMPARE(places(target), before + QStringList{place});
    const TTopicPtr topic = target->topics.last();
    QCOMPARE(manager.allTopics().size(), all + 1);
    QCOMPARE(manager.registeredTopics().size(), registered + 1);
    // Both lists and the group share the one new object.
    QCOMPARE(manager.findRegisteredTopic(topicNum), topic);
    QVERIFY(dynamic_cast<TGenericTopic *>(topic.data()));
    QCOMPARE(topic->name.text(), QStringLiteral("< New Topic >"));
    QCOMPARE(topic->nameFormatted.text(), QStringLiteral("< New Topic >"));
    QVERIFY(topic->customTopic);
    QCOMPARE(topic->replays, replays);
    QCOMPARE(topic->customTopicAppNum, appNum);
    // A new topic starts with this one table. The two common ones that come first after a read are
    // not in the list yet.
    QCOMPARE(linkTableNames(topic), QStringList{QStringLiteral("L_CONTROLLER/100")});

    const QString row = QStringLiteral("G_TOPICS WHERE TOPIC_NUM = %1 AND CUSTOM_TOPIC = 1 AND REPLAYS = %2 AND "
                                       "TOPIC_NAME = '< New Topic >' AND TOPIC_NAME_FORMATTED = '< New Topic >'")
                            .arg(topicNum)
                            .arg(replays ? 1 : 0);
    // The conditions name each value written, so one hit proves the whole row.
    QCOMPARE(count(database, row), 1);
    QCOMPARE(count(database, QStringLiteral("G_TOPIC_LINK WHERE TOPIC_NUM = %1 AND LINK_TABLE_NAME = 'L_CONTROLLER'")
                                 .arg(topicNum)),
             1);
    // The same count without the table name, to show that no second link was stored.
    QCOMPARE(count(database, QStringLiteral("G_TOPIC_LINK WHERE TOPIC_NUM = %1").arg(topicNum)), 1);
    QVERIFY(storedPlaces(database, appNum, groupNum).contains(place));

    // The school sees its new topic where the manager put it.
    TTopicManager reread;
    QVERIFY2(reread.readDB(result, database, readApp, false), qPrintable(result.fullMessage()));
    QCOMPARE(places(group(reread, appNum, groupNum)).last(), place);
}

void TstTopicManager::failedNewTopicLeavesTheManager_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("groupNum");
    QTest::addColumn<QString>("message");
    // The write that fails is the one to the places, so a topic row written before it has to be
    // rolled back.
    QTest::newRow("statement") << refuseWrites(QStringLiteral("G_TOPIC_GROUPS")) << 8
                               << QStringLiteral("Unable to write new topic");
    // Here the statements succeed and the commit fails, after the point where the records might
    // already count as stored.
    QTest::newRow("commit") << refuseCommits(QStringLiteral("G_TOPIC_GROUPS")) << 8
                            << QStringLiteral("Unable to commit new topic");
    // Without the key procedure no number can be drawn. The list has one statement, which the test
    // later uses to tell that there is no trigger to drop.
    QTest::newRow("no number") << QStringList{QStringLiteral("DROP PROCEDURE ID_G_TOPICS")} << 8
                               << QStringLiteral("Unable to get new topic number.");
    // The database is left alone; the group number is what is wrong.
    QTest::newRow("missing group") << QStringList() << 77 << QStringLiteral("Cannot find group 77 for application 2.");
}

// A topic that never reached the database is in none of the lists afterwards, and the
// next attempt stores one.
void TstTopicManager::failedNewTopicLeavesTheManager()
{
    QFETCH(QStringList, statements);
    QFETCH(int, groupNum);
    QFETCH(QString, message);
    // Numbers from the key procedure pass the topics seeded with numbers of their own.
    const QSqlDatabase database = mDatabases.open(
        SeedStatements + QStringList{QStringLiteral("SET GENERATOR GEN_G_TOPICS TO 1000010")} + statements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    // Lists of numbers and not sizes, so that a topic that was added and taken out again cannot
    // leave the order changed.
    const QList<int> registered = numbers(manager.registeredTopics());
    const QList<int> all = numbers(manager.allTopics());
    const TTopicGroup *own = group(manager, 2, 8);
    const QStringList before = places(own);
    const int stored = count(database, QStringLiteral("G_TOPICS"));

    int topicNum = 0;
    // Group 8 is checked below even when another group is asked for, as no group may change.
    QVERIFY(!manager.newTopic(result, database, 2, groupNum, topicNum));
    QCOMPARE(result.message(), message);
    QVERIFY(!result.isOk());
    QCOMPARE(numbers(manager.registeredTopics()), registered);
    QCOMPARE(numbers(manager.allTopics()), all);
    QCOMPARE(places(own), before);
    QCOMPARE(count(database, QStringLiteral("G_TOPICS")), stored);
    QCOMPARE(storedPlaces(database, 2, 8), QStringList({"1000003@10", "1000001@20", "190@30", "5555@40"}));

    // Only the refusing rows have a trigger as their second statement. For the others there is
    // nothing to lift and no second attempt.
    if (statements.size() < 2)
        return;
    // Word 2 of "CREATE TRIGGER T_REFUSE_WRITE FOR ..." is the trigger's name, counted from 0.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TRIGGER ") + statements.at(1).section(' ', 2, 2)));
    // The result still holds the failure and must be emptied before it can speak for the next
    // call.
    result.clear();
    QVERIFY2(manager.newTopic(result, database, 2, 8, topicNum), qPrintable(result.fullMessage()));
    // The manager goes by the places it holds, the last being 190@30, and so gives 40. The stored
    // place of the unknown topic 5555, also at 40, does not count.
    QCOMPARE(places(own), before + QStringList{QStringLiteral("%1@40").arg(topicNum)});
    QCOMPARE(count(database, QStringLiteral("G_TOPICS")), stored + 1);
}

void TstTopicManager::moveTopicToAnotherGroup()
{
    // Every write to the places fails: a move within one group must not write.
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    const TTopicGroup *own = group(manager, 2, 8);
    const TTopicGroup *empty = group(manager, 2, 9);
    const TTopicGroup *scales = group(manager, 2, 2);
    const TTopicPtr zebra = manager.allTopics().findTopic(1000001);

    // Planted after the read, so that a write in the next two calls would fail at once.
    for (const QString &sql : refuseWrites(QStringLiteral("G_TOPIC_GROUPS")))
        QVERIFY(TPackagedTestDatabase::run(database, sql));
    QVERIFY2(manager.moveTopic(result, database, 1000001, 2, 8, 8), qPrintable(result.fullMessage()));
    // Group 77 does not exist. The call still succeeds, so equal groups are settled before either
    // is looked up.
    QVERIFY2(manager.moveTopic(result, database, 1000001, 2, 77, 77), qPrintable(result.fullMessage()));
    QCOMPARE(places(own), QStringList({"1000003@10", "1000001@20", "190@30"}));
    // Real moves follow, and they have to write.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TRIGGER T_REFUSE_WRITE")));

    QVERIFY2(manager.moveTopic(result, database, 1000001, 2, 8, 9), qPrintable(result.fullMessage()));
    QCOMPARE(places(own), QStringList({"1000003@10", "190@30"}));
    // The old index 20 is not taken along: in an empty group the topic gets 10.
    QCOMPARE(places(empty), QStringList{"1000001@10"});
    QCOMPARE(empty->topics.first(), zebra);
    // The link is changed to its new group as well, since later writes find the row by it.
    QCOMPARE(empty->links.first()->groupNum, 9);
    QCOMPARE(storedPlaces(database, 2, 9), QStringList{"1000001@10"});
    // The gap at 20 stays. Moving a topic out does not renumber those left behind.
    QCOMPARE(storedPlaces(database, 2, 8), QStringList({"1000003@10", "190@30", "5555@40"}));

    // Behind the largest place of the target.
    const QStringList scalePlaces = storedPlaces(database, 2, 2);
    // The rows come sorted by index, so the number behind the "@" of the last one is the largest.
    const int largest = scalePlaces.last().section('@', 1).toInt();
    QVERIFY2(manager.moveTopic(result, database, 190, 2, 8, 2), qPrintable(result.fullMessage()));
    const QString moved = QStringLiteral("190@%1").arg(largest + 10);
    QCOMPARE(places(scales).last(), moved);
    QCOMPARE(storedPlaces(database, 2, 2), scalePlaces + QStringList{moved});
    QCOMPARE(places(own), QStringList{"1000003@10"});
}

// An empty message stands for an error from the database, whose text is checked in another way.
void TstTopicManager::moveTopicFailures_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<int>("fromGroupNum");
    QTest::addColumn<int>("toGroupNum");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing source") << 1000001 << 77 << 9 << false
                                    << QStringLiteral("MoveTopic: Cannot find from group 77 for application 2.");
    QTest::newRow("missing target") << 1000001 << 8 << 77 << false
                                    << QStringLiteral("MoveTopic: Cannot find to group 77 for application 2.");
    // Both groups exist and so does the topic, but it has no place in the source group.
    QTest::newRow("not in the group") << 114 << 8 << 9 << false
                                      << QStringLiteral("Cannot find topic 114 in group 8 for application 2.");
    QTest::newRow("statement") << 1000001 << 8 << 9 << true << QString();
}

void TstTopicManager::moveTopicFailures()
{
    QFETCH(int, topicNum);
    QFETCH(int, fromGroupNum);
    QFETCH(int, toGroupNum);
    QFETCH(bool, refuse);
    QFETCH(QString, message);
    // The trigger is planted only in the row that asks for it, so the others fail through the
    // manager's own checks.
    const QSqlDatabase database =
        mDatabases.open(SeedStatements + (refuse ? refuseWrites(QStringLiteral("G_TOPIC_GROUPS")) : QStringList()));
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    QVERIFY(!manager.moveTopic(result, database, topicNum, 2, fromGroupNum, toGroupNum));
    if (message.isEmpty()) {
        // The kind of error tells a refused statement from a wrong argument, which gives a general
        // error below.
        QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
        QVERIFY2(result.fullMessage().contains(QStringLiteral("refused for the test")), qPrintable(result.fullMessage()));
    } else {
        QCOMPARE(result.message(), message);
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    }
    // The source is whole again and unmarked, even though the refusal came when the move was under
    // way.
    QCOMPARE(places(group(manager, 2, 8)), QStringList({"1000003@10", "1000001@20", "190@30"}));
    QVERIFY(group(manager, 2, 9)->topics.isEmpty());
    // Links are checked apart from the topics, as the two lists are kept side by side and must
    // both stay empty.
    QVERIFY(group(manager, 2, 9)->links.isEmpty());
    QCOMPARE(storedPlaces(database, 2, 8), QStringList({"1000003@10", "1000001@20", "190@30", "5555@40"}));
}

void TstTopicManager::swapTopicIndexes_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("expected");
    // The two topics trade indexes: 1000001 takes 10 and 1000003 takes 20, so the sequence 10, 20,
    // 30 itself stays. An offset of -1 moves towards the front.
    QTest::newRow("second up") << 1000001 << -1 << QStringList({"1000001@10", "1000003@20", "190@30"});
    QTest::newRow("second down") << 1000001 << 1 << QStringList({"1000003@10", "190@20", "1000001@30"});
    // The same outcome as the first row, reached from the other topic.
    QTest::newRow("first down") << 1000003 << 1 << QStringList({"1000001@10", "1000003@20", "190@30"});
}

void TstTopicManager::swapTopicIndexes()
{
    QFETCH(int, topicNum);
    QFETCH(int, offset);
    QFETCH(QStringList, expected);
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    const TTopicGroup *own = group(manager, 2, 8);
    QVERIFY2(manager.swapTopicIndexes(result, database, 2, 8, topicNum, offset), qPrintable(result.fullMessage()));
    QCOMPARE(places(own), expected);
    // 5555 is stored in the group but unknown to the manager, and a swap must not touch its row.
    QCOMPARE(storedPlaces(database, 2, 8), expected + QStringList{"5555@40"});
    // Other groups keep their places.
    QCOMPARE(storedPlaces(database, 1, 1), QStringList({"201@10", "1000002@20"}));
}

void TstTopicManager::swapTopicIndexesFailures_data()
{
    QTest::addColumn<int>("groupNum");
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing group") << 77 << 1000001 << -1 << QString()
                                   << QStringLiteral("Cannot find group 77 for application 2.");
    // The neighbour would be at position -1, before the list.
    QTest::newRow("first up") << 8 << 1000003 << -1 << QString()
                              << QStringLiteral("Cannot move topic 1000003 by -1 in group 8 for application 2.");
    // 190 is the last one the manager holds. The stored 5555 behind it is no partner for a swap.
    QTest::newRow("last down") << 8 << 190 << 1 << QString()
                               << QStringLiteral("Cannot move topic 190 by 1 in group 8 for application 2.");
    // The refusal kind selects the trigger, and the empty message tells the test to look for the
    // trigger's text.
    QTest::newRow("statement") << 8 << 1000001 << -1 << QStringLiteral("statement") << QString();
    QTest::newRow("commit") << 8 << 1000001 << -1 << QStringLiteral("commit") << QString();
}

void TstTopicManager::swapTopicIndexesFailures()
{
    QFETCH(int, groupNum);
    QFETCH(int, topicNum);
    QFETCH(int, offset);
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    // The statements are added to the seed, so the seed's own writes to the table are done before
    // the refusal starts.
    const QSqlDatabase database = mDatabases.open(SeedStatements + refusals(refusal, QStringLiteral("G_TOPIC_GROUPS")));
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    QVERIFY(!manager.swapTopicIndexes(result, database, 2, groupNum, topicNum, offset));
    if (message.isEmpty())
        QVERIFY2(result.fullMessage().contains(QStringLiteral("refused for the test")), qPrintable(result.fullMessage()));
    else
        QCOMPARE(result.message(), message);
    // In memory the indexes and the order must be put back, also when only the commit failed.
    QCOMPARE(places(group(manager, 2, 8)), QStringList({"1000003@10", "1000001@20", "190@30"}));
    QCOMPARE(storedPlaces(database, 2, 8), QStringList({"1000003@10", "1000001@20", "190@30", "5555@40"}));
}

void TstTopicManager::swapTopicGroupIndexes()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    // The seven supplied groups come first, so the seeded 8 and 9 stand at positions 7 and 8.
    TTopicGroup *own = manager.groups().at(7);
    TTopicGroup *empty = manager.groups().at(8);
    QCOMPARE(own->groupNum, 8);
    QVERIFY2(manager.swapTopicGroupIndexes(result, database, 2, 9, -1), qPrintable(result.fullMessage()));
    // The pointers change places in the list while the objects stay the same, now with each
    // other's index.
    QCOMPARE(manager.groups().at(7), empty);
    QCOMPARE(manager.groups().at(8), own);
    QCOMPARE(own->groupIndex, 90);
    QCOMPARE(empty->groupIndex, 80);
    // A tail for count() with the group's number and index left open. The application is fixed in
    // it, as the number alone could name two groups.
    const QString stored = QStringLiteral("G_GROUPS WHERE APP_NUM = 2 AND GROUP_NUM = %1 AND GROUP_INDEX = %2");
    QCOMPARE(count(database, stored.arg(8).arg(90)), 1);
    QCOMPARE(count(database, stored.arg(9).arg(80)), 1);
    // The sibling product's group of the same number keeps its place.
    QCOMPARE(count(database, QStringLiteral("G_GROUPS WHERE APP_NUM = 1 AND GROUP_NUM = 1 AND GROUP_INDEX = 10")), 1);

    // A new manager sorts by the stored indexes, so it must arrive at the order the first one made
    // in memory.
    TTopicManager reread;
    QVERIFY2(reread.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    QCOMPARE(reread.groups().at(7)->groupNum, 9);
    QCOMPARE(reread.groups().at(8)->groupNum, 8);
}

void TstTopicManager::swapTopicGroupIndexesFailures_data()
{
    QTest::addColumn<int>("groupNum");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing group") << 77 << -1 << QString() << QStringLiteral("Cannot find group 77 for application 2.");
    // Group 9 is the last of this application, so there is no neighbour at offset 1.
    QTest::newRow("last down") << 9 << 1 << QString() << QStringLiteral("Cannot move group 9 by 1 for application 2.");
    // Both refused rows ask for a swap that would work otherwise.
    QTest::newRow("statement") << 9 << -1 << QStringLiteral("statement") << QString();
    QTest::newRow("commit") << 9 << -1 << QStringLiteral("commit") << QString();
}

void TstTopicManager::swapTopicGroupIndexesFailures()
{
    QFETCH(int, groupNum);
    QFETCH(int, offset);
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    const QSqlDatabase database = mDatabases.open(SeedStatements + refusals(refusal, QStringLiteral("G_GROUPS")));
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    QVERIFY(!manager.swapTopicGroupIndexes(result, database, 2, groupNum, offset));
    if (message.isEmpty())
        QVERIFY2(result.fullMessage().contains(QStringLiteral("refused for the test")), qPrintable(result.fullMessage()));
    else
        QCOMPARE(result.message(), message);
    QList<int> groupNums;
    // Number and index are packed into one value, so one list checks order and indexes: group 8 at
    // 80 becomes 8080.
    for (const TTopicGroup *item : manager.groups())
        groupNums.append(item->groupNum * 1000 + item->groupIndex);
    // The first seven entries are supplied groups whose indexes this test does not lay down.
    QCOMPARE(groupNums.mid(7), (QList<int>{8080, 9090}));
    QCOMPARE(count(database, QStringLiteral("G_GROUPS WHERE APP_NUM = 2 AND GROUP_NUM = 9 AND GROUP_INDEX = 90")), 1);
}

void TstTopicManager::removeTopicsDeletesRowsAndRecords()
{
    const QSqlDatabase database = mDatabases.open(SeedStatements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    const TTopicGroup *own = group(manager, 2, 8);
    const qsizetype registered = manager.registeredTopics().size();
    const qsizetype all = manager.allTopics().size();
    // A syllabus with levels of another custom topic does not stand in the way.
    TSyllabusList syllabi;
    // The guard goes by topic: 1000003 is in use, but it is not among those to be removed.
    addSyllabusUsing(syllabi, QStringLiteral("Own syllabus"), 1000003);

    // The numbers are given in another order than that of the group's neighbours and span two
    // places, 20 and 30.
    QVERIFY2(manager.removeTopics(result, database, 2, 8, {1000001, 190}, syllabi), qPrintable(result.fullMessage()));
    QCOMPARE(places(own), QStringList{"1000003@10"});
    QCOMPARE(manager.registeredTopics().size(), registered - 2);
    QCOMPARE(manager.allTopics().size(), all - 2);
    for (const int topicNum : {1000001, 190}) {
        QVERIFY(!manager.allTopics().findTopic(topicNum));
        QVERIFY(!manager.registeredTopics().findTopic(topicNum));
        QCOMPARE(count(database, QStringLiteral("G_TOPICS WHERE TOPIC_NUM = %1").arg(topicNum)), 0);
        QCOMPARE(count(database, QStringLiteral("G_TOPIC_LINK WHERE TOPIC_NUM = %1").arg(topicNum)), 0);
    }
    // The remaining place keeps its index, and the row of 5555 is left, as only places of the
    // named topics go.
    QCOMPARE(storedPlaces(database, 2, 8), QStringList({"1000003@10", "5555@40"}));
    QCOMPARE(count(database, QStringLiteral("G_TOPICS WHERE TOPIC_NUM = 1000003")), 1);
}

void TstTopicManager::removeTopicsGuards_data()
{
    QTest::addColumn<int>("groupNum");
    QTest::addColumn<QList<int>>("topicNums");
    QTest::addColumn<QString>("message");
    // 190 could be removed and comes first, so the row shows that one bad number stops the whole
    // call. The test gives 114 a place in group 8 so that it gets as far as this guard.
    QTest::newRow("static topic after custom ones")
        << 8 << QList<int>{190, 114} << QStringLiteral("Internal error: Attempt to delete static topic number 114.");
    QTest::newRow("used by a syllabus")
        << 8 << QList<int>{190, 1000001}
        << QStringLiteral("Internal error: Attempt to delete topic 'Zebra songs' used by syllabus 'Own syllabus'.");
    // 1000003 is also used by a syllabus in this test, so the message shows that the parallel
    // check comes before the syllabus check.
    QTest::newRow("not in parallel")
        << 8 << QList<int>{190, 1000003}
        << QStringLiteral("Internal error: Group topics and links not in parallel for topic number 1000003.");
    QTest::newRow("missing group") << 77 << QList<int>{190} << QStringLiteral("Cannot find group 77 for application 2.");
    // 113 is a supplied topic too, yet the message is about the group: a topic's place is looked
    // up before its kind.
    QTest::newRow("not in the group") << 8 << QList<int>{190, 113}
                                      << QStringLiteral("Cannot find topic 113 in group 8 for application 2.");
}

// The guards fire before any statement: every write to G_TOPICS fails here, and the result
// still holds the guard's text, with nothing marked or taken out.
void TstTopicManager::removeTopicsGuards()
{
    QFETCH(int, groupNum);
    QFETCH(QList<int>, topicNums);
    QFETCH(QString, message);
    const QSqlDatabase database = mDatabases.open(
        SeedStatements + QStringList{PlaceRow.arg(2).arg(8).arg(114).arg(50)} + refuseWrites(QStringLiteral("G_TOPICS")));
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    // Not const, because one row has to disturb the order of the topics.
    TTopicGroup *own = manager.groups().findByKeyPair(2, 8);
    // Swapping the first two topics but not their links puts 1000001 beside the link of 1000003.
    if (QByteArray(QTest::currentDataTag()) == "not in parallel")
        own->topics.swapItemsAt(0, 1);
    TSyllabusList syllabi;
    // Two syllabi with one topic each, so that the message has to name the right one.
    addSyllabusUsing(syllabi, QStringLiteral("Other syllabus"), 1000003);
    addSyllabusUsing(syllabi, QStringLiteral("Own syllabus"), 1000001);
    const QList<int> registered = numbers(manager.registeredTopics());
    const QList<int> all = numbers(manager.allTopics());
    // Taken after the swap, so it may hold a "?" for the disturbed places. The call has to leave
    // them just so.
    const QStringList before = places(own);

    QVERIFY(!manager.removeTopics(result, database, 2, groupNum, topicNums, syllabi));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    // An empty detail means that no database error was added, so the refusing trigger was never
    // reached.
    QVERIFY(result.detail().isEmpty());
    QCOMPARE(numbers(manager.registeredTopics()), registered);
    QCOMPARE(numbers(manager.allTopics()), all);
    QCOMPARE(places(own), before);
    // The count of 4 covers the topics named in the calls that come before the bad number, too.
    QCOMPARE(count(database, QStringLiteral("G_TOPICS WHERE TOPIC_NUM IN (190, 1000001, 1000003, 114)")), 4);
}

void TstTopicManager::failedRemovalPutsTopicsBack_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("message");
    // The topics' rows go from the last place to the first: 1000001 is gone from the group
    // when the row of 1000003 is refused.
    QTest::newRow("statement") << QStringList{QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused for the test'"),
                                              QStringLiteral("CREATE TRIGGER T_REFUSE_WRITE FOR G_TOPICS BEFORE DELETE AS "
                                                             "BEGIN IF (OLD.TOPIC_NUM = 1000003) THEN EXCEPTION "
                                                             "E_REFUSED; END")}
                               << QStringLiteral("Unable to remove topics.");
    // The deletes all pass and the commit is refused, so the topics have to come back after the
    // whole work was done.
    QTest::newRow("commit") << refuseCommits(QStringLiteral("G_TOPIC_GROUPS"))
                            << QStringLiteral("Unable to commit removing topics.");
}

// The topic rows go before the places, so the places' refusal comes after topics were
// already taken out of the group: all of them come back, in their places, unmarked, and
// the next attempt removes them.
void TstTopicManager::failedRemovalPutsTopicsBack()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, message);
    const QSqlDatabase database = mDatabases.open(SeedStatements + statements);
    QVERIFY(database.isOpen());
    TTopicManager manager;
    TTaskResult result;
    QVERIFY2(manager.readDB(result, database, 2, false), qPrintable(result.fullMessage()));
    const TTopicGroup *own = group(manager, 2, 8);
    const QList<int> registered = numbers(manager.registeredTopics());
    const QList<int> all = numbers(manager.allTopics());
    const QStringList before = places(own);
    // Shared pointers to the topics, which keep them alive and let the check below tell the same
    // objects from new ones with equal numbers.
    const QList<TTopicPtr> topics = own->topics;
    // No syllabus, so the guard for used topics has nothing to object to.
    const TSyllabusList syllabi;

    QVERIFY(!manager.removeTopics(result, database, 2, 8, {1000001, 1000003}, syllabi));
    QCOMPARE(result.message(), message);
    QVERIFY2(result.fullMessage().contains(QStringLiteral("refused for the test")), qPrintable(result.fullMessage()));
    // The order in the sorted lists is compared too, so a topic must return to its old position
    // and not to the end.
    QCOMPARE(numbers(manager.registeredTopics()), registered);
    QCOMPARE(numbers(manager.allTopics()), all);
    QCOMPARE(places(own), before);
    // The very same objects are back, so pointers held elsewhere are still those of the manager.
    QCOMPARE(QList<TTopicPtr>(own->topics), topics);
    QCOMPARE(count(database, QStringLiteral("G_TOPICS WHERE TOPIC_NUM IN (1000001, 1000003)")), 2);
    // The link row of the topic that had already been taken out is restored by the rollback.
    QCOMPARE(count(database, QStringLiteral("G_TOPIC_LINK WHERE TOPIC_NUM = 1000001")), 1);
    QCOMPARE(storedPlaces(database, 2, 8), QStringList({"1000003@10", "1000001@20", "190@30", "5555@40"}));

    // In both rows the second statement creates a trigger, so its third word is the name to drop.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TRIGGER ") + statements.at(1).section(' ', 2, 2)));
    result.clear();
    // The second attempt works on the restored records. A mark or a gap left by the first would
    // make it fail or miss rows.
    QVERIFY2(manager.removeTopics(result, database, 2, 8, {1000001, 1000003}, syllabi), qPrintable(result.fullMessage()));
    QCOMPARE(places(own), QStringList{"190@30"});
    QCOMPARE(count(database, QStringLiteral("G_TOPICS WHERE TOPIC_NUM IN (1000001, 1000003)")), 0);
    QCOMPARE(storedPlaces(database, 2, 8), QStringList({"190@30", "5555@40"}));
}

// With Qt Widgets in use this macro creates a QApplication, which the QWidget hosts in the factory
// tests need. The moc output is included below because a class with Q_OBJECT is declared in this
// source file.
QTEST_MAIN(TstTopicManager)
#include "tst_topic_manager.moc"
