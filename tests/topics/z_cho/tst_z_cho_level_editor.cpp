/*
 * Works the chord level editor through its real widgets: a level is filled, shown, changed by
 * mouse clicks or left alone, saved, and then inspected. show() passes mLevel by address through
 * the drill to the editor, so what the editor saves can be read from mLevel directly. The level
 * must therefore be filled before show() is called. Drill and editor are made anew for each run,
 * while mLevel lives through all of them. The start-note dialog holds up the click that opens it,
 * so it is answered from a timer set beforehand.
 */
#include "z_cho_level_text.h"
#include "z_cho_drill_fixture.h"

#include "content/theory_reference/chord_data.h"
#include "packaged_test_database.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor_chord.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/level_editor/select_keys.h"
#include "topics/level_start_note/frm_input_start_note.h"
#include "topics/z_cho/z_cho_level_editor.h"
#include "widget/controls/check_box_wrap.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <functional>

namespace {

// Carries the level to the editor, whose init takes a drill and not a level. The tests ask no
// questions, so fillQuestion leaves its arguments untouched.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// Does what the start-note dialog is to be told as soon as it is shown over the editor; any
// other window that comes up instead (a warning) is noted and closed.
void whenStartNoteAsked(std::function<void(TfrmInputStartNote *)> action, bool *asked, QStringList *others,
                        int tries = 200)
{
    // Looks again about every 10 ms; the default of 200 tries gives up after roughly two seconds.
    // The pointers are used from the timer, so what they point to must outlive the polling.
    QTimer::singleShot(10, [action = std::move(action), asked, others, tries] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<TfrmInputStartNote *>(modal)) {
            *asked = true;
            // The flag is set before this call because the action closes the dialog. No new timer
            // is started afterwards, so the action runs once.
            action(dialog);
            return;
        }
        if (modal) {
            // The class name is taken while the window is still open. Closing it lets the blocked
            // click return, so an unexpected warning shows up as a failed comparison and not as a
            // hanging test.
            others->append(modal->metaObject()->className());
            modal->close();
        }
        if (tries > 0)
            whenStartNoteAsked(action, asked, others, tries - 1);
    });
}

} // namespace

// Qt Test calls init and cleanup around every data row, not just around every test function.
class TstZChoLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void voicedOnlyForJazz_data();
    void voicedOnlyForJazz();
    void identifyOptionsFollowTheType();
    void keysModeEnablesKeysAndContexts();
    void fixedStartNote_data();
    void fixedStartNote();

private:
    void show(int topicNum);
    template<class T>
    T *child(const char *name) const
    {
        // Looks for the object name given to the widget in the editor. A wrong name or type yields
        // null, and the tests use the result without checking it, so renaming a widget means
        // changing the name here as well.
        return mEditor->findChild<T *>(QLatin1String(name));
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-cho-chord-editor")};
    TZChoLevel mLevel;
    std::unique_ptr<TLevelOnlyDrill> mDrill;
    // Declared after mDrill so that it is destroyed first, since it is handed a plain pointer to
    // the drill.
    std::unique_ptr<TZChoLevelEditor> mEditor;
};

void TstZChoLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZChoLevelEditor::init()
{
    // mLevel outlasts the single run, so a start note or controller choice from the run before
    // would otherwise carry over.
    mLevel.startNoteRange = TLevelStartNoteRange();
    mLevel.controllers = TLevelControllers();
    mDrill = std::make_unique<TLevelOnlyDrill>();
    mEditor = std::make_unique<TZChoLevelEditor>();
}

void TstZChoLevelEditor::cleanup()
{
    // The editor goes first, while the drill it was given still exists.
    mEditor.reset();
    mDrill.reset();
}

void TstZChoLevelEditor::show(int topicNum)
{
    mLevel.topicNum = topicNum;
    mDrill->setSingleLevel(&mLevel, {});
    mEditor->init(mDrill.get());
    mEditor->show();
    mEditor->showLevel();
}

void TstZChoLevelEditor::roundTrip_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("flags");

    QTest::newRow("classical, random start") << 124 << "10" << "17,18,19" << "T" << "" << false;
    QTest::newRow("classical, keys mode") << 124 << "11" << "17(1/5),18(21)" << "TB" << "1:0:1,2:1:1" << true;
    QTest::newRow("jazz, voiced off") << 127 << "01" << "28,29" << "A" << "" << true;
}

// A level shown and saved back unchanged is the level it was.
void TstZChoLevelEditor::roundTrip()
{
    QFETCH(int, topic);
    QFETCH(QString, types);
    QFETCH(QString, chords);
    QFETCH(QString, clefs);
    QFETCH(QString, keys);
    QFETCH(bool, flags);
    setUpLevel(mLevel, topic, types, chords, clefs, keys);
    mLevel.identifyHideNotation = flags;
    // Depends on useKeys, so it must come after setUpLevel. The jazz row sets flags but has no
    // keys.
    mLevel.showKeySignature = flags && mLevel.useKeys;
    // The classical topic does not show the voiced box, so its value is left as setUpLevel made
    // it.
    if (topic == 127)
        mLevel.useVoiced = !flags;
    mLevel.controllers.controllers[TLevelControllers::Keyboard] = flags;
    // The default follows the keyboard flag: it points to the keyboard only in rows where that
    // controller is on, and is -1 otherwise.
    mLevel.controllers.defaultIndex = flags ? int(TLevelControllers::Keyboard) : -1;
    // The keys are a set: the key selector lists them in its own order.
    mLevel.keys.keys.sort();
    const QString before = levelText(mLevel);
    show(topic);
    // Lowered so that the last check proves saveLevel raises it, even though no value differs.
    mLevel.valuesModified = false;
    mEditor->saveLevel();
    mLevel.keys.keys.sort();
    QCOMPARE(levelText(mLevel), before);
    QVERIFY(mLevel.valuesModified);
}

