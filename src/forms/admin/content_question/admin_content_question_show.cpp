#include "forms/admin/content_question/admin_content_question.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/library/content_question_data.h"
#include "content/users/user.h"
#include "core/guards/bool_guard.h"
#include "core/task_result.h"
#include "forms/admin/content_question/content_question_logging_p.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "notation/options/notation_content_options.h"
#include "widget/controls/button_group.h"

#include "ui_admin_content_question.h"

namespace {

using U = TQuestionExtract;

constexpr int kShowCustomBase = 1000000;
constexpr int kShowExtendedChoices = 16;
constexpr int kShowNotationRadio = 2;
constexpr int kShowTapping = 9;
constexpr int kShowRecord = 15;
constexpr int kShowRecordPlayBefore = 2;

} // namespace

void TAdminContentQuestion::checkUsage(int questionNum)
{
    qCDebug(lcAdminContentQuestion) << "checkUsage:" << questionNum;
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    mShownQuestionNum = 0;
    const TContentQuestionPtr question = library->findQuestion(questionNum);
    if (!question) {
        showNothing();
        error(tr("Question %1 is not in the question library.").arg(questionNum));
        return;
    }

    // 1. The in-use flags. When they cannot be had, whether the question has results is
    // not known, so it is not opened for changes.
    bool usageKnown = true;
    if (session) {
        TTaskResult result;
        if (!library->getHasResults(result, session->database(), TProgramSettings::instance()->appNum(), questionNum)) {
            usageKnown = false;
            errorResult(tr("Checking in use and has results"), result);
        }
    }

    // 2. The record, its user tags and the favourite mark.
    mQuestion = question;
    mUserTags = library->userOverride(questionNum);
    const QSharedPointer<TUser> user = session ? session->currentUser() : QSharedPointer<TUser>();
    mFavourite = TContentQuestionUserFavourite(user ? user->userNum : 0, questionNum);

    // 3. A recording question outside a cloud session has no type radio of its own: it is
    // only shown, so that it is never stored as another type. When the lock is not known,
    // the record counts as locked by results in memory (until the next usage query), so
    // that the choice, extract and option editors the form opens on it refuse changes too.
    const bool recordWithoutCloud = question->questionType == kShowRecord && !TProgramSettings::instance()->isCloud();
    mShowLockUnknown = question->editable && (!usageKnown || recordWithoutCloud);
    if (mShowLockUnknown)
        question->hasResults = true;
    mEditable = !mShowLockUnknown && question->isEditable();

    // 4.
    showQuestion();
    // A question just made from a library item opens on the type of that kind: the item is
    // taken as the teacher's choice of the type would take it.
    if (mNewQuestion)
        showNotationModeOptions();
}

