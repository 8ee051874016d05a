/*
 * Drives the student home page with hand-made courses and tests and checks the task tree, the task
 * details, the grading display and the saving of viewed messages. Each test gets a new session and
 * page on a school without courses; fill then hands over the lists and has the tree rows built
 * from them. The tree is compared as lines of text, so type, nesting, wording, dimming and alarm
 * are checked together. Clock, locale and language are fixed for the run, since slots and expected
 * texts depend on them. Tests that change the language, settings or translator rely on cleanup to
 * put them back.
 */
#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/content_settings.h"
#include "content/course/course_enums.h"
#include "content/course/records/course_list.h"
#include "content/course/status_texts.h"
#include "content/reports/report_type_list.h"
#include "content/school_message_list.h"
#include "content/users/user.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "forms/main/main_page_student_home.h"
#include "forms/results/school_message_widget.h"
#include "ui_main_page_student_home.h"
#include "widget/value/table_widget.h"

#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtGui/QTextDocumentFragment>
#include <QtTest/QtTest>
#include <QtWidgets/QTreeWidgetItem>

#include <memory>

using TCourseTypeEnumNS::TCourseEntryType;
using TCourseTypeEnumNS::TCourseType;
using namespace TCourseEnumsNS;

namespace {

// Monday noon, local time: "today" of every slot below.
const QDateTime Now(QDate(2026, 3, 2), QTime(12, 0));

// TClock::setSource takes a function, so the fixed time is wrapped in one.
QDateTime testNow()
{
    return Now;
}

QDateTime today(int hour)
{
    return QDateTime(Now.date(), QTime(hour, 0));
}

// Counts days from the fixed date: -1 at 17 is 01/03/2026 17:00 and 1 at 9 is 03/03/2026 09:00,
// the texts expected in the upcoming rows.
QDateTime dayOffset(int days, int hour)
{
    return QDateTime(Now.date().addDays(days), QTime(hour, 0));
}

// The data tables carry these as int and cast them back with Slot(), so no metatype is needed for
// the enum.
enum Slot { NoSlot, OpenToday, EndedYesterday, Tomorrow };

// A course of the built-in kind (not custom) with one attempt allowed.
TCoursePtr makeCourse(int num, const QString &name, const QString &group = QString(), bool custom = false,
                      TCourseType type = TCourseType::ctCourse)
{
    auto course = TCoursePtr::create();
    course->COURSE_NUM = num;
    course->COURSE_TYPE = type;
    course->COURSE_NAME.setText(name);
    course->GROUP_NAME.setText(group);
    course->inCustomGroup = custom;
    // One attempt is the base case: a single finished attempt uses the course up, and rows that
    // need another attempt raise this to 2.
    course->RETAKE = 1;
    return course;
}

// Appends in the order of the calls and does not sort, so a row can put an ended slot after a
// later one.
void addSlot(const TCoursePtr &course, const QDateTime &start, const QDateTime &end)
{
    TCourseTimeslot slot;
    slot.START_DATE_TIME = start;
    slot.END_DATE_TIME = end;
    slot.COURSE_NUM = course->COURSE_NUM;
    course->timeslots.append(slot);
}

void addSlot(const TCoursePtr &course, Slot slot)
{
    // OpenToday runs from 9 to 17 and so contains the fixed noon. NoSlot leaves the list empty,
    // which is a case of its own: such a course is always available.
    switch (slot) {
    case NoSlot:
        break;
    case OpenToday:
        addSlot(course, today(9), today(17));
        break;
    case EndedYesterday:
        addSlot(course, dayOffset(-1, 9), dayOffset(-1, 17));
        break;
    case Tomorrow:
        addSlot(course, dayOffset(1, 9), dayOffset(1, 17));
        break;
    }
}

// Changes the course it is given and hands the same one back, so that calls can be nested inside a
// data row.
TCoursePtr withSlot(TCoursePtr course, Slot slot)
{
    addSlot(course, slot);
    return course;
}

void addAttempt(const TCoursePtr &course, int attemptResult)
{
    TCourse::UserAttempt attempt;
    // Attempts are numbered from 1 in the order added: on a course with one attempt the next
    // becomes number 2, which the progress heading then names.
    attempt.attemptNum = int(course->userAttempts.size()) + 1;
    attempt.attemptResult = attemptResult;
    course->userAttempts.append(attempt);
}

TCoursePtr withAttempt(TCoursePtr course, int attemptResult)
{
    addAttempt(course, attemptResult);
    return course;
}

// Indexed by the item's type(), so the position of each name must equal the value of its item
// type. The empty strings keep places 0 and 28; without them the names behind would shift. A new
// item type needs its name at its own index.
const char *const TypeNames[] = {
    "", "hiActivity", "hiPriority", "hiPriorityCourses", "hiPriorityCourse", "hiPriorityTests", "hiPriorityTest",
    "hiUpcoming", "hiUpcomingCourses", "hiUpcomingCourse", "hiUpcomingTests", "hiUpcomingTest", "hiTasks",
    "hiCustomCourses", "hiCustomTests", "hiCourses", "hiCourseGroup", "hiCourse", "hiTests", "hiTestGroup", "hiTest",
    "hiResults", "hiResultsCustomCourses", "hiResultsCustomTests", "hiResultsCourses", "hiResultsCourseGroup",
    "hiResultsCourse", "hiResultsPractice", "", "hiResultsTests", "hiResultsTestGroup", "hiResultsTest"};

bool isRow(const QTreeWidgetItem *item)
{
    // A heading without a task number gives an invalid or zero value, and toInt turns both into 0.
    // Course and test group rows carry the number of their first member, so they count as rows
    // too.
    return item->data(0, roleTaskNum).toInt() != 0;
}

// A visible row, or a visible group that holds one somewhere below.
bool shows(const QTreeWidgetItem *item)
{
    // A hidden item takes everything below it out of the result, even if the children's own flags
    // say visible.
    if (item->isHidden())
        return false;
    if (isRow(item))
        return true;
    // Reached by headings without a number. A visible heading with no row below it is not shown,
    // so the dumps need not list empty headings.
    for (int i = 0; i < item->childCount(); ++i) {
        if (shows(item->child(i)))
            return true;
    }
    return false;
}

// One line per visible row and the groups above it: the item type, the text as shown
// (line breaks as " / "), "#" and the task number, "dim" and "alarm".
void dumpItem(const QTreeWidgetItem *item, int depth, QStringList &lines)
{
    if (!shows(item))
        return;
    // The break is replaced before the HTML is turned into plain text; otherwise the conversion
    // would put a real line break into what must stay one line.
    QString text = item->text(0);
    text.replace(QLatin1String("<br/>"), QLatin1String(" / "));
    QString line = QString(depth * 2, QLatin1Char(' ')) + QLatin1String(TypeNames[item->type()]) + QLatin1Char(' ')
        + QTextDocumentFragment::fromHtml(text).toPlainText();
    if (isRow(item))
        line += QStringLiteral(" #%1").arg(item->data(0, roleTaskNum).toInt());
    if (item->data(0, roleDimmed).toBool())
        line += QStringLiteral(" dim");
    // Any decoration in the second column counts as the alarm; which icon it is goes unchecked.
    if (item->data(1, Qt::DecorationRole).isValid())
        line += QStringLiteral(" alarm");
    lines << line;
    for (int i = 0; i < item->childCount(); ++i)
        dumpItem(item->child(i), depth + 1, lines);
}

QStringList dumpTree(const TMainPageStudentHome &page)
{
    QStringList lines;
    const QTreeWidget *tree = page.form()->homeTasks;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        dumpItem(tree->topLevelItem(i), 0, lines);
    return lines;
}

// The numbers of the rows under a group, in tree order.
QList<int> rowNums(const TMainPageStudentHome &page, int groupType)
{
    QList<int> nums;
    const QTreeWidgetItem *group = page.typeItem(groupType);
    // A type that has no item gives an empty list instead of a crash, so a missing heading shows
    // up as a plain mismatch.
    for (int i = 0; group && i < group->childCount(); ++i)
        nums << group->child(i)->data(0, roleTaskNum).toInt();
    return nums;
}

// The session's user and the rows of G_USER_MESSAGE share this number; if they differed, the
// message widget would find nothing to load.
const int Student = 7;
const int App = 2;

QString sqlText(const QString &text)
{
    // Doubles single quotes as SQL requires: O'Neil becomes 'O''Neil'. The copy is needed because
    // replace changes the string in place and text is const.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// An unseen message to the student in the program's application, always due.
QStringList message(int number, const QString &title)
{
    // %1 stands twice in the first statement, so message 1 gets the number 1 and the name 'Message
    // 1'. The title is filled in last, so a percent sign in it cannot be taken for a place of a
    // later arg. MESSAGE_VIEWED_UTC stays NULL in the third statement, which makes the message
    // unseen.
    return {QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT, "
                           "MESSAGE_CREATED_UTC, DELIVER_TYPE, HIDDEN, SHOW_POPUP) "
                           "VALUES (%1, 'Message %1', %2, 'Text', TIMESTAMP '2026-03-01 08:00', 0, 0, 0)")
                .arg(number)
                .arg(sqlText(title)),
            QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (%1, %2)")
                .arg(number)
                .arg(App),
            QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC) "
                           "VALUES (%1, %2, NULL)")
                .arg(number)
                .arg(Student)};
}

