// Figured and Roman chord entry of the notation controller: the current chord, what a
// click below the staff creates, what a palette choice writes, and keys, modulations and
// pivot chords on the chord symbols.

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/chopro_combos.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/notation_controller.h"
#include "notation/controls/notation_controller_p.h"
#include "notation/model/notation_enums.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/widget/notation_widget.h"

#include <QtCore/QScopedValueRollback>

using namespace TNotationMouseModeNS;

namespace {

// These two numbers pull the following chord along: figuredPalette_chordClicked writes its
// resolution at once, and belowStaffSelected fills it into an empty chord that is selected later.
bool isCadentialSixFour(int number)
{
    return number == 2048 || number == 2049;
}

// 2048 gives 2050, and whatever else comes in gives 2051, so callers check isCadentialSixFour
// first.
int resolutionOf(int number)
{
    return number == 2048 ? 2050 : 2051;
}

// Equal bar and offset with the row left out: the two halves of a pivot pair stand at one position
// in different rows. A null on either side counts as no match.
bool samePosition(const TNotationBarChord *a, const TNotationBarChord *b)
{
    return a && b && a->barIndex == b->barIndex && a->offset == b->offset;
}

// The click lies on a time position of the bar, where a chord can stand.
bool cursorOnTimePosition(const TNotationCursor &cursor)
{
    // The division is null when the cursor is on no column. A column of a kind after
    // NotationDivisionEvents counts only if it starts later than the clicked ticks.
    const TNotationDivision *column = cursor.division;
    return column
        && (column->kind == NotationDivisionEvents
            || (column->kind > NotationDivisionEvents && column->offset > cursor.ticks));
}

} // namespace

// Looks back through the score-ordered list and skips other rows, since a pivot pair puts chords
// of two rows side by side. With rows 0, 0, 1, 0 and index 3, entry 2 is passed over and the
// number of entry 1 comes back. An index of -1, as indexOf gives for an unlisted chord, yields 0.
int TNotationController::previousChordNum(int index) const
{
    if (index < 0 || index >= chords.size())
        return 0;
    const int row = chords.at(index)->row;
    for (int i = index - 1; i >= 0; --i) {
        if (chords.at(i)->row == row)
            return chords.at(i)->ChordNum();
    }
    return 0;
}

void TNotationController::chordNumberWrite(TNotationBarChord *chord, int number)
{
    // The comparison has to come before ChordSet, while the old number can still be read; writing
    // the same number again does not mark the score as modified.
    if (chord->ChordNum() != number)
        notation->ModifiedSet(true);
    chord->ChordSet(number, exactChords, notation);
    notation->Relayout();
}

// Central switch of the current chord, which keeps currentChord, barIndex, barOffset, currentRow
// and listIndex in step. Null is a valid argument and means that nothing is current. With
// updatePalette false the palette is left as it is, for callers that refresh it later themselves.
void TNotationController::figuredSetCurrent(TNotationBarChord *chord, bool updatePalette)
{
    if (mode() == EditingFiguredChords && currentChord && currentChord != chord) {
        TNotationBarChord *old = currentChord;
        const bool empty = old->Text().isEmpty();
        old->FrameShapeSet(empty ? 1 : 0);
        // While figured chords are being edited, a chord left without text is dropped from the
        // list and the score. Half of a pivot pair stays even when empty, because its partner
        // depends on the shared position.
        if (empty && !old->inPivot) {
            chords.removeAll(old);
            // Cleared ahead of the removal, so that code run by BarWidgetRemove does not find the
            // departing chord as the current one.
            currentChord = nullptr;
            notation->BarWidgetRemove(old);
        }
    }
    currentChord = chord;
    if (!chord) {
        qCDebug(lcNotationController) << "figuredSetCurrent: nullptr";
        barIndex = -1;
        barOffset = 0;
        currentRow = 0;
        // An index of -1 makes validIndex fail, so a palette choice made now clears the palette
        // instead of writing to a chord.
        listIndex = -1;
        notation->BarChordSelect(-1, -1, false, 0, false);
        if (updatePalette)
            figuredPaletteClear();
        return;
    }
    barIndex = chord->barIndex;
    barOffset = chord->offset;
    currentRow = chord->row;
    // Looked up only after the possible removal above, which shifts later entries: leaving an
    // empty chord at 2 for the one at 4 makes the index 3.
    listIndex = int(chords.indexOf(chord));
    qCDebug(lcNotationController) << "figuredSetCurrent: barIndex" << barIndex << "barOffset" << barOffset << "row"
                                  << currentRow << chord->Text() << "isSet" << chord->figureKeySet << "inPivot"
                                  << chord->inPivot << "listIndex" << listIndex;
    if (mode() == EditingFiguredChords)
        chord->FrameShapeSet(1);
    notation->BarChordSelect(chord->barIndex, chord->offset, false, chord->row, false);
    if (updatePalette && palettes) {
        // Signals the palette sends while it is being filled come back to the two figuredPalette
        // slots, which return at once while busy is set. The rollback restores the earlier value,
        // so a caller that already holds busy keeps it.
        const QScopedValueRollback<bool> scope(busy, true);
        palettes->figuredPalette->setCurrent(chord->ChordNum(), previousChordNum(listIndex), figuredKeyDetails(*chord),
                                             chord->editable);
    }
}

