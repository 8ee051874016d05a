// The class topics page over cloud sessions of the local service, whose school database is
// made from the packaged database: an assistant unticks a topic, sets a level and the retry
// switch and removes the level again, each read back through a teacher's connection; a
// grader's page is shown disabled and keeps nothing, and the rows the page writes, written
// from the grader's session, are refused by the service and change nothing.

#include "../class_topics_page/class_topics_fixture.h"

#include "cloud_peer_fixture.h"
#include "content/topics/class_list.h"
#include "database/sql/sql_query.h"
#include "forms/admin/pages/class_topics_page.h"
#include "test_database.h"
#include "widget/controls/check_box_table.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>

#include <memory>

namespace F = ClassTopicsFixture;

namespace {

// The accounts are set up in the school database by prepareAndServe(), and connect() signs in with
// one of them.
const TCloudPeerProcess::Account Grader{QStringLiteral("grader"), QStringLiteral("Grad3r pass"), 1};
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

TCheckBoxTable *table(const TClassTopicsPage &page)
{
    return page.findChild<TCheckBoxTable *>(QStringLiteral("topics"));
}

// The page reacts only to a change of index, so this has to name another syllabus than the one
// shown.
void chooseSyllabus(TClassTopicsPage &page, int syllabusNum)
{
    auto *combo = page.findChild<TComboBox *>(QStringLiteral("comboSyllabus"));
    combo->setCurrentIndex(combo->indexOfValue(syllabusNum));
}

// Chooses the level in the row's editor, which making the cell current opens (an edit
// opens it again), and commits it.
bool chooseLevel(TClassTopicsPage &page, int row, int levelNum)
{
    TCheckBoxTable *topics = table(page);
    const QModelIndex index = topics->model()->index(row, 2);
    topics->setCurrentCell(row, 2);
    // A level cell that is still current from an earlier edit opens no editor by being made
    // current again.
    if (!topics->indexWidget(index))
        topics->editItem(topics->item(row, 2));
    auto *editor = qobject_cast<TComboBox *>(topics->indexWidget(index));
    if (!editor)
        return false;
    editor->setCurrentIndex(editor->indexOfValue(levelNum));
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit after Enter is queued by Qt's item delegates, so the event loop has to run before
    // the level is in the cell and written.
    QCoreApplication::processEvents();
    return true;
}

} // namespace

// Both tests share one service and one school database, started in initTestCase(). They don't
// depend on their order, because the assistant changes only the plain class and the grader's test
// reads only the configured one. Each test opens its own connection for its session, while results
// are read back through the teacher's connection.
class TstClassTopicsPageCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void assistantStoresThroughTheService();
    void graderIsRefused();

private:
    QStringList rows(const QString &sql) const;
    QSqlDatabase connect(const TCloudPeerProcess::Account &account);

    // Declared before mService and so destroyed after it: the folder holds the database file that
    // the service works on.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mService;
    QSqlDatabase mTeacherDatabase;
    // Numbers the connection names. Qt replaces a connection when another is added under the same
    // name, so each needs its own.
    int mConnections = 0;
};

void TstClassTopicsPageCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    // Must come before any sign-in; true selects the cloud database.
    F::useSettings(true);
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    // Takes the data rows without the triggers that refuse writes, since here the service itself
    // has to do the refusing.
    mService = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  {Grader, Assistant, Teacher}, F::dataRows(), mAuthority, &error);
    QVERIFY2(mService, qPrintable(error));
    mTeacherDatabase = connect(Teacher);
    QVERIFY(mTeacherDatabase.isOpen());
}

void TstClassTopicsPageCloud::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
}

void TstClassTopicsPageCloud::cleanupTestCase()
{
    // Gives up the fixture's own handle first, as Qt warns when a connection is removed while a
    // handle to it exists.
    mTeacherDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening the connection again just to close it. The temporary
        // handle is gone by the end of the line, before the removal.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // Stopped last, when no connection to it is left.
    mService.reset();
}

