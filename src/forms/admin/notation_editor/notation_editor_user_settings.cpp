/*
 * Runs the settings dialog on the live score and then brings the editor's mode and controls in
 * line with it.
 */
#include "forms/admin/notation_editor/notation_editor_user.h"

#include "notation/controls/notation_controller.h"
#include "notation/editor/notation_editor_settings.h"
#include "notation/widget/notation_widget.h"
#include "widget/message/scripted_answers.h"

#include "ui_notation_editor_user.h"

void TNotationEditorUser::openSettings()
{
    mController->resetEditing(false);
    auto *settings = new TNotationEditorSettings(ui->Notation, this);
    settings->showSettings(QSharedPointer<TNotationCreativeOptions>(), true, true, mViewMode);
    // The class name and window title identify the dialog to the scripted answers.
    TScriptedAnswers::runDialog({settings->metaObject()->className(), settings->windowTitle(), QString(), QString()},
                                [settings] { return settings->exec(); });
    settings->deleteLater();
    ui->Notation->ModifiedSet(mViewMode == 0 || mViewMode == 1);
    // The other view modes skip this, as applying an edit mode would replace their SelectToPlay
    // mode.
    if (mViewMode == 0) {
        mController->editModeApply();
        mController->figuredCombosUpdate();
        updateControls();
    }
}

void TNotationEditorUser::on_btnSettings_clicked()
{
    openSettings();
}
