/*
 * Connects a score with the chord palettes and the mode combo, for free editing and for drills. A
 * mode change passes through editModeSet(), which ends the old mode's editing before it starts the
 * new one; drills start in setOptions() or setupJazz(), which prepare the chords and select the
 * first open one. Selecting a chord loads it into the palette, and a palette change is written
 * back to the selected chord. The chord list with its index, or a bar index and offset when the
 * list is empty, remembers that chord, and the busy flag keeps the controller's own palette
 * updates from being taken for user input.
 */
#include "notation/controls/notation_controller.h"

#include "content/music/clef_type.h"
#include "content/music/tonality_data.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/jazz_chord.h"
#include "core/random/random.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/chopro_combos.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/jazz_chord_buttons.h"
#include "notation/controls/notation_controller_p.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/score/notation_score_chords_row_pairs.h"
#include "notation/widget/notation_widget.h"
#include "widget/chord/chord_painter.h"
#include "widget/controls/button_group.h"
#include "widget/controls/group_box.h"
#include "widget/controls/stacked_widget.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/value/combo_box.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

Q_LOGGING_CATEGORY(lcNotationController, "kd.notation.controller", QtWarningMsg)

using namespace TNotationMouseModeNS;

TNotationController::TNotationController(TNotation *notationWidget, QObject *parent)
    : QObject(parent)
    , notation(notationWidget)
{
    connect(notation, &TNotation::BarChordPreDelete, this, &TNotationController::notation_BarChordPreDelete);
    connect(notation, &TNotation::BarChordPostDelete, this, &TNotationController::notation_BarChordPostDelete);
    connect(notation, &TNotation::BarChordSelected, this, &TNotationController::notation_BarChordSelected);
    connect(notation, &TNotation::FiguredEditClick, this, &TNotationController::notation_FiguredEditClick);
    busy = false;
}

TNotationController::~TNotationController() = default;

// The mode is read from the score each time; the controller keeps no copy of it.
int TNotationController::mode() const
{
    return notation->mouseMode;
}

void TNotationController::setModeCombo(TComboBox *combo)
{
    // Setting the same combo again must not connect it twice, or each choice would run
    // editModeSet() twice.
    if (combo == modeCombo)
        return;
    // Only the stored connections are cut, so other links between these objects stay as they are.
    for (const QMetaObject::Connection &connection : std::as_const(comboConnections))
        disconnect(connection);
    comboConnections.clear();
    modeCombo = combo;
    if (combo)
        comboConnections.append(
            connect(combo, &TComboBox::currentIndexChangedInt, this, &TNotationController::editModeSelected));
}

// Passing null only detaches the old palettes. The methods that use the palettes test for null, so
// the controller also works without them.
void TNotationController::setChoProPalettes(TChoProPalettes *newPalettes)
{
    for (const QMetaObject::Connection &connection : std::as_const(paletteConnections))
        disconnect(connection);
    paletteConnections.clear();
    palettes = newPalettes;
    if (!newPalettes)
        return;
    paletteConnections
        << connect(newPalettes, &TChoProPalettes::chordModeClicked, this, &TNotationController::chordModeClicked)
        << connect(newPalettes->figuredPalette, &TChoProCombos::chordClicked, this,
                   &TNotationController::figuredPalette_chordClicked)
        << connect(newPalettes->figuredPalette, &TChoProCombos::modulationChanged, this,
                   &TNotationController::figuredPalette_modulationChanged)
        << connect(newPalettes->jazzPalette, &TJazChoProButtons::detailsChanged, this,
                   &TNotationController::jazzPalette_detailsChanged);
}

void TNotationController::setEditMode(int newMode)
{
    if (!modeCombo) {
        editModeSet(newMode);
        return;
    }
    // A combo that already shows the mode would see no index change and send no signal, so the
    // signal is sent by hand to make the mode start again.
    if (modeCombo->currentIndex() >= 0 && modeCombo->currentValue(0) == newMode)
        Q_EMIT modeCombo->currentIndexChangedInt(modeCombo->currentIndex());
    else
        modeCombo->setCurrentValue(newMode);
}

// Applies the combo's present choice again, or mode 0 when there is no combo or no current value.
void TNotationController::editModeApply()
{
    editModeSet(modeCombo ? modeCombo->currentValue(0) : 0);
}

