/*
 * Loads courses and tests from G_COURSE into shared course records, attaches their child rows, and
 * marks, searches and sorts the list in memory. One where clause is built per load and serves the
 * course, country and interest statements, so the three cover the same courses. Course rows must
 * be in the list before child rows are read, because each child row is matched to a listed course
 * by number. One query object runs the statements of a load in turn, so each result is read to its
 * end before the next starts. Group marks come after loading, and sorting by name depends on them.
 */
#include "content/course/records/course_list.h"

#include "content/course/course_timeslot_list.h"
#include "content/course/course_visibility.h"
#include "content/course/records/course_records_logging_p.h"
#include "core/drill_settings.h"
#include "core/guards/memory_usage_logger.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <optional>

namespace {

// Builds the where clause from the first case that applies: one course number, then a user, then
// an application. The result always starts with " where", so callers may put joins before it and "
// and" conditions after it. It refers to the alias c, which each statement using it must give to
// G_COURSE.
QString courseFilterClause(int appNum, const QString &countryCode, int courseNum, int userNum,
                           TCourseTypeEnumNS::TCourseType courseType, TKoldarContentType contentType)
{
    // A course number overrides every other argument, the content type included.
    if (courseNum != 0)
        return QStringLiteral(" where (c.course_num = %1)").arg(courseNum);

    // Only the user case restricts the course type; the application case returns courses and tests
    // together.
    QString clause;
    if (userNum != 0) {
        const QString alias = QStringLiteral("c");
        clause = QStringLiteral(" where c.COURSE_TYPE = %1").arg(int(courseType));
        // The visibility conditions are appended directly, so they have to bring their own leading
        // " and".
        clause += courseType == TCourseTypeEnumNS::TCourseType::ctTest
                      ? sqlTestVisibility(alias, countryCode, appNum, userNum)
                      : sqlCourseVisibility(alias, countryCode, appNum, userNum);
    } else if (!isAppNumUnfiltered(appNum)) {
        // BETWEEN includes both bounds: 899999 passes, while 900000 and 999999 are left out.
        clause = QStringLiteral(" where (c.app_num = %1) and (c.course_num not between 900000 and 999999)").arg(appNum);
    }
    // Without a user, an unfiltered application gets here with no condition. The always-true one
    // supplies the "where" that the later " and" parts need.
    if (clause.isEmpty())
        clause = QStringLiteral(" where (1 = 1)");
    // Any other content type, such as kctAll, adds no condition.
    if (contentType == kctKoldar)
        clause += QStringLiteral(" and") + builtInNumCondition(QStringLiteral("c.course_num"));
    else if (contentType == kctClient)
        clause += QStringLiteral(" and") + customNumCondition(QStringLiteral("c.course_num"));
    return clause;
}

// Needed after each row loop, because next() returns false both at the end of the rows and on a
// fetch error. Without this check a broken read would pass for a short but complete list.
bool fetchFailed(TTaskResult &result, const TSqlQuery &query, const QString &sql)
{
    if (!query.hasError())
        return false;
    result.setDatabaseError(query.lastError().text(), sql, 0);
    return true;
}

// Country and interest rows come ordered by course, so the course of the previous row
// mostly serves again; otherwise the list is searched from its start.
class TCourseMatcher
{
public:
    // Keeps a reference to the list, so the list must outlive the matcher.
    explicit TCourseMatcher(const TCourseList &list)
        : mList(list)
    {
    }

