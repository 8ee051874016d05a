// The four readers of what one student sees of the courses and tests of a list: the
// entries (course and test entry info) and the attempts with the result of every entry
// (course and test results). They run the statement of the report parameters through the
// program's report data source, which supplies the derived and translated columns, and
// fill the records by their numbers.
#include "content/course/records/course_list.h"

#include "content/reports/report_params.h"
#include "core/task_result.h"
#include "forms/reports/ncreport_sql_data_source_kd.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

Q_LOGGING_CATEGORY(lcCourse, "kd.content.course")

// Attempt and entry numbers come from the database or a cloud reply: they size the lists,
// so numbers outside this range are refused.
constexpr int LowestNumber = 1;
constexpr int HighestNumber = 10000;

// Numbers count from 1. A NULL or missing column reads as 0 and is refused here too, which keeps
// recordAt from indexing at -1; 10000 still passes, 10001 does not and cannot make a list grow
// that far.
bool usableNumber(int number)
{
    return number >= LowestNumber && number <= HighestNumber;
}

// Stands in for ENTRY_TYPE_DESC when a statement does not return that column. A number that
// matches no case falls out of the switch and gives an empty string.
QString entryTypeName(int type)
{
    using TCourseTypeEnumNS::TCourseEntryType;
    switch (TCourseEntryType(type)) {
    case TCourseEntryType::cetDrillLevel: return QCoreApplication::translate("TCourseEntry", "Drill");
    case TCourseEntryType::cetLesson: return QCoreApplication::translate("TCourseEntry", "Lesson");
    case TCourseEntryType::cetTest: return QCoreApplication::translate("TCourseEntry", "Test");
    case TCourseEntryType::cetDisplay: return QCoreApplication::translate("TCourseEntry", "Display");
    case TCourseEntryType::cetDrillLibrary: return QCoreApplication::translate("TCourseEntry", "Library");
    }
    return QString();
}

// The data source of one reader with its columns looked up once.
class TProgressSource
{
public:
    explicit TProgressSource(const char *readerName) { mSource.setId(QLatin1String(readerName)); }

    // Has to succeed before the column lookups, whose positions the readers keep for all rows. On
    // failure the readers return before any course is changed.
    bool open(TTaskResult &result, const QSqlDatabase &database, TReportParams *params)
    {
        mSource.setSession(params, database.connectionName());
        if (mSource.open())
            return true;
        result.setError(mSource.errorText(), TErrorTypeNS::etGeneralError, QString(), 0);
        return false;
    }

    bool next() { return mSource.next(); }
    int column(const char *name) const { return mSource.columnIndexByName(QLatin1String(name)); }

    // A missing column gives an invalid QVariant, so it converts to 0, false or an empty text just
    // as a NULL does. Code that must tell an absent value from a 0 checks the column and the
    // variant itself, as fillAttempt does.
    QVariant value(int column) const { return column >= 0 ? mSource.value(column) : QVariant(); }
    int intValue(int column) const { return value(column).toInt(); }
    bool boolValue(int column) const { return intValue(column) != 0; }
    QString text(int column) const { return value(column).toString(); }
    // Takes the value from the query itself and not through the data source, so that fillAttempt
    // can compare dates as QDateTime. A missing column gives an invalid date, which fillAttempt
    // ignores.
    QDateTime queryDateTime(int column) const
    {
        return column >= 0 ? mSource.query()->value(column).toDateTime() : QDateTime();
    }

    // After the last row: false, with the query's error, when fetching failed.
    bool finish(TTaskResult &result)
    {
        // The end of the rows and a broken fetch both end the reading loop, so the readers close
        // with this check. Rows read before a failure stay in the courses; the return value tells
        // the caller that they may be incomplete.
        const QSqlQuery *query = mSource.query();
        if (query && query->lastError().type() != QSqlError::NoError) {
            result.setError(query->lastError().text(), TErrorTypeNS::etGeneralError, QString(), 0);
            return false;
        }
        return true;
    }

private:
    NCReportSQLDataSourceKD mSource;
};

