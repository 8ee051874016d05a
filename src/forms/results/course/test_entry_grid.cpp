#include "forms/results/course/test_entry_grid.h"

#include "application/course_runner/course_runner_state.h"
#include "content/content_settings.h"
#include "content/course/course_enums.h"
#include "content/course/course_grading.h"
#include "content/course/course_type_enums.h"
#include "content/course/date_time_format.h"
#include "content/course/records/course_entry.h"
#include "content/course/status_texts.h"
#include "content/music/duration.h"
#include "content/music/score_text.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/drill_settings.h"
#include "core/text/time_text.h"
#include "database/sql/sql_columns.h"
#include "database/sql/sql_query.h"
#include "database/translated/translated_field.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/value/table_widget.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlError>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidgetItem>

#include <memory>

Q_LOGGING_CATEGORY(lcTestEntryGrid, "kd.reports")

namespace {

using TCourseEntryType = TCourseTypeEnumNS::TCourseEntryType;

constexpr Qt::Alignment alignLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment alignCentre = Qt::AlignCenter;

TCourseEntryType entryTypeOf(int type)
{
    return static_cast<TCourseEntryType>(type);
}

bool isDisplay(int type)
{
    return entryTypeOf(type) == TCourseEntryType::cetDisplay;
}

// Drills, tests and library drills can run against the clock; lessons and displays cannot.
bool canHaveLimit(int type)
{
    switch (entryTypeOf(type)) {
    case TCourseEntryType::cetDrillLevel:
    case TCourseEntryType::cetTest:
    case TCourseEntryType::cetDrillLibrary:
        return true;
    case TCourseEntryType::cetLesson:
    case TCourseEntryType::cetDisplay:
        break;
    }
    return false;
}

QString entryLabel(const TCourse::UserEntryInfo &entry)
{
    return QStringLiteral("%1 - %2").arg(entry.entryNum).arg(entry.entryTypeDesc);
}

// An automatic title says nothing the topic does not, except for library and display entries.
QString entryDescription(const TCourse::UserEntryInfo &entry)
{
    const TCourseEntryType type = entryTypeOf(entry.entryType);
    if (entry.entryTitleIsAuto && type != TCourseEntryType::cetDrillLibrary && type != TCourseEntryType::cetDisplay)
        return entry.topicName.trimmed();
    return entry.entryTitle;
}

QString dashIfEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

TCourse::UserAttempt attemptOf(const TCourse &course, int attemptNum)
{
    if (attemptNum >= 1 && attemptNum <= course.userAttempts.size())
        return course.userAttempts.at(attemptNum - 1);
    return {};
}

// A long name is shown in full in its tool tip.
QTableWidgetItem *nameItem(const QString &name)
{
    auto *item = new QTableWidgetItem(name);
    item->setTextAlignment(alignLeft);
    if (name.size() > 30)
        item->setToolTip(name);
    return item;
}

// What rows of a long listing have in common, made once for each distinct value and then
// shared: a text, or a cell that each row gets a copy of.
template <typename Key, typename Value>
class TSharedPerValue
{
public:
    template <typename Make>
    const Value &value(const Key &key, Make make)
    {
        auto found = mValues.constFind(key);
        if (found == mValues.constEnd())
            found = mValues.insert(key, make());
        return *found;
    }

private:
    QHash<Key, Value> mValues;
};

// A score cell: part of total, or blank.
struct TScoreKey
{
    int part = 0;
    int total = 0;
    bool blank = false;

    friend bool operator==(const TScoreKey &, const TScoreKey &) = default;
    friend size_t qHash(const TScoreKey &key, size_t seed = 0) { return qHashMulti(seed, key.part, key.total, key.blank); }
};

using TSharedCells = TSharedPerValue<TScoreKey, std::shared_ptr<const QTableWidgetItem>>;

} // namespace

TTestEntryGrid::TTestEntryGrid(QWidget *parent)
    : TReportGrid(parent)
{
    setupAttemptColumns();
}

void TTestEntryGrid::beginFill(bool rowsResizedAtEnd)
{
    setFilling(true);
    // A wrapping table sizes every row again on each resize of its viewport, which the new
    // rows and the current cell cause; the fill sizes them once at its end instead.
    if (rowsResizedAtEnd)
        body->setWordWrap(false);
    body->setRowCount(0);
    // The summary is built one text line high, less than its heading row needs; the totals
    // are that heading row, so the summary may grow to hold it.
    summary->setMaximumHeight(summary->horizontalHeader()->height() + 4);
    summary->show();
}

