// The courses page's new, copy and delete actions and the removal of a class's links over
// the fixture courses: what each writes, the questions and refusals on the way, that a
// user below the action's level writes nothing, and what a failure the engine raises
// leaves behind.

#include "../support/courses_page_support.h"

#include "content/course/records/course_list.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolButton>

namespace F = CoursesPageFixture;
namespace S = CoursesPageSupport;
using Page = TAdminCoursesPage;
using S::child;

namespace {

// Looks a text up in the page's own translation context, so an expected text changes along with
// what the page shows. The source must match the page's literal character for character; without a
// translation Qt hands the source back unchanged, markers such as %1 included.
QString pageText(const char *source)
{
    return QCoreApplication::translate("TAdminCoursesPage", source);
}

// Describes one message box a test expects and the button it is answered with. An empty text or
// title leaves that field as nullopt, so ask("question", QMessageBox::Yes) states only the kind
// and the answer, while a given text or title becomes part of the expectation.
TScriptedAnswers::TExpected ask(const char *kind, int answer, const QString &text = {}, const QString &title = {})
{
    TScriptedAnswers::TExpected expected{QString::fromLatin1(kind), answer, std::nullopt, std::nullopt};
    if (!text.isEmpty())
        expected.text = text;
    if (!title.isEmpty())
        expected.title = title;
    return expected;
}

// Counts courses, tests and lesson sets alike, as they share G_COURSE. The tests read it just
// before and just after an action, so they need not know how many rows the fixture holds.
QString courseCountSql()
{
    return QStringLiteral("SELECT COUNT(*) FROM G_COURSE");
}

QString linkRow(int courseNum, int classNum)
{
    return QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (%1, %2)").arg(courseNum).arg(classNum);
}

// Fills exactly one of COURSE_NUM and TEST_NUM and leaves the other NULL. The two markers stand
// outside quotes so that NULL arrives as the SQL keyword: ltiRow("t1", F::TermTest, true) ends in
// ('t1', NULL, <TermTest>).
QString ltiRow(const char *link, int courseNum, bool test)
{
    return QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM, TEST_NUM) VALUES ('%1', %2, %3)")
        .arg(QString::fromLatin1(link))
        .arg(test ? QStringLiteral("NULL") : QString::number(courseNum))
        .arg(test ? QString::number(courseNum) : QStringLiteral("NULL"));
}

// A course of another application, linked to class A.
constexpr int OtherAppCourse = 1000060;

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each data row of a
// data-driven one, so a test starts from a freshly opened database and an empty session pointer. A
// test then adds its extra rows, opens the page, queues the answers it expects and runs the
// action.
class TstAdminCoursesCreate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newRecord_data();
    void newRecord();
    void newRefusedBelowTeacher();
    void copyCourse_data();
    void copyCourse();
    void deleteOneRefused_data();
    void deleteOneRefused();
    void deleteOne_data();
    void deleteOne();
    void deleteSeveralStopsAtTheFirstRefusal();
    void deleteSeveral();
    void deleteRefusedBelowTeacher();
    void failedCommitKeepsTheDeletion();
    void classLinksRemoved_data();
    void classLinksRemoved();
    void classLinksNeedAClass();
    void classLinksRefusedBelowTeacher();
    void failedClassLinkRemovalIsReported();