// Makes every update of G_USER_MESSAGE fail.
QStringList blockedUpdates()
{
    // The exception must exist before the trigger that raises it. Only updates are blocked, so the
    // message rows can still be inserted.
    return {QStringLiteral("CREATE EXCEPTION E_BLOCK 'blocked'"),
            QStringLiteral("CREATE TRIGGER T_BLOCK_VIEWED FOR G_USER_MESSAGE BEFORE UPDATE AS BEGIN "
                           "EXCEPTION E_BLOCK; END")};
}

} // namespace

// Lets a course list be a column of the data tables. It stands outside the unnamed namespace, as
// the macro must be used at global scope, and before the first addColumn that needs it.
Q_DECLARE_METATYPE(TCourseList)

class TstMainPageStudentHomeTasks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void courseRows_data();
    void courseRows();
    void priorityOrder_data();
    void priorityOrder();
    void groupRows_data();
    void groupRows();
    void testRowsAndRefill();
    void firstReloadExpandsCourses_data();
    void firstReloadExpandsCourses();
    void taskProgress_data();
    void taskProgress();
    void withoutATask();
    void gradingStatus_data();
    void gradingStatus();
    void practiceSelectionReloadsTopics_data();
    void practiceSelectionReloadsTopics();
    void scrapePageSavesViewedMessages_data();
    void scrapePageSavesViewedMessages();

private:
    // onDemand mixes course and test numbers; fill sorts them into the two sets the page expects.
    void fill(const TCourseList &courses, const TCourseList &tests = {}, const QSet<int> &onDemand = {});

    // Members are destroyed in reverse order, so the page goes first, then the session, and the
    // databases last.
    TPackagedTestDatabase mDatabases{QStringLiteral("home-tasks")};
    QSqlDatabase mSchool;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TMainPageStudentHome> mPage;
    // The language in force before the run, kept so that cleanupTestCase can put it back.
    QString mLanguage;
};

void TstMainPageStudentHomeTasks::initTestCase()
{
    // Dates and times as "Mon 02/03/2026 17:00"; set before the formats are first worked out.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    mLanguage = Ti18nSystem::exchangeThreadLanguage(QStringLiteral("en_GB"));
    // The clock must be fixed before init builds the first page, because whether a slot is open,
    // ended or still to come is judged against it.
    TClock::setSource(testNow);
    // The page reads once as it is built: a school without courses, so that the tests
    // start from an empty tree and give the lists themselves.
    mSchool = mDatabases.open();
    QVERIFY(mSchool.isValid());
    TTaskResult result;
    QVERIFY2(TReportData::readDB(result, mSchool), qPrintable(result.fullMessage()));
}

void TstMainPageStudentHomeTasks::cleanupTestCase()
{
    TClock::setSource(nullptr);
    Ti18nSystem::exchangeThreadLanguage(mLanguage);
}

// Rebuilds everything the page depends on, in the order it is needed: settings, session, user and
// database, then the page. The user number and the database have to be in the session beforehand,
// as the page already reads in its constructor.
void TstMainPageStudentHomeTasks::init()
{
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->mDatabaseCloud = false;
    TProgramSettings::instance()->initApplication(App, QStringLiteral("Zentoria"));
    mSession = std::make_unique<TAppSession>();
    mSession->currentUser()->userNum = Student;
    mSession->setDatabase(mSchool);
    // Catches message boxes raised during construction. A box here means that the first read went
    // wrong, and the comparison below fails with its text.
    TMessageBoxCatcher boxes;
    mPage = std::make_unique<TMainPageStudentHome>(mSession.get(), nullptr);
    QCOMPARE(boxes.texts, QStringList());
}

// The page goes before the session because it was given a plain pointer to it. Deleting the
// settings also drops the LTI flag that some rows set, and the translator and language changed by
// courseRows are undone, so that no row colours the next.
void TstMainPageStudentHomeTasks::cleanup()
{
    mPage.reset();
    mSession.reset();
    TProgramSettings::deleteInstance();
    TContentSettings::instance().contentTranslator.reset();
    Ti18nSystem::exchangeThreadLanguage(QStringLiteral("en_GB"));
}