// Grows the list with default records until the number fits: with two records, number 5 appends
// three and returns index 4. The number must have passed usableNumber. The reference holds only
// until the same list grows again, so the readers fetch it anew for each row.
template<class Record>
Record &recordAt(QList<Record> &list, int number)
{
    while (list.size() < number)
        list.append(Record());
    return list[number - 1];
}

int reportUserNum(const TReportParams *params)
{
    return params ? params->userNum : 0;
}

// Finds the course of a result row, asking the handler for one that is not in the list.
// False when the handler failed; course stays null for a row to skip.
bool findResultCourse(TTaskResult &result, TCourseList &list, int courseNum, TCourseTypeEnumNS::TCourseType type,
                      TCourseList::IMissingCourseHandler *handler, TCoursePtr &course)
{
    // A course already in the list never reaches the handler. The list is searched again after the
    // handler's success, because the handler does not return the course; if the list still lacks
    // it, course is null.
    course = list.findCourse(courseNum);
    if (course || !handler)
        return true;
    if (!handler->loadMissingCourse(result, courseNum, type))
        return false;
    course = list.findCourse(courseNum);
    return true;
}

void warnSkipped(const char *reader, const TReportParams *params, int courseNum, int attemptNum, int entryNum)
{
    qCWarning(lcCourse).nospace() << reader << ": skipping a row with a number out of range, user: "
                                  << reportUserNum(params) << " course: " << courseNum << " attempt: " << attemptNum
                                  << " entry: " << entryNum;
}

// Pads the attempt's entry results up to entry e - 1, with a warning per missing entry
// unless warn is off, and gives the record of entry e.
TCourse::UserEntryResult &entryResultAt(TCourse::UserAttempt &attempt, int entryNum, bool warn,
                                        const TReportParams *params, int courseNum)
{
    QList<TCourse::UserEntryResult> &results = attempt.entryResults;
    // The loop stops one short because recordAt adds entryNum itself without a warning. With two
    // results and a row for entry 5, entries 3 and 4 are padded and reported, then 5 is added. A
    // later row for entry 3 fills its placeholder, so the warnings are accurate only when rows
    // come in entry order.
    while (results.size() < entryNum - 1) {
        if (warn) {
            qCWarning(lcCourse).nospace() << "Missing result entry user: " << reportUserNum(params)
                                          << " course user: " << attempt.courseUserNum << " test: " << courseNum
                                          << " attempt: " << attempt.attemptNum << " entry: " << results.size() + 1;
        }
        results.append(TCourse::UserEntryResult());
    }
    return recordAt(results, entryNum);
}

// The columns of the result procedures that the readers look up; the others they look up
// (ATTEMPT_COMPLETED, ENTRY_RESULT) come only from statements of other shapes.
const QStringList AttemptColumnNames{
    QStringLiteral("COURSE_USER_NUM"), QStringLiteral("STATS_DATE"), QStringLiteral("ATTEMPT_RESULT"),
    QStringLiteral("ALLOWANCE_CHECKS"), QStringLiteral("ALLOWANCE_PLAYS"), QStringLiteral("ALLOWANCE_TIME_LIMITS"),
    QStringLiteral("MAX_ATTEMPTS_OVERRIDE"), QStringLiteral("ENTRY_TYPE"), QStringLiteral("ATTEMPTED"),
    QStringLiteral("CORRECT"), QStringLiteral("COMPLEX_CORRECT"), QStringLiteral("COMPLEX_TOTAL"),
    QStringLiteral("ENTRY_COMPLETED"), QStringLiteral("ENTRY_TIME_SPENT_SECONDS")};
// The attempt and entry numbers have other names here than in the test columns. They must match
// the lookups in readUserCourseResults.
const QStringList CourseResultColumnNames{QStringLiteral("COURSE_NUM"), QStringLiteral("COURSE_ATTEMPT_NUM"),
                                          QStringLiteral("COURSE_ENTRY_NUM")};
// A name dropped from this list raises no error in the reader: its value reads as 0. Without
// ATTEMPT_NUM or ENTRY_NUM that makes usableNumber refuse every row.
const QStringList TestResultColumnNames{
    QStringLiteral("TEST_NUM"),      QStringLiteral("ATTEMPT_NUM"),   QStringLiteral("ENTRY_NUM"),
    QStringLiteral("DB133_ATTEMPT"), QStringLiteral("CORRECT_MARKS"), QStringLiteral("COMPLEX_MARKS"),
    QStringLiteral("MARKS"),         QStringLiteral("GRADING_STATUS_MAX")};

