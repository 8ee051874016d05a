/*
 * Drives the student home page against a packaged test database and checks its task tree, its
 * reloads and its message pop-ups. Each test builds a page through makePage(), which opens the
 * database, runs extra SQL and reads the start-up data before the page exists. A test then emits
 * session signals, calls the page directly or fires its reload timer by hand. Results are compared
 * as text: the tree as indented lines, the stale flags as seven letters, the dialogs as recorded
 * questions. Settings, the fixed clock and the scripted answers are shared global state, so init()
 * sets them and cleanup() resets them around every test.
 */
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/reports/report_type_list.h"
#include "content/school_message_list.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/main/main_page_student_home.h"
#include "packaged_test_database.h"
#include "student_home_fixture.h"
#include "ui_main_page_student_home.h"
#include "widget/html_delegate/html_delegate.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

#include <memory>

namespace {

// The user that init() signs in and that message() addresses. Seeded tests replace it with a user
// of their fixture.
const int Student = 7;
const int App = 2;
// The fixed "now" for message stamps. A message seen during a test is therefore stored as 10:15,
// which the expected views rely on.
const QDateTime ViewStamp(QDate(2026, 3, 2), QTime(10, 15), Qt::UTC);

// Markup that the page puts around top-level group titles. The text must already be escaped, as in
// "Activity &amp; Messages", because nothing is escaped here.
QString groupText(const QString &text)
{
    return QStringLiteral("<span style=\"font-size: 12pt;\"><b>") + text + QStringLiteral("</b></span>");
}

// One line per item, indented by its place in the tree: type, roleTaskNum, roleDepth, the
// flags d (dimmed), a (alarm icon), h (hidden) and + (expanded), the HTML key and the text.
void dumpItem(const QTreeWidgetItem *item, const QString &indent, QStringList &lines)
{
    // The marks are appended in the fixed order d, a, h, +, so a hidden and expanded group reads
    // "h+" and can be compared as plain text.
    QString marks;
    if (item->data(0, roleDimmed).toBool())
        marks += QLatin1Char('d');
    // The alarm icon sits in column 1, while text and roles are read from column 0.
    if (!item->icon(1).isNull())
        marks += QLatin1Char('a');
    if (item->isHidden())
        marks += QLatin1Char('h');
    if (item->isExpanded())
        marks += QLatin1Char('+');
    // Marks, key and text go in through one arg() call. Chained calls would treat a "%1" inside an
    // item's text as another place to fill.
    lines << QStringLiteral("%1%2 %3 %4 [%5] %6 | %7")
                 .arg(indent)
                 .arg(item->type())
                 .arg(item->data(0, roleTaskNum).toInt())
                 .arg(item->data(0, roleDepth).toInt())
                 .arg(marks, item->data(0, roleHtmlKey).toString(), item->text(0));
    // Children follow their parent with two more spaces, so the order of the lines is also the
    // order of the rows on screen.
    for (int i = 0; i < item->childCount(); ++i)
        dumpItem(item->child(i), indent + QStringLiteral("  "), lines);
}

// Walks the top-level items in order. Hidden items are dumped too, with their h mark, so a
// comparison also covers groups the student can't see.
QStringList dumpTree(const QTreeWidget *tree)
{
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        dumpItem(tree->topLevelItem(i), QString(), lines);
    return lines;
}

// "abcmpte": the seven reload flags in the page's order, upper case when set.
QString flagText(const TMainPageStudentHome::ReloadFlags &flags)
{
    // The order of this array must match the letters below: activities, course info, course
    // results, messages, practice results, test info, test results.
    const bool values[] = {flags.needActivities, flags.needCourseInfo,  flags.needCourseResults, flags.needMessages,
                           flags.needPractiseResults, flags.needTestInfo, flags.needTestResults};
    // One letter per array entry. With only activities and practice results stale, the result is
    // "AcrmPte".
    const QString names = QStringLiteral("acrmpte");
    QString text;
    for (int i = 0; i < names.size(); ++i)
        text += values[i] ? names.at(i).toUpper() : names.at(i);
    return text;
}

// Makes an SQL string literal by doubling each quote and adding the outer ones, so it's becomes
// 'it''s'.
QString sqlText(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// A message to the student in the program's application, always due.
QStringList message(int number, const QString &title, const QString &text, bool popup)
{
    // Both uses of %1 in the VALUES part are filled by the number, which gives each message its
    // own name and creation time: message 2 is created at 08:02. Title and text must not hold
    // place markers of their own, since the last arg() would fill them.
    return {QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT, "
                           "MESSAGE_CREATED_UTC, DELIVER_TYPE, HIDDEN, SHOW_POPUP) "
                           "VALUES (%1, 'Message %1', %2, %3, DATEADD(%1 MINUTE TO TIMESTAMP '2026-03-01 08:00'), "
                           "0, 0, %4)")
                .arg(number)
                .arg(sqlText(title), sqlText(text))
                .arg(popup ? 1 : 0),
            QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (%1, %2)").arg(number).arg(App),
            QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC) VALUES (%1, %2, NULL)")
                .arg(number)
                .arg(Student)};
}

// Makes every update of G_USER_MESSAGE fail while T_BLOCK holds a row.
QStringList blockedUpdates()
{
    // The trigger acts on updates only, so rows can still be inserted into G_USER_MESSAGE. The
    // failure hits just the step that stores the seen time.
    return {QStringLiteral("CREATE TABLE T_BLOCK (ID INTEGER)"), QStringLiteral("INSERT INTO T_BLOCK (ID) VALUES (1)"),
            QStringLiteral("CREATE EXCEPTION E_BLOCK 'blocked'"),
            QStringLiteral("CREATE TRIGGER T_BLOCK_VIEWED FOR G_USER_MESSAGE BEFORE UPDATE AS BEGIN "
                           "IF (EXISTS (SELECT 1 FROM T_BLOCK)) THEN EXCEPTION E_BLOCK; END")};
}

// What was asked of the user, in order: "kind title: text" for the message viewer, "kind: text"
// for a box, without the contact sentence that error boxes add.
QStringList askedLines()
{
    // The list covers everything asked since the queue was started. Tests compare it as a growing
    // record and not as what the last step added.
    QStringList lines;
    for (const TScriptedAnswers::TAsked &asked : TScriptedAnswers::asked()) {
        // Only the viewer's lines carry the title. For boxes the text is cut at the first blank
        // line.
        if (asked.kind == QStringLiteral("TLessonViewerModal"))
            lines << asked.kind + QLatin1Char(' ') + asked.title + QStringLiteral(": ") + asked.text;
        else
            lines << asked.kind + QStringLiteral(": ") + asked.text.section(QStringLiteral("\n\n"), 0, 0);
    }
    return lines;
}

