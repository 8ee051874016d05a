// The timer dialog over a cloud session of the local service: the overall and entry limits
// a teacher sets are written, as the courses page writes them (the course, then the marked
// entries, in one transaction), through the service and read back; an assistant's save is
// refused, the rows stay as they were and the records keep their marks for a later save.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/course/records/course_entry_list.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/course_dialogs/course_time_limit_editor.h"
#include "forms/admin/time_limit_editor.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTimeEdit>

#include <memory>

namespace TimerCloudCases {

// Both accounts are given to the service when it is prepared, so signIn() can use either one from
// the first case on.
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// One course for each account, so that neither test sees what the other stored.
constexpr int TeacherCourseNum = 1900401;
constexpr int AssistantCourseNum = 1900402;

// Both courses start at 600 seconds overall with one level drill of 90. As that is the only row,
// the dialog selects it by itself and no click is needed before the entry limit is set. One arg()
// fills each %1 in a statement.
QStringList fixture()
{
    QStringList statements;
    for (int courseNum : {TeacherCourseNum, AssistantCourseNum}) {
        statements << QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, TIME_LIMIT) "
                                     "VALUES (%1, 0, 2, 'Timed %1', 600)")
                          .arg(courseNum)
                   << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, "
                                     "TIME_LIMIT_SECS) VALUES (%1, 1, 0, 'Drill', 90)")
                          .arg(courseNum)
                   << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 5)")
                          .arg(courseNum);
    }
    return statements;
}

// The overall limit and the entry's limit as stored.
QString storedState(int courseNum)
{
    // The join gives one row for each entry, so a course with its single entry reads as one string
    // such as "600/90".
    return QStringLiteral("SELECT c.TIME_LIMIT || '/' || e.TIME_LIMIT_SECS FROM G_COURSE c JOIN G_COURSE_ENTRY e ON "
                          "e.COURSE_NUM = c.COURSE_NUM WHERE c.COURSE_NUM = %1")
        .arg(courseNum);
}

// The service runs for the whole class, while each case signs in, edits through setLimits(),
// writes through save() and compares what is stored before and after. setLimits() and save()
// return an empty string on success and the reason otherwise, so a QCOMPARE with QString() prints
// why a step failed.
class TstCourseTimeLimitEditorCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void assistantIsRefused();
    void teacherStoresThroughTheService();

private:
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    QStringList read(const QString &sql);
    // Signs in, reads the course and its entries, and sets an overall limit of 20 minutes
    // and an entry limit of 2 minutes in the dialog; empty when that worked.
    QString setLimits(const TCloudPeerProcess::Account &account, int courseNum);
    QString save();

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    TCoursePtr mCourse;
    TCourseEntryList mEntries;
    QWidget mParent;
    int mConnections = 0;
};

