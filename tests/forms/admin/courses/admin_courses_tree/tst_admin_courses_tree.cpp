// The courses page's tree over the fixture courses: the rows of each page id in their
// order, what the filter menu adds, the row a refresh selects, a course renamed by typing
// and a group of custom courses renamed as a whole, neither written before the selection
// moves, and which course names a group rename rewrites.

#include "../support/courses_page_support.h"

#include "application/i18n/i18n_system.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>

namespace F = CoursesPageFixture;
namespace S = CoursesPageSupport;
using Page = TAdminCoursesPage;
using S::child;

namespace {

QString course(const char *text, int num)
{
    return QStringLiteral("  %1 #%2").arg(QString::fromUtf8(text)).arg(num);
}

QString topCourse(const char *text, int num)
{
    return QStringLiteral("%1 #%2").arg(QString::fromUtf8(text)).arg(num);
}

} // namespace

class TstAdminCoursesTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void firstCourseSelected();
    void sortKeyOrders();
    void renamedForGroup_data();
    void renamedForGroup();
    void typingRenamesTheRow();
    void groupRename_data();
    void groupRename();
    void groupRenameToNothingIgnored();
    void groupRenameOfSuppliedGroupIgnored();
    void untranslatedSuppliedLeftOut();

private:
    std::unique_ptr<Page> openPage(int pageId);

    TPackagedTestDatabase mDatabases{QStringLiteral("courses-tree")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

void TstAdminCoursesTree::initTestCase()
{
    // "i18n:" is the folder beside this test, where its build put the German catalogue.
    setupSearchPaths();
}

void TstAdminCoursesTree::init()
{
    S::useApplication();
    mDatabase = mDatabases.open(F::rows());
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

void TstAdminCoursesTree::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
}

std::unique_ptr<Page> TstAdminCoursesTree::openPage(int pageId)
{
    mSession = S::signIn(mDatabase, TUserAccessLevel::Teacher);
    auto page = std::make_unique<Page>(pageId, mSession.get(), nullptr);
    page->resize(1148, 860);
    return page;
}

void TstAdminCoursesTree::rows_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QStringList>("checked"); // filter actions checked before a refresh
    QTest::addColumn<QStringList>("expected");

    // Custom groups first (a course without a group, then "Grade 1" and "Pop"), then the
    // groups supplied courses share; in a group supplied courses come first, then by name.
    // A grouped course shows its name without the group name and the blanks and hyphens
    // after it; the course named as its group keeps its name; hidden, legacy, supplied
    // hidden and browser-only courses are left out.
    const QStringList courses{topCourse("Warm-ups", F::WarmUps),
                              QStringLiteral("Grade 1"),
                              course("Aural test", F::AuralTest),
                              course("Grade 1", F::GradeItself),
                              course("Theory", F::GradeTheory),
                              course("Aural", F::GradeAural),
                              QStringLiteral("Pop"),
                              course("Ballads", F::PopBallads),
                              course("Popular songs", F::PopularSongs),
                              QStringLiteral("Supplied"),
                              course("Foreign course", F::SuppliedForeign),
                              course("basics", F::SuppliedBasics),
                              course("Own supplement", F::CustomSupplied)};
    QTest::newRow("courses") << ADMIN_COURSE_COURSE << QStringList{} << courses;

    QStringList hidden = courses;
    hidden.insert(hidden.indexOf(course("Ballads", F::PopBallads)), course("Hidden course", F::HiddenCourse));
    QTest::newRow("courses, hidden ones too") << ADMIN_COURSE_COURSE << QStringList{"actionShowHiddenCourses"}
                                              << hidden;
    QStringList legacy = courses;
    legacy.insert(legacy.indexOf(course("basics", F::SuppliedBasics)), course("Old course", F::SuppliedLegacy));
    QTest::newRow("courses, legacy ones too") << ADMIN_COURSE_COURSE << QStringList{"actionShowLegacyCourses"}
                                              << legacy;
    // A supplied course with a country list is listed in every country.
    QTest::newRow("courses, every country") << ADMIN_COURSE_COURSE << QStringList{"actionShowAllCountries"}
                                            << courses;

    const QStringList tests{QStringLiteral("Exams"), course("Quiz", F::QuizTest), course("Term test", F::TermTest),
                            QStringLiteral("Supplied tests"), course("Supplied test", F::SuppliedTest)};
    QTest::newRow("tests") << ADMIN_COURSE_TEST << QStringList{} << tests;
    QStringList everyCountry = tests;
    everyCountry.insert(4, course("Foreign test", F::ForeignTest));
    QTest::newRow("tests of every country") << ADMIN_COURSE_TEST << QStringList{"actionShowAllCountries"}
                                            << everyCountry;

    QStringList full{topCourse("Own lessons", F::CustomLessons), topCourse("Warm-ups", F::WarmUps),
                     QStringLiteral("Exams"), course("Quiz", F::QuizTest), course("Term test", F::TermTest)};
    full += courses.mid(1);
    full += QStringList{QStringLiteral("Supplied tests"), course("Supplied test", F::SuppliedTest)};
    QTest::newRow("full") << ADMIN_COURSE_FULL << QStringList{} << full;
}

