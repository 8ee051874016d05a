/*
 * Tests topics, topic groups and their lists against the packaged database: how rows load, how
 * changes are written back, and how lists look up, filter and sort. The database tests open a
 * database with extra SQL statements applied, then read a topic through readTopic or build one in
 * memory, flag it as inserted, modified or deleted, and call writeDB. What was stored is then
 * checked with plain SQL, so a mistake made alike in reading and writing still shows. The
 * remaining tests work on objects in memory. A few change state shared by the whole process, such
 * as the translator, the collator and the library settings, and put it back afterwards.
 */
#include "content/library/question_library_settings.h"
#include "content/topics/topic.h"
#include "content/topics/topic_group.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

namespace {

// Callers append one bracketed tuple with nine values in exactly this column order. Columns not
// named here are left to the database.
const QString TopicColumns = QStringLiteral(
    "INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, DATABASE_NAME, DEFAULT_RANGE_TYPE, "
    "DEFAULT_RANGE_START, DEFAULT_RANGE_FINISH, CUSTOM_TOPIC, UUID) VALUES ");

// The topic of the row with that number, read as the topic manager reads it.
TTopicPtr readTopic(const QSqlDatabase &database, int topicNum)
{
    TTaskResult result;
    TSqlQuery query(database);
    // A failed query and a missing row both end as a null pointer, and the error text in result is
    // dropped, so callers check the pointer before using it.
    if (!query.exec(result, QStringLiteral("select * from G_TOPICS where TOPIC_NUM = %1").arg(topicNum))
        || !query.next())
        return TTopicPtr();
    auto topic = TTopicPtr::create();
    // The column positions come from the record of this very query, so the select may return its
    // columns in any order.
    topic->loadData(query, TTopic::ColumnIndexes::read(query.record()));
    return topic;
}

// Builds a topic in memory with the same text for both names. No inserted, modified or deleted
// flag is set here; a test that wants writeDB to act sets one itself. The names go through
// setSource, so a translator installed at that moment changes the text they show.
TTopicPtr topic(int topicNum, const QString &name, bool custom = false)
{
    auto topic = TTopicPtr::create();
    topic->topicNum = topicNum;
    topic->name.setSource(name, true);
    topic->nameFormatted.setSource(name, true);
    topic->customTopic = custom;
    return topic;
}

QStringList texts(const TIntTextList &list)
{
    return list.texts();
}

// The filter that was active before enableDefaultDebug, kept so that it can still be called. It is
// null until installFilter has returned.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// The read reports bad default ranges at debug level, which the test runs switch off.
void enableDefaultDebug(QLoggingCategory *category)
{
    // installFilter runs the new filter over the categories already registered before it returns,
    // when previousFilter is still null; hence the check. The former filter goes first, because it
    // could otherwise switch the debug level off again.
    if (previousFilter)
        previousFilter(category);
    // Plain qDebug output belongs to the category named "default". If it stayed off, the messages
    // announced with ignoreMessage would never arrive and those rows would fail.
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

// Qt Test runs initTestCase first and then the other private slots, calling loadsDefaultRanges
// once for each row of loadsDefaultRanges_data. Several tests insert the same number, 1000000, so
// each relies on its opened database being free of rows from the tests before it.
class TstTopic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadsDefaultRanges_data();
    void loadsDefaultRanges();
    void loadsTheOtherColumns();
    void writesWhatItReads();
    void customTopicsGetAUuidOnTheirFirstWrite();
    void suppliedNamesAreWrittenUntranslated();
    void newTopicOfAGroupIsWrittenBeforeItsPlaces();
    void removedTopicTakesItsLinksAlong();
    void failedGroupWriteRollsBackAndWritesAgain();
    void applicationAndTexts();
    void listLookups();
    void listValuesFilterCustomTopicsOfOtherApplications();
    void sortsByTheLanguagesCollation();
    void groupLookupsAndValues();

private:
    // Lives as long as the test object. Its open method takes the SQL statements that prepare the
    // data of one test.
    TPackagedTestDatabase mDatabases;
};

void TstTopic::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so they need not check the
    // packaged database again.
    QVERIFY(mDatabases.isValid());
    previousFilter = QLoggingCategory::installFilter(enableDefaultDebug);
}

