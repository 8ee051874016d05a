/*
 * Checks how records write themselves to an embedded Firebird database and what becomes of their
 * flags. A record carries modified, inserted and deleted flags; writeDB() turns them into a
 * statement, clears them on success and leaves them on failure. Inside a TSqlTransaction that ends
 * without a commit, the flags come back together with the old rows, so the same record can be
 * written again. Three small record classes supply the cases: a table with a defaulted column, an
 * update-or-insert table and a table of key columns alone. The tests share one database and one
 * main connection, and init() empties the tables before each run.
 */
#include "../sql_test_connection.h"
#include "core/task_result.h"
#include "database/records/data_record.h"
#include "database/records/record_change_tracker.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include <algorithm>
#include <cstring>
#include <new>
#include <QtXml/QDomDocument>

namespace {

// A course row: its creation time is left to the database on insert and never updated.
class TTestCourse : public TDataRecord
{
public:
    int courseNum = 0;
    QString courseName;
    int price = 0;

    // The key is bound in every case, because it identifies the row; for a delete nothing else is
    // needed. CREATED is not bound here, so extraInsertColumns() has to keep it out of the insert.
    void bindValues(TSqlQuery &query, bool deleted) const override
    {
        query.bindInt(QStringLiteral("COURSE_NUM"), courseNum);
        if (deleted)
            return;
        query.bindString(QStringLiteral("COURSE_NAME"), courseName);
        query.bindInt(QStringLiteral("PRICE"), price);
    }
    // Names the column to skip. With CREATED missing from the insert, the database fills in its
    // default, 'by default'.
    FieldFilter extraInsertColumns() const override { return {ffSkipFields, {QStringLiteral("CREATED")}}; }
    QString keyString() const override { return QString::number(courseNum); }
    QString tableName() const override { return QStringLiteral("G_COURSE"); }
};

// A user's override of a question: only two columns, written with update-or-insert.
class TTestOverride : public TDataRecord
{
public:
    int questionNum = 0;
    QString userTags;

    void bindValues(TSqlQuery &query, bool deleted) const override
    {
        query.bindInt(QStringLiteral("QUESTION_NUM"), questionNum);
        if (!deleted)
            query.bindString(QStringLiteral("USER_TAGS"), userTags);
    }
    // The opposite filter to the one in TTestCourse: it names the columns to use. HIDDEN stays
    // out, so a new row gets its default of 1 and an existing row keeps what it has.
    FieldFilter extraInsertColumns() const override
    {
        return {ffOnlyFields, {QStringLiteral("QUESTION_NUM"), QStringLiteral("USER_TAGS")}};
    }
    bool isUpdateOrInsert() const override { return true; }
    QString keyString() const override { return QString::number(questionNum); }
    QString tableName() const override { return QStringLiteral("G_OVERRIDE"); }
};

// Both columns of this table belong to the primary key, which leaves an update nothing to set. The
// failure tests rely on that.
class TTestKeysOnly : public TDataRecord
{
public:
    int a = 1;
    int d = 2;

    // The deleted argument is ignored, since both values are part of the key and a delete needs
    // them too.
    void bindValues(TSqlQuery &query, bool) const override
    {
        query.bindInt(QStringLiteral("A"), a);
        query.bindInt(QStringLiteral("D"), d);
    }
    QString keyString() const override { return QString::number(a); }
    QString tableName() const override { return QStringLiteral("KEYS_ONLY"); }
};

// The order matters, as the tests fill this by position: {false, true, false} is a pending insert.
struct Flags
{
    bool modified;
    bool inserted;
    bool deleted;
};

// Passes plain values to the setters, so it can take a flag away as well as set it.
void setFlags(TDataRecord &record, Flags flags)
{
    record.setModified(flags.modified);
    record.setInserted(flags.inserted);
    record.setDeleted(flags.deleted);
}

// Compares the raw flags and not modified(), which is also true for a record that is merely
// inserted.
bool hasFlags(const TDataRecord &record, Flags flags)
{
    return record.modifiedFlag() == flags.modified && record.insertedFlag() == flags.inserted
        && record.deletedFlag() == flags.deleted;
}

} // namespace

class TstDataRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each test function and before each row of a table-driven one.
    void init();

    void writesRowsByFlags();
    void flagCombinations_data();
    void flagCombinations();
    void onlyColumnsWithUpdateOrInsert();
    void failuresNameTableAndKeepFlags();
    void nextKeyFromKeyProcedure();
    void rollbackGivesFlagsBack();
    void rollbackQueuesTrackedRecord();
    void retryAfterLockConflict();
    void recordGoneBeforeRollback();
    void textAttributeBoolReadsFlags_data();
    void textAttributeBoolReadsFlags();
    void jsonToBase64TextIsCompact();

private:
    QString courseValue(const QString &column, int courseNum);
    int count(const QString &table);

    // Created in initTestCase() and deleted in cleanupTestCase(), after the connection to it is
    // closed.
    TTestDatabase *mDatabase = nullptr;
    QSqlDatabase mConnection;
};

void TstDataRecord::initTestCase()
{
    mDatabase = new TTestDatabase(TTestDatabase::Embedded, QStringLiteral("record"));
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // G_COURSE and G_OVERRIDE each have a column with a default, which shows whether a write
    // touched it. ID_G_COURSE hands out sequence numbers. ID_KEYS_ONLY sets its result to 1 and
    // would return a row only if it were 0, so it yields none; nextKeyFromKeyProcedure() uses it
    // for the failing case.
    const QStringList statements{
        QStringLiteral("CREATE TABLE G_COURSE (COURSE_NUM INTEGER NOT NULL PRIMARY KEY, COURSE_NAME VARCHAR(40), "
                       "CREATED VARCHAR(20) DEFAULT 'by default', PRICE INTEGER)"),
        QStringLiteral("CREATE TABLE G_OVERRIDE (QUESTION_NUM INTEGER NOT NULL PRIMARY KEY, USER_TAGS VARCHAR(40), "
                       "HIDDEN INTEGER DEFAULT 1)"),
        QStringLiteral("CREATE TABLE KEYS_ONLY (A INTEGER NOT NULL, D INTEGER NOT NULL, PRIMARY KEY (A, D))"),
        QStringLiteral("CREATE SEQUENCE SEQ_G_COURSE"),
        QStringLiteral("CREATE PROCEDURE ID_G_COURSE RETURNS (ID INTEGER) AS BEGIN "
                       "ID = NEXT VALUE FOR SEQ_G_COURSE; SUSPEND; END"),
        QStringLiteral("CREATE PROCEDURE ID_KEYS_ONLY RETURNS (ID INTEGER) AS BEGIN ID = 1; IF (ID = 0) THEN SUSPEND; END"),
    };
    for (const QString &sql : statements) {
        QString error;
        QVERIFY2(mDatabase->execute(sql, &error), qPrintable(error));
    }
    QString error;
    mConnection = openTestConnection(*mDatabase, QStringLiteral("record-main"), &error);
    QVERIFY2(mConnection.isOpen(), qPrintable(error));
}

void TstDataRecord::cleanupTestCase()
{
    // Lets go of the member's handle first, because Qt expects no copies of a connection to be
    // left when it is removed.
    mConnection = QSqlDatabase();
    closeTestConnection(QStringLiteral("record-main"));
    TSqlSchema::clearAll();
    delete mDatabase;
}

