/*
 * Drives the scale level editor through its widgets: levels are put on show, boxes clicked and
 * keys typed, and the result is read from the widgets or from a level saved back. The editor gets
 * its level through a drill, so a test hands the level to the shared drill, initialises the editor
 * with it, and then shows or saves. Each test gets a new editor, while the drill and the loaded
 * scale definitions last for the whole run.
 */
#include "topics/z_sca/z_sca_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/level_editor/select_controllers.h"
#include "topics/z_sca/z_sca_level.h"
#include "widget/controls/check_box_wrap.h"
#include "z_sca_level_text.h"
#include "z_sca_test_scales.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <memory>

namespace {

// Only carries a level to the editor. No question is asked in these tests, so fillQuestion leaves
// its argument untouched and just reports success.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

QString controllerDigits(const TLevelControllers &block)
{
    QString digits;
    for (const bool on : block.controllers)
        digits.append(on ? u'1' : u'0');
    return digits + QStringLiteral(" default %1 disable %2").arg(block.defaultIndex).arg(block.disableOtherEntry);
}

// The picker keeps its scales by name: the set of them is what is kept.
QString sortedScaleNums(const TLevelScale &scales)
{
    QList<int> nums = scales.scales.nums();
    // Sorts numbers rather than their texts, so 4 comes before 13, and works on a local list so
    // that the level keeps its own order.
    std::sort(nums.begin(), nums.end());
    QStringList parts;
    for (const int num : nums)
        parts.append(QString::number(num));
    return parts.join(u',');
}

// The level as one text, for comparing a level shown and saved back.
QString levelText(const TZScaLevel &level)
{
    // Leaves out the validation message, as these tests are about what the editor keeps, not
    // whether the level is valid.
    return QStringLiteral("q%1 hide%2 wrong%3 clefs %4 dirs %5 keys %6 show%7 scales %8 controllers %9")
        .arg(questionDigits(level))
        .arg(level.identifyHideNotation)
        .arg(level.wrongNoteCount)
        .arg(clefLetters(level.clefs), directionLetters(level.scales), keySigText(level.keySigs))
        .arg(level.keySigs.showKeySignature)
        .arg(sortedScaleNums(level.scales), controllerDigits(level.controllers));
}

} // namespace

// init and cleanup run around every test row, not once per function, so no widget state passes
// from one row to the next.
class TstZScaLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void enablingRule_data();
    void enablingRule();
    void notateOffUnchecksTheMidiDevice();
    void wrongNoteCountStaysInRange_data();
    void wrongNoteCountStaysInRange();

private:
    void show(TZScaLevel &level);
    // Finds a box by its object name and gives null when there is none. Callers use the result at
    // once, so a renamed widget makes the test crash, not report a failed comparison.
    QCheckBox *box(const char *name) const { return mEditor->findChild<QCheckBox *>(QLatin1String(name)); }

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-sca-editor")};
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZScaLevelEditor> mEditor;
    TZScaLevel mLevel;
};

void TstZScaLevelEditor::initTestCase()
{
    QString problem;
    // The scale picker works with scale names, so the definitions must be loaded before an editor
    // is created.
    QVERIFY2(loadPackagedScales(mDatabases, &problem), qPrintable(problem));
}

void TstZScaLevelEditor::init()
{
    mEditor = std::make_unique<TZScaLevelEditor>();
}

void TstZScaLevelEditor::cleanup()
{
    // The level last given to the drill was usually a local of the test that has just returned, so
    // the pointer is cleared before the drill is used again.
    mDrill.setSingleLevel(nullptr, {});
    mEditor.reset();
}

// The order matters: the drill must hold the level before init takes the drill, and showLevel then
// fills the widgets. The level is held by pointer and saveLevel writes into it, so it must stay
// alive as long as the editor works on it.
void TstZScaLevelEditor::show(TZScaLevel &level)
{
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    mEditor->showLevel();
}

void TstZScaLevelEditor::roundTrip_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QString>("keySigs");
    QTest::addColumn<bool>("showKeySig");
    QTest::addColumn<QString>("scales");
    QTest::addColumn<QString>("controllers"); // keyboard, guitar, MIDI device digits
    QTest::addColumn<bool>("disableOther");

    QTest::newRow("identify, hidden on the keyboard")
        << "3" << true << 2 << "T" << "U" << "0" << true << "1,2" << "100" << false;
    // The MIDI device is on here, which needs question 1 among the questions. Without it the
    // editor unticks that box, as notateOffUnchecksTheMidiDevice shows, and the level would not
    // come back unchanged.
    QTest::newRow("all three, alto and bass, both ways")
        << "123" << false << 4 << "AB" << "UDB" << "0,3,-2" << false << "1,4,5,13" << "011" << true;
    QTest::newRow("fix only, five wrong notes") << "2" << false << 5 << "TN" << "D" << "-7,7" << true << "12"
                                                << "000" << false;
}