void TstAdminCoursesTree::rows()
{
    QFETCH(int, pageId);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, expected);
    const auto page = openPage(pageId);
    for (const QString &name : checked)
        child<QAction>(*page, qPrintable(name))->setChecked(true);
    page->refreshCourseList(true);
    QCOMPARE(S::outline(*S::tree(*page)), expected);
}

void TstAdminCoursesTree::firstCourseSelected()
{
    const auto page = openPage(ADMIN_COURSE_TEST);
    // Nothing shown before: the first course row.
    QCOMPARE(S::tree(*page)->currentValue(), F::QuizTest);
    QCOMPARE(page->shownCourse(), F::QuizTest);
    QVERIFY(S::tree(*page)->currentItem()->parent()->isExpanded());
    // The shown course stays selected over a refresh, also when it moved.
    QVERIFY(S::selectCourse(*page, F::SuppliedTest));
    page->refreshCourseList(true);
    QCOMPARE(page->shownCourse(), F::SuppliedTest);
    QCOMPARE(S::tree(*page)->currentValue(), F::SuppliedTest);
    // A shown course that no longer passes the filters gives the first row again.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE SET ADMIN_HIDDEN = 1 WHERE COURSE_NUM = %1").arg(F::SuppliedTest)));
    QVERIFY(mSession->reloadCourses(true));
    QCOMPARE(page->shownCourse(), F::QuizTest);
}

void TstAdminCoursesTree::sortKeyOrders()
{
    // The sort key comes before the name.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE SET SORT_KEY = 'a' WHERE COURSE_NUM = %1").arg(F::TermTest)));
    const auto page = openPage(ADMIN_COURSE_TEST);
    QCOMPARE(S::outline(*S::tree(*page)).mid(0, 3),
             (QStringList{QStringLiteral("Exams"), course("Term test", F::TermTest), course("Quiz", F::QuizTest)}));
}

void TstAdminCoursesTree::renamedForGroup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("oldGroup");
    QTest::addColumn<QString>("newGroup");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("group and blank") << "Grade 1 Aural" << "Grade 1" << "Level 1" << "Level 1 Aural";
    QTest::newRow("group and hyphen") << "Grade 1 - Theory" << "Grade 1" << "Level 1" << "Level 1 - Theory";
    QTest::newRow("the group's name") << "Grade 1" << "Grade 1" << "Level 1" << "Level 1";
    QTest::newRow("group elsewhere") << "Aural test" << "Grade 1" << "Level 1" << "Aural test";
    QTest::newRow("group inside a word") << "Popular songs" << "Pop" << "Rock" << "Popular songs";
    QTest::newRow("longer number") << "Grade 10 Aural" << "Grade 1" << "Level 1" << "Grade 10 Aural";
    QTest::newRow("other case") << "grade 1 Aural" << "Grade 1" << "Level 1" << "grade 1 Aural";
    QTest::newRow("word after the group") << "Pop Ballads" << "Pop" << "Rock" << "Rock Ballads";
    QTest::newRow("no old group") << "Pop Ballads" << "" << "Rock" << "Pop Ballads";
}

