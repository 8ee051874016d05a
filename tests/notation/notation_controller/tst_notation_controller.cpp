/*
 * Checks that TNotationController keeps the score, its own chord list and the palettes in step
 * while chords are entered, drilled, modulated and deleted. Free editing starts with
 * applyOptions() followed by the mode combo, whereas setOptions() and setupJazz() put the score
 * into a drill mode themselves. From there a click below the staff or on a palette changes the
 * current chord, and the tests compare chordNumbers(), the controller's view, with BarChordList(),
 * the score's view. The tests build their own TChordEntryHost, so score, mode and palette state do
 * not carry over; only the loaded database is shared.
 */
#include "../chord_entry_fixture.h"

#include "content/theory_reference/jazz_chord.h"
#include "notation/controls/select_scale_degree.h"
#include "widget/chord/chord_button.h"
#include "widget/chord/chord_combo.h"
#include "widget/controls/stacked_widget.h"
#include "widget/skin/skinning.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

// The controller driven through the widgets a user touches: the mode combo, clicks below
// the staff, the palettes' combos and buttons and the modulation frame. Results are read
// back from the score, and from a copy saved in the native format and read again.

using namespace TNotationMouseModeNS;
using TFiguredChordsSelectionTypeNS::Edit;

namespace {

// Four notes are events 0 to 3 of the score, the indices that clickBelow() and chordAdd() take.
const QStringList fourQuarters{QStringLiteral("4=C 4=D 4=E 4=F")};

// Chords with a small key table: I, I6, I64, IV, V, V7 and, in V64, the cadential codes.
PrepareFiguredParams smallTable()
{
    // The cadential codes 2048 and 2050 are not listed here. Whether the palette offers them
    // depends on the score's figuredSystem, so the same parameters give a table with 2048 in one
    // test and without it in another.
    PrepareFiguredParams params;
    params.majorChords = {1, 2, 3, 10, 13, 30};
    params.minorChords = {1, 2, 3, 10, 13, 30};
    return params;
}

// A radio button takes clicks on its indicator and text only.
void radioClick(QAbstractButton *button)
{
    // Without a position mouseClick() aims at the centre of the widget, which may lie beyond the
    // text when the layout stretches the button. Six pixels from the left edge, at half height, is
    // on the indicator.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// The result follows the order of the list, one entry per chord, so {false, true, true} means that
// only the first chord is disabled.
QList<bool> enabledStates(const QList<TNotationBarChord *> &chords)
{
    QList<bool> states;
    for (const TNotationBarChord *chord : chords)
        states << chord->IsEnabled();
    return states;
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase() once before all others. A slot
// ending in _data fills the rows for the slot of the same name and is not a test itself, so the
// two names must be changed together.
class tst_NotationController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void figuredChordsEntered_data();
    void figuredChordsEntered();
    void cadentialSixFourResolves();
    void cadentialStepInDrill();
    void cadentialChordKeptWhenPaletteCannotShowIt_data();
    void cadentialChordKeptWhenPaletteCannotShowIt();
    void emptyChordLeftDisappears();
    void clickOnChordSelectsIt();
    void modulationSetAndCleared_data();
    void modulationSetAndCleared();
    void startKeyOnlyWhenEdited();
    void setOptionsHonoursFlags_data();
    void setOptionsHonoursFlags();
    void clearAnswersFoldsThePivotRow();
    void palettesIgnoredWhileBusy();
    void jazzChordEnteredAndShown();
    void jazzFirstChordGivenAndCleared();
    void chordsDeleted();
    void deletingBesideTheCurrentChord();
    void palettesSwitchPagesAndModes();
    void modeComboReappliesCurrentMode();

private:
    // Filled once in initTestCase() and kept as a member so that it lives as long as the test
    // object.
    TPackagedTestDatabase mDatabases;
};

void tst_NotationController::initTestCase()
{
    TSkinning::buildColorTable(2);
    const QStringList errors = chordEntryDataLoad(mDatabases);
    // A failure here makes Qt Test skip all the tests, so the joined load errors are the only
    // message to look for in that case.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_NotationController::figuredChordsEntered_data()
{
    // Both forms of the palette run through the same steps and must give the same numbers.
    QTest::addColumn<bool>("buttons");
    QTest::newRow("combos") << false;
    QTest::newRow("buttons") << true;
}

void tst_NotationController::figuredChordsEntered()
{
    QFETCH(bool, buttons);
    TChordEntryHost host(fourQuarters);
    host.figured()->setAllowButtons(buttons);
    host.controller->applyOptions(smallTable());
    host.modeCombo->setCurrentValue(EditingFiguredChords);
    // QCOMPARE wants both sides to be of one type, hence the cast of the enumerator.
    QCOMPARE(host.notation->mouseMode, int(EditingFiguredChords));
    QCOMPARE(host.figured()->pageButtons->isVisible(), buttons);

    host.clickBelow(0);
    // The click alone already creates a chord, still empty, and makes it current. The palette then
    // fills that chord instead of adding one.
    QCOMPARE(host.controller->chordList().size(), 1);
    QCOMPARE(host.controller->currentIndex(), 0);
    if (buttons) {
        QTest::mouseClick(host.figuredButton(1), Qt::LeftButton);
    } else {
        TChordEntryHost::comboPick(host.figured()->comboDiatonic, QStringLiteral("I"));
    }
    host.clickBelow(2);
    if (buttons) {
        QTest::mouseClick(host.figuredButton(30), Qt::LeftButton);
    } else {
        // With the combos V7 takes two picks, the degree and then the figure, where one button
        // does it in the other form. Both must end at 30, so the second pick has to change the
        // chord entered by the first.
        TChordEntryHost::comboPick(host.figured()->comboDiatonic, QStringLiteral("V"));
        TChordEntryHost::comboPick(host.figured()->comboFigure, QStringLiteral("|7"));
    }
    // Events 0 and 2 were clicked and event 1 was passed over, so the list has two entries: it
    // counts chords, not notes.
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{1, 30}));
    QVERIFY(host.notation->modified);
    QCOMPARE(host.reloadedChordNumbers(), (QList<int>{1, 30}));
}

void tst_NotationController::cadentialSixFourResolves()
{
    TChordEntryHost host(fourQuarters);
    host.controller->applyOptions(smallTable());
    host.modeCombo->setCurrentValue(EditingFiguredChords);
    host.clickBelow(0);
    // The button is looked up by chord number. Checking the pointer first turns a missing
    // cadential entry into a plain failure instead of a click on a null widget.
    QVERIFY(host.figuredButton(2048));
    QTest::mouseClick(host.figuredButton(2048), Qt::LeftButton);
    // The next chord entered after it becomes the resolution by itself.
    host.clickBelow(1);
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{2048, 2050}));
    // The palette has to follow the number that was filled in automatically; otherwise it would
    // show something other than the current chord.
    QCOMPARE(host.figured()->chordNum(), 2050);
    QCOMPARE(host.reloadedChordNumbers(), (QList<int>{2048, 2050}));
}