private:
    // The page keeps working on the session held in mSession, so it must not outlive it. The tests
    // hold the page in a local variable, which is destroyed when the test function returns and
    // thus before cleanup() resets the session.
    std::unique_ptr<Page> openPage(int pageId, TUserAccessLevel access = TUserAccessLevel::Teacher);
    // Asks the database directly instead of the session's cached courses, so a check made with it
    // proves what was written and not merely what the page remembers.
    int count(const QString &sql) const { return TPackagedTestDatabase::value(mDatabase, sql).toInt(); }

    // Declared before mDatabase and mSession because members are destroyed in reverse order: the
    // session goes first, then the connection handle, and the object that opened the database
    // last.
    TPackagedTestDatabase mDatabases{QStringLiteral("courses-create")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

void TstAdminCoursesCreate::init()
{
    S::useApplication();
    mDatabase = mDatabases.open(F::rows());
    // When this fails, Qt Test skips the test function itself, so no test body runs on a closed
    // database.
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

void TstAdminCoursesCreate::cleanup()
{
    // This makes the queue part of each test's result: a body whose own checks pass still fails
    // here if the queue reports a problem. It has to be read before clear(). Tests of a refusal
    // without a question enqueue nothing and rely on this line as well.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
}

// Signs a user in at the given level and builds the page on that session. Assigning mSession
// destroys the session before it, so a test calls this once. Rows and triggers that should already
// exist for the page are put into the database before this call.
std::unique_ptr<Page> TstAdminCoursesCreate::openPage(int pageId, TUserAccessLevel access)
{
    mSession = S::signIn(mDatabase, access);
    auto page = std::make_unique<Page>(pageId, mSession.get(), nullptr);
    // The page gets a size but is not shown, so the tests of this class look at enabled states,
    // checked items and stored rows, not at isVisible().
    page->resize(1148, 860);
    return page;
}

// A selectNum above 0 selects that course, while 0 selects the group row named in selectGroup. An
// empty question means that none may appear, and answerYes then has no effect. The expected text
// is the stored row as name, type and group joined by '|', with type 0 for a course, 1 for a test
// and 2 for a lesson set.
void TstAdminCoursesCreate::newRecord_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("selectNum");
    QTest::addColumn<QString>("selectGroup");
    QTest::addColumn<bool>("filterTest");
    QTest::addColumn<bool>("filterLessons");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("everyClass");

    const QString courseQuestion = "Would you like this course to be assigned to all classes automatically?";
    const QString testQuestion = "Would you like this test to be assigned to all classes automatically?";
    // The new course takes over the group of the selected one, "Grade 1", and the Yes gives it a
    // link to each class.
    QTest::newRow("course inside a custom group, for every class")
        << ADMIN_COURSE_COURSE << F::GradeAural << QString() << false << false << courseQuestion << true
        << "[ < NEW COURSE > ]|0|Grade 1" << true;
    // Here the selected course is a custom one, so its group "Supplied" is taken over although
    // supplied courses share it. The No leaves the new course without class links.
    QTest::newRow("course in a supplied group with a custom course, no classes")
        << ADMIN_COURSE_COURSE << F::CustomSupplied << QString() << false << false << courseQuestion << false
        << "[ < NEW COURSE > ]|0|Supplied" << false;
    // The group holds supplied tests only, so its name is not taken over: the expected row ends in
    // an empty group after "|1|".
    QTest::newRow("test from a group row of supplied tests only")
        << ADMIN_COURSE_TEST << 0 << "Supplied tests" << true << false << testQuestion << true
        << "[ < NEW TEST > ]|1|" << true;
    // With both filters set the test wins over the lesson set: the stored type is 1 and the
    // question is the one about a test.
    QTest::newRow("tests and lesson sets filtered: a test")
        << ADMIN_COURSE_FULL << F::WarmUps << QString() << true << true << testQuestion << false << "[ < NEW TEST > ]|1|"
        << false;
    // A lesson set is stored with type 2 and gets no class links, which is why nothing is asked.
    QTest::newRow("lesson set, no question") << ADMIN_COURSE_FULL << F::WarmUps << QString() << false << true
                                             << QString() << false << "[ < NEW LESSON > ]|2|" << false;
}

// The filters decide the kind, the selected row the group and the answer the class links.
void TstAdminCoursesCreate::newRecord()
{
    QFETCH(int, pageId);
    QFETCH(int, selectNum);
    QFETCH(QString, selectGroup);
    QFETCH(bool, filterTest);
    QFETCH(bool, filterLessons);
    QFETCH(QString, question);
    QFETCH(bool, answerYes);
    QFETCH(QString, expected);
    QFETCH(bool, everyClass);

    const auto page = openPage(pageId);
    if (selectNum > 0)
        QVERIFY(S::selectCourse(*page, selectNum));
    else
        QVERIFY(S::selectGroup(*page, selectGroup));
    child<QCheckBox>(*page, "cbFilterTest")->setChecked(filterTest);
    child<QCheckBox>(*page, "cbFilterLessons")->setChecked(filterLessons);
    // Taken after the selection and the filters, so the difference checked below can come from the
    // action alone.
    const int before = count(courseCountSql());
    // The question goes through pageText() here and not in the data function, so the rows can hold
    // plain source texts.
    if (!question.isEmpty())
        TScriptedAnswers::enqueue(ask("question", answerYes ? QMessageBox::Yes : QMessageBox::No, pageText(question.toUtf8())));

    child<QAction>(*page, "actionNewCourse")->trigger();

    QCOMPARE(count(courseCountSql()), before + 1);
    const int newNum = page->shownCourse();
    // Numbers of new records start at 1000000. That alone would not show that the page moved on,
    // as the selected course may lie in the same range, so the next check compares the two; for a
    // group row selectNum is 0 and that check holds by itself.
    QVERIFY(newNum >= 1000000);
    QVERIFY(newNum != selectNum);
    // The brackets keep the name's own blanks from the trimming of the row reader.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT '[' || COURSE_NAME || ']', COURSE_TYPE, "
                                                                   "GROUP_NAME FROM G_COURSE WHERE COURSE_NUM = %1")
                                                        .arg(newNum))
                 .value(0),
             expected);
    const int classCount = count(QStringLiteral("SELECT COUNT(*) FROM G_CLASS"));
    // With a single class, "linked to all" and "linked to one" would look the same, so the fixture
    // must hold at least two.
    QVERIFY(classCount >= 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_CLASS WHERE COURSE_NUM = %1").arg(newNum)),
             everyClass ? classCount : 0);
}

