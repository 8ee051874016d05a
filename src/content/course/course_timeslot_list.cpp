/*
 * Decides from a list of time slots whether a course is open at a given moment, words that for the
 * student, and moves the slots to and from the database. The yes-or-no answers and the texts rest
 * on isOpenAt, which first asks hasRestrictions and then compares the slots as local times.
 * readCourseSlots fills the lists of many courses from one query, while writeDB replaces the rows
 * of one list by a delete followed by inserts.
 */
#include "content/course/course_timeslot_list.h"

#include "content/course/date_time_format.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <algorithm>

bool TCourseTimeslotList::hasRestrictions() const
{
    // One slot with both times null lifts the limits of all the others. A slot with only one time
    // set does not count as always available.
    return !isEmpty() && std::none_of(cbegin(), cend(), [](const TCourseTimeslot &slot) {
        return slot.isAlwaysAvailable();
    });
}

bool TCourseTimeslotList::isOpenAt(const QDateTime &now, QDateTime &nextStart, QDateTime &nextEnd,
                                   QDateTime &lastEnd) const
{
    // Cleared before the first return, so an unrestricted list gives true with all three times
    // null.
    nextStart = QDateTime();
    nextEnd = QDateTime();
    lastEnd = QDateTime();
    if (!hasRestrictions())
        return true;
    for (const TCourseTimeslot &slot : *this) {
        // The end itself no longer belongs to the slot: at 10:00 a slot from 9:00 to 10:00 is
        // over.
        const QDateTime end = slot.localEnd();
        // A slot without an end, or one already over, cannot open the course again.
        if (!end.isValid() || !(now < end))
            continue;
        const QDateTime start = slot.localStart();
        // Of two slots with the same start, the one earlier in the list is kept. With slots 9:00
        // to 10:00 and 14:00 to 15:00, at 11:00 the first is skipped, nextStart is 14:00 and
        // nextEnd 15:00, so the list is closed for now.
        if (start.isValid() && (nextStart.isNull() || start < nextStart)) {
            nextStart = start;
            nextEnd = end;
        }
        if (lastEnd.isNull() || lastEnd < end)
            lastEnd = end;
    }
    return !(nextStart.isNull() || now < nextStart || nextEnd < now);
}

bool TCourseTimeslotList::isOpenNow() const
{
    QDateTime nextStart;
    QDateTime nextEnd;
    QDateTime lastEnd;
    return isOpenAt(TClock::now(), nextStart, nextEnd, lastEnd);
}

// Only the output times of isOpenAt matter here, not its answer. A list without restrictions has
// no window and gives false, although isOpenAt calls it open.
bool TCourseTimeslotList::hasCurrentOrLaterSlot(const QDateTime &now) const
{
    QDateTime nextStart;
    QDateTime nextEnd;
    QDateTime lastEnd;
    isOpenAt(now, nextStart, nextEnd, lastEnd);
    return nextStart.isValid();
}

QString TCourseTimeslotList::availabilityText(const QDateTime &now, bool *available) const
{
    // Must come before the texts with times: an unrestricted list is open but has no nextEnd to
    // show.
    if (!hasRestrictions()) {
        if (available)
            *available = true;
        return tr("Always available.");
    }
    QDateTime nextStart;
    QDateTime nextEnd;
    QDateTime lastEnd;
    const bool open = isOpenAt(now, nextStart, nextEnd, lastEnd);
    if (available)
        *available = open;
    const QLocale locale;
    // The times are local; dates compare as the student's calendar dates.
    const QDateTime localNow = now.toLocalTime();
    const QDateTime start = nextStart.toLocalTime();
    const QDateTime end = nextEnd.toLocalTime();
    if (open) {
        // With an end at 17:00 today the time alone is enough; an end on another day is shown with
        // its date.
        if (localNow.date() == end.date())
            return tr("Available until %1 today.").arg(locale.toString(end, timeFormatNoSeconds()));
        return tr("Available until %1.").arg(locale.toString(end, dateTimeFormat()));
    }
    // Closed and without a next start, the list has no window left to announce.
    if (nextStart.isNull())
        return tr("No longer available.");
    if (start.date() == end.date()) {
        return tr("Will be available on %1 between %2 and %3.")
            .arg(locale.toString(start, dateFormatWithDay()), locale.toString(start, timeFormatNoSeconds()),
                 locale.toString(end, timeFormatNoSeconds()));
    }
    return tr("Will be available between %1 and %2.")
        .arg(locale.toString(start, dateTimeFormat()), locale.toString(end, dateTimeFormat()));
}

QString TCourseTimeslotList::availabilityText(bool *available) const
{
    return availabilityText(TClock::now(), available);
}

