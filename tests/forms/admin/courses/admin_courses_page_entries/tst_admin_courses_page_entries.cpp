// The courses page's actions on the shown course: the drill options of a course that never
// stored any are stored by the next save, the time limits are written at once and read back,
// the time slotRows are written by the next save, entries and previews ask the window for the
// right form, a lesson set is not run, and a cancelled import file question changes nothing.

#include "../support/courses_page_support.h"

#include "content/course/records/course.h"
#include "content/music/time_sig_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/reference/time_zone.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "forms/admin/course_dialogs/course_syllabus_options.h"
#include "forms/admin/course_dialogs/course_time_limit_editor.h"
#include "forms/admin/course_dialogs/course_timeslot_editor.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

#include <functional>

namespace F = CoursesPageFixture;
namespace S = CoursesPageSupport;
using Page = TAdminCoursesPage;
using S::child;

namespace {

// A course of group "Pop" whose drill options were never stored.
constexpr int BareCourse = 1000060;
// A drill entry of the quiz with a limit of 1:30.
constexpr int QuizEntry = 1;

// Rows that init() appends to the fixture's own. The course row leaves DRILL_OPTIONS_NUM out, so
// the column is unset until a save fills it. The entry row goes in before the drill row that
// shares its course and entry number. Its limit of 90 seconds is the 1:30 that the time limit
// tests start from.
QStringList extraRows()
{
    return {
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, GROUP_NAME, SORT_KEY, "
                       "COURSE_DESC, CAN_DELETE) VALUES (%1, 0, %2, 'No options', 'Pop', 'No options', 'About it', 1)")
            .arg(BareCourse)
            .arg(F::AppNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TIME_LIMIT_SECS, "
                       "WARNING_TIME_SECS, TIMER_ALERT_TYPE) VALUES (%1, %2, 0, 'Intervals', 90, 30, 1)")
            .arg(F::QuizTest)
            .arg(QuizEntry),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, %2, 5)")
            .arg(F::QuizTest)
            .arg(QuizEntry),
    };
}

// Runs action while step is applied, once, to the dialog of type T when it shows modally;
// the dialog is then closed as the user closes it. False when no such dialog showed.
template<class T>
bool whileOpen(const std::function<void(T *)> &step, const std::function<void()> &action)
{
    // Shared with the timer's lambda by reference: it limits step to one run and becomes the
    // return value, so a caller's QVERIFY fails when the dialog never showed.
    bool stepped = false;
    QTimer poll;
    // The action blocks inside the modal dialog's own event loop. The timer keeps firing in that
    // loop, which is how step gets to run before the action returns.
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        // The cast gives null for no modal widget and for one of another type, so those ticks just
        // wait for the next one.
        if (!dialog || stepped || !dialog->isVisible())
            return;
        // Set before step runs, because a click in step may spin an event loop in which this timer
        // fires again.
        stepped = true;
        step(dialog);
        // Closing ends the modal loop and lets the action return. A QVERIFY that fails inside step
        // leaves just that lambda, so the dialog is still closed and the test does not hang here.
        dialog->close();
    });
    // Must be started before the action, which does not return while the dialog is open.
    poll.start(20);
    action();
    poll.stop();
    return stepped;
}

// Finds a descendant at any depth by object name. The result is null when the name or the type
// does not match, and most callers use it without a check. The default type suits containers that
// are searched further, such as "entry" and "whole".
template<class T = QWidget>
T *in(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

class TstAdminCoursesPageEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the tests, and init() and cleanup() around each test function
    // and each data row.
    void initTestCase();
    void init();
    void cleanup();

    void optionsOfABareCourseAreStored();
    void storedOptionsAreReadOnce();
    void timeLimitsAreWritten();
    void closingTimersUnchangedWritesNothing();
    void timeslotsAreWrittenBySave();
    // Qt Test pairs this with windowRequests() by the _data suffix, so the two names must change
    // together.
    void windowRequests_data();
    void windowRequests();
    void cancelledImportAsksNothing();

private:
    std::unique_ptr<Page> openPage(int pageId, TUserAccessLevel access = TUserAccessLevel::Teacher);
    // Gives the first row of the result, or an empty string when there is none, which toInt()
    // turns into 0. Several columns come back joined by "|".
    QString one(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql).value(0); }

    TPackagedTestDatabase mDatabases{QStringLiteral("courses-page-entries")};
    QSqlDatabase mDatabase;
    // The page gets a bare pointer to this session, so it has to outlive the page. Tests keep the
    // page in a local variable, which is gone before cleanup() resets the session.
    std::unique_ptr<TAppSession> mSession;
    // What the scripted answers recorded in the current test, as "kind: title text". An empty list
    // means that no box was asked for.
    QStringList mBoxes;
};

