// The courses page's LTI task through the local cloud service, which keeps the events it
// hears: a teacher attaches a course to the launch's task and reattaches it while the task
// has no results; once it has results the reattach is refused and the stored task stays; the
// resubmit sends the task's resource link id as an event of type 1. Below teacher the
// service refuses any write of a task, and the rows stay as they were.

#include "../support/courses_lti_support.h"
#include "../support/courses_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/lti/lti_task.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "test_database.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

namespace F = CoursesPageFixture;
namespace L = CoursesLtiSupport;

// initTestCase gives all three accounts to the service, so signIn can open a connection as any of
// them. Their login names also key the rows of taskWritesNeedATeacher and become part of the link
// ids written there.
const TCloudPeerProcess::Account Student{QStringLiteral("student1"), QStringLiteral("Stud3nt pass"), 0};
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// "week-3" is attached to a course and has a student's result; "week-2" has no task yet.
QStringList fixture()
{
    // The order matters: the task row names a course and a user by number, and the result row
    // names the task's link, so each insert comes after the rows it refers to.
    return F::rows()
           << QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, LTI_RESOURCE_LINK_TITLE, "
                             "LTI_CONTEXT_TITLE, COURSE_NUM, ATTACHED_BY_USER_NUM) VALUES ('week-3', 'Week 3', "
                             "'Term 1', %1, %2)")
                  .arg(F::GradeAural)
                  .arg(F::StudentNum)
           << QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) "
                             "VALUES (%1, 'week-3', 1)")
                  .arg(F::StudentNum);
}

QString taskSql(const QString &link)
{
    // Folds one task row into a single string, so that a comparison covers every column at once.
    // In SQL a NULL operand makes the whole concatenation NULL, hence the COALESCE around the two
    // numbers. The attachment time is reduced to fixed words because its value differs from run to
    // run. The link is pasted in between quotes, so it must not contain a quote itself.
    return QStringLiteral("SELECT LTI_RESOURCE_LINK_ID || '|' || LTI_RESOURCE_LINK_TITLE || '|' || "
                          "LTI_CONTEXT_TITLE || '|' || COALESCE(COURSE_NUM, 0) || '|' || COALESCE(TEST_NUM, 0) || '|' "
                          "|| (SELECT LOGIN_NAME FROM G_USER WHERE USER_NUM = ATTACHED_BY_USER_NUM) || '|' || "
                          "CASE WHEN ATTACHED_AT IS NULL THEN 'no time' ELSE 'at a time' END FROM G_LTI_TASK "
                          "WHERE LTI_RESOURCE_LINK_ID = '%1'")
        .arg(link);
}

QString pageText(const char *source)
{
    // The context string has to be the page's class name, since Qt looks texts up by context and
    // source together. With no matching translation the source text comes back unchanged.
    return QCoreApplication::translate("TAdminCoursesPage", source);
}

TScriptedAnswers::TExpected ask(const char *kind, int answer, const QString &text = {})
{
    // An omitted text leaves the field unset instead of setting it to an empty string, so a test
    // that does not care about the wording passes no text.
    TScriptedAnswers::TExpected expected{QString::fromLatin1(kind), answer, std::nullopt, std::nullopt};
    if (!text.isEmpty())
        expected.text = text;
    return expected;
}

} // namespace

// One service and one database serve the whole run, so what a test writes is still there for the
// next; Qt Test runs the slots in the order declared here. The tests that touch "week-3" expect
// its row to end as it began, while "week-2" is left attached by attachAndReattach.
class TstAdminCoursesLtiCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void attachAndReattach();
    void reattachRefusedOnceResultsExist();
    void resubmitSendsTheLink();
    void taskWritesNeedATeacher_data();
    void taskWritesNeedATeacher();

