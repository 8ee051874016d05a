/*
 * Checks how a level's set of answer controllers is stored in L_CONTROLLER, read back through a
 * level batch, and narrowed down to what one question may use. The storage tests write or insert
 * rows for made-up levels and compare them as text, then read them into blocks that already hold
 * other values. The question tests run a table of level, class and program setting combinations
 * through prepareQuestion and compare the remaining controllers, the start controller and the
 * instruction text. Controller sets travel as short letter strings, which two helpers turn into
 * blocks and back. The program settings object is shared by the tests, so its MIDI flag is put
 * back after each of them.
 */
#include "topics/level_controllers/level_controllers.h"

#include "application/settings/program_settings.h"
#include "content/topics/class.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtTest/QTest>

namespace {

// A topic whose levels' batch holds L_CONTROLLER (chord identification), and one whose
// batch does not (modulations).
constexpr int ChordTopicNum = 124;
constexpr int ModulationTopicNum = 118;

// Controller sets written as letters in index order: K keyboard, G guitar, S solfege
// ladder, M the student's MIDI device, P piano roll.
const QString Letters = QStringLiteral("KGSMP");

// Sets a flag for each known letter found in the string, so the order and repetition of letters do
// not matter: "GM" and "MG" both set indexes 1 and 3. Fields not passed in, such as enabled, keep
// the values a new block has. Letters must have a character for every controller index, because
// at() does not accept a position past the end.
TLevelControllers controllersOf(const QString &letters, int defaultIndex = -1, bool disableOther = false)
{
    TLevelControllers block;
    for (int i = 0; i < TLevelControllers::ControllerCount; ++i)
        block.controllers[i] = letters.contains(Letters.at(i));
    block.defaultIndex = defaultIndex;
    block.disableOtherEntry = disableOther;
    return block;
}

// The result is in index order whatever order the set was written in, so expected strings in the
// data tables must be in that order too: "GM" can match, "MG" cannot.
QString lettersOf(const TLevelControllers &block)
{
    QString letters;
    for (int i = 0; i < TLevelControllers::ControllerCount; ++i) {
        if (block.controllers[i])
            letters.append(Letters.at(i));
    }
    return letters;
}

// Gives one text per row with the columns joined by "|", in the order of the SELECT. Only levels
// from 1000000 up are listed, so rows of lower-numbered levels in the database do not disturb the
// comparison, and the ORDER BY keeps the list stable.
QStringList controllerRows(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(database,
                                       QStringLiteral("SELECT LEVEL_DEF_NUM, PIANO_CONTROLLER, GUITAR_CONTROLLER, "
                                                      "SOLFEGE_CONTROLLER, MIDI_IN_CONTROLLER, DEFAULT_CONTROLLER, "
                                                      "DISABLE_OTHER_ENTRY FROM L_CONTROLLER WHERE LEVEL_DEF_NUM >= "
                                                      "1000000 ORDER BY LEVEL_DEF_NUM"));
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row it added. The column names and types there must match the QFETCH lines of the test.
class TstLevelControllers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void writesOneRowPerLevel_data();
    void writesOneRowPerLevel();
    void rewritingReplacesTheRow();
    void readsStoredRows_data();
    void readsStoredRows();
    void failuresAreReported();

    void prepareQuestion_data();
    void prepareQuestion();
    void prepareQuestionCopiesTheLevel();
    void instructionIsTranslated();
    void usesScreenControllers_data();
    void usesScreenControllers();

private:
    // Reads the level through a batch of the chord topic into block.
    bool read(const QSqlDatabase &database, int levelNum, TLevelControllers &block, TTaskResult &result);

    // Tests compare the complete list of rows from level 1000000 up, so they depend on open()
    // giving a database without rows left by an earlier test or data row.
    TPackagedTestDatabase mDatabases{QStringLiteral("controllers")};
};

void TstLevelControllers::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

// Runs after each test function and each data row, also after a failed one. Without it, a
// prepareQuestion row that turns MIDI input off would make later tests lose the M controller.
void TstLevelControllers::cleanup()
{
    TProgramSettings::instance()->mMidiInput = true;
}

// The batch must have run before readChildren can take the level's row from it. If the run fails,
// readChildren is not called and result keeps the error of the run.
bool TstLevelControllers::read(const QSqlDatabase &database, int levelNum, TLevelControllers &block,
                               TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(levelNum, ChordTopicNum, QStringLiteral("Z_CHO"));
    return batch.run(result, false) && block.readChildren(result, batch, levelNum);
}

void TstLevelControllers::writesOneRowPerLevel_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<bool>("disableOther");
    QTest::addColumn<QString>("row");