void TAdminContentQuestion::showQuestion()
{
    if (!mQuestion)
        return;
    TContentQuestion &q = *mQuestion;
    mShownQuestionNum = 0;
    TBoolGuard guard(&mShowing);
    const bool custom = q.questionNum >= kShowCustomBase;
    ui->scrollArea->setEnabled(true);
    qCDebug(lcAdminContentQuestion) << "showQuestion:" << q.questionNum << "editable" << mEditable;

    // The favourite mark, the application and the name.
    ui->btnFavourite->setVisible(mFavourite.userNum > 0);
    // A question made where favourites alone are listed is one from the start.
    ui->btnFavourite->setChecked((session && session->favouriteQuestionNums().contains(q.questionNum))
                                 || TContentQuestionData::instance()->heldAsFavourite(q.questionNum));
    ui->labelApplication->setEnabled(mEditable);
    ui->comboApplication->setEnabled(mEditable);
    ui->comboApplication->setCurrentValue(q.appNum);
    applyApplication(q.appNum, false);
    // The name, tags and instructions of a question that cannot be changed are only shown.
    ui->lblQuestionName->setEnabled(custom && mEditable);
    ui->edtQuestionName->setEnabled(custom && mEditable);
    ui->edtQuestionName->setText(q.name.text());
    ui->edtQuestionName->selectAll();
    ui->edtQuestionName->setFocus();

    // 1 and 2. The question type.
    ui->lblQuestionType->setEnabled(mEditable);
    ui->questionTypeGroup->setEnabled(mEditable);
    ui->notationModeGroup->setEnabled(mEditable);
    if (q.questionType == kShowExtendedChoices) {
        ui->questionTypeMultipleChoice->setChecked(true);
    } else if (mQuestionTypeGroup->button(q.questionType)) {
        mQuestionTypeGroup->setCheckedId(q.questionType);
        if (q.questionType == kShowNotationRadio)
            ui->questionNotationType->setCurrentValue(q.questionType);
    } else {
        ui->questionTypeNotation->setChecked(true);
        ui->questionNotationType->setCurrentValue(q.questionType);
    }

    // 3. Playback.
    ui->playTypeGroup->setEnabled(mEditable);
    mPlayTypeGroup->setCheckedId(q.promptPlayType);
    const TQuestionExtractPtr video = q.questionExtract(U::DrillVideo);
    mVideoSizeGroup->setCheckedId(video ? int(video->videoOptions.size) : 0);
    playType_clicked();

    // 4. The two displays.
    ui->showTypeGroup->setEnabled(mEditable);
    mShowTypeGroup->setCheckedId(q.promptShowType);
    showType_clicked();
    ui->showTypeGroup2->setEnabled(mEditable);
    mShowType2Group->setCheckedId(q.promptShow2Type);
    mShowPosition2Group->setCheckedId(q.promptShow2Position);
    showType2_clicked();

    // 5.
    ui->displayFirstNote->setEnabled(mEditable && q.enterChordSymbolType != TContentQuestion::SymbolsNotEditable);
    ui->displayFirstNote->setChecked(q.displayFirstNote);
    ui->showPlayAnswer->setEnabled(mEditable);
    ui->showPlayAnswer->setChecked(q.showPlayAnswer);

    // 6. Choices.
    ui->choiceTypeGroup->setEnabled(mEditable);
    mChoiceTypeGroup->setCheckedId(q.questionType == kShowExtendedChoices ? int(U::ChoiceDrillExtendedText)
                                                                          : q.choiceExtractType);
    ui->btnChoices->setText(mEditable ? tr("Edit Choices") : tr("View Choices"));
    showChoiceSummary();

    // 7. Tapping.
    ui->grpTapCountin->setEnabled(mEditable);
    mTapTypeGroup->setCheckedId(q.tapDrillType);
    ui->tapCountinBars->setCurrentValueOrFirst(q.tapCountinBars);
    ui->tapAccuracy->setEnabled(mEditable);
    ui->tapAccuracy->setAccuracy(q.tapAccuracy);

    // 8. Assessment.
    ui->assessTypeGroup->setEnabled(mEditable);
    ui->assessNotationOptions->setEnabled(mEditable);
    ui->assessSingleLineOptions->setEnabled(mEditable);
    mAssessTypeGroup->setCheckedId(q.assessType);
    ui->allowEnharmonicNotes->setChecked(q.allowEnharmonicNotes);
    ui->allowDifferentOctaves->setChecked(q.allowDifferentOctaves);

    // The free-text options, the hints and the texts of a question that cannot be changed
    // are only shown (the text tabs can still be turned).
    for (QWidget *widget : {static_cast<QWidget *>(ui->textTextType), static_cast<QWidget *>(ui->textEntryType),
                            static_cast<QWidget *>(ui->textMaxWords), static_cast<QWidget *>(ui->textMaxChars),
                            static_cast<QWidget *>(ui->textShowCounts), static_cast<QWidget *>(ui->textSingleMWidth),
                            static_cast<QWidget *>(ui->textSingleAllowedChars),
                            static_cast<QWidget *>(ui->instructionsSpacingBelow),
                            static_cast<QWidget *>(ui->drillPlayVideoGroup)})
        widget->setEnabled(mEditable);
    ui->gradingHints->setReadOnly(!mEditable);
    ui->textSingleEdit->setReadonly(!mEditable);
    ui->editorFeedback->setReadonly(!mEditable);

    // 9. Recording.
    ui->recordSettingsGroup->setEnabled(mEditable);
    mRecordTypeGroup->setCheckedId(q.recordDrillType);
    ui->allowPlayBeforeRecord->setChecked((q.recordOptions & kShowRecordPlayBefore) != 0);

    // 10. Scoring. The octave choice of "Pitch only" is offered again first, as a question
    // shown before in this form may have had it removed.
    notationScoringType_clicked(TNotationContentOptions::ScoringPitchOnly);
    showScoringOptions();
    notationScoringType_clicked(mNotationScoringGroup->checkedId());
    on_allowDifferentOctaves_clicked();

    // 11. The general and the entry options; with them the spacings and the texts of the
    // HTML editors.
    showGeneralOptions();
    showEntryOptions();
    mShownNoteTextType = std::max(mNoteTextTypeGroup->checkedId(), 0);
    ui->btnPhoneticOptions->setEnabled(mEditable && ui->textPhonetic->isChecked());

    // The HTML editors, tags and ratings.
    ui->htmlEditor->setReadonly(!custom || !mEditable);
    if (ui->tabInstruction->currentIndex() != 0) {
        mTabInstruction = TabInstructionIndexes::unknown;
        ui->tabInstruction->setCurrentIndex(0);
    } else {
        showInstructionTab(int(TabInstructionIndexes::instructions));
        mTabInstruction = TabInstructionIndexes::instructions;
    }
    ui->user_tags->setPlainText(mUserTags ? mUserTags->userTags : QString());
    ui->tags->setReadOnly(!custom || !mEditable);
    ui->tags->setPlainText(q.tags.text());
    ui->ratings->setEnabled(mEditable);
    ui->ratings->setCheckedValues(q.ratings());
    if (ui->tabTextSingle->currentIndex() != 0) {
        mTabTextSingle = TabTextSingleIndexes::unknown;
        ui->tabTextSingle->setCurrentIndex(0);
    } else {
        showTextSingleTab(int(TabTextSingleIndexes::pre));
        mTabTextSingle = TabTextSingleIndexes::pre;
    }
    if (ui->tabFeedback->currentIndex() != 0) {
        mTabFeedback = TabFeedbackIndexes::unknown;
        ui->tabFeedback->setCurrentIndex(0);
    } else {
        showFeedbackTab(int(TabFeedbackIndexes::correct));
        mTabFeedback = TabFeedbackIndexes::correct;
    }

    // 12. Chord symbols and highlights (the species comes with the entry options).
    mChordSymbolGroup->setCheckedId(q.enterChordSymbolType);
    mHighlightGroup->setCheckedId(q.enterHighlightType);

    // 13.
    fourPartSource_clicked(mFourPartSourceGroup->checkedId());

    // 14. What the type shows and asks.
    questionType_clicked();
    tapType_clicked();
    assessType_clicked();
    noteTextType_clicked(mNoteTextTypeGroup->checkedId());
    textSingleLine_clicked(mTextEntryGroup->checkedId());
    on_comboFiguredChords_currentIndexChangedInt(ui->comboFiguredChords->currentIndex());
    enterChordType_enableDisable();
    updateAssessExtractSame();
    updatePlayExtractSame();

    // 15. The lock banner.
    ui->labelLocked->setVisible(!mEditable);
    if (!q.editable)
        ui->labelLocked->setText(tr("You cannot edit this read-only question."));
    else if (q.hasResults && !mShowLockUnknown)
        ui->labelLocked->setText(
            tr("You cannot edit this question because it has test or course results recorded against it."));
    else
        ui->labelLocked->setText(tr("This question is locked for an unknown reason."));

    // 16.
    ui->questionNumber->setText(tr("ID: %1").arg(q.questionNum));
    showClearLockedMarks();
    mShownQuestionNum = q.questionNum;
}