// "number=time" of the student's messages that have a seen time.
QString storedViews(const QSqlDatabase &database, int user = Student)
{
    QStringList views;
    // The order by message number keeps the joined result stable. Messages not yet seen are left
    // out, so an empty string means that nothing was stamped.
    const QStringList rows = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT MESSAGE_NUM, MESSAGE_VIEWED_UTC FROM G_USER_MESSAGE WHERE USER_NUM = %1 "
                                 "AND MESSAGE_VIEWED_UTC IS NOT NULL ORDER BY MESSAGE_NUM")
                      .arg(user));
    for (const QString &row : rows) {
        const QStringList fields = row.split(QLatin1Char('|'));
        // A row that doesn't split into number and time is returned as it is, so the failing
        // comparison shows it.
        if (fields.size() != 2)
            return row;
        // Only hours and minutes are kept, which makes a view stamped with ViewStamp read
        // "1=10:15" for message 1.
        views << fields.at(0) + QLatin1Char('=')
                + QDateTime::fromString(fields.at(1), Qt::ISODateWithMs).toString(QStringLiteral("HH:mm"));
    }
    return views.join(QLatin1Char(' '));
}

// The page's diagnostics go to the default category, which the test runs switch off.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// Runs the earlier filter first, so other categories keep their setting, then switches debug
// output on for "default" alone. rememberedTask() needs this because it waits for a debug line.
void enableDefaultDebug(QLoggingCategory *category)
{
    // installFilter() passes the categories that already exist to this function before it returns
    // the earlier filter, so the pointer is still null during those calls.
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Fires a started single-shot timer now, as its interval running out would.
void fireTimer(QTimer *timer)
{
    // QTimer reacts only to an event that carries its own id. A single-shot timer stops itself
    // before it emits timeout, so isActive() is false afterwards without waiting for the interval.
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

} // namespace

// Qt Test runs every private slot as a test, feeds it the rows of the slot with the same name plus
// "_data", and calls init() and cleanup() around each row. Each row therefore gets a new session,
// database and page.
class TstMainPageStudentHomeTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void construction_data();
    void construction();
    void skeleton();
    void addTaskItem_data();
    void addTaskItem();
    void refreshRebuildsAndReadsAll();
    void triggers_data();
    void triggers();
    void visibleTriggerReloadsAtOnce();
    void hiddenTriggersWaitForOneShow();
    void hiddenBeforeItsTimerReadsAtTheNextShow();
    void defaultTask_data();
    void defaultTask();
    void rememberedTask_data();
    void rememberedTask();
    void messagesPopUpOnce_data();
    void messagesPopUpOnce();
    void failedMessageLoadWaitsForTheNextChange();
    void seededStudentReadsOnceAndSeesTheWelcome();
    void failingReaderKeepsTheFlags_data();
    void failingReaderKeepsTheFlags();
    void failingLevelReadAfterTopicChoice();
    void rowHeightsAfterFirstShow();
    void itemClickExpands();
    void logoutAsksForForm72();

private:
    std::unique_ptr<TMainPageStudentHome> makePage(const QStringList &statements = {});
    // Needs a page in mPage, so it can be used only after makePage() has succeeded.
    TTreeWidget *tree() const { return mPage->form()->homeTasks; }

    // Declared before the session and the page. Members are destroyed in reverse order, so the
    // page goes first and this one last.
    TPackagedTestDatabase mDatabases{QStringLiteral("home")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TMainPageStudentHome> mPage;
};

void TstMainPageStudentHomeTree::initTestCase()
{
    // Without a usable database package no test can run, and a failure here makes Qt Test skip
    // them all.
    QVERIFY(mDatabases.isValid());
    // The filter stays installed for the whole run, as categories are set up once and not per
    // test.
    previousFilter = QLoggingCategory::installFilter(enableDefaultDebug);
}

void TstMainPageStudentHomeTree::init()
{
    // Starts from new settings, so a security level set by one row of construction() can't reach
    // the next test.
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->mDatabaseCloud = false;
    TProgramSettings::instance()->initApplication(App, QStringLiteral("Zentoria"));
    mSession = std::make_unique<TAppSession>(true);
    // The user must be set before makePage(), because the page reads this user's data while it is
    // being constructed.
    mSession->currentUser()->userNum = Student;
    TSchoolMessageList::setCurrentUtc(ViewStamp);
    TScriptedAnswers::startQueue();
}

void TstMainPageStudentHomeTree::cleanup()
{
    // The page goes first because it was built on a raw pointer to the session. The session, which
    // was given the database, goes before the test's own handle to it.
    mPage.reset();
    TScriptedAnswers::clear();
    // An invalid time takes the fixed clock away again.
    TSchoolMessageList::setCurrentUtc(QDateTime());
    mSession.reset();
    mDatabase = QSqlDatabase();
    // This list is global and outlives the page and the session, so it is emptied by hand.
    reportTypes.clear();
    TProgramSettings::deleteInstance();
}

// Statements run before the page is constructed, so rows given here are seen by its first read.
// Settings that affect construction must be in place before the call. Returns null on failure,
// which is why every caller checks mPage first.
std::unique_ptr<TMainPageStudentHome> TstMainPageStudentHomeTree::makePage(const QStringList &statements)
{
    // The handle is kept as a member so that tests can later add messages, drop procedures or
    // close the connection under a living page.
    mDatabase = mDatabases.open(statements);
    if (!mDatabase.isValid())
        return nullptr;
    mSession->setDatabase(mDatabase);
    // What the start-up has read before the page is made.
    TTaskResult result;
    // A failed read is printed before null is returned, so the log holds the reason when the
    // caller's check stops the test.
    if (!TReportData::readDB(result, mDatabase) || !mSession->topicManager()->readDB(result, mDatabase, App, false)) {
        qWarning() << result.fullMessage();
        return nullptr;
    }
    auto page = std::make_unique<TMainPageStudentHome>(mSession.get(), nullptr);
    // A fixed size gives the layout a known width, whatever the default would be.
    page->resize(1200, 800);
    return page;
}

// Level 0 must hide the logout action, while levels 2 and 3 must show it.
void TstMainPageStudentHomeTree::construction_data()
{
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<bool>("logoutVisible");

    QTest::newRow("no user logins") << 0 << false;
    QTest::newRow("user logins") << 2 << true;
    QTest::newRow("user logins and passwords") << 3 << true;
}

void TstMainPageStudentHomeTree::construction()
{
    QFETCH(int, securityLevel);
    QFETCH(bool, logoutVisible);

    // Set before makePage(), since the action's visibility is checked right after construction
    // with no further call.
    TProgramSettings::instance()->mSecurityLevel = securityLevel;
    mPage = makePage();
    QVERIFY(mPage);
    const Ui::MainPageStudentHome *ui = mPage->form();

    // Everything was read once, although the page has never been shown.
    QVERIFY(!mPage->isVisible());
    // One pass with no flag left over shows that the constructor did the read itself and did not
    // leave it to the first show.
    QCOMPARE(mPage->reloadPasses(), 1);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrmpte"));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));

    // An action has its own visible flag, so this works although the page is not on screen.
    QCOMPARE(ui->actionLogout->isVisible(), logoutVisible);
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->pageMessages);
    QVERIFY(!ui->homeTasks->testAttribute(Qt::WA_MacShowFocusRect));
    QVERIFY(!ui->homeTasks->wordWrap());

    QVERIFY(ui->btnMiscMenu->menu());
    const QList<QAction *> actions = ui->btnMiscMenu->menu()->actions();
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions.at(0), ui->actionRefresh);
    QCOMPARE(actions.at(1), ui->actionLogout);
    QVERIFY(actions.at(2)->isSeparator());
    QCOMPARE(actions.at(3), ui->actionShowLegacyTasks);
    QVERIFY(ui->btnMiscPracResult->menu());
    QCOMPARE(ui->btnMiscPracResult->menu()->actions(), QList<QAction *>{ui->actionHideTopicsNoResultsPractise});
    QVERIFY(ui->actionHideTopicsNoResultsPractise->isChecked());
    QVERIFY(!ui->actionShowLegacyTasks->isChecked());

    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
    // child of a page that was never shown and would prove nothing here.
    QVERIFY(ui->labelMessages->isHidden());
    QVERIFY(ui->messages->isHidden());
    QVERIFY(ui->courseGridFrame->isHidden());

    auto *delegate = qobject_cast<THtmlDelegate *>(ui->homeTasks->itemDelegateForColumn(0));
    QVERIFY(delegate);
    QCOMPARE(delegate->documentMargin, 3);
    QCOMPARE(delegate->textOffset, 1);
    // The delegate has to read the same roles that the tree items are given. With other roles it
    // would miss a row's depth and its dimmed state.
    QCOMPARE(delegate->levelRole, int(roleDepth));
    QCOMPARE(delegate->greyedRole, int(roleDimmed));
    // The delegate holds its own copy of the indentation, so the two values have to agree.
    QCOMPARE(delegate->indentWidth, ui->homeTasks->indentation());

    for (const TReportGrid *grid : std::initializer_list<const TReportGrid *>{
             ui->latestActivity, ui->messages, ui->courseGrid, ui->pracLevels, ui->pracTopics})
        QCOMPARE(grid->subframeShape(), QFrame::NoFrame);
}