// Each row gives the three stored texts, then the kind and MIDI numbers expected after loading. An
// empty message means that no complaint is expected.
void TstTopic::loadsDefaultRanges_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("finish");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("message");

    // The messages contain the topic name, so they must agree with the name 'Ranged' inserted by
    // loadsDefaultRanges.
    const QString badType = QStringLiteral("Topic.loadData: Invalid default range type %1 for topic Ranged");
    const QString badRange = QStringLiteral("Topic.loadData: Invalid default range for topic Ranged");
    QTest::newRow("unused") << "U" << "" << "" << 0 << 0 << 0 << QString();
    QTest::newRow("fixed") << "D" << "N48" << "N84" << 1 << 48 << 84 << QString();
    // The row holds usable ends, N48 and N84, yet the loaded range is 0 to 0: for this type the
    // stored ends are not taken over.
    QTest::newRow("vocal ignores the ends") << "V" << "N48" << "N84" << 2 << 0 << 0 << QString();
    // A refused type falls back to kind 0 and also leaves the ends at 0, although N48 and N84 are
    // stored.
    QTest::newRow("custom is no topic default") << "C" << "N48" << "N84" << 0 << 0 << 0 << badType.arg("C");
    QTest::newRow("unknown type") << "x" << "" << "" << 0 << 0 << 0 << badType.arg("x");
    // The wrong order is reported but not repaired: 72 stays the low end and 60 the high end.
    QTest::newRow("low above high is kept") << "D" << "N72" << "N60" << 1 << 72 << 60 << badRange;
    // Empty ends load as 0 and 0 and are reported, but the kind stays 1.
    QTest::newRow("fixed without ends") << "D" << "" << "" << 1 << 0 << 0 << badRange;
}

void TstTopic::loadsDefaultRanges()
{
    QFETCH(QString, type);
    QFETCH(QString, start);
    QFETCH(QString, finish);
    QFETCH(int, kind);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, message);

    // For the row "fixed" the tuple becomes (201, 'Ranged', 'Ranged', 'y_ranged', 'D', 'N48',
    // 'N84', 0, NULL). Ends left empty are stored as empty strings, not as NULL.
    const QSqlDatabase database =
        mDatabases.open({TopicColumns + QStringLiteral("(201, 'Ranged', 'Ranged', 'y_ranged', '%1', '%2', '%3', 0, NULL)")
                                            .arg(type, start, finish)});
    QVERIFY(database.isOpen());
    // Must come before the read. An announced message that does not appear fails the test, so this
    // also proves that the loader complains.
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    const TTopicPtr topic = readTopic(database, 201);
    QVERIFY(topic);
    QCOMPARE(topic->defaultRangeKind, kind);
    QCOMPARE(topic->defaultRange.low.midiNote(), low);
    QCOMPARE(topic->defaultRange.high.midiNote(), high);
}

