// Marking a library answer from the assessor's stored state: the library question is found
// again by number, the answer goes through the comparison of its question type, and the
// feedback gets the verdict, the counts, the sections that show the correct and the given
// answer, and their playback.

#include "application/settings/program_settings.h"
#include "content/counterpoint/drill/drill.h"
#include "content/files/content_extract.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/music/duration.h"
#include "content/music/notation_ticks.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/generic_topic.h"
#include "core/task_result.h"
#include "core/text/html_helpers.h"
#include "core/text/text_helpers.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/transpose/transpose_operations.h"
#include "sound/midi/midi_play_parts.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/extract_video_link.h"
#include "topics/drill/tapping_question.h"
#include "widget/video/web_video_extract.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using Group = TDrill::FeedbackSectionGroup;
using Section = TDrill::FeedbackSection;
using SectionPtr = QSharedPointer<TDrill::FeedbackSection>;
using GenericDrillInfo::addGroup;
using GenericDrillInfo::cloneOf;
using GenericDrillInfo::fail;
using GenericDrillInfo::IncorrectText;
using GenericDrillInfo::markModified;
using GenericDrillInfo::trAssessor;

// TNotationPlayMode bits All, Part, Bar and Measure.
constexpr int ChoiceFeedbackPlayMode = 15;
// CHOICE_EXTRACT_TYPE values.
constexpr int ChoiceImages = 2;
constexpr int ChoiceNotations = 3;

// A choice's feedback score plays what is clicked (all, part, bar or measure), with piano
// when the question asks for it.
void choiceScoreSetUp(TNotationScore &score, const TContentQuestion &question)
{
    // Call this before Relayout, as both callers do, so that the layout is made with the final
    // mouse mode.
    score.MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
    // 15 is 1 + 2 + 4 + 8, so the four play bits are set together and the click decides how much
    // is heard.
    score.playMode = ChoiceFeedbackPlayMode;
    score.defaultInstruments = question.playPianoInstead;
}

// The playback of a score without accents, null when it plays no note.
QSharedPointer<TSMF> notesPlayback(const TNotationScore &score)
{
    // The parts are collected first and tested for notes, so a score of rests gives null and the
    // feedback gets no empty playback.
    const TMidiPlayParts parts = GenericDrillInfo::playPartsOf(score);
    if (!parts.hasNotes())
        return {};
    auto smf = QSharedPointer<TSMF>::create();
    smf->setParts(parts);
    return smf;
}

// A choice's own extract of the usage, when the choice uses it.
QSharedPointer<TContentExtract> choiceExtract(const TContentQuestion &question, const TQuestionChoice &choice,
                                              U::TExtractUsage usage)
{
    // The question decides whether a usage counts for this choice. Without the test an extract
    // that the choice still holds but no longer uses would appear in the feedback.
    if (!question.choiceUsesExtractUsage(choice, usage))
        return {};
    return choice.extract(usage);
}

} // namespace