void TstMainPageStudentHomeTree::skeleton()
{
    mPage = makePage();
    QVERIFY(mPage);
    // Rows of an earlier fill go with the rebuild.
    mPage->addTaskItem(hiCourse, QStringLiteral("Old"), 4, hiCourses, QString());
    // The constructor has already built the tree once. This second build must replace it, leaving
    // neither doubled groups nor the old row.
    mPage->buildTaskTree();

    // Each line follows dumpItem(): "  3 0 1 [] ..." is type 3, number 0, depth 1, with no marks.
    // The four custom groups start hidden but expanded. Numbers absent from the list, such as 4 or
    // 17, are types of rows and not of groups.
    const QStringList expected{
        QStringLiteral("1 0 0 []  | ") + groupText(QStringLiteral("Activity &amp; Messages")),
        QStringLiteral("2 0 0 [+] home_page_priority_tasks | ") + groupText(QStringLiteral("Priority Tasks")),
        QStringLiteral("  3 0 1 [] home_page_priority_tasks | Courses"),
        QStringLiteral("  5 0 1 [] home_page_priority_tasks | Tests"),
        QStringLiteral("7 0 0 [+] home_page_upcoming_tasks | ") + groupText(QStringLiteral("Upcoming Tasks")),
        QStringLiteral("  8 0 1 [] home_page_upcoming_tasks | Courses"),
        QStringLiteral("  10 0 1 [] home_page_upcoming_tasks | Tests"),
        QStringLiteral("12 0 0 [+] home_page_tasks | ") + groupText(QStringLiteral("Tasks")),
        QStringLiteral("  13 0 1 [h+] home_page_custom_courses | Custom Courses"),
        QStringLiteral("  14 0 1 [h+] home_page_custom_tests | Custom Tests"),
        QStringLiteral("  15 0 1 [] home_page_courses | Courses"),
        QStringLiteral("  18 0 1 [] home_page_tests | Tests"),
        QStringLiteral("21 0 0 [+] home_page_results | ") + groupText(QStringLiteral("Results")),
        QStringLiteral("  22 0 1 [h+] home_page_results_custom_courses | Custom Courses"),
        QStringLiteral("  23 0 1 [h+] home_page_results_custom_tests | Custom Tests"),
        QStringLiteral("  24 0 1 [] home_page_results_courses | Courses"),
        QStringLiteral("  27 0 1 []  | Practice"),
        QStringLiteral("  29 0 1 [] home_page_results_tests | Tests"),
    };
    QCOMPARE(dumpTree(tree()), expected);

    // Every group is in its type's slot; row slots are empty.
    for (int type = 1; type < 32; ++type) {
        // Slot 17 was filled by the old course row above, so it also shows that a rebuild empties
        // the row slots.
        const QTreeWidgetItem *item = mPage->typeItem(type);
        const bool group = std::any_of(expected.cbegin(), expected.cend(), [type](const QString &line) {
            // The blank after the number matters: without it type 1 would also match the lines of
            // types 10, 12 and 13.
            return line.trimmed().startsWith(QString::number(type) + QLatin1Char(' '));
        });
        QCOMPARE(item != nullptr, group);
        if (item)
            QCOMPARE(item->type(), type);
    }

    QCOMPARE(tree()->columnCount(), 2);
    QCOMPARE(tree()->iconSize(), QSize(30, 30));
    const QHeaderView *header = tree()->header();
    QVERIFY(!header->stretchLastSection());
    QCOMPARE(header->minimumSectionSize(), 10);
    QCOMPARE(header->defaultSectionSize(), 10);
    // The text column takes all the spare width and the icon column keeps its 36 pixels, enough
    // for a 30 pixel icon. The last section must not stretch, or the icon column would grow
    // instead.
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Fixed);
    QCOMPARE(header->sectionSize(1), 36);
}