// Neighbouring flags mostly get different values, such as 1 and 0 for REPLAYS and REPLAYS_2, so
// that a value read from the column next to it is noticed.
void TstTopic::loadsTheOtherColumns()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, DRUM_NEEDED, METRONOME_NEEDED, "
                        "DEFAULT_TEMPO_COMP, DEFAULT_TEMPO_SIMP, DATABASE_NAME, REPLAYS, REPLAYS_2, EXPAND_DRILL_FORM, "
                        "EXPAND_RESULT_FORM, USES_COMPLEX_SCORING, CUSTOM_TOPIC, SINGING, DEFAULT_MARKS, "
                        "LIBRARY_MIDI_MIXER, UUID) VALUES (1000007, 'Mine', 'My^own', 2, 0, 60, 90, 'z_mine', "
                        "1, 0, 1, 0, 1, 1, 0, 7, 1, '1b4e28ba-2fa1-11d2-883f-0016d3cca427')")});
    QVERIFY(database.isOpen());
    const TTopicPtr topic = readTopic(database, 1000007);
    QVERIFY(topic);
    QCOMPARE(topic->name.text(), QStringLiteral("Mine"));
    QCOMPARE(topic->nameFormatted.text(), QStringLiteral("My^own"));
    // The column holds 2, so a flag counts as set by being other than zero, not by being equal to
    // 1.
    QVERIFY(topic->drumNeeded);
    QVERIFY(!topic->metronomeNeeded);
    QCOMPARE(topic->defaultTempoComp, 60);
    QCOMPARE(topic->defaultTempoSimp, 90);
    // Stored as 'z_mine': loading turns the database name into upper case.
    QCOMPARE(topic->databaseName, QStringLiteral("Z_MINE"));
    QVERIFY(topic->replays && !topic->replays2 && topic->expandDrillForm && !topic->expandResultForm);
    QVERIFY(topic->usesComplexScoring && topic->customTopic && !topic->singing && topic->libraryMidiMixer);
    QCOMPARE(topic->defaultMarks, 7);
    QCOMPARE(topic->uuid, QUuid(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427")));
    QVERIFY(topic->code.isEmpty());
}

// Every column goes back as it came, the fixed range as N and the MIDI number.
void TstTopic::writesWhatItReads()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    const int topicNum = TTopic::getNewKey(result, database);
    // The first new key is 1000000, far above the numbers of supplied topics used here, such as
    // 114 and 201.
    QCOMPARE(topicNum, 1000000);

    TTopic written;
    written.topicNum = topicNum;
    written.name.setText(QStringLiteral("Ear training"));
    written.nameFormatted.setText(QStringLiteral("Ear^training"));
    written.customTopic = true;
    written.drumNeeded = true;
    written.defaultTempoComp = 66;
    written.defaultTempoSimp = 100;
    written.replays2 = true;
    written.expandResultForm = true;
    written.singing = true;
    written.defaultMarks = 3;
    written.libraryMidiMixer = true;
    written.defaultRangeKind = TTopic::RangeFixed;
    written.defaultRange = TPitchRange(TPitch(TNoteNameNS::nnC, 4), TPitch(TNoteNameNS::nnG, 5));
    // The flag tells writeDB to insert a row. A successful write clears it, which the check of
    // modified() below confirms.
    written.setInserted();
    TSqlQuery query(database);
    QVERIFY2(written.writeDB(result, query), qPrintable(result.fullMessage()));
    QVERIFY(!written.modified());

    // Reads the raw text instead of going through the loader, to pin the stored form: the letter N
    // followed by the MIDI number. The expected numbers come from the range itself, so the test
    // does not depend on how octaves are counted.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select DEFAULT_RANGE_START || ' ' || "
                                                                   "DEFAULT_RANGE_FINISH from G_TOPICS where TOPIC_NUM = %1")
                                                        .arg(topicNum))
                 .toString(),
             QStringLiteral("N%1 N%2").arg(written.defaultRange.low.midiNote()).arg(written.defaultRange.high.midiNote()));
    // An empty database name is stored as NULL, and the read below turns NULL back into an empty
    // text.
    QVERIFY(TPackagedTestDatabase::value(database, QStringLiteral("select DATABASE_NAME from G_TOPICS where TOPIC_NUM = %1")
                                                       .arg(topicNum))
                .isNull());
    const TTopicPtr read = readTopic(database, topicNum);
    QVERIFY(read);
    QCOMPARE(read->name.text(), written.name.text());
    QCOMPARE(read->nameFormatted.text(), written.nameFormatted.text());
    QCOMPARE(read->drumNeeded, true);
    QCOMPARE(read->metronomeNeeded, false);
    QCOMPARE(read->defaultTempoComp, 66);
    QCOMPARE(read->defaultTempoSimp, 100);
    QVERIFY(read->databaseName.isEmpty());
    QVERIFY(!read->replays && read->replays2 && !read->expandDrillForm && read->expandResultForm);
    QVERIFY(!read->usesComplexScoring && read->customTopic && read->singing && read->libraryMidiMixer);
    QCOMPARE(read->defaultMarks, 3);
    QCOMPARE(read->defaultRangeKind, int(TTopic::RangeFixed));
    QVERIFY(read->defaultRange == written.defaultRange);
    // The test never sets a UUID; writeDB gave one to the custom topic and left it in the object,
    // where it must equal the stored one.
    QCOMPARE(read->uuid, written.uuid);

    // A range of another kind stores no ends.
    read->defaultRangeKind = TTopic::RangeVocal;
    // Assigning to the plain member above sets no flag, so the change has to be announced before
    // writeDB.
    read->setModified();
    QVERIFY2(read->writeDB(result, query), qPrintable(result.fullMessage()));
    // In SQL, joining a NULL to a text gives NULL. The result "V//" therefore shows that the ends
    // are stored as empty strings, not as NULL.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select DEFAULT_RANGE_TYPE || '/' || DEFAULT_RANGE_START "
                                                                   "|| '/' || DEFAULT_RANGE_FINISH from G_TOPICS where "
                                                                   "TOPIC_NUM = %1")
                                                        .arg(topicNum))
                 .toString(),
             QStringLiteral("V//"));
}