// Works in three steps: the playback of the prompt, the marking by question type, then the
// playback of the scores that marking put into the feedback. The last step must stay last because
// it reads questionNotation and answerNotation, which the assess methods set.
bool TGenericDrillAssessor::assessAnswerShort(const TDrill::UserAnswer &answerIn, TDrill::Feedback &feedback, int mode,
                                              TTaskResult &result)
{
    // questionValue must already hold the library's question number. When the library does not
    // find it, marking ends here with a general error and the feedback is untouched.
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(questionValue());
    if (!question)
        return fail(result, QStringLiteral("assessAnswer: Unable to find question."), TErrorTypeNS::etGeneralError);
    // The answer's notation is marked modified; the record itself is the caller's.
    TDrill::UserAnswer answer = answerIn;

    // A question without a NotationBlank extract is marked with default options; that is not an
    // error.
    TNotationContentOptions contentOptions;
    if (const TQuestionExtractPtr blank = question->questionExtract(U::NotationBlank))
        contentOptions.fromString(blank->optionsText);

    // Zero means that the question has no prompt to play. A usage whose extract is not found is
    // passed over in the same way, without a caption.
    const int promptUsage = question->promptPlayType;
    if (promptUsage != 0) {
        const QSharedPointer<TContentExtract> extract = question->extract(U::TExtractUsage(promptUsage));
        if (extract) {
            feedback.questionPlayCaption = trAssessor("Play question");
            // A result of its own, so that a failure to get the URL does not reach the caller's
            // result. The student's answer can be marked without the prompt playback.
            TTaskResult urlResult;
            switch (promptUsage) {
            case U::DrillAudio:
                feedback.questionPlayAudioUrl = extract->publicUrl(urlResult);
                break;
            case U::DrillMidi:
                feedback.questionPlayMidiUrl = extract->publicUrl(urlResult);
                break;
            case U::NotationPlay:
                // Notation has no address to play from, so its playback is generated; it stays
                // null when the notation cannot be loaded.
                feedback.questionSMF = promptPlayback(*question, U::NotationPlay, extract);
                break;
            case U::DrillVideo:
                feedback.questionPlayVideo = videoLink(*extract);
                break;
            default:
                break;
            }
        }
    }

    bool ok = true;
    switch (questionType()) {
    // Nothing to mark, yet these types still run through the common tail and return true.
    case Q::Unset:
    case Q::Presentation:
        break;
    case Q::MultipleChoice:
        ok = assessChoices(*question, answer, feedback, result);
        break;
    case Q::EnterText:
        ok = assessText(*question, answer, feedback, result);
        break;
    case Q::UpdateNotation:
    case Q::Creative:
        ok = assessUpdated(*question, answer, feedback, contentOptions, result);
        break;
    case Q::HighlightNotation:
        ok = assessHighlight(*question, answer, feedback, contentOptions, result);
        break;
    case Q::EnterChordSymbols:
        ok = assessChordSymbolAnswer(*question, answer, feedback, contentOptions, result);
        break;
    case Q::EnterNotationText:
        ok = assessNotationText(*question, answer, feedback, contentOptions, result);
        break;
    case Q::Tap:
        assessTaps(answer, feedback);
        break;
    case Q::EnterBeaming:
        // Tested here because assessBeaming takes the notation for granted; the error is the
        // student's answer, not a general one.
        if (!answer.notation)
            return fail(result, QStringLiteral("Invalid user answer notation beaming"),
                        TErrorTypeNS::etInvalidUserAnswer);
        ok = assessBeaming(answer, feedback, contentOptions, result);
        break;
    case Q::EnterBarLines:
        ok = assessBarLines(answer, feedback, contentOptions, result);
        break;
    case Q::EnterKeySig:
        ok = assessKeySig(answer, feedback, result);
        break;
    case Q::FourPartWriting:
        ok = assessFourPart(*question, answer, feedback, mode, result);
        break;
    case Q::Record:
        // Both a length and a stored attachment are needed, since the instructor can judge only a
        // recording that exists. A duration of 0 fails even when there is an attachment.
        if (answer.recordingDuration == 0 || answer.attachmentLocation.isEmpty())
            return fail(result, QStringLiteral("Invalid recording answer"), TErrorTypeNS::etInvalidUserAnswer);
        instructorAssessment(feedback);
        break;
    case Q::ExtendedChoices:
        ok = assessExtended(*question, answer, feedback, result);
        break;
    case Q::Counterpoint:
        ok = assessCounterpointAnswer(*question, answer, feedback, mode, result);
        break;
    default:
        // A new question type must get its own case above, otherwise answers to it end here as a
        // general error.
        return fail(result, QStringLiteral("assessAnswer: Unhandled question type %1").arg(questionType()),
                    TErrorTypeNS::etGeneralError);
    }
    // The prompt fields may already be filled at this point, so after false the feedback is
    // incomplete and result holds the reason.
    if (!ok)
        return false;

    // Common tail.
    if (mode == 2 && !feedback.questionSMF) {
        // Mode 2 only fills a gap: when the prompt was itself playable notation, its playback is
        // kept. The shown notation is used for NotationShow and NotationShow2, and other kinds of
        // prompt add nothing.
        const int show = question->promptShowType;
        if (show == U::NotationShow || show == U::NotationShow2) {
            if (const QSharedPointer<TContentExtract> extract = question->extract(U::TExtractUsage(show)))
                feedback.questionSMF = promptPlayback(*question, U::TExtractUsage(show), extract);
        }
    }
    // A playback that an assess method supplied itself is kept. For a score without notes the
    // result is null, so the field simply stays empty.
    if (feedback.questionNotation && !feedback.questionNotationSMF)
        feedback.questionNotationSMF = notesPlayback(*feedback.questionNotation);
    if (feedback.answerNotation && !feedback.answerNotationSMF)
        feedback.answerNotationSMF = notesPlayback(*feedback.answerNotation);
    return true;
}