    // A level without controllers still gets a row, with -1 as its default.
    QTest::newRow("no controllers") << "" << -1 << false << "1000001|0|0|0|0|-1|0";
    QTest::newRow("keyboard") << "K" << 0 << false << "1000001|1|0|0|0|0|0";
    QTest::newRow("piano roll") << "P" << 4 << false << "1000001|2|0|0|0|4|0";
    // The keyboard counts 1 and the piano roll 2 in the first flag column, so both together give
    // 3. The default column holds the controller index, here 4 for the piano roll, and not a bit.
    QTest::newRow("keyboard and piano roll") << "KP" << 4 << false << "1000001|3|0|0|0|4|0";
    QTest::newRow("guitar, solfege, MIDI") << "GSM" << 2 << true << "1000001|0|1|1|1|2|1";
    QTest::newRow("everything") << "KGSMP" << 3 << true << "1000001|3|1|1|1|3|1";
}

// The stored row packs the keyboard and the piano roll into one column, and reading it
// back gives the block that was written.
void TstLevelControllers::writesOneRowPerLevel()
{
    QFETCH(QString, letters);
    QFETCH(int, defaultIndex);
    QFETCH(bool, disableOther);
    QFETCH(QString, row);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());

    TTaskResult result;
    const TLevelControllers written = controllersOf(letters, defaultIndex, disableOther);
    QVERIFY2(written.writeChildren(result, database, 1000001), qPrintable(result.fullMessage()));
    QCOMPARE(controllerRows(database), QStringList{row});

    // The block starts with the opposite disableOther value, so a read that left this field alone
    // would fail in each data row. The local variable hides the method of the same name, which is
    // why the call below needs this->.
    TLevelControllers read = controllersOf(QStringLiteral("KGSMP"), 2, !disableOther);
    QVERIFY2(this->read(database, 1000001, read, result), qPrintable(result.fullMessage()));
    QCOMPARE(lettersOf(read), letters);
    QCOMPARE(read.defaultIndex, defaultIndex);
    QCOMPARE(read.disableOtherEntry, disableOther);
}

void TstLevelControllers::rewritingReplacesTheRow()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY(controllersOf(QStringLiteral("KGSMP"), 1, true).writeChildren(result, database, 1000001));
    QVERIFY(controllersOf(QStringLiteral("G"), 1).writeChildren(result, database, 1000002));
    // The second write for level 1000001 must clear the flags of the first one, not merge with
    // them, and must leave the row of level 1000002 alone.
    QVERIFY2(controllersOf(QStringLiteral("P"), 4).writeChildren(result, database, 1000001),
             qPrintable(result.fullMessage()));
    QCOMPARE(controllerRows(database),
             (QStringList{QStringLiteral("1000001|2|0|0|0|4|0"), QStringLiteral("1000002|0|1|0|0|1|0")}));
}

void TstLevelControllers::readsStoredRows_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<bool>("disableOther");

    // Only level 1000002 has a row: level 1000001 reads as a level without controllers.
    QTest::newRow("no row") << "INSERT INTO L_CONTROLLER VALUES (1000002, 3, 1, 1, 1, 2, 1)" << "" << -1 << false;
    // The INSERT names no columns, so its values follow the table's column order: level, keyboard
    // and piano roll bits, guitar, solfege, MIDI, default, disable other. The value 2 has only the
    // piano roll bit and must not be read as the keyboard.
    QTest::newRow("piano roll bit") << "INSERT INTO L_CONTROLLER VALUES (1000001, 2, 0, 0, 0, 4, 0)" << "P" << 4
                                    << false;
    // Flags count as set whenever they are not 0.
    QTest::newRow("other non-zero flags") << "INSERT INTO L_CONTROLLER VALUES (1000001, 7, 2, -1, 5, 1, 3)"
                                          << "KGSMP" << 1 << true;
}

