// Entries copied to another task through the local cloud service, as the entries page
// copies them after the dialog: the service lets a teacher append entries to any course of
// the school's own that the dialog offers, an imported course that is locked and a course
// that may not be deleted among them, and refuses an assistant, whose copy leaves every row
// as it was.

#include "copy_entries_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "test_database.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

#include <memory>

using namespace CopyEntriesFixture;

namespace CopyEntriesCloudCases {

// Both accounts are handed to prepareAndServe in initTestCase, and a sign-in names one of them.
// The teacher's copies are stored; the assistant's one is refused.
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

class TstCopyEntriesToTaskFormCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void copiesThroughTheService_data();
    void copiesThroughTheService();

private:
    // Returns the connection even when opening failed, after logging the reason, so a caller has
    // to ask isOpen() itself.
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    // What a teacher's connection reads of the task.
    QStringList read(int courseNum);

    // Holds school.fdb, so it is declared before mStandIn: members go in reverse order, and the
    // folder outlives the service that works in it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Counts up over all rows and is not reset, so every connection of the run gets a name of its
    // own.
    int mConnections = 0;
};

QSqlDatabase TstCopyEntriesToTaskFormCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    // The counter rises before use, giving copy-entries-cloud-1, then -2 and so on. Qt drops an
    // existing connection when its name is used again, which would cut off one that is still being
    // read.
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("copy-entries-cloud-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QStringList TstCopyEntriesToTaskFormCloud::read(int courseNum)
{
    // The teacher reads in the assistant's row as well, so a difference between two reads comes
    // from the rows and not from the account. A new connection also sees only what was committed,
    // not what the page's own connection holds open.
    const QSqlDatabase reader = signIn(Teacher);
    QStringList rows;
    // The three results go into one flat list, each closed by "--", so a result without rows still
    // leaves its mark.
    for (const QString &sql : {entryRowsQuery(courseNum), drillRowsQuery(courseNum), questionRowsQuery(courseNum)}) {
        TTaskResult result;
        TSqlQuery query(reader);
        // A failed query returns its message alone, without any "--", which the count of three
        // marks in the test then catches.
        if (!query.exec(result, sql))
            return {result.fullMessage()};
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.record().count(); ++column)
                values << query.value(column).toString().trimmed();
            rows << values.join(QLatin1Char('|'));
        }
        rows << QStringLiteral("--");
    }
    return rows;
}

void TstCopyEntriesToTaskFormCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    // The authority comes first, because the service is started with it.
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Assistant, Teacher},
                                                  rows(), mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = true;
    settings->publishSharedSettings();
}

void TstCopyEntriesToTaskFormCloud::cleanup()
{
    TScriptedAnswers::clear();
    // connectionNames() returns a list of its own, so removing connections inside the loop does
    // not disturb it. The test's session, page and queries are locals and are gone by now.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps database() from opening a closed connection again just to close it.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstCopyEntriesToTaskFormCloud::cleanupTestCase()
{
    // The service goes while the folder with its database is still there.
    mStandIn.reset();
}

void TstCopyEntriesToTaskFormCloud::copiesThroughTheService_data()
{
    QTest::addColumn<bool>("teacher");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<int>("targetNum");
    QTest::addColumn<QStringList>("stored"); // empty: refused, the rows stay

    const QString end = QStringLiteral("--");
    // The library entry is clicked first, yet the level entry becomes number 2 and the library
    // entry number 3: the copies do not follow the order of the clicks. Entry 1 was in the course
    // before.
    QTest::newRow("teacher into an imported course that is locked")
        << true << QList<int>{LibraryEntry, LevelEntry} << int(LockedCourse)
        << QStringList{"1|3|Locked one", "2|0|Level five", "3|4|Library two", end, "2|5|0|0", "3|2|1|1", end,
                       "3|1|20", "3|2|40", end};
    // The display entry has no drill settings, so the drill part holds only the row of entry 3.
    QTest::newRow("teacher into a course that may not be deleted")
        << true << QList<int>{DisplayEntry, LibraryEntry} << int(KeptCourse)
        << QStringList{"1|3|Kept one", "2|3|Welcome page", "3|4|Library two", end, "3|2|1|1", end, "3|1|20",
                       "3|2|40", end};
    QTest::newRow("assistant") << false << QList<int>{DisplayEntry} << int(OpenCourse) << QStringList{};
}

void TstCopyEntriesToTaskFormCloud::copiesThroughTheService()
{
    QFETCH(bool, teacher);
    QFETCH(QList<int>, clicked);
    QFETCH(int, targetNum);
    QFETCH(QStringList, stored);

    const QStringList before = read(targetNum);
    const QStringList sourceBefore = read(SourceCourse);
    // Each of the three reads went through.
    QVERIFY2(before.count(QStringLiteral("--")) == 3, qPrintable(before.join(QLatin1Char('\n'))));
    // The session and the page work on this connection, so the copy runs with the rights of the
    // account under test.
    const QSqlDatabase database = signIn(teacher ? Teacher : Assistant);
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    QVERIFY2(session.reloadCourses(true), qPrintable(session.taskResult().fullMessage()));
    TScriptedAnswers::startQueue();
    TCourseEntriesPage page(23, &session, nullptr, SourceCourse);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QVERIFY(page.course());
    QSet<int> withResults;
    {
        TTaskResult result;
        TSqlQuery query(database);
        QVERIFY2(TCourseList::readHasResults(result, query, withResults), qPrintable(result.fullMessage()));
    }

    // The page is the dialog's parent and deletes it, so the test does not.
    auto *dialog = new TCopyEntriesToTaskForm(&session, page.course(), pageTree(page), &withResults, &page);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    for (int entryNum : clicked)
        QVERIFY(clickEntry(*dialog, entryNum));
    auto *box = child<TComboBox>(dialog, "course");
    box->setCurrentIndex(box->indexOfValue(targetNum));
    // A target that the box does not offer shows up here, before anything is copied.
    QCOMPARE(dialog->targetTaskNum(), targetNum);
    // The button only accepts the dialog; the rows are written by copyEntriesToTask below, from
    // what the dialog reports as chosen.
    QTest::mouseClick(child<QPushButton>(dialog, "btnCopy"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    TScriptedAnswers::startQueue();
    // The service judges the transaction's rows when it commits.
    if (!teacher)
        TScriptedAnswers::enqueue({QStringLiteral("error"), 0, std::nullopt, QStringLiteral("Unable to commit task entries.")});
    QCOMPARE(page.copyEntriesToTask(dialog->targetTaskNum(), dialog->selectedEntryNums()), teacher);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    if (teacher) {
        QCOMPARE(read(targetNum), stored);
    } else {
        QCOMPARE(TScriptedAnswers::asked().size(), 1);
        // The detail must name the refused table, which tells the service's refusal from any other
        // failed commit.
        QVERIFY2(TScriptedAnswers::asked().at(0).detail.contains(QLatin1String("You may not change G_COURSE_ENTRY")),
                 qPrintable(TScriptedAnswers::asked().at(0).detail));
        QCOMPARE(read(targetNum), before);
    }
    QCOMPARE(read(SourceCourse), sourceBefore);
}

} // namespace CopyEntriesCloudCases

QTEST_MAIN(CopyEntriesCloudCases::TstCopyEntriesToTaskFormCloud)
#include "tst_copy_entries_to_task_form_cloud.moc"
