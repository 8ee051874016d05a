/*
 * Operates the level editor as a user would and checks what ends up in the level. A test fills the
 * shared level, then calls show(), which passes the level to a minimal drill and the drill to the
 * editor; the editor's controls are then clicked and the level's fields compared. Some settings
 * reach the level with the click and others are checked after saveLevel(). The start-note dialog
 * is modal, so it is answered by a timer that is started before the click that opens it.
 */
#include "z_jazchosym_drill_fixture.h"

#include "content/theory_reference/chord_context.h"
#include "packaged_test_database.h"
#include "sound/midi/pitch_play_string.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor_chord.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/level_editor/select_keys.h"
#include "topics/level_start_note/frm_input_start_note.h"
#include "topics/z_jazchosym/z_jazchosym_level_editor.h"
#include "widget/controls/check_box_wrap.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <functional>

namespace {

// The editor is given its level through a drill, so one is needed even though these tests ask no
// questions; fillQuestion() just reports success.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// Every parameter the editor shows, as one text.
QString levelText(const TZJazChoSymLevel &level)
{
    QStringList chords;
    for (const QSharedPointer<TChord> &chord : level.chords.chords) {
        QStringList contexts;
        for (const QSharedPointer<TChordContext> &context : chord->selectedContexts)
            contexts.append(QString::number(context ? context->contextNum : 0));
        chords.append(QStringLiteral("%1(%2)").arg(chord->chordNum).arg(contexts.join(u'/')));
    }
    QStringList keys;
    for (const TKey &key : level.keys.keys)
        keys.append(QStringLiteral("%1:%2:%3")
                        .arg(int(key.keyTonality))
                        .arg(key.keySignature.accidentals)
                        .arg(int(key.keySignature.sharps)));
    // The text leaves out the start note and the chord directions, so comparing two texts says
    // nothing about those.
    return QStringLiteral("chords %1; clefs %2%3%4%5; keys %6; questions %7%8%9; in keys %10 voiced %11; fixed %12")
        .arg(chords.join(u','))
        .arg(int(level.clefs.treble))
        .arg(int(level.clefs.alto))
        .arg(int(level.clefs.tenor))
        .arg(int(level.clefs.bass))
        .arg(keys.join(u','))
        .arg(int(level.chordFromSymbol))
        .arg(int(level.enterChord))
        .arg(int(level.symbolFromChord))
        .arg(int(level.useKeys))
        .arg(int(level.useVoiced))
        .arg(int(level.startNoteRange.fixedStart));
}

// Does what the start-note dialog is to be told as soon as it is shown over the editor; any
// other window that comes up instead is noted and closed.
void whenStartNoteAsked(std::function<void(TfrmInputStartNote *)> action, bool *asked, QStringList *others,
                        int tries = 200)
{
    // A modal dialog keeps the click that opened it from returning, so its answer has to come from
    // a timer that runs inside the dialog's event loop. A look is taken every 10 ms; with 200
    // further tries that makes about two seconds.
    QTimer::singleShot(10, [action = std::move(action), asked, others, tries] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<TfrmInputStartNote *>(modal)) {
            *asked = true;
            action(dialog);
            return;
        }
        // Closing an unexpected window lets the blocked click return, and its class name is kept
        // for the failure message. The search goes on afterwards.
        if (modal) {
            others->append(modal->metaObject()->className());
            modal->close();
        }
        // Reached only while the dialog has not been found. The captured action is const inside
        // the lambda, so each new round gets a copy.
        if (tries > 0)
            whenStartNoteAsked(action, asked, others, tries - 1);
    });
}

} // namespace

class TstZJazChoSymLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void voicedFollowsTheSymbolType();
    void keysModeEnablesKeysAndContexts();
    void fixedStartNote_data();
    void fixedStartNote();

private:
    // To be called after the test has filled mLevel, since the controls are set from it here.
    void show();
    // Finds a control by object name and type; if either does not match, the result is null.
    template<class T>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QLatin1String(name));
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-jazchosym-editor")};
    // Kept from one test to the next: init() resets its start range and setUpLevel() fills in the
    // rest.
    TZJazChoSymLevel mLevel;
    std::unique_ptr<TLevelOnlyDrill> mDrill;
    std::unique_ptr<TZJazChoSymLevelEditor> mEditor;
};

void TstZJazChoSymLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// fixedStartNote() leaves a start note and a range behind, which would otherwise reach the next
// row.
void TstZJazChoSymLevelEditor::init()
{
    mLevel.startNoteRange = TLevelStartNoteRange();
    mDrill = std::make_unique<TLevelOnlyDrill>();
    mEditor = std::make_unique<TZJazChoSymLevelEditor>();
}

void TstZJazChoSymLevelEditor::cleanup()
{
    // The editor was given a plain pointer to the drill, so it is destroyed first.
    mEditor.reset();
    mDrill.reset();
}

void TstZJazChoSymLevelEditor::show()
{
    // The drill needs its level before the editor is initialised with the drill, and showLevel()
    // comes last, when the editor has both.
    mDrill->setSingleLevel(&mLevel, {});
    mEditor->init(mDrill.get());
    mEditor->show();
    mEditor->showLevel();
}

