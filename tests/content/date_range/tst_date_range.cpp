/*
 * Checks how date ranges are worked out from a given day and how stored ranges are written, read
 * and looked up. The calendar tests first set the day through the static TDateRange::setToday(),
 * since the results would otherwise change with the clock, and cleanup() takes it back. The
 * database tests open a database through the shared mDatabases member, write through writeList()
 * and read into a new list to see what was really stored. Ranges have two kinds of number, small
 * ones for the standard types and numbers from 1000000 for stored ones, and several tests work at
 * the borders between them.
 */
#include "content/date_range.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// The expected ranges of one day: "from to" for the types 0 to 15, in type order.
using RangeTexts = QStringList;

// An invalid date gives an empty string, so two unset dates come out as a single blank and can't
// match an expected range.
QString rangeText(const QDate &from, const QDate &to)
{
    return from.toString(Qt::ISODate) + QLatin1Char(' ') + to.toString(Qt::ISODate);
}

QStringList rangeNames(const TDateRangeList &list)
{
    QStringList names;
    for (const TDateRange *range : list)
        names.append(range->name);
    return names;
}

// The column name goes into the SQL text because a name can't be a bind value. It reads the raw
// value, so a test can tell NULL from what readDB() makes of it.
QVariant storedValue(const QSqlDatabase &database, const QString &column, int number)
{
    return TPackagedTestDatabase::value(
        database, QStringLiteral("SELECT %1 FROM G_DATE_RANGE WHERE DATE_RANGE_NUM = %2").arg(column).arg(number));
}

// The transaction starts before the query is made, and the query, declared later, is destroyed
// first. The && means that commit() runs only after a successful writeDB(); a failed write returns
// false without a commit.
bool writeList(TDateRangeList &list, const QSqlDatabase &database, TTaskResult &result)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    return list.writeDB(result, query) && transaction.commit(result);
}

} // namespace

class TstDateRange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void standardDates_data();
    void standardDates();
    void typesOutsideTheStandardOnesLeaveTheDates();
    void standardValues();
    void listDatesOfStandardAndStoredRanges();
    void storedRangesWrittenAndReadBack();
    void failedReadLeavesTheListEmpty();

private:
    // Shared by all test functions, each of which opens its own database where it needs one.
    // storedRangesWrittenAndReadBack() expects no stored ranges after open(), so no test may count
    // on rows of another.
    TPackagedTestDatabase mDatabases;
};

void TstDateRange::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions.
    QVERIFY(mDatabases.isValid());
}

// Qt Test calls this after each test function and each data row, also when a check failed and the
// function returned early. The set day is static, so without the reset it would leak into the next
// test.
void TstDateRange::cleanup()
{
    TDateRange::setToday(QDate());
}