// A number found in the course list is taken as a course, and any other as a test, so a number
// used in both lists would mark the course alone. The lists must be set before the two fill calls,
// which build their rows from them.
void TstMainPageStudentHomeTasks::fill(const TCourseList &courses, const TCourseList &tests, const QSet<int> &onDemand)
{
    QSet<int> onDemandCourses;
    QSet<int> onDemandTests;
    for (const int num : onDemand) {
        if (courses.findCourse(num))
            onDemandCourses.insert(num);
        else
            onDemandTests.insert(num);
    }
    mPage->setTaskLists(courses, tests, onDemandCourses, onDemandTests);
    mPage->fillCourseTasks();
    mPage->fillTestTasks();
}

void TstMainPageStudentHomeTasks::courseRows_data()
{
    QTest::addColumn<TCourseList>("courses");
    QTest::addColumn<QSet<int>>("onDemand");
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("lmsHasTasks");
    QTest::addColumn<QStringList>("tree");

    const QString en = QStringLiteral("en_GB");
    const QString due = QStringLiteral("Due: Mon 02/03/2026 17:00");
    // Shared heading lines for the expected trees. Each row adds its own lines to them, indented
    // by two more spaces per level, as dumpItem writes them.
    const QStringList tasks{QStringLiteral("hiTasks Tasks"), QStringLiteral("  hiCourses Courses")};
    const QStringList priority{QStringLiteral("hiPriority Priority Tasks"),
                               QStringLiteral("  hiPriorityCourses Courses")};
    const QStringList results{QStringLiteral("hiResults Results"), QStringLiteral("  hiResultsCourses Courses")};

    // A slot that has ended yesterday leaves the course where one without slots stands: an
    // ordinary task row without a date.
    QTest::newRow("no slots, or only ended ones: task rows")
        << TCourseList{makeCourse(1, "Harmony"), withSlot(makeCourse(2, "Rhythm"), EndedYesterday)} << QSet<int>()
        << false << en << false
        << tasks + QStringList{"    hiCourse Harmony #1", "    hiCourse Rhythm #2"};
    QTest::newRow("a slot tomorrow: upcoming, dimmed")
        << TCourseList{withSlot(makeCourse(1, "Harmony"), Tomorrow)} << QSet<int>() << false << en << false
        << QStringList{"hiUpcoming Upcoming Tasks", "  hiUpcomingCourses Courses",
                       "    hiUpcomingCourse Harmony / Starts: Tue 03/03/2026 09:00 #1 dim"};
    QTest::newRow("open and never attempted: the alarm")
        << TCourseList{withSlot(makeCourse(1, "Harmony"), OpenToday)} << QSet<int>() << false << en << false
        << priority + QStringList{"    hiPriorityCourse Harmony / " + due + " #1 alarm"};
    // The one allowed attempt is used, but it is still to be submitted, so the row keeps its alarm
    // and is not dimmed. Having an attempt at all adds the row under Results.
    QTest::newRow("open, last attempt waiting to be submitted: the alarm")
        << TCourseList{withAttempt(withSlot(makeCourse(1, "Harmony"), OpenToday), carWaitingSubmit)} << QSet<int>()
        << false << en << false
        << priority + QStringList{"    hiPriorityCourse Harmony / " + due + " #1 alarm"} + results
               + QStringList{"    hiResultsCourse Harmony #1"};
    // With no attempt allowed, zero made already equals zero permitted, so the text says all
    // completed. The alarm stays because the course was never attempted.
    TCoursePtr noRetake = withSlot(makeCourse(1, "Harmony"), OpenToday);
    noRetake->RETAKE = 0;
    QTest::newRow("RETAKE 0: all attempts completed")
        << TCourseList{noRetake} << QSet<int>() << false << en << false
        << priority + QStringList{"    hiPriorityCourse Harmony / " + due + " / All attempts completed. #1 alarm"};
    QTest::newRow("the one attempt made: dimmed, under Results too")
        << TCourseList{withAttempt(withSlot(makeCourse(1, "Harmony"), OpenToday), carComplete)} << QSet<int>()
        << false << en << false
        << priority + QStringList{"    hiPriorityCourse Harmony / " + due + " / All attempts completed. #1 dim"}
               + results + QStringList{"    hiResultsCourse Harmony #1"};
    // The slots end today at 17:00, tomorrow at 18:00 and two days ago at 20:00. The last has the
    // latest hour but is over, so tomorrow 18:00 is shown. One of two attempts is complete, which
    // leaves one: the row is neither dimmed nor given the alarm.
    TCoursePtr twoSlots = withAttempt(withSlot(makeCourse(1, "Harmony"), OpenToday), carComplete);
    twoSlots->RETAKE = 2;
    addSlot(twoSlots, dayOffset(1, 9), dayOffset(1, 18));
    addSlot(twoSlots, dayOffset(-2, 9), dayOffset(-2, 20));
    QTest::newRow("due at the latest end of the slots not ended")
        << TCourseList{twoSlots} << QSet<int>() << false << en << false
        << priority + QStringList{"    hiPriorityCourse Harmony / Due: Tue 03/03/2026 18:00 #1"} + results
               + QStringList{"    hiResultsCourse Harmony #1"};
    // Harmony would be a priority row by its open slot and open attempt, but being on demand keeps
    // it to Results. Rhythm has no attempt and so appears nowhere.
    QTest::newRow("on demand: only under Results")
        << TCourseList{withAttempt(withSlot(makeCourse(1, "Harmony"), OpenToday), carIncomplete),
                       makeCourse(2, "Rhythm")}
        << QSet<int>{1, 2} << false << en << false << results + QStringList{"    hiResultsCourse Harmony #1"};

    // Three kinds side by side: a deprecated course with an open slot, a deprecated one with a
    // finished attempt and no slot, and a current one. The first tests the priority list, the
    // second the task and result lists, the third that other rows stay.
    TCoursePtr deprecatedOpen = withSlot(makeCourse(1, "Harmony"), OpenToday);
    deprecatedOpen->IS_DEPRECATED = true;
    TCoursePtr deprecatedDone = withAttempt(makeCourse(2, "Rhythm"), carComplete);
    deprecatedDone->IS_DEPRECATED = true;
    const TCourseList deprecated{deprecatedOpen, deprecatedDone, makeCourse(3, "Scales")};
    QTest::newRow("deprecated, legacy off: still a candidate, no task or result row")
        << deprecated << QSet<int>() << false << en << false
        << priority + QStringList{"    hiPriorityCourse Harmony / " + due + " #1 alarm"} + tasks
               + QStringList{"    hiCourse Scales #3"};
    // Rhythm comes back in both Tasks and Results. Harmony is not repeated under Tasks, since it
    // already stands among the priorities.
    QTest::newRow("deprecated, legacy on")
        << deprecated << QSet<int>() << true << en << false
        << priority + QStringList{"    hiPriorityCourse Harmony / " + due + " #1 alarm"} + tasks
               + QStringList{"    hiCourse Rhythm #2", "    hiCourse Scales #3"} + results
               + QStringList{"    hiResultsCourse Rhythm #2"};

    // Translatable: the built-in numbers and the courses marked for translation.
    TCoursePtr untranslatedOpen = withSlot(makeCourse(1, "Harmony"), OpenToday);
    // Has an attempt but no translation, so it drops out of Tasks and remains under Results, while
    // the open Harmony without an attempt vanishes altogether.
    TCoursePtr untranslatedDone = withAttempt(makeCourse(2, "Rhythm"), carComplete);
    TCoursePtr translated = makeCourse(3, "Scales");
    // Its number lies outside the built-in ones and it is not marked for translation, so it is
    // kept although the catalogue does not know the name.
    TCoursePtr ownCourse = makeCourse(1000004, "Clefs");
    QTest::newRow("another language: untranslated courses only under Results")
        << TCourseList{untranslatedOpen, untranslatedDone, translated, ownCourse} << QSet<int>() << false
        << QStringLiteral("de") << false
        << tasks + QStringList{"    hiCourse Scales #3", "    hiCourse Clefs #1000004"} + results
               + QStringList{"    hiResultsCourse Rhythm #2"};
    // The open slot would make Harmony a priority row in an ordinary session; here it is listed as
    // a plain task without a due date.
    QTest::newRow("an LMS with its own tasks: no candidates")
        << TCourseList{withSlot(makeCourse(1, "Harmony"), OpenToday)} << QSet<int>() << false << en << true
        << tasks + QStringList{"    hiCourse Harmony #1"};
}