// The level is enforced twice: the action is disabled, and its slot returns without writing when
// it is reached by another way. Both are checked, since a change to one of them would not show in
// the other.
void TstAdminCoursesCreate::newRefusedBelowTeacher()
{
    const auto page = openPage(ADMIN_COURSE_COURSE, TUserAccessLevel::Assistant);
    QVERIFY(S::selectCourse(*page, F::GradeAural));
    QVERIFY(!child<QAction>(*page, "actionNewCourse")->isEnabled());
    const int before = count(courseCountSql());
    // Called directly, as a disabled action is never triggered.
    page->on_actionNewCourse_triggered();
    QCOMPARE(count(courseCountSql()), before);
    // The page must also stay on the selected course, as a successful New would have moved it to
    // another record.
    QCOMPARE(page->shownCourse(), F::GradeAural);
}

// The level travels as an int and is cast back in the test. The column asked says whether a
// question is queued, so the assistant's row also expects the refusal to come before any question.
void TstAdminCoursesCreate::copyCourse_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("copied");

    QTest::newRow("teacher copies") << int(TUserAccessLevel::Teacher) << true << true << true;
    QTest::newRow("teacher says no") << int(TUserAccessLevel::Teacher) << true << false << false;
    QTest::newRow("assistant is refused") << int(TUserAccessLevel::Assistant) << false << false << false;
}

