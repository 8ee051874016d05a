/*
 * Drives the administrators' reports page with simulated clicks and checks its widgets and the
 * report parameters it collects. initTestCase builds one database copy with extra tests and
 * courses, and one session on it that the pages share. Most tests then fill the global reportTypes
 * list with hand-made types, open a page, click items in its trees and compare what is shown,
 * enabled or chosen. Where parameters matter, scrapeParams is called first, since it fills what
 * params returns and answers with a warning text, empty on success.
 */
#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/content_settings.h"
#include "content/files/content_file_settings.h"
#include "content/reports/report_type_list.h"
#include "forms/admin/settings_paper_size.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "forms/reports/page/admin_reports_page.h"
#include "forms/reports/select_date_range.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"
#include "widget/value/tree_widget.h"

#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

// The flags of a report type, in the order of TReportType's selection flags.
enum Flag { Dates = 1, Users = 2, Classes = 4, Courses = 8, Percentage = 16, Syllabus = 32, Tests = 64, Topics = 128 };

// Turns a mask into the separate selection fields: Users | Dates is 3, which sets selectDates and
// selectUsers and leaves the other six off. The group is the number of the tree heading the type
// is listed under. The object comes from a bare new; callers hand it straight to reportTypes.
TReportType *makeType(int num, int group, int flags)
{
    auto *type = new TReportType;
    type->num = num;
    type->title = QStringLiteral("Type %1").arg(num);
    type->description = QStringLiteral("About type %1").arg(num);
    type->group = group;
    type->selectDates = flags & Dates;
    type->selectUsers = flags & Users;
    type->selectClasses = flags & Classes;
    type->selectCourses = flags & Courses;
    type->selectPercentage = flags & Percentage;
    type->selectSyllabus = flags & Syllabus;
    type->selectTests = flags & Tests;
    type->selectTopics = flags & Topics;
    return type;
}

void clickItem(QTreeWidget *tree, QTreeWidgetItem *item)
{
    // Scrolling comes first because the click goes to a position: the rectangle is worked out
    // afterwards, in viewport coordinates, and an item outside the view would be missed. Item
    // views take their mouse events on the viewport, not on the tree itself.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void clickRow(QTableWidget *table, int row)
{
    // The row needs an item in column 0, as that item gives the place to click. As with trees, the
    // table scrolls before the rectangle is taken.
    QTableWidgetItem *item = table->item(row, 0);
    table->scrollToItem(item);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
}

// The tree as one line: top items in order, a group's children in brackets, a disabled
// item marked with a star.
QString treeText(const QTreeWidget *tree)
{
    // Expected texts without a star therefore also prove that an item is enabled, such as the
    // "All" at the front of each tree in courseTrees.
    const auto text = [](const QTreeWidgetItem *item) -> QString {
        return item->text(0) + (item->isDisabled() ? QStringLiteral("*") : QString());
    };
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        QStringList children;
        // Goes one level down only, which is enough for groups of courses. A group without
        // children would look like a plain item, as the brackets appear only when there is
        // something to put in them.
        for (int c = 0; c < item->childCount(); ++c)
            children << text(item->child(c));
        QString line = text(item);
        if (!children.isEmpty())
            line += QStringLiteral(" [") + children.join(QStringLiteral("; ")) + QLatin1Char(']');
        top << line;
    }
    return top.join(QStringLiteral("; "));
}

// Tests and courses of this test besides the fixture's (whose hidden test is the school's own,
// so it is listed, and sorts first): a group of two tests, one of them
// with three attempts, a test hidden from administrators and a supplied legacy test; the
// fixture's course goes into a group with a second course of two attempts, beside a course
// hidden from administrators.
constexpr int TestAural = 1100321;
// These numbers repeat the COURSE_NUM literals in the statements below, so a change has to be made
// in both places.
constexpr int TestTheory = 1100322;
constexpr int TestStaff = 1100323;
// testCourseParams expects this number among the translated courses, in contrast to the school's
// own tests.
constexpr int TestLegacy = 800001;
constexpr int CourseDrills = 1100331;
constexpr int CourseStaff = 1100332;
// The order against the fixture matters: the update changes a course that the fixture's statements
// insert, so these run after them. COURSE_TYPE is 1 for the tests and 0 for the courses. Names
// start with their group's name, which the tree drops: 'Grade 1 Aural' in the group 'Grade 1' is
// listed as "Aural".
const char *const extraCourses[] = {
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, GROUP_NAME, RETAKE, COPYRIGHT_MESSAGE) "
    "VALUES (1100321, 1, 2, 'Grade 1 Aural', 'Grade 1', 3, 'Aural copyright')",
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, GROUP_NAME) "
    "VALUES (1100322, 1, 2, 'Grade 1 Theory', 'Grade 1')",
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, ADMIN_HIDDEN) "
    "VALUES (1100323, 1, 2, 'Staff Test', 1)",
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, IS_DEPRECATED) "
    "VALUES (800001, 1, 2, 'Old Test', 1)",
    "UPDATE G_COURSE SET GROUP_NAME = 'Rhythm' WHERE COURSE_NUM = 1100301",
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, GROUP_NAME, RETAKE, SORT_KEY) "
    "VALUES (1100331, 0, 2, 'Rhythm Drills', 'Rhythm', 2, 'B')",
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, ADMIN_HIDDEN) "
    "VALUES (1100332, 0, 2, 'Staff Course', 1)",
};

} // namespace

// The slots share the database and the session but not the page: each opens its own and drops it
// at the end. The reportTypes list is global and survives from one slot to the next, so a slot
// that depends on its contents sets them before it opens a page.
class TstAdminReportsPage : public QObject
{
    Q_OBJECT

private:
    // Holds the copied database file and deletes the directory when destroyed. Being declared
    // first, it is destroyed last, after the session and the handle.
    QTemporaryDir mTemp;
    QSqlDatabase mDb;
    // Pages get this as a plain pointer, so the session has to outlive them; they are local to the
    // slots.
    std::unique_ptr<TAppSession> mSession;