    TCourse *find(int courseNum)
    {
        // A miss leaves mLast null, so the next row searches again even when it names the same
        // unlisted course. Rows in any order still give the right course; unordered ones only cost
        // more searches.
        if (!mLast || mLast->COURSE_NUM != courseNum) {
            const TCoursePtr course = mList.findCourse(courseNum);
            mLast = course.data();
        }
        return mLast;
    }

private:
    const TCourseList &mList;
    TCourse *mLast = nullptr;
};

// Appends one course per row of an executed query. Column positions are looked up once by name
// before the loop, so the order of the columns in "c.*" does not matter.
void readCourseRows(TSqlQuery &query, TCourseList &list)
{
    const QSqlRecord record = query.record();
    // indexOf gives -1 for a column the result lacks. The readers below turn that into 0, false or
    // an empty value, so a database without the column still loads.
    const auto column = [&record](const char *name) { return record.indexOf(QLatin1String(name)); };
    const auto intAt = [&query](int index) { return index >= 0 ? query.valueIntAt(index) : 0; };
    const auto flagAt = [&query](int index) { return index >= 0 && query.valueIntAt(index) != 0; };
    const auto bytesAt = [&query](int index) { return index >= 0 ? query.valueByteArrayAt(index) : QByteArray(); };
    const auto textAt = [&query](int index) { return index >= 0 ? query.valueStringAt(index) : QString(); };

    const int iNum = column("COURSE_NUM");
    const int iType = column("COURSE_TYPE");
    const int iApp = column("APP_NUM");
    const int iTimeLimit = column("TIME_LIMIT");
    const int iRetake = column("RETAKE");
    const int iScoreDisplay = column("SCORE_DISPLAY");
    const int iLessonTopic = column("LESSON_TOPIC_NUM");
    const int iWarning = column("WARNING_TIME_SECS");
    const int iAlert = column("TIMER_ALERT_TYPE");
    const int iPlatform = column("TARGET_PLATFORM");
    const int iEntryCount = column("INITIAL_ENTRY_COUNT");
    const int iEntryTime = column("TOTAL_ENTRY_TIME");
    const int iOptionsNum = column("DRILL_OPTIONS_NUM");
    const int iResume = column("RESUME");
    const int iCanDelete = column("CAN_DELETE");
    const int iHidden = column("HIDDEN");
    const int iShowEnd = column("RESULTS_SHOW_END");
    const int iResultsView = column("RESULTS_USER_VIEW");
    const int iEntriesView = column("ENTRIES_USER_VIEW");
    const int iAttemptView = column("ATTEMPT_USER_VIEW");
    const int iTellAnswer = column("TEST_TELLANSWER");
    const int iTempoChange = column("TEST_TEMPO_CHANGE");
    const int iImported = column("IMPORTED");
    const int iLock = column("LOCK_WHEN_IMPORTED");
    const int iTranslate = column("TRANSLATE");
    const int iNonFixed = column("USE_OPTIONS_FOR_NON_FIXED");
    const int iDeprecated = column("IS_DEPRECATED");
    const int iReview = column("ALLOW_QUESTION_REVIEW");
    const int iNavigator = column("TEST_SHOW_NAVIGATOR");
    const int iShowScore = column("TEST_SHOW_SCORE");
    const int iEntryNumber = column("SHOW_ENTRY_NUMBER");
    const int iMustResume = column("MUST_RESUME");
    const int iAdminHidden = column("ADMIN_HIDDEN");
    const int iName = column("COURSE_NAME");
    const int iDesc = column("COURSE_DESC");
    const int iCopyright = column("COPYRIGHT_MESSAGE");
    const int iGroup = column("GROUP_NAME");
    const int iSortKey = column("SORT_KEY");
    const int iExternalId = column("EXTERNAL_ID");
    const int iCreated = column("CREATED");
    const int iUuid = column("UUID");
    const int iOptions = column("OPTIONS");

    while (query.next()) {
        auto course = TCoursePtr::create();
        course->COURSE_NUM = intAt(iNum);
        course->COURSE_TYPE = TCourseTypeEnumNS::TCourseType(intAt(iType));
        course->APP_NUM = intAt(iApp);
        course->TIME_LIMIT = intAt(iTimeLimit);
        course->RETAKE = intAt(iRetake);
        course->SCORE_DISPLAY = TScoreDisplayNS::TScoreDisplay(intAt(iScoreDisplay));
        course->LESSON_TOPIC_NUM = intAt(iLessonTopic);
        course->WARNING_TIME_SECS = intAt(iWarning);
        course->TIMER_ALERT_TYPE = TCourseTypeEnumNS::TCourseTimerAlertType(intAt(iAlert));
        course->TARGET_PLATFORM = TCourseTypeEnumNS::TCoursePlatform(intAt(iPlatform));
        course->initialEntryCount = intAt(iEntryCount);
        course->totalEntryTime = intAt(iEntryTime);
        course->drillOptions.drillOptionsNum = intAt(iOptionsNum);
        course->RESUME = flagAt(iResume);
        course->CAN_DELETE = flagAt(iCanDelete);
        course->HIDDEN = flagAt(iHidden);
        course->RESULTS_SHOW_END = flagAt(iShowEnd);
        course->RESULTS_USER_VIEW = flagAt(iResultsView);
        course->ENTRIES_USER_VIEW = flagAt(iEntriesView);
        course->ATTEMPT_USER_VIEW = flagAt(iAttemptView);
        course->TEST_TELLANSWER = flagAt(iTellAnswer);
        course->TEST_TEMPO_CHANGE = flagAt(iTempoChange);
        course->IMPORTED = flagAt(iImported);
        course->LOCK_WHEN_IMPORTED = flagAt(iLock);
        course->TRANSLATE = flagAt(iTranslate);
        course->USE_OPTIONS_FOR_NON_FIXED = flagAt(iNonFixed);
        course->IS_DEPRECATED = flagAt(iDeprecated);
        course->ALLOW_QUESTION_REVIEW = flagAt(iReview);
        course->TEST_SHOW_NAVIGATOR = flagAt(iNavigator);
        course->TEST_SHOW_SCORE = flagAt(iShowScore);
        course->SHOW_ENTRY_NUMBER = flagAt(iEntryNumber);
        course->MUST_RESUME = flagAt(iMustResume);
        course->ADMIN_HIDDEN = flagAt(iAdminHidden);
        course->COURSE_NAME.setSourceUtf8(bytesAt(iName), true);
        course->COURSE_DESC.setSourceUtf8(bytesAt(iDesc), true);
        course->COPYRIGHT_MESSAGE.setSourceUtf8(bytesAt(iCopyright), true);
        course->GROUP_NAME.setSourceUtf8(bytesAt(iGroup), true);
        course->SORT_KEY = textAt(iSortKey);
        course->EXTERNAL_ID = textAt(iExternalId);
        course->CREATED = iCreated >= 0 ? query.valueDateTimeAt(iCreated) : QDateTime();
        // Text that is no valid UUID gives a null QUuid rather than an error.
        course->UUID = QUuid::fromString(textAt(iUuid).trimmed());
        // Only the lowest bit of OPTIONS is kept: 5 gives true, 4 gives false. Without the column
        // the member keeps its initial value.
        if (iOptions >= 0)
            course->optionsBit0 = (query.valueIntAt(iOptions) & 1) != 0;
        // Keeps the value as read from the database, apart from later changes to RETAKE.
        course->storedRetake = course->RETAKE;
        // Asked only after the row's fields are set, since the answer may rest on them; the source
        // texts must also be in place before they are translated.
        if (course->isTranslatable()) {
            course->COURSE_NAME.retranslate();
            course->COURSE_DESC.retranslate();
            course->COPYRIGHT_MESSAGE.retranslate();
            course->GROUP_NAME.retranslate();
        }
        list.append(course);
    }
}

} // namespace

