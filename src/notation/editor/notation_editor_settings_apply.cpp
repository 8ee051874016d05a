/*
 * Writes the dialog's score-wide settings into the notation widget's fields when the dialog
 * closes, then hands over to SettingsApply, so the fields must be set before that call. If the
 * widget is gone, nothing is written, but the dialog still accepts.
 */
#include "notation/editor/notation_editor_settings.h"

#include "content/music/tonality.h"
#include "notation/model/notation_logging.h"
#include "notation/options/notation_creative_options.h"
#include "notation/widget/notation_widget.h"

#include "ui_notation_editor_settings.h"

#include <QtGui/QCloseEvent>

namespace {

constexpr int SettingsNoTimeSig = 42;

} // namespace

void TNotationEditorSettings::closeEvent(QCloseEvent *event)
{
    qCDebug(lcNotationEditor) << "";
    qCDebug(lcNotationEditor) << "btnOK_clicked";
    if (notation) {
        // Flushes the part panel, whose last edits may not have reached the score yet.
        if (!ui->PartOptions->isHidden())
            partSave();
        // Read before the field is overwritten below, since SettingsApply gets the old length as
        // an argument.
        const int previousAnacrusis = notation->anacrusisLength;

        const int meter = ui->TimeSig->currentValue(0);
        notation->defaultMeter = meter;
        notation->timeSigDraw = meter != SettingsNoTimeSig;
        notation->defaultBeatGrouping =
            ui->BeatGrouping->currentIndex() >= 0 ? ui->BeatGrouping->currentText() : QString();
        notation->defaultBeamGrouping = ui->BeamGrouping->grouping();

        notation->anacrusisLength = ui->Anacrusis->currentValue(0);
        // The option forces compensation whatever the check box says, provided an anacrusis is
        // allowed.
        notation->anacrusisCompensating = ui->AnacrusisCompensating->isChecked()
            || (options && options->anacrusisAllowed && options->forceShortLastBar);

        notation->playTempo = ui->tempo->value();
        const int tonality = ui->tonality->currentValue(0);
        if (notation->keyTonality != TTonalityNS::tonMelodicMinor || tonality != TTonalityNS::tonMinor)
            notation->keyTonality = tonality;
        notation->KeySigSetSigned(ui->KeySig->currentValue(0));
        notation->textAboveNoteAlign = ui->noteTextAboveHAlign->currentValue(0);
        notation->textBelowNoteAlign = ui->noteTextBelowHAlign->currentValue(0);

        notation->SettingsApply(ui->NumBars->value(), previousAnacrusis, clefChanges, keyChanges, timeSigChanges);
    }
    accept();
    event->accept();
}
