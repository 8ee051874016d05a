/*
 * Turns the mouse mode into what the user sees and can press, and carries out the bar, chord and
 * text row commands. mouseModeChanged picks the palettes for a mode and ends in updateControls,
 * which enables the buttons; handlers that change the mode or the bars call updateControls again
 * afterwards. Deleting a bar takes two steps: the button enters SelectToDelete, and the next click
 * on the score removes a bar and leaves the mode. The button handlers run the controller's
 * resetEditing before they change the score or its mode.
 */
#include "forms/admin/notation_editor/notation_editor_user.h"

#include "forms/admin/notation_editor/notation_editor_logging_p.h"
#include "forms/admin/transpose_options_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/notation_controller.h"
#include "notation/controls/note_palette.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/play_controls.h"
#include "widget/controls/button_group.h"
#include "widget/controls/group_box.h"
#include "widget/controls/stacked_widget.h"

#include "ui_notation_editor_user.h"

#include <QtWidgets/QHBoxLayout>

using namespace TNotationMouseModeNS;

namespace {

// EditingChords is left out on purpose of the callers: it works with the note palette, while these
// three modes use the chord controls.
bool isChordMode(int mode)
{
    return mode == EditingFiguredChords || mode == EditingJazzChords || mode == EditingFiguredBass;
}

} // namespace

// Switching needs a label row and another row to change places with, so a label row that stands
// alone (RowCount 1) leaves the action disabled. The sides above and below are judged separately.
void TNotationEditorUser::updateRowActions()
{
    const TNotation *score = ui->Notation;
    const bool chords = isChordMode(mode());
    for (const bool above : {true, false}) {
        QAction *action = above ? ui->actionSwitchUpperTextRow : ui->actionSwitchLowerTextRow;
        action->setEnabled(!chords && score->RowIndexOf(above, TNotationBarWidgetTypeNS::bwtLabel) >= 0
                           && score->RowCount(above) >= 2);
    }
}

void TNotationEditorUser::updateControls()
{
    TNotation *score = ui->Notation;
    const int m = mode();
    // While a delete mode is on, everything that could start other work is disabled and only the
    // button of that mode stays usable, so that pressing it again leaves the mode.
    const bool deleting = m == SelectToDelete || m == SelectToClear;
    const bool chords = isChordMode(m);
    for (QWidget *widget : {static_cast<QWidget *>(ui->btnMiscFile), static_cast<QWidget *>(ui->btnSettings),
                            static_cast<QWidget *>(ui->btnInsertBar), static_cast<QWidget *>(ui->editMode),
                            static_cast<QWidget *>(ui->playControls), static_cast<QWidget *>(ui->checkBarLength)})
        widget->setEnabled(!deleting);
    // One full bar has to remain: with two full bars the button is enabled, with one it is not.
    ui->btnDeleteBar->setEnabled(m != SelectToClear && score->BarCountFull() >= 2 && !chords);
    ui->btnDeleteClear->setEnabled(m != SelectToDelete && !chords);
    ui->notePalette->setEnabled(!deleting && !chords);
    if (m != EditingFiguredBass) {
        ui->notePalette->setMeter(score->defaultMeter, QString());
        // A score without bars has no first bar to ask, so the beat unit falls back to 4.
        ui->notePalette->resetSelection(score->BarCount() > 0 ? score->BarAt(0)->MeterBeatUnit() : 4);
    }
    updateRowActions();
}

void TNotationEditorUser::mouseModeChanged()
{
    const int m = mode();
    TChoProPalettes *palettes = ui->chordGroup;
    // All three start hidden, so a mode without a case below, such as SelectToPlay, shows no
    // palette.
    bool paletteGroup = false;
    bool palette = false;
    bool chordPalettes = false;
    switch (m) {
    case EditingChords:
    case EditingNotes:
    case SelectToDelete:
    case SelectToClear:
        paletteGroup = true;
        palette = true;
        break;
    case EditingFiguredChords:
        chordPalettes = true;
        palettes->chordPalettes->setCurrentWidget(palettes->pageFiguredPalette);
        break;
    case EditingJazzChords:
        chordPalettes = true;
        palettes->chordPalettes->setCurrentWidget(palettes->pageJazzPalette);
        break;
    case EditingFiguredBass:
        paletteGroup = true;
        break;
    default:
        break;
    }
    ui->notePaletteGroup->setVisible(paletteGroup);
    ui->notePalette->setVisible(palette);
    palettes->setVisible(chordPalettes);
    // groupChordMode is a single widget with two homes. Figured bass borrows it for the note
    // palette's layout, and the other modes give it back to the chord palettes.
    if (m == EditingFiguredBass) {
        ui->notePaletteLayout->insertWidget(1, palettes->groupChordMode);
        palettes->groupChordMode->show();
        // Follows the layout change, so text entry starts once the figured bass controls are in
        // place.
        startFiguredTextEntry();
    } else if (palettes->groupChordMode->parentWidget() != palettes) {
        // Reached only while the group is still borrowed, so changing between other modes does not
        // add it to the layout again.
        palettes->groupChordMode->setParent(palettes);
        palettes->horizontalLayout_2->addWidget(palettes->groupChordMode);
    }
    updateControls();
}

