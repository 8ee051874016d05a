// The levels page over cloud sessions of the local service, whose school database is made
// from the packaged database: a teacher renames, deletes, moves, duplicates and copies
// interval levels of a school syllabus and the rows read back through the service; the
// same writes and procedure calls from a student's session are refused by the service and
// change nothing.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/files/content_file_settings.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/syllabus_levels/admin_copy_level_syllabus_form.h"
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"
#include "test_database.h"
#include "topics/z_int/z_int_topic.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <memory>
#include <typeinfo>

namespace SyllabusLevelsCloudCases {

// The third value becomes the session user's access level in openSession(). The same two accounts
// are set up in the service and used to open the connections, so a change here reaches both sides.
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};
const TCloudPeerProcess::Account Student{QStringLiteral("student1"), QStringLiteral("Stud3nt pass"), 0};

constexpr int AppNum = 2;
constexpr int IntervalTopic = 114;
// Unscoped enums, so the values pass straight into int parameters and arg(). QCOMPARE wants the
// same type on both sides, hence the int(First) casts further down.
enum Syllabus { Own = 1900401, Receiving = 1900402 };
enum Level { First = 1900501, Middle = 1900502, Last = 1900503, Kept = 1900504 };

// Builds the call that puts a copy of a packaged level into a syllabus: copiedLevel(114001, 1,
// First, Own, "First") ends in (114001, 1, 1900501, 1900401, 'First'). The name goes between the
// quotes as it stands, so it must hold no apostrophe.
QString copiedLevel(int sourceNum, int seqNum, int number, int syllabusNum, const QString &name)
{
    return QStringLiteral("EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(%1, %2, %3, %4, '%5')")
        .arg(sourceNum)
        .arg(seqNum)
        .arg(number)
        .arg(syllabusNum)
        .arg(name);
}

// Statements for the new school database, with the syllabi inserted before the copies that name
// them. Own gets levels 1 to 3, enough to delete one from the middle and still move another.
// Receiving gets a single level, so a copy sent there must arrive as number 2.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, SORT_KEY) VALUES "
                   "(1900401, 'Own Grade', 47, 'a')"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, SORT_KEY) VALUES "
                   "(1900402, 'Receiving Grade', 47, 'b')"),
    copiedLevel(114001, 1, First, Own, QStringLiteral("First")),
    copiedLevel(114002, 2, Middle, Own, QStringLiteral("Middle")),
    copiedLevel(114003, 3, Last, Own, QStringLiteral("Last")),
    copiedLevel(114001, 1, Kept, Receiving, QStringLiteral("Kept")),
};

// Selects the three columns in the order row() joins them. Sorting by sequence number and then by
// level number keeps the result fixed even if two levels shared a sequence number.
QString levelsSql(int syllabusNum)
{
    return QStringLiteral("SELECT LEVEL_DEF_NUM, LEVEL_SEQ_NUM, LEVEL_NAME FROM G_LEVEL WHERE SYLLABUS_NUM = %1 AND "
                          "TOPIC_NUM = %2 ORDER BY LEVEL_SEQ_NUM, LEVEL_DEF_NUM")
        .arg(syllabusNum)
        .arg(IntervalTopic);
}

// The text rows() yields for one level, so row(Last, 1, "Last") is "1900503|1|Last".
QString row(int number, int seqNum, const QString &name)
{
    return QStringLiteral("%1|%2|%3").arg(number).arg(seqNum).arg(name);
}

} // namespace SyllabusLevelsCloudCases

using namespace SyllabusLevelsCloudCases;

// Qt Test runs the slots in the order they are declared, against one service and one database for
// the whole run. The teacher's test therefore leaves its changes for the student's cases, which
// compare with a snapshot taken at their own start and not with the fixture. Each test opens its
// own session over one of the two shared connections, while rows() checks the stored result apart
// from the page.
class TstSyllabusEntriesPageCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void teacherChangesLevelsThroughTheService();
    void studentWritesAreRefused_data();
    void studentWritesAreRefused();

