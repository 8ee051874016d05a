/*
 * Checks how a course's timeslots decide whether it is open, how that is worded, and how slots are
 * checked, sorted, written and read back. The availability tests work in memory from a given
 * moment, and the expected texts need Berlin as the local zone. The database tests open a prepared
 * database, write through save(), which commits only after a successful write, and compare the
 * stored rows as text. The zone added to the shared time zone list and the default locale are set
 * once before the tests and hold for all of them.
 */
#include "content/course/course_timeslot_list.h"
#include "content/reference/time_zone.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>

#include <algorithm>

namespace {

constexpr int zoneAhead = 7; // three hours east of UTC, four with daylight saving: two ahead of Berlin in winter
// Left out of the time zone list in initTestCase(), so looking it up finds nothing. Such a slot is
// read as local time, yet its number is still stored as given.
constexpr int unknownZone = 99;

// The text carries no offset, so Qt reads it as local time. That makes it fit for the present
// moment and for expected results, whereas slot times go through wall(). A null text gives an
// invalid QDateTime.
QDateTime at(const char *text)
{
    return text ? QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate) : QDateTime();
}

// A wall-clock reading of a slot's zone, held without local rules, so that a time in the
// local daylight-saving gap stays as written.
QDateTime wall(const char *text)
{
    // The added Z makes Qt keep the reading as UTC, which has no skipped hour: 02:30 on 29 March
    // stays 02:30. A null text gives an invalid QDateTime, which stands for a time that was not
    // entered.
    return text ? QDateTime::fromString(QString::fromLatin1(text) + QLatin1Char('Z'), Qt::ISODate) : QDateTime();
}

// Zone 0 means no zone: the slot is in local time and the column is stored as NULL. The course,
// class and user numbers keep their defaults unless a test sets them.
TCourseTimeslot slot(const char *start, const char *end, int zone = 0, bool daylight = false)
{
    TCourseTimeslot result;
    result.START_DATE_TIME = wall(start);
    result.END_DATE_TIME = wall(end);
    result.TIME_ZONE_NUM = zone;
    result.DAYLIGHT_SAVING = daylight;
    return result;
}

// Friday before the change to summer time, 10:00 in Berlin (UTC+1).
const char *const friday = "2026-03-27T10:00:00";

// A plain function, so that it can be handed to TClock::setSource() as well as called directly.
QDateTime fixedNow()
{
    return at(friday);
}

// Parent rows for the slots, run ahead of a test's own statements. The third course is there for
// readEveryCourse(), which declines to take its slots.
const QStringList courses{QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)"),
                          QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000002)"),
                          QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000003)")};

// The casts give text in a fixed form, such as 2026-03-29 02:30:00.0000, which fills the 24
// characters exactly. The order goes by column position, so an extra class or user column moves
// into third place and sorts ahead of the times. NULL times come first.
const QString allSlots = QStringLiteral(
    "select '%1', COURSE_NUM, %2 cast(START_DATE_TIME as varchar(24)), cast(END_DATE_TIME as varchar(24)), "
    "TIME_ZONE_NUM, DAYLIGHT_SAVING from %1 order by 2, 3, 4, 5");

// Returns the whole table, not just one course, so a comparison also shows whether rows outside
// the written course, class or user were touched. The extra column brings its own comma, because
// for a course it is left out altogether.
QStringList slotRows(const QSqlDatabase &database, TCourseTimeslotList::ListType type)
{
    const QString table = TCourseTimeslotList::tableName(type);
    const QString extra = type == TCourseTimeslotList::Class  ? QStringLiteral("CLASS_NUM,")
                          : type == TCourseTimeslotList::User ? QStringLiteral("USER_NUM,")
                                                              : QString();
    return TPackagedTestDatabase::rows(database, allSlots.arg(table, extra));
}

// The transaction is opened before the query and, being declared first, is destroyed after it. If
// writeDB() fails, commit() is not called and the transaction ends uncommitted, which
// failedWriteRollsBack() depends on.
bool save(TTaskResult &result, const QSqlDatabase &database, const TCourseTimeslotList &list,
          TCourseTimeslotList::ListType type, const TCourseTimeslotList::Params &params)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    return list.writeDB(result, query, type, params) && transaction.commit(result);
}

} // namespace

