/*
 * Opens the test results form alone and through its three launch routines, and compares its
 * scores, rows, heading and picture with expected ones. initTestCase() prepares two databases with
 * the same data, one of them without the report objects, and reopenMain() switches the main
 * connection between them. launch() runs a routine while a window handler copies the form's
 * content into a TShown, lets the test act on the form and then closes it. The assertions read
 * that copy, because the form itself is deleted by then.
 */
#include "application/course_runner/course_runner_question.h"
#include "application/settings/program_settings.h"
#include "content/course/course_grading.h"
#include "content/course/records/course_entry.h"
#include "content/course/course_enums.h"
#include "content/course/records/course_list.h"
#include "content/course/score_display.h"
#include "content/reports/report_enums.h"
#include "content/reports/report_params.h"
#include "content/reports/report_type_list.h"
#include "content/topics/topic_manager.h"
#include "content/topics/class.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "forms/results/course/single_test_results_form.h"
#include "forms/results/course/test_entry_grid.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "widget/value/table_widget.h"

#include "../../../../application/course_runner/support/plain_runner_state.h"
#include "../../../reports/report_dialog_answerer.h"
#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "reference_picture.h"
#include "report_fixture.h"
#include "test_paths.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

using TCourseEnumsNS::cgsAppealed;
using TCourseEnumsNS::cgsAuto;
using TCourseEnumsNS::cgsGraded;
using TCourseEnumsNS::cgsIgnore;
using TCourseEnumsNS::cgsPending;
using TScoreDisplayNS::sdQuestion;
using TScoreDisplayNS::sdQuestionDetailedFull;
using TScoreDisplayNS::sdQuestionQtyDetailedFull;

// The launch routines are given no database. What they read is decided by the file this connection
// has open, which is how reopenMain() can make their reports fail.
const QString MainConnection = QStringLiteral("koldar5");

// Finds a child by object name. The result is null for an unknown name or another widget type, and
// most callers use it without a check.
template<typename Widget = QWidget>
Widget *part(QWidget *form, const char *name)
{
    return form->findChild<Widget *>(QLatin1String(name));
}

// What the score row shows: "Q <question %>" while the question frame is shown, "D <detailed %>"
// with " (title)" and " (provisional)" for the labels shown under it, and "S <status>" while
// the status label is shown; parts joined by " | ".
QString scoresShown(QWidget *form)
{
    // Asks isHidden() and not isVisible(), because scoreRow() never shows its form: there
    // isVisible() would be false for every part, while isHidden() still tells which parts the form
    // has hidden itself.
    auto shown = [form](const char *name) { return !part(form, name)->isHidden(); };
    auto text = [form](const char *name) { return part<QLabel>(form, name)->text(); };
    QStringList parts;
    if (shown("frameQuestion"))
        parts << QStringLiteral("Q %1 %2").arg(text("lblPercQuestions"), text("lblQuestionTitle"));
    if (shown("frameDetailed")) {
        QString detailed = QStringLiteral("D ");
        if (shown("lblPercDetailed"))
            detailed += text("lblPercDetailed");
        if (shown("lblDetailedTitle"))
            detailed += QStringLiteral(" (%1)").arg(text("lblDetailedTitle"));
        // The label's text brings its own brackets, unlike the title above, which gets them here:
        // "D 45% (Provisional, pending grading)".
        if (shown("lblDetailedProvisional"))
            detailed += QStringLiteral(" %1").arg(text("lblDetailedProvisional"));
        parts << detailed;
    }
    if (shown("labelTestStatus"))
        parts << QStringLiteral("S ") + text("labelTestStatus");
    return parts.join(QStringLiteral(" | "));
}

// What one opened form showed before it was closed.
struct TShown
{
    // Goes up with each call of record(), so a value of 1 proves that the routine opened exactly
    // one form.
    int forms = 0;
    QString title;
    QString heading;
    QString scores;
    bool viewReport = false;
    // Whether column 0 of the body, the entry numbers, is showing.
    bool entryColumn = false;
    // Column 1 (description) of every body row, with column 8 (marks) where there is one.
    QStringList rows;
    int previews = 0;
    // Turns null by itself when the form is destroyed, which formDeleted() relies on.
    QPointer<QWidget> form;

    // The routine had the form deleted once it was closed.
    bool formDeleted()
    {
        // deleteLater() takes effect only when its event is delivered. No event loop runs at this
        // point of a test, so the pending deletions are carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pointer is also null when no form ever opened, so the count has to be checked too.
        return forms > 0 && form.isNull();
    }
};

