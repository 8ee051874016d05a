/*
 * Runs a modal dialog that edits the caller's score directly. transposeNotation saves a copy,
 * clears the score's modified flag and gathers the facts that each preview is computed from. While
 * the dialog is open, that flag means that the score differs from the copy:
 * on_optionsFrame_changed sets it after a transposition, and restoreScore uses it to decide
 * whether there is anything to undo. On the way out the result is kept, or both the notation and
 * the original flag are put back.
 */
#include "forms/admin/transpose_options_form.h"

#include "application/settings/program_settings.h"
#include "notation/model/notation_score.h"
#include "notation/transpose/transpose_operations.h"
#include "widget/drill/drill_button_box.h"
#include "widget/help/help_system.h"
#include "widget/message/scripted_answers.h"

#include "ui_transpose_options_form.h"

#include <QtWidgets/QPushButton>

namespace {

// A dialog without a close button: it is left through OK or Cancel.
const Qt::WindowFlags TransposeFormFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

} // namespace

TransposeOptionsForm::TransposeOptionsForm(TNotationScore &notation, QWidget *parent)
    : TKoldarForm(parent, TransposeFormFlags)
    , ui(std::make_unique<Ui::TransposeOptionsForm>())
    , score(notation)
{
    ui->setupUi(this);
    setModal(true);
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    // The box's ClearAnswer button serves as Cancel in this dialog.
    connect(ui->drillButtons, &QDialogButtonBox::clicked, this, [this](QAbstractButton *button) {
        switch (ui->drillButtons->drillButton(button)) {
        case TDrillButtonBox::Submit:
            accept();
            break;
        case TDrillButtonBox::ClearAnswer:
            reject();
            break;
        default:
            break;
        }
    });
    applyTexts();
}

TransposeOptionsForm::~TransposeOptionsForm() = default;

bool TransposeOptionsForm::transposeNotation(TNotationScore &score, QWidget *parent)
{
    std::unique_ptr<TransposeOptionsForm> dialog(new TransposeOptionsForm(score, parent));
    dialog->savedCopy.reset(score.Clone(true, false, true));
    // The copy also holds the caller's flag, since the score's own flag is cleared below for use
    // during the preview.
    dialog->savedCopy->modified = score.modified;
    dialog->savedCopy->Relayout();
    score.modified = false;
    // Taken once from the untouched score. It stays valid for every preview because each one
    // starts from the restored score.
    dialog->summary = Transpose::availableOptions(score);

    const int scoreTonality = score.KeyGet().keyTonality;
    // Just major and minor are passed on as they are; any other tonality of the score's key is
    // shown as none.
    const TTonality tonality = scoreTonality == TTonalityNS::tonMajor || scoreTonality == TTonalityNS::tonMinor
        ? TTonality(scoreTonality)
        : TTonalityNS::tonNone;
    dialog->ui->optionsFrame->setNotationKey(dialog->summary.clefs.mixed, TKey(tonality, 0, true));

    TransposeOptionsForm *shown = dialog.get();
    const int outcome = TScriptedAnswers::runDialog(
        {QStringLiteral("TransposeOptionsForm"), dialog->ui->windowCaption->text(), QString(), QString()},
        [shown] { return shown->exec(); });
    // Accepting without an effective transposition counts as no change. If the score came in
    // modified, the call then returns false and the flag is true again.
    if (outcome == QDialog::Accepted && score.modified)
        return true;
    // Has to come before the flag is put back, because restoreScore reads it to see whether the
    // preview changed the score.
    dialog->restoreScore();
    score.modified = dialog->savedCopy->modified;
    return false;
}

void TransposeOptionsForm::restoreScore()
{
    if (!score.modified)
        return;
    score.Assign(*savedCopy, true, false, true);
    score.modified = false;
}

void TransposeOptionsForm::on_optionsFrame_changed()
{
    const Transpose::SelectedOption selected = ui->optionsFrame->selectedOption();
    if (!selected.isValid())
        return;
    // Each choice is applied to the original notation, so previews do not add up: trying two
    // semitones up and then three gives three, not five. An incomplete choice returns above and
    // leaves the last preview in place.
    restoreScore();
    const Transpose::Params params = Transpose::paramsFromOptions(summary, selected);
    QString error;
    if (!params.errors.isEmpty()) {
        // When the options are refused, the first message is shown and the score stays restored,
        // so OK would then report no change.
        error = params.errors.constFirst().second;
    } else if (params.required) {
        if (const std::optional<Transpose::Error> failed = Transpose::transposeScore(params, score)) {
            error = failed->second;
        } else {
            // Set on success alone, so that the next choice or Cancel knows there is a
            // transposition to undo.
            score.modified = true;
            ui->optionsFrame->setResultKeySig(score.KeySigSigned());
        }
    }
    QString result;
    if (!error.isEmpty())
        result = QStringLiteral("<span style=\"color:red;\">%1</span>").arg(error.toHtmlEscaped());
    else if (params.required)
        result = params.action;
    else
        result = tr("No change");
    ui->optionsFrame->setResultText(result);
}

void TransposeOptionsForm::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/library_notation_palette.html"), QString());
}

void TransposeOptionsForm::applyTexts()
{
    if (QPushButton *ok = ui->drillButtons->button(TDrillButtonBox::Submit)) {
        ok->setText(tr("OK"));
        ok->setToolTip(tr("Accept any changes and close."));
    }
    if (QPushButton *cancel = ui->drillButtons->button(TDrillButtonBox::ClearAnswer)) {
        cancel->setText(tr("Cancel"));
        cancel->setToolTip(tr("Cancel any changes, restore the notation and close."));
    }
}

void TransposeOptionsForm::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    applyTexts();
    // The options frame has texts of its own, which the dialog's form does not cover.
    ui->optionsFrame->retranslateUi();
}
