// Classes against copies of the packaged database: reading with and without details, the
// packed flags, the mended default syllabus, writing syllabi, minimum levels and topic
// settings, the copy procedure and clearing the results of a class's students.

#include "content/topics/class.h"
#include "content/topics/class_list.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "stub_translator.h"
#include "test_database.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

namespace {

// Classes 5, 6 and 7 beside the supplied Default Class: 5 with two syllabi, two minimum
// levels and two topics; 6 with one of each; 7 hidden from staff only, without details.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, EXTERNAL_ID, SYLLABUS_NUM, RETRYWRONG, PERC_UP, "
                   "PERC_DOWN, MIN_ATTEMPTED, USE_GENERAL, USE_KEYBOARD, HIDDEN) "
                   "VALUES (5, 'Choir', 'lms-5', 1000003, 0, 90, 20, 12, 0, 2, 1)"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (6, 'Band', 47)"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM, HIDDEN) VALUES (7, 'Alumni', 47, 2)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (5, 47)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (5, 1000003)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (6, 47)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (7, 47)"),
    QStringLiteral("INSERT INTO G_CLASSLEVELS VALUES (5, 12, 47, 300)"),
    QStringLiteral("INSERT INTO G_CLASSLEVELS VALUES (5, 14, 1000003, 1000400)"),
    QStringLiteral("INSERT INTO G_CLASSLEVELS VALUES (6, 12, 47, 301)"),
    QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, PERC_UP, PERC_DOWN, MIN_ATTEMPTED, TOPIC_ACTIVE, "
                   "TIME_ALLOWED, NUMRETRIES) VALUES (5, 12, 70, 25, 10, 1, 60, 2)"),
    QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, TOPIC_ACTIVE) VALUES (5, 20, 0)"),
    QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, TOPIC_ACTIVE) VALUES (6, 3, 0)"),
};

// Everything stored for a class, its own number left out so a copy compares with its source.
QStringList classRows(const QSqlDatabase &database, int classNum)
{
    // The number comes from an int, so it goes into the SQL text without quoting.
    const QString n = QString::number(classNum);
    // One list holds the class row first, then its syllabi, levels and topics. The literal words
    // 'syllabus', 'level' and 'topic' keep rows of different tables apart, and since they are
    // column 1 the sorting starts at column 2. EXTERNAL_ID, CAN_DELETE and CREATED are left out
    // too, because a copy may differ from its source there. Class 6 of the fixture gives four
    // rows, one from each table; a class that is not stored gives an empty list.
    return TPackagedTestDatabase::rows(database, "SELECT CLASS_NAME, RETRYWRONG, PERC_UP, PERC_DOWN, MIN_ATTEMPTED, USE_PROFESSOR, "
                          "USE_GENERAL, IGNORE_PROFESSOR, SYLLABUS_NUM, SYLLABUS_CHANGE, USE_KEYBOARD, "
                          "USE_MIDI_KEYBOARD, USE_GUITAR, USE_SOLFEGE, USE_METRO, USER_CHG_METRO, HIDDEN FROM G_CLASS "
                          "WHERE CLASS_NUM = " + n)
        + TPackagedTestDatabase::rows(database, "SELECT 'syllabus', SYLLABUS_NUM FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = " + n
                             + " ORDER BY 2")
        + TPackagedTestDatabase::rows(database, "SELECT 'level', TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_CLASSLEVELS WHERE CLASS_NUM = "
                             + n + " ORDER BY 2, 3")
        + TPackagedTestDatabase::rows(database, "SELECT 'topic', TOPIC_NUM, PERC_UP, PERC_DOWN, MIN_ATTEMPTED, TOPIC_ACTIVE, TIME_ALLOWED, "
                         "NUMRETRIES FROM G_CLASSTOPIC WHERE CLASS_NUM = " + n + " ORDER BY 2");
}

// The numbers keep the order of the list, so comparing them checks the order of the classes as
// well as which ones are there.
QList<int> classNums(const TClassList &list)
{
    QList<int> nums;
    for (const TClassPtr &item : list)
        nums << item->classNum;
    return nums;
}

// Runs a write the way a caller has to: the transaction is opened first, the list writes through
// one query, and the commit is reached only when writeDB succeeded. After a failure the
// transaction goes out of scope uncommitted, which is what failedWriteLeavesListAndDatabase
// depends on.
bool writeList(TTaskResult &result, TClassList &list, const QSqlDatabase &database)
{
    // Declared before the query, so that the query is destroyed first when the function returns.
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    return list.writeDB(result, query) && transaction.commit(result);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase first and
// cleanupTestCase last, and calls a slot ending in _data to fill the table for the test of the
// same name. Each test asks for its own database, so none depends on rows another one changed.
class tst_Class : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readsClassesAndDetails_data();
    void readsClassesAndDetails();
    void packedFlags_data();
    void packedFlags();
    void mendsDefaultSyllabus_data();
    void mendsDefaultSyllabus();
    void failedMendStoresNothing();
    void readsWithoutCreatedColumn();
    void defaultClassName();
    void readsOneClassAgain();
    void check_data();
    void check();
    void values();
    void writesSyllabi();
    void minimumLevels_data();
    void minimumLevels();
    void topicSettings_data();
    void topicSettings();
    void deletedClass();
    void failedWriteLeavesListAndDatabase();
    void copyClass();
    void copyOfMissingClass();
    void clearResults_data();
    void clearResults();

private:
    // Opens a database with the fixture classes in it and then runs the statements in more.
    // Callers check isOpen() on the result before using it.
    QSqlDatabase fixture(const QStringList &more = {});

    // Belongs to the test object, so one instance serves every test; initTestCase checks it before
    // any of them opens a database.
    TPackagedTestDatabase mDatabases{QStringLiteral("class")};
};

QSqlDatabase tst_Class::fixture(const QStringList &more)
{
    // The extra statements come last on purpose. They may update or delete fixture rows, which
    // must exist by then, and a trigger they create does not refuse the fixture's own inserts.
    return mDatabases.open(Fixture + more);
}

void tst_Class::initTestCase()
{
    // When this check fails Qt Test runs none of the test functions, so a missing database shows
    // as one failure and not as one for each test.
    QVERIFY(mDatabases.isValid());
}

void tst_Class::cleanupTestCase()
{
    TSqlSchema::clearAll();
}

void tst_Class::readsClassesAndDetails_data()
{
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<bool>("details");
    QTest::addColumn<QList<int>>("read");

    // An empty set of numbers asks for every class. Class 1 is the supplied one, and the hidden
    // classes 5 and 7 are read like the others, since hiding only matters when choices are
    // offered.
    QTest::newRow("every class with details") << QList<int>{} << true << QList<int>{1, 5, 6, 7};
    QTest::newRow("every class without details") << QList<int>{} << false << QList<int>{1, 5, 6, 7};
    // Asked for as 7, 5 but expected as 5, 7: the list is in order of class number, whatever the
    // order of the request.
    QTest::newRow("a set, other classes' child rows skipped") << QList<int>{7, 5} << true << QList<int>{5, 7};
    // Number 99 is simply absent from the list and the read still succeeds. Reading a single
    // TClass with an unknown number is an error instead, see readsOneClassAgain.
    QTest::newRow("a number not on file") << QList<int>{6, 99} << true << QList<int>{6};
}

