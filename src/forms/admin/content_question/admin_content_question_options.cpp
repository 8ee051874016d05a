#include "forms/admin/content_question/admin_content_question.h"

#include "application/session/app_session.h"
#include "content/files/content_extract.h"
#include "content/files/content_file_data.h"
#include "core/task_result.h"
#include "database/records/assign_if_different.h"
#include "forms/admin/content_question/content_question_logging_p.h"
#include "notation/model/notation_score.h"
#include "notation/options/notation_content_options.h"
#include "notation/palette/library_text.h"
#include "widget/controls/button_group.h"

#include "ui_admin_content_question.h"

#include <QtGui/QIcon>

#include <array>

namespace {

using U = TQuestionExtract;
using Options = TNotationContentOptions;

// The counterpoint species by button id (1 to 5); the first is stored as an empty key.
const std::array<const char *, 5> optionsSpeciesKeys = {"first", "second", "third", "fourth", "fifth"};

QString optionsSpeciesKey(int id)
{
    if (id <= 1 || id > int(optionsSpeciesKeys.size()))
        return QString();
    return QString::fromLatin1(optionsSpeciesKeys[std::size_t(id - 1)]);
}

int optionsSpeciesId(const QString &key)
{
    for (std::size_t i = 0; i < optionsSpeciesKeys.size(); ++i) {
        if (key == QLatin1String(optionsSpeciesKeys[i]))
            return int(i) + 1;
    }
    return 1;
}

// The options of a link's text read with the score's part count: false, and the options
// left as they were, when the text holds a token the parser does not take.
bool optionsParse(const TQuestionExtractPtr &link, int partCount, Options &options)
{
    if (!link || link->optionsText.isEmpty())
        return true;
    Options parsed;
    const QString unrecognised = parsed.fromString(link->optionsText, partCount);
    if (!unrecognised.isEmpty()) {
        qCDebug(lcAdminContentQuestion) << "options of usage" << int(link->extractUsage) << "not read: unrecognised"
                                        << unrecognised;
        return false;
    }
    options = parsed;
    return true;
}

// Writes the options into the link when they changed.
void optionsWrite(const TQuestionExtractPtr &link, const Options &options, bool changed)
{
    if (!changed)
        return;
    link->optionsText = options.toString();
    link->setModified();
}

int optionsCheckedOr(const TButtonGroup *group, int value)
{
    const int id = group->checkedId();
    return id >= 0 ? id : value;
}

} // namespace

TQuestionExtractPtr TAdminContentQuestion::liveLink(TQuestionExtract::TExtractUsage usage) const
{
    if (!mQuestion)
        return {};
    const TQuestionExtractPtr link = mQuestion->questionExtract(usage);
    return link && !link->deletedFlag() ? link : TQuestionExtractPtr();
}

TQuestionExtractPtr TAdminContentQuestion::optionsLink(TQuestionExtract::TExtractUsage usage)
{
    TQuestionExtractPtr link = mQuestion->questionExtract(usage);
    if (link)
        return link;
    link = TQuestionExtractPtr::create();
    link->questionNum = mQuestion->questionNum;
    link->extractUsage = usage;
    link->extractNum = 0;
    link->setInserted();
    mQuestion->extracts.insert(usage, link);
    link->shareChangeTracking(*mQuestion);
    return link;
}

int TAdminContentQuestion::linkPartCount(TQuestionExtract::TExtractUsage usage) const
{
    const TQuestionExtractPtr link = mQuestion ? mQuestion->questionExtract(usage) : TQuestionExtractPtr();
    if (!link || link->extractNum <= 0)
        return -1;
    const auto known = mExtractPartCounts.constFind(link->extractNum);
    if (known != mExtractPartCounts.constEnd())
        return *known;
    const QSharedPointer<TContentExtract> extract = TContentFileData::instance()->findExtract(link->extractNum);
    if (!extract)
        return -1;
    TTaskResult result;
    const QByteArray bytes = extract->loadBlob(result);
    if (!result.isOk()) {
        qCDebug(lcAdminContentQuestion) << "linkPartCount: extract" << link->extractNum << "not loaded"
                                        << result.fullMessage();
        return -1;
    }
    TNotationScore score;
    if (session)
        score.jazzSymbolMap = *session->chordSymbolTexts();
    const QString error = score.LoadData(bytes);
    if (!error.isEmpty()) {
        qCDebug(lcAdminContentQuestion) << "linkPartCount: extract" << link->extractNum << "not read" << error;
        return -1;
    }
    const int count = score.PartCount();
    mExtractPartCounts.insert(link->extractNum, count);
    return count;
}