void tst_NotationController::cadentialStepInDrill()
{
    TChordEntryHost host(fourQuarters);
    // A drill fills chords that are already in the score, so four empty ones, with number 0, are
    // added before setOptions().
    for (int event = 0; event < 4; ++event)
        host.chordAdd(event, 0);
    PrepareFiguredParams params = smallTable();
    host.controller->setOptions(params);
    QCOMPARE(host.notation->mouseMode, int(DrillFiguredChords));
    QCOMPARE(host.controller->currentIndex(), 0);
    QVERIFY(host.figured()->pageButtons->isVisible());
    QTest::mouseClick(host.figuredButton(2048), Qt::LeftButton);
    // One click answers two chords: 2048 goes to chord 0, its resolution 2050 to chord 1, and the
    // current index jumps from 0 to 2. The ordinary chord 13 clicked next fills one chord and
    // moves on by one, to 3.
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{2048, 2050, 0, 0}));
    QCOMPARE(host.controller->currentIndex(), 2);
    QTest::mouseClick(host.figuredButton(13), Qt::LeftButton);
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{2048, 2050, 13, 0}));
    QCOMPARE(host.controller->currentIndex(), 3);
}

void tst_NotationController::cadentialChordKeptWhenPaletteCannotShowIt_data()
{
    QTest::addColumn<bool>("buttons");
    QTest::newRow("combos") << false;
    QTest::newRow("buttons") << true;
}

