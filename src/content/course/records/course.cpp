/*
 * Keeps one row of the course table, which serves courses, tests and lessons alike, told apart by
 * COURSE_TYPE. Saving goes through writeDB: drill options first, then the row, then class links
 * and timeslots, whose changed flags come back on a rollback so that the next save repeats them.
 * The other methods answer questions about the loaded record, such as whether it passes a filter,
 * how its name reads and whether another attempt is possible. Several of those answers depend on
 * the entries and attempts loaded before.
 */
#include "content/course/records/course.h"

#include "content/content_settings.h"
#include "content/course/records/course_records_logging_p.h"
#include "content/course/time_limit_texts.h"
#include "core/drill_settings.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"


#include <algorithm>

namespace {

const QString courseTable = QStringLiteral("G_COURSE");
const QString classTable = QStringLiteral("G_COURSE_CLASS");

QString boundText(const TTranslatedStringBase &field, bool builtIn)
{
    return builtIn ? field.source() : field.text();
}

// The course kind as the validation messages name it.
QString kindText(TCourseTypeEnumNS::TCourseType type)
{
    using enum TCourseTypeEnumNS::TCourseType;
    switch (type) {
    case ctCourse:
        return TCourse::tr("Course").toLower();
    case ctTest:
        return TCourse::tr("Test").toLower();
    case ctLessons:
        return TCourse::tr("Lesson").toLower();
    }
    return QString();
}

} // namespace

void prepareCourseFilter(TCourseFilter &filter)
{
    const int appNum = TDrillSettings::current().appNum;
    filter.hideHidden = appNum != 0 && appNum != 3;
}

TCourse::~TCourse() = default;

// Classes, timeslots and drill options are stored outside the row, so their changes count besides
// the record's own flags. Lessons are not asked about options. For the other types an options
// number of 0 counts as modified, because the row has no options to refer to yet.
bool TCourse::modified() const
{
    if (TDataRecord::modified() || classesModified || timeslotsModified)
        return true;
    if (COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctLessons)
        return false;
    return drillOptions.drillOptionsNum == 0 || drillOptions.optionsChanged || drillOptions.solfegeChanged
        || drillOptions.symbolsChanged || drillOptions.groupingsChanged;
}

// Numbers new options ahead of the save. Deleted courses, lessons, options not loaded and options
// already numbered need nothing and succeed. The row stores the number, so getting one marks the
// course as modified.
bool TCourse::takeDrillOptionsNumber(TTaskResult &result, TSqlQuery &query)
{
    if (deletedFlag() || COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctLessons || !drillOptionsLoaded
        || drillOptions.drillOptionsNum > 0)
        return true;
    if (!drillOptions.takeNumber(result, query))
        return false;
    setModified();
    return true;
}

bool TCourse::writeDB(TTaskResult &result, TSqlQuery &query)
{
    if (APP_NUM == 0) {
        result.setError(tr("The application number for this course is invalid."), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (!deletedFlag() && COURSE_TYPE != TCourseTypeEnumNS::TCourseType::ctLessons) {
        // The row refers to the options, so they are stored first; a course without an
        // options number is written again once it has one.
        if (drillOptions.drillOptionsNum == 0)
            setModified();
        // Options that were not loaded are not written, since the member does not hold what the
        // database has. The row then keeps its options number.
        if (drillOptionsLoaded && !drillOptions.writeOptions(result, query))
            return false;
    }
    const bool deleted = deletedFlag();
    // A course gets its UUID on the first save that writes it to a database with the column, and
    // keeps it afterwards. It must be set before TDataRecord::writeDB, which stores it with the
    // row.
    if (!deleted && (insertedFlag() || modifiedFlag()) && !isBuiltInNum(COURSE_NUM) && UUID.isNull()
        && TSqlSchema::hasField(query.connection(), courseTable, QStringLiteral("UUID"))) {
        UUID = QUuid::createUuid();
    }
    if (!TDataRecord::writeDB(result, query))
        return false;
    // The links of a deleted course went with its row; writing them again would refer to
    // a course that no longer exists.
    if (deleted)
        return true;
    if (classesModified && !writeClasses(result, query))
        return false;
    if (timeslotsModified && !writeTimeslots(result, query))
        return false;
    return true;
}

bool TCourse::writeClasses(TTaskResult &result, TSqlQuery &query)
{
    // Cleared before the links are written: when they or a later step fail, or the commit
    // does, the rollback sets it again so that the next save writes them.
    classesModified = false;
    // The undo action may run after the course is gone, so it holds a weak handle and touches the
    // flag only while that is live; the captured this alone could dangle.
    TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this] {
        if (!life.expired())
            classesModified = true;
    });
    return query.intSetReplace(result, classTable, QStringLiteral("COURSE_NUM"), COURSE_NUM,
                               QStringLiteral("CLASS_NUM"), classNums);
}

