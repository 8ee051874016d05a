#include "application/course_runner/course_runner_state.h"
#include "application/session/home_activity.h"
#include "content/content_settings.h"
#include "content/course/course_enums.h"
#include "content/course/course_grading.h"
#include "content/course/date_time_format.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course.h"
#include "content/course/score_display.h"
#include "content/topics/registered_topic.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "forms/results/course/test_entry_grid.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/translated/translated_field_context.h"
#include "widget/value/table_widget.h"

#include "../../../../application/course_runner/support/plain_runner_state.h"
#include "packaged_test_database.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidgetItem>

namespace {

using Type = TCourseTypeEnumNS::TCourseEntryType;
using TCourseEnumsNS::cgsAppealed;
using TCourseEnumsNS::cgsAuto;
using TCourseEnumsNS::cgsGraded;
using TCourseEnumsNS::cgsPending;

TCourse::UserEntryInfo entryInfo(int num, Type type, int questions, int marksPerQuestion, int limit = 0)
{
    TCourse::UserEntryInfo entry;
    entry.entryNum = num;
    entry.entryType = int(type);
    entry.entryTitle = QStringLiteral("Entry title %1").arg(num);
    entry.entryTitleIsAuto = false;
    entry.entryTypeDesc = QStringLiteral("Kind %1").arg(int(type));
    entry.questions = questions;
    entry.marksPerQuestion = marksPerQuestion;
    entry.totalMarks = questions * marksPerQuestion;
    entry.entryTimeLimitSeconds = limit;
    return entry;
}

TCourse::UserEntryResult entryResult(Type type, int complexMarks, int correctMarks, int grading, int seconds,
                                     bool completed = true)
{
    TCourse::UserEntryResult result;
    result.entryType = int(type);
    result.complexMarks = complexMarks;
    result.correctMarks = correctMarks;
    result.gradingStatusMax = grading;
    result.timeSpentSeconds = seconds;
    result.entryCompleted = completed;
    result.statsDateText = QStringLiteral("02/03/2026");
    return result;
}

TCoursePtr courseWith(const QList<TCourse::UserEntryInfo> &entries, const QList<TCourse::UserEntryResult> &results)
{
    auto course = TCoursePtr::create();
    course->userEntryInfos = entries;
    TCourse::UserAttempt attempt;
    attempt.attemptNum = 1;
    attempt.entryResults = results;
    course->userAttempts = {attempt};
    return course;
}

QString cell(const TTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

QStringList rowTexts(const TTableWidget *table, int row, int first, int last)
{
    QStringList texts;
    for (int column = first; column <= last; ++column)
        texts << cell(table, row, column);
    return texts;
}

// A total is the summary's heading item of its column.
QString total(const TTableWidget *summary, int column)
{
    const QTableWidgetItem *item = summary->horizontalHeaderItem(column);
    return item ? item->text() : QStringLiteral("<none>");
}

QStringList totalTexts(const TTableWidget *summary, int first, int last)
{
    QStringList texts;
    for (int column = first; column <= last; ++column)
        texts << total(summary, column);
    return texts;
}

QStringList headings(const TTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *item = table->horizontalHeaderItem(column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

// The grid over rows of the test-entry report's shape, selected from literals.
class TReportRowsGrid : public TTestEntryGrid
{
public:
    bool runRows(const QSqlDatabase &database, const QStringList &rows, TTaskResult &result)
    {
        query = std::make_unique<TSqlQuery>(database);
        return query->exec(result, rows.join(QStringLiteral(" UNION ALL ")));
    }
};

// TEST_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TOPIC_NAME, ENTRY_QUESTIONS, MARKS, COMPLEX_MARKS,
// CORRECT_MARKS, ENTRY_TIME_SPENT_SECONDS, ENTRY_TIME_LIMIT_SECONDS, ENTRY_COMPLETED, GRADING_STATUS_MAX
QString reportRow(int entryNum, Type type, const QString &title, int questions, int marks, int complexMarks,
                  int correctMarks, int spent, int limit, bool completed, int grading)
{
    return QStringLiteral("SELECT 1100311 AS TEST_NUM, %1 AS ENTRY_NUM, %2 AS ENTRY_TYPE, "
                          "CAST('%3' AS VARCHAR(40)) AS ENTRY_TITLE, CAST(' Keys ' AS VARCHAR(40)) AS TOPIC_NAME, "
                          "%4 AS ENTRY_QUESTIONS, %5 AS MARKS, %6 AS COMPLEX_MARKS, %7 AS CORRECT_MARKS, "
                          "%8 AS ENTRY_TIME_SPENT_SECONDS, %9 AS ENTRY_TIME_LIMIT_SECONDS, %10 AS ENTRY_COMPLETED, "
                          "CAST('2026-03-02 10:15' AS TIMESTAMP) AS STATS_DATE, %11 AS GRADING_STATUS_MAX, "
                          "2 AS ATTEMPT_RESULT FROM RDB$DATABASE")
        .arg(entryNum)
        .arg(int(type))
        .arg(title)
        .arg(questions)
        .arg(marks)
        .arg(complexMarks)
        .arg(correctMarks)
        .arg(spent)
        .arg(limit)
        .arg(completed ? 1 : 0)
        .arg(grading);
}

int schoolScoreDisplay = TScoreDisplayNS::scoreDisplayDefault;

TDrillSettings schoolSettings()
{
    TDrillSettings settings;
    settings.scoreDisplay = schoolScoreDisplay;
    return settings;
}

// SYLLABUS_NUM, SYLLABUS_NAME, LEVEL_NAME, TOPIC_NUM, TOPIC_NAME and the practice sums.
QString practiceRow(int num, const QString &name, int correct, int attempted, int complexCorrect, int complexTotal,
                    int seconds)
{
    return QStringLiteral("SELECT %1 AS SYLLABUS_NUM, CAST('%2' AS VARCHAR(60)) AS SYLLABUS_NAME, "
                          "CAST('Level of %2' AS VARCHAR(80)) AS LEVEL_NAME, %1 AS TOPIC_NUM, "
                          "CAST('%2' AS VARCHAR(60)) AS TOPIC_NAME, %3 AS PRAC_CORRECT, %4 AS PRAC_ATTEMPTED, "
                          "%5 AS COMPLEX_CORRECT, %6 AS COMPLEX_TOTAL, %7 AS TIME_SPENT_SECONDS FROM RDB$DATABASE")
        .arg(num)
        .arg(name)
        .arg(correct)
        .arg(attempted)
        .arg(complexCorrect)
        .arg(complexTotal)
        .arg(seconds);
}

// One question's grade in one grading of the run's only entry attempt.
struct TQuestionGrading
{
    int question = 1;
    int gradingNum = 0;
    int correct = 0;
    int incorrect = 0;
    bool answered = true;
    int marks = 0;
};

constexpr int TopicNum = 501;

// A run-time entry as a finished run leaves it: questions in the given states, 65 s used.
TCourseRunnerEntryPtr runEntry(int num, Type type, int questions, int marksPerQuestion, int limit,
                               const QList<int> &states, const QString &title = QString(), int topicNum = TopicNum)
{
    auto entry = TCourseEntryPtr::create();
    entry->ENTRY_NUM = num;
    entry->setEntryType(type);
    entry->ENTRY_TITLE.setText(title);
    entry->TIME_LIMIT_SECS = limit;
    if (const TCourseEntryDrillPtr drill = entry->drill()) {
        drill->QUESTIONS = questions;
        drill->MARKS_PER_QUESTION = marksPerQuestion;
        drill->TOPIC_NUM = topicNum;
    }
    auto run = TCourseRunnerEntryPtr::create(entry);
    run->usedMs = 64200;
    run->resultTime = QDateTime(QDate(2026, 3, 2), QTime(10, 15));
    run->questions.clear();
    for (const int state : states) {
        auto question = TCourseRunnerQuestionPtr::create();
        question->drillQuestionNum = int(run->questions.size()) + 1;
        question->state = TDrill::ContentInfo::QuestionState(state);
        run->questions << question;
    }
    return run;
}

void addGrades(TCourseGrading::Grades &grades, int entryNum, const QList<TQuestionGrading> &gradings)
{
    grades.lastEntryAttempts[entryNum] = 1;
    for (const TQuestionGrading &grading : gradings) {
        TCourseQuestionGrade &grade = grades.grades[entryNum][1][grading.question][grading.gradingNum];
        grade.answered = grading.answered;
        grade.complex_correct = grading.correct;
        grade.complex_incorrect = grading.incorrect;
        grade.complex_marks = grading.marks;
        grade.grading_num = grading.gradingNum;
    }
}

// Stands for a runnable topic; it makes nothing.
class TNamedTopic : public TRegisteredTopic
{
public:
    TNamedTopic(int topicNum, const QString &name)
        : TRegisteredTopic(topicNum, nullptr)
    {
        this->name.setText(name);
    }
    TDrill *createDrill(QObject *) override { return nullptr; }
    TDrillForm *createDrillForm(TDrill *, QWidget *) override { return nullptr; }
    TTopicLevel *createLevel() override { return nullptr; }
    TLevelEditor *createLevelEditor(QWidget *) override { return nullptr; }
};

QSharedPointer<TTopicManager> topicRegistry()
{
    auto topics = QSharedPointer<TTopicManager>::create();
    topics->registeredTopics().append(QSharedPointer<TNamedTopic>::create(TopicNum, QStringLiteral(" Keys ")));
    return topics;
}

// Translations of the given (context, source) pairs while the object lives.
class TInstalledCatalogue : public QTranslator
{
public:
    explicit TInstalledCatalogue(const QHash<QPair<QByteArray, QByteArray>, QString> &entries)
        : mEntries(entries)
    {
        QCoreApplication::installTranslator(this);
    }
    ~TInstalledCatalogue() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return mEntries.isEmpty(); }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return mEntries.value({QByteArray(context), QByteArray(sourceText)});
    }

private:
    QHash<QPair<QByteArray, QByteArray>, QString> mEntries;
};

const QPair<QByteArray, QByteArray> storedKeysName{translatedFieldContext(73), " Keys "};

} // namespace

Q_DECLARE_METATYPE(TQuestionGrading)

class tst_TTestEntryGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attemptStatusRow_data();
    void attemptStatusRow();
    void gradedAttemptRow_data();
    void gradedAttemptRow();
    void gradedAttemptTotals_data();
    void gradedAttemptTotals();
    void gradedAttemptDescription_data();
    void gradedAttemptDescription();
    void courseEntries_data();
    void courseEntries();
    void entryResultsTopicTranslation_data();
    void entryResultsTopicTranslation();
    void attemptStatusTotals_data();
    void attemptStatusTotals();
    void attemptStatusDescription_data();
    void attemptStatusDescription();
    void testEntriesLayout_data();
    void testEntriesLayout();
    void entryQuestions_data();
    void entryQuestions();
    void entryResults_data();
    void entryResults();
    void totalsLineShown_data();
    void totalsLineShown();
    void practiceLayouts_data();
    void practiceLayouts();
    void practiceNamesTranslated_data();
    void practiceNamesTranslated();
    void practiceNameToolTip_data();
    void practiceNameToolTip();
    void topicsKeepSelection_data();
    void topicsKeepSelection();
    void activities_data();
    void activities();
    void entryColumnFollowsCourse_data();
    void entryColumnFollowsCourse();
};

