/*
 * Checks the XML that an LTI result turns into, first as exact text, then read back by a parser,
 * and last as sent to a running peer service. The peer is started once for the class and its
 * connection settings are shared through the members, though only the last test signs in to it.
 * The courses are built in memory with just a type and a number, since the expected documents take
 * nothing else from them.
 */
#include "cloud_peer_fixture.h"

#include "application/lti_tasks/lti_result.h"
#include "content/course/records/course.h"
#include "database/http_ibase/http_ibase_driver.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QTest>

#include <memory>

using TCourseTypeEnumNS::TCourseType;

namespace {

TCourse courseOf(TCourseType type, int courseNum)
{
    TCourse course;
    course.COURSE_TYPE = type;
    course.COURSE_NUM = courseNum;
    return course;
}

} // namespace

class TstLtiResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void documents_data();
    void documents();
    void linkIdReadsBackAsGiven();
    void returnedThroughTheService();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Declared last, so it is destroyed before the folder, the authority and the settings it was
    // started with, even if cleanupTestCase() did not get to reset it.
    std::unique_ptr<TCloudPeerProcess> mPeer;
};

// A failure here makes Qt Test skip the test functions, so the service test can dereference mPeer
// without checking it.
void TstLtiResult::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    mPeer = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                             mFolder.filePath(QStringLiteral("service.fdb")), {}, &error);
    QVERIFY2(mPeer, qPrintable(error));
}

void TstLtiResult::cleanupTestCase()
{
    mPeer.reset();
}

void TstLtiResult::documents_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("courseType");
    QTest::addColumn<QString>("xml");
    // The start tag is left open: a row ends it with "/>" when no child is expected, or with ">"
    // and a child element.
    const QString head = QStringLiteral("<?xml version=\"1.0\"?><lti_result resource_link_id=\"rl-9\" user_num=\"42\"");
    QTest::newRow("test") << true << int(TCourseType::ctTest)
                          << head + QStringLiteral("><test_result attempt_num=\"3\" test_num=\"17\"/></lti_result>");
    QTest::newRow("course") << true << int(TCourseType::ctCourse)
                            << head + QStringLiteral("><course_result attempt_num=\"3\" course_num=\"17\"/></lti_result>");
    QTest::newRow("lessons") << true << int(TCourseType::ctLessons) << head + QStringLiteral("/>");
    // The type is ctTest as in the first row, but no course is passed, so the child element must
    // be missing.
    QTest::newRow("nothing running") << false << int(TCourseType::ctTest) << head + QStringLiteral("/>");
}

void TstLtiResult::documents()
{
    QFETCH(bool, running);
    QFETCH(int, courseType);
    QFETCH(QString, xml);
    const TCourse course = courseOf(TCourseType(courseType), 17);
    // Course number 17 comes back as test_num or course_num depending on the type, and the last
    // argument, 3, as attempt_num. For a lessons course neither number appears in the document.
    const TLtiResult result(42, QStringLiteral("rl-9"), running ? &course : nullptr, 3);
    QCOMPARE(result.toXml(), xml);
}

void TstLtiResult::linkIdReadsBackAsGiven()
{
    // Holds the characters that XML gives a meaning to. The test compares what a parser reads
    // back, so it does not matter which form of escaping is used.
    const QString linkId = QStringLiteral("a\"b<c>&d'e ]]> f");
    const TCourse course = courseOf(TCourseType::ctTest, 5);
    QXmlStreamReader reader(TLtiResult(-1, linkId, &course, 1).toXml());
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QLatin1String("lti_result"));
    QCOMPARE(reader.attributes().value(QLatin1String("resource_link_id")), linkId);
    QCOMPARE(reader.attributes().value(QLatin1String("user_num")), QLatin1String("-1"));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QLatin1String("test_result"));
    reader.skipCurrentElement();
    // The next token after the child must be the end of lti_result, which rules out a second child
    // or stray text.
    reader.readNext();
    QCOMPARE(reader.tokenType(), QXmlStreamReader::EndElement);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

void TstLtiResult::returnedThroughTheService()
{
    const QString name = QStringLiteral("lti-result");
    {
        QString error;
        QSqlDatabase database = TCloudPeerFixture::openConnection(name, *mPeer, &error);
        QVERIFY2(database.isOpen(), qPrintable(error));
        const auto *driver = qobject_cast<THttpIBase::Driver *>(database.driver());
        QVERIFY(driver);
        // The number the service gave at sign-in, so the first result below belongs to the
        // session's own user.
        const int userNum = driver->loginData().userNum;
        QVERIFY(userNum > 0);
        const TCourse course = courseOf(TCourseType::ctCourse, 8);

        TTaskResult result;
        QVERIFY2(TDatabase::sendLtiResult(result, database,
                                          TLtiResult(userNum, QStringLiteral("link ]]> 1"), &course, 2).toXml()),
                 qPrintable(result.fullMessage()));
        QVERIFY(result.isOk());

        // The service takes a session's results for its own user only.
        QTest::ignoreMessage(QtWarningMsg, "An LTI result can only be returned for the signed-in user.");
        // The same call with the next user number must fail, and the result object, which was ok a
        // moment ago, must now carry the error.
        QVERIFY(!TDatabase::sendLtiResult(result, database,
                                          TLtiResult(userNum + 1, QStringLiteral("link 1"), &course, 2).toXml()));
        QCOMPARE(result.errorType(), TErrorTypeNS::etUnauthorized);
    }
    // The block above has ended the life of the QSqlDatabase handle; Qt warns that the connection
    // is still in use if a handle exists at this point.
    QSqlDatabase::removeDatabase(name);
}

QTEST_GUILESS_MAIN(TstLtiResult)
#include "tst_lti_result.moc"