// The UUID is made inside writeDB, and only for custom topics. The second half rewrites a supplied
// topic to show that an update does not hand one out either.
void TstTopic::customTopicsGetAUuidOnTheirFirstWrite()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TSqlQuery query(database);

    TTopic custom;
    custom.topicNum = 1000000;
    custom.name.setText(QStringLiteral("Custom"));
    custom.customTopic = true;
    custom.setInserted();
    QVERIFY(custom.uuid.isNull());
    QVERIFY2(custom.writeDB(result, query), qPrintable(result.fullMessage()));
    QVERIFY(!custom.uuid.isNull());
    // The column holds the UUID without the braces that QUuid::toString adds by default.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select UUID from G_TOPICS where TOPIC_NUM = 1000000"))
                 .toString(),
             custom.uuid.toString(QUuid::WithoutBraces));

    TTopicPtr supplied = readTopic(database, 114);
    QVERIFY(supplied);
    supplied->setModified();
    QVERIFY2(supplied->writeDB(result, query), qPrintable(result.fullMessage()));
    QVERIFY(supplied->uuid.isNull());
    QVERIFY(TPackagedTestDatabase::value(database, QStringLiteral("select UUID from G_TOPICS where TOPIC_NUM = 114")).isNull());
}

// A supplied topic shown in German keeps its English names in the database; a custom
// topic is stored as the school typed it.
void TstTopic::suppliedNamesAreWrittenUntranslated()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Each entry pairs a context and a source text with its German form. The custom topic's name
    // gets an entry too, so that a difference in what is stored comes from the kind of topic.
    TStubTranslator german({{{"g_topics.topic_name", "Intervals"}, QStringLiteral("Intervalle")},
                            {{"g_topics.topic_name_formatted", "Intervals"}, QStringLiteral("Inter^valle")},
                            {{"g_topics.topic_name", "Mine"}, QStringLiteral("Meins")}});
    QCoreApplication::installTranslator(&german);
    const TTopicPtr supplied = readTopic(database, 114);
    auto custom = TTopicPtr::create();
    custom->topicNum = 1000000;
    custom->customTopic = true;
    custom->name.setSource(QStringLiteral("Mine"), true);
    // The names were translated while they were read or set, so they stay German after the
    // translator is gone.
    QCoreApplication::removeTranslator(&german);
    QVERIFY(supplied);
    QCOMPARE(supplied->name.text(), QStringLiteral("Intervalle"));
    // The caret marks a break in the formatted name, and labelText shows it as a space:
    // "Inter^valle" becomes "Inter valle".
    QCOMPARE(supplied->labelText(), QStringLiteral("Inter valle"));
    QCOMPARE(custom->name.text(), QStringLiteral("Meins"));

    TTaskResult result;
    TSqlQuery query(database);
    supplied->setModified();
    custom->setInserted();
    QVERIFY2(supplied->writeDB(result, query) && custom->writeDB(result, query), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select TOPIC_NAME || '|' || TOPIC_NAME_FORMATTED from "
                                                                   "G_TOPICS where TOPIC_NUM = 114"))
                 .toString(),
             QStringLiteral("Intervals|Intervals"));
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select TOPIC_NAME from G_TOPICS where TOPIC_NUM = 1000000"))
                 .toString(),
             QStringLiteral("Meins"));
}