void TstMainPageStudentHomeTree::addTaskItem_data()
{
    // Each row adds one item numbered 9 under a group of depth 1, so every new line reads "type 9
    // 2".
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parentType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected"); // the parent's dump with the new row

    QTest::newRow("plain text is escaped")
        << int(hiCourse) << QStringLiteral("Scales & Keys < 3") << int(hiCourses) << QString()
        << QStringList{QStringLiteral("15 0 1 [] home_page_courses | Courses"),
                       QStringLiteral("  17 9 2 []  | Scales &amp; Keys &lt; 3")};
    QTest::newRow("a lone closing bracket is escaped")
        << int(hiTest) << QStringLiteral("5 > 4") << int(hiTests) << QString()
        << QStringList{QStringLiteral("18 0 1 [] home_page_tests | Tests"), QStringLiteral("  20 9 2 []  | 5 &gt; 4")};
    // A line feed turns into a real <br/> while other markup is escaped, so the break has to be
    // put in after the escaping.
    QTest::newRow("line breaks") << int(hiPriorityTest) << QStringLiteral("Test\nDue: Mon") << int(hiPriorityTests)
                                 << QString()
                                 << QStringList{QStringLiteral("5 0 1 [] home_page_priority_tasks | Tests"),
                                                QStringLiteral("  6 9 2 []  | Test<br/>Due: Mon")};
    QTest::newRow("a name with markup shows as typed")
        << int(hiUpcomingCourse) << QStringLiteral("Term 1 Test & <b>7B</b>") << int(hiUpcomingCourses) << QString()
        << QStringList{QStringLiteral("8 0 1 [] home_page_upcoming_tasks | Courses"),
                       QStringLiteral("  9 9 2 []  | Term 1 Test &amp; &lt;b&gt;7B&lt;/b&gt;")};
    QTest::newRow("a row keeps its key") << int(hiResultsCourse) << QStringLiteral("Aural") << int(hiResultsCourses)
                                         << QStringLiteral("own_key")
                                         << QStringList{QStringLiteral("24 0 1 [] home_page_results_courses | Courses"),
                                                        QStringLiteral("  26 9 2 [] own_key | Aural")};
    // Group rows ignore the key they are given and take the parent's, here home_page_courses
    // instead of own_key. The row before shows that a plain task row keeps its own.
    QTest::newRow("course group row takes its parent's key")
        << int(hiCourseGroup) << QStringLiteral("Grade 1") << int(hiCourses) << QStringLiteral("own_key")
        << QStringList{QStringLiteral("15 0 1 [] home_page_courses | Courses"),
                       QStringLiteral("  16 9 2 [] home_page_courses | Grade 1")};
    // The parent still shows "h+" with a row under it, so adding a row does not unhide a custom
    // group.
    QTest::newRow("custom test group row")
        << int(hiTestGroup) << QStringLiteral("Mine") << int(hiCustomTests) << QString()
        << QStringList{QStringLiteral("14 0 1 [h+] home_page_custom_tests | Custom Tests"),
                       QStringLiteral("  19 9 2 [] home_page_custom_tests | Mine")};
    QTest::newRow("result course group row")
        << int(hiResultsCourseGroup) << QStringLiteral("G") << int(hiResultsCustomCourses) << QString()
        << QStringList{QStringLiteral("22 0 1 [h+] home_page_results_custom_courses | Custom Courses"),
                       QStringLiteral("  25 9 2 [] home_page_results_custom_courses | G")};
    QTest::newRow("result test group row")
        << int(hiResultsTestGroup) << QStringLiteral("G") << int(hiResultsTests) << QString()
        << QStringList{QStringLiteral("29 0 1 [] home_page_results_tests | Tests"),
                       QStringLiteral("  30 9 2 [] home_page_results_tests | G")};
}

void TstMainPageStudentHomeTree::addTaskItem()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, parentType);
    QFETCH(QString, key);
    QFETCH(QStringList, expected);

    mPage = makePage();
    QVERIFY(mPage);
    mPage->buildTaskTree();
    QTreeWidgetItem *item = mPage->addTaskItem(type, text, 9, parentType, key);
    QVERIFY(item);
    // The new row also takes its type's slot, which makes it reachable through typeItem().
    QCOMPARE(mPage->typeItem(type), item);
    QStringList lines;
    // Dumping from the parent shows that the row landed under the right group, as well as its own
    // content.
    dumpItem(mPage->typeItem(parentType), QString(), lines);
    QCOMPARE(lines, expected);
}

void TstMainPageStudentHomeTree::refreshRebuildsAndReadsAll()
{
    mPage = makePage();
    QVERIFY(mPage);
    QTreeWidgetItem *row = mPage->addTaskItem(hiCourse, QStringLiteral("Gone"), 4, hiCourses, QString());
    mPage->setCurrentTask(row);
    // The page is hidden here, yet an explicit refresh reads at once and does not just set flags.
    mPage->refreshPage();
    QCOMPARE(mPage->reloadPasses(), 2);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrmpte"));
    // The row is looked up by number and type, since the rebuild removed the item that the pointer
    // referred to.
    QVERIFY(!tree()->findItem(4, hiCourse));
    // The remembered task was dropped, so the default one became current.
    QVERIFY(mPage->currentTask() != hiCourse);

    row = mPage->addTaskItem(hiCourse, QStringLiteral("Kept"), 5, hiCourses, QString());
    mPage->setCurrentTask(row);
    // The same steps run again through the menu action, to show that it is wired to the full
    // refresh.
    mPage->form()->actionRefresh->trigger();
    QCOMPARE(mPage->reloadPasses(), 3);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrmpte"));
    QVERIFY(mPage->currentTask() != hiCourse);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

void TstMainPageStudentHomeTree::triggers_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("flags");

    // Only a practice marks the latest activity as stale along with its results. A finished test
    // or course marks just its own results.
    QTest::newRow("practice ended") << QStringLiteral("activity 1") << QStringLiteral("AcrmPte");
    QTest::newRow("test ended") << QStringLiteral("activity 2") << QStringLiteral("acrmptE");
    QTest::newRow("course ended") << QStringLiteral("activity 3") << QStringLiteral("acRmpte");
    QTest::newRow("nothing ended") << QStringLiteral("activity 0") << QStringLiteral("acrmpte");
    QTest::newRow("login ended") << QStringLiteral("activity 4") << QStringLiteral("acrmpte");
    // Each change to the courses marks course info and test info together, because both letters
    // turn upper case in these rows.
    QTest::newRow("courses reloaded") << QStringLiteral("coursesReloaded") << QStringLiteral("aCrmpTe");
    QTest::newRow("course details") << QStringLiteral("courseDetailsChanged") << QStringLiteral("aCrmpTe");
    QTest::newRow("course entries") << QStringLiteral("courseEntriesChanged") << QStringLiteral("aCrmpTe");
    QTest::newRow("course name or group") << QStringLiteral("courseNameGroupChanged") << QStringLiteral("aCrmpTe");
    QTest::newRow("messages") << QStringLiteral("messagesChanged") << QStringLiteral("acrMpte");
    // Clearing results marks the three kinds of results and the activities, but neither course
    // info, test info nor messages.
    QTest::newRow("results cleared") << QStringLiteral("someResultsCleared") << QStringLiteral("AcRmPtE");
    QTest::newRow("legacy tasks") << QStringLiteral("showLegacyTasks") << QStringLiteral("aCrmpTe");
}