// The key table of the I64 system has no cadential codes: selecting such a chord shows
// nothing in the palette, and neither selecting it nor leaving it may change it.
void tst_NotationController::cadentialChordKeptWhenPaletteCannotShowIt()
{
    QFETCH(bool, buttons);
    TChordEntryHost host(fourQuarters);
    // Set before the options are applied, because the table of the palette depends on the system.
    // The check on chordToSymbol below confirms that the precondition of this test holds.
    host.notation->chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::I64;
    host.chordAdd(0, 2048);
    host.chordAdd(2, 1);
    host.figured()->setAllowButtons(buttons);
    host.controller->applyOptions(smallTable());
    host.modeCombo->setCurrentValue(EditingFiguredChords);
    QCOMPARE(host.figured()->pageButtons->isVisible(), buttons);
    QVERIFY(!host.figured()->currentTable().chordToSymbol.contains(2048));

    host.clickBelow(0);
    // The chord itself is compared because the palette reports 0 here, which would not tell a
    // selected chord it cannot show from no selection.
    QCOMPARE(host.controller->current(), host.controller->chordList().value(0));
    QCOMPARE(host.figured()->chordNum(), 0);
    host.clickBelow(2);
    // Moving from the first chord to the second is the point where the palette's 0 could be
    // written over 2048.
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{2048, 1}));
    // Read back in the I64 system, the cadential six-four is the chord it stands on.
    QCOMPARE(host.reloadedChordNumbers(), (QList<int>{3, 1}));
}

void tst_NotationController::emptyChordLeftDisappears()
{
    TChordEntryHost host(fourQuarters);
    host.controller->applyOptions(smallTable());
    host.modeCombo->setCurrentValue(EditingFiguredChords);
    host.clickBelow(0);
    host.clickBelow(1);
    QCOMPARE(host.notation->BarChordList(false, -1).size(), 1);
    QCOMPARE(host.controller->chordList().size(), 1);
    // A count of one would also hold if the second click had done nothing. The offset proves that
    // the chord at event 0 went and the one at event 1 stayed.
    QCOMPARE(host.controller->current()->offset, eventOf(*host.notation, 0, 0, 0, 1)->offset);
    // Leaving the mode leaves the last empty chord behind too.
    host.modeCombo->setCurrentValue(EditingNotes);
    QCOMPARE(host.notation->BarChordList(false, -1).size(), 0);
}

void tst_NotationController::clickOnChordSelectsIt()
{
    TChordEntryHost host(fourQuarters);
    host.chordAdd(0, 1);
    host.chordAdd(1, 10);
    host.controller->applyOptions(smallTable());
    host.modeCombo->setCurrentValue(EditingFiguredChords);
    host.clickBelow(1);
    // An unchanged count shows that the click found the chord already at event 1 instead of adding
    // another one there.
    QCOMPARE(host.notation->BarChordList(false, -1).size(), 2);
    QCOMPARE(host.controller->currentIndex(), 1);
    QCOMPARE(host.figured()->chordNum(), 10);
}

void tst_NotationController::modulationSetAndCleared_data()
{
    QTest::addColumn<bool>("pivot");
    QTest::newRow("direct") << false;
    QTest::newRow("pivot") << true;
}

