// The users page's actions: a new user takes the class the list shows; deleting refuses
// oneself, a user above the editor and a frozen student, asks before it deletes and keeps
// the users when the write fails; clearing course and test results of several users runs
// in one transaction that a failure leaves untouched, while practice results go user by
// user; a student without course results is told so; and the students are exported to a
// chosen file and imported from one through the options dialog (a cancelled dialog reads
// nothing again). Every action checks the editor's level again. A deleted user's own rows
// go with the user, while the attempts the user graded stay without their grader.

#include "../support/users_page_support.h"

#include "core/task_result.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/file_chooser.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>

namespace F = UsersPageFixture;
namespace S = UsersPageSupport;
using Page = TAdminUsersPage;
using S::child;

namespace {

// Compared character for character with the list's text in newUserTakesTheShownClass, so the
// blanks at both ends count as well.
const QString NewUserName = QStringLiteral(" < NEW USER > ");

// Practice rows for Anna, Ben and Carl; Ben's also a course and a test enrolment.
QStringList resultRows()
{
    QStringList sql;
    // COURSE_USER_NUM counts up across both enrolments of a user: Anna takes 1000600 for the
    // course and 1000601 for the test, Ben 1000602 and 1000603, Carl 1000604 and 1000605. These
    // rows give each of the three one practice result, one course and one test, and the counts
    // expected further down build on that.
    int courseUser = 1000600;
    for (const int userNum : {F::Anna, F::Ben, F::Carl}) {
        sql << QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (%1, 1, CURRENT_DATE)")
                   .arg(userNum);
        sql << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                              "VALUES (%1, %2, 1000500, NULL)")
                   .arg(courseUser++)
                   .arg(userNum);
        sql << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                              "VALUES (%1, %2, NULL, 1000501)")
                   .arg(courseUser++)
                   .arg(userNum);
    }
    return sql;
}

// The deletes of a table fail for Ben's rows.
QStringList failForBen(const char *table)
{
    // The exception has to be created first, because the trigger names it and Firebird resolves
    // the name when it creates the trigger. The trigger looks at OLD.USER_NUM, so Ben's rows are
    // refused while those of Anna and Carl may go. A delete over several users then fails partway,
    // which shows whether the work done before the failure is kept or undone.
    return {QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'Refused here'"),
            QStringLiteral("CREATE TRIGGER T_TEST_REFUSE FOR %1 BEFORE DELETE AS BEGIN "
                           "IF (OLD.USER_NUM = %2) THEN EXCEPTION E_TEST_REFUSED; END")
                .arg(QString::fromLatin1(table))
                .arg(F::Ben)};
}

} // namespace

class TstAdminUsersActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newUserTakesTheShownClass_data();
    void newUserTakesTheShownClass();
    void newUserNeedsATeacher();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void failedDeleteKeepsTheUsers();
    void deletedUserTakesTheirRows();
    void gradingsStayWhenTheGraderGoes();
    void clearAll_data();
    void clearAll();
    void clearStopsAtAFailure_data();
    void clearStopsAtAFailure();
    void clearNeedsAnAdministrator();
    void noCourseResults();
    void exportStudents();
    void exportWithoutAFile();
    void importStudents_data();
    void importStudents();

private:
    std::unique_ptr<Page> openPage(int signedIn);
    void select(Page &page, const QList<int> &userNums);
    int userCount() const;

    // The databases come before the session in declaration order, so on destruction the session
    // goes first and the database it was signed in on goes after it.
    TPackagedTestDatabase mDatabases{QStringLiteral("users-actions")};
    QSqlDatabase mDatabase;
    // Held by the test object because the page gets a plain pointer to it. A test's page is a
    // local variable and is gone when the test function returns; cleanup drops the session after
    // that.
    std::unique_ptr<TAppSession> mSession;
};

