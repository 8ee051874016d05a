/*
 * Adapts the question form to the chosen question type: which input page, groups, captions and
 * assessment choices appear. questionType_clicked() is the main path; it scrapes the controls,
 * picks the page, lets applyApplication() filter what the application offers, and settles the
 * assessment type. Notation questions pass through showNotationModeOptions(), which refines the
 * choice by the mode in a combo box. Handlers share mShowing, which is set while controls are
 * being filled and suppresses scraping, and mEditable, which decides whether the record's fields
 * may change. Most display methods read the controls, not the record, so the radios have to be
 * right before they run.
 */
#include "forms/admin/content_question/admin_content_question.h"

#include "content/library/question_choice.h"
#include "core/guards/bool_guard.h"
#include "database/records/assign_if_different.h"
#include "forms/admin/content_question/content_question_logging_p.h"
#include "application/settings/program_settings.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "notation/model/notation_score.h"
#include "notation/options/notation_content_options.h"
#include "widget/controls/button_group.h"
#include "widget/forms/form_placement.h"

#include "ui_admin_content_question.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

using U = TQuestionExtract;

// The question-type radios' ids and the question types they stand for.
constexpr int kTypesMultipleChoice = 0;
constexpr int kTypesFreeText = 1;
// While this radio is checked, currentQuestionType() returns the mode from the
// questionNotationType combo box, such as 3 or 14, in place of the radio's id.
constexpr int kTypesNotationRadio = 2;
constexpr int kTypesNotate = 3;
constexpr int kTypesHighlight = 4;
constexpr int kTypesChordSymbols = 7;
constexpr int kTypesNotationText = 8;
constexpr int kTypesTapping = 9;
constexpr int kTypesBeaming = 10;
constexpr int kTypesBarLines = 11;
constexpr int kTypesKeySignature = 12;
constexpr int kTypesCreative = 13;
constexpr int kTypesFourPart = 14;
constexpr int kTypesRecord = 15;
// Derived by currentQuestionType() from the multiple-choice radio together with the extended-text
// choice type.
constexpr int kTypesExtendedChoices = 16;
constexpr int kTypesCounterpoint = 17;
constexpr int kTypesPresentation = 18;

// Compared with application numbers. Several constants here share the value 2 but belong to
// different controls, so they cannot stand in for one another.
constexpr int kTypesProductApp = 2;

constexpr int kTypesTapNoPlay = 0;
constexpr int kTypesTapDuringPlay = 1;
constexpr int kTypesTapAfterPlay = 2;

constexpr int kTypesFiguredCustom = 2;
constexpr int kTypesFourPartFromBass = 1;
constexpr int kTypesScoringPitchOnly = 2;
constexpr int kTypesOctavesIntervals = 2;
constexpr int kTypesFormMargin = 20;

