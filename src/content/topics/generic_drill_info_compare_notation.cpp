// Assessing the notes and rhythms of an updated notation, with its chord symbols.

#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"

#include "application/settings/program_settings.h"
#include "content/library/content_question.h"
#include "core/task_result.h"
#include "notation/feedback/notation_feedback_item.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"

namespace {

using GenericDrillInfo::IncorrectText;

} // namespace

// Pairs the answer voices of both scores by position, compares each pair in the chosen mode and
// sums the counts. It returns an empty text when the voices agree, IncorrectText when one differs,
// and another message when no comparison is possible. In that last case the three output counts
// are left unwritten.
QString TGenericDrillInfo::compareNotation(bool pitchMode, bool pitchBarsMode, const TNotationCompareContext &options,
                                           const QSharedPointer<TNotationScore> &questionNotation,
                                           const QSharedPointer<TNotationScore> &notationAnswer, int &expected,
                                           int &incorrect, int &correct)
{
    if (!notationAnswer)
        return QStringLiteral("compareNotation: Notation missing in answer.");
    if (!questionNotation)
        return QStringLiteral("compareNotation: Notation missing in question.");
    const QList<TNotationScore::PartVoice> questionVoices = questionNotation->AnswerVoices();
    const QList<TNotationScore::PartVoice> answerVoices = notationAnswer->AnswerVoices();
    // Equal sizes make the pairing by index valid. Empty lists are refused as well, since they
    // would otherwise pass as a right answer with nothing compared.
    if (questionVoices.size() != answerVoices.size() || questionVoices.isEmpty())
        return QStringLiteral("Mismatching number, or empty editable voices - question has %1, answer has %2")
            .arg(questionVoices.size())
            .arg(answerVoices.size());

    QString result;
    TNotationFeedbackItemList feedback;
    int items = 0;
    int wrongItems = 0;
    for (int i = 0; i < questionVoices.size(); ++i) {
        // Part and voice are looked up separately for each score, so the first answer voice may
        // lie in a different part in the question than in the answer.
        const auto [questionPart, questionVoice] = questionVoices.at(i);
        const auto [answerPart, answerVoice] = answerVoices.at(i);
        TNotationPart *question = questionNotation->Part(questionPart);
        TNotationPart *answer = notationAnswer->Part(answerPart);
        // Each voice works on its own copy of the options, because the comparison leaves its
        // totals in the context and a percussion part changes it. Sharing one context would carry
        // both over to the next voice.
        TNotationCompareContext context = options;
        if (answer->clefType == TClefTypeNS::ctPercussion)
            context.rhythmOnly = true;
        bool agrees = false;
        int total = 0;
        int wrong = 0;
        if (pitchMode || pitchBarsMode) {
            // Pitch mode wins when both flags are set. These two modes count pitches alone, while
            // the other branch adds rhythm events to them.
            agrees = pitchMode
                ? answer->EventComparePitch(feedback, answerPart, answerVoice, question, questionVoice, context)
                : answer->EventComparePitchBars(feedback, answerPart, answerVoice, question, questionVoice, context);
            total = context.pitchesTotal;
            wrong = context.pitchErrors;
        } else {
            agrees = answer->EventCompare(answerVoice, question, questionVoice, context);
            // With 4 events and 4 pitches, 1 rhythm error and 2 pitch errors, the total is 8 and
            // wrong is 3, which leaves 5 correct.
            total = context.eventsTotal + context.pitchesTotal;
            wrong = context.rhythmErrors + context.pitchErrors;
        }
        if (total < wrong)
            return QStringLiteral("compareNotation: total %1 < totalIncorrect %2").arg(total).arg(wrong);
        items += total;
        wrongItems += wrong;
        // The loop goes on after a wrong voice so that the later voices are still counted.
        if (!agrees)
            result = IncorrectText;
    }
    // The items are attached after the last voice, so an early return above adds none of them to
    // the answer.
    if (!feedback.isEmpty())
        notationAnswer->FeedbackItemsAdd(feedback);
    expected = items;
    incorrect = wrongItems;
    correct = items - wrongItems;
    return result;
}

