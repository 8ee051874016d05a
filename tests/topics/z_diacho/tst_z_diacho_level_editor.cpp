/*
 * Drives the level editor widget as a user would and compares the level it saves, as text, with
 * what is expected. Each test prepares the level first, then calls open(), which shows that level
 * in a new editor, and reads the result back after saveLevel(). The editor reaches the level
 * through a drill, so level, drill and editor are built in that order for each test row and torn
 * down in reverse. The harmony data is loaded once for the whole run, since the chord boxes depend
 * on it.
 */
#include "z_diacho_fixture.h"

#include "packaged_test_database.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor_harmony.h"
#include "topics/level_editor/select_chord_symbols.h"
#include "topics/level_editor/select_chord_term.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/z_diacho/z_diacho_level_editor.h"
#include "widget/controls/button_group.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

#include <memory>

namespace {

// Stands between the editor and the level: the editor is initialised with a drill, not with a
// level. No question is asked in these tests, so fillQuestion() has nothing to fill.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// A level unlike a new one in every setting.
void setUpOtherLevel(TZDiaChoLevel &level)
{
    // With the tenor clef left off as in a new level, levelText() gives "questions 01; terms 011;
    // clefs 0101; roman 2 figured 0 alternate 1; keys 01100000/00010000 shown 0; first note 0" and
    // then the tonalities. A setting that the editor drops or resets changes one of these digits.
    level.questionTypes = {false, true};
    level.terminologies = {false, true, true};
    level.clefs.treble = false;
    level.clefs.alto = true;
    level.clefs.bass = true;
    level.harmony.labelOptions.terminology = 2;
    level.harmony.labelOptions.figuredBass = false;
    level.harmony.labelOptions.germanInversionNames = true;
    level.harmony.keySigs.sharps = {false, true, true, false, false, false, false, false};
    level.harmony.keySigs.flats = {false, false, false, true, false, false, false, false};
    level.harmony.keySigs.showKeySignature = false;
    level.displayFirstNote = false;
    setTonalities(level.harmony, QStringLiteral("1:1,13,30 2:1,10,104"));
}

} // namespace

class TstZDiaChoLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pages();
    void roundTrip_data();
    void roundTrip();
    void editedWithTheMouse();
    void romanStyleFollowsRomanNumerals_data();
    void romanStyleFollowsRomanNumerals();

private:
    // Finds a widget by its object name anywhere below the editor. The result is null when the
    // name or the type does not match, and the editor must have been opened first.
    template<class T>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QLatin1String(name));
    }
    void open();
    TZDiaChoLevel &level() const { return *mLevelObject; }
    // The button group uses the chord number as button id, so chordBox(13) is the box of chord 13
    // and not the thirteenth box. An unknown number gives null.
    QCheckBox *chordBox(int chordNum) const
    {
        return qobject_cast<QCheckBox *>(child<TLevelEditorHarmony>("levelEditorHarmony")
                                             ->findChild<TButtonGroup *>()
                                             ->button(chordNum));
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("diacho-editor")};
    // Declared in the order of dependence: the drill keeps a pointer to the level and the editor
    // one to the drill, so destruction in reverse order leaves no user behind its object.
    std::unique_ptr<TZDiaChoLevel> mLevelObject;
    std::unique_ptr<TLevelOnlyDrill> mDrill;
    std::unique_ptr<TZDiaChoLevelEditor> mEditor;
};

void TstZDiaChoLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QString errors = loadHarmony(mDatabases.open());
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TstZDiaChoLevelEditor::cleanupTestCase()
{
    // The harmony data lives in a process-wide instance, which would otherwise outlast the test's
    // database.
    THarData::instance().clear();
}

void TstZDiaChoLevelEditor::init()
{
    // A new level for each data row, so that edits saved by one row cannot reach the next.
    mLevelObject = std::make_unique<TZDiaChoLevel>();
    mLevelObject->topicNum = DiatonicTopicNum;
    mDrill = std::make_unique<TLevelOnlyDrill>();
    mDrill->setSingleLevel(mLevelObject.get(), {});
}

void TstZDiaChoLevelEditor::cleanup()
{
    // The same order as for the members: the editor goes before the drill it was given, and the
    // drill before its level.
    mEditor.reset();
    mDrill.reset();
    mLevelObject.reset();
}