// A missing row is a successful read that yields no controllers and a default of -1, not an error.
// In the row with the unusual flags, 7 contains both bit 1 and bit 2, so keyboard and piano roll
// are set and the extra bit 4 has no effect.
void TstLevelControllers::readsStoredRows()
{
    QFETCH(QString, insert);
    QFETCH(QString, letters);
    QFETCH(int, defaultIndex);
    QFETCH(bool, disableOther);
    const QSqlDatabase database = mDatabases.open({insert});
    QVERIFY(database.isOpen());

    // Whatever the block held before is replaced.
    TLevelControllers block = controllersOf(QStringLiteral("KGSMP"), 0, !disableOther);
    TTaskResult result;
    QVERIFY2(read(database, 1000001, block, result), qPrintable(result.fullMessage()));
    QCOMPARE(lettersOf(block), letters);
    QCOMPARE(block.defaultIndex, defaultIndex);
    QCOMPARE(block.disableOtherEntry, disableOther);
}

void TstLevelControllers::failuresAreReported()
{
    // A batch of a topic without controllers has no L_CONTROLLER to read.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTopicLevelBatch batch(database);
    batch.addLevel(1000001, ModulationTopicNum, QStringLiteral("Z_MOD"));
    TTaskResult result;
    // The run itself succeeds, so the error checked below can only come from readChildren.
    QVERIFY(batch.run(result, false));
    TLevelControllers block;
    QVERIFY(!block.readChildren(result, batch, 1000001));
    QVERIFY(!result.isOk());
    QCOMPARE(result.message(), QStringLiteral("Table name L_CONTROLLER not found in results"));

    // A refused row is a failed write, not a stored one.
    const QSqlDatabase checked = mDatabases.open(
        {QStringLiteral("ALTER TABLE L_CONTROLLER ADD CONSTRAINT C_TEST_DEFAULT CHECK (DEFAULT_CONTROLLER < 5)")});
    QVERIFY(checked.isOpen());
    // A separate result is used because the first one already holds an error and could not show
    // whether this write failed.
    TTaskResult writeResult;
    // The default 7 has to reach the database as it is for the constraint to refuse it;
    // writeChildren does not limit the index to the existing controllers.
    QVERIFY(!controllersOf(QStringLiteral("K"), 7).writeChildren(writeResult, checked, 1000001));
    QVERIFY(!writeResult.isOk());
    QVERIFY2(writeResult.message().contains(QStringLiteral("C_TEST_DEFAULT")), qPrintable(writeResult.message()));
    QCOMPARE(controllerRows(checked), QStringList());
}