void tst_NotationController::modulationSetAndCleared()
{
    QFETCH(bool, pivot);
    TChordEntryHost host(fourQuarters);
    // The number of chords so far serves as the event index: 1 goes to event 0, 10 to event 1 and
    // 13 to event 2.
    for (const int number : {1, 10, 13})
        host.chordAdd(int(host.notation->BarChordList(false, -1).size()), number)->figureKeyEditable = true;
    PrepareFiguredParams params = smallTable();
    // Exactly one kind of modulation is allowed per row, so a single click on the button can only
    // mean that kind.
    params.allowDirect = !pivot;
    params.allowPivot = pivot;
    params.modsAction = Edit;
    host.controller->setOptions(params);
    // The modulation is tried on the second chord, since the key of the first one is governed by
    // startKeyAction, see startKeyOnlyWhenEdited().
    host.controller->selectNextChord();
    QCOMPARE(host.controller->currentIndex(), 1);
    TChoProCombos *palette = host.figured();
    QVERIFY(palette->groupModulation->isVisible());
    QVERIFY(palette->btnModulation->isEnabled());

    QTest::mouseClick(palette->btnModulation, Qt::LeftButton);
    const QList<TNotationBarChord *> set = host.notation->BarChordList(false, -1);
    if (pivot) {
        // A pivot adds a partner chord in the row below, listed right after the chord it belongs
        // to: 1, 10, partner, 13. The new key is stored on the partner, which becomes current,
        // while the upper chord is only marked inPivot.
        QCOMPARE(set.size(), 4);
        TNotationBarChord *partner = set.at(2);
        QCOMPARE(partner->row, host.controller->chordRowIndex() + 1);
        QVERIFY(partner->figureKeySet);
        QCOMPARE(partner->figureKeyPivot, 1);
        QVERIFY(set.at(1)->inPivot);
        QVERIFY(!set.at(1)->figureKeySet);
        QCOMPARE(host.controller->current(), partner);
    } else {
        // A direct modulation adds no chord; the key is stored on the current chord itself.
        QCOMPARE(set.size(), 3);
        QVERIFY(set.at(1)->figureKeySet);
        QCOMPARE(set.at(1)->figureKeyPivot, 0);
    }
    QVERIFY(palette->btnModulation->isChecked());
    QCOMPARE(palette->btnModulation->text(), QStringLiteral("Clear"));

    QTest::mouseClick(palette->btnModulation, Qt::LeftButton);
    // The list is fetched again because the clearing click takes the partner out of the score,
    // from four chords back to three. Pointers from the earlier list should not be used from here
    // on.
    const QList<TNotationBarChord *> cleared = host.notation->BarChordList(false, -1);
    QCOMPARE(cleared.size(), 3);
    for (const TNotationBarChord *chord : cleared)
        QVERIFY(!chord->figureKeySet);
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{1, 10, 13}));
}

void tst_NotationController::startKeyOnlyWhenEdited()
{
    for (const auto action : {TFiguredChordsSelectionTypeNS::Show, TFiguredChordsSelectionTypeNS::Edit}) {
        TChordEntryHost host(fourQuarters);
        host.chordAdd(0, 1)->figureKeyEditable = true;
        host.chordAdd(1, 13);
        PrepareFiguredParams params = smallTable();
        params.allowDirect = true;
        params.startKeyAction = action;
        host.controller->setOptions(params);
        QCOMPARE(host.controller->currentIndex(), 0);
        QTest::mouseClick(host.figured()->btnModulation, Qt::LeftButton);
        // The button is clicked in both passes. With Show the click must leave the key unset, with
        // Edit it must set it, so the comparison with Edit is itself the expected value.
        QCOMPARE(host.notation->BarChordList(false, -1).first()->figureKeySet, action == Edit);
    }
}