void TstAdminCoursesPageEntries::initTestCase()
{
    // Application and program settings are shared by the whole process, so they are set once here
    // and not for each test.
    S::useApplication();
    TProgramSettings::instance()->mLangRhythm = 0;
}

void TstAdminCoursesPageEntries::init()
{
    // The extra rows come last because they refer to the fixture's course F::QuizTest.
    mDatabase = mDatabases.open(F::rows() + extraRows());
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    // The reads are chained with &&, so the first failure stops the rest and its message is the
    // one reported. The lists are shared by the process and are read again from this test's
    // database.
    QVERIFY2(TTimeSigData::readDB(result, mDatabase) && TChordData::instance()->readDB(result, mDatabase)
                 && TMidiDrumList::instance().readDB(result, mDatabase)
                 && TMidiInstrumentList::instance().readDB(result, mDatabase)
                 && TTimeZoneList::instance().readDB(result, mDatabase),
             qPrintable(result.fullMessage()));
    // Boxes are recorded and answered; the page's own dialogs show and are driven.
    mBoxes.clear();
    // Returning no value lets the dialog show for whileOpen() to drive; a value answers it without
    // showing. A TCourseTimeslotEditor is thus shown, while a QFileDialog is recorded and
    // rejected. The lambda captures this, so cleanup() removes it.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        // Dialog classes of the program start with T. The import dialog is the exception: it is
        // recorded like a box, so a test notices if an import gets that far.
        if (asked.kind.startsWith(QLatin1Char('T')) && asked.kind != QLatin1String("TXmlImportDialog"))
            return std::nullopt;
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.title + QStringLiteral(" ") + asked.text);
        // Rejected is what a user's Cancel gives; cancelledImportAsksNothing() depends on it.
        if (asked.kind == QLatin1String("QFileDialog"))
            return int(QDialog::Rejected);
        return QMessageBox::Ok;
    });
}

