// The chord presets editor on copies of the packaged database: the checks a preset passes
// before it is left, copies made by the database's procedure, supplied presets kept as they
// are, and below the teacher's right nothing written.

#include "harmony_editor_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/harmony/har_data_updatable.h"
#include "content/music/tonality_data.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// The fixture's SQL and the expected rows spell this number out as text, so it has to change in
// all of these places together. The tests take 1000000 as the lowest number of a preset that was
// made by the school.
constexpr int OurPreset = 1000001;

// A preset of the school's own: I and V in major.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET (PRESET_NUM, PRESET_NAME, TONALITY, EDITABLE) "
                   "VALUES (1000001, 'Our cadence', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1000001, 1)"),
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1000001, 13)"),
};

// Gives one text per preset as number/name/tonality/editable/chords; the fixture's preset reads
// 1000001/Our cadence/1/1/1,13. The inner select sorts the chords before LIST joins them, so the
// order of insertion does not show. Without COALESCE a preset that has no chords would turn the
// whole text into null, as joining with null does in SQL.
const QString Presets = QStringLiteral(
    "SELECT P.PRESET_NUM || '/' || P.PRESET_NAME || '/' || P.TONALITY || '/' || P.EDITABLE || '/' || "
    "COALESCE((SELECT LIST(C.CHORD_NUM) FROM (SELECT CHORD_NUM FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = "
    "P.PRESET_NUM ORDER BY CHORD_NUM) C), '') FROM C_CHOPRO_PRESET P ORDER BY P.PRESET_NUM");

} // namespace

// Each test gets a database copy and a session on it from init, but builds the editor itself,
// because assistantChangesNothing has to sign its user in before the editor exists.
class TstHarmonyChordPresetsEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newPresetChecks_data();
    void newPresetChecks();
    void renamedPresetIsStoredWhenLeft();
    void copyMadeByTheProcedure();
    void suppliedPresetIsReadOnlyAndKept();
    void schoolPresetIsDeleted();
    void tonalityChangeDiscardsChords();
    void assistantChangesNothing();

private:
    QStringList stored() const { return TPackagedTestDatabase::rows(mDatabase, Presets); }
    void signInAs(TUserAccessLevel access);

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<THarmonyChordPresetsEditor> mEditor;
    THarmonyEditorFixture f;
};

// Tonalities and chords live in instances shared by the whole program, so they are read again from
// this test's copy before a session or an editor uses them. The security level is shared too and
// starts at 0, whatever an earlier test left.
void TstHarmonyChordPresetsEditor::init()
{
    f.boxes.clear();
    f.answerBoxes();
    TProgramSettings::instance()->mSecurityLevel = 0;
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("presets-editor"));
    mDatabase = mDatabases->open(Fixture);
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(mDatabase, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
}

// The order matters. The answer function points into f and is taken away first; the editor holds a
// bare pointer to the session and goes before it; the database handle is let go before the object
// that opened it, since Qt wants no handle left when a connection is removed.
void TstHarmonyChordPresetsEditor::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    mSession.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
    TProgramSettings::instance()->mSecurityLevel = 0;
}

// Raises the security level from the 0 set by init, then gives the session a user with the wanted
// right. A widget built before this call has to work out its buttons again, as the chord selection
// does through setButtons at the end of assistantChangesNothing.
void TstHarmonyChordPresetsEditor::signInAs(TUserAccessLevel access)
{
    TProgramSettings::instance()->mSecurityLevel = 2;
    TUser user;
    user.userNum = 1000001;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
}