// Triggers number the statements as the database sees them. A stale G_TOPIC_LINK row of
// the new number shows the link write to be an update-or-insert: a plain insert would fail.
void TstTopic::newTopicOfAGroupIsWrittenBeforeItsPlaces()
{
    // Inserting the stale link row fires the link trigger, so T_WRITES is emptied last; otherwise
    // the log would begin with an entry the test did not cause. The identity column N need not
    // start at 1, as only its order is used.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("CREATE TABLE T_WRITES (N INTEGER GENERATED BY DEFAULT AS IDENTITY, WHAT VARCHAR(40))"),
         QStringLiteral("CREATE TRIGGER T_TOPIC_AI FOR G_TOPICS AFTER INSERT AS BEGIN INSERT INTO T_WRITES (WHAT) VALUES "
                        "('topic ' || NEW.TOPIC_NUM); END"),
         QStringLiteral("CREATE TRIGGER T_LINK_AIU FOR G_TOPIC_LINK AFTER INSERT OR UPDATE AS BEGIN INSERT INTO T_WRITES "
                        "(WHAT) VALUES ('link ' || NEW.LINK_TABLE_NAME); END"),
         QStringLiteral("CREATE TRIGGER T_GROUP_AI FOR G_TOPIC_GROUPS AFTER INSERT AS BEGIN INSERT INTO T_WRITES (WHAT) "
                        "VALUES ('place ' || NEW.GROUP_NUM || ' ' || NEW.TOPIC_INDEX); END"),
         QStringLiteral("INSERT INTO G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) VALUES (1000000, 'L_KEY')"),
         QStringLiteral("DELETE FROM T_WRITES")});
    QVERIFY(database.isOpen());

    TTopicGroup group;
    group.appNum = 2;
    group.groupNum = 1;
    group.name.setSource(QStringLiteral("Reading Music"), true);
    auto added = topic(1000000, QStringLiteral("Own topic"), true);
    // L_KEY meets the stale row, while L_CONTROLLER is new, so one write covers both the update
    // and the insert.
    added->linkTables = {{QStringLiteral("L_CONTROLLER"), 100}, {QStringLiteral("L_KEY"), 1}};
    added->setInserted();
    group.topics.append(added);
    // The arguments are application, group, topic and position; the first three form the key. The
    // position 70 appears again in the expected log entry "place 1 70".
    auto *link = new TTopicGroupLink(2, 1, 1000000, 70);
    link->setInserted();
    group.links.append(link);
    QVERIFY(group.modified());

    TTaskResult result;
    // The transaction belongs to the caller: writeDB works inside it, and the rows are made
    // permanent by the commit below.
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    QVERIFY2(group.writeDB(result, query), qPrintable(result.fullMessage()));
    QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    // Writing the group also clears the flags of its topics and places, which the later steps
    // build on.
    QVERIFY(!group.modified());

    TSqlQuery writes(database);
    QVERIFY(writes.exec(result, QStringLiteral("select WHAT from T_WRITES order by N")));
    QStringList order;
    while (writes.next())
        order.append(writes.valueStringAt(0));
    QCOMPARE(order, (QStringList{"topic 1000000", "link L_CONTROLLER", "link L_KEY", "place 1 70"}));
    // One new row plus the updated stale one make 2; the existing L_KEY row was not doubled.
    QCOMPARE(TPackagedTestDatabase::value(database,
                                          QStringLiteral("select count(*) from G_TOPIC_LINK where TOPIC_NUM = 1000000"))
                 .toInt(),
             2);

    // A changed topic touches only its own row.
    added->defaultMarks = 4;
    added->setModified();
    // Nothing but the topic was flagged since the last write, so a group reports itself modified
    // when one of its topics is.
    QVERIFY(group.modified());
    QVERIFY(writes.exec(result, QStringLiteral("delete from T_WRITES")));
    QVERIFY2(group.writeDB(result, query), qPrintable(result.fullMessage()));
    // The triggers do not watch updates of G_TOPICS. A count of 0 thus means that no topic was
    // inserted and no link or place row written again; the query after it shows that the update
    // did happen.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select count(*) from T_WRITES")).toInt(), 0);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select DEFAULT_MARKS from G_TOPICS where TOPIC_NUM = "
                                                                   "1000000"))
                 .toInt(),
             4);
}