void TNotationController::editModeSelected(int index)
{
    // A cleared combo, or an item without a value, gives mode -1.
    editModeSet(index < 0 || !modeCombo ? -1 : modeCombo->valueAt(index, -1));
}

// False in one case only: symbols are not edited, the start key is, and modsAction is not Edit.
// The chord list and the current chord then survive a mode change; otherwise they are dropped.
bool TNotationController::keysReset() const
{
    using namespace TFiguredChordsSelectionTypeNS;
    return options.symbolsEdit || options.startKeyAction != Edit || options.modsAction == Edit;
}

void TNotationController::editModeSet(int newMode)
{
    // This must run before MouseModeSet(), because resetEditing() and the loop below use mode() to
    // tell which mode is being left.
    resetEditing(true);
    if (keysReset()) {
        if (mode() == EditingFiguredChords) {
            for (TNotationBarChord *chord : std::as_const(chords))
                chord->FrameShapeSet(0);
        }
        chords.clear();
        listIndex = -1;
    }
    notation->MouseModeSet(newMode, true);
    // A tonality is needed before figuredEditingStart(), where the palette setup asks whether the
    // key is minor.
    if (notation->keyTonality == TTonalityNS::tonNone)
        notation->keyTonality = TTonalityNS::tonMajor;
    switch (newMode) {
    case EditingFiguredChords:
        figuredEditingStart();
        break;
    case EditingJazzChords:
        jazzRowSelect();
        break;
    case EditingFiguredBass: {
        const int row = notation->RowIndexOf(false, TNotationBarWidgetTypeNS::bwtLabelFiguredBass);
        // Without a figured bass row, the current row and chordRow stay as they were.
        if (row >= 0) {
            notation->CurrentRowSet(false, row);
            chordRow = row;
        }
        break;
    }
    default:
        break;
    }
    notation->Relayout();
    // Sent last, so that listeners find the rows, chord list and layout of the new mode in place.
    Q_EMIT mouseModeChanged();
}

// Finishes whatever is being edited in the present mode. With resetMode the palettes also return
// to entering chords and delete mode ends; chordModeClicked() passes false because it is just
// about to switch delete mode on.
void TNotationController::resetEditing(bool resetMode)
{
    if (resetMode && palettes) {
        palettes->modeGroup()->setCheckedId(0);
        palettesEnable(true);
        if (notation->deleteMode)
            notation->DeleteModeSet(false);
    }
    notation->DelegateFinish();
    if (keysReset())
        figuredSetCurrent(nullptr, true);
    if (mode() == EditingFiguredChords) {
        // Bar index and offset of -1 select nothing. The third argument is the side of the staff:
        // false below for figured chords, true above for jazz chords.
        notation->BarChordSelect(-1, -1, false, -1, false);
        figuredPaletteClear();
    } else if (mode() == EditingJazzChords) {
        notation->BarChordSelect(-1, -1, true, -1, false);
        if (palettes)
            palettes->jazzPalette->resetDetails();
    }
}

void TNotationController::chordModeClicked(bool deleting)
{
    if (deleting) {
        resetEditing(false);
    } else if (mode() == EditingFiguredChords) {
        refreshChordList(nullptr);
    } else if (mode() == EditingFiguredBass) {
        notation->EditTextStart();
    }
    // The palettes are disabled during deletion, so no chord can be entered from them until the
    // mode is switched back.
    palettesEnable(!deleting);
    notation->DeleteModeSet(deleting);
}

void TNotationController::palettesEnable(bool on)
{
    if (!palettes)
        return;
    palettes->figuredPalette->setEnabled(on);
    palettes->jazzPalette->setEnabled(on);
}

void TNotationController::paletteShowModeGroup(bool show)
{
    if (!palettes)
        return;
    palettes->groupChordMode->setVisible(show);
    palettes->figuredPalette->setShowClear(show);
}

void TNotationController::figuredPaletteClear()
{
    if (!palettes)
        return;
    // The earlier value is restored, not simply false, so that a call made inside another busy
    // section does not end that section early.
    const bool was = busy;
    busy = true;
    palettes->figuredPalette->clearSelection(true);
    busy = was;
}