void TTestEntryGrid::endFill(bool resize, bool showGrid)
{
    if (body->rowCount() > 0 && body->columnCount() > 0)
        body->setCurrentCell(0, 0);
    if (resize)
        resizeRows();
    setFilling(false);
    Q_EMIT itemSelectionChanged();
    if (showGrid)
        show();
}

void TTestEntryGrid::setCell(int row, int column, const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    body->setItem(row, column, item);
}

// The totals line is the summary's heading row, so a total is the heading item of its column.
void TTestEntryGrid::setTotal(int column, QTableWidgetItem *item)
{
    summary->setHorizontalHeaderItem(column, item);
}

void TTestEntryGrid::setTotal(int column, const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    setTotal(column, item);
}

void TTestEntryGrid::hideEntryColumn(const TCourse &course)
{
    hideEntryColumn(course.SHOW_ENTRY_NUMBER);
}

void TTestEntryGrid::hideEntryColumn(bool show)
{
    body->setColumnHidden(0, !show);
    summary->setColumnHidden(0, !show);
}

void TTestEntryGrid::setMarksTotals(int seconds, int questions, int marksEarned, int marksAvailable, int correctMarks,
                                    bool blank)
{
    setTotal(4, durationItem(seconds, false));
    setTotal(7, QString::number(questions), alignCentre);
    setTotal(8, fractionItem(marksEarned, marksAvailable, blank));
    QTableWidgetItem *percent = percentItem(marksEarned, marksAvailable, blank);
    detailedPercentText = percent->text();
    setTotal(9, percent);
    const std::unique_ptr<QTableWidgetItem> correctPercent(percentItem(correctMarks, marksAvailable, blank));
    questionsPercentText = correctPercent->text();
}

void TTestEntryGrid::setupAttemptColumns()
{
    setColumnCount(10);
    setHeader(0, tr("Entry"), -1, alignLeft);
    setHeader(1, tr("Description"), 0, alignLeft);
    setHeader(2, tr("Status"), 100, alignCentre);
    setHeader(3, tr("Grading"), 80, alignCentre);
    setHeader(4, tr("Taken (h:mm:ss)"), 90, alignCentre);
    setHeader(5, tr("Limit"), 80, alignCentre);
    setHeader(6, tr("When"), 80, alignCentre);
    setHeader(7, tr("Questions"), 80, alignCentre);
    setScoreHeaders(8, true, true);
}

void TTestEntryGrid::fillAttemptStatus(const TCoursePtr &course, int attemptNum)
{
    const TWidgetRefreshGuard guard(this);
    setupAttemptColumns();
    beginFill(true);
    gradingStatus = TCourseEnumsNS::cgsAuto;

    const TCourse::UserAttempt attempt = attemptOf(*course, attemptNum);
    const QList<TCourse::UserEntryInfo> &entries = course->userEntryInfos;
    body->setRowCount(int(entries.size()));
    int seconds = 0;
    int questions = 0;
    int marksEarned = 0;
    int marksAvailable = 0;
    int correctMarks = 0;
    for (int row = 0; row < entries.size(); ++row) {
        const TCourse::UserEntryInfo &entry = entries.at(row);
        const TCourse::UserEntryResult result = attempt.entryResults.value(row);
        const bool display = isDisplay(entry.entryType);
        const auto status = static_cast<TCourseEnumsNS::TCourseGradingStatus>(result.gradingStatusMax);
        seconds += result.timeSpentSeconds;
        if (!display) {
            gradingStatus = qMax(gradingStatus, result.gradingStatusMax);
            questions += entry.questions;
            marksAvailable += entry.totalMarks;
            marksEarned += result.complexMarks;
            correctMarks += result.correctMarks;
        }

        setCell(row, 0, entryLabel(entry), alignLeft);
        setCell(row, 1, entryDescription(entry), alignLeft);
        const QString dash = QStringLiteral("-");
        setCell(row, 2, display ? dash : result.entryCompleted ? tr("Completed") : tr("Incomplete"), alignCentre);
        setCell(row, 3, display ? dash : dashIfEmpty(gradingStatusText(status, true)), alignCentre);
        setCell(row, 4, dashIfEmpty(formatDuration(result.timeSpentSeconds, false)), alignCentre);
        const bool limited = canHaveLimit(entry.entryType) && entry.entryTimeLimitSeconds >= 1;
        setCell(row, 5, limited ? formatDuration(entry.entryTimeLimitSeconds, false) : dash, alignCentre);
        setCell(row, 6, dashIfEmpty(result.statsDateText), alignCentre);
        setCell(row, 7, display ? dash : QString::number(entry.questions), alignCentre);
        const bool blank = display || status == TCourseEnumsNS::cgsPending;
        body->setItem(row, 8, fractionItem(result.complexMarks, entry.totalMarks, blank));
        body->setItem(row, 9, percentItem(result.complexMarks, entry.totalMarks, blank));
    }

    setMarksTotals(seconds, questions, marksEarned, marksAvailable, correctMarks,
                   attempt.gradingStatus() == TCourseEnumsNS::cgsPending);

    hideEntryColumn(*course);
    endFill(true, true);
}