// Each row follows the same steps: take the level's set, remove what the class forbids unless
// there is no class or it is ignored, then remove M if the program setting is off. The level's
// default stays if it is still in the set. Otherwise the first of K, G, S, P that is left takes
// over, then M, and -1 stands for an empty set.
void TstLevelControllers::prepareQuestion_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("levelDefault");
    // The controllers the class allows, in the same letters; "-" for no class at all.
    QTest::addColumn<QString>("classAllows");
    QTest::addColumn<bool>("ignoreClass");
    QTest::addColumn<bool>("midiSetting");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("questionDefault");
    QTest::addColumn<QString>("instruction");

    QTest::newRow("nothing allowed by the level") << "" << -1 << "KGSMP" << false << true << "" << -1 << "";
    QTest::newRow("one controller") << "S" << 2 << "KGSMP" << false << true << "S" << 2 << "solfege ladder";
    QTest::newRow("guitar and MIDI") << "GM" << 1 << "KGSMP" << false << true << "GM" << 1
                                     << "guitar or your MIDI device";
    QTest::newRow("keyboard, guitar, piano roll") << "KGP" << 0 << "KGSMP" << false << true << "KGP" << 0
                                                  << "keyboard, guitar or piano roll";
    // The instruction names the piano roll before the MIDI device, although their indexes are 4
    // and 3. The last two names are joined by "or", the earlier ones by commas.
    QTest::newRow("everything") << "KGSMP" << 3 << "KGSMP" << false << true << "KGSMP" << 3
                                << "keyboard, guitar, solfege ladder, piano roll or your MIDI device";

    // The class switches off what it does not allow; the keyboard and the piano roll are
    // two bits of one class setting.
    QTest::newRow("class without guitar and solfege") << "KGSP" << 1 << "KMP" << false << true << "KP" << 0
                                                      << "keyboard or piano roll";
    // The class has only the piano roll bit, so K is dropped from "KP" and the default moves from
    // 0 to 4.
    QTest::newRow("class without keyboard bit") << "KP" << 0 << "GSMP" << false << true << "P" << 4 << "piano roll";
    QTest::newRow("class without piano roll bit") << "KP" << 4 << "KGSM" << false << true << "K" << 0 << "keyboard";
    QTest::newRow("class allows nothing") << "KGSMP" << 0 << "" << false << true << "" << -1 << "";

    // A start controller that is gone moves to the first on-screen one that is left, the
    // MIDI device only when no other is.
    QTest::newRow("class without MIDI, default moves") << "GSMP" << 3 << "KGSP" << false << true << "GSP" << 1
                                                       << "guitar, solfege ladder or piano roll";
    // Of "MP", the MIDI device has the lower index 3, yet the default becomes 4 because on-screen
    // controllers go first.
    QTest::newRow("default moves past the MIDI device") << "KMP" << 0 << "GMP" << false << true << "MP" << 4
                                                        << "piano roll or your MIDI device";
    QTest::newRow("default moves to the MIDI device") << "KM" << 0 << "GSM" << false << true << "M" << 3
                                                      << "your MIDI device";
    QTest::newRow("allowed default stays") << "KGP" << 4 << "KGSMP" << false << true << "KGP" << 4
                                           << "keyboard, guitar or piano roll";
    // A default of -1 is treated like one that is gone: the first controller left in "SP" is S,
    // index 2.
    QTest::newRow("no default chosen") << "SP" << -1 << "KGSMP" << false << true << "SP" << 2
                                       << "solfege ladder or piano roll";
    QTest::newRow("default out of range") << "GS" << 7 << "KGSMP" << false << true << "GS" << 1
                                          << "guitar or solfege ladder";

    // The program setting forbids MIDI input whatever the class says.
    QTest::newRow("MIDI only, setting off") << "M" << 3 << "KGSMP" << false << false << "" << -1 << "";
    QTest::newRow("MIDI setting off, default moves") << "SM" << 3 << "KGSMP" << false << false << "S" << 2
                                                     << "solfege ladder";
    QTest::newRow("class ignored") << "KGSMP" << 0 << "" << true << true << "KGSMP" << 0
                                   << "keyboard, guitar, solfege ladder, piano roll or your MIDI device";
    // Ignoring the class does not lift the program setting: K stays although the class allows
    // nothing, but M is still removed and the default moves from 3 to 0.
    QTest::newRow("class ignored, MIDI setting off") << "KM" << 3 << "" << true << false << "K" << 0 << "keyboard";
    QTest::newRow("no class") << "GM" << 3 << "-" << false << true << "GM" << 3 << "guitar or your MIDI device";
    QTest::newRow("no class, MIDI setting off") << "GM" << 3 << "-" << false << false << "G" << 1 << "guitar";
}

void TstLevelControllers::prepareQuestion()
{
    QFETCH(QString, level);
    QFETCH(int, levelDefault);
    QFETCH(QString, classAllows);
    QFETCH(bool, ignoreClass);
    QFETCH(bool, midiSetting);
    QFETCH(QString, question);
    QFETCH(int, questionDefault);
    QFETCH(QString, instruction);

    TClass studentClass;
    // Builds the combined class setting from the letters: "KMP" gives 1 + 2 = 3, "GSMP" gives 2.
    // For "-" the class object allows nothing, but it is not used because a null pointer is passed
    // instead.
    studentClass.setKeyboardFlags((classAllows.contains(u'K') ? 1 : 0) + (classAllows.contains(u'P') ? 2 : 0));
    studentClass.useGuitar = classAllows.contains(u'G');
    studentClass.useSolfege = classAllows.contains(u'S');
    studentClass.useMidiKeyboard = classAllows.contains(u'M');
    TProgramSettings::instance()->mMidiInput = midiSetting;

    // The target and the text start out filled, so a call that returned early for an empty set
    // without resetting them would be noticed.
    TLevelControllers copy = controllersOf(QStringLiteral("KGSMP"), 2);
    QString text = QStringLiteral("left over");
    TLevelControllers::prepareQuestion(copy, text, classAllows == u"-" ? nullptr : &studentClass,
                                       controllersOf(level, levelDefault), ignoreClass);
    QCOMPARE(lettersOf(copy), question);
    QCOMPARE(copy.count(), question.size());
    QCOMPARE(copy.defaultIndex, questionDefault);
    // The question's enabled flag follows from the result: it is set exactly when at least one
    // controller is left.
    QCOMPARE(copy.enabled, !question.isEmpty());
    QCOMPARE(text, instruction);
}

