/*
 * Checks the page on which a teacher picks the controllers of a custom level, from its widgets and
 * minimum size down to the row it leaves in L_CONTROLLER. The storing tests first call openTopic
 * for a database, session and custom topic, then readDrill for a drill whose level is read from
 * that database. An editor or the level edit window changes the level, the drill saves it, and a
 * second readDrill proves what was stored. Letter strings such as "KS" stand for sets of
 * controllers in inputs and expected values.
 */
#include "application/session/app_session.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_level_editor.h"
#include "content/topics/generic_topic.h"
#include "content/topics/level.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "forms/level_edit/level_edit_form.h"
#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill.h"
#include "topics/level_controllers/level_controllers.h"
#include "topics/level_editor/select_controllers.h"
#include "widget/forms/dpi_scale.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QRadioButton>

#include <memory>

namespace {

// One number links the seeded controller row, the level record, selectLevel and the final query;
// if they differed, the tests would read another level's row.
constexpr int LevelNum = 1000001;

// Controllers written as letters in index order: K keyboard, G guitar, S solfege ladder,
// M the student's MIDI device, P piano roll.
const QString Letters = QStringLiteral("KGSMP");
// Object names of the check boxes, in the same index order as Letters, so one index leads to the
// letter, the box and the flag in TLevelControllers.
const char *const BoxNames[] = {"piano", "guitar", "solfege", "midi_in", "piano_roll"};

// Builds a block from letters in any order; an empty string leaves each controller off. "KS" with
// default 2 sets flags 0 and 2 and makes the solfege ladder the default.
TLevelControllers controllersOf(const QString &letters, int defaultIndex, bool disableOther = false)
{
    TLevelControllers block;
    for (int i = 0; i < TLevelControllers::ControllerCount; ++i)
        block.controllers[i] = letters.contains(Letters.at(i));
    block.defaultIndex = defaultIndex;
    block.disableOtherEntry = disableOther;
    return block;
}

// The reverse of controllersOf. Letters come out in index order, so expected strings must be
// written that way: "KS", not "SK".
QString lettersOf(const TLevelControllers &block)
{
    QString letters;
    for (int i = 0; i < TLevelControllers::ControllerCount; ++i) {
        if (block.controllers[i])
            letters.append(Letters.at(i));
    }
    return letters;
}

QCheckBox *controllerBox(const QWidget *editor, int id)
{
    return editor->findChild<QCheckBox *>(QLatin1String(BoxNames[id]));
}

// The radio button that makes a controller the default is named after its box, for example
// "piano_default".
QRadioButton *defaultRadio(const QWidget *editor, int id)
{
    return editor->findChild<QRadioButton *>(QLatin1String(BoxNames[id]) + QLatin1String("_default"));
}

// The ticked controllers as the page shows them.
QString tickedLetters(const QWidget *editor)
{
    QString letters;
    for (int i = 0; i < TLevelControllers::ControllerCount; ++i) {
        if (controllerBox(editor, i)->isChecked())
            letters.append(Letters.at(i));
    }
    return letters;
}

// Columns are joined by a bar and rows by a semicolon, so a duplicate row for the level would fail
// the comparison too. The piano roll has no column here: keyboard alone gives 1 in
// PIANO_CONTROLLER, keyboard with piano roll gives 3.
QString controllerRow(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(database,
                                       QStringLiteral("SELECT PIANO_CONTROLLER, GUITAR_CONTROLLER, SOLFEGE_CONTROLLER, "
                                                      "MIDI_IN_CONTROLLER, DEFAULT_CONTROLLER, DISABLE_OTHER_ENTRY "
                                                      "FROM L_CONTROLLER WHERE LEVEL_DEF_NUM = %1")
                                           .arg(LevelNum))
        .join(QLatin1Char(';'));
}

// A level in memory only, with no controllers set; readDrill lets the drill read those from the
// database.
QSharedPointer<TLevel> levelRecord(int topicNum)
{
    auto level = QSharedPointer<TLevel>::create();
    level->levelNum = LevelNum;
    level->topicNum = topicNum;
    level->name.setText(QStringLiteral("Own level"));
    return level;
}

} // namespace