void TstDateRange::standardDates_data()
{
    QTest::addColumn<QDate>("today");
    // The position in the list is the type. For 2024-05-15, position 4 is "2024-05-06 2024-05-12",
    // the week before the one that began on Monday 05-13. Types 0 and 13 to 15 give just the day
    // itself.
    QTest::addColumn<RangeTexts>("expected");
    // Worked out on a calendar from the definitions: weeks begin on Monday, "Last n days"
    // starts n days before today, the month and year ranges are whole calendar months and
    // years (except that "This Month" ends today).
    QTest::newRow("Wednesday in mid-May") << QDate(2024, 5, 15)
        << RangeTexts{"2024-05-15 2024-05-15", "2024-05-15 2024-05-15", "2024-05-14 2024-05-14",
                      "2024-05-13 2024-05-15", "2024-05-06 2024-05-12", "2024-04-29 2024-05-12",
                      "2024-05-08 2024-05-15", "2024-05-01 2024-05-15", "2024-04-15 2024-05-15",
                      "2024-05-01 2024-05-15", "2024-04-01 2024-04-30", "2024-01-01 2024-12-31",
                      "2023-01-01 2023-12-31", "2024-05-15 2024-05-15", "2024-05-15 2024-05-15",
                      "2024-05-15 2024-05-15"};
    // Today starts both a week and a month, so "This Week" and "This Month" are one day long.
    // Thirty days back from 04-01 is 03-02.
    QTest::newRow("Monday the 1st") << QDate(2024, 4, 1)
        << RangeTexts{"2024-04-01 2024-04-01", "2024-04-01 2024-04-01", "2024-03-31 2024-03-31",
                      "2024-04-01 2024-04-01", "2024-03-25 2024-03-31", "2024-03-18 2024-03-31",
                      "2024-03-25 2024-04-01", "2024-03-18 2024-04-01", "2024-03-02 2024-04-01",
                      "2024-04-01 2024-04-01", "2024-03-01 2024-03-31", "2024-01-01 2024-12-31",
                      "2023-01-01 2023-12-31", "2024-04-01 2024-04-01", "2024-04-01 2024-04-01",
                      "2024-04-01 2024-04-01"};
    // Sunday closes its week, so "This Week" starts on 03-25 and not today. The prior month has no
    // 31st and must end on its own last day, 02-29.
    QTest::newRow("Sunday the 31st of March in a leap year") << QDate(2024, 3, 31)
        << RangeTexts{"2024-03-31 2024-03-31", "2024-03-31 2024-03-31", "2024-03-30 2024-03-30",
                      "2024-03-25 2024-03-31", "2024-03-18 2024-03-24", "2024-03-11 2024-03-24",
                      "2024-03-24 2024-03-31", "2024-03-17 2024-03-31", "2024-03-01 2024-03-31",
                      "2024-03-01 2024-03-31", "2024-02-01 2024-02-29", "2024-01-01 2024-12-31",
                      "2023-01-01 2023-12-31", "2024-03-31 2024-03-31", "2024-03-31 2024-03-31",
                      "2024-03-31 2024-03-31"};
    // The same day in a common year: the prior month ends on 02-28.
    QTest::newRow("Friday the 31st of March") << QDate(2023, 3, 31)
        << RangeTexts{"2023-03-31 2023-03-31", "2023-03-31 2023-03-31", "2023-03-30 2023-03-30",
                      "2023-03-27 2023-03-31", "2023-03-20 2023-03-26", "2023-03-13 2023-03-26",
                      "2023-03-24 2023-03-31", "2023-03-17 2023-03-31", "2023-03-01 2023-03-31",
                      "2023-03-01 2023-03-31", "2023-02-01 2023-02-28", "2023-01-01 2023-12-31",
                      "2022-01-01 2022-12-31", "2023-03-31 2023-03-31", "2023-03-31 2023-03-31",
                      "2023-03-31 2023-03-31"};
    // The prior year has no 29 February, but its range is still the full 2023.
    QTest::newRow("leap day, a Thursday") << QDate(2024, 2, 29)
        << RangeTexts{"2024-02-29 2024-02-29", "2024-02-29 2024-02-29", "2024-02-28 2024-02-28",
                      "2024-02-26 2024-02-29", "2024-02-19 2024-02-25", "2024-02-12 2024-02-25",
                      "2024-02-22 2024-02-29", "2024-02-15 2024-02-29", "2024-01-30 2024-02-29",
                      "2024-02-01 2024-02-29", "2024-01-01 2024-01-31", "2024-01-01 2024-12-31",
                      "2023-01-01 2023-12-31", "2024-02-29 2024-02-29", "2024-02-29 2024-02-29",
                      "2024-02-29 2024-02-29"};
    // Yesterday is the leap day, and "This Week" runs over the end of the month, from 02-26 to
    // 03-01.
    QTest::newRow("Friday the 1st after a leap day") << QDate(2024, 3, 1)
        << RangeTexts{"2024-03-01 2024-03-01", "2024-03-01 2024-03-01", "2024-02-29 2024-02-29",
                      "2024-02-26 2024-03-01", "2024-02-19 2024-02-25", "2024-02-12 2024-02-25",
                      "2024-02-23 2024-03-01", "2024-02-16 2024-03-01", "2024-01-31 2024-03-01",
                      "2024-03-01 2024-03-01", "2024-02-01 2024-02-29", "2024-01-01 2024-12-31",
                      "2023-01-01 2023-12-31", "2024-03-01 2024-03-01", "2024-03-01 2024-03-01",
                      "2024-03-01 2024-03-01"};
    // The week started in the old year, on 2024-12-30, while "This Year" is already 2025. The
    // prior month is December 2024, so the step back has to change the year as well.
    QTest::newRow("1 January, a Wednesday") << QDate(2025, 1, 1)
        << RangeTexts{"2025-01-01 2025-01-01", "2025-01-01 2025-01-01", "2024-12-31 2024-12-31",
                      "2024-12-30 2025-01-01", "2024-12-23 2024-12-29", "2024-12-16 2024-12-29",
                      "2024-12-25 2025-01-01", "2024-12-18 2025-01-01", "2024-12-02 2025-01-01",
                      "2025-01-01 2025-01-01", "2024-12-01 2024-12-31", "2025-01-01 2025-12-31",
                      "2024-01-01 2024-12-31", "2025-01-01 2025-01-01", "2025-01-01 2025-01-01",
                      "2025-01-01 2025-01-01"};
    QTest::newRow("31 December, a Sunday") << QDate(2023, 12, 31)
        << RangeTexts{"2023-12-31 2023-12-31", "2023-12-31 2023-12-31", "2023-12-30 2023-12-30",
                      "2023-12-25 2023-12-31", "2023-12-18 2023-12-24", "2023-12-11 2023-12-24",
                      "2023-12-24 2023-12-31", "2023-12-17 2023-12-31", "2023-12-01 2023-12-31",
                      "2023-12-01 2023-12-31", "2023-11-01 2023-11-30", "2023-01-01 2023-12-31",
                      "2022-01-01 2022-12-31", "2023-12-31 2023-12-31", "2023-12-31 2023-12-31",
                      "2023-12-31 2023-12-31"};
}