// Sets the row pair that later steps rely on: the pairing of chords in setOptions() starts from
// chordRow, and pivotRow tells whether there is a second row to merge.
void TNotationController::figuredRowSelect()
{
    notation->ChordRowSelect(false);
    chordRow = notation->currentRow;
    pivotRow = notation->NextChordRowBelow(chordRow);
}

void TNotationController::figuredPaletteSetup(bool assessInversions)
{
    if (!palettes)
        return;
    TChoProCombos *palette = palettes->figuredPalette;
    palette->setOptions(options);
    // Both tables are built whatever the key, since setTonality() below then chooses between major
    // and minor.
    palette->buildKeyTable(options.majorChords, notation->chordLabelOptions, false, assessInversions);
    palette->buildKeyTable(options.minorChords, notation->chordLabelOptions, true, assessInversions);
    // The combos and buttons show the tables only once a tonality is chosen.
    const bool was = busy;
    busy = true;
    palette->setTonality(TTonalityData::instance().isMinor(notation->keyTonality));
    busy = was;
}

void TNotationController::figuredChordsEnable()
{
    for (TNotationBarChord *chord : std::as_const(chords)) {
        // A chord whose key alone may be edited is enabled too, but is not made editable here.
        chord->EnabledSet(options.symbolsEdit || chord->figureKeyEditable);
        if (options.symbolsEdit)
            chord->EditableSet(true);
    }
}

// Prepares a figured chord drill: selects the row, fills the palette, opens or locks each chord,
// clears the answers if asked, and selects the first chord to answer. The row comes first because
// the pairs are built from chordRow.
void TNotationController::setOptions(const PrepareFiguredParams &params)
{
    notation->ChordKeysUpdate(true);
    options = params;
    figuredRowSelect();
    if (palettes) {
        TChoProCombos *palette = palettes->figuredPalette;
        palette->setAllowButtons(options.symbolsEdit);
        figuredPaletteSetup(options.assessInversions);
        palettes->chordPalettes->setCurrentWidget(palettes->pageFiguredPalette);
        palettes->groupChordMode->hide();
        palette->setShowClear(false);
    }
    notation->MouseModeSet(DrillFiguredChords, false);
    partEnsure();
    jazz = false;
    chords = notation->BarChordList(false, -1);

    TNotationChordRowPairs pairs;
    pairs.Build(QList<TNotationBarWidget *>(chords.cbegin(), chords.cend()), chordRow);
    for (int i = 0; i < pairs.size(); ++i) {
        // Pair 0 is locked when the first chord is given. With symbolsEdit and three pairs, pairs
        // 1 and 2 are open; without symbolsEdit none is, though a chord with an editable key is
        // still enabled.
        const bool editable = options.symbolsEdit && !(i == 0 && options.firstChordGiven);
        for (TNotationBarWidget *widget : {pairs.at(i).first, pairs.at(i).second}) {
            // A pair can lack one of its two widgets, and the cast then gives null.
            auto *chord = dynamic_cast<TNotationBarChord *>(widget);
            if (!chord)
                continue;
            chord->EnabledSet(editable || chord->figureKeyEditable);
            if (editable)
                chord->EditableSet(true);
            else if (options.firstChordGiven && !options.assessInversions)
                chord->ChordToRoot(notation);
        }
    }
    // Measured while the chords still hold their symbols; after the clearing below there would be
    // no answer text left to measure.
    chordWidth = chordWidthUpdate(chords);
    if (options.clearAnswers) {
        // The second row is folded into the first only when it lies directly beneath and both
        // symbols and modsAction are up for editing.
        if (pivotRow == chordRow + 1 && options.modsAction == TFiguredChordsSelectionTypeNS::Edit
            && options.symbolsEdit) {
            pairs.SecondRowMerge(*notation, chordRow);
            notation->RowDelete(false, pivotRow);
            pivotRow = -1;
            // The old list and pairs still refer to widgets of the deleted row, so both are built
            // again before the loop below uses them.
            chords = notation->BarChordList(false, -1);
            pairs = TNotationChordRowPairs();
            pairs.Build(QList<TNotationBarWidget *>(chords.cbegin(), chords.cend()), chordRow);
        }
        for (const TNotationChordRowPair &pair : std::as_const(pairs)) {
            for (TNotationBarWidget *widget : {pair.first, pair.second}) {
                auto *chord = dynamic_cast<TNotationBarChord *>(widget);
                if (!chord)
                    continue;
                // The symbol and the key are reset independently: a chord may have either one
                // editable, or both.
                if (chord->editable)
                    chord->Clear();
                if (chord->figureKeyEditable)
                    chord->AnswerReset(options.symbolsEdit);
            }
        }
        notation->ChordKeysUpdate(true);
    }
    chords = notation->BarChordList(false, -1);
    // Index -1 makes selectNextChord() begin its search at the first chord.
    listIndex = -1;
    selectNextChord();
}