// Qt Test runs cleanup after each test function and after each data row, so every row of
// storesTheControllerRow opens its own database and session.
class TstGenericLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void page();
    void minimumSize_data();
    void minimumSize();
    void storesTheControllerRow_data();
    void storesTheControllerRow();
    void levelEditWindowStoresTheRow();

private:
    // A custom topic of application 2 in a fresh copy of the packaged database.
    bool openTopic();
    // A drill of the custom topic over its level, read from the database.
    std::unique_ptr<TDrill> readDrill();

    TPackagedTestDatabase mDatabases{QStringLiteral("generic_level_editor")};
    QSqlDatabase mDatabase;
    // Built by openTopic and dropped by cleanup; it stays null in page and minimumSize, which need
    // no database.
    std::unique_ptr<TAppSession> mSession;
    // Filled in by newTopic inside openTopic, so openTopic has to succeed before readDrill uses
    // it.
    int mTopicNum = 0;
    TMidiOutputRecorder mMidiOutput{QStringLiteral("recorder")};
};

void TstGenericLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // The audio system gets a pointer to the recorder, which is why the recorder is a member and
    // not a local of this function.
    TAudioSystem::instance()->midiPlay()->setOutput(&mMidiOutput);
}

void TstGenericLevelEditor::cleanup()
{
    // A failed comparison leaves a test function early, so the simulated DPI is taken back here,
    // where it is also reached after a failure.
    setSimulatedDpi(0);
    mSession.reset();
}

bool TstGenericLevelEditor::openTopic()
{
    mDatabase = mDatabases.open();
    if (!mDatabase.isOpen())
        return false;
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    TTaskResult result;
    const QSharedPointer<TTopicManager> manager = mSession->topicManager();
    // The manager reads the topics of application 2 before it adds one; the second call runs only
    // if the first succeeded, and result then holds the message of whichever failed.
    if (!manager->readDB(result, mDatabase, 2, false) || !manager->newTopic(result, mDatabase, 2, 1, mTopicNum)) {
        qWarning() << result.fullMessage();
        return false;
    }
    return true;
}

// Each call builds a new drill and a new level, so a second call shows what the database holds and
// not what an editor left in memory. Returns null if the drill can't be created or its level can't
// be read. The drill has no parent, so the caller owns it.
std::unique_ptr<TDrill> TstGenericLevelEditor::readDrill()
{
    std::unique_ptr<TDrill> drill(mSession->topicManager()->createTopicDrill(mTopicNum, nullptr));
    if (!drill)
        return nullptr;
    drill->database = mDatabase;
    // The list is replaced by the single test level before reading, so that readTopicLevel fills
    // that level and selectLevel can find it by number.
    drill->levels.clear();
    drill->levels.append(levelRecord(mTopicNum));
    TTaskResult result;
    if (!drill->readTopicLevel(result, mDatabase)) {
        qWarning() << result.fullMessage();
        return nullptr;
    }
    drill->selectLevel(LevelNum);
    return drill;
}