// Every column comes back into its field; child rows go to their class and only with details.
void tst_Class::readsClassesAndDetails()
{
    QFETCH(QList<int>, asked);
    QFETCH(bool, details);
    QFETCH(QList<int>, read);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TClassList list;
    list.append(TClassPtr::create()); // emptied first
    QVERIFY2(list.readDB(result, database, details, QSet<int>(asked.cbegin(), asked.cend())),
             qPrintable(result.fullMessage()));
    QCOMPARE(classNums(list), read);
    // Every fixture class has its default syllabus among its linked syllabi, so nothing needs
    // mending and the read must leave no record marked for writing.
    QVERIFY(!list.isModified());

    // Class 5 is not part of every data row. The comparison of numbers above has already failed if
    // it is missing where it was expected, so the block may be skipped here.
    if (const TClassPtr choir = list.findByNum(5)) {
        QCOMPARE(choir->name.text(), QStringLiteral("Choir"));
        QCOMPARE(choir->externalId, QStringLiteral("lms-5"));
        // The fixture's insert gives no CREATED, so this time was not supplied by the test.
        QVERIFY(choir->created.isValid());
        QVERIFY(!choir->retryWrong);
        QCOMPARE(choir->percUp, 90);
        QCOMPARE(choir->percDown, 20);
        QCOMPARE(choir->minAttempted, 12);
        // USE_PROFESSOR is not named in the fixture's insert either; the flag comes from the
        // column's default, whereas USE_GENERAL was stored as 0.
        QVERIFY(choir->useProfessor);
        QVERIFY(!choir->useGeneral);
        QCOMPARE(choir->syllabusNum, 1000003);
        if (details) {
            QCOMPARE(choir->syllabi, (QSet<int>{47, 1000003}));
            QCOMPARE(choir->levels.size(), 2);
            QCOMPARE(choir->minimumLevel(12, 47), 300);
            QCOMPARE(choir->minimumLevel(14, 1000003), 1000400);
            // A minimum level belongs to a topic and a syllabus together. Topic 14 has one for
            // syllabus 1000003 only, so for syllabus 47 the answer is 0, which stands for no
            // minimum level.
            QCOMPARE(choir->minimumLevel(14, 47), 0);
            QCOMPARE(choir->topics.size(), 2);
            const TClassTopicPtr topic = choir->classTopic(12);
            QVERIFY(topic);
            QCOMPARE(topic->percUp, 70);
            QCOMPARE(topic->percDown, 25);
            QCOMPARE(topic->minAttempted, 10);
            QVERIFY(topic->topicActive);
            QCOMPARE(topic->timeAllowed, 60);
            QCOMPARE(topic->numRetries, 2);
            // Topic 12 has a row as well but is active, so only topic 20 is listed. Having a row
            // does not make a topic inactive.
            QCOMPARE(choir->inactiveTopics(), QList<int>{20});
        } else {
            // Without details the set is empty because it was not read. That must not be taken for
            // a class without syllabi, which a read with details would mend and write back.
            QVERIFY(choir->syllabi.isEmpty());
            QVERIFY(choir->levels.isEmpty());
            QVERIFY(choir->topics.isEmpty());
        }
    }
    if (const TClassPtr alumni = list.findByNum(7)) {
        // Class 7 has no level or topic rows, so anything found here would have been attached from
        // another class.
        QVERIFY(alumni->levels.isEmpty());
        QVERIFY(alumni->topics.isEmpty());
    }
    if (const TClassPtr band = list.findByNum(6); band && details) {
        // Classes 5 and 6 both have a level for topic 12 in syllabus 47, 300 and 301. Getting 301
        // shows that the class number separates the rows.
        QCOMPARE(band->minimumLevel(12, 47), 301);
        QCOMPARE(band->inactiveTopics(), QList<int>{3});
    }
}

void tst_Class::packedFlags_data()
{
    QTest::addColumn<int>("keyboard"); // USE_KEYBOARD
    QTest::addColumn<int>("hidden");   // HIDDEN
    QTest::addColumn<bool>("useKeyboard");
    QTest::addColumn<bool>("pianoRoll");
    QTest::addColumn<bool>("fromStudents");
    QTest::addColumn<bool>("fromStaff");

    // Bit 0 of the keyboard column is useKeyboard and bit 1 is usePianoRoll; bit 0 of the hidden
    // column is hidden from students and bit 1 hidden from staff. The four rows cover every
    // combination of the two bits.
    QTest::newRow("nothing") << 0 << 0 << false << false << false << false;
    QTest::newRow("bit 0") << 1 << 1 << true << false << true << false;
    QTest::newRow("bit 1") << 2 << 2 << false << true << false << true;
    QTest::newRow("both bits") << 3 << 3 << true << true << true << true;
}

// Each packed column reads as two flags and the two flags write back as the column.
void tst_Class::packedFlags()
{
    QFETCH(int, keyboard);
    QFETCH(int, hidden);
    QFETCH(bool, useKeyboard);
    QFETCH(bool, pianoRoll);
    QFETCH(bool, fromStudents);
    QFETCH(bool, fromStaff);

    // Class 6 is updated after the fixture has inserted it, so each data row starts from the same
    // class with only these two columns changed.
    const QSqlDatabase database = fixture({QStringLiteral("UPDATE G_CLASS SET USE_KEYBOARD = %1, HIDDEN = %2 WHERE "
                                                          "CLASS_NUM = 6").arg(keyboard).arg(hidden)});
    QVERIFY(database.isOpen());
    TTaskResult result;
    TClassList list;
    QVERIFY2(list.readDB(result, database, true, {6}), qPrintable(result.fullMessage()));
    const TClassPtr band = list.findByNum(6);
    QVERIFY(band);
    QCOMPARE(band->useKeyboard, useKeyboard);
    QCOMPARE(band->usePianoRoll, pianoRoll);
    QCOMPARE(band->hidden(0), fromStudents);
    QCOMPARE(band->hidden(1), fromStaff);
    // Only 0 and 1 name a group the class can be hidden from. Any other index, negative ones
    // included, reads as not hidden.
    QVERIFY(!band->hidden(2));
    QVERIFY(!band->hidden(-1));

    // Written from the flags: the stored columns come from them, not from what was read.
    QVERIFY(!band->setHidden(2, true));
    // An index that is refused must not mark the class, or it would be written for nothing.
    QVERIFY(!band->modified());
    // The return value tells whether anything changed: the first call turns the flag round and
    // gives true, the second asks for the value already there and gives false.
    QVERIFY(band->setHidden(0, !fromStudents));
    QVERIFY(!band->setHidden(0, !fromStudents));
    // A plain field assignment, which marks nothing by itself. The class gets written because
    // setHidden has already marked it.
    band->usePianoRoll = !pianoRoll;
    QVERIFY(band->modified());
    QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
    // The piano roll flag was turned round and the keyboard flag was not. For the row "bit 0" the
    // column was read as 1, so the keyboard is on and the piano roll now is too: 2 + 1 = 3.
    const int storedKeyboard = (pianoRoll ? 0 : 2) + (useKeyboard ? 1 : 0);
    // Here the students' flag was turned round and the staff flag kept. For "both bits" the column
    // was read as 3 and becomes 2 + 0 = 2; for "bit 0" it was 1 and becomes 0.
    const int storedHidden = (fromStaff ? 2 : 0) + (fromStudents ? 0 : 1);
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USE_KEYBOARD, HIDDEN FROM G_CLASS WHERE CLASS_NUM = 6"),
             QStringList{QStringLiteral("%1|%2").arg(storedKeyboard).arg(storedHidden)});

    // A new class stores both controllers on and nothing hidden.
    TClass fresh;
    QCOMPARE(fresh.keyboardFlags(), 3);
    QCOMPARE(fresh.hiddenFlags(), 0);
}