void tst_TTestEntryGrid::attemptStatusRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("grading");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("earned");
    QTest::addColumn<QStringList>("cells"); // columns 2 to 9

    QTest::newRow("graded drill, all marks") << int(Type::cetDrillLevel) << int(cgsGraded) << true << 0 << 20
        << QStringList{"Completed", "GRADED", "1:05", "-", "02/03/2026", "10", "20 / 20", "100.00"};
    QTest::newRow("drill with a limit of 90 s") << int(Type::cetDrillLevel) << int(cgsAuto) << false << 90 << 5
        << QStringList{"Incomplete", "AUTO", "1:05", "1:30", "02/03/2026", "10", "5 / 20", "25.00"};
    QTest::newRow("pending drill hides its marks") << int(Type::cetDrillLevel) << int(cgsPending) << true << 60 << 7
        << QStringList{"Completed", "PENDING", "1:05", "1:00", "02/03/2026", "10", "-", "-"};
    QTest::newRow("appealed library") << int(Type::cetDrillLibrary) << int(cgsAppealed) << true << 30 << 4
        << QStringList{"Completed", "APPEALED", "1:05", "0:30", "02/03/2026", "10", "4 / 20", "20.00"};
    QTest::newRow("test entry") << int(Type::cetTest) << int(cgsAuto) << true << 3600 << 10
        << QStringList{"Completed", "AUTO", "1:05", "1:00:00", "02/03/2026", "10", "10 / 20", "50.00"};
    QTest::newRow("lesson cannot have a limit") << int(Type::cetLesson) << int(cgsAuto) << true << 90 << 0
        << QStringList{"Completed", "AUTO", "1:05", "-", "02/03/2026", "10", "0 / 20", "0.00"};
    QTest::newRow("display shows dashes") << int(Type::cetDisplay) << int(cgsGraded) << true << 90 << 20
        << QStringList{"-", "-", "1:05", "-", "02/03/2026", "-", "-", "-"};
}

void tst_TTestEntryGrid::attemptStatusRow()
{
    QFETCH(int, type);
    QFETCH(int, grading);
    QFETCH(bool, completed);
    QFETCH(int, limit);
    QFETCH(int, earned);
    QFETCH(QStringList, cells);

    const auto entryType = Type(type);
    const TCoursePtr course = courseWith({entryInfo(1, entryType, 10, 2, limit)},
                                         {entryResult(entryType, earned, earned, grading, 65, completed)});
    TTestEntryGrid grid;
    grid.fillAttemptStatus(course, 1);

    QCOMPARE(grid.bodyTable()->rowCount(), 1);
    QCOMPARE(rowTexts(grid.bodyTable(), 0, 2, 9), cells);
    for (int column = 2; column <= 7; ++column)
        QCOMPARE(Qt::Alignment(grid.bodyTable()->item(0, column)->textAlignment()), Qt::Alignment(Qt::AlignCenter));
}

void tst_TTestEntryGrid::attemptStatusTotals_data()
{
    QTest::addColumn<QList<TCourse::UserEntryInfo>>("entries");
    QTest::addColumn<QList<TCourse::UserEntryResult>>("results");
    QTest::addColumn<int>("gradingStatus");
    QTest::addColumn<QStringList>("totals"); // columns 4, 7, 8, 9
    QTest::addColumn<QString>("questionsPercent");

    const QList<TCourse::UserEntryInfo> mixed{entryInfo(1, Type::cetDrillLevel, 10, 2),
                                              entryInfo(2, Type::cetDisplay, 4, 5),
                                              entryInfo(3, Type::cetDrillLibrary, 5, 1)};
    QTest::newRow("display adds time only")
        << mixed
        << QList<TCourse::UserEntryResult>{entryResult(Type::cetDrillLevel, 15, 10, cgsGraded, 60),
                                           entryResult(Type::cetDisplay, 99, 99, cgsPending, 30),
                                           entryResult(Type::cetDrillLibrary, 5, 5, cgsAuto, 10)}
        << int(cgsGraded) << QStringList{"1:40", "15", "20 / 25", "80.00"} << QStringLiteral("60.00");
    QTest::newRow("pending drill blanks the totals")
        << mixed
        << QList<TCourse::UserEntryResult>{entryResult(Type::cetDrillLevel, 15, 10, cgsPending, 60),
                                           entryResult(Type::cetDisplay, 0, 0, cgsAuto, 0),
                                           entryResult(Type::cetDrillLibrary, 5, 5, cgsGraded, 10)}
        << int(cgsGraded) << QStringList{"1:10", "15", "-", "-"} << QStringLiteral("-");
    QTest::newRow("unfinished pending drill leaves the totals")
        << mixed
        << QList<TCourse::UserEntryResult>{entryResult(Type::cetDrillLevel, 15, 10, cgsPending, 60, false),
                                           entryResult(Type::cetDisplay, 0, 0, cgsAuto, 0),
                                           entryResult(Type::cetDrillLibrary, 5, 5, cgsAuto, 10)}
        << int(cgsPending) << QStringList{"1:10", "15", "20 / 25", "80.00"} << QStringLiteral("60.00");
    QTest::newRow("missing results count as zero")
        << mixed << QList<TCourse::UserEntryResult>{entryResult(Type::cetDrillLevel, 8, 4, cgsAuto, 20)}
        << int(cgsAuto) << QStringList{"0:20", "15", "8 / 25", "32.00"} << QStringLiteral("16.00");
}