void TAdminContentQuestion::showScoringOptions()
{
    Options options;
    if (mQuestion && mQuestion->questionType == 3 && mQuestion->assessType == TContentQuestion::AssessCompareNotation)
        optionsParse(mQuestion->questionExtract(U::NotationCorrect), linkPartCount(U::NotationCorrect), options);
    mNotationScoringGroup->setCheckedId(options.scoringMode);
    ui->scoreAllPitches->setChecked(options.scoreAllPitches);
    // A form shown before on other scoring may have taken the interval choice out.
    const int intervals = int(Options::OctavesAssess::UseIntervals);
    if (options.scoringMode == Options::ScoringPitchOnly && ui->octavesAssess->indexOfValue(intervals) < 0)
        ui->octavesAssess->addItem(QIcon(), mOctavesIntervalText, intervals);
    ui->octavesAssess->setCurrentValueOrFirst(int(options.octavesAssess()));
}

void TAdminContentQuestion::showGeneralOptions()
{
    Options options;
    if (mQuestion)
        optionsParse(mQuestion->questionExtract(U::NotationBlank), linkPartCount(U::NotationBlank), options);
    mSpacingInstruct = options.spacingInstructBelow;
    mSpacingInstruct2 = options.spacingInstruct2Below;
    ui->displaySpacingBelow->setValue(options.spacingDisplayBelow);
    ui->display2SpacingBelow->setValue(options.spacingDisplay2Below);
    ui->KeySigClef->setCurrentValueOrFirst(options.keySigClefType);
    ui->KeySigKeySig->setCurrentValueOrFirst(options.keySigValue);
    ui->KeySigPaletteVisible->setChecked(options.keySigPalette);
    ui->KeySigDisplayFinalBarLine->setChecked(options.finalBarLineShown);
    mTextTypeGroup->setCheckedId(options.textPhonetic ? 1 : 0);
    mTextEntryGroup->setCheckedId(options.textSingleLine ? 1 : 0);
    ui->textSingleMWidth->setValue(options.textSingleMWidth);
    mTextSinglePre = options.textSinglePre;
    mTextSinglePost = options.textSinglePost;
    ui->textSingleAllowedChars->setText(options.textSingleMask);
    ui->textSingleAssessList->setPlainText(options.textSingleAssessList);
    ui->textSingleCaseInsensitive->setChecked(options.textSingleCaseInsensitive);
    ui->textSingleStripInternal->setChecked(options.textSingleStripInt);
    ui->textMaxChars->setValue(options.textMaxChars);
    ui->textMaxWords->setValue(options.textMaxWords);
    ui->textShowCounts->setChecked(!options.textHideCounts);
    mFeedbackCorrect = options.feedbackCorrect;
    mFeedbackIncorrect = options.feedbackIncorrect;
    ui->gradingHints->setPlainText(options.gradingHints);
}

void TAdminContentQuestion::showEntryOptions()
{
    Options options;
    const bool fromLink = mQuestion && usesEntryOptions()
        && mQuestion->questionExtract(U::NotationUpdate)
        && optionsParse(mQuestion->questionExtract(U::NotationUpdate), linkPartCount(U::NotationUpdate), options);
    ui->legerLinesEnterMax->setValue(options.legerLinesMax);
    mNoteTextTypeGroup->setCheckedId(int(options.noteTextType));
    mNoteTextSelectGroup->setCheckedId(int(options.noteTextSelect));
    ui->noteTextComboDefault->setCurrentValueOrFirst(options.noteTextComboFirst ? 1 : 0);
    ui->noteTextEditHAlign->setCurrentValueOrFirst(options.noteTextEditHAlign);
    ui->noteTextEditMWidth->setValue(options.noteTextEditMWidth);
    ui->noteTextOptional->setCurrentValueOrFirst(options.noteTextOptional ? 1 : 0);
    ui->noteTextHAlign->setCurrentValueOrFirst(options.noteTextHAlign);
    ui->noteTextVAlign->setCurrentValueOrFirst(options.noteTextVAlign);
    ui->groupNoteTextLines->setTexts(libraryTextSplit(options.noteTextLines), mEditable);
    ui->chordSymbolFiguredDirectAllowed->setChecked(options.figuredDirectAllowed);
    ui->chordSymbolFiguredPivotAllowed->setChecked(options.figuredPivotAllowed);
    ui->comboFiguredChords->setCurrentValueOrFirst(int(options.figuredSelectionType));
    mFourPartSourceGroup->setCheckedId(int(options.fourPartSource));
    ui->fourPartFBEnterRN->setChecked(options.fourPartEnterRoman);
    mCounterpointGroup->setCheckedId(optionsSpeciesId(options.counterpointSpecies));
    ui->barLinesMax->setValue(options.barLinesMax);
    ui->barLinesOverBeams->setChecked(options.barLinesOverBeams);
    if (!fromLink)
        return;
    ui->gradingHints->setPlainText(options.gradingHints);
    // The question's own creative options; another question's never carry over.
    mCreativeOptions = options.creative ? QSharedPointer<TNotationCreativeOptions>::create(*options.creative)
                                        : QSharedPointer<TNotationCreativeOptions>();
    if (mCreativeOptions)
        mCreativeOptions->changed = false;
}