void TstZDiaChoLevelEditor::open()
{
    mEditor = std::make_unique<TZDiaChoLevelEditor>();
    mEditor->init(mDrill.get());
    // The editor must work on the very object the tests inspect; with a copy, the checks after
    // saveLevel() would read an untouched level.
    QCOMPARE(mEditor->level(), &level());
    mEditor->showLevel();
    mEditor->show();
    // Mouse clicks and visibility checks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

// The two pages with their texts, the clef selector with the alto and tenor clefs, and
// the harmony page without cadences or vocabulary, offering only the topic's chords.
void TstZDiaChoLevelEditor::pages()
{
    setTonalities(level().harmony, QStringLiteral("1:1,13"));
    open();
    QCOMPARE(mEditor->count(), 2);
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Terminology, Clefs and Keys"));
    QCOMPARE(mEditor->tabText(1), QStringLiteral("Chords"));
    QCOMPARE(mEditor->widget(0)->objectName(), QStringLiteral("customPage2"));
    QCOMPARE(child<QCheckBox>("questionIdentify")->text(), QStringLiteral("Identify the chord (multiple choice)"));
    QCOMPARE(child<QCheckBox>("questionNotate")->text(), QStringLiteral("Click in the notes of the chord"));
    auto *clefs = child<TSelectClefs>("selectClefs");
    QVERIFY(clefs->altoClef() && clefs->tenorClef());
    auto *harmony = child<TLevelEditorHarmony>("levelEditorHarmony");
    QVERIFY(!harmony->showCadence() && !harmony->showVocab());
    // The chord boxes are on the second page.
    mEditor->setCurrentIndex(1);
    QVERIFY(chordBox(16)->isEnabled());
    QVERIFY(chordBox(1)->isChecked() && chordBox(13)->isChecked() && !chordBox(16)->isChecked());
    // The Neapolitan chord is not one of the topic's.
    QVERIFY(!chordBox(61)->isEnabled());
}

void TstZDiaChoLevelEditor::roundTrip_data()
{
    QTest::addColumn<bool>("other");
    QTest::newRow("new level with chords") << false;
    QTest::newRow("every setting changed") << true;
}

// A level shown and saved unchanged is the level it was, and the editor marks it changed.
void TstZDiaChoLevelEditor::roundTrip()
{
    QFETCH(bool, other);
    if (other)
        setUpOtherLevel(level());
    else
        setTonalities(level().harmony, QStringLiteral("1:1,10,13"));
    // Taken before the editor opens, so a change made while showing the level is caught as well as
    // one made while saving it.
    const QString before = levelText(level());
    open();
    QCOMPARE(child<QCheckBox>("questionIdentify")->isChecked(), level().questionTypes[0]);
    QCOMPARE(child<QCheckBox>("display_first_note")->isChecked(), level().displayFirstNote);
    // Cleared after showing, so that the check at the end can only be met by saveLevel() setting
    // both flags.
    level().valuesModified = level().childrenModified = false;
    mEditor->saveLevel();
    QCOMPARE(levelText(level()), before);
    QVERIFY(level().valuesModified && level().childrenModified);
}

// Clicks on the question types, the first-note box, a terminology and a chord box end up
// in the saved level.
void TstZDiaChoLevelEditor::editedWithTheMouse()
{
    setTonalities(level().harmony, QStringLiteral("1:1,10,13"));
    open();
    // Clicks 5 pixels from the left edge, on the box itself. A check box can be wider than its
    // mark and text, and a click in the middle of the widget could then miss both.
    const auto click = [](QAbstractButton *button) {
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
    };
    click(child<QCheckBox>("questionIdentify"));
    click(child<QCheckBox>("display_first_note"));
    click(child<TSelectChordTerm>("selectChordTerm")->findChild<QCheckBox *>(QStringLiteral("termNumber")));
    // The chord box has to be visible for the click, so its page is brought to the front first.
    mEditor->setCurrentIndex(1);
    click(chordBox(16));
    mEditor->saveLevel();
    // Each click flips one setting of the new level: the first question type goes off ("01"), the
    // second terminology comes on ("110"), the first note goes off and chord 16 joins 1, 10 and
    // 13.
    QCOMPARE(levelText(level()),
             QStringLiteral("questions 01; terms 110; clefs 1000; roman 0 figured 1 alternate 0; keys 10000000/10000000 "
                            "shown 1; first note 0; tonalities 1:1,10,13,16"));
    QCOMPARE(level().check(), QString());
}

void TstZDiaChoLevelEditor::romanStyleFollowsRomanNumerals_data()
{
    QTest::addColumn<bool>("roman");
    QTest::newRow("Roman numerals asked") << true;
    QTest::newRow("no Roman numerals") << false;
}

// The Roman-numeral style can be chosen only while Roman numerals are asked, from the
// level shown on and at once when the box is clicked.
void TstZDiaChoLevelEditor::romanStyleFollowsRomanNumerals()
{
    QFETCH(bool, roman);
    // The first terminology stays on in both rows, so only the Roman-numeral setting differs
    // between them.
    level().terminologies = {true, false, roman};
    open();
    auto *style = child<TSelectChordSymbols>("selectChordSymbols");
    QCOMPARE(style->isEnabled(), roman);
    auto *romanBox = child<TSelectChordTerm>("selectChordTerm")->findChild<QCheckBox *>(QStringLiteral("termRoman"));
    QVERIFY(romanBox);
    QTest::mouseClick(romanBox, Qt::LeftButton, Qt::NoModifier, QPoint(5, romanBox->height() / 2));
    // The click flips the box, so the row that starts enabled must end disabled and the other way
    // round. Nothing is saved in between: the style selector has to follow the click itself.
    QCOMPARE(style->isEnabled(), !roman);
}

QTEST_MAIN(TstZDiaChoLevelEditor)
#include "tst_z_diacho_level_editor.moc"
