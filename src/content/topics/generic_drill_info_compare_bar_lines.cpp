// Assessing bar lines and beaming entered in a library question's notation.

#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "topics/drill/drill_user_answer.h"

namespace {

using GenericDrillInfo::countedComparison;
using GenericDrillInfo::IncorrectText;

// The first part the student selected, -1 when none.
int partSelectedFirst(const TNotationScore &score)
{
    // Returns the lowest index whose highlighted flag is set, so later selections are ignored.
    for (int n = 0; n < score.PartCount(); ++n) {
        if (score.Part(n)->highlighted)
            return n;
    }
    return -1;
}

} // namespace

// Builds a feedback score with the correct part on top and a clone of the answer below it, then
// compares the bar lines of the two. The returned text is empty for full agreement, IncorrectText
// for a difference and an error text when the input does not fit. The three counts are set only in
// the first two cases.
QString TGenericDrillInfo::compareBarLines(const QSharedPointer<TNotationScore> &notationCorrect,
                                           const QSharedPointer<TNotationScore> &notationAnswer,
                                           const QSharedPointer<TNotationScore> &compareScore, int &expected,
                                           int &incorrect, int &correct)
{
    if (!notationCorrect || notationCorrect->PartCount() != 1)
        return QStringLiteral("compareBarLines: notationCorrect missing or not only one part.");
    if (!notationAnswer || notationAnswer->PartCount() != 1)
        return QStringLiteral("compareBarLines: notationAnswer missing or not only one part.");
    if (!compareScore)
        return QStringLiteral("compareBarLines: compare notation is missing.");

    TNotationScore &score = *compareScore;
    // Assign replaces the contents of the feedback score, so the settings below have to follow it.
    score.Assign(*notationCorrect, false, false, true);
    score.systemLineAuto = false;
    score.systemLineDraw = false;
    TNotationPart *questionPart = score.Part(0);
    questionPart->PartGroupSet(1);
    score.Relayout();
    // Automatic beaming and tuplets are switched off only after the first layout, so that layout
    // still runs with the settings the copy brought along, while the one at the end runs without
    // them.
    questionPart->beamAuto = false;
    questionPart->tupletAuto = false;

    // The answer goes below as a part of its own, so that the bar lines of the two are
    // drawn apart.
    TNotationPart *answerPart = notationAnswer->Part(0)->Clone(true, false, true);
    // The appended clone becomes part 1. The phrase copy and the later deletion both rely on that
    // index.
    score.PartAppend(answerPart);
    for (int m = 0; m < answerPart->MeasureCount(); ++m)
        answerPart->MeasureAt(m)->VoicesGapsCompute();
    answerPart->PartGroupSet(2);
    score.phrases.rangesCopyPart(score, 0, 1);

    // The measure counts are read before the answer part may be deleted below. They are needed
    // afterwards for the incorrect count, when answerPart must no longer be used.
    const int questionMeasures = questionPart->MeasureCount();
    const int answerMeasures = answerPart->MeasureCount();
    const int commonEnds = TNotationScore::BarLinesCompare(&score, questionPart, &score, answerPart);
    // A part with 4 measures has 3 bar lines between them. The end of the last measure is not
    // something the student enters, so one is taken off the common ends as well.
    const int questionBarLines = questionMeasures - 1;
    const int answerBarLines = answerMeasures - 1;
    const int matches = commonEnds - 1;
    if (matches > questionBarLines)
        return QStringLiteral("compareBarLines: Unexpected matches %1 > questionBars %2.")
            .arg(matches)
            .arg(questionBarLines);
    if (matches > answerBarLines)
        return QStringLiteral("compareBarLines: Unexpected matches %1 > ansBars %2.").arg(matches).arg(answerBarLines);

    QString result;
    // Both sides have to match in full. If the question has 3 bar lines and the answer has those 3
    // plus another, the answer is still incorrect.
    if (matches == questionBarLines && matches == answerBarLines) {
        questionPart->partName.clear();
        // For a right answer the second part would only repeat the first, so a single unlabelled
        // part remains. Otherwise both stay and are labelled.
        score.PartDelete(1);
        score.sizeBarsToEvents = false;
    } else {
        result = IncorrectText;
        score.sizeBarsToEvents = true;
        score.partNamesDraw = true;
        questionPart->partName = tr("Correct answer");
        answerPart->partName = tr("Your answer");
        for (TNotationPart *part : {questionPart, answerPart}) {
            part->partNameFont = TNotationFontRoleNS::FontPartLabel;
            part->partNameDraw = true;
        }
    }
    score.Relayout();
    expected = questionBarLines;
    // Counts missed and superfluous bar lines together. With 4 question measures, 5 answer
    // measures and 3 common ends, 2 bar lines are right and 4 + 5 - 6 = 3 are wrong: 1 missed and
    // 2 superfluous. Incorrect and correct can thus add up to more than expected.
    incorrect = questionMeasures + answerMeasures - 2 * commonEnds;
    correct = matches;
    return result;
}