void TstDataRecord::init()
{
    // Rows go, but the sequence keeps counting, so no test may expect a certain first key.
    for (const char *table : {"G_COURSE", "G_OVERRIDE", "KEYS_ONLY"})
        QVERIFY(mDatabase->execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
}

// Like courseValue(), this asks mDatabase and not mConnection, the connection that the records are
// written through.
int TstDataRecord::count(const QString &table)
{
    return mDatabase->selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

QString TstDataRecord::courseValue(const QString &column, int courseNum)
{
    return mDatabase->selectValue(QStringLiteral("SELECT %1 FROM G_COURSE WHERE COURSE_NUM = %2").arg(column).arg(courseNum))
        .toString();
}

// Takes one record through insert, update, a write without flags and delete, checking the stored
// row after each step.
void TstDataRecord::writesRowsByFlags()
{
    TTaskResult result;
    TSqlQuery query(mConnection);
    TTestCourse course;
    course.courseNum = 12;
    course.courseName = QStringLiteral("Harmony");
    course.price = 30;
    course.setInserted();
    // An inserted record counts as modified although its own modified flag is not set.
    QVERIFY(course.modified());
    QVERIFY2(course.writeDB(result, query), qPrintable(result.fullMessage()));
    QVERIFY(!course.modified());
    QCOMPARE(courseValue(QStringLiteral("COURSE_NAME"), 12), QStringLiteral("Harmony"));
    QCOMPARE(courseValue(QStringLiteral("CREATED"), 12), QStringLiteral("by default"));

    // Replaces the default with a value that neither the record nor the database would supply, so
    // the next check shows that an update leaves CREATED alone.
    QVERIFY(mDatabase->execute(QStringLiteral("UPDATE G_COURSE SET CREATED = 'set apart'")));
    course.courseName = QStringLiteral("Counterpoint");
    course.setModified();
    QVERIFY2(course.writeDB(result, query), qPrintable(result.fullMessage()));
    QCOMPARE(courseValue(QStringLiteral("COURSE_NAME"), 12), QStringLiteral("Counterpoint"));
    QCOMPARE(courseValue(QStringLiteral("CREATED"), 12), QStringLiteral("set apart"));

    // Untouched: nothing is written, not even a changed value.
    course.courseName = QStringLiteral("Not written");
    QVERIFY(course.writeDB(result, query));
    QCOMPARE(courseValue(QStringLiteral("COURSE_NAME"), 12), QStringLiteral("Counterpoint"));

    course.setDeleted();
    QVERIFY2(course.writeDB(result, query), qPrintable(result.fullMessage()));
    QCOMPARE(count(QStringLiteral("G_COURSE")), 0);
    QVERIFY(result.isOk());

    // Copies take the flags.
    course.setInserted();
    const TTestCourse copy = course;
    QVERIFY(copy.insertedFlag());
}

void TstDataRecord::flagCombinations_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("rowBefore");
    QTest::addColumn<int>("rowsAfter");
    // Read only when a row is expected to remain; the other rows leave it empty.
    QTest::addColumn<QString>("nameAfter");

    // The row was never stored, so insert and delete cancel out and no statement has to run.
    QTest::newRow("inserted and deleted: nothing") << false << true << true << false << 0 << QString();
    QTest::newRow("modified and deleted: deleted") << true << false << true << true << 0 << QString();
    // The inserted flag wins over the modified one: a single insert carries the current values.
    QTest::newRow("inserted and modified: inserted once") << true << true << false << false << 1 << "new";
    QTest::newRow("all three: nothing") << true << true << true << false << 0 << QString();
}

void TstDataRecord::flagCombinations()
{
    QFETCH(bool, modified);
    QFETCH(bool, inserted);
    QFETCH(bool, deleted);
    QFETCH(bool, rowBefore);
    QFETCH(int, rowsAfter);
    QFETCH(QString, nameAfter);

    if (rowBefore)
        QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME) VALUES (5, 'old')")));
    TTaskResult result;
    TSqlQuery query(mConnection);
    TTestCourse course;
    course.courseNum = 5;
    course.courseName = QStringLiteral("new");
    setFlags(course, {modified, inserted, deleted});
    QVERIFY2(course.writeDB(result, query), qPrintable(result.fullMessage()));
    // The flags are cleared even where nothing had to be written, as in the row with all three
    // set.
    QVERIFY(hasFlags(course, {false, false, false}));
    QCOMPARE(count(QStringLiteral("G_COURSE")), rowsAfter);
    if (rowsAfter)
        QCOMPARE(courseValue(QStringLiteral("COURSE_NAME"), 5), nameAfter);
}