bool TCourse::writeTimeslots(TTaskResult &result, TSqlQuery &query)
{
    TCourseTimeslotList::Params params;
    params.courseNum = COURSE_NUM;
    // A failure here returns with the flag still set, so the undo action is needed only once the
    // slots are written.
    if (!timeslots.writeDB(result, query, TCourseTimeslotList::Course, params))
        return false;
    // The slots are written, but only a commit keeps them: on a rollback the next save
    // writes them again.
    timeslotsModified = false;
    TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this] {
        if (!life.expired())
            timeslotsModified = true;
    });
    return true;
}

QString TCourse::keyString() const
{
    return QString::number(COURSE_NUM);
}

QString TCourse::tableName() const
{
    return courseTable;
}

TDataRecord::FieldFilter TCourse::extraInsertColumns() const
{
    return {ffSkipFields, {QStringLiteral("CREATED")}};
}

void TCourse::bindValues(TSqlQuery &query, bool keysOnly) const
{
    query.bindInt(QStringLiteral(":COURSE_NUM"), COURSE_NUM);
    if (keysOnly)
        return;

    // Supplied courses store the text they are translated from, whatever is shown.
    const bool builtIn = isBuiltInNum(COURSE_NUM);
    query.bindString(QStringLiteral(":COURSE_NAME"), boundText(COURSE_NAME, builtIn));
    query.bindString(QStringLiteral(":COURSE_DESC"), boundText(COURSE_DESC, builtIn));
    query.bindString(QStringLiteral(":COPYRIGHT_MESSAGE"), boundText(COPYRIGHT_MESSAGE, builtIn));
    query.bindString(QStringLiteral(":GROUP_NAME"), boundText(GROUP_NAME, builtIn));

    query.bindInt(QStringLiteral(":COURSE_TYPE"), int(COURSE_TYPE));
    query.bindInt(QStringLiteral(":APP_NUM"), APP_NUM);
    query.bindBool(QStringLiteral(":RESUME"), RESUME);
    query.bindBool(QStringLiteral(":CAN_DELETE"), CAN_DELETE);
    query.bindInt(QStringLiteral(":TIME_LIMIT"), TIME_LIMIT);
    query.bindInt(QStringLiteral(":RETAKE"), RETAKE);
    query.bindBool(QStringLiteral(":HIDDEN"), HIDDEN);
    query.bindBool(QStringLiteral(":TEST_TELLANSWER"), TEST_TELLANSWER);
    query.bindBool(QStringLiteral(":TEST_TEMPO_CHANGE"), TEST_TEMPO_CHANGE);
    query.bindBool(QStringLiteral(":RESULTS_SHOW_END"), RESULTS_SHOW_END);
    query.bindBool(QStringLiteral(":RESULTS_USER_VIEW"), RESULTS_USER_VIEW);
    query.bindBool(QStringLiteral(":ENTRIES_USER_VIEW"), ENTRIES_USER_VIEW);
    query.bindBool(QStringLiteral(":ATTEMPT_USER_VIEW"), ATTEMPT_USER_VIEW);
    query.bindInt(QStringLiteral(":SCORE_DISPLAY"), int(SCORE_DISPLAY));
    query.bindInt(QStringLiteral(":LESSON_TOPIC_NUM"), LESSON_TOPIC_NUM, TSqlQuery::nmEmptyIsNull, 0);
    query.bindString(QStringLiteral(":SORT_KEY"), SORT_KEY);
    query.bindBool(QStringLiteral(":IMPORTED"), IMPORTED);
    query.bindBool(QStringLiteral(":LOCK_WHEN_IMPORTED"), LOCK_WHEN_IMPORTED);
    query.bindBool(QStringLiteral(":TRANSLATE"), TRANSLATE);
    query.bindInt(QStringLiteral(":WARNING_TIME_SECS"), WARNING_TIME_SECS);
    query.bindInt(QStringLiteral(":TIMER_ALERT_TYPE"), int(TIMER_ALERT_TYPE));
    query.bindInt(QStringLiteral(":DRILL_OPTIONS_NUM"), drillOptions.drillOptionsNum);
    query.bindBool(QStringLiteral(":USE_OPTIONS_FOR_NON_FIXED"), USE_OPTIONS_FOR_NON_FIXED);
    query.bindInt(QStringLiteral(":TARGET_PLATFORM"), int(TARGET_PLATFORM));
    query.bindBool(QStringLiteral(":IS_DEPRECATED"), IS_DEPRECATED);
    query.bindString(QStringLiteral(":EXTERNAL_ID"), EXTERNAL_ID);
    query.bindBool(QStringLiteral(":ALLOW_QUESTION_REVIEW"), ALLOW_QUESTION_REVIEW);
    query.bindBool(QStringLiteral(":TEST_SHOW_NAVIGATOR"), TEST_SHOW_NAVIGATOR);
    query.bindBool(QStringLiteral(":TEST_SHOW_SCORE"), TEST_SHOW_SCORE);
    query.bindBool(QStringLiteral(":SHOW_ENTRY_NUMBER"), SHOW_ENTRY_NUMBER);
    query.bindBool(QStringLiteral(":MUST_RESUME"), MUST_RESUME);

    // Columns of later database versions.
    const QSqlDatabase &database = query.connection();
    if (TSqlSchema::hasField(database, courseTable, QStringLiteral("ADMIN_HIDDEN")))
        query.bindBool(QStringLiteral(":ADMIN_HIDDEN"), ADMIN_HIDDEN);
    if (TSqlSchema::hasField(database, courseTable, QStringLiteral("UUID")))
        query.bindUuid(QStringLiteral(":UUID"), UUID, TSqlQuery::nmEmptyIsNull);
    if (TSqlSchema::hasField(database, courseTable, QStringLiteral("OPTIONS")))
        query.bindInt(QStringLiteral(":OPTIONS"), optionsBit0 ? 1 : 0);
}