void TstAdminCoursesPageEntries::cleanup()
{
    // Removed first, so that nothing torn down below can still reach the recorder.
    TScriptedAnswers::clear();
    mSession.reset();
    // No receiver means all objects: whatever was handed to deleteLater() goes now, not during the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Signs in with the given access, loads the courses and shows a page on them. The caller owns the
// page, and the session stays in mSession. A second call would replace the session under a page
// that is still open.
std::unique_ptr<Page> TstAdminCoursesPageEntries::openPage(int pageId, TUserAccessLevel access)
{
    mSession = S::signIn(mDatabase, access);
    // A failed load is just logged, since QVERIFY cannot be used in a function that returns a
    // value. The message explains a selectCourse() that fails afterwards.
    if (!mSession->reloadSyllabi(true, true))
        qWarning().noquote() << mSession->taskResult().fullMessage();
    auto page = std::make_unique<Page>(pageId, mSession.get(), nullptr);
    page->resize(1148, 860);
    page->show();
    return page;
}

void TstAdminCoursesPageEntries::optionsOfABareCourseAreStored()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, BareCourse));
    // COALESCE turns a null into 0, so this holds for a course without options and proves that the
    // number found later came from the save.
    QVERIFY(one(QStringLiteral("SELECT COALESCE(DRILL_OPTIONS_NUM, 0) FROM G_COURSE WHERE COURSE_NUM = %1")
                    .arg(BareCourse))
                .toInt()
            <= 0);
    QVERIFY(whileOpen<TCourseSyllabusOptions>(
        [](TCourseSyllabusOptions *dialog) { in<QRadioButton>(dialog, "rbInstrumentRandom")->click(); },
        [&]() { page->on_btnSettingsCourse_clicked(); }));
    QCOMPARE(mBoxes, QStringList());
    // Moving on saves the course with the options set in the dialog.
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    QCOMPARE(mBoxes, QStringList());
    const QString optionsNum =
        one(QStringLiteral("SELECT DRILL_OPTIONS_NUM FROM G_COURSE WHERE COURSE_NUM = %1").arg(BareCourse));
    QVERIFY2(optionsNum.toInt() > 0, qPrintable(optionsNum));

    // A fresh read, as a preview starts it, finds the options of a new course with the change.
    QString error;
    TTaskResult result;
    // Reads a new course object from the database, so the checks below cannot pass on what the
    // session still holds in memory.
    const TCoursePtr stored = TCourseList::readOneCourse(result, mDatabase, BareCourse);
    QVERIFY2(stored, qPrintable(result.fullMessage()));
    QVERIFY2(stored->readDrillOptions(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY(stored->drillOptionsLoaded);
    QVERIFY(stored->drillOptions.randomInstrument);
    const TDrillOptions fresh = mSession->newCourseDrillOptions();
    // Without this, two empty lists would compare equal and the next check would prove nothing.
    QVERIFY(!fresh.jazzSymbols.isEmpty());
    QCOMPARE(stored->drillOptions.jazzSymbols, fresh.jazzSymbols);
    QCOMPARE(stored->drillOptions.groupings, fresh.groupings);
}

void TstAdminCoursesPageEntries::storedOptionsAreReadOnce()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    // The session's own course object, kept across both openings of the dialog so that its loaded
    // flag and options can be watched.
    const TCoursePtr course = mSession->courses()->findCourse(F::PopBallads);
    QVERIFY(course);
    // Selecting a course does not load its drill options; opening the dialog does, as the check
    // after it shows.
    QVERIFY(!course->drillOptionsLoaded);
    // Starts as the opposite of the expected value, so the later check passes only if the dialog
    // was really read.
    bool firstRandom = true;
    QVERIFY(whileOpen<TCourseSyllabusOptions>(
        [&](TCourseSyllabusOptions *dialog) { firstRandom = in<QRadioButton>(dialog, "rbInstrumentRandom")->isChecked(); },
        [&]() { page->on_btnSettingsCourse_clicked(); }));
    QVERIFY(course->drillOptionsLoaded);
    QCOMPARE(course->drillOptions.drillOptionsNum, F::OptionsNum);
    QVERIFY(!firstRandom);
    // A change in the database after the first read is not read again in this session.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_DRILL_OPTIONS SET RHYTHM_US = 0 WHERE DRILL_OPTIONS_NUM = %1").arg(F::OptionsNum)));
    // The row now holds 0 but the object still says true, so a second read would show up as a
    // change to false below.
    QVERIFY(course->drillOptions.rhythmUS);
    QVERIFY(whileOpen<TCourseSyllabusOptions>([](TCourseSyllabusOptions *) {},
                                              [&]() { page->on_btnSettingsCourse_clicked(); }));
    QVERIFY(course->drillOptions.rhythmUS);
    // The fixture's stored options choose no chord symbols, which the dialog warns of; no
    // read failed.
    for (const QString &box : std::as_const(mBoxes))
        QVERIFY2(!box.startsWith(QStringLiteral("error")), qPrintable(box));
}