    // Finds a descendant at any depth by object name and type, and gives null when either does not
    // match. The names used in the tests are therefore tied to the object names of the page's
    // form.
    template<class T>
    static T *child(QWidget *page, const char *name)
    {
        return page->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<TAdminReportsPage> openPage()
    {
        // The catcher lives while the page is being built, so a message shown by the constructor
        // is recorded. It ends up as a warning in the test log and does not fail the test by
        // itself.
        TMessageBoxCatcher catcher;
        auto page = std::make_unique<TAdminReportsPage>(ADMIN_REPORT, mSession.get(), nullptr);
        if (!catcher.seen.isEmpty())
            qWarning() << "opening the page showed" << catcher.seen << catcher.informative;
        // Clicks are aimed at item rectangles, which need a page that is laid out and shown; the
        // fixed size keeps that layout the same from run to run.
        page->resize(1355, 878);
        page->show();
        return page;
    }

    // The item type is needed besides the number, because group headings carry values too,
    // starting at 0, and could equal a report number. Gives null when the type is not listed.
    static QTreeWidgetItem *reportItem(QWidget *page, int num)
    {
        return child<TTreeWidget>(page, "reportTree")->findItem(num, TAdminReportsPage::ReportTypeItem);
    }

    // The value 0 stands for a heading: UserSingleItem with 0 is the one above the single users,
    // with a user number it is that user.
    static QTreeWidgetItem *userItem(QWidget *page, int itemType, int value)
    {
        return child<TTreeWidget>(page, "selectUsers")->findItem(value, itemType);
    }

private Q_SLOTS:
    // Does not read the stored report types: treeByGroup does that itself, and other tests make
    // their own.
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        QString error;
        // An empty list means that the statements could not be had, with the reason in error.
        const QStringList fixture = TReportFixture::statements(&error);
        QVERIFY2(!fixture.isEmpty(), qPrintable(error));
        mDb = openPackagedDatabaseCopy(mTemp.filePath("reports.fdb"), QStringLiteral("koldar5"), &error);
        QVERIFY2(mDb.isOpen(), qPrintable(error));
        // The fixture's rows have to exist before extraCourses is run, since one of those
        // statements updates a fixture course.
        for (const QString &statement : fixture)
            QVERIFY2(TPackagedTestDatabase::run(mDb, statement), qPrintable(statement));
        for (const char *statement : extraCourses)
            QVERIFY2(TPackagedTestDatabase::run(mDb, QLatin1String(statement)), statement);
        TProgramSettings::instance()->initApplication(TReportFixture::AppNum, QStringLiteral("Zentoria"));
        // The language decides what the trees list, as courseTrees shows for German, so it is
        // fixed here for the other tests.
        TProgramSettings::instance()->mLangCurrent = QStringLiteral("en_US");
        // Every list is read from the one fixture database.
        TContentFileSettings::current().readBuiltInContentLocally = false;
        TTaskResult result;
        QVERIFY2(TChordData::instance()->readDB(result, mDb), qPrintable(result.fullMessage()));
        mSession = std::make_unique<TAppSession>();
        // The session has a content and a local database. Both are given the same handle, and
        // copies of a QSqlDatabase share one connection, so whichever one a list is read from, it
        // finds the fixture's rows.
        mSession->setDatabase(mDb);
        mSession->localDatabaseRef() = mDb;
    }

    // The slots clear the list before they fill it, not afterwards, so the types of the last one
    // are still there at this point.
    void cleanupTestCase() { reportTypes.clear(); }

    void registeredAsReportsPage()
    {
        TAdminPageFactory *factory = TAdminPageFactory::find(ADMIN_REPORT);
        QVERIFY(factory);
        QCOMPARE(factory->key(), QStringLiteral("reports"));
        QCOMPARE(QString::fromLatin1(factory->caption()), QStringLiteral("Reports"));
        TMessageBoxCatcher catcher;
        // The page is made without a parent, so this pointer owns it. The factory hands back the
        // base class, and the cast below proves which page was really made.
        std::unique_ptr<TAdminPage> page(factory->createPage(mSession.get(), nullptr));
        QCOMPARE(catcher.seen, QStringList());
        QVERIFY(qobject_cast<TAdminReportsPage *>(page.get()));
        QCOMPARE(page->pageId(), ADMIN_REPORT);
    }

    // The stored report types, each below the item of its group; the summary is chosen first.
    void treeByGroup()
    {
        // Fills the global list from the database, so unlike the other tests this one checks the
        // page against the stored types.
        TTaskResult result;
        QVERIFY2(TReportData::readDB(result, mDb), qPrintable(result.message()));
        QVERIFY(!reportTypes.isEmpty());
        auto page = openPage();
        auto *tree = child<TTreeWidget>(page.get(), "reportTree");
        // There are nine headings, and the loop expects heading n at position n, from 0 to 8, with
        // the text for that group number.
        QCOMPARE(tree->topLevelItemCount(), 9);
        for (int group = 0; group < 9; ++group) {
            QTreeWidgetItem *groupItem = tree->topLevelItem(group);
            QCOMPARE(groupItem->type(), int(TAdminReportsPage::ReportGroupItem));
            QCOMPARE(groupItem->text(0), TReportData::groupText(group));
        }
        for (const TReportType *type : reportTypes) {
            QTreeWidgetItem *item = reportItem(page.get(), type->num);
            QVERIFY2(item, qPrintable(type->title));
            QVERIFY(item->parent());
            // The value kept in a heading item is its group number, which ties each type to the
            // right parent without comparing texts.
            QCOMPARE(tree->itemValue(item->parent()), type->group);
        }
        // The summary wins wherever it stands in the list; without it the first type is chosen.
        // Tests with hand-made lists count on that second case when they expect their first type
        // to be current.
        const int expected = reportTypes.findType(Reports::OverallSummary) ? int(Reports::OverallSummary)
                                                                            : reportTypes.first()->num;
        QCOMPARE(page->reportTypeNum(), expected);
    }