// Runs before each test function and again for each of its data rows. The users and their results
// are handed over here, so a test adds just the rows or triggers special to it. The answer queue
// is started before any page exists that could ask something.
void TstAdminUsersActions::init()
{
    S::useApplication();
    mDatabase = mDatabases.open(F::rows() + resultRows());
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

void TstAdminUsersActions::cleanup()
{
    // The queue is examined before clear empties it. Tests that enqueue an answer do not look at
    // the queue themselves; they rely on this check to report a dialog that did not go as
    // scripted.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    TFileChooser::clear();
    mSession.reset();
    S::useApplication();
}

// Signs the given user in and builds the page on that session. A failed sign-in gives an empty
// pointer, which is why callers verify the page before they use it. Settings and triggers that
// should affect the page must be in place before this call.
std::unique_ptr<Page> TstAdminUsersActions::openPage(int signedIn)
{
    mSession = S::signIn(mDatabase, signedIn);
    if (!mSession)
        return {};
    auto page = std::make_unique<Page>(ADMIN_USER, mSession.get(), nullptr);
    page->resize(900, 640);
    // With all classes shown, a test can click users of different classes without choosing a class
    // first; newUserTakesTheShownClass narrows the list again where the class matters.
    child<QAction>(*page, "actionShowUsersAllClasses")->trigger();
    return page;
}

// Selects by clicking in the list, as a user would. The first click passes false and the later
// ones true, so they add to the selection: for Anna, Ben and Carl the flags are false, true, true.
// The size check at the end catches a click that replaced the selection instead of extending it.
void TstAdminUsersActions::select(Page &page, const QList<int> &userNums)
{
    for (int i = 0; i < userNums.size(); ++i)
        QVERIFY(S::clickUser(page, userNums.at(i), i > 0));
    QCOMPARE(page.selectedUsers().size(), userNums.size());
}

int TstAdminUsersActions::userCount() const
{
    // Counts the rows in the database and not the session's list. Users that are merely marked as
    // new or deleted in memory do not change this number, so it tells whether something was really
    // written.
    return S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_USER")).toInt();
}

void TstAdminUsersActions::newUserTakesTheShownClass_data()
{
    QTest::addColumn<int>("classNum"); // 0: every class shown
    QTest::addColumn<int>("expected");
    QTest::newRow("one class shown") << F::ClassB << F::ClassB;
    QTest::newRow("every class shown") << 0 << F::DefaultClass;
}

void TstAdminUsersActions::newUserTakesTheShownClass()
{
    QFETCH(int, classNum);
    QFETCH(int, expected);
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    // Class 0 leaves the view as openPage set it, with no single class to take over, and
    // F::DefaultClass is expected. For F::ClassB the action first switches the list to one class,
    // and classSelected then says which one.
    if (classNum > 0) {
        child<QAction>(*page, "actionShowUsersCurrentClass")->trigger();
        page->classSelected(classNum, false);
    }
    const int before = userCount();
    page->on_btnNewUser_clicked();
    // The new user is expected to be shown at once, so the number is read from the page. It must
    // differ from Carl's and Ben's: with a number already in use, findUser below could return an
    // existing user.
    const int newNum = page->shownUser();
    QVERIFY(newNum >= 1000000);
    QVERIFY(newNum != F::Carl && newNum != F::Ben);
    QCOMPARE(S::list(*page)->currentValue(), newNum);
    QCOMPARE(S::list(*page)->textOfValue(newNum), NewUserName);
    const TUserPtr user = mSession->users().findUser(newNum);
    QVERIFY(user);
    QVERIFY(user->insertedFlag());
    // The class is held twice, as classNum and in the set classes. Both must name the same class,
    // and the set must hold nothing else.
    QCOMPARE(user->classNum, expected);
    QCOMPARE(user->classes, QSet<int>{expected});
    QCOMPARE(user->access, TUserAccessLevel::Student);
    // Nothing is written before the user passes a save.
    QCOMPARE(userCount(), before);
}

void TstAdminUsersActions::newUserNeedsATeacher()
{
    const auto page = openPage(F::Assistant);
    QVERIFY(page);
    QVERIFY(!child<QWidget>(*page, "btnNewUser")->isEnabled());
    const qsizetype before = mSession->users().size();
    // The slot is called directly although the button is disabled, so the test covers the check
    // inside the slot too. The session's list is compared, as a new user would appear there and
    // not yet in the database.
    page->on_btnNewUser_clicked();
    QCOMPARE(mSession->users().size(), before);
}

// Each row gives who is signed in, who is selected, whether the settings say cloud, and the
// warning to expect. An empty text means that no dialog is scripted at all. The rows with several
// users add Anna, who could be deleted alone, to show that one refused user stops the whole
// deletion.
void TstAdminUsersActions::deleteRefusals_data()
{
    QTest::addColumn<int>("signedIn");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("title"); // empty: the page's own title
    QTest::addColumn<QString>("text");
    QTest::newRow("oneself") << F::Teacher << QList<int>{F::Teacher} << false << "" << "You cannot delete yourself.";
    QTest::newRow("oneself among others")
        << F::Teacher << QList<int>{F::Anna, F::Teacher} << false << "Delete multiple users"
        << "You have selected multiple users to delete, including yourself.\nYou can unselect yourself, and try again.";
    QTest::newRow("a user above") << F::Teacher << QList<int>{F::Admin} << false << "Delete user"
                                  << "User ADMIN has a higher access level and cannot be deleted.";
    QTest::newRow("a user above among others")
        << F::Teacher << QList<int>{F::Anna, F::Admin} << false << "Delete multiple users"
        << "User ADMIN has a higher access level and cannot be deleted.\nYou can unselect that user, and try again.";
    QTest::newRow("a frozen student in the cloud") << F::Teacher << QList<int>{F::Frozen} << true << "Delete user"
                                                   << "User FROZEN has stored results and cannot be deleted.";
    // An assistant is not asked at all.
    QTest::newRow("an assistant") << F::Assistant << QList<int>{F::Anna} << false << "" << "";
}

void TstAdminUsersActions::deleteRefusals()
{
    QFETCH(int, signedIn);
    QFETCH(QList<int>, selection);
    QFETCH(bool, cloud);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Set before openPage, so that sign-in and page already run under the cloud setting. Only the
    // setting changes; the test still works on the local database opened in init.
    TProgramSettings::instance()->mDatabaseCloud = cloud;
    const auto page = openPage(signedIn);
    QVERIFY(page);
    select(*page, selection);
    const int before = userCount();
    // No question is queued in any row: the refusal has to come before the page asks whether to
    // delete. With an empty title the answer carries no title to compare, with an empty text
    // nothing is queued.
    if (!text.isEmpty()) {
        TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok,
                                   title.isEmpty() ? std::optional<QString>() : std::optional<QString>(title), text});
    }
    // The slot itself, as the button's state alone must not be what stops it.
    page->on_btnDeleteUser_clicked();
    QCOMPARE(userCount(), before);
    // The database count alone would miss a user who was marked as deleted and left waiting in the
    // session, to be removed by the next save. So each selected user must still be found and carry
    // no mark.
    for (const int userNum : selection) {
        const TUserPtr user = mSession->users().findUser(userNum);
        QVERIFY(user);
        QVERIFY(!user->deletedFlag());
    }
}