void TstZChoLevelEditor::voicedOnlyForJazz_data()
{
    QTest::addColumn<int>("topic");
    QTest::newRow("chords") << 124;
    QTest::newRow("jazz chords") << 127;
}

void TstZChoLevelEditor::voicedOnlyForJazz()
{
    QFETCH(int, topic);
    setUpLevel(mLevel, topic, QStringLiteral("10"), QStringLiteral("17,18"));
    show(topic);
    // isVisible is true only when the parents are visible as well, so the editor has to be on
    // screen for this check.
    QCOMPARE(child<TCheckBoxWrap>("use_voiced")->isVisible(), topic == 127);
}

// Without naming questions their two options are disabled but keep their values.
void TstZChoLevelEditor::identifyOptionsFollowTheType()
{
    setUpLevel(mLevel, 127, QStringLiteral("11"), QStringLiteral("28,29"));
    mLevel.identifyHideNotation = true;
    mLevel.useVoiced = true;
    show(127);
    auto *identify = child<QCheckBox>("questionIdentify");
    auto *voiced = child<TCheckBoxWrap>("use_voiced");
    auto *hide = child<TCheckBoxWrap>("identify_hide_notation");
    QVERIFY(voiced->isEnabled() && hide->isEnabled());
    // Clicks near the left edge, where the box is drawn. The middle of a wide check box can lie
    // beyond its label, where a click does not toggle it.
    QTest::mouseClick(identify, Qt::LeftButton, Qt::NoModifier, QPoint(5, identify->height() / 2));
    QVERIFY(!identify->isChecked());
    QVERIFY(!voiced->isEnabled());
    QVERIFY(!hide->isEnabled());
    mEditor->saveLevel();
    QVERIFY(!mLevel.identifyQuestion);
    QVERIFY(mLevel.useVoiced);
    QVERIFY(mLevel.identifyHideNotation);
}

// Keys and the chords' contexts are chosen only while chords are placed in keys.
void TstZChoLevelEditor::keysModeEnablesKeysAndContexts()
{
    // Giving keys puts the level in keys mode, so the editor opens with startKeys chosen and the
    // click has something to change.
    setUpLevel(mLevel, 124, QStringLiteral("10"), QStringLiteral("17(1),18(21)"), QStringLiteral("T"),
               QStringLiteral("1:0:1,2:0:1"));
    show(124);
    auto *keys = child<TSelectKeys>("selectKeys");
    auto *random = child<QRadioButton>("startRandom");
    QVERIFY(child<QRadioButton>("startKeys")->isChecked());
    QVERIFY(keys->isEnabled());
    QTest::mouseClick(random, Qt::LeftButton, Qt::NoModifier, QPoint(5, random->height() / 2));
    QVERIFY(random->isChecked());
    QVERIFY(!keys->isEnabled());
    // The click saved the editor into the level.
    QVERIFY(!mLevel.useKeys);
    QVERIFY(!mLevel.startNoteRange.fixedStart);
}

void TstZChoLevelEditor::fixedStartNote_data()
{
    QTest::addColumn<bool>("withNote");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("fixed");

    QTest::newRow("note kept by closing") << true << true << true;
    // Rejecting the dialog is tried only without a note, and closing it only with one.
    QTest::newRow("cancelled without a note") << false << false << false;
}

// Choosing a fixed start note asks for it at once, over the level's start range; a
// cancelled dialog without a note falls back to a random start.
void TstZChoLevelEditor::fixedStartNote()
{
    QFETCH(bool, withNote);
    QFETCH(bool, accept);
    QFETCH(bool, fixed);
    setUpLevel(mLevel, 124, QStringLiteral("10"), QStringLiteral("17,28"));
    mLevel.startNoteRange.startNote = withNote ? pitchOf(QStringLiteral("C5")) : TPitch();
    show(124);
    auto *fixedButton = child<QRadioButton>("startFixed");
    bool asked = false;
    QStringList others;
    // Has to be set up before the click, which returns only once the dialog is gone.
    whenStartNoteAsked(
        [accept](TfrmInputStartNote *dialog) {
            if (accept)
                dialog->close();
            else
                dialog->reject();
        },
        &asked, &others);
    QTest::mouseClick(fixedButton, Qt::LeftButton, Qt::NoModifier, QPoint(5, fixedButton->height() / 2));
    QVERIFY(asked);
    QCOMPARE(others, QStringList());
    // The range the dialog checks leaves room for the widest chord, a major seventh.
    QCOMPARE(mLevel.startNoteRange.semitones, 11);
    QCOMPARE(fixedButton->isChecked(), fixed);
    QCOMPARE(child<QRadioButton>("startRandom")->isChecked(), !fixed);
    QCOMPARE(mLevel.startNoteRange.fixedStart, fixed);
    if (fixed)
        QCOMPARE(mLevel.startNoteRange.startNote, pitchOf(QStringLiteral("C5")));
    // Saving once more reads the controls again, so this shows that the fallback reached the radio
    // buttons and not just the level.
    mEditor->saveLevel();
    QCOMPARE(mLevel.startNoteRange.fixedStart, fixed);
}

QTEST_MAIN(TstZChoLevelEditor)
#include "tst_z_cho_level_editor.moc"