void tst_NotationController::setOptionsHonoursFlags_data()
{
    QTest::addColumn<bool>("firstChordGiven");
    QTest::addColumn<bool>("symbolsEdit");
    QTest::addColumn<bool>("assessInversions");
    QTest::addColumn<bool>("clearAnswers");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("current");
    // The values of a row are streamed in the order of these columns. A current index of -1 stands
    // for no current chord.
    QTest::addColumn<QList<bool>>("enabled");
    // The score holds I6, IV and V.
    QTest::newRow("plain") << false << true << true << false << QList<int>{2, 10, 13} << 0
                           << QList<bool>{true, true, true};
    // A given chord keeps its number but is disabled, so the drill starts at index 1.
    QTest::newRow("first chord given") << true << true << true << false << QList<int>{2, 10, 13} << 1
                                       << QList<bool>{false, true, true};
    // Without inversions the given I6 is reduced to I, 2 becoming 1. IV and V are in base form
    // already and stay as they are.
    QTest::newRow("given chord in base form") << true << true << false << false << QList<int>{1, 10, 13} << 1
                                              << QList<bool>{false, true, true};
    QTest::newRow("symbols not edited") << false << false << true << false << QList<int>{2, 10, 13} << -1
                                        << QList<bool>{false, false, false};
    // Clearing spares the given chord: 2 stays, while 10 and 13 become 0.
    QTest::newRow("answers cleared") << true << true << true << true << QList<int>{2, 0, 0} << 1
                                     << QList<bool>{false, true, true};
}

void tst_NotationController::setOptionsHonoursFlags()
{
    QFETCH(bool, firstChordGiven);
    QFETCH(bool, symbolsEdit);
    QFETCH(bool, assessInversions);
    QFETCH(bool, clearAnswers);
    QFETCH(QList<int>, numbers);
    QFETCH(int, current);
    QFETCH(QList<bool>, enabled);
    TChordEntryHost host(fourQuarters);
    for (const int number : {2, 10, 13}) {
        TNotationBarChord *chord = host.chordAdd(int(host.notation->BarChordList(false, -1).size()), number);
        // All chords start out not editable, so any chord found enabled later was enabled by
        // setOptions().
        chord->EditableSet(false);
    }
    PrepareFiguredParams params = smallTable();
    params.firstChordGiven = firstChordGiven;
    params.symbolsEdit = symbolsEdit;
    params.assessInversions = assessInversions;
    params.clearAnswers = clearAnswers;
    host.controller->setOptions(params);
    QCOMPARE(host.controller->chordNumbers(), numbers);
    QCOMPARE(host.controller->currentIndex(), current);
    QCOMPARE(enabledStates(host.controller->chordList()), enabled);
    // isHidden() is asked instead of isVisible(), which would also be false if merely a parent
    // were not shown.
    QVERIFY(host.palettes->groupChordMode->isHidden());
    QVERIFY(host.figured()->btnClear->isHidden());
    // One editor width for every chord the student answers.
    const int width = host.controller->editorWidth();
    QVERIFY(width >= 46);
    for (TNotationBarChord *chord : host.controller->chordList()) {
        // Chords that are not editable are left out, as the common width is only promised for
        // answers.
        if (chord->editable)
            QCOMPARE(chord->editor->width(), width);
    }
}