void TstDateRange::standardDates()
{
    QFETCH(QDate, today);
    QFETCH(RangeTexts, expected);
    // Guards the at(type) calls below, which need an entry for each of the 16 types.
    QCOMPARE(expected.size(), 16);
    TDateRange::setToday(today);
    QCOMPARE(TDateRange::today(), today);
    // Goes on to 15, although standardValues() names only 0 to 13. The dates are made anew in each
    // round, so a type that sets nothing fails here and can't pass with the dates of the type
    // before.
    for (int type = 0; type < 16; ++type) {
        QDate from;
        QDate to;
        TDateRange::standardDates(type, from, to);
        // One data row covers 16 types, so the message has to say which one failed. The first
        // mismatch ends the row.
        QVERIFY2(rangeText(from, to) == expected.at(type),
                 qPrintable(QStringLiteral("type %1: %2, expected %3").arg(type).arg(rangeText(from, to), expected.at(type))));
    }
}

void TstDateRange::typesOutsideTheStandardOnesLeaveTheDates()
{
    TDateRange::setToday(QDate(2024, 5, 15));
    // -1 and 16 lie just outside the types with dates. 999 still counts as standard for
    // isStandard() and 1000 doesn't, yet neither has dates.
    for (const int type : {-1, 16, 999, 1000}) {
        // The dates are filled beforehand because only then can a change be seen. They differ by a
        // day, so a swap would show too.
        QDate from(2001, 2, 3);
        QDate to(2001, 2, 4);
        TDateRange::standardDates(type, from, to);
        QCOMPARE(from, QDate(2001, 2, 3));
        QCOMPARE(to, QDate(2001, 2, 4));
    }
    // Without a set date the ranges follow the computer's clock.
    TDateRange::setToday(QDate());
    const QDate before = QDate::currentDate();
    const QDate today = TDateRange::today();
    // The clock may pass midnight between the calls: if before is still the old day and today()
    // gives the new one, the second comparison holds.
    QVERIFY(today == before || today == QDate::currentDate());
}