// Unlike setOptions(), this leaves the mouse mode and the answers alone and only rebuilds the row,
// palette and chord list for editing.
void TNotationController::applyOptions(const PrepareFiguredParams &params)
{
    options = params;
    figuredEditingStart();
}

void TNotationController::figuredEditingStart()
{
    figuredRowSelect();
    figuredPaletteSetup(true);
    paletteShowModeGroup(true);
    // The list has to be filled before figuredChordsEnable() goes through it and before its first
    // chord is made current.
    refreshChordList(nullptr);
    figuredChordsEnable();
    // value(0) is null for an empty list, which leaves no chord current.
    figuredSetCurrent(chords.value(0), true);
}

// Gives a score without parts a single staff line with a percussion clef and no key signature. A
// score that already has a part is not touched.
void TNotationController::partEnsure()
{
    if (notation->PartCount() > 0)
        return;
    TNotationPart *part = notation->PartAdd(-1);
    part->keySigDraw = false;
    part->ClefSet(TClefTypeNS::ctPercussion);
    part->StaffLinesSet(1);
}

// Prepares a jazz chord drill on the chords above the staff. The jazz flag set here makes
// selectNextChord() end on that side and reset the jazz palette.
void TNotationController::setupJazz(bool firstChordGiven, bool clearAnswers)
{
    jazz = true;
    notation->ChordRowSelect(true);
    chordRow = notation->currentRow;
    if (palettes) {
        palettes->jazzPalette->setupChords(notation->jazzSymbolMap);
        palettes->chordPalettes->setCurrentWidget(palettes->pageJazzPalette);
        palettes->groupChordMode->hide();
        palettes->figuredPalette->setShowClear(false);
    }
    notation->MouseModeSet(DrillJazzChords, false);
    partEnsure();
    chords = notation->BarChordList(true, -1);
    for (int i = 0; i < chords.size(); ++i) {
        // With the first chord given, chord 0 is locked and the rest are open; otherwise all of
        // them are open.
        const bool open = i > 0 || !firstChordGiven;
        chords.at(i)->EnabledSet(open);
        chords.at(i)->EditableSet(open);
    }
    // The width is taken before the answers are cleared, while the symbols are still there to
    // measure.
    chordWidth = chordWidthUpdate(chords);
    if (clearAnswers) {
        for (TNotationBarChord *chord : std::as_const(chords)) {
            if (chord->editable)
                chord->Clear();
        }
    }
    listIndex = -1;
    selectNextChord();
}

void TNotationController::jazzRowSelect()
{
    notation->ChordRowSelect(true);
    chordRow = notation->currentRow;
    jazzKeyUpdate();
    paletteShowModeGroup(true);
}

void TNotationController::jazzKeyUpdate()
{
    if (palettes)
        palettes->jazzPalette->setupChords(notation->jazzSymbolMap);
}

void TNotationController::figuredCombosUpdate()
{
    notation->ChordKeysUpdate(true);
    notation->Relayout();
    if (!palettes)
        return;
    TChoProCombos *palette = palettes->figuredPalette;
    figuredPaletteSetup(options.assessInversions);
    const bool was = busy;
    busy = true;
    palette->setTonality(palette->currentTable().minorKey);
    busy = was;
}

