#include "cloud_peer_fixture.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// The course list read through the cloud driver, whose result sets carry the derived
// columns and the country and interest rows as the file database does, and a student's
// list, whose terms read the view of each user's courses.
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
    // The delete comes first so that the sizes checked later count only the courses inserted here.
    // For application 2 these are courses 100, 1000001 and 950000 plus test 1000003; 1000002
    // belongs to application 1 and must stay out of the lists.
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
                  QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_NAME) VALUES (950000, 2, 'Back')"),
                  // Student 5 takes course 100 by class and test 1000003 by enrolment.
                  QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME) VALUES "
                                 "(1000003, 2, 1, 'Test')"),
                  QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (10, 'Ten')"),
                  QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (5, 'five', 10)"),
                  QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (100, 10)"),
                  QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (950000, 10)"),
                  QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES "
                                 "(1, 5, 1000003)")},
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
    // User 0 and an empty country ask for the list without a student's limits. Of the five courses
    // inserted, the application drops 1000002 and the type drops test 1000003, which leaves three.
    QVERIFY2(list.readDBAll(result, cloud, 2, QString(), 0, TCourseTypeEnumNS::TCourseType::ctCourse),
             qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 3);
    const TCoursePtr supplied = list.first();
    QCOMPARE(supplied->COURSE_NUM, 100);
    QCOMPARE(supplied->COURSE_NAME.text(), QStringLiteral("Supplied"));
    // One entry row was inserted, with number 2, and the expected count is 2, so the value follows
    // the highest entry number and not the number of rows.
    QCOMPARE(supplied->initialEntryCount, 2);
    QCOMPARE(supplied->totalEntryTime, 45);
    // The rows 'GB' and 'gb' differ only in case and must merge into one country.
    QCOMPARE(supplied->countries, QStringList{"GB"});
    QCOMPARE(supplied->interests, QSet<int>{4});
    QVERIFY(!supplied->inCustomGroup);
    QCOMPARE(list.at(1)->COURSE_NUM, 1000001);
    QVERIFY(!list.at(1)->inCustomGroup);
    // The last one is 950000, inserted without a group name. It follows 1000001 although its
    // number is lower.
    QVERIFY(list.last()->inCustomGroup);

    // A student's courses and tests, through the view of what each user may take.
    TCourseList courses;
    QVERIFY2(courses.readDBAll(result, cloud, 2, QStringLiteral("GB"), 5, TCourseTypeEnumNS::TCourseType::ctCourse),
             qPrintable(result.fullMessage()));
    // Class 10 is linked to both 100 and 950000, but only 100 may reach the student. Test 1000003
    // is left to the second read, which asks for the other type.
    QCOMPARE(courses.size(), 1);
    QCOMPARE(courses.first()->COURSE_NUM, 100);
    QVERIFY(courses.first()->countries.isEmpty());
    TCourseList tests;
    QVERIFY2(tests.readDBAll(result, cloud, 2, QStringLiteral("GB"), 5, TCourseTypeEnumNS::TCourseType::ctTest),
             qPrintable(result.fullMessage()));
    QCOMPARE(tests.size(), 1);
    QCOMPARE(tests.first()->COURSE_NUM, 1000003);

    // A course that is not stored gives a null pointer and a message, so callers must test the
    // pointer before use.
    QVERIFY(!TCourseList::readOneCourse(result, cloud, 4242));
    QCOMPARE(result.message(), QStringLiteral("Course 4242 is not on file."));
    cloud.close();
}

QTEST_MAIN(TstCourseListCloud)
#include "tst_course_list_cloud.moc"