// A level shown and saved back is the level it was, controllers and scales included.
void TstZScaLevelEditor::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(bool, hide);
    QFETCH(int, wrong);
    QFETCH(QString, clefs);
    QFETCH(QString, directions);
    QFETCH(QString, keySigs);
    QFETCH(bool, showKeySig);
    QFETCH(QString, scales);
    QFETCH(QString, controllers);
    QFETCH(bool, disableOther);
    TZScaLevel level;
    setQuestions(level, questions);
    level.identifyHideNotation = hide;
    level.wrongNoteCount = wrong;
    setClefs(level.clefs, clefs);
    setDirections(level.scales, directions);
    setKeySigs(level.keySigs, keySigs);
    level.keySigs.showKeySignature = showKeySig;
    setScaleNums(level.scales, scales);
    level.controllers.controllers[TLevelControllers::Keyboard] = controllers.at(0) == u'1';
    level.controllers.controllers[TLevelControllers::Guitar] = controllers.at(1) == u'1';
    level.controllers.controllers[TLevelControllers::MidiDevice] = controllers.at(2) == u'1';
    // Worked out from the flags, so it has to follow the three lines that set them. The compared
    // text includes this index.
    level.controllers.defaultIndex = level.controllers.defaultController();
    level.controllers.disableOtherEntry = disableOther;
    const QString before = levelText(level);
    show(level);
    QCOMPARE(box("question_identify")->isChecked(), questions.contains(u'3'));
    QCOMPARE(box("question_notate")->isChecked(), questions.contains(u'1'));
    QCOMPARE(box("question_fix")->isChecked(), questions.contains(u'2'));
    QCOMPARE(mEditor->findChild<QSpinBox *>(QStringLiteral("num_wrong_notes"))->value(), wrong);

    // A new level takes the place of the first one, and init is called without showLevel. The
    // widgets keep the values of the first level and saveLevel writes them into this one. Showing
    // it here would overwrite the widgets with defaults and the test would prove nothing.
    TZScaLevel saved;
    mDrill.setSingleLevel(&saved, {});
    mEditor->init(&mDrill);
    mEditor->saveLevel();
    QCOMPARE(levelText(saved), before);
    QVERIFY(saved.valuesModified);
}

// The rule behind the rows: hiding notation needs identify, the wrong note count needs fix, the
// controllers need click in or identify, and the MIDI device needs click in.
void TstZScaLevelEditor::enablingRule_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("hideEnabled");
    QTest::addColumn<bool>("wrongNotesEnabled");
    QTest::addColumn<bool>("controllersEnabled");
    QTest::addColumn<bool>("midiEnabled");

    QTest::newRow("fix only") << "2" << false << true << false << false;
    QTest::newRow("identify only") << "3" << true << false << true << false;
    QTest::newRow("click in only") << "1" << false << false << true << true;
    QTest::newRow("all") << "123" << true << true << true << true;
    QTest::newRow("none") << "" << false << false << false << false;
}

// The controls follow the question types, as shown and as the boxes are clicked.
void TstZScaLevelEditor::enablingRule()
{
    QFETCH(QString, questions);
    QFETCH(bool, hideEnabled);
    QFETCH(bool, wrongNotesEnabled);
    QFETCH(bool, controllersEnabled);
    QFETCH(bool, midiEnabled);
    // A failing QCOMPARE returns from the lambda only, so the test function asks currentTestFailed
    // after the first call before it goes on.
    const auto check = [&] {
        QCOMPARE(mEditor->findChild<TCheckBoxWrap *>(QStringLiteral("identify_hide_notation"))->isEnabled(),
                 hideEnabled);
        QCOMPARE(mEditor->findChild<QSpinBox *>(QStringLiteral("num_wrong_notes"))->isEnabled(), wrongNotesEnabled);
        QCOMPARE(mEditor->findChild<QLabel *>(QStringLiteral("num_wrong_notes_lbl"))->isEnabled(), wrongNotesEnabled);
        auto *controllers = mEditor->findChild<TSelectControllers *>(QStringLiteral("selectControllers"));
        QCOMPARE(controllers->isEnabled(), controllersEnabled);
        // Qt counts a child as disabled while its parent is, so this is also false whenever the
        // whole selector is off, as in the fix only row.
        QCOMPARE(controllers->findChild<QCheckBox *>(QStringLiteral("midi_in"))->isEnabled(), midiEnabled);
    };
    TZScaLevel level;
    setQuestions(level, questions);
    show(level);
    check();
    if (QTest::currentTestFailed())
        return;

    // The same reached by clicking from the opposite of each box.
    TZScaLevel other;
    // Starts from the complement, so one click on each box reaches the wanted state. For "2" this
    // shows "13", and the three clicks pass through "3" and "23" to end at "2".
    QString opposite;
    for (const QChar digit : QStringLiteral("123")) {
        if (!questions.contains(digit))
            opposite.append(digit);
    }
    setQuestions(other, opposite);
    show(other);
    for (const auto &[name, digit] : {std::pair{"question_notate", u'1'}, std::pair{"question_fix", u'2'},
                                      std::pair{"question_identify", u'3'}})
        box(name)->click();
    // Confirms that the clicks arrived at the wanted questions before the enabling is judged, so a
    // box that ignored its click is not mistaken for a broken rule.
    for (const auto &[name, digit] : {std::pair{"question_notate", u'1'}, std::pair{"question_fix", u'2'},
                                      std::pair{"question_identify", u'3'}})
        QCOMPARE(box(name)->isChecked(), questions.contains(digit));
    check();
}