// Returns the first problem found as a message for the user, or an empty string when there is
// none. Several problems therefore show up one call at a time.
QString TCourse::checkCourse(const QSqlDatabase &database) const
{
    using enum TCourseTypeEnumNS::TCourseType;
    const QString kind = kindText(COURSE_TYPE);
    if (COURSE_NAME.trimmed().isEmpty())
        return tr("Each %1 must have a name!").arg(kind);
    // A description is demanded only of courses that can be deleted, and not of lessons.
    if (CAN_DELETE && COURSE_TYPE != ctLessons && COURSE_DESC.trimmed().isEmpty())
        return tr("Each %1 must have a description!").arg(kind);
    const int descMax = TSqlSchema::fieldLength(database, courseTable, QStringLiteral("COURSE_DESC"), true);
    // With a column of 200 characters, a description of 215 is reported as 15 too many.
    if (COURSE_DESC.length() > descMax) {
        return tr("Your %1 description is too long - you have %2 characters too many.")
            .arg(kind)
            .arg(COURSE_DESC.length() - descMax);
    }
    const int copyrightMax = TSqlSchema::fieldLength(database, courseTable, QStringLiteral("COPYRIGHT_MESSAGE"), true);
    if (COPYRIGHT_MESSAGE.length() > copyrightMax) {
        return tr("Your %1 copyright message is too long - you have %2 characters too many.")
            .arg(kind)
            .arg(COPYRIGHT_MESSAGE.length() - copyrightMax);
    }
    // 0 passes, but attemptAvailable then offers no attempt at all.
    if (COURSE_TYPE != ctLessons && RETAKE < 0)
        return tr("The number of attempts must be 0 or greater");
    return QString();
}

