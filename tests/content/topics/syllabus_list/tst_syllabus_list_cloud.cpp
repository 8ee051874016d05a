/*
 * Runs the syllabus list against a cloud peer process that serves a prepared database, next to a
 * local database holding the supplied syllabus. initTestCase() sets up trust, builds the served
 * file and starts the peer, and the test then opens a cloud connection to the peer's entry point.
 * Both databases hold a syllabus 47 with different contents, so the values read show which side
 * each one came from. The second half saves a new syllabus through the same connection and reads
 * it back into a fresh object.
 */
#include "cloud_peer_fixture.h"
#include "content/files/content_file_settings.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

const QString Login = QStringLiteral("teacher");
const QString Password = QStringLiteral("secret password");

// The packaged syllabus 47 makes way for the rows the test gives it.
QStringList withoutSyllabus47()
{
    // Rows go before the rows whose numbers they carry: levels before their syllabus, and the
    // syllabus and drill tables before G_DRILL_OPTIONS. Keep this order when adding a table, or a
    // foreign key between them could refuse the delete.
    return {QStringLiteral("DELETE FROM G_LEVEL WHERE SYLLABUS_NUM = 47"),
            QStringLiteral("DELETE FROM G_SYLLABUS WHERE SYLLABUS_NUM = 47"),
            QStringLiteral("DELETE FROM G_DRILL_SOLFEGE WHERE DRILL_OPTIONS_NUM = 47"),
            QStringLiteral("DELETE FROM G_DRILL_CHORD_SYMBOL WHERE DRILL_OPTIONS_NUM = 47"),
            QStringLiteral("DELETE FROM G_DRILL_TIME_SIG_GROUPING WHERE DRILL_OPTIONS_NUM = 47"),
            QStringLiteral("DELETE FROM G_DRILL_OPTIONS WHERE DRILL_OPTIONS_NUM = 47")};
}

} // namespace

class TstSyllabusListCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void splitReadAndSave();

private:
    // Members are destroyed in reverse order, so the folder, declared first, outlives the peer
    // process that serves a database file inside it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases;
};

void TstSyllabusListCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    // The school's database: its own syllabus with a level and options, and a stale copy of
    // a supplied one that is administration-hidden there.
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // Number 47 is deleted and inserted again under another name than the local one, with
    // ADMIN_HIDDEN set. The school's own rows use numbers from 1000000 up, which keeps them apart
    // from the supplied ones.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 database,
                 withoutSyllabus47()
                     + QStringList{
                         QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK) VALUES "
                                        "(1000020, 0, 1)"),
                  QStringLiteral("INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, FLAT2) VALUES "
                                 "(1000020, 0, 'Re b')"),
                  QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) VALUES "
                                 "(1000010, 'Cloud syllabus', 1000020)"),
                  QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, "
                                 "LEVEL_NAME) VALUES (1000200, 1000010, 112, 1, 'Cloud scales')"),
                  QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (47)"),
                  QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, "
                                 "ADMIN_HIDDEN) VALUES (47, 'Stale cloud copy', 47, 1)")},
                 &error),
             qPrintable(error));
    // The file has to be complete before it is served, so this follows prepareDatabase(). A null
    // pointer means failure, with the reason in error.
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstSyllabusListCloud::cleanupTestCase()
{
    // Ends the peer here, after the test has closed its connection and while the folder still
    // exists.
    mStandIn.reset();
}

void TstSyllabusListCloud::splitReadAndSave()
{
    // The local side gets its own 47, with a country and level 4700 that the cloud copy lacks and
    // without an ADMIN_HIDDEN value.
    const QSqlDatabase local = mDatabases.open(
        withoutSyllabus47()
        + QStringList{QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (47)"),
         QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) VALUES "
                        "(47, 'Standard syllabus', 47)"),
         QStringLiteral("INSERT INTO G_SYLLABUS_COUNTRY VALUES (47, 'GB')"),
         QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                        "(4700, 47, 111, 1, 'Keys 1')")});
    QVERIFY(local.isOpen());
    auto topics = QSharedPointer<TTopicManager>::create();
    TTaskResult result;
    QVERIFY2(topics->readDB(result, local, 2, false), qPrintable(result.fullMessage()));
    // These settings are reached through current(), not passed to the list, so they must be in
    // place before reloadDB() runs.
    TContentFileSettings::current().readBuiltInContentLocally = true;
    TContentFileSettings::current().localConnectionName = local.connectionName();
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("syllabi-cloud"), QStringLiteral("DEMO"), Login,
                                                       Password, 2, true, mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));

    // As the session reads them: supplied from the local file, custom from the cloud, then
    // the administration-hidden flags and the options from the cloud.
    TSyllabusList list;
    QVERIFY2(list.reloadDB(result, cloud, topics, false), qPrintable(result.fullMessage()));
    QVERIFY2(list.readAdminHidden(result, cloud), qPrintable(result.fullMessage()));
    QVERIFY2(list.readOptions(result, cloud, false, 0), qPrintable(result.fullMessage()));
    // One supplied and one custom syllabus: the cloud's copy of 47 must not add a third entry.
    QCOMPARE(list.size(), 2);
    const TSyllabusPtr standard = list.findSyllabus(47);
    QCOMPARE(standard->name.text(), QStringLiteral("Standard syllabus"));
    QCOMPARE(standard->countries, QStringList{QStringLiteral("GB")});
    // Only the cloud row sets this flag, while the name above is the local one, so the entry joins
    // both sources.
    QVERIFY(standard->adminHidden);
    QVERIFY(standard->findLevel(4700));
    const TSyllabusPtr school = list.findSyllabus(1000010);
    QCOMPARE(school->name.text(), QStringLiteral("Cloud syllabus"));
    QVERIFY(school->findTopicLevel(112, 1000200));
    QVERIFY(!school->drillOptions.rhythmUS);
    // The FLAT2 column of options row 1000020 arrives at index 5.
    QCOMPARE(school->drillOptions.solfege.syllableTexts[5], QStringLiteral("Re b"));

    // A new syllabus saved there in one transaction, with new options, reads back whole.
    const int number = TSyllabus::getNewKey(result, cloud);
    // A key below 1000000 counts as failure, and the reason is then in result.
    QVERIFY2(number >= 1000000, qPrintable(result.fullMessage()));
    auto created = QSharedPointer<TSyllabus>::create();
    created->syllabusNum = number;
    created->name.setText(QStringLiteral("Made in the cloud"));
    created->drillOptions.rhythmUK = true;
    // One key can hold several groupings, which is why the check below compares values(3) with a
    // list.
    created->drillOptions.groupings.insert(3, 1);
    created->setInserted();
    {
        // The block ends the transaction before the syllabus is read back. A failing check returns
        // before commit(), so nothing half written is kept.
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        QVERIFY2(created->writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    const TSyllabusPtr read = TSyllabusList::readSyllabus(result, cloud, topics, number);
    QVERIFY2(read, qPrintable(result.fullMessage()));
    QCOMPARE(read->name.text(), QStringLiteral("Made in the cloud"));
    QCOMPARE(read->uuid, created->uuid);
    // The test gives the new options no number, so one from 1000000 up shows that saving assigned
    // it.
    QVERIFY(read->drillOptions.drillOptionsNum >= 1000000);
    QVERIFY(read->drillOptions.rhythmUK);
    QCOMPARE(read->drillOptions.groupings.values(3), QList<int>{1});
    cloud.close();
}

QTEST_MAIN(TstSyllabusListCloud)
#include "tst_syllabus_list_cloud.moc"