void TstZScaLevelEditor::notateOffUnchecksTheMidiDevice()
{
    TZScaLevel level;
    // Identify stays on after click in is switched off, so the selector as a whole remains
    // enabled. That separates losing the MIDI device from losing every controller: the keyboard
    // must still be there in the saved level.
    setQuestions(level, QStringLiteral("13"));
    level.controllers.controllers[TLevelControllers::MidiDevice] = true;
    level.controllers.controllers[TLevelControllers::Keyboard] = true;
    show(level);
    auto *midi = mEditor->findChild<TSelectControllers *>()->findChild<QCheckBox *>(QStringLiteral("midi_in"));
    QVERIFY(midi->isChecked());
    box("question_notate")->click();
    QVERIFY(!midi->isChecked());
    QVERIFY(!midi->isEnabled());
    TZScaLevel saved;
    mDrill.setSingleLevel(&saved, {});
    mEditor->init(&mDrill);
    mEditor->saveLevel();
    QVERIFY(!saved.controllers.controllers[TLevelControllers::MidiDevice]);
    QVERIFY(saved.controllers.controllers[TLevelControllers::Keyboard]);
}

// A typed 0 or 9 is expected to leave the old count of 2, not move to the nearest limit. Stepping
// stops at the limits instead: eight up from 2 would be 10 and ends at 5, eight down would be -6
// and ends at 1.
void TstZScaLevelEditor::wrongNoteCountStaysInRange_data()
{
    QTest::addColumn<QString>("typed"); // keys typed over the shown count of 2
    QTest::addColumn<int>("ups");       // then arrow-up presses, negative for arrow-down
    QTest::addColumn<int>("saved");
    QTest::newRow("four typed") << "4" << 0 << 4;
    QTest::newRow("zero typed") << "0" << 0 << 2;
    QTest::newRow("nine typed") << "9" << 0 << 2;
    QTest::newRow("up past five") << "" << 8 << 5;
    QTest::newRow("down past one") << "" << -8 << 1;
}

// Typing and stepping never give a count outside 1 to 5.
void TstZScaLevelEditor::wrongNoteCountStaysInRange()
{
    QFETCH(QString, typed);
    QFETCH(int, ups);
    QFETCH(int, saved);
    TZScaLevel level;
    setQuestions(level, QStringLiteral("2"));
    show(level);
    auto *spin = mEditor->findChild<QSpinBox *>(QStringLiteral("num_wrong_notes"));
    QCOMPARE(spin->value(), 2);
    // With the shown 2 selected, a typed digit replaces it; otherwise the digit would be added
    // beside it.
    spin->selectAll();
    if (!typed.isEmpty())
        QTest::keyClicks(spin, typed);
    for (int i = 0; i < qAbs(ups); ++i)
        QTest::keyClick(spin, ups > 0 ? Qt::Key_Up : Qt::Key_Down);
    // Makes the spin box settle whatever text it holds into a value before the save reads it.
    spin->interpretText();
    // The drill still points at the level that was shown, so the count is written back into that
    // same object.
    mEditor->saveLevel();
    QCOMPARE(level.wrongNoteCount, saved);
}

// Widgets need a full application object, so this test cannot use the main without a GUI.
QTEST_MAIN(TstZScaLevelEditor)
#include "tst_z_sca_level_editor.moc"
