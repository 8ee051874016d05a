// Marking four-part writing and counterpoint answers of library questions by the rule
// engines, with the Roman numerals of four-part answers counted beside the rules.

#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/failures/counterpoint_score_marks.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"

#include <QtCore/QSet>

namespace {

using FKA = TFiguredChordsSelectionTypeNS::FiguredKeyAction;

using GenericDrillInfo::IncorrectText;
constexpr int ChordBoxRow = TNotationBarWidgetTypeNS::bwtChordSymbol;

} // namespace

// Removes the chord symbol row and the chord row below it, if there is one. A score without chord
// rows is left unchanged.
void TGenericDrillInfo::removeChordRows(TNotationScore &score)
{
    const int row = score.RowIndexOf(false, ChordBoxRow);
    if (row < 0)
        return;
    // The lower row is looked up and deleted first. Deleting the upper one first would shift the
    // rows beneath it and make the index in second stale.
    const int second = score.NextChordRowBelow(row);
    if (second >= 0)
        score.RowDelete(false, second);
    score.RowDelete(false, row);
}

// Compares nothing itself: it replaces the chord rows of the feedback score with copies of the
// correct score's chord boxes. An empty text means that the copy was made.
QString TGenericDrillInfo::compareRomanChords(TNotationScore &feedback, TNotationScore &correct)
{
    const int correctRow = correct.RowIndexOf(false, ChordBoxRow);
    if (correctRow < 0)
        return QStringLiteral("comparePartWriting: Correct notation missing roman chords row.");
    const bool twoRows = correct.NextChordRowBelow(correctRow) >= 0;
    const QList<TNotationBarChord *> boxes = correct.BarChordList(false, -1);
    // Both checks on the correct score come before removeChordRows, so a correct score without
    // numerals leaves the feedback rows intact.
    if (boxes.isEmpty())
        return QStringLiteral("comparePartWriting: Correct notation missing roman chords.");

    removeChordRows(feedback);
    const int feedbackRow = feedback.ChordRowEnsure(false);
    // Boxes from a second row need a row to land in, so the feedback gets one exactly when the
    // correct score has it.
    if (twoRows)
        feedback.ChordRowBelowEnsure(feedbackRow);
    // The chord row may sit at different indexes in the two scores. Example: correctRow 2 and
    // feedbackRow 3 give shift 1, so a box of row 2 goes to row 3 and one of row 3 to row 4.
    const int shift = feedbackRow - correctRow;
    for (const TNotationBarChord *box : boxes) {
        // The answer may have fewer bars than the correct score; boxes of bars it lacks are
        // skipped without an error.
        if (box->barIndex < 0 || box->barIndex >= feedback.BarCount())
            continue;
        // The box stays with the correct score, so a clone is moved to the new row and inserted.
        TNotationBarChord *copy = barChordClone(*box);
        copy->row += shift;
        feedback.Bar(box->barIndex)->WidgetInsert(copy);
    }
    return {};
}