// Copying ends with the page on the copy, which is how the test learns the new number. After a No
// or a refusal the original has to stay shown and the count unchanged.
void TstAdminCoursesCreate::copyCourse()
{
    QFETCH(int, access);
    QFETCH(bool, asked);
    QFETCH(bool, answerYes);
    QFETCH(bool, copied);

    const auto page = openPage(ADMIN_COURSE_COURSE, TUserAccessLevel(access));
    QVERIFY(S::selectCourse(*page, F::PopularSongs));
    const int before = count(courseCountSql());
    if (asked) {
        TScriptedAnswers::enqueue(ask("question", answerYes ? QMessageBox::Yes : QMessageBox::No,
                                      pageText("Are you sure you wish to make a copy of this course?  Copying may "
                                               "take some time, depending on your system performance and how complex "
                                               "the course is.")));
    }
    page->on_btnCopyCourse_clicked();

    QCOMPARE(count(courseCountSql()), before + (copied ? 1 : 0));
    if (!copied) {
        QCOMPARE(page->shownCourse(), F::PopularSongs);
        return;
    }
    const int newNum = page->shownCourse();
    QVERIFY(newNum >= 1000000);
    QVERIFY(newNum != F::PopularSongs);
    // The copy keeps the kind and the group of its original: type 0 and 'Pop'. Its name is not
    // compared.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_COURSE WHERE COURSE_NUM = %1 AND COURSE_TYPE = 0 AND "
                                  "GROUP_NAME = 'Pop'")
                       .arg(newNum)),
             1);
    // The stored row is not enough: the session's course list must know the copy too, or the page
    // could not go on working with it.
    QVERIFY(mSession->courses()->findCourse(newNum));
}

// Each row gives one reason for a refusal. The setup, when not empty, is a statement run before
// the page opens. The double blank in "another  task" belongs to the compared text and has to
// stay.
void TstAdminCoursesCreate::deleteOneRefused_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");

    QTest::newRow("supplied course") << ADMIN_COURSE_COURSE << F::SuppliedBasics << QString()
                                     << "You are not allowed to delete the course 'Supplied basics'";
    QTest::newRow("test with results") << ADMIN_COURSE_TEST << F::TermTest << QString()
                                       << "You are not allowed to delete 'Term test', as it has results.\nYou can "
                                          "clear the results and try again.";
    // Both reasons hold for this test, as the fixture gives it results and the setup a task. The
    // expected message names only the task, which fixes the order of the two checks.
    QTest::newRow("test with results attached to a task: the task is named first")
        << ADMIN_COURSE_TEST << F::TermTest << ltiRow("t1", F::TermTest, true)
        << "You are not allowed to delete 'Term test', as it is attached to another  task or assessment.";
    QTest::newRow("course attached to a task")
        << ADMIN_COURSE_COURSE << F::WarmUps << ltiRow("c1", F::WarmUps, false)
        << "You are not allowed to delete 'Warm-ups', as it is attached to another  task or assessment.";
}

void TstAdminCoursesCreate::deleteOneRefused()
{
    QFETCH(int, pageId);
    QFETCH(int, courseNum);
    QFETCH(QString, setup);
    QFETCH(QString, message);

    if (!setup.isEmpty())
        QVERIFY(TPackagedTestDatabase::run(mDatabase, setup));
    const auto page = openPage(pageId);
    QVERIFY(S::selectCourse(*page, courseNum));
    TScriptedAnswers::enqueue(ask("warning", QMessageBox::Ok, message));
    // Read after the page is open and before the click; a refusal must leave this number as it is.
    const int before = count(courseCountSql());

    page->on_btnDeleteCourse_clicked();

    QCOMPARE(count(courseCountSql()), before);
    const TCoursePtr course = mSession->courses()->findCourse(courseNum);
    QVERIFY(course);
    // A flag left behind would be harmful although the row still exists, because a later save
    // deletes courses that carry it.
    QVERIFY(!course->deletedFlag());
}

// The column yesAnswers counts the questions answered Yes. With 2 the course goes, with 1 the
// second question gets a No, and with 0 the first gets a No and the second must not appear.
void TstAdminCoursesCreate::deleteOne_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("yesAnswers");

    QTest::newRow("course, both confirmed") << ADMIN_COURSE_COURSE << F::WarmUps << "Warm-ups" << 2;
    QTest::newRow("course, second refused") << ADMIN_COURSE_COURSE << F::WarmUps << "Warm-ups" << 1;
    QTest::newRow("course, first refused") << ADMIN_COURSE_COURSE << F::WarmUps << "Warm-ups" << 0;
    QTest::newRow("test, both confirmed") << ADMIN_COURSE_TEST << F::QuizTest << "Quiz" << 2;
}