// The extract views fill a notation link that has no options with its usage's defaults.
// On a question that cannot be changed that is no change: it is not to be written.
void TAdminContentQuestion::showClearLockedMarks()
{
    if (mEditable || !mQuestion)
        return;
    mQuestion->setModified(false);
    for (const TQuestionExtractPtr &link : std::as_const(mQuestion->extracts))
        link->setModified(false);
    for (const TQuestionChoicePtr &choice : std::as_const(mQuestion->choices)) {
        choice->setModified(false);
        for (const TQuestionExtractPtr &link : std::as_const(choice->extracts))
            link->setModified(false);
    }
}

// No question: nothing is shown, scraped or written when the form closes, and the extract
// views hold no question's links.
void TAdminContentQuestion::showNothing()
{
    mShownQuestionNum = 0;
    mQuestion.reset();
    mUserTags.reset();
    mFavourite = TContentQuestionUserFavourite();
    mEditable = false;
    mShowLockUnknown = false;
    {
        TBoolGuard guard(&mShowing);
        for (TContentExtractedWidget *view : {ui->extractDrillPlay, ui->extractDrillShow, ui->extractDrillShow2,
                                              ui->extractEnterNotation, ui->extractCorrectNotation})
            view->showQuestion(session, TContentQuestionPtr(), 0, 0, nullptr);
    }
    ui->scrollArea->setEnabled(false);
    ui->btnFavourite->hide();
    ui->labelLocked->hide();
    ui->questionNumber->clear();
}
