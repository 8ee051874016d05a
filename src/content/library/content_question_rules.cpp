// What one library question answers about itself: which links its settings use, how a
// highlight question selects, its icon, whether it may be edited or deleted, whether the
// teacher assesses it, and what the question editor must offer.

#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/question_library_settings.h"
#include "topics/drill/drill_question.h"
#include "widget/drill/tapping.h"

#include <QtCore/QStringMatcher>

using Q = TDrill::Question;
using U = TQuestionExtract;

namespace {

bool typeIn(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The types whose answer is worked into the NotationUpdate score.
bool usesAnswerNotation(int type)
{
    return (type >= Q::EnterNotation && type <= Q::EnterNotationText)
        || (type >= Q::EnterBeaming && type <= Q::FourPartWriting) || type == Q::Counterpoint;
}

void warnUnhandledHighlight(const char *operation, int value)
{
    qCWarning(lcContentQuestion).noquote()
        << operation << "Unhandled highlight type"
        << QMetaEnum::fromType<TContentQuestion::TEnterHightlightType>().valueToKey(value) << value;
}

} // namespace

QString TContentQuestion::getHighlightNoSelectionMessage() const
{
    switch (enterHighlightType) {
    case HighlightNotes:
        return tr("You must highlight at least one note.");
    case HighlightMeasures:
        return tr("You must highlight at least one measure.");
    case HighlightBars:
        return tr("You must highlight at least one bar.");
    case HighlightParts:
        return tr("You must highlight at least one part.");
    default:
        warnUnhandledHighlight("getHighlightNoSelectionMessage:", enterHighlightType);
        return QStringLiteral("Unhandled highlight type in validation.");
    }
}

int TContentQuestion::getHighlightPlayModes() const
{
    switch (enterHighlightType) {
    case HighlightNotes:
        return 40;
    case HighlightMeasures:
        return 8;
    case HighlightBars:
        return 4;
    case HighlightParts:
        return 2;
    default:
        warnUnhandledHighlight("getHighlightPlayModes:", enterHighlightType);
        return 32;
    }
}

int TContentQuestion::getHighlightSelectMode() const
{
    switch (enterHighlightType) {
    case HighlightNotes:
    case HighlightMeasures:
    case HighlightBars:
    case HighlightParts:
        return enterHighlightType;
    default:
        warnUnhandledHighlight("getHighlightSelectMode:", enterHighlightType);
        return 0;
    }
}

TContentQuestion::IconType TContentQuestion::iconType() const
{
    switch (questionType) {
    case Q::MultipleChoice:
    case Q::ExtendedChoices:
        return IconType::MultChoice;
    case Q::EnterText:
        return IconType::Text;
    case Q::UpdateNotation:
    case Q::EnterNotationText:
    case Q::EnterBeaming:
    case Q::EnterBarLines:
    case Q::EnterKeySig:
    case Q::Creative:
    case Q::FourPartWriting:
    case Q::Counterpoint:
        return IconType::Notation;
    case Q::HighlightNotation:
        return IconType::Highlight;
    case Q::EnterChordSymbols:
        return enterChordSymbolType != EnterChordFigured ? IconType::JazzChords : IconType::FigureChords;
    case Q::Tap:
        return IconType::Tap;
    case Q::Record:
        return IconType::Record;
    case Q::Presentation:
        return IconType::Presentation;
    default:
        return IconType::Unknown;
    }
}

bool TContentQuestion::usesExtractUsage(int usage) const
{
    switch (usage) {
    case U::DrillAudio:
    case U::NotationPlay:
    case U::DrillMidi:
    case U::DrillVideo:
        return promptPlayType == usage;
    case U::DrillImage:
    case U::NotationShow:
        return promptShowType == usage;
    case U::DrillImage2:
    case U::NotationShow2:
        return promptShow2Type == usage;
    case U::NotationUpdate:
        return usesAnswerNotation(questionType);
    case U::NotationBlank:
        return true;
    case U::NotationCorrect:
        return assessType == AssessCompareNotation;
    case U::NotationStarting:
        return startingType == StartingNotation;
    case U::AudioStarting:
        return startingType == StartingAudio;
    case U::MidiStarting:
        return startingType == StartingMidi;
    default:
        return false;
    }
}

bool TContentQuestion::editsSelectedVoices(int usage) const
{
    if (usage != U::NotationUpdate)
        return false;
    switch (questionType) {
    case Q::UpdateNotation:
    case Q::Creative:
    case Q::FourPartWriting:
    case Q::Counterpoint:
        return true;
    default:
        return false;
    }
}

bool TContentQuestion::choiceUsesExtractUsage(const TQuestionChoice &choice, int usage) const
{
    if (questionType != Q::MultipleChoice && questionType != Q::ExtendedChoices)
        return false;
    const bool shown = questionType == Q::MultipleChoice || choice.choiceSeqNum > 0;
    switch (usage) {
    case U::ChoiceDrillAudio:
    case U::ChoiceDrillImage:
    case U::ChoiceDrillNotation:
    case U::ChoiceDrillMidi:
        return choiceExtractType == usage;
    case U::ChoiceResultAudio:
        return shown && choiceExtractType != U::ChoiceDrillAudio && choice.resultPlayType == usage;
    case U::ChoiceResultImage:
        return shown && choiceExtractType != U::ChoiceDrillImage && choice.resultShowType == usage;
    case U::ChoiceResultNotationShow:
        return shown && choiceExtractType != U::ChoiceDrillNotation && choice.resultShowType == usage;
    case U::ChoiceResultNotationPlay:
        return shown && choiceExtractType != U::ChoiceDrillNotation && choice.resultPlayType == usage;
    case U::ChoiceResultMidi:
        return shown && choiceExtractType != U::ChoiceDrillMidi && choice.resultPlayType == usage;
    case U::ChoiceResultImage2:
    case U::ChoiceResultNotationShow2:
        return shown && choice.resultShow2Type == usage;
    default:
        return false;
    }
}

bool TContentQuestion::removeUnusedContent()
{
    bool marked = false;
    for (const TQuestionExtractPtr &link : std::as_const(extracts)) {
        if (!usesExtractUsage(link->extractUsage) && !link->deletedFlag()) {
            link->setDeleted();
            marked = true;
        }
    }
    const bool keepsChoices = questionType == Q::MultipleChoice || questionType == Q::ExtendedChoices;
    for (const TQuestionChoicePtr &choice : std::as_const(choices)) {
        if (!keepsChoices) {
            choice->setDeleted();
            marked = true;
        }
        for (const TQuestionExtractPtr &link : std::as_const(choice->extracts)) {
            if (keepsChoices && choiceUsesExtractUsage(*choice, link->extractUsage))
                continue;
            if (!keepsChoices || !link->deletedFlag()) {
                link->setDeleted();
                marked = true;
            }
        }
    }
    return marked;
}

bool TContentQuestion::isEditable() const
{
    if (!editable)
        return false;
    return !hasResults || TQuestionLibrarySettings::current().allowEditingQuestionsWithResults;
}

bool TContentQuestion::isDeletable() const
{
    return isEditable() && !usedByCourses && !usedByLevels;
}

bool TContentQuestion::isForApplication(int application) const
{
    return application == 0 || application == 3 || application == 4 || application == appNum;
}

bool TContentQuestion::usesAudio() const
{
    if (promptPlayType == U::DrillAudio || promptPlayType == U::DrillVideo)
        return true;
    if (questionType == Q::MultipleChoice && choiceExtractType == U::ChoiceDrillAudio)
        return true;
    if (startingType == StartingAudio)
        return true;
    return std::any_of(choices.cbegin(), choices.cend(),
                       [](const TQuestionChoicePtr &choice) { return choice->resultPlayType == U::ChoiceResultAudio; });
}

TQuestionExtract::TExtractUsage TContentQuestion::answerNotationUsage() const
{
    return questionType == Q::EnterText ? U::NotationBlank : U::NotationUpdate;
}

bool TContentQuestion::isWorkingScoreUsage(int usage) const
{
    return usage == U::NotationUpdate
        && typeIn(questionType, {Q::UpdateNotation, Q::Creative, Q::FourPartWriting, Q::Counterpoint});
}

bool TContentQuestion::needsTeacherAssessment() const
{
    switch (questionType) {
    case Q::EnterText:
    case Q::EnterNotation:
    case Q::UpdateNotation:
    case Q::Creative:
    case Q::FourPartWriting:
    case Q::Counterpoint:
        return assessType == AssessTeacher;
    case Q::EnterNotationText: {
        // Students type note texts freely unless the notation offers a palette or a type.
        const TQuestionExtractPtr link = questionExtract(U::NotationUpdate);
        return link && !link->optionsText.contains(QLatin1String("NoteTextPalette"))
            && !link->optionsText.contains(QLatin1String("NoteTextType "));
    }
    case Q::Record:
        return true;
    default:
        return false;
    }
}

bool TContentQuestion::hasQuestionFeedback() const
{
    return typeIn(questionType, {Q::EnterNotation, Q::UpdateNotation, Q::HighlightNotation, Q::EnterChordSymbols,
                                 Q::EnterNotationText, Q::EnterBeaming, Q::EnterBarLines});
}

bool TContentQuestion::requiresFiguredChords() const
{
    if (typeIn(questionType, {Q::Creative, Q::FourPartWriting, Q::Counterpoint}))
        return true;
    return typeIn(questionType, {Q::UpdateNotation, Q::EnterChordSymbols}) && enterChordSymbolType == EnterChordFigured;
}

int TContentQuestion::tapMetronomeType() const
{
    return tapDrillType == Tapping::drillDuringPlay ? Tapping::metronomeNone : Tapping::metronomeBar;
}

bool TContentQuestion::playbackRequired(int application, int type, int choiceExtract, int tapDrill, int recordDrill,
                                        int choiceNotation)
{
    if (application == 1) {
        if (type == Q::MultipleChoice)
            return choiceExtract == U::ChoiceDrillText || choiceExtract == U::ChoiceDrillImage
                || (choiceExtract == U::ChoiceDrillNotation && choiceNotation == ChoiceNotationShowOnly);
        if (type == Q::Record)
            return recordDrill != 0;
        return type != Q::Presentation;
    }
    if (application == 2)
        return type == Q::Tap && (tapDrill == Tapping::drillDuringPlay || tapDrill == Tapping::drillAfterPlay);
    return false;
}

bool TContentQuestion::containsText(const QStringMatcher &matcher) const
{
    return matcher.indexIn(name.text()) >= 0 || matcher.indexIn(instructions.text()) >= 0
        || matcher.indexIn(instructions2.text()) >= 0 || matcher.indexIn(tags.text()) >= 0;
}