void TstMainPageStudentHomeTree::triggers()
{
    QFETCH(QString, trigger);
    QFETCH(QString, flags);

    mPage = makePage();
    QVERIFY(mPage);
    TAppSession *session = mSession.get();
    // "activity " has nine characters, so mid(9) of "activity 3" is "3", which becomes the
    // activity type.
    if (trigger.startsWith(QStringLiteral("activity ")))
        emit session->activityEnded(TUserActivityType(trigger.mid(9).toInt()), 12);
    else if (trigger == QStringLiteral("coursesReloaded"))
        emit session->coursesReloaded();
    else if (trigger == QStringLiteral("courseDetailsChanged"))
        emit session->courseDetailsChanged();
    else if (trigger == QStringLiteral("courseEntriesChanged"))
        emit session->courseEntriesChanged(12);
    else if (trigger == QStringLiteral("courseNameGroupChanged"))
        emit session->courseNameGroupChanged();
    else if (trigger == QStringLiteral("messagesChanged"))
        emit session->messagesChanged();
    else if (trigger == QStringLiteral("someResultsCleared"))
        emit session->someResultsCleared();
    else
        mPage->form()->actionShowLegacyTasks->trigger();

    // A hidden page only marks what is stale.
    QCOMPARE(flagText(mPage->reloadFlags()), flags);
    // The count is still the one from construction, so the signal caused no read.
    QCOMPARE(mPage->reloadPasses(), 1);
}

void TstMainPageStudentHomeTree::visibleTriggerReloadsAtOnce()
{
    mPage = makePage();
    QVERIFY(mPage);
    mPage->show();
    QTimer *timer = mPage->findChild<QTimer *>(QStringLiteral("reloadTimer"));
    QVERIFY(timer);
    // Showing the page started the timer. It is stopped so that a second pass can only come from
    // the signal.
    timer->stop();
    emit mSession->someResultsCleared();
    QCOMPARE(mPage->reloadPasses(), 2);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrmpte"));
    // A login marks nothing, and with no flag set no pass is counted, even on a visible page.
    emit mSession->activityEnded(TUserActivityType::Login, 0);
    QCOMPARE(mPage->reloadPasses(), 2);
}

void TstMainPageStudentHomeTree::hiddenTriggersWaitForOneShow()
{
    mPage = makePage();
    QVERIFY(mPage);
    QTimer *timer = mPage->findChild<QTimer *>(QStringLiteral("reloadTimer"));
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 100);

    // The first show finds nothing stale: construction read everything.
    mPage->show();
    QVERIFY(timer->isActive());
    // With nothing stale the timer's check ends without a pass, so the count stays at 1.
    fireTimer(timer);
    QVERIFY(!timer->isActive());
    QCOMPARE(mPage->reloadPasses(), 1);

    mPage->hide();
    // Together the four signals mark everything: practice gives a and p, the courses c and t, the
    // messages m, and cleared results a, r, p and e. Flags add up and never replace each other.
    emit mSession->activityEnded(TUserActivityType::Practise, 3);
    emit mSession->coursesReloaded();
    emit mSession->messagesChanged();
    emit mSession->someResultsCleared();
    QCOMPARE(mPage->reloadPasses(), 1);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("ACRMPTE"));

    // A show the window system sends does not start a reload.
    QShowEvent spontaneous;
    // Qt normally sets the spontaneous mark itself when an event comes from the window system.
    // This test helper sets it on a hand-made event.
    QSpontaneKeyEvent::setSpontaneous(&spontaneous);
    // QWidget makes event() protected but QObject has it public, and the call is virtual, so the
    // cast reaches the page's own handling.
    static_cast<QObject *>(mPage.get())->event(&spontaneous);
    QVERIFY(!timer->isActive());

    mPage->show();
    QVERIFY(timer->isActive());
    QCOMPARE(mPage->reloadPasses(), 1);
    fireTimer(timer);
    // Four signals lead to a single pass, since the flags are read together once the timer fires.
    QCOMPARE(mPage->reloadPasses(), 2);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrmpte"));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

// Another page took the screen before the show's timer fired (and reads the courses
// again, which marks the page's course and test information stale): the timer reads
// nothing for a page no one sees; the next show does.
void TstMainPageStudentHomeTree::hiddenBeforeItsTimerReadsAtTheNextShow()
{
    mPage = makePage();
    QVERIFY(mPage);
    QTimer *timer = mPage->findChild<QTimer *>(QStringLiteral("reloadTimer"));
    QVERIFY(timer);
    mPage->show();
    QVERIFY(timer->isActive());
    mPage->hide();
    emit mSession->coursesReloaded();
    // The timer event is sent while the page is hidden, so the handler must check visibility
    // itself.
    fireTimer(timer);
    QCOMPARE(mPage->reloadPasses(), 1);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("aCrmpTe"));

    mPage->show();
    QVERIFY(timer->isActive());
    fireTimer(timer);
    QCOMPARE(mPage->reloadPasses(), 2);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrmpte"));
}