void TstAdminUsersActions::deleteAsksFirst_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::newRow("one user, yes") << QList<int>{F::Carl} << true << ""
                                   << "Are you sure you wish to delete user 'CARL', and all of the results of this user?";
    QTest::newRow("one user, no") << QList<int>{F::Carl} << false << ""
                                  << "Are you sure you wish to delete user 'CARL', and all of the results of this user?";
    QTest::newRow("two users, yes") << QList<int>{F::Ben, F::Carl} << true << "Delete multiple users"
                                    << "Are you sure you wish to delete 2 users, and all of their results?";
}

void TstAdminUsersActions::deleteAsksFirst()
{
    QFETCH(QList<int>, selection);
    QFETCH(bool, yes);
    QFETCH(QString, title);
    QFETCH(QString, question);
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    select(*page, selection);
    const int before = userCount();
    // The answer is queued before the slot runs, since the question is asked and answered inside
    // that call. Title and question text are compared here in full; the other delete tests queue a
    // bare question and leave the wording to this one.
    TScriptedAnswers::enqueue({QStringLiteral("question"), yes ? QMessageBox::Yes : QMessageBox::No,
                               title.isEmpty() ? std::optional<QString>() : std::optional<QString>(title), question});
    page->on_btnDeleteUser_clicked();
    // Yes must remove exactly the selected users: with Ben and Carl selected the count falls by 2,
    // with Carl alone by 1. After No it stays the same, and the rows are still in the list, where
    // rowOfValue gives 0 or more.
    QCOMPARE(userCount(), yes ? before - int(selection.size()) : before);
    for (const int userNum : selection)
        QCOMPARE(S::list(*page)->rowOfValue(userNum) >= 0, !yes);
    if (yes) {
        // The next user below the deleted ones is shown.
        QCOMPARE(page->shownUser(), F::Frozen);
    }
}