// Runs up to four statements and stops at the first failure, leaving in the list what was read
// until then. It does not clear the list first and does not mark custom groups; readDBAll does
// both.
bool TCourseList::readDB(TTaskResult &result, const QSqlDatabase &database, int appNum, const QString &countryCode,
                         int courseNum, int userNum, TCourseTypeEnumNS::TCourseType courseType,
                         TKoldarContentType contentType)
{
    QElapsedTimer timer;
    timer.start();
    const QString clause = courseFilterClause(appNum, countryCode, courseNum, userNum, courseType, contentType);
    TSqlQuery query(database);
    {
        const TMemoryUsageLogger memory(QStringLiteral("load g_course"), &lcCourse());
        // Both values go into one arg call, which replaces the markers in a single pass, so a
        // percent sign inside the inserted text is not taken for a marker.
        const QString sql = QStringLiteral("select c.*, %1 from G_COURSE c %2 order by c.COURSE_NUM")
                                .arg(QLatin1String(courseDerivedColumns), clause);
        if (!query.exec(result, sql))
            return false;
        readCourseRows(query, *this);
        if (fetchFailed(result, query, sql))
            return false;
    }
    qCDebug(lcCourse) << "course list load msecs" << timer.elapsed() << "count" << size();

    {
        const TMemoryUsageLogger memory(QStringLiteral("load g_course_timeslot"), &lcCourse());
        const qint64 before = timer.elapsed();
        // Reuses the query, whose course rows have all been read by now.
        if (!readTimeslots(result, query))
            return false;
        qCDebug(lcCourse) << "course timeslots load msecs" << timer.elapsed() - before;
    }
    // A load for a user ends here, with countries and interests left unread.
    if (userNum != 0)
        return true;

    // Created once the list is complete and shared by the two loops below. It may hold a plain
    // pointer because the list keeps the courses alive.
    TCourseMatcher matcher(*this);
    {
        const TMemoryUsageLogger memory(QStringLiteral("load g_course_country"), &lcCourse());
        const qint64 before = timer.elapsed();
        // The clause already holds the "where", so the join condition follows it as a further "
        // and".
        const QString sql = QStringLiteral("select c.COURSE_NUM, cc.COUNTRY from G_COURSE c, G_COURSE_COUNTRY cc") +
                            clause +
                            QStringLiteral(" and cc.course_num = c.course_num order by c.COURSE_NUM, cc.COUNTRY");
        if (!query.exec(result, sql))
            return false;
        int rows = 0;
        while (query.next()) {
            ++rows;
            TCourse *course = matcher.find(query.valueIntAt(0));
            if (!course)
                continue;
            // Trimming and the case-insensitive test keep a country once per course: "US "
            // followed by "us" leaves just "US".
            const QString country = query.valueStringAt(1).trimmed();
            if (!course->countries.contains(country, Qt::CaseInsensitive))
                course->countries.append(country);
        }
        if (fetchFailed(result, query, sql))
            return false;
        qCDebug(lcCourse) << "course countries load msecs" << timer.elapsed() - before << "count" << rows;
    }

    // A database without this table is no error; the load succeeds and adds no interests.
    if (!TSqlSchema::hasTable(database, QStringLiteral("L_INTEREST_COURSE")))
        return true;
    {
        const TMemoryUsageLogger memory(QStringLiteral("load l_interest_course"), &lcCourse());
        const qint64 before = timer.elapsed();
        // Here the join condition stands in the "on" part, so the clause can follow it unchanged.
        const QString sql =
            QStringLiteral("select c.COURSE_NUM, i.INTEREST_NUM from G_COURSE c join L_INTEREST_COURSE i on "
                           "i.course_num = c.course_num") +
            clause + QStringLiteral(" order by c.COURSE_NUM");
        if (!query.exec(result, sql))
            return false;
        int rows = 0;
        while (query.next()) {
            ++rows;
            if (TCourse *course = matcher.find(query.valueIntAt(0)))
                course->interests.insert(query.valueIntAt(1));
        }
        if (fetchFailed(result, query, sql))
            return false;
        qCDebug(lcCourse) << "course interests load msecs" << timer.elapsed() - before << "count" << rows;
    }
    return true;
}

