#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_settings.h"
#include "content/reports/report_type_list.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "forms/reports/page/admin_reports_page.h"
#include "forms/reports/select_date_range.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/value/tree_widget.h"

#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace {

// The flags of a report type, in the order of TReportType's selection flags.
enum Flag { Dates = 1, Users = 2, Classes = 4, Courses = 8, Percentage = 16, Syllabus = 32, Tests = 64, Topics = 128 };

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
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

} // namespace

class TstAdminReportsPage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mTemp;
    QSqlDatabase mDb;
    std::unique_ptr<TAppSession> mSession;

    template<class T>
    static T *child(QWidget *page, const char *name)
    {
        return page->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<TAdminReportsPage> openPage()
    {
        TMessageBoxCatcher catcher;
        auto page = std::make_unique<TAdminReportsPage>(ADMIN_REPORT, mSession.get(), nullptr);
        if (!catcher.seen.isEmpty())
            qWarning() << "opening the page showed" << catcher.seen << catcher.informative;
        page->resize(1355, 878);
        page->show();
        return page;
    }

    static QTreeWidgetItem *reportItem(QWidget *page, int num)
    {
        return child<TTreeWidget>(page, "reportTree")->findItem(num, TAdminReportsPage::ReportTypeItem);
    }

    static QTreeWidgetItem *userItem(QWidget *page, int itemType, int value)
    {
        return child<TTreeWidget>(page, "selectUsers")->findItem(value, itemType);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        QString error;
        const QStringList fixture = TReportFixture::statements(&error);
        QVERIFY2(!fixture.isEmpty(), qPrintable(error));
        mDb = openPackagedDatabaseCopy(mTemp.filePath("reports.fdb"), QStringLiteral("koldar5"), &error);
        QVERIFY2(mDb.isOpen(), qPrintable(error));
        for (const QString &statement : fixture)
            QVERIFY2(TPackagedTestDatabase::run(mDb, statement), qPrintable(statement));
        TProgramSettings::instance()->initApplication(TReportFixture::AppNum, QStringLiteral("Zentoria"));
        TProgramSettings::instance()->mLangCurrent = QStringLiteral("en_US");
        // Every list is read from the one fixture database.
        TContentFileSettings::current().readBuiltInContentLocally = false;
        TTaskResult result;
        QVERIFY2(TChordData::instance()->readDB(result, mDb), qPrintable(result.fullMessage()));
        mSession = std::make_unique<TAppSession>();
        mSession->setDatabase(mDb);
        mSession->localDatabaseRef() = mDb;
    }

    void cleanupTestCase() { reportTypes.clear(); }

    void registeredAsReportsPage()
    {
        TAdminPageFactory *factory = TAdminPageFactory::find(ADMIN_REPORT);
        QVERIFY(factory);
        QCOMPARE(factory->key(), QStringLiteral("reports"));
        QCOMPARE(QString::fromLatin1(factory->caption()), QStringLiteral("Reports"));
        TMessageBoxCatcher catcher;
        std::unique_ptr<TAdminPage> page(factory->createPage(mSession.get(), nullptr));
        QCOMPARE(catcher.seen, QStringList());
        QVERIFY(qobject_cast<TAdminReportsPage *>(page.get()));
        QCOMPARE(page->pageId(), ADMIN_REPORT);
    }

    // The stored report types, each below the item of its group; the summary is chosen first.
    void treeByGroup()
    {
        TTaskResult result;
        QVERIFY2(TReportData::readDB(result, mDb), qPrintable(result.message()));
        QVERIFY(!reportTypes.isEmpty());
        auto page = openPage();
        auto *tree = child<TTreeWidget>(page.get(), "reportTree");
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
            QCOMPARE(tree->itemValue(item->parent()), type->group);
        }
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
        const QStringList all{"selectSyllabiGroup", "selectTopicsGroup", "selectPercentage", "selectUsersGroup",
                              "selectDateRange", "courseTestOptions", "groupInactive", "groupTestAttempts",
                              "groupTestEntries", "groupCourseAttempts", "groupCourseEntries"};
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
        QTest::newRow("inactive students")
            << int(Reports::ListNoActivity) << (Classes | Dates) << shown << others(shown) << "Classes" << 0;
        shown = QStringList{"selectUsersGroup", "selectDateRange", "courseTestOptions", "groupCourseAttempts",
                            "groupCourseEntries"};
        QTest::newRow("detailed course results hide the percentage")
            << int(Reports::CourseDetailed) << (Users | Dates | Courses | Percentage) << shown << others(shown)
            << "Users" << 6;
        shown = QStringList{"selectTopicsGroup", "selectPercentage"};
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
        reportTypes.clear();
        reportTypes.append(makeType(type, 1, flags));
        auto page = openPage();
        QCOMPARE(page->reportTypeNum(), type);
        for (const QString &name : shown)
            QVERIFY2(!page->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(page->findChild<QWidget *>(name)->isHidden(), qPrintable(name));
        QCOMPARE(child<QGroupBox>(page.get(), "selectUsersGroup")->title(), usersTitle);
        QCOMPARE(userItem(page.get(), TAdminReportsPage::UserSingleItem, 0)->isHidden(), usersTitle == "Classes");
        if (preset >= 0)
            QCOMPARE(child<TSelectDateRange>(page.get(), "selectDateRange")->presetValue(), preset);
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
        reportTypes.clear();
        reportTypes.append(makeType(Reports::TestDetailed, 2, Users | Dates | Tests));
        reportTypes.append(makeType(Reports::ListUser, 0, Users | Dates));
        auto page = openPage();
        auto *tree = child<TTreeWidget>(page.get(), "reportTree");
        auto *range = child<TSelectDateRange>(page.get(), "selectDateRange");
        clickItem(tree, reportItem(page.get(), Reports::TestDetailed));
        QCOMPARE(page->reportTypeNum(), int(Reports::TestDetailed));
        QCOMPARE(range->presetValue(), 0);
        range->selectPreset(6);
        clickItem(tree, reportItem(page.get(), Reports::ListUser));
        QCOMPARE(page->reportTypeNum(), int(Reports::ListUser));
        clickItem(tree, reportItem(page.get(), Reports::TestDetailed));
        QCOMPARE(range->presetValue(), 6);
    }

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
            clickItem(tree, tree->topLevelItem(0));
            QCOMPARE(page->reportTypeNum(), 0);
            QVERIFY(!child<QPushButton>(page.get(), "btnViewReport")->isEnabled());
            QCOMPARE(page->scrapeParams(), warning);
            return;
        } else {
            QTreeWidgetItem *item = userItem(page.get(), itemType, value);
            QVERIFY(item);
            clickItem(child<TTreeWidget>(page.get(), "selectUsers"), item);
        }
        if (warning.isEmpty()) {
            QCOMPARE(page->scrapeParams(), QString());
            QCOMPARE(page->params().type, int(Reports::ListUser));
            QCOMPARE(page->params().userNum, userNum);
            QCOMPARE(page->params().classNum, classNum);
            QVERIFY(userNum == 0 || !page->params().userCaption.isEmpty());
            QVERIFY(classNum == 0 || !page->params().classCaption.isEmpty());
            return;
        }
        TMessageBoxCatcher catcher;
        QTest::mouseClick(child<QPushButton>(page.get(), "btnViewReport"), Qt::LeftButton);
        QCOMPARE(catcher.seen, QStringList{QStringLiteral("Report: ") + warning});
    }
};

QTEST_MAIN(TstAdminReportsPage)
#include "tst_admin_reports_page.moc"
