/*
 * Reads the time zones into one static list and answers questions about offsets and display texts
 * from it. Both readDB and retranslate order the list by standard offset and then by name; the
 * first order comes from the database, the second from a case-insensitive collator over the
 * current names. Zones are looked up by number and not by position, so sorting again does not
 * upset a lookup.
 */
#include "content/reference/time_zone.h"

#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

#include <algorithm>

TTimeZoneList &TTimeZoneList::instance()
{
    static TTimeZoneList list;
    return list;
}

bool TTimeZoneList::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    if (!query.exec(result,
                    QStringLiteral("select * from G_TIME_ZONE order by UTC_OFFSET_MINS, upper(TIME_ZONE_NAME)")))
        return false;
    const QSqlRecord columns = query.record();
    const int number = columns.indexOf(QStringLiteral("TIME_ZONE_NUM"));
    const int name = columns.indexOf(QStringLiteral("TIME_ZONE_NAME"));
    const int utcOffset = columns.indexOf(QStringLiteral("UTC_OFFSET_MINS"));
    const int daylightOffset = columns.indexOf(QStringLiteral("DAYLIGHT_OFFSET_MINS"));
    while (query.next()) {
        auto zone = QSharedPointer<TTimeZone>::create();
        zone->timeZoneNum = query.valueIntAt(number);
        zone->name.setSourceUtf8(query.valueByteArrayAt(name), true);
        zone->utcOffsetMins = query.valueIntAt(utcOffset);
        zone->daylightOffsetMins = query.valueIntAt(daylightOffset);
        append(zone);
    }
    return true;
}

void TTimeZoneList::retranslate()
{
    // The names must all be renewed before the sort, which compares their current texts.
    for (const auto &zone : std::as_const(*this))
        zone->name.retranslate();
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    std::sort(begin(), end(), [&collator](const QSharedPointer<TTimeZone> &a, const QSharedPointer<TTimeZone> &b) {
        if (a->utcOffsetMins != b->utcOffsetMins)
            return a->utcOffsetMins < b->utcOffsetMins;
        return collator.compare(a->name.text(), b->name.text()) < 0;
    });
}

int TTimeZoneList::offsetMins(int timeZoneNum, bool daylight, int defaultMins) const
{
    if (timeZoneNum <= 0)
        return defaultMins;
    for (const auto &zone : *this) {
        // A zone with a standard offset of 60 and a daylight offset of 60 gives 120 with daylight
        // and 60 without.
        if (zone->timeZoneNum == timeZoneNum)
            return zone->utcOffsetMins + (daylight ? zone->daylightOffsetMins : 0);
    }
    return defaultMins;
}

TIntTextList TTimeZoneList::values() const
{
    // Here arg takes both texts in one call and fills the places in one pass, so a percent sign in
    // a zone name stays as it is.
    TIntTextList list;
    for (const auto &zone : *this)
        list.add(zone->timeZoneNum,
                 QStringLiteral("(UTC%1) %2").arg(utcOffsetText(zone->utcOffsetMins), zone->name.text()));
    return list;
}

QString utcOffsetText(int minutes)
{
    // Division rounds toward zero, so -330 gives -5 and -30, shown as -05:30. The sign is taken
    // from minutes because hours is 0 for -45 and would lose it.
    const int hours = minutes / 60;
    const int rest = minutes - hours * 60;
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(hours), 2, 10, QLatin1Char('0'))
        .arg(std::abs(rest), 2, 10, QLatin1Char('0'));
}
