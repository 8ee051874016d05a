#include "../../../../content/course/support/grading_fixture.h"
#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "screenshot_suffix.h"
#include "stub_translator.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/users/user.h"
#include "forms/admin/pages/admin_grading_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/controls/check_box_list.h"
#include "widget/controls/line_edit.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"
#include "widget/value/tree_widget.h"

#include <QtTest/QtTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

using TCourseGrading::GradingTask;

constexpr int Needed = 1;
constexpr int Graded = 2;
constexpr int AutoGraded = 3;
constexpr int Ignore = 4;
constexpr int Incomplete = 5;

// The page's widgets, found by their form names.
struct TPageView
{
    explicit TPageView(TAdminGradingPage *page)
        : status(page->findChild<TComboBox *>(QStringLiteral("selectStatus")))
        , classes(page->findChild<TCheckBoxList *>(QStringLiteral("selectClasses")))
        , users(page->findChild<TCheckBoxList *>(QStringLiteral("selectUsers")))
        , search(page->findChild<TLineEdit *>(QStringLiteral("userSearch")))
        , tests(page->findChild<TTreeWidget *>(QStringLiteral("selectTests")))
        , latest(page->findChild<QRadioButton *>(QStringLiteral("selectAttemptLatest")))
        , table(page->findChild<TTableWidget *>(QStringLiteral("taskList")))
        , grade(page->findChild<QPushButton *>(QStringLiteral("btnGrade")))
        , mPage(page)
    {
    }

    QAction *action(const char *name) const { return mPage->findChild<QAction *>(QLatin1String(name)); }

    // "COURSE_USER_NUM:COURSE_ATTEMPT_NUM" of every row, in the table's order.
    QStringList attempts() const
    {
        QStringList found;
        for (int row = 0; row < table->rowCount(); ++row) {
            const auto task = table->item(row, 0)->data(Qt::UserRole).value<GradingTask>();
            found.append(QStringLiteral("%1:%2").arg(task.courseUserNum).arg(task.courseAttemptNum));
        }
        return found;
    }

    int rowOf(const QString &attempt) const { return attempts().indexOf(attempt); }

    void check(const QString &attempt) const
    {
        const int row = rowOf(attempt);
        QVERIFY2(row >= 0, qPrintable(attempt));
        table->item(row, 0)->setCheckState(Qt::Checked);
    }

    // As a click on the item's check box does: the list reports the toggle.
    static void toggle(TCheckBoxList *list, int value, bool checked)
    {
        list->item(list->rowOfValue(value))->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    void chooseStatus(int value) const { status->setCurrentIndex(status->indexOfValue(value)); }

    QStringList testTexts() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(tests); *it; ++it)
            texts.append(QString((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0));
        return texts;
    }

    TComboBox *status;
    TCheckBoxList *classes;
    TCheckBoxList *users;
    TLineEdit *search;
    TTreeWidget *tests;
    QRadioButton *latest;
    TTableWidget *table;
    QPushButton *grade;

private:
    TAdminGradingPage *mPage;
};

} // namespace

class TstAdminGradingPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void registeredUnderItsId();
    void firstViewNeedsGrading();
    void statusPresentation_data();
    void statusPresentation();
    void filtersNarrowTheTable();
    void latestAttemptIsTheHighestOfAllStatuses();
    void statusReadOnceThenFromCache();
    void failedReadIsReadAgain();
    void checkingRowsCountsThem();
    void renamedClassKeepsTheChoices();
    void dontGradeMovesTasks();
    void submitStampsTheTime();
    void reopenChecks_data();
    void reopenChecks();
    void failedWriteRereadsEveryStatus();
    void languageChangeKeepsStatus();
    void belowGraderRefusedBeforeWriting();
    void screenshotShowsTheTasks();