private:
    std::unique_ptr<TAppSession> openSession(const QSqlDatabase &database, const TCloudPeerProcess::Account &account);
    QStringList rows(const QString &sql) const;

    // Holds the database file the service works on. Members are destroyed in reverse order, so the
    // folder, declared before mService, is still there when the service object goes.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mService;
    QSqlDatabase mTeacherDatabase;
    QSqlDatabase mStudentDatabase;
};

// A failed check here makes Qt Test skip the test functions, so they can rely on a running service
// and two open connections. The steps build on each other: the authority is needed to start the
// service, and the service to open the connections.
void TstSyllabusEntriesPageCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    // The check itself is a formality. What counts is that the expression refers to the type
    // information of TZIntTopic and so ties the interval topic's class into the test program.
    QVERIFY(!QByteArray(typeid(TZIntTopic).name()).isEmpty());
    TProgramSettings::instance()->initApplication(AppNum, QStringLiteral("Zentoria"));
    // The settings belong to the whole process, so they are set before the first session or page
    // is made.
    TProgramSettings::instance()->mDatabaseCloud = true;
    TProgramSettings::instance()->mSecurityLevel = 2;
    // Without a local database the supplied content comes through the service too.
    TContentFileSettings::current() = TContentFileSettings();
    TContentFileSettings::current().readBuiltInContentLocally = false;
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mService = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Teacher, Student},
                                                  Fixture, mAuthority, &error);
    QVERIFY2(mService, qPrintable(error));
    mTeacherDatabase = TCloudPeerFixture::openConnection(QStringLiteral("levels-teacher"), *mService, Teacher, &error);
    QVERIFY2(mTeacherDatabase.isOpen(), qPrintable(error));
    mStudentDatabase = TCloudPeerFixture::openConnection(QStringLiteral("levels-student"), *mService, Student, &error);
    QVERIFY2(mStudentDatabase.isOpen(), qPrintable(error));
}

// Runs after each test function and each data row, also when a check has failed and returned
// early. Without it, the handler the teacher's test installs could outlive the page and the list
// it holds by reference.
void TstSyllabusEntriesPageCloud::cleanup()
{
    TScriptedAnswers::clear();
}

// The connection handles are let go before the service stops, so that no member still refers to a
// connection whose other end is gone.
void TstSyllabusEntriesPageCloud::cleanupTestCase()
{
    mTeacherDatabase = QSqlDatabase();
    mStudentDatabase = QSqlDatabase();
    mService.reset();
}

// Makes a session as the program would have it after login: topics are read first, then the
// syllabi, and the user is set last. If loading fails, the reason goes to the log and the result
// is null, which callers must check before using the session.
std::unique_ptr<TAppSession> TstSyllabusEntriesPageCloud::openSession(const QSqlDatabase &database,
                                                                     const TCloudPeerProcess::Account &account)
{
    auto session = std::make_unique<TAppSession>();
    session->setDatabase(database);
    if (!session->topicManager()->readDB(session->taskResult(), database, AppNum, false)
        || !session->reloadSyllabi(true, true)) {
        qWarning("%s", qPrintable(session->taskResult().fullMessage()));
        return nullptr;
    }
    // The user is put together from the account and not read from the database. Both accounts get
    // number 1 and differ in login name and access level, which is what the page has to go by.
    TUser user;
    user.userNum = 1;
    user.loginName = account.loginName;
    user.access = TUserAccessLevel(account.accessLevel);
    session->setCurrentUser(user, false, false);
    return session;
}