// Selection of a chord symbol below the staff. While editing, an empty chord that follows a
// cadential six-four in its row is filled with the resolution first: after 2048 it becomes 2050,
// after 2049 it becomes 2051. Only then does the chord become current, so the palette is loaded
// with the final number.
void TNotationController::belowStaffSelected(TNotationBarChord *chord)
{
    const int index = int(chords.indexOf(chord));
    const int number = chord->ChordNum();
    const int previous = previousChordNum(index);
    if (mode() == EditingFiguredChords && number == 0 && isCadentialSixFour(previous)) {
        // previousChordNum returns just the number, so the same backward search is repeated here
        // to reach the chord itself. It succeeds whenever the number found was cadential.
        TNotationBarChord *before = nullptr;
        for (int i = index - 1; i >= 0 && !before; --i) {
            if (chords.at(i)->row == chord->row)
                before = chords.at(i);
        }
        // The resolution takes over major or minor from the six-four it belongs to, unless it sets
        // a key of its own.
        if (before && !chord->figureKeySet)
            chord->figureKeyMinor = before->figureKeyMinor;
        notation->ChordKeysUpdate(true);
        notation->ModifiedSet(true);
        chord->ChordSet(resolutionOf(previous), exactChords, notation);
        notation->Relayout();
    }
    figuredSetCurrent(chord, true);
    const int shown = chord->ChordNum();
    const int paletteChord = palettes ? palettes->figuredPalette->chordNum() : 0;
    // Must come before the call below, since figuredPalette_chordClicked does nothing while busy.
    // The member starts out true, which keeps palette choices shut out until it is cleared.
    busy = false;
    // A cadential chord the palette cannot show keeps its number.
    if ((shown & 2048) != 0 && shown != paletteChord && paletteChord > 0)
        figuredPalette_chordClicked(paletteChord, false);
}

// Turns a click below the staff into a chord selection. A symbol already at the clicked ticks is
// selected; otherwise a new one is created in the row that the preceding chords suggest. Both
// paths end in notation_BarChordSelected.
void TNotationController::notation_FiguredEditClick()
{
    const TNotationCursor &click = notation->cursor;
    TNotationBar *bar = click.bar;
    if (!bar || !cursorOnTimePosition(click) || notation->deleteMode)
        return;
    int first = -1;
    int second = -1;
    bar->WidgetIndexRange(click.ticks, false, TNotationBarWidgetTypeNS::bwtChordSymbol, first, second);
    if (first >= 0) {
        auto *chord = dynamic_cast<TNotationBarChord *>(bar->Widget(first));
        // A second index means two symbols share the position, as a pivot pair does. The second
        // one wins when the click's y has reached the top of its editor; without an editor the
        // first is kept.
        if (second >= 0) {
            auto *last = dynamic_cast<TNotationBarChord *>(bar->Widget(second));
            if (last && last->editor && notation->PixelsToUnits(last->editor->y()) <= click.y)
                chord = last;
        }
        if (!chord)
            return;
        // A chord with neither its symbol nor its key editable is not selected in the score here,
        // but it is still passed to the selection slot.
        if (chord->editable || chord->figureKeyEditable) {
            notation->BarChordSelect(chord->barIndex, chord->offset, false, chord->row, false);
            notation->Relayout();
        }
        notation_BarChordSelected(click.barIndex, chord);
        return;
    }

    // With no chords listed yet, the new one goes into the ordinary chord row and counts as the
    // start of the piece.
    int row = chordRow;
    bool beforeFirst = chords.isEmpty();
    if (!chords.isEmpty()) {
        int lastIndex = -1;
        // Finds the last chord at or before the click. With chords at bar 0 offset 0, bar 1 offset
        // 0 and bar 1 offset 512, a click in bar 1 at 256 ticks gives index 1. An index left at -1
        // means the click precedes them all.
        for (int i = 0; i < chords.size(); ++i) {
            const TNotationBarChord *chord = chords.at(i);
            if (chord->barIndex < click.barIndex || (chord->barIndex == click.barIndex && chord->offset <= click.ticks))
                lastIndex = i;
        }
        beforeFirst = lastIndex < 0;
        if (lastIndex >= 0) {
            const TNotationBarChord *last = chords.at(lastIndex);
            // A chord that sets a key opens a region, and what follows stays in its row. If the
            // last chord is a pivot half without a key, the row comes from the chord before it
            // instead.
            if (last->figureKeySet)
                row = last->row;
            else if (last->inPivot && lastIndex > 0)
                row = chords.at(lastIndex - 1)->row;
            else
                row = last->row;
        }
    }
    // The first chord of the piece carries the start key and later ones carry modulations, and the
    // options allow these separately. The key of the new chord can be edited only if the matching
    // action is Edit.
    const auto action = beforeFirst ? options.startKeyAction : options.modsAction;
    TNotationBarChord *chord = chordCreate(click.barIndex, click.ticks, row);
    chord->figureKeyEditable = action == TFiguredChordsSelectionTypeNS::Edit;
    if (options.symbolsEdit)
        chord->EditableSet(true);

    notation->ChordKeysUpdate(true);
    notation->BarChordSelect(chord->barIndex, chord->offset, false, chord->row, false);
    notation->Relayout();
    notation->prompt->Reset();
    notation_BarChordSelected(click.barIndex, chord);
}