private:
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    QStringList read(const QString &sql);
    std::unique_ptr<TAdminCoursesPage> openPage(const QString &link);
    bool select(TAdminCoursesPage &page, int courseNum) const;
    QList<QJsonObject> events() const;

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QString mEventLog;
    // The page receives a raw pointer to this session, so the session must outlive the page. The
    // tests hold the page in a local variable, which is gone before cleanup resets the session.
    std::unique_ptr<TAppSession> mSession;
    // Counts on over the whole run and is never reset, so no connection name is used twice. Adding
    // a connection under a name Qt already knows would replace the earlier one.
    int mConnections = 0;
};

QSqlDatabase TstAdminCoursesLtiCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    // The counter is raised before use, so the first sign-in is named "courses-lti-cloud-1". A
    // failed sign-in logs the login name and error and still returns the handle, so a caller has
    // to check isOpen().
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("courses-lti-cloud-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QStringList TstAdminCoursesLtiCloud::read(const QString &sql)
{
    // Each read signs in anew instead of borrowing the page's connection, so it sees what was
    // committed and not what is pending in the page's own transaction.
    const QSqlDatabase reader = signIn(Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    // A failed query returns its message as the one row, so the caller's comparison fails and
    // prints the reason.
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString().trimmed();
    return rows;
}

QList<QJsonObject> TstAdminCoursesLtiCloud::events() const
{
    QList<QJsonObject> found;
    QFile log(mEventLog);
    // A log that cannot be opened counts as no events.
    if (!log.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : log.readAll().split('\n')) {
        // A log that ends in a newline splits into one empty piece more than it has events; that
        // piece is skipped so that it does not count as an event.
        if (!line.isEmpty())
            found.append(QJsonDocument::fromJson(line).object());
    }
    return found;
}

void TstAdminCoursesLtiCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    // The path has to be set before the service starts, because it is handed over as a start
    // argument; events() later reads the same file.
    mEventLog = mFolder.filePath(QStringLiteral("events.jsonl"));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  {Student, Assistant, Teacher}, fixture(), mAuthority, &error,
                                                  {QStringLiteral("--event-log"), mEventLog});
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstAdminCoursesLtiCloud::init()
{
    // The settings object is shared by the whole process, so every test sets it afresh. The fields
    // are filled in before publishSharedSettings, which could not pass on values set after it.
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(F::AppNum, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = true;
    settings->publishSharedSettings();
    TScriptedAnswers::startQueue();
}

void TstAdminCoursesLtiCloud::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // The session holds a database handle and must go first: Qt warns when a connection is removed
    // while a handle to it is still in use.
    mSession.reset();
    L::endLaunch();
    // connectionNames() returns a list of its own, so removing connections inside the loop does
    // not disturb it.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // Passing false keeps Qt from opening a closed connection just to close it. The temporary
        // handle ends with this statement, before the removal on the next line.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstAdminCoursesLtiCloud::cleanupTestCase()
{
    // Let go here, while mFolder with the service's database and event log still exists.
    mStandIn.reset();
}

// The teacher's page in a launch of the link, the school's tasks read as at sign-in.
std::unique_ptr<TAdminCoursesPage> TstAdminCoursesLtiCloud::openPage(const QString &link)
{
    // The link serves as the title too, which is why attachAndReattach expects "week-2|week-2" at
    // the start of the stored row. The launch is set up before the tasks are read and before the
    // page is built.
    L::useLaunch({{QStringLiteral("resource_link_id"), link}, {QStringLiteral("resource_link_title"), link}});
    const QSqlDatabase database = signIn(Teacher);
    QString error;
    if (!database.isOpen() || !L::readTasks(database, &error)) {
        qWarning().noquote() << error;
        return nullptr;
    }
    // The user number is looked up by login name because the account is created along with the
    // service's database, not by a fixture constant.
    const QStringList number = read(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'teacher'"));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = number.value(0).toInt();
    user.loginName = Teacher.loginName;
    user.access = TUserAccessLevel::Teacher;
    mSession->setCurrentUser(user, false, false);
    auto page = std::make_unique<TAdminCoursesPage>(ADMIN_COURSE_COURSE, mSession.get(), nullptr);
    page->resize(1148, 860);
    // Showing the page matters for resubmitSendsTheLink: isVisible() is false for a child as long
    // as its window is hidden.
    page->show();
    return page;
}

bool TstAdminCoursesLtiCloud::select(TAdminCoursesPage &page, int courseNum) const
{
    auto *tree = page.findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTreeWidgetItem *row = tree ? tree->findItem(courseNum, 0) : nullptr;
    if (!row)
        return false;
    tree->setCurrentItem(row);
    // Moving the tree is not enough: the page could refuse to leave its course, so success means
    // that the page itself now shows the wanted one.
    return page.shownCourse() == courseNum;
}

void TstAdminCoursesLtiCloud::attachAndReattach()
{
    const auto page = openPage(QStringLiteral("week-2"));
    QVERIFY(page);
    auto *attach = page->findChild<QPushButton *>(QStringLiteral("btnAttachLti"));
    QVERIFY(select(*page, F::PopularSongs));
    QVERIFY(attach->isEnabled());
    // The answer is queued before the click because the question comes up while the click is still
    // being handled.
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes));
    attach->click();
    // The click alone stores the task; the selection does not have to move first. The 0 in the
    // expected string is the absent test number.
    QCOMPARE(read(taskSql(QStringLiteral("week-2"))),
             QStringList{QStringLiteral("week-2|week-2|Term 1|%1|0|teacher|at a time").arg(F::PopularSongs)});

    QVERIFY(select(*page, F::PopBallads));
    QVERIFY(attach->isEnabled());
    QCOMPARE(attach->text(), pageText("Reattach"));
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes));
    attach->click();
    // The list still has a single element, so the second attachment replaced the course in the
    // existing row.
    QCOMPARE(read(taskSql(QStringLiteral("week-2"))),
             QStringList{QStringLiteral("week-2|week-2|Term 1|%1|0|teacher|at a time").arg(F::PopBallads)});
}