// Tries the accepted groupings one after another on clones of the student's part and keeps the
// counts of the one that fits best. Its index is left in userAnswer.choice, and the clones tried
// are left in the list in the same order.
QString TGenericDrillInfo::compareBeaming(const QSharedPointer<TNotationScore> &notationCorrect,
                                          const QSharedPointer<TNotationScore> &notationAnswer,
                                          TNotationPartList &clones, const QList<QPair<QString, QString>> &groupings,
                                          const TNotationPartList &correctParts, TDrill::UserAnswer &userAnswer,
                                          int &expected, int &incorrect, int &correct)
{
    if (!notationAnswer)
        return QStringLiteral("compareBeaming: notationAnswer is missing.");
    if (!notationCorrect)
        return QStringLiteral("compareBeaming: notationCorrect is missing.");
    // The two lists are read with the same index, so their lengths must agree.
    if (correctParts.Count() != groupings.size())
        return QStringLiteral("compareBeaming: correct parts count %1 != correct groupings count %2.")
            .arg(correctParts.Count())
            .arg(groupings.size());

    QList<TNotationScore::PartVoice> partVoices = notationAnswer->EditableVoices();
    // Without editable voices, the first voice of the selected part is used, but only if the score
    // does not restrict editing by voice.
    if (partVoices.isEmpty() && !notationAnswer->useVoiceEditable) {
        const int selected = partSelectedFirst(*notationAnswer);
        if (selected >= 0)
            partVoices.append({selected, 0});
    }
    if (partVoices.isEmpty())
        return QStringLiteral("compareBeaming: partVoices list is empty.");
    const int partIndex = partVoices.constFirst().first;
    const int voiceIndex = partVoices.constFirst().second;
    const TNotationPart *answerPart = notationAnswer->Part(partIndex);

    userAnswer.choice = -1;
    clones.Clear();
    QString result;
    int bestRight = 0;
    for (int i = 0; i < correctParts.Count(); ++i) {
        // Each attempt gets its own clone, because setting the groupings changes the part.
        TNotationPart *clone = answerPart->Clone(true, false, true);
        // Pairs hold the beam grouping first, the beat grouping second.
        clone->GroupingsSet(groupings.at(i).second, groupings.at(i).first);
        BeamTally tally;
        const bool agrees = clone->BeamCompare(correctParts.Part(i), voiceIndex, tally);
        clones.Append(clone);
        // The first grouping is always accepted as a starting point. Later ones must agree fully
        // or have strictly more matches, so a tie keeps the earlier one: matches of 4, 4 and 6
        // select index 0 and then index 2.
        if (!agrees && i != 0 && tally.matched <= bestRight)
            continue;
        userAnswer.choice = i;
        bestRight = tally.matched;
        // With 4 matched, 1 unexpected and 1 mismatched, this gives 6 expected, 2 incorrect and 4
        // correct.
        expected = tally.matched + tally.unexpected + tally.mismatched;
        incorrect = tally.unexpected + tally.mismatched;
        correct = tally.matched;
        result = agrees ? QString() : IncorrectText;
        // Full agreement cannot be improved on, so the remaining groupings are skipped and the
        // clone list may end up shorter than correctParts.
        if (agrees)
            break;
    }
    // The first pass of the loop always sets the choice, so this is reached only when there are no
    // correct parts at all.
    if (userAnswer.choice < 0)
        return QStringLiteral("compareBeaming: beamingCorrectIndex has not been set.");
    return result;
}

QString TGenericDrillInfo::assessBeaming()
{
    if (!state.beamingParts)
        state.beamingParts = QSharedPointer<TNotationPartList>::create();
    const TNotationPartList noParts;
    // Missing correct parts are treated as an empty list, which compareBeaming answers with an
    // error text. The local list must outlive the call below, as it is passed by reference.
    const TNotationPartList &correctParts = state.beamingCorrectParts ? *state.beamingCorrectParts : noParts;
    TDrill::UserAnswer noAnswer;
    // Without a record the chosen grouping is written to a local answer and is gone after the
    // call.
    TDrill::UserAnswer &answer = answerRecord ? *answerRecord : noAnswer;
    return countedComparison(drill, [&](int &expected, int &incorrect, int &correct) {
        return compareBeaming(correctNotation, answerNotation, *state.beamingParts, state.beamingGroupings,
                              correctParts, answer, expected, incorrect, correct);
    });
}