void tst_NotationController::clearAnswersFoldsThePivotRow()
{
    TChordEntryHost host(fourQuarters);
    host.chordAdd(0, 1)->EditableSet(true);
    TNotationBarChord *pivotOld = host.chordAdd(1, 10);
    pivotOld->EditableSet(true);
    const int row = pivotOld->row;
    // The pivot pair is built by hand here: the row below is created first, then a chord is placed
    // in it at the same offset as pivotOld.
    const int pivotRow = host.notation->ChordRowBelowEnsure(row);
    QCOMPARE(pivotRow, row + 1);
    // The cast relies on the requested widget type, bwtChordSymbol, being a TNotationBarChord; the
    // two must be changed together.
    auto *carrier = static_cast<TNotationBarChord *>(
        widgetAdd(*host.notation, 0, pivotOld->offset, false, pivotRow, TNotationBarWidgetTypeNS::bwtChordSymbol));
    carrier->EditorCreate(host.notation->InnerWidget(), host.notation);
    carrier->ChordSet(13, false, host.notation);
    carrier->EditableSet(true);
    // Only the lower chord gets the key flags. That pivotOld did not have figureKeyEditable set
    // here is what makes the check at the end prove a takeover.
    carrier->figureKeyEditable = true;
    carrier->figureKeySet = true;
    carrier->figureKeyPivot = 1;
    PrepareFiguredParams params = smallTable();
    params.modsAction = Edit;
    params.allowPivot = true;
    params.clearAnswers = true;
    host.controller->setOptions(params);
    // Both calls answer -1 when there is no such row, so the row itself must be gone and not just
    // its chord.
    QCOMPARE(host.controller->pivotRowIndex(), -1);
    QCOMPARE(host.notation->NextChordRowBelow(row), -1);
    const QList<TNotationBarChord *> chords = host.notation->BarChordList(false, -1);
    QCOMPARE(chords.size(), 2);
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{0, 0}));
    // The chord that stays takes over the key entry of the pivot chord, its answer cleared.
    QVERIFY(chords.at(1)->figureKeyEditable);
    QVERIFY(!chords.at(1)->figureKeySet);
}

void tst_NotationController::palettesIgnoredWhileBusy()
{
    TChordEntryHost host(fourQuarters);
    host.chordAdd(0, 1);
    host.chordAdd(1, 10);
    host.controller->setOptions(smallTable());
    // Showing the next chord in the palette must not write the palette's choice back.
    host.controller->selectNextChord();
    QCOMPARE(host.controller->currentIndex(), 1);
    // If the palette wrote back while being updated, the second chord could lose its 10 to the
    // value shown for the first.
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{1, 10}));
    QCOMPARE(host.figured()->chordNum(), 10);
}

void tst_NotationController::jazzChordEnteredAndShown()
{
    TChordEntryHost host(fourQuarters);
    host.chordAdd(0, 0, true);
    host.chordAdd(2, 0, true);
    // With both flags off no chord is given and no answer is cleared, so the drill starts at index
    // 0.
    host.controller->setupJazz(false, false);
    QCOMPARE(host.palettes->chordPalettes->currentWidget(), host.palettes->pageJazzPalette);
    QCOMPARE(host.notation->mouseMode, int(DrillJazzChords));
    QCOMPARE(host.controller->currentIndex(), 0);

    TJazChoProButtons *jazz = host.jazz();
    // The root and slash groups use the same object names for their buttons, so the search has to
    // start from the group meant. A search from the whole palette could return a button of the
    // other group.
    QTest::mouseClick(jazz->tonic()->findChild<QToolButton *>(QStringLiteral("tonic_d")), Qt::LeftButton);
    QTest::mouseClick(jazz->slash()->findChild<QToolButton *>(QStringLiteral("tonic_f")), Qt::LeftButton);
    QCOMPARE(host.controller->currentIndex(), 0); // no chord yet
    // Root and bass only prepare the chord. Choosing its type completes it, writes it to the score
    // and moves the drill on to the next chord.
    QTest::mouseClick(jazz->button(QStringLiteral("min_min7")), Qt::LeftButton);

    const QList<TNotationBarChord *> chords = host.notation->BarChordList(true, -1);
    QCOMPARE(chords.at(0)->chordNum, 30);
    // Roots and basses are stored as scale degrees with an accidental, not as note names: D is
    // degree 2 and F degree 4, both unaltered.
    QCOMPARE(TScaDeg(chords.at(0)->jazzRootDegree, chords.at(0)->jazzRootAcc), TScaDeg(2, 0));
    QCOMPARE(TScaDeg(chords.at(0)->jazzSlashDegree, chords.at(0)->jazzSlashAcc), TScaDeg(4, 0));
    QCOMPARE(chords.at(0)->Text(), QStringLiteral("Dmin7/F"));
    QCOMPARE(host.controller->currentIndex(), 1);
    // Written as a comparison so that zero and negative numbers both count as nothing shown.
    QCOMPARE(jazz->chordNum() > 0, false); // the empty second chord shows nothing

    // A chord in a combo box, on the second chord.
    QTest::mouseClick(jazz->tonic()->findChild<QToolButton *>(QStringLiteral("tonic_g")), Qt::LeftButton);
    TChordCombo *seventh = jazz->combo(3);
    // Chord number and row in the combo differ, so indexOfValue() translates 49 first. Changing
    // the index in code is enough to enter the chord, just as a user's pick would.
    seventh->setCurrentIndex(seventh->indexOfValue(49));
    QCOMPARE(chords.at(1)->chordNum, 49);
    QCOMPARE(host.reloadedChordNumbers(true), (QList<int>{30, 49}));

    // Selecting the first chord again shows its details, and they read back the same.
    host.controller->notation_BarChordSelected(0, chords.at(0));
    // A chord is shown either by a checked button or by a combo. Number 30 has a button, so the
    // combo that still held 49 must fall back to -1.
    QCOMPARE(jazz->buttonGroup()->checkedId(), 30);
    QCOMPARE(seventh->currentIndex(), -1);
    TJazzChord record;
    // The reverse path, from the palette to a record. The key is passed in because the palette's
    // note names become degrees only in relation to it.
    jazz->scrapeDetails(record, host.notation->JazzKeyGet());
    QVERIFY(record.chord);
    QCOMPARE(record.chord->chordNum, 30);
    QCOMPARE(record.root, TScaDeg(2, 0));
    QCOMPARE(record.bass, TScaDeg(4, 0));
}