// Builds the column part of a SELECT: TEST_NUM and MARKS with the alias v give "v.TEST_NUM,
// v.MARKS", without an alias "TEST_NUM, MARKS".
QString selectList(const QStringList &names, const QString &alias = QString())
{
    QStringList columns;
    for (const QString &name : names)
        columns.append(alias.isEmpty() ? name : alias + QLatin1Char('.') + name);
    return columns.join(QStringLiteral(", "));
}

// What the two result readers share of an attempt row.
struct TAttemptColumns
{
    // The source must be open by now. The positions belong to its statement; with another
    // statement they could point at the wrong columns.
    explicit TAttemptColumns(const TProgressSource &source)
        : courseUserNum(source.column("COURSE_USER_NUM"))
        , statsDate(source.column("STATS_DATE"))
        , attemptResult(source.column("ATTEMPT_RESULT"))
        , allowanceChecks(source.column("ALLOWANCE_CHECKS"))
        , allowancePlays(source.column("ALLOWANCE_PLAYS"))
        , allowanceTimeLimits(source.column("ALLOWANCE_TIME_LIMITS"))
        , maxAttemptsOverride(source.column("MAX_ATTEMPTS_OVERRIDE"))
        , entryType(source.column("ENTRY_TYPE"))
        , attempted(source.column("ATTEMPTED"))
        , correct(source.column("CORRECT"))
        , complexCorrect(source.column("COMPLEX_CORRECT"))
        , complexTotal(source.column("COMPLEX_TOTAL"))
        , entryCompleted(source.column("ENTRY_COMPLETED"))
        , timeSpent(source.column("ENTRY_TIME_SPENT_SECONDS"))
    {
    }

    // The attempt's own values from the row; the allowances and the override only from
    // columns that are there and hold a value.
    void fillAttempt(const TProgressSource &source, TCourse::UserAttempt &attempt, int attemptNum) const
    {
        // Runs for every row of an attempt, once per entry, so each step here must be harmless
        // when repeated.
        attempt.courseUserNum = source.intValue(courseUserNum);
        attempt.attemptNum = attemptNum;
        // The rows of one attempt can carry different dates, and the attempt keeps the latest
        // whatever the row order: 10:05 followed by 10:02 stays 10:05. An invalid date never
        // replaces a valid one.
        const QDateTime rowDate = source.queryDateTime(statsDate);
        if (rowDate.isValid() && (!attempt.statsDate.isValid() || rowDate > attempt.statsDate))
            attempt.statsDate = rowDate;
        // Leaves the target alone for a missing column or a NULL, so the value the record already
        // has stays. Converting a NULL would give an allowance of 0 instead.
        const auto readFloat = [&source](int column, float &target) {
            const QVariant value = source.value(column);
            if (column >= 0 && !value.isNull())
                target = value.toFloat();
        };
        readFloat(allowanceChecks, attempt.allowanceChecks);
        readFloat(allowancePlays, attempt.allowancePlays);
        readFloat(allowanceTimeLimits, attempt.allowanceTimeLimits);
        if (maxAttemptsOverride >= 0) {
            // A NULL column is a valid variant: it is no override, not one of 0.
            const QVariant value = source.value(maxAttemptsOverride);
            if (value.isValid() && !value.isNull())
                attempt.maxAttemptsOverride = value.toInt();
        }
    }

    // Overwrites these fields, so of two rows for the same entry the later one wins. A column the
    // statement lacks sets its field to 0 or false.
    void fillEntry(const TProgressSource &source, TCourse::UserEntryResult &entry, int entryNum) const
    {
        entry.entryNum = entryNum;
        entry.entryType = source.intValue(entryType);
        entry.attempted = source.intValue(attempted);
        entry.correct = source.intValue(correct);
        entry.complexTotal = source.intValue(complexTotal);
        entry.complexCorrect = source.intValue(complexCorrect);
        entry.timeSpentSeconds = source.intValue(timeSpent);
        entry.entryCompleted = source.boolValue(entryCompleted);
    }