// The legacy switch, language, translator and LTI launch are all set before fill, because the rows
// are chosen while the tree is filled.
void TstMainPageStudentHomeTasks::courseRows()
{
    QFETCH(TCourseList, courses);
    QFETCH(QSet<int>, onDemand);
    QFETCH(bool, legacy);
    QFETCH(QString, language);
    QFETCH(bool, lmsHasTasks);

    mPage->form()->actionShowLegacyTasks->setChecked(legacy);
    Ti18nSystem::exchangeThreadLanguage(language);
    // The content catalogue knows the name "Scales" only.
    const QHash<TStubTranslator::Key, QString> catalogue{
        {{courses.first()->COURSE_NAME.context(), "Scales"}, QStringLiteral("Tonleitern")}};
    TContentSettings::instance().contentTranslator = std::make_shared<TStubTranslator>(catalogue);
    if (lmsHasTasks) {
        TProgramSettings::instance()->mLtiSession = true;
        TLtiLaunch::parse(mSession->ltiLaunch(),
                          QStringLiteral("<lti resource_link_id=\"7\" custom_lms_has_tasks=\"1\"/>"));
        // Makes sure the launch text was understood; otherwise the row would quietly test an
        // ordinary session.
        QVERIFY(mSession->ltiLaunch().lmsHasTasks());
    }
    fill(courses, {}, onDemand);
    QTEST(dumpTree(*mPage), "tree");
}

void TstMainPageStudentHomeTasks::priorityOrder_data()
{
    QTest::addColumn<TCourseList>("courses");
    QTest::addColumn<QList<int>>("order");

    // One of two attempts is complete, so Alpha still has one left but is not urgent. It comes
    // last although its name sorts first; Beta and Gamma share a slot and follow by name, which
    // gives 3, 2, 1.
    TCoursePtr attemptLeft = withAttempt(withSlot(makeCourse(1, "Alpha"), OpenToday), carComplete);
    attemptLeft->RETAKE = 2;
    QTest::newRow("never attempted or last attempt open first")
        << TCourseList{attemptLeft, withSlot(makeCourse(2, "Gamma"), OpenToday),
                       withAttempt(withSlot(makeCourse(3, "Beta"), OpenToday), carIncomplete)}
        << QList<int>{3, 2, 1};
    // Alpha has used its only attempt and Beta has one of two left, so Beta leads against the
    // order of names.
    TCoursePtr secondAttempt = withAttempt(withSlot(makeCourse(2, "Beta"), OpenToday), carComplete);
    secondAttempt->RETAKE = 2;
    QTest::newRow("an attempt left before all completed")
        << TCourseList{withAttempt(withSlot(makeCourse(1, "Alpha"), OpenToday), carComplete), secondAttempt}
        << QList<int>{2, 1};
    // Beta runs 10 to 13, Alpha 9 to 17 and Gamma 11 to 17, all open at noon. Beta ends first; the
    // other two end together, so the earlier start puts Alpha before Gamma.
    TCoursePtr endsEarly = makeCourse(2, "Beta");
    addSlot(endsEarly, today(10), today(13));
    TCoursePtr startsLater = makeCourse(3, "Gamma");
    addSlot(startsLater, today(11), today(17));
    QTest::newRow("earlier slot end, then earlier start")
        << TCourseList{startsLater, withSlot(makeCourse(1, "Alpha"), OpenToday), endsEarly} << QList<int>{2, 1, 3};
    // The two spellings of alpha count as equal, so the number decides and 2 comes before 3; beta
    // follows, although it has the lowest number.
    QTest::newRow("names without regard to case, then number")
        << TCourseList{withSlot(makeCourse(1, "beta"), OpenToday), withSlot(makeCourse(3, "alpha"), OpenToday),
                       withSlot(makeCourse(2, "Alpha"), OpenToday)}
        << QList<int>{2, 3, 1};
}

// Only the order of the numbers is compared, so these rows do not depend on texts or dates in the
// tree.
void TstMainPageStudentHomeTasks::priorityOrder()
{
    QFETCH(TCourseList, courses);
    fill(courses);
    QTEST(rowNums(*mPage, hiPriorityCourses), "order");
}