void TstMainPageStudentHomeTree::defaultTask_data()
{
    QTest::addColumn<QList<int>>("hiddenGroups");
    QTest::addColumn<QList<int>>("rowTypes"); // a row numbered 40 + its type under each
    QTest::addColumn<int>("currentType");
    QTest::addColumn<int>("currentNum");
    QTest::addColumn<QList<int>>("expandedGroups");

    // The rows describe an order of choice: priority tests, priority courses, the priority group,
    // then the same for upcoming tasks, and at last the activity entry.
    const QList<int> noRows;
    const QList<int> allRows{hiPriorityCourse, hiPriorityTest, hiUpcomingCourse, hiUpcomingTest};
    // hiPriorityTest is type 6, so the expected row is 40 + 6 = 46, the first of the two rows 46
    // and 66 in that group.
    QTest::newRow("priority tests before courses")
        << QList<int>{} << allRows << int(hiPriorityTest) << 40 + hiPriorityTest
        << QList<int>{hiPriority, hiPriorityTests};
    QTest::newRow("priority courses") << QList<int>{hiPriorityTests} << allRows << int(hiPriorityCourse)
                                      << 40 + hiPriorityCourse << QList<int>{hiPriority, hiPriorityCourses};
    QTest::newRow("priority group itself")
        << QList<int>{hiPriorityTests, hiPriorityCourses} << allRows << int(hiPriority) << 0 << QList<int>{hiPriority};
    // Both top groups are hidden but their subgroups still have rows. Those rows must not be
    // chosen.
    QTest::newRow("nothing due or upcoming")
        << QList<int>{hiPriority, hiUpcoming} << allRows << int(hiActivity) << 0 << QList<int>{};
    QTest::newRow("upcoming tests before courses")
        << QList<int>{hiPriority} << allRows << int(hiUpcomingTest) << 40 + hiUpcomingTest
        << QList<int>{hiUpcoming, hiUpcomingTests};
    QTest::newRow("upcoming courses") << QList<int>{hiPriority, hiUpcomingTests} << allRows << int(hiUpcomingCourse)
                                      << 40 + hiUpcomingCourse << QList<int>{hiUpcoming, hiUpcomingCourses};
    QTest::newRow("upcoming group itself") << QList<int>{hiPriority, hiUpcomingTests, hiUpcomingCourses} << allRows
                                           << int(hiUpcoming) << 0 << QList<int>{hiUpcoming};
    // A visible tests group is opened even if it has no rows. Nothing becomes current then, which
    // shows as type 0 and number 0.
    QTest::newRow("visible priority tests without rows")
        << QList<int>{} << noRows << 0 << 0 << QList<int>{hiPriority, hiPriorityTests};
}

void TstMainPageStudentHomeTree::defaultTask()
{
    QFETCH(QList<int>, hiddenGroups);
    QFETCH(QList<int>, rowTypes);
    QFETCH(int, currentType);
    QFETCH(int, currentNum);
    QFETCH(QList<int>, expandedGroups);

    mPage = makePage();
    QVERIFY(mPage);
    // Construction has already chosen a default task, so both the current item here and the
    // remembered task further down are cleared.
    tree()->setCurrentItem(nullptr);
    const QList<int> groups{hiPriority, hiPriorityCourses, hiPriorityTests, hiUpcoming, hiUpcomingCourses,
                            hiUpcomingTests};
    for (const int group : groups) {
        // The two top groups are not cleared because their children are the subgroups that the
        // loop still needs from typeItem().
        if (group != hiPriority && group != hiUpcoming)
            mPage->clearGroup(group);
        mPage->typeItem(group)->setHidden(hiddenGroups.contains(group));
        mPage->typeItem(group)->setExpanded(false);
    }
    for (const int type : rowTypes) {
        // Each row type comes right after its group's type, so type - 1 is the parent: type 6 goes
        // under group 5. The second row shows that the first one is picked.
        for (const int number : {40 + type, 60 + type})
            mPage->addTaskItem(type, QStringLiteral("Row %1").arg(number), number, type - 1, QString());
    }
    mPage->setCurrentTask(nullptr);

    // A pass that reads no course or test rows.
    emit mSession->activityEnded(TUserActivityType::Practise, 1);
    mPage->checkReloads();

    QCOMPARE(mPage->currentTask(), currentType);
    QCOMPARE(mPage->currentTaskNumber(), currentNum);
    // Type 0 stands for no chosen task, so there is no tree item to compare in that case.
    if (currentType != 0) {
        QVERIFY(tree()->currentItem());
        QCOMPARE(tree()->currentItem()->type(), currentType);
        QCOMPARE(tree()->currentItem()->data(0, roleTaskNum).toInt(), currentNum);
    }
    for (const int group : groups)
        QVERIFY2(mPage->typeItem(group)->isExpanded() == expandedGroups.contains(group),
                 qPrintable(QString::number(group)));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

void TstMainPageStudentHomeTree::rememberedTask_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("parentType");
    QTest::addColumn<int>("num");
    QTest::addColumn<bool>("keepRow");
    QTest::addColumn<QString>("log");

    // The debug line names the remembered type and number and says whether the lookup succeeded.
    // It is the only thing checked for the rows that are gone.
    QTest::newRow("course row still there")
        << int(hiCourse) << int(hiCourses) << 5 << true << QStringLiteral("checkReloads currentTaskType 17 currentTaskNum 5 found");
    QTest::newRow("course row gone")
        << int(hiCourse) << int(hiCourses) << 5 << false << QStringLiteral("checkReloads currentTaskType 17 currentTaskNum 5 not found");
    QTest::newRow("result test row gone")
        << int(hiResultsTest) << int(hiResultsTests) << 8 << false
        << QStringLiteral("checkReloads currentTaskType 31 currentTaskNum 8 not found");
    // Groups have the number 0, so they are found by their type's slot and not by a row number.
    QTest::newRow("group by its slot")
        << int(hiResultsPractice) << int(hiResults) << 0 << true << QStringLiteral("checkReloads currentTaskType 27 currentTaskNum 0 found");
}

void TstMainPageStudentHomeTree::rememberedTask()
{
    QFETCH(int, type);
    QFETCH(int, parentType);
    QFETCH(int, num);
    QFETCH(bool, keepRow);
    QFETCH(QString, log);

    mPage = makePage();
    QVERIFY(mPage);
    tree()->setCurrentItem(nullptr);
    QTreeWidgetItem *item = num != 0 ? mPage->addTaskItem(type, QStringLiteral("Row"), num, parentType, QString())
                                     : mPage->typeItem(type);
    // Must come before clearGroup(). The expected log still names type 17 and number 5 after the
    // row is gone, so the page remembers those values and not just the item.
    mPage->setCurrentTask(item);
    if (!keepRow)
        mPage->clearGroup(parentType);

    emit mSession->activityEnded(TUserActivityType::Practise, 1);
    // Despite its name this is a check: Qt Test fails the function if the announced message never
    // arrives.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(log));
    mPage->checkReloads();
    // Without keepRow the item was removed with its group, so the pointer must not be used.
    if (keepRow) {
        QCOMPARE(tree()->currentItem(), item);
        QCOMPARE(mPage->currentTask(), type);
        QCOMPARE(mPage->currentTaskNumber(), num);
    }
}

