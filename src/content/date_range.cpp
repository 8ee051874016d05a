/*
 * Computes the standard date ranges from today's date and holds the stored ones in a program-wide
 * list. TDateRangeList::dates is the common way in: by the number it either asks
 * TDateRange::standardDates or looks up a record that readDB loaded earlier. The standard ranges
 * take their day from today(), which a date set with setToday overrides for the whole program.
 */
#include "content/date_range.h"

#include "core/clock.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

namespace {

const QString dateRangeTable = QStringLiteral("G_DATE_RANGE");

QDate &injectedToday()
{
    // Starts as a null QDate, which is not valid, so today() uses the clock until setToday stores
    // a valid date.
    static QDate date;
    return date;
}

// The Monday of the week that date falls in, weeks back.
QDate mondayOfWeek(const QDate &date, int weeksBack)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. For a Wednesday and one week back the sum
    // is 1 - 3 - 7 = -9, the Monday of the week before.
    return date.addDays(1 - date.dayOfWeek() - 7 * weeksBack);
}

} // namespace

void TDateRange::bindValues(TSqlQuery &query, bool deleted) const
{
    // The key is bound in both cases; for a deletion it is the only value bound.
    query.bindInt(QStringLiteral(":DATE_RANGE_NUM"), dateRangeNum);
    if (deleted)
        return;
    query.bindString(QStringLiteral(":DATE_RANGE_NAME"), name, TSqlQuery::nmEmptyIsNull);
    query.bindDate(QStringLiteral(":DATE_FROM"), from);
    query.bindDate(QStringLiteral(":DATE_TO"), to);
}

QString TDateRange::keyString() const
{
    return QString::number(dateRangeNum);
}

QString TDateRange::tableName() const
{
    return dateRangeTable;
}

bool TDateRange::isStandard(int rangeNum)
{
    return rangeNum < 1000;
}

void TDateRange::standardDates(int rangeType, QDate &from, QDate &to)
{
    if (rangeType < srAll || rangeType > srLastStandardType)
        return;
    // Read once, so that a range computed across midnight still has matching ends.
    const QDate now = today();
    switch (rangeType) {
    case srYesterday:
        from = now.addDays(-1);
        to = from;
        break;
    case srThisWeek:
        from = mondayOfWeek(now, 0);
        to = now;
        break;
    case srPriorWeek:
        from = mondayOfWeek(now, 1);
        // Six days after a Monday is the Sunday, so the range ends before the current week begins.
        to = from.addDays(6);
        break;
    case srPriorTwoWeeks:
        from = mondayOfWeek(now, 2);
        to = from.addDays(13);
        break;
    case srLast7Days:
        from = now.addDays(-7);
        to = now;
        break;
    case srLast14Days:
        from = now.addDays(-14);
        to = now;
        break;
    case srLast30Days:
        from = now.addDays(-30);
        to = now;
        break;
    case srThisMonth:
        from = QDate(now.year(), now.month(), 1);
        to = now;
        break;
    case srPriorMonth: {
        // addMonths shortens the day where the target month has fewer, so 31 March still lands in
        // February, and January goes back to December of the year before.
        const QDate lastMonth = now.addMonths(-1);
        from = QDate(lastMonth.year(), lastMonth.month(), 1);
        to = QDate(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth());
        break;
    }
    case srThisYear:
        from = QDate(now.year(), 1, 1);
        // Runs past today to the end of the year, whereas this week and this month end today.
        to = QDate(now.year(), 12, 31);
        break;
    case srPriorYear:
        from = QDate(now.year() - 1, 1, 1);
        to = QDate(now.year() - 1, 12, 31);
        break;
    default: // All, Today, Custom and the two numbers after them
        from = now;
        to = now;
        break;
    }
}

TIntTextList TDateRange::standardValues()
{
    // Built anew at each call, so the texts follow the current translator. Types 14 and 15 are
    // accepted by standardDates but have no entry here.
    return TIntTextList{
        {srAll, tr("All")},
        {srToday, tr("Today")},
        {srYesterday, tr("Yesterday")},
        {srThisWeek, tr("This Week")},
        {srPriorWeek, tr("Prior Week")},
        {srPriorTwoWeeks, tr("Prior Two Weeks")},
        {srLast7Days, tr("Last 7 days")},
        {srLast14Days, tr("Last 14 days")},
        {srLast30Days, tr("Last 30 days")},
        {srThisMonth, tr("This Month")},
        {srPriorMonth, tr("Prior Month")},
        {srThisYear, tr("This Year")},
        {srPriorYear, tr("Prior Year")},
        {srCustom, tr("Custom")},
    };
}

QDate TDateRange::today()
{
    const QDate &date = injectedToday();
    return date.isValid() ? date : TClock::now().date();
}

void TDateRange::setToday(const QDate &date)
{
    injectedToday() = date;
}

TDateRangeList::TDateRangeList()
    : TDataRecordList<TDateRange>(true)
{
}

TDateRangeList &TDateRangeList::instance()
{
    static TDateRangeList list;
    return list;
}

bool TDateRangeList::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptied before the query, so that a failed exec leaves no ranges of an earlier read.
    clear();
    TSqlQuery query(database);
    const QString sql = QStringLiteral("select * from G_DATE_RANGE order by upper(DATE_RANGE_NAME)");
    if (!query.exec(result, sql))
        return false;
    const QSqlRecord columns = query.record();
    const int number = columns.indexOf(QStringLiteral("DATE_RANGE_NUM"));
    const int name = columns.indexOf(QStringLiteral("DATE_RANGE_NAME"));
    const int from = columns.indexOf(QStringLiteral("DATE_FROM"));
    const int to = columns.indexOf(QStringLiteral("DATE_TO"));
    while (query.next()) {
        // The list owns the record once it is appended.
        auto *range = new TDateRange;
        range->dateRangeNum = query.valueIntAt(number);
        range->name = query.valueStringAt(name);
        range->from = query.valueDateAt(from);
        range->to = query.valueDateAt(to);
        append(range);
    }
    // next() returns false at the end of the rows and also on an error; in the second case the
    // rows read so far are dropped.
    if (query.hasError()) {
        clear();
        result.setDatabaseError(query.lastError().text(), sql, 0);
        return false;
    }
    return true;
}

void TDateRangeList::dates(int rangeNum, QDate &from, QDate &to) const
{
    // Numbers from 16 to 999999 come this way too, and standardDates leaves the dates untouched
    // for them.
    if (rangeNum < 1000000) {
        TDateRange::standardDates(rangeNum, from, to);
        return;
    }
    if (const TDateRange *range = findByNum(rangeNum)) {
        from = range->from;
        to = range->to;
    }
}