void TstAdminCoursesTree::renamedForGroup()
{
    QFETCH(QString, name);
    QFETCH(QString, oldGroup);
    QFETCH(QString, newGroup);
    QFETCH(QString, renamed);
    QCOMPARE(Page::renamedForGroup(name, oldGroup, newGroup), renamed);
}

void TstAdminCoursesTree::typingRenamesTheRow()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    QSignalSpy renamed(mSession.get(), &TAppSession::courseNameGroupChanged);
    auto *groupEdit = child<TLineEdit>(*page, "groupName");
    groupEdit->setFocus();
    QTest::keyClicks(groupEdit, QStringLiteral("Pop"));
    // After the typing pause the course moves under its new group and stays selected.
    QTRY_COMPARE(renamed.count(), 1);
    QCOMPARE(S::tree(*page)->currentValue(), F::WarmUps);
    QCOMPARE(S::tree(*page)->currentItem()->parent()->text(0), QStringLiteral("Pop"));
    QCOMPARE(S::tree(*page)->currentItem()->text(0), QStringLiteral("Warm-ups"));
    QCOMPARE(S::storedNameGroup(mDatabase, F::WarmUps), QStringLiteral("Warm-ups|"));
    // Leaving the course writes it.
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    QCOMPARE(S::storedNameGroup(mDatabase, F::WarmUps), QStringLiteral("Warm-ups|Pop"));
}

void TstAdminCoursesTree::groupRename_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("newGroup");
    QTest::addColumn<QList<int>>("courses");
    QTest::addColumn<QStringList>("stored"); // each course's name|group afterwards
    QTest::newRow("grade to level") << "Grade 1" << "Level 1"
                                    << QList<int>{F::GradeAural, F::GradeTheory, F::GradeItself, F::AuralTest}
                                    << QStringList{"Level 1 Aural|Level 1", "Level 1 - Theory|Level 1",
                                                   "Level 1|Level 1", "Aural test|Level 1"};
    // The hidden course of the group is no row of the tree and keeps its group.
    QTest::newRow("pop to rock") << "Pop" << "Rock"
                                 << QList<int>{F::PopularSongs, F::PopBallads, F::HiddenCourse}
                                 << QStringList{"Popular songs|Rock", "Rock Ballads|Rock", "Hidden course|Pop"};
}

void TstAdminCoursesTree::groupRename()
{
    QFETCH(QString, group);
    QFETCH(QString, newGroup);
    QFETCH(QList<int>, courses);
    QFETCH(QStringList, stored);
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QStringList before;
    for (const int num : courses)
        before.append(S::storedNameGroup(mDatabase, num));
    QVERIFY(S::selectGroup(*page, group));
    QVERIFY(page->isGroupNodeEditable());
    QSignalSpy renamed(mSession.get(), &TAppSession::courseNameGroupChanged);
    QSignalSpy saved(mSession.get(), &TAppSession::courseDetailsChanged);
    auto *bulkEdit = child<TLineEdit>(*page, "bulkEditGroup");
    bulkEdit->setFocus();
    bulkEdit->selectAll();
    QTest::keyClicks(bulkEdit, newGroup);
    QTRY_COMPARE(renamed.count(), 1);

    // The group row of the new name is selected again; nothing is written yet.
    QCOMPARE(S::tree(*page)->currentItem()->text(0), newGroup);
    QCOMPARE(S::tree(*page)->currentValue(), 0);
    QVERIFY(page->isGroupNodeEdited());
    QCOMPARE(saved.count(), 0);
    QStringList unchanged;
    for (const int num : courses)
        unchanged.append(S::storedNameGroup(mDatabase, num));
    QCOMPARE(unchanged, before);

    // Leaving the group row writes them.
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    QCOMPARE(saved.count(), 1);
    QVERIFY(!page->isGroupNodeEdited());
    QStringList after;
    for (const int num : courses)
        after.append(S::storedNameGroup(mDatabase, num));
    QCOMPARE(after, stored);
}