    void panels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("usersTitle");
        QTest::addColumn<int>("preset");
        // Names each of the eleven panels whose visibility is checked. A panel added here is
        // expected to be hidden in each row that does not name it as shown.
        const QStringList all{"selectSyllabiGroup", "selectTopicsGroup", "selectPercentage", "selectUsersGroup",
                              "selectDateRange", "courseTestOptions", "groupInactive", "groupTestAttempts",
                              "groupTestEntries", "groupCourseAttempts", "groupCourseEntries"};
        // Gives the complement, so a row states only what is shown and still checks all the
        // panels: three shown in the first row leaves eight that must be hidden.
        auto others = [&](const QStringList &shown) {
            QStringList hidden;
            for (const QString &name : all)
                if (!shown.contains(name))
                    hidden << name;
            return hidden;
        };
        QStringList shown{"selectUsersGroup", "selectDateRange", "selectSyllabiGroup"};
        QTest::newRow("practice summary starts on the last 14 days")
            << int(Reports::OverallSummary) << (Users | Dates | Syllabus) << shown << others(shown) << "Users" << 7;
        shown = QStringList{"selectUsersGroup", "selectDateRange", "courseTestOptions", "groupTestAttempts",
                            "groupTestEntries"};
        QTest::newRow("detailed test results start on all dates")
            << int(Reports::TestDetailed) << (Users | Dates | Tests) << shown << others(shown) << "Users" << 0;
        shown = QStringList{"selectUsersGroup", "selectDateRange", "groupInactive"};
        // Classes without Users changes the title of the user panel to "Classes" and hides the
        // heading for single users.
        QTest::newRow("inactive students")
            << int(Reports::ListNoActivity) << (Classes | Dates) << shown << others(shown) << "Classes" << 0;
        shown = QStringList{"selectUsersGroup", "selectDateRange", "courseTestOptions", "groupCourseAttempts",
                            "groupCourseEntries"};
        // The Percentage flag is set, yet selectPercentage is missing from the shown list and so
        // is expected to be hidden: for this type the flag alone is not enough.
        QTest::newRow("detailed course results hide the percentage")
            << int(Reports::CourseDetailed) << (Users | Dates | Courses | Percentage) << shown << others(shown)
            << "Users" << 6;
        shown = QStringList{"selectTopicsGroup", "selectPercentage"};
        // There is no date panel in this row, and -1 tells panels() to leave the preset unchecked.
        QTest::newRow("topics and percentage only")
            << int(Reports::PractiseByTopic) << (Topics | Percentage) << shown << others(shown) << "Users" << -1;
    }

    void panels()
    {
        QFETCH(int, type);
        QFETCH(int, flags);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, usersTitle);
        QFETCH(int, preset);
        // With a single type in the list the page opens with it chosen, so no click is needed
        // before the panels are compared.
        reportTypes.clear();
        reportTypes.append(makeType(type, 1, flags));
        auto page = openPage();
        QCOMPARE(page->reportTypeNum(), type);
        // isHidden looks at the state of the widget itself. isVisible would also depend on its
        // ancestors, and some of these groups lie inside a stacked widget.
        for (const QString &name : shown)
            QVERIFY2(!page->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(page->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
        QCOMPARE(child<QGroupBox>(page.get(), "selectUsersGroup")->title(), usersTitle);
        QCOMPARE(userItem(page.get(), TAdminReportsPage::UserSingleItem, 0)->isHidden(), usersTitle == "Classes");
        if (preset >= 0)
            QCOMPARE(child<TSelectDateRange>(page.get(), "selectDateRange")->presetValue(), preset);
        // Tests and courses share one stacked widget, so besides being shown it has to stand on
        // the page that goes with the flag.
        if (flags & Tests)
            QCOMPARE(child<QStackedWidget>(page.get(), "courseTestOptions")->currentWidget()->objectName(),
                     QStringLiteral("testOptionsPage"));
        if (flags & Courses)
            QCOMPARE(child<QStackedWidget>(page.get(), "courseTestOptions")->currentWidget()->objectName(),
                     QStringLiteral("courseOptionsPage"));
    }

    // The preset last used with a type comes back when the type is chosen again.
    void presetRemembered()
    {
        // Both types select dates, so the same date range widget serves both and its preset has to
        // be switched with the type.
        reportTypes.clear();
        reportTypes.append(makeType(Reports::TestDetailed, 2, Users | Dates | Tests));
        reportTypes.append(makeType(Reports::ListUser, 0, Users | Dates));
        auto page = openPage();
        auto *tree = child<TTreeWidget>(page.get(), "reportTree");
        auto *range = child<TSelectDateRange>(page.get(), "selectDateRange");
        clickItem(tree, reportItem(page.get(), Reports::TestDetailed));
        QCOMPARE(page->reportTypeNum(), int(Reports::TestDetailed));
        QCOMPARE(range->presetValue(), 0);
        // 6 differs from the starting preset 0, so falling back to the start on return would be
        // noticed.
        range->selectPreset(6);
        clickItem(tree, reportItem(page.get(), Reports::ListUser));
        QCOMPARE(page->reportTypeNum(), int(Reports::ListUser));
        clickItem(tree, reportItem(page.get(), Reports::TestDetailed));
        QCOMPARE(range->presetValue(), 6);
    }

    // An empty warning means that the parameters are expected to be filled. The item types are 6
    // for all users, 7 for classes and 8 for single users; with 7 or 8 the value 0 is the heading,
    // which is no valid choice.
    void viewReport_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("itemType"); // 1 a report group instead of the report type
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("userNum");
        QTest::addColumn<int>("classNum");
        QTest::newRow("a group chosen") << int(Users) << 1 << 0 << "Please select a report!" << 0 << 0;
        QTest::newRow("classes: the class heading")
            << int(Classes) << 7 << 0 << "Please select a class!" << 0 << 0;
        // The same heading as in the row before, but this type also takes users, so the warning
        // names both.
        QTest::newRow("users: the class heading")
            << int(Users) << 7 << 0 << "Please select a class or user!" << 0 << 0;
        QTest::newRow("users: the single-user heading")
            << int(Users) << 8 << 0 << "Please select a class or user!" << 0 << 0;
        QTest::newRow("users: one user") << int(Users) << 8 << TReportFixture::UserAnn << "" << TReportFixture::UserAnn
                                         << 0;
        QTest::newRow("users: one class") << int(Users) << 7 << TReportFixture::ClassA << ""
                                          << 0 << TReportFixture::ClassA;
        QTest::newRow("classes: one class") << int(Classes) << 7 << TReportFixture::ClassB << ""
                                            << 0 << TReportFixture::ClassB;
        // All users is a choice of its own: no warning, and both the user and the class number
        // stay 0.
        QTest::newRow("users: all users") << int(Users) << 6 << 0 << "" << 0 << 0;
    }

    void viewReport()
    {
        QFETCH(int, flags);
        QFETCH(int, itemType);
        QFETCH(int, value);
        QFETCH(QString, warning);
        QFETCH(int, userNum);
        QFETCH(int, classNum);
        reportTypes.clear();
        reportTypes.append(makeType(Reports::ListUser, 0, flags));
        auto page = openPage();
        if (itemType == 1) {
            auto *tree = child<TTreeWidget>(page.get(), "reportTree");
            // The made type is in group 0, so this clicks the heading above it. The page then has
            // no report type, which it gives as 0.
            clickItem(tree, tree->topLevelItem(0));
            QCOMPARE(page->reportTypeNum(), 0);
            QVERIFY(!child<QPushButton>(page.get(), "btnViewReport")->isEnabled());
            // The button is disabled in this state and cannot bring up the message, so the warning
            // is taken straight from scrapeParams.
            QCOMPARE(page->scrapeParams(), warning);
            return;
        } else {
            QTreeWidgetItem *item = userItem(page.get(), itemType, value);
            QVERIFY(item);
            clickItem(child<TTreeWidget>(page.get(), "selectUsers"), item);
        }
        if (warning.isEmpty()) {
            // This call has to come before the params() checks, because it is what moves the
            // choices on the page into the parameters.
            QCOMPARE(page->scrapeParams(), QString());
            QCOMPARE(page->params().type, int(Reports::ListUser));
            QCOMPARE(page->params().userNum, userNum);
            QCOMPARE(page->params().classNum, classNum);
            // Reads as "if a user was chosen, there is a caption"; with the number 0 the caption
            // is not looked at. The class line works the same way.
            QVERIFY(userNum == 0 || !page->params().userCaption.isEmpty());
            QVERIFY(classNum == 0 || !page->params().classCaption.isEmpty());
            return;
        }
        // Created after the page was opened, so it holds nothing but the message of this click.
        // The button is pressed only for rows with a warning, and the message text is expected
        // after the title "Report: ".
        TMessageBoxCatcher catcher;
        QTest::mouseClick(child<QPushButton>(page.get(), "btnViewReport"), Qt::LeftButton);
        QCOMPARE(catcher.seen, QStringList{QStringLiteral("Report: ") + warning});
    }
    // Courses and tests by name with their groups; the menu's switches bring in the legacy
    // and the hidden ones of their own kind, and the chosen item stays chosen. Outside English
    // a supplied test without a translation of its name is left out.
    void courseTrees_data()
    {
        QTest::addColumn<bool>("tests");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("language");
        // The expected trees are in the format of treeText. The hidden test of the fixture is
        // listed without any switch, while 'Staff Test' needs the switch for hidden tests.
        const QString testsTree = QStringLiteral("All; Hidden Test; Keys Test; Grade 1 [Aural; Theory]");
        const QString coursesTree = QStringLiteral("All; Rhythm [Course; Drills]");
        const QString english = QStringLiteral("en_US");
        QTest::newRow("tests") << true << QStringList() << testsTree << english;
        QTest::newRow("legacy tests")
            << true << QStringList{"actionShowLegacyTests"}
            << QStringLiteral("All; Hidden Test; Keys Test; Grade 1 [Aural; Theory]; Old Test") << english;
        // 'Old Test' is the supplied test, and the empty translator has no name for it, so the
        // tree stays as it is without the switch. The school's own tests remain, though they are
        // not translated either.
        QTest::newRow("legacy tests in German without their translation")
            << true << QStringList{"actionShowLegacyTests"} << testsTree << QStringLiteral("de_DE");
        QTest::newRow("hidden tests")
            << true << QStringList{"actionShowHiddenTests"}
            << QStringLiteral("All; Hidden Test; Staff Test; Keys Test; Grade 1 [Aural; Theory]") << english;
        // The switches are kept apart by kind: turning on both course switches must leave the test
        // tree unchanged, and the last row checks the reverse.
        QTest::newRow("tests ignore the course switches")
            << true << QStringList{"actionShowLegacyCourses", "actionShowHiddenCourses"} << testsTree << english;
        QTest::newRow("courses") << false << QStringList() << coursesTree << english;
        QTest::newRow("hidden courses") << false << QStringList{"actionShowHiddenCourses"}
                                        << QStringLiteral("All; Staff Course; Rhythm [Course; Drills]") << english;
        QTest::newRow("courses ignore the test switches")
            << false << QStringList{"actionShowLegacyTests", "actionShowHiddenTests"} << coursesTree << english;
    }

    void courseTrees()
    {
        QFETCH(bool, tests);
        QFETCH(QStringList, actions);
        QFETCH(QString, tree);
        QFETCH(QString, language);
        // A translator with no texts: no name has a translation.
        const auto translator = std::exchange(TContentSettings::instance().contentTranslator,
                                              std::make_shared<const QTranslator>());
        const QString previousLanguage = Ti18nSystem::exchangeThreadLanguage(language);
        // A failing QCOMPARE returns from the slot at once, so the old translator and language are
        // put back by a guard instead of by lines at the end. Both are shared state that later
        // tests would otherwise inherit.
        const auto restore = qScopeGuard([&] {
            TContentSettings::instance().contentTranslator = translator;
            Ti18nSystem::exchangeThreadLanguage(previousLanguage);
        });
        reportTypes.clear();
        reportTypes.append(makeType(tests ? Reports::TestStatus : Reports::CourseStatus, 1,
                                    Users | (tests ? Tests : Courses)));
        auto page = openPage();
        auto *select = child<TTreeWidget>(page.get(), tests ? "testSelect" : "courseSelect");
        const int itemType = tests ? TAdminReportsPage::TestItem : TAdminReportsPage::CourseItem;
        const int chosen = tests ? TReportFixture::TestKeys : TReportFixture::CourseRhythm;
        // The item is chosen before the switches are triggered, so that the tree changes its
        // contents with a choice in place, which then has to survive.
        clickItem(select, select->findItem(chosen, itemType));
        QCOMPARE(select->currentValue(), chosen);
        for (const QString &name : actions)
            page->findChild<QAction *>(name)->trigger();
        QCOMPARE(treeText(select), tree);
        QCOMPARE(select->currentValue(), chosen);
        // The value alone does not tell what kind of item is current, so the type is compared as
        // well.
        QCOMPARE(select->currentItem()->type(), itemType);
    }

    // The trees follow the session's course signals.
    void courseTreesFollowSession_data()
    {
        QTest::addColumn<QString>("signal");
        // The names are those of signals on the session, which the test calls by name without
        // arguments.
        QTest::newRow("courses reloaded") << "coursesReloaded";
        QTest::newRow("course details changed") << "courseDetailsChanged";
        QTest::newRow("course name or group changed") << "courseNameGroupChanged";
    }

    void courseTreesFollowSession()
    {
        QFETCH(QString, signal);
        reportTypes.clear();
        reportTypes.append(makeType(Reports::TestStatus, 1, Users | Tests));
        auto page = openPage();
        auto *select = child<TTreeWidget>(page.get(), "testSelect");
        QVERIFY(select->findItem(TReportFixture::TestKeys, TAdminReportsPage::TestItem));
        // This is the course object that the session holds. Changing it leaves the database alone,
        // and the page has to notice it through the signal.
        const TCoursePtr keys = mSession->courses()->findCourse(TReportFixture::TestKeys);
        QVERIFY(keys);
        keys->ADMIN_HIDDEN = true;
        // Gives false if the session has nothing of that name that can be called without
        // arguments. The call is direct within the same thread, so the page has reacted by the
        // time it returns.
        const bool emitted = QMetaObject::invokeMethod(mSession.get(), qPrintable(signal));
        // Put back before the first check, because a failing check leaves the slot and would keep
        // the test hidden for those that follow.
        keys->ADMIN_HIDDEN = false;
        QVERIFY(emitted);
        QVERIFY(!select->findItem(TReportFixture::TestKeys, TAdminReportsPage::TestItem));
        // Another test is still listed, so the tree was filled again and not just emptied.
        QVERIFY(select->findItem(TestAural, TAdminReportsPage::TestItem));
    }

    // Which test attempt choices each test report offers.
    void testAttemptButtons_data()
    {
        // The two flags tell whether the buttons for all attempts and for a single attempt are
        // enabled; each of the three report types has its own combination.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("allSeparately");
        QTest::addColumn<bool>("single");
        QTest::newRow("detailed") << int(Reports::TestDetailed) << false << true;
        QTest::newRow("status") << int(Reports::TestStatus) << true << true;
        QTest::newRow("overall") << int(Reports::TestOverall) << true << false;
    }

    void testAttemptButtons()
    {
        QFETCH(int, type);
        QFETCH(bool, allSeparately);
        QFETCH(bool, single);
        reportTypes.clear();
        // The detailed report is put first and so is current when the page opens. For the other
        // rows the click then has to change the buttons from its state; the condition below keeps
        // the type from being listed twice.
        reportTypes.append(makeType(Reports::TestDetailed, 1, Users | Tests));
        if (type != Reports::TestDetailed)
            reportTypes.append(makeType(type, 1, Users | Tests));
        auto page = openPage();
        clickItem(child<TTreeWidget>(page.get(), "reportTree"), reportItem(page.get(), type));
        QCOMPARE(page->reportTypeNum(), type);
        QCOMPARE(child<QRadioButton>(page.get(), "rbTestAttemptAll")->isEnabled(), allSeparately);
        QCOMPARE(child<QRadioButton>(page.get(), "rbTestAttemptSingle")->isEnabled(), single);
    }

    // A chosen test or course sets the attempt list, the not-attempted box and the copyright;
    // "All" takes them back.
    void attemptChoices_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("chosen"); // 0 "All"
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<bool>("includeNotAttempted");
        QTest::addColumn<QString>("copyright");
        QTest::addColumn<bool>("courseAttempts"); // courses: the attempt group enabled
        const QStringList one{"Attempt 1"};
        // The RETAKE of 3 becomes the three entries "Attempt 1" to "Attempt 3".
        QTest::newRow("test with three attempts") << int(Reports::TestOverall) << TestAural
                                                  << QStringList{"Attempt 1", "Attempt 2", "Attempt 3"} << true
                                                  << "Aural copyright" << false;
        QTest::newRow("test with one attempt")
            << int(Reports::TestOverall) << TReportFixture::TestKeys << one << true << "Test copyright" << false;
        QTest::newRow("all tests") << int(Reports::TestOverall) << 0 << one << false << "" << false;
        QTest::newRow("detailed course") << int(Reports::CourseDetailed) << TReportFixture::CourseRhythm << one << true
                                         << "Course copyright" << true;
        QTest::newRow("overall course") << int(Reports::CourseOverall) << CourseDrills
                                        << QStringList{"Attempt 1", "Attempt 2"} << true << "" << false;
        QTest::newRow("all courses of a detailed report")
            << int(Reports::CourseDetailed) << 0 << one << false << "" << false;
    }

    void attemptChoices()
    {
        QFETCH(int, type);
        QFETCH(int, chosen);
        QFETCH(QStringList, attempts);
        QFETCH(bool, includeNotAttempted);
        QFETCH(QString, copyright);
        QFETCH(bool, courseAttempts);
        // Of the types in the table TestOverall is the only test report, so any other means
        // courses.
        const bool tests = type == Reports::TestOverall;
        reportTypes.clear();
        reportTypes.append(makeType(type, 1, Users | (tests ? Tests : Courses)));
        auto page = openPage();
        // "All" of the detailed results is offered for a single user only.
        clickItem(child<TTreeWidget>(page.get(), "selectUsers"),
                  userItem(page.get(), TAdminReportsPage::UserSingleItem, TReportFixture::UserAnn));
        auto *select = child<TTreeWidget>(page.get(), tests ? "testSelect" : "courseSelect");
        const int itemType = tests ? TAdminReportsPage::TestItem : TAdminReportsPage::CourseItem;
        // Start from the item with the most attempts, so that every choice changes something.
        const int most = tests ? TestAural : CourseDrills;
        clickItem(select, select->findItem(most, itemType));
        // When the row asks for this very item it is already chosen, and no second click is
        // needed.
        if (chosen != most)
            clickItem(select, select->findItem(chosen, itemType));
        QCOMPARE(select->currentValue(), chosen);
        auto *combo = child<TComboBox>(page.get(), tests ? "comboTestAttempts" : "comboCourseAttempts");
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        QCOMPARE(texts, attempts);
        // Entries carry attempt numbers that start at 1, not list positions: with three entries
        // the last one, at index 2, has the value 3.
        QCOMPARE(combo->valueAt(combo->count() - 1), int(attempts.size()));
        auto *include = child<QCheckBox>(page.get(), "cbIncludeNotAttempted");
        // The box is expected to be enabled and ticked together, or neither: a single test or
        // course brings both, "All" takes both away.
        QCOMPARE(include->isEnabled(), includeNotAttempted);
        QCOMPARE(include->isChecked(), includeNotAttempted);
        QCOMPARE(page->copyright(), copyright);
        if (!tests) {
            QCOMPARE(child<QGroupBox>(page.get(), "groupCourseAttempts")->isEnabled(), courseAttempts);
            // With "All" there is no attempt to pick by number, so the choice has to be on the
            // last attempt.
            if (chosen == 0)
                QVERIFY(child<QRadioButton>(page.get(), "rbCourseAttemptLast")->isChecked());
        }
    }

    // The detailed results offer "All" for a single user only; when "All" is taken away the
    // first item is chosen, the first of its group for a group.
    void allItem_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("firstUserType");
        QTest::addColumn<int>("firstUser");
        QTest::addColumn<bool>("pickAll");
        // A row with a second user choice checks the change: "All" is picked while it is allowed
        // and then has to be given up.
        QTest::addColumn<int>("thenUserType"); // 0 no second choice
        QTest::addColumn<int>("thenUser");
        QTest::addColumn<bool>("allEnabled");
        QTest::addColumn<int>("current");
        QTest::newRow("detailed tests, all users")
            << int(Reports::TestDetailed) << 6 << 0 << false << 0 << 0 << false << TReportFixture::TestHidden;
        QTest::newRow("detailed tests, one class")
            << int(Reports::TestDetailed) << 7 << TReportFixture::ClassA << false << 0 << 0 << false
            << TReportFixture::TestHidden;
        QTest::newRow("detailed tests, one user")
            << int(Reports::TestDetailed) << 8 << TReportFixture::UserAnn << true << 0 << 0 << true << 0;
        // First Ann alone, so "All" can be picked; then all users, which disables it. The current
        // item has to move to the hidden test, the first one in the tree.
        QTest::newRow("detailed tests, one user then all users")
            << int(Reports::TestDetailed) << 8 << TReportFixture::UserAnn << true << 6 << 0 << false
            << TReportFixture::TestHidden;
        // The first entry after "All" is the heading "Rhythm", which is no course, so the choice
        // goes to the first course below it.
        QTest::newRow("detailed courses, all users: first of the group")
            << int(Reports::CourseDetailed) << 6 << 0 << false << 0 << 0 << false << TReportFixture::CourseRhythm;
        QTest::newRow("detailed courses, one user then a class")
            << int(Reports::CourseDetailed) << 8 << TReportFixture::UserBen << true << 7 << TReportFixture::ClassB
            << false << TReportFixture::CourseRhythm;
        QTest::newRow("test status keeps all")
            << int(Reports::TestStatus) << 6 << 0 << true << 0 << 0 << true << 0;
    }

    void allItem()
    {
        QFETCH(int, type);
        QFETCH(int, firstUserType);
        QFETCH(int, firstUser);
        QFETCH(bool, pickAll);
        QFETCH(int, thenUserType);
        QFETCH(int, thenUser);
        QFETCH(bool, allEnabled);
        QFETCH(int, current);
        // Only the detailed course report uses the course tree here.
        const bool tests = type != Reports::CourseDetailed;
        reportTypes.clear();
        reportTypes.append(makeType(type, 1, Users | (tests ? Tests : Courses)));
        auto page = openPage();
        auto *users = child<TTreeWidget>(page.get(), "selectUsers");
        auto *select = child<TTreeWidget>(page.get(), tests ? "testSelect" : "courseSelect");
        clickItem(users, userItem(page.get(), firstUserType, firstUser));
        // The item at position 0 is "All", in the test tree as well as in the course tree.
        if (pickAll)
            clickItem(select, select->topLevelItem(0));
        if (thenUserType != 0)
            clickItem(users, userItem(page.get(), thenUserType, thenUser));
        QCOMPARE(!select->topLevelItem(0)->isDisabled(), allEnabled);
        QCOMPARE(select->currentValue(), current);
        // A group heading must not be left as the current item, since it stands for no test or
        // course.
        QVERIFY(select->currentItem()->type() != TAdminReportsPage::CourseGroupItem);
        // An item chosen by the page inside a group would be out of sight if the group stayed
        // closed.
        if (select->currentItem()->parent())
            QVERIFY(select->currentItem()->parent()->isExpanded());
    }

    // What the test and course choices put into the report parameters.
    void testCourseParams_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("userType");
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("chosen"); // 0 "All"
        QTest::addColumn<QString>("attemptButton");
        // This is a position in the list and starts at 0, while singleAttempt is the attempt
        // number: index 2 goes with attempt 3. It is used only when a button is named.
        QTest::addColumn<int>("attemptIndex");
        QTest::addColumn<bool>("extraScoring");
        QTest::addColumn<bool>("showHidden");
        QTest::addColumn<bool>("incompleteAttempted");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("subType");
        QTest::addColumn<bool>("hideHidden");
        QTest::addColumn<int>("singleAttempt"); // 0 the last attempt
        const QString noButton;
        // For one test the extra scoring picks a sub type of its own; the next row has the same
        // choices without it and gets TestOverallSingle.
        QTest::newRow("one test overall with extra scoring")
            << int(Reports::TestOverall) << 6 << 0 << TReportFixture::TestKeys << noButton << 0 << true << false
            << false << "Keys Test" << int(Reports::TestOverallSingleExtraData) << false << 0;
        QTest::newRow("one test overall")
            << int(Reports::TestOverall) << 6 << 0 << TReportFixture::TestKeys << noButton << 0 << false << false
            << false << "Keys Test" << int(Reports::TestOverallSingle) << false << 0;
        // Hiding the hidden tests matters only for "All": it is true here, false once the switch
        // shows them, and false in the rows where one test is chosen.
        QTest::newRow("all tests overall with extra scoring")
            << int(Reports::TestOverall) << 6 << 0 << 0 << noButton << 0 << true << false << false << "All"
            << int(Reports::ExtraData) << true << 0;
        QTest::newRow("all tests, hidden ones shown")
            << int(Reports::TestOverall) << 6 << 0 << 0 << noButton << 0 << false << true << true << "All"
            << int(Reports::Normal) << false << 0;
        // The caption is the full name, though the tree shows this test as "Aural" below its
        // group.
        QTest::newRow("grouped test, third attempt")
            << int(Reports::TestDetailed) << 8 << TReportFixture::UserAnn << TestAural
            << QStringLiteral("rbTestAttemptSingle") << 2 << false << false << true << "Grade 1 Aural"
            << int(Reports::Normal) << false << 3;
        // Unlike for a test, the extra scoring leaves the sub type of a single course at
        // TestOverallSingle.
        QTest::newRow("one course overall with extra scoring")
            << int(Reports::CourseOverall) << 6 << 0 << TReportFixture::CourseRhythm << noButton << 0 << true << false
            << false << "Rhythm Course" << int(Reports::TestOverallSingle) << false << 0;
        QTest::newRow("all courses overall")
            << int(Reports::CourseOverall) << 6 << 0 << 0 << noButton << 0 << false << false << false << "All"
            << int(Reports::Normal) << true << 0;
        QTest::newRow("all courses, hidden ones shown")
            << int(Reports::CourseOverall) << 6 << 0 << 0 << noButton << 0 << false << true << false << "All"
            << int(Reports::Normal) << false << 0;
        QTest::newRow("grouped course, second attempt")
            << int(Reports::CourseDetailed) << 8 << TReportFixture::UserAnn << CourseDrills
            << QStringLiteral("rbCourseAttemptSingle") << 1 << false << false << false << "Rhythm Drills"
            << int(Reports::Normal) << false << 2;
    }

    void testCourseParams()
    {
        QFETCH(int, type);
        QFETCH(int, userType);
        QFETCH(int, user);
        QFETCH(int, chosen);
        QFETCH(QString, attemptButton);
        QFETCH(int, attemptIndex);
        QFETCH(bool, extraScoring);
        QFETCH(bool, showHidden);
        QFETCH(bool, incompleteAttempted);
        QFETCH(QString, caption);
        QFETCH(int, subType);
        QFETCH(bool, hideHidden);
        QFETCH(int, singleAttempt);
        const bool tests = type == Reports::TestOverall || type == Reports::TestDetailed;
        reportTypes.clear();
        reportTypes.append(makeType(type, 1, Users | (tests ? Tests : Courses)));
        auto page = openPage();
        // The user comes before the test or course, because a change of the user can take away
        // "All" and move the choice, as allItem shows.
        clickItem(child<TTreeWidget>(page.get(), "selectUsers"), userItem(page.get(), userType, user));
        if (showHidden)
            page->findChild<QAction *>(tests ? "actionShowHiddenTests" : "actionShowHiddenCourses")->trigger();
        auto *select = child<TTreeWidget>(page.get(), tests ? "testSelect" : "courseSelect");
        const int itemType = tests ? TAdminReportsPage::TestItem : TAdminReportsPage::CourseItem;
        // The item is looked up after the switch for hidden ones was triggered, since that changes
        // the contents of the tree.
        clickItem(select, select->findItem(chosen, itemType));
        QCOMPARE(select->currentValue(), chosen);
        if (!attemptButton.isEmpty()) {
            // The attempt list is enabled by the button for a single attempt, so the click has to
            // come before an entry is picked.
            QTest::mouseClick(child<QRadioButton>(page.get(), qPrintable(attemptButton)), Qt::LeftButton);
            auto *combo = child<TComboBox>(page.get(), tests ? "comboTestAttempts" : "comboCourseAttempts");
            QVERIFY(combo->isEnabled());
            combo->setCurrentIndex(attemptIndex);
        }
        if (incompleteAttempted)
            QTest::mouseClick(child<QRadioButton>(page.get(), "testIncompleteUseAttempted"), Qt::LeftButton);
        child<TSettingsPaperSize>(page.get(), "settingsPaperSize")->setExtraScoring(extraScoring);

        // An empty text says that the choices were complete; after it the parameters hold this
        // state of the page.
        QCOMPARE(page->scrapeParams(), QString());
        const TReportParams &params = page->params();
        QCOMPARE(params.type, type);
        QCOMPARE(params.subType, subType);
        if (tests) {
            QCOMPARE(params.testNum, chosen);
            QCOMPARE(params.testCaption, caption);
            QCOMPARE(params.hideHiddenTests, hideHidden);
            // The three fields have to agree: 3 means single is set, last is not, and the number
            // is 3; 0 means last is set, single is not, and the number is 0.
            QCOMPARE(params.testAttemptSingle, singleAttempt > 0);
            QCOMPARE(params.testAttemptLast, singleAttempt == 0);
            QCOMPARE(params.testAttemptNumber, singleAttempt);
            // The number of the other kind has to stay 0, so that a report never gets both a test
            // and a course.
            QCOMPARE(params.courseNum, 0);
        } else {
            QCOMPARE(params.courseNum, chosen);
            QCOMPARE(params.courseCaption, caption);
            QCOMPARE(params.hideHiddenCourses, hideHidden);
            QCOMPARE(params.courseAttemptSingle, singleAttempt > 0);
            QCOMPARE(params.courseAttemptLast, singleAttempt == 0);
            QCOMPARE(params.courseAttemptNumber, singleAttempt);
            QCOMPARE(params.testNum, 0);
        }
        using Reports::IncompleteTotal;
        QCOMPARE(params.testIncompleteUse,
                 int(incompleteAttempted ? IncompleteTotal::UseAttempted : IncompleteTotal::UseTotal));
        // The supplied legacy test counts as translated and the school's own test does not. The
        // report data source uses this set to decide row by row whether a course name is
        // translated.
        QVERIFY(params.translatedCourseNums.contains(TestLegacy));
        QVERIFY(!params.translatedCourseNums.contains(TReportFixture::TestKeys));
    }

    // "Single" takes the attempt number and gives up the completed-only choice.
    void singleTestAttempt()
    {
        reportTypes.clear();
        reportTypes.append(makeType(Reports::TestDetailed, 1, Users | Tests));
        auto page = openPage();
        auto *completedOnly = child<QCheckBox>(page.get(), "cbTestResultsCompletedOnly");
        auto *combo = child<TComboBox>(page.get(), "comboTestAttempts");
        QVERIFY(!combo->isEnabled());
        // The box is ticked before "Single" is clicked; otherwise the check that "Single" clears
        // it would pass without anything happening.
        QTest::mouseClick(completedOnly, Qt::LeftButton);
        QVERIFY(completedOnly->isChecked());
        QTest::mouseClick(child<QRadioButton>(page.get(), "rbTestAttemptSingle"), Qt::LeftButton);
        QVERIFY(combo->isEnabled());
        QVERIFY(!completedOnly->isEnabled());
        QVERIFY(!completedOnly->isChecked());
        // Going to "Best" frees the box again and locks the list, and the number from the list
        // must not reach the parameters: it is expected to be 0.
        QTest::mouseClick(child<QRadioButton>(page.get(), "rbTestAttemptBest"), Qt::LeftButton);
        QVERIFY(!combo->isEnabled());
        QVERIFY(completedOnly->isEnabled());
        QCOMPARE(page->scrapeParams(), QString());
        QVERIFY(page->params().testAttemptBest);
        QCOMPARE(page->params().testAttemptNumber, 0);
    }

    // Renamed classes, users and syllabi show their new names.
    void renames_data()
    {
        // The number belongs to the kind: a class, a user or a syllabus number.
        QTest::addColumn<int>("kind"); // 0 class, 1 user, 2 syllabus
        QTest::addColumn<int>("number");
        QTest::newRow("class") << 0 << TReportFixture::ClassB;
        QTest::newRow("user") << 1 << TReportFixture::UserCleo;
        QTest::newRow("syllabus") << 2 << TReportFixture::SyllabusUk;
    }

    void renames()
    {
        QFETCH(int, kind);
        QFETCH(int, number);
        reportTypes.clear();
        reportTypes.append(makeType(Reports::ListUser, 0, Users | Syllabus));
        auto page = openPage();
        const QString name = QStringLiteral("Renamed");
        auto *users = child<TTreeWidget>(page.get(), "selectUsers");
        auto *syllabi = child<TTableWidget>(page.get(), "selectSyllabi");
        // Taken before the signal, to show that a rename changes the text in place and neither
        // adds nor drops a row.
        const int rows = syllabi->rowCount();
        // The signals are emitted by hand and nothing is written to the database, so the stored
        // names stay as they are for the other tests.
        if (kind == 0)
            emit mSession->classRenamed(number, name);
        else if (kind == 1)
            emit mSession->userRenamed(number, name);
        else
            emit mSession->syllabusRenamed(number, name);
        QTreeWidgetItem *classItem = users->findItem(TReportFixture::ClassB, TAdminReportsPage::UserClassItem);
        QTreeWidgetItem *userItem = users->findItem(TReportFixture::UserCleo, TAdminReportsPage::UserSingleItem);
        // Each line compares "has the new name" with "was the one renamed", so a row also proves
        // that the other two kept their names.
        QCOMPARE(classItem->text(0) == name, kind == 0);
        QCOMPARE(userItem->text(0) == name, kind == 1);
        QCOMPARE(syllabi->textOfValue(TReportFixture::SyllabusUk) == name, kind == 2);
        QCOMPARE(syllabi->rowCount(), rows);
    }

    // The chosen syllabus gives the page its copyright while the syllabi are shown.
    void syllabusCopyright_data()
    {
        QTest::addColumn<int>("syllabus");
        QTest::addColumn<int>("thenFlags"); // -1 no second report type
        QTest::addColumn<QString>("copyright");
        QTest::newRow("US syllabus") << TReportFixture::SyllabusUs << -1 << "US copyright";
        QTest::newRow("UK syllabus") << TReportFixture::SyllabusUk << -1 << "UK copyright";
        QTest::newRow("all syllabi") << 0 << -1 << "";
        QTest::newRow("syllabi hidden by the next type") << TReportFixture::SyllabusUs << int(Users) << "";
        QTest::newRow("syllabi shown by the next type")
            << TReportFixture::SyllabusUk << int(Users | Syllabus) << "UK copyright";
    }

    void syllabusCopyright()
    {
        QFETCH(int, syllabus);
        QFETCH(int, thenFlags);
        QFETCH(QString, copyright);
        reportTypes.clear();
        reportTypes.append(makeType(Reports::ListUser, 0, Users | Syllabus));
        // The second type is in the list for every row, with no selections when thenFlags is -1;
        // in that case it is not clicked.
        reportTypes.append(makeType(Reports::ListClassSettings, 0, thenFlags < 0 ? 0 : thenFlags));
        auto page = openPage();
        QCOMPARE(page->reportTypeNum(), int(Reports::ListUser));
        auto *syllabi = child<TTableWidget>(page.get(), "selectSyllabi");
        // Another syllabus is clicked first so that the next click is a real change: UK before US,
        // and US before UK or before "All" with its value 0.
        clickRow(syllabi, syllabi->rowOfValue(TReportFixture::SyllabusUs == syllabus ? TReportFixture::SyllabusUk
                                                                                     : TReportFixture::SyllabusUs));
        clickRow(syllabi, syllabi->rowOfValue(syllabus));
        QCOMPARE(syllabi->currentValue(), syllabus);
        if (thenFlags >= 0)
            clickItem(child<TTreeWidget>(page.get(), "reportTree"), reportItem(page.get(), Reports::ListClassSettings));
        QCOMPARE(page->copyright(), copyright);
    }

    // The summary shows the completed-only box and the grading of incomplete tests below the
    // topics; the test reports have them back in their places.
    void summaryTestChoices()
    {
        reportTypes.clear();
        reportTypes.append(makeType(Reports::OverallSummary, 0, Users | Dates | Topics));
        reportTypes.append(makeType(Reports::TestDetailed, 2, Users | Dates | Tests));
        auto page = openPage();
        // The box and the group below it are single widgets that the page moves between two
        // places, so these pointers, taken once, serve for both report types.
        auto *completedOnly = child<QCheckBox>(page.get(), "cbTestResultsCompletedOnly");
        auto *incompleteUse = child<QGroupBox>(page.get(), "groupTestIncompleteUse");
        auto *dateTopics = child<QWidget>(page.get(), "dateTopicGroup");
        auto *attempts = child<QGroupBox>(page.get(), "groupTestAttempts");
        auto *testOptions = child<QWidget>(page.get(), "testOptionsPage");
        auto *tree = child<TTreeWidget>(page.get(), "reportTree");
        // Each type is visited twice, so the widgets are moved there, back, and there again. The
        // counts below would show an item left behind or added twice on the second round.
        for (const int type : {int(Reports::OverallSummary), int(Reports::TestDetailed), int(Reports::OverallSummary),
                               int(Reports::TestDetailed)}) {
            clickItem(tree, reportItem(page.get(), type));
            QCOMPARE(page->reportTypeNum(), type);
            QVERIFY(!completedOnly->isHidden());
            QVERIFY(!incompleteUse->isHidden());
            if (type == Reports::OverallSummary) {
                auto *layout = qobject_cast<QBoxLayout *>(dateTopics->layout());
                // Three items belong to this layout and the two moved ones follow at its end, at 3
                // and 4. For the test report the count has to be back at 3.
                QCOMPARE(layout->count(), 5);
                QCOMPARE(layout->indexOf(child<QWidget>(page.get(), "selectTopicsGroup")), 2);
                QCOMPARE(layout->indexOf(completedOnly), 3);
                QCOMPARE(layout->indexOf(incompleteUse), 4);
                QVERIFY(!dateTopics->isHidden());
            } else {
                auto *grid = qobject_cast<QGridLayout *>(attempts->layout());
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                // The position is written through the four pointers. The box is expected right
                // below this line, so the place is compared with the line and not with a fixed row
                // number.
                grid->getItemPosition(grid->indexOf(child<QWidget>(page.get(), "lineTestAttempt")), &row, &column,
                                      &rowSpan, &columnSpan);
                // Kept aside because the next call writes the position of the box into the same
                // variables.
                const int lineRow = row;
                // indexOf gives -1 for a widget that is not in the layout, and such an index has
                // no position to ask for.
                QVERIFY(grid->indexOf(completedOnly) >= 0);
                grid->getItemPosition(grid->indexOf(completedOnly), &row, &column, &rowSpan, &columnSpan);
                QCOMPARE(row, lineRow + 1);
                QCOMPARE(columnSpan, 2);
                auto *layout = qobject_cast<QBoxLayout *>(testOptions->layout());
                QCOMPARE(layout->count(), 5);
                // The group goes back in front of the last item, not to the end, so the entries
                // group has to be at 4 again.
                QCOMPARE(layout->indexOf(incompleteUse), 3);
                QCOMPARE(layout->indexOf(child<QWidget>(page.get(), "groupTestEntries")), 4);
                QCOMPARE(qobject_cast<QBoxLayout *>(dateTopics->layout())->count(), 3);
            }
        }
    }

    void menuButtonPicture()
    {
        // The page is opened with an empty list here, which it has to cope with; the picture of
        // the button does not depend on a report type.
        reportTypes.clear();
        auto page = openPage();
        QVERIFY(!child<QToolButton>(page.get(), "btnMiscReport")->icon().isNull());
    }
};

// Makes the application object the widgets need and runs the private slots, with initTestCase
// first and cleanupTestCase last. The moc file is included below because the class with Q_OBJECT
// is defined in this source file.
QTEST_MAIN(TstAdminReportsPage)
#include "tst_admin_reports_page.moc"