    int courseUserNum;
    int statsDate;
    int attemptResult;
    int allowanceChecks;
    int allowancePlays;
    int allowanceTimeLimits;
    int maxAttemptsOverride;
    int entryType;
    int attempted;
    int correct;
    int complexCorrect;
    int complexTotal;
    int entryCompleted;
    int timeSpent;
};

} // namespace

QString TCourseList::userCourseResultColumns()
{
    return selectList(CourseResultColumnNames + AttemptColumnNames);
}

// The names carry the alias v, so the statement they go into has to call its row source v.
QString TCourseList::userTestResultColumns()
{
    return selectList(TestResultColumnNames + AttemptColumnNames, QStringLiteral("v"));
}

// Fills the entry infos of courses already in the list; with no handler to ask, rows of other
// courses are passed over silently. Old infos are not cleared first, so records without a new row
// keep what they held.
bool TCourseList::readUserCourseInfo(TTaskResult &result, const QSqlDatabase &database, TReportParams *params)
{
    TProgressSource source("TCourseList::readUserCourseInfo");
    if (!source.open(result, database, params))
        return false;
    const int courseNumColumn = source.column("COURSE_NUM");
    const int entryNumColumn = source.column("ENTRY_NUM");
    const int entryTypeColumn = source.column("ENTRY_TYPE");
    const int entryTypeDescColumn = source.column("ENTRY_TYPE_DESC");
    const int entryTitleColumn = source.column("ENTRY_TITLE");
    const int questionsColumn = source.column("ENTRY_QUESTIONS");
    const int syllabusNumColumn = source.column("SYLLABUS_NUM");
    const int syllabusNameColumn = source.column("SYLLABUS_NAME");
    const int levelNameColumn = source.column("LEVEL_NAME");
    const int testNameColumn = source.column("TEST_NAME");
    const int testNumColumn = source.column("TEST_NUM");
    const int testNumEntriesColumn = source.column("TEST_NUM_ENTRIES");

    while (source.next()) {
        const TCoursePtr course = findCourse(source.intValue(courseNumColumn));
        if (!course)
            continue;
        const int entryNum = source.intValue(entryNumColumn);
        if (!usableNumber(entryNum)) {
            warnSkipped("readUserCourseInfo", params, course->COURSE_NUM, 0, entryNum);
            continue;
        }
        // Rows may come in any order and with gaps: entry 4 arriving first makes default records 1
        // to 3, filled when their rows come. Entry results are placed the same way, so an info and
        // a result of the same number share an index.
        TCourse::UserEntryInfo &info = recordAt(course->userEntryInfos, entryNum);
        info.entryNum = entryNum;
        info.entryType = source.intValue(entryTypeColumn);
        info.entryTypeDesc = source.text(entryTypeDescColumn);
        info.entryTitle = source.text(entryTitleColumn);
        info.questions = source.intValue(questionsColumn);
        info.syllabusNum = source.intValue(syllabusNumColumn);
        info.syllabusName = source.text(syllabusNameColumn);
        info.levelName = source.text(levelNameColumn);
        info.testName = source.text(testNameColumn);
        info.testNum = source.intValue(testNumColumn);
        info.testNumEntries = source.intValue(testNumEntriesColumn);
    }
    return source.finish(result);
}