void TstGenericLevelEditor::page()
{
    TGenericTopic topic(LevelNum);
    std::unique_ptr<TLevelEditor> editor(topic.createLevelEditor(nullptr));
    QVERIFY(qobject_cast<TGenericLevelEditor *>(editor.get()));
    QCOMPARE(editor->objectName(), QStringLiteral("TGenericEditForm"));
    QCOMPARE(editor->count(), 1);
    QCOMPARE(editor->widget(0)->objectName(), QStringLiteral("customPage"));
    QCOMPARE(editor->tabText(0), QStringLiteral("Custom Level"));
    QCOMPARE(editor->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(editor->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);

    auto *selector = editor->findChild<TSelectControllers *>(QStringLiteral("selectControllers"));
    QVERIFY(selector);
    QCOMPARE(selector->title(), QStringLiteral("Show notes on controllers (optional)"));
    auto *grid = qobject_cast<QGridLayout *>(editor->widget(0)->layout());
    QVERIFY(grid);
    // The selector sits in the first cell, with spacers below and to its right to take up the
    // spare room.
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), selector);
    QVERIFY(grid->itemAtPosition(1, 0)->spacerItem());
    QVERIFY(grid->itemAtPosition(0, 1)->spacerItem());

    // The guitar is offered; the student's MIDI device and switching other entry off are not.
    QVERIFY(!controllerBox(editor.get(), TLevelControllers::Guitar)->isHidden());
    QVERIFY(controllerBox(editor.get(), TLevelControllers::MidiDevice)->isHidden());
    QVERIFY(editor->findChild<QCheckBox *>(QStringLiteral("disable_other_entry"))->isHidden());

    // A name given before the editor is built stays.
    QWidget host;
    host.setObjectName(QStringLiteral("host"));
    // Owned by host, which deletes it at the end of the function.
    auto *named = new TGenericLevelEditor(&host);
    QCOMPARE(named->parentWidget(), &host);
    named->setObjectName(QStringLiteral("editor"));
    named->retranslateUi();
    QCOMPARE(named->objectName(), QStringLiteral("editor"));
    QCOMPARE(named->tabText(0), QStringLiteral("Custom Level"));
}

void TstGenericLevelEditor::minimumSize_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("expected");

    // Offscreen screens have a logical DPI of 96.
    QTest::newRow("scale 1") << 0 << QSize(500, 400);
    QTest::newRow("scale 1.5") << 144 << QSize(750, 600);
    // 562.5 rounds away from zero.
    QTest::newRow("scale 1.125") << 108 << QSize(563, 450);
}

// The design size times the UI scale, also once the editor is shown and the base has made
// room for its page.
void TstGenericLevelEditor::minimumSize()
{
    QFETCH(int, dpi);
    QFETCH(QSize, expected);

    // Set before the editor is built, because its minimum size is compared straight after
    // construction.
    setSimulatedDpi(dpi);
    TGenericLevelEditor editor;
    QCOMPARE(editor.minimumSize(), expected);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.minimumSize(), expected);
}

void TstGenericLevelEditor::storesTheControllerRow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("storedDefault");
    QTest::addColumn<bool>("storedDisable");
    QTest::addColumn<QString>("clicked"); // boxes the teacher clicks, in order
    QTest::addColumn<int>("chosenDefault"); // -1 leaves the selector's choice
    // Letters ticked right after showLevel, before any click, so they equal the stored ones.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("row");
    // Index of the default once the row is read back; -1 means that no default radio is checked.
    QTest::addColumn<int>("readDefault");

    // With no default chosen, ticking the guitar makes it the default: the row ends with default 1
    // and disable 0.
    QTest::newRow("nothing stored, guitar ticked") << "" << -1 << false << "G" << -1 << "" << "0|1|0|0|1|0" << 1;
    QTest::newRow("keyboard and piano roll, roll first")
        << "" << -1 << false << "KP" << int(TLevelControllers::PianoRoll) << "" << "3|0|0|0|4|0" << 4;
    QTest::newRow("default moves off an unticked solfege")
        << "KS" << 2 << false << "S" << -1 << "KS" << "1|0|0|0|0|0" << 0;
    // The MIDI device is not offered here: the row loses it and, as it was the default, has
    // none left; the switch that turns other entry off is kept as stored.
    QTest::newRow("MIDI device dropped") << "GM" << 3 << true << "" << -1 << "GM" << "0|1|0|0|-1|1" << -1;
}

