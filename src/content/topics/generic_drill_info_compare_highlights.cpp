// Assessing highlighted bars, measures, parts and notes, and entered key signatures.

#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"

#include "content/library/content_question.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_key_sig.h"

using namespace TNotationSelectModeNS;

namespace {

using GenericDrillInfo::IncorrectText;

using GenericDrillInfo::fail;

void countAdd(Tapping::TapCounts &counts, Tapping::TapResult slot, int n)
{
    counts.counts[slot] += n;
}

// Clears what an earlier assessment left behind, since both comparisons add onto these counters.
// It runs after the null checks but before the shape checks, so a mismatch in shape returns with
// the counters already cleared.
void highlightCountsStart(Tapping::TapCounts &counts)
{
    counts.clear();
    counts.highlightNames = true;
}

// A part that takes an answer: it is editable, or one of its voices is.
bool partTakesAnswer(const TNotationPart &part)
{
    return part.editable || part.VoiceOptions(0).editable || part.VoiceOptions(1).editable;
}

} // namespace

// Sorts the measures of both scores, pair by pair, into found, missed and extra, and colours them
// in the answer. The return value tells whether a comparison was possible, not whether the student
// was right: a wrong answer still returns true, with verdict.agrees false. The three totals are
// written just before that return, so after a failure they keep the caller's values.
bool TGenericDrillInfo::compareHighlightMeasures(TTaskResult &result, const QSharedPointer<TNotationScore> &notationCorrect,
                                                 const QSharedPointer<TNotationScore> &notationAnswer, int selectMode,
                                                 Tapping::TapCounts &counts, CompareVerdict &verdict, int &expected,
                                                 int &incorrect, int &correct)
{
    using namespace TErrorTypeNS;
    if (!notationAnswer)
        return fail(result, QStringLiteral("compareHighlightMeasures: notationAnswer is missing."), etInvalidUserAnswer);
    if (!notationCorrect)
        return fail(result, QStringLiteral("compareHighlightMeasures: notationCorrect is missing."), etInvalidUserAnswer);
    highlightCountsStart(counts);

    const TNotationScore &question = *notationCorrect;
    const TNotationScore &answer = *notationAnswer;
    if (question.BarCount() != answer.BarCount())
        return fail(result,
                    QStringLiteral("Mismatching number of bars %1 comparing measure highlights.  Answer has %2 bars.")
                        .arg(question.BarCount())
                        .arg(answer.BarCount()),
                    etInvalidUserAnswer);
    if (question.PartCount() != answer.PartCount())
        return fail(result,
                    QStringLiteral("Mismatching number of parts %1 comparing measure highlights.  Answer has %2 parts.")
                        .arg(question.PartCount())
                        .arg(answer.PartCount()),
                    etInvalidUserAnswer);
    // The parts are checked in a pass of their own, before the first measure is coloured, so a
    // mismatch in a later part does not leave the answer half marked. Equal counts also let one
    // index m serve both scores below.
    for (int p = 0; p < question.PartCount(); ++p) {
        const int questionMeasures = question.Part(p)->MeasureCount();
        const int answerMeasures = answer.Part(p)->MeasureCount();
        if (questionMeasures != answerMeasures)
            return fail(result,
                        QStringLiteral("Mismatching number of measures %1 comparing measure highlights in part %3.  "
                                       "Answer has %2 measures.")
                            .arg(questionMeasures)
                            .arg(answerMeasures)
                            .arg(p + 1),
                        etInvalidUserAnswer);
    }

    verdict.agrees = true;
    int items = 0;
    int wrong = 0;
    int right = 0;
    for (int p = 0; p < question.PartCount(); ++p) {
        const TNotationPart *questionPart = question.Part(p);
        const TNotationPart *answerPart = answer.Part(p);
        for (int m = 0; m < questionPart->MeasureCount(); ++m) {
            const bool wanted = questionPart->MeasureAt(m)->highlighted;
            TNotationMeasure *given = answerPart->MeasureAt(m);
            Tapping::TapResult slot;
            // With measures 1 and 2 wanted and 2 and 3 given, measure 2 is on time, 1 is early and
            // 3 is extra: items 3, right 1, wrong 2. An extra thus raises the expected total here,
            // unlike in compareHighlightNotes.
            if (wanted && given->highlighted) {
                slot = Tapping::Tap_OnTime;
                ++right;
            } else if (wanted) {
                // The tap slots are reused for highlights: early stands for a wanted measure that
                // the student left out.
                slot = Tapping::Tap_Early;
                ++wrong;
            } else if (given->highlighted) {
                slot = Tapping::Tap_Extra;
                ++wrong;
            } else {
                // A measure unmarked in both scores is neither counted nor coloured, so leaving it
                // alone earns no credit.
                continue;
            }
            ++items;
            if (slot != Tapping::Tap_OnTime)
                verdict.agrees = false;
            countAdd(counts, slot, 1);
            // The colour goes onto the answer's own measure, for a missed one too, so the marked
            // answer also shows what was left out.
            given->HighlightSet(true, false, Tapping::highlightResultColor(slot), nullptr);
        }
    }
    if (items == 0)
        return fail(result, tr("No highlighted measures in question."), etInvalidContent);

    // A bar spans every part and a part every bar: each counts once.
    int divisor = 1;
    if (selectMode == SelectModeHighlightBars)
        divisor = question.PartCount();
    else if (selectMode == SelectModeHighlightParts)
        divisor = question.BarCount();
    if (divisor > 1) {
        // With 2 parts in bar mode, one right and one missed bar give items 4, right 2 and wrong
        // 2, which become 2, 1 and 1. This is integer division, so it comes out whole only where
        // the highlights cover complete bars or parts. The verdict was settled measure by measure
        // and does not depend on the rounding.
        items /= divisor;
        wrong /= divisor;
        right /= divisor;
        // The counters are scaled by the same divisor so that they keep matching the three totals.
        for (int &n : counts.counts)
            n /= divisor;
    }
    expected = items;
    incorrect = wrong;
    correct = right;
    return true;
}