// Compares the answer with a fresh copy of the compare notation, adds the chord symbols if the
// student enters them, and scores both as one result.
QString TGenericDrillInfo::assessUpdateNotation()
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    if (!question)
        return QStringLiteral("assessUpdateNotation: question is null.");
    if (!compareCopyNotation)
        return QStringLiteral("assessUpdateNotation: compare notation is missing.");
    ensureNotation(feedbackNotation);
    // The copy is made first because it serves as the question side of the comparison below, not
    // just as something to display.
    feedbackNotation->Assign(*compareCopyNotation, true, false, true);

    using CO = TNotationContentOptions;
    const int scoring = state.scoringMode;
    TNotationCompareContext options;
    options.scoreContentPerNote = TProgramSettings::instance()->mScoreContentPerNote;
    options.enharmonic = question->allowEnharmonicNotes;
    options.markErrors = true;
    options.markColor = notationNormalColor();
    options.ignoreFirstNote = false;
    options.octavesAssess = question->allowDifferentOctaves;
    options.octavesSameStructure = state.octavesSameStructure;
    options.octavesUseIntervals = state.octavesUseIntervals;
    options.comparePitches = true;
    options.rhythmOnly = scoring == CO::ScoringRhythmOnly;
    options.includeRests = false;
    const bool pitchMode = scoring == CO::ScoringPitchOnly || state.selectionsAction == CO::SelectionsRhythmStatic
        || state.selectionsAction == CO::SelectionsNotesStatic;
    // Only the notes the student was to enter count, unless every pitch is scored.
    options.editableOnly = !(scoring == CO::ScoringPitchOnly && state.scoringAllPitches);
    // This takes effect only while pitchMode is false: bar scoring with static notes still
    // compares plain pitches.
    const bool pitchBarsMode = scoring == CO::ScoringPitchBars;

    int expected = 0;
    int incorrect = 0;
    int correct = 0;
    QString result = compareNotation(pitchMode, pitchBarsMode, options, feedbackNotation, answerNotation, expected,
                                     incorrect, correct);
    // Wrong notes do not stop here, so the chord symbols still get counted. Other messages mean
    // that the counts are not usable.
    if (!result.isEmpty() && result != IncorrectText)
        return result;
    // Kept apart from result, which the chord symbols may still turn to incorrect.
    const bool notesRight = result.isEmpty();

    if (question->enterChordSymbolType != TContentQuestion::SymbolsNotEditable) {
        TChordSymbolCompare compare;
        compare.jazz = question->enterChordSymbolType == TContentQuestion::EnterChordJazz;
        compare.firstChordGiven = false;
        compare.notationCorrect = feedbackNotation;
        compare.notationAnswer = answerNotation;
        // With right notes the answer score is dropped at the end, so the chord feedback has to go
        // into the feedback score. With wrong notes the answer score stays and carries it.
        compare.notationFeedback = notesRight ? feedbackNotation : answerNotation;
        compare.showAnswerRows = notesRight;
        compare.dropQuestionRows = false;
        compare.assessInversions = drill && drill->assessInversions;
        compare.chordPoints = 1;
        TTaskResult chordResult;
        if (!compareChordSymbols(chordResult, compare))
            return chordResult.fullMessage();
        if (compare.correct != compare.expected && result.isEmpty())
            result = IncorrectText;
        expected += compare.expected;
        incorrect += compare.incorrect;
        correct += compare.correct;
    }
    // This depends on the notes alone, so it happens even with wrong chord symbols. It must follow
    // the chord comparison, which reads the answer; afterwards a second assessment would report
    // the answer as missing.
    if (notesRight)
        answerNotation.reset();
    if (drill)
        drill->setComplexResult(expected, incorrect, correct);
    return result;
}