void TTestEntryGrid::fillGradedAttempt(const QSharedPointer<TTopicManager> &topics, const TCourseRunnerState &run,
                                       const TCourseGrading::Grades &grades, bool hideProvisional)
{
    using TQuestionState = TDrill::ContentInfo::QuestionState;

    const TWidgetRefreshGuard guard(this);
    setupAttemptColumns();
    beginFill(true);
    gradingStatus = grades.computedGradingStatus();

    const bool translateTopics = run.course->isTranslatable();
    const QString dash = QStringLiteral("-");
    const QString shortDate = QLocale::system().dateFormat(QLocale::ShortFormat);
    body->setRowCount(int(run.entries.size()));
    int seconds = 0;
    int questions = 0;
    int marksEarned = 0;
    int marksAvailable = 0;
    int correctMarks = 0;
    for (int row = 0; row < run.entries.size(); ++row) {
        const TCourseRunnerEntry &runEntry = *run.entries.at(row);
        const TCourseEntry &entry = *runEntry.courseEntry;
        const TCourseEntryType type = entry.ENTRY_TYPE;
        const bool display = type == TCourseEntryType::cetDisplay;
        const int limit = entry.hasTimeLimit() ? entry.TIME_LIMIT_SECS : 0;
        int entryQuestions = 0;
        int marksPerQuestion = 0;
        TTranslatedField<73> topic;
        if (const TCourseEntryDrillPtr drill = entry.drill()) {
            entryQuestions = drill->QUESTIONS;
            marksPerQuestion = drill->MARKS_PER_QUESTION;
            topic.setSource(topics ? topics->topicName(drill->TOPIC_NUM) : QString(), translateTopics);
        }
        seconds += runEntry.usedSecs();

        QString status = dash;
        QString grading = dash;
        int entryGrading = TCourseEnumsNS::cgsAuto;
        int earned = 0;
        const int available = display ? 0 : entryQuestions * marksPerQuestion;
        if (!display) {
            int lowest = TQuestionState::qsCompleted;
            for (const TCourseRunnerQuestionPtr &question : runEntry.questions)
                lowest = qMin(lowest, int(question->state));
            status = lowest == TQuestionState::qsNotAttempted ? tr("Not attempted")
                     : lowest == TQuestionState::qsAttempted  ? tr("Incomplete")
                                                              : tr("Completed");
            entryGrading = grades.entryGradingStatus(entry.ENTRY_NUM);
            grading = dashIfEmpty(
                gradingStatusText(static_cast<TCourseEnumsNS::TCourseGradingStatus>(entryGrading), true));

            // The latest grading of each question counts, unless it still waits for a teacher.
            const TCourseGrading::QuestionGrades lastAttempt =
                grades.grades.value(entry.ENTRY_NUM).value(grades.lastEntryAttempts.value(entry.ENTRY_NUM));
            for (const TCourseRunnerQuestionPtr &question : runEntry.questions) {
                const TCourseGrading::GradingGrades gradings = lastAttempt.value(question->drillQuestionNum);
                if (gradings.isEmpty())
                    continue;
                const TCourseQuestionGrade &grade = gradings.last();
                if (grade.answered && grade.complex_correct == 0 && grade.complex_incorrect == 0)
                    continue;
                earned += grades.useStoredMarks
                    ? grade.complex_marks
                    : TCourseEntryDrill::computeMarks(grade.complex_correct, grade.complex_incorrect, marksPerQuestion,
                                                      TCourseEntryDrill::RoundEither);
                if (grade.complex_correct >= 1 && grade.complex_incorrect == 0)
                    correctMarks += marksPerQuestion;
            }
            questions += entryQuestions;
            marksAvailable += available;
            marksEarned += earned;
        }

        QString description = entry.ENTRY_TITLE.text();
        if (description.isEmpty() && !display && type != TCourseEntryType::cetDrillLibrary)
            description = topic.trimmed();
        setCell(row, 0, QStringLiteral("%1 - %2").arg(entry.ENTRY_NUM).arg(TCourseEntry::entryTypeText(type)),
                alignLeft);
        setCell(row, 1, description, alignLeft);
        setCell(row, 2, status, alignCentre);
        setCell(row, 3, grading, alignCentre);
        setCell(row, 4, dashIfEmpty(formatDuration(runEntry.usedSecs(), false)), alignCentre);
        setCell(row, 5, limit >= 1 ? formatDuration(limit, false) : dash, alignCentre);
        setCell(row, 6, dashIfEmpty(runEntry.resultTime.toLocalTime().date().toString(shortDate)), alignCentre);
        setCell(row, 7, display ? dash : QString::number(entryQuestions), alignCentre);
        const bool blank = display || entryGrading == TCourseEnumsNS::cgsPending;
        body->setItem(row, 8, fractionItem(earned, available, blank));
        body->setItem(row, 9, percentItem(earned, available, blank));
    }

    setMarksTotals(seconds, questions, marksEarned, marksAvailable, correctMarks,
                   hideProvisional && gradingStatus == TCourseEnumsNS::cgsPending);

    hideEntryColumn(*run.course);
    endFill(true, false);
}