void tst_NotationController::jazzFirstChordGivenAndCleared()
{
    TChordEntryHost host(fourQuarters);
    for (const int event : {0, 1, 2}) {
        TNotationBarChord *chord = host.chordAdd(event, 0, true);
        // Number and root are written straight into the fields, giving all three chords an answer
        // that can be kept or cleared.
        chord->chordNum = 29;
        chord->jazzRootDegree = 5;
    }
    host.controller->setupJazz(true, true);
    const QList<TNotationBarChord *> chords = host.controller->chordList();
    QCOMPARE(enabledStates(chords), (QList<bool>{false, true, true}));
    // The first chord is both given and exempt from clearing, so its 29 survives and the drill
    // starts on the second.
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{29, 0, 0}));
    QCOMPARE(host.controller->currentIndex(), 1);
}

void tst_NotationController::chordsDeleted()
{
    TChordEntryHost host(fourQuarters);
    for (const int number : {1, 10, 13})
        host.chordAdd(int(host.notation->BarChordList(false, -1).size()), number);
    host.controller->applyOptions(smallTable());
    host.modeCombo->setCurrentValue(EditingFiguredChords);
    QCOMPARE(host.controller->chordList().size(), 3);
    radioClick(host.palettes->chordModeDelete);
    // In delete mode a click on a chord's editor removes that chord: of 1, 10 and 13 the middle
    // one goes.
    QTest::mouseClick(host.controller->chordList().at(1)->editor, Qt::LeftButton);
    QCOMPARE(host.controller->chordNumbers(), (QList<int>{1, 13}));
    host.controller->chordsDeleteAll();
    QCOMPARE(host.notation->BarChordList(false, -1).size(), 0);
    // The controller's own list has to be emptied along with the score, or it would go on naming
    // chords that are no longer there.
    QCOMPARE(host.controller->chordList().size(), 0);
}