// The program deletes a topic's row and its place; its link rows go with the row.
void TstTopic::removedTopicTakesItsLinksAlong()
{
    const QSqlDatabase database = mDatabases.open(
        {TopicColumns + QStringLiteral("(1000001, 'Gone', 'Gone', NULL, 'U', '', '', 1, NULL)"),
         QStringLiteral("INSERT INTO G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) VALUES (1000001, 'L_CONTROLLER')"),
         QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (2, 1, 1000001, 70)")});
    QVERIFY(database.isOpen());
    TTopicGroup group;
    group.appNum = 2;
    group.groupNum = 1;
    // The topic in memory lists no link tables, so the stored link row has to disappear without
    // the object knowing about it.
    auto gone = topic(1000001, QStringLiteral("Gone"), true);
    group.topics.append(gone);
    group.links.append(new TTopicGroupLink(2, 1, 1000001, 70));
    // The topic and its place are separate records, and each is flagged here for deletion.
    gone->setDeleted();
    group.links.first()->setDeleted();

    TTaskResult result;
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    QVERIFY2(group.writeDB(result, query), qPrintable(result.fullMessage()));
    QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    // After a successful write the deleted entries are gone from the group's lists as well, so
    // they cannot be written a second time.
    QVERIFY(group.topics.isEmpty());
    QVERIFY(group.links.isEmpty());
    for (const QString &table : {QStringLiteral("G_TOPICS"), QStringLiteral("G_TOPIC_LINK"), QStringLiteral("G_TOPIC_GROUPS")}) {
        QCOMPARE(TPackagedTestDatabase::value(database,
                                              QStringLiteral("select count(*) from %1 where TOPIC_NUM = 1000001").arg(table))
                     .toInt(),
                 0);
    }
    // Other topics keep theirs.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select count(*) from G_TOPIC_LINK where TOPIC_NUM = 114"))
                 .toInt(),
             3);
}

// A failed place write leaves the new topic to be written again; after the rollback the
// repeated write stores all of it.
void TstTopic::failedGroupWriteRollsBackAndWritesAgain()
{
    // This row has the key of the new place, application 2, group 1 and topic 1000000, only with
    // position 5 instead of 70. Inserting the place therefore fails, after the topic has been
    // written.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (2, 1, 1000000, 5)")});
    QVERIFY(database.isOpen());
    TTopicGroup group;
    group.appNum = 2;
    group.groupNum = 1;
    auto added = topic(1000000, QStringLiteral("Twice"), true);
    added->linkTables = {{QStringLiteral("L_CONTROLLER"), 100}};
    added->setInserted();
    group.topics.append(added);
    auto *link = new TTopicGroupLink(2, 1, 1000000, 70);
    link->setInserted();
    group.links.append(link);

    TTaskResult result;
    {
        // Leaving this block without a commit rolls everything back. The query is declared after
        // the transaction, so it is destroyed first.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY(!group.writeDB(result, query));
        QVERIFY(!result.isOk());
    }
    // The topic's own insert had gone through before the place failed. Its flag must survive all
    // the same, because the rollback removed the row and a later update would find nothing to
    // change.
    QVERIFY(added->insertedFlag());
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM G_TOPIC_GROUPS WHERE TOPIC_NUM = 1000000")));
    // Starts the second attempt with a clean result, so that the first error is not carried into
    // it.
    result = TTaskResult();
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    QVERIFY2(group.writeDB(result, query), qPrintable(result.fullMessage()));
    QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    // One topic, one link row and one place join to exactly 1 row. If one of them were missing the
    // count would be 0, and a doubled link or place would give 2.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select count(*) from G_TOPICS g join G_TOPIC_LINK l on "
                                                                   "l.TOPIC_NUM = g.TOPIC_NUM join G_TOPIC_GROUPS p on "
                                                                   "p.TOPIC_NUM = g.TOPIC_NUM where g.TOPIC_NUM = 1000000"))
                 .toInt(),
             1);
}