void TstMainPageStudentHomeTasks::groupRows_data()
{
    QTest::addColumn<TCourseList>("courses");
    QTest::addColumn<QStringList>("tree");

    const QString grade1 = QStringLiteral("Grade 1");
    // "Grade 1 - Scales" loses the group name and the dash and reads "Scales". "Grade 10 Scales"
    // also begins with "Grade 1", but a 0 follows instead of a blank, so it is kept whole. The
    // group row takes the number of the first course in its run, 1000001.
    QTest::newRow("one group row for a run of the same group; only a blank ends the prefix")
        << TCourseList{withAttempt(makeCourse(1000001, "Grade 1 - Scales", grade1, true), carComplete),
                       withAttempt(makeCourse(1000002, "Grade 10 Scales", grade1, true), carComplete)}
        << QStringList{"hiTasks Tasks",
                       "  hiCustomCourses Custom Courses",
                       "    hiCourseGroup Grade 1 #1000001",
                       "      hiCourse Scales #1000001",
                       "      hiCourse Grade 10 Scales #1000002",
                       "hiResults Results",
                       "  hiResultsCustomCourses Custom Courses",
                       "    hiResultsCourseGroup Grade 1 #1000001",
                       "      hiResultsCourse Scales #1000001",
                       "      hiResultsCourse Grade 10 Scales #1000002"};
    // 1000001 and 1000003 share the group and the heading, but course 5 stands between them in the
    // list, so each gets a group row of its own. Harmony has no group and hangs directly under
    // Courses.
    QTest::newRow("a built-in course between starts new group rows")
        << TCourseList{makeCourse(1000001, "Grade 1 Scales", grade1, true), makeCourse(5, "Grade 1 Keys", grade1),
                       makeCourse(1000003, "Grade 1 Clefs", grade1, true), makeCourse(6, "Harmony")}
        << QStringList{"hiTasks Tasks",
                       "  hiCustomCourses Custom Courses",
                       "    hiCourseGroup Grade 1 #1000001",
                       "      hiCourse Scales #1000001",
                       "    hiCourseGroup Grade 1 #1000003",
                       "      hiCourse Clefs #1000003",
                       "  hiCourses Courses",
                       "    hiCourseGroup Grade 1 #5",
                       "      hiCourse Keys #5",
                       "    hiCourse Harmony #6"};
    QTest::newRow("another group name starts a group row")
        << TCourseList{makeCourse(1, "Grade 1 Scales", grade1), makeCourse(2, "Grade 2 Scales", "Grade 2")}
        << QStringList{"hiTasks Tasks",
                       "  hiCourses Courses",
                       "    hiCourseGroup Grade 1 #1",
                       "      hiCourse Scales #1",
                       "    hiCourseGroup Grade 2 #2",
                       "      hiCourse Scales #2"};
}

void TstMainPageStudentHomeTasks::groupRows()
{
    QFETCH(TCourseList, courses);
    fill(courses);
    QTEST(dumpTree(*mPage), "tree");
    // Group rows show their parent group's page.
    for (const int type : {hiCourseGroup, hiResultsCourseGroup}) {
        // Only courses with an attempt produce result groups, so the lookup may find nothing and
        // that type is then passed over.
        if (const QTreeWidgetItem *row = mPage->typeItem(type))
            QCOMPARE(row->data(0, roleHtmlKey), row->parent()->data(0, roleHtmlKey));
    }
}

void TstMainPageStudentHomeTasks::testRowsAndRefill()
{
    // Same as makeCourse but with the type fixed to test, which sends the rows to the test
    // headings.
    const auto test = [](int num, const QString &name, const QString &group = QString(), bool custom = false) {
        return makeCourse(num, name, group, custom, TCourseType::ctTest);
    };
    // One test for each place: an open slot for the priorities, one tomorrow for the upcoming, and
    // a custom one with a submitted attempt that appears under Tasks and Results.
    const TCourseList tests{withSlot(test(11, "Theory test"), OpenToday), withSlot(test(12, "Aural test"), Tomorrow),
                            withAttempt(test(1000013, "Term 1 Quiz", "Term 1", true), carSubmittedComplete)};
    fill({withSlot(makeCourse(1, "Harmony"), Tomorrow)}, tests, {});
    QCOMPARE(dumpTree(*mPage),
             (QStringList{"hiPriority Priority Tasks",
                          "  hiPriorityTests Tests",
                          "    hiPriorityTest Theory test / Due: Mon 02/03/2026 17:00 #11 alarm",
                          "hiUpcoming Upcoming Tasks",
                          "  hiUpcomingCourses Courses",
                          "    hiUpcomingCourse Harmony / Starts: Tue 03/03/2026 09:00 #1 dim",
                          "  hiUpcomingTests Tests",
                          "    hiUpcomingTest Aural test / Starts: Tue 03/03/2026 09:00 #12 dim",
                          "hiTasks Tasks",
                          "  hiCustomTests Custom Tests",
                          "    hiTestGroup Term 1 #1000013",
                          "      hiTest Quiz #1000013",
                          "hiResults Results",
                          "  hiResultsCustomTests Custom Tests",
                          "    hiResultsTestGroup Term 1 #1000013",
                          "      hiResultsTest Quiz #1000013"}));
    // The heading item exists even when it has no rows; it is hidden instead of removed. Rows, in
    // contrast, are deleted, as the end of this test checks.
    QVERIFY(mPage->typeItem(hiPriorityCourses)->isHidden());

    // The next fill replaces every row of its kind; the other kind keeps its rows.
    mPage->setTaskLists(mPage->courseList(), {}, {}, {});
    // Only the test rows are filled again, so the Harmony line expected below must have survived
    // from the first fill.
    mPage->fillTestTasks();
    QCOMPARE(dumpTree(*mPage),
             (QStringList{"hiUpcoming Upcoming Tasks", "  hiUpcomingCourses Courses",
                          "    hiUpcomingCourse Harmony / Starts: Tue 03/03/2026 09:00 #1 dim"}));
    QVERIFY(mPage->typeItem(hiPriority)->isHidden());
    QVERIFY(mPage->typeItem(hiCustomTests)->isHidden());
    QVERIFY(mPage->typeItem(hiResultsCustomTests)->isHidden());
    // typeItem must give null for each row type whose rows are gone; a pointer left over from the
    // first fill would refer to a deleted item.
    for (const int type : {hiPriorityTest, hiUpcomingTest, hiTestGroup, hiTest, hiResultsTestGroup, hiResultsTest})
        QVERIFY2(!mPage->typeItem(type), TypeNames[type]);
}

void TstMainPageStudentHomeTasks::firstReloadExpandsCourses_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("laterReload");
    // Expected state of the Courses heading. It opens on the first pass only when there is no
    // custom course to draw attention to instead.
    QTest::addColumn<bool>("expanded");

    QTest::newRow("first reload without custom courses") << false << false << true;
    QTest::newRow("first reload with a custom course") << true << false << false;
    QTest::newRow("a later reload") << false << true << false;
}