// Gives the open chords one common width: the widest symbol, but at least 40, plus a random
// padding. Symbols 30 and 52 wide give 52 plus padding; 30 alone gives 40 plus padding. Because of
// the padding, two calls for the same chords can return different widths.
int TNotationController::chordWidthUpdate(const QList<TNotationBarChord *> &list)
{
    int width = 40;
    // Locked chords count in the maximum too, although only chords with an editable symbol or key
    // get the frame and the width below.
    for (TNotationBarChord *chord : list) {
        TChordPainter painter;
        const QSize size = painter.paintChord(chord->above, chord->Text(), false, QRect(), false, Qt::black, 1.0);
        width = qMax(width, size.width());
    }
    width += TRandom::randomRange(6, 10);
    for (TNotationBarChord *chord : list) {
        if (!chord->editable && !chord->figureKeyEditable)
            continue;
        chord->FrameShapeSet(1);
        if (chord->editor)
            chord->editor->setFixedWidth(width);
    }
    return width;
}

void TNotationController::clearChords()
{
    {
        // The inner block ends the guard before selectNextChord() changes the selection.
        TWidgetRefreshGuard guard(notation);
        for (TNotationBarChord *chord : std::as_const(chords)) {
            // Disabled chords, such as a given first chord, keep their symbol.
            if (chord->IsEnabled())
                chord->ChordSet(0, false, notation);
        }
    }
    listIndex = -1;
    selectNextChord();
}

void TNotationController::chordsDeleteAll()
{
    resetEditing(true);
    notation->CurrentRowClear();
    const bool above = notation->currentRowAbove;
    const int row = notation->currentRow;
    // Below the staff, a chord row directly under the current one is cleared with it: with the
    // current row 1, row 2 is cleared, but a next chord row at 3 is not.
    if (!above && notation->NextChordRowBelow(row) == row + 1)
        notation->RowClear(false, row + 1);
    notation->Relayout();
    if (mode() != EditingFiguredBass && !above)
        refreshChordList(nullptr);
}

// With an empty list, the next selected chord is remembered by its bar index and offset instead of
// a list index.
void TNotationController::clearChordList()
{
    chords.clear();
    listIndex = -1;
}

// Lists the chords below the staff again. The index follows keep to its new place, and is -1 when
// keep is null or no longer listed.
void TNotationController::refreshChordList(TNotationBarChord *keep)
{
    chords = notation->BarChordList(false, -1);
    listIndex = keep ? int(chords.indexOf(keep)) : -1;
}

void TNotationController::selectNextChord()
{
    // The search starts after the current index and does not wrap. From index 1 with chord 2
    // locked it goes to 3; a locked chord with an editable key is not skipped.
    for (int i = listIndex + 1; i < chords.size(); ++i) {
        TNotationBarChord *chord = chords.at(i);
        if (!chord->IsEnabled() && !chord->figureKeyEditable)
            continue;
        listIndex = i;
        notation->BarChordSelect(chord->barIndex, chord->offset, chord->above, chord->row, true);
        if (!busy)
            notation_BarChordSelected(chord->barIndex, chord);
        return;
    }
    // No open chord follows, so the selection ends and the palette is emptied.
    listIndex = -1;
    notation->BarChordSelect(-1, -1, jazz, -1, true);
    if (!palettes)
        return;
    if (jazz)
        palettes->jazzPalette->resetDetails();
    else
        figuredPaletteClear();
}

// One entry for each listed chord, in list order, so that position i belongs to chord i.
QList<int> TNotationController::chordNumbers() const
{
    QList<int> numbers;
    numbers.reserve(chords.size());
    for (const TNotationBarChord *chord : chords)
        numbers.append(chord->ChordNum());
    return numbers;
}

QSize TNotationController::chordPaletteSizeHint() const
{
    if (!palettes)
        return QSize();
    // Activating the layout first applies pending changes, such as a mode group just hidden,
    // before the size is read.
    if (QLayout *layout = palettes->layout())
        layout->activate();
    return palettes->minimumSizeHint();
}

// Runs while the chord still exists and is still in the list. Chords above the staff need no
// preparation.
void TNotationController::notation_BarChordPreDelete(TNotationBarChord *barChord)
{
    if (!barChord || barChord->above)
        return;
    if (currentChord) {
        // The bar is about to delete a widget by its index: leaving the current chord must
        // not take another widget out of the bar meanwhile.
        currentChord = nullptr;
        figuredSetCurrent(nullptr, true);
    }
    const int index = int(chords.indexOf(barChord));
    // The merge needs the chord's index, so it has to happen now; notation_BarChordPostDelete()
    // builds a new list without a selected chord.
    if (index >= 0 && barChord->figureKeySet && barChord->figureKeyPivot > 0)
        notation->ChordRowsMerge(chords, index, true);
}