// Deletion asks twice, and only two Yes answers delete. The outcome is then compared in three
// places that must agree: the table, the session's list and the tree.
void TstAdminCoursesCreate::deleteOne()
{
    QFETCH(int, pageId);
    QFETCH(int, courseNum);
    QFETCH(QString, name);
    QFETCH(int, yesAnswers);

    const bool test = pageId == ADMIN_COURSE_TEST;
    const auto page = openPage(pageId);
    QVERIFY(S::selectCourse(*page, courseNum));
    TScriptedAnswers::enqueue(ask("question", yesAnswers > 0 ? QMessageBox::Yes : QMessageBox::No,
                                  (test ? pageText("Are you sure you wish to delete this test?\n\n%1")
                                        : pageText("Are you sure you wish to delete this course?\n\n%1"))
                                      .arg(name)));
    // The second question is queued only if the first is answered Yes, since an answer waiting for
    // a box that is not expected would misstate the flow.
    if (yesAnswers > 0) {
        TScriptedAnswers::enqueue(
            ask("question", yesAnswers > 1 ? QMessageBox::Yes : QMessageBox::No,
                (test ? pageText("Deleting test '%1' will mean that ALL the test entries will also be deleted!\n\nAre "
                                 "you REALLY SURE that you wish to delete this test?")
                      : pageText("Deleting course '%1' will mean that ALL the course entries will also be "
                                 "deleted!\n\nAre you REALLY SURE that you wish to delete this course?"))
                    .arg(name)));
    }

    page->on_btnDeleteCourse_clicked();

    // With yesAnswers at 1 this is false although one question was confirmed, so the row count has
    // to stay 1 and the tree item has to remain.
    const bool deleted = yesAnswers == 2;
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_COURSE WHERE COURSE_NUM = %1").arg(courseNum)),
             deleted ? 0 : 1);
    const TCoursePtr course = mSession->courses()->findCourse(courseNum);
    QCOMPARE(course.isNull(), deleted);
    QCOMPARE(S::tree(*page)->findItem(courseNum, 0) == nullptr, deleted);
    // A kept course must not carry the deleted flag, even after a first Yes. A deleted one must no
    // longer be the shown course, so the page has to have moved to something else.
    if (course)
        QVERIFY(!course->deletedFlag());
    else
        QVERIFY(page->shownCourse() != courseNum);
}

// One course that may not be deleted stops the whole selection. The attached course is selected
// together with two that could go, and all three must survive.
void TstAdminCoursesCreate::deleteSeveralStopsAtTheFirstRefusal()
{
    QVERIFY(TPackagedTestDatabase::run(mDatabase, ltiRow("c2", F::PopularSongs, false)));
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    // setSelected() adds to the selection that selectCourse() made, so the current course stays
    // part of it. The size check below proves that the tree really holds three selected courses
    // before the action runs.
    S::tree(*page)->findItem(F::GradeAural, 0)->setSelected(true);
    S::tree(*page)->findItem(F::PopularSongs, 0)->setSelected(true);
    QCOMPARE(page->selectedCourses().size(), 3);
    // The text is built from two separately translated sentences joined by a line break. The
    // second marker is filled with nothing, so "another %2 task" becomes "another  task" with two
    // blanks.
    TScriptedAnswers::enqueue(ask("warning", QMessageBox::Ok,
                                  pageText("You have selected multiple courses to delete, but you may not delete "
                                           "course '%1' as it is attached to another %2 task or assessment.")
                                          .arg(QStringLiteral("Popular songs"), QString())
                                      + QLatin1Char('\n') + pageText("You can deselect that course, and try again."),
                                  pageText("Delete multiple courses")));
    const int before = count(courseCountSql());

    page->on_btnDeleteCourse_clicked();

    QCOMPARE(count(courseCountSql()), before);
    // The loop also covers the two deletable courses: none may have been flagged before the
    // refusal was reached, or the next save would remove it.
    for (const int num : {F::WarmUps, F::GradeAural, F::PopularSongs})
        QVERIFY(!mSession->courses()->findCourse(num)->deletedFlag());
}