void TstDateRange::standardValues()
{
    const TIntTextList values = TDateRange::standardValues();
    QCOMPARE(values,
             (TIntTextList{{0, "All"},
                           {1, "Today"},
                           {2, "Yesterday"},
                           {3, "This Week"},
                           {4, "Prior Week"},
                           {5, "Prior Two Weeks"},
                           {6, "Last 7 days"},
                           {7, "Last 14 days"},
                           {8, "Last 30 days"},
                           {9, "This Month"},
                           {10, "Prior Month"},
                           {11, "This Year"},
                           {12, "Prior Year"},
                           {13, "Custom"}}));
    QVERIFY(TDateRange::isStandard(0));
    // The border lies between 999 and 1000, far above the highest named type 13 and below the
    // first stored number, 1000000.
    QVERIFY(TDateRange::isStandard(999));
    QVERIFY(!TDateRange::isStandard(1000));
    QVERIFY(!TDateRange::isStandard(1000000));
}

void TstDateRange::listDatesOfStandardAndStoredRanges()
{
    TDateRangeList list;
    // This range is never written; dates() finds it in the list in memory, so the test needs no
    // database.
    auto *term = new TDateRange;
    term->dateRangeNum = 1000001;
    term->name = QStringLiteral("Spring term");
    term->from = QDate(2024, 1, 8);
    term->to = QDate(2024, 3, 28);
    list.append(term);
    TDateRange::setToday(QDate(2024, 5, 15));

    QDate from;
    QDate to;
    list.dates(TDateRange::srPriorWeek, from, to);
    QCOMPARE(rangeText(from, to), QStringLiteral("2024-05-06 2024-05-12"));
    // From here on from and to hold the dates of the term. The loop below relies on that, as it
    // expects exactly these dates to stay.
    list.dates(1000001, from, to);
    QCOMPARE(rangeText(from, to), QStringLiteral("2024-01-08 2024-03-28"));
    // Neither a standard type nor a stored range: the dates stay as they were.
    for (const int number : {1000000, 1000002, 999999, 16, -1}) {
        list.dates(number, from, to);
        QCOMPARE(rangeText(from, to), QStringLiteral("2024-01-08 2024-03-28"));
    }
}