void TTestEntryGrid::fillTestEntries(const TCoursePtr &course, int attemptNum)
{
    const TWidgetRefreshGuard guard(this);
    PracticeColumns scoreColumns;
    int columns = 3;
    switch (course->SCORE_DISPLAY) {
    case TScoreDisplayNS::sdQuestion:
        scoreColumns.questions = 3;
        columns = 5;
        break;
    case TScoreDisplayNS::sdQuestionDetailedFull:
        scoreColumns.questions = 3;
        scoreColumns.score = 5;
        columns = 7;
        break;
    case TScoreDisplayNS::sdQuestionQtyDetailedFull:
        scoreColumns.score = 3;
        columns = 5;
        break;
    case TScoreDisplayNS::sdNone:
        break;
    }
    setColumnCount(columns);
    setHeader(0, tr("Entry"), -1, alignLeft);
    setHeader(1, tr("Description"), 0, alignLeft);
    setHeader(2, tr("Details"), 0, alignLeft);
    setQuestionsHeaders(scoreColumns.questions, false, false, true);
    setScoreHeaders(scoreColumns.score, false, course->SCORE_DISPLAY == TScoreDisplayNS::sdQuestionQtyDetailedFull);
    beginFill(true);

    const TCourse::UserAttempt attempt = attemptOf(*course, attemptNum);
    const QList<TCourse::UserEntryInfo> &entries = course->userEntryInfos;
    body->setRowCount(int(entries.size()));
    int questions = 0;
    PracticeTally total;
    for (int row = 0; row < entries.size(); ++row) {
        const TCourse::UserEntryInfo &entry = entries.at(row);
        const TCourse::UserEntryResult result = attempt.entryResults.value(row);
        const TCourseEntryType type = entryTypeOf(entry.entryType);
        const bool blank = type == TCourseEntryType::cetLesson || type == TCourseEntryType::cetDisplay;
        PracticeTally rowScores;
        rowScores.correct = result.correct;
        rowScores.attempted = result.attempted;
        rowScores.complexCorrect = result.complexCorrect;
        rowScores.complexTotal = result.complexTotal;
        questions += entry.questions;
        total.add(rowScores);

        setCell(row, 0, entryLabel(entry), alignLeft);
        setCell(row, 1, entry.entryTitle, alignLeft);
        setCell(row, 2, entry.questions >= 1 ? tr("Questions: %1").arg(entry.questions) : QString(), alignLeft);
        setPracticeScores(row, scoreColumns, rowScores, false, blank);
    }

    setTotal(1, QStringLiteral("%1 entries").arg(entries.size()), alignLeft);
    setTotal(2, tr("Questions: %1").arg(questions), alignLeft);
    setPracticeScores(0, scoreColumns, total, true);
    questionsPercentText = scorePercentText(total.correct, total.attempted, true);
    detailedPercentText = scorePercentText(total.complexCorrect, total.complexTotal, true);

    hideEntryColumn(*course);
    endFill(true, true);
}