// Returns a connection that isn't open, with the reason as a warning, when the service can't be
// reached or refuses the account; callers check isOpen().
QSqlDatabase TstClassTopicsPageCloud::connect(const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("class-topics-%1").arg(++mConnections), *mService, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

// Reads over the teacher's connection, apart from the session under test, and joins each record's
// columns with bars, as in "111|0|1".
QStringList TstClassTopicsPageCloud::rows(const QString &sql) const
{
    QStringList found;
    TSqlQuery query(mTeacherDatabase);
    TTaskResult result;
    // The message is returned as a row, so a failed query can't pass for an empty result where a
    // test expects no rows.
    if (!query.exec(result, sql))
        return {QStringLiteral("error: ") + result.fullMessage()};
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

void TstClassTopicsPageCloud::assistantStoresThroughTheService()
{
    const QSqlDatabase database = connect(Assistant);
    QVERIFY(database.isOpen());
    QString error;
    const auto session = F::signIn(database, TUserAccessLevel::Assistant, &error);
    QVERIFY2(session, qPrintable(error));
    TScriptedAnswers::startQueue();
    TClassTopicsPage page(13, session.get(), nullptr, F::PlainClass);
    page.show();
    QVERIFY(page.isEnabled());
    TCheckBoxTable *topics = table(page);
    const int interval = topics->rowOfValue(F::IntervalTopic);
    const int inactive = topics->rowOfValue(F::InactiveTopic);
    QVERIFY(interval >= 0 && inactive >= 0);

    // Stored at once as a topic row. The level below goes the same way, while the retry switch
    // waits for scrapePage().
    topics->item(inactive, 0)->setCheckState(Qt::Unchecked);
    chooseSyllabus(page, F::OwnSyllabus);
    QVERIFY(chooseLevel(page, interval, F::LastLevel));
    page.findChild<QCheckBox *>(QStringLiteral("retry_wrong"))->click();
    QVERIFY(page.scrapePage());
    const QString classSql = QStringLiteral("SELECT RETRYWRONG FROM G_CLASS WHERE CLASS_NUM = %1").arg(F::PlainClass);
    const QString topicSql =
        QStringLiteral("SELECT TOPIC_NUM, TOPIC_ACTIVE, NUMRETRIES FROM G_CLASSTOPIC WHERE CLASS_NUM = %1 ORDER BY 1")
            .arg(F::PlainClass);
    const QString levelSql =
        QStringLiteral("SELECT TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_CLASSLEVELS WHERE CLASS_NUM = %1 ORDER BY 1")
            .arg(F::PlainClass);
    QCOMPARE(rows(classSql), QStringList{QStringLiteral("0")});
    // Only the unticked topic has a row, 111|0|1; the interval topic got a level but keeps its
    // default active flag and retries.
    QCOMPARE(rows(topicSql), QStringList{QStringLiteral("%1|0|1").arg(F::InactiveTopic)});
    QCOMPARE(rows(levelSql), QStringList{QStringLiteral("%1|%2|%3").arg(F::IntervalTopic).arg(F::OwnSyllabus).arg(F::LastLevel)});

    // The not-selected entry removes the level's row.
    QVERIFY(chooseLevel(page, interval, 0));
    QCOMPARE(rows(levelSql), QStringList());
    QCOMPARE(rows(topicSql), QStringList{QStringLiteral("%1|0|1").arg(F::InactiveTopic)});
}

// Checks two barriers one after the other: the page keeps nothing of a grader's edits, and the
// service refuses the same kind of rows when the session writes them without the page.
void TstClassTopicsPageCloud::graderIsRefused()
{
    const QSqlDatabase database = connect(Grader);
    QVERIFY(database.isOpen());
    QString error;
    const auto session = F::signIn(database, TUserAccessLevel::Grader, &error);
    QVERIFY2(session, qPrintable(error));
    const QString topicSql =
        QStringLiteral("SELECT TOPIC_NUM, TOPIC_ACTIVE, NUMRETRIES FROM G_CLASSTOPIC WHERE CLASS_NUM = %1 ORDER BY 1")
            .arg(F::SetClass);
    const QString levelSql =
        QStringLiteral("SELECT TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_CLASSLEVELS WHERE CLASS_NUM = %1 ORDER BY 1")
            .arg(F::SetClass);
    const QStringList storedTopics = rows(topicSql);
    const QStringList storedLevels = rows(levelSql);
    // The fixture's two topic rows and one level row must be there, or the comparisons at the end
    // would hold between empty lists.
    QCOMPARE(storedTopics.size(), 2);
    QCOMPARE(storedLevels.size(), 1);

    TScriptedAnswers::startQueue();
    {
        TClassTopicsPage page(13, session.get(), nullptr, F::SetClass);
        QVERIFY(!page.isEnabled());
        // Called by name because the page is disabled. If it were kept, it would make the inactive
        // topic active and mark the classes as modified.
        QVERIFY(QMetaObject::invokeMethod(&page, "on_btnSelectAllTopics_clicked"));
        QVERIFY(page.scrapePage());
        QVERIFY(!session->classes()->isModified());
    }
    // The rows the page would write, from the grader's session: the service refuses them.
    const TClassPtr shown = session->classes()->findByNum(F::SetClass);
    QVERIFY(shown);
    // Changes the class record directly, past the page: topic 111 from inactive with one retry to
    // active with 4, and the interval level from 1000502 to 1000501. Both differ from the stored
    // rows, so there is something to write.
    shown->setRetriesTopic(F::InactiveTopic, true, 4);
    shown->setMinimumLevel(F::IntervalTopic, F::OwnSyllabus, F::FirstLevel);
    QVERIFY(!session->writeClasses());
    // The expected text stops at G_CLASS, so it also fits a refusal that names G_CLASSTOPIC or
    // G_CLASSLEVELS, whichever table is written first.
    QVERIFY2(session->taskResult().fullMessage().contains(QStringLiteral("You may not change G_CLASS")),
             qPrintable(session->taskResult().fullMessage()));
    // Read again over the teacher's connection, so the comparison is with what the service holds
    // and not with the grader's changed record.
    QCOMPARE(rows(topicSql), storedTopics);
    QCOMPARE(rows(levelSql), storedLevels);
}

QTEST_MAIN(TstClassTopicsPageCloud)
#include "tst_class_topics_page_cloud.moc"