// Tests are kept in the same list as courses, so TEST_NUM is looked up as a course number.
bool TCourseList::readUserTestInfo(TTaskResult &result, const QSqlDatabase &database, TReportParams *params)
{
    TProgressSource source("TCourseList::readUserTestInfo");
    if (!source.open(result, database, params))
        return false;
    const int testNumColumn = source.column("TEST_NUM");
    const int entryNumColumn = source.column("ENTRY_NUM");
    const int entryTypeColumn = source.column("ENTRY_TYPE");
    const int entryTitleColumn = source.column("ENTRY_TITLE");
    const int questionsColumn = source.column("QUESTIONS");
    const int marksPerQuestionColumn = source.column("MARKS_PER_QUESTION");
    const int timeLimitColumn = source.column("ENTRY_TIME_LIMIT_SECONDS");
    const int playsColumn = source.column("PLAYS");
    const int plays2Column = source.column("PLAYS_2");
    const int syllabusNameColumn = source.column("SYLLABUS_NAME");
    const int topicNameColumn = source.column("TOPIC_NAME");
    const int levelNameColumn = source.column("LEVEL_NAME");
    const int titleIsAutoColumn = source.column("ENTRY_TITLE_IS_AUTO");
    const int entryTypeDescColumn = source.column("ENTRY_TYPE_DESC");

    while (source.next()) {
        const TCoursePtr test = findCourse(source.intValue(testNumColumn));
        if (!test)
            continue;
        const int entryNum = source.intValue(entryNumColumn);
        if (!usableNumber(entryNum)) {
            warnSkipped("readUserTestInfo", params, test->COURSE_NUM, 0, entryNum);
            continue;
        }
        TCourse::UserEntryInfo &info = recordAt(test->userEntryInfos, entryNum);
        info.entryNum = entryNum;
        info.entryType = source.intValue(entryTypeColumn);
        info.entryTitle = source.text(entryTitleColumn);
        info.questions = source.intValue(questionsColumn);
        info.marksPerQuestion = source.intValue(marksPerQuestionColumn);
        // Derived from the two fields set just before, not read from a column: 10 questions at 2
        // marks each give 20.
        info.totalMarks = info.questions * info.marksPerQuestion;
        info.entryTimeLimitSeconds = source.intValue(timeLimitColumn);
        info.plays = source.intValue(playsColumn);
        info.plays2 = source.intValue(plays2Column);
        info.syllabusName = source.text(syllabusNameColumn);
        info.topicName = source.text(topicNameColumn);
        info.levelName = source.text(levelNameColumn);
        info.entryTitleIsAuto = source.boolValue(titleIsAutoColumn);
        // A column that is there is used even if its text is empty. The fallback needs entryType,
        // so that is set first.
        info.entryTypeDesc =
            entryTypeDescColumn >= 0 ? source.text(entryTypeDescColumn) : entryTypeName(info.entryType);
    }
    return source.finish(result);
}

// A row is one entry of one attempt. It finds its course, then the attempt, then the entry,
// creating the last two as needed. When the handler fails, reading stops and the rows stored so
// far stay.
bool TCourseList::readUserCourseResults(TTaskResult &result, const QSqlDatabase &database, TReportParams *params,
                                        IMissingCourseHandler *handler)
{
    TProgressSource source("TCourseList::readUserCourseResults");
    if (!source.open(result, database, params))
        return false;
    const TAttemptColumns columns(source);
    const int courseNumColumn = source.column("COURSE_NUM");
    const int attemptNumColumn = source.column("COURSE_ATTEMPT_NUM");
    const int entryNumColumn = source.column("COURSE_ENTRY_NUM");
    const int attemptCompletedColumn = source.column("ATTEMPT_COMPLETED");

    while (source.next()) {
        const int courseNum = source.intValue(courseNumColumn);
        const int attemptNum = source.intValue(attemptNumColumn);
        const int entryNum = source.intValue(entryNumColumn);
        // Checked before the course is looked up, so that a row that cannot be stored does not
        // make the handler load a course.
        if (!usableNumber(attemptNum) || !usableNumber(entryNum)) {
            warnSkipped("readUserCourseResults", params, courseNum, attemptNum, entryNum);
            continue;
        }
        TCoursePtr course;
        if (!findResultCourse(result, *this, courseNum, TCourseTypeEnumNS::TCourseType::ctCourse, handler, course))
            return false;
        if (!course)
            continue;

        // The reference stays valid for the rest of the row: entryResultAt grows the attempt's own
        // entry list, not userAttempts.
        TCourse::UserAttempt &attempt = recordAt(course->userAttempts, attemptNum);
        columns.fillAttempt(source, attempt, attemptNum);
        // ATTEMPT_RESULT can hold more states than complete and incomplete, so it is preferred to
        // the flag. With neither column the attempt counts as incomplete.
        if (columns.attemptResult >= 0)
            attempt.attemptResult = source.intValue(columns.attemptResult);
        else
            attempt.attemptResult = source.boolValue(attemptCompletedColumn) ? TCourseEnumsNS::carComplete
                                                                             : TCourseEnumsNS::carIncomplete;

        TCourse::UserEntryResult &entry = entryResultAt(attempt, entryNum, true, params, courseNum);
        columns.fillEntry(source, entry, entryNum);
        // No marks columns are read here. For a test inside a course the correct counts serve as
        // marks, so 7 correct answers give 7 correct marks; for other entry types the mark fields
        // are left alone.
        if (entry.entryType == int(TCourseTypeEnumNS::TCourseEntryType::cetTest)) {
            entry.correctMarks = entry.correct;
            entry.complexMarks = entry.complexCorrect;
        }
    }
    return source.finish(result);
}