void TTestEntryGrid::fillEntryQuestions(const TCoursePtr &course)
{
    const TWidgetRefreshGuard guard(this);
    setColumnCount(6);
    setHeader(0, tr("Entry"), -1, alignLeft);
    setHeader(1, tr("Description"), 0, alignLeft);
    setHeader(2, tr("Questions"), 80, alignCentre);
    setHeader(3, tr("Marks"), 60, alignCentre);
    setHeader(4, tr("Plays"), 60, alignCentre);
    setHeader(5, tr("Time"), 60, alignCentre);
    beginFill(true);

    const QString dash = tr("-");
    const QList<TCourse::UserEntryInfo> &entries = course->userEntryInfos;
    body->setRowCount(int(entries.size()));
    int questions = 0;
    int marks = 0;
    for (int row = 0; row < entries.size(); ++row) {
        const TCourse::UserEntryInfo &entry = entries.at(row);
        const bool display = isDisplay(entry.entryType);
        if (!display) {
            questions += entry.questions;
            marks += entry.totalMarks;
        }
        setCell(row, 0, entryLabel(entry), alignLeft);
        setCell(row, 1, entryDescription(entry), alignLeft);
        setCell(row, 2, display ? dash : QString::number(entry.questions), alignCentre);
        setCell(row, 3, entry.totalMarks > 0 ? QString::number(entry.totalMarks) : dash, alignCentre);
        setCell(row, 4, entry.plays > 0 ? QString::number(entry.plays) : dash, alignCentre);
        const bool limited = canHaveLimit(entry.entryType) && entry.entryTimeLimitSeconds >= 1;
        setCell(row, 5, limited ? QString::number((entry.entryTimeLimitSeconds + 59) / 60) : dash, alignCentre);
    }
    setTotal(2, QString::number(questions), alignCentre);
    setTotal(3, QString::number(marks), alignCentre);

    hideEntryColumn(*course);
    endFill(true, true);
}

void TTestEntryGrid::fillCourseEntries(const TCoursePtr &course, const QSharedPointer<TSyllabusList> &syllabi)
{
    const TWidgetRefreshGuard guard(this);
    setColumnCount(3);
    setHeader(0, tr("Entry"), -1, alignLeft);
    setHeader(1, tr("Description"), 0, alignLeft);
    setHeader(2, tr("Details"), 0, alignLeft);
    beginFill(true);

    const QList<TCourse::UserEntryInfo> &entries = course->userEntryInfos;
    body->setRowCount(int(entries.size()));
    int questions = 0;
    for (int row = 0; row < entries.size(); ++row) {
        const TCourse::UserEntryInfo &entry = entries.at(row);
        questions += entry.questions;
        QString details;
        switch (entryTypeOf(entry.entryType)) {
        case TCourseEntryType::cetDrillLevel:
        case TCourseEntryType::cetDrillLibrary:
            details = tr("Questions: %1").arg(entry.questions);
            break;
        case TCourseEntryType::cetTest:
            details = tr("Entries: %2 - Questions: %3").arg(entry.testNumEntries).arg(entry.questions);
            break;
        case TCourseEntryType::cetLesson:
        case TCourseEntryType::cetDisplay:
            break;
        }
        if (!details.isEmpty())
            details = TDuration::expandTags(details, syllabi ? syllabi->rhythmNaming(entry.syllabusNum)
                                                             : TContentSettings::instance().rhythmNaming());
        setCell(row, 0, entryLabel(entry), alignLeft);
        setCell(row, 1, entry.entryTitle, alignLeft);
        setCell(row, 2, details, alignLeft);
    }
    setTotal(1, QStringLiteral("%1 entries").arg(entries.size()), alignLeft);
    setTotal(2, tr("Questions: %1").arg(questions), alignLeft);

    hideEntryColumn(*course);
    endFill(true, true);
}

QString TTestEntryGrid::entriesText(const THomeActivity &activity) const
{
    if (activity.entryNumMin == activity.entryNumMax)
        return tr("%1 entry %2").arg(activity.courseName).arg(activity.entryNumMin);
    return tr("%1 entries %2 to %3").arg(activity.courseName).arg(activity.entryNumMin).arg(activity.entryNumMax);
}