void TNotationEditorUser::startFiguredTextEntry()
{
    ui->Notation->EditTextStart();
}

void TNotationEditorUser::leaveDeleteMode()
{
    mDeleteButtons->uncheckAll();
    mController->editModeApply();
}

void TNotationEditorUser::on_Notation_Clicked()
{
    TNotation *score = ui->Notation;
    const bool barHit = score->cursor.bar != nullptr;
    const int barIndex = score->cursor.barIndex;
    // Done for a click in any mode, because the row actions are judged from the score's current
    // rows.
    updateRowActions();
    const int m = mode();
    if (m == SelectToDelete) {
        // The index is checked before BarAt uses it, since a click can miss the bars.
        if (barHit && barIndex >= 0 && barIndex < score->BarCount()
            && score->BarAt(barIndex)->irregularBarLength > 0) {
            warningTitled(tr("Delete Bar"), tr("You cannot delete the pick-up, or compensating bars.") + QLatin1Char('\n')
                                                + tr("Use Settings to change the anacrusis."));
            // Returns with delete mode still on, so the user can pick another bar.
            return;
        }
        if (barHit && barIndex >= 0 && barIndex < score->BarCount()) {
            score->BarDelete(barIndex);
            score->ModifiedSet(true);
        }
        // Runs for a click that hit no bar too: nothing is deleted or marked as changed, but
        // delete mode still ends.
        score->SelectionClear();
        score->Relayout();
        leaveDeleteMode();
        updateControls();
    } else if (m == SelectToClear) {
        score->SelectionClear();
        leaveDeleteMode();
        updateControls();
    }
}

void TNotationEditorUser::on_btnDeleteBar_clicked()
{
    mController->resetEditing(false);
    // The mode decides, not the button's checked state: a press during SelectToDelete cancels it,
    // and any other press starts it.
    const bool deleting = mode() == SelectToDelete;
    qCDebug(lcNotationEditorUser) << "DeleteBar" << deleting;
    if (deleting) {
        ui->btnDeleteBar->setChecked(false);
        mController->editModeApply();
    } else {
        // The two delete buttons stand for modes that exclude each other, so the other one is
        // released first.
        ui->btnDeleteClear->setChecked(false);
        mController->editModeSet(SelectToDelete);
    }
    updateControls();
}

void TNotationEditorUser::on_btnDeleteClear_clicked()
{
    mController->resetEditing(false);
    // Unlike the bar button, this one follows its own checked state, which the click has already
    // toggled.
    const bool checked = ui->btnDeleteClear->isChecked();
    qCDebug(lcNotationEditorUser) << "ClearMode" << checked;
    if (checked)
        mController->editModeSet(SelectToClear);
    else
        mController->editModeApply();
    updateControls();
}

void TNotationEditorUser::on_btnInsertBar_clicked()
{
    mController->resetEditing(false);
    qCDebug(lcNotationEditorUser) << "InsertBar";
    ui->Notation->BarInsertAtEnd();
    // A score that grows from one full bar to two gets its delete button enabled here.
    updateControls();
}

void TNotationEditorUser::on_btnChordDeleteAll_clicked()
{
    // The mode only chooses the wording, and any mode but jazz gets the Roman numeral text. The
    // controller is not told which kind to delete.
    const bool jazz = mode() == EditingJazzChords;
    const QString title = jazz ? tr("Delete all jazz chords") : tr("Delete all Roman numeral chords");
    const QString text = jazz ? tr("Are you sure that you really want to remove all of the jazz chords?")
                              : tr("Are you sure that you really want to remove all of the Roman numeral chords?");
    if (askYesNoTitled(title, text))
        mController->chordsDeleteAll();
}

void TNotationEditorUser::switchTextRow(bool above)
{
    mController->resetEditing(false);
    TNotation *score = ui->Notation;
    const int row = score->RowIndexOf(above, TNotationBarWidgetTypeNS::bwtLabel);
    // Without a label row nothing moves, and the score is not marked as changed.
    if (row < 0)
        return;
    // The last argument depends on where the label row stands: row 0 passes false, and row 1 or
    // later passes true.
    score->RowMove(above, row, row > 0);
    score->ModifiedSet(true);
    score->Relayout();
    updateRowActions();
}

void TNotationEditorUser::on_actionSwitchUpperTextRow_triggered()
{
    switchTextRow(true);
}

void TNotationEditorUser::on_actionSwitchLowerTextRow_triggered()
{
    switchTextRow(false);
}

void TNotationEditorUser::on_actionTranspose_triggered()
{
    mController->resetEditing(false);
    TransposeOptionsForm::transposeNotation(*ui->Notation, this);
}

void TNotationEditorUser::on_actionPlayMetronome_triggered()
{
    // Changes only the live setting. The score's own value waits in mSavedPlayMetronome and is
    // what a save writes.
    ui->Notation->playMetronome = ui->actionPlayMetronome->isChecked();
}

void TNotationEditorUser::on_checkBarLength_toggled(bool checked)
{
    checkBarLengthApply(checked);
}