void TNotationController::notation_BarChordPostDelete()
{
    notation->ChordKeysUpdate(true);
    refreshChordList(nullptr);
}

void TNotationController::notation_BarChordSelected(int signalBarIndex, TNotationBarChord *barChord)
{
    if (!barChord)
        return;
    // Filling the palette below can send detailsChanged; with busy set, that signal is not written
    // back to the chord as an edit.
    busy = true;
    // A chord that is not listed yet, for example one just added, gets into the list before its
    // index is looked up.
    if (mode() == EditingFiguredChords && !chords.contains(barChord))
        refreshChordList(barChord);
    if (!chords.isEmpty()) {
        // Two ways to remember the chord: its index when there is a list, otherwise its bar and
        // offset, which jazz editing uses to find it again.
        listIndex = int(chords.indexOf(barChord));
    } else {
        barIndex = signalBarIndex;
        barOffset = barChord->offset;
    }
    if (barChord->above) {
        if (palettes) {
            TJazzChord record;
            record.chord = TChordData::instance()->chords.findChord(barChord->chordNum);
            record.root = TScaDeg(barChord->jazzRootDegree, barChord->jazzRootAcc);
            record.bass = TScaDeg(barChord->jazzSlashDegree, barChord->jazzSlashAcc);
            palettes->jazzPalette->showDetails(&record, notation->KeyGet());
        }
        busy = false;
        return;
    }
    belowStaffSelected(barChord);
}

// Writes the palette's jazz chord to the selected chord. The first three modes take it from the
// chord list and move on to the next chord; jazz editing finds it by bar and offset and stays on
// it.
void TNotationController::jazzPalette_detailsChanged()
{
    if (busy || !palettes)
        return;
    switch (mode()) {
    case EditingNotes:
    case EditingChords:
    case DrillJazzChords: {
        // With no chord selected there is nothing to write to, so the entry is dropped from the
        // palette.
        if (!validIndex()) {
            palettes->jazzPalette->resetDetails();
            return;
        }
        TJazzChord record;
        palettes->jazzPalette->scrapeDetails(record, notation->JazzKeyGet());
        // An entry that yields no symbol yet is left in the palette, and the chord is neither
        // changed nor passed over.
        if (record.symbolText(notation->JazzKeyGet(), notation->jazzSymbolMap, true).isEmpty())
            return;
        jazzDetailsTake(chords.at(listIndex));
        selectNextChord();
        return;
    }
    case EditingJazzChords: {
        // The remembered bar index may be unset or beyond the present number of bars.
        if (barIndex < 0 || barIndex >= notation->BarCount())
            return;
        auto *chord = dynamic_cast<TNotationBarChord *>(notation->BarAt(barIndex)->WidgetFind(barOffset, true, chordRow));
        if (chord)
            jazzDetailsTake(chord);
        return;
    }
    default:
        return;
    }
}

// Copies the palette's record into the chord. The callers have already made sure that the palettes
// exist, as they are used here without a test.
void TNotationController::jazzDetailsTake(TNotationBarChord *chord)
{
    TJazzChord record;
    palettes->jazzPalette->scrapeDetails(record, notation->JazzKeyGet());
    // A record without a chord is stored as number 0.
    const int number = record.chord ? record.chord->chordNum : 0;
    // Compared before the fields are overwritten, so that entering the same chord again does not
    // mark the score as modified.
    const bool differs = chord->chordNum != number || chord->jazzRootDegree != record.root.scaleDegree
        || chord->jazzRootAcc != record.root.accidental || chord->jazzSlashDegree != record.bass.scaleDegree
        || chord->jazzSlashAcc != record.bass.accidental;
    if (differs)
        notation->ModifiedSet(true);
    chord->chordNum = number;
    chord->shownChordNum = 0;
    chord->jazzRootDegree = record.root.scaleDegree;
    chord->jazzRootAcc = record.root.accidental;
    chord->jazzSlashDegree = record.bass.scaleDegree;
    chord->jazzSlashAcc = record.bass.accidental;
    chord->EditorUpdate(notation);
    notation->Relayout();
}
