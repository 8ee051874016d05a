#include "app_session_school.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "core/task_result.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

const TCloudPeerProcess::Account Admin{QStringLiteral("admin"), QStringLiteral("secret password"), 5};

// QSet iterates in no defined order, so its contents are put in ascending order before being
// compared with a literal list.
QList<int> sorted(const QSet<int> &set)
{
    QList<int> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// The session's reloads and writes through the cloud stand-in, as a cloud session runs them.
class TstAppSessionCachesCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void reloadsAndWritesThroughTheStandIn();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

void TstAppSessionCachesCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    // Carl's first name "Refused" is refused by the school's database.
    const QString database = mFolder.filePath(QStringLiteral("school.fdb"));
    // The exception is created before the trigger that names it. The trigger fires on updates
    // only, so inserting users is unaffected, and it raises for no first name but "Refused".
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 database, {Admin},
                 TAppSessionSchool::School
                     + QStringList{QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
                                   QStringLiteral("CREATE TRIGGER T_TEST_REFUSE FOR G_USER BEFORE UPDATE AS BEGIN "
                                                  "IF (NEW.FIRST_NAME = 'Refused') THEN EXCEPTION E_TEST_REFUSED; END")},
                 &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstAppSessionCachesCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstAppSessionCachesCloud::reloadsAndWritesThroughTheStandIn()
{
    TProgramSettings settings;
    settings.mAppNum = 2;
    settings.mDatabaseCloud = true;
    settings.mLoadSuppliedDataFromCloud = true;
    TProgramSettings::setInstance(settings);
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("session-cloud"), QStringLiteral("DEMO"),
                                                       Admin.loginName, Admin.password, 2, true,
                                                       mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));
    TAppSession session;
    session.setDatabase(cloud);
    // QVERIFY alone would print just the failed expression, so this logs the session's own message
    // first and passes the result through unchanged.
    const auto check = [&session](bool ok) {
        if (!ok)
            qWarning().noquote() << session.taskResult().fullMessage();
        return ok;
    };

    QVERIFY(check(session.reloadSyllabi(true, true)));
    QVERIFY(session.syllabusOrDefault(0, 0));
    QVERIFY(check(session.reloadCourses(true)));
    QVERIFY(check(session.reloadClasses(true)));
    QVERIFY(check(session.reloadUsers(true, 0)));
    QCOMPARE(sorted(session.courses()->findCourse(1000010)->classNums), (QList<int>{5, 6}));
    QVERIFY(session.classes()->findByNum(5) && session.classes()->findByNum(6));
    QCOMPARE(session.users().size(), 4); // the school's three and the administrator

    // A class write through the service reads back.
    session.classes()->findByNum(5)->name.setText(QStringLiteral("Choir, Senior"));
    session.classes()->findByNum(5)->setModified();
    QVERIFY(check(session.writeClasses()));
    QVERIFY(check(session.reloadClasses(true)));
    QCOMPARE(session.classes()->findByNum(5)->name.text(), QStringLiteral("Choir, Senior"));

    // A refused user write leaves the list to be written again: amy back and still to be
    // deleted, Bob still carrying his new password.
    TUserList &users = session.users();
    *session.currentUser() = *users.findUser(1000002);
    // The assignment above copied Bob's values into the current user while his last name was still
    // the old one. Bob's edit below therefore reaches the current user only if the session carries
    // it over.
    bool currentUserChanged = false;
    connect(&session, &TAppSession::currentUserChanged, this, [&currentUserChanged] { currentUserChanged = true; });
    // One write now holds a deletion, two updates and a new password, and only Carl's update is
    // refused.
    users.findUser(1000001)->setDeleted();
    const TUserPtr bob = users.findUser(1000002);
    bob->lastName = QStringLiteral("Baker");
    bob->setModified();
    bob->setNewPassword(QStringLiteral("Sunflower-73!"));
    const TUserPtr carl = users.findUser(1000003);
    carl->firstName = QStringLiteral("Refused");
    carl->setModified();
    // QTest also fails the test if this warning never arrives, which ties the failure to the
    // trigger's own text. The write below is not wrapped in check, so the warning has to come from
    // the write itself.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused by the test")));
    QVERIFY(!session.writeUsers());
    QVERIFY(users.findUser(1000001) && users.findUser(1000001)->deletedFlag());
    QCOMPARE(bob->newPassword(), QStringLiteral("Sunflower-73!"));
    QVERIFY(bob->modified());
    // Bob is the current user, yet a failed write must not announce his change.
    QVERIFY(!currentUserChanged);

    // Only the name is corrected. Neither setDeleted, setModified nor setNewPassword is called
    // again, so this write succeeds in full only if the failed one kept those marks.
    carl->firstName = QStringLiteral("Carlos");
    QVERIFY(check(session.writeUsers()));
    QVERIFY(currentUserChanged);
    // The pending password is dropped once it has been written.
    QVERIFY(bob->newPassword().isEmpty());
    QCOMPARE(session.currentUser()->lastName, QStringLiteral("Baker"));
    // Reloading shows what the database holds rather than what the edited objects still carry, so
    // each user is looked up again by number.
    QVERIFY(check(session.reloadUsers(true, 0)));
    QVERIFY(!users.findUser(1000001));
    QCOMPARE(users.findUser(1000002)->lastName, QStringLiteral("Baker"));
    QVERIFY(users.findUser(1000002)->havePassword);
    QCOMPARE(users.findUser(1000003)->firstName, QStringLiteral("Carlos"));
    cloud.close();
}

// No window system is needed. The moc include below is required because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TstAppSessionCachesCloud)
#include "tst_app_session_caches_cloud.moc"