// Having no options number is a success, but drillOptionsLoaded is not set by it: writeDB still
// skips the options, and adoptDrillOptions can still supply some.
bool TCourse::readDrillOptions(TTaskResult &result, const QSqlDatabase &database)
{
    const int optionsNum = drillOptions.drillOptionsNum;
    if (optionsNum <= 0)
        return true;
    if (!drillOptions.readOptions(result, database, optionsNum))
        return false;
    drillOptionsLoaded = true;
    return true;
}

// Copies options into a course that has neither loaded nor numbered ones. The copied number is
// dropped so that saving does not write over the options they came from, and all parts are flagged
// as changed because nothing is stored for this course yet.
bool TCourse::adoptDrillOptions(const TDrillOptions &options)
{
    if (drillOptionsLoaded || drillOptions.drillOptionsNum > 0 || COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctLessons)
        return false;
    drillOptions = options;
    drillOptions.drillOptionsNum = 0;
    drillOptions.setAllChanged();
    drillOptionsLoaded = true;
    qCDebug(lcCourse) << "adoptDrillOptions: courseNum" << COURSE_NUM;
    return true;
}

int TCourse::nextCourseNum(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, courseTable);
}

int TCourse::courseNameMaxLength(const QSqlDatabase &database)
{
    return TSqlSchema::fieldLength(database, courseTable, QStringLiteral("COURSE_NAME"), true);
}

int TCourse::externalIdMaxLength(const QSqlDatabase &database)
{
    return TSqlSchema::fieldLength(database, courseTable, QStringLiteral("EXTERNAL_ID"), true);
}

// Cuts the key to the column's width: with a width of 10, a name of 12 letters loses the last two,
// so long names can end up with equal keys. A width of 0 or less leaves the name whole.
QString TCourse::sortKeyFor(const QString &name, const QSqlDatabase &database)
{
    const int length = TSqlSchema::fieldLength(database, courseTable, QStringLiteral("SORT_KEY"), true);
    return length > 0 ? name.left(length) : name;
}

bool TCourse::isTranslatable() const
{
    return isBuiltInNum(COURSE_NUM) || TRANSLATE;
}

bool TCourse::missingTranslation() const
{
    if (!isTranslatable())
        return false;
    const TContentSettings &settings = TContentSettings::instance();
    // Without a translator there is no target language that could lack the name, so nothing is
    // missing.
    if (!settings.contentTranslator)
        return false;
    // Looked up by the UTF-8 source, as names are translated for display, so that names
    // with letters beyond ASCII find their translations too.
    const QByteArray source = COURSE_NAME.source().toUtf8();
    // QTranslator returns a null string when it finds no entry. The nullptr and -1 ask for a text
    // without disambiguation or plural form.
    if (!settings.contentTranslator->translate(COURSE_NAME.context(), source.constData(), nullptr, -1).isNull())
        return false;
    qCDebug(lcCourse) << "course:" << COURSE_NAME.source() << "is missing translation to:" << settings.languageCode;
    return true;
}

bool TCourse::isReviewableTest() const
{
    return COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest && ALLOW_QUESTION_REVIEW;
}