// The position, side and row are filled in before WidgetInsert hands the chord to the bar. If the
// notation has no editor parent the chord gets no editor, which is why users of chord->editor test
// it for null. The offset is in ticks from the click or from an existing chord.
TNotationBarChord *TNotationController::chordCreate(int bar, int offset, int row)
{
    auto *chord = new TNotationBarChord;
    chord->barIndex = bar;
    chord->offset = offset;
    chord->above = false;
    chord->row = row;
    chord->FrameShapeSet(1);
    if (QWidget *parent = notation->EditorParent())
        chord->EditorCreate(parent, notation);
    notation->BarAt(bar)->WidgetInsert(chord);
    return chord;
}

// Writes the clicked number to the current chord. The three drill modes ignore numbers of 0 or
// less and may step on to the next chord; figured editing accepts such numbers too and stays where
// it is.
void TNotationController::figuredPalette_chordClicked(int chordNum, bool autoStep)
{
    if (busy)
        return;
    const int current = mode();
    const bool drill = current == EditingNotes || current == EditingChords || current == DrillFiguredChords;
    if (!drill && current != EditingFiguredChords)
        return;
    if (!validIndex()) {
        figuredPaletteClear();
        return;
    }
    if (drill && chordNum <= 0)
        return;
    chordNumberWrite(chords.at(listIndex), chordNum);
    // A cadential six-four fills two chords. With index 3 in a list of six, clicking 2048 writes
    // 2048 at 3 and 2050 at 4. On the last chord there is nothing to resolve into, so only the one
    // number is written.
    const bool cadential = isCadentialSixFour(chordNum) && listIndex + 1 < chords.size();
    if (cadential)
        chordNumberWrite(chords.at(listIndex + 1), resolutionOf(chordNum));
    if (!drill || !autoStep)
        return;
    selectNextChord();
    // The resolution has just been filled in, so a second step takes the user past it.
    if (cadential)
        selectNextChord();
}

void TNotationController::figuredPalette_modulationChanged(TFiguredChordKeyDetails newMod)
{
    if (busy)
        return;
    // Held for the whole change, because figuredModChanged reloads the palette at its end and the
    // resulting signals must not start another change.
    const QScopedValueRollback<bool> scope(busy, true);
    const int current = mode();
    if (current != EditingNotes && current != EditingChords && current != EditingFiguredChords
        && current != DrillFiguredChords)
        return;
    if (!validIndex()) {
        figuredPaletteClear();
        return;
    }
    // The member list goes in by reference, so a pivot partner inserted further down lands
    // directly in chords.
    figuredModChanged(chords, listIndex, newMod);
}

