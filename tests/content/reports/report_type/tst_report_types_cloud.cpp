/*
 * Checks that report types read through a cloud connection equal those read from a local embedded
 * database with the same rows. initTestCase starts a peer process over a database filled from
 * definitionRows; the test fills a local one from the same function, reads both through readTypes
 * and compares the two lists. The peer has to be running before the test opens its connection, and
 * cleanupTestCase stops it.
 */
#include "cloud_peer_fixture.h"
#include "content/reports/report_enums.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "report_definition_rows.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace TReportDefinitionRows;

namespace {

// Plain and compressed definitions, one type with three, one with other languages only.
QStringList definitionRows()
{
    const QByteArray users = xmlText(QStringLiteral("Users")).toUtf8();
    return {clear(),
            insert(Reports::ListUser, 0, QStringLiteral("en_US"), users, QStringLiteral("users.xml")),
            insert(Reports::ListUser, 3, QStringLiteral("en_US"), qCompress(users + "extra")),
            insert(Reports::TestOverall, 2, QStringLiteral("en_US"), qCompress(xmlText(QStringLiteral("T2")).toUtf8())),
            insert(Reports::TestOverall, 0, QStringLiteral("en_US"), xmlText(QStringLiteral("T0")).toUtf8()),
            insert(Reports::TestOverall, 1, QStringLiteral("en_US"), "single"),
            insert(Reports::ListCourse, 0, QStringLiteral("de_DE"), users)};
}

// Holds by value what a read left in the process-wide list, so that the results of two reads can
// stand side by side. A new field must go into operator== too, or the final comparison passes over
// it.
struct ReadType
{
    int num = 0;
    QString title;
    int group = 0;
    bool selectTests = false;
    QList<int> indexes;
    QStringList xmls;
    QStringList fileNames;

    bool operator==(const ReadType &other) const
    {
        return num == other.num && title == other.title && group == other.group && selectTests == other.selectTests
               && indexes == other.indexes && xmls == other.xmls && fileNames == other.fileNames;
    }
};

// The error string is written only on failure, so the caller must pass it in empty to tell the
// outcome from it.
QList<ReadType> readTypes(const QSqlDatabase &database, QString &error)
{
    TTaskResult result;
    QList<ReadType> read;
    if (!TReportData::readDB(result, database)) {
        error = result.fullMessage();
        return read;
    }
    for (const TReportType *type : std::as_const(reportTypes)) {
        ReadType item{type->num, type->title, type->group, type->selectTests, {}, {}, {}};
        for (const TReportXml &definition : type->reportXmls) {
            item.indexes.append(definition.index);
            item.xmls.append(definition.xml);
            item.fileNames.append(definition.fileName);
        }
        read.append(item);
    }
    // Both reads go through this one list; the copies in the result do not depend on it.
    reportTypes.clear();
    return read;
}

} // namespace

class TstReportTypesCloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readThroughTheServiceAsEmbedded();

private:
    // Declared before the process and so destroyed after it, because the folder holds the peer's
    // database file.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("report-types-local")};
};

void TstReportTypesCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), definitionRows(),
                                                &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstReportTypesCloud::cleanupTestCase()
{
    // Ends the peer while its folder still exists.
    mStandIn.reset();
}

void TstReportTypesCloud::readThroughTheServiceAsEmbedded()
{
    QString error;
    const QSqlDatabase local = mDatabases.open(definitionRows());
    QVERIFY(local.isOpen());
    const QList<ReadType> embedded = readTypes(local, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Declared outside the block to outlive it. The block itself ends the life of the connection
    // handle, which must be gone before removeDatabase, or Qt warns that the connection is still
    // in use.
    QList<ReadType> remote;
    {
        QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("report-types-cloud"), *mStandIn, &error);
        QVERIFY2(cloud.isOpen(), qPrintable(error));
        remote = readTypes(cloud, error);
        cloud.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("report-types-cloud"));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Three types have rows, but the course list has only a German one and is left out.
    QCOMPARE(remote.size(), 2);
    // Which type comes first depends on the supplied sort keys, so the user list is looked for in
    // both places.
    QCOMPARE(remote.at(0).num == Reports::ListUser ? remote.at(0).indexes : remote.at(1).indexes, (QList<int>{0, 3}));
    for (const ReadType &type : std::as_const(remote)) {
        if (type.num == Reports::TestOverall) {
            QCOMPARE(type.indexes, (QList<int>{0, 1, 2}));
            // This definition was inserted first and compressed, yet must come last and as text.
            QCOMPARE(type.xmls.at(2), xmlText(QStringLiteral("T2")));
            QVERIFY(type.selectTests);
        } else {
            // Position 1 holds the definition with index 3, since the user list has only 0 and 3.
            QCOMPARE(type.xmls.at(1), xmlText(QStringLiteral("Users")) + QStringLiteral("extra"));
            QCOMPARE(type.fileNames.at(0), QStringLiteral("users.xml"));
        }
    }
    // List equality includes the order, so both ways of reading must also sort the types alike.
    QVERIFY(remote == embedded);
}

QTEST_GUILESS_MAIN(TstReportTypesCloud)
#include "tst_report_types_cloud.moc"
