// The chord presets editor saving through the cloud stand-in: a teacher's preset and copy
// are stored by the service, a teacher's change of a supplied preset is refused by it, and
// so is an assistant's change of the school's preset.

#include "harmony_editor_fixture.h"

#include "application/settings/program_settings.h"
#include "content/harmony/har_data_updatable.h"
#include "content/music/tonality_data.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "editor_cloud_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

const TCloudPeerProcess::Account &Assistant = TEditorCloudFixture::Assistant;
const TCloudPeerProcess::Account &Teacher = TEditorCloudFixture::Teacher;

constexpr int OurPreset = 1900001;

const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET (PRESET_NUM, PRESET_NAME, TONALITY, EDITABLE) "
                   "VALUES (1900001, 'Our cadence', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1900001, 1)"),
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1900001, 13)"),
};

// The same form of row, number/name/tonality/editable/chords, with the chords sorted: chords added
// as 13, 1, 10 are read back as 1,10,13.
const QString Presets = QStringLiteral(
    "SELECT P.PRESET_NUM || '/' || P.PRESET_NAME || '/' || P.TONALITY || '/' || P.EDITABLE || '/' || "
    "COALESCE((SELECT LIST(C.CHORD_NUM) FROM (SELECT CHORD_NUM FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = "
    "P.PRESET_NUM ORDER BY CHORD_NUM) C), '') FROM C_CHOPRO_PRESET P ORDER BY P.PRESET_NUM");

} // namespace

// The service is started once with the fixture's rows, while connection, session and editor are
// made for each test by openEditor. The tests therefore look for their own new row or compare with
// a list read at their start, and do not count on fixed contents.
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

    TEditorCloudFixture mCloud{QStringLiteral("presets-editor")};
    std::unique_ptr<THarmonyChordPresetsEditor> mEditor;
    THarmonyEditorFixture f;
};

// Brings up the editor for one account in steps that build on each other: database, tonalities,
// chords, session, user, editor. It reports failure as false because QVERIFY can only leave a void
// function, so callers have to check the result.
bool TstHarmonyChordPresetsEditorCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    if (!mCloud.openDatabase(account))
        return false;
    TTaskResult result;
    if (!TTonalityData::instance().readDB(result, mCloud.database)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    QStringList errors;
    THarData::instance().loadHarmonyData(mCloud.database, errors);
    mCloud.startSession();
    // Signed in by name and password as the account's user.
    TProgramSettings::instance()->mSecurityLevel = 2;
    TUser user;
    user.userNum = 1000001;
    // The program's right is taken from the account, so the editor and the service judge the user
    // by the same level.
    user.access = TUserAccessLevel(account.accessLevel);
    mCloud.session->setCurrentUser(user, false, false);
    mEditor = std::make_unique<THarmonyChordPresetsEditor>(TChordLabelOptions(), mCloud.session.get(), nullptr);
    // An empty list counts as a failure, since the tests go on to pick presets by number.
    return mEditor->presetList->rowCount() > 0;
}

void TstHarmonyChordPresetsEditorCloud::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions, so they can rely on a service that
    // is up.
    QString error;
    QVERIFY2(mCloud.serve(Fixture, &error), qPrintable(error));
}

void TstHarmonyChordPresetsEditorCloud::init()
{
    f.boxes.clear();
    f.answerBoxes();
}

void TstHarmonyChordPresetsEditorCloud::cleanup()
{
    TScriptedAnswers::clear();
    // The editor was given a bare pointer to mCloud's session, so it has to go before closeAll.
    mEditor.reset();
    mCloud.closeAll();
}

void TstHarmonyChordPresetsEditorCloud::cleanupTestCase()
{
    mCloud.stop();
}

void TstHarmonyChordPresetsEditorCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    mEditor->btnNew->click();
    const int presetNum = mEditor->shownPresetNum();
    QVERIFY(presetNum >= 1000000);
    mEditor->preset_name->setText(QStringLiteral("Half cadence"));
    THarmonyEditorFixture::addChords(*mEditor->selectChords, {13, 1, 10});
    // Moving to another preset is what sends the new one to the service. A refusal would show up
    // in the boxes, which must stay empty.
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, OurPreset));
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QVERIFY(mCloud.read(Presets).contains(QString::number(presetNum) + QStringLiteral("/Half cadence/1/1/1,10,13")));
}

void TstHarmonyChordPresetsEditorCloud::teacherCopiesThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, 10));
    mEditor->btnCopy->click();
    QCOMPARE(f.boxes.size(), 1);
    const int copyNum = mEditor->shownPresetNum();
    QVERIFY(copyNum >= 1000000);
    // The copy keeps the chords and the minor tonality, 2, of preset 10, but its editable field is
    // 1.
    QVERIFY(mCloud.read(Presets).contains(QString::number(copyNum)
                                   + QStringLiteral("/Copy of Dominant seventh and inversions/2/1/1,2,30,31,32,33")));
    QVERIFY(mEditor->frameDetails->isEnabled());
}

void TstHarmonyChordPresetsEditorCloud::suppliedPresetRefusedByTheService()
{
    const QStringList before = mCloud.read(Presets);
    QVERIFY(openEditor(Teacher));
    // What a program without the editor's guard would send: a supplied preset renamed.
    const auto supplied = mCloud.session->harmonyData()->preset(1);
    // The refusal proves something only if preset 1 is there and is a supplied one. The rename
    // then goes straight into the session's data, past the disabled details.
    QVERIFY(supplied && !supplied->editable);
    supplied->presetName.setSource(QStringLiteral("Ours now"), false);
    supplied->setModified();
    // Saving is called directly, and false is its report of the refusal. The single box carries
    // the program's own sentence first and the service's reason after it, so the two are checked
    // apart.
    QVERIFY(!mEditor->savePresets());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't save preset details.")), qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change supplied rows of C_CHOPRO_PRESET.")),
             qPrintable(f.boxes.first()));
    QCOMPARE(mCloud.read(Presets), before);
}

void TstHarmonyChordPresetsEditorCloud::assistantRefusedByTheService()
{
    const QStringList before = mCloud.read(Presets);
    QVERIFY(openEditor(Assistant));
    const auto ours = mCloud.session->harmonyData()->preset(OurPreset);
    QVERIFY(ours);
    // The list becomes 1, 13, 10 and setModified is not called: the changed list alone has to make
    // savePresets send the preset, or there would be no refusal to see.
    ours->chordNums.append(10);
    QVERIFY(!mEditor->savePresets());
    QCOMPARE(f.boxes.size(), 1);
    // Because the text ends at C_CHOPRO_PRESET, it also matches a refusal that names the chord
    // table.
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change C_CHOPRO_PRESET")), qPrintable(f.boxes.first()));
    QCOMPARE(mCloud.read(Presets), before);
}

QTEST_MAIN(TstHarmonyChordPresetsEditorCloud)
#include "tst_harmony_chord_presets_editor_cloud.moc"