// Makes a pivot pair from one chord: two symbols at the same bar and offset, one in the chord row
// and one in the pivot row. The partner takes over the key and the pivot count, while the old
// chord is reset and marked inPivot. A symbol already standing at the position is reused, so no
// third one appears.
TNotationBarChord *TNotationController::pivotPartnerInsert(QList<TNotationBarChord *> &list, int index,
                                                           const TFiguredChordKeyDetails &newMod)
{
    TNotationBarChord *old = list.at(index);
    TNotationBarChord *partner = nullptr;
    bool existed = false;
    int pairEnd = index + 1;
    int partnerIndex = -1;
    // The partner is something the user has to fill in, so both its symbol and its key are
    // editable. In a drill its editor also gets the common chordWidth.
    auto newChord = [this, old](int row) {
        TNotationBarChord *chord = chordCreate(old->barIndex, old->offset, row);
        chord->EditableSet(true);
        chord->figureKeyEditable = true;
        if (mode() == DrillFiguredChords && chord->editor)
            chord->editor->setFixedWidth(chordWidth);
        return chord;
    };
    // At a shared position the list holds the chord row's symbol first and the pivot row's second.
    // The partner of a chord in the pivot row is therefore sought one entry earlier, and in the
    // other case one entry later.
    if (pivotRow >= 0 && old->row == pivotRow) {
        if (index > 0 && samePosition(list.at(index - 1), old)) {
            partner = list.at(index - 1);
            existed = true;
        } else {
            partner = newChord(chordRow);
            list.insert(index, partner);
            ++index;
        }
        partnerIndex = index - 1;
        pairEnd = index + 1;
    } else {
        // The pivot row is created on first need; pivotRow stays negative until then.
        if (pivotRow < 0)
            pivotRow = notation->ChordRowBelowEnsure(chordRow);
        if (index + 1 < list.size() && samePosition(list.at(index + 1), old)) {
            partner = list.at(index + 1);
            existed = true;
        } else {
            partner = newChord(pivotRow);
            list.insert(index + 1, partner);
        }
        partnerIndex = index + 1;
        pairEnd = index + 2;
    }
    // The key has to be copied before old is reset below; in the opposite order the partner could
    // take over values that were already reset.
    partner->figureKeySet = true;
    partner->figureKeyPivot = newMod.pivotChords;
    partner->figureKeySig = old->figureKeySig;
    partner->figureKeyMinor = old->figureKeyMinor;
    partner->figureKeyMinorAnswered = old->figureKeyMinorAnswered;
    partner->figureKeySigAnswered = old->figureKeySigAnswered;
    old->AnswerReset(options.symbolsEdit);
    old->inPivot = true;
    Q_UNUSED(existed);
    Q_UNUSED(partnerIndex);
    Q_UNUSED(pairEnd);
    refreshChordList(partner);
    // An invalid index after the refresh is reported as null, and figuredModChanged then leaves no
    // chord current.
    return validIndex() ? partner : nullptr;
}

TNotationBarChord *TNotationController::pivotRegionFold(const QList<TNotationBarChord *> &list, int index)
{
    // The merge may remove symbols, so the current chord is let go first. This also sets listIndex
    // to -1, so validIndex below is true only if refreshChordList found a place again.
    figuredSetCurrent(nullptr, false);
    TNotationBarChord *result = notation->ChordRowsMerge(list, index, false);
    refreshChordList(result);
    return validIndex() ? result : nullptr;
}