QSqlDatabase TstCourseTimeLimitEditorCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    // Qt replaces a connection when its name is used again, so the counter gives each sign-in a
    // name of its own and a reader never displaces mDatabase. The connection may come back closed,
    // which is for the caller to notice.
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("course-timers-cloud-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QStringList TstCourseTimeLimitEditorCloud::read(const QString &sql)
{
    // Reads over a connection of its own and as the teacher, whoever did the editing. It therefore
    // sees what was committed and not what mDatabase still has pending.
    const QSqlDatabase reader = signIn(Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString().trimmed();
    return rows;
}

QString TstCourseTimeLimitEditorCloud::setLimits(const TCloudPeerProcess::Account &account, int courseNum)
{
    mDatabase = signIn(account);
    if (!mDatabase.isOpen())
        return QStringLiteral("no connection");
    TTaskResult result;
    mCourse = TCourseList::readOneCourse(result, mDatabase, courseNum);
    TSqlQuery query(mDatabase);
    if (!mCourse || !mEntries.readDB(result, query, courseNum, false))
        return result.fullMessage();
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // The dialog is gone when this method returns, so save() works only with what it left in
    // mCourse and mEntries.
    TCourseTimeLimitEditor editor(mSession.get(), &mParent);
    editor.showCourse(mCourse, mEntries);
    editor.show();
    auto *whole = editor.findChild<TTimeLimitEditor *>(QStringLiteral("whole"));
    // Both limits are already set in the stored records, so the times can be changed without first
    // choosing a limit. 20 minutes are 1200 seconds, well above the entry total, and so stay as
    // entered.
    whole->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->setTime(QTime(0, 20));
    auto *entry = editor.findChild<TTimeLimitEditor *>(QStringLiteral("entry"));
    entry->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->setTime(QTime(0, 2));
    QCloseEvent event;
    // Closing applies the entry editor to the drill, and scrapeCourse() then takes the overall
    // limit into the course.
    QCoreApplication::sendEvent(&editor, &event);
    editor.scrapeCourse(mCourse);
    // Without the marks save() would pass over the entry, so this is reported here, where the
    // cause is clear.
    if (!mCourse->modifiedFlag() || !mEntries.at(0)->modifiedFlag())
        return QStringLiteral("the dialog marked nothing");
    return QString();
}

QString TstCourseTimeLimitEditorCloud::save()
{
    TTaskResult result;
    // Each early return below leaves before the commit, so a refusal at any record gives up the
    // whole save and no half of it is stored.
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (!mCourse->writeDB(result, query))
        return result.fullMessage();
    for (const TCourseEntryPtr &entry : std::as_const(mEntries))
        if (entry->modified() && !entry->writeDB(result, query))
            return result.fullMessage();
    if (!transaction.commit(result))
        return result.fullMessage();
    return QString();
}

void TstCourseTimeLimitEditorCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    // The certificate files go into mFolder, which is why the folder is checked first, and the
    // authority must be set up before the service is started with it.
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Assistant, Teacher},
                                                  fixture(), mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    TProgramSettings::instance()->mDatabaseCloud = true;
}

void TstCourseTimeLimitEditorCloud::cleanup()
{
    mEntries.clear();
    mCourse.reset();
    mSession.reset();
    // removeDatabase() needs every handle to the connection gone, so the records, the session and
    // this copy are dropped before the loop. The loop also takes the connections that read()
    // opened.
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening a closed connection again just to close it.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstCourseTimeLimitEditorCloud::cleanupTestCase()
{
    // By now cleanup() has closed the connections of each case, so the service is stopped with no
    // one signed in.
    mStandIn.reset();
}

void TstCourseTimeLimitEditorCloud::assistantIsRefused()
{
    const QStringList before = read(storedState(AssistantCourseNum));
    QCOMPARE(before, QStringList{QStringLiteral("600/90")});
    // The dialog itself does not hold the assistant back: the edit succeeds and marks both
    // records, and the refusal comes from the service on saving.
    QCOMPARE(setLimits(Assistant, AssistantCourseNum), QString());
    const QString failure = save();
    QVERIFY2(failure.contains(QLatin1String("You may not change G_COURSE")), qPrintable(failure));
    QCOMPARE(read(storedState(AssistantCourseNum)), before);
    // The rollback leaves both records to be written again.
    QVERIFY(mCourse->modified());
    QVERIFY(mEntries.at(0)->modified());
    // The record keeps the 1200 that was set while the database still holds 600, so a later save
    // has the new value to write.
    QCOMPARE(mCourse->TIME_LIMIT, 1200);
}

void TstCourseTimeLimitEditorCloud::teacherStoresThroughTheService()
{
    QCOMPARE(read(storedState(TeacherCourseNum)), QStringList{QStringLiteral("600/90")});
    QCOMPARE(setLimits(Teacher, TeacherCourseNum), QString());
    QCOMPARE(save(), QString());
    // Both numbers have to change together: 20 minutes overall and 2 minutes for the entry.
    QCOMPARE(read(storedState(TeacherCourseNum)), QStringList{QStringLiteral("1200/120")});
}

} // namespace TimerCloudCases

QTEST_MAIN(TimerCloudCases::TstCourseTimeLimitEditorCloud)
#include "tst_course_time_limit_editor_cloud.moc"