void TTestEntryGrid::fillActivities(const QList<THomeActivity> &activities)
{
    using TUserActivityTypeNS::TUserActivityType;

    const TWidgetRefreshGuard guard(this);
    setColumnCount(4);
    setHeader(0, tr("Date"), 160, alignLeft);
    setHeader(1, tr("Activity"), 60, alignLeft);
    setHeader(2, tr("Description"), 0, alignLeft);
    setHeader(3, tr("Time\n(h:mm:ss)"), 60, alignCentre);
    beginFill(true);
    summary->hide();

    body->setRowCount(int(activities.size()));
    const QString separator = QStringLiteral(".  ");
    for (int row = 0; row < activities.size(); ++row) {
        const THomeActivity &activity = activities.at(row);
        QString date;
        QString kind;
        QString description;
        switch (activity.activityType) {
        case TUserActivityType::Practise:
            date = activity.statsDate.toString(dateFormatWithDay());
            kind = tr("Practice");
            description = activity.topicName;
            break;
        case TUserActivityType::Test: {
            date = activity.statsDate.toString(dateTimeFormat());
            kind = tr("Test");
            if (!activity.attemptCompleted) {
                description = entriesText(activity) + separator + tr("Not completed");
            } else {
                const bool pending = activity.gradingStatusMax == TCourseEnumsNS::cgsPending
                                     || activity.gradingStatusMax == TCourseEnumsNS::cgsAppealed;
                description = activity.courseName + separator + (pending ? tr("(Grading pending)") : tr("(Completed)"));
            }
            break;
        }
        case TUserActivityType::Course:
            date = activity.statsDate.toString(dateTimeFormat());
            kind = tr("Course");
            description = entriesText(activity);
            if (activity.attemptCompleted)
                description += separator + tr("(Completed)");
            break;
        case TUserActivityType::None:
        case TUserActivityType::Login:
            continue;
        }
        setCell(row, 0, date, alignLeft);
        setCell(row, 1, kind, alignLeft);
        setCell(row, 2, description, alignLeft);
        body->setItem(row, 3, durationItem(activity.timeSpentSeconds, false));
    }

    endFill(true, true);
}