// Brings a chord's key in line with what the palette reports: a set key gets new details, a key is
// switched on, or a key is switched off. newMod is a copy, so the pivot count can be adjusted here
// without affecting the caller. makeCurrent tracks which symbol should be current afterwards,
// since splitting and folding can move the key to another one.
void TNotationController::figuredModChanged(QList<TNotationBarChord *> &list, int index, TFiguredChordKeyDetails newMod)
{
    if (index < 0 || index >= list.size())
        return;
    TNotationBarChord *chord = list.at(index);
    if (!chord->figureKeyEditable)
        return;
    TNotationBarChord *makeCurrent = chord;
    bool changed = false;
    bool keysChanged = false;

    if (chord->figureKeySet == newMod.isSet) {
        if (chord->figureKeySet) {
            if (chord->figureKeyMinor != newMod.tonMinor || chord->figureKeyMinorAnswered != newMod.tonMinorAnswered) {
                qCDebug(lcNotationController) << "figuredModChanged: tonMinor" << chord->figureKeyMinor << "->"
                                              << newMod.tonMinor << "answered" << chord->figureKeyMinorAnswered
                                              << "->" << newMod.tonMinorAnswered;
                chord->figureKeyMinor = newMod.tonMinor;
                chord->figureKeyMinorAnswered = newMod.tonMinorAnswered;
                changed = keysChanged = true;
            }
            if (chord->figureKeySig != newMod.keySig || chord->figureKeySigAnswered != newMod.keySigAnswered) {
                qCDebug(lcNotationController) << "figuredModChanged: keySig" << chord->figureKeySig << "->"
                                              << newMod.keySig << "answered" << chord->figureKeySigAnswered << "->"
                                              << newMod.keySigAnswered;
                chord->figureKeySig = newMod.keySig;
                chord->figureKeySigAnswered = newMod.keySigAnswered;
                changed = keysChanged = true;
            }
            const int oldCount = chord->figureKeyPivot;
            const int newCount = newMod.pivotChords;
            if (oldCount != newCount) {
                qCDebug(lcNotationController) << "figuredModChanged: pivotChords" << oldCount << "->" << newCount;
                if (newCount > oldCount && oldCount == 0 && chord->inPivot) {
                    // The chord is already the old-key half of a pair.
                } else {
                    // Going from 0 to 2 splits the chord, from 1 to 2 just stores the count, and
                    // from 2 to 0 folds the region back into one row.
                    if (newCount > oldCount && oldCount == 0) {
                        makeCurrent = pivotPartnerInsert(list, index, newMod);
                    } else if (newCount > 0) {
                        chord->figureKeyPivot = newCount;
                    } else {
                        makeCurrent = pivotRegionFold(list, index);
                        if (makeCurrent)
                            makeCurrent->figureKeyPivot = 0;
                    }
                    notation->ModifiedSet(true);
                    changed = keysChanged = true;
                }
            }
        }
    } else {
        qCDebug(lcNotationController) << "figuredModChanged: isSet " << chord->figureKeySet << "->" << newMod.isSet;
        notation->ModifiedSet(true);
        // Set even if the options refuse the key below. The palette is then reloaded from the
        // chord at the end, and the refused choice disappears from it.
        changed = true;
        if (newMod.isSet) {
            // Index 1 also counts as the start when it is the other half of a pair with index 0,
            // at the same position but in a different row.
            const bool startChord = index == 0 || (index == 1 && samePosition(list.at(0), chord)
                                                   && list.at(0)->row != chord->row);
            if (startChord) {
                if (options.startKeyAction == TFiguredChordsSelectionTypeNS::Edit) {
                    chord->figureKeySet = true;
                    if (options.symbolsEdit)
                        chord->figureKeyPivot = 0;
                    keysChanged = true;
                }
            } else if (chord->inPivot) {
                // The old-key half of a pair cannot set a key itself, so the selection moves to
                // the chord that governs it: the partner one row below, else the nearest earlier
                // chord with a key, else the first in the list.
                makeCurrent = nullptr;
                if (index + 1 < list.size()) {
                    TNotationBarChord *next = list.at(index + 1);
                    if (next->figureKeySet && next->row == chordRow + 1 && next->offset == chord->offset
                        && chord->row == chordRow)
                        makeCurrent = next;
                }
                for (int i = index - 1; i >= 0 && !makeCurrent; --i) {
                    if (list.at(i)->figureKeySet)
                        makeCurrent = list.at(i);
                }
                if (!makeCurrent)
                    makeCurrent = list.value(0);
            } else if (options.allowDirect) {
                chord->figureKeySet = true;
                if (options.symbolsEdit)
                    chord->figureKeyPivot = 0;
                keysChanged = true;
            } else if (options.allowPivot) {
                // A direct modulation takes precedence when both kinds are allowed. With only
                // pivots allowed, the modulation begins with one pivot chord.
                newMod.pivotChords = 1;
                makeCurrent = pivotPartnerInsert(list, index, newMod);
                keysChanged = true;
            }
        } else if (chord->figureKeyPivot <= 0) {
            // Without pivot chords the key is reset in place; otherwise the two rows have to be
            // folded together first, and the symbol that remains is the one reset.
            chord->AnswerReset(options.symbolsEdit);
            keysChanged = true;
        } else {
            makeCurrent = pivotRegionFold(list, index);
            if (makeCurrent)
                makeCurrent->AnswerReset(options.symbolsEdit);
            keysChanged = true;
        }
    }
    if (keysChanged)
        notation->ChordKeysUpdate(true);
    if (changed && !keysChanged)
        notation->ModifiedSet(true);
    if (keysChanged)
        notation->ModifiedSet(true);
    notation->Relayout();
    // Splitting and folding have already refreshed the list. This covers a makeCurrent that is
    // still missing from chords, for which no index could be found.
    if (makeCurrent && !chords.contains(makeCurrent))
        refreshChordList(makeCurrent);
    figuredSetCurrent(makeCurrent, changed);
}