void tst_Class::mendsDefaultSyllabus_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<QString>("storedSyllabus");
    QTest::addColumn<QStringList>("storedLinks");

    // A NULL default and a default of 0 are handled alike: both are replaced by syllabus 47. The
    // class is already linked to 47, so no second link may appear.
    QTest::newRow("no default syllabus")
        << "UPDATE G_CLASS SET SYLLABUS_NUM = NULL WHERE CLASS_NUM = 6" << 47 << "47" << QStringList{"47"};
    QTest::newRow("default syllabus 0")
        << "UPDATE G_CLASS SET SYLLABUS_NUM = 0 WHERE CLASS_NUM = 6" << 47 << "47" << QStringList{"47"};
    // The default syllabus is set but has no link. The default is kept and the missing link is
    // added, so the class ends up using 47 again.
    QTest::newRow("no syllabi at all")
        << "DELETE FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 6" << 47 << "47" << QStringList{"47"};
    // A default that is set wins over the links. It is not swapped for the linked syllabus 47; the
    // link to 1000008 is added beside it, which gives two links.
    QTest::newRow("syllabi without the default")
        << "UPDATE G_CLASS SET SYLLABUS_NUM = 1000008 WHERE CLASS_NUM = 6" << 1000008 << "1000008"
        << QStringList{"47", "1000008"};
}

// The class is mended in the list and written back at once; the other classes are left alone.
void tst_Class::mendsDefaultSyllabus()
{
    QFETCH(QString, change);
    QFETCH(int, syllabusNum);
    QFETCH(QString, storedSyllabus);
    QFETCH(QStringList, storedLinks);

    const QSqlDatabase database = fixture({change});
    QVERIFY(database.isOpen());
    // Taken before the read, because it is the read that writes. Class 5 needs no mending, so its
    // rows must be the same afterwards.
    const QStringList choirBefore = classRows(database, 5);
    TTaskResult result;
    TClassList list;
    QVERIFY2(list.readDB(result, database, true, {}), qPrintable(result.fullMessage()));
    const TClassPtr band = list.findByNum(6);
    QVERIFY(band);
    QCOMPARE(band->syllabusNum, syllabusNum);
    QVERIFY(band->syllabi.contains(syllabusNum));
    // The mend has been stored by now, so the class no longer counts as changed.
    QVERIFY(!list.isModified());
    // The topics are read after the write, so they are there as well.
    QCOMPARE(band->inactiveTopics(), QList<int>{3});
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT SYLLABUS_NUM FROM G_CLASS WHERE CLASS_NUM = 6"), QStringList{storedSyllabus});
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT SYLLABUS_NUM FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 6 ORDER BY 1"), storedLinks);
    QCOMPARE(classRows(database, 5), choirBefore);

    // A single record is read as stored, without mending.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("UPDATE G_CLASS SET SYLLABUS_NUM = NULL WHERE "
                                                                "CLASS_NUM = 6")));
    // Class 6 is broken again, this time both ways at once, so that mending of any kind would show
    // in the checks that follow.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 6")));
    TClass single;
    TSqlQuery query(database);
    QVERIFY2(single.readDB(result, query, 6), qPrintable(result.fullMessage()));
    // A NULL syllabus number reads as 0, and here it stays 0. Only the read of a whole list mends.
    QCOMPARE(single.syllabusNum, 0);
    QVERIFY(single.syllabi.isEmpty());
    QVERIFY(!single.modified());
    // rows() gives a NULL column as the text <null>. The row is still as the update left it, so
    // the single read wrote nothing.
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT SYLLABUS_NUM FROM G_CLASS WHERE CLASS_NUM = 6"), QStringList{"<null>"});
}

// The mend writes in a transaction of its own: when it is refused nothing is stored, and the
// read still gives the mended classes, marked for the next write.
void tst_Class::failedMendStoresNothing()
{
    // Both classes lose their default, but the trigger refuses links for class 6 only. That makes
    // the test show more than a failed class 6: class 5 could have been stored on its own and must
    // not be. The trigger is created after the fixture's links are inserted, otherwise it would
    // refuse the one for class 6.
    const QSqlDatabase database =
        fixture({QStringLiteral("UPDATE G_CLASS SET SYLLABUS_NUM = NULL WHERE CLASS_NUM IN (5, 6)"),
                 QStringLiteral("CREATE EXCEPTION E_FIXTURE_REFUSED 'refused by the fixture'"),
                 QStringLiteral("CREATE TRIGGER FIXTURE_REFUSE FOR G_CLASS_SYLLABUS BEFORE INSERT AS BEGIN "
                                "IF (NEW.CLASS_NUM = 6) THEN EXCEPTION E_FIXTURE_REFUSED; END")});
    QVERIFY(database.isOpen());
    const QStringList before = classRows(database, 5) + classRows(database, 6);
    TTaskResult result;
    TClassList list;
    // A refused mend does not fail the read. The caller gets true and usable classes, even on a
    // database that cannot be written.
    QVERIFY2(list.readDB(result, database, true, {}), qPrintable(result.fullMessage()));
    // The mends share one transaction, so the refusal for class 6 undoes class 5 as well and both
    // rows still hold NULL.
    QCOMPARE(classRows(database, 5) + classRows(database, 6), before);
    for (const int classNum : {5, 6}) {
        QCOMPARE(list.findByNum(classNum)->syllabusNum, TClass::DefaultSyllabusNum);
        QVERIFY(list.findByNum(classNum)->syllabi.contains(TClass::DefaultSyllabusNum));
    }
    // What was read after the refused write is there too.
    QCOMPARE(list.findByNum(6)->inactiveTopics(), QList<int>{3});
    // The mended classes still need writing, so a later write stores them.
    QVERIFY(list.findByNum(5)->modified());
    QVERIFY(list.findByNum(6)->modified());
}