void TstMainPageStudentHomeTasks::firstReloadExpandsCourses()
{
    QFETCH(bool, custom);
    QFETCH(bool, laterReload);
    // The page read everything once while it was built.
    QCOMPARE(mPage->reloadPasses(), 1);
    // Refreshing raises the pass count to 2, after which a fill must leave the headings as the
    // student has them.
    if (laterReload) {
        TMessageBoxCatcher boxes;
        mPage->on_actionRefresh_triggered();
        QCOMPARE(mPage->reloadPasses(), 2);
    }
    // Both headings are closed by hand first, so that one found open afterwards was opened by
    // fill.
    for (const int type : {hiCourses, hiTests})
        mPage->typeItem(type)->setExpanded(false);
    // The custom flag alone decides the case here; the course keeps the same number whether it is
    // set or not.
    fill({makeCourse(1000001, "Harmony", QString(), custom)},
         {makeCourse(11, "Theory test", QString(), false, TCourseType::ctTest)});
    QTEST(mPage->typeItem(hiCourses)->isExpanded(), "expanded");
    // The tests hold no custom entry in any row, so their heading depends on the pass alone,
    // whatever the courses are.
    QCOMPARE(mPage->typeItem(hiTests)->isExpanded(), !laterReload);
}

void TstMainPageStudentHomeTasks::taskProgress_data()
{
    QTest::addColumn<bool>("test");
    QTest::addColumn<int>("retake");
    QTest::addColumn<bool>("mustResume");
    QTest::addColumn<QList<int>>("attempts");
    QTest::addColumn<int>("slot");
    // False stands for a task that is on demand: it may be looked at, but neither started nor
    // resumed.
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<int>("marksPerQuestion");
    QTest::addColumn<bool>("lmsHasTasks");
    QTest::addColumn<bool>("canStart");
    QTest::addColumn<bool>("canResume");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("progress"); // empty: hidden
    QTest::addColumn<int>("barMaximum");   // -1: hidden
    QTest::addColumn<int>("barValue");
    QTest::addColumn<QString>("timeslot");

    const QString open = QStringLiteral("Available until 17:00 today.");
    const QString always = QStringLiteral("Always available.");
    const QList<int> none;
    QTest::newRow("course never attempted")
        << false << 1 << true << none << int(OpenToday) << true << 0 << false << true << false << "1" << "" << -1 << 0
        << open;
    QTest::newRow("course without slots")
        << false << 1 << true << none << int(NoSlot) << true << 0 << false << true << false << "1" << "" << -1 << 0
        << always;
    // An attempt is left, yet nothing can start, since the slot has not opened. The text gives the
    // date once because start and end fall on the same day.
    QTest::newRow("slot tomorrow")
        << false << 1 << true << none << int(Tomorrow) << true << 0 << false << false << false << "1" << "" << -1 << 0
        << "Will be available on Tue 03/03/2026 between 09:00 and 17:00.";
    // The same slot as in the row before, but the LMS decides on availability, so the slot is
    // ignored both for starting and in the text.
    QTest::newRow("an LMS with its own tasks: always open")
        << false << 1 << true << none << int(Tomorrow) << true << 0 << true << true << false << "1" << "" << -1 << 0
        << always;
    QTest::newRow("on demand: neither")
        << false << 1 << true << none << int(OpenToday) << false << 0 << false << false << false << "1" << "" << -1
        << 0 << open;
    QTest::newRow("RETAKE 0: no start")
        << false << 0 << true << none << int(OpenToday) << true << 0 << false << false << false << "0" << "" << -1 << 0
        << open;
    // One of two attempts remains, but the open one has to be resumed first, so Start stays off.
    // The next row differs only in MUST_RESUME, and there both are allowed.
    QTest::newRow("incomplete, must resume: Resume only")
        << false << 2 << true << QList<int>{carIncomplete} << int(OpenToday) << true << 0 << false << false << true
        << "1" << "Progress - Attempt 1" << 4 << 3 << open;
    QTest::newRow("incomplete, may start again: both")
        << false << 2 << false << QList<int>{carIncomplete} << int(OpenToday) << true << 0 << false << true << true
        << "1" << "Progress - Attempt 1" << 4 << 3 << open;
    QTest::newRow("every attempt made")
        << false << 2 << true << QList<int>{carComplete, carComplete} << int(OpenToday) << true << 0 << false << false
        << false << "0" << "Progress - Attempt 2" << 4 << 3 << open;
    // The remainder is the plain difference, 1 allowed minus 2 made, and is shown as -1, not cut
    // off at 0.
    QTest::newRow("more attempts made than allowed")
        << false << 1 << true << QList<int>{carComplete, carComplete} << int(OpenToday) << true << 0 << false << false
        << false << "-1" << "Progress - Attempt 2" << 4 << 3 << open;
    // Questions measure a test's bar: the maximum is 10 + 3 + 2 = 15 and the value 7 + 2 = 9. For
    // courses the bar counts entries, 3 of 4. Resume is allowed although no attempt remains,
    // because submitting finishes the existing one.
    QTest::newRow("test waiting to be submitted")
        << true << 1 << true << QList<int>{carWaitingSubmit} << int(OpenToday) << true << 1 << false << false << true
        << "0" << "Progress - Attempt 1 - Waiting to be submitted" << 15 << 9 << open;
    // Slot, assignment and attempts would all permit a start; only the zero marks per question
    // prevent it. Courses are not held to this: the rows above start with 0 marks too.
    QTest::newRow("test whose question entries carry no marks")
        << true << 1 << true << none << int(OpenToday) << true << 0 << false << false << false << "1" << "" << -1 << 0
        << open;
}