bool kTypesIn(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

// Combines the type radio with the control that refines it. Radio 2 with combo value 14 gives 14,
// and radio 2 with nothing selected in the combo gives 3. Radio 0 gives 16 when the choice type is
// extended text and 0 otherwise. The other radios give their own id.
int TAdminContentQuestion::currentQuestionType() const
{
    const int radio = mQuestionTypeGroup->checkedId();
    if (radio == kTypesNotationRadio) {
        const int mode = ui->questionNotationType->currentValue(-1);
        return mode < 0 ? kTypesNotate : mode;
    }
    if (radio == kTypesMultipleChoice && mChoiceTypeGroup->checkedId() == U::ChoiceDrillExtendedText)
        return kTypesExtendedChoices;
    return radio;
}

// The part count of the entry notation's loaded score, for reading its options text; the
// general bound when no score is loaded, so that nothing the text holds is dropped.
int TAdminContentQuestion::typesEntryPartCount() const
{
    // A score counts only if an extract is selected and the score has at least one part; otherwise
    // -1 stands for the general bound.
    const QSharedPointer<TNotationScore> score = ui->extractEnterNotation->notationScore();
    if (!ui->extractEnterNotation->selectedExtract() || !score || score->PartCount() < 1)
        return -1;
    return score->PartCount();
}

// Sets ASSESS_TYPE and its radio; the record changes only for an editable question.
void TAdminContentQuestion::typesSetAssessType(int assessType)
{
    mAssessTypeGroup->setCheckedId(assessType);
    // The tests short-circuit, so a read-only question is not assigned to, and setModified() runs
    // only when the value really differs.
    if (mQuestion && mEditable && assignIfDifferent(mQuestion->assessType, assessType))
        mQuestion->setModified();
}

void TAdminContentQuestion::questionType_clicked()
{
    // Takes over what the user entered under the previous type before the pages change. While
    // mShowing is set the controls are still being filled, and a scrape could write half-loaded
    // values into the question.
    if (!mShowing)
        scrapeQuestionNoSave();
    const int radio = mQuestionTypeGroup->checkedId();
    ui->notationModeGroup->setEnabled(mEditable && radio == kTypesNotationRadio);
    // With no question loaded, the program's current application decides what is offered.
    const int appNum = mQuestion ? mQuestion->appNum : TProgramSettings::instance()->appNum();
    const int storedAssess = mQuestion ? mQuestion->assessType : mAssessTypeGroup->checkedId();
    int assessType = mAssessTypeGroup->checkedId();
    switch (radio) {
    case kTypesMultipleChoice:
    case kTypesFreeText:
    case kTypesNotationRadio:
        ui->inputPages->setCurrentWidget(radio == kTypesMultipleChoice ? ui->pageInputMulti
                                         : radio == kTypesFreeText     ? ui->pageInputText
                                                                       : ui->pageInputNotation);
        applyApplication(appNum, false);
        ui->drillPlayGroup->setEnabled(true);
        showExtractCaptions();
        // Multiple choice is assessed automatically. Free text goes to the teacher when it is
        // multi-line, or when the stored assessment compares notation, which a text answer cannot
        // use. Single-line text otherwise keeps the checked assessment.
        if (radio == kTypesMultipleChoice)
            assessType = TContentQuestion::AssessAuto;
        else if (radio == kTypesFreeText
                 && (ui->textMultiLine->isChecked() || storedAssess == TContentQuestion::AssessCompareNotation))
            assessType = TContentQuestion::AssessTeacher;
        if (radio == kTypesNotationRadio) {
            showNotationModeOptions();
            // showNotationModeOptions() may have changed the assessment radio. Reading it again
            // keeps the id fetched before the switch from overwriting that choice below.
            assessType = mAssessTypeGroup->checkedId();
        }
        break;
    case kTypesTapping:
        ui->inputPages->setCurrentWidget(ui->pageInputTapping);
        // This has to precede tapType_clicked(), which looks at the tap-type buttons hidden here
        // to decide whether the checked one is still offered.
        applyApplication(appNum, false);
        tapType_clicked();
        assessType = TContentQuestion::AssessCompareNotation;
        break;
    case kTypesRecord:
    case kTypesPresentation:
        ui->inputPages->setCurrentWidget(radio == kTypesRecord ? ui->pageInputRecord : ui->pageInputPresentation);
        applyApplication(appNum, false);
        showExtractCaptions();
        assessType = radio == kTypesRecord ? TContentQuestion::AssessTeacher : TContentQuestion::AssessAuto;
        break;
    default:
        break;
    }
    // A negative id means that no assessment radio is checked, and then nothing is written to the
    // record.
    if (assessType >= 0)
        typesSetAssessType(assessType);
    assessType_clicked();
    updateFeedbackVisibility();
}

// Rebuilds everything that depends on the notation mode. It returns at once unless the notation
// radio is checked, so callers such as applyApplication() need not test for that.
void TAdminContentQuestion::showNotationModeOptions()
{
    if (mQuestionTypeGroup->checkedId() != kTypesNotationRadio)
        return;
    const int mode = currentQuestionType();
    qCDebug(lcAdminContentQuestion) << "showNotationModeOptions: mode" << mode << "showing" << mShowing;

    // 1. The entry notation.
    ui->extractEnterNotation->setEnabled(true);
    // Set before showQuestion(), so that the flag is already in place when the widget loads the
    // extract.
    ui->extractEnterNotation->applyOptionDefaults = mNewQuestion;
    // For the key-signature mode the condition short-circuits and linkMadeFromItem() is not
    // called. Otherwise it runs before the extract is shown and before the options group tests for
    // a link; its result is used again at the very end.
    const bool fromItem = mode != kTypesKeySignature && linkMadeFromItem(U::NotationUpdate);
    ui->extractEnterNotation->showQuestion(session, mQuestion, U::NotationUpdate, 0, nullptr);
    ui->extractEnterNotation->setVisible(mode != kTypesKeySignature);
    ui->notationOptionsGroup->setEnabled(mQuestion && mQuestion->questionExtract(U::NotationUpdate));

    // 2. Chord symbols cannot be left uneditable.
    if (mode == kTypesChordSymbols && mChordSymbolGroup->checkedId() == TContentQuestion::SymbolsNotEditable) {
        // In this mode "none" is not a valid choice, so figured chords replace it. A read-only
        // question keeps its stored value and only the radio moves.
        if (mQuestion && mEditable
            && assignIfDifferent(mQuestion->enterChordSymbolType, int(TContentQuestion::EnterChordFigured)))
            mQuestion->setModified();
        ui->chordSymbolFiguredBass->setChecked(true);
        // setChecked() does not emit clicked(), so the controls that depend on the radio are
        // refreshed explicitly.
        enterChordType_enableDisable();
    }

    // 3. The chord-symbol and four-part groups.
    bool figuredVisible = false;
    // Both modes share one group, but only plain notating may have no chord symbols at all, hence
    // the hidden "none" radio for mode 7. The figured-chord condition here has to stay in step
    // with enterChordType_enableDisable().
    if (mode == kTypesNotate || mode == kTypesChordSymbols) {
        ui->grpNotationChordSymbols->show();
        ui->grpNotationFourPart->hide();
        ui->chordSymbolNone->setVisible(mode == kTypesNotate);
        ui->displayFirstNote->setText(tr("Display first chord symbol"));
        figuredVisible = ui->chordSymbolFiguredBass->isChecked();
    } else if (mode == kTypesFourPart) {
        ui->grpNotationChordSymbols->hide();
        ui->grpNotationFourPart->show();
        figuredVisible = ui->fourPartFiguredBass->isChecked() && ui->fourPartFBEnterRN->isChecked();
    } else {
        ui->displayFirstNote->setText(tr("Display first note"));
    }
    ui->groupFiguredChords->setVisible(figuredVisible);

    // 4. The options button and the mode's page.
    const bool withOptions = kTypesIn(mode, {kTypesNotate, kTypesCreative, kTypesFourPart, kTypesCounterpoint});
    ui->showPlayAnswer->setVisible(withOptions);
    ui->notationOptionsGroup->setVisible(withOptions);
    // value() returns null for a mode without an entry in mNotationPages, and the page without
    // options is shown then.
    QWidget *page = mode == kTypesNotate ? ui->pageNotationChordSymbols : mNotationPages.value(mode);
    ui->notationPages->setCurrentWidget(page ? page : ui->pageNotationNoOptions);

    // 5. What may be changed.
    if (figuredVisible) {
        // Disabling a parent widget in Qt disables its children too. The page therefore stays
        // enabled even for a read-only question, and the widgets that change something are
        // disabled one by one, which leaves room for a button that only views.
        ui->notationPages->setEnabled(true);
        for (QWidget *widget : {static_cast<QWidget *>(ui->grpNotationChordSymbols),
                                static_cast<QWidget *>(ui->grpNotationFourPart),
                                static_cast<QWidget *>(ui->chordSymbolFiguredPivotAllowed),
                                static_cast<QWidget *>(ui->chordSymbolFiguredDirectAllowed),
                                static_cast<QWidget *>(ui->comboFiguredChords)})
            widget->setEnabled(mEditable);
        ui->btnSelectFiguredChords->setText(mEditable ? tr("Select") : tr("View"));
    } else {
        // The page decides; a question shown before may have left its groups disabled.
        ui->notationPages->setEnabled(mEditable);
        for (QWidget *widget : {static_cast<QWidget *>(ui->grpNotationChordSymbols),
                                static_cast<QWidget *>(ui->grpNotationFourPart),
                                static_cast<QWidget *>(ui->comboFiguredChords)})
            widget->setEnabled(true);
    }

    // 6. Leger lines are limited for notating only.
    ui->legerLinesEnterGroup->setVisible(mode == kTypesNotate);

    // 7 and 8. The assessment the mode allows.
    const int current = mQuestion && mEditable ? mQuestion->assessType : mAssessTypeGroup->checkedId();
    int assessType = current;
    switch (mode) {
    case kTypesNotate:
    case kTypesChordSymbols:
        // Automatic assessment is not offered for these two modes, so it becomes a comparison with
        // notation; a teacher assessment is kept.
        if (current == TContentQuestion::AssessAuto)
            assessType = TContentQuestion::AssessCompareNotation;
        break;
    case kTypesHighlight:
    case kTypesFourPart:
    case kTypesCounterpoint:
        // The reverse case: these modes offer no comparison, so a question coming from notating
        // with AssessCompareNotation becomes AssessAuto, while a teacher assessment stays.
        if (current == TContentQuestion::AssessCompareNotation)
            assessType = TContentQuestion::AssessAuto;
        break;
    case kTypesBeaming:
    case kTypesBarLines:
    case kTypesKeySignature:
        assessType = TContentQuestion::AssessAuto;
        break;
    case kTypesNotationText:
        // Only text that the student edits needs the teacher; the other note-text types are
        // assessed by the program.
        assessType = mNoteTextTypeGroup->checkedId() == int(TNotationContentOptions::NoteTextType::Edit)
            ? TContentQuestion::AssessTeacher
            : TContentQuestion::AssessAuto;
        break;
    case kTypesCreative:
        assessType = TContentQuestion::AssessTeacher;
        break;
    default:
        break;
    }
    // The second test catches a radio that disagrees with a stored value that is already right.
    // typesSetAssessType() then moves the radio without marking the question modified.
    if (assessType != current || mAssessTypeGroup->checkedId() != assessType)
        typesSetAssessType(assessType);
    assessType_clicked();
    updateFeedbackVisibility();
    // The item taken goes where a chosen entry notation goes.
    if (fromItem)
        on_extractEnterNotation_extractSelected();
}

// Handles a mode change by the user. It does nothing while mShowing is set, so filling the combo
// box in code does not erase option texts.
void TAdminContentQuestion::notationMode_clicked()
{
    if (mShowing || mQuestionTypeGroup->checkedId() != kTypesNotationRadio || !mQuestion)
        return;
    // The scrape comes before the option texts are cleared. The controls still hold the old mode's
    // options, and scraping after the clearing could fill the texts again.
    scrapeQuestionNoSave();
    if (mEditable) {
        for (const U::TExtractUsage usage : {U::NotationUpdate, U::NotationCorrect}) {
            const TQuestionExtractPtr link = mQuestion->questionExtract(usage);
            // Links whose text is already empty are skipped, so they are not marked modified for
            // nothing.
            if (link && !link->optionsText.isEmpty()) {
                link->optionsText.clear();
                link->setModified();
            }
        }
        // The new mode starts from the default entry and scoring options.
        TBoolGuard guard(&mShowing);
        // With mShowing set for this block, handlers triggered by refilling the controls return
        // early or skip the scrape. The two handlers called at the end then enable what fits the
        // refilled scoring type and four-part source.
        showScoringOptions();
        showEntryOptions();
        notationScoringType_clicked(mNotationScoringGroup->checkedId());
        fourPartSource_clicked(mFourPartSourceGroup->checkedId());
    }
    updateAssessExtractSame();
    // Called after the guard has gone out of scope, so this refresh runs with mShowing back at its
    // earlier value.
    showNotationModeOptions();
}

// Shows what the given application offers for the current type. With tappingOnly the list of
// notation modes is left alone, which is how tapType_clicked() uses it. Step 6 relies on step 3,
// because the playback caption depends on whether playNone is hidden.
void TAdminContentQuestion::applyApplication(int application, bool tappingOnly)
{
    // 1. What the controls describe.
    const int type = currentQuestionType();
    const int choiceType = mChoiceTypeGroup->checkedId();
    const int tapType = mTapTypeGroup->checkedId();
    const int recordType = mRecordTypeGroup->checkedId();

    // 2 and 3. Whether there is playback and whether it may be left out.
    ui->drillPlayGroup->setHidden(application == kTypesProductApp && type != kTypesTapping);
    const int choiceNotation = mQuestion ? mQuestion->choiceNotationOption : 0;
    ui->playNone->setHidden(
        TContentQuestion::playbackRequired(application, type, choiceType, tapType, recordType, choiceNotation));
    // isHidden() is used because isVisible() is also false while the form itself is not yet on
    // screen. If "none" was checked and is now hidden, notation playback replaces it, so that no
    // hidden radio stays selected.
    if (!ui->drillPlayGroup->isHidden() && ui->playNone->isHidden() && ui->playNone->isChecked()) {
        ui->playNotation->setChecked(true);
        playType_clicked();
    }

    // 4. The choices each application offers.
    const bool product = application == kTypesProductApp;
    // Application 2 offers tapping without and during playback, the others only tapping after it.
    // tapType_clicked() uses this visibility to replace a type that is no longer offered.
    ui->tapTypeNoPlay->setVisible(product);
    ui->tapTypeDuringPlay->setVisible(product);
    ui->tapTypeAfterPlay->setVisible(!product);
    ui->choiceTypeAudio->setVisible(!product);
    ui->choiceTypeMidi->setVisible(!product);
    ui->allowPlayBeforeRecord->setVisible(recordType == 1 || recordType == 2);

    // 5. The notation modes of the application.
    if (!tappingOnly) {
        {
            // Replacing the list can change the selected entry. The guard keeps
            // notationMode_clicked() from treating that as a user's choice and clearing the
            // options.
            TBoolGuard guard(&mShowing);
            ui->questionNotationType->setValueList(product ? mNotationTypes2 : mNotationTypes1);
            // A mode missing from the new list leaves nothing selected, so the first entry is
            // taken.
            if (ui->questionNotationType->currentIndex() < 0 && ui->questionNotationType->count() > 0)
                ui->questionNotationType->setCurrentIndex(0);
        }
        // type was read before the list was replaced. If mode 14 was selected and the new list
        // lacks it but starts with 3, the type goes from 14 to 3 and the mode's pages have to be
        // rebuilt.
        if (currentQuestionType() != type)
            showNotationModeOptions();
    }

    // 6.
    showExtractCaptions();
}

// Sets titles and decides which display and playback choices can be used. Tapping and recording
// restrict them and return early; the last part applies to the other types and enables again what
// those two may have disabled.
void TAdminContentQuestion::showExtractCaptions()
{
    const int type = currentQuestionType();
    QAbstractButton *const others[] = {ui->playAudio, ui->playMidi, ui->playVideo};
    const auto enableOthers = [&others](bool enabled) {
        for (QAbstractButton *button : others)
            button->setEnabled(enabled);
    };
    if (type == kTypesTapping) {
        const int tapType = mTapTypeGroup->checkedId();
        if (tapType < 0)
            return;
        // The student taps what was played, so playback is mandatory and the display is optional.
        if (tapType == kTypesTapAfterPlay) {
            ui->drillShowGroup->setTitle(tr("Display (optional)"));
            ui->showNone->setEnabled(true);
            ui->showImage->setEnabled(true);
            ui->drillPlayGroup->setEnabled(true);
            ui->playNone->setEnabled(false);
            ui->playNotation->setChecked(true);
        } else {
            // The student taps what is displayed, so notation must be shown, and "none" and images
            // are ruled out.
            ui->drillShowGroup->setTitle(tr("Display"));
            ui->showNone->setEnabled(false);
            ui->showImage->setEnabled(false);
            ui->showNotation->setChecked(true);
            if (tapType == kTypesTapNoPlay) {
                // Checking the radio in code does not emit clicked(), so the display extract is
                // refreshed by a direct call.
                showType_clicked();
                ui->drillPlayGroup->setEnabled(false);
                ui->playNone->setEnabled(true);
                ui->playNone->setChecked(true);
            } else {
                ui->drillPlayGroup->setEnabled(true);
                ui->playNone->setEnabled(false);
                if (ui->playNone->isChecked())
                    ui->playNotation->setChecked(true);
            }
        }
        ui->drillPlayGroup->setTitle(tr("Playback"));
        enableOthers(false);
        // The playback radio may have been changed above, so the extract and the video and
        // starting-pitch controls are brought into line with it.
        playType_clicked();
        return;
    }

    ui->drillShowGroup->setTitle(tr("Display (optional)"));
    ui->showNone->setEnabled(true);
    ui->showImage->setEnabled(true);
    // Needed when coming from tapping without playback, which disables the whole group.
    ui->drillPlayGroup->setEnabled(true);
    if (type == kTypesRecord) {
        ui->drillPlayGroup->setTitle(tr("Playback"));
        const int recordType = mRecordTypeGroup->checkedId();
        if (recordType < 0)
            return;
        // Record type 0 has no playback and forces "none"; the other types need a source and
        // therefore disable "none".
        const bool plays = recordType != 0;
        ui->playNone->setEnabled(!plays);
        if (!plays)
            ui->playNone->setChecked(true);
        ui->playNotation->setEnabled(plays);
        enableOthers(plays);
        playType_clicked();
        return;
    }
    // Playback counts as optional only while "none" can be chosen, so applyApplication() sets that
    // button's visibility before calling this method.
    ui->drillPlayGroup->setTitle(ui->playNone->isHidden() ? tr("Playback") : tr("Playback (optional)"));
    ui->playNone->setEnabled(true);
    ui->playNotation->setEnabled(true);
    enableOthers(true);
}

void TAdminContentQuestion::tapType_clicked()
{
    if (mQuestionTypeGroup->checkedId() != kTypesTapping)
        return;
    // 1. A tap type the application does not offer becomes the one it does.
    int tapType = mTapTypeGroup->checkedId();
    // Relies on the visibility set by an earlier applyApplication(). Where only type 2 is offered,
    // 0 and 1 become 2; where 2 is hidden, it becomes 0.
    if (QAbstractButton *button = mTapTypeGroup->button(tapType); button && button->isHidden()) {
        tapType = tapType == kTypesTapAfterPlay ? kTypesTapNoPlay : kTypesTapAfterPlay;
        mTapTypeGroup->setCheckedId(tapType);
    }

    // 2.
    ui->tapCountinBars->setEnabled(mEditable && tapType != kTypesTapNoPlay);
    const int appNum = mQuestion ? mQuestion->appNum : TProgramSettings::instance()->appNum();
    applyApplication(appNum, true);

    // 3. Tapping is always compared with notation.
    typesSetAssessType(TContentQuestion::AssessCompareNotation);

    // 4. The assessed notation follows the prompt.
    const U::TExtractUsage sourceUsage = tapType == kTypesTapAfterPlay ? U::NotationPlay : U::NotationShow;
    ui->playTypeGroup->setEnabled(mEditable && (tapType == kTypesTapAfterPlay || tapType == kTypesTapDuringPlay));

    // 5. It takes the source's extract and options.
    if (!mQuestion || !mEditable)
        return;
    // Both links must already exist; this method does not create one.
    const TQuestionExtractPtr source = mQuestion->questionExtract(sourceUsage);
    const TQuestionExtractPtr assessed = mQuestion->questionExtract(U::NotationCorrect);
    if (!source || !assessed)
        return;
    // The stored options of the assessed link go into the derivation too, along with the voices
    // that may be edited.
    const QString derived = tappingAssessOptions(source->optionsText, assessed->optionsText, mQuestion->editAllowedVoices);
    bool changed = assignIfDifferent(assessed->extractNum, source->extractNum);
    // assignIfDifferent() stands on the left of || on purpose. With changed first, a new extract
    // number would short-circuit the expression and the options would not be copied.
    changed = assignIfDifferent(assessed->optionsText, derived) || changed;
    if (changed)
        assessed->setModified();
}

void TAdminContentQuestion::playType_clicked()
{
    if (!mShowing)
        scrapeQuestionNoSave();
    const int playType = mPlayTypeGroup->checkedId();
    // The radio ids serve as extract usages, as the comparison with DrillVideo below shows. When
    // no radio is checked, the negative id is raised to 0.
    ui->extractDrillPlay->showQuestion(session, mQuestion, std::max(playType, 0), 0, nullptr);
    ui->drillPlayVideoGroup->setVisible(playType == U::DrillVideo);
    const int storedType = mQuestion ? mQuestion->questionType : currentQuestionType();
    // The starting pitch is unavailable for tapping and available for recording even without
    // playback. Other types need a playback source: free text with play type 0 leaves the button
    // disabled.
    ui->btnStartingPitch->setEnabled(storedType != kTypesTapping && (storedType == kTypesRecord || playType != 0));
}

void TAdminContentQuestion::showType_clicked()
{
    if (!mShowing)
        scrapeQuestionNoSave();
    const int showType = mShowTypeGroup->checkedId();
    // An id of 0 or below means that nothing is displayed. The extract then gets usage 0 and is
    // hidden, and the spacing, which would have nothing to act on, is disabled.
    const bool shows = showType > 0;
    ui->extractDrillShow->showQuestion(session, mQuestion, shows ? showType : 0, 0, nullptr);
    ui->extractDrillShow->setVisible(shows);
    ui->displaySpacing->setEnabled(mEditable && shows);
}

void TAdminContentQuestion::showType2_clicked()
{
    if (!mShowing)
        scrapeQuestionNoSave();
    const int showType = mShowType2Group->checkedId();
    const bool shows = showType > 0;
    ui->extractDrillShow2->showQuestion(session, mQuestion, shows ? showType : 0, 0, nullptr);
    ui->extractDrillShow2->setVisible(shows);
    ui->display2Spacing->setEnabled(mEditable && shows);
    // The second display also has a position setting, which is usable only while something is
    // shown there.
    ui->showPositionGroup2->setEnabled(mEditable && shows);
}

// Brings the assessment controls into line with the checked radio and the current type. It writes
// nothing to the question, so a caller that changes the assessment stores it separately.
void TAdminContentQuestion::assessType_clicked()
{
    const int assessType = mAssessTypeGroup->checkedId();
    const int type = currentQuestionType();

    // 1. The assessed notation.
    const bool compares = assessType == TContentQuestion::AssessCompareNotation;
    ui->extractCorrectNotation->setVisible(compares);
    // For tapping, the assessed extract is copied from the prompt by tapType_clicked(), so it is
    // not offered for selection here. The flag is set before showQuestion().
    ui->extractCorrectNotation->showSelection = type != kTypesTapping;
    ui->extractCorrectNotation->showQuestion(session, mQuestion, compares ? int(U::NotationCorrect) : 0, 0, nullptr);

    // 2 and 3.
    ui->gradingHintsGroup->setVisible(assessType == TContentQuestion::AssessTeacher);
    ui->assessNotationOptions->setVisible(compares && type == kTypesNotate);
    ui->assessSingleLineOptions->setVisible(type == kTypesFreeText && ui->textSingleLine->isChecked()
                                            && assessType == TContentQuestion::AssessAuto);

    // 4.
    showAssessSummary();
}

// Types with one fixed way of assessment fill statement, which replaces the radios with a label.
// Others fill autoText or compareText, and a radio with an empty text is hidden. Single-line free
// text sets autoText only, so the automatic and teacher radios appear. The checked radio is not
// changed here.
void TAdminContentQuestion::showAssessSummary()
{
    const int type = currentQuestionType();
    QString statement;
    QString autoText;
    QString compareText;
    switch (type) {
    case kTypesMultipleChoice:
    case kTypesExtendedChoices:
        statement = tr("Multiple choice is assessed according to the student's selection.");
        break;
    case kTypesFreeText:
        if (ui->textSingleLine->isChecked())
            autoText = tr("Automatic - the text must match in a list.");
        else
            statement = tr("Entered text is assessed by the instructor.");
        break;
    case kTypesNotate:
        compareText = tr("The notation is compared to the following extract:");
        break;
    case kTypesHighlight:
        autoText = tr("The highlights are compared to those in the question extract.");
        break;
    case kTypesChordSymbols:
        compareText = tr("The chord symbols are compared to those in the following extract:");
        break;
    case kTypesNotationText:
        statement = mNoteTextTypeGroup->checkedId() == int(TNotationContentOptions::NoteTextType::Edit)
            ? tr("Entered text is assessed by the instructor.")
            : tr("The answer is assessed by the program.");
        break;
    case kTypesTapping:
        statement = mTapTypeGroup->checkedId() == kTypesTapAfterPlay
            ? tr("Tapping is assessed against the Playback notation.")
            : tr("Tapping is assessed against the Display notation.");
        break;
    case kTypesBeaming:
        statement = tr("The beaming is compared to the question extract.");
        break;
    case kTypesBarLines:
        statement = tr("The bar lines are compared to the question extract.");
        break;
    case kTypesKeySignature:
        statement = tr("The key signature is assessed by the program.");
        break;
    case kTypesCreative:
        statement = tr("Entered notation is assessed by the instructor.");
        break;
    case kTypesFourPart:
    case kTypesCounterpoint:
        autoText = tr("Automatic - based on rule settings in the Syllabus or Test options.");
        break;
    case kTypesRecord:
        statement = tr("Recording is assessed by the instructor.");
        break;
    case kTypesPresentation:
        statement = tr("No assessment is required for this question type.");
        break;
    default:
        // An unknown type leaves the label and the radios as they were.
        return;
    }
    if (!statement.isEmpty()) {
        ui->assessLabel->setText(statement);
        ui->assessLabel->show();
        ui->assessTypeGroup->hide();
        return;
    }
    ui->assessLabel->hide();
    ui->assessTypeGroup->show();
    ui->assessTypeAuto->setVisible(!autoText.isEmpty());
    ui->assessTypeAuto->setText(autoText);
    ui->assessTypeCompareNotation->setVisible(!compareText.isEmpty());
    ui->assessTypeCompareNotation->setText(compareText);
    ui->assessTypeTeacher->show();
    ui->assessTypeTeacher->setText(tr("The instructor assesses the answer later."));
}

void TAdminContentQuestion::showChoiceSummary()
{
    QString text;
    int count = 0;
    if (mQuestion) {
        // Choices flagged as deleted are still in the list and must not be counted. as_const()
        // keeps the loop from detaching the shared Qt container.
        for (const TQuestionChoicePtr &choice : std::as_const(mQuestion->choices)) {
            if (!choice->deletedFlag())
                ++count;
        }
    }
    if (mChoiceTypeGroup->checkedId() == U::ChoiceDrillExtendedText) {
        text = tr("Extended text choices.");
    } else {
        // Correct answers are counted among the remaining choices only. Four choices, of which one
        // correct one is deleted and one correct one remains, give "3 choices, with one correct
        // entry."
        int correct = 0;
        if (mQuestion) {
            for (const TQuestionChoicePtr &choice : std::as_const(mQuestion->choices)) {
                if (!choice->deletedFlag() && choice->isCorrectAnswer)
                    ++correct;
            }
        }
        if (count == 0)
            text = tr("No choices.");
        else if (count == 1)
            text = correct == 0 ? tr("1 choice, no correct entry.") : tr("1 choice, one correct entry.");
        else if (correct == 0)
            text = tr("%1 choices, no correct entry.").arg(count);
        else if (correct == 1)
            text = tr("%1 choices, with one correct entry.").arg(count);
        else
            text = tr("%1 choices, with %2 correct entries.").arg(count).arg(correct);
    }
    // Order and "select all" mean nothing for fewer than two choices, so the notes are left out
    // then, even if the flags are set.
    if (mQuestion && count >= 2) {
        if (mQuestion->choicePositionRandom)
            text += QStringLiteral("  ") + tr("Answers will be randomly positioned.");
        if (mQuestion->choiceMustSelectAllCorrect)
            text += QStringLiteral("  ") + tr("All correct answers must be selected.");
    }
    ui->choiceCounts->setText(text);
}

void TAdminContentQuestion::updateFeedbackVisibility()
{
    const bool shown = kTypesIn(currentQuestionType(), {kTypesNotationRadio, kTypesNotate, kTypesHighlight,
                                                        kTypesChordSymbols, kTypesNotationText, kTypesBeaming,
                                                        kTypesBarLines});
    ui->feedbackGroup->setVisible(shown);
    ui->tabFeedback->setVisible(shown);
    ui->editorFeedback->setVisible(shown);
    // Switching to a type without feedback discards both texts: going from notating to four-part
    // and back leaves the feedback empty.
    if (!shown && (!mFeedbackCorrect.isEmpty() || !mFeedbackIncorrect.isEmpty())) {
        mFeedbackCorrect.clear();
        mFeedbackIncorrect.clear();
        // The editor shows what is kept, so that a type with feedback shows it empty.
        TBoolGuard guard(&mShowing);
        showFeedbackTab(int(mTabFeedback));
    }
}

// Reads the stored type and assessment, not the controls, so recent changes count only after a
// scrape. Chord symbols qualify with figured entry, and a teacher assessment qualifies the
// remaining types except free text. Highlighting assessed by the teacher gives true, for instance.
bool TAdminContentQuestion::usesEntryOptions() const
{
    if (!mQuestion)
        return false;
    const int type = mQuestion->questionType;
    if (kTypesIn(type, {kTypesNotate, kTypesNotationText, kTypesBarLines, kTypesCreative, kTypesFourPart,
                        kTypesCounterpoint}))
        return true;
    if (type == kTypesChordSymbols && mQuestion->enterChordSymbolType == TContentQuestion::EnterChordFigured)
        return true;
    return type != kTypesFreeText && mQuestion->assessType == TContentQuestion::AssessTeacher;
}

void TAdminContentQuestion::enterChordType_clicked()
{
    // Runs even while the form is being filled, because the dependent controls have to match the
    // radio in that case too; only the changes to the record below are skipped.
    enterChordType_enableDisable();
    if (mShowing || !mQuestion)
        return;
    scrapeQuestionNoSave();
    const int type = currentQuestionType();
    if (!mEditable || (type != kTypesNotate && type != kTypesChordSymbols))
        return;
    const TQuestionExtractPtr link = mQuestion->questionExtract(U::NotationUpdate);
    // An empty text holds no explicit options, so there is nothing to switch on and it stays
    // empty.
    if (!link || link->deletedFlag() || link->optionsText.isEmpty())
        return;
    TNotationContentOptions options;
    // The text is parsed, changed and written back whole, so the part count matters: options read
    // with too small a bound would be lost on writing.
    options.fromString(link->optionsText, typesEntryPartCount());
    if (options.figuredChordsShown && options.jazzChordsShown)
        return;
    options.figuredChordsShown = true;
    options.jazzChordsShown = true;
    if (assignIfDifferent(link->optionsText, options.toString()))
        link->setModified();
}

void TAdminContentQuestion::enterChordType_enableDisable()
{
    const int type = currentQuestionType();
    const bool roman = ui->chordSymbolFiguredBass->isChecked();
    // This is the condition showNotationModeOptions() uses for the same group; a change to one has
    // to be made in the other.
    const bool figured = ((type == kTypesNotate || type == kTypesChordSymbols) && roman)
        || (type == kTypesFourPart && ui->fourPartFiguredBass->isChecked() && ui->fourPartFBEnterRN->isChecked());
    ui->groupFiguredChords->setVisible(figured);
    ui->chordSymbolFiguredPivotAllowed->setEnabled(mEditable && figured);
    ui->chordSymbolFiguredDirectAllowed->setEnabled(mEditable && figured);
    if (ui->chordSymbolNone->isChecked()) {
        ui->displayFirstNote->setEnabled(false);
        // Without chord symbols there is no first symbol to display, so the option is cleared as
        // well as disabled.
        ui->displayFirstNote->setChecked(false);
    } else {
        ui->displayFirstNote->setEnabled(mEditable);
    }
}

void TAdminContentQuestion::enterHighlightType_clicked()
{
    if (mShowing || !mQuestion)
        return;
    scrapeQuestionNoSave();
    if (!mEditable || currentQuestionType() != kTypesHighlight)
        return;
    const TQuestionExtractPtr link = mQuestion->questionExtract(U::NotationUpdate);
    if (!link || link->deletedFlag() || link->optionsText.isEmpty())
        return;
    TNotationContentOptions options;
    options.fromString(link->optionsText, typesEntryPartCount());
    if (options.selections.isEmpty())
        return;
    // Highlights stored in the entry options were made for the earlier highlight type, so they are
    // dropped when the type is clicked. The other options survive the round trip through the text.
    options.selections.clear();
    if (assignIfDifferent(link->optionsText, options.toString()))
        link->setModified();
}

void TAdminContentQuestion::fourPartSource_clicked(int id)
{
    const bool fromBass = id == kTypesFourPartFromBass;
    ui->fourPartFBEnterRN->setEnabled(mEditable && fromBass);
    // Choosing the bass only makes the Roman numeral box available; the figured-chord group
    // appears once that box is ticked.
    if (fromBass)
        return;
    // setChecked() does not emit clicked(), so on_fourPartFBEnterRN_clicked() cannot be relied on
    // to hide the group, and its effects are repeated here.
    ui->fourPartFBEnterRN->setChecked(false);
    ui->groupFiguredChords->hide();
    ui->chordSymbolFiguredPivotAllowed->setEnabled(false);
    ui->chordSymbolFiguredDirectAllowed->setEnabled(false);
}

void TAdminContentQuestion::on_fourPartFBEnterRN_clicked(bool checked)
{
    ui->groupFiguredChords->setVisible(checked);
    ui->chordSymbolFiguredPivotAllowed->setEnabled(mEditable && checked);
    ui->chordSymbolFiguredDirectAllowed->setEnabled(mEditable && checked);
}

void TAdminContentQuestion::notationScoringType_clicked(int id)
{
    const bool pitchOnly = id == kTypesScoringPitchOnly;
    ui->scoreAllPitches->setEnabled(mEditable && pitchOnly);
    if (!pitchOnly) {
        ui->scoreAllPitches->setChecked(false);
        // Judging octaves by interval is offered only when pitch alone is scored, so the entry is
        // taken out for the other scoring types.
        ui->octavesAssess->removeValue(kTypesOctavesIntervals);
    } else if (ui->octavesAssess->count() == 2) {
        // The list has two entries without the interval choice. Testing for 2 adds it once: the
        // first click raises the count to 3, and a second click on the same radio adds nothing.
        ui->octavesAssess->addItem(QIcon(), mOctavesIntervalText, kTypesOctavesIntervals);
    }
}

void TAdminContentQuestion::on_allowDifferentOctaves_clicked()
{
    const bool allowed = ui->allowDifferentOctaves->isChecked();
    ui->octavesAssess->setEnabled(mEditable && allowed);
    // Resets the choice, so that no stricter setting stays behind a disabled control.
    if (!allowed)
        ui->octavesAssess->setCurrentValue(int(TNotationContentOptions::OctavesAssess::Any));
}

void TAdminContentQuestion::on_comboFiguredChords_currentIndexChangedInt(int index)
{
    // The fallback -1 for an index without a value does not equal the custom value 2, so the
    // button is disabled when nothing is selected.
    ui->btnSelectFiguredChords->setEnabled(ui->comboFiguredChords->valueAt(index, -1) == kTypesFiguredCustom);
}

void TAdminContentQuestion::textSingleLine_clicked(int id)
{
    const bool singleLine = id == 1;
    ui->textSingleGroup->setEnabled(mEditable && singleLine);
    if (mShowing)
        return;
    // Multi-line text cannot be matched against a list, so the teacher is chosen. Only the radio
    // changes here, and assessType_clicked() below reads it.
    if (!singleLine)
        ui->assessTypeTeacher->setChecked(true);
    const int words = ui->textMaxWords->value();
    // 10 and 200 are treated as the defaults for single-line and multi-line text and are exchanged
    // when the kind changes. Another limit, such as 50, is taken as the user's own and kept.
    if (singleLine && words == 200)
        ui->textMaxWords->setValue(10);
    else if (!singleLine && words == 10)
        ui->textMaxWords->setValue(200);
    assessType_clicked();
}

void TAdminContentQuestion::textPhonetic_clicked(int id)
{
    // While the form is being filled, the button keeps its present state.
    if (mShowing)
        return;
    ui->btnPhoneticOptions->setEnabled(mEditable && id == 1);
}

void TAdminContentQuestion::showEvent(QShowEvent *event)
{
    QStyle *current = style();
    current->unpolish(ui->btnNotationUpdateOptions);
    current->unpolish(ui->btnSelectFiguredChords);
    // A form without a parent passes null as the main window. Qt sends a show event on each
    // showing, so the form is fitted again every time, before the base class handles the event.
    fitToMainWindow(this, parentWidget() ? parentWidget()->window() : nullptr, storedSizeHint(), kTypesFormMargin);
    TAdminForm::showEvent(event);
}