// Older databases have no CREATED column: classes read with a null creation time.
void tst_Class::readsWithoutCreatedColumn()
{
    // The packaged database has the CREATED column, so this test builds a small database of its
    // own from scratch.
    TTestDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.errorText()));
    // All four tables are needed, since a read with details goes through each of them. The inserts
    // give their values by position, so they must follow the order of the columns: the 47 in the
    // class row is SYLLABUS_NUM. The link to 47 is there too, so the read finds nothing to mend.
    const QStringList schema = {
        QStringLiteral("CREATE TABLE G_CLASS (CLASS_NUM INTEGER NOT NULL PRIMARY KEY, EXTERNAL_ID VARCHAR(100), "
                       "CLASS_NAME VARCHAR(100), RETRYWRONG INTEGER, PERC_UP INTEGER, PERC_DOWN INTEGER, "
                       "MIN_ATTEMPTED INTEGER, USE_PROFESSOR INTEGER, USE_GENERAL INTEGER, IGNORE_PROFESSOR INTEGER, "
                       "SYLLABUS_NUM INTEGER, SYLLABUS_CHANGE INTEGER, USE_KEYBOARD INTEGER, USE_MIDI_KEYBOARD "
                       "INTEGER, USE_GUITAR INTEGER, USE_SOLFEGE INTEGER, USE_METRO INTEGER, USER_CHG_METRO INTEGER, "
                       "CAN_DELETE INTEGER, HIDDEN INTEGER)"),
        QStringLiteral("CREATE TABLE G_CLASS_SYLLABUS (CLASS_NUM INTEGER NOT NULL, SYLLABUS_NUM INTEGER NOT NULL, "
                       "PRIMARY KEY (CLASS_NUM, SYLLABUS_NUM))"),
        QStringLiteral("CREATE TABLE G_CLASSLEVELS (CLASS_NUM INTEGER NOT NULL, TOPIC_NUM INTEGER NOT NULL, "
                       "SYLLABUS_NUM INTEGER NOT NULL, LEVEL_DEF_NUM INTEGER, PRIMARY KEY (CLASS_NUM, TOPIC_NUM, "
                       "SYLLABUS_NUM))"),
        QStringLiteral("CREATE TABLE G_CLASSTOPIC (CLASS_NUM INTEGER NOT NULL, TOPIC_NUM INTEGER NOT NULL, PERC_UP "
                       "INTEGER, PERC_DOWN INTEGER, MIN_ATTEMPTED INTEGER, TOPIC_ACTIVE INTEGER, TIME_ALLOWED "
                       "INTEGER, NUMRETRIES INTEGER, PRIMARY KEY (CLASS_NUM, TOPIC_NUM))"),
        QStringLiteral("INSERT INTO G_CLASS VALUES (3, NULL, 'Evening', 1, 80, 30, 15, 1, 1, 1, 47, 1, 3, 1, 1, 1, 1, "
                       "1, 1, 0)"),
        QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (3, 47)"),
    };
    // The statements run one at a time, tables before the rows that go into them, and the first
    // failure ends the test with its own error text.
    for (const QString &statement : schema) {
        QString error;
        QVERIFY2(file.execute(statement, &error), qPrintable(error));
    }
    const QString name = QStringLiteral("class-without-created");
    {
        // Everything that uses this connection lives inside the braces. Qt wants every
        // QSqlDatabase copy and query of a connection gone before removeDatabase is called, and
        // reports the connection as still in use otherwise.
        QSqlDatabase database = TDatabase::addFirebirdConnection(name, file.hostName(), file.filePath(),
                                                                 file.userName(), file.password(), 3050);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        TTaskResult result;
        TClassList list;
        QVERIFY2(list.readDB(result, database, true, {}), qPrintable(result.fullMessage()));
        QCOMPARE(classNums(list), QList<int>{3});
        QVERIFY(list.first()->created.isNull());
        QCOMPARE(list.first()->name.text(), QStringLiteral("Evening"));
        // Nor is it written.
        list.first()->percUp = 85;
        // Assigning percUp does not mark the record, so without this call the list would have
        // nothing to write and the missing column would not be tested.
        list.first()->setModified();
        QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
        QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT PERC_UP FROM G_CLASS"), QStringList{"85"});
        database.close();
    }
    // Uses the name alone, since the connection object has gone with the block above.
    QSqlDatabase::removeDatabase(name);
}

// Class 1 is stored as "Default Class" whatever its field holds, and shown translated;
// the names of a school's classes are not translated.
void tst_Class::defaultClassName()
{
    // Class 5 is given the very name that is translated for class 1. This shows that translation
    // depends on the class number and not on the text.
    const QSqlDatabase database = fixture({QStringLiteral("UPDATE G_CLASS SET CLASS_NAME = 'Default Class' WHERE "
                                                          "CLASS_NUM = 5")});
    QVERIFY(database.isOpen());
    // The stub knows a single entry: the context "g_class.class_name" with the source text
    // "Default Class".
    TStubTranslator german({{{"g_class.class_name", "Default Class"}, QStringLiteral("Standardklasse")}});
    QCoreApplication::installTranslator(&german);
    TTaskResult result;
    TClassList list;
    const bool read = list.readDB(result, database, true, {});
    // Removed before the first check, with the outcome of the read kept in a variable. The name
    // read under the translator stays German until retranslate() is called, which the checks below
    // rely on.
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(read, qPrintable(result.fullMessage()));
    const TClassPtr standard = list.findByNum(1);
    QVERIFY(standard);
    QCOMPARE(standard->name.text(), QStringLiteral("Standardklasse"));
    QCOMPARE(list.findByNum(5)->name.text(), QStringLiteral("Default Class"));
    QVERIFY(!standard->canDelete);
    QCOMPARE(standard->syllabusNum, 47);
    QCOMPARE(standard->syllabi, QSet<int>{47});

    // With no translator installed any more, looking the name up again gives the source text.
    list.retranslate();
    QCOMPARE(standard->name.text(), QStringLiteral("Default Class"));

    standard->name.setText(QStringLiteral("Everyone"));
    // Marks the class so that it really is written. Otherwise the stored name could be unchanged
    // just because the record was skipped.
    standard->setModified();
    list.findByNum(5)->name.setText(QStringLiteral("Choir"));
    list.findByNum(5)->setModified();
    QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT CLASS_NUM, CLASS_NAME FROM G_CLASS WHERE CLASS_NUM IN (1, 5) ORDER BY 1"),
             (QStringList{"1|Default Class", "5|Choir"}));
}

// A class read again in place takes what is stored now, with fresh child lists.
void tst_Class::readsOneClassAgain()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TClassList list;
    QVERIFY2(list.readDB(result, database, true, {}), qPrintable(result.fullMessage()));
    const TClassPtr choir = list.findByNum(5);
    // Two changes that are never written, a new level and another percentage. Both have to
    // disappear when the class is read again.
    choir->setMinimumLevel(30, 47, 500);
    choir->percUp = 10;
    // The stored rows are changed by direct SQL, behind the object's back, so values kept from the
    // first read can be told from fresh ones: 80 would be the default, 10 the unsaved change and
    // 95 the stored value.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("UPDATE G_CLASS SET PERC_UP = 95 WHERE CLASS_NUM = 5")));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM G_CLASSTOPIC WHERE CLASS_NUM = 5 AND "
                                                                "TOPIC_NUM = 20")));
    TSqlQuery query(database);
    QVERIFY2(choir->readDB(result, query, 5), qPrintable(result.fullMessage()));
    QCOMPARE(choir->percUp, 95);
    // Two levels are stored. Three would mean the unsaved one was kept, and four or more that the
    // rows were added to the old ones.
    QCOMPARE(choir->levels.size(), 2);
    QCOMPARE(choir->minimumLevel(30, 47), 0);
    QCOMPARE(choir->syllabi, (QSet<int>{47, 1000003}));
    QCOMPARE(choir->topics.size(), 1);
    QVERIFY(choir->inactiveTopics().isEmpty());
    // The unsaved level had marked this list; replacing its contents must clear that mark too, or
    // the next write would run for nothing.
    QVERIFY(!choir->levels.isModified());

    TClass missing;
    QVERIFY(!missing.readDB(result, query, 99));
    // A single class that does not exist fails the read with a message for the user, while a list
    // just leaves the number out.
    QCOMPARE(result.message(), QStringLiteral("Class 99 is not on file."));
}

void tst_Class::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<QList<int>>("syllabi");
    QTest::addColumn<QString>("message");

    // An empty message means the class may be saved.
    QTest::newRow("complete") << "Choir" << 47 << QList<int>{47} << "";
    // Two spaces count as no name. The name is checked before the syllabi, so the next row, which
    // lacks both, reports the name.
    QTest::newRow("blank name") << "  " << 47 << QList<int>{47} << "Each class must have a name!";
    QTest::newRow("blank name before missing syllabus") << "" << 0 << QList<int>{} << "Each class must have a name!";
    // A default of 0 and an empty set give the same message: a class needs a default and at least
    // one syllabus, and having one of the two is not enough.
    QTest::newRow("no default syllabus") << "Choir" << 0 << QList<int>{47}
                                         << "Each class must use at least one syllabus.";
    QTest::newRow("no syllabi") << "Choir" << 47 << QList<int>{} << "Each class must use at least one syllabus.";
}

void tst_Class::check()
{
    QFETCH(QString, name);
    QFETCH(int, syllabusNum);
    QFETCH(QList<int>, syllabi);
    QFETCH(QString, message);

    TClass item;
    item.name.setText(name);
    // The set and the default are taken as they are given. If setSyllabi added the default 47 to
    // an empty set, the row "no syllabi" would pass the check.
    item.setSyllabi(QSet<int>(syllabi.cbegin(), syllabi.cend()), syllabusNum);
    QCOMPARE(item.check(), message);
}