// Several courses are confirmed together: two questions in all, not two for each course. The first
// names the number, here 2.
void TstAdminCoursesCreate::deleteSeveral()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    S::tree(*page)->findItem(F::PopBallads, 0)->setSelected(true);
    const QString title = pageText("Delete multiple courses");
    // This sentence closes both questions, after a line break, and both boxes carry the same
    // title.
    const QString entries = pageText("All entries for these courses will be deleted as well!");
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes,
                                  pageText("Are you sure you wish to delete %1 courses?").arg(2) + QLatin1Char('\n')
                                      + entries,
                                  title));
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes,
                                  pageText("Are you REALLY sure you wish to delete them?") + QLatin1Char('\n') + entries,
                                  title));
    const int before = count(courseCountSql());

    page->on_btnDeleteCourse_clicked();

    QCOMPARE(count(courseCountSql()), before - 2);
    QVERIFY(!mSession->courses()->findCourse(F::WarmUps));
    QVERIFY(!mSession->courses()->findCourse(F::PopBallads));
    // A course outside the selection stays, so the drop by two is made up of the selected ones.
    QVERIFY(mSession->courses()->findCourse(F::PopularSongs));
}

// As with New, the disabled button and the slot's own check are tested apart. No answer is queued,
// so the direct call is expected to ask nothing.
void TstAdminCoursesCreate::deleteRefusedBelowTeacher()
{
    const auto page = openPage(ADMIN_COURSE_COURSE, TUserAccessLevel::Assistant);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    QVERIFY(!child<QToolButton>(*page, "btnDeleteCourse")->isEnabled());
    const int before = count(courseCountSql());
    page->on_btnDeleteCourse_clicked();
    QCOMPARE(count(courseCountSql()), before);
    QVERIFY(!mSession->courses()->findCourse(F::WarmUps)->deletedFlag());
}

// The engine refuses the commit while the course is gone: the course stays listed with its
// deleted flag, and once the commit is allowed the next save deletes it.
void TstAdminCoursesCreate::failedCommitKeepsTheDeletion()
{
    // The exception has to exist before the trigger that raises it can be created.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_KEEP_COURSE 'kept'")));
    // The trigger runs at each commit but raises only while the course is missing. Commits made
    // with the course in place still pass, including those before the deletion, so the failure
    // falls on the commit that would make the deletion final.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("CREATE TRIGGER T_KEEP_COURSE ON TRANSACTION COMMIT AS BEGIN IF (NOT EXISTS (SELECT "
                                  "1 FROM G_COURSE WHERE COURSE_NUM = %1)) THEN EXCEPTION E_KEEP_COURSE; END")
                       .arg(F::WarmUps)));
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    // The texts of the two questions are left open here, as deleteOne() compares them. The third
    // box reports the failed commit.
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes));
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes));
    TScriptedAnswers::enqueue(ask("error", QMessageBox::Ok));

    page->on_btnDeleteCourse_clicked();

    // The count of 1 shows that the deletion was undone in the database, while the checks below
    // show that the session still remembers it as pending.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_COURSE WHERE COURSE_NUM = %1").arg(F::WarmUps)), 1);
    const TCoursePtr course = mSession->courses()->findCourse(F::WarmUps);
    QVERIFY(course);
    QVERIFY(course->deletedFlag());
    QVERIFY(S::tree(*page)->findItem(F::WarmUps, 0));

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER T_KEEP_COURSE")));
    // No answer is queued for this save: the flag carries the earlier confirmation, so the pending
    // deletion is carried out without asking again.
    QVERIFY(page->saveModifiedCourses());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_COURSE WHERE COURSE_NUM = %1").arg(F::WarmUps)), 0);
    QVERIFY(!mSession->courses()->findCourse(F::WarmUps));
}