bool TCourseList::readUserTestResults(TTaskResult &result, const QSqlDatabase &database, TReportParams *params,
                                      IMissingCourseHandler *handler)
{
    TProgressSource source("TCourseList::readUserTestResults");
    if (!source.open(result, database, params)) {
        result.wrapError(tr("Unable to execute test results."));
        return false;
    }
    const TAttemptColumns columns(source);
    const int testNumColumn = source.column("TEST_NUM");
    const int attemptNumColumn = source.column("ATTEMPT_NUM");
    const int entryNumColumn = source.column("ENTRY_NUM");
    const int db133Column = source.column("DB133_ATTEMPT");
    const int correctMarksColumn = source.column("CORRECT_MARKS");
    const int complexMarksColumn = source.column("COMPLEX_MARKS");
    const int marksColumn = source.column("MARKS");
    const int gradingStatusColumn = source.column("GRADING_STATUS_MAX");
    const int entryResultColumn = source.column("ENTRY_RESULT");

    // The last test looked up is kept while TEST_NUM stays the same, so a block of rows searches
    // the list and asks the handler once, even when no test was found.
    TCoursePtr test;
    int testNum = 0;
    bool searched = false;
    while (source.next()) {
        const int rowTestNum = source.intValue(testNumColumn);
        const int attemptNum = source.intValue(attemptNumColumn);
        const int entryNum = source.intValue(entryNumColumn);
        if (!usableNumber(attemptNum) || !usableNumber(entryNum)) {
            warnSkipped("readUserTestResults", params, rowTestNum, attemptNum, entryNum);
            continue;
        }
        // The searched flag makes the first row look up its test even if its TEST_NUM is 0, the
        // starting value of testNum.
        if (!searched || rowTestNum != testNum) {
            searched = true;
            testNum = rowTestNum;
            if (!findResultCourse(result, *this, testNum, TCourseTypeEnumNS::TCourseType::ctTest, handler, test))
                return false;
        }
        if (!test)
            continue;

        TCourse::UserAttempt &attempt = recordAt(test->userAttempts, attemptNum);
        columns.fillAttempt(source, attempt, attemptNum);
        attempt.attemptResult = source.intValue(columns.attemptResult);
        attempt.db133Attempt = source.boolValue(db133Column);

        // For a test whose questions can be reviewed, gaps between entries are padded without a
        // warning; the padding itself is the same for others.
        const bool reviewable =
            test->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest && test->ALLOW_QUESTION_REVIEW;
        TCourse::UserEntryResult &entry = entryResultAt(attempt, entryNum, !reviewable, params, testNum);
        columns.fillEntry(source, entry, entryNum);
        // Marks have columns of their own here, since a question of a test can be worth more than
        // one mark.
        entry.correctMarks = source.intValue(correctMarksColumn);
        entry.complexMarks = source.intValue(complexMarksColumn);
        entry.marks = source.intValue(marksColumn);
        // UserAttempt::gradingStatus combines these values of the entries into one status for the
        // attempt.
        entry.gradingStatusMax = source.intValue(gradingStatusColumn);
        // Statements built from userTestResultColumns have no ENTRY_RESULT column and leave this
        // at 0.
        entry.entryResult = source.intValue(entryResultColumn);
        entry.statsDateText = source.text(columns.statsDate);
    }
    if (!source.finish(result)) {
        result.wrapError(tr("Unable to fetch on test results."));
        return false;
    }
    return true;
}
