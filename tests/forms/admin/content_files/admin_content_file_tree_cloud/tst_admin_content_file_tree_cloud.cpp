// The Library page over the fixture library read through the local cloud service, as the
// school's teacher and administrator: the tree, favourites, filters, the search, the
// reselection after a reload of rows changed in the school database, a save the service
// refuses, and the actions each access level is offered.

#include "../support/library_page_scenarios.h"

#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "test_database.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace S = LibraryPageScenarios;
namespace F = LibraryPageFixture;
using Page = TAdminContentFilePage;

namespace {

// The last number is cast to TUserAccessLevel in signIn(), so it must be a value of that
// enumeration.
const TCloudPeerProcess::Account Teacher{F::TeacherLogin, QStringLiteral("Teach3r pass"), 3};
const TCloudPeerProcess::Account Admin{QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4};

} // namespace

class TstAdminContentFileTreeCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void wholeTree();
    void favouritesMode();
    void filters_data();
    void filters();
    void searchText();
    void reselectAfterReload();
    void failedSaveKeepsRow();
    void actionsByAccess_data();
    void actionsByAccess();
    void usedMediaEditableWhenTheServiceSaysSo();

private:
    void signIn(const TCloudPeerProcess::Account &account);
    // A statement run on the school database through the administrator's connection.
    bool runOnSchool(const QString &sql);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    std::unique_ptr<TAppSession> mSession;
    // Numbers the connections that signIn() and runOnSchool() open. It is not reset between tests,
    // so names such as content-file-page-1 and content-file-page-2 do not clash when one test
    // opens several.
    int mConnections = 0;
};

void TstAdminContentFileTreeCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    // One service and one school.fdb serve the whole class. init() does not rebuild them, so a row
    // that a test stores is still there for the next one unless it is put back.
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Teacher, Admin},
                                                  F::rows() + F::favouriteRows(), mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstAdminContentFileTreeCloud::init()
{
    S::useApplication(1, true);
    S::forgetLibrary();
    signIn(Teacher);
    TScriptedAnswers::startQueue();
}

// Replaces the session by one for the account over a new connection. init() calls it for the
// teacher, and a failed check here then keeps the test function from running; actionsByAccess()
// calls it a second time to change the user.
void TstAdminContentFileTreeCloud::signIn(const TCloudPeerProcess::Account &account)
{
    mSession.reset();
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("content-file-page-%1").arg(++mConnections), *mStandIn, account, &error);
    QVERIFY2(database.isOpen(), qPrintable(error));
    QSqlQuery query(database);
    // The account carries no user number, which the session needs, so it is read from the school
    // by the login name.
    QVERIFY(query.exec(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1'").arg(account.loginName)));
    QVERIFY(query.next());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = query.value(0).toInt();
    user.access = TUserAccessLevel(account.accessLevel);
    mSession->setCurrentUser(user, false, false);
    QVERIFY(mSession->reloadFavouriteQuestions());
}

// Returns false instead of using QVERIFY, which expands to a plain return and so needs a void
// function. The change goes over a connection of its own, past the session under test, and
// cleanup() closes that connection.
bool TstAdminContentFileTreeCloud::runOnSchool(const QString &sql)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("content-file-page-%1").arg(++mConnections), *mStandIn, Admin, &error);
    if (!database.isOpen()) {
        qWarning().noquote() << error;
        return false;
    }
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    return true;
}

void TstAdminContentFileTreeCloud::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // The session goes before the connections it works on: removeDatabase() must not meet a
    // connection still in use, or Qt warns and its queries stop working.
    mSession.reset();
    S::forgetLibrary();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstAdminContentFileTreeCloud::cleanupTestCase()
{
    mStandIn.reset();
    TProgramSettings::instance()->mDatabaseCloud = false;
}

void TstAdminContentFileTreeCloud::wholeTree()
{
    S::wholeTree(*mSession);
}

void TstAdminContentFileTreeCloud::favouritesMode()
{
    S::favouritesMode(*mSession);
}

void TstAdminContentFileTreeCloud::filters_data()
{
    QTest::addColumn<QStringList>("unchecked");
    QTest::addColumn<QStringList>("expected");
    using S::row;
    QTest::newRow("no custom media") << QStringList{"actionShowCustom"}
                                     << QStringList{row(3, F::SuppliedMinuet), row(4, F::SuppliedTrio)};
    // With the included media and four media kinds unchecked, only the school's audio file and two
    // of its extracts are left; the supplied minuet and trio of the row above go with the first
    // action in the list.
    QTest::newRow("no included media, audio only")
        << QStringList{"actionShowKoldar", "actionShowImage", "actionShowNotation", "actionShowMidi",
                       "actionShowWebVideo"}
        << QStringList{row(3, F::Prelude), row(4, F::PreludeOpening), row(4, F::PreludeSameName)};
}

void TstAdminContentFileTreeCloud::filters()
{
    QFETCH(QStringList, unchecked);
    QFETCH(QStringList, expected);
    S::filters(*mSession, unchecked, expected);
}

