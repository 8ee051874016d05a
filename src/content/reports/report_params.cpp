/*
 * Turns the choices of one report run into a statement, headings and display hints, and writes the
 * SQL fragments and captions that the builders share. Control runs from buildQuery or
 * buildStatement through runBuilder, which picks the builder by type, to finishBuild, which adds
 * the syllabus hints and logs the statement. The builders read the public fields directly, so
 * choices must be set after resetDefaults and before the build; a later change does not reach a
 * statement already built.
 */
#include "content/reports/report_params.h"

#include "content/course/date_time_format.h"
#include "content/reports/report_type_list.h"
#include "content/topics/syllabus_list.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "database/sql/sql_literal.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QMetaEnum>

Q_LOGGING_CATEGORY(lcReports, "kd.reports")

namespace {

// Databases up to this version take no name order but "login name first".
constexpr int LastDbVersionWithoutNameOrder = 709;

QString isoDateSql(const QDate &date)
{
    // An invalid QDate formats as empty text, which would give an empty literal instead of a date,
    // so it becomes the bare keyword NULL. The ISO format does not depend on the locale: 5 March
    // 2024 gives '2024-03-05'.
    if (!date.isValid())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + date.toString(Qt::ISODate) + QLatin1Char('\'');
}

// The application number of the statements' filter: the administration, all-topics and
// web applications see every application's courses and tests.
int reportAppNum()
{
    const int appNum = TDrillSettings::current().appNum;
    // 0 stands for no application filter, and negative numbers, 3 and 4 fold into it: 4 gives 0,
    // while 2 stays 2.
    if (appNum < 0 || appNum == 3 || appNum == 4)
        return 0;
    return appNum;
}

} // namespace

TReportParams::TReportParams(const QSharedPointer<TSyllabusList> &syllabusList, const QString &countryCode,
                             int dbVersion, QObject *parent)
    : QObject(parent)
    , selectList(QStringLiteral("*"))
    , syllabusList(syllabusList)
    , countryIso(countryCode)
    , dbVersion(dbVersion)
{
    // Must run after the initializers, since it copies countryIso into countryCode.
    resetDefaults();
}

TReportParams::~TReportParams() = default;

void TReportParams::resetDefaults()
{
    type = Reports::None;
    subType = Reports::Normal;
    latestActivityCount = 20;
    dateFrom = QDate();
    dateTo = QDate();
    hideTopicsWithoutResults = false;
    viewerAccess = 5;
    studentView = false;
    percent = 0;
    percentDetailed = true;
    inactiveKind = 0;
    // Read from the settings at the reset, so a change of the current application takes effect
    // with the next resetDefaults.
    appNum = reportAppNum();
    userNum = 0;
    classNum = 0;
    topicNum = 0;
    syllabusNum = 0;
    syllabusDetails = false;
    testNum = 0;
    testResultsRegular = true;
    testResultsCompletedOnly = false;
    testResultsCourse = false;
    testAttemptLast = true;
    testAttemptAll = false;
    testAttemptCombined = false;
    testAttemptBest = false;
    testAttemptWorst = false;
    testAttemptSingle = false;
    testAttemptNumber = 0;
    testIncompleteUse = int(Reports::IncompleteTotal::UseTotal);
    includeNotAttempted = false;
    testEntriesHideDisplays = true;
    hideHiddenTests = false;
    courseNum = 0;
    courseEntryNum = 0;
    courseAttemptLast = true;
    courseAttemptAll = false;
    courseAttemptCombined = false;
    courseAttemptSingle = false;
    courseAttemptNumber = 0;
    courseEntriesHideLessons = true;
    hideHiddenCourses = false;
    // Translated at the time of the reset; after a change of language the captions and name
    // placeholders need another reset.
    userCaption = tr("All");
    classCaption = tr("All");
    topicCaption = tr("All");
    syllabusCaption = tr("All");
    testCaption = tr("All");
    courseCaption = tr("All");
    percentageWarning.clear();
    booleanColumns.clear();
    countryCode = countryIso;
    dateFormats.clear();
    firstNamePlaceholder = tr("< First Name >");
    lastNamePlaceholder = tr("< Last Name >");
    reportParameters.clear();
    csvExcludedColumns.clear();
    nameOrder = 0;
    durationColumns.clear();
    syllabusRhythmUs.clear();
    translatedColumns.clear();
    translatedCourseNums.clear();
    translatedSyllabusNums.clear();
    formatDateColumns = true;
    sql.clear();
    reportXml.clear();
}

