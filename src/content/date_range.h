#pragma once

#include "core/int_text_list.h"
#include "database/records/data_record.h"
#include "database/records/data_record_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QString>

class QSqlDatabase;

// A named period of time for reports and results. Numbers below 1000 are the standard
// ranges, computed from today's date and never stored; the school's stored ranges have
// fixed dates and numbers from the key generator of G_DATE_RANGE (from 1000000).
class TDateRange : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TDateRange)

public:
    enum StandardRange {
        srAll = 0, // no restriction; today's date only as a placeholder
        srToday = 1,
        srYesterday = 2,
        srThisWeek = 3,
        srPriorWeek = 4,
        srPriorTwoWeeks = 5,
        srLast7Days = 6,
        srLast14Days = 7,
        srLast30Days = 8,
        srThisMonth = 9,
        srPriorMonth = 10,
        srThisYear = 11,
        srPriorYear = 12,
        srCustom = 13, // dates the user types; today's date only as a placeholder
        srLastStandardType = 15
    };

    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    int recordNum() const { return dateRangeNum; }
    QString tableName() const override;

    static bool isStandard(int rangeNum);
    // The first and last day of a standard range (weeks begin on Monday); a type outside
    // 0 to 15 leaves both dates as they are.
    static void standardDates(int rangeType, QDate &from, QDate &to);
    // The standard ranges 0 to 13 with their texts, in number order.
    static TIntTextList standardValues();
    // The program clock's date (TClock), unless a date was set with setToday.
    static QDate today();
    // Makes today() return date from now on, so that the ranges can be checked for any
    // day; an invalid date goes back to the computer's clock.
    static void setToday(const QDate &date);

    int dateRangeNum = 0;
    QString name;
    QDate from;
    QDate to;
};

// The stored date ranges by upper-cased name; one program-wide list that owns them, read
// after the login and changed by the date ranges editor.
class TDateRangeList : public TDataRecordList<TDateRange>
{
public:
    TDateRangeList();

    static TDateRangeList &instance();

    // Replaces the list with the stored ranges; false with the failure in result and the
    // list empty.
    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    // A number below 1000000 gives the standard range of that type; any other the dates of
    // the stored range with that number. A number that names neither leaves the dates as
    // they are.
    void dates(int rangeNum, QDate &from, QDate &to) const;
};