void TstHarmonyChordPresetsEditor::newPresetChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QList<int>>("chords");
    // The warning that keeps the editor open; none when the preset is stored.
    QTest::addColumn<QString>("warning");
    // The expected row without its leading number, which is known only once the editor has made
    // the preset; newPresetChecks puts the number and a slash in front. Empty for the refused
    // presets.
    QTest::addColumn<QString>("storedRow");

    QTest::newRow("no name") << "   " << false << QList<int>{1, 10} << "You must provide a name for this preset."
                             << QString();
    QTest::newRow("a supplied preset's name in other letter case")
        << "primary TRIADS" << false << QList<int>{1} << "You cannot have two presets with the same name and tonality."
        << QString();
    // Preset 1000001 has this name in major, but a clash needs the same name and the same
    // tonality, so this one is stored. Its chords go in as 13, 1 and read back as 1,13 because the
    // query sorts them.
    QTest::newRow("the school's preset's name in minor") << "Our Cadence" << true << QList<int>{13, 1} << QString()
                                                         << "Our Cadence/2/1/1,13";
    QTest::newRow("no chord") << "Empty" << false << QList<int>{} << "You must select at least one chord for this preset."
                              << QString();
    QTest::newRow("a trimmed name") << "  Plagal  " << false << QList<int>{10, 1} << QString() << "Plagal/1/1/1,10";
}

void TstHarmonyChordPresetsEditor::newPresetChecks()
{
    QFETCH(QString, name);
    QFETCH(bool, minor);
    QFETCH(QList<int>, chords);
    QFETCH(QString, warning);
    QFETCH(QString, storedRow);

    const QStringList before = stored();
    mEditor = std::make_unique<THarmonyChordPresetsEditor>(TChordLabelOptions(), mSession.get(), nullptr);
    QVERIFY(mEditor->btnNew->isEnabled());
    mEditor->btnNew->click();
    const int presetNum = mEditor->shownPresetNum();
    QVERIFY(presetNum >= 1000000);
    QVERIFY(mEditor->frameDetails->isEnabled());
    QVERIFY(mEditor->tonMajor->isChecked());
    // The tonality is chosen while no chord is listed yet. Changed after the chords were added, it
    // would ask whether to discard them, and the check below for no boxes would fail.
    if (minor)
        mEditor->tonMinor->click();
    QCOMPARE(mEditor->selectChords->shownTonality(), minor ? 2 : 1);
    mEditor->preset_name->setText(name);
    THarmonyEditorFixture::addChords(*mEditor->selectChords, chords);

    if (!warning.isEmpty()) {
        QVERIFY(!THarmonyEditorFixture::close(*mEditor));
        QCOMPARE(f.boxes, QStringList{"warning: " + warning});
        QCOMPARE(stored(), before);
        // Leaving for another preset is refused as well, and the selection comes back.
        QVERIFY(!THarmonyEditorFixture::selectPreset(*mEditor, OurPreset));
        // QTRY_COMPARE keeps the event loop running while it waits, so the row may be put back in
        // a later event than the one that refused the change.
        QTRY_COMPARE(mEditor->presetList->currentRowValue(), presetNum);
        QCOMPARE(mEditor->shownPresetNum(), presetNum);
        QCOMPARE(mEditor->preset_name->text(), name);
        return;
    }
    QVERIFY(THarmonyEditorFixture::close(*mEditor));
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    // The query orders by number, while this sort is by text, where 10/ comes before 2/. Both
    // lists go through the same sort so that the new row, appended last, finds its place.
    // Comparing whole lists also shows that no other preset was changed.
    QStringList expected = before + QStringList{QString::number(presetNum) + QLatin1Char('/') + storedRow};
    expected.sort();
    QStringList after = stored();
    after.sort();
    QCOMPARE(after, expected);
}