void TAdminContentQuestion::scrapeScoringOptions()
{
    if (mQuestion->assessType != TContentQuestion::AssessCompareNotation)
        return;
    const TQuestionExtractPtr link = mQuestion->questionExtract(U::NotationCorrect);
    if (!link)
        return;
    Options options;
    if (!optionsParse(link, linkPartCount(U::NotationCorrect), options))
        return;
    const int scoring = optionsCheckedOr(mNotationScoringGroup, Options::ScoringBoth);
    bool changed = assignIfDifferent(options.scoringMode, Options::TScoringMode(scoring));
    changed = assignIfDifferent(options.scoreAllPitches,
                                scoring == Options::ScoringPitchOnly && ui->scoreAllPitches->isChecked())
        || changed;
    const int octaves = ui->allowDifferentOctaves->isChecked() ? ui->octavesAssess->currentValue(0) : 0;
    changed = assignIfDifferent(options.octavesSameStructure, octaves == int(Options::OctavesAssess::First)) || changed;
    changed = assignIfDifferent(options.octavesUseIntervals, octaves == int(Options::OctavesAssess::UseIntervals))
        || changed;
    optionsWrite(link, options, changed);
}

void TAdminContentQuestion::scrapeEntryOptions()
{
    if (!usesEntryOptions())
        return;
    const TQuestionExtractPtr link = optionsLink(U::NotationUpdate);
    Options options;
    if (!optionsParse(link, linkPartCount(U::NotationUpdate), options))
        return;
    bool changed = assignIfDifferent(options.gradingHints, ui->gradingHints->toPlainText());
    changed = assignIfDifferent(options.legerLinesMax, ui->legerLinesEnterMax->value()) || changed;
    changed = assignIfDifferent(options.noteTextType,
                                Options::NoteTextType(optionsCheckedOr(mNoteTextTypeGroup, int(options.noteTextType))))
        || changed;
    changed = assignIfDifferent(options.noteTextSelect, Options::NoteTextSelect(optionsCheckedOr(
                                                            mNoteTextSelectGroup, int(options.noteTextSelect))))
        || changed;
    changed = assignIfDifferent(options.noteTextComboFirst, ui->noteTextComboDefault->currentValue(0) == 1) || changed;
    changed = assignIfDifferent(options.noteTextEditHAlign, ui->noteTextEditHAlign->currentValue(options.noteTextEditHAlign))
        || changed;
    changed = assignIfDifferent(options.noteTextEditMWidth, ui->noteTextEditMWidth->value()) || changed;
    changed = assignIfDifferent(options.noteTextOptional, ui->noteTextOptional->currentValue(0) == 1) || changed;
    changed = assignIfDifferent(options.noteTextHAlign, ui->noteTextHAlign->currentValue(options.noteTextHAlign))
        || changed;
    const int vAlign = ui->noteTextVAlign->currentValue(options.noteTextVAlign);
    if (assignIfDifferent(options.noteTextVAlign, vAlign)) {
        changed = true;
        if (mVAlignChanging) {
            // The answer widgets already placed follow the row.
            const bool above = vAlign == TNotationTextPlacementNS::TextAbove;
            for (TNotationBarWidgetEntry &entry : options.barWidgets)
                entry.above = above;
            mVAlignChanging = false;
        }
    }
    changed = assignIfDifferent(options.noteTextLines, libraryTextJoin(ui->groupNoteTextLines->texts())) || changed;
    changed = assignIfDifferent(options.figuredDirectAllowed, ui->chordSymbolFiguredDirectAllowed->isChecked()) || changed;
    changed = assignIfDifferent(options.figuredPivotAllowed, ui->chordSymbolFiguredPivotAllowed->isChecked()) || changed;
    changed = assignIfDifferent(options.figuredSelectionType,
                                TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType(
                                    ui->comboFiguredChords->currentValue(int(options.figuredSelectionType))))
        || changed;
    changed = assignIfDifferent(options.fourPartSource,
                                TFiguredChordsSelectionTypeNS::FourPartSource(
                                    optionsCheckedOr(mFourPartSourceGroup, int(options.fourPartSource))))
        || changed;
    changed = assignIfDifferent(options.fourPartEnterRoman, ui->fourPartFBEnterRN->isChecked()) || changed;
    changed = assignIfDifferent(options.counterpointSpecies,
                                optionsSpeciesKey(optionsCheckedOr(mCounterpointGroup, 1)))
        || changed;
    if (mCreativeOptions && mCreativeOptions->changed) {
        mCreativeOptions->changed = false;
        if (!options.creative || *options.creative != *mCreativeOptions) {
            options.creative = QSharedPointer<TNotationCreativeOptions>::create(*mCreativeOptions);
            changed = true;
        }
    }
    changed = assignIfDifferent(options.barLinesMax, ui->barLinesMax->value()) || changed;
    changed = assignIfDifferent(options.barLinesOverBeams, ui->barLinesOverBeams->isChecked()) || changed;
    optionsWrite(link, options, changed);
}

