/*
 * Compares a written staff with the expected one and turns the comparison's counts into the totals
 * that a drill or its feedback holds. On the drill's side, the expected part is built from a play
 * list and the filled context is passed on to setComplexCounts. On the assessor's side, two
 * finished scores are compared and the counts go straight into the feedback. Both start from the
 * same context settings, so they judge by the same rules.
 */
#include "topics/drill/drill_written_staff.h"

#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"

TNotationCompareContext writtenStaffCompareContext()
{
    TNotationCompareContext context;
    context.scoreContentPerNote = false;
    context.editableOnly = false;
    context.enharmonic = false;
    context.markErrors = true;
    context.markColor = notationNormalColor();
    context.ignoreFirstNote = false;
    context.octavesAssess = false;
    context.octavesSameStructure = false;
    context.octavesUseIntervals = false;
    context.comparePitches = false;
    context.rhythmOnly = false;
    context.includeRests = false;
    context.restsSeparate = false;
    return context;
}

bool writtenStaffMatches(TNotationPart &written, const TMidiPlayList &expected, int timeSig,
                         TNotationCompareContext &context)
{
    TNotationPart expectedPart;
    expectedPart.PlayNotesLoadMeter(expected, timeSig, 0, TNotationStemDirectionNS::StemEither, true);
    // Replacing the whole context drops the counts of an earlier comparison before the new one
    // fills it.
    context = writtenStaffCompareContext();
    return written.EventCompareSame(&expectedPart, 0, context);
}

void setComplexCounts(TDrill &drill, const TNotationCompareContext &context)
{
    drill.complexExpected = context.eventsTotal;
    drill.complexIncorrect = context.pitchErrors + context.rhythmErrors;
    // With 8 events, 1 pitch error and 2 rhythm errors, 3 are incorrect and 5 correct.
    drill.complexCorrect = drill.complexExpected - drill.complexIncorrect;
}

void appendAnswerSectionGroups(TDrill::Feedback &feedback)
{
    feedback.useSectionGroups = true;
    using Group = TDrill::FeedbackSectionGroup;
    for (const int kind : {Group::QuestionKind, Group::CorrectAnswer, Group::YourAnswer}) {
        Group group;
        group.kind = kind;
        feedback.sectionGroups.append(group);
    }
}

QSharedPointer<TNotationScore> writtenStaffOf(const TNotationScore &answer)
{
    QSharedPointer<TNotationScore> entered(answer.Clone(true, false, true));
    // This moves the written staff to index 0, where assessWrittenStaff reads it; the clone is
    // cut, so the answer keeps its question staff.
    entered->PartDelete(0);
    return entered;
}

bool assessWrittenStaff(TNotationScore &entered, const TNotationScore &expected, TDrill::Feedback &feedback)
{
    TNotationCompareContext context = writtenStaffCompareContext();
    feedback.correct = entered.Part(0)->EventCompareSame(expected.Part(0), 0, context);
    // The layout follows the comparison, because the comparison marks the wrong events in entered.
    entered.Relayout();
    feedback.complexExpected = context.eventsTotal;
    feedback.complexIncorrect = context.pitchErrors + context.rhythmErrors;
    feedback.complexCorrect = feedback.complexExpected - feedback.complexIncorrect;
    return feedback.correct;
}
