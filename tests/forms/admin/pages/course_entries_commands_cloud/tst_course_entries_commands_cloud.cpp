// The entries page's commands over a cloud session of the local service, whose school
// database is made from the packaged database: a teacher's insert, delete, moves and
// duplicate keep every course's entries numbered 1 to n, each drill with its own library
// questions, as read back through the service on a connection of its own.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/course/records/course.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/pages/course_entries_page.h"
#include "test_database.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

#include <memory>

namespace CourseEntriesCommandsCloudCases {

// The same account object is handed to prepareAndServe and used by signIn, so name and password
// cannot drift apart between the service and its client.
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

constexpr int AppNum = 2;
// Case i owns course FirstCourseNum + i, so the five cases use 1900901 to 1900905.
constexpr int FirstCourseNum = 1900901;
constexpr int QuestionNum = 1900950;

// One course for each case, so that no case sees what another changed: a display text, a
// library drill with the question and a second display text.
QStringList courseRows(int num)
{
    // Rows go parents first: course, entry, drill, question. QString::arg fills every occurrence
    // of its marker, so one arg(num) sets the course number in both the key and the names. Entry 2
    // alone has a question, so the questions first read "2|1900950".
    return {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, SORT_KEY, COURSE_DESC) "
                           "VALUES (%1, 0, %2, 'Course %1', 'Course %1', 'About it')")
                .arg(num)
                .arg(AppNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO) "
                           "VALUES (%1, 1, 3, 'Opening', 0)")
                .arg(num),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO) "
                           "VALUES (%1, 2, 4, 'Picked', 0)")
                .arg(num),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 2, 1)").arg(num),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                           "VALUES (%1, 2, 1, %2)")
                .arg(num)
                .arg(QuestionNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO) "
                           "VALUES (%1, 3, 3, 'Closing', 0)")
                .arg(num)};
}

// Must match the number of rows in commandsKeepNumbersDense_data. A further row without a higher
// count would name a course that was never inserted and fail at the check of the starting entries.
constexpr int CaseCount = 5;

QStringList fixture()
{
    QStringList sql{
        QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_TYPE) VALUES (%1, 0)").arg(QuestionNum)};
    // Each course adds six statements, so the list holds 1 + 5 * 6 = 31, with the shared question
    // first because the courses refer to it.
    for (int i = 0; i < CaseCount; ++i)
        sql << courseRows(FirstCourseNum + i);
    return sql;
}

// The entries as "number|title", and the library questions as "entry number|question".
QString entriesSql(int num)
{
    // The inner select sorts because LIST joins values in the order they reach it.
    return QStringLiteral("SELECT LIST(ENTRY_NUM || '|' || ENTRY_TITLE, ',') FROM (SELECT ENTRY_NUM, ENTRY_TITLE FROM "
                          "G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY ENTRY_NUM)")
        .arg(num);
}

QString questionsSql(int num)
{
    // Without matching rows LIST still gives one row, holding NULL, which read() turns into an
    // empty string. That is what the delete case expects.
    return QStringLiteral("SELECT LIST(ENTRY_NUM || '|' || QUESTION_NUM, ',') FROM (SELECT ENTRY_NUM, QUESTION_NUM FROM "
                          "G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = %1 ORDER BY ENTRY_NUM)")
        .arg(num);
}

class TstCourseEntriesCommandsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void commandsKeepNumbersDense_data();
    void commandsKeepNumbersDense();

private:
    QSqlDatabase signIn();
    QString read(const QString &sql);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    std::unique_ptr<TAppSession> mSession;
    // Counts up across all cases and is not reset, so no connection name is used twice.
    int mConnections = 0;
};

QSqlDatabase TstCourseEntriesCommandsCloud::signIn()
{
    QString error;
    // A failed sign-in only logs a warning and returns a closed connection; the caller has to look
    // at isOpen.
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("entries-commands-cloud-%1").arg(++mConnections), *mStandIn, Teacher, &error);
    if (!database.isOpen())
        qWarning().noquote() << error;
    return database;
}

QString TstCourseEntriesCommandsCloud::read(const QString &sql)
{
    // A second connection sees only what the page has committed, so a write left in an open
    // transaction would show here as a difference.
    const QSqlDatabase reader = signIn();
    TTaskResult result;
    TSqlQuery query(reader);
    // The error text is returned in place of the value, so the caller's comparison fails and
    // prints the cause.
    if (!query.exec(result, sql))
        return result.fullMessage();
    return query.next() ? query.value(0).toString() : QStringLiteral("no row");
}

void TstCourseEntriesCommandsCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    // The database is prepared once for all cases, which is why each case needs a course of its
    // own.
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Teacher}, fixture(),
                                                  mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstCourseEntriesCommandsCloud::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = true;
    // Published after the fields are set, so that the shared copy carries the cloud flag and the
    // security level.
    settings->publishSharedSettings();
    TScriptedAnswers::startQueue();
}

void TstCourseEntriesCommandsCloud::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // The session holds a connection, so it goes before the connections are removed; Qt warns when
    // a removed connection is still in use.
    mSession.reset();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // Passing false fetches the connection without opening it, and the temporary handle is
        // gone before removeDatabase runs.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstCourseEntriesCommandsCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstCourseEntriesCommandsCloud::commandsKeepNumbersDense_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("questions");

    // Entry 3 closes the gap and becomes 2, and the drill's question row goes with the drill.
    QTest::newRow("delete the library drill") << FirstCourseNum << 2 << "btnDeleteEntry" << "1|Opening,2|Closing"
                                              << QString();
    // The question must follow its drill from entry 2 to 1; a row left at 2 would belong to
    // "Opening".
    QTest::newRow("move the library drill up") << FirstCourseNum + 1 << 2 << "btnUpEntry"
                                               << "1|Picked,2|Opening,3|Closing" << QStringLiteral("1|%1").arg(QuestionNum);
    QTest::newRow("move the library drill down") << FirstCourseNum + 2 << 2 << "btnDownEntry"
                                                 << "1|Opening,2|Closing,3|Picked" << QStringLiteral("3|%1").arg(QuestionNum);
    // The copy goes to the end as entry 4, not next to its original, and gets a question row of
    // its own.
    QTest::newRow("duplicate the library drill")
        << FirstCourseNum + 3 << 2 << "btnCopyEntry" << "1|Opening,2|Picked,3|Closing,4|Picked"
        << QStringLiteral("2|%1,4|%1").arg(QuestionNum);
    QTest::newRow("insert after the last entry")
        << FirstCourseNum + 4 << 3 << "btnInsertEntry"
        << QStringLiteral("1|Opening,2|Picked,3|Closing,4|Text")
        << QStringLiteral("2|%1").arg(QuestionNum);
}

void TstCourseEntriesCommandsCloud::commandsKeepNumbersDense()
{
    QFETCH(int, courseNum);
    QFETCH(int, entryNum);
    QFETCH(QString, command);
    QFETCH(QString, entries);
    QFETCH(QString, questions);

    const QSqlDatabase database = signIn();
    QVERIFY(database.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = 1000100;
    user.access = TUserAccessLevel::Teacher;
    mSession->setCurrentUser(user, false, false);
    QVERIFY2(mSession->reloadCourses(true), qPrintable(mSession->taskResult().fullMessage()));
    // Confirms the untouched starting state, so a later difference comes from the command.
    QCOMPARE(read(entriesSql(courseNum)), QStringLiteral("1|Opening,2|Picked,3|Closing"));
    TCourseEntriesPage page(23, mSession.get(), nullptr, courseNum);
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    auto *tree = page.findChild<TTreeWidget *>(QStringLiteral("entryTree"));
    // Entry numbers start at 1, tree rows at 0.
    tree->setCurrentItem(tree->topLevelItem(entryNum - 1));
    QCOMPARE(page.entryNum(), entryNum);
    // Deleting asks for confirmation inside click(), so the answer has to be queued beforehand.
    // The other commands must ask nothing.
    if (command == QLatin1String("btnDeleteEntry"))
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, std::nullopt});
    auto *button = page.findChild<QToolButton *>(command);
    // click() does nothing on a disabled button, so that is ruled out first.
    QVERIFY(button && button->isEnabled());

    button->click();
    // What a new entry holds is written by the next save, as when the teacher leaves it; a
    // new display text is then titled "Text".
    QVERIFY(page.scrapePage());

    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    QCOMPARE(read(entriesSql(courseNum)), entries);
    QCOMPARE(read(questionsSql(courseNum)), questions);
    // The page's own list must agree with the database, or the next command would work from stale
    // numbers.
    QStringList shown;
    for (const TCourseEntryPtr &entry : page.entries())
        shown << QStringLiteral("%1|%2").arg(entry->ENTRY_NUM).arg(entry->ENTRY_TITLE.text());
    QCOMPARE(shown.join(QLatin1Char(',')), entries);
}

} // namespace CourseEntriesCommandsCloudCases

using CourseEntriesCommandsCloudCases::TstCourseEntriesCommandsCloud;
QTEST_MAIN(TstCourseEntriesCommandsCloud)
#include "tst_course_entries_commands_cloud.moc"