// Needed so that these types can be columns of the test data tables and be fetched by QFETCH.
Q_DECLARE_METATYPE(TCourseTimeslotList)
Q_DECLARE_METATYPE(TCourseTimeslotList::ListType)
Q_DECLARE_METATYPE(TCourseTimeslotList::Params)

class TstCourseTimeslotList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void availability_data();
    void availability();
    void decidingWindow();
    void presentMomentFromClock();
    void check_data();
    void check();
    void editorOrder();
    void write_data();
    void write();
    void writeWithoutNumberRunsNothing();
    void failedWriteRollsBack();
    void readEveryCourse();

private:
    // The tests count on each open() starting without the rows of earlier ones: the data rows of
    // write() insert the same courses again and compare complete tables.
    TPackagedTestDatabase mDatabases{QStringLiteral("timeslots")};
};

void TstCourseTimeslotList::initTestCase()
{
    // The formats are worked out on first use and kept: set the locale before any text.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // At 180 minutes ahead of UTC, 12:00 in this zone is 09:00 UTC; with the extra 60 minutes for
    // a slot marked as daylight saving it is 08:00 UTC.
    auto zone = QSharedPointer<TTimeZone>::create();
    zone->timeZoneNum = zoneAhead;
    zone->utcOffsetMins = 180;
    zone->daylightOffsetMins = 60;
    TTimeZoneList::instance().append(zone);
}

