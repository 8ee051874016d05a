// The user details form saving through the cloud stand-in: a teacher sets a student's
// password in the form, the write passes the rights checked again before it, and the hash
// the service keeps is the one the argon2 command-line tool makes of that password.

#include "widget/editors/edit_user.h"

#include "application/settings/program_settings.h"
#include "argon2_tool.h"
#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"
#include "widget/controls/line_edit.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QString School = QStringLiteral("DEMO");
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    // Login names are stored in upper case, as the program writes them.
    {QStringLiteral("PUPIL"), QStringLiteral("pupil pass 1"), 0},
};

} // namespace

class tst_EditUserCloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void passwordSavedThroughTheForm();

private:
    bool serve(QString *error);

    QTemporaryDir mFolder;
    QString mSchool;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    int mConnections = 0;
};

bool tst_EditUserCloud::serve(QString *error)
{
    mStandIn = TCloudPeerFixture::serve(mSchool, mAuthority, error);
    return mStandIn != nullptr;
}

void tst_EditUserCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mSchool = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(mSchool, Accounts, {}, &error), qPrintable(error));
    QVERIFY2(serve(&error), qPrintable(error));
    TProgramSettings::instance()->mDatabaseCloud = true;
    TProgramSettings::instance()->mSecurityLevel = 2;
}

void tst_EditUserCloud::cleanupTestCase()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

void tst_EditUserCloud::passwordSavedThroughTheForm()
{
    // A fresh salt each time: saved again while the tool cannot be given the salt.
    for (int attempt = 1;; ++attempt) {
        const QString password = QStringLiteral("NewPupilPass%1").arg(attempt);
        int userNum = 0;
        {
            const QSqlDatabase database = TDatabase::addCloudConnection(
                QStringLiteral("edit-user-%1").arg(++mConnections), School, QStringLiteral("teacher"),
                Accounts.at(0).password, 2, true, mStandIn->entryPoint().toString(), true);
            QVERIFY2(QSqlDatabase(database).open(), qPrintable(database.lastError().text()));
            TTaskResult result;
            TUserPtr pupil = TUserPtr::create();
            pupil->loginName = QStringLiteral("PUPIL");
            QVERIFY2(pupil->readUser(result, database, TUser::loUser), qPrintable(result.fullMessage()));
            const TUser stored(*pupil);
            userNum = pupil->userNum;

            TEditUser form;
            form.setFormType(TEditUser::eufAdminChangePassword);
            form.setDatabase(database);
            form.showUser(pupil, false);
            // Cloud passwords keep their case.
            QVERIFY(!form.findChild<TLineEdit *>(QStringLiteral("lePassword"))->forceUppercase());
            form.findChild<TLineEdit *>(QStringLiteral("lePassword"))->setText(password);
            form.findChild<TLineEdit *>(QStringLiteral("lePassword2"))->setText(password + QLatin1Char(' '));
            QCOMPARE(form.validateUser(TEditUser::SetFocusToProblem, int(pupil->access)), QString());
            form.scrapeUser(pupil);
            QCOMPARE(pupil->newPassword(), password);
            QCOMPARE(form.checkWriteRights(stored, *pupil, 3, 0, false), QString());
            {
                TSqlTransaction transaction(database);
                TSqlQuery query(database);
                QVERIFY2(pupil->writeDB(result, query) && transaction.commit(result), qPrintable(result.fullMessage()));
            }
            const QSqlDatabase signedIn = TDatabase::addCloudConnection(
                QStringLiteral("edit-user-%1").arg(++mConnections), School, QStringLiteral("PUPIL"), password, 2,
                true, mStandIn->entryPoint().toString(), true);
            QVERIFY2(QSqlDatabase(signedIn).open(), qPrintable(signedIn.lastError().text()));
        }
        for (const QString &name : QSqlDatabase::connectionNames()) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
        QVERIFY(mStandIn->stop());
        const QString hash = TCloudPeerFixture::storedPasswordHash(mSchool, userNum);
        QVERIFY2(hash.startsWith(QLatin1String("$argon2")), qPrintable(hash));
        const bool takesSalt = TArgon2Tool::takesSalt(TArgon2Tool::saltOf(hash));
        if (takesSalt || attempt == 8) {
            QVERIFY2(takesSalt, "eight salts in a row the tool cannot take");
            QCOMPARE(TArgon2Tool::hashLike(hash, password), hash);
            QVERIFY(TArgon2Tool::hashLike(hash, password + QLatin1Char('x')) != hash);
            return;
        }
        QString error;
        QVERIFY2(serve(&error), qPrintable(error));
    }
}

QTEST_MAIN(tst_EditUserCloud)
#include "tst_edit_user_cloud.moc"