bool TCourse::matchesFilter(const TCourseFilter &filter) const
{
    using enum TCourseTypeEnumNS::TCourseType;
    if (filter.hideBrowserOnly && TARGET_PLATFORM == TCourseTypeEnumNS::TCoursePlatform::Browser)
        return false;
    const bool builtIn = isBuiltInNum(COURSE_NUM);
    // Mode 1 keeps only built-in courses, mode 2 only the others, and any other value keeps both.
    if ((filter.builtInMode == 1 && !builtIn) || (filter.builtInMode == 2 && builtIn))
        return false;
    switch (COURSE_TYPE) {
    case ctCourse:
        if (!filter.showCourses || (filter.hideAdminHidden && ADMIN_HIDDEN))
            return false;
        // Courses that are not built in pass from here on, even when marked deprecated or hidden;
        // only the checks above can leave them out.
        if (!builtIn)
            return true;
        if (filter.hideDeprecated && IS_DEPRECATED)
            return false;
        return !(filter.hideHidden && HIDDEN);
    case ctTest:
        if (!filter.showTests || (filter.hideAdminHidden && ADMIN_HIDDEN))
            return false;
        if (!builtIn)
            return true;
        if (filter.hideDeprecated && IS_DEPRECATED)
            return false;
        // An empty country list restricts nothing. Otherwise the filter's country must be in the
        // list, whatever its letter case.
        if (!filter.allCountries && !countries.isEmpty() && !countries.contains(filter.country, Qt::CaseInsensitive))
            return false;
        return !(filter.hideHidden && HIDDEN);
    case ctLessons:
        // For lessons HIDDEN applies to built-in and other ones alike, unlike courses and tests.
        if (!filter.showLessons || (filter.hideHidden && HIDDEN) || (filter.hideAdminHidden && ADMIN_HIDDEN))
            return false;
        return true;
    }
    return false;
}

QString TCourse::nameText() const
{
    const QString name = COURSE_NAME.text();
    const QString group = GROUP_NAME.text().trimmed();
    // The group counts as a prefix only when a space follows: with the group "Theory", "Theory -
    // Intervals" becomes "Intervals", while "Theorybook" stays whole.
    if (group.isEmpty() || !name.startsWith(group + QLatin1Char(' ')))
        return name;
    qsizetype start = group.size();
    while (start < name.size() && (name.at(start) == QLatin1Char(' ') || name.at(start) == QLatin1Char('-')))
        ++start;
    // A name made up of just the group and separators, such as "Theory - ", is returned whole
    // rather than empty.
    return start < name.size() ? name.mid(start) : name;
}

QString TCourse::groupedName() const
{
    const QString name = COURSE_NAME.text();
    const QString group = GROUP_NAME.text();
    // The group "Theory" and the name "Scales" give "Theory - Scales"; a name that already starts
    // with the group is not prefixed twice.
    if (group.isEmpty() || name.startsWith(group))
        return name;
    return group + QStringLiteral(" - ") + name;
}

namespace {

// Callers pass a position in this table, so its order is a contract: 0 is TEST_TEMPO_CHANGE and 9
// is ADMIN_HIDDEN, and a member inserted in between shifts the later ones. Other indexes give
// null, which reads as false and ignores a set.
bool TCourse::*optionFlagMember(int index)
{
    static constexpr bool TCourse::*members[] = {
        &TCourse::TEST_TEMPO_CHANGE, &TCourse::TEST_TELLANSWER,     &TCourse::RESULTS_SHOW_END,
        &TCourse::ENTRIES_USER_VIEW, &TCourse::ATTEMPT_USER_VIEW,   &TCourse::TEST_SHOW_NAVIGATOR,
        &TCourse::TEST_SHOW_SCORE,   &TCourse::SHOW_ENTRY_NUMBER,   &TCourse::MUST_RESUME,
        &TCourse::ADMIN_HIDDEN,
    };
    if (index < 0 || index >= int(std::size(members)))
        return nullptr;
    return members[index];
}

} // namespace

bool TCourse::optionFlag(int index) const
{
    const auto member = optionFlagMember(index);
    return member && this->*member;
}