// Each row gives the slots, the moment of asking, the exact sentence and the open flag. A zone
// slot is turned into UTC by the zone's own offset and then shown in the local time valid on that
// date, while a local slot keeps the hour it was entered with.
void TstCourseTimeslotList::availability_data()
{
    QTest::addColumn<TCourseTimeslotList>("list");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("available");

    const QDateTime now = at(friday);
    QTest::newRow("no slots") << TCourseTimeslotList{} << now << "Always available." << true;
    // A slot without start and end wins over all others, even when the rest are over.
    QTest::newRow("an always-available slot among others")
        << TCourseTimeslotList{slot("2026-03-20T09:00:00", "2026-03-20T10:00:00"), slot(nullptr, nullptr)} << now
        << "Always available." << true;
    // An end on the same date as the moment of asking is shown as a time with "today"; the next
    // row ends on another date and so needs the full date.
    QTest::newRow("open, ends today") << TCourseTimeslotList{slot("2026-03-27T09:00:00", "2026-03-27T12:30:00")} << now
                                      << "Available until 12:30 today." << true;
    QTest::newRow("open, ends after midnight")
        << TCourseTimeslotList{slot("2026-03-27T09:00:00", "2026-03-28T01:00:00")} << now
        << "Available until Sat 28/03/2026 01:00." << true;
    // The start belongs to the slot: asked at 10:00, a slot from 10:00 is already open.
    QTest::newRow("open from this moment") << TCourseTimeslotList{slot(friday, "2026-03-27T11:00:00")} << now
                                           << "Available until 11:00 today." << true;
    // The end does not belong to the slot: one that ends at 10:00 is over when asked at 10:00.
    QTest::newRow("every slot over, one ending now")
        << TCourseTimeslotList{slot("2026-03-26T09:00:00", "2026-03-26T10:00:00"), slot("2026-03-27T08:00:00", friday)}
        << now << "No longer available." << false;
    // Start and end share a date here, so the date is named once. The next row crosses midnight
    // and names both.
    QTest::newRow("later the same day") << TCourseTimeslotList{slot("2026-03-28T14:00:00", "2026-03-28T15:30:00")} << now
                                        << "Will be available on Sat 28/03/2026 between 14:00 and 15:30." << false;
    QTest::newRow("later over two dates")
        << TCourseTimeslotList{slot("2026-03-28T22:00:00", "2026-03-29T06:00:00")} << now
        << "Will be available between Sat 28/03/2026 22:00 and Sun 29/03/2026 06:00." << false;
    // The earliest start decides, whatever the order in the list or the length: 09:00 to 10:00 is
    // announced rather than the slot from 12:00 that runs for three days.
    QTest::newRow("earlier start decides over a longer slot")
        << TCourseTimeslotList{slot("2026-03-28T12:00:00", "2026-03-31T12:00:00"),
                               slot("2026-03-28T09:00:00", "2026-03-28T10:00:00")}
        << now << "Will be available on Sat 28/03/2026 between 09:00 and 10:00." << false;
    // On a tie the later entry must not replace the one already chosen, so the end stays 10:00 and
    // does not become 11:00.
    QTest::newRow("same start, the first in the list decides")
        << TCourseTimeslotList{slot("2026-03-28T09:00:00", "2026-03-28T10:00:00"),
                               slot("2026-03-28T09:00:00", "2026-03-28T11:00:00")}
        << now << "Will be available on Sat 28/03/2026 between 09:00 and 10:00." << false;
    // Only a slot lacking both times is always available. With just a start it is neither open nor
    // upcoming, even though that start has passed.
    QTest::newRow("a start without an end never counts")
        << TCourseTimeslotList{slot("2026-03-26T09:00:00", nullptr)} << now << "No longer available." << false;
    QTest::newRow("own local time") << TCourseTimeslotList{slot("2026-03-27T11:00:00", "2026-03-27T13:00:00")} << now
                                    << "Will be available on Fri 27/03/2026 between 11:00 and 13:00." << false;
    // 11:00 less three hours is 08:00 UTC, or 09:00 in Berlin, so the slot is open at 10:00. Its
    // end at 13:00 becomes 10:00 UTC, shown as 11:00.
    QTest::newRow("zone two hours ahead opens two hours earlier")
        << TCourseTimeslotList{slot("2026-03-27T11:00:00", "2026-03-27T13:00:00", zoneAhead)} << now
        << "Available until 11:00 today." << true;
    // With four hours taken off, 12:00 is 08:00 UTC and 14:00 is 10:00 UTC, the same window as in
    // the row before.
    QTest::newRow("zone with its daylight offset")
        << TCourseTimeslotList{slot("2026-03-27T12:00:00", "2026-03-27T14:00:00", zoneAhead, true)} << now
        << "Available until 11:00 today." << true;
    // The answer equals that of the row for own local time: an unknown zone shifts nothing and
    // raises no error.
    QTest::newRow("a zone not in the list is local time")
        << TCourseTimeslotList{slot("2026-03-27T11:00:00", "2026-03-27T13:00:00", unknownZone)} << now
        << "Will be available on Fri 27/03/2026 between 11:00 and 13:00." << false;
    // After the change Berlin is UTC+2: a zone slot shows the time the clock will show then.
    QTest::newRow("zone slot after the change to summer time")
        << TCourseTimeslotList{slot("2026-03-30T12:00:00", "2026-03-30T13:00:00", zoneAhead)} << now
        << "Will be available on Mon 30/03/2026 between 11:00 and 12:00." << false;
    // Converting this slot with the offset valid on the day of asking, UTC+1, would show 11:00 to
    // 12:00 instead.
    QTest::newRow("local slot after the change keeps its wall time")
        << TCourseTimeslotList{slot("2026-03-30T10:00:00", "2026-03-30T11:00:00")} << now
        << "Will be available on Mon 30/03/2026 between 10:00 and 11:00." << false;
    // The end, 12:00 in the zone, is 09:00 UTC and so 11:00 in summer time. The moment of asking,
    // 10:00, is 08:00 UTC and lies inside the slot.
    QTest::newRow("seen after the change, entered before it")
        << TCourseTimeslotList{slot("2026-03-28T10:00:00", "2026-03-30T12:00:00", zoneAhead)}
        << at("2026-03-30T10:00:00") << "Available until 11:00 today." << true;
    // The clock goes from 02:00 straight to 03:00 that night, so 03:30 is only an hour and a half
    // after the start at 01:00, and the end at 04:00 still falls on the same date.
    QTest::newRow("local slot over the night of the change")
        << TCourseTimeslotList{slot("2026-03-29T01:00:00", "2026-03-29T04:00:00")} << at("2026-03-29T03:30:00")
        << "Available until 04:00 today." << true;
    // 02:30 does not exist locally that day. Read with the offset from before the change it is
    // 01:30 UTC, which the clock shows as 03:30.
    QTest::newRow("local slot starting in the skipped hour")
        << TCourseTimeslotList{slot("2026-03-29T02:30:00", "2026-03-29T04:00:00")} << at("2026-03-29T01:00:00")
        << "Will be available on Sun 29/03/2026 between 03:30 and 04:00." << false;
}