// Builds the playback from a temporary score loaded from the extract. A loading error gives null
// and is not reported, because the prompt playback is an extra and must not stop the marking.
QSharedPointer<TSMF> TGenericDrillAssessor::promptPlayback(const TContentQuestion &question,
                                                           TQuestionExtract::TExtractUsage usage,
                                                           const QSharedPointer<TContentExtract> &extract) const
{
    TNotationScore score;
    score.jazzSymbolMap = mJazzChordSymbols;
    // The loader wants a shared pointer while this method has only a reference, so the question is
    // fetched again by its number.
    const TContentQuestionPtr shared = TContentQuestionData::instance()->findQuestion(question.questionNum);
    const QString error =
        TGenericDrillInfo::loadNotation(extract, score, question.questionExtract(usage), shared, 0, false);
    if (!error.isEmpty())
        return {};
    score.defaultInstruments = question.playPianoInstead;
    auto smf = QSharedPointer<TSMF>::create();
    smf->setParts(GenericDrillInfo::playPartsOf(score));
    return smf;
}

void TGenericDrillAssessor::instructorAssessment(TDrill::Feedback &feedback)
{
    // Tells readers of the feedback that the verdict is still open; correct and the counts are not
    // set here.
    feedback.evaluatedLater = true;
    feedback.message = QCoreApplication::translate("TGenericDrillInfo", "The answer will be assessed by your instructor.");
}

QString TGenericDrillAssessor::feedbackTextByResult(const TDrill::Feedback &feedback,
                                                    const TNotationContentOptions &options)
{
    return feedback.correct ? options.feedbackCorrect : options.feedbackIncorrect;
}

// Multiple choice.

TQuestionChoicePtr TGenericDrillAssessor::libraryChoiceOf(const TContentQuestion &question,
                                                          const TGenericDrillChoice &choice)
{
    const int index = choice.questionChoiceIndex;
    return index >= 0 && index < question.choices.size() ? question.choices.at(index) : TQuestionChoicePtr();
}