private:
    std::unique_ptr<TAdminGradingPage> openPage(QStringList *messages = nullptr);

    TPackagedTestDatabase mDatabases{QStringLiteral("dev_gr_grading_page")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

void TstAdminGradingPage::initTestCase()
{
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
}

void TstAdminGradingPage::init()
{
    mDatabase = mDatabases.open(TGradingFixture::schoolStatements());
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // The grader greta is signed in.
    TUser greta;
    greta.userNum = TGradingFixture::graderNum;
    greta.loginName = QStringLiteral("greta");
    greta.access = TUserAccessLevel::Teacher;
    mSession->setCurrentUser(greta, false, false);
}

void TstAdminGradingPage::cleanup()
{
    mSession.reset();
    mDatabase = QSqlDatabase();
}

std::unique_ptr<TAdminGradingPage> TstAdminGradingPage::openPage(QStringList *messages)
{
    TMessageBoxCatcher catcher;
    auto page = std::make_unique<TAdminGradingPage>(ADMIN_GRADING, mSession.get(), nullptr);
    page->resize(1000, 700);
    page->show();
    if (messages)
        *messages = catcher.texts;
    else if (!catcher.texts.isEmpty())
        qWarning() << "opening the page showed" << catcher.texts;
    return page;
}

void TstAdminGradingPage::registeredUnderItsId()
{
    TAdminPageFactory *factory = TAdminPageFactory::find(ADMIN_GRADING);
    QVERIFY(factory);
    QCOMPARE(factory->key(), QStringLiteral("grading"));
    QCOMPARE(QString::fromLatin1(factory->caption()), QStringLiteral("Grading"));
    std::unique_ptr<TAdminPage> page(factory->createPage(mSession.get(), nullptr));
    QVERIFY(qobject_cast<TAdminGradingPage *>(page.get()));
    QCOMPARE(page->pageId(), ADMIN_GRADING);
    QCOMPARE(page->helpUrl(), QStringLiteral("/main/grading.html"));
}

void TstAdminGradingPage::firstViewNeedsGrading()
{
    auto page = openPage();
    const TPageView view(page.get());
    QCOMPARE(view.status->currentText(), QStringLiteral("Needs grading"));
    QCOMPARE(view.status->count(), 5);
    // Handed in and waiting: ann's first attempt and ben's appealed one, oldest submission
    // first. Test 1000201 is of another application; a course enrolment is no task.
    QCOMPARE(view.attempts(), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:1")}));
    QCOMPARE(view.table->horizontalHeader()->sortIndicatorSection(), 5);
    QCOMPARE(view.table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    const int row = view.rowOf(QStringLiteral("1:1"));
    QVERIFY(view.table->item(row, 1)->text().contains(QStringLiteral("Ann")));
    QCOMPARE(view.table->item(row, 2)->text(), QStringLiteral("Aural test"));
    QCOMPARE(view.table->item(row, 3)->text(), QStringLiteral("1"));
    QCOMPARE(view.table->item(row, 5)->data(Qt::DisplayRole).toDate(), QDate(2026, 3, 2));
    QVERIFY(view.table->isColumnHidden(6));
    QVERIFY(view.table->isColumnHidden(7));
    QVERIFY(view.table->isColumnHidden(8));
    QCOMPARE(view.testTexts(), (QStringList{QStringLiteral("All"), QStringLiteral("Aural test")}));
    QVERIFY(!view.grade->isEnabled());
    QCOMPARE(view.grade->text(), QStringLiteral("Grade"));
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("btnMiscTestsMenu"))->isVisible());
}

void TstAdminGradingPage::statusPresentation_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dateHeader");
    QTest::addColumn<QString>("graderHeader");
    QTest::addColumn<bool>("percentShown");
    QTest::addColumn<QStringList>("visibleActions");
    QTest::addColumn<QStringList>("attempts");

    QTest::newRow("graded") << Graded << "Review" << "Submitted" << "Graded By" << true
                            << QStringList{"actionRegradeSelected", "actionReopenSelected"} << QStringList{"1:2"};
    QTest::newRow("automatically graded") << AutoGraded << "Review" << "Submitted" << "" << true
                                          << QStringList{"actionRegradeSelected", "actionReopenSelected"}
                                          << QStringList{};
    QTest::newRow("incomplete") << Incomplete << "View" << "Last Result" << "" << false
                                << QStringList{"actionDontGradeSelected", "actionSubmitSelected"}
                                << QStringList{"2:2"};
    QTest::newRow("don't grade") << Ignore << "Review" << "Submitted" << "Set By" << false
                                 << QStringList{"actionRegradeSelected", "actionReopenSelected"} << QStringList{};
}