void TstCourseTimeslotList::availability()
{
    QFETCH(TCourseTimeslotList, list);
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    QFETCH(bool, available);

    // Starts as the wrong answer, so a call that never sets the flag fails the test.
    bool answer = !available;
    QCOMPARE(list.availabilityText(now, &answer), expected);
    QCOMPARE(answer, available);
    // The windows themselves are checked in decidingWindow(); here isOpenAt() only has to agree
    // with the flag that came with the text.
    QDateTime nextStart;
    QDateTime nextEnd;
    QDateTime lastEnd;
    QCOMPARE(list.isOpenAt(now, nextStart, nextEnd, lastEnd), available);
}

// The next start and end come from one slot, the upcoming one that starts first, while the last
// end is the latest of the whole list and may belong to another. Here that is 28 March 09:00 to
// 10:00, and 31 March 12:00.
void TstCourseTimeslotList::decidingWindow()
{
    const TCourseTimeslotList list{slot("2026-03-20T09:00:00", "2026-03-20T10:00:00"),
                                    slot("2026-03-28T12:00:00", "2026-03-31T12:00:00"),
                                    slot("2026-03-28T09:00:00", "2026-03-28T10:00:00")};
    QDateTime nextStart;
    QDateTime nextEnd;
    QDateTime lastEnd;
    QVERIFY(!list.isOpenAt(fixedNow(), nextStart, nextEnd, lastEnd));
    QCOMPARE(nextStart, at("2026-03-28T09:00:00"));
    QCOMPARE(nextEnd, at("2026-03-28T10:00:00"));
    QCOMPARE(lastEnd, at("2026-03-31T12:00:00"));
    QVERIFY(list.hasCurrentOrLaterSlot(fixedNow()));
    QVERIFY(!list.hasCurrentOrLaterSlot(at("2026-04-01T00:00:00")));
    // An empty list has no slot to be current or later, although availabilityText() calls the same
    // list always available. Callers must not take one answer for the other.
    QVERIFY(!TCourseTimeslotList{}.hasCurrentOrLaterSlot(fixedNow()));
}

void TstCourseTimeslotList::presentMomentFromClock()
{
    const TCourseTimeslotList list{slot("2026-03-27T09:00:00", "2026-03-27T10:30:00")};
    // The answers are collected first and the clock source is taken away before any check, because
    // a failing QVERIFY returns at once and would leave the fixed time in place for later tests.
    TClock::setSource(fixedNow);
    const bool open = list.isOpenNow();
    bool available = false;
    const QString text = list.availabilityText(&available);
    TClock::setSource(nullptr);
    QVERIFY(open);
    QVERIFY(available);
    QCOMPARE(text, QStringLiteral("Available until 10:30 today."));
}

// check() returns the message to show, or an empty text for a slot it accepts. Allowing an empty
// slot excuses only one with neither time; a slot with a single time is refused even so.
void TstCourseTimeslotList::check_data()
{
    QTest::addColumn<TCourseTimeslot>("value");
    QTest::addColumn<bool>("allowEmpty");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty allowed") << slot(nullptr, nullptr) << true << "";
    // With both times missing, the start is the one reported.
    QTest::newRow("empty not allowed") << slot(nullptr, nullptr) << false << "You have not selected a start date-time.";
    QTest::newRow("no end") << slot(friday, nullptr) << true << "You have not selected an end date-time.";
    QTest::newRow("no start") << slot(nullptr, friday) << true << "You have not selected a start date-time.";
    QTest::newRow("end before start") << slot(friday, "2026-03-27T09:59:00") << false
                                      << "End date-time must be after start date-time.";
    // Equal times are accepted; an end even one minute earlier, as in the row before, is not.
    QTest::newRow("equal times") << slot(friday, friday) << false << "";
    QTest::newRow("end after start") << slot(friday, "2026-03-27T10:01:00") << false << "";
}