void TstAdminUsersActions::failedDeleteKeepsTheUsers()
{
    // The trigger is created before the page is opened and after init has filled the database. It
    // sits on G_USER itself, so the deletion fails at Ben's own row.
    for (const QString &statement : failForBen("G_USER"))
        QVERIFY(TPackagedTestDatabase::run(mDatabase, statement));
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    // Anna's row is not refused by the trigger, Ben's is. That the count stays the same and both
    // users lose their mark shows that the two deletions stand or fall together.
    select(*page, {F::Anna, F::Ben});
    const int before = userCount();
    // Two dialogs are scripted in the order they appear: first the question, answered with Yes,
    // then the error once the write has failed.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes});
    TScriptedAnswers::enqueue(
        {QStringLiteral("error"), QMessageBox::Ok, std::nullopt, QStringLiteral("We couldn't modify user details.")});
    page->on_btnDeleteUser_clicked();
    QCOMPARE(userCount(), before);
    for (const int userNum : {F::Anna, F::Ben}) {
        const TUserPtr user = mSession->users().findUser(userNum);
        QVERIFY(user);
        QVERIFY(!user->deletedFlag());
    }
    // Nothing waits to go with the next save.
    QVERIFY(!mSession->users().isModified());
}

void TstAdminUsersActions::deletedUserTakesTheirRows()
{
    // Beside the fixture's results: progress, and Carl's attempt at his course.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_PROGRESS (USER_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM) "
                                  "VALUES (%1, 47, 1, 1)").arg(F::Carl)));
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_PROGRESS (USER_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM) "
                                  "VALUES (%1, 47, 1, 1)").arg(F::Anna)));
    // The attempt is attached by a SELECT, so the test need not repeat the enrolment's number. Of
    // Carl's two enrolments, 1000604 and 1000605, the condition on COURSE_NUM picks the first.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) SELECT "
                                  "COURSE_USER_NUM, 1 FROM G_COURSE_USER WHERE USER_NUM = %1 AND COURSE_NUM IS NOT NULL")
                       .arg(F::Carl)));
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    select(*page, {F::Carl});
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes});
    page->on_btnDeleteUser_clicked();
    // Gathers four counts in one row, in the order user, practice, enrolments, progress; stored
    // joins them with a bar. RDB$DATABASE is Firebird's table with a single row, which makes it
    // fit for a SELECT made of subqueries. One arg call fills all four places marked %1.
    const auto rowsOf = [this](int userNum) {
        return S::stored(mDatabase,
                         QStringLiteral("SELECT (SELECT COUNT(*) FROM G_USER WHERE USER_NUM = %1), "
                                        "(SELECT COUNT(*) FROM G_STATS WHERE USER_NUM = %1), "
                                        "(SELECT COUNT(*) FROM G_COURSE_USER WHERE USER_NUM = %1), "
                                        "(SELECT COUNT(*) FROM G_PROGRESS WHERE USER_NUM = %1) FROM RDB$DATABASE")
                             .arg(userNum));
    };
    QCOMPARE(rowsOf(F::Carl), QStringLiteral("0|0|0|0"));
    // Attempts are tied to an enrolment and not to a user, so they cannot be counted by USER_NUM
    // once the enrolment is gone. The query looks for attempts whose enrolment no longer exists;
    // Carl's would be one if it had been left behind.
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ATTEMPT WHERE COURSE_USER_NUM "
                                                 "NOT IN (SELECT COURSE_USER_NUM FROM G_COURSE_USER)")),
             QStringLiteral("0"));
    // Another student's rows stay.
    QCOMPARE(rowsOf(F::Anna), QStringLiteral("1|1|2|1"));
}