// Adds up one tally for each part that takes an answer, leaving the matching of notes to
// HighlightCompare. As with measures, false means the scores could not be compared, while a wrong
// answer returns true with verdict.agrees false.
bool TGenericDrillInfo::compareHighlightNotes(TTaskResult &result, const QSharedPointer<TNotationScore> &notationCorrect,
                                              const QSharedPointer<TNotationScore> &notationAnswer,
                                              Tapping::TapCounts &counts, CompareVerdict &verdict, int &expected,
                                              int &incorrect, int &correct)
{
    using namespace TErrorTypeNS;
    if (!notationAnswer)
        return fail(result, QStringLiteral("compareHighlightNotes: notationAnswer is missing."), etInvalidUserAnswer);
    if (!notationCorrect)
        return fail(result, QStringLiteral("compareHighlightNotes: notationCorrect is missing."), etInvalidUserAnswer);
    highlightCountsStart(counts);
    const TNotationScore &question = *notationCorrect;
    const TNotationScore &answer = *notationAnswer;
    // The loop below runs over the answer's parts and uses the same index in the question, so the
    // counts must be equal.
    if (question.PartCount() != answer.PartCount())
        return fail(result,
                    QStringLiteral("Mismatching number of parts %1 comparing highlights.  Answer has %2 parts.")
                        .arg(question.PartCount())
                        .arg(answer.PartCount()),
                    etInvalidUserAnswer);

    verdict.agrees = true;
    int items = 0;
    int wrong = 0;
    int right = 0;
    for (int p = 0; p < answer.PartCount(); ++p) {
        TNotationPart *answerPart = answer.Part(p);
        if (!partTakesAnswer(*answerPart))
            continue;
        // A fresh tally per part keeps the sums below from counting an earlier part twice. Both
        // voices share it, and it is read once they are done.
        HighlightTally tally;
        tally.mark = true;
        for (int voice = 0; voice < 2; ++voice) {
            // Voices are filtered by their own editable flag only when the score asks for it;
            // otherwise both voices of an accepted part are compared.
            if (answer.useVoiceEditable && !answerPart->VoiceOptions(voice).editable)
                continue;
            const bool agrees = answerPart->HighlightCompare(question.Part(p), voice, tally);
            // A failed tally ends the whole assessment before its numbers can reach the totals.
            if (tally.failed)
                return fail(result, QStringLiteral("Internal mismatch comparing highlights."), etInvalidUserAnswer);
            if (!agrees)
                verdict.agrees = false;
        }
        // More misses than expected notes would make the right count below negative.
        if (tally.missed > tally.expected)
            return fail(result,
                        QStringLiteral("compareHighlightNotes: eventCount %1 < incorrectCount %2.")
                            .arg(tally.expected)
                            .arg(tally.missed),
                        etInvalidUserAnswer);
        // With 5 notes expected, 1 missed and 2 extra, items grows by 5, wrong by 3 and right by
        // 4. Extras count as wrong without raising the expected total, so right and wrong together
        // can exceed it.
        items += tally.expected;
        wrong += tally.missed + tally.extra;
        right += tally.expected - tally.missed;
        countAdd(counts, Tapping::Tap_OnTime, tally.expected - tally.missed);
        countAdd(counts, Tapping::Tap_Early, tally.missed);
        countAdd(counts, Tapping::Tap_Extra, tally.extra);
    }
    // Tested after the last part, because a single part without highlights is acceptable as long
    // as another one has some.
    if (items == 0)
        return fail(result, tr("No highlighted notes in question."), etInvalidContent);
    expected = items;
    incorrect = wrong;
    correct = right;
    return true;
}