void TstTopic::applicationAndTexts()
{
    // The numbers 199 and 200 lie on the two sides of the border between the applications for
    // supplied topics.
    QCOMPARE(topic(199, QString())->applicationNum(), 2);
    QCOMPARE(topic(200, QString())->applicationNum(), 1);
    auto custom = topic(1000000, QStringLiteral("Mine"), true);
    custom->customTopicAppNum = 1;
    QCOMPARE(custom->applicationNum(), 1);

    auto rhythm = topic(121, QStringLiteral("Rhythm & Metre"));
    // In a formatted name a doubled ampersand stands for a single one and the caret for a space,
    // so labelText gives "Rhythm & Metre" again.
    rhythm->nameFormatted.setSource(QStringLiteral("Rhythm &&^Metre"), true);
    QCOMPARE(rhythm->labelText(), QStringLiteral("Rhythm & Metre"));
    QCOMPARE(custom->displayName(), QStringLiteral("(custom) Mine"));
    // Once a database name is set, displayName returns it in place of the topic's name.
    rhythm->databaseName = QStringLiteral("Z_RHYNOT");
    QCOMPARE(rhythm->displayName(), QStringLiteral("Z_RHYNOT"));

    QVERIFY(rhythm->check().isEmpty());
    // A name made only of spaces counts as missing. An empty text from check means there is
    // nothing to object to.
    QCOMPARE(topic(1000001, QStringLiteral("  "), true)->check(), QStringLiteral("Each topic must have a name!"));
    TTopicGroup group;
    QCOMPARE(group.check(), QStringLiteral("Each group must have a name!"));
    group.name.setText(QStringLiteral("Mine"));
    QVERIFY(group.check().isEmpty());

    const QSqlDatabase database = mDatabases.open();
    QCOMPARE(TTopic::nameMaxLength(database), 100);
    QCOMPARE(TTopicGroup::nameMaxLength(database), 100);
}

void TstTopic::listLookups()
{
    // The list holds 114 twice and ends with a deleted topic, so the lookups must settle both
    // cases: the first match wins for a number, and deleted topics are passed over for a name.
    TTopicList list{topic(114, QStringLiteral("Intervals")), topic(1000000, QStringLiteral("Chords"), true),
                    topic(114, QStringLiteral("Second of 114")), topic(1000001, QStringLiteral("Old"), true)};
    list.at(3)->setDeleted();
    QCOMPARE(list.findTopic(114), list.first());
    QVERIFY(!list.findTopic(115));
    QCOMPARE(list.indexOfTopic(1000000), 1);
    QCOMPARE(list.indexOfTopic(7), -1);
    // Names are compared without regard to case. The first argument is the number of a topic to
    // leave out, so that a topic being renamed does not clash with itself; 0 leaves out none,
    // while 1000000 below hides the only match.
    QCOMPARE(list.indexOfName(0, QStringLiteral("cHORDS")), 1);
    QCOMPARE(list.indexOfName(1000000, QStringLiteral("Chords")), -1);
    QCOMPARE(list.indexOfName(0, QStringLiteral("old")), -1);
}

void TstTopic::listValuesFilterCustomTopicsOfOtherApplications()
{
    auto yarvela = topic(1000000, QStringLiteral("Theirs"), true);
    yarvela->customTopicAppNum = 1;
    auto zentoria = topic(1000001, QStringLiteral("Ours"), true);
    zentoria->customTopicAppNum = 2;
    auto supplied = topic(201, QStringLiteral("Sibling's"));
    supplied->databaseName = QStringLiteral("Y_SIB");
    auto intervals = topic(114, QStringLiteral("Intervals"));
    intervals->databaseName = QStringLiteral("Z_INT");
    intervals->nameFormatted.setSource(QStringLiteral("Inter^vals"), true);
    const TTopicList list{yarvela, intervals, zentoria, supplied};

    // The settings are shared by the whole process, so the former number is remembered and put
    // back once the filter checks are through.
    const int appNum = TQuestionLibrarySettings::current().appNum;
    TQuestionLibrarySettings::current().appNum = 2;
    // With application 2 current, the custom topic of application 1 drops out. The supplied topics
    // stay, and the order of the list is kept.
    QCOMPARE(texts(list.values(false)), (QStringList{"Intervals", "Ours", "Sibling's"}));
    QCOMPARE(list.values(true).values(), (QList<int>{114, 1000001, 201}));
    // With true, the start of the database name goes in front: Z_INT gives "Z_Intervals" and Y_SIB
    // gives "Y_Sibling's". "Ours" has no database name and stays bare.
    QCOMPARE(texts(list.values(true)), (QStringList{"Z_Intervals", "Ours", "Y_Sibling's"}));
    // The result follows the order of the list, not that of the request, and the filter still
    // applies: 201, 1000000, 114 comes back as 114, 201.
    QCOMPARE(list.valuesOf({201, 1000000, 114}, false).values(), (QList<int>{114, 201}));
    // An application number of 0 switches the filter off, so the custom topics of both
    // applications appear.
    TQuestionLibrarySettings::current().appNum = 0;
    QCOMPARE(list.values(false).values(), (QList<int>{1000000, 114, 1000001, 201}));
    TQuestionLibrarySettings::current().appNum = appNum;
    // The formatted names are handed out raw, with the caret still in them.
    QCOMPARE(texts(list.formattedValues()), (QStringList{"Theirs", "Inter^vals", "Ours", "Sibling's"}));
}