void TAdminContentQuestion::scrapeGeneralOptions()
{
    const TQuestionExtractPtr link = optionsLink(U::NotationBlank);
    Options options;
    if (!optionsParse(link, linkPartCount(U::NotationBlank), options))
        return;
    const TContentQuestion &q = *mQuestion;
    bool changed = assignIfDifferent(options.spacingInstructBelow, mSpacingInstruct);
    changed = assignIfDifferent(options.spacingInstruct2Below, mSpacingInstruct2) || changed;
    changed = assignIfDifferent(options.spacingDisplayBelow, q.promptShowType == 0 ? 0.0 : ui->displaySpacingBelow->value())
        || changed;
    changed =
        assignIfDifferent(options.spacingDisplay2Below, q.promptShow2Type == 0 ? 0.0 : ui->display2SpacingBelow->value())
        || changed;
    changed = assignIfDifferent(options.keySigClefType, ui->KeySigClef->currentValue(options.keySigClefType)) || changed;
    changed = assignIfDifferent(options.keySigValue, ui->KeySigKeySig->currentValue(options.keySigValue)) || changed;
    changed = assignIfDifferent(options.keySigPalette, ui->KeySigPaletteVisible->isChecked()) || changed;
    changed = assignIfDifferent(options.finalBarLineShown, ui->KeySigDisplayFinalBarLine->isChecked()) || changed;
    changed = assignIfDifferent(options.textPhonetic, mTextTypeGroup->checkedId() == 1) || changed;
    changed = assignIfDifferent(options.textSingleLine, mTextEntryGroup->checkedId() == 1) || changed;
    changed = assignIfDifferent(options.textSingleMWidth, ui->textSingleMWidth->value()) || changed;
    changed = assignIfDifferent(options.textSinglePre, mTextSinglePre) || changed;
    changed = assignIfDifferent(options.textSinglePost, mTextSinglePost) || changed;
    changed = assignIfDifferent(options.textSingleMask, ui->textSingleAllowedChars->text()) || changed;
    changed = assignIfDifferent(options.textSingleAssessList, ui->textSingleAssessList->toPlainText().trimmed()) || changed;
    changed = assignIfDifferent(options.textSingleCaseInsensitive, ui->textSingleCaseInsensitive->isChecked()) || changed;
    changed = assignIfDifferent(options.textSingleStripInt, ui->textSingleStripInternal->isChecked()) || changed;
    changed = assignIfDifferent(options.textMaxChars, ui->textMaxChars->value()) || changed;
    changed = assignIfDifferent(options.textMaxWords, ui->textMaxWords->value()) || changed;
    changed = assignIfDifferent(options.textHideCounts, !ui->textShowCounts->isChecked()) || changed;
    changed = assignIfDifferent(options.feedbackCorrect, mFeedbackCorrect) || changed;
    changed = assignIfDifferent(options.feedbackIncorrect, mFeedbackIncorrect) || changed;
    changed = assignIfDifferent(options.gradingHints, ui->gradingHints->toPlainText()) || changed;
    optionsWrite(link, options, changed);
}