void TstMainPageStudentHomeTasks::taskProgress()
{
    QFETCH(bool, test);
    QFETCH(int, retake);
    QFETCH(bool, mustResume);
    QFETCH(QList<int>, attempts);
    QFETCH(int, slot);
    QFETCH(bool, assigned);
    QFETCH(int, marksPerQuestion);
    QFETCH(bool, lmsHasTasks);

    TCoursePtr course = makeCourse(3, "Harmony", QString(), false, test ? TCourseType::ctTest : TCourseType::ctCourse);
    course->COURSE_DESC.setText(QStringLiteral("Chords and cadences"));
    course->RETAKE = retake;
    course->MUST_RESUME = mustResume;
    course->ALLOW_QUESTION_REVIEW = true;
    // Equal to the number of entries built below; it appears as the entry count and as the maximum
    // of a course's bar.
    course->initialEntryCount = 4;
    addSlot(course, Slot(slot));
    // Entries: two that ask questions, a display and a lesson.
    const QList<QPair<TCourseEntryType, int>> entries{{TCourseEntryType::cetDrillLevel, 10},
                                                      {TCourseEntryType::cetDisplay, 3},
                                                      {test ? TCourseEntryType::cetDrillLibrary
                                                            : TCourseEntryType::cetLesson,
                                                       2},
                                                      {TCourseEntryType::cetLesson, 0}};
    // Entry numbers begin at 1, so entry n lies at index n - 1; the results further down rely on
    // this to copy the entry type.
    for (int i = 0; i < entries.size(); ++i) {
        TCourse::UserEntryInfo info;
        info.entryNum = i + 1;
        info.entryType = int(entries[i].first);
        info.questions = entries[i].second;
        info.marksPerQuestion = marksPerQuestion;
        course->userEntryInfos.append(info);
    }
    // Every attempt receives the same four entry results. They go to last(), which is the attempt
    // just appended.
    for (const int result : attempts) {
        addAttempt(course, result);
        // Entries 1 to 3 attempted, 1 and 3 completed: the course stands at entry 3; the
        // test counts 7 + 2 questions, not the display's.
        const QList<std::tuple<int, int, bool>> results{{1, 7, true}, {2, 3, false}, {3, 2, true}, {4, 0, false}};
        for (const auto &[entryNum, attempted, completed] : results) {
            TCourse::UserEntryResult entry;
            entry.entryNum = entryNum;
            entry.entryType = course->userEntryInfos[entryNum - 1].entryType;
            entry.attempted = attempted;
            entry.entryCompleted = completed;
            course->userAttempts.last().entryResults.append(entry);
        }
    }
    if (lmsHasTasks) {
        TProgramSettings::instance()->mLtiSession = true;
        TLtiLaunch::parse(mSession->ltiLaunch(),
                          QStringLiteral("<lti resource_link_id=\"7\" custom_lms_has_tasks=\"1\"/>"));
    }

    Ui::MainPageStudentHome *ui = mPage->form();
    // The buttons and labels are filled by this call alone; the course does not have to be in the
    // task tree.
    mPage->showTaskProgress(course, assigned);
    QTEST(mPage->startAllowed(), "canStart");
    QTEST(mPage->resumeAllowed(), "canResume");
    // The buttons must agree with what the page reports through startAllowed and resumeAllowed.
    QTEST(ui->btnStart->isEnabled(), "canStart");
    QTEST(ui->btnResume->isEnabled(), "canResume");
    // With a task shown the buttons stay visible even when disabled; they disappear only when
    // there is no task, as withoutATask checks.
    QVERIFY(!ui->btnStart->isHidden());
    QVERIFY(!ui->btnResume->isHidden());
    QCOMPARE(ui->labelTaskHeading->text(), QStringLiteral("Harmony"));
    QCOMPARE(ui->description->text(), QStringLiteral("Chords and cadences"));
    QCOMPARE(ui->entryCount->text(), QStringLiteral("4"));
    // 10 + 3 + 2 + 0: the display's questions belong to this total, even though the test's
    // progress value leaves them out.
    QCOMPARE(ui->totalQuestions->text(), QStringLiteral("15"));
    // Reads Yes also in rows where resuming is not possible now, so it describes the course's
    // setting and not the current state of the button.
    QCOMPARE(ui->canResume->text(), QStringLiteral("Yes"));
    QCOMPARE(ui->canReview->text(), QStringLiteral("Yes"));
    QCOMPARE(ui->canReview->isHidden(), !test);
    QCOMPARE(ui->labelReview->isHidden(), !test);
    QCOMPARE(ui->maxAttempts->text(), QString::number(retake));
    QTEST(ui->remainingAttempts->text(), "remaining");
    QTEST(ui->timeslotInfo->text(), "timeslot");

    QFETCH(QString, progress);
    QCOMPARE(ui->labelProgress->isHidden(), progress.isEmpty());
    if (!progress.isEmpty())
        QCOMPARE(ui->labelProgress->text(), progress);
    QFETCH(int, barMaximum);
    QCOMPARE(ui->progressBar->isHidden(), barMaximum < 0);
    // Maximum and value are compared only when the bar is expected; the data rows without one
    // carry a value of 0 that means nothing.
    if (barMaximum >= 0) {
        QCOMPARE(ui->progressBar->maximum(), barMaximum);
        QTEST(ui->progressBar->value(), "barValue");
    }
}

// Shows a real task first so that labels, bar and buttons hold something, then passes an empty
// pointer and checks that nothing of it is left.
void TstMainPageStudentHomeTasks::withoutATask()
{
    Ui::MainPageStudentHome *ui = mPage->form();
    TCoursePtr course = withAttempt(withSlot(makeCourse(3, "Harmony"), OpenToday), carIncomplete);
    course->RETAKE = 2;
    course->initialEntryCount = 2;
    course->userEntryInfos.resize(1);
    course->userEntryInfos[0].questions = 4;
    mPage->showTaskProgress(course, true);
    // Guards the test itself: if neither were allowed beforehand, the two checks after the empty
    // task would prove nothing.
    QVERIFY(mPage->startAllowed() || mPage->resumeAllowed());

    mPage->showTaskProgress({}, true);
    QVERIFY(!mPage->startAllowed());
    QVERIFY(!mPage->resumeAllowed());
    QVERIFY(ui->description->text().isEmpty());
    for (const QLabel *label : {ui->entryCount, ui->totalQuestions, ui->canResume, ui->canReview, ui->timeLimitInfo,
                                ui->timeslotInfo, ui->maxAttempts, ui->remainingAttempts})
        QCOMPARE(label->text(), QStringLiteral("-"));
    // The casts give all elements one type, which the braced list in a range-for needs in order to
    // be deduced.
    for (const QWidget *widget : {static_cast<QWidget *>(ui->labelProgress), static_cast<QWidget *>(ui->progressBar),
                                  static_cast<QWidget *>(ui->btnStart), static_cast<QWidget *>(ui->btnResume),
                                  static_cast<QWidget *>(ui->canReview), static_cast<QWidget *>(ui->labelReview)})
        QVERIFY2(widget->isHidden(), qPrintable(widget->objectName()));
}