void TstAdminGradingPage::statusPresentation()
{
    QFETCH(int, status);
    QFETCH(QString, button);
    QFETCH(QString, dateHeader);
    QFETCH(QString, graderHeader);
    QFETCH(bool, percentShown);
    QFETCH(QStringList, visibleActions);
    QFETCH(QStringList, attempts);

    auto page = openPage();
    const TPageView view(page.get());
    view.chooseStatus(status);
    QCOMPARE(view.grade->text(), button);
    QCOMPARE(view.table->horizontalHeaderItem(5)->text(), dateHeader);
    QCOMPARE(view.table->isColumnHidden(6), graderHeader.isEmpty());
    QCOMPARE(view.table->isColumnHidden(7), graderHeader.isEmpty());
    if (!graderHeader.isEmpty())
        QCOMPARE(view.table->horizontalHeaderItem(6)->text(), graderHeader);
    QCOMPARE(view.table->isColumnHidden(8), !percentShown);
    QStringList shown;
    for (const char *name :
         {"actionRegradeSelected", "actionDontGradeSelected", "actionSubmitSelected", "actionReopenSelected"}) {
        if (view.action(name)->isVisible())
            shown.append(QLatin1String(name));
    }
    QCOMPARE(shown, visibleActions);
    QCOMPARE(view.attempts(), attempts);
}

void TstAdminGradingPage::filtersNarrowTheTable()
{
    auto page = openPage();
    const TPageView view(page.get());
    // Only Strings checked: ann alone.
    for (const int classNum : view.classes->checkedValues()) {
        if (classNum != TGradingFixture::stringsClass)
            TPageView::toggle(view.classes, classNum, false);
    }
    QCOMPARE(view.users->checkedValueSet(), QSet<int>{TGradingFixture::annNum});
    QCOMPARE(view.attempts(), QStringList{QStringLiteral("1:1")});

    // No user checked: an empty table; and once the tree is rebuilt, no test listed.
    view.action("actionSelectNoUsers")->trigger();
    QCOMPARE(view.attempts(), QStringList());
    TPageView::toggle(view.users, TGradingFixture::annNum, true);
    QCOMPARE(view.attempts(), QStringList{QStringLiteral("1:1")});
    TPageView::toggle(view.users, TGradingFixture::annNum, false);
    QCOMPARE(view.testTexts(), QStringList{QStringLiteral("All")});
    QCOMPARE(view.attempts(), QStringList());

    // Every class again, and a search that keeps ben only.
    view.action("actionSelectAllClasses")->trigger();
    view.search->setText(QStringLiteral("BEN"));
    Q_EMIT view.search->textEditedDelayed();
    QCOMPARE(view.users->count(), 1);
    QCOMPARE(view.users->rowValue(0), TGradingFixture::benNum);
}

void TstAdminGradingPage::latestAttemptIsTheHighestOfAllStatuses()
{
    auto page = openPage();
    const TPageView view(page.get());
    // Ann's attempt 1 needs grading, but her attempt 2 (graded) is newer; ben's 2:1 has a
    // newer incomplete attempt: neither is its student's latest.
    view.latest->setChecked(true);
    QCOMPARE(view.attempts(), QStringList());
    view.chooseStatus(Graded);
    QCOMPARE(view.attempts(), QStringList{QStringLiteral("1:2")});
    QVERIFY(view.table->item(0, 0)->data(Qt::UserRole + 1).toBool());
    view.chooseStatus(Needed);
    page->findChild<QRadioButton *>(QStringLiteral("selectAttemptAll"))->setChecked(true);
    QCOMPARE(view.attempts(), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:1")}));
    QVERIFY(!view.table->item(0, 0)->data(Qt::UserRole + 1).toBool());
}

void TstAdminGradingPage::statusReadOnceThenFromCache()
{
    auto page = openPage();
    const TPageView view(page.get());
    view.chooseStatus(Incomplete);
    QCOMPARE(view.attempts(), QStringList{QStringLiteral("2:2")});
    // Changed behind the page: the kept list is shown until Refresh.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = 0 "
                                                                 "WHERE COURSE_USER_NUM = 1 AND COURSE_ATTEMPT_NUM = 1")));
    view.chooseStatus(Needed);
    view.chooseStatus(Incomplete);
    QCOMPARE(view.attempts(), QStringList{QStringLiteral("2:2")});
    view.action("actionRefreshTasks")->trigger();
    QCOMPARE(view.attempts(), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2")}));
}

void TstAdminGradingPage::failedReadIsReadAgain()
{
    auto page = openPage();
    const TPageView view(page.get());
    const QString name = mDatabase.connectionName();
    mDatabase.close();
    {
        TMessageBoxCatcher catcher;
        view.chooseStatus(Incomplete);
        QVERIFY2(catcher.texts.contains(QStringLiteral("Test results could not be read.")),
                 qPrintable(catcher.texts.join(u'|')));
    }
    QCOMPARE(view.attempts(), QStringList());
    QVERIFY(mDatabase.open());
    view.chooseStatus(Needed);
    view.chooseStatus(Incomplete);
    QCOMPARE(view.attempts(), QStringList{QStringLiteral("2:2")});
}

