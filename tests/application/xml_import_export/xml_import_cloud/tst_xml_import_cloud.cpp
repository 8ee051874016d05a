// The import of an export of the fixture's course into a school on the local service, as the
// import dialog runs it with its first choices. The service's connection holds a transaction's
// writes until the commit, so a select sent after them does not see them: the import reads
// what it needs of the school (new keys, records of the same UUID) before each transaction
// writes, and the connection has nothing to warn of.

#include "../support/export_fixture.h"
#include "../support/import_support.h"

#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include "application/settings/program_settings.h"
#include "content/topics/topic_manager.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace {

using namespace TExportFixture;

QStringList warned;
QtMessageHandler previousHandler = nullptr;

void keepCommitWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("wait for the commit")))
        warned << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

class TstXmlImportCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void courseImportsWithoutReadingBehindItsWrites();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mService;
    TPackagedTestDatabase mPackaged{QStringLiteral("xml-import-cloud")};
};

void TstXmlImportCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mPackaged.isValid());
    qputenv("HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(mFolder.filePath(QStringLiteral("home"))));
    TProgramSettings::instance()->initApplication(2, TProgramSettings::appNameFor(2));
    QString error;
    mService = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("school.fdb")), {}, &error);
    QVERIFY2(mService, qPrintable(error));
}

void TstXmlImportCloud::cleanupTestCase()
{
    mService.reset();
}

void TstXmlImportCloud::courseImportsWithoutReadingBehindItsWrites()
{
    // The fixture's library item without its stored data, which the school's file store
    // would take: the rest of it, a chord with its symbol, a scale, a library item with its
    // extract, a question, a custom syllabus of two levels and a test, comes in new.
    QStringList statements = TExportFixture::statements();
    statements << QStringLiteral("delete from C_CONTENT_FILE_DATA");
    const QSqlDatabase source = mPackaged.open(statements);
    QVERIFY(source.isOpen());
    auto topics = QSharedPointer<TTopicManager>::create();
    TTaskResult read;
    QVERIFY2(topics->readDB(read, source, 2, false), qPrintable(read.fullMessage()));
    TXmlExport exporter(source, topics);
    const QString path = TImportSupport::exportTo(exporter, TXmlImportExport::Course, CourseNum,
                                                  mFolder.filePath(QStringLiteral("course.xml")));
    QVERIFY(!path.isEmpty());

    QString error;
    const QSqlDatabase school = TCloudPeerFixture::openConnection(QStringLiteral("xml-import-cloud"), *mService, &error);
    QVERIFY2(school.isOpen(), qPrintable(error));
    TXmlImportOptions options;
    for (int kind = TXmlImportExport::Course; kind <= TXmlImportExport::Other; ++kind) {
        options.actions[kind] = 1;
        options.appendTimestamp[kind] = TXmlImportExport::appendTimestampDefaults().value(kind);
    }
    warned.clear();
    previousHandler = qInstallMessageHandler(keepCommitWarnings);
    const auto run = TImportSupport::run(school, path, TXmlImportExport::Course, options);
    qInstallMessageHandler(previousHandler);
    QVERIFY2(run->imported, qPrintable(run->failure()));
    QVERIFY2(warned.isEmpty(), qPrintable(QString::number(warned.size()) + QLatin1Char('\n') + warned.join('\n')));

    // What came in, with the references the new keys took: the level drills of the custom and
    // the supplied syllabus (a library drill travels without a level).
    const int course = run->importer->importedNum();
    QVERIFY(course > 0);
    QCOMPARE(TPackagedTestDatabase::value(school, QStringLiteral("select count(*) from G_LEVEL l join G_SYLLABUS s on "
                                                                 "s.SYLLABUS_NUM = l.SYLLABUS_NUM where "
                                                                 "s.SYLLABUS_NAME = 'Fixture syllabus'"))
                 .toInt(),
             2);
    QCOMPARE(TPackagedTestDatabase::rows(school, QStringLiteral("select s.SYMBOL from C_CHORD_SYMBOL s join C_CHORD c "
                                                                "on c.CHORD_NUM = s.CHORD_NUM where c.UUID = "
                                                                "'11111111-0000-0000-0000-000000000001'")),
             QStringList{QStringLiteral("fx")});
    QCOMPARE(TPackagedTestDatabase::value(school, QStringLiteral("select count(*) from C_CONTENT_EXTRACT e join "
                                                                 "C_CONTENT_FILE f on f.FILE_NUM = e.FILE_NUM where "
                                                                 "f.UUID = '%1'")
                                                      .arg(QLatin1String(FileUuid)))
                 .toInt(),
             1);
    QCOMPARE(TPackagedTestDatabase::value(school, QStringLiteral("select count(*) from G_COURSE_ENTRY_DRILL d join "
                                                                 "G_LEVEL l on l.LEVEL_DEF_NUM = d.LEVEL_DEF_NUM "
                                                                 "where d.COURSE_NUM = %1")
                                                      .arg(course))
                 .toInt(),
             2);
}

QTEST_MAIN(TstXmlImportCloud)
#include "tst_xml_import_cloud.moc"