// The choices by name, without the classes hidden from students unless all are asked for;
// the syllabi of a set of classes; whether any class uses a syllabus.
void tst_Class::values()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TClassList list;
    QVERIFY2(list.readDB(result, database, true, {}), qPrintable(result.fullMessage()));
    // Sorted by name, although the list itself is in order of class number.
    QCOMPARE(list.values(true).texts(), (QStringList{"Alumni", "Band", "Choir", "Default Class"}));
    // Editors limit names to the column, in characters.
    QCOMPARE(TClass::nameMaxLength(database), 100);
    // Only Choir is left out, being hidden from students (HIDDEN 1). Alumni is hidden from staff
    // (HIDDEN 2) and stays, so it is bit 0 that counts here and not any value above 0.
    QCOMPARE(list.values(false).texts(), (QStringList{"Alumni", "Band", "Default Class"}));
    // The class numbers stand in the same order as the names: 7 for Alumni, 6 for Band and 1 for
    // Default Class.
    QCOMPARE(list.values(false).values(), (QList<int>{7, 6, 1}));
    // The syllabi of classes 5 and 6 are put together, with 47 counted once because the result is
    // a set. Class 99 is not in the list and adds nothing.
    QCOMPARE(list.syllabi({5, 6, 99}), (QSet<int>{47, 1000003}));
    QCOMPARE(list.syllabi({6}), QSet<int>{47});
    QVERIFY(list.syllabi({99}).isEmpty());
    QVERIFY(list.usesSyllabus(1000003));
    QVERIFY(list.usesSyllabus(47));
    QVERIFY(!list.usesSyllabus(1000008));
    // Only the field is changed, so the class's set of linked syllabi still lacks this number.
    list.findByNum(6)->syllabusNum = 1000008; // the default alone counts too
    QVERIFY(list.usesSyllabus(1000008));
}

// The syllabus set replaces the class's links on write; setting the same set and default
// changes nothing.
void tst_Class::writesSyllabi()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TClassList list;
    QVERIFY2(list.readDB(result, database, true, {}), qPrintable(result.fullMessage()));
    const TClassPtr choir = list.findByNum(5);
    // The same two syllabi and the same default as were read, so the class must stay unmarked and
    // its links are not rewritten.
    choir->setSyllabi({47, 1000003}, 1000003);
    QVERIFY(!choir->modified());
    // Syllabus 47 is dropped, 1000009 is added and becomes the default, and 1000003 stays. The
    // stored links checked below show all three cases.
    choir->setSyllabi({1000003, 1000009}, 1000009);
    QVERIFY(choir->modified());
    QCOMPARE(choir->syllabusNum, 1000009);

    auto fresh = TClassPtr::create();
    // The number is drawn first, because the class's levels and topics are stored under it. New
    // numbers start at 1000000, well above the fixture's classes.
    fresh->classNum = TClass::getNewKey(result, database);
    QVERIFY2(fresh->classNum >= 1000000, qPrintable(result.fullMessage()));
    fresh->name.setText(QStringLiteral("Strings"));
    fresh->setSyllabi({47, 1000009}, 47);
    fresh->setMinimumLevel(12, 47, 300);
    fresh->setRetriesTopic(12, true, 4);
    // Marks the class as new, so that the write inserts a row and does not look for one to update.
    fresh->setInserted();
    list.append(fresh);
    QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
    QVERIFY(!list.isModified());
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT SYLLABUS_NUM FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 5 ORDER BY 1"),
             (QStringList{"1000003", "1000009"}));
    const QString n = QString::number(fresh->classNum);
    // Only the name, the syllabi, one level and one number of retries were set; the rest are the
    // defaults of a new class: 80, 30 and 15 for the percentages and attempts, 3 for both
    // controllers, 0 for not hidden. The topic row likewise holds defaults except for its 4
    // retries.
    QCOMPARE(classRows(database, fresh->classNum),
             (QStringList{"Strings|1|80|30|15|1|1|1|47|1|3|1|1|1|1|1|0", "syllabus|47", "syllabus|1000009",
                          "level|12|47|300", "topic|12|80|30|15|1|0|4"}));
    // classRows leaves the creation time out, so it is looked at separately.
    QVERIFY(TPackagedTestDatabase::rows(database, "SELECT CREATED FROM G_CLASS WHERE CLASS_NUM = " + n).value(0) != "<null>");
    // Links of classes that did not change are not rewritten.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 6")));
    QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
    QVERIFY(TPackagedTestDatabase::rows(database, "SELECT SYLLABUS_NUM FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 6").isEmpty());
}

void tst_Class::minimumLevels_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QStringList>("stored"); // class 5's levels after the write

    QTest::newRow("new level") << 30 << 47 << 500 << true
                               << QStringList{"level|12|47|300", "level|14|1000003|1000400", "level|30|47|500"};
    QTest::newRow("other level") << 12 << 47 << 302 << true
                                 << QStringList{"level|12|47|302", "level|14|1000003|1000400"};
    QTest::newRow("same level") << 12 << 47 << 300 << false
                                << QStringList{"level|12|47|300", "level|14|1000003|1000400"};
    // Topic and syllabus together make the key, so the level for topic 12 in syllabus 47 is kept
    // beside the new one.
    QTest::newRow("same topic, other syllabus")
        << 12 << 1000003 << 600 << true
        << QStringList{"level|12|47|300", "level|12|1000003|600", "level|14|1000003|1000400"};
    QTest::newRow("0 removes") << 12 << 47 << 0 << true << QStringList{"level|14|1000003|1000400"};
    QTest::newRow("below 0 removes") << 14 << 1000003 << -1 << true << QStringList{"level|12|47|300"};
    // Removing a level that is not there is no change, so the class stays unmarked.
    QTest::newRow("0 without a level") << 30 << 47 << 0 << false
                                       << QStringList{"level|12|47|300", "level|14|1000003|1000400"};
}

void tst_Class::minimumLevels()
{
    QFETCH(int, topicNum);
    QFETCH(int, syllabusNum);
    QFETCH(int, levelNum);
    QFETCH(bool, modified);
    QFETCH(QStringList, stored);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TClassList list;
    QVERIFY2(list.readDB(result, database, true, {5}), qPrintable(result.fullMessage()));
    const TClassPtr choir = list.first();
    choir->setMinimumLevel(topicNum, syllabusNum, levelNum);
    QCOMPARE(choir->modified(), modified);
    // Both 0 and -1 remove the level, and a missing level reads as 0, hence the maximum.
    QCOMPARE(choir->minimumLevel(topicNum, syllabusNum), qMax(levelNum, 0));
    QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT 'level', TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_CLASSLEVELS WHERE "
                            "CLASS_NUM = 5 ORDER BY 2, 3"),
             stored);
    // After a successful write a removed level is gone from the list and not just marked as
    // deleted. After a failed one it has to stay, see failedWriteLeavesListAndDatabase.
    QCOMPARE(choir->levels.size(), stored.size());

    // A level removed and set again before the write stays a single row.
    choir->setMinimumLevel(40, 47, 700);
    choir->setMinimumLevel(40, 47, 0);
    choir->setMinimumLevel(40, 47, 701);
    // Three changes of the same key reach this one write. They have to come down to a single
    // stored row with the last value, 701; neither the 700 nor the removal may show.
    QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT LEVEL_DEF_NUM FROM G_CLASSLEVELS WHERE CLASS_NUM = 5 AND TOPIC_NUM = 40"),
             QStringList{"701"});
}

