/*
 * Checks that course timeslots survive a write and a read over a cloud connection, and that a
 * refused commit changes nothing. A peer process serves a prepared database from a temporary
 * folder and can be told, through a file, to refuse a commit. The test writes one list, fails to
 * replace it, then replaces it on a second try, reading the slots back after each step. The peer
 * has to be running before the connection is opened.
 */
#include "cloud_peer_fixture.h"
#include "content/course/course_timeslot_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

const QString Login = QStringLiteral("teacher");
const QString Password = QStringLiteral("secret password");

// As elsewhere in these tests, times are held as UTC so that the local zone cannot move them, and
// a null text leaves the time unset.
TCourseTimeslot slot(const char *start, const char *end, int zone = 0, bool daylight = false)
{
    const auto wall = [](const char *text) {
        return text ? QDateTime::fromString(QString::fromLatin1(text) + QLatin1Char('Z'), Qt::ISODate) : QDateTime();
    };
    TCourseTimeslot result;
    result.START_DATE_TIME = wall(start);
    result.END_DATE_TIME = wall(end);
    result.TIME_ZONE_NUM = zone;
    result.DAYLIGHT_SAVING = daylight;
    return result;
}

// Collects only the slots of course 1000001; the other course's are skipped by the null pointer.
// Success is reported through ok, because the list returned may be empty or incomplete after a
// failure.
TCourseTimeslotList read(TTaskResult &result, const QSqlDatabase &database, bool &ok)
{
    TCourseTimeslotList found;
    TSqlQuery query(database);
    ok = TCourseTimeslotList::readCourseSlots(result, query, [&found](int courseNum) {
        return courseNum == 1000001 ? &found : nullptr;
    });
    return found;
}

} // namespace

class TstCourseTimeslotListCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void writeReadAndRefusedCommit();

private:
    // Declared first and so destroyed last, after the peer that works on a database inside it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Path of the file that arms the refusal. It is only a name until the test creates the file.
    QString mSwitch;
};

void TstCourseTimeslotListCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // The database is filled before the peer starts to serve it. Course 1000002 gets a slot of its
    // own, which the rewrites of course 1000001 must leave alone.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 database,
                 {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)"),
                  QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000002)"),
                  QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME) "
                                 "VALUES (1000002, '2026-01-05 08:00:00', '2026-01-05 09:00:00')")},
                 &error),
             qPrintable(error));
    mSwitch = mFolder.filePath(QStringLiteral("refuse-commit"));
    // The peer learns the path of the switch at its start; as the file does not exist yet, commits
    // go through.
    mStandIn =
        TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--refuse-commit-switch"), mSwitch});
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstCourseTimeslotListCloud::cleanupTestCase()
{
    // Ends the peer here, while the folder with its database still exists.
    mStandIn.reset();
}

// The cloud driver runs the statements at the commit; a refused commit leaves the slots
// stored before it, and the next rewrite stores the new ones.
void TstCourseTimeslotListCloud::writeReadAndRefusedCommit()
{
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("timeslots-cloud"), QStringLiteral("DEMO"), Login,
                                                       Password, 2, true, mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));
    // Each call has its own transaction and query. As the statements run at the commit, success is
    // known only once commit() has returned true.
    const auto save = [&cloud](TTaskResult &result, const TCourseTimeslotList &list) {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        return list.writeDB(result, query, TCourseTimeslotList::Course, {1000001, {}, {}})
            && transaction.commit(result);
    };

    // Listed in the order the read returns, the slot without times first, so the lists can be
    // compared directly.
    const TCourseTimeslotList first{slot(nullptr, nullptr),
                                    slot("2026-03-29T01:30:00", "2026-03-29T03:30:00", 7, true)};
    TTaskResult result;
    QVERIFY2(save(result, first), qPrintable(result.fullMessage()));
    bool ok = false;
    QCOMPARE(read(result, cloud, ok), first);
    QVERIFY2(ok, qPrintable(result.fullMessage()));

    const TCourseTimeslotList second{slot("2026-04-01T09:00:00", "2026-04-01T10:00:00")};
    {
        // Creating the file is enough to arm the refusal. The inner block closes it before the
        // next save.
        QFile armed(mSwitch);
        QVERIFY(armed.open(QIODevice::WriteOnly));
    }
    QVERIFY(!save(result, second));
    // The file is gone after the refusal, so it works for one commit and the retry below is not
    // refused.
    QVERIFY(!QFile::exists(mSwitch));
    QCOMPARE(read(result, cloud, ok), first);

    // A fresh result, as the earlier one has been through the refused save.
    TTaskResult retry;
    QVERIFY2(save(retry, second), qPrintable(retry.fullMessage()));
    QCOMPARE(read(retry, cloud, ok), second);
    QVERIFY2(ok, qPrintable(retry.fullMessage()));
    // One row for each course: the retry replaced both slots of the first list, and the slot of
    // course 1000002 is still there.
    QCOMPARE(TPackagedTestDatabase::rows(cloud, QStringLiteral("select COURSE_NUM from G_COURSE_TIMESLOT order by 1")),
             (QStringList{"1000001", "1000002"}));
    cloud.close();
}

QTEST_MAIN(TstCourseTimeslotListCloud)
#include "tst_course_timeslot_list_cloud.moc"
