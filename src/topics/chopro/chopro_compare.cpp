/*
 * Grades a chord progression answer in two passes, the voices first and the chord symbols second,
 * and sums both into one comparison object. The voice pass rebuilds a full score, and whether that
 * score is kept decides which notation the chord pass marks. A returned text means the comparison
 * broke off, with correct left false; wrong notes or chords return an empty text and show in
 * correct and the counts.
 */
#include "topics/chopro/chopro_compare.h"

#include "content/topics/chord_symbol_compare.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_compare_context.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/smf.h"
#include "topics/chopro/chopro_drill.h"
#include "topics/chopro/chopro_level.h"

bool choProVoiceActionsValid(const QList<int> &actions)
{
    if (actions.size() != 5)
        return false;
    for (const int action : actions) {
        if (action < 0 || action > 2)
            return false;
    }
    return true;
}

QString choProCompareNotation(TChoProComparison &c)
{
    // Only the results are cleared. The counts are added to, so they must start at zero to give
    // the totals of this comparison alone.
    c.correct = false;
    c.answer.reset();
    c.answerSMF.reset();
    if (!c.expected || !c.student)
        return QStringLiteral("chopro.compareNotation error: a score is missing.");
    bool voicesCorrect = true;
    if (c.voicesEnter > 0) {
        TChoProDrill::putBackHiddenVoices(*c.student, c.voiceActions, c.displayFirstNote, *c.expected, c.answer,
                                          c.answerSMF);
        if (c.answer->PartCount() != 2)
            return QStringLiteral("ChoPro: PartCount is not 2 after putting back hidden voices.");
        // The question gives entered voices a colour of their own, so both slots go back to black
        // before errors are marked.
        for (int p = 0; p < c.answer->PartCount(); ++p) {
            c.answer->Part(p)->EventColorSet(0, QColorConstants::Black);
            c.answer->Part(p)->EventColorSet(1, QColorConstants::Black);
        }
        c.answer->Relayout();
        TNotationCompareContext context;
        context.comparePitches = true;
        context.editableOnly = true;
        context.markErrors = true;
        context.ignoreFirstNote = c.displayFirstNote;
        int expected = 0;
        int incorrect = 0;
        int correct = 0;
        const QString text =
            TGenericDrillInfo::compareNotation(true, false, context, c.expected, c.answer, expected, incorrect, correct);
        c.expectedCount += expected;
        c.incorrectCount += incorrect;
        // With 8 notes expected and 3 incorrect, this adds 5.
        c.correctCount += expected - incorrect;
        if (text.isEmpty()) {
            // Nothing to show of the voices.
            c.answer.reset();
        } else if (text == QLatin1String("Incorrect.")) {
            // This one text is a verdict on the notes, so the chords are still compared; other
            // texts are errors.
            voicesCorrect = false;
        } else {
            return QStringLiteral("chopro.compareNotation error: ") + text;
        }
    }
    bool chordsCorrect = true;
    if (c.chordsEnter) {
        TChordSymbolCompare compare;
        compare.jazz = false;
        compare.firstChordGiven = c.displayFirstChord;
        compare.notationCorrect = c.expected;
        compare.notationAnswer = c.answer ? c.answer : c.student;
        compare.notationFeedback = c.answer ? c.answer : c.expected;
        // Marks written into the expected chords alone would show only the right ones: the
        // student's chords go in a row of their own below, kept when one is wrong.
        compare.showAnswerRows = !c.answer;
        compare.assessInversions = c.assessInversions;
        TTaskResult result;
        if (!TGenericDrillInfo::compareChordSymbols(result, compare))
            return result.fullMessage();
        c.expectedCount += compare.expected;
        c.incorrectCount += compare.incorrect;
        c.correctCount += compare.correct;
        chordsCorrect = compare.expected == compare.correct;
    } else if (c.answer && c.voiceActions.value(vrChords) == vaShow) {
        // The shown chord symbols are no part of the answer to show.
        c.answer->RowsOfTypeDelete(false, TNotationBarWidgetTypeNS::bwtChordSymbol);
    }
    // A pass that did not run leaves its flag true, so only entered parts can fail the answer.
    c.correct = voicesCorrect && chordsCorrect;
    return QString();
}