void TstAdminContentFileTreeCloud::searchText()
{
    // Each row reads type, number and name, indented by depth. The text matches the group's name,
    // so both of its files stay, and so does the extract Start, whose own name lacks the text. The
    // group carries 1000130, the number of its first file.
    S::searchText(*mSession, QStringLiteral("Schumann"),
                  {"2 1000130 Schumann, Clara", "  3 1000130 Nocturne", "    4 1000131 Start",
                   "  3 1000160 Old recording"});
}

void TstAdminContentFileTreeCloud::reselectAfterReload()
{
    S::reselectAfterReload(*mSession, [this](const QString &sql) { return runOnSchool(sql); });
}

void TstAdminContentFileTreeCloud::failedSaveKeepsRow()
{
    S::failedSaveKeepsRow(*mSession);
}

void TstAdminContentFileTreeCloud::actionsByAccess_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("deleteEnabled");
    // Delete needs both the access level and a free, editable item: Sketch is refused to the
    // teacher and offered to the administrator, who still may not delete the used Prelude or the
    // extract that is not editable.
    QTest::newRow("teacher, free file") << false << 3 << F::Sketch << false;
    QTest::newRow("admin, free file") << true << 3 << F::Sketch << true;
    QTest::newRow("admin, used file") << true << 3 << F::Prelude << false;
    QTest::newRow("admin, not editable extract") << true << 4 << F::SuppliedTrio << false;
}

void TstAdminContentFileTreeCloud::actionsByAccess()
{
    QFETCH(bool, admin);
    QFETCH(int, itemType);
    QFETCH(int, value);
    QFETCH(bool, deleteEnabled);
    signIn(admin ? Admin : Teacher);
    const S::Offered offered = S::offered(*mSession, itemType, value);
    QCOMPARE(offered.deleteEnabled, deleteEnabled);
    QVERIFY(offered.editEnabled);
}

// A school whose service lets used media be edited: items that questions use carry no lock,
// an item that is not editable keeps it, and the admin may delete a used file.
void TstAdminContentFileTreeCloud::usedMediaEditableWhenTheServiceSaysSo()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString values = folder.filePath(QStringLiteral("start.json"));
    {
        QFile file(values);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"library_media_edit": true, "load_koldar_data_from_cloud": true})");
    }
    QString error;
    // A service of its own, because the start values are handed over when it starts. The locals
    // are destroyed in reverse order, so it goes before the folder that holds its database.
    const std::unique_ptr<TCloudPeerProcess> peer = TCloudPeerFixture::prepareAndServe(
        folder.filePath(QStringLiteral("school.fdb")), {Teacher, Admin}, F::rows(), mAuthority, &error,
        {QStringLiteral("--start-values"), values});
    QVERIFY2(peer, qPrintable(error));
    mSession.reset();
    const QSqlDatabase database =
        TCloudPeerFixture::openConnection(QStringLiteral("content-file-page-media-edit"), *peer, Admin, &error);
    QVERIFY2(database.isOpen(), qPrintable(error));
    const TCloudLoginData login = qobject_cast<THttpIBase::Driver *>(database.driver())->loginData();
    TProgramSettings *settings = TProgramSettings::instance();
    settings->applyCloudStartResponse(login);
    settings->publishSharedSettings();
    // The settings object is shared by the whole process and a failed QVERIFY returns early, so a
    // scope guard puts the flag back on every way out and publishes it again, as was done for the
    // changed value.
    const auto restore = qScopeGuard([settings] {
        settings->mLibraryMediaEdit = false;
        settings->publishSharedSettings();
    });
    QVERIFY(settings->editUsedMedia());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = login.userNum;
    user.access = TUserAccessLevel::Admin;
    mSession->setCurrentUser(user, false, false);

    const auto page = S::openPage(*mSession);
    QVERIFY(page);
    S::useSearch(*page);
    TTreeWidget *fileTree = S::tree(*page);
    // An empty tooltip means no lock. Prelude is used by questions, yet has none under this
    // service, while the supplied minuet stays locked since the setting does not reach items that
    // are not editable.
    QCOMPARE(fileTree->findItem(F::Prelude, Page::FileItem)->toolTip(Page::LockColumn), QString());
    QCOMPARE(fileTree->findItem(F::PreludeOpening, Page::ExtractItem)->toolTip(Page::LockColumn), QString());
    QCOMPARE(fileTree->findItem(F::SuppliedMinuet, Page::FileItem)->toolTip(Page::LockColumn),
             QStringLiteral("This item cannot be edited or deleted."));
    QVERIFY(S::select(*page, Page::FileItem, F::Prelude));
    // The button follows the selected row, so each row is selected before it is checked. In
    // actionsByAccess() the same used file leaves the administrator's button disabled.
    QVERIFY(page->findChild<QToolButton *>(QStringLiteral("btnDelete"))->isEnabled());
    QVERIFY(S::select(*page, Page::FileItem, F::SuppliedMinuet));
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("btnDelete"))->isEnabled());
}

QTEST_MAIN(TstAdminContentFileTreeCloud)
#include "tst_admin_content_file_tree_cloud.moc"