void TstAdminCoursesTree::groupRenameToNothingIgnored()
{
    // Clearing the group's name is no rename: the courses keep their names and group.
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectGroup(*page, QStringLiteral("Pop")));
    QVERIFY(page->isGroupNodeEditable());
    child<TLineEdit>(*page, "bulkEditGroup")->setText(QStringLiteral("  "));
    page->bulkGroupEditTimeout();
    QVERIFY(!page->isGroupNodeEdited());
    QCOMPARE(mSession->courses()->findCourse(F::PopBallads)->COURSE_NAME.text(), QStringLiteral("Pop Ballads"));
    QCOMPARE(mSession->courses()->findCourse(F::PopBallads)->GROUP_NAME.text(), QStringLiteral("Pop"));
    QVERIFY(!mSession->courses()->findCourse(F::PopularSongs)->modified());
}

void TstAdminCoursesTree::groupRenameOfSuppliedGroupIgnored()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectGroup(*page, QStringLiteral("Supplied")));
    QVERIFY(!page->isGroupNodeEditable());
    child<TLineEdit>(*page, "bulkEditGroup")->setText(QStringLiteral("Mine"));
    page->bulkGroupEditTimeout();
    QVERIFY(!page->isGroupNodeEdited());
    QCOMPARE(S::storedNameGroup(mDatabase, F::CustomSupplied), QStringLiteral("Own supplement|Supplied"));
    for (const TCoursePtr &item : std::as_const(*mSession->courses()))
        QVERIFY2(item->GROUP_NAME.text() != QStringLiteral("Mine"), qPrintable(item->COURSE_NAME.text()));
}

void TstAdminCoursesTree::untranslatedSuppliedLeftOut()
{
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE (APP_NUM, "
                                                                 "LANGUAGE_CODE) VALUES (%1, 'de_DE')")
                                                      .arg(F::AppNum)));
    TTaskResult result;
    QVERIFY2(Ti18nSystem::instance()->readAppLanguages(result, mDatabase, F::AppNum), qPrintable(result.fullMessage()));
    const auto page = openPage(ADMIN_COURSE_COURSE);
    const QStringList english = S::outline(*S::tree(*page));
    QVERIFY(english.contains(course("Foreign course", F::SuppliedForeign)));

    const auto switchTo = [this, &page](const char *code) {
        // The language the texts are written in needs no catalogue: no warning.
        if (qstrcmp(code, "en_US") != 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to load")));
        QVERIFY(Ti18nSystem::instance()->changeLanguage(QString::fromLatin1(code), true, QStringLiteral("Zentoria")));
        mSession->retranslateLists();
        page->refreshPage();
    };
    switchTo("de_DE");
    const auto restore = qScopeGuard([&switchTo] { switchTo("en_US"); });
    // In German a supplied course without a German name is left out; the school's own
    // courses are listed whatever their language.
    const QStringList german = S::outline(*S::tree(*page));
    QCOMPARE(german.mid(german.indexOf(QStringLiteral("Supplied"))),
             (QStringList{QStringLiteral("Supplied"), course("Grundlagen", F::SuppliedBasics),
                          course("Own supplement", F::CustomSupplied)}));
    QVERIFY(german.contains(course("Popular songs", F::PopularSongs)));
    QVERIFY(german.contains(topCourse("Warm-ups", F::WarmUps)));

    switchTo("en_US");
    QCOMPARE(S::outline(*S::tree(*page)), english);
}

QTEST_MAIN(TstAdminCoursesTree)
#include "tst_admin_courses_tree.moc"
