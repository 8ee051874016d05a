// The extended choice editor saving through the cloud stand-in as a teacher: the rows a
// built grid is stored as, an unchanged close that sends the service nothing to write, and
// a commit the service fails, after which the next close stores everything.

#include "choice_extended_scenarios.h"

#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace {

using F = TChoiceExtendedFixture;

// The service is set up with this account, the connections log in with it, and init copies its
// access level into the session's user, so both sides agree on the rights.
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

} // namespace

class TstAdminContentChoiceExtendedCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void storedLayout();
    void unchangedCloseWritesNothing();
    void failedCommitThenClose();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    std::unique_ptr<TAppSession> mSession;
    F f;
    int mConnections = 0;
};

void TstAdminContentChoiceExtendedCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Teacher},
                                                  F::statements(), mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    // Set for the whole process before the first session and dialog exist.
    TProgramSettings::instance()->mDatabaseCloud = true;
}

void TstAdminContentChoiceExtendedCloud::init()
{
    QString error;
    // The counter gives each connection a name of its own, starting with choice-extended-1.
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("choice-extended-%1").arg(++mConnections), *mStandIn, Teacher, &error);
    QVERIFY2(database.isOpen(), qPrintable(error));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = 1000001;
    user.access = TUserAccessLevel(Teacher.accessLevel);
    mSession->setCurrentUser(user, false, false);
    f.answerBoxes();
}

void TstAdminContentChoiceExtendedCloud::cleanup()
{
    TScriptedAnswers::clear();
    TContentQuestionData::instance()->clear();
    // The session holds a handle to the connection, and Qt warns when a connection is removed
    // while still in use.
    mSession.reset();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps a closed connection from being opened again just to be closed. The
        // temporary handle is gone before the removal in the next statement.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstAdminContentChoiceExtendedCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstAdminContentChoiceExtendedCloud::storedLayout()
{
    TChoiceExtendedScenarios::storedLayout(*mSession, f);
}

void TstAdminContentChoiceExtendedCloud::unchangedCloseWritesNothing()
{
    const QSqlDatabase database = mSession->database();
    // The reads before and after post their own requests; the close itself posts none.
    const TContentQuestionPtr question = F::load(database, F::StoredQuestion);
    QVERIFY(question);
    // Taken after the load, so that its requests are already in the count.
    const int before = TCloudPeerFixture::postedRequests(database);
    // A counter that never moved would make the later comparison pass without proving anything.
    QVERIFY(before > 0);
    {
        TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
        QVERIFY(F::close(dialog));
    }
    // Must come before the shared scenario, whose own reads post further requests. The equal count
    // also covers the opening of the dialog.
    QCOMPARE(TCloudPeerFixture::postedRequests(database), before);
    TChoiceExtendedScenarios::unchangedClose(*mSession, f);
}

void TstAdminContentChoiceExtendedCloud::failedCommitThenClose()
{
    TChoiceExtendedScenarios::failedCommitThenClose(*mSession, f);
}

QTEST_MAIN(TstAdminContentChoiceExtendedCloud)
#include "tst_admin_content_choice_extended_cloud.moc"