// The editor shows the level's controllers, puts the teacher's choice back into the level,
// the level writes its controller row, and a new editor shows the row read back.
void TstGenericLevelEditor::storesTheControllerRow()
{
    QFETCH(QString, stored);
    QFETCH(int, storedDefault);
    QFETCH(bool, storedDisable);
    QFETCH(QString, clicked);
    QFETCH(int, chosenDefault);
    QFETCH(QString, shown);
    QFETCH(QString, row);
    QFETCH(int, readDefault);

    QVERIFY(openTopic());
    TTaskResult result;
    // Seeds the row before the drill reads its level, so the editor starts from stored values.
    QVERIFY2(controllersOf(stored, storedDefault, storedDisable).writeChildren(result, mDatabase, LevelNum),
             qPrintable(result.fullMessage()));

    std::unique_ptr<TDrill> drill = readDrill();
    QVERIFY(drill);
    auto *level = qobject_cast<TGenericLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(lettersOf(level->controllers), stored);

    TGenericLevelEditor editor;
    editor.init(drill.get());
    editor.showLevel();
    QCOMPARE(tickedLetters(&editor), shown);
    // A click toggles: it ticks a letter that was off and unticks one that was stored, as "S" does
    // on "KS".
    for (const QChar letter : clicked)
        controllerBox(&editor, int(Letters.indexOf(letter)))->click();
    if (chosenDefault >= 0)
        defaultRadio(&editor, chosenDefault)->click();
    editor.saveLevel();
    // The controller row is written with the level's children, so they are marked as modified
    // before the drill saves.
    level->childrenModified = true;
    QVERIFY2(drill->saveLevel(result, mDatabase), qPrintable(result.fullMessage()));
    QCOMPARE(controllerRow(mDatabase), row);

    std::unique_ptr<TDrill> again = readDrill();
    QVERIFY(again);
    TGenericLevelEditor reader;
    reader.init(again.get());
    reader.showLevel();
    // The new editor is compared with the level as read back, because the stored set can be
    // smaller than the first one: "GM" comes back as "G".
    const QString expectedLetters = lettersOf(static_cast<TGenericLevel *>(again->currentLevel())->controllers);
    QCOMPARE(tickedLetters(&reader), expectedLetters);
    QCOMPARE(static_cast<TGenericLevel *>(again->currentLevel())->controllers.defaultIndex, readDefault);
    // Checks that no other radio is on as well; with readDefault -1 all five must be off.
    for (int id = 0; id < TLevelControllers::ControllerCount; ++id)
        QCOMPARE(defaultRadio(&reader, id)->isChecked(), id == readDefault);
}

// The window asks the topic for its editor, shows the level in it and stores the row when
// it closes; the library level makes no question of its own, so the teacher saves anyway.
void TstGenericLevelEditor::levelEditWindowStoresTheRow()
{
    QVERIFY(openTopic());
    std::unique_ptr<TDrill> drill = readDrill();
    QVERIFY(drill);
    // The form works on the drill through a plain pointer, so the drill is declared first and
    // outlives it.
    auto form = std::make_unique<TLevelEditForm>(mSession.get(), drill.get(), true, nullptr);
    auto *editor = qobject_cast<TGenericLevelEditor *>(form->editor());
    QVERIFY(editor);
    QCOMPARE(editor->level(), drill->currentLevel());
    QCOMPARE(tickedLetters(editor), QString());

    controllerBox(editor, TLevelControllers::Keyboard)->click();
    controllerBox(editor, TLevelControllers::SolfegeLadder)->click();
    // Must exist before close(), which raises the question and goes on to store the level once it
    // is answered.
    TMessageBoxCatcher boxes(QMessageBox::Yes, QStringLiteral("Ignore and save anyway"));
    form->show();
    QVERIFY(form->close());
    // Keyboard and solfege are on. No radio was clicked, so the default is the keyboard, index 0,
    // which was ticked first.
    QCOMPARE(controllerRow(mDatabase), QStringLiteral("1|0|1|0|0|0"));
    form.reset();

    std::unique_ptr<TDrill> again = readDrill();
    QVERIFY(again);
    TLevelEditForm reopened(mSession.get(), again.get(), false, nullptr);
    QCOMPARE(tickedLetters(reopened.editor()), QStringLiteral("KS"));
    QVERIFY(defaultRadio(reopened.editor(), TLevelControllers::Keyboard)->isChecked());
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstGenericLevelEditor)
#include "tst_generic_level_editor.moc"