// Has to run while the form is still open. It may be called again with another TShown, as
// courseResults() does to compare the form before and after a change of language.
void record(TSingleTestResultsForm *form, TShown &shown)
{
    ++shown.forms;
    shown.form = form;
    shown.title = form->windowTitle();
    shown.heading = part<QLabel>(form, "windowCaption")->text();
    shown.scores = scoresShown(form);
    shown.viewReport = part(form, "btnViewReport")->isVisible();
    const TTableWidget *body = part<TTestEntryGrid>(form, "testEntries")->bodyTable();
    shown.entryColumn = !body->isColumnHidden(0);
    shown.rows.clear();
    for (int row = 0; row < body->rowCount(); ++row) {
        const QTableWidgetItem *description = body->item(row, 1);
        // The grid may have fewer than nine columns or no item in column 8. Such a row gives the
        // description alone, "Reading lesson", where others give "Keys: 6 / 8".
        const QTableWidgetItem *marks = body->columnCount() > 8 ? body->item(row, 8) : nullptr;
        const QString text = description ? description->text() : QString();
        shown.rows << (marks ? QStringLiteral("%1: %2").arg(text, marks->text()) : text);
    }
}

// Runs a launch routine; onForm runs on the shown form, which is closed afterwards, and
// every preview window opened from it is counted and closed.
void launch(const std::function<void()> &routine, TShown &shown,
            const std::function<void(TSingleTestResultsForm *)> &onForm = {})
{
    // Has to exist before the routine starts and until it returns. A preview opened by a click
    // inside onForm comes to this same handler, while the outer call for the form is still
    // running.
    TReportWindowHandler handler([&](QWidget *window) {
        if (auto *preview = qobject_cast<NCReportPreviewWindowKD *>(window)) {
            ++shown.previews;
            preview->close();
            return;
        }
        auto *form = qobject_cast<TSingleTestResultsForm *>(window);
        // Windows of other kinds are left alone.
        if (!form)
            return;
        // Recorded before onForm, so a resize or a change of language made by the test does not
        // reach the record.
        record(form, shown);
        if (onForm)
            onForm(form);
        // Closes the form once the test is done with it. Pointers to its parts must not be kept
        // beyond this.
        form->reject();
    });
    routine();
}

using EntryType = TCourseTypeEnumNS::TCourseEntryType;

// A finished run's entry: the questions all completed, 70 s used.
TCourseRunnerEntryPtr runEntry(int num, EntryType type, const QString &title, int questions, int marksPerQuestion)
{
    auto entry = TCourseEntryPtr::create();
    entry->ENTRY_NUM = num;
    entry->setEntryType(type);
    entry->ENTRY_TITLE.setText(title);
    // An entry without a drill, such as the closing display, has no questions or marks to set.
    if (const TCourseEntryDrillPtr drill = entry->drill()) {
        drill->QUESTIONS = questions;
        drill->MARKS_PER_QUESTION = marksPerQuestion;
    }
    auto run = TCourseRunnerEntryPtr::create(entry);
    run->usedMs = 70000;
    run->resultTime = QDateTime(QDate(2024, 3, 4), QTime(10, 30));
    // Starts from an empty list, so that the run holds just the questions added below.
    run->questions.clear();
    for (int n = 1; n <= questions; ++n) {
        auto question = TCourseRunnerQuestionPtr::create();
        // Counted from 1, the same numbers that grade() uses as its question key.
        question->drillQuestionNum = n;
        question->state = TDrill::ContentInfo::qsCompleted;
        run->questions << question;
    }
    return run;
}

// The grade that grading gradingNum gave a question of the entry's first attempt.
void grade(TCourseGrading::Grades &grades, int entryNum, int question, int gradingNum, int correct, int incorrect)
{
    // Names attempt 1 as the latest one. It has to agree with the attempt index in the next
    // statement, where the grade is stored.
    grades.lastEntryAttempts[entryNum] = 1;
    // Keyed by entry, attempt, question and grading number. A grade with a higher grading number
    // therefore stands beside the earlier one and does not replace it.
    TCourseQuestionGrade &grade = grades.grades[entryNum][1][question][gradingNum];
    grade.answered = true;
    // In these tests a question of "Keys" is worth 2 marks, split between correct and incorrect.
    // Both at 0 leave the question waiting for a teacher.
    grade.complex_correct = correct;
    grade.complex_incorrect = incorrect;
    grade.grading_num = gradingNum;
}

// Keeps the class and the user together, because showTest() passes the addresses of both; the
// object has to live until the launch returns.
struct TStudent
{
    TClass studentClass;
    TUser user;
};

} // namespace

class TstSingleTestResultsForm : public QObject
{
    Q_OBJECT

private:
    // Holds the main database file. Members are destroyed in reverse order, so being declared
    // first keeps the directory until the database members below are gone.
    QTemporaryDir mTemp;
    // The school without the report procedures; it removes every connection when the
    // test ends.
    TPackagedTestDatabase mCopies{QStringLiteral("broken")};
    QSqlDatabase mDb;
    // File names noted by initTestCase() for reopenMain(): the complete database, and below it the
    // one whose reports fail.
    QString mGoodFile;
    QString mBrokenFile;