void TstAdminCoursesPageEntries::timeLimitsAreWritten()
{
    const auto page = openPage(ADMIN_COURSE_TEST);
    QVERIFY(S::selectCourse(*page, F::QuizTest));
    QVERIFY(whileOpen<TCourseTimeLimitEditor>(
        [](TCourseTimeLimitEditor *editor) {
            auto *timers = in<TTreeWidget>(editor, "timerTree");
            QTreeWidgetItem *row = timers->topLevelItem(0);
            QVERIFY(row);
            // The row is made current before the "entry" fields are touched, as those fields edit
            // the selected timer.
            timers->setCurrentItem(row);
            QWidget *entry = in(editor, "entry");
            // "entry" and "whole" both contain widgets named "limited" and "timeLimit", so the
            // search starts from the container and not from the editor.
            entry->findChild<QRadioButton *>(QStringLiteral("limited"))->click();
            // The time is hours and minutes: 0:02 is 2 minutes, stored as 120 seconds. In the same
            // way 0:20 below becomes 1200.
            entry->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->setTime(QTime(0, 2));
            QWidget *whole = in(editor, "whole");
            whole->findChild<QRadioButton *>(QStringLiteral("limited"))->click();
            whole->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->setTime(QTime(0, 20));
        },
        [&]() { page->on_btnTimeLimit_clicked(); }));
    QCOMPARE(mBoxes, QStringList());
    // Written at once, before any save of the page.
    QCOMPARE(one(QStringLiteral("SELECT TIME_LIMIT FROM G_COURSE WHERE COURSE_NUM = %1").arg(F::QuizTest)),
             QStringLiteral("1200"));
    QCOMPARE(one(QStringLiteral("SELECT TIME_LIMIT_SECS FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 AND ENTRY_NUM = %2")
                     .arg(F::QuizTest)
                     .arg(QuizEntry)),
             QStringLiteral("120"));
    const TCoursePtr course = mSession->courses()->findCourse(F::QuizTest);
    QVERIFY(course);
    // The limits are already stored, so the course must not count as changed and need another
    // save.
    QVERIFY(!course->modified());
    QCOMPARE(child<QLabel>(*page, "labelTimeLimitInfo")->text(), course->timeLimitText());
    QVERIFY(child<QLabel>(*page, "labelTimeLimitInfo")->text().contains(QStringLiteral("20")));
}

void TstAdminCoursesPageEntries::closingTimersUnchangedWritesNothing()
{
    const auto page = openPage(ADMIN_COURSE_TEST);
    QVERIFY(S::selectCourse(*page, F::QuizTest));
    const QString before = one(QStringLiteral("SELECT c.TIME_LIMIT, e.TIME_LIMIT_SECS, e.WARNING_TIME_SECS FROM G_COURSE c "
                                              "JOIN G_COURSE_ENTRY e ON e.COURSE_NUM = c.COURSE_NUM WHERE c.COURSE_NUM = %1")
                                   .arg(F::QuizTest));
    auto *label = child<QLabel>(*page, "labelTimeLimitInfo");
    // A text the page would never set itself, so the last check shows that the label is refreshed
    // even when nothing was changed.
    label->setText(QStringLiteral("stale"));
    QVERIFY(whileOpen<TCourseTimeLimitEditor>([](TCourseTimeLimitEditor *) {},
                                              [&]() { page->on_btnTimeLimit_clicked(); }));
    QCOMPARE(mBoxes, QStringList());
    QCOMPARE(one(QStringLiteral("SELECT c.TIME_LIMIT, e.TIME_LIMIT_SECS, e.WARNING_TIME_SECS FROM G_COURSE c "
                                "JOIN G_COURSE_ENTRY e ON e.COURSE_NUM = c.COURSE_NUM WHERE c.COURSE_NUM = %1")
                     .arg(F::QuizTest)),
             before);
    const TCoursePtr course = mSession->courses()->findCourse(F::QuizTest);
    QCOMPARE(label->text(), course->timeLimitText());
}

void TstAdminCoursesPageEntries::timeslotsAreWrittenBySave()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    QCOMPARE(child<QLabel>(*page, "labelTimeslotStatus")->text(), QStringLiteral("Available at any time"));
    QVERIFY(whileOpen<TCourseTimeslotEditor>(
        [](TCourseTimeslotEditor *editor) {
            // The slot is inserted first, so that the dates set next have a slot to belong to.
            in<QToolButton>(editor, "btnInsertTimeslot")->click();
            in<QDateEdit>(editor, "startDate")->setDate(QDate(2027, 3, 1));
            in<QDateEdit>(editor, "endDate")->setDate(QDate(2027, 3, 8));
        },
        [&]() { page->on_btnTimeslots_clicked(); }));
    QCOMPARE(mBoxes, QStringList());
    QCOMPARE(child<QLabel>(*page, "labelTimeslotStatus")->text(), QStringLiteral("Times are restricted"));
    const QString slotRows = QStringLiteral("SELECT CAST(START_DATE_TIME AS DATE), CAST(END_DATE_TIME AS DATE) FROM "
                                         "G_COURSE_TIMESLOT WHERE COURSE_NUM = %1")
                              .arg(F::WarmUps);
    // The label already reports the restriction while the table is still empty: the editor changed
    // the course in memory only.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, slotRows), QStringList());
    // The next save writes them with the course.
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    QCOMPARE(mBoxes, QStringList());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, slotRows), QStringList{QStringLiteral("2027-03-01|2027-03-08")});
}

