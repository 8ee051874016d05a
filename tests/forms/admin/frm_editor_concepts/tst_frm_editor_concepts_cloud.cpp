// The concept editor saving through the cloud stand-in: a teacher's answers and ratings of a
// supplied concept and a new concept are stored by the service, a close without changes
// sends it nothing, and an assistant's save is refused by it and leaves the edits pending.
// The cloud connection sends the statements with the commit, so that the service's refusals
// come as failed commits.

#include "concept_editor_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/reference/concept.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace {

const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

constexpr int SuppliedScale = 1;

const QString SuppliedState = QStringLiteral(
    "SELECT QUESTION || '/' || ANSWER_8 || '/' || RATING_6 || '/' || EDITABLE FROM C_CONCEPT WHERE CONCEPT_NUM = 1");

} // namespace

class TstFrmEditorConceptsCloud : public QObject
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
    std::unique_ptr<TfrmEditorConcepts> mEditor;
    TConceptEditorFixture f;
    int mConnections = 0;
};

QSqlDatabase TstFrmEditorConceptsCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("editor-concepts-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QStringList TstFrmEditorConceptsCloud::read(const QString &sql)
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

bool TstFrmEditorConceptsCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    mDatabase = signIn(account);
    if (!mDatabase.isOpen())
        return false;
    TTaskResult result;
    if (!TConceptData::instance()->readDB(result, mDatabase)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    mEditor = std::make_unique<TfrmEditorConcepts>(52, 0, mSession.get(), nullptr);
    f.editor = mEditor.get();
    return true;
}

void TstFrmEditorConceptsCloud::initTestCase()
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

void TstFrmEditorConceptsCloud::init()
{
    f.boxes.clear();
    f.answerBoxes();
}

void TstFrmEditorConceptsCloud::cleanup()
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

void TstFrmEditorConceptsCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstFrmEditorConceptsCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(f.selectConcept(SuppliedScale));
    f.answer(8)->setText(QStringLiteral("A kind of dance"));
    f.rating(6)->setCurrentIndex(3);
    f.button("btnInsertConcept")->click();
    const int conceptNum = f.currentConcept();
    QVERIFY(conceptNum >= 1000000);
    f.question()->setText(QStringLiteral("What is a metronome?"));
    f.fillAnswers(QStringLiteral("answer"));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(read(SuppliedState), QStringList{"What is a scale?/A kind of dance/4/0"});
    QCOMPARE(read(QStringLiteral("SELECT QUESTION || '/' || EDITABLE || '/' || ANSWER_8 || '/' || RATING_8 FROM "
                                 "C_CONCEPT WHERE CONCEPT_NUM = %1")
                      .arg(conceptNum)),
             QStringList{"What is a metronome?/1/answer 8/4"});
}

void TstFrmEditorConceptsCloud::closeWithoutChangesSendsNothing()
{
    QVERIFY(openEditor(Teacher));
    for (int row = 0; row < f.concepts()->count(); ++row) {
        f.concepts()->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    const int posted = TCloudPeerFixture::postedRequests(mDatabase);
    QVERIFY(posted > 0);
    QVERIFY(f.close());
    QCOMPARE(TCloudPeerFixture::postedRequests(mDatabase), posted);
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
}

void TstFrmEditorConceptsCloud::assistantIsRefused()
{
    const QStringList before = read(SuppliedState);
    QVERIFY(openEditor(Assistant));
    QVERIFY(f.selectConcept(SuppliedScale));
    f.answer(8)->setText(QStringLiteral("An assistant's dance"));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't commit concept details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change C_CONCEPT.")), qPrintable(f.boxes.first()));
    QCOMPARE(read(SuppliedState), before);
    QVERIFY(TConceptData::instance()->findConceptByNum(SuppliedScale)->modified());
}

QTEST_MAIN(TstFrmEditorConceptsCloud)
#include "tst_frm_editor_concepts_cloud.moc"