void tst_TTestEntryGrid::attemptStatusTotals()
{
    QFETCH(QList<TCourse::UserEntryInfo>, entries);
    QFETCH(QList<TCourse::UserEntryResult>, results);
    QFETCH(int, gradingStatus);
    QFETCH(QStringList, totals);
    QFETCH(QString, questionsPercent);

    TTestEntryGrid grid;
    grid.fillAttemptStatus(courseWith(entries, results), 1);

    QCOMPARE(grid.bodyTable()->rowCount(), entries.size());
    const TTableWidget *summary = grid.summaryTable();
    QCOMPARE((QStringList{total(summary, 4), total(summary, 7), total(summary, 8), total(summary, 9)}),
             totals);
    QCOMPARE(grid.gradingStatus, gradingStatus);
    QCOMPARE(grid.detailedPercentText, totals.last());
    QCOMPARE(grid.questionsPercentText, questionsPercent);
    QCOMPARE(cell(grid.bodyTable(), entries.size() - 1, 8), results.size() < entries.size() ? "0 / 5" : "5 / 5");
}

void tst_TTestEntryGrid::attemptStatusDescription_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("titleIsAuto");
    QTest::addColumn<QString>("description");

    QTest::newRow("automatic drill title shows the topic") << int(Type::cetDrillLevel) << true << "Intervals";
    QTest::newRow("own drill title") << int(Type::cetDrillLevel) << false << "Entry title 1";
    QTest::newRow("automatic library title stays") << int(Type::cetDrillLibrary) << true << "Entry title 1";
    QTest::newRow("automatic display title stays") << int(Type::cetDisplay) << true << "Entry title 1";
    QTest::newRow("automatic test title shows the topic") << int(Type::cetTest) << true << "Intervals";
}

void tst_TTestEntryGrid::attemptStatusDescription()
{
    QFETCH(int, type);
    QFETCH(bool, titleIsAuto);
    QFETCH(QString, description);

    TCourse::UserEntryInfo entry = entryInfo(1, Type(type), 3, 1);
    entry.entryTitleIsAuto = titleIsAuto;
    entry.topicName = QStringLiteral("  Intervals ");
    TTestEntryGrid grid;
    grid.fillAttemptStatus(courseWith({entry}, {}), 1);
    QCOMPARE(cell(grid.bodyTable(), 0, 1), description);
    QCOMPARE(cell(grid.bodyTable(), 0, 0), QStringLiteral("1 - Kind %1").arg(type));

    grid.fillEntryQuestions(courseWith({entry}, {}));
    QCOMPARE(cell(grid.bodyTable(), 0, 1), description);
}

void tst_TTestEntryGrid::testEntriesLayout_data()
{
    QTest::addColumn<int>("scoreDisplay");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("drillCells");   // from column 2
    QTest::addColumn<QStringList>("lessonCells");  // from column 2
    QTest::addColumn<QStringList>("totals");       // from column 1

    QTest::newRow("question score") << int(TScoreDisplayNS::sdQuestion)
        << QStringList{"Entry", "Description", "Details", "Questions\nScore", "%"}
        << QStringList{"Questions: 8", "6 / 8", "75.00"} << QStringList{"", "-", "-"}
        << QStringList{"2 entries", "Questions: 8", "7 / 10", "70.00"};
    QTest::newRow("question and detailed score") << int(TScoreDisplayNS::sdQuestionDetailedFull)
        << QStringList{"Entry", "Description", "Details", "Questions\nScore", "%", "Detailed\nScore", "%"}
        << QStringList{"Questions: 8", "6 / 8", "75.00", "9 / 12", "75.00"}
        << QStringList{"", "-", "-", "-", "-"}
        << QStringList{"2 entries", "Questions: 8", "7 / 10", "70.00", "10 / 16", "62.50"};
    QTest::newRow("detailed score only") << int(TScoreDisplayNS::sdQuestionQtyDetailedFull)
        << QStringList{"Entry", "Description", "Details", "Score", "%"}
        << QStringList{"Questions: 8", "9 / 12", "75.00"} << QStringList{"", "-", "-"}
        << QStringList{"2 entries", "Questions: 8", "10 / 16", "62.50"};
    QTest::newRow("no scores") << int(TScoreDisplayNS::sdNone)
        << QStringList{"Entry", "Description", "Details"} << QStringList{"Questions: 8"} << QStringList{""}
        << QStringList{"2 entries", "Questions: 8"};
}

void tst_TTestEntryGrid::testEntriesLayout()
{
    QFETCH(int, scoreDisplay);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, drillCells);
    QFETCH(QStringList, lessonCells);
    QFETCH(QStringList, totals);

    TCourse::UserEntryResult drill;
    drill.attempted = 8;
    drill.correct = 6;
    drill.complexCorrect = 9;
    drill.complexTotal = 12;
    TCourse::UserEntryResult lesson;
    lesson.attempted = 2;
    lesson.correct = 1;
    lesson.complexCorrect = 1;
    lesson.complexTotal = 4;
    const TCoursePtr course = courseWith({entryInfo(1, Type::cetDrillLevel, 8, 1), entryInfo(2, Type::cetLesson, 0, 0)},
                                         {drill, lesson});
    course->SCORE_DISPLAY = TScoreDisplayNS::TScoreDisplay(scoreDisplay);

    TTestEntryGrid grid;
    grid.fillTestEntries(course, 1);

    const TTableWidget *body = grid.bodyTable();
    QCOMPARE(::headings(body), headings);
    const int last = int(headings.size()) - 1;
    QCOMPARE(rowTexts(body, 0, 2, last), drillCells);
    QCOMPARE(rowTexts(body, 1, 2, last), lessonCells);
    QCOMPARE(cell(body, 0, 1), QStringLiteral("Entry title 1"));
    QCOMPARE(totalTexts(grid.summaryTable(), 1, last), totals);
    QCOMPARE(grid.questionsPercentText, QStringLiteral("70.00"));
    QCOMPARE(grid.detailedPercentText, QStringLiteral("62.50"));
}

void tst_TTestEntryGrid::entryQuestions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("plays");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("cells"); // columns 2 to 5
    QTest::addColumn<QStringList>("totals"); // columns 2 and 3

    QTest::newRow("limit of 61 s is 2 minutes") << int(Type::cetDrillLevel) << 10 << 3 << 61
        << QStringList{"10", "20", "3", "2"} << QStringList{"10", "20"};
    QTest::newRow("limit of 60 s is 1 minute") << int(Type::cetDrillLibrary) << 4 << 0 << 60
        << QStringList{"4", "8", "-", "1"} << QStringList{"4", "8"};
    QTest::newRow("no limit") << int(Type::cetTest) << 6 << 2 << 0
        << QStringList{"6", "12", "2", "-"} << QStringList{"6", "12"};
    QTest::newRow("lesson has no time") << int(Type::cetLesson) << 0 << 0 << 120
        << QStringList{"0", "-", "-", "-"} << QStringList{"0", "0"};
    QTest::newRow("display counts nothing") << int(Type::cetDisplay) << 5 << 1 << 0
        << QStringList{"-", "10", "1", "-"} << QStringList{"0", "0"};
}