void TstCourseTimeslotList::check()
{
    QFETCH(TCourseTimeslot, value);
    QFETCH(bool, allowEmpty);
    QFETCH(QString, expected);
    QCOMPARE(value.check(allowEmpty), expected);
}

// The order goes by course, then class, start, end and zone. The slot of course 2 comes last
// despite its January date, the class slot comes after the later end, and a slot without times
// leads its group.
void TstCourseTimeslotList::editorOrder()
{
    TCourseTimeslot classSlot = slot("2026-03-01T09:00:00", "2026-03-01T10:00:00");
    classSlot.CLASS_NUM = 5;
    TCourseTimeslot otherCourse = slot("2026-01-01T09:00:00", "2026-01-01T10:00:00");
    otherCourse.COURSE_NUM = 2;
    const TCourseTimeslot laterEnd = slot("2026-03-01T09:00:00", "2026-03-01T11:00:00");
    const TCourseTimeslot zoned = slot("2026-03-01T09:00:00", "2026-03-01T10:00:00", zoneAhead);
    const TCourseTimeslot first = slot("2026-03-01T09:00:00", "2026-03-01T10:00:00");
    const TCourseTimeslot empty = slot(nullptr, nullptr);

    TCourseTimeslotList list{otherCourse, classSlot, zoned, laterEnd, first, empty};
    std::sort(list.begin(), list.end());
    // The inner parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    QCOMPARE(list, (TCourseTimeslotList{empty, first, zoned, laterEnd, classSlot, otherCourse}));

    // Daylight saving counts for equality but not for order: these slots differ, yet neither is
    // less than the other, so sorting may leave them either way round.
    TCourseTimeslot daylight = first;
    daylight.DAYLIGHT_SAVING = true;
    QVERIFY(daylight != first);
    QVERIFY(!(daylight < first) && !(first < daylight));
}

