/*
 * Saves one course three times through a cloud connection and checks that a save refused at commit
 * loses nothing. The fixture starts a separate service process on a temporary database and hands
 * it the path of a switch file; creating that file makes the service refuse a commit. The test
 * then saves a new course, changes nearly everything in it and saves into the refusal, and repeats
 * the save without touching the record. After each save stored() reads the rows back, and the
 * flags of the same TCourse object are compared with them, so the steps depend on their order.
 */
#include "cloud_peer_fixture.h"
#include "content/course/records/course.h"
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
constexpr int courseNum = 1000001;

// What the stand-in holds of the course: its row, options, class links and entries.
QStringList stored(const QSqlDatabase &database)
{
    // The inner join drops the course row if its options row is missing, so lost options show up
    // as a shorter list.
    QStringList found = TPackagedTestDatabase::rows(
        database, QStringLiteral("select c.COURSE_NAME, c.RETAKE, o.INSTRUMENT_NUMBER from G_COURSE c join "
                                 "G_DRILL_OPTIONS o on o.DRILL_OPTIONS_NUM = c.DRILL_OPTIONS_NUM where c.COURSE_NUM = 1000001"));
    found += TPackagedTestDatabase::rows(
        database, QStringLiteral("select CLASS_NUM from G_COURSE_CLASS where COURSE_NUM = 1000001 order by CLASS_NUM"));
    found += TPackagedTestDatabase::rows(
        database, QStringLiteral("select START_DATE_TIME from G_COURSE_TIMESLOT where COURSE_NUM = 1000001"));
    // An entry counts here only with its drill row; "1|4" is entry 1 asking 4 questions.
    found += TPackagedTestDatabase::rows(
        database, QStringLiteral("select e.ENTRY_NUM, d.QUESTIONS from G_COURSE_ENTRY e join G_COURSE_ENTRY_DRILL d on "
                                 "d.COURSE_NUM = e.COURSE_NUM and d.ENTRY_NUM = e.ENTRY_NUM where e.COURSE_NUM = "
                                 "1000001 order by e.ENTRY_NUM"));
    return found;
}

TCourseTimeslot startingAt(const QString &start)
{
    TCourseTimeslot slot;
    slot.START_DATE_TIME = QDateTime::fromString(start, Qt::ISODate);
    slot.END_DATE_TIME = slot.START_DATE_TIME.addSecs(3600);
    return slot;
}

TCourseEntryPtr drillEntry(int entryNum, int questions)
{
    auto entry = TCourseEntryPtr::create();
    entry->setKey(courseNum, entryNum);
    // The kind has to be set before drill() is used, because an entry has drill settings only
    // while its kind drills.
    entry->setEntryType(TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel);
    entry->drill()->QUESTIONS = questions;
    return entry;
}

} // namespace

class TstCourseCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void refusedCommitThenSave();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Path of the switch file. It exists only between arming a refusal and the service acting on
    // it.
    QString mSwitch;
};

void TstCourseCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // Two classes, so that the course can move from one link to the other between saves.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 database,
                 {QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000001, 'Year 7')"),
                  QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000002, 'Year 8')")},
                 &error),
             qPrintable(error));
    // Only the path is made here. The file is not created yet, so the first save goes through.
    mSwitch = mFolder.filePath(QStringLiteral("refuse-commit"));
    mStandIn =
        TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--refuse-commit-switch"), mSwitch});
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstCourseCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// Through the cloud driver the statements run when the transaction commits. A save that
// the service refuses there leaves the course as it was before it, so the next save
// stores the row, the options, the class links and the entries in full.
void TstCourseCloud::refusedCommitThenSave()
{
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("course-cloud"), QStringLiteral("DEMO"), Login,
                                                       Password, 2, true, mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));

    TCourse course;
    course.COURSE_NUM = courseNum;
    course.APP_NUM = 1;
    course.COURSE_NAME.setSource(QStringLiteral("Intervals"), false);
    course.setInserted();
    // The options and RETAKE keep their defaults, which the first read shows as the two 1s in
    // "Intervals|1|1".
    course.drillOptionsLoaded = true;
    course.classNums = {1000001};
    course.classesModified = true;
    course.timeslots.append(startingAt(QStringLiteral("2026-03-01T09:00:00")));
    course.timeslotsModified = true;
    course.entries.clear();
    course.entries << drillEntry(1, 4);
    // Course first, then its entries, in one transaction. A failed write returns before the
    // commit, and a refusal by the service appears as the result of commit().
    const auto save = [&](TTaskResult &result) {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        if (!course.writeDB(result, query))
            return false;
        for (const TCourseEntryPtr &entry : std::as_const(course.entries)) {
            if (!entry->writeDB(result, query))
                return false;
        }
        return transaction.commit(result);
    };
    TTaskResult result;
    QVERIFY2(save(result), qPrintable(result.fullMessage()));
    // Number given to the options by the first save; the last save must still use it and not store
    // a second options row.
    const int optionsNum = course.drillOptions.drillOptionsNum;
    QVERIFY(optionsNum >= 1000000);
    QCOMPARE(stored(cloud), (QStringList{"Intervals|1|1", "1000001", "2026-03-01T09:00:00.000", "1|4"}));

    course.COURSE_NAME.setSource(QStringLiteral("Chords"), false);
    course.RETAKE = 2;
    // Flags are raised by hand for the row, the options, the class links, the time slots and the
    // drill, as each is saved on its own flag.
    course.setModified();
    course.drillOptions.instrumentNumber = 74;
    course.drillOptions.optionsChanged = true;
    course.classNums = {1000002};
    course.classesModified = true;
    course.timeslots.first() = startingAt(QStringLiteral("2026-04-01T09:00:00"));
    course.timeslotsModified = true;
    course.entries.first()->drill()->QUESTIONS = 9;
    course.entries.first()->drill()->setModified();
    course.entries.append(drillEntry(2, 5));
    {
        // The inner block closes the file before the save starts.
        QFile armed(mSwitch);
        QVERIFY(armed.open(QIODevice::WriteOnly));
    }
    QVERIFY(!save(result));
    // The switch is gone once it has been used, so the retry below is not refused.
    QVERIFY(!QFile::exists(mSwitch));
    QVERIFY(result.message().contains(QStringLiteral("refused")));
    QCOMPARE(stored(cloud), (QStringList{"Intervals|1|1", "1000001", "2026-03-01T09:00:00.000", "1|4"}));
    // Had these flags stayed cleared, the retry would skip the new class link and time slot.
    QVERIFY(course.classesModified);
    QVERIFY(course.timeslotsModified);

    TTaskResult retry;
    QVERIFY2(save(retry), qPrintable(retry.fullMessage()));
    QCOMPARE(course.drillOptions.drillOptionsNum, optionsNum);
    // Entry 1 is updated from 4 to 9 questions and entry 2 is inserted, both from the retry alone.
    QCOMPARE(stored(cloud), (QStringList{"Chords|2|74", "1000002", "2026-04-01T09:00:00.000", "1|9", "2|5"}));
    QVERIFY(!course.modified());
    QVERIFY(!course.classesModified);
    QVERIFY(!course.timeslotsModified);
    cloud.close();
}

QTEST_MAIN(TstCourseCloud)
#include "tst_course_cloud.moc"