void tst_TTestEntryGrid::entryQuestions()
{
    QFETCH(int, type);
    QFETCH(int, questions);
    QFETCH(int, plays);
    QFETCH(int, limit);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, totals);

    TCourse::UserEntryInfo entry = entryInfo(1, Type(type), questions, 2, limit);
    entry.plays = plays;
    TTestEntryGrid grid;
    grid.fillEntryQuestions(courseWith({entry}, {}));

    QCOMPARE(grid.bodyTable()->columnCount(), 6);
    QCOMPARE(rowTexts(grid.bodyTable(), 0, 2, 5), cells);
    QCOMPARE(totalTexts(grid.summaryTable(), 2, 3), totals);
}

void tst_TTestEntryGrid::entryColumnFollowsCourse_data()
{
    QTest::addColumn<bool>("showEntryNumber");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void tst_TTestEntryGrid::entryColumnFollowsCourse()
{
    QFETCH(bool, showEntryNumber);

    const TCoursePtr course = courseWith({entryInfo(1, Type::cetDrillLevel, 2, 1)}, {});
    course->SHOW_ENTRY_NUMBER = showEntryNumber;
    TTestEntryGrid grid;
    grid.fillAttemptStatus(course, 1);
    QCOMPARE(grid.bodyTable()->isColumnHidden(0), !showEntryNumber);
    grid.fillTestEntries(course, 1);
    QCOMPARE(grid.bodyTable()->isColumnHidden(0), !showEntryNumber);
    grid.fillEntryQuestions(course);
    QCOMPARE(grid.bodyTable()->isColumnHidden(0), !showEntryNumber);
    QCOMPARE(grid.bodyTable()->currentRow(), 0);
    grid.fillCourseEntries(course, {});
    QCOMPARE(grid.bodyTable()->isColumnHidden(0), !showEntryNumber);

    TPlainRunnerState run(nullptr, {}, false);
    run.course->SHOW_ENTRY_NUMBER = showEntryNumber;
    run.entries = {runEntry(1, Type::cetDrillLevel, 1, 1, 0, {})};
    grid.fillGradedAttempt({}, run, {}, false);
    QCOMPARE(grid.bodyTable()->isColumnHidden(0), !showEntryNumber);
    QCOMPARE(grid.summaryTable()->isColumnHidden(0), !showEntryNumber);
}

void tst_TTestEntryGrid::activities_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<int>("grading");
    QTest::addColumn<int>("firstEntry");
    QTest::addColumn<int>("lastEntry");
    QTest::addColumn<bool>("withTime"); // date and time, else date with day
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QString>("description");

    using Activity = TUserActivityTypeNS::TUserActivityType;
    QTest::newRow("practice") << int(Activity::Practise) << false << 0 << 0 << 0 << false << "Practice" << "Keys";
    QTest::newRow("unfinished test on one entry") << int(Activity::Test) << false << int(cgsAuto) << 3 << 3 << true
        << "Test" << "Quiz entry 3.  Not completed";
    QTest::newRow("unfinished test on several entries") << int(Activity::Test) << false << int(cgsPending) << 2 << 4
        << true << "Test" << "Quiz entries 2 to 4.  Not completed";
    QTest::newRow("appealed test") << int(Activity::Test) << true << int(cgsAppealed) << 1 << 5 << true << "Test"
        << "Quiz.  (Grading pending)";
    QTest::newRow("pending test") << int(Activity::Test) << true << int(cgsPending) << 1 << 5 << true << "Test"
        << "Quiz.  (Grading pending)";
    QTest::newRow("graded test") << int(Activity::Test) << true << int(cgsGraded) << 1 << 5 << true << "Test"
        << "Quiz.  (Completed)";
    QTest::newRow("course in progress") << int(Activity::Course) << false << int(cgsAuto) << 2 << 2 << true
        << "Course" << "Quiz entry 2";
    QTest::newRow("completed course") << int(Activity::Course) << true << int(cgsPending) << 1 << 6 << true
        << "Course" << "Quiz entries 1 to 6.  (Completed)";
}

void tst_TTestEntryGrid::activities()
{
    QFETCH(int, type);
    QFETCH(bool, completed);
    QFETCH(int, grading);
    QFETCH(int, firstEntry);
    QFETCH(int, lastEntry);
    QFETCH(bool, withTime);
    QFETCH(QString, activity);
    QFETCH(QString, description);

    THomeActivity record;
    record.statsDate = QDateTime(QDate(2026, 3, 2), QTime(14, 5));
    record.activityType = TUserActivityTypeNS::TUserActivityType(type);
    record.timeSpentSeconds = 3725;
    record.topicName = QStringLiteral("Keys");
    record.courseName = QStringLiteral("Quiz");
    record.entryNumMin = firstEntry;
    record.entryNumMax = lastEntry;
    record.attemptCompleted = completed;
    record.gradingStatusMax = grading;
    THomeActivity login;
    login.activityType = TUserActivityTypeNS::TUserActivityType::Login;
    login.timeSpentSeconds = 10;

    TTestEntryGrid grid;
    grid.fillActivities({record, login});

    const TTableWidget *body = grid.bodyTable();
    QCOMPARE(body->rowCount(), 2);
    const QString date = record.statsDate.toString(withTime ? dateTimeFormat() : dateFormatWithDay());
    QCOMPARE(rowTexts(body, 0, 0, 3), (QStringList{date, activity, description, "1:02:05"}));
    QCOMPARE(rowTexts(body, 1, 0, 3), (QStringList{"<none>", "<none>", "<none>", "<none>"}));
    QVERIFY(grid.summaryTable()->isHidden());

    grid.fillEntryQuestions(courseWith({entryInfo(1, Type::cetDrillLevel, 2, 1)}, {}));
    QVERIFY(!grid.summaryTable()->isHidden());
}

void tst_TTestEntryGrid::entryResults_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<QStringList>>("cells"); // per row, columns 0 to 9 less the date
    QTest::addColumn<QStringList>("totals");       // columns 4, 7, 8, 9
    QTest::addColumn<int>("gradingStatus");
    QTest::addColumn<QString>("questionsPercent");

    QTest::newRow("graded drill and a display")
        << QStringList{reportRow(1, Type::cetDrillLevel, "", 10, 20, 20, 20, 65, 90, true, cgsGraded),
                       reportRow(2, Type::cetDisplay, "Notes", 3, 9, 9, 9, 30, 0, true, cgsPending)}
        << QList<QStringList>{{"1 - Drill", "Keys", "Completed", "GRADED", "1:05", "1:30", "10", "20 / 20", "100.00"},
                              {"2 - Display", "Notes", "-", "-", "0:30", "-", "-", "-", "-"}}
        << QStringList{"1:35", "10", "20 / 20", "100.00"} << int(cgsGraded) << "100.00";
    QTest::newRow("pending entry blanks marks and totals")
        << QStringList{reportRow(1, Type::cetDrillLibrary, "", 4, 8, 6, 4, 10, 0, false, cgsPending),
                       reportRow(2, Type::cetTest, "Quiz", 6, 6, 3, 2, 20, 60, true, cgsAuto)}
        << QList<QStringList>{{"1 - Library", "", "Incomplete", "PENDING", "0:10", "-", "4", "-", "-"},
                              {"2 - Test", "Quiz", "Completed", "AUTO", "0:20", "1:00", "6", "3 / 6", "50.00"}}
        << QStringList{"0:30", "10", "-", "-"} << int(cgsPending) << "-";
    QTest::newRow("rows sharing their values")
        << QStringList{reportRow(1, Type::cetDrillLevel, "", 5, 10, 5, 4, 90, 60, true, cgsGraded),
                       reportRow(2, Type::cetDrillLevel, "", 5, 10, 5, 4, 60, 90, false, cgsPending),
                       reportRow(3, Type::cetDrillLibrary, "", 5, 10, 5, 4, 90, 60, true, cgsGraded)}
        << QList<QStringList>{{"1 - Drill", "Keys", "Completed", "GRADED", "1:30", "1:00", "5", "5 / 10", "50.00"},
                              {"2 - Drill", "Keys", "Incomplete", "PENDING", "1:00", "1:30", "5", "-", "-"},
                              {"3 - Library", "", "Completed", "GRADED", "1:30", "1:00", "5", "5 / 10", "50.00"}}
        << QStringList{"4:00", "15", "15 / 30", "50.00"} << int(cgsGraded) << "40.00";
    QTest::newRow("no rows") << QStringList{reportRow(1, Type::cetDrillLevel, "", 1, 1, 1, 1, 1, 1, true, 0)
                                            + QStringLiteral(" WHERE 1 = 0")}
        << QList<QStringList>{} << QStringList{"", "0", "0 / 0", "0.00"} << int(cgsAuto) << "0.00";
}