// The column remaining lists the courses still linked to class A afterwards, in rising number
// order, because the test reads them back sorted. Before the action the class is linked to
// GradeAural, PopularSongs, QuizTest and OtherAppCourse.
void TstAdminCoursesCreate::classLinksRemoved_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("shownNum");
    QTest::addColumn<bool>("allApplications");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QList<int>>("remaining");

    const QList<int> all{F::GradeAural, F::PopularSongs, F::QuizTest, OtherAppCourse};
    // Only courses of the running application lose their link. The test stays because the page
    // shows courses, and OtherAppCourse stays because it belongs to application 2.
    QTest::newRow("courses of this application")
        << ADMIN_COURSE_COURSE << F::GradeAural << false
        << "If you continue, there will be no Zentoria courses available for the 'Class A' class - you will have to "
           "enable them all again.\n\nAre you sure?"
        << QList<int>{F::QuizTest, OtherAppCourse};
    // The wider action also takes the other application's course, and its question no longer names
    // the application. The test's link still stays, as the page's kind limits both actions.
    QTest::newRow("courses of every application")
        << ADMIN_COURSE_COURSE << F::GradeAural << true
        << "If you continue, there will be no courses available for the 'Class A' class - you will have to enable "
           "them all again.\n\nAre you sure?"
        << QList<int>{F::QuizTest};
    // On the tests page the same action removes the test's link alone and leaves the three
    // courses.
    QTest::newRow("tests") << ADMIN_COURSE_TEST << F::QuizTest << true
                           << "If you continue, there will be no tests available for the 'Class A' class - you will "
                              "have to enable them all again.\n\nAre you sure?"
                           << QList<int>{F::GradeAural, F::PopularSongs, OtherAppCourse};
}

void TstAdminCoursesCreate::classLinksRemoved()
{
    QFETCH(int, pageId);
    QFETCH(int, shownNum);
    QFETCH(bool, allApplications);
    QFETCH(QString, question);
    QFETCH(QList<int>, remaining);

    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (%1, 0, "
                                  "2, 'Elsewhere')")
                       .arg(OtherAppCourse)));
    // GradeAural is not in this loop, as the fixture already links it to class A. That is the one
    // link the fixture holds.
    for (const int num : {F::PopularSongs, F::QuizTest, OtherAppCourse})
        QVERIFY(TPackagedTestDatabase::run(mDatabase, linkRow(num, F::ClassA)));
    // A link of another class to a course that is about to lose class A. It must survive, which
    // shows that the removal is limited by class and not by course alone.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, linkRow(F::PopularSongs, F::ClassB)));
    const auto page = openPage(pageId);
    QVERIFY(S::selectCourse(*page, shownNum));
    auto *classes = child<TListWidget>(*page, "classList");
    QVERIFY(classes->valueChecked(F::ClassA));
    // The action works on the current row of the list, not on the checked ones, so the row is set
    // explicitly.
    classes->setCurrentRow(classes->rowOfValue(F::ClassA));
    // Created after the page is open and the course selected, so it counts only signals sent from
    // here on.
    QSignalSpy changed(mSession.get(), &TAppSession::courseDetailsChanged);
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, pageText(question.toUtf8())));

    if (allApplications)
        child<QAction>(*page, "actionDisableAllClassCourses")->trigger();
    else
        child<QAction>(*page, "actionDisableClassCourses")->trigger();

    QList<int> stored;
    for (const QString &row : TPackagedTestDatabase::rows(
             mDatabase, QStringLiteral("SELECT COURSE_NUM FROM G_COURSE_CLASS WHERE CLASS_NUM = %1 ORDER BY COURSE_NUM")
                            .arg(F::ClassA)))
        stored.append(row.toInt());
    // The order counts as well as the numbers: the query sorts by COURSE_NUM, and the lists in the
    // data are written in that order.
    QCOMPARE(stored, remaining);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_CLASS WHERE CLASS_NUM = %1").arg(F::ClassB)), 1);
    // The cached class lists must match the table. For the first data row the class is gone from
    // GradeAural and PopularSongs but still found in QuizTest.
    for (const int num : {F::GradeAural, F::PopularSongs, F::QuizTest}) {
        const TCoursePtr course = mSession->courses()->findCourse(num);
        QVERIFY(course);
        QCOMPARE(course->classNums.contains(F::ClassA), remaining.contains(num));
    }
    QVERIFY(!classes->valueChecked(F::ClassA));
    // One announcement for the whole action, however many links went: the first data row removes
    // two links and still expects 1.
    QCOMPARE(changed.count(), 1);
}

