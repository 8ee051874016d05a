#include "forms/admin/content_question/admin_content_question.h"

#include "forms/admin/content_question/content_question_logging_p.h"
#include "forms/admin/question_creative/notation_creative_options_form.h"
#include "forms/admin/question_palette/notation_update_options.h"
#include "forms/admin/question_palette/phonetic_palette_options.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_question.h"

#include "ui_admin_content_question.h"

namespace {

using U = TQuestionExtract;
using Q = TDrill::Question;

} // namespace

void TAdminContentQuestion::on_btnNotationUpdateOptions_clicked()
{
    scrapeQuestionNoSave();
    if (!mQuestion || !mQuestion->questionExtract(U::NotationUpdate))
        return;
    // The dialogs judge the record, which may allow more than the form does (a question
    // whose usage could not be checked): what they write into a locked question's entry
    // link is taken back.
    const TQuestionExtractPtr entry = mQuestion->questionExtract(U::NotationUpdate);
    const QString entryBefore = entry->optionsText;
    const bool entryModified = entry->modifiedFlag();
    const auto keepLockedEntry = [this, entry, entryBefore, entryModified] {
        if (mEditable || entry->optionsText == entryBefore)
            return;
        qCDebug(lcAdminContentQuestion) << "on_btnNotationUpdateOptions_clicked: locked question, options kept";
        entry->optionsText = entryBefore;
        entry->setModified(entryModified);
    };
    const int type = mQuestion->questionType;
    if (type == Q::Creative) {
        TNotationCreativeOptions options = mCreativeOptions ? *mCreativeOptions : TNotationCreativeOptions();
        int chordMode = ui->comboFiguredChords->currentValue(0);
        bool direct = ui->chordSymbolFiguredDirectAllowed->isChecked();
        bool pivot = ui->chordSymbolFiguredPivotAllowed->isChecked();
        auto *dialog = new TNotationCreativeOptionsForm(mQuestion, session, this);
        dialog->showOptions(options, chordMode, direct, pivot);
        dialog->exec();
        // A read-only question shows its groups disabled, whose values are not taken back.
        if (mEditable)
            dialog->scrapeOptions(options, chordMode, direct, pivot);
        dialog->deleteLater();
        if (!mEditable) {
            keepLockedEntry();
            return;
        }
        // The palette dialog opened from there writes the text settings into the link
        // itself; they stay as it wrote them.
        const TQuestionExtractPtr link = mQuestion->questionExtract(U::NotationUpdate);
        TNotationContentOptions stored;
        if (link && stored.fromString(link->optionsText, linkPartCount(U::NotationUpdate)).isEmpty()
            && stored.creative) {
            options.textAboveAllowed = stored.creative->textAboveAllowed;
            options.textBelowAllowed = stored.creative->textBelowAllowed;
            options.textAlignmentAllowed = stored.creative->textAlignmentAllowed;
        }
        if (!mCreativeOptions)
            mCreativeOptions = QSharedPointer<TNotationCreativeOptions>::create();
        *mCreativeOptions = options;
        ui->comboFiguredChords->setCurrentValueOrFirst(chordMode);
        ui->chordSymbolFiguredDirectAllowed->setChecked(direct);
        ui->chordSymbolFiguredPivotAllowed->setChecked(pivot);
        qCDebug(lcAdminContentQuestion) << "on_btnNotationUpdateOptions_clicked: creative options changed"
                                        << options.changed;
        return;
    }
    if (type == Q::UpdateNotation || type == Q::FourPartWriting || type == Q::Counterpoint) {
        TFormNotationUpdateOptions::editQuestion(mQuestion, this);
        keepLockedEntry();
    }
}

void TAdminContentQuestion::on_btnPhoneticOptions_clicked()
{
    scrapeQuestionNoSave();
    if (!mQuestion)
        return;
    const TQuestionExtractPtr link = mQuestion->questionExtract(U::NotationBlank);
    TNotationContentOptions options;
    // A text that does not read is shown but not written back, so that nothing of it is lost.
    const bool readable =
        !link || options.fromString(link->optionsText, linkPartCount(U::NotationBlank)).isEmpty();
    const bool editable = mEditable && readable;
    const QString hidden = TPhoneticPaletteOptions::editHiddenButtons(options.phoneticButtonsHidden, editable, this);
    if (!editable || hidden == options.phoneticButtonsHidden)
        return;
    options.phoneticButtonsHidden = hidden;
    const TQuestionExtractPtr written = optionsLink(U::NotationBlank);
    written->optionsText = options.toString();
    written->setModified();
    mQuestion->setModified();
}