void tst_Class::topicSettings_data()
{
    QTest::addColumn<QString>("form"); // professor, active or retries
    QTest::addColumn<int>("topicNum");
    // What the numbers mean depends on the form: percUp, percDown and minAttempted for professor,
    // 0 or 1 for active, and the active flag followed by the number of retries for retries.
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("stored"); // the topic's row after the write, empty for none

    // Topic 12 has a row with its own values, topic 20 one that only makes it inactive.
    QTest::newRow("professor defaults, no row") << "professor" << 40 << QList<int>{80, 30, 15} << false << "";
    // One value differs from the defaults 80, 30 and 15, so a row is created. What the call does
    // not set gets its default: active 1, time 0 and one retry, which makes 40|85|30|15|1|0|1.
    QTest::newRow("professor values, no row")
        << "professor" << 40 << QList<int>{85, 30, 15} << true << "40|85|30|15|1|0|1";
    // Setting the defaults on an existing row is a change like any other. The row is kept, along
    // with its time of 60 and its 2 retries, which this call does not touch.
    QTest::newRow("professor defaults on a row") << "professor" << 12 << QList<int>{80, 30, 15} << true
                                                 << "12|80|30|15|1|60|2";
    QTest::newRow("professor values unchanged") << "professor" << 12 << QList<int>{70, 25, 10} << false
                                                << "12|70|25|10|1|60|2";
    QTest::newRow("active, no row") << "active" << 40 << QList<int>{1} << false << "";
    QTest::newRow("inactive, no row") << "active" << 40 << QList<int>{0} << true << "40|80|30|15|0|0|1";
    // The row now holds nothing but defaults and is still stored.
    QTest::newRow("active again keeps the row") << "active" << 20 << QList<int>{1} << true << "20|80|30|15|1|0|1";
    QTest::newRow("retries at defaults, no row") << "retries" << 40 << QList<int>{1, 1} << false << "";
    QTest::newRow("more retries, no row") << "retries" << 40 << QList<int>{1, 3} << true << "40|80|30|15|1|0|3";
    // The number of retries is the default, but being inactive is not, so a row is needed.
    QTest::newRow("inactive with one retry, no row") << "retries" << 40 << QList<int>{0, 1} << true
                                                     << "40|80|30|15|0|0|1";
    QTest::newRow("retries on a row") << "retries" << 12 << QList<int>{1, 5} << true << "12|70|25|10|1|60|5";
}

// A topic gets a row only for values other than the defaults; a row set back to them stays.
void tst_Class::topicSettings()
{
    QFETCH(QString, form);
    QFETCH(int, topicNum);
    QFETCH(QList<int>, values);
    QFETCH(bool, modified);
    QFETCH(QString, stored);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TClassList list;
    QVERIFY2(list.readDB(result, database, true, {5}), qPrintable(result.fullMessage()));
    const TClassPtr choir = list.first();
    const qsizetype before = choir->topics.size();
    // The active form goes to the topics list directly and passes the class number itself, while
    // the other two go through the class.
    if (form == QLatin1String("professor"))
        choir->setProfessorTopic(topicNum, values[0], values[1], values[2]);
    else if (form == QLatin1String("active"))
        choir->topics.update(5, topicNum, values[0] != 0);
    else
        choir->setRetriesTopic(topicNum, values[0] != 0, values[1]);
    // In the active form only the child list was changed. The class has to report itself as
    // modified all the same, or the write would miss the topic.
    QCOMPARE(choir->modified(), modified);
    // Only topic 40 can add a row, and only when one is expected to be stored; topics 12 and 20
    // have theirs already, so their count stays at 2.
    QCOMPARE(choir->topics.size(), before + (stored.isEmpty() || topicNum == 12 || topicNum == 20 ? 0 : 1));
    QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT TOPIC_NUM, PERC_UP, PERC_DOWN, MIN_ATTEMPTED, TOPIC_ACTIVE, "
                                           "TIME_ALLOWED, NUMRETRIES FROM G_CLASSTOPIC WHERE CLASS_NUM = 5 AND "
                                           "TOPIC_NUM = %1")
                                .arg(topicNum)),
             stored.isEmpty() ? QStringList() : QStringList{stored});
}

// A deleted class takes its syllabi, levels and topics with it and writes no links, also
// when it had unsaved changes of its own.
void tst_Class::deletedClass()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TClassList list;
    QVERIFY2(list.readDB(result, database, true, {}), qPrintable(result.fullMessage()));
    const TClassPtr choir = list.findByNum(5);
    // These changes would add or replace links, a level and a topic. They are still waiting when
    // the class is deleted, and writing any of them would leave rows behind for a class that is
    // gone.
    choir->setSyllabi({47}, 47);
    choir->setMinimumLevel(30, 47, 500);
    choir->setRetriesTopic(40, true, 3);
    choir->setDeleted();
    QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
    // The write takes the deleted class out of the list as well as out of the database.
    QCOMPARE(classNums(list), (QList<int>{1, 6, 7}));
    QCOMPARE(classRows(database, 5), QStringList());
    // The class row, one syllabus, one level and one topic: class 6 still has everything it
    // started with.
    QCOMPARE(classRows(database, 6).size(), 4);
}

// A write that fails on a statement rolls back: the database keeps its rows, the list gets
// its deleted class back and every record still needs writing, so a retry stores it all.
void tst_Class::failedWriteLeavesListAndDatabase()
{
    // The trigger refuses topic 99 alone, so the failure comes from one statement among several
    // that would succeed.
    const QSqlDatabase database =
        fixture({QStringLiteral("CREATE EXCEPTION E_FIXTURE_REFUSED 'refused by the fixture'"),
                 QStringLiteral("CREATE TRIGGER FIXTURE_REFUSE FOR G_CLASSTOPIC BEFORE INSERT AS BEGIN "
                                "IF (NEW.TOPIC_NUM = 99) THEN EXCEPTION E_FIXTURE_REFUSED; END")});
    QVERIFY(database.isOpen());
    const QStringList before = classRows(database, 5) + classRows(database, 6) + classRows(database, 7);
    TTaskResult result;
    TClassList list;
    QVERIFY2(list.readDB(result, database, true, {}), qPrintable(result.fullMessage()));
    // A deletion, new links, a removed level and two new topics are all waiting at once, so the
    // rollback and the state of the list are tested for each kind of change.
    list.findByNum(7)->setDeleted();
    const TClassPtr band = list.findByNum(6);
    band->setSyllabi({47, 1000003}, 1000003);
    band->setMinimumLevel(12, 47, 0);
    band->setProfessorTopic(40, 60, 20, 5);
    band->setRetriesTopic(99, false, 2);
    QVERIFY(!writeList(result, list, database));
    // The message has to name the table and the key of the refused row, here class 6 and topic 99.
    QVERIFY2(result.fullMessage().contains(QStringLiteral("G_CLASSTOPIC key=6,99")), qPrintable(result.fullMessage()));
    QCOMPARE(classRows(database, 5) + classRows(database, 6) + classRows(database, 7), before);
    // Class 7 is back in its place by number, and the next line shows it is still marked as
    // deleted, so a retry deletes it again.
    QCOMPARE(classNums(list), (QList<int>{1, 5, 6, 7}));
    QVERIFY(list.findByNum(7)->deletedFlag());
    QVERIFY(band->modifiedFlag());
    // The removed level is still in the list with its deleted mark. Had it been dropped already,
    // the retry would not know that a stored row is to go.
    QCOMPARE(band->levels.size(), 1);
    QVERIFY(band->levels.first()->deletedFlag());
    QVERIFY(band->classTopic(40)->insertedFlag());

    // Nothing in the list is changed before the second write. Everything it stores therefore comes
    // from marks that survived the first one.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TRIGGER FIXTURE_REFUSE")));
    QVERIFY2(writeList(result, list, database), qPrintable(result.fullMessage()));
    QCOMPARE(classNums(list), (QList<int>{1, 5, 6}));
    QCOMPARE(classRows(database, 7), QStringList());
    // There is no level row, since the only one was removed. Topic 3 is from the fixture, topic 40
    // has the professor values 60, 20 and 5, and topic 99 is inactive with two retries.
    QCOMPARE(classRows(database, 6),
             (QStringList{"Band|1|80|30|15|1|1|1|1000003|1|3|1|1|1|1|1|0", "syllabus|47", "syllabus|1000003",
                          "topic|3|80|30|15|0|0|1", "topic|40|60|20|5|1|0|1", "topic|99|80|30|15|0|0|2"}));
}