// Reads through the teacher's connection even in the student's cases, so the comparison does not
// depend on what a student may see. A failed query comes back as a single "error: ..." row, which
// puts the reason into the output of a failing comparison.
QStringList TstSyllabusEntriesPageCloud::rows(const QString &sql) const
{
    QStringList found;
    TSqlQuery query(mTeacherDatabase);
    TTaskResult result;
    if (!query.exec(result, sql))
        return {QStringLiteral("error: ") + result.fullMessage()};
    while (query.next()) {
        QStringList values;
        // Values are joined by column position, so the order in the SELECT is the order in the
        // text. Trimming removes padding around a value, and a NULL becomes an empty part.
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

void TstSyllabusEntriesPageCloud::teacherChangesLevelsThroughTheService()
{
    const auto session = openSession(mTeacherDatabase, Teacher);
    QVERIFY(session);
    TSyllabusEntriesPage page(15, session.get(), nullptr);
    page.showSyllabus(Own);
    auto *topics = page.findChild<TListWidget *>(QStringLiteral("topicList"));
    auto *levels = page.findChild<TListWidget *>(QStringLiteral("levelList"));
    topics->setCurrentRow(topics->rowOfValue(IntervalTopic));
    QVERIFY(page.canEditLevels());
    levels->setCurrentRow(levels->rowOfValue(First));
    QCOMPARE(page.currentLevel()->levelNum, int(First));
    TScriptedAnswers::startQueue();

    // A rename, saved with the content check run through the service.
    page.findChild<QLineEdit *>(QStringLiteral("edtLevelName"))->setText(QStringLiteral("Seconds"));
    QVERIFY(page.scrapePage());
    // Delete the middle level, then move the last one up.
    levels->setCurrentRow(levels->rowOfValue(Middle));
    // The answer has to be queued before the slot runs, because the delete question is asked
    // inside the call.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, std::nullopt});
    // The slots are called by name through the meta-object. Renaming one still compiles here and
    // shows only when the checks after the call fail.
    QMetaObject::invokeMethod(&page, "on_btnDeleteLevel_clicked");
    // The page must select the level after the deleted one by itself, since the move up that
    // follows acts on the current level.
    QCOMPARE(page.currentLevel()->levelNum, int(Last));
    QMetaObject::invokeMethod(&page, "on_btnMoveUpLevel_clicked");
    // Middle held number 2 and is gone, yet the numbers must run 1, 2 without a gap: Last moves
    // from 3 to 1 and the renamed First from 1 to 2.
    QCOMPARE(rows(levelsSql(Own)),
             QStringList({row(Last, 1, QStringLiteral("Last")), row(First, 2, QStringLiteral("Seconds"))}));
    // Duplicate it, then copy it to the other syllabus.
    QMetaObject::invokeMethod(&page, "on_actionCopyLevel_triggered");
    // The duplicate's number is given out during the copy, so it is read from the page. Had
    // nothing been copied, the current level would still be Last.
    const int copyNum = page.currentLevel()->levelNum;
    QVERIFY(copyNum != int(Last));
    QCOMPARE(rows(levelsSql(Own)).size(), 3);
    // A duplicate goes to the end of the list, at 3, and not next to its source at 1.
    QVERIFY2(rows(levelsSql(Own)).last().startsWith(QStringLiteral("%1|3|").arg(copyNum)),
             qPrintable(rows(levelsSql(Own)).join(QLatin1Char(';'))));
    // The duplicate carries its source's name until the teacher gives it one of its own.
    page.findChild<QLineEdit *>(QStringLiteral("edtLevelName"))->setText(QStringLiteral("Copy of last"));
    QStringList boxes;
    // Stands in for the user while the copy action runs. Message boxes are noted and answered with
    // Ok, and the copy form gets a name and closes as its own checkCopy() decides. Page and boxes
    // are captured by reference, so the handler has to be cleared while both still exist.
    TScriptedAnswers::install([&page, &boxes](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind != QStringLiteral("TAdminCopyLevelSyllabusForm")) {
            boxes << asked.kind + QStringLiteral(": ") + asked.text;
            return QMessageBox::Ok;
        }
        auto *form = page.findChild<TAdminCopyLevelSyllabusForm *>();
        if (asked.kind != QStringLiteral("TAdminCopyLevelSyllabusForm") || !form)
            return std::nullopt;
        form->findChild<QLineEdit *>(QStringLiteral("level_name"))->setText(QStringLiteral("Sent on"));
        return form->checkCopy() ? QDialog::Accepted : QDialog::Rejected;
    });
    QMetaObject::invokeMethod(&page, "on_actionCopyToSyllabus_triggered");
    TScriptedAnswers::clear();
    // Comparing the whole list means that an extra warning fails the test as well. The text also
    // shows that the action used the name just typed, which the test never saved itself.
    QCOMPARE(boxes, QStringList({QStringLiteral("information: 'Copy of last' from syllabus 'Own Grade' successfully copied "
                                                "as 'Sent on' to syllabus 'Receiving Grade'.")}));
    const QStringList received = rows(levelsSql(Receiving));
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.first(), row(Kept, 1, QStringLiteral("Kept")));
    // Only the end is compared, since the new level's number is not known beforehand.
    QVERIFY2(received.last().endsWith(QStringLiteral("|2|Sent on")), qPrintable(received.last()));
}

