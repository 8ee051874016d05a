/*
 * Runs lists of records, held by raw or shared pointers, against a small ITEM table in a test
 * database, and checks how they look up, write, restore and free their records. One database and
 * one connection serve the whole run, while the rows and the log of destroyed records are reset
 * before each test. The write tests set marks on records, write the list, then compare the list,
 * its marks and the stored names. The rollback tests run one shared sequence, a failed write
 * followed by a successful retry, and are handed the list, a way to make records and a way to
 * write.
 */
#include "../sql_test_connection.h"
#include "core/task_result.h"
#include "database/records/data_record.h"
#include "database/records/data_record_list.h"
#include "database/records/shared_data_record_list.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

#include <QtTest/QTest>

namespace {

// Names of destroyed items in the order of their destruction, so a test can tell when a list frees
// a record and in which order.
QStringList gDestroyed;

// A row of ITEM with a two-part key; the table refuses the name "bad".
class TItem : public TDataRecord
{
public:
    TItem(int num, int key2, const QString &name)
        : num(num)
        , key2(key2)
        , name(name)
    {
    }
    // Logs the name the item has when it dies, not the one it was created with: an item renamed
    // from "two" to "TWO" is logged as "TWO".
    ~TItem() override { gDestroyed.append(name); }

    // A delete binds the key alone and returns early; other writes bind all three columns.
    void bindValues(TSqlQuery &query, bool deleted) const override
    {
        query.bindInt(QStringLiteral(":ITEM_NUM"), num);
        if (deleted)
            return;
        query.bindInt(QStringLiteral(":KEY2"), key2);
        query.bindString(QStringLiteral(":NAME"), name);
    }
    // This text ends up in the error message of a failed write, where the rollback test looks for
    // "ITEM key=2".
    QString keyString() const override { return QString::number(num); }
    int recordNum() const { return num; }
    int recordKey2() const { return key2; }
    QString tableName() const override { return QStringLiteral("ITEM"); }

    int num;
    int key2;
    QString name;
};

// A snapshot of one record by value. It stays comparable after the list has changed, and because
// it holds the number, comparing two lists of snapshots also compares their order.
struct Marks
{
    int num;
    bool modified;
    bool inserted;
    bool deleted;
    friend bool operator==(const Marks &, const Marks &) = default;
};

// Works for lists of raw and of shared pointers alike, since it reaches the items through ->
// alone.
template<class List>
QList<Marks> marksOf(const List &list)
{
    QList<Marks> marks;
    for (const auto &item : list)
        marks.append({item->num, item->modifiedFlag(), item->insertedFlag(), item->deletedFlag()});
    return marks;
}

} // namespace

class TstRecordLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void owningListsDeleteLastToFirst();
    void lookupsFindFirstMatch();
    void sharedListIsModified();
    void writeDeletesFirstThenWritesInOrder();
    void rollbackRestoresLists_data();
    void rollbackRestoresLists();
    void owningListDeletesRemovedOnlyOnCommit();

private:
    // write writes the list on the query, as the list's own writeDB does unless given.
    template<class List, class Make, class Write>
    void checkRollbackAndRetry(List &list, Make make, bool failCommit, Write write);
    QString names();

    TTestDatabase *mDatabase = nullptr;
    QSqlDatabase mConnection;
};

void TstRecordLists::initTestCase()
{
    mDatabase = new TTestDatabase(TTestDatabase::Embedded, QStringLiteral("record_lists"));
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    QString error;
    QVERIFY2(mDatabase->execute(QStringLiteral("CREATE TABLE ITEM (ITEM_NUM INTEGER NOT NULL PRIMARY KEY, "
                                               "KEY2 INTEGER NOT NULL, NAME VARCHAR(20) NOT NULL CHECK (NAME <> 'bad'))"),
                                &error),
             qPrintable(error));
    mConnection = openTestConnection(*mDatabase, QStringLiteral("record-lists"), &error);
    QVERIFY2(mConnection.isOpen(), qPrintable(error));
}

void TstRecordLists::cleanupTestCase()
{
    // The member is a copy of the connection handle. Qt reports a connection as still in use if
    // such a copy exists when it is removed, so this one is emptied first.
    mConnection = QSqlDatabase();
    closeTestConnection(QStringLiteral("record-lists"));
    TSqlSchema::clearAll();
    delete mDatabase;
}

// Puts back rows 1, 2 and 3 whatever the test before left behind. The log is cleared here because
// lists that live to the end of a test free their items after its last check.
void TstRecordLists::init()
{
    QVERIFY(mDatabase->execute(QStringLiteral("DELETE FROM ITEM")));
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO ITEM VALUES (1, 0, 'one')")));
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO ITEM VALUES (2, 0, 'two')")));
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO ITEM VALUES (3, 0, 'three')")));
    gDestroyed.clear();
}

