#include "content/course/course_timeslot.h"

#include "content/course/date_time_format.h"
#include "content/reference/time_zone.h"

#include <QtCore/QLocale>

#include <limits>
#include <tuple>

namespace {

// The stored times are wall-clock readings in the slot's zone: they compare by their date
// and time, whatever time spec the QDateTime carries.
auto wallClock(const QDateTime &time)
{
    return std::make_tuple(time.isNull(), time.date(), time.time());
}

} // namespace

QString TCourseTimeslot::check(bool allowEmpty) const
{
    if (allowEmpty && isAlwaysAvailable())
        return QString();
    if (!START_DATE_TIME.isValid())
        return tr("You have not selected a start date-time.");
    if (!END_DATE_TIME.isValid())
        return tr("You have not selected an end date-time.");
    if (wallClock(END_DATE_TIME) < wallClock(START_DATE_TIME))
        return tr("End date-time must be after start date-time.");
    return QString();
}

QString TCourseTimeslot::startText() const
{
    return QLocale().toString(START_DATE_TIME, dateTimeFormat());
}

QString TCourseTimeslot::endText() const
{
    return QLocale().toString(END_DATE_TIME, dateTimeFormat());
}

// A slot of a listed zone is read at the zone's fixed offset and shown at the local time
// of that moment, so a slot dated across a daylight-saving change shows the time the
// student's clock will show then. Without a listed zone the times are the student's own
// local times.
static QDateTime localView(const QDateTime &wall, int timeZoneNum, bool daylight)
{
    if (wall.isNull())
        return QDateTime();
    constexpr int noZone = std::numeric_limits<int>::min();
    const int offsetMins = TTimeZoneList::instance().offsetMins(timeZoneNum, daylight, noZone);
    if (offsetMins == noZone) {
        const QDateTime local(wall.date(), wall.time(), Qt::LocalTime);
        if (local.isValid())
            return local;
        // A time in the hour skipped by the change to summer time: read at the offset in
        // force before the change, as a clock that was not put forward would show it.
        const int before = QDateTime(wall.date().addDays(-1), wall.time(), Qt::LocalTime).offsetFromUtc();
        return QDateTime(wall.date(), wall.time(), Qt::OffsetFromUTC, before).toLocalTime();
    }
    return QDateTime(wall.date(), wall.time(), Qt::OffsetFromUTC, offsetMins * 60).toLocalTime();
}

QDateTime TCourseTimeslot::localStart() const
{
    return localView(START_DATE_TIME, TIME_ZONE_NUM, DAYLIGHT_SAVING);
}

QDateTime TCourseTimeslot::localEnd() const
{
    return localView(END_DATE_TIME, TIME_ZONE_NUM, DAYLIGHT_SAVING);
}

bool TCourseTimeslot::operator==(const TCourseTimeslot &other) const
{
    return wallClock(START_DATE_TIME) == wallClock(other.START_DATE_TIME)
        && wallClock(END_DATE_TIME) == wallClock(other.END_DATE_TIME) && TIME_ZONE_NUM == other.TIME_ZONE_NUM
        && DAYLIGHT_SAVING == other.DAYLIGHT_SAVING && COURSE_NUM == other.COURSE_NUM && CLASS_NUM == other.CLASS_NUM
        && USER_NUM == other.USER_NUM;
}

bool TCourseTimeslot::operator<(const TCourseTimeslot &other) const
{
    // A null time sorts before every set one.
    const auto key = [](const TCourseTimeslot &slot) {
        return std::make_tuple(slot.COURSE_NUM, slot.CLASS_NUM, slot.USER_NUM, !slot.START_DATE_TIME.isNull(),
                               slot.START_DATE_TIME.date(), slot.START_DATE_TIME.time(),
                               !slot.END_DATE_TIME.isNull(), slot.END_DATE_TIME.date(), slot.END_DATE_TIME.time(),
                               slot.TIME_ZONE_NUM);
    };
    return key(*this) < key(other);
}