// Has two ways of marking. With a single selection, the verdict is the library flag of the chosen
// choice; when all correct choices must be selected, each relevant choice is counted. Both first
// restore the links from the stored choices to the library and then add sections to groups for
// correct, missed and given answers.
bool TGenericDrillAssessor::assessChoices(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                          TDrill::Feedback &feedback, TTaskResult &result)
{
    const QSharedPointer<TContentFileData> files = TContentFileData::instance();
    for (const TGenericDrillChoicePtr &choice : std::as_const(mDrillChoices)) {
        // A missing entry cannot be skipped, since the stored and the given answers are positions
        // in this list.
        if (!choice)
            return fail(result, QStringLiteral("assessAnswer: Stored choice missing."), TErrorTypeNS::etGeneralError);
        // Must be done for the whole list before marking, as the code below reads libraryChoice
        // without testing it again.
        choice->libraryChoice = libraryChoiceOf(question, *choice);
        if (!choice->libraryChoice)
            return fail(result,
                        QStringLiteral("assessAnswer: Stored choice %1 does not fit the question.")
                            .arg(choice->questionChoiceIndex),
                        TErrorTypeNS::etGeneralError);
        // Only the extract numbers are part of the stored choice, so the extracts are looked up
        // again. Zero or less means that the choice has none.
        if (choice->playExtractNum > 0)
            choice->playExtract = files->findExtract(choice->playExtractNum);
        if (choice->imageExtractNum > 0)
            choice->imageExtract = files->findExtract(choice->imageExtractNum);
    }

    feedback.useSectionGroups = true;
    // Groups are addressed by index because adding a group can move the list's elements, which
    // would break a reference kept from before. With an empty list the correct group is 0, the
    // missed group 1 and the group of the student's answer 2.
    const int correctGroup = int(feedback.sectionGroups.size());
    addGroup(feedback, Group::CorrectAnswer);
    const int missedGroup = correctGroup + 1;
    addGroup(feedback, Group::MissedAnswer);
    // Builds one section and adds it to the given group. The section is added only after it was
    // filled completely, so a failed choice leaves no half-filled one behind.
    const auto append = [&](int groupIndex, const TGenericDrillChoice &choice, const QString &caption, bool dedupe) {
        auto section = SectionPtr::create();
        if (!fillChoiceSection(question, choice, *section, caption, result))
            return false;
        if (dedupe)
            dropRepeatedPlay(feedback, *section);
        feedback.sectionGroups[groupIndex].sections.append(section);
        return true;
    };
    const qsizetype count = mDrillChoices.size();

    if (!question.choiceMustSelectAllCorrect) {
        const int i = answer.choice;
        if (i < 0 || i >= count)
            return fail(result, QStringLiteral("assessAnswer: No answer selected, or invalid index."),
                        TErrorTypeNS::etInvalidUserAnswer);
        // The verdict comes from the library's flag, not from a comparison with the stored correct
        // choice, so any choice flagged correct is accepted.
        feedback.correct = mDrillChoices.at(i)->libraryChoice->isCorrectAnswer;
        int shown = i;
        if (!feedback.correct) {
            // The stored correct choice is needed only for a wrong answer, so its range is checked
            // only then. A right answer is shown by its own choice.
            if (choice() < 0 || choice() >= count)
                return fail(result, QStringLiteral("assessAnswer: Stored correct choice %1 does not fit the question.")
                                        .arg(choice()),
                            TErrorTypeNS::etGeneralError);
            shown = choice();
        }
        if (!append(correctGroup, *mDrillChoices.at(shown), trAssessor("Play correct"), true))
            return false;
        // The remaining correct choices follow the one already shown. If 1 and 3 are correct and
        // the student chose 3, the order is 3, then 1; if the student chose 0 and the stored
        // choice is 1, it is 1, then 3.
        for (int c = 0; c < count; ++c) {
            if (c != shown && mDrillChoices.at(c)->libraryChoice->isCorrectAnswer
                && !append(correctGroup, *mDrillChoices.at(c), trAssessor("Play correct"), true))
                return false;
        }
        if (!feedback.correct) {
            // This group exists only after a wrong answer here, while the branch for several
            // selections below always adds it.
            const int wrongGroup = int(feedback.sectionGroups.size());
            addGroup(feedback, Group::YourAnswer);
            if (!append(wrongGroup, *mDrillChoices.at(i), trAssessor("Play answer"), false))
                return false;
        }
        return true;
    }

    const int wrongGroup = int(feedback.sectionGroups.size());
    addGroup(feedback, Group::YourAnswer);
    if (answer.choiceIndexes.isEmpty())
        return fail(result, QStringLiteral("assessAnswer: No multi answer selected."), TErrorTypeNS::etInvalidUserAnswer);
    // The indexes are all checked before the first is counted, so an invalid one leaves the counts
    // unchanged.
    for (int index : answer.choiceIndexes) {
        if (index < 0 || index >= count)
            return fail(result, QStringLiteral("assessAnswer: Multi answer index invalid."),
                        TErrorTypeNS::etInvalidUserAnswer);
    }
    // Runs over the choices and not over the student's indexes, so an index given twice counts
    // once. If 0 and 1 are correct and the student selects 1 and 3, then 0 is missed, 1 is right
    // and 3 is wrong: 3 expected, 1 correct, 2 incorrect.
    for (int i = 0; i < count; ++i) {
        const TGenericDrillChoice &choice = *mDrillChoices.at(i);
        const bool selected = answer.choiceIndexes.contains(i);
        if (!choice.libraryChoice->isCorrectAnswer) {
            // A wrong choice that was left alone earns nothing and appears nowhere in the
            // feedback.
            if (!selected)
                continue;
            // A wrong selection raises the expected count too, which keeps expected equal to
            // correct plus incorrect.
            ++feedback.complexExpected;
            ++feedback.complexIncorrect;
            if (!append(wrongGroup, choice, trAssessor("Play incorrect"), false))
                return false;
            continue;
        }
        ++feedback.complexExpected;
        if (selected) {
            ++feedback.complexCorrect;
            if (!append(correctGroup, choice, trAssessor("Play correct"), true))
                return false;
        } else {
            ++feedback.complexIncorrect;
            if (!append(missedGroup, choice, trAssessor("Play missed correct"), true))
                return false;
        }
    }
    // One missed or one wrong selection is enough to make the whole answer wrong.
    feedback.correct = feedback.complexIncorrect == 0;
    return true;
}