void TCourse::setOptionFlag(int index, bool value)
{
    const auto member = optionFlagMember(index);
    if (!member || this->*member == value)
        return;
    this->*member = value;
    setModified();
}

bool TCourse::setTotalEntryTime(int seconds)
{
    totalEntryTime = seconds;
    // The overall limit must cover what the entries need: with a limit of 600 seconds and entries
    // adding up to 750 it becomes 750, and true tells the caller. It is never lowered, and a value
    // below 1 means no limit and stays.
    if (TIME_LIMIT >= 1 && TIME_LIMIT < seconds) {
        TIME_LIMIT = seconds;
        setModified();
        return true;
    }
    return false;
}

bool TCourse::updateTotalEntryTime()
{
    int seconds = 0;
    for (const TCourseEntryPtr &entry : std::as_const(entries)) {
        // Deleted entries count until the editor has written them away.
        if (entry->hasTimeLimit())
            seconds += entry->TIME_LIMIT_SECS;
    }
    return setTotalEntryTime(seconds);
}

// Until the entries are loaded the stored initial count answers. After that the list's size does,
// which includes entries marked as deleted.
int TCourse::entryCount() const
{
    return entriesLoaded ? int(entries.size()) : initialEntryCount;
}

int TCourse::totalDrillQuestions() const
{
    int questions = 0;
    for (const TCourseEntryPtr &entry : std::as_const(entries)) {
        if (entry->deletedFlag() || !entry->isDrill())
            continue;
        if (const TCourseEntryDrillPtr drill = entry->drill())
            questions += drill->QUESTIONS;
    }
    return questions;
}

bool TCourse::needsTimer() const
{
    if (TIME_LIMIT >= 1)
        return true;
    // One entry with a limit is enough, but unlike in updateTotalEntryTime, entries marked as
    // deleted do not count.
    return std::any_of(entries.cbegin(), entries.cend(),
                       [](const TCourseEntryPtr &entry) { return !entry->deletedFlag() && entry->hasTimeLimit(); });
}

bool TCourse::attemptAvailable() const
{
    if (RETAKE <= 0)
        return false;
    // The size follows the highest attempt number, because the readers pad missing attempts. With
    // RETAKE 3 and three attempts a fourth is refused, yet an open third can still be resumed.
    return userAttempts.size() < RETAKE || lastAttemptOpen();
}

// Attempts are stored by number, so the last one is the highest-numbered, and only that one is
// considered for resuming.
bool TCourse::lastAttemptOpen() const
{
    return !userAttempts.isEmpty() && userAttempts.last().isOpen();
}

bool TCourse::UserAttempt::isOpen() const
{
    return attemptResult == TCourseEnumsNS::carIncomplete || attemptResult == TCourseEnumsNS::carWaitingSubmit;
}

TCourseEnumsNS::TCourseGradingStatus TCourse::UserAttempt::gradingStatus() const
{
    bool graded = false;
    // Only completed drill entries count. One pending entry decides at once, whatever the others
    // say; otherwise a single graded one makes the attempt graded. Two automatic entries and one
    // graded give cgsGraded, and an attempt with no counted entry gives cgsAuto.
    for (const UserEntryResult &entry : entryResults) {
        const auto type = TCourseTypeEnumNS::TCourseEntryType(entry.entryType);
        if (!entry.entryCompleted
            || (type != TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel
                && type != TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary))
            continue;
        if (entry.gradingStatusMax == TCourseEnumsNS::cgsPending)
            return TCourseEnumsNS::cgsPending;
        graded = graded || entry.gradingStatusMax == TCourseEnumsNS::cgsGraded;
    }
    return graded ? TCourseEnumsNS::cgsGraded : TCourseEnumsNS::cgsAuto;
}

QString TCourse::timeLimitText() const
{
    return timeLimitsText(TIME_LIMIT, totalEntryTime);
}

QString TCourse::timeslotSuffix() const
{
    return timeslots.hasRestrictions() ? tr(", depending on the scheduled times") : QString();
}