void TTestEntryGrid::fillEntryResults(bool showEntryNumbers)
{
    const TWidgetRefreshGuard guard(this);
    // The previous fill's rows go before its columns: taking the columns off a table that
    // still holds thousands of rows resizes its viewport over all of them.
    body->setRowCount(0);
    setupAttemptColumns();
    beginFill(true);
    gradingStatus = TCourseEnumsNS::cgsAuto;

    const QString dash = QStringLiteral("-");
    const QString shortDate = QLocale::system().dateFormat(QLocale::ShortFormat);
    const QString completedText = tr("Completed");
    const QString incompleteText = tr("Incomplete");
    // A report of a long test has thousands of rows: the columns are found once, and the
    // texts and cells that rows share are made once for each value.
    TSharedPerValue<int, QString> typeTexts;
    TSharedPerValue<int, QString> gradingTexts;
    TSharedPerValue<int, QString> durations;
    TSharedPerValue<QDate, QString> dates;
    TSharedCells fractions;
    TSharedCells percents;
    const TSqlColumns c(*query);
    const int testNumAt = c["TEST_NUM"];
    const int entryNumAt = c["ENTRY_NUM"];
    const int entryTypeAt = c["ENTRY_TYPE"];
    const int entryTitleAt = c["ENTRY_TITLE"];
    const int topicNameAt = c["TOPIC_NAME"];
    const int entryQuestionsAt = c["ENTRY_QUESTIONS"];
    const int marksAt = c["MARKS"];
    const int complexMarksAt = c["COMPLEX_MARKS"];
    const int correctMarksAt = c["CORRECT_MARKS"];
    const int spentAt = c["ENTRY_TIME_SPENT_SECONDS"];
    const int limitAt = c["ENTRY_TIME_LIMIT_SECONDS"];
    const int completedAt = c["ENTRY_COMPLETED"];
    const int statsDateAt = c["STATS_DATE"];
    const int gradingAt = c["GRADING_STATUS_MAX"];
    int seconds = 0;
    int questions = 0;
    int marksEarned = 0;
    int marksAvailable = 0;
    int correctMarks = 0;
    // The rows are added in growing blocks rather than one at a time, each addition being a
    // model change of its own; the rows left over are taken off when the query ends.
    int rows = 0;
    while (query->next()) {
        const int row = rows++;
        if (row == body->rowCount())
            body->setRowCount(qMax(64, 2 * row));
        const int type = query->valueIntAt(entryTypeAt);
        const bool display = isDisplay(type);
        const int grading = query->valueIntAt(gradingAt);
        const int entryQuestions = display ? 0 : query->valueIntAt(entryQuestionsAt);
        const int marks = display ? 0 : query->valueIntAt(marksAt);
        const int complexMarks = display ? 0 : query->valueIntAt(complexMarksAt);
        const int spent = query->valueIntAt(spentAt);
        const int limit = query->valueIntAt(limitAt);
        seconds += spent;
        if (!display) {
            gradingStatus = qMax(gradingStatus, grading);
            questions += entryQuestions;
            marksAvailable += marks;
            marksEarned += complexMarks;
            correctMarks += query->valueIntAt(correctMarksAt);
        }

        TTranslatedField<73> topic;
        topic.setSource(query->valueStringAt(topicNameAt), translatedCourseNums.contains(query->valueIntAt(testNumAt)));
        QString description = query->valueStringAt(entryTitleAt);
        if (description.isEmpty() && !display && entryTypeOf(type) != TCourseEntryType::cetDrillLibrary)
            description = topic.trimmed();
        const auto status = static_cast<TCourseEnumsNS::TCourseGradingStatus>(grading);

        const auto duration = [&durations](int seconds) {
            return durations.value(seconds, [seconds] { return formatDuration(seconds, false); });
        };
        const QString &typeText = typeTexts.value(type, [type] {
            QString text = TCourseEntry::entryTypeText(entryTypeOf(type));
            return text.prepend(QLatin1String(" - "));
        });
        setCell(row, 0, QString::number(query->valueIntAt(entryNumAt)) + typeText, alignLeft);
        setCell(row, 1, description, alignLeft);
        const bool completed = query->valueBoolAt(completedAt);
        setCell(row, 2, display ? dash : completed ? completedText : incompleteText, alignCentre);
        setCell(row, 3,
                display ? dash
                        : gradingTexts.value(grading, [status] { return dashIfEmpty(gradingStatusText(status, true)); }),
                alignCentre);
        setCell(row, 4, dashIfEmpty(duration(spent)), alignCentre);
        setCell(row, 5, limit >= 1 ? duration(limit) : dash, alignCentre);
        const QDate date = query->valueDateTimeUtcAt(statsDateAt).date();
        setCell(row, 6, dates.value(date, [&date, &shortDate] { return dashIfEmpty(date.toString(shortDate)); }),
                alignCentre);
        setCell(row, 7, display ? dash : QString::number(entryQuestions), alignCentre);
        const bool blank = display || status == TCourseEnumsNS::cgsPending;
        const TScoreKey key{complexMarks, marks, blank};
        const auto shared = [](QTableWidgetItem *item) { return std::shared_ptr<const QTableWidgetItem>(item); };
        body->setItem(row, 8, fractions.value(key, [&] { return shared(fractionItem(complexMarks, marks, blank)); })
                                  ->clone());
        body->setItem(row, 9, percents.value(key, [&] { return shared(percentItem(complexMarks, marks, blank)); })
                                  ->clone());
    }
    body->setRowCount(rows);
    if (query->hasError())
        qCDebug(lcTestEntryGrid) << "execQuery error" << query->lastError().text();

    setMarksTotals(seconds, questions, marksEarned, marksAvailable, correctMarks,
                   gradingStatus == TCourseEnumsNS::cgsPending);

    hideEntryColumn(showEntryNumbers);
    endFill(true, false);
}

TTestEntryGrid::PracticeColumns TTestEntryGrid::setupPracticeColumns(int first,
                                                                     const QList<QPair<QString, int>> &leading)
{
    PracticeColumns columns;
    int count = first;
    switch (TDrillSettings::current().scoreDisplay) {
    case TScoreDisplayNS::sdQuestion:
        columns.questions = first;
        count += 2;
        break;
    case TScoreDisplayNS::sdQuestionDetailedFull:
        columns.questions = first;
        columns.score = first + 2;
        count += 4;
        break;
    case TScoreDisplayNS::sdQuestionQtyDetailedFull:
        columns.questions = first;
        columns.questionsPlain = true;
        columns.score = first + 1;
        count += 3;
        break;
    default:
        break;
    }
    setColumnCount(count);
    for (int column = 0; column < leading.size(); ++column) {
        const bool time = column == leading.size() - 1;
        setHeader(column, leading.at(column).first, leading.at(column).second, time ? alignCentre : alignLeft);
    }
    setQuestionsHeaders(columns.questions, false, columns.questionsPlain, !columns.questionsPlain);
    setScoreHeaders(columns.score, false, columns.questionsPlain);
    return columns;
}

void TTestEntryGrid::PracticeTally::add(const PracticeTally &row)
{
    seconds += row.seconds;
    correct += row.correct;
    attempted += row.attempted;
    complexCorrect += row.complexCorrect;
    complexTotal += row.complexTotal;
}