// The comparisons set one flag and clear the others, and the attempt number is kept for mode 3
// alone: (3, 5) stores 5, (0, 5) stores 0. After an unlisted mode courseAttemptCaption gives
// "Unknown".
void TReportParams::setAttemptsMode(int mode, int attempt)
{
    courseAttemptLast = mode == 0;
    courseAttemptAll = mode == 1;
    courseAttemptCombined = mode == 2;
    courseAttemptSingle = mode == 3;
    courseAttemptNumber = mode == 3 ? attempt : 0;
}

// Writes all six attempt flags, so a former choice cannot linger beside the new one;
// testAttemptCaption takes the first flag it finds set. testResultsCompletedOnly is a separate
// choice and stays as it is. percentDetailed also goes into the practice statements, not only
// those of the tests.
void TReportParams::setCompletedMode(int mode, int attempt, bool detailed)
{
    using Reports::AttemptType;
    percentDetailed = detailed;
    testAttemptLast = mode == int(AttemptType::Last);
    testAttemptAll = mode == int(AttemptType::All);
    testAttemptCombined = mode == int(AttemptType::Combined);
    testAttemptSingle = mode == int(AttemptType::Single);
    testAttemptBest = mode == int(AttemptType::BestScore);
    testAttemptWorst = mode == int(AttemptType::WorstScore);
    testAttemptNumber = mode == int(AttemptType::Single) ? attempt : 0;
}

bool TReportParams::buildQuery(TTaskResult &result)
{
    // The lookup comes before anything is written, so an unknown type leaves the outputs as they
    // were.
    if (type != Reports::OverallSummaryScreen) {
        const TReportType *reportType = reportTypes.findType(type);
        if (!reportType) {
            result.setError(tr("Unknown report type %1").arg(type), TErrorTypeNS::etGeneralError);
            return false;
        }
        reportXml = reportType->reportXml(subType);
        // Only the extra-data sub-type borrows the normal definition; another sub-type without a
        // definition keeps an empty reportXml.
        if (reportXml.isEmpty() && subType == Reports::ExtraData)
            reportXml = reportType->reportXml(Reports::Normal);
    }
    runBuilder();
    finishBuild();
    return true;
}

bool TReportParams::buildStatement(TTaskResult &result)
{
    if (!runBuilder()) {
        result.setError(tr("Unknown report type %1").arg(type), TErrorTypeNS::etGeneralError);
        return false;
    }
    finishBuild();
    return true;
}

// A new report type needs a case here besides its builder. Where two types share a builder the
// case passes nothing on, so the builder has to read type again if they differ, as
// buildActivitySummary does.
bool TReportParams::runBuilder()
{
    switch (type) {
    case Reports::ListUser:
        buildUserList();
        break;
    case Reports::ListClassSettings:
        buildClassSettings();
        break;
    case Reports::ListClassLevels:
        buildClassLevels();
        break;
    case Reports::ListTest:
        buildTestList();
        break;
    case Reports::ListTestEntries:
        buildTestEntries();
        break;
    case Reports::ListSyllabus:
    case Reports::ListSyllabusDetails:
        buildSyllabusList();
        break;
    case Reports::ListClassTopics:
        buildClassTopics();
        break;
    case Reports::ListCourse:
        buildCourseList();
        break;
    case Reports::ListCourseEntries:
        buildCourseEntries();
        break;
    case Reports::CourseDetailed:
        buildCourseDetailed();
        break;
    case Reports::CourseStatus:
        buildCourseStatus();
        break;
    case Reports::CourseOverall:
        buildCourseOverall();
        break;
    case Reports::PractiseOverall:
        buildPractiseOverall();
        break;
    case Reports::PractiseBySyllabus:
        buildPractiseBySyllabus();
        break;
    case Reports::PractiseByTopic:
        buildPractiseByTopic();
        break;
    case Reports::PractiseDetailed:
        buildPractiseDetailed();
        break;
    case Reports::TestDetailed:
        buildTestDetailed();
        break;
    case Reports::TestStatus:
        buildTestStatus();
        break;
    case Reports::TestOverall:
        buildTestOverall();
        break;
    case Reports::ListNoActivity:
        buildNoActivity();
        break;
    case Reports::OverallSummary:
    case Reports::OverallSummaryScreen:
        buildActivitySummary();
        break;
    case Reports::OverallLog:
        buildActivityByDate();
        break;
    default:
        return false;
    }
    return true;
}

