#include "topics/chopro/chopro_compare.h"

#include "content/topics/chord_symbol_compare.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "notation/model/notation_compare_context.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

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
    c.correct = false;
    bool voicesCorrect = true;
    bool answerHeld = false;
    if (c.voicesEnter > 0) {
        if (!c.answer || c.answer->PartCount() != 2)
            return QStringLiteral("ChoPro: PartCount is not 2 after putting back hidden voices.");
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
        c.correctCount += expected - incorrect;
        if (text.isEmpty()) {
            voicesCorrect = true;
        } else if (text == QLatin1String("Incorrect.")) {
            voicesCorrect = false;
            answerHeld = true;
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
        compare.notationAnswer = c.answer;
        compare.notationFeedback = answerHeld ? c.answer : c.expected;
        compare.assessInversions = c.assessInversions;
        TTaskResult result;
        if (!TGenericDrillInfo::compareChordSymbols(result, compare))
            return result.fullMessage();
        c.expectedCount += compare.expected;
        c.incorrectCount += compare.incorrect;
        c.correctCount += compare.correct;
        chordsCorrect = compare.expected == compare.correct;
    }
    c.correct = voicesCorrect && chordsCorrect;
    return QString();
}
