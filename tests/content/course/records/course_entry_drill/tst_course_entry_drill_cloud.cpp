/*
 * Saves a course entry's drill settings and a set of drill options through a cloud database
 * connection, with a local peer process acting as the service. initTestCase has to create the
 * certificate authority and the database file before it starts the process, which is also given
 * the path of a switch file. The single test then saves the same two objects three times:
 * accepted, refused at commit, accepted again. After each save the rows are read back as text, and
 * the last save depends on what the refusal left in memory.
 */
#include "cloud_peer_fixture.h"
#include "content/course/records/course_entry_drill.h"
#include "content/drill_options.h"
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

// Thread tags follow from the numbers: {9} gives question 9 with tag "t9". The sequence number is
// not set here; it comes from the position in the list when the questions are written.
QList<TCourseEntryDrill::ContentQuestion> questions(const QList<int> &numbers)
{
    QList<TCourseEntryDrill::ContentQuestion> list;
    for (const int number : numbers)
        list.append({number, QStringLiteral("t%1").arg(number)});
    return list;
}

// What the stand-in holds of the entry's drill settings and the course's drill options.
QStringList stored(const QSqlDatabase &database, int optionsNum)
{
    // The five selects are joined in a fixed order, and a select without rows adds nothing. After
    // the first save there is no options row, so the chord "1|4" is followed directly by the
    // instrument number "1".
    QStringList found = TPackagedTestDatabase::rows(
        database, QStringLiteral("select PLAYS, MIXER_AVAILABLE, PLAY_RECORD_OPTIONS from G_COURSE_ENTRY_DRILL where "
                                 "COURSE_NUM = 1000001 and ENTRY_NUM = 1"));
    found += TPackagedTestDatabase::rows(
        database, QStringLiteral("select QUESTION_SEQ_NUM, QUESTION_NUM, THREAD_TAG from G_COURSE_ENTRY_QUESTION where "
                                 "COURSE_NUM = 1000001 and ENTRY_NUM = 1 order by QUESTION_SEQ_NUM"));
    found += TPackagedTestDatabase::rows(
        database, QStringLiteral("select TONALITY, CHORD_NUM from G_COURSE_ENTRY_FIGURED_CHORD where COURSE_NUM = "
                                 "1000001 and ENTRY_NUM = 1 order by TONALITY, CHORD_NUM"));
    found += TPackagedTestDatabase::rows(
        database, QStringLiteral("select OPTIONS from G_COURSE_ENTRY_OPTIONS where COURSE_NUM = 1000001 and ENTRY_NUM = 1"));
    found += TPackagedTestDatabase::rows(
        database,
        QStringLiteral("select INSTRUMENT_NUMBER from G_DRILL_OPTIONS where DRILL_OPTIONS_NUM = %1").arg(optionsNum));
    return found;
}

} // namespace

class TstCourseEntryDrillCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void refusedCommitThenSave();

private:
    // Declared before mStandIn and so destroyed after it: the folder with the database file
    // outlasts the process object.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QString mSwitch;
};

void TstCourseEntryDrillCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 database,
                 {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)"),
                  QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM) VALUES (1000001, 1)")},
                 &error),
             qPrintable(error));
    mSwitch = mFolder.filePath(QStringLiteral("refuse-commit"));
    mStandIn =
        TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--refuse-commit-switch"), mSwitch});
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstCourseEntryDrillCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// Through the cloud driver the statements run when the transaction commits. A save that
// the service refuses there leaves the records as they were before it, so the next save
// stores the drill settings, their lists and options, and the drill options in full.
void TstCourseEntryDrillCloud::refusedCommitThenSave()
{
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("entry-drill-cloud"), QStringLiteral("DEMO"), Login,
                                                       Password, 2, true, mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));

    TCourseEntryDrill drill;
    drill.COURSE_NUM = 1000001;
    drill.ENTRY_NUM = 1;
    drill.setInserted();
    drill.contentQuestions = questions({1, 2, 3});
    drill.majorFiguredChords = {4};
    TDrillOptions options;
    options.setAllChanged();
    // Transaction and query are new for each call, while the drill and the options carry their
    // state from one call to the next. The commit is reached only if both writes succeed.
    const auto save = [&](TTaskResult &result) {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        return drill.writeDB(result, query) && options.writeOptions(result, query) && transaction.commit(result);
    };
    TTaskResult result;
    QVERIFY2(save(result), qPrintable(result.fullMessage()));
    const int optionsNum = options.drillOptionsNum;
    QVERIFY(optionsNum >= 1000000);
    // The recording options read as 16777223, which is 16777216 + 7: the value 7 under version
    // byte 1.
    QCOMPARE(stored(cloud, optionsNum),
             (QStringList{"3|0|16777223", "1|1|t1", "2|2|t2", "3|3|t3", "1|4", "1"}));

    drill.PLAYS = 2;
    drill.MIXER_AVAILABLE = 1;
    drill.setModified();
    drill.contentQuestions = questions({9});
    drill.minorFiguredChords = {5};
    drill.entryOptions.choproAssessInversions = false;
    drill.setOptionsModified();
    options.instrumentNumber = 74;
    options.optionsChanged = true;
    {
        // An empty file is enough to arm the refusal, and the block closes it before the save
        // starts.
        QFile armed(mSwitch);
        QVERIFY(armed.open(QIODevice::WriteOnly));
    }
    QVERIFY(!save(result));
    // The switch is gone after one refusal, so the retry is not refused as well.
    QVERIFY(!QFile::exists(mSwitch));
    QVERIFY(result.message().contains(QStringLiteral("refused")));
    QCOMPARE(stored(cloud, optionsNum), (QStringList{"3|0|16777223", "1|1|t1", "2|2|t2", "3|3|t3", "1|4", "1"}));

    TTaskResult retry;
    // Nothing is edited or marked again since the refused save, so this one can store the changes
    // only if the refusal left them marked as unsaved.
    QVERIFY2(save(retry), qPrintable(retry.fullMessage()));
    // The same number shows that the existing options record was updated and no second one was
    // made.
    QCOMPARE(options.drillOptionsNum, optionsNum);
    // Three questions have become one, numbered from 1 again. The major chord 4 stays beside the
    // new minor chord 5, and the options row now exists.
    QCOMPARE(stored(cloud, optionsNum),
             (QStringList{"2|1|16777223", "1|9|t9", "1|4", "2|5", *drill.entryOptions.toJson(), "74"}));
    QVERIFY(!drill.modified());
    cloud.close();
}

QTEST_MAIN(TstCourseEntryDrillCloud)
#include "tst_course_entry_drill_cloud.moc"