void TstMainPageStudentHomeTree::messagesPopUpOnce_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<QStringList>("laterAsks"); // after the next change of the messages
    QTest::addColumn<QString>("views");
    QTest::addColumn<QStringList>("againAsks"); // after the change after that

    // The title is escaped, so "&" becomes "&amp;", while the message text goes in as HTML and
    // keeps its bold tag.
    const QString popup = QStringLiteral("TLessonViewerModal Messages: <h2>Fees &amp; dates</h2><p><b>Due</b></p>");
    const QString failedStamp = QStringLiteral("error: Unable to update message details.");
    const QStringList messages = message(1, QStringLiteral("Fees & dates"), QStringLiteral("<b>Due</b>"), true)
        + message(2, QStringLiteral("Plain"), QStringLiteral("Two"), false);

    QTest::newRow("no messages") << QStringList() << false << QStringList() << QString() << QStringList();
    // A message without the pop-up mark is listed but not stamped, so the stored views stay empty.
    QTest::newRow("unseen list message only")
        << message(2, QStringLiteral("Plain"), QStringLiteral("Two"), false) << true << QStringList() << QString()
        << QStringList();
    // Both lists are equal since the record grows over the test: the second change must add
    // nothing.
    QTest::newRow("pop-up shown once and stamped")
        << messages << true << QStringList{popup} << QStringLiteral("1=10:15") << QStringList{popup};
    // The seen time can't be stored, so the message still counts as unseen. Each change then adds
    // a pop-up and an error, which makes four entries after two changes.
    QTest::newRow("stamp fails, shown again")
        << messages + blockedUpdates() << true << QStringList{popup, failedStamp} << QString()
        << QStringList{popup, failedStamp, popup, failedStamp};
}

void TstMainPageStudentHomeTree::messagesPopUpOnce()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, listShown);
    QFETCH(QStringList, laterAsks);
    QFETCH(QString, views);
    QFETCH(QStringList, againAsks);

    // The page's first read comes with it at a sign-in, which pops the messages up and
    // stamps them itself once the page is placed: the page lists them only.
    mPage = makePage(statements);
    QVERIFY(mPage);
    QCOMPARE(askedLines(), QStringList());
    QCOMPARE(storedViews(mDatabase), QString());
    // The list and its label must appear together, and only if there is at least one message.
    QCOMPARE(!mPage->form()->messages->isHidden(), listShown);
    QCOMPARE(!mPage->form()->labelMessages->isHidden(), listShown);

    emit mSession->messagesChanged();
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrMpte"));
    // The hidden page only marked the messages as stale, so the read has to be asked for.
    mPage->checkReloads();
    QCOMPARE(askedLines(), laterAsks);
    QCOMPARE(storedViews(mDatabase), views);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrmpte"));

    emit mSession->messagesChanged();
    mPage->checkReloads();
    QCOMPARE(askedLines(), againAsks);
}

void TstMainPageStudentHomeTree::failedMessageLoadWaitsForTheNextChange()
{
    mPage = makePage(message(1, QStringLiteral("Seen"), QStringLiteral("One"), false));
    QVERIFY(mPage);
    QVERIFY(!mPage->form()->messages->isHidden());
    // Closing the connection under the living page makes the next read fail without touching the
    // page's own state.
    mDatabase.close();

    emit mSession->messagesChanged();
    mPage->checkReloads();
    QCOMPARE(askedLines(), QStringList{QStringLiteral("error: Unable to reload home page information.")});
    // A failed pass is counted too. The message flag is cleared nonetheless, unlike the flags in
    // failingReaderKeepsTheFlags().
    QCOMPARE(mPage->reloadPasses(), 2);
    // Not retried until the messages change again; the list stays as it was.
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrmpte"));
    QVERIFY(!mPage->form()->messages->isHidden());
    // With no flag set this call must not start a pass, so the student doesn't get the same error
    // box again.
    mPage->checkReloads();
    QCOMPARE(mPage->reloadPasses(), 2);
}

void TstMainPageStudentHomeTree::seededStudentReadsOnceAndSeesTheWelcome()
{
    using namespace TStudentHomeFixture;
    // Replaces the user from init() before the page is built, as the fixture's rows belong to this
    // user.
    mSession->currentUser()->userNum = UserStella;
    QString error;
    // An empty script means that the fixture could not be loaded, and the error text then tells
    // why.
    const QStringList script = statements(&error);
    QVERIFY2(!script.isEmpty(), qPrintable(error));
    mPage = makePage(script);
    QVERIFY(mPage);

    QCOMPARE(mPage->reloadPasses(), 1);
    QCOMPARE(flagText(mPage->reloadFlags()), QStringLiteral("acrmpte"));
    QVERIFY(mPage->courseList().findCourse(CourseScales));
    QVERIFY(mPage->testList().findCourse(TestScales));
    QCOMPARE(mPage->activityList().size(), ActivityRows);
    // The sign-in pops the welcome up: the page's first read lists the messages only.
    QCOMPARE(askedLines(), QStringList());
    // The concert message comes from the fixture with a view at 09:00. The welcome message is
    // missing here because the first read does not stamp it.
    QCOMPARE(storedViews(mDatabase, UserStella), QStringLiteral("%1=09:00").arg(MessageConcert));
    QVERIFY(!mPage->form()->messages->isHidden());

    // Showing the page later reads nothing again and pops nothing up.
    mPage->show();
    QTimer *timer = mPage->findChild<QTimer *>(QStringLiteral("reloadTimer"));
    QVERIFY(timer && timer->isActive());
    fireTimer(timer);
    QCOMPARE(mPage->reloadPasses(), 1);
    QCOMPARE(askedLines(), QStringList());

    // A later read of the messages pops the welcome up once and stamps it.
    emit mSession->messagesChanged();
    const QStringList welcome{QStringLiteral("TLessonViewerModal Messages: <h2>Welcome back</h2>"
                                             "<p>The scales test is open until Wednesday.</p>")};
    QCOMPARE(askedLines(), welcome);
    QCOMPARE(storedViews(mDatabase, UserStella),
             QStringLiteral("%1=10:15 %2=09:00").arg(MessageWelcome).arg(MessageConcert));
    // The other user's views stay empty, so the stamp is limited to the signed-in user.
    QCOMPARE(storedViews(mDatabase, UserCarl), QString());
    emit mSession->messagesChanged();
    QCOMPARE(askedLines(), welcome);
}