    // A fixture student in the class the report asks for.
    static std::unique_ptr<TStudent> student(int userNum, const QString &login, int classNum = TReportFixture::ClassA)
    {
        // Only the identity is filled in. The attempts come from the database, so the numbers have
        // to be those of the fixture.
        auto result = std::make_unique<TStudent>();
        result->studentClass.classNum = classNum;
        result->studentClass.name.setText(classNum == TReportFixture::ClassA ? QStringLiteral("Theory A")
                                                                             : QStringLiteral("Theory B"));
        result->user.userNum = userNum;
        result->user.loginName = login;
        return result;
    }

    // The fixture's test with the student's attempt, as the test runner opens it.
    static void showTest(TStudent &who, int attemptNum, int scoreDisplay, bool showEntryNumbers = true,
                         int courseNum = 0, bool translatable = false)
    {
        // A courseNum above 0 opens the test as entry 4 of "Rhythm Course"; with 0 the entry
        // number is 0 and the course title is empty.
        TSingleTestResultsForm::showTestEntryResults(
            &who.studentClass, &who.user, 800, nullptr, QStringLiteral("US"), TReportFixture::TestKeys,
            QStringLiteral("Keys Test"), translatable, courseNum, courseNum > 0 ? 4 : 0,
            courseNum > 0 ? QStringLiteral("Rhythm Course") : QString(), scoreDisplay, attemptNum, showEntryNumbers,
            nullptr);
    }

    // The course with ann's entry and attempt records as the course runner holds them.
    TCoursePtr annCourse(TTaskResult &result)
    {
        TCourseList list{TCourseList::readOneCourse(result, mDb, TReportFixture::CourseRhythm)};
        // Without a course the result is null, as with each later failure here. The caller then
        // prints the message collected in result.
        if (!list.first())
            return {};
        TReportParams params(nullptr, QStringLiteral("US"), 800);
        // Two reads fill the same list, first the entries and then the attempt's results. The
        // parameters are reset in each round, so the second statement is not built on what the
        // first one left.
        for (const int type : {int(Reports::ListCourseEntries), int(Reports::CourseDetailed)}) {
            params.resetDefaults();
            params.type = type;
            params.userNum = TReportFixture::UserAnn;
            params.appNum = TReportFixture::AppNum;
            params.courseAttemptLast = false;
            params.courseAttemptAll = true;
            if (!params.buildStatement(result))
                return {};
            // Each report type goes with its own reader, so the two must be changed together.
            const bool read = type == int(Reports::ListCourseEntries)
                                  ? list.readUserCourseInfo(result, mDb, &params)
                                  : list.readUserCourseResults(result, mDb, &params, nullptr);
            if (!read)
                return {};
        }
        return list.first();
    }

    // A run of the fixture's test: "Keys" (4 questions of 2 marks), "Scales" (3 of 1) and
    // the display "The end".
    std::unique_ptr<TPlainRunnerState> keysRun(TTaskResult &result)
    {
        auto run = std::make_unique<TPlainRunnerState>(nullptr, TLtiTaskPtr(), false);
        // The test is read the same way as a course. Its stored title gives the heading that
        // gradedAttempt() expects.
        run->course = TCourseList::readOneCourse(result, mDb, TReportFixture::TestKeys);
        if (!run->course)
            return {};
        // The entries are made by hand and not read from the database: 4 questions of 2 marks and
        // 3 of 1 give 8 + 3 = 11 marks in all.
        run->entries = {runEntry(1, EntryType::cetDrillLevel, QStringLiteral("Keys"), 4, 2),
                        runEntry(2, EntryType::cetDrillLevel, QStringLiteral("Scales"), 3, 1),
                        runEntry(3, EntryType::cetDisplay, QStringLiteral("The end"), 0, 0)};
        // Has to follow the list when entries are added or removed.
        run->entryCount = int(run->entries.size());
        return run;
    }

    // Points the main connection at another database file.
    bool reopenMain(const QString &fileName)
    {
        // A new database name counts only from the next open, so the connection is closed first.
        // Every handle to the same connection then sees the new file. Returns false when that file
        // cannot be opened.
        mDb.close();
        mDb.setDatabaseName(fileName);
        return mDb.open();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        TSkinning::buildColorTable(TReportFixture::AppNum);
        QString error;
        // Both databases are filled from this one list, so they differ only in the report objects
        // dropped from the second.
        const QStringList fixture = TReportFixture::statements(&error);
        QVERIFY2(!fixture.isEmpty(), qPrintable(error));
        mDb = openPackagedDatabaseCopy(mTemp.filePath(QStringLiteral("results.fdb")), MainConnection, &error);
        QVERIFY2(mDb.isOpen(), qPrintable(error));
        // Noted so that cleanup() can always come back to the complete database.
        mGoodFile = mDb.databaseName();
        for (const QString &statement : fixture)
            QVERIFY2(TPackagedTestDatabase::run(mDb, statement), qPrintable(statement));
        TTaskResult result;
        // Loaded once, from the complete database. Switching to the broken one later does not
        // repeat this step.
        QVERIFY2(TReportData::readDB(result, mDb), qPrintable(result.message()));
        QSqlDatabase broken = mCopies.open(fixture + TReportFixture::dropReportObjects());
        QVERIFY(broken.isOpen());
        mBrokenFile = broken.databaseName();
        // Only the file name is needed from here on; the main connection opens the file itself
        // when a test asks for it.
        broken.close();
        TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
        TProgramSettings::instance()->mLangCurrent = QStringLiteral("en_US");
    }