// Params hold the course, class and user number, with empty braces for one not given. They set
// which stored rows the list replaces; rows beyond that must come through unchanged.
void TstCourseTimeslotList::write_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<TCourseTimeslotList::ListType>("type");
    QTest::addColumn<TCourseTimeslotList::Params>("params");
    QTest::addColumn<TCourseTimeslotList>("list");
    QTest::addColumn<QStringList>("expected");

    // The stored rows are dated January and the new slots March, so the expected rows show at once
    // which ones survived.
    const QString courseRow = QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME) "
                                             "VALUES (%1, '2026-01-05 08:00:00', '2026-01-05 09:00:00')");
    const QString classRow = QStringLiteral("INSERT INTO G_COURSE_CLASS_TIMESLOT (COURSE_NUM, CLASS_NUM, "
                                            "START_DATE_TIME, END_DATE_TIME) VALUES (%1, %2, '2026-01-05 08:00:00', "
                                            "'2026-01-05 09:00:00')");
    const QString userRow = QStringLiteral("INSERT INTO G_COURSE_USER_TIMESLOT (COURSE_NUM, USER_NUM, "
                                           "START_DATE_TIME, END_DATE_TIME) VALUES (%1, %2, '2026-01-05 08:00:00', "
                                           "'2026-01-05 09:00:00')");

    // The user number travels in the slot, because the params of the user row below name only the
    // course.
    TCourseTimeslot forUser = slot("2026-03-27T09:00:00", "2026-03-27T10:00:00");
    forUser.USER_NUM = 1000007;

    // Only course 1000001 is rewritten. The 02:30 that Berlin skips is stored as entered, a slot
    // without times is stored with NULLs, and so is zone 0.
    QTest::newRow("course") << QStringList{courseRow.arg(1000001), courseRow.arg(1000002)} << TCourseTimeslotList::Course
                            << TCourseTimeslotList::Params{1000001, {}, {}}
                            << TCourseTimeslotList{slot("2026-03-29T02:30:00", "2026-03-29T04:00:00", zoneAhead, true),
                                                   slot(nullptr, nullptr)}
                            << QStringList{"G_COURSE_TIMESLOT|1000001|<null>|<null>|<null>|0",
                                           "G_COURSE_TIMESLOT|1000001|2026-03-29 02:30:00.0000|2026-03-29 "
                                           "04:00:00.0000|7|1",
                                           "G_COURSE_TIMESLOT|1000002|2026-01-05 08:00:00.0000|2026-01-05 "
                                           "09:00:00.0000|<null>|0"};
    // An empty list is a valid write: it removes the course's slots and adds none.
    QTest::newRow("course, emptied") << QStringList{courseRow.arg(1000001), courseRow.arg(1000002)}
                                     << TCourseTimeslotList::Course << TCourseTimeslotList::Params{1000001, {}, {}}
                                     << TCourseTimeslotList{}
                                     << QStringList{"G_COURSE_TIMESLOT|1000002|2026-01-05 08:00:00.0000|2026-01-05 "
                                                    "09:00:00.0000|<null>|0"};
    // Class 6 of the same course keeps its row, so the class number has to narrow the delete too.
    QTest::newRow("class of a course")
        << QStringList{classRow.arg(1000001).arg(5), classRow.arg(1000001).arg(6)} << TCourseTimeslotList::Class
        << TCourseTimeslotList::Params{1000001, 5, {}}
        << TCourseTimeslotList{slot("2026-03-27T09:00:00", "2026-03-27T10:00:00", unknownZone)}
        << QStringList{"G_COURSE_CLASS_TIMESLOT|1000001|5|2026-03-27 09:00:00.0000|2026-03-27 10:00:00.0000|99|0",
                       "G_COURSE_CLASS_TIMESLOT|1000001|6|2026-01-05 08:00:00.0000|2026-01-05 09:00:00.0000|<null>|0"};
    // Without a user number the rewrite covers every user of the course: the row of user 1000005
    // goes, and the new one takes 1000007 from its slot. The same user's row in course 1000002
    // stays.
    QTest::newRow("users of a course, numbers from the list")
        << QStringList{userRow.arg(1000001).arg(1000005), userRow.arg(1000002).arg(1000005)}
        << TCourseTimeslotList::User << TCourseTimeslotList::Params{1000001, {}, {}} << TCourseTimeslotList{forUser}
        << QStringList{"G_COURSE_USER_TIMESLOT|1000001|1000007|2026-03-27 09:00:00.0000|2026-03-27 "
                       "10:00:00.0000|<null>|0",
                       "G_COURSE_USER_TIMESLOT|1000002|1000005|2026-01-05 08:00:00.0000|2026-01-05 "
                       "09:00:00.0000|<null>|0"};
}

void TstCourseTimeslotList::write()
{
    QFETCH(QStringList, before);
    QFETCH(TCourseTimeslotList::ListType, type);
    QFETCH(TCourseTimeslotList::Params, params);
    QFETCH(TCourseTimeslotList, list);
    QFETCH(QStringList, expected);

    const QSqlDatabase database = mDatabases.open(courses + before);
    QVERIFY(database.isValid());
    TTaskResult result;
    QVERIFY2(save(result, database, list, type, params), qPrintable(result.message()));
    // Read after the commit, so these are the rows as stored.
    QCOMPARE(slotRows(database, type), expected);
}