void TstDataRecord::onlyColumnsWithUpdateOrInsert()
{
    TTaskResult result;
    TSqlQuery query(mConnection);
    TTestOverride override;
    override.questionNum = 40;
    override.userTags = QStringLiteral("cadence");
    override.setInserted();
    QVERIFY2(override.writeDB(result, query), qPrintable(result.fullMessage()));
    // The column list is exactly what extraInsertColumns() names.
    QVERIFY(query.lastQuery().startsWith(QStringLiteral("UPDATE OR INSERT INTO G_OVERRIDE (QUESTION_NUM, USER_TAGS)")));
    // Moves HIDDEN away from its default of 1. If the second write replaced the row instead of
    // updating it, the default would return and the check for 0 below would fail.
    QVERIFY(mDatabase->execute(QStringLiteral("UPDATE G_OVERRIDE SET HIDDEN = 0")));

    override.userTags = QStringLiteral("cadence, plagal");
    override.setInserted();
    QVERIFY2(override.writeDB(result, query), qPrintable(result.fullMessage()));
    QCOMPARE(count(QStringLiteral("G_OVERRIDE")), 1);
    QCOMPARE(mDatabase->selectValue(QStringLiteral("SELECT USER_TAGS FROM G_OVERRIDE")).toString(),
             QStringLiteral("cadence, plagal"));
    QCOMPARE(mDatabase->selectValue(QStringLiteral("SELECT HIDDEN FROM G_OVERRIDE")).toInt(), 0);

    // With the modified flag instead of the inserted one, even this class gets a plain update, in
    // which the key appears just in the condition.
    override.setModified();
    QVERIFY(override.writeDB(result, query));
    QCOMPARE(query.lastQuery(), QStringLiteral("update G_OVERRIDE set USER_TAGS = :USER_TAGS\nWHERE  QUESTION_NUM = :QUESTION_NUM"));
}

void TstDataRecord::failuresNameTableAndKeepFlags()
{
    TSqlQuery query(mConnection);

    TTaskResult keysOnlyResult;
    TTestKeysOnly keysOnly;
    // There is no column to set, so the write fails while the statement is being built. The
    // message then gets a second line with the table name and keyString(), here "KEYS_ONLY key=1".
    keysOnly.setModified();
    QVERIFY(!keysOnly.writeDB(keysOnlyResult, query));
    QCOMPARE(keysOnlyResult.message(),
             QStringLiteral("prepareUpdate KEYS_ONLY: No primary key fields, or no data fields to update\nKEYS_ONLY key=1"));
    QCOMPARE(keysOnlyResult.errorType(), TErrorTypeNS::etDatabaseError);

    // Occupies key 12, so that the insert below fails in the database itself and not during
    // preparation.
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME) VALUES (12, 'taken')")));
    TTaskResult duplicateResult;
    TTestCourse duplicate;
    duplicate.courseNum = 12;
    duplicate.courseName = QStringLiteral("second");
    duplicate.setInserted();
    QVERIFY(!duplicate.writeDB(duplicateResult, query));
    // The message opens with the step that failed and closes with the record's identity; the
    // detail holds the SQL text.
    QVERIFY(duplicateResult.message().startsWith(QStringLiteral("Executing query: ")));
    QVERIFY(duplicateResult.message().endsWith(QStringLiteral("\nG_COURSE key=12")));
    QVERIFY(duplicateResult.detail().startsWith(QStringLiteral("INSERT INTO G_COURSE")));
    // Nothing was written, so the change is still pending: fixing the key and writing
    // again inserts the row.
    QVERIFY(hasFlags(duplicate, {false, true, false}));
    duplicate.courseNum = 13;
    TTaskResult retryResult;
    QVERIFY2(duplicate.writeDB(retryResult, query), qPrintable(retryResult.fullMessage()));
    QCOMPARE(courseValue(QStringLiteral("COURSE_NAME"), 13), QStringLiteral("second"));
}

void TstDataRecord::nextKeyFromKeyProcedure()
{
    TTaskResult result;
    TSqlQuery query(mConnection);
    TTestCourse course;
    // May be more than 1, as other tests draw from the same sequence; what counts is that the next
    // call gives one more.
    const int first = course.nextKey(result, query);
    QVERIFY2(first >= 1, qPrintable(result.fullMessage()));
    QCOMPARE(course.nextKey(result, query), first + 1);

    TTestKeysOnly keysOnly;
    // The procedure returns no row, which nextKey() reports as -1 together with a message.
    QCOMPARE(keysOnly.nextKey(result, query), -1);
    QCOMPARE(result.message(), QStringLiteral("nextTableKey: Next failed."));
}