void tst_TTestEntryGrid::entryResults()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<QStringList>, cells);
    QFETCH(QStringList, totals);
    QFETCH(int, gradingStatus);
    QFETCH(QString, questionsPercent);

    TPackagedTestDatabase copies(QStringLiteral("entry-grid"));
    const QSqlDatabase database = copies.open();
    QVERIFY(database.isOpen());
    TReportRowsGrid grid;
    TTaskResult result;
    QVERIFY2(grid.runRows(database, rows, result), qPrintable(result.message()));
    grid.fillEntryResults(false);

    const TTableWidget *body = grid.bodyTable();
    QCOMPARE(body->rowCount(), cells.size());
    const QString when = QLocale::system().toString(QDate(2026, 3, 2), QLocale::ShortFormat);
    for (int row = 0; row < cells.size(); ++row) {
        QStringList texts = rowTexts(body, row, 0, 9);
        QCOMPARE(texts.takeAt(6), when);
        QCOMPARE(texts, cells.at(row));
    }
    const TTableWidget *summary = grid.summaryTable();
    QCOMPARE((QStringList{total(summary, 4), total(summary, 7), total(summary, 8), total(summary, 9)}),
             totals);
    QCOMPARE(grid.gradingStatus, gradingStatus);
    QCOMPARE(grid.detailedPercentText, totals.last());
    QCOMPARE(grid.questionsPercentText, questionsPercent);
    QVERIFY(body->isColumnHidden(0));
}

enum class TFill { AttemptStatus, GradedAttempt, TestEntries, EntryResults, SyllabusLevels, Topics, EntryQuestions,
                   CourseEntries, Activities };

void tst_TTestEntryGrid::totalsLineShown_data()
{
    QTest::addColumn<int>("fill");
    QTest::addColumn<bool>("showEntryNumbers");
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("totals"); // from column first on; an empty list: no totals line

    const QStringList marks{"1:05", "", "", "10", "15 / 20", "75.00"};
    QTest::newRow("attempt status") << int(TFill::AttemptStatus) << true << 4 << marks;
    QTest::newRow("graded attempt") << int(TFill::GradedAttempt) << true << 4
        << QStringList{"1:05", "", "", "10", "0 / 20", "0.00"};
    QTest::newRow("test entries") << int(TFill::TestEntries) << true << 1
        << QStringList{"1 entries", "Questions: 10", "3 / 4", "75.00"};
    QTest::newRow("entry results, entry numbers shown") << int(TFill::EntryResults) << true << 4 << marks;
    QTest::newRow("entry results, entry numbers hidden") << int(TFill::EntryResults) << false << 4 << marks;
    QTest::newRow("syllabus levels") << int(TFill::SyllabusLevels) << true << 2 << QStringList{"1:30", "4 / 6", "66.67"};
    QTest::newRow("topics") << int(TFill::Topics) << true << 1 << QStringList{"1:30", "4 / 6", "66.67"};
    QTest::newRow("entry questions") << int(TFill::EntryQuestions) << true << 2 << QStringList{"10", "20"};
    QTest::newRow("course entries") << int(TFill::CourseEntries) << true << 1
        << QStringList{"1 entries", "Questions: 10"};
    QTest::newRow("activities have no totals") << int(TFill::Activities) << true << 0 << QStringList{};
}

