/*
 * Guards unsaved work: both methods read the score's modified flag and return true when the caller
 * may go on.
 */
#include "forms/admin/notation_editor/notation_editor_user.h"

#include "notation/controls/notation_controller.h"
#include "notation/widget/notation_widget.h"

#include "ui_notation_editor_user.h"

bool TNotationEditorUser::confirmDiscard()
{
    if (!ui->Notation->modified)
        return true;
    return askYesNo(tr("The notation has been modified.  Are you sure you wish to discard the changes?"));
}

bool TNotationEditorUser::scrapePage()
{
    mController->resetEditing(false);
    // An editor inside a host form is let go here without a question, even when modified.
    if (mHostForm)
        return true;
    if (!ui->Notation->modified)
        return true;
    if (askYesNo(tr("Notation in the editor has not been saved!  Would you like to return to the editor so that "
                    "you have a chance to save it?"))) {
        // resetEditing ran before the question, so staying in figured bass has to start text entry
        // again.
        if (mode() == TNotationMouseModeNS::EditingFiguredBass)
            startFiguredTextEntry();
        return false;
    }
    return true;
}