void TstAdminGradingPage::checkingRowsCountsThem()
{
    auto page = openPage();
    const TPageView view(page.get());
    QAction *dontGrade = view.action("actionDontGradeSelected");
    QVERIFY(!dontGrade->isEnabled());
    view.check(QStringLiteral("1:1"));
    QVERIFY(view.grade->isEnabled());
    QVERIFY(dontGrade->isEnabled());
    // A click on another cell of the row toggles its check box.
    const int row = view.rowOf(QStringLiteral("1:1"));
    const QRect cell = view.table->visualItemRect(view.table->item(row, 3));
    QTest::mouseClick(view.table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(view.table->item(row, 0)->checkState(), Qt::Unchecked);
    QVERIFY(!view.grade->isEnabled());
    view.action("actionSelectAllTasks")->trigger();
    QCOMPARE(view.table->checkedValues(0).size(), view.table->rowCount());
    QVERIFY(view.grade->isEnabled());
    view.action("actionSelectNoTasks")->trigger();
    QVERIFY(!view.grade->isEnabled());
}

void TstAdminGradingPage::renamedClassKeepsTheChoices()
{
    auto page = openPage();
    const TPageView view(page.get());
    TPageView::toggle(view.classes, TGradingFixture::windsClass, false);
    view.check(QStringLiteral("1:1"));
    const QSet<int> users = view.users->checkedValueSet();

    // The class's name as People sends it at each key stroke: a new text, no other change.
    for (const QString &name : {QStringLiteral("S"), QStringLiteral("St")})
        Q_EMIT mSession->classRenamed(TGradingFixture::stringsClass, name);
    QCOMPARE(view.classes->textOfValue(TGradingFixture::stringsClass), QStringLiteral("St"));
    QVERIFY(view.classes->valueChecked(TGradingFixture::stringsClass));
    QVERIFY(!view.classes->valueChecked(TGradingFixture::windsClass));
    QCOMPARE(view.users->checkedValueSet(), users);
    QCOMPARE(view.table->item(view.rowOf(QStringLiteral("1:1")), 0)->checkState(), Qt::Checked);
    QVERIFY(view.grade->isEnabled());
}

void TstAdminGradingPage::dontGradeMovesTasks()
{
    auto page = openPage();
    const TPageView view(page.get());
    view.check(QStringLiteral("1:1"));
    view.check(QStringLiteral("2:1"));
    view.action("actionDontGradeSelected")->trigger();
    QCOMPARE(view.attempts(), QStringList());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase,
                                         QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                                                        "GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING G WHERE "
                                                        "GRADING_NUM = (SELECT MAX(GRADING_NUM) FROM "
                                                        "G_COURSE_ATTEMPT_GRADING WHERE COURSE_USER_NUM = "
                                                        "G.COURSE_USER_NUM AND COURSE_ATTEMPT_NUM = "
                                                        "G.COURSE_ATTEMPT_NUM) AND COURSE_USER_NUM IN (1, 2) AND "
                                                        "COURSE_ATTEMPT_NUM = 1 ORDER BY 1")),
             (QStringList{QStringLiteral("1|1|1|2"), QStringLiteral("2|1|2|2")}));
    view.chooseStatus(Ignore);
    QCOMPARE(view.attempts(), (QStringList{QStringLiteral("2:1"), QStringLiteral("1:1")}));
}