void TstAdminCoursesLtiCloud::reattachRefusedOnceResultsExist()
{
    const QStringList before = read(taskSql(QStringLiteral("week-3")));
    // Two empty reads would also compare equal at the end, so the row must exist for the final
    // comparison to mean anything.
    QCOMPARE(before.size(), 1);
    const auto page = openPage(QStringLiteral("week-3"));
    QVERIFY(page);
    auto *attach = page->findChild<QPushButton *>(QStringLiteral("btnAttachLti"));
    QVERIFY(select(*page, F::PopularSongs));
    QVERIFY(!attach->isEnabled());
    QCOMPARE(attach->toolTip(), pageText("You cannot reattach the task because there are already results."));
    // Called directly, as a disabled button is never clicked.
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes));
    // Answers are queued in the order the dialogs appear: the page asks for confirmation first and
    // warns afterwards.
    TScriptedAnswers::enqueue(ask("warning", QMessageBox::Ok,
                                  pageText("You cannot change the course associated with your task '%1' because the "
                                           "task has already been attempted.")
                                      .arg(QStringLiteral("week-3"))));
    page->on_btnAttachLti_clicked();
    QCOMPARE(read(taskSql(QStringLiteral("week-3"))), before);
}

void TstAdminCoursesLtiCloud::resubmitSendsTheLink()
{
    const auto page = openPage(QStringLiteral("week-3"));
    QVERIFY(page);
    // Nothing was selected here: the page opens on the course the launch's task is attached to,
    // which the fixture set to GradeAural.
    QCOMPARE(page->shownCourse(), F::GradeAural);
    auto *resubmit = page->findChild<QPushButton *>(QStringLiteral("btnResubmitLti"));
    QVERIFY(resubmit->isVisible());
    QVERIFY(resubmit->isEnabled());
    // The log is shared by the whole run, so the test looks at what was added since this point and
    // not at the total.
    const QList<QJsonObject> before = events();
    TScriptedAnswers::enqueue(ask("information", QMessageBox::Ok,
                                  pageText("The task results will be resubmitted to the %1 gradebook. This may take a "
                                           "few minutes.")
                                      .arg(QStringLiteral("Canvas School"))));
    resubmit->click();

    // There is no wait after the click, so the event must be in the log by the time the click
    // returns.
    const QList<QJsonObject> after = events();
    QCOMPARE(after.size(), before.size() + 1);
    // Whole objects are compared, so an extra key in the event would fail the test as surely as a
    // missing one.
    const QJsonObject expected{{QStringLiteral("type"), 1},
                               {QStringLiteral("event"), QJsonObject{{QStringLiteral("resource_link_id"),
                                                                      QStringLiteral("week-3")}}}};
    QCOMPARE(after.constLast(), expected);
    QVERIFY(!resubmit->isEnabled());
    QCOMPARE(resubmit->toolTip(), pageText("You cannot resubmit the results again."));
    // Selecting the course again keeps the request pending.
    QVERIFY(select(*page, F::PopularSongs));
    QVERIFY(select(*page, F::GradeAural));
    QVERIFY(!resubmit->isEnabled());
    // A new choice of the result's attempt allows another request.
    auto *attempts = page->findChild<TComboBox *>(QStringLiteral("comboLtiResultAttemptType"));
    // The entry is found by its value, so the test does not depend on the order of the list.
    attempts->setCurrentIndex(attempts->indexOfValue(5));
    QVERIFY(resubmit->isEnabled());
    QCOMPARE(resubmit->toolTip(), QString());
}