void TstAdminCoursesPageEntries::windowRequests_data()
{
    QTest::addColumn<int>("pageId");
    // Enum values travel as int, which needs no metatype registration, and are cast back in the
    // test.
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("run"); // the preview button, else the entries button
    QTest::addColumn<QList<int>>("request"); // form id, page, number; empty for none

    const int teacher = int(TUserAccessLevel::Teacher);
    // The expected request for entries repeats the page's own id with page 1, while a preview
    // sends a command id with page 0. The course number comes last in both.
    QTest::newRow("entries of a course") << int(ADMIN_COURSE_COURSE) << teacher << int(F::PopBallads) << false
                                         << QList<int>{ADMIN_COURSE_COURSE, 1, F::PopBallads};
    QTest::newRow("entries of a test") << int(ADMIN_COURSE_TEST) << teacher << int(F::QuizTest) << false
                                       << QList<int>{ADMIN_COURSE_TEST, 1, F::QuizTest};
    QTest::newRow("entries refused to an assistant")
        << int(ADMIN_COURSE_COURSE) << int(TUserAccessLevel::Assistant) << int(F::PopBallads) << false << QList<int>{};
    QTest::newRow("preview a course") << int(ADMIN_COURSE_COURSE) << teacher << int(F::PopBallads) << true
                                      << QList<int>{cmdPreviewCourse, 0, F::PopBallads};
    QTest::newRow("preview a test") << int(ADMIN_COURSE_TEST) << teacher << int(F::QuizTest) << true
                                    << QList<int>{cmdPreviewTest, 0, F::QuizTest};
    QTest::newRow("lesson set not run") << int(ADMIN_COURSE_FULL) << teacher << int(F::CustomLessons) << true
                                        << QList<int>{};
}

void TstAdminCoursesPageEntries::windowRequests()
{
    QFETCH(int, pageId);
    QFETCH(int, access);
    QFETCH(int, courseNum);
    QFETCH(bool, run);
    QFETCH(QList<int>, request);

    const auto page = openPage(pageId, TUserAccessLevel(access));
    QVERIFY(S::selectCourse(*page, courseNum));
    QCOMPARE(page->shownCourse(), courseNum);
    // Attached after the course is selected, so that only signals from the button are counted.
    QSignalSpy asked(page.get(), &TAdminPage::showAdmin);
    if (run)
        page->on_btnRunCourse_clicked();
    else
        page->on_btnEditEntries_clicked();
    // Holds for the refused rows too: the assistant and the lesson set get neither a request nor a
    // message.
    QCOMPARE(mBoxes, QStringList());
    if (request.isEmpty()) {
        QCOMPARE(asked.count(), 0);
        return;
    }
    QCOMPARE(asked.count(), 1);
    const QList<QVariant> arguments = asked.constFirst();
    // The signal's arguments arrive as QVariants and are brought to int for comparison. The outer
    // parentheses keep the macro from splitting the list at its commas.
    QCOMPARE((QList<int>{arguments.at(0).toInt(), int(arguments.at(1).toULongLong()), arguments.at(2).toInt()}),
             request);
}

void TstAdminCoursesPageEntries::cancelledImportAsksNothing()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    const QString courses = one(QStringLiteral("SELECT COUNT(*) FROM G_COURSE"));
    QSignalSpy asked(page.get(), &TAdminPage::showAdmin);
    page->on_actionImportCourse_triggered();
    // Exactly one box: after the cancelled file question, no import dialog and no message follows.
    QCOMPARE(mBoxes.size(), 1);
    QVERIFY2(mBoxes.constFirst().startsWith(QStringLiteral("QFileDialog: Import ")), qPrintable(mBoxes.constFirst()));
    QCOMPARE(asked.count(), 0);
    QCOMPARE(page->shownCourse(), int(F::PopBallads));
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM G_COURSE")), courses);
}

// Supplies main() with the application object. The .moc include is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TstAdminCoursesPageEntries)
#include "tst_admin_courses_page_entries.moc"
