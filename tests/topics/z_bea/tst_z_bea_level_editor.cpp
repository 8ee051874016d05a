/*
 * Puts beaming levels through the level editor and compares what goes in with what comes out. A
 * minimal drill carries the level: the test hands it one, the editor is initialised with the
 * drill, and showing or saving then works on that level. Rhythm data is loaded once before the
 * tests run, and levels are compared as text, so a mismatch can be read directly in the failure
 * output.
 */
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/task_result.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor_rhythm.h"
#include "topics/z_bea/z_bea_level.h"
#include "topics/z_bea/z_bea_level_editor.h"

#include <QtTest/QtTest>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

namespace {

// Exists to hand a level to the editor; fillQuestion refuses every request because no question is
// asked here.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return false; }
};

// Gives one line for each time signature record, holding just the settings compared here. A note
// of duration 4 is written "4", dotted "4.", and as a dotted rest "4.r".
QString describe(const TZBeaLevel &level)
{
    QStringList lines;
    for (const TLevelRhythmTimeSig *t : level.rhythm.timeSigs) {
        QStringList notes;
        for (const TDuration &d : t->notes)
            notes << QStringLiteral("%1%2%3").arg(d.duration).arg(d.dotted ? "." : "").arg(d.rest ? "r" : "");
        // Sorted so that the order of notes within a record does not matter; the order of the
        // records themselves still does.
        notes.sort();
        lines << QStringLiteral("%1 bars %2-%3 tempo %4-%5 [%6]")
                     .arg(t->timeSig)
                     .arg(t->numberBar)
                     .arg(t->numberBarMax)
                     .arg(t->tempo)
                     .arg(t->tempoMax)
                     .arg(notes.join(u' '));
    }
    return lines.join(u'\n');
}

} // namespace

// The beaming level editor offscreen: its one rhythm page set up for beaming, the supplied
// levels shown and saved back unchanged, also through the database, and a changed setting
// saved.
class TstZBeaLevelEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void page();
    void suppliedLevelsRoundTrip_data();
    void suppliedLevelsRoundTrip();
    void editedBarsAreSaved();

private:
    TPackagedTimeSignatures mSupplied;
    TPackagedTestDatabase mDatabases{QStringLiteral("bea-editor")};
};

void TstZBeaLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    // Fills the shared fragment list through the connection of the supplied time signatures, so
    // their load above has to succeed first.
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
}

void TstZBeaLevelEditor::page()
{
    TZBeaLevelEditor editor;
    QCOMPARE(editor.objectName(), QStringLiteral("TZBeaEditForm"));
    auto *tabs = qobject_cast<QTabWidget *>(&editor);
    // The editor itself must be the tab widget; stopping here on null protects the calls below.
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Rhythms"));
    auto *rhythm = editor.findChild<TLevelEditorRhythm *>(QStringLiteral("levelEditorRhythm"));
    QVERIFY(rhythm);
    QVERIFY(!rhythm->showAnacrusis());
    QVERIFY(!rhythm->showAccuracy());
    QVERIFY(!rhythm->showPlay());
    QVERIFY(!rhythm->showSyncopation());
    QVERIFY(!rhythm->melodicAllowed());
    QCOMPARE(rhythm->restsVisible(), int(TLevelEditorRhythm::restsNever));
}

void TstZBeaLevelEditor::suppliedLevelsRoundTrip_data()
{
    QTest::addColumn<int>("levelNum");
    // Both ends are included, giving four rows named 155001 to 155004.
    for (int num = 155001; num <= 155004; ++num)
        QTest::addRow("%d", num) << num;
}

// A supplied level shown in the editor and saved into a new level holds the same settings,
// and so does that level written to the database and read again.
void TstZBeaLevelEditor::suppliedLevelsRoundTrip()
{
    QFETCH(int, levelNum);
    // The extra statement adds row 1000001, the number under which the saved level is written and
    // read back below.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("INSERT INTO Z_BEA (LEVEL_DEF_NUM) VALUES (1000001)")});
    QVERIFY(database.isOpen());
    TZBeaLevel supplied;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, supplied, levelNum, 155, QStringLiteral("Z_BEA"), result),
             qPrintable(result.fullMessage()));
    QVERIFY(!supplied.rhythm.timeSigs.isEmpty());

    TLevelOnlyDrill drill;
    drill.setSingleLevel(&supplied, {});
    TZBeaLevelEditor editor;
    editor.init(&drill);
    editor.showLevel();
    TZBeaLevel saved;
    drill.setSingleLevel(&saved, {});
    // The drill now holds the empty level, so the editor is initialised again before saving.
    // showLevel is not repeated, because the settings to be saved are the ones still shown from
    // the supplied level.
    editor.init(&drill);
    editor.saveLevel();
    QCOMPARE(describe(saved), describe(supplied));
    QCOMPARE(saved.check(), QString());

    QVERIFY2(writeTestLevel(database, saved, 1000001, QStringLiteral("Z_BEA"), result), qPrintable(result.fullMessage()));
    TZBeaLevel read;
    QVERIFY2(readTestLevel(database, read, 1000001, 155, QStringLiteral("Z_BEA"), result),
             qPrintable(result.fullMessage()));
    // Compared with the supplied level, not the saved one, so the whole path through editor and
    // database is covered.
    QCOMPARE(describe(read), describe(supplied));
}

void TstZBeaLevelEditor::editedBarsAreSaved()
{
    TZBeaLevel level;
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = 8;
    record->notes = {TDuration(8)};
    level.rhythm.timeSigs.append(record);
    TLevelOnlyDrill drill;
    drill.setSingleLevel(&level, {});
    TZBeaLevelEditor editor;
    editor.init(&drill);
    editor.showLevel();
    auto *barsMax = editor.findChild<QSpinBox *>(QStringLiteral("bars_max"));
    QVERIFY(barsMax);
    // A spin box clamps to its range, so 4 has to lie within the limits the editor sets.
    barsMax->setValue(4);
    editor.saveLevel();
    // Saving goes back into the level that was shown, and must leave its one record as one rather
    // than append another. The record is then reached through the list, which holds whether saving
    // changes it or replaces it.
    QCOMPARE(level.rhythm.timeSigs.size(), 1);
    QCOMPARE(level.rhythm.timeSigs.constFirst()->numberBarMax, 4);
    QCOMPARE(level.check(), QString());
}

QTEST_MAIN(TstZBeaLevelEditor)

#include "tst_z_bea_level_editor.moc"