// Returns the stored names ordered by number, as in "one,two,three". If the query fails it returns
// the error text, so the caller's comparison fails and shows the cause.
QString TstRecordLists::names()
{
    TTaskResult result;
    TSqlQuery query(mConnection);
    QStringList list;
    if (!query.exec(result, QStringLiteral("SELECT NAME FROM ITEM ORDER BY ITEM_NUM")))
        return result.fullMessage();
    while (query.next())
        list.append(query.valueStringAt(0));
    return list.join(QLatin1Char(','));
}

void TstRecordLists::owningListsDeleteLastToFirst()
{
    {
        TOwnedPointerList<TItem> owning(true);
        owning << new TItem(1, 0, QStringLiteral("a")) << new TItem(2, 0, QStringLiteral("b"));
        owning.clear();
        QVERIFY(owning.isEmpty());
        QCOMPARE(gDestroyed, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
        owning << new TItem(3, 0, QStringLiteral("c")) << new TItem(4, 0, QStringLiteral("d"));
    }
    // The first two entries come from clear(); the rest come from the list's destructor, which
    // also goes from last to first.
    QCOMPARE(gDestroyed.mid(2), (QStringList{QStringLiteral("d"), QStringLiteral("c")}));

    TItem borrowed(5, 0, QStringLiteral("e"));
    {
        // Without the true argument the list does not own its items, so neither clear() nor the
        // destructor may delete the borrowed one, which lives on the stack.
        TDataRecordList<TItem> list;
        list << &borrowed;
        list.clear();
        list << &borrowed;
    }
    // Still four: the borrowed item is alive here and logs itself when the function returns.
    QCOMPARE(gDestroyed.size(), 4);
}

void TstRecordLists::lookupsFindFirstMatch()
{
    TDataRecordList<TItem> list(true);
    QVERIFY(!list.findByNum(1));
    QVERIFY(!list.findByKeyPair(1, 1));
    list << new TItem(7, 1, QStringLiteral("first")) << new TItem(7, 2, QStringLiteral("second"))
         << new TItem(8, 2, QStringLiteral("third"));
    QCOMPARE(list.findByNum(7)->name, QStringLiteral("first"));
    QCOMPARE(list.findByKeyPair(7, 2)->name, QStringLiteral("second"));
    QCOMPARE(list.findByKeyPair(8, 2)->name, QStringLiteral("third"));
    // Number 8 and second key 1 both occur, but in different records; a match needs both parts in
    // the same one.
    QVERIFY(!list.findByKeyPair(8, 1));

    TSharedDataRecordList<TItem> shared{QSharedPointer<TItem>::create(4, 0, QStringLiteral("x")),
                                        QSharedPointer<TItem>::create(4, 0, QStringLiteral("y"))};
    const QSharedPointer<TItem> found = shared.findByNum(4);
    QCOMPARE(found->name, QStringLiteral("x"));
    // The lookup hands out the list's own object, not a copy of it.
    QCOMPARE(found, shared.first());
    QVERIFY(shared.findByNum(5).isNull());
}

void TstRecordLists::sharedListIsModified()
{
    TSharedDataRecordList<TItem> list;
    QVERIFY(!list.isModified());
    list << QSharedPointer<TItem>::create(1, 0, QStringLiteral("one"))
         << QSharedPointer<TItem>::create(2, 0, QStringLiteral("two"));
    QVERIFY(!list.isModified());
    list.last()->setDeleted();
    QVERIFY(list.isModified());
}

void TstRecordLists::writeDeletesFirstThenWritesInOrder()
{
    // Number 1 is deleted and inserted again under a new name: the delete must run first.
    TSharedDataRecordList<TItem> list;
    auto renewed = QSharedPointer<TItem>::create(1, 0, QStringLiteral("renewed"));
    renewed->setInserted();
    auto gone = QSharedPointer<TItem>::create(1, 0, QStringLiteral("one"));
    gone->setDeleted();
    // The insert stands before the delete on purpose. Written in list order, it would hit the
    // primary key of row 1, which init() has stored.
    list << renewed << gone;
    TTaskResult result;
    TSqlQuery query(mConnection);
    QVERIFY2(list.writeDB(result, query), qPrintable(result.fullMessage()));
    // The deleted record has left the list, and the renewed one stays with its marks cleared.
    QCOMPARE(list.size(), 1);
    QCOMPARE(names(), QStringLiteral("renewed,two,three"));
    QVERIFY(!list.isModified());
}

void TstRecordLists::rollbackRestoresLists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("failCommit");
    QTest::newRow("shared list, failing statement") << "shared" << false;
    QTest::newRow("shared list, failing commit") << "shared" << true;
    QTest::newRow("shared list held by a pointer, failing statement") << "held" << false;
    QTest::newRow("shared list held by a pointer, failing commit") << "held" << true;
    QTest::newRow("owning list, failing statement") << "owning" << false;
    QTest::newRow("owning list, failing commit") << "owning" << true;
}