// The totals are the summary's heading row, which the summary shows in full under the body.
void tst_TTestEntryGrid::totalsLineShown()
{
    QFETCH(int, fill);
    QFETCH(bool, showEntryNumbers);
    QFETCH(int, first);
    QFETCH(QStringList, totals);

    TPackagedTestDatabase copies(QStringLiteral("entry-grid-totals"));
    const QSqlDatabase database = copies.open();
    QVERIFY(database.isOpen());
    schoolScoreDisplay = TScoreDisplayNS::sdQuestion;
    TDrillSettings::setReader(&schoolSettings);
    TReportRowsGrid grid;
    grid.resize(900, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    TCourse::UserEntryResult drill = entryResult(Type::cetDrillLevel, 15, 10, cgsAuto, 65);
    drill.attempted = 4;
    drill.correct = 3;
    const TCoursePtr course = courseWith({entryInfo(1, Type::cetDrillLevel, 10, 2, 90)}, {drill});
    course->SHOW_ENTRY_NUMBER = showEntryNumbers;
    course->SCORE_DISPLAY = TScoreDisplayNS::sdQuestion;
    const QStringList practiceRows{practiceRow(11, "Keys", 3, 4, 5, 8, 70), practiceRow(12, "Scales", 1, 2, 1, 2, 20)};
    TTaskResult result;
    switch (TFill(fill)) {
    case TFill::AttemptStatus:
        grid.fillAttemptStatus(course, 1);
        break;
    case TFill::GradedAttempt: {
        TPlainRunnerState run(nullptr, {}, false);
        run.course->SHOW_ENTRY_NUMBER = showEntryNumbers;
        run.entries = {runEntry(1, Type::cetDrillLevel, 10, 2, 90, {})};
        grid.fillGradedAttempt({}, run, {}, false);
        break;
    }
    case TFill::TestEntries:
        grid.fillTestEntries(course, 1);
        break;
    case TFill::EntryResults:
        QVERIFY2(grid.runRows(database,
                              {reportRow(1, Type::cetDrillLevel, "Scales", 10, 20, 15, 10, 65, 90, true, cgsAuto)},
                              result),
                 qPrintable(result.message()));
        grid.fillEntryResults(showEntryNumbers);
        break;
    case TFill::SyllabusLevels:
    case TFill::Topics:
        QVERIFY2(grid.runRows(database, practiceRows, result), qPrintable(result.message()));
        if (TFill(fill) == TFill::SyllabusLevels)
            grid.fillSyllabusLevels();
        else
            grid.fillTopics();
        break;
    case TFill::EntryQuestions:
        grid.fillEntryQuestions(course);
        break;
    case TFill::CourseEntries:
        grid.fillCourseEntries(course, {});
        break;
    case TFill::Activities: {
        THomeActivity activity;
        activity.statsDate = QDateTime(QDate(2026, 3, 2), QTime(14, 5));
        activity.activityType = TUserActivityTypeNS::TUserActivityType::Practise;
        activity.timeSpentSeconds = 65;
        grid.fillActivities({activity});
        break;
    }
    }
    QCoreApplication::processEvents();

    const TTableWidget *summary = grid.summaryTable();
    if (totals.isEmpty()) {
        QVERIFY(!summary->isVisible());
        return;
    }
    const QHeaderView *header = summary->horizontalHeader();
    QVERIFY(summary->isVisible());
    QCOMPARE(summary->rowCount(), 0);
    QVERIFY(header->isVisible());
    QVERIFY2(summary->contentsRect().contains(header->geometry()),
             qPrintable(QStringLiteral("heading row %1 to %2 in a summary of height %3")
                            .arg(header->geometry().top())
                            .arg(header->geometry().bottom())
                            .arg(summary->height())));
    QCOMPARE(totalTexts(summary, first, first + int(totals.size()) - 1), totals);
    QCOMPARE(header->isSectionHidden(0), !showEntryNumbers);
    if (showEntryNumbers)
        QCOMPARE(total(summary, 0), QStringLiteral("Total"));
    for (int column = first; column < first + int(totals.size()); ++column) {
        if (totals.at(column - first).isEmpty())
            continue;
        const int left = header->sectionViewportPosition(column);
        QVERIFY2(left >= 0 && left < header->width(), qPrintable(QString::number(left)));
        QCOMPARE(header->sectionSize(column), grid.bodyTable()->horizontalHeader()->sectionSize(column));
    }
}

void tst_TTestEntryGrid::practiceLayouts_data()
{
    QTest::addColumn<int>("scoreDisplay");
    QTest::addColumn<QStringList>("scoreHeadings");
    QTest::addColumn<QStringList>("rowScores");
    QTest::addColumn<QStringList>("totalScores");

    QTest::newRow("question score") << int(TScoreDisplayNS::sdQuestion)
        << QStringList{"Questions\nScore", "%"} << QStringList{"3 / 4", "75.00"} << QStringList{"4 / 6", "66.67"};
    QTest::newRow("question and detailed score") << int(TScoreDisplayNS::sdQuestionDetailedFull)
        << QStringList{"Questions\nScore", "%", "Detailed\nScore", "%"}
        << QStringList{"3 / 4", "75.00", "5 / 8", "62.50"} << QStringList{"4 / 6", "66.67", "6 / 10", "60.00"};
    QTest::newRow("questions and score") << int(TScoreDisplayNS::sdQuestionQtyDetailedFull)
        << QStringList{"Questions", "Score", "%"} << QStringList{"4", "5 / 8", "62.50"}
        << QStringList{"6", "6 / 10", "60.00"};
    QTest::newRow("no scores") << int(TScoreDisplayNS::sdNone) << QStringList{} << QStringList{} << QStringList{};
}

void tst_TTestEntryGrid::practiceLayouts()
{
    QFETCH(int, scoreDisplay);
    QFETCH(QStringList, scoreHeadings);
    QFETCH(QStringList, rowScores);
    QFETCH(QStringList, totalScores);

    schoolScoreDisplay = scoreDisplay;
    TDrillSettings::setReader(&schoolSettings);
    TPackagedTestDatabase copies(QStringLiteral("entry-grid-practice"));
    const QSqlDatabase database = copies.open();
    QVERIFY(database.isOpen());
    const QStringList rows{practiceRow(11, "Keys", 3, 4, 5, 8, 70), practiceRow(12, "Scales", 1, 2, 1, 2, 20)};

    for (const int first : {3, 2}) {
        TReportRowsGrid grid;
        TTaskResult result;
        QVERIFY2(grid.runRows(database, rows, result), qPrintable(result.message()));
        if (first == 3)
            grid.fillSyllabusLevels();
        else
            grid.fillTopics();
        const TTableWidget *body = grid.bodyTable();
        const QStringList all = headings(body);
        QCOMPARE(all.mid(first), scoreHeadings);
        QCOMPARE(all.at(first - 1), QStringLiteral("Time\n(h:mm:ss)"));
        QCOMPARE(body->rowCount(), 2);
        QCOMPARE(cell(body, 0, 0), QStringLiteral("Keys"));
        QCOMPARE(cell(body, 0, first - 1), QStringLiteral("1:10"));
        const int last = int(all.size()) - 1;
        QCOMPARE(rowTexts(body, 0, first, last), rowScores);
        QCOMPARE(total(grid.summaryTable(), first - 1), QStringLiteral("1:30"));
        QCOMPARE(totalTexts(grid.summaryTable(), first, last), totalScores);
        if (first == 3)
            QCOMPARE(cell(body, 1, 1), QStringLiteral("Level of Scales"));
    }
    TDrillSettings::setReader(nullptr);
}

void tst_TTestEntryGrid::practiceNamesTranslated_data()
{
    QTest::addColumn<QList<int>>("translatedSyllabi");
    QTest::addColumn<QStringList>("levelCells"); // syllabus and level names
    QTest::newRow("syllabus listed for translation") << QList<int>{11} << QStringList{"Tonarten", "Stufe der Tonarten"};
    QTest::newRow("syllabus not listed") << QList<int>{12} << QStringList{"Keys", "Level of Keys"};
}

// Syllabus and level names follow the caller's list of translated syllabi; topic names are
// translated always.
void tst_TTestEntryGrid::practiceNamesTranslated()
{
    QFETCH(QList<int>, translatedSyllabi);
    QFETCH(QStringList, levelCells);

    const TInstalledCatalogue catalogue({{{translatedFieldContext(69), "Keys"}, QStringLiteral("Tonarten")},
                                         {{translatedFieldContext(61), "Level of Keys"},
                                          QStringLiteral("Stufe der Tonarten")},
                                         {{translatedFieldContext(73), "Keys"}, QStringLiteral("Tonarten")}});
    TPackagedTestDatabase copies(QStringLiteral("entry-grid-practice-names"));
    const QSqlDatabase database = copies.open();
    QVERIFY(database.isOpen());
    TReportRowsGrid grid;
    grid.translatedSyllabusNums = translatedSyllabi;
    TTaskResult result;
    QVERIFY2(grid.runRows(database, {practiceRow(11, "Keys", 1, 1, 1, 1, 1)}, result), qPrintable(result.message()));
    grid.fillSyllabusLevels();
    QCOMPARE(rowTexts(grid.bodyTable(), 0, 0, 1), levelCells);

    QVERIFY2(grid.runRows(database, {practiceRow(11, "Keys", 1, 1, 1, 1, 1)}, result), qPrintable(result.message()));
    grid.fillTopics();
    QCOMPARE(cell(grid.bodyTable(), 0, 0), QStringLiteral("Tonarten"));
}

void tst_TTestEntryGrid::practiceNameToolTip_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("toolTip");
    QTest::newRow("30 characters") << 30 << false;
    QTest::newRow("31 characters") << 31 << true;
}

void tst_TTestEntryGrid::practiceNameToolTip()
{
    QFETCH(int, length);
    QFETCH(bool, toolTip);

    TPackagedTestDatabase copies(QStringLiteral("entry-grid-tips"));
    const QSqlDatabase database = copies.open();
    QVERIFY(database.isOpen());
    const QString name(length, QLatin1Char('s'));
    TReportRowsGrid grid;
    TTaskResult result;
    QVERIFY2(grid.runRows(database, {practiceRow(11, name, 1, 1, 1, 1, 1)}, result), qPrintable(result.message()));
    grid.fillSyllabusLevels();
    QCOMPARE(grid.bodyTable()->item(0, 0)->toolTip(), toolTip ? name : QString());
}

void tst_TTestEntryGrid::topicsKeepSelection_data()
{
    QTest::addColumn<QList<int>>("refill");
    QTest::addColumn<int>("currentRow");
    QTest::newRow("still listed") << QList<int>{11, 13, 12} << 2;
    QTest::newRow("gone") << QList<int>{11, 13} << 0;
}