void TstAdminUsersActions::gradingsStayWhenTheGraderGoes()
{
    // Selects Anna's test enrolment, 1000601. The text is used below as a subquery after an equals
    // sign, so it must give no more than one row; the condition on TEST_NUM leaves out her course
    // enrolment.
    const QString annaCourse = QStringLiteral("SELECT COURSE_USER_NUM FROM G_COURSE_USER WHERE USER_NUM = %1 AND "
                                              "TEST_NUM IS NOT NULL").arg(F::Anna);
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) SELECT "
                                  "COURSE_USER_NUM, 1 FROM G_COURSE_USER WHERE USER_NUM = %1 AND TEST_NUM IS NOT NULL")
                       .arg(F::Anna)));
    // The grading refers to the attempt inserted just before, with the same enrolment and attempt
    // number 1, and names the teacher as grader. That reference to the teacher is what the
    // deletion has to deal with.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                  "GRADING_NUM, GRADING_USER_NUM) SELECT COURSE_USER_NUM, 1, 1, %1 FROM "
                                  "G_COURSE_USER WHERE USER_NUM = %2 AND TEST_NUM IS NOT NULL")
                       .arg(F::Teacher)
                       .arg(F::Anna)));
    // The administrator signs in here because a teacher cannot delete the own account, and the
    // teacher is the one to go.
    const auto page = openPage(F::Admin);
    QVERIFY(page);
    select(*page, {F::Teacher});
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes});
    page->on_btnDeleteUser_clicked();
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE USER_NUM = %1").arg(F::Teacher)),
             QStringLiteral("0"));
    // The grading must survive with its number 1 while the grader becomes null, which stored
    // writes as <null>. A grading deleted along with the teacher would give no such row.
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT GRADING_NUM, GRADING_USER_NUM FROM G_COURSE_ATTEMPT_GRADING "
                                                 "WHERE COURSE_USER_NUM = (%1)").arg(annaCourse)),
             QStringLiteral("1|<null>"));
}

// Anna and Carl start with 2 practice rows, 2 courses and 2 tests between them. Each kind turns
// its own figure to 0 and leaves the other two at 2, so clearing courses gives 2|0|2 and shows
// that the tests in the same table are spared.
void TstAdminUsersActions::clearAll_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("left"); // what is left of Anna's and Carl's results: stats, courses, tests
    QTest::newRow("practice") << "practice" << "Clear PRACTICE results for selected users"
                              << "Are you sure you wish to clear all of the PRACTICE results for 2 users?" << "0|2|2";
    QTest::newRow("courses") << "courses" << "Clear COURSE results for selected users"
                             << "Are you sure you wish to clear all the COURSE results for 2 users?" << "2|0|2";
    QTest::newRow("tests") << "tests" << "Clear TEST results for selected users"
                           << "Are you sure you wish to clear all the TEST results for 2 users?" << "2|2|0";
}