// Empty means fully right, IncorrectText means marks were lost, and any other text is an error.
// The three counts are written only at the end, so after an error they still hold the caller's
// values.
QString TGenericDrillInfo::comparePartWriting(int mode, TPartWriting::Drill &rules,
                                              const QSharedPointer<TNotationScore> &correct,
                                              const QSharedPointer<TNotationScore> &answer,
                                              const QSharedPointer<TNotationScore> &feedback, bool keyEntry,
                                              bool modificationsEntry, int &expected, int &incorrect, int &correctCount)
{
    // Cleared ahead of the first return, so that figures of an earlier run do not survive a failed
    // one.
    rules.romanErrors = 0;
    rules.romanMaxMarks = 0;
    rules.romanMarks = 0;
    if (!answer)
        return QStringLiteral("comparePartWriting: Notation missing in answer.");
    if (!feedback)
        return QStringLiteral("comparePartWriting: Notation missing for feedback.");

    // The feedback starts as the student's notes and then receives the correct numerals. This must
    // precede applyRules, which therefore judges the notes against the intended harmony and not
    // against the numerals the student entered.
    feedback->Assign(*answer, true, false, true);
    if (correct) {
        const QString error = compareRomanChords(*feedback, *correct);
        if (!error.isEmpty())
            return error;
    }

    TTaskResult result;
    if (!rules.applyRules(result, feedback.data()))
        return QStringLiteral("comparePartWriting: ") + result.fullMessage();
    // Failures are marked on the feedback score, not on the answer.
    rules.markScore(feedback.data(), rules.failureIds());

    const TDrill::PartWritingFeedback summary = rules.feedbackSummary();
    // Example: a maximum of 20 with a score of 17 gives 20 expected, 17 correct and 3 incorrect.
    int sumExpected = summary.maximum;
    int sumCorrect = summary.score;
    int sumIncorrect = summary.maximum - summary.score;

    if (correct) {
        // Numerals earn marks only if the student could enter them, as a key or as modifications.
        if (keyEntry || modificationsEntry) {
            // The student's Roman numerals against the correct ones now in the feedback score,
            // worth 2 points a box; the answer boxes go into rows of their own there.
            TChordSymbolCompare chords;
            chords.jazz = false;
            chords.firstChordGiven = false;
            chords.notationCorrect = feedback;
            chords.notationAnswer = answer;
            chords.notationFeedback = feedback;
            chords.showAnswerRows = true;
            chords.dropQuestionRows = mode == 1;
            chords.assessInversions = true;
            chords.skipKeyCheck = false;
            chords.chordPoints = 2;
            TTaskResult chordResult;
            if (!compareChordSymbols(chordResult, chords))
                return chordResult.fullMessage();
            // Example: rule marks of 17 out of 20 and chord marks of 8 out of 10, with 2
            // incorrect, add up to 30 expected, 25 correct and 5 incorrect.
            sumExpected += chords.expected;
            sumCorrect += chords.correct;
            sumIncorrect += chords.incorrect;
            // The numerals' share is also kept apart on the rules. romanErrors counts boxes, while
            // the other two are points.
            rules.romanErrors = chords.wrongBoxes;
            rules.romanMaxMarks = chords.expected;
            rules.romanMarks = chords.correct;
        } else {
            // The correct numerals were there for the rules only; with no entry by the student
            // they are taken out of the feedback again.
            removeChordRows(*feedback);
        }
    }

    expected = sumExpected;
    correctCount = sumCorrect;
    incorrect = sumIncorrect;
    // A run with nothing to mark counts as incorrect, so an expected total of 0 never passes as a
    // right answer.
    return expected < 1 || incorrect != 0 ? IncorrectText : QString();
}

// Works out which numerals the student could enter, runs comparePartWriting on the members' scores
// and passes its text on.
QString TGenericDrillInfo::assessPartWriting(int mode)
{
    if (!partWritingRules)
        return QStringLiteral("assessPartWriting: part writing rules missing.");
    // comparePartWriting refuses a null feedback score, so this has to come first.
    ensureNotation(feedbackNotation);
    const bool keyEntry = state.figuredKeyAction == FKA::Edit;
    const bool modificationsEntry = state.entryOptions.chordsEdit || state.figuredModsAction == FKA::Edit;
    int expected = 0;
    int incorrect = 0;
    int correctCount = 0;
    const QString outcome = comparePartWriting(mode, *partWritingRules, correctNotation, answerNotation,
                                               feedbackNotation, keyEntry, modificationsEntry, expected, incorrect,
                                               correctCount);
    // The drill receives the counts only after a verdict; on an error they would be meaningless
    // zeros. Mode 1 returns the verdict without recording it.
    if ((outcome.isEmpty() || outcome == IncorrectText) && mode != 1 && drill)
        drill->setComplexResult(expected, incorrect, correctCount);
    return outcome;
}

// Unlike comparePartWriting, this marks the failures on the answer score itself. The counts are
// set only once the analysis has succeeded.
QString TGenericDrillInfo::compareCounterpoint(const QSharedPointer<TContentQuestion> &, TCounterpoint::Drill &rules,
                                               const QSharedPointer<TNotationScore> &answer, int &expected,
                                               int &incorrect, int &correctCount)
{
    if (!answer)
        return QStringLiteral("compareCounterpoint: Notation missing in answer.");
    TTaskResult result;
    if (!rules.analyse(result, answer.data(), QJsonObject()))
        return QStringLiteral("compareCounterpoint: ") + result.fullMessage();
    TCounterpoint::markScoreFailures(rules, answer.data(), {});

    const TCounterpoint::FeedbackFlags flags = rules.feedbackFlags();
    expected = flags.maxMarks;
    correctCount = flags.awardedMarks;
    incorrect = flags.maxMarks - flags.awardedMarks;
    // Only full marks count as right, and a maximum of 0 is incorrect.
    return expected > 0 && correctCount == expected ? QString() : IncorrectText;
}