void TstTopic::sortsByTheLanguagesCollation()
{
    // A copy, because threadCollator returns a reference and the assignment below replaces the
    // collator that other code on this thread uses.
    const QCollator previous = threadCollator();
    threadCollator() = QCollator(QLocale(QLocale::German, QLocale::Germany));
    TTopicList list{topic(1, QStringLiteral("Zebra")), topic(2, QStringLiteral("apple")),
                    topic(3, QStringLiteral("Ähnliche Töne")), topic(4, QStringLiteral("Banana"))};
    list.sortByName();
    // Put back before the comparison, since a failing QCOMPARE leaves the function at once.
    threadCollator() = previous;
    QStringList names;
    for (const TTopicPtr &item : list)
        names.append(item->name.text());
    // German collation files Ä with A, so "Ähnliche" precedes "apple" (h before p), and lower case
    // does not sort after upper case. Comparing bare character codes would give Banana, Zebra,
    // apple, Ähnliche Töne.
    QCOMPARE(names, (QStringList{"Ähnliche Töne", "apple", "Banana", "Zebra"}));
}

void TstTopic::groupLookupsAndValues()
{
    TTopicGroupList groups(true);
    // Returns the new group so that a caller can go on to flag it, as is done for "Gone".
    auto add = [&groups](int appNum, int groupNum, const QString &name, const QString &formatted) {
        auto *group = new TTopicGroup;
        group->appNum = appNum;
        group->groupNum = groupNum;
        group->name.setText(name);
        group->nameFormatted.setText(formatted);
        groups.append(group);
        return group;
    };
    add(1, 1, QStringLiteral("Ear"), QStringLiteral("Ear"));
    add(2, 1, QStringLiteral("Rhythm & Metre"), QStringLiteral("Rhythm &&^Metre"));
    add(2, 2, QStringLiteral("Gone"), QStringLiteral("Gone"))->setDeleted();
    // The key is application first, then group. The pair 1, 2 must find nothing even though 2, 1
    // exists, which would expose swapped arguments.
    QCOMPARE(groups.findByKeyPair(2, 1), groups.at(1));
    QVERIFY(!groups.findByKeyPair(1, 2));
    // Built from the formatted names: the doubled ampersand becomes one, but the caret stays,
    // unlike in a topic's labelText. Groups flagged as deleted are still listed.
    QCOMPARE(texts(groups.values()), (QStringList{"Ear", "Rhythm &^Metre", "Gone"}));
    // The two numbers are the key of the group to leave out, not a place to search: asking on
    // behalf of 2, 2 finds "Ear" in application 1. With its own key 1, 1 the same name is not
    // found, and the deleted "Gone" is skipped.
    QCOMPARE(groups.indexOfName(2, 2, QStringLiteral("ear")), 0);
    QCOMPARE(groups.indexOfName(1, 1, QStringLiteral("ear")), -1);
    QCOMPARE(groups.indexOfName(1, 1, QStringLiteral("gone")), -1);
    QCOMPARE(groups.first()->keyString(), QStringLiteral("1,1"));
    TTopicGroupLink link(2, 3, 114, 10);
    // The key leaves out the position 10, so moving a topic within its group does not change the
    // identity of its place.
    QCOMPARE(link.keyString(), QStringLiteral("2,3,114"));
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(TstTopic)
#include "tst_topic.moc"