// The returned text has three meanings: empty for a right answer, IncorrectText for a wrong one,
// and another message when the comparison could not be made. The drill gets a score in the first
// two cases only.
QString TGenericDrillInfo::assessHighlightMeasures()
{
    if (!state.question)
        return QStringLiteral("assessHighlightMeasures: question is null.");
    TTaskResult result;
    CompareVerdict verdict;
    int expected = 0;
    int incorrect = 0;
    int correct = 0;
    if (!compareHighlightMeasures(result, correctNotation, answerNotation, state.question->getHighlightSelectMode(),
                                  state.resultCounts, verdict, expected, incorrect, correct))
        return result.fullMessage();
    if (drill)
        drill->setComplexResult(expected, incorrect, correct);
    return verdict.agrees ? QString() : IncorrectText;
}

// Follows the same return convention as assessHighlightMeasures, but needs no question object
// because notes have no select mode to look up.
QString TGenericDrillInfo::assessHighlightNotes()
{
    TTaskResult result;
    CompareVerdict verdict;
    int expected = 0;
    int incorrect = 0;
    int correct = 0;
    if (!compareHighlightNotes(result, correctNotation, answerNotation, state.resultCounts, verdict, expected,
                               incorrect, correct))
        return result.fullMessage();
    if (drill)
        drill->setComplexResult(expected, incorrect, correct);
    return verdict.agrees ? QString() : IncorrectText;
}

QString TGenericDrillInfo::compareKeySig()
{
    if (!answerNotation)
        return QStringLiteral("compareKeySig: notationAnswer is missing.");
    if (!correctNotation)
        return QStringLiteral("compareKeySig: notationCorrect is missing.");
    // The answer must be exactly one part with one measure. The part count is tested first, so
    // Part(0) is not reached in a score without parts.
    if (answerNotation->PartCount() != 1 || answerNotation->Part(0)->MeasureCount() != 1)
        return tr("Invalid user answer notation");

    // A copy is marked: the answer stays as the student left it.
    TNotationKeySig entered;
    entered.Assign(answerNotation->Part(0)->MeasureAt(0)->keySig);
    int expected = 0;
    int incorrect = 0;
    // The assessment fills in the expected and incorrect counts, and the correct count is what
    // remains: 3 expected with 1 incorrect scores 2.
    const bool right = entered.assess(correctNotation->KeySigGet(), expected, incorrect);
    if (drill)
        drill->setComplexResult(expected, incorrect, expected - incorrect);
    return right ? QString() : IncorrectText;
}