void TGenericDrillAssessor::dropRepeatedPlay(TDrill::Feedback &feedback, TDrill::FeedbackSection &section)
{
    if (section.playCaption.isEmpty() || feedback.questionPlayCaption.isEmpty())
        return;
    if (!section.playAudioUrl.isEmpty() && section.playAudioUrl == feedback.questionPlayAudioUrl) {
        feedback.questionPlayAudioUrl.clear();
        feedback.questionPlayCaption.clear();
    }
    if (!section.playMidiUrl.isEmpty() && section.playMidiUrl == feedback.questionPlayMidiUrl) {
        feedback.questionPlayMidiUrl.clear();
        feedback.questionPlayCaption.clear();
    }
}

// Loads a fresh score for the choice and gives it the transposition stored with the assessor, so
// that it matches the question as it was shown. The work is done on a local score, and target is
// not touched when loading fails.
bool TGenericDrillAssessor::choiceNotationInto(const TContentQuestion &question, const TGenericDrillChoice &choice,
                                               TQuestionExtract::TExtractUsage usage,
                                               QSharedPointer<TNotationScore> &target, const QString &loadMessage,
                                               const char *transposeMessage, TTaskResult &result) const
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->jazzSymbolMap = mJazzChordSymbols;
    // A score needs a definite system for its labels, so Unknown becomes I64 here.
    score->chordLabelOptions.figuredSystem =
        mFiguredSystem == FiguredSystemNS::FiguredSystem::Unknown ? FiguredSystemNS::FiguredSystem::I64 : mFiguredSystem;
    const TContentQuestionPtr shared = TContentQuestionData::instance()->findQuestion(question.questionNum);
    const QString error = TGenericDrillInfo::loadChoiceNotation(*score, usage, choice, shared);
    if (!error.isEmpty())
        return fail(result, loadMessage, TErrorTypeNS::etInvalidUserAnswer, error);
    if (mAppliedTranspose && mAppliedTranspose->required) {
        // The copy is taken before transposing because a failed transposition may leave the score
        // partly changed. In that case the untransposed copy is shown and the failure is only
        // logged.
        const QSharedPointer<TNotationScore> copy = cloneOf(score);
        if (const std::optional<Transpose::Error> failure = Transpose::transposeScore(*mAppliedTranspose, *score)) {
            qCDebug(lcGenericTopic).noquote() << transposeMessage << failure->first << failure->second;
            score = copy;
        }
    }
    target = score;
    return true;
}