void tst_TTestEntryGrid::topicsKeepSelection()
{
    QFETCH(QList<int>, refill);
    QFETCH(int, currentRow);

    TPackagedTestDatabase copies(QStringLiteral("entry-grid-topics"));
    const QSqlDatabase database = copies.open();
    QVERIFY(database.isOpen());
    TReportRowsGrid grid;
    TTaskResult result;
    QVERIFY(grid.runRows(database, {practiceRow(11, "Keys", 1, 1, 1, 1, 1), practiceRow(12, "Scales", 1, 1, 1, 1, 1)},
                         result));
    grid.fillTopics();
    QCOMPARE(grid.bodyTable()->currentRow(), 0);
    grid.bodyTable()->setCurrentCell(1, 0);
    QCOMPARE(grid.selectedValue(0), 12);

    QStringList rows;
    for (const int topic : refill)
        rows << practiceRow(topic, QStringLiteral("Topic %1").arg(topic), 1, 1, 1, 1, 1);
    QVERIFY(grid.runRows(database, rows, result));
    grid.fillTopics();
    QCOMPARE(grid.bodyTable()->currentRow(), currentRow);
}

void tst_TTestEntryGrid::gradedAttemptRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("marksPerQuestion");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QList<TQuestionGrading>>("gradings");
    QTest::addColumn<bool>("storedMarks");
    QTest::addColumn<QStringList>("cells"); // columns 2 to 9, less the date

    const int done = TDrill::ContentInfo::qsCompleted;
    const int begun = TDrill::ContentInfo::qsAttempted;
    const int untouched = TDrill::ContentInfo::qsNotAttempted;
    QList<TQuestionGrading> tenCorrect;
    for (int question = 1; question <= 10; ++question)
        tenCorrect << TQuestionGrading{question, 0, 3, 0};
    QTest::newRow("ten questions of 2 marks, all correct")
        << int(Type::cetDrillLevel) << 10 << 2 << 0 << QList<int>(10, done) << tenCorrect << false
        << QStringList{"Completed", "AUTO", "1:05", "-", "10", "20 / 20", "100.00"};
    QTest::newRow("teacher's grading replaces the automatic one")
        << int(Type::cetDrillLevel) << 2 << 2 << 90 << QList<int>{done, done}
        << QList<TQuestionGrading>{{1, 0, 0, 2}, {1, 1, 2, 0}, {2, 0, 1, 1}} << false
        << QStringList{"Completed", "GRADED", "1:05", "1:30", "2", "3 / 4", "75.00"};
    QTest::newRow("half a mark rounds up")
        << int(Type::cetDrillLibrary) << 1 << 3 << 0 << QList<int>{done} << QList<TQuestionGrading>{{1, 0, 1, 1}}
        << false << QStringList{"Completed", "AUTO", "1:05", "-", "1", "2 / 3", "66.67"};
    QTest::newRow("stored marks")
        << int(Type::cetDrillLevel) << 2 << 5 << 0 << QList<int>{done, done}
        << QList<TQuestionGrading>{{1, 0, 1, 3, true, 4}, {2, 0, 2, 0, true, 5}} << true
        << QStringList{"Completed", "AUTO", "1:05", "-", "2", "9 / 10", "90.00"};
    QTest::newRow("question awaiting a teacher hides the marks")
        << int(Type::cetDrillLevel) << 2 << 1 << 0 << QList<int>{done, done}
        << QList<TQuestionGrading>{{1, 0, 1, 0}, {2, 0, 0, 0, true}} << false
        << QStringList{"Completed", "PENDING", "1:05", "-", "2", "-", "-"};
    QTest::newRow("unanswered question earns nothing")
        << int(Type::cetDrillLevel) << 2 << 1 << 0 << QList<int>{done, begun}
        << QList<TQuestionGrading>{{1, 0, 1, 0}, {2, 0, 0, 0, false}} << false
        << QStringList{"Incomplete", "AUTO", "1:05", "-", "2", "1 / 2", "50.00"};
    QTest::newRow("a question not attempted")
        << int(Type::cetDrillLevel) << 2 << 1 << 0 << QList<int>{done, untouched}
        << QList<TQuestionGrading>{{1, 0, 1, 0}} << false
        << QStringList{"Not attempted", "AUTO", "1:05", "-", "2", "1 / 2", "50.00"};
    QTest::newRow("no question results")
        << int(Type::cetDrillLevel) << 2 << 1 << 60 << QList<int>{} << QList<TQuestionGrading>{} << false
        << QStringList{"Completed", "AUTO", "1:05", "1:00", "2", "0 / 2", "0.00"};
    QTest::newRow("test entry")
        << int(Type::cetTest) << 4 << 1 << 3600 << QList<int>{} << QList<TQuestionGrading>{} << false
        << QStringList{"Completed", "AUTO", "1:05", "1:00:00", "0", "0 / 0", "0.00"};
    QTest::newRow("lesson cannot have a limit")
        << int(Type::cetLesson) << 0 << 0 << 90 << QList<int>{} << QList<TQuestionGrading>{} << false
        << QStringList{"Completed", "AUTO", "1:05", "-", "0", "0 / 0", "0.00"};
    QTest::newRow("display shows dashes")
        << int(Type::cetDisplay) << 0 << 0 << 90 << QList<int>{} << QList<TQuestionGrading>{{1, 1, 1, 0}} << false
        << QStringList{"-", "-", "1:05", "-", "-", "-", "-"};
}

void tst_TTestEntryGrid::gradedAttemptRow()
{
    QFETCH(int, type);
    QFETCH(int, questions);
    QFETCH(int, marksPerQuestion);
    QFETCH(int, limit);
    QFETCH(QList<int>, states);
    QFETCH(QList<TQuestionGrading>, gradings);
    QFETCH(bool, storedMarks);
    QFETCH(QStringList, cells);

    TPlainRunnerState run(nullptr, {}, false);
    run.entries = {runEntry(1, Type(type), questions, marksPerQuestion, limit, states)};
    TCourseGrading::Grades grades;
    grades.useStoredMarks = storedMarks;
    addGrades(grades, 1, gradings);
    TTestEntryGrid grid;
    grid.fillGradedAttempt(topicRegistry(), run, grades, false);

    const TTableWidget *body = grid.bodyTable();
    QCOMPARE(body->columnCount(), 10);
    QCOMPARE(body->rowCount(), 1);
    QStringList texts = rowTexts(body, 0, 2, 9);
    QCOMPARE(texts.takeAt(4), QLocale::system().toString(QDate(2026, 3, 2), QLocale::ShortFormat));
    QCOMPARE(texts, cells);
    for (int column = 2; column <= 7; ++column)
        QCOMPARE(Qt::Alignment(body->item(0, column)->textAlignment()), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(body->currentRow(), 0);
}

void tst_TTestEntryGrid::gradedAttemptTotals_data()
{
    QTest::addColumn<bool>("hideProvisional");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("gradingStatus");
    QTest::addColumn<QStringList>("totals"); // columns 4, 7, 8, 9
    QTest::addColumn<QString>("questionsPercent");

    QTest::newRow("graded, provisional hidden")
        << true << false << int(cgsGraded) << QStringList{"3:15", "3", "4 / 5", "80.00"} << "60.00";
    QTest::newRow("pending, provisional hidden")
        << true << true << int(cgsPending) << QStringList{"3:15", "3", "-", "-"} << "-";
    QTest::newRow("pending, provisional shown")
        << false << true << int(cgsPending) << QStringList{"3:15", "3", "3 / 5", "60.00"} << "60.00";
}

void tst_TTestEntryGrid::gradedAttemptTotals()
{
    QFETCH(bool, hideProvisional);
    QFETCH(bool, pending);
    QFETCH(int, gradingStatus);
    QFETCH(QStringList, totals);
    QFETCH(QString, questionsPercent);

    const int done = TDrill::ContentInfo::qsCompleted;
    TPlainRunnerState run(nullptr, {}, false);
    run.entries = {runEntry(1, Type::cetDrillLevel, 2, 2, 0, {done, done}), runEntry(2, Type::cetDisplay, 0, 0, 0, {}),
                   runEntry(3, Type::cetDrillLibrary, 1, 1, 0, {done})};
    TCourseGrading::Grades grades;
    addGrades(grades, 1, {{1, 0, 2, 0}, pending ? TQuestionGrading{2, 0, 0, 0, true} : TQuestionGrading{2, 0, 1, 1}});
    addGrades(grades, 3, {{1, 0, 1, 0}, {1, 1, 4, 0}});
    TTestEntryGrid grid;
    grid.fillGradedAttempt(topicRegistry(), run, grades, hideProvisional);

    QCOMPARE(grid.bodyTable()->rowCount(), 3);
    QCOMPARE(rowTexts(grid.bodyTable(), 0, 8, 9), pending ? (QStringList{"-", "-"}) : (QStringList{"3 / 4", "75.00"}));
    QCOMPARE(rowTexts(grid.bodyTable(), 2, 8, 9), (QStringList{"1 / 1", "100.00"}));
    const TTableWidget *summary = grid.summaryTable();
    QCOMPARE((QStringList{total(summary, 4), total(summary, 7), total(summary, 8), total(summary, 9)}),
             totals);
    QCOMPARE(grid.gradingStatus, gradingStatus);
    QCOMPARE(grid.detailedPercentText, totals.last());
    QCOMPARE(grid.questionsPercentText, questionsPercent);
    QCOMPARE(summary->maximumHeight(), summary->horizontalHeader()->height() + 4);
}

void tst_TTestEntryGrid::gradedAttemptDescription_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<bool>("translatable");
    QTest::addColumn<QString>("description");

    QTest::newRow("own title") << int(Type::cetDrillLevel) << "Scales first" << TopicNum << false << "Scales first";
    QTest::newRow("topic of an untitled drill") << int(Type::cetDrillLevel) << "" << TopicNum << false << "Keys";
    QTest::newRow("topic of a translatable course") << int(Type::cetDrillLevel) << "" << TopicNum << true
                                                    << "Tonarten";
    QTest::newRow("topic the registry lacks") << int(Type::cetDrillLevel) << "" << 999 << false << "";
    QTest::newRow("untitled library keeps its title") << int(Type::cetDrillLibrary) << "" << TopicNum << false << "";
}