// The copy is a class of its own with the source's settings, syllabi, minimum levels and
// topics, and none of its users; isql sees what the program reads back.
void tst_Class::copyClass()
{
    // Class 5 has one user through G_USER and one through G_USER_CLASS. A copy that took over
    // either kind would show a count other than 0.
    const QSqlDatabase database =
        fixture({QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (1000001, 'ann', 5)"),
                 QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (1000002, 'bob', 6)"),
                 QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000002, 5)")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    int copyNum = -1;
    {
        // The copy runs inside the caller's transaction and is stored by the commit below. The
        // braces end the transaction before the connection is closed further down.
        TSqlTransaction transaction(database);
        copyNum = TClass::copyClass(result, 5, database);
        QVERIFY2(copyNum >= 1000000, qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // The number is not among the compared columns, so the two lists must be equal row by row.
    QCOMPARE(classRows(database, copyNum), classRows(database, 5));
    TClass copy;
    TSqlQuery query(database);
    QVERIFY2(copy.readDB(result, query, copyNum), qPrintable(result.fullMessage()));
    const QString file = database.databaseName();
    // A copied QSqlDatabase refers to the same connection. Closing the copy closes the connection
    // for database too, which is const and cannot be closed itself.
    QSqlDatabase closed = database;
    closed.close();

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile script(folder.filePath(QStringLiteral("check.sql")));
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Text));
    // SET LIST ON makes isql print one column to a line, name first and value after it, which is
    // the form read back below. The counts need their aliases, as those names become the keys. The
    // creation time is reduced to 'set' or 'none' because its exact value is not known.
    script.write(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSET LIST ON;\n"
                                "SELECT C.CLASS_NUM, C.CLASS_NAME, C.EXTERNAL_ID, C.CAN_DELETE, C.PERC_UP, C.HIDDEN, "
                                "C.USE_KEYBOARD, C.SYLLABUS_NUM, "
                                "(SELECT COUNT(*) FROM G_CLASS_SYLLABUS S WHERE S.CLASS_NUM = C.CLASS_NUM) AS SYLLABI, "
                                "(SELECT COUNT(*) FROM G_CLASSLEVELS L WHERE L.CLASS_NUM = C.CLASS_NUM) AS LEVELS, "
                                "(SELECT COUNT(*) FROM G_CLASSTOPIC T WHERE T.CLASS_NUM = C.CLASS_NUM) AS TOPICS, "
                                "(SELECT COUNT(*) FROM G_USER U WHERE U.CLASS_NUM = C.CLASS_NUM) + (SELECT COUNT(*) "
                                "FROM G_USER_CLASS UC WHERE UC.CLASS_NUM = C.CLASS_NUM) AS USERS, "
                                "IIF(C.CREATED IS NULL, 'none', 'set') AS CREATION "
                                "FROM G_CLASS C WHERE C.CLASS_NUM = %2;\n")
                     .arg(file)
                     .arg(copyNum)
                     .toUtf8());
    script.close();
    QProcess isql;
    isql.start(QStringLiteral(KD_ISQL), {QStringLiteral("-q"), QStringLiteral("-i"), script.fileName()});
    // Waits up to a minute. The result is false when isql could not be started as well as when it
    // took too long.
    QVERIFY(isql.waitForFinished(60000));
    const QString errors = QString::fromUtf8(isql.readAllStandardError());
    // An exit code of 0 is not enough by itself: any text on the error stream fails the test too
    // and is shown as the reason.
    QVERIFY2(isql.exitCode() == 0 && errors.isEmpty(), qPrintable(errors));
    QHash<QString, QString> shown;
    // The first word is the column name and the rest of the line the value, spaces included. A
    // line such as "PERC_UP 90" gives the key PERC_UP and the value 90; blank lines do not match
    // and are passed over.
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+(.*)$"));
    for (const QString &text : QString::fromUtf8(isql.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        if (match.hasMatch())
            shown.insert(match.captured(1), match.captured(2).trimmed());
    }
    // The connection is needed again for copying the Default Class.
    QVERIFY(closed.open());

    QCOMPARE(shown.value(QStringLiteral("CLASS_NUM")), QString::number(copy.classNum));
    QCOMPARE(shown.value(QStringLiteral("CLASS_NAME")), copy.name.text());
    QCOMPARE(copy.name.text(), QStringLiteral("Choir"));
    // The external id names the source in another system; the copy may be deleted.
    QCOMPARE(shown.value(QStringLiteral("EXTERNAL_ID")), QStringLiteral("<null>"));
    QVERIFY(copy.externalId.isEmpty());
    QCOMPARE(shown.value(QStringLiteral("CAN_DELETE")), QStringLiteral("1"));
    QVERIFY(copy.canDelete);
    QCOMPARE(shown.value(QStringLiteral("PERC_UP")), QString::number(copy.percUp));
    QCOMPARE(shown.value(QStringLiteral("HIDDEN")), QString::number(copy.hiddenFlags()));
    QCOMPARE(shown.value(QStringLiteral("USE_KEYBOARD")), QString::number(copy.keyboardFlags()));
    // The source has 2 stored, the piano roll without the keyboard. A new class would have 3, so
    // this value can only have come from the source.
    QCOMPARE(copy.keyboardFlags(), 2);
    QCOMPARE(shown.value(QStringLiteral("SYLLABUS_NUM")), QString::number(copy.syllabusNum));
    QCOMPARE(shown.value(QStringLiteral("SYLLABI")), QString::number(copy.syllabi.size()));
    QCOMPARE(shown.value(QStringLiteral("LEVELS")), QString::number(copy.levels.size()));
    QCOMPARE(shown.value(QStringLiteral("TOPICS")), QString::number(copy.topics.size()));
    QCOMPARE(copy.topics.size(), 2);
    QCOMPARE(shown.value(QStringLiteral("USERS")), QStringLiteral("0"));
    QCOMPARE(shown.value(QStringLiteral("CREATION")), QStringLiteral("set"));
    QVERIFY(copy.created.isValid());

    // The Default Class copies into a class that may be deleted.
    const int defaultCopy = TClass::copyClass(result, 1, closed);
    // A later copy gets a higher number than an earlier one.
    QVERIFY2(defaultCopy > copyNum, qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(closed, "SELECT CLASS_NAME, CAN_DELETE FROM G_CLASS WHERE CLASS_NUM = " + QString::number(defaultCopy)),
             QStringList{"Default Class|1"});
}

// A source that is not on file fails the copy after the number was drawn, leaving no class.
void tst_Class::copyOfMissingClass()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QCOMPARE(TClass::copyClass(result, 99, database), -1);
    QVERIFY2(result.fullMessage().contains(QStringLiteral("Class 99 not on file")), qPrintable(result.fullMessage()));
    // The four are the Default Class and the fixture's 5, 6 and 7.
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT COUNT(*) FROM G_CLASS"), QStringList{"4"});

    // Without the key procedure no number is drawn and nothing is run.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP PROCEDURE ID_G_CLASS")));
    // A fresh result, since the first one already holds the error about class 99 and could not
    // show that this call reports one of its own.
    TTaskResult keyless;
    // The source exists this time, so the missing procedure is the only reason to fail. Any number
    // below 1 means there is no copy.
    QVERIFY(TClass::copyClass(keyless, 5, database) < 1);
    QVERIFY(!keyless.isOk());
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT COUNT(*) FROM G_CLASS"), QStringList{"4"});
}