void TstAdminCoursesLtiCloud::taskWritesNeedATeacher_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("stored");

    QTest::newRow("a student") << Student.loginName << false;
    QTest::newRow("an assistant") << Assistant.loginName << false;
    QTest::newRow("a teacher") << Teacher.loginName << true;
}

// The write the page's save makes for a new attachment, and a reattachment of "week-3".
void TstAdminCoursesLtiCloud::taskWritesNeedATeacher()
{
    QFETCH(QString, login);
    QFETCH(bool, stored);

    // The test data carries just the login name, which is turned back into an account here.
    const TCloudPeerProcess::Account account =
        login == Student.loginName ? Student : (login == Assistant.loginName ? Assistant : Teacher);
    // Every data row writes a link of its own, such as "week-9-student1", so the teacher's stored
    // task cannot be mistaken for a refused one.
    const QString link = QStringLiteral("week-9-") + login;
    const QStringList before = read(taskSql(QStringLiteral("week-3")));
    const QSqlDatabase database = signIn(account);
    QVERIFY(database.isOpen());

    TLtiTask added;
    added.setInserted();
    added.ltiResourceLinkId = link;
    added.ltiResourceLinkTitle = link;
    added.setAttachment(TLtiTask::ttCourse, F::PopularSongs);
    TTaskResult result;
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // Commit is tried only after a successful write, and a refusal at either step counts as
        // not written. The block closes the transaction before the rows are read back.
        const bool written = added.writeDB(result, query) && transaction.commit(result);
        QCOMPARE(written, stored);
    }
    QCOMPARE(read(QStringLiteral("SELECT COUNT(*) FROM G_LTI_TASK WHERE LTI_RESOURCE_LINK_ID = '%1'").arg(link)),
             QStringList{stored ? QStringLiteral("1") : QStringLiteral("0")});
    // The teacher's row ends here, so "week-3" is not moved and later reads of it still match.
    if (stored)
        return;
    // The message has to name the table, which tells a refused task write from some unrelated
    // failure.
    QVERIFY2(result.fullMessage().contains(QLatin1String("G_LTI_TASK")), qPrintable(result.fullMessage()));

    TLtiTask moved;
    // Marked as modified instead of inserted, so this covers a change to an existing row, after
    // the new row above.
    moved.setModified();
    moved.ltiResourceLinkId = QStringLiteral("week-3");
    moved.setAttachment(TLtiTask::ttCourse, F::PopBallads);
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY(!(moved.writeDB(result, query) && transaction.commit(result)));
    }
    QCOMPARE(read(taskSql(QStringLiteral("week-3"))), before);
}

QTEST_MAIN(TstAdminCoursesLtiCloud)
#include "tst_admin_courses_lti_cloud.moc"