void TstHarmonyChordPresetsEditor::renamedPresetIsStoredWhenLeft()
{
    mEditor = std::make_unique<THarmonyChordPresetsEditor>(TChordLabelOptions(), mSession.get(), nullptr);
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, OurPreset));
    QVERIFY(mEditor->frameDetails->isEnabled());
    QVERIFY(!mEditor->selectChords->isReadOnly());
    mEditor->preset_name->setText(QStringLiteral(" Authentic "));
    // Text set by the program does not count as typing in Qt, so the signal is sent by hand. The
    // row then shows two spaces before the bracket: the one typed after the name and the one that
    // separates the tonality.
    Q_EMIT mEditor->preset_name->textEditedDelayed();
    // While typing only the row changes, untrimmed.
    QCOMPARE(mEditor->presetList->item(mEditor->presetList->rowOfValue(OurPreset), 0)->text(),
             QStringLiteral(" Authentic  (Major)"));
    QVERIFY(stored().contains(QStringLiteral("1000001/Our cadence/1/1/1,13")));
    // Making another preset current is what stores the rename; no save is called here. The outer
    // spaces go on the way, so " Authentic " ends up as Authentic in the row.
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, 1));
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QVERIFY(stored().contains(QStringLiteral("1000001/Authentic/1/1/1,13")));
}

void TstHarmonyChordPresetsEditor::copyMadeByTheProcedure()
{
    mEditor = std::make_unique<THarmonyChordPresetsEditor>(TChordLabelOptions(), mSession.get(), nullptr);
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, 5));
    QVERIFY(mEditor->btnCopy->isEnabled());
    mEditor->btnCopy->click();
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY(f.boxes.first().startsWith(QLatin1String("question: Are you sure you wish to make a copy of this preset?  ")));
    const int copyNum = mEditor->shownPresetNum();
    QVERIFY(copyNum >= 1000000);
    QCOMPARE(mEditor->presetList->currentText(), QStringLiteral("Copy of Cadence chords (Major)"));
    // Supplied preset 5 is not editable, but the fourth field of its copy is 1, which is what
    // opens the details and the delete button below.
    QVERIFY(stored().contains(QString::number(copyNum) + QStringLiteral("/Copy of Cadence chords/1/1/1,3,5,10,13,16,30")));
    // The copy is the school's: its details are open.
    QVERIFY(mEditor->frameDetails->isEnabled());
    QVERIFY(mEditor->btnDelete->isEnabled());
}

void TstHarmonyChordPresetsEditor::suppliedPresetIsReadOnlyAndKept()
{
    const QStringList before = stored();
    mEditor = std::make_unique<THarmonyChordPresetsEditor>(TChordLabelOptions(), mSession.get(), nullptr);
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, 1));
    QVERIFY(!mEditor->frameDetails->isEnabled());
    QVERIFY(mEditor->selectChords->isReadOnly());
    QVERIFY(!mEditor->btnDelete->isEnabled());
    QVERIFY(mEditor->btnCopy->isEnabled());
    QCOMPARE(mEditor->selectChords->selectedDiatonics->count() + mEditor->selectChords->selectedChromatics->count(), 3);
    // A disabled button ignores click(), so the slot is called by name to show that it refuses on
    // its own as well.
    QVERIFY(QMetaObject::invokeMethod(mEditor.get(), "on_btnDelete_clicked"));
    QCOMPARE(f.boxes, QStringList{"warning: You may not delete the preset 'Primary triads (Major)'."});
    // Whatever reaches the disabled details is never written.
    mEditor->preset_name->setText(QStringLiteral("Mine now"));
    QVERIFY(THarmonyEditorFixture::close(*mEditor));
    QCOMPARE(stored(), before);
}

void TstHarmonyChordPresetsEditor::schoolPresetIsDeleted()
{
    mEditor = std::make_unique<THarmonyChordPresetsEditor>(TChordLabelOptions(), mSession.get(), nullptr);
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, OurPreset));
    mEditor->btnDelete->click();
    QCOMPARE(f.boxes, QStringList{"question: Are you sure you wish to delete the 'Our cadence (Major)' preset?"});
    QCOMPARE(mEditor->presetList->rowOfValue(OurPreset), -1);
    QVERIFY(mEditor->shownPresetNum() > 0);
    // The presets query starts from the preset table and would not show chord rows left behind, so
    // they are counted apart.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT COUNT(*) FROM C_CHOPRO_PRESET_CHORD WHERE "
                                                                   "PRESET_NUM = 1000001")),
             QStringList{"0"});
    QVERIFY(!stored().join(QLatin1Char(' ')).contains(QLatin1String("Our cadence")));
}

