#include "forms/admin/content_question/admin_content_question.h"

#include "application/session/app_session.h"
#include "content/users/user.h"
#include "core/guards/bool_guard.h"
#include "database/records/assign_if_different.h"
#include "forms/admin/content_question/content_question_logging_p.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_video.h"
#include "widget/controls/button_group.h"

#include "ui_admin_content_question.h"

#include <algorithm>

namespace {

using ScrapeU = TQuestionExtract;

constexpr int scrapeExtendedChoiceType = 9;
constexpr int scrapeExtendedChoicesQuestion = 16;
constexpr int scrapeNotationChoiceType = 3;
constexpr int scrapeVideoPlayType = 31;
constexpr int scrapePlayBeforeRecordBit = 2;

// The group's checked id, or the stored value when no button is checked (an unknown
// stored value stays as it is).
int scrapeCheckedOr(const TButtonGroup *group, int stored)
{
    const int id = group->checkedId();
    return id < 0 ? stored : id;
}

// A field of the record takes the value; the record is marked modified for a change.
template <typename T>
void scrapeField(TDataRecord &record, T &field, const std::type_identity_t<T> &value)
{
    if (assignIfDifferent(field, value))
        record.setModified();
}

void scrapeTranslated(TDataRecord &record, TTranslatedStringBase &field, const QString &value)
{
    if (field.text() == value)
        return;
    field.setText(value);
    record.setModified();
}

} // namespace

void TAdminContentQuestion::scrapeQuestionNoSave()
{
    if (mShownQuestionNum == 0) {
        qCDebug(lcAdminContentQuestion) << "scrapeQuestionNoSave: ignored - called with mShownQuestionNum = 0";
        return;
    }
    if (mShowing || !mQuestion)
        return;
    scrapeFavourite();
    // The question's own fields change only when the question may be changed; the custom
    // tags and the favourite mark belong to the school and the user.
    if (mEditable)
        scrapeTranslated(*mQuestion, mQuestion->name, ui->edtQuestionName->text().trimmed());
    scrapeInstructionHtml();
    scrapeTextSingleHtml();
    scrapeFeedbackHtml();
    if (mUserTags) {
        const QString userTags = ui->user_tags->toPlainText();
        if (assignIfDifferent(mUserTags->userTags, userTags))
            mUserTags->setModified();
    }
    if (mEditable) {
        scrapeTranslated(*mQuestion, mQuestion->tags, ui->tags->toPlainText());
        scrapeColumns();
    }
}

void TAdminContentQuestion::scrapeFavourite()
{
    if (!session || mFavourite.userNum <= 0)
        return;
    const bool stored = session->favouriteQuestionNums().contains(mQuestion->questionNum);
    const bool on = ui->btnFavourite->isChecked();
    if (on && !stored) {
        mFavourite.setDeleted(false);
        mFavourite.setInserted(true);
    } else if (!on && stored) {
        mFavourite.setInserted(false);
        mFavourite.setDeleted(true);
    } else {
        mFavourite.setInserted(false);
        mFavourite.setDeleted(false);
        mFavourite.setModified(false);
    }
}