void TstMainPageStudentHomeTasks::gradingStatus_data()
{
    QTest::addColumn<int>("scoreDisplay");
    QTest::addColumn<QString>("questionText");
    QTest::addColumn<QString>("detailedText");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("questionScore");
    QTest::addColumn<QString>("detailedScore");
    QTest::addColumn<bool>("questionShown");
    QTest::addColumn<bool>("detailedShown");
    QTest::addColumn<bool>("statusShown");
    QTest::addColumn<QString>("statusText");

    const int detailed = TScoreDisplayNS::sdQuestionDetailedFull;
    const int detailedQty = TScoreDisplayNS::sdQuestionQtyDetailedFull;
    // The decimals are cut off, not rounded: 66.67 becomes 66%. With automatic grading the status
    // label is hidden, but its text is still set and compared.
    QTest::newRow("66.67 with SCORE_DISPLAY 1") << detailed << "66.67" << "50.00" << int(cgsAuto) << "66%" << "50%"
                                                << true << true << false << "Grading AUTO";
    // The question score depends on SCORE_DISPLAY and goes away here, while the detailed score is
    // shown in both cases.
    QTest::newRow("66.67 with another SCORE_DISPLAY") << detailedQty << "66.67" << "50.00" << int(cgsAuto) << ""
                                                      << "50%" << false << true << false << "Grading AUTO";
    // A percentage needs a decimal point to count as a score, so "66" is treated like an empty
    // text and both frames stay hidden.
    QTest::newRow("texts without a point") << detailed << "66" << "" << int(cgsGraded) << "" << "" << false << false
                                           << true << "GRADED";
    QTest::newRow("graded, question score only") << detailed << "80.5" << "" << int(cgsGraded) << "80%" << "" << true
                                                 << false << true << "GRADED";
    // In these states both scores are withheld although the grid has texts for them, and only the
    // status is shown. The wording is taken from gradingStatusText, so just the prefix in front of
    // it is fixed here.
    for (const int status : {int(cgsPending), int(cgsIgnore), int(cgsAppealed)}) {
        const QString text = gradingStatusText(TCourseGradingStatus(status), true);
        QTest::addRow("status %d", status) << detailed << "66.67" << "50.00" << status << "" << "" << false
                                           << false << true << "Grading " + text;
    }
}

void TstMainPageStudentHomeTasks::gradingStatus()
{
    QFETCH(int, scoreDisplay);
    QFETCH(QString, questionText);
    QFETCH(QString, detailedText);
    QFETCH(int, status);
    QFETCH(bool, questionShown);
    QFETCH(bool, detailedShown);
    QFETCH(bool, statusShown);

    Ui::MainPageStudentHome *ui = mPage->form();
    TCoursePtr course = makeCourse(3, "Theory test", QString(), false, TCourseType::ctTest);
    course->SCORE_DISPLAY = TScoreDisplayNS::TScoreDisplay(scoreDisplay);
    // The page takes scores and status from the grid, so they are written there directly and no
    // results have to be loaded.
    ui->courseGrid->questionsPercentText = questionText;
    ui->courseGrid->detailedPercentText = detailedText;
    ui->courseGrid->gradingStatus = status;
    // Start from the opposite of what is expected, so that every state is set by the call.
    ui->frameQuestion->setHidden(questionShown);
    ui->frameDetailed->setHidden(detailedShown);
    ui->labelTestStatus->setHidden(statusShown);

    mPage->showGradingStatus(course);
    QTEST(ui->labelTestStatus->text(), "statusText");
    QCOMPARE(ui->frameQuestion->isHidden(), !questionShown);
    QCOMPARE(ui->frameDetailed->isHidden(), !detailedShown);
    QCOMPARE(ui->labelTestStatus->isHidden(), !statusShown);
    // The text of a hidden label is not compared, as it cannot be seen and may be left from
    // before.
    if (questionShown)
        QTEST(ui->lblPercQuestions->text(), "questionScore");
    if (detailedShown)
        QTEST(ui->lblPercDetailed->text(), "detailedScore");
}

void TstMainPageStudentHomeTasks::practiceSelectionReloadsTopics_data()
{
    QTest::addColumn<bool>("databaseGone");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("read") << false << QStringList();
    QTest::newRow("failed read") << true << QStringList{QStringLiteral("Unable to reload topic information.")};
}

void TstMainPageStudentHomeTasks::practiceSelectionReloadsTopics()
{
    QFETCH(bool, databaseGone);
    // An invalid database makes the reload fail. The session is replaced by init for the next row,
    // so the shared school is not affected.
    if (databaseGone)
        mSession->setDatabase(QSqlDatabase());
    TMessageBoxCatcher boxes;
    // Toggling the action starts the reload by itself. The catcher has to exist before this,
    // because the failure is reported in a message box during the call.
    mPage->form()->actionHideTopicsNoResultsPractise->toggle();
    QTEST(boxes.texts, "boxes");
}

void TstMainPageStudentHomeTasks::scrapePageSavesViewedMessages_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("views");
    QTest::addColumn<QStringList>("boxes");

    // The expected stamp is the UTC time set in the test, 10:15, and not the page clock's noon.
    QTest::newRow("a message looked at is stamped")
        << QStringList() << true << true << QStringList{"1|2026-03-02T10:15:00.000"} << QStringList();
    QTest::newRow("nothing looked at, nothing written")
        << QStringList() << false << true << QStringList() << QStringList();
    // The update fails in the trigger, so scrapePage returns false, one box appears and the
    // message stays unseen.
    QTest::newRow("a failed write keeps the student on the page")
        << blockedUpdates() << true << false << QStringList()
        << QStringList{QStringLiteral("Unable to save message details.")};
}

void TstMainPageStudentHomeTasks::scrapePageSavesViewedMessages()
{
    QFETCH(QStringList, extra);
    QFETCH(bool, select);
    // Each row gets a database of its own, so neither a saved stamp nor the blocking trigger
    // reaches another row or the shared school.
    const QSqlDatabase database = mDatabases.open(message(1, QStringLiteral("Concert")) + extra);
    QVERIFY(database.isValid());
    // The page was built on the empty school; the messages are read afterwards by loadForUser from
    // the database set here.
    mSession->setDatabase(database);
    TSchoolMessageList::setCurrentUtc(QDateTime(QDate(2026, 3, 2), QTime(10, 15), Qt::UTC));
    TSchoolMessageWidget *messages = mPage->form()->messages;
    TTaskResult result;
    QString html;
    QVERIFY2(messages->loadForUser(result, mSession.get(), App, html), qPrintable(result.fullMessage()));
    // With no row in the table, selecting a cell would do nothing and the stamping rows would fail
    // for the wrong reason.
    QCOMPARE(messages->bodyTable()->rowCount(), 1);
    // Making the row current is what counts as looking at the message. Without it scrapePage
    // succeeds and writes nothing.
    if (select)
        messages->bodyTable()->setCurrentCell(0, 0);

    TMessageBoxCatcher boxes;
    QTEST(mPage->scrapePage(), "saved");
    TSchoolMessageList::setCurrentUtc(QDateTime());
    QTEST(boxes.texts, "boxes");
    // Reads back only stamped rows, so an empty list means that no message was marked as viewed.
    QTEST(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT MESSAGE_NUM, MESSAGE_VIEWED_UTC FROM "
                                                                "G_USER_MESSAGE WHERE MESSAGE_VIEWED_UTC IS NOT NULL")),
          "views");
}

// The page is a widget, so the test needs the full application object that this macro creates.
QTEST_MAIN(TstMainPageStudentHomeTasks)
#include "tst_main_page_student_home_tasks.moc"