void TReportParams::finishBuild()
{
    // The rhythm map is fetched only when a builder has named duration columns, and a map that
    // already holds entries is kept. translatedSyllabusNums is kept in the same way but needs no
    // column hint. Without a syllabus list both stay as they are.
    if (!durationColumns.isEmpty() && syllabusRhythmUs.isEmpty() && syllabusList)
        syllabusList->rhythmUSMap(syllabusRhythmUs);
    if (translatedSyllabusNums.isEmpty() && syllabusList)
        syllabusList->translatableNums(translatedSyllabusNums);

    // Spares the enum lookups when debug output is off. noquote keeps QDebug from quoting and
    // escaping the SQL, so the logged statement can be copied as it is.
    if (lcReports().isDebugEnabled()) {
        const QMetaEnum types = QMetaEnum::fromType<Reports::Type>();
        const QMetaEnum subTypes = QMetaEnum::fromType<Reports::SubType>();
        qCDebug(lcReports).noquote() << types.valueToKey(type) << subTypes.valueToKey(subType) << sql;
    }
}

// The flags are public and courseAttemptLast is true by default, so it is tested last: a caller
// that merely switches courseAttemptAll on still gets "All".
QString TReportParams::courseAttemptCaption() const
{
    if (courseAttemptSingle)
        return tr("#%1").arg(courseAttemptNumber);
    if (courseAttemptAll)
        return tr("All");
    if (courseAttemptCombined)
        return tr("Combined");
    if (courseAttemptLast)
        return tr("Latest");
    return tr("Unknown");
}

// Written for the reader in the system locale's short format, while the statement gets ISO dates
// from dateFromSql and dateToSql. Set dateTo together with dateFrom, since an invalid date formats
// as empty text here.
QString TReportParams::dateRangeCaption() const
{
    if (!dateFrom.isValid())
        return tr("All");
    const QLocale locale = QLocale::system();
    return tr("%1 to %2").arg(locale.toString(dateFrom, QLocale::ShortFormat),
                              locale.toString(dateTo, QLocale::ShortFormat));
}

// The sign picks the wording and is then dropped: -60 with percentDetailed gives "Detailed below
// 60%", 80 without it "Questions above 80%". The closing % has no digit behind it, so arg leaves
// it as text.
QString TReportParams::percentCaption() const
{
    if (percent == 0)
        return tr("All");
    if (percent > 0)
        return percentDetailed ? tr("Detailed above %1%").arg(percent) : tr("Questions above %1%").arg(percent);
    return percentDetailed ? tr("Detailed below %1%").arg(-percent) : tr("Questions below %1%").arg(-percent);
}

QString TReportParams::dateFromSql() const
{
    return isoDateSql(dateFrom);
}

QString TReportParams::dateToSql() const
{
    return isoDateSql(dateTo);
}

QString TReportParams::todaySql(bool utc)
{
    return isoDateSql(utc ? QDateTime::currentDateTimeUtc().date() : QDate::currentDate());
}

// With nameOrder 3, version 709 gives 0 and version 710 gives 3; with nameOrder 1 both give 1.
// nameOrderSql uses the same version test, and the two must change together or a statement's own
// ordering would differ from the one its procedure is given.
int TReportParams::nameOrderNumber() const
{
    return (dbVersion > LastDbVersionWithoutNameOrder || nameOrder == 1) ? nameOrder : 0;
}

QString TReportParams::nameOrderSql(const QString &prefix) const
{
    QString terms;
    const bool ordered = dbVersion > LastDbVersionWithoutNameOrder || nameOrder == 1;
    if (ordered && nameOrder == 1)
        terms = QStringLiteral("upper(%1login_name)");
    else if (ordered && (nameOrder == 3 || nameOrder == 4))
        terms = QStringLiteral("upper(%1first_name), upper(%1last_name), upper(%1login_name)");
    else
        terms = QStringLiteral("upper(%1last_name), upper(%1first_name), upper(%1login_name)");
    // arg replaces every %1 at once, so the prefix "u." gives upper(u.last_name),
    // upper(u.first_name), upper(u.login_name). The prefix has to bring its own dot.
    return terms.arg(prefix);
}

QString TReportParams::sqlText(const QString &text)
{
    return sqlStringLiteral(text);
}

// The formats are keyed by column name, so a second call replaces the entries instead of doubling
// them.
void TReportParams::addDateFormats()
{
    if (!formatDateColumns)
        return;
    const QString dateFormat = dateFormatWithDay();
    const QString timeFormat = timeFormatNoSeconds();
    dateFormats.insert(QStringLiteral("START_DATE"), dateFormat);
    dateFormats.insert(QStringLiteral("END_DATE"), dateFormat);
    dateFormats.insert(QStringLiteral("START_TIME"), timeFormat);
    dateFormats.insert(QStringLiteral("END_TIME"), timeFormat);
}