// Entering start keys only, the current chord stays current in delete mode; deleting
// another chord of its bar deletes that chord and nothing else.
void tst_NotationController::deletingBesideTheCurrentChord()
{
    TChordEntryHost host(fourQuarters);
    host.chordAdd(1, 1);
    host.chordAdd(2, 13);
    PrepareFiguredParams params = smallTable();
    params.symbolsEdit = false;
    params.startKeyAction = Edit;
    host.controller->applyOptions(params);
    host.modeCombo->setCurrentValue(EditingFiguredChords);
    host.clickBelow(0);
    // The click puts an empty chord before the two existing ones, so the score now reads 0, 1, 13
    // and index 2 below is the 13.
    QCOMPARE(host.notation->BarChordList(false, -1).size(), 3);
    QVERIFY(host.controller->current());
    QVERIFY(host.controller->current()->figureKeyEditable);
    radioClick(host.palettes->chordModeDelete);
    QTest::mouseClick(host.notation->BarChordList(false, -1).at(2)->editor, Qt::LeftButton);
    QList<int> left;
    for (const TNotationBarChord *chord : host.notation->BarChordList(false, -1))
        left << chord->ChordNum();
    // The empty chord survives although empty chords normally vanish when left, because it is
    // still the current one.
    QCOMPARE(left, (QList<int>{0, 1}));
}

void tst_NotationController::palettesSwitchPagesAndModes()
{
    TChordEntryHost host(fourQuarters);
    TChoProPalettes *palettes = host.palettes;
    // The spy is in place before the pages and the mode are switched. A count of one after the
    // first radio click thus also shows that those switches did not emit the signal.
    QSignalSpy modes(palettes, &TChoProPalettes::chordModeClicked);
    host.controller->setupJazz(false, false);
    QCOMPARE(palettes->chordPalettes->currentWidget(), palettes->pageJazzPalette);
    host.controller->setOptions(smallTable());
    QCOMPARE(palettes->chordPalettes->currentWidget(), palettes->pageFiguredPalette);

    host.modeCombo->setCurrentValue(EditingFiguredChords);
    QVERIFY(palettes->groupChordMode->isVisible());
    QVERIFY(!palettes->btnChordDeleteAll->isEnabled());
    radioClick(palettes->chordModeDelete);
    QCOMPARE(modes.count(), 1);
    // The argument is true for Delete and false for Edit.
    QCOMPARE(modes.last().at(0).toBool(), true);
    QVERIFY(palettes->btnChordDeleteAll->isEnabled());
    QVERIFY(host.notation->deleteMode);
    QVERIFY(!host.figured()->isEnabled());
    // The button already checked reports again.
    radioClick(palettes->chordModeDelete);
    // Clicking a checked radio button emits clicked() but changes no state, so a connection to
    // toggled() would miss this second report.
    QCOMPARE(modes.count(), 2);
    radioClick(palettes->chordModeEdit);
    QCOMPARE(modes.last().at(0).toBool(), false);
    QVERIFY(!palettes->btnChordDeleteAll->isEnabled());
    QVERIFY(!host.notation->deleteMode);
    QVERIFY(host.figured()->isEnabled());

    // Leaving for another mode returns to Edit.
    radioClick(palettes->chordModeDelete);
    host.modeCombo->setCurrentValue(EditingNotes);
    QVERIFY(palettes->chordModeEdit->isChecked());
    QVERIFY(!host.notation->deleteMode);
}

void tst_NotationController::modeComboReappliesCurrentMode()
{
    TChordEntryHost host(fourQuarters);
    QSignalSpy changed(host.controller.get(), &TNotationController::mouseModeChanged);
    host.controller->setEditMode(EditingNotes);
    QCOMPARE(changed.count(), 1);
    // Changes the mode in the notation behind the controller's back. The next setEditMode() asks
    // for the mode set last through the controller, and must still apply it and report it instead
    // of returning early.
    host.notation->MouseModeSet(Nothing, false);
    host.controller->setEditMode(EditingNotes);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(host.notation->mouseMode, int(EditingNotes));
}

// QTEST_MAIN supplies the application object that the widgets need. The moc file is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_NotationController)
#include "tst_notation_controller.moc"