void tst_TTestEntryGrid::gradedAttemptDescription()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(int, topicNum);
    QFETCH(bool, translatable);
    QFETCH(QString, description);

    const TInstalledCatalogue catalogue({{storedKeysName, QStringLiteral(" Tonarten ")}});
    TPlainRunnerState run(nullptr, {}, false);
    run.course->COURSE_NUM = translatable ? 42 : 1000042;
    run.entries = {runEntry(4, Type(type), 1, 1, 0, {}, title, topicNum)};
    TTestEntryGrid grid;
    grid.fillGradedAttempt(topicRegistry(), run, {}, false);

    QCOMPARE(cell(grid.bodyTable(), 0, 1), description);
    QCOMPARE(cell(grid.bodyTable(), 0, 0),
             QStringLiteral("4 - %1").arg(Type(type) == Type::cetDrillLevel ? "Drill" : "Library"));
}

void tst_TTestEntryGrid::courseEntries_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<bool>("syllabusAmerican");
    QTest::addColumn<bool>("programAmerican");
    QTest::addColumn<QString>("details");

    // The test entry's text is translated into one with a note value, named as the syllabus
    // or, for a syllabus that is not listed, the program names rhythms.
    QTest::newRow("drill") << int(Type::cetDrillLevel) << 11 << true << false << "Questions: 8";
    QTest::newRow("library") << int(Type::cetDrillLibrary) << 11 << true << false << "Questions: 8";
    QTest::newRow("test in an American syllabus") << int(Type::cetTest) << 11 << true << false
                                                  << "8 questions on quarter notes in 3 entries";
    QTest::newRow("test in a British syllabus") << int(Type::cetTest) << 12 << true << true
                                                << "8 questions on crotchets in 3 entries";
    QTest::newRow("unlisted syllabus, American program") << int(Type::cetTest) << 99 << false << true
                                                         << "8 questions on quarter notes in 3 entries";
    QTest::newRow("unlisted syllabus, British program") << int(Type::cetTest) << 99 << true << false
                                                        << "8 questions on crotchets in 3 entries";
    QTest::newRow("lesson") << int(Type::cetLesson) << 11 << true << false << "";
    QTest::newRow("display") << int(Type::cetDisplay) << 11 << true << false << "";
}

void tst_TTestEntryGrid::courseEntries()
{
    QFETCH(int, type);
    QFETCH(int, syllabusNum);
    QFETCH(bool, syllabusAmerican);
    QFETCH(bool, programAmerican);
    QFETCH(QString, details);

    const TInstalledCatalogue catalogue(
        {{{"TTestEntryGrid", "Entries: %2 - Questions: %3"},
          QStringLiteral("%3 questions on [[duration=4 plural]] in %2 entries")}});
    auto syllabi = QSharedPointer<TSyllabusList>::create();
    for (const int num : {11, 12}) {
        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = num;
        syllabus->drillOptions.rhythmUS = num == 11 ? syllabusAmerican : !syllabusAmerican;
        syllabi->append(syllabus);
    }
    bool &programNaming = TContentSettings::instance().americanRhythmNames;
    const bool savedNaming = programNaming;
    programNaming = programAmerican;

    TCourse::UserEntryInfo entry = entryInfo(1, Type(type), 8, 1);
    entry.syllabusNum = syllabusNum;
    entry.testNumEntries = 3;
    TTestEntryGrid grid;
    grid.fillCourseEntries(courseWith({entry, entryInfo(2, Type::cetDisplay, 2, 1)}, {}), syllabi);
    programNaming = savedNaming;

    const TTableWidget *body = grid.bodyTable();
    QCOMPARE(::headings(body), (QStringList{"Entry", "Description", "Details"}));
    QCOMPARE(body->rowCount(), 2);
    QCOMPARE(rowTexts(body, 0, 0, 2), (QStringList{QStringLiteral("1 - Kind %1").arg(type), "Entry title 1", details}));
    QCOMPARE(cell(body, 1, 2), QString());
    QCOMPARE(totalTexts(grid.summaryTable(), 1, 2), (QStringList{"2 entries", "Questions: 10"}));
    QCOMPARE(body->currentRow(), 0);
}

void tst_TTestEntryGrid::entryResultsTopicTranslation_data()
{
    QTest::addColumn<QList<int>>("translatedCourses");
    QTest::addColumn<QString>("description");
    QTest::newRow("test listed for translation") << QList<int>{5, 1100311} << "Tonarten";
    QTest::newRow("test not listed") << QList<int>{5} << "Keys";
}

void tst_TTestEntryGrid::entryResultsTopicTranslation()
{
    QFETCH(QList<int>, translatedCourses);
    QFETCH(QString, description);

    const TInstalledCatalogue catalogue({{storedKeysName, QStringLiteral(" Tonarten ")}});
    TPackagedTestDatabase copies(QStringLiteral("entry-grid-names"));
    const QSqlDatabase database = copies.open();
    QVERIFY(database.isOpen());
    TReportRowsGrid grid;
    grid.translatedCourseNums = translatedCourses;
    TTaskResult result;
    QVERIFY2(grid.runRows(database, {reportRow(1, Type::cetDrillLevel, "", 1, 1, 1, 1, 1, 0, true, cgsAuto)}, result),
             qPrintable(result.message()));
    grid.fillEntryResults(true);
    QCOMPARE(cell(grid.bodyTable(), 0, 1), description);
    QVERIFY(!grid.bodyTable()->isColumnHidden(0));
}

QTEST_MAIN(tst_TTestEntryGrid)
#include "tst_test_entry_grid.moc"