bool TCourseList::readDBAll(TTaskResult &result, const QSqlDatabase &database, int appNum,
                            const QString &countryCode, int userNum, TCourseTypeEnumNS::TCourseType courseType)
{
    clear();
    qCDebug(lcCourse) << "courses.readDB:  Reading all from main database";
    const bool ok = readDB(result, database, appNum, countryCode, 0, userNum, courseType, kctAll);
    // Runs after a failed read too, so whatever courses were read carry consistent marks.
    markCustomGroups();
    return ok;
}

TCoursePtr TCourseList::readOneCourse(TTaskResult &result, const QSqlDatabase &database, int courseNum)
{
    qCDebug(lcCourse) << "courses.readDB:  Reading all from main database";
    TCourseList list;
    // Number 0 would read the application's whole list and hand out its only course.
    if (courseNum == 0) {
        result.setError(tr("Course %1 is not on file.").arg(courseNum), TErrorTypeNS::etGeneralError);
        return {};
    }
    // The application number and course type have no effect here, as the course number decides
    // alone. User 0 makes the read include countries and interests.
    const bool ok = list.readDB(result, database, TDrillSettings::current().appNum, QString(), courseNum, 0,
                                TCourseTypeEnumNS::TCourseType::ctCourse, kctAll);
    // With a single course in the list the mark depends on its number alone: a supplied course
    // gets false, the school's own gets true.
    list.markCustomGroups();
    if (!ok)
        return {};
    // The shared pointer keeps the course alive after the local list is gone.
    if (list.size() == 1)
        return list.first();
    result.setError(tr("Course %1 is not on file.").arg(courseNum), TErrorTypeNS::etGeneralError);
    return {};
}

// The callback gives the slot reader the list to fill for a course number, or null when that
// course is not listed.
bool TCourseList::readTimeslots(TTaskResult &result, TSqlQuery &query)
{
    TCourseMatcher matcher(*this);
    return TCourseTimeslotList::readCourseSlots(result, query, [&matcher](int courseNum) -> TCourseTimeslotList * {
        TCourse *course = matcher.find(courseNum);
        return course ? &course->timeslots : nullptr;
    });
}