bool TCourseTimeslotList::readCourseSlots(TTaskResult &result, TSqlQuery &query,
                                          const std::function<TCourseTimeslotList *(int courseNum)> &listOf)
{
    if (!query.exec(result, QStringLiteral("select * from G_COURSE_TIMESLOT order by COURSE_NUM, START_DATE_TIME, "
                                           "END_DATE_TIME")))
        return false;
    // Empty at first, so the first row asks listOf whatever its course number is, 0 included. The
    // order by COURSE_NUM keeps the rows of a course together.
    std::optional<int> lastCourseNum;
    TCourseTimeslotList *list = nullptr;
    while (query.next()) {
        const int courseNum = query.valueInt(QStringLiteral("COURSE_NUM"));
        if (courseNum != lastCourseNum) {
            lastCourseNum = courseNum;
            list = listOf(courseNum);
        }
        if (!list)
            continue;
        // COURSE_NUM is not copied into the slot, which keeps 0: the course is known from the list
        // the slot goes into.
        TCourseTimeslot slot;
        // Wall-clock readings of the slot's zone: kept as read, never shifted by the local
        // zone's rules (a time in the local daylight-saving gap stays as entered).
        slot.START_DATE_TIME = query.valueDateTimeUtc(QStringLiteral("START_DATE_TIME"));
        slot.END_DATE_TIME = query.valueDateTimeUtc(QStringLiteral("END_DATE_TIME"));
        slot.TIME_ZONE_NUM = query.valueInt(QStringLiteral("TIME_ZONE_NUM"));
        slot.DAYLIGHT_SAVING = query.valueBool(QStringLiteral("DAYLIGHT_SAVING"));
        list->append(slot);
    }
    // The loop also ends when a fetch fails. Slots appended before that stay in their lists.
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QStringLiteral("G_COURSE_TIMESLOT"), 0);
        return false;
    }
    return true;
}

QString TCourseTimeslotList::tableName(ListType type)
{
    switch (type) {
    case User:
        return QStringLiteral("G_COURSE_USER_TIMESLOT");
    case Class:
        return QStringLiteral("G_COURSE_CLASS_TIMESLOT");
    case Course:
        // Leaves the switch for the return below, which also serves a value outside the enum.
        break;
    }
    return QStringLiteral("G_COURSE_TIMESLOT");
}

bool TCourseTimeslotList::writeDB(TTaskResult &result, TSqlQuery &query, ListType type, const Params &params) const
{
    // Without a number the delete would empty the whole table.
    if (!params.courseNum && !params.classNum && !params.userNum) {
        result.setError(QStringLiteral("Time slots written without a course, class or user number."),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    const QString table = tableName(type);
    // The delete and the insert use the same placeholder names, so one lambda serves both.
    const auto bindParams = [&params, &query] {
        if (params.courseNum)
            query.bindInt(QStringLiteral(":COURSE_NUM"), *params.courseNum);
        if (params.classNum)
            query.bindInt(QStringLiteral(":CLASS_NUM"), *params.classNum);
        if (params.userNum)
            query.bindInt(QStringLiteral(":USER_NUM"), *params.userNum);
    };

    // Holds just the columns bindParams has a value for. Course 12 and class 5 give "COURSE_NUM =
    // :COURSE_NUM AND CLASS_NUM = :CLASS_NUM".
    QStringList condition;
    if (params.courseNum)
        condition << QStringLiteral("COURSE_NUM = :COURSE_NUM");
    if (params.classNum)
        condition << QStringLiteral("CLASS_NUM = :CLASS_NUM");
    if (params.userNum)
        condition << QStringLiteral("USER_NUM = :USER_NUM");
    if (!query.prepare(result, QStringLiteral("delete from %1 WHERE %2").arg(table, condition.join(QLatin1String(" AND ")))))
        return false;
    bindParams();
    if (!query.exec(result))
        return false;

    if (!query.prepareInsert(result, table))
        return false;
    // The insert is a new statement and needs its own values. An empty list runs no insert, so the
    // call then just removes the rows.
    bindParams();
    for (const TCourseTimeslot &slot : *this) {
        // A number set in params wins over the one in the slot; the slot's own number is used only
        // where params leaves it open.
        if (!params.courseNum)
            query.bindInt(QStringLiteral(":COURSE_NUM"), slot.COURSE_NUM);
        if (type == Class && !params.classNum)
            query.bindInt(QStringLiteral(":CLASS_NUM"), slot.CLASS_NUM);
        if (type == User && !params.userNum)
            query.bindInt(QStringLiteral(":USER_NUM"), slot.USER_NUM);
        query.bindDateTime(QStringLiteral(":START_DATE_TIME"), slot.START_DATE_TIME);
        query.bindDateTime(QStringLiteral(":END_DATE_TIME"), slot.END_DATE_TIME);
        query.bindInt(QStringLiteral(":TIME_ZONE_NUM"), slot.TIME_ZONE_NUM, TSqlQuery::nmEmptyIsNull);
        query.bindBool(QStringLiteral(":DAYLIGHT_SAVING"), slot.DAYLIGHT_SAVING);
        if (!query.exec(result))
            return false;
    }
    return true;
}