void TstHarmonyChordPresetsEditor::tonalityChangeDiscardsChords()
{
    // Takes the place of the Yes installed by init, so the first change is turned down: the major
    // button has to be checked again, with both chords, 1 and 13, still listed.
    f.answerBoxes(QMessageBox::No);
    mEditor = std::make_unique<THarmonyChordPresetsEditor>(TChordLabelOptions(), mSession.get(), nullptr);
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, OurPreset));
    mEditor->tonMinor->click();
    QCOMPARE(f.boxes, QStringList{"question: Changing the tonality will discard the selected chords.\n\nAre you sure "
                                  "that you want to change the tonality?"});
    QVERIFY(mEditor->tonMajor->isChecked());
    QCOMPARE(mEditor->selectChords->selectedDiatonics->count(), 2);

    f.boxes.clear();
    f.answerBoxes(QMessageBox::Yes);
    mEditor->tonMinor->click();
    QCOMPARE(f.boxes.size(), 1);
    QCOMPARE(mEditor->selectChords->shownTonality(), 2);
    QCOMPARE(mEditor->selectChords->selectedDiatonics->count() + mEditor->selectChords->selectedChromatics->count(), 0);
    // Without chords it may not be left; with minor chords it is stored as a minor preset.
    QVERIFY(!THarmonyEditorFixture::close(*mEditor));
    QCOMPARE(f.boxes.last(), QStringLiteral("warning: You must select at least one chord for this preset."));
    THarmonyEditorFixture::addChords(*mEditor->selectChords, {1, 10});
    QVERIFY(THarmonyEditorFixture::close(*mEditor));
    QVERIFY(stored().contains(QStringLiteral("1000001/Our cadence/2/1/1,10")));
}

void TstHarmonyChordPresetsEditor::assistantChangesNothing()
{
    signInAs(TUserAccessLevel::Assistant);
    const QStringList before = stored();
    mEditor = std::make_unique<THarmonyChordPresetsEditor>(TChordLabelOptions(), mSession.get(), nullptr);
    QVERIFY(THarmonyEditorFixture::selectPreset(*mEditor, OurPreset));
    QVERIFY(!mEditor->frameDetails->isEnabled());
    QVERIFY(mEditor->selectChords->isReadOnly());
    for (QToolButton *button : {mEditor->btnNew, mEditor->btnCopy, mEditor->btnDelete})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    // Text and chords set by the program get past the disabled controls. scrapePreset still
    // returns true, so leaving is not blocked, yet nothing of this may reach the data or the
    // database.
    mEditor->preset_name->setText(QStringLiteral("Theirs"));
    THarmonyEditorFixture::addChords(*mEditor->selectChords, {4});
    QVERIFY(mEditor->scrapePreset());
    QVERIFY(QMetaObject::invokeMethod(mEditor.get(), "on_btnNew_clicked"));
    QVERIFY(THarmonyEditorFixture::close(*mEditor));
    QCOMPARE(stored(), before);
    // The data in memory is checked besides the database, as a preset left marked modified could
    // still be written by a later save.
    QVERIFY(!mSession->harmonyData()->presets.isModified());
    QVERIFY(!THarmonyChordPresetsEditor::editNewPreset(1, {1, 13}, TChordLabelOptions(), mSession.get(), nullptr));
    QCOMPARE(stored(), before);

    // The chord selection offers no new preset either; a teacher's does.
    THarmonyChordSelect select;
    select.setAppSession(mSession.get());
    select.setChordSelection({1}, {}, false, 0, false, TChordLabelOptions(), nullptr, nullptr);
    QVERIFY(!select.actionSaveToNewPreset->isEnabled());
    signInAs(TUserAccessLevel::Teacher);
    select.setButtons();
    QVERIFY(select.actionSaveToNewPreset->isEnabled());
}

QTEST_MAIN(TstHarmonyChordPresetsEditor)
#include "tst_harmony_chord_presets_editor.moc"