void TstZJazChoSymLevelEditor::roundTrip_data()
{
    // One digit for each question type, in the order chord from symbol, enter chord, symbol from
    // chord: "101" turns on the first and the third.
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("chords");
    // One letter for each clef that is on; "AN" is alto and tenor.
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("voiced");

    QTest::newRow("all types, random start") << "111" << "17,18,19" << "T" << "" << true;
    QTest::newRow("keys mode") << "101" << "17(1/5),18(21)" << "TB" << "1:0:1,2:1:1" << false;
    QTest::newRow("enter only, alto and tenor") << "010" << "28" << "AN" << "" << false;
}

// A level shown and saved back unchanged is the level it was.
void TstZJazChoSymLevelEditor::roundTrip()
{
    QFETCH(QString, types);
    QFETCH(QString, chords);
    QFETCH(QString, clefs);
    QFETCH(QString, keys);
    QFETCH(bool, voiced);
    setUpLevel(mLevel, types, chords, clefs, keys);
    mLevel.useVoiced = voiced;
    // Sorted here and again after saving, so that only the set of keys counts and not the order in
    // which the editor returns them.
    mLevel.keys.keys.sort();
    const QString before = levelText(mLevel);
    show();
    // Cleared before saving, so the last check proves that saveLevel() sets the mark even when no
    // value changed.
    mLevel.valuesModified = false;
    mEditor->saveLevel();
    mLevel.keys.keys.sort();
    QCOMPARE(levelText(mLevel), before);
    QVERIFY(mLevel.valuesModified);
}

// Voiced chords belong to picking the symbol of a chord: without that type the option is
// disabled but keeps its value.
void TstZJazChoSymLevelEditor::voicedFollowsTheSymbolType()
{
    setUpLevel(mLevel, QStringLiteral("101"), QStringLiteral("28,29"));
    mLevel.useVoiced = true;
    show();
    auto *symbolType = child<QCheckBox>("question3");
    auto *voiced = child<TCheckBoxWrap>("use_voiced");
    QVERIFY(voiced->isEnabled());
    // Clicks near the left edge, where the box itself is. The middle of a wide check box can lie
    // beyond its label, where a click does nothing.
    QTest::mouseClick(symbolType, Qt::LeftButton, Qt::NoModifier, QPoint(5, symbolType->height() / 2));
    QVERIFY(!symbolType->isChecked());
    QVERIFY(!voiced->isEnabled());
    mEditor->saveLevel();
    // The three values together show that saving clears the type that was switched off, keeps the
    // other type and does not reset the disabled option.
    QVERIFY(!mLevel.symbolFromChord);
    QVERIFY(mLevel.chordFromSymbol);
    QVERIFY(mLevel.useVoiced);
}

// Keys and the chords' contexts are chosen only while chords are placed in keys.
void TstZJazChoSymLevelEditor::keysModeEnablesKeysAndContexts()
{
    // With keys given, the level comes up in keys mode, which the first check on startKeys
    // confirms.
    setUpLevel(mLevel, QStringLiteral("100"), QStringLiteral("17(1),18(21)"), QStringLiteral("T"),
               QStringLiteral("1:0:1,2:0:1"));
    show();
    auto *keys = child<TSelectKeys>("selectKeys");
    auto *random = child<QRadioButton>("startRandom");
    QVERIFY(child<QRadioButton>("startKeys")->isChecked());
    QVERIFY(keys->isEnabled());
    QTest::mouseClick(random, Qt::LeftButton, Qt::NoModifier, QPoint(5, random->height() / 2));
    QVERIFY(random->isChecked());
    QVERIFY(!keys->isEnabled());
    // Checked without a call to saveLevel(): the click on the button has already changed the
    // level.
    QVERIFY(!mLevel.useKeys);
    QVERIFY(!mLevel.startNoteRange.fixedStart);
}

void TstZJazChoSymLevelEditor::fixedStartNote_data()
{
    QTest::addColumn<bool>("withNote");
    // Decides how the dialog is left: true closes it, false rejects it.
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("fixed");

    QTest::newRow("note kept by closing") << true << true << true;
    // Cancelling does not undo the choice when a note is already there. In all three rows the
    // outcome follows withNote and not the way the dialog was left.
    QTest::newRow("cancelled with a note") << true << false << true;
    QTest::newRow("cancelled without a note") << false << false << false;
}

// Choosing a fixed start note asks for it at once, over the level's start range; a
// cancelled dialog without a note falls back to a random start.
void TstZJazChoSymLevelEditor::fixedStartNote()
{
    QFETCH(bool, withNote);
    QFETCH(bool, accept);
    QFETCH(bool, fixed);
    setUpLevel(mLevel, QStringLiteral("010"), QStringLiteral("17,28"));
    // A default TPitch stands for no note, which is the case that leads back to the random start.
    mLevel.startNoteRange.startNote = withNote ? pitchOf(QStringLiteral("C5")) : TPitch();
    show();
    auto *fixedButton = child<QRadioButton>("startFixed");
    bool asked = false;
    QStringList others;
    // Has to be started before the click below, which does not return until the dialog is gone.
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
    // Exactly one of the two buttons may be checked, so a fall back to the random start has to
    // show in both.
    QCOMPARE(fixedButton->isChecked(), fixed);
    QCOMPARE(child<QRadioButton>("startRandom")->isChecked(), !fixed);
    // Tested before and after saving: the level must be right as soon as the dialog closes, and
    // saveLevel() must not change it.
    QCOMPARE(mLevel.startNoteRange.fixedStart, fixed);
    mEditor->saveLevel();
    QCOMPARE(mLevel.startNoteRange.fixedStart, fixed);
}

QTEST_MAIN(TstZJazChoSymLevelEditor)
#include "tst_z_jazchosym_level_editor.moc"