bool TCourseList::readRelatedClasses(TTaskResult &result, TSqlQuery &query)
{
    // Old links go first, so a course without rows ends up with none. After a failure the courses
    // hold only the links read so far.
    for (const TCoursePtr &course : std::as_const(*this))
        course->classNums.clear();
    const QString sql =
        QStringLiteral("select COURSE_NUM, CLASS_NUM from G_COURSE_CLASS order by COURSE_NUM, CLASS_NUM");
    // Must be set before exec to take effect; the rows are read once, front to back, and need not
    // be cached.
    query.setForwardOnly(true);
    if (!query.exec(result, sql))
        return false;
    TCourseMatcher matcher(*this);
    while (query.next()) {
        if (TCourse *course = matcher.find(query.valueIntAt(0)))
            course->classNums.insert(query.valueIntAt(1));
    }
    return !fetchFailed(result, query, sql);
}

void TCourseList::retranslate()
{
    // as_const keeps the loop from detaching the list's data. The courses themselves are changed,
    // which shows in every list sharing them.
    for (const TCoursePtr &course : std::as_const(*this)) {
        if (!course->isTranslatable())
            continue;
        course->COURSE_NAME.retranslate();
        course->COURSE_DESC.retranslate();
        course->COPYRIGHT_MESSAGE.retranslate();
        course->GROUP_NAME.retranslate();
    }
}

// Searches from the start and returns the first match, or null when the number is not listed.
TCoursePtr TCourseList::findCourse(int courseNum) const
{
    for (const TCoursePtr &course : *this) {
        if (course->COURSE_NUM == courseNum)
            return course;
    }
    return {};
}

// Takes two passes, since a supplied course later in the list can decide the mark of an earlier
// one. The marks compare the current group texts exactly, so they are to be set again when courses
// are added or group names change.
void TCourseList::markCustomGroups()
{
    QSet<QString> builtInGroups;
    for (const TCoursePtr &course : std::as_const(*this)) {
        if (isBuiltInNum(course->COURSE_NUM) && !course->GROUP_NAME.isEmpty())
            builtInGroups.insert(course->GROUP_NAME.text());
    }
    for (const TCoursePtr &course : std::as_const(*this)) {
        // If a supplied course is in group "Rhythm", the school's own course in "Rhythm" is not
        // custom, but its course in "Choir" is.
        course->inCustomGroup = course->GROUP_NAME.isEmpty() ? !isBuiltInNum(course->COURSE_NUM)
                                                             : !builtInGroups.contains(course->GROUP_NAME.text());
    }
}

TCourseList TCourseList::sortedByName() const
{
    TCourseList sorted = *this;
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    const auto order = [&collator](const TCoursePtr &a, const TCoursePtr &b) {
        // Custom groups come before all others.
        if (a->inCustomGroup != b->inCustomGroup)
            return a->inCustomGroup;
        if (const int c = collator.compare(a->GROUP_NAME.text(), b->GROUP_NAME.text()))
            return c < 0;
        // Within a group, supplied courses precede the school's own, whatever their sort keys.
        const bool aBuiltIn = isBuiltInNum(a->COURSE_NUM);
        if (aBuiltIn != isBuiltInNum(b->COURSE_NUM))
            return aBuiltIn;
        // Sort keys compare as plain text, so "10" comes before "9".
        if (const int c = a->SORT_KEY.compare(b->SORT_KEY, Qt::CaseInsensitive))
            return c < 0;
        if (const int c = collator.compare(a->COURSE_NAME.text(), b->COURSE_NAME.text()))
            return c < 0;
        // The number settles remaining ties; std::sort is not stable and could otherwise order
        // equal names differently from run to run.
        return a->COURSE_NUM < b->COURSE_NUM;
    };
    std::sort(sorted.begin(), sorted.end(), order);
    return sorted;
}

QList<int> TCourseList::translatableCourseNums(int appNum) const
{
    QList<int> numbers;
    for (const TCoursePtr &course : *this) {
        // Supplied courses pass whatever their TRANSLATE flag says; the school's own need it set.
        if (!isBuiltInNum(course->COURSE_NUM) && !course->TRANSLATE)
            continue;
        if (!isAppNumUnfiltered(appNum) && course->APP_NUM != appNum)
            continue;
        numbers.append(course->COURSE_NUM);
    }
    return numbers;
}