void TstAdminCoursesCreate::classLinksNeedAClass()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::GradeAural));
    // Row -1 leaves the list without a current row, so the action has no class to work on and must
    // stop with a warning before its usual question.
    child<TListWidget>(*page, "classList")->setCurrentRow(-1);
    TScriptedAnswers::enqueue(ask("warning", QMessageBox::Ok, pageText("You need to select a class first.")));
    child<QAction>(*page, "actionDisableClassCourses")->trigger();
    // The one link left is the fixture's own, between GradeAural and class A.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_CLASS")), 1);
}

// The slot is called directly and must return before the question. The stored link, the cached
// class list and the signal count together show that nothing happened.
void TstAdminCoursesCreate::classLinksRefusedBelowTeacher()
{
    const auto page = openPage(ADMIN_COURSE_COURSE, TUserAccessLevel::Assistant);
    QVERIFY(S::selectCourse(*page, F::GradeAural));
    auto *classes = child<TListWidget>(*page, "classList");
    classes->setCurrentRow(classes->rowOfValue(F::ClassA));
    QSignalSpy changed(mSession.get(), &TAppSession::courseDetailsChanged);
    page->on_actionDisableAllClassCourses_triggered();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_CLASS")), 1);
    QVERIFY(mSession->courses()->findCourse(F::GradeAural)->classNums.contains(F::ClassA));
    QCOMPARE(changed.count(), 0);
}

// The engine refuses the deletion: the user is told, the cached links stay and no change is
// announced.
void TstAdminCoursesCreate::failedClassLinkRemovalIsReported()
{
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_KEEP_LINK 'link kept'")));
    // The trigger raises on each delete from the link table, so the removal fails at its
    // statement, unlike the deletion test above, where the commit is what fails.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("CREATE TRIGGER T_KEEP_LINK FOR G_COURSE_CLASS BEFORE DELETE AS BEGIN EXCEPTION "
                                  "E_KEEP_LINK; END")));
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::GradeAural));
    auto *classes = child<TListWidget>(*page, "classList");
    classes->setCurrentRow(classes->rowOfValue(F::ClassA));
    QSignalSpy changed(mSession.get(), &TAppSession::courseDetailsChanged);
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes));
    // The box shows a general sentence, while the engine's own message is expected in the detail,
    // which is checked at the end.
    TScriptedAnswers::enqueue(ask("error", QMessageBox::Ok, pageText("We couldn't remove the class's courses.")));

    child<QAction>(*page, "actionDisableAllClassCourses")->trigger();

    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_CLASS WHERE CLASS_NUM = %1").arg(F::ClassA)), 1);
    QVERIFY(mSession->courses()->findCourse(F::GradeAural)->classNums.contains(F::ClassA));
    // The list must go on showing the class as checked, in step with the link that is still
    // stored.
    QVERIFY(classes->valueChecked(F::ClassA));
    QCOMPARE(changed.count(), 0);
    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    // constLast() needs a list with at least one entry. The last box asked is the error, as the
    // question came before it.
    QVERIFY(!asked.isEmpty());
    QVERIFY2(asked.constLast().detail.contains(QStringLiteral("link kept")), qPrintable(asked.constLast().detail));
}

// Makes the application object and runs the slots of the class. The moc file is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstAdminCoursesCreate)
#include "tst_admin_courses_create.moc"