void TstDataRecord::rollbackGivesFlagsBack()
{
    // Declared outside the block so that the record is still there when the transaction object
    // goes and rolls back.
    TTestCourse course;
    course.courseName = QStringLiteral("Rhythm");
    {
        TTaskResult result;
        TSqlTransaction transaction(mConnection);
        TSqlQuery query(mConnection);
        // Firebird sequences are not rolled back, so this number stays usable for the second
        // attempt further down.
        course.courseNum = course.nextKey(result, query);
        QVERIFY(course.courseNum > 0);
        course.setInserted();
        QVERIFY2(course.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY(hasFlags(course, {false, false, false}));
        // Written twice in one transaction: the state before the first write comes back.
        course.setModified();
        QVERIFY(course.writeDB(result, query));
        // The caller fails elsewhere and does not commit.
    }
    // The flags went from inserted to none, to modified, to none. The rollback restores the first
    // of these states and not the modified one, because the row no longer exists and must be
    // inserted again.
    QVERIFY(hasFlags(course, {false, true, false}));
    QCOMPARE(count(QStringLiteral("G_COURSE")), 0);

    TTaskResult result;
    {
        TSqlTransaction transaction(mConnection);
        TSqlQuery query(mConnection);
        QVERIFY2(course.writeDB(result, query), qPrintable(result.fullMessage()));
        // After the commit the cleared flags are final, and leaving the block does not bring them
        // back.
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QVERIFY(hasFlags(course, {false, false, false}));
    QCOMPARE(courseValue(QStringLiteral("COURSE_NAME"), course.courseNum), QStringLiteral("Rhythm"));
}

// A write rolled back gives the flags back to a tracked record, which its tracker then
// finds again, though it saw the record written before.
void TstDataRecord::rollbackQueuesTrackedRecord()
{
    const auto tracker = std::make_shared<TRecordChangeTracker>();
    TTestCourse course;
    course.courseNum = 40;
    course.courseName = QStringLiteral("Form");
    // Tracking starts before the flag is set, so the tracker is there for the change from
    // unmodified to inserted.
    tracker->track(course);
    course.setInserted();
    {
        TTaskResult result;
        TSqlTransaction transaction(mConnection);
        TSqlQuery query(mConnection);
        QVERIFY2(course.writeDB(result, query), qPrintable(result.fullMessage()));
        // The write cleared the flags, so the tracker finds nothing pending until the rollback at
        // the end of this block.
        QVERIFY(!tracker->anyQueuedModified());
    }
    QVERIFY(course.insertedFlag());
    QVERIFY(tracker->isComplete());
    QVERIFY(tracker->anyQueuedModified());
}

void TstDataRecord::retryAfterLockConflict()
{
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME) VALUES (7, 'seven')")));
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME) VALUES (8, 'eight')")));
    QString error;
    // A second connection with a transaction of its own, so that a change made through mDatabase
    // can collide with it.
    QSqlDatabase second = openTestConnection(*mDatabase, QStringLiteral("record-second"), &error);
    QVERIFY2(second.isOpen(), qPrintable(error));

    TTestCourse seven;
    seven.courseNum = 7;
    seven.courseName = QStringLiteral("seven, edited");
    seven.setModified();
    TTestCourse eight;
    eight.courseNum = 8;
    eight.courseName = QStringLiteral("eight, edited");
    eight.setModified();
    {
        TTaskResult result;
        TSqlTransaction transaction(second);
        TSqlQuery query(second);
        // Reading first puts the transaction in front of the concurrent update. If row 8 were
        // changed before the transaction began, the write below would meet no conflict.
        QVERIFY(query.exec(result, QStringLiteral("SELECT COURSE_NAME FROM G_COURSE")));
        // Another writer changes row 8 after this transaction's snapshot was taken.
        QVERIFY(mDatabase->execute(QStringLiteral("UPDATE G_COURSE SET COURSE_NAME = 'concurrent' WHERE COURSE_NUM = 8")));

        QVERIFY2(seven.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY(!seven.modified());
        // Row 7 went through and lost its flags; row 8 conflicts and keeps them. The rollback at
        // the end of the block therefore has to restore just the first record.
        QVERIFY(!eight.writeDB(result, query));
        // The code and isDeadlockError() let a caller recognise a conflict that is worth another
        // try in a new transaction.
        QCOMPARE(result.code(), 1);
        QVERIFY(query.isDeadlockError());
    }
    // Both changes are pending again, so the retry writes both.
    QVERIFY(hasFlags(seven, {true, false, false}));
    QVERIFY(hasFlags(eight, {true, false, false}));
    QCOMPARE(courseValue(QStringLiteral("COURSE_NAME"), 7), QStringLiteral("seven"));
    {
        TTaskResult result;
        // A new transaction sees the concurrent change as already committed, so the same two
        // writes now succeed.
        TSqlTransaction transaction(second);
        TSqlQuery query(second);
        QVERIFY2(seven.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(eight.writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(courseValue(QStringLiteral("COURSE_NAME"), 7), QStringLiteral("seven, edited"));
    QCOMPARE(courseValue(QStringLiteral("COURSE_NAME"), 8), QStringLiteral("eight, edited"));
    // The handle is emptied before the connection is closed by name, as in cleanupTestCase().
    second = QSqlDatabase();
    closeTestConnection(QStringLiteral("record-second"));
}

void TstDataRecord::recordGoneBeforeRollback()
{
    // The record lives in storage that is scribbled over once it is gone: the rollback must
    // not write its flags there.
    alignas(TTestCourse) unsigned char storage[sizeof(TTestCourse)];
    // Lives longer than the transaction, so its flags can be checked after the rollback.
    TTestCourse copy;
    {
        TTaskResult result;
        TSqlTransaction transaction(mConnection);
        TSqlQuery query(mConnection);
        // Built in place, so the address the record had when it wrote is known and can be watched
        // afterwards.
        auto *temporary = new (storage) TTestCourse;
        temporary->courseNum = 1;
        temporary->setInserted();
        QVERIFY(temporary->writeDB(result, query));
        // Taken after the write, when the flags are already cleared. The rollback must not set
        // them on this object, which wrote nothing.
        copy = *temporary;
        // An object built in place needs its destructor called by hand. From here on the pending
        // rollback must no longer refer to it.
        temporary->~TTestCourse();
        // 0xAA differs from both 0 and 1, so a flag written into this memory would show whichever
        // value it had.
        std::memset(storage, 0xAA, sizeof(storage));
    }
    QVERIFY(std::all_of(std::begin(storage), std::end(storage), [](unsigned char c) { return c == 0xAA; }));
    // A copy is not the record that wrote.
    QVERIFY(hasFlags(copy, {false, false, false}));
    QCOMPARE(count(QStringLiteral("G_COURSE")), 0);
}

void TstDataRecord::textAttributeBoolReadsFlags_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("value");

    QTest::newRow("missing, default true") << "<e/>" << true << true;
    // An attribute that is present but empty counts as missing and gives the default.
    QTest::newRow("empty, default true") << "<e on=\"\"/>" << true << true;
    QTest::newRow("0, default true") << "<e on=\"0\"/>" << true << false;
    // The word is recognised whatever its case.
    QTest::newRow("No, default true") << "<e on=\"No\"/>" << true << false;
    QTest::newRow("yes, default false") << "<e on=\"yes\"/>" << false << true;
    // The text is compared untrimmed: with the blank in front it is not "no", so it counts as true
    // even though the default is false.
    QTest::newRow("blank before no") << "<e on=\" no\"/>" << false << true;
}

void TstDataRecord::textAttributeBoolReadsFlags()
{
    QFETCH(QString, xml);
    QFETCH(bool, defaultValue);
    QFETCH(bool, value);

    QDomDocument document;
    QVERIFY(document.setContent(xml));
    QCOMPARE(textAttributeBool(document.documentElement(), QStringLiteral("on"), defaultValue), value);
}

void TstDataRecord::jsonToBase64TextIsCompact()
{
    const QJsonObject object{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QStringLiteral("x y")}};
    // Compact JSON has no blanks or line breaks between its parts, so this object takes 17 bytes,
    // the blank inside "x y" included. Base64 turns them into 24 characters, the last one a
    // padding sign.
    QCOMPARE(jsonToBase64Text(object), QStringLiteral("eyJhIjoxLCJiIjoieCB5In0="));
}

QTEST_GUILESS_MAIN(TstDataRecord)
#include "tst_data_record.moc"