void tst_Class::clearResults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("enrolments"); // G_COURSE_USER rows left
    QTest::addColumn<QStringList>("ltiResults"); // G_LTI_RESULT rows left
    QTest::addColumn<QStringList>("stats");      // G_STATS rows left

    // Users 1000001 (class 5), 1000002 (class 6, also in 5) and 1000003 (class 6 only).
    const QStringList allEnrolments = {"1|1000001|40|<null>", "2|1000001|<null>|41", "3|1000002|40|41",
                                       "4|1000002|<null>|41", "5|1000003|40|<null>", "6|1000003|<null>|41"};
    // An LTI result does not say whether it is for a course or a test. That follows from the task
    // with the same link: 'course-link' belongs to course 40 and 'test-link' to test 41.
    const QStringList allLti = {"1000001|course-link", "1000001|test-link", "1000002|course-link",
                                "1000002|test-link", "1000003|course-link", "1000003|test-link"};
    const QStringList allStats = {"1000001", "1000002", "1000003"};
    // Enrolments 1 and 3 go. Number 3 names a course and a test, and the course decides which kind
    // it is. Number 5 is for the same course but its user is not in class 5, so it stays.
    QTest::newRow("course results")
        << "course" << QStringList{"2|1000001|<null>|41", "4|1000002|<null>|41", "5|1000003|40|<null>",
                                   "6|1000003|<null>|41"}
        << QStringList{"1000001|test-link", "1000002|test-link", "1000003|course-link", "1000003|test-link"}
        << allStats;
    // Enrolments 2 and 4 go, which have a test and no course. Number 3 stays although it names
    // test 41, because it counts as a course result.
    QTest::newRow("test results")
        << "test" << QStringList{"1|1000001|40|<null>", "3|1000002|40|41", "5|1000003|40|<null>",
                                 "6|1000003|<null>|41"}
        << QStringList{"1000001|course-link", "1000002|course-link", "1000003|course-link", "1000003|test-link"}
        << allStats;
    // Practice results are the G_STATS rows. Those of users 1000001 and 1000002 go, while
    // enrolments and LTI results are left as they were.
    QTest::newRow("practice results") << "practice" << allEnrolments << allLti << QStringList{"1000003"};
}

// Each clear removes one kind of result of the class's students, through their primary
// class or a further-class row, and leaves other kinds and other students alone.
void tst_Class::clearResults()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, enrolments);
    QFETCH(QStringList, ltiResults);
    QFETCH(QStringList, stats);

    // Each user has enrolments, both LTI results and a statistics row, so what is left afterwards
    // depends on class membership and the kind of result. User 1000002 has class 6 as primary
    // class and is reached only through the G_USER_CLASS row.
    const QSqlDatabase database = fixture({
        QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (1000001, 'ann', 5)"),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (1000002, 'bob', 6)"),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (1000003, 'cid', 6)"),
        QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000002, 5)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) VALUES (1, 1000001, 40, NULL)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) VALUES (2, 1000001, NULL, 41)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) VALUES (3, 1000002, 40, 41)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) VALUES (4, 1000002, NULL, 41)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) VALUES (5, 1000003, 40, NULL)"),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) VALUES (6, 1000003, NULL, 41)"),
        QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM, TEST_NUM) "
                       "VALUES ('course-link', 40, NULL)"),
        QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM, TEST_NUM) "
                       "VALUES ('test-link', NULL, 41)"),
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000001, 'course-link')"),
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000001, 'test-link')"),
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000002, 'course-link')"),
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000002, 'test-link')"),
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000003, 'course-link')"),
        QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (1000003, 'test-link')"),
        QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1000001, 1, '2024-03-01')"),
        QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1000002, 1, '2024-03-01')"),
        QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1000003, 1, '2024-03-01')"),
    });
    QVERIFY(database.isOpen());
    TTaskResult result;
    bool cleared = false;
    if (kind == QLatin1String("course"))
        cleared = TClass::clearClassCourseResults(result, 5, database);
    else if (kind == QLatin1String("test"))
        cleared = TClass::clearClassTestResults(result, 5, database);
    else
        cleared = TClass::clearClassPracResults(result, 5, database);
    QVERIFY2(cleared, qPrintable(result.fullMessage()));
    // All three tables are compared in full for each kind, so a clear that removes too much fails
    // as surely as one that removes too little.
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM FROM G_COURSE_USER ORDER BY 1"),
             enrolments);
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM, LTI_RESOURCE_LINK_ID FROM G_LTI_RESULT ORDER BY 1, 2"), ltiResults);
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM FROM G_STATS ORDER BY 1"), stats);

    // The first failing statement ends the clear before the later ones run.
    if (kind != QLatin1String("practice")) {
        // The first clear has emptied what it looks for, and a delete trigger fires only for rows
        // that are deleted. New enrolments 7 for the course and 8 for the test give either kind
        // something to run into. Practice is left out because it does not touch this table.
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, "
                                                                    "USER_NUM, COURSE_NUM, TEST_NUM) "
                                                                    "VALUES (7, 1000001, 40, NULL)")));
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, "
                                                                    "USER_NUM, COURSE_NUM, TEST_NUM) "
                                                                    "VALUES (8, 1000001, NULL, 41)")));
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("CREATE EXCEPTION E_REFUSED 'Refused by the test'")));
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("CREATE TRIGGER TR_REFUSE FOR G_COURSE_USER BEFORE "
                                                                    "DELETE AS BEGIN EXCEPTION E_REFUSED; END")));
        // Entered as attempt 2, since one of the two links still has its earlier row for this
        // user: 'test-link' after a course clear, 'course-link' after a test clear.
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, "
                                                                    "LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) "
                                                                    "VALUES (1000001, 'course-link', 2)")));
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, "
                                                                    "LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) "
                                                                    "VALUES (1000001, 'test-link', 2)")));
        // Taken after the new rows are in, so it holds an LTI result that the clear would remove
        // if it got that far.
        const QStringList before = TPackagedTestDatabase::rows(database, "SELECT USER_NUM, LTI_RESOURCE_LINK_ID FROM G_LTI_RESULT ORDER BY 1, 2");
        TTaskResult failed;
        QVERIFY(kind == QLatin1String("course") ? !TClass::clearClassCourseResults(failed, 5, database)
                                                : !TClass::clearClassTestResults(failed, 5, database));
        QVERIFY(!failed.isOk());
        // The refused enrolments are dealt with before the LTI results. If the clear went on after
        // the refusal, the matching link of user 1000001 would be missing here.
        QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM, LTI_RESOURCE_LINK_ID FROM G_LTI_RESULT ORDER BY 1, 2"), before);
    }
}

// Supplies main() with an application object, which the database drivers and the translator calls
// need. The test class is declared in a source file and not in a header, so its moc output has to
// be included after it.
QTEST_MAIN(tst_Class)
#include "tst_class.moc"