void TAdminContentQuestion::scrapeColumns()
{
    TContentQuestion &q = *mQuestion;
    // A combo without a current item (its list could not be read) leaves the application.
    if (ui->comboApplication->currentIndex() >= 0)
        scrapeField(q, q.appNum, ui->comboApplication->currentValue(0));
    QList<int> ratings = ui->ratings->checkedValues();
    QList<int> stored = q.ratings();
    std::sort(ratings.begin(), ratings.end());
    std::sort(stored.begin(), stored.end());
    if (ratings != stored)
        q.setRatings(ratings);
    scrapeField(q, q.promptShowType, scrapeCheckedOr(mShowTypeGroup, q.promptShowType));
    scrapeField(q, q.promptShow2Type, scrapeCheckedOr(mShowType2Group, q.promptShow2Type));
    scrapeField(q, q.promptShow2Position, scrapeCheckedOr(mShowPosition2Group, q.promptShow2Position));
    const bool playOffered = ui->playTypeGroup->isVisibleTo(this) && ui->playTypeGroup->isEnabledTo(this);
    scrapeField(q, q.promptPlayType, playOffered ? scrapeCheckedOr(mPlayTypeGroup, q.promptPlayType) : 0);
    scrapeField(q, q.assessType, scrapeCheckedOr(mAssessTypeGroup, q.assessType));
    scrapeField(q, q.questionType, currentQuestionType());
    scrapeField(q, q.displayFirstNote, ui->displayFirstNote->isChecked());
    scrapeField(q, q.showPlayAnswer, ui->showPlayAnswer->isChecked());
    scrapeField(q, q.allowEnharmonicNotes, ui->allowEnharmonicNotes->isChecked());
    scrapeField(q, q.allowDifferentOctaves, ui->allowDifferentOctaves->isChecked());
    scrapeField(q, q.enterChordSymbolType, scrapeCheckedOr(mChordSymbolGroup, q.enterChordSymbolType));

    scrapeScoringOptions();
    scrapeEntryOptions();
    scrapeGeneralOptions();

    const int choiceType = mChoiceTypeGroup->checkedId();
    if (choiceType >= 0)
        scrapeField(q, q.choiceExtractType, choiceType == scrapeExtendedChoiceType ? 0 : choiceType);
    const int tapType = scrapeCheckedOr(mTapTypeGroup, q.tapDrillType);
    scrapeField(q, q.tapDrillType, tapType);
    scrapeField(q, q.tapCountinBars, tapType != 0 ? ui->tapCountinBars->currentValue(0) : 0);
    scrapeField(q, q.tapAccuracy, ui->tapAccuracy->accuracy());
    scrapeField(q, q.enterHighlightType, std::max(0, mHighlightGroup->checkedId()));
    scrapeField(q, q.recordDrillType, scrapeCheckedOr(mRecordTypeGroup, q.recordDrillType));
    const int recordOptions = ui->allowPlayBeforeRecord->isChecked() ? q.recordOptions | scrapePlayBeforeRecordBit
                                                                     : q.recordOptions & ~scrapePlayBeforeRecordBit;
    scrapeField(q, q.recordOptions, recordOptions);

    if (const TQuestionExtractPtr video = q.questionExtract(ScrapeU::DrillVideo)) {
        // The library keeps a video link's options in its video record and stores them from there.
        const TDrill::Video::Size chosen =
            mVideoSizeGroup->checkedId() == 1 ? TDrill::Video::Size::Large : TDrill::Video::Size::Small;
        if (video->videoOptions.size != chosen) {
            video->videoOptions.size = chosen;
            video->setModified();
        }
    }
    if (q.promptPlayType == scrapeVideoPlayType && q.countinBars > 0)
        scrapeField(q, q.countinBars, 0);
}

void TAdminContentQuestion::choiceType_clicked()
{
    if (mShowing || !mQuestion)
        return;
    bool hasChoices = false;
    for (const TQuestionChoicePtr &choice : std::as_const(mQuestion->choices))
        hasChoices = hasChoices || !choice->deletedFlag();
    if (hasChoices
        && !askYesNoTitled(tr("Change choice type"),
                           tr("Please note that by changing your multiple choice question type, all answer options "
                              "you have created for the current selection will be lost.  Continue?"),
                           QMessageBox::No)) {
        TBoolGuard guard(&mShowing);
        mChoiceTypeGroup->setCheckedId(mQuestion->questionType == scrapeExtendedChoicesQuestion
                                           ? scrapeExtendedChoiceType
                                           : mQuestion->choiceExtractType);
        return;
    }
    scrapeQuestionNoSave();
    const int columns = mChoiceTypeGroup->checkedId() == scrapeNotationChoiceType ? 1 : 2;
    scrapeField(*mQuestion, mQuestion->choiceColumns, columns);
    for (const TQuestionChoicePtr &choice : std::as_const(mQuestion->choices))
        choice->setDeleted();
    saveQuestion();
    applyApplication(mQuestion->appNum, false);
    showChoiceSummary();
}

void TAdminContentQuestion::noteTextType_clicked(int type)
{
    auto enable = [this](int shownType) {
        const bool free = shownType == int(TNotationContentOptions::NoteTextType::Edit);
        const bool list = shownType == int(TNotationContentOptions::NoteTextType::Combo);
        const bool buttons = shownType == int(TNotationContentOptions::NoteTextType::Radio)
            || shownType == int(TNotationContentOptions::NoteTextType::CheckBox);
        ui->noteTextEditHAlign->setEnabled(free);
        ui->noteTextEditMWidth->setEnabled(free);
        ui->noteTextComboDefault->setEnabled(list);
        ui->groupNoteTextLines->setEnabled(list);
        ui->noteTextButtonSingle->setEnabled(buttons);
        ui->noteTextButtonMultiple->setEnabled(buttons);
    };
    enable(type);
    if (mShowing || !mQuestion)
        return;
    const TQuestionExtractPtr entry = mQuestion->questionExtract(ScrapeU::NotationUpdate);
    if (entry && entry->optionsText.contains(QLatin1String("BarWidget "))
        && !askYesNoTitled(tr("Change notation text"),
                           tr("Please note that by changing your notation text type, all answer options you have "
                              "created for the current selection will be lost.  Continue?"),
                           QMessageBox::No)) {
        TBoolGuard guard(&mShowing);
        mNoteTextTypeGroup->setCheckedId(mShownNoteTextType);
        enable(mShownNoteTextType);
        return;
    }
    scrapeQuestionNoSave();
    showNotationModeOptions();
}