TTestEntryGrid::PracticeTally TTestEntryGrid::practiceRow() const
{
    PracticeTally row;
    row.seconds = query->valueInt(QStringLiteral("TIME_SPENT_SECONDS"));
    row.correct = query->valueInt(QStringLiteral("PRAC_CORRECT"));
    row.attempted = query->valueInt(QStringLiteral("PRAC_ATTEMPTED"));
    row.complexCorrect = query->valueInt(QStringLiteral("COMPLEX_CORRECT"));
    row.complexTotal = query->valueInt(QStringLiteral("COMPLEX_TOTAL"));
    return row;
}

void TTestEntryGrid::setPracticeScores(int row, const PracticeColumns &columns, const PracticeTally &scores,
                                       bool total, bool blank)
{
    const auto place = [this, row, total](int column, QTableWidgetItem *item) {
        if (total)
            setTotal(column, item);
        else
            body->setItem(row, column, item);
    };
    if (columns.questions >= 0) {
        if (columns.questionsPlain) {
            auto *item = new QTableWidgetItem(QString::number(scores.attempted));
            item->setTextAlignment(alignCentre);
            place(columns.questions, item);
        } else {
            place(columns.questions, fractionItem(scores.correct, scores.attempted, blank));
            place(columns.questions + 1, percentItem(scores.correct, scores.attempted, blank));
        }
    }
    if (columns.score >= 0) {
        place(columns.score, fractionItem(scores.complexCorrect, scores.complexTotal, blank));
        place(columns.score + 1, percentItem(scores.complexCorrect, scores.complexTotal, blank));
    }
}

void TTestEntryGrid::fillSyllabusLevels()
{
    const TWidgetRefreshGuard guard(this);
    const PracticeColumns columns =
        setupPracticeColumns(3, {{tr("Syllabus"), 0}, {tr("Level"), 0}, {tr("Time\n(h:mm:ss)"), 66}});
    beginFill(false);

    PracticeTally total;
    while (query->next()) {
        const int row = body->rowCount();
        body->setRowCount(row + 1);
        const bool translate = translatedSyllabusNums.contains(query->valueInt(QStringLiteral("SYLLABUS_NUM")));
        TTranslatedField<69> syllabus;
        syllabus.setSource(query->valueString(QStringLiteral("SYLLABUS_NAME")), translate);
        TTranslatedField<61> level;
        level.setSource(query->valueString(QStringLiteral("LEVEL_NAME")), translate);
        const PracticeTally scores = practiceRow();
        total.add(scores);

        body->setItem(row, 0, nameItem(syllabus.text()));
        body->setItem(row, 1, nameItem(level.text()));
        body->setItem(row, 2, durationItem(scores.seconds, false));
        setPracticeScores(row, columns, scores, false);
    }
    if (query->hasError())
        qCDebug(lcTestEntryGrid) << "execQuery next error" << query->lastError().text();

    setTotal(2, durationItem(total.seconds, false));
    setPracticeScores(0, columns, total, true);
    endFill(false, false);
}

void TTestEntryGrid::fillTopics()
{
    const TWidgetRefreshGuard guard(this);
    const int selectedTopic = selectedValue(0);
    const PracticeColumns columns = setupPracticeColumns(2, {{tr("Topic"), 0}, {tr("Time\n(h:mm:ss)"), 60}});
    beginFill(false);

    PracticeTally total;
    int currentRow = 0;
    while (query->next()) {
        const int row = body->rowCount();
        body->setRowCount(row + 1);
        const int topicNum = query->valueInt(QStringLiteral("TOPIC_NUM"));
        TTranslatedField<73> topic;
        topic.setSource(query->valueString(QStringLiteral("TOPIC_NAME")), true);
        const PracticeTally scores = practiceRow();
        total.add(scores);
        if (selectedTopic != 0 && topicNum == selectedTopic)
            currentRow = row;

        QTableWidgetItem *name = nameItem(topic.text());
        name->setData(Qt::UserRole, topicNum);
        body->setItem(row, 0, name);
        body->setItem(row, 1, durationItem(scores.seconds, false));
        setPracticeScores(row, columns, scores, false);
    }
    if (query->hasError())
        qCDebug(lcTestEntryGrid) << "execQuery error" << query->lastError().text();

    setTotal(1, durationItem(total.seconds, false));
    setPracticeScores(0, columns, total, true);
    if (body->rowCount() > 0)
        body->setCurrentCell(currentRow, 0);
    setFilling(false);
    Q_EMIT itemSelectionChanged();
}
