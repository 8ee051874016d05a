#include "cloud_peer_fixture.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// The course list read through the cloud driver, whose result sets carry the derived
// columns and the country and interest rows as the file database does.
class TstCourseListCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readsListThroughStandIn();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

void TstCourseListCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 database,
                 {QStringLiteral("DELETE FROM G_COURSE"),
                  QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_NAME, GROUP_NAME) VALUES "
                                 "(100, 2, 'Supplied', 'Basics')"),
                  QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, TIME_LIMIT_SECS) VALUES (100, 2, 45)"),
                  QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (100, 'GB')"),
                  QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (100, 'gb')"),
                  QStringLiteral("INSERT INTO L_INTEREST_COURSE (INTEREST_NUM, COURSE_NUM) VALUES (4, 100)"),
                  QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_NAME, GROUP_NAME) VALUES "
                                 "(1000001, 2, 'Own', 'Basics')"),
                  QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_NAME) VALUES (1000002, 1, 'Other')"),
                  QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_NAME) VALUES (950000, 2, 'Back')")},
                 &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstCourseListCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstCourseListCloud::readsListThroughStandIn()
{
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("course-list-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    TCourseList list;
    TTaskResult result;
    QVERIFY2(list.readDBAll(result, cloud, 2, QString(), 0, TCourseTypeEnumNS::TCourseType::ctCourse),
             qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 2);
    const TCoursePtr supplied = list.first();
    QCOMPARE(supplied->COURSE_NUM, 100);
    QCOMPARE(supplied->COURSE_NAME.text(), QStringLiteral("Supplied"));
    QCOMPARE(supplied->initialEntryCount, 2);
    QCOMPARE(supplied->totalEntryTime, 45);
    QCOMPARE(supplied->countries, QStringList{"GB"});
    QCOMPARE(supplied->interests, QSet<int>{4});
    QVERIFY(!supplied->inCustomGroup);
    QCOMPARE(list.last()->COURSE_NUM, 1000001);
    QVERIFY(!list.last()->inCustomGroup);

    QVERIFY(!TCourseList::readOneCourse(result, cloud, 4242));
    QCOMPARE(result.message(), QStringLiteral("Course 4242 is not on file."));
    cloud.close();
}

QTEST_MAIN(TstCourseListCloud)
#include "tst_course_list_cloud.moc"