void TstDateRange::storedRangesWrittenAndReadBack()
{
    const QSqlDatabase database = mDatabases.open();
    TDateRangeList list;
    TTaskResult result;
    QVERIFY2(list.readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY(list.isEmpty());

    TSqlQuery keys(database);
    // The names mix upper and lower case and aren't in name order, so the sorting can be seen on
    // reading. One range has no end and one has no values at all, for the NULL cases.
    const QList<std::tuple<QString, QDate, QDate>> ranges{
        {QStringLiteral("summer term"), QDate(2024, 4, 15), QDate(2024, 7, 19)},
        {QStringLiteral("Autumn term"), QDate(2023, 9, 4), QDate(2023, 12, 15)},
        {QStringLiteral("EXAMS"), QDate(2024, 5, 13), QDate()},
        {QString(), QDate(), QDate()}};
    for (const auto &[name, from, to] : ranges) {
        auto *range = new TDateRange;
        // The numbers are handed out before any row is written: four calls give 1000000 to
        // 1000003, so they can't come from the highest number in the table alone.
        range->dateRangeNum = range->nextKey(result, keys);
        range->name = name;
        range->from = from;
        range->to = to;
        // Marks the range as a new row for the write below.
        range->setInserted();
        list.append(range);
    }
    // Stored ranges never take the numbers of the standard ones.
    QCOMPARE(list.first()->dateRangeNum, 1000000);
    QCOMPARE(list.last()->dateRangeNum, 1000003);
    QVERIFY2(writeList(list, database, result), qPrintable(result.fullMessage()));
    // Invalid dates and a null name are stored as NULL, not as some date or an empty text.
    QVERIFY(storedValue(database, QStringLiteral("DATE_TO"), 1000002).isNull());
    QVERIFY(storedValue(database, QStringLiteral("DATE_RANGE_NAME"), 1000003).isNull());
    QVERIFY(storedValue(database, QStringLiteral("DATE_FROM"), 1000003).isNull());

    TDateRangeList read;
    QVERIFY2(read.readDB(result, database), qPrintable(result.fullMessage()));
    // By name without regard to case; Firebird puts the range without a name first.
    QCOMPARE(rangeNames(read), (QStringList{QString(), "Autumn term", "EXAMS", "summer term"}));
    // Looked up by number, not by place: 1000000 was added first but comes last in name order.
    const TDateRange *summer = read.findByNum(1000000);
    QCOMPARE(summer->name, QStringLiteral("summer term"));
    QCOMPARE(rangeText(summer->from, summer->to), QStringLiteral("2024-04-15 2024-07-19"));
    QVERIFY(!read.findByNum(1000002)->to.isValid());
    // Filling a range from the database must not mark it as changed.
    QVERIFY(!summer->modified());

    // Changed and deleted in one write.
    TDateRange *autumn = read.findByNum(1000001);
    autumn->name = QStringLiteral("Autumn term 2023");
    autumn->to = QDate(2023, 12, 20);
    // The fields are assigned directly, so the change is marked by hand before the write.
    autumn->setModified();
    // The deletion is only marked here; the range stays in the list until writeList() runs.
    read.findByNum(1000002)->setDeleted();
    read.findByNum(1000003)->setDeleted();
    QVERIFY2(writeList(read, database, result), qPrintable(result.fullMessage()));
    // Four ranges less two deleted. The write takes them out of the list as well as the table, so
    // pointers to them must not be used after it.
    QCOMPARE(read.size(), 2);
    QVERIFY(!read.findByNum(1000002));

    TDateRangeList again;
    // A new list shows what the table holds, whatever state the objects in read are in.
    QVERIFY2(again.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(rangeNames(again), (QStringList{"Autumn term 2023", "summer term"}));
    QCOMPARE(again.first()->to, QDate(2023, 12, 20));
    // Counts the rows past TDateRangeList, so a deleted row that readDB() merely passed over would
    // be noticed.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM G_DATE_RANGE")).toInt(), 2);
    QDate from;
    QDate to;
    // Only the end was changed: from is still 2023-09-04, and to is the new 2023-12-20.
    again.dates(1000001, from, to);
    QCOMPARE(rangeText(from, to), QStringLiteral("2023-09-04 2023-12-20"));
}

void TstDateRange::failedReadLeavesTheListEmpty()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO G_DATE_RANGE VALUES (1000000, 'Term', '2024-01-08', '2024-03-28')")});
    TDateRangeList list;
    TTaskResult result;
    QVERIFY2(list.readDB(result, database), qPrintable(result.fullMessage()));
    // The list must hold something before the failed read, or the last check would prove nothing.
    QCOMPARE(list.size(), 1);
    // A second database without the table makes the read fail in the database itself. The same
    // list is used again, so the last check shows that the old range is gone and doesn't pass for
    // current data.
    const QSqlDatabase broken = mDatabases.open({QStringLiteral("DROP TABLE G_DATE_RANGE")});
    QVERIFY(!list.readDB(result, broken));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QVERIFY(list.isEmpty());
}

QTEST_GUILESS_MAIN(TstDateRange)
#include "tst_date_range.moc"