// Without a course number writeDB() has to refuse with a general error. The stored slot makes a
// stray delete visible.
void TstCourseTimeslotList::writeWithoutNumberRunsNothing()
{
    const QSqlDatabase database = mDatabases.open(
        courses + QStringList{QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM) VALUES (1000001)")});
    QVERIFY(database.isValid());
    const QStringList before = slotRows(database, TCourseTimeslotList::Course);
    TTaskResult result;
    QVERIFY(!save(result, database, TCourseTimeslotList{slot(friday, friday)}, TCourseTimeslotList::Course, {}));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(slotRows(database, TCourseTimeslotList::Course), before);
}

// A trigger refuses zone 13. The row stored beforehand has zone 3, so it passes, and it must be
// back after the failure.
void TstCourseTimeslotList::failedWriteRollsBack()
{
    // The second slot's insert is refused after the delete and the first insert ran.
    const QSqlDatabase database = mDatabases.open(
        courses
        + QStringList{QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, TIME_ZONE_NUM) VALUES (1000001, 3)"),
                      QStringLiteral("CREATE EXCEPTION E_FAULT 'Write refused by the test'"),
                      QStringLiteral("CREATE TRIGGER TR_FAULT FOR G_COURSE_TIMESLOT BEFORE INSERT AS BEGIN "
                                     "IF (NEW.TIME_ZONE_NUM = 13) THEN EXCEPTION E_FAULT; END")});
    QVERIFY(database.isValid());
    const QStringList before = slotRows(database, TCourseTimeslotList::Course);
    TTaskResult result;
    // The first slot has no zone and gets past the trigger; the second trips it. writeDB() then
    // returns false and save() skips the commit.
    QVERIFY(!save(result, database,
                  TCourseTimeslotList{slot(friday, friday), slot(friday, friday, 13)}, TCourseTimeslotList::Course,
                  {1000001, {}, {}}));
    QVERIFY(!result.isOk());
    QCOMPARE(slotRows(database, TCourseTimeslotList::Course), before);
}

void TstCourseTimeslotList::readEveryCourse()
{
    const QSqlDatabase database = mDatabases.open(courses);
    QVERIFY(database.isValid());
    // The first slot lies in Berlin's daylight-saving gap: a wall time that the local zone
    // does not have must still come back as entered.
    const TCourseTimeslotList first{slot("2026-03-29T02:30:00", "2026-03-29T03:30:00", zoneAhead, true),
                                    slot(nullptr, nullptr),
                                    slot("2026-03-27T09:00:00", "2026-03-27T10:00:00")};
    const TCourseTimeslotList second{slot("2026-04-01T09:00:00", "2026-04-01T10:00:00")};
    TTaskResult result;
    QVERIFY2(save(result, database, first, TCourseTimeslotList::Course, {1000001, {}, {}}),
             qPrintable(result.message()));
    QVERIFY2(save(result, database, second, TCourseTimeslotList::Course, {1000002, {}, {}}),
             qPrintable(result.message()));
    QVERIFY2(save(result, database, second, TCourseTimeslotList::Course, {1000003, {}, {}}),
             qPrintable(result.message()));

    // The callback hands out pointers to these lists, so they have to outlive the read.
    TCourseTimeslotList firstRead;
    TCourseTimeslotList secondRead;
    QList<int> asked;
    TSqlQuery query(database);
    // The callback picks the list that receives a course's slots; a null pointer skips that course
    // without making the read fail.
    QVERIFY2(TCourseTimeslotList::readCourseSlots(result, query,
                                                  [&](int courseNum) -> TCourseTimeslotList * {
                                                      asked.append(courseNum);
                                                      return courseNum == 1000001   ? &firstRead
                                                             : courseNum == 1000002 ? &secondRead
                                                                                    : nullptr;
                                                  }),
             qPrintable(result.message()));
    // One call per course in rising order, although the first course has three rows.
    QCOMPARE(asked, (QList<int>{1000001, 1000002, 1000003}));
    // In the table's order: the always-available slot (NULL times) first.
    QCOMPARE(firstRead, (TCourseTimeslotList{first.at(1), first.at(2), first.at(0)}));
    // Names the hour itself, since a shift to 03:30 is what reading the value as local time would
    // cause.
    QCOMPARE(firstRead.at(2).START_DATE_TIME.time(), QTime(2, 30));
    QCOMPARE(secondRead, second);
}

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TstCourseTimeslotList)
#include "tst_course_timeslot_list.moc"