void TstAdminUsersActions::clearAll()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, question);
    QFETCH(QString, left);
    const auto page = openPage(F::Admin);
    QVERIFY(page);
    select(*page, {F::Anna, F::Carl});
    // The spy is attached before the action runs. It must count one signal for the whole action,
    // although two users are cleared.
    QSignalSpy cleared(mSession.get(), &TAppSession::someResultsCleared);
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, title, question});
    if (kind == QLatin1String("practice"))
        page->on_actionResClearUserAllPrac_triggered();
    else if (kind == QLatin1String("courses"))
        page->on_actionResClearUserAllCourses_triggered();
    else
        page->on_actionResClearUserAllTests_triggered();
    // Put together as text for the IN lists below, where one arg call sets it into all three
    // subqueries.
    const QString users = QStringLiteral("%1, %2").arg(F::Anna).arg(F::Carl);
    const QString counts = S::stored(
        mDatabase,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM G_STATS WHERE USER_NUM IN (%1)), "
                       "(SELECT COUNT(*) FROM G_COURSE_USER WHERE USER_NUM IN (%1) AND COURSE_NUM IS NOT NULL), "
                       "(SELECT COUNT(*) FROM G_COURSE_USER WHERE USER_NUM IN (%1) AND TEST_NUM IS NOT NULL) "
                       "FROM RDB$DATABASE")
            .arg(users));
    QCOMPARE(counts, left);
    // Ben was not selected: his results stay.
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE USER_NUM = %1").arg(F::Ben)),
             QStringLiteral("1"));
    QCOMPARE(cleared.count(), 1);
}

// Users are cleared in the order Anna, Ben, Carl. Practice goes user by user: Anna's row is gone,
// Ben's fails and Carl's is not reached, which leaves 0|1|1. Courses share one transaction, so
// Anna's deletion is undone with Ben's failure and 1|1|1 is left.
void TstAdminUsersActions::clearStopsAtAFailure_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("left"); // the rows of the kind left for Anna, Ben and Carl
    QTest::newRow("practice keeps what went before")
        << "practice" << QStringLiteral("Unable to delete practice results for user id %1!").arg(F::Ben) << "0|1|1";
    QTest::newRow("courses clear nothing")
        << "courses" << QStringLiteral("Unable to delete course results for user id %1!").arg(F::Ben) << "1|1|1";
}

void TstAdminUsersActions::clearStopsAtAFailure()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QFETCH(QString, left);
    const bool practice = kind == QLatin1String("practice");
    for (const QString &statement : failForBen(practice ? "G_STATS" : "G_COURSE_USER"))
        QVERIFY(TPackagedTestDatabase::run(mDatabase, statement));
    const auto page = openPage(F::Admin);
    QVERIFY(page);
    select(*page, {F::Anna, F::Ben, F::Carl});
    QSignalSpy cleared(mSession.get(), &TAppSession::someResultsCleared);
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes});
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, error});
    if (practice)
        page->on_actionResClearUserAllPrac_triggered();
    else
        page->on_actionResClearUserAllCourses_triggered();
    // Holds the table together with its WHERE clause. Both kinds of enrolment share G_COURSE_USER,
    // so courses need the extra condition; without it the test enrolments would be counted too and
    // each user would show 2.
    const QString table = practice ? QStringLiteral("G_STATS WHERE USER_NUM = %1")
                                   : QStringLiteral("G_COURSE_USER WHERE USER_NUM = %1 AND COURSE_NUM IS NOT NULL");
    QStringList counts;
    for (const int userNum : {F::Anna, F::Ben, F::Carl})
        counts << S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM ") + table.arg(userNum));
    QCOMPARE(counts.join(QLatin1Char('|')), left);
    // After a failure the signal stays out, even in the practice case, where Anna's results are
    // already gone.
    QCOMPARE(cleared.count(), 0);
}

void TstAdminUsersActions::clearNeedsAnAdministrator()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    select(*page, {F::Anna});
    // The menu is disabled for a teacher, and the slots are then called directly to reach the
    // check behind it. No answer is queued, since neither call should get as far as asking.
    QVERIFY(!page->resultsMenuWidget()->isEnabled());
    page->on_actionResClearUserAllPrac_triggered();
    page->on_actionResClearUserAllTests_triggered();
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE USER_NUM = %1").arg(F::Anna)),
             QStringLiteral("1"));
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER WHERE USER_NUM = %1").arg(F::Anna)),
             QStringLiteral("2"));
}

