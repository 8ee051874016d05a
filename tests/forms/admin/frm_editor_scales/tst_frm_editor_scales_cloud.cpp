// The scale editor saving through the cloud stand-in: a teacher's custom name of a supplied
// scale and a new scale are stored by the service, a close without changes sends it
// nothing, and an assistant's save is refused by it and leaves the edits pending. The cloud
// connection sends the statements with the commit, so that the service's refusals come as
// failed commits.

#include "scale_editor_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/theory_reference/scale.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace {

const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

constexpr int SuppliedMajor = 1;

const QString SuppliedState = QStringLiteral(
    "SELECT SCALE_NAME || '/' || SCALE_NAME_USER || '/' || NOTES_MP || '/' || TONALITY FROM C_SCALE WHERE SCALE_NUM = 1");

} // namespace

class TstFrmEditorScalesCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void teacherStoresThroughTheService();
    void closeWithoutChangesSendsNothing();
    void assistantIsRefused();

private:
    bool openEditor(const TCloudPeerProcess::Account &account);
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    QStringList read(const QString &sql);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TfrmEditorScales> mEditor;
    TScaleEditorFixture f;
    int mConnections = 0;
};

QSqlDatabase TstFrmEditorScalesCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("editor-scales-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QStringList TstFrmEditorScalesCloud::read(const QString &sql)
{
    const QSqlDatabase reader = signIn(Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

bool TstFrmEditorScalesCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    mDatabase = signIn(account);
    if (!mDatabase.isOpen())
        return false;
    TTaskResult result;
    if (!TScaleData::instance()->readDB(result, mDatabase)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    mEditor = std::make_unique<TfrmEditorScales>(50, mSession.get(), nullptr);
    f.editor = mEditor.get();
    return true;
}

void TstFrmEditorScalesCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Assistant, Teacher},
                                                  {}, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    TProgramSettings::instance()->mDatabaseCloud = true;
}

void TstFrmEditorScalesCloud::init()
{
    f.boxes.clear();
    f.answerBoxes();
}

void TstFrmEditorScalesCloud::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    f.editor = nullptr;
    mSession.reset();
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstFrmEditorScalesCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstFrmEditorScalesCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(f.selectScale(SuppliedMajor));
    f.edit("leScaleNameUser")->setText(QStringLiteral("Ionian"));
    f.button("btnInsertScale")->click();
    const int scaleNum = f.currentScale();
    QVERIFY(scaleNum >= 1000000);
    f.edit("leScaleName")->setText(QStringLiteral("Teacher's Lydian"));
    f.setNotes(QStringLiteral("FGAB>CDEF"));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(read(QStringLiteral("SELECT SCALE_NAME_USER FROM C_SCALE WHERE SCALE_NUM = 1")), QStringList{"Ionian"});
    QCOMPARE(read(QStringLiteral("SELECT SCALE_NAME || '/' || EDITABLE FROM C_SCALE WHERE SCALE_NUM = %1").arg(scaleNum)),
             QStringList{"Teacher's Lydian/1"});
}

void TstFrmEditorScalesCloud::closeWithoutChangesSendsNothing()
{
    QVERIFY(openEditor(Teacher));
    for (int row = 0; row < f.scales()->count(); ++row) {
        f.scales()->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    const int posted = TCloudPeerFixture::postedRequests(mDatabase);
    QVERIFY(posted > 0);
    QVERIFY(f.close());
    QCOMPARE(TCloudPeerFixture::postedRequests(mDatabase), posted);
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
}

void TstFrmEditorScalesCloud::assistantIsRefused()
{
    const QStringList before = read(SuppliedState);
    QVERIFY(openEditor(Assistant));
    QVERIFY(f.selectScale(SuppliedMajor));
    f.edit("leScaleNameUser")->setText(QStringLiteral("Assistant's major"));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't commit scale details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change C_SCALE.")), qPrintable(f.boxes.first()));
    QCOMPARE(read(SuppliedState), before);
    QVERIFY(TScaleData::instance()->findScale(SuppliedMajor)->modified());
}

QTEST_MAIN(TstFrmEditorScalesCloud)
#include "tst_frm_editor_scales_cloud.moc"