void TstSyllabusEntriesPageCloud::studentWritesAreRefused_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("rename") << QStringLiteral("rename");
    QTest::newRow("move up") << QStringLiteral("move");
    QTest::newRow("duplicate") << QStringLiteral("copy");
    QTest::newRow("copy to syllabus") << QStringLiteral("copy to syllabus");
    QTest::newRow("delete") << QStringLiteral("delete");
}

void TstSyllabusEntriesPageCloud::studentWritesAreRefused()
{
    QFETCH(QString, write);

    // Both syllabi go into the snapshot, so a write that slipped through to either would show.
    const QStringList before = rows(levelsSql(Own)) + rows(levelsSql(Receiving));
    const auto session = openSession(mStudentDatabase, Student);
    QVERIFY(session);
    const TSyllabusPtr syllabus = session->syllabi()->findSyllabus(Own);
    QVERIFY(syllabus);
    const QSharedPointer<TSyllabusTopic> topic = syllabus->findTopic(IntervalTopic);
    // The level at index 1 is used because a move up needs another level above it.
    QVERIFY(topic && topic->levels.size() >= 2);
    const TLevelPtr level = topic->levels.at(1);

    // The page offers the student nothing to change.
    TSyllabusEntriesPage page(15, session.get(), nullptr);
    page.showSyllabus(Own);
    QVERIFY(!page.canEditLevels());
    QVERIFY(page.copyDestinations().isEmpty());

    // The service refuses the same writes made without the page.
    TTaskResult result;
    bool done = false;
    {
        // The block closes the transaction before the rows are read again. After a refused write,
        // commit() is not reached.
        TSqlTransaction transaction(mStudentDatabase);
        // Rename and delete first change only the syllabus in memory; nothing can be refused until
        // writeLevels() sends the change. The other writes call the service directly.
        if (write == QStringLiteral("rename") || write == QStringLiteral("delete")) {
            if (write == QStringLiteral("rename")) {
                level->name.setText(QStringLiteral("Student's name"));
                level->setModified();
            } else {
                topic->deleteLevel(1);
            }
            TSqlQuery query(mStudentDatabase);
            done = syllabus->writeLevels(result, query);
        } else if (write == QStringLiteral("move")) {
            done = TLevel::moveLevelUp(result, Own, IntervalTopic, level->levelSeqNum, mStudentDatabase);
        } else if (write == QStringLiteral("copy")) {
            // A copy reports a number, and anything not above zero counts as refused.
            done = TLevel::copyLevel(result, level->levelNum, 9, mStudentDatabase) > 0;
        } else {
            // Takes each value the branches above do not name, so a new data row needs a branch of
            // its own or it would run this copy.
            done = TLevel::copyLevelToSyllabus(result, level->levelNum, 9, Receiving, QStringLiteral("Taken over"),
                                               mStudentDatabase)
                > 0;
        }
        // A refusal may come as late as the commit, so its outcome decides whether the write
        // counts as done.
        if (done)
            done = transaction.commit(result);
    }
    QVERIFY(!done);
    // Doing nothing is not enough: the refusal must also reach the caller as an error.
    QVERIFY(!result.isOk());
    QCOMPARE(rows(levelsSql(Own)) + rows(levelsSql(Receiving)), before);
}

// Starts the program with a QApplication, which the page's widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstSyllabusEntriesPageCloud)
#include "tst_syllabus_entries_page_cloud.moc"