// The copy takes the level's other settings; only entry enabled is left for the drill to
// set; the level itself is not changed.
void TstLevelControllers::prepareQuestionCopiesTheLevel()
{
    TLevelControllers level = controllersOf(QStringLiteral("KM"), 3, true);
    level.entryEnabled = true;
    level.stickyKeys = true;
    TClass studentClass;
    // Only MIDI is switched off here; the test counts on a new TClass allowing the keyboard, so
    // that "KM" with default 3 becomes "K" with default 0.
    studentClass.useMidiKeyboard = false;

    TLevelControllers copy;
    QString text;
    TLevelControllers::prepareQuestion(copy, text, &studentClass, level, false);
    QVERIFY(copy.disableOtherEntry);
    QVERIFY(!copy.entryEnabled);
    QVERIFY(copy.stickyKeys);
    QCOMPARE(lettersOf(copy), QStringLiteral("K"));
    QCOMPARE(copy.defaultIndex, 0);

    QCOMPARE(lettersOf(level), QStringLiteral("KM"));
    QCOMPARE(level.defaultIndex, 3);
    // enabled is set on the copy only, so the level still has its initial false.
    QVERIFY(!level.enabled);

    // A level may be prepared in place as well.
    TLevelControllers::prepareQuestion(level, text, &studentClass, level, false);
    // Target and source are the same object here, so prepareQuestion must not reset the target
    // before it has read the level's controllers and default from it.
    QCOMPARE(lettersOf(level), QStringLiteral("K"));
    QCOMPARE(level.defaultIndex, 0);
    QVERIFY(level.enabled);
}

void TstLevelControllers::instructionIsTranslated()
{
    // The controller names are looked up in the context TLevelControllers, but the joining " or "
    // in QCoreApplication. The spaces belong to that source text, so a translation has to keep
    // them.
    TStubTranslator german({{{"TLevelControllers", "guitar"}, QStringLiteral("Gitarre")},
                            {{"TLevelControllers", "piano roll"}, QStringLiteral("Pianorolle")},
                            {{"TLevelControllers", "your MIDI device"}, QStringLiteral("dein MIDI-Gerät")},
                            {{"QCoreApplication", " or "}, QStringLiteral(" oder ")}});
    // The instruction is put together during the prepareQuestion call, so the translator must be
    // installed before it.
    QCoreApplication::installTranslator(&german);
    TLevelControllers copy;
    QString text;
    TLevelControllers::prepareQuestion(copy, text, static_cast<const TClass *>(nullptr),
                                       controllersOf(QStringLiteral("GMP")), false);
    // Removed before the comparison, because a failing QCOMPARE leaves the function at once and
    // would skip a removal placed after it.
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(text, QStringLiteral("Gitarre, Pianorolle oder dein MIDI-Gerät"));
}

// The answer is true only if the block is enabled and holds at least one controller other than the
// MIDI device: "MP" counts because of the piano roll, "M" alone does not.
void TstLevelControllers::usesScreenControllers_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("screen");

    QTest::newRow("not enabled") << "KG" << false << false;
    QTest::newRow("MIDI device only") << "M" << true << false;
    QTest::newRow("MIDI device and piano roll") << "MP" << true << true;
    QTest::newRow("solfege ladder") << "S" << true << true;
}

void TstLevelControllers::usesScreenControllers()
{
    QFETCH(QString, letters);
    QFETCH(bool, enabled);
    QFETCH(bool, screen);
    TLevelControllers block = controllersOf(letters);
    // controllersOf does not set enabled, so it is set by hand, which also allows a block that has
    // controllers but is not enabled.
    block.enabled = enabled;
    QCOMPARE(block.usesScreenControllers(), screen);
}

// Creates a QCoreApplication without a GUI, which is enough for installing translators. The moc
// file has to be included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TstLevelControllers)
#include "tst_level_controllers.moc"