// Deleted records at both ends, a changed record that fails (or a commit that fails), and
// a new record after it: after the rollback the list, its order and its marks are as
// before, and writing again (with the fault mended) stores everything.
template<class List, class Make, class Write>
void TstRecordLists::checkRollbackAndRetry(List &list, Make make, bool failCommit, Write write)
{
    // Rows 1, 2 and 3 exist and 4 is new. The name "bad" breaks the table's CHECK, so the update
    // of 2 fails; "TWO" passes it, which leaves the commit as the point of failure.
    list << make(1, QStringLiteral("one")) << make(2, failCommit ? QStringLiteral("TWO") : QStringLiteral("bad"))
         << make(4, QStringLiteral("four")) << make(3, QStringLiteral("three"));
    list[0]->setDeleted();
    list[1]->setModified();
    list[2]->setInserted();
    list[3]->setDeleted();
    const QList<Marks> before = marksOf(list);
    {
        // The inner block matters: the transaction is gone at its end, so the checks after it see
        // the rolled back state.
        TSqlTransaction transaction(mConnection);
        TTaskResult result;
        TSqlQuery query(mConnection);
        if (failCommit) {
            QVERIFY(write(result, query));
            QCOMPARE(list.size(), 2);
            transaction.markFailed(QStringLiteral("refused"));
            QVERIFY(!transaction.commit(result));
        } else {
            QVERIFY(!write(result, query));
            QVERIFY(result.fullMessage().contains(QStringLiteral("ITEM key=2")));
            // Even the failed write has already taken records 1 and 3 out of the list, so there is
            // something for the rollback to put back.
            QCOMPARE(list.size(), 2);
        }
    }
    QCOMPARE(marksOf(list), before);
    QCOMPARE(names(), QStringLiteral("one,two,three"));

    // Mends the fault in the failing statement case; after a failed commit the name is "TWO"
    // already. The retry depends on the restored marks: it deletes 1 and 3 again, updates 2 and
    // inserts 4.
    list[1]->name = QStringLiteral("TWO");
    {
        TSqlTransaction transaction(mConnection);
        TTaskResult result;
        TSqlQuery query(mConnection);
        QVERIFY2(write(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(names(), QStringLiteral("TWO,four"));
    QCOMPARE(list.size(), 2);
    QVERIFY(std::none_of(list.cbegin(), list.cend(), [](const auto &item) { return item->modified(); }));
}

void TstRecordLists::rollbackRestoresLists()
{
    QFETCH(QString, kind);
    QFETCH(bool, failCommit);
    const auto makeShared = [](int num, const QString &name) { return QSharedPointer<TItem>::create(num, 0, name); };
    if (kind == QLatin1String("shared")) {
        TSharedDataRecordList<TItem> list;
        checkRollbackAndRetry(list, makeShared, failCommit,
                              [&list](TTaskResult &result, TSqlQuery &query) { return list.writeDB(result, query); });
    } else if (kind == QLatin1String("held")) {
        // Here the list itself lives behind a shared pointer and is written through
        // TRecordListUndo::writeList, which gets that pointer instead of a reference to the list.
        const auto held = QSharedPointer<TSharedDataRecordList<TItem>>::create();
        checkRollbackAndRetry(*held, makeShared, failCommit, [&held](TTaskResult &result, TSqlQuery &query) {
            return TRecordListUndo::writeList(result, query, held);
        });
    } else {
        TDataRecordList<TItem> list(true);
        checkRollbackAndRetry(
            list, [](int num, const QString &name) { return new TItem(num, 0, name); }, failCommit,
            [&list](TTaskResult &result, TSqlQuery &query) { return list.writeDB(result, query); });
        // A failed check inside the helper returns from the helper alone, so this function has to
        // stop by itself.
        if (QTest::currentTestFailed())
            return;
        // The two deleted records were freed by the commit, not before.
        QCOMPARE(gDestroyed, (QStringList{QStringLiteral("three"), QStringLiteral("one")}));
    }
}

void TstRecordLists::owningListDeletesRemovedOnlyOnCommit()
{
    TDataRecordList<TItem> list(true);
    list << new TItem(1, 0, QStringLiteral("one")) << new TItem(2, 0, QStringLiteral("two"));
    list[0]->setDeleted();
    {
        TSqlTransaction transaction(mConnection);
        TTaskResult result;
        TSqlQuery query(mConnection);
        QVERIFY2(list.writeDB(result, query), qPrintable(result.fullMessage()));
        QCOMPARE(list.size(), 1);
        // The record has left the list but is not destroyed yet, as a rollback would need it
        // again.
        QVERIFY(gDestroyed.isEmpty());
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
        QCOMPARE(gDestroyed, QStringList{QStringLiteral("one")});
    }

    // Without a transaction the removed record goes at once.
    list[0]->setDeleted();
    // The transaction ended with the block above, so this write runs outside of one. The first
    // item is now "two", because "one" was removed before.
    TTaskResult result;
    TSqlQuery query(mConnection);
    QVERIFY2(list.writeDB(result, query), qPrintable(result.fullMessage()));
    QVERIFY(list.isEmpty());
    QCOMPARE(gDestroyed, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    QCOMPARE(names(), QStringLiteral("three"));
}

QTEST_GUILESS_MAIN(TstRecordLists)
#include "tst_record_lists.moc"