void TstMainPageStudentHomeTree::failingReaderKeepsTheFlags_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("flags");

    // The flags also include M, because the test adds a message before the pass. All of them stay
    // set although only the last data read breaks, so a pass clears the data flags together or not
    // at all.
    QTest::newRow("latest activity, the last data read")
        << QStringLiteral("DROP PROCEDURE RES_USER_LATEST_ACTIVITY") << QStringLiteral("someResultsCleared")
        << QStringLiteral("AcRMPtE");
    // The r flag is not set here, yet the missing procedure still stops the pass: reading the
    // courses again also needs the course results.
    QTest::newRow("course results") << QStringLiteral("DROP PROCEDURE RES_COURSE_ENTRY")
                                    << QStringLiteral("coursesReloaded") << QStringLiteral("aCrMpTe");
    QTest::newRow("practice topics") << QStringLiteral("DROP PROCEDURE RES_PRAC_TOPIC")
                                     << QStringLiteral("practice ended") << QStringLiteral("AcrMPte");
}

void TstMainPageStudentHomeTree::failingReaderKeepsTheFlags()
{
    QFETCH(QString, breakage);
    QFETCH(QString, trigger);
    QFETCH(QString, flags);

    mPage = makePage();
    QVERIFY(mPage);
    // The procedure is dropped only after construction, which needs it for its own first read.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, breakage));
    // A new pop-up message waits behind the failing read.
    for (const QString &statement : message(1, QStringLiteral("Late"), QStringLiteral("News"), true))
        QVERIFY(TPackagedTestDatabase::run(mDatabase, statement));
    emit mSession->messagesChanged();
    if (trigger == QStringLiteral("someResultsCleared"))
        emit mSession->someResultsCleared();
    else if (trigger == QStringLiteral("coursesReloaded"))
        emit mSession->coursesReloaded();
    else
        emit mSession->activityEnded(TUserActivityType::Practise, 2);

    mPage->checkReloads();
    const QStringList failed{QStringLiteral("error: Unable to reload home page information.")};
    // A single error and no pop-up show that the messages are handled after the data. The message
    // is not stamped, so it isn't lost.
    QCOMPARE(askedLines(), failed);
    QCOMPARE(flagText(mPage->reloadFlags()), flags);
    QCOMPARE(storedViews(mDatabase), QString());

    // The next pass tries the whole remaining work again.
    mPage->checkReloads();
    // One pass from construction and two failed ones make three. Each failed pass asks the user
    // again.
    QCOMPARE(mPage->reloadPasses(), 3);
    QCOMPARE(askedLines(), failed + failed);
    QCOMPARE(flagText(mPage->reloadFlags()), flags);
}

void TstMainPageStudentHomeTree::failingLevelReadAfterTopicChoice()
{
    mPage = makePage();
    QVERIFY(mPage);
    // The signal is emitted by hand, as an empty list has no row to select. This first run must
    // pass without an error, so that the later one can be traced to the dropped procedure.
    emit mPage->form()->pracTopics->itemSelectionChanged();
    QCOMPARE(askedLines(), QStringList());
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP PROCEDURE RES_PRAC_DETAILED")));
    emit mPage->form()->pracTopics->itemSelectionChanged();
    QCOMPARE(askedLines(), QStringList{QStringLiteral("error: Unable to reload level information.")});
}

void TstMainPageStudentHomeTree::rowHeightsAfterFirstShow()
{
    mPage = makePage();
    QVERIFY(mPage);
    QTreeWidgetItem *activity = mPage->typeItem(hiActivity);
    auto *delegate = qobject_cast<THtmlDelegate *>(tree()->itemDelegateForColumn(0));
    QVERIFY(delegate);
    // No height is stored before the first show, which is told by an invalid value and not by 0.
    QVERIFY(!activity->data(0, roleRowHeight).isValid());

    // Before the first show a resize only passes the new width to the delegate. Heights are left
    // for later.
    mPage->sectionResized(0, 100, 240);
    QCOMPARE(delegate->columnWidth, 240);
    QVERIFY(!activity->data(0, roleRowHeight).isValid());

    mPage->show();
    QVERIFY(activity->data(0, roleRowHeight).toInt() > 0);

    // The value -1 serves as a marker: if it survives the second show, that show did not measure
    // the rows again.
    activity->setData(0, roleRowHeight, -1);
    mPage->hide();
    mPage->show();
    QCOMPARE(activity->data(0, roleRowHeight).toInt(), -1);

    // Once the page has been shown, a change of width alters the line breaks, so this call must
    // measure again and overwrite the marker.
    mPage->sectionResized(0, 240, 260);
    QCOMPARE(delegate->columnWidth, 260);
    QVERIFY(activity->data(0, roleRowHeight).toInt() > 0);
}

void TstMainPageStudentHomeTree::itemClickExpands()
{
    mPage = makePage();
    QVERIFY(mPage);
    QTreeWidgetItem *upcoming = mPage->typeItem(hiUpcoming);
    // The group is expanded after construction, so it is closed first to make the click's effect
    // visible.
    upcoming->setExpanded(false);
    mPage->on_homeTasks_itemClicked(upcoming);
    QVERIFY(upcoming->isExpanded());
    // A click never closes a branch, and an item without children stays as it is.
    mPage->on_homeTasks_itemClicked(upcoming);
    QVERIFY(upcoming->isExpanded());
    QTreeWidgetItem *courses = mPage->typeItem(hiPriorityCourses);
    // Makes sure that the group has no children. Without this the check would depend on what the
    // first read put there.
    mPage->clearGroup(hiPriorityCourses);
    mPage->on_homeTasks_itemClicked(courses);
    QVERIFY(!courses->isExpanded());
    // The call has to return without touching an item, so the handler must accept null.
    mPage->on_homeTasks_itemClicked(nullptr);
}

void TstMainPageStudentHomeTree::logoutAsksForForm72()
{
    mPage = makePage();
    QVERIFY(mPage);
    // The spy has to exist before the action is triggered, since it records only later signals.
    QSignalSpy spy(mPage.get(), &TAdminPage::showAdmin);
    mPage->form()->actionLogout->trigger();
    // One click must give exactly one request, with 72 as first argument and zeros for the other
    // two.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 72);
    QCOMPARE(spy.at(0).at(1).toULongLong(), 0ULL);
    QCOMPARE(spy.at(0).at(2).toInt(), 0);
}

// Creates the QApplication that the widgets need and runs the tests.
QTEST_MAIN(TstMainPageStudentHomeTree)
#include "tst_main_page_student_home_tree.moc"
