/*
 * Checks which fields of the cloud login data a clear resets and which it keeps. A shared helper
 * states the cleared values; one test applies it to a new object, the other to an object filled
 * with different values and then cleared.
 */
#include "database/http_ibase_common/cloud_login_data.h"

#include <QtTest/QTest>

class TstCloudLoginData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsCleared();
    void clearKeepsWhatTheConnectionSignsInWith();
};

namespace {

void verifyCleared(const TCloudLoginData &data)
{
    // The cleared numbers are not uniform: -2 for the user, -1 for the two versions and 0 for the
    // limits.
    QCOMPARE(data.userNum, -2);
    QVERIFY(data.sessionId.isEmpty());
    QVERIFY(data.downloadUrls.isEmpty());
    QVERIFY(!data.isLtiSession);
    QVERIFY(data.ltiData.isEmpty());
    QCOMPARE(data.dbVersion, -1);
    QCOMPARE(data.contentVersion, -1);
    QCOMPARE(data.mediaItemSizeLimit, 0);
    QCOMPARE(data.mediaItemSizeWarningLimit, 0);
    QVERIFY(!data.browserEnabled);
    QVERIFY(!data.lmsLaunchChooser);
    QVERIFY(!data.libraryQuestionsAll);
    QVERIFY(!data.libraryContentEdit);
    QVERIFY(!data.libraryMediaEdit);
    QVERIFY(!data.deleteFrozenUsers);
    QVERIFY(!data.loadKoldarDataFromCloud);
    // 600 is the start response's default, not the cleared value.
    QCOMPARE(data.recordingTimeLimit, 0);
}

} // namespace

void TstCloudLoginData::startsCleared()
{
    const TCloudLoginData data;
    verifyCleared(data);
    // These four stand outside the helper because clear() keeps them; they are empty here only
    // because the object is new.
    QVERIFY(data.host.isEmpty());
    QVERIFY(data.loginName.isEmpty());
    QVERIFY(data.password.isEmpty());
    QVERIFY(data.schoolCode.isEmpty());
}

// A repeated sign-in must never carry the session of an earlier one.
void TstCloudLoginData::clearKeepsWhatTheConnectionSignsInWith()
{
    TCloudLoginData data;
    data.host = QStringLiteral("https://cloud.example/httpibase/");
    data.loginName = QStringLiteral("teacher");
    data.password = QStringLiteral("secret");
    data.schoolCode = QStringLiteral("SCH01");
    // From here on, each field that the helper checks gets a value other than its cleared one. A
    // field added to the helper needs a line here as well, or a clear() that forgets it would
    // still pass.
    data.userNum = 1000017;
    data.sessionId = QStringLiteral("abc");
    data.downloadUrls = {QStringLiteral("https://media.example/")};
    data.isLtiSession = true;
    data.ltiData = QStringLiteral("<lti/>");
    data.dbVersion = 760;
    data.contentVersion = 12;
    data.mediaItemSizeLimit = 1000;
    data.mediaItemSizeWarningLimit = 500;
    data.browserEnabled = true;
    data.lmsLaunchChooser = true;
    data.libraryQuestionsAll = true;
    data.libraryContentEdit = true;
    data.libraryMediaEdit = true;
    data.deleteFrozenUsers = true;
    data.loadKoldarDataFromCloud = true;
    data.recordingTimeLimit = 600;

    data.clear();

    verifyCleared(data);
    QCOMPARE(data.host, QStringLiteral("https://cloud.example/httpibase/"));
    QCOMPARE(data.loginName, QStringLiteral("teacher"));
    QCOMPARE(data.password, QStringLiteral("secret"));
    QCOMPARE(data.schoolCode, QStringLiteral("SCH01"));
}

QTEST_GUILESS_MAIN(TstCloudLoginData)
#include "tst_cloud_login_data.moc"