    // Runs after every test and data row, also after one that failed, so the broken database of
    // reportQueryFails() never reaches the next test.
    void cleanup() { QVERIFY(reopenMain(mGoodFile)); }

    // The form as built: a blank window title, the heading with the test's name and the
    // scaled minimum sizes.
    void construction()
    {
        TSingleTestResultsForm form(QStringLiteral("Keys Test"), nullptr);
        QCOMPARE(form.objectName(), QStringLiteral("SingleTestResultsForm"));
        // The title is a single space and not empty; the visible heading is a label inside the
        // form.
        QCOMPARE(form.windowTitle(), QStringLiteral(" "));
        QCOMPARE(part<QLabel>(&form, "windowCaption")->text(), QStringLiteral("Test Results - Keys Test"));
        QCOMPARE(form.scoreDisplay, int(sdQuestionDetailedFull));
        QVERIFY(form.showEntryNumbers);
        QCOMPARE(form.attemptNum, 0);
        QVERIFY(!form.reportParams);
        const double s = dpiScaleForWidget(&form);
        // The sizes are given for scale 1 and rounded after scaling: at a scale of 1.5 the minimum
        // width would be 1350.
        QCOMPARE(form.minimumWidth(), int(std::lround(900 * s)));
        QCOMPARE(form.minimumHeight(), 0);
        QCOMPARE(part(&form, "labelTestStatus")->minimumHeight(), int(std::lround(100 * s)));
        QCOMPARE(part(&form, "testEntries")->minimumHeight(), int(std::lround(300 * s)));
        // A push button in a dialog is an auto-default button unless told otherwise, and Enter
        // could then press it.
        QCOMPARE(part<QPushButton>(&form, "btnViewReport")->autoDefault(), false);
    }

    // The score row for each score display and grading state, with and without the
    // provisional scores; a change of language keeps what it shows.
    void scoreRow_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hideProvisional");
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("detailed");
        QTest::addColumn<QString>("shown");