void TstAdminGradingPage::submitStampsTheTime()
{
    auto page = openPage();
    const TPageView view(page.get());
    view.chooseStatus(Incomplete);
    view.check(QStringLiteral("2:2"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    view.action("actionSubmitSelected")->trigger();
    QCOMPARE(view.attempts(), QStringList());
    const QVariant result = TPackagedTestDatabase::value(
        mDatabase, QStringLiteral("SELECT ATTEMPT_RESULT FROM G_COURSE_ATTEMPT WHERE COURSE_USER_NUM = 2 AND "
                                  "COURSE_ATTEMPT_NUM = 2"));
    const QDateTime submitted = TPackagedTestDatabase::value(
        mDatabase, QStringLiteral("SELECT TEST_SUBMITTED FROM G_COURSE_ATTEMPT WHERE COURSE_USER_NUM = 2 AND "
                                  "COURSE_ATTEMPT_NUM = 2")).toDateTime();
    QCOMPARE(result.toInt(), 5);
    QVERIFY2(submitted >= before, qPrintable(submitted.toString(Qt::ISODate)));
}

void TstAdminGradingPage::reopenChecks_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("reason"); // empty: re-opened
    QTest::addColumn<QStringList>("attempts"); // (course user, attempt, result, submitted) afterwards

    const QString annFirst = QStringLiteral("1|1|1|2026-03-02T10:00:00.000");
    const QString annSecond = QStringLiteral("1|2|6|2026-03-05T10:00:00.000");
    const QString benFirst = QStringLiteral("2|1|2|2026-03-04T10:00:00.000");
    const QString noManualGrades = QStringLiteral("DELETE FROM G_COURSE_RESULT_Q_GRADE WHERE GRADING_NUM > 0");
    const QString benOnce = QStringLiteral("DELETE FROM G_COURSE_ATTEMPT WHERE COURSE_USER_NUM = 2 AND "
                                           "COURSE_ATTEMPT_NUM = 2");
    QTest::newRow("not the latest") << Needed << QStringList{"1:1"} << QStringList()
                                    << QStringLiteral("Only the last attempt may be re-opened.")
                                    << QStringList{annFirst, annSecond};
    // Ben's attempt passes; ann's, checked after it, stops the action: neither changes.
    QTest::newRow("one of two fails") << Needed << QStringList{"2:1", "1:1"} << QStringList{benOnce}
                                      << QStringLiteral("Only the last attempt may be re-opened.")
                                      << QStringList{annFirst, annSecond};
    QTest::newRow("already graded") << Graded << QStringList{"1:2"} << QStringList()
                                    << QStringLiteral("It has already been graded.")
                                    << QStringList{annFirst, annSecond};
    QTest::newRow("time ran out") << Needed << QStringList{"2:1"} << QStringList{benOnce}
                                  << QStringLiteral("The time limit was reached.") << QStringList{benFirst};
    QTest::newRow("test does not resume")
        << Graded << QStringList{"1:2"} << QStringList{noManualGrades, QStringLiteral("UPDATE G_COURSE SET RESUME = 0")}
        << QStringLiteral("The test settings do not allow it to be resumed.") << QStringList{annFirst, annSecond};
    QTest::newRow("re-opened") << Graded << QStringList{"1:2"} << QStringList{noManualGrades} << QString()
                               << QStringList{annFirst, QStringLiteral("1|2|0|<null>")};
}

void TstAdminGradingPage::reopenChecks()
{
    QFETCH(int, status);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, sql);
    QFETCH(QString, reason);
    QFETCH(QStringList, attempts);

    for (const QString &statement : std::as_const(sql))
        QVERIFY(TPackagedTestDatabase::run(mDatabase, statement));
    auto page = openPage();
    const TPageView view(page.get());
    view.chooseStatus(status);
    for (const QString &attempt : std::as_const(checked))
        view.check(attempt);
    const QString failingUser = view.table->item(view.rowOf(checked.constLast()), 1)->text();
    TMessageBoxCatcher catcher;
    view.action("actionReopenSelected")->trigger();
    if (reason.isEmpty()) {
        QCOMPARE(catcher.texts, QStringList());
    } else {
        QCOMPARE(catcher.texts, QStringList{QStringLiteral("The selected attempt by %1 of the test Aural test cannot be "
                                                           "re-opened. %2").arg(failingUser, reason)});
    }
    const int courseUser = checked.constLast().section(u':', 0, 0).toInt();
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                                                   "ATTEMPT_RESULT, TEST_SUBMITTED FROM "
                                                                   "G_COURSE_ATTEMPT WHERE COURSE_USER_NUM = %1 "
                                                                   "ORDER BY 1, 2").arg(courseUser)),
             attempts);
}

