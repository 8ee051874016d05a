#include "forms/admin/content_question/admin_content_question.h"

#include "content/files/content_extract.h"
#include "database/records/assign_if_different.h"
#include "forms/admin/content_question/content_question_logging_p.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "forms/admin/extract_select/extract_select_form.h"
#include "notation/options/notation_content_options.h"
#include "widget/controls/button_group.h"

#include "ui_admin_content_question.h"

#include <algorithm>
#include <initializer_list>

namespace {

using U = TQuestionExtract;
using Options = TNotationContentOptions;

constexpr int kExtractsNoTonic = 35;
constexpr int kExtractsTapDuringPlay = 1;
constexpr int kExtractsTapAfterPlay = 2;
constexpr int kExtractsTapping = 9;

bool extractsTypeIn(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Every part state of edit becomes view or play.
void extractsDemoteParts(Options &options)
{
    for (Options::PartEntry &entry : options.parts) {
        if (entry.voice1 == Options::VoiceUsage::Editable)
            entry.voice1 = Options::VoiceUsage::Active;
        if (entry.voice2 == Options::VoiceUsage::Editable)
            entry.voice2 = Options::VoiceUsage::Active;
    }
}

Options::AllowedVoicesV1 extractsAllowedVoices(int allowedVoices)
{
    if (allowedVoices < Options::AllowVoice1Either || allowedVoices > Options::StemsAsLoaded)
        return Options::StemsAsLoaded;
    return Options::AllowedVoicesV1(allowedVoices);
}

} // namespace

QString TAdminContentQuestion::normaliseOptionsText(const QString &text) const
{
    if (text.isEmpty())
        return text;
    Options options;
    options.fromString(text, linkPartCount(U::NotationUpdate));
    return options.toString();
}

QString TAdminContentQuestion::playOptionsFromEntry(const QString &entryOptions) const
{
    if (entryOptions.isEmpty())
        return entryOptions;
    Options options;
    options.fromString(entryOptions, linkPartCount(U::NotationUpdate));
    extractsDemoteParts(options);
    options.selections.clear();
    return options.toString();
}

QString TAdminContentQuestion::assessOptionsFromEntry(const QString &entryOptions, const QString &assessOptions) const
{
    if (entryOptions.isEmpty())
        return entryOptions;
    const int partCount = linkPartCount(U::NotationUpdate);
    Options options;
    options.fromString(entryOptions, partCount);
    Options assessed;
    assessed.fromString(assessOptions, partCount);
    options.scoringMode = assessed.scoringMode;
    options.partsUsage = Options::PartsUsage::Edit;
    options.selections.clear();
    if (options.figuredKeyStart == TFiguredChordsSelectionTypeNS::Edit)
        options.figuredKeyStart = TFiguredChordsSelectionTypeNS::Show;
    if (options.figuredKeyMods == TFiguredChordsSelectionTypeNS::Edit)
        options.figuredKeyMods = TFiguredChordsSelectionTypeNS::Show;
    return options.toString();
}

QString TAdminContentQuestion::tappingAssessOptions(const QString &sourceOptions, const QString &assessOptions,
                                                    int allowedVoices) const
{
    if (sourceOptions.isEmpty())
        return sourceOptions;
    const U::TExtractUsage sourceUsage =
        mTapTypeGroup->checkedId() == kExtractsTapAfterPlay ? U::NotationPlay : U::NotationShow;
    const int partCount = linkPartCount(sourceUsage);
    Options assessed;
    assessed.fromString(assessOptions, partCount);
    // The assessed options take the source's settings and parts and keep their scoring.
    Options options;
    options.fromString(sourceOptions, partCount);
    options.scoringMode = assessed.scoringMode;
    options.scoreAllPitches = assessed.scoreAllPitches;
    options.octavesSameStructure = assessed.octavesSameStructure;
    options.octavesUseIntervals = assessed.octavesUseIntervals;
    options.partsUsage = Options::PartsUsage::Edit;
    extractsDemoteParts(options);

    // One part is tapped: the first voice the question's voice rule allows, else the first
    // part that plays or shows.
    const QList<qint64> voices = assessed.editableVoices(extractsAllowedVoices(allowedVoices), false);
    if (!voices.isEmpty()) {
        const int part = int(voices.first() & 0xffffffff);
        const bool secondVoice = (voices.first() >> 32) == 1;
        if (part < options.parts.size()) {
            Options::VoiceUsage &state = secondVoice ? options.parts[part].voice2 : options.parts[part].voice1;
            if (state == Options::VoiceUsage::Active)
                state = Options::VoiceUsage::Editable;
        }
    } else {
        for (Options::PartEntry &entry : options.parts) {
            if (entry.voice1 == Options::VoiceUsage::Active) {
                entry.voice1 = Options::VoiceUsage::Editable;
                break;
            }
            if (entry.voice2 == Options::VoiceUsage::Active) {
                entry.voice2 = Options::VoiceUsage::Editable;
                break;
            }
        }
    }
    return options.toString();
}

void TAdminContentQuestion::setLinkExtract(TQuestionExtract::TExtractUsage usage, int extractNum, const QString &options)
{
    TQuestionExtractPtr link = mQuestion->questionExtract(usage);
    if (!link) {
        link = TQuestionExtractPtr::create();
        link->questionNum = mQuestion->questionNum;
        link->extractUsage = usage;
        link->extractNum = extractNum;
        link->optionsText = options;
        link->setInserted();
        mQuestion->extracts.insert(usage, link);
        link->shareChangeTracking(*mQuestion);
        return;
    }
    bool changed = link->deletedFlag();
    if (changed)
        link->setDeleted(false);
    changed = assignIfDifferent(link->extractNum, extractNum) || changed;
    changed = assignIfDifferent(link->optionsText, options) || changed;
    if (changed)
        link->setModified();
}

bool TAdminContentQuestion::linkMadeFromItem(TQuestionExtract::TExtractUsage usage)
{
    if (mShowing || !mQuestion || !mEditable)
        return false;
    const TQuestionExtractPtr present = liveLink(usage);
    if (present && present->extractNum > 0)
        return false;
    const TContentExtractPtr item = TExtractSelectForm::madeFromExtract(*mQuestion, usage);
    if (!item)
        return false;
    // The view fills the part options a new link starts with as it loads the item.
    setLinkExtract(usage, item->extractNum, QString());
    qCDebug(lcAdminContentQuestion) << "linkMadeFromItem:" << int(usage) << item->extractNum;
    return true;
}

void TAdminContentQuestion::refreshExtractView(TQuestionExtract::TExtractUsage usage)
{
    TContentExtractedWidget *view = nullptr;
    switch (usage) {
    case U::NotationShow:
    case U::DrillImage:
        view = ui->extractDrillShow;
        break;
    case U::NotationPlay:
    case U::DrillAudio:
    case U::DrillMidi:
    case U::DrillVideo:
        view = ui->extractDrillPlay;
        break;
    case U::NotationCorrect:
        view = ui->extractCorrectNotation;
        break;
    case U::NotationUpdate:
        view = ui->extractEnterNotation;
        break;
    default:
        return;
    }
    view->refresh();
}

void TAdminContentQuestion::updateAssessExtractSame()
{
    mAssessExtractSame = false;
    if (mQuestion && extractsTypeIn(currentQuestionType(), {3, 4, 7, 10, 11})) {
        const TQuestionExtractPtr entry = mQuestion->questionExtract(U::NotationUpdate);
        const TQuestionExtractPtr assessed = mQuestion->questionExtract(U::NotationCorrect);
        if (!entry || !assessed) {
            mAssessExtractSame = true;
        } else if (!entry->deletedFlag() && !assessed->deletedFlag() && entry->extractNum == assessed->extractNum) {
            mAssessExtractSame = normaliseOptionsText(assessed->optionsText)
                == assessOptionsFromEntry(entry->optionsText, assessed->optionsText);
        }
    }
    qCDebug(lcAdminContentQuestion) << "set mAssessExtractSame:" << mAssessExtractSame;
}

void TAdminContentQuestion::updatePlayExtractSame()
{
    mPlayExtractSame = false;
    if (mQuestion && mQuestion->appNum != 2 && extractsTypeIn(currentQuestionType(), {3, 4, 7, 10, 11, 14, 17})) {
        const TQuestionExtractPtr entry = mQuestion->questionExtract(U::NotationUpdate);
        const TQuestionExtractPtr played = mQuestion->questionExtract(U::NotationPlay);
        if (!entry) {
            mPlayExtractSame = true;
        } else if (mQuestion->promptPlayType == U::NotationPlay && played && !entry->deletedFlag()
                   && !played->deletedFlag() && entry->extractNum == played->extractNum) {
            mPlayExtractSame = currentQuestionType() == 7
                || normaliseOptionsText(played->optionsText) == playOptionsFromEntry(entry->optionsText);
        }
    }
    qCDebug(lcAdminContentQuestion) << "set mPlayExtractSame:" << mPlayExtractSame;
}

void TAdminContentQuestion::on_extractEnterNotation_extractSelected()
{
    if (mShowing || !mQuestion)
        return;
    const int type = currentQuestionType();
    if (!extractsTypeIn(type, {3, 4, 7, 10, 11, 13, 14, 17}))
        return;
    const TQuestionExtractPtr entry = liveLink(U::NotationUpdate);
    ui->notationOptionsGroup->setEnabled(entry != nullptr);
    if (!entry || !mEditable)
        return;

    if (mPlayExtractSame) {
        setLinkExtract(U::NotationPlay, entry->extractNum, type == 7 ? QString() : playOptionsFromEntry(entry->optionsText));
        ui->playNotation->setChecked(true);
        if (assignIfDifferent(mQuestion->promptPlayType, int(U::NotationPlay)))
            mQuestion->setModified();
        ui->extractDrillPlay->showQuestion(session, mQuestion, U::NotationPlay, 0, nullptr);
        ui->btnStartingPitch->setEnabled(mQuestion->questionType != kExtractsTapping);
        copyStartingFromPlayExtract();
    } else {
        updatePlayExtractSame();
    }

    const TQuestionExtractPtr assessed = liveLink(U::NotationCorrect);
    if (mAssessExtractSame && assessed) {
        setLinkExtract(U::NotationCorrect, entry->extractNum,
                       assessOptionsFromEntry(entry->optionsText, assessed->optionsText));
        refreshExtractView(U::NotationCorrect);
    } else {
        updateAssessExtractSame();
    }
}

void TAdminContentQuestion::copyStartingFromPlayExtract()
{
    if (!mQuestion || !mEditable || mQuestion->startingType != TContentQuestion::StartingNone)
        return;
    const int playType = mQuestion->promptPlayType;
    if (playType != U::DrillAudio && playType != U::NotationPlay && playType != U::DrillMidi)
        return;
    const QSharedPointer<TContentExtract> extract = mQuestion->extract(U::TExtractUsage(playType));
    if (!extract)
        return;
    TContentQuestion &q = *mQuestion;
    bool changed = false;
    if (extract->startTonality == 1 || extract->startTonality == 2)
        changed = assignIfDifferent(q.startingTonality, extract->startTonality) || changed;
    if (extract->startTonicNote != kExtractsNoTonic)
        changed = assignIfDifferent(q.startingTonic, extract->startTonicNote) || changed;
    if (q.countInSource() == 1) {
        changed = assignIfDifferent(q.countinTimeSig, extract->startTimeSig) || changed;
        changed = assignIfDifferent(q.countinTempo, extract->startTempo) || changed;
    }
    if (changed)
        q.setModified();
    qCDebug(lcAdminContentQuestion) << "copyStartingFromPlayExtract: tonality" << q.startingTonality << "tonic"
                                    << q.startingTonic << "time sig" << q.countinTimeSig << "tempo" << q.countinTempo;
    if (!mShowing)
        saveQuestion();
}

void TAdminContentQuestion::updateTappingAssessExtract()
{
    if (!mQuestion || !mEditable || currentQuestionType() != kExtractsTapping)
        return;
    const int tapType = mTapTypeGroup->checkedId() >= 0 ? mTapTypeGroup->checkedId() : mQuestion->tapDrillType;
    const U::TExtractUsage sourceUsage = tapType == kExtractsTapAfterPlay ? U::NotationPlay : U::NotationShow;
    const TQuestionExtractPtr assessed = liveLink(U::NotationCorrect);
    const TQuestionExtractPtr played = liveLink(U::NotationPlay);
    if (tapType == kExtractsTapDuringPlay && !assessed && played) {
        const QString options = tappingAssessOptions(played->optionsText, QString(), mQuestion->editAllowedVoices);
        setLinkExtract(U::NotationShow, played->extractNum, options);
        setLinkExtract(U::NotationCorrect, played->extractNum, options);
        refreshExtractView(U::NotationShow);
        refreshExtractView(U::NotationCorrect);
        return;
    }
    const TQuestionExtractPtr source = liveLink(sourceUsage);
    if (!source)
        return;
    setLinkExtract(U::NotationCorrect, source->extractNum,
                   tappingAssessOptions(source->optionsText, assessed ? assessed->optionsText : QString(),
                                        mQuestion->editAllowedVoices));
    refreshExtractView(U::NotationCorrect);
}