void TstAdminUsersActions::noCourseResults()
{
    const auto page = openPage(F::Admin);
    QVERIFY(page);
    // The frozen student is the one for whom resultRows adds nothing, so there is no course to
    // choose from and a warning comes instead.
    select(*page, {F::Frozen});
    TScriptedAnswers::enqueue(
        {QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, QStringLiteral("This student has no course results!")});
    page->on_actionResClearUserSelectedCourses_triggered();
}

void TstAdminUsersActions::exportStudents()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("students.csv"));
    // Answers with the file name when the page asks to save under the expected title, and
    // otherwise with an empty name, as for a cancelled choice. A wrong mode or title thus ends in
    // a missing file. The name is captured by reference and must outlive the export call.
    TFileChooser::install([&fileName](const TFileChooser::TAsked &asked) -> std::optional<QString> {
        if (asked.mode == TFileChooser::TMode::Save && asked.title == QLatin1String("Select CSV file"))
            return fileName;
        return QString();
    });
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    TScriptedAnswers::enqueue(
        {QStringLiteral("information"), QMessageBox::Ok, std::nullopt, QStringLiteral("Students exported: 4")});
    page->on_actionExport_triggered();
    QVERIFY(QFile::exists(fileName));
    // The session must remember the folder of the chosen file. Both paths are made canonical
    // first, because the temporary folder may be reached through a symbolic link and the plain
    // texts could then differ.
    QCOMPARE(QFileInfo(mSession->lastFileDirectory()).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath());
}

void TstAdminUsersActions::exportWithoutAFile()
{
    TFileChooser::install([](const TFileChooser::TAsked &) -> std::optional<QString> { return QString(); });
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    QTemporaryDir folder;
    // A known folder is set first, so that an unchanged value can be told from one that was
    // overwritten with the empty choice. The page must ask once and then stop without a message.
    mSession->setLastFileDirectory(folder.path());
    page->on_actionExport_triggered();
    QCOMPARE(TFileChooser::asked().size(), 1);
    QCOMPARE(mSession->lastFileDirectory(), folder.path());
}

void TstAdminUsersActions::importStudents_data()
{
    QTest::addColumn<bool>("accept"); // the options dialog
    QTest::newRow("imported") << true;
    QTest::newRow("options dialog cancelled") << false;
}

void TstAdminUsersActions::importStudents()
{
    QFETCH(bool, accept);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("students.csv"));
    {
        // The inner block closes the file before the import reads it, so the buffered text is on
        // disk by then. One line is a new user, the other repeats the name of an existing one:
        // this gives the expected 1 inserted and 1 ignored.
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("LOGIN_NAME,PASSWORD\nnewkid,Secret-Pass-12\nANNA,Other-Pass-34\n");
    }
    TFileChooser::install([&fileName](const TFileChooser::TAsked &asked) -> std::optional<QString> {
        return asked.mode == TFileChooser::TMode::Open ? fileName : QString();
    });
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    QSignalSpy reloaded(mSession.get(), &TAppSession::usersReloaded);
    // The question is queued in both cases, the summary just for the accepted one: cancelling the
    // options must end the import without a report.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes});
    if (accept)
        TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, std::nullopt,
                                   QStringLiteral("Users Inserted: 1\n\nUsers ignored due to duplicate user names: 1")});
    bool opened = false;
    // The import call blocks while the options dialog is open, so the answer must be set up
    // beforehand. The timer fires in the dialog's own event loop and finds it as the active modal
    // widget. Without a dialog, opened stays false and the check after the call fails.
    QTimer::singleShot(0, this, [&opened, accept] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    page->on_actionImport_triggered();
    QVERIFY(opened);
    const QString stored = S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE UPPER(LOGIN_NAME) = 'NEWKID'"));
    QCOMPARE(stored, accept ? QStringLiteral("1") : QStringLiteral("0"));
    // An accepted import must make the session read its users again, a cancelled one must not.
    QCOMPARE(reloaded.isEmpty(), !accept);
}

QTEST_MAIN(TstAdminUsersActions)
#include "tst_admin_users_actions.moc"