// Collects what the feedback shows for one choice and notes in content whether there was anything.
// The label comes last because it may depend on everything before it having been empty.
bool TGenericDrillAssessor::fillChoiceSection(const TContentQuestion &question, const TGenericDrillChoice &choice,
                                              TDrill::FeedbackSection &section, const QString &playCaption,
                                              TTaskResult &result, bool *hasContent) const
{
    Q_UNUSED(playCaption)
    bool content = false;
    // The guard reports content on each return, so the early exits after a failed load need no
    // code of their own.
    const auto done = qScopeGuard([&] {
        if (hasContent)
            *hasContent = content;
    });
    const TQuestionChoice &library = *choice.libraryChoice;
    const QString feedbackText = library.feedbackText.text();
    if (!feedbackText.isEmpty()) {
        // The tags are expanded first, so that the line-break step works on the final text.
        QString text = addTargetBlankToLinks(TDuration::expandTags(feedbackText, mRhythmOption));
        ensureHtmlLineBreaks(text);
        section.feedbackText = text;
        content = true;
    }
    if (question.choiceExtractType == ChoiceImages) {
        if (choice.imageExtract)
            content = true;
    } else if (choiceExtract(question, library, U::ChoiceResultImage)) {
        content = true;
    }
    if (choiceExtract(question, library, U::ChoiceResultImage2))
        content = true;

    if (question.choiceExtractType == ChoiceNotations) {
        // The choice's own notation is copied, not loaded again, so the feedback shows what the
        // student saw. The copy also keeps the mouse mode set below away from the stored score.
        if (choice.drillNotation) {
            section.notation = QSharedPointer<TNotationScore>::create();
            section.notation->Assign(*choice.drillNotation, true, false, true);
            section.notation->jazzSymbolMap = mJazzChordSymbols;
        }
    } else if (question.choiceUsesExtractUsage(library, U::ChoiceResultNotationShow)) {
        if (!choiceNotationInto(question, choice, U::ChoiceResultNotationShow, section.notation,
                                QStringLiteral("Unable to load result notation to show"),
                                "Transpose feedback choice notation failed", result))
            return false;
    }
    if (section.notation) {
        // The setup changes the mode of this score, which is either a copy or freshly loaded, so
        // the stored choice stays as it was.
        choiceScoreSetUp(*section.notation, question);
        section.notation->Relayout();
        content = true;
    }
    if (question.choiceUsesExtractUsage(library, U::ChoiceResultNotationShow2)) {
        if (!choiceNotationInto(question, choice, U::ChoiceResultNotationShow2, section.notation2,
                                QStringLiteral("Unable to load second result notation to show"),
                                "Transpose feedback choice second notation failed", result))
            return false;
        // No null test is needed, because choiceNotationInto has set the score whenever it returns
        // true.
        choiceScoreSetUp(*section.notation2, question);
        section.notation2->Relayout();
        content = true;
    }
    // The label is also the fallback for a choice with nothing else to show. With resultShowLabels
    // off, a choice labelled B gets no caption when it has feedback text, but gets B when it has
    // no content at all.
    if (!choice.drillLabel.isEmpty() && (question.resultShowLabels || !content)) {
        section.caption = choice.drillLabel;
        content = true;
    }
    return true;
}

// Single-line text.