        // The percentages are cut at the full stop and not rounded: 87.50 shows as 87%, and 99.99
        // as 99%, never as a full 100%.
        QTest::newRow("display 1, auto: both scores, decimals cut")
            << int(sdQuestionDetailedFull) << int(cgsAuto) << true << "87.50" << "99.99"
            << "Q 87% Question Score | D 99% (Detailed Score)";
        // Once a teacher has graded, the question score and the title under the detailed score are
        // gone, although the display and the hidden flag alone would allow them.
        QTest::newRow("display 1, graded: detailed alone, no note")
            << int(sdQuestionDetailedFull) << int(cgsGraded) << false << "50.00" << "100.00" << "D 100%";
        QTest::newRow("display 2, auto: detailed alone")
            << int(sdQuestionQtyDetailedFull) << int(cgsAuto) << false << "50.00" << "75.00" << "D 75%";
        QTest::newRow("display 0, auto: detailed alone")
            << int(sdQuestion) << int(cgsAuto) << true << "50.00" << "75.00" << "D 75%";
        // With provisional scores hidden, the status takes the place of both scores, so the "-"
        // texts do not appear.
        QTest::newRow("pending, hidden: the grading state")
            << int(sdQuestionDetailedFull) << int(cgsPending) << true << "-" << "-" << "S Grading PENDING";
        QTest::newRow("ignored, hidden") << int(sdQuestionQtyDetailedFull) << int(cgsIgnore) << true << "10.00"
                                         << "20.00" << "S Grading IGNORE";
        QTest::newRow("appealed, hidden") << int(sdQuestionQtyDetailedFull) << int(cgsAppealed) << true << "10.00"
                                          << "20.00" << "S Grading APPEALED";
        QTest::newRow("appealed, shown: provisional note")
            << int(sdQuestionQtyDetailedFull) << int(cgsAppealed) << false << "40.00" << "45.00"
            << "D 45% (Provisional, pending grading)";
        // Display 1 would show both scores, but an open grading state removes the question score
        // and puts the provisional note in place of the title.
        QTest::newRow("pending, shown, display 1: no question score")
            << int(sdQuestionDetailedFull) << int(cgsPending) << false << "40.00" << "45.00"
            << "D 45% (Provisional, pending grading)";
        // Hiding affects provisional scores only; a graded result still shows its score, 12.34 cut
        // to 12%.
        QTest::newRow("graded, hidden: detailed alone")
            << int(sdQuestionQtyDetailedFull) << int(cgsGraded) << true << "40.00" << "12.34" << "D 12%";
        // There is no full stop to cut at, and the text must not end up empty.
        QTest::newRow("text without a full stop is used whole")
            << int(sdQuestionDetailedFull) << int(cgsAuto) << false << "0" << "100" << "Q 0% Question Score | D 100% (Detailed Score)";
    }

    void scoreRow()
    {
        QFETCH(int, display);
        QFETCH(int, status);
        QFETCH(bool, hideProvisional);
        QFETCH(QString, questions);
        QFETCH(QString, detailed);
        QFETCH(QString, shown);
        TSingleTestResultsForm form(QStringLiteral("Keys Test"), nullptr);
        form.scoreDisplay = display;
        auto *grid = part<TTestEntryGrid>(&form, "testEntries");
        // The grid's results are set directly, so no report or database takes part. showScores()
        // reads them from the grid.
        grid->gradingStatus = status;
        grid->questionsPercentText = questions;
        grid->detailedPercentText = detailed;
        form.showScores(hideProvisional);
        QCOMPARE(scoresShown(&form), shown);

        QEvent languageChange(QEvent::LanguageChange);
        // sendEvent() returns after the form has handled the event, so the comparisons below
        // already see the new texts.
        QCoreApplication::sendEvent(&form, &languageChange);
        QCOMPARE(scoresShown(&form), shown);
        QCOMPARE(part<QLabel>(&form, "windowCaption")->text(), QStringLiteral("Test Results - Keys Test"));
        QCOMPARE(form.windowTitle(), QStringLiteral(" "));
    }

    // The test runner's launch on the fixture's attempts: the score row and the entries
    // come from the test-entry report, and "View Report" is offered.
    void testEntryResults_data()
    {
        QTest::addColumn<int>("userNum");
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("classNum");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("entryNumbers");
        QTest::addColumn<QString>("scores");
        QTest::addColumn<QStringList>("rows");

        const int a = TReportFixture::ClassA;
        // 6 + 3 = 9 of 8 + 3 = 11 marks is 81.8%, cut to 81%.
        QTest::newRow("graded: 9 of 11 marks shows 81%")
            << TReportFixture::UserAnn << "ann" << a << 1 << int(sdQuestionDetailedFull) << true << "D 81%"
            << QStringList{"Keys: 6 / 8", "Scales: 3 / 3", "The end: -"};
        // 2 of 11 marks is 18.18%, cut to 18%. Without a teacher's grading, display 1 shows both
        // scores.
        QTest::newRow("auto, display 1: both scores")
            << TReportFixture::UserBen << "ben" << a << 1 << int(sdQuestionDetailedFull) << true
            << "Q 18% Question Score | D 18% (Detailed Score)"
            << QStringList{"Keys: 2 / 8", "Scales: 0 / 3", "The end: -"};
        QTest::newRow("auto, display 2, no entry numbers")
            << TReportFixture::UserBen << "ben" << a << 1 << int(sdQuestionQtyDetailedFull) << false << "D 18%"
            << QStringList{"Keys: 2 / 8", "Scales: 0 / 3", "The end: -"};
        // Ann's second attempt is still waiting, so both the score and the marks of the drills are
        // held back.
        QTest::newRow("pending: grading state, no marks")
            << TReportFixture::UserAnn << "ann" << a << 2 << int(sdQuestionDetailedFull) << true
            << "S Grading PENDING" << QStringList{"Keys: -", "Scales: -", "The end: -"};
        // The status replaces the score, yet the rows keep their marks, unlike the pending attempt
        // above.
        QTest::newRow("ignored") << TReportFixture::UserBen << "ben" << a << 2 << int(sdQuestionDetailedFull) << true
                                 << "S Grading IGNORE" << QStringList{"Keys: 4 / 8", "Scales: 1 / 3", "The end: -"};
        // Even a full 11 of 11 gives way to the status: this launch has no switch for provisional
        // scores and hides them.
        QTest::newRow("appealed") << TReportFixture::UserCleo << "cleo" << TReportFixture::ClassB << 1
                                  << int(sdQuestionQtyDetailedFull) << true << "S Grading APPEALED"
                                  << QStringList{"Keys: 8 / 8", "Scales: 3 / 3", "The end: -"};
    }

    void testEntryResults()
    {
        QFETCH(int, userNum);
        QFETCH(QString, login);
        QFETCH(int, classNum);
        QFETCH(int, attempt);
        QFETCH(int, display);
        QFETCH(bool, entryNumbers);
        QFETCH(QString, scores);
        QFETCH(QStringList, rows);
        auto who = student(userNum, login, classNum);
        // Has to be in place before the launch, so that an unexpected message box is noted and can
        // be reported below.
        TMessageBoxCatcher boxes;
        TShown shown;
        launch([&] { showTest(*who, attempt, display, entryNumbers); }, shown);
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(shown.forms, 1);
        QCOMPARE(shown.title, QStringLiteral(" "));
        QCOMPARE(shown.heading, QStringLiteral("Test Results - Keys Test"));
        QVERIFY(shown.viewReport);
        QCOMPARE(shown.entryColumn, entryNumbers);
        QCOMPARE(shown.scores, scores);
        QCOMPARE(shown.rows, rows);
        // Comes after the launch has returned, when the routine has already asked for the
        // deletion.
        QVERIFY(shown.formDeleted());
    }

    // The report of the shown attempt, as "View Report" previews it: the test on its own
    // or as a course entry, translatable or not.
    void attemptReport_data()
    {
        QTest::addColumn<int>("courseNum");
        QTest::addColumn<bool>("translatable");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the test on its own") << 0 << false << QStringList{"Keys: 6 / 8", "Scales: 3 / 3", "The end: -"};
        // Taken as a course entry, the test has results of its own: Keys has 4 of 8 marks here and
        // 6 of 8 when the test is taken alone.
        QTest::newRow("the test as a course entry, translatable")
            << TReportFixture::CourseRhythm << true << QStringList{"Keys: 4 / 8", "Scales: 3 / 3", "The end: -"};
    }

    void attemptReport()
    {
        QFETCH(int, courseNum);
        QFETCH(bool, translatable);
        QFETCH(QStringList, rows);
        auto who = student(TReportFixture::UserAnn, QStringLiteral("ann"));
        TMessageBoxCatcher boxes;
        TShown shown;
        // The form owns its parameters and they are deleted with it. The fields are therefore
        // copied one by one while the form is open and compared after the launch.
        TReportParams seen(nullptr, QString(), 0);
        QList<int> gridTranslated;
        launch([&] { showTest(*who, 1, int(sdQuestionDetailedFull), true, courseNum, translatable); }, shown,
               [&](TSingleTestResultsForm *form) {
                   // The click opens the preview, which the handler in launch() counts and closes.
                   // The parameters are read after that.
                   QTest::mouseClick(part<QPushButton>(form, "btnViewReport"), Qt::LeftButton);
                   // Inside this function object a failed check returns only from the object; the
                   // launch and the rest of the test go on.
                   QVERIFY(form->reportParams);
                   QCOMPARE(form->reportParams->parent(), form);
                   const TReportParams &p = *form->reportParams;
                   seen.type = p.type;
                   seen.userNum = p.userNum;
                   seen.userCaption = p.userCaption;
                   seen.classNum = p.classNum;
                   seen.classCaption = p.classCaption;
                   seen.testNum = p.testNum;
                   seen.testCaption = p.testCaption;
                   seen.courseNum = p.courseNum;
                   seen.courseEntryNum = p.courseEntryNum;
                   seen.courseCaption = p.courseCaption;
                   seen.testResultsRegular = p.testResultsRegular;
                   seen.testResultsCourse = p.testResultsCourse;
                   seen.testAttemptSingle = p.testAttemptSingle;
                   seen.testAttemptNumber = p.testAttemptNumber;
                   seen.testEntriesHideDisplays = p.testEntriesHideDisplays;
                   seen.translatedCourseNums = p.translatedCourseNums;
                   gridTranslated = part<TTestEntryGrid>(form, "testEntries")->translatedCourseNums;
               });
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(shown.forms, 1);
        QCOMPARE(shown.previews, 1);
        QCOMPARE(shown.rows, rows);
        QCOMPARE(seen.type, int(Reports::TestDetailed));
        QCOMPARE(seen.userNum, TReportFixture::UserAnn);
        QCOMPARE(seen.userCaption, QStringLiteral("ann"));
        QCOMPARE(seen.classNum, TReportFixture::ClassA);
        QCOMPARE(seen.classCaption, QStringLiteral("Theory A"));
        QCOMPARE(seen.testNum, TReportFixture::TestKeys);
        QCOMPARE(seen.testCaption, QStringLiteral("Keys Test"));
        QCOMPARE(seen.courseNum, courseNum);
        QCOMPARE(seen.courseEntryNum, courseNum > 0 ? 4 : 0);
        QCOMPARE(seen.courseCaption, courseNum > 0 ? QStringLiteral("Rhythm Course") : QString());
        // Regular results stay asked for (the default); a course entry adds its course's.
        QVERIFY(seen.testResultsRegular);
        QCOMPARE(seen.testResultsCourse, courseNum > 0);
        QVERIFY(seen.testAttemptSingle);
        QCOMPARE(seen.testAttemptNumber, 1);
        QVERIFY(!seen.testEntriesHideDisplays);
        // A translatable test adds its number to the translated courses, both in the report's
        // parameters and, below, in the form's grid.
        QCOMPARE(seen.translatedCourseNums.contains(TReportFixture::TestKeys), translatable);
        QCOMPARE(gridTranslated.contains(TReportFixture::TestKeys), translatable);
    }

    // A failing report query: its error box comes first, the form still opens with an
    // empty grid, and "View Report" runs the report again and reports its own error while
    // the form stays open.
    void reportQueryFails()
    {
        // Switched before the launch, so every query of the form meets the missing report objects.
        // cleanup() switches back.
        QVERIFY(reopenMain(mBrokenFile));

        auto who = student(TReportFixture::UserAnn, QStringLiteral("ann"));
        TMessageBoxCatcher boxes;
        TShown shown;
        QStringList boxesWhenShown;
        bool openAfterReport = false;
        launch([&] { showTest(*who, 1, int(sdQuestionDetailedFull)); }, shown, [&](TSingleTestResultsForm *form) {
            // Copied before the click, to tell the box raised while opening the form from the one
            // that "View Report" adds.
            boxesWhenShown = boxes.texts;
            QTest::mouseClick(part<QPushButton>(form, "btnViewReport"), Qt::LeftButton);
            openAfterReport = form->isVisible();
        });
        QCOMPARE(shown.forms, 1);
        QCOMPARE(boxesWhenShown.size(), 1);
        QVERIFY2(boxesWhenShown.first().startsWith(QStringLiteral("Error running test entries")),
                 qPrintable(boxesWhenShown.first()));
        QCOMPARE(shown.rows, QStringList());
        QCOMPARE(shown.heading, QStringLiteral("Test Results - Keys Test"));
        QCOMPARE(shown.previews, 0);
        // Two boxes in all, one for the opening and one for the report. The click neither repeats
        // the first message nor stays silent.
        QCOMPARE(boxes.texts.size(), 2);
        QVERIFY2(boxes.texts.last().startsWith(QStringLiteral("Report Error")), qPrintable(boxes.texts.last()));
        QVERIFY(openAfterReport);
    }

    // The course runner's launch on ann's stored course attempt: the course heading, the
    // detailed score alone, no "View Report", and the entry column as the course says.
    void courseResults_data()
    {
        QTest::addColumn<bool>("entryNumbers");
        QTest::newRow("entry numbers shown") << true;
        QTest::newRow("entry numbers hidden") << false;
    }

    void courseResults()
    {
        QFETCH(bool, entryNumbers);
        TTaskResult result;
        const TCoursePtr course = annCourse(result);
        QVERIFY2(course, qPrintable(result.fullMessage()));
        // The course is read anew for each data row, so this change does not last beyond it.
        course->SHOW_ENTRY_NUMBER = entryNumbers;
        TMessageBoxCatcher boxes;
        TShown shown;
        // A second record, taken after the change of language; the first one keeps the state from
        // before.
        TShown retranslated;
        launch([&] { TSingleTestResultsForm::showCourseResults(course, 1, nullptr); }, shown,
               [&](TSingleTestResultsForm *form) {
                   QEvent languageChange(QEvent::LanguageChange);
                   QCoreApplication::sendEvent(form, &languageChange);
                   record(form, retranslated);
               });
        QCOMPARE(boxes.seen, QStringList());
        // A change of language keeps the course heading and the scores.
        QCOMPARE(retranslated.heading, shown.heading);
        QCOMPARE(retranslated.scores, shown.scores);
        QCOMPARE(retranslated.viewReport, false);
        QCOMPARE(shown.forms, 1);
        QCOMPARE(shown.title, QStringLiteral(" "));
        QCOMPARE(shown.heading, QStringLiteral("Course Results - Rhythm Course"));
        QVERIFY(!shown.viewReport);
        QCOMPARE(shown.entryColumn, entryNumbers);
        QCOMPARE(shown.scores, QStringLiteral("D 100%"));
        // The outer brackets are needed because the macro would otherwise split its arguments at
        // the commas inside the braces. The course's rows have no marks, so only descriptions are
        // listed.
        QCOMPARE(shown.rows, (QStringList{"Keys with quarter notes", "Reading lesson", "About keys", "Final test"}));
        QVERIFY(shown.formDeleted());
    }

    // The graded attempt as the test runner shows it, compared with a drawing.
    void formPicture()
    {
        auto who = student(TReportFixture::UserAnn, QStringLiteral("ann"));
        TMessageBoxCatcher boxes;
        TShown shown;
        QImage shot;
        launch([&] { showTest(*who, 1, int(sdQuestionDetailedFull)); }, shown, [&](TSingleTestResultsForm *form) {
            // A fixed size makes the picture comparable with the stored drawing. The events are
            // processed next so that the layout has settled before the form is grabbed.
            form->resize(900, 605);
            QCoreApplication::processEvents();
            shot = form->grab().toImage();
        });
        QCOMPARE(shown.forms, 1);
        // The xcb platform has a drawing of its own; all others share one. A wanted change of the
        // form's look needs both renewed.
        const QString name = QGuiApplication::platformName() == QLatin1String("xcb") ? QStringLiteral("results_form_xcb")
                                                                                     : QStringLiteral("results_form");
        const QString problem = TReferencePicture::compare(shot, kdTestPath(KD_RESULTS_REFERENCE_DIR), name);
        // The comparison answers with a description of the difference, and an empty text means a
        // match.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The grading editor's launch: the run's course heading, the detailed score of the
    // latest grades or, with provisional scores hidden, the grading state; no "View Report".
    // Keys' fourth question decides the grading state; the other questions earn 2, 1 and 0
    // of Keys' 8 marks and 1 of Scales' 3.
    void gradedAttempt_data()
    {
        QTest::addColumn<int>("gradingNum"); // of the fourth question's latest grade
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("incorrect");
        QTest::addColumn<bool>("hideProvisional");
        QTest::addColumn<bool>("entryNumbers");
        QTest::addColumn<QString>("scores");
        QTest::addColumn<QStringList>("rows");

        // Keys has 2 + 1 + 0 + 2 = 5 marks and Scales 1, so 6 of 11 is 54.5%, cut to 54%. The
        // teacher's grade makes the score final, so hiding provisional scores has no effect.
        QTest::newRow("graded by a teacher: 6 of 11")
            << 1 << 2 << 0 << true << true << "D 54%" << QStringList{"Keys: 5 / 8", "Scales: 1 / 3", "The end: -"};
        // Keys has 2 + 1 + 0 + 1 = 4 marks, with Scales 5 of 11, which is 45.45% and cut to 45%.
        QTest::newRow("automatic grades, no entry numbers: 5 of 11")
            << 0 << 1 << 1 << false << false << "D 45%" << QStringList{"Keys: 4 / 8", "Scales: 1 / 3", "The end: -"};
        QTest::newRow("awaiting a teacher, hidden: the grading state")
            << 0 << 0 << 0 << true << true << "S Grading PENDING"
            << QStringList{"Keys: -", "Scales: 1 / 3", "The end: -"};
        // The row of Keys shows no marks while a question waits, but the score still counts its 3
        // graded marks: 3 + 1 = 4 of 11 is 36.36%, cut to 36%.
        QTest::newRow("awaiting a teacher, shown: provisional 4 of 11")
            << 0 << 0 << 0 << false << true << "D 36% (Provisional, pending grading)"
            << QStringList{"Keys: -", "Scales: 1 / 3", "The end: -"};
    }

    void gradedAttempt()
    {
        QFETCH(int, gradingNum);
        QFETCH(int, correct);
        QFETCH(int, incorrect);
        QFETCH(bool, hideProvisional);
        QFETCH(bool, entryNumbers);
        QFETCH(QString, scores);
        QFETCH(QStringList, rows);
        TTaskResult result;
        // Passed on by reference, like the grades below, so both have to stay alive until the
        // launch returns.
        const std::unique_ptr<TPlainRunnerState> run = keysRun(result);
        QVERIFY2(run, qPrintable(result.fullMessage()));
        run->course->SHOW_ENTRY_NUMBER = entryNumbers;
        TCourseGrading::Grades grades;
        // The arguments are entry, question, grading number, correct and incorrect marks.
        // Questions 1 to 3 of Keys earn 2, 1 and 0 marks in every row.
        grade(grades, 1, 1, 0, 2, 0);
        grade(grades, 1, 2, 0, 1, 1);
        grade(grades, 1, 3, 0, 0, 2);
        // A teacher's grade follows the automatic one, which left the question waiting.
        grade(grades, 1, 4, 0, gradingNum > 0 ? 0 : correct, gradingNum > 0 ? 0 : incorrect);
        // Grading number 0 is the automatic grade and 1 the teacher's. With both stored, the form
        // has to use the later one.
        if (gradingNum > 0)
            grade(grades, 1, 4, gradingNum, correct, incorrect);
        // Questions 2 and 3 of Scales get no grade at all. They still count in its 3 marks, and
        // they do not leave the test waiting for a teacher.
        grade(grades, 2, 1, 0, 1, 0);

        TMessageBoxCatcher boxes;
        TShown shown;
        launch([&] {
            TSingleTestResultsForm::showSingleTestResults(QSharedPointer<TTopicManager>::create(), *run, grades,
                                                          hideProvisional, nullptr);
        }, shown);
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(shown.forms, 1);
        QCOMPARE(shown.title, QStringLiteral(" "));
        QCOMPARE(shown.heading, QStringLiteral("Test Results - Keys Test"));
        QVERIFY(!shown.viewReport);
        QCOMPARE(shown.entryColumn, entryNumbers);
        QCOMPARE(shown.scores, scores);
        QCOMPARE(shown.rows, rows);
        QVERIFY(shown.formDeleted());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstSingleTestResultsForm)
#include "tst_single_test_results_form.moc"