void TstAdminGradingPage::failedWriteRereadsEveryStatus()
{
    auto page = openPage();
    const TPageView view(page.get());
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM G_COURSE_RESULT_Q_GRADE WHERE "
                                                                 "GRADING_NUM > 0")));
    view.chooseStatus(Incomplete);
    view.chooseStatus(Graded);
    // Every write of an attempt's result is refused by the database.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION DEV_GR_REFUSED 'refused'")));
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE TRIGGER DEV_GR_REFUSE FOR G_COURSE_ATTEMPT "
                                                                 "BEFORE UPDATE AS BEGIN EXCEPTION DEV_GR_REFUSED; "
                                                                 "END")));
    view.check(QStringLiteral("1:2"));
    TMessageBoxCatcher catcher;
    view.action("actionReopenSelected")->trigger();
    QVERIFY2(catcher.texts.contains(QStringLiteral("The attempt status could not be changed.")),
             qPrintable(catcher.texts.join(u'|')));
    // Table and cache show what is stored: the attempt was not re-opened.
    QCOMPARE(view.attempts(), QStringList{QStringLiteral("1:2")});
    QCOMPARE(view.table->item(0, 0)->data(Qt::UserRole).value<GradingTask>().attemptResult, 6);
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT ATTEMPT_RESULT FROM G_COURSE_ATTEMPT "
                                                                    "WHERE COURSE_USER_NUM = 1 AND "
                                                                    "COURSE_ATTEMPT_NUM = 2")).toInt(),
             6);
}

void TstAdminGradingPage::languageChangeKeepsStatus()
{
    auto page = openPage();
    const TPageView view(page.get());
    view.chooseStatus(Graded);
    TStubTranslator translator({{{"AdminGradingPage", "Grading Filter"}, QStringLiteral("Filtre")},
                                {{"TAdminGradingPage", "Graded"}, QStringLiteral("Noté")},
                                {{"TAdminGradingPage", "Review"}, QStringLiteral("Revoir")},
                                {{"TAdminGradingPage", "User"}, QStringLiteral("Élève")}});
    QCoreApplication::installTranslator(&translator);
    page->refreshPage();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("labelFilter"))->text(), QStringLiteral("Filtre"));
    QCOMPARE(view.status->currentValue(), Graded);
    QCOMPARE(view.status->currentText(), QStringLiteral("Noté"));
    QCOMPARE(view.grade->text(), QStringLiteral("Revoir"));
    QCOMPARE(view.table->horizontalHeaderItem(1)->text(), QStringLiteral("Élève"));
    QCOMPARE(view.attempts(), QStringList{QStringLiteral("1:2")});
}

void TstAdminGradingPage::belowGraderRefusedBeforeWriting()
{
    auto page = openPage();
    const TPageView view(page.get());
    view.check(QStringLiteral("1:1"));
    // Every user signs in, and the one signed in is now a student (her own attempt, even):
    // the write is checked where it is made, and nothing changes.
    TProgramSettings *settings = TProgramSettings::instance();
    const int securityLevel = std::exchange(settings->mSecurityLevel, 2);
    const auto restore = qScopeGuard([settings, securityLevel] { settings->mSecurityLevel = securityLevel; });
    TUser student;
    student.userNum = TGradingFixture::annNum;
    student.loginName = QStringLiteral("ann");
    student.access = TUserAccessLevel::Student;
    mSession->setCurrentUser(student, false, false);
    const QString state = QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, GRADING_STATUS FROM "
                                         "G_COURSE_ATTEMPT_GRADING ORDER BY 1, 2, 3");
    const QStringList before = TPackagedTestDatabase::rows(mDatabase, state);
    TMessageBoxCatcher catcher;
    view.action("actionDontGradeSelected")->trigger();
    QCOMPARE(catcher.texts, QStringList{QStringLiteral("The attempt status could not be changed. Grading needs the "
                                                       "access of a grader.")});
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, state), before);
    QCOMPARE(view.attempts(), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:1")}));
}

void TstAdminGradingPage::screenshotShowsTheTasks()
{
    auto page = openPage();
    const TPageView view(page.get());
    view.chooseStatus(Graded);
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    const QImage image = page->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("grading_page") + suffix
                                                                        + QStringLiteral(".png")));
    // The row of the graded attempt is drawn inside the table, whose columns fit its width
    // (long texts wrap).
    QCOMPARE(view.table->rowCount(), 1);
    const QRect user = view.table->visualItemRect(view.table->item(0, 1));
    QVERIFY(view.table->viewport()->rect().contains(user));
    QCOMPARE(view.table->horizontalScrollBar()->maximum(), 0);
    const QPoint origin = view.table->viewport()->mapTo(page.get(), user.topLeft());
    const qreal ratio = image.devicePixelRatio();
    const QImage row = image.copy(QRect(origin * ratio, user.size() * ratio));
    QSet<QRgb> colours;
    for (int y = 0; y < row.height(); ++y) {
        for (int x = 0; x < row.width(); ++x)
            colours.insert(row.pixel(x, y));
    }
    QVERIFY2(colours.size() > 2, "the user's cell is blank");
}

QTEST_MAIN(TstAdminGradingPage)
#include "tst_admin_grading_page.moc"