bool TGenericDrillAssessor::assessText(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                       TDrill::Feedback &feedback, TTaskResult &)
{
    // Counts words, not characters, so that an answer without a single word gets the message and
    // is not compared. The verdict and counts are left as they are.
    if (wordCount(answer.text) == 0) {
        feedback.message = trAssessor("You must enter some text.");
        return true;
    }
    // Without stored comparison settings the program cannot judge the text.
    if (!mTextSingle) {
        instructorAssessment(feedback);
        return true;
    }
    QStringList accepted;
    const TContentQuestionPtr shared = TContentQuestionData::instance()->findQuestion(question.questionNum);
    // Fills accepted as well as the verdict and the three counts, so the captions below must come
    // after it.
    TGenericDrillInfo::compareTextSingle(shared, answer.text, mTextSingle, accepted, feedback, feedback.complexExpected,
                      feedback.complexIncorrect, feedback.complexCorrect);
    // What the student typed and the accepted answers are shown as typed, never as markup.
    QStringList shown;
    for (const QString &text : std::as_const(accepted))
        shown.append(text.toHtmlEscaped());
    // The texts were escaped before they are put between the italic tags; escaping the finished
    // caption would turn the tags into visible text.
    feedback.questionCaption = shown.size() == 1 ? trAssessor("Correct answer <i>%1</i>.").arg(shown.constFirst())
                                                 : trAssessor("Correct answers <i>%1</i>.").arg(joinWithOr(shown));
    // Added only for a wrong answer, since a right one needs no comparison. The answer is escaped
    // here separately, because it is not in the list above.
    if (!feedback.correct)
        feedback.answerCaption = trAssessor("You entered <i>%1</i>.").arg(answer.text.toHtmlEscaped());
    return true;
}

// Tapping.

void TGenericDrillAssessor::assessTaps(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback)
{
    Tapping::Question taps;
    taps.options = mOptions;
    // The score measures its bars in its own ticks, the taps in 256 to the quarter note.
    if (notation()) {
        // The bars must be in the unit of the taps, or the two could not be lined up: a bar of
        // four quarters becomes 4 x 256 = 1024. Without notation the list of bars stays empty.
        for (const int length : notation()->BarLengths())
            taps.barTicks.append(notationTicksTo1024(length));
    }
    taps.expectedTaps = mCorrectTimes;
    taps.recordedTaps = answer.tapping;
    // Writes the counts and the verdict straight into the feedback and returns the message. It
    // must run before taps.results and taps.counts are read below.
    feedback.message =
        taps.assess(feedback.complexExpected, feedback.complexIncorrect, feedback.complexCorrect, feedback.correct);

    auto section = SectionPtr::create();
    // A copy, so that making it playable by a click does not change the mouse mode of the
    // assessor's own notation.
    section->notation = cloneOf(notation());
    if (section->notation)
        section->notation->MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
    section->playSMF = mQuestionSMF;
    feedback.addResultSection(section);
    feedback.tappingOptions = mOptions;
    feedback.tappingResults = taps.results;
    feedback.tappingCounts = taps.counts.toTapCounts();
}

// Key signatures.

bool TGenericDrillAssessor::assessKeySig(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                         TTaskResult &result)
{
    const QSharedPointer<TNotationScore> &score = answer.notation;
    // The order of the tests matters: the score must exist before its parts are counted, and there
    // must be one part before its measures are. The last test guards the reads of the assessor's
    // notation below.
    if (!score || score->parts.Count() != 1 || score->parts.Part(0)->MeasureCount() == 0 || !notation())
        return fail(result, QStringLiteral("Invalid user answer notation keysig"), TErrorTypeNS::etInvalidUserAnswer);
    // The answer then shows against a question that asks for no accidentals.
    if (notation()->KeySigSigned() == 0)
        score->questionKeySigMissing = true;
    // Works on the answer's own score, before the copy for the feedback is taken from it.
    markModified(score);
    // The marks of the comparison go on the copy that the feedback shows.
    feedback.answerNotation = cloneOf(score);
    int total = 0;
    int wrong = 0;
    // Only the first measure is compared, and it is taken from the copy so that the student's
    // score gets no marks.
    TNotationMeasure *measure = feedback.answerNotation->parts.Part(0)->Measure(0);
    feedback.correct = measure->keySig.assess(notation()->KeySigGet(), total, wrong);
    feedback.complexExpected = total;
    feedback.complexIncorrect = wrong;
    // The comparison gives the total and the wrong ones, so the right ones are the difference: 3
    // in total with 1 wrong leaves 2.
    feedback.complexCorrect = total - wrong;
    feedback.questionNotation = notation();
    // A right answer would show the same signature twice. With the copy dropped, assessAnswerShort
    // also makes no answer playback.
    if (feedback.correct)
        feedback.answerNotation.reset();
    return true;
}
