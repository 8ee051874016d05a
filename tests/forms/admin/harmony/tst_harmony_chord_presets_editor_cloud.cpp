// The chord presets editor saving through the cloud stand-in: a teacher's preset and copy
// are stored by the service, a teacher's change of a supplied preset is refused by it, and
// so is an assistant's change of the school's preset.

#include "harmony_editor_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/harmony/har_data_updatable.h"
#include "content/music/tonality_data.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

constexpr int OurPreset = 1900001;

const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET (PRESET_NUM, PRESET_NAME, TONALITY, EDITABLE) "
                   "VALUES (1900001, 'Our cadence', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1900001, 1)"),
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1900001, 13)"),
};

const QString Presets = QStringLiteral(
    "SELECT P.PRESET_NUM || '/' || P.PRESET_NAME || '/' || P.TONALITY || '/' || P.EDITABLE || '/' || "
    "COALESCE((SELECT LIST(C.CHORD_NUM) FROM (SELECT CHORD_NUM FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = "
    "P.PRESET_NUM ORDER BY CHORD_NUM) C), '') FROM C_CHOPRO_PRESET P ORDER BY P.PRESET_NUM");

} // namespace

class TstHarmonyChordPresetsEditorCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void teacherStoresThroughTheService();
    void teacherCopiesThroughTheService();
    void suppliedPresetRefusedByTheService();
    void assistantRefusedByTheService();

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
    std::unique_ptr<THarmonyChordPresetsEditor> mEditor;
    THarmonyEditorFixture f;
    int mConnections = 0;
};

QSqlDatabase TstHarmonyChordPresetsEditorCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("presets-editor-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QStringList TstHarmonyChordPresetsEditorCloud::read(const QString &sql)
{
    const QSqlDatabase reader = signIn(Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString().trimmed();
    return rows;
}

bool TstHarmonyChordPresetsEditorCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    mDatabase = signIn(account);
    if (!mDatabase.isOpen())
        return false;
    TTaskResult result;
    if (!TTonalityData::instance().readDB(result, mDatabase)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    QStringList errors;
    THarData::instance().loadHarmonyData(mDatabase, errors);
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // Signed in by name and password as the account's user.
    TProgramSettings::instance()->mSecurityLevel = 2;
    TUser user;
    user.userNum = 1000001;
    user.access = TUserAccessLevel(account.accessLevel);
    mSession->setCurrentUser(user, false, false);
    mEditor = std::make_unique<THarmonyChordPresetsEditor>(TChordLabelOptions(), mSession.get(), nullptr);
    return mEditor->presetList->rowCount() > 0;
}

void TstHarmonyChordPresetsEditorCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Assistant, Teacher},
                                                  Fixture, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    TProgramSettings::instance()->mDatabaseCloud = true;
}

void TstHarmonyChordPresetsEditorCloud::init()
{
    f.boxes.clear();
    f.answerBoxes();
}

void TstHarmonyChordPresetsEditorCloud::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    mSession.reset();
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstHarmonyChordPresetsEditorCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstHarmonyChordPresetsEditorCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    mEditor->btnNew->click();
    const int presetNum = mEditor->shownPresetNum();
    QVERIFY(presetNum >= 1000000);
    mEditor->preset_name->setText(QStringLiteral("Half cadence"));
    THarmonyEditorFixture::addChords(*mEditor->selectChords, {13, 1, 10});
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, OurPreset));
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QVERIFY(read(Presets).contains(QString::number(presetNum) + QStringLiteral("/Half cadence/1/1/1,10,13")));
}

void TstHarmonyChordPresetsEditorCloud::teacherCopiesThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, 10));
    mEditor->btnCopy->click();
    QCOMPARE(f.boxes.size(), 1);
    const int copyNum = mEditor->shownPresetNum();
    QVERIFY(copyNum >= 1000000);
    QVERIFY(read(Presets).contains(QString::number(copyNum)
                                   + QStringLiteral("/Copy of Dominant seventh and inversions/2/1/1,2,30,31,32,33")));
    QVERIFY(mEditor->frameDetails->isEnabled());
}

void TstHarmonyChordPresetsEditorCloud::suppliedPresetRefusedByTheService()
{
    const QStringList before = read(Presets);
    QVERIFY(openEditor(Teacher));
    // What a program without the editor's guard would send: a supplied preset renamed.
    const auto supplied = mSession->harmonyData()->preset(1);
    QVERIFY(supplied && !supplied->editable);
    supplied->presetName.setSource(QStringLiteral("Ours now"), false);
    supplied->setModified();
    QVERIFY(!mEditor->savePresets());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't save preset details.")), qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change supplied rows of C_CHOPRO_PRESET.")),
             qPrintable(f.boxes.first()));
    QCOMPARE(read(Presets), before);
}

void TstHarmonyChordPresetsEditorCloud::assistantRefusedByTheService()
{
    const QStringList before = read(Presets);
    QVERIFY(openEditor(Assistant));
    const auto ours = mSession->harmonyData()->preset(OurPreset);
    QVERIFY(ours);
    ours->chordNums.append(10);
    QVERIFY(!mEditor->savePresets());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change C_CHOPRO_PRESET")), qPrintable(f.boxes.first()));
    QCOMPARE(read(Presets), before);
}

QTEST_MAIN(TstHarmonyChordPresetsEditorCloud)
#include "tst_harmony_chord_presets_editor_cloud.moc"
