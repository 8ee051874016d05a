/*
 * Checks a two-part counterpoint score against the rule set of its species and keeps the failures
 * that concern editable notes. The question type must be set first; analyse then validates the
 * score, flattens the counterpoint part into note and event lists, builds pairs and triples from
 * them, runs the rules, filters the failures and computes the marks. The stages depend on this
 * order: collecting reads voice 0 without checks because validation has made sure of it. The
 * reporting methods at the end work on the lists and results that a run leaves in the object.
 */
#include "content/counterpoint/analysis/analysis.h"

#include "content/counterpoint/analysis/position_helpers.h"
#include "content/counterpoint/counterpoint_keys.h"
#include "content/counterpoint/failures/counterpoint_failure_list.h"
#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"
#include "content/counterpoint/feedback/feedback_item_for_result.h"
#include "content/counterpoint/helpers/pair_builders.h"
#include "content/counterpoint/rules/rule_base.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_ticks.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "notation/bar/notation_bar.h"

namespace TCounterpoint {

namespace {

// A rule with this key has its failure moved to the editable event it covers; filterEditable
// collects these moves.
const QString RULE_MOVES_TO_EVENT = QStringLiteral("CP60.09");

// The counterpoint position at the end of a line mark that the result's own position
// does not name.
bool atOtherLineEnd(const NoteAnalysis &event, const RuleResult &result)
{
    // Needs at least one mark; the caller tests for that first. For a line from bar 3 beat 1 to
    // bar 4 beat 1 with markAtEndNote set, the result itself sits at the end, so the event in bar
    // 3 matches here.
    const TNotationFeedbackItem &mark = result.marks.constFirst();
    return result.markAtEndNote ? event.bar == mark.startBar && event.beat == mark.startBeat
                                : event.bar == mark.endBar && event.beat == mark.endBeat;
}

} // namespace

// Points at the first species' rules until validate picks the set for the question, so the pointer
// is never null.
Analysis::Analysis()
    : currentRuleSet(&speciesRuleSets.first)
{
}

Analysis::~Analysis() = default;

// Takes effect with the next analyse, which chooses the voice and the rule set from it.
void Analysis::setQuestionType(const QuestionType &type)
{
    questionType = type;
}

// Fills in the score's key, parts, meter and rule set while it checks them, and stops at the first
// problem with a text in errorTexts. The later stages rely on these fields, so they may run only
// after it has returned true.
bool Analysis::validate(TNotationScore *analysed)
{
    score = analysed;
    if (!score) {
        errorTexts.append(QStringLiteral("TNotationScore is null"));
        return false;
    }
    key = score->KeyGet();
    infoTexts.append(QStringLiteral("Tonality: %1").arg(keyDescription(key)));
    if (!questionType.valid) {
        errorTexts.append(QStringLiteral("Counterpoint question type is invalid"));
        return false;
    }
    cpUpper = questionType.cpVoice == VOICE_UPPER;
    species = questionType.species;
    speciesValid = questionType.isSpeciesValid();
    if (!speciesValid) {
        errorTexts.append(QStringLiteral("Counterpoint species is invalid"));
        return false;
    }
    currentRuleSet = &speciesRuleSets.ruleSetFor(questionType);
    partCount = score->PartCount();
    if (partCount != 2) {
        errorTexts.append(QStringLiteral("Score has more or less than two parts"));
        return false;
    }
    // Part 0 is the upper one: a counterpoint in the upper voice gives counterpoint part 0 and
    // cantus firmus part 1, otherwise the two are swapped.
    cpPartIndex = cpUpper ? 0 : 1;
    cfPartIndex = 1 - cpPartIndex;
    cpPart = score->Part(cpPartIndex);
    cfPart = score->Part(cfPartIndex);
    barCount = score->BarCount();
    if (barCount <= 2) {
        errorTexts.append(QStringLiteral("Score only has two bars"));
        return false;
    }
    // The first bar's meter stands for the whole score. A meter of 4 beats with 8 ticks each would
    // give 32 ticks per bar.
    const int meter = score->BarAt(0)->meterCode;
    beatsPerBar = meterBeats(meter);
    ticksPerBeat = meterBeatTicks(meter);
    ticksPerBar = beatsPerBar * ticksPerBeat;
    cantusFirmusValid = validateCantusFirmus();
    if (!cantusFirmusValid)
        return false;
    counterpointValid = validateCounterpoint();
    return counterpointValid;
}

// Requires exactly one voice, one event and one untied note per measure. This is why collectNotes
// can take event 0 of a bar as the cantus note for every counterpoint event in it. The checks go
// from voice to event to note, so each element is read only after its count has been confirmed.
bool Analysis::validateCantusFirmus()
{
    if (!cfPart)
        return false;
    const int p = cfPartIndex;
    for (int m = 0; m < cfPart->MeasureCount(); ++m) {
        const TNotationMeasure *measure = cfPart->MeasureAt(m);
        if (measure->VoiceCount() != 1) {
            // Measures in these messages count from 0, unlike NoteAnalysis::bar, which counts from
            // 1: "measure 2" here is bar 3 there.
            errorTexts.append(
                QStringLiteral("Bad voice count (%1) in measure %2 of CF (p:%3)").arg(measure->VoiceCount()).arg(m).arg(p));
            return false;
        }
        const TNotationVoice *voice = measure->VoiceAt(0);
        if (voice->Count() != 1) {
            errorTexts.append(
                QStringLiteral("Bad event count (%1) in measure %2 of CF (p:%3)").arg(voice->Count()).arg(m).arg(p));
            return false;
        }
        const TNotationEvent *event = voice->Event(0);
        if (event->NoteCount() != 1) {
            errorTexts.append(
                QStringLiteral("Bad note count (%1) in measure %2 of CF (p:%3)").arg(event->NoteCount()).arg(m).arg(p));
            return false;
        }
        if (event->duration != 1) {
            errorTexts.append(
                QStringLiteral("Bad note duration (%1) in measure %2 of CF (p:%3)").arg(event->duration).arg(m).arg(p));
            return false;
        }
        if (Position(score, p, m, 0, 0, 0).isTiedToNext()) {
            errorTexts.append(QStringLiteral("No tied notes allowed - found in measure %1 of CF (p:%2)").arg(m).arg(p));
            return false;
        }
    }
    return true;
}

// Looser than the cantus firmus check: a measure may hold any number of events, and rests are
// allowed, but an event that is not a rest must have exactly one note.
bool Analysis::validateCounterpoint()
{
    if (!cpPart)
        return false;
    const int p = cpPartIndex;
    for (int m = 0; m < cpPart->MeasureCount(); ++m) {
        const TNotationMeasure *measure = cpPart->MeasureAt(m);
        if (measure->VoiceCount() != 1) {
            errorTexts.append(
                QStringLiteral("Bad voice count (%1) in measure %2 of CP (p:%3)").arg(measure->VoiceCount()).arg(m).arg(p));
            return false;
        }
        const TNotationVoice *voice = measure->VoiceAt(0);
        for (int e = 0; e < voice->Count(); ++e) {
            const TNotationEvent *event = voice->Event(e);
            if (!event->rest && event->NoteCount() != 1) {
                errorTexts.append(QStringLiteral("Bad note count (%1) in event %2 of measure %3 of CP (p:%4)")
                                      .arg(event->NoteCount())
                                      .arg(e)
                                      .arg(m)
                                      .arg(p));
                return false;
            }
        }
    }
    return true;
}

// Walks the counterpoint part once and sorts its events into four lists: the returned notes
// without rests, events with everything, attacks without rests and tied continuations, and
// eventsWithoutTies with rests but no tied continuations. The caller must store the returned list
// in notes before buildLists compares the sizes.
QList<NoteAnalysis> Analysis::collectNotes()
{
    attacks.clear();
    events.clear();
    eventsWithoutTies.clear();
    QList<NoteAnalysis> collected;
    bool firstBarStartsWithRest = false;
    const int measures = cpPart ? cpPart->MeasureCount() : 0;
    qsizetype eventTotal = 0;
    for (int i = 0; i < measures; ++i)
        eventTotal += cpPart->MeasureAt(i)->VoiceAt(0)->Count();
    collected.reserve(eventTotal);
    events.reserve(eventTotal);
    attacks.reserve(eventTotal);
    eventsWithoutTies.reserve(eventTotal);
    for (int i = 0; i < measures; ++i) {
        const TNotationVoice *voice = cpPart->MeasureAt(i)->VoiceAt(0);
        const int eventCount = voice->Count();
        for (int j = 0; j < eventCount; ++j) {
            NoteAnalysis note;
            note.cpPosition = Position(score, cpPartIndex, i, 0, j, 0);
            note.cfPosition = Position(score, cfPartIndex, i, 0, 0, 0);
            note.bar = i + 1;
            note.beat = note.cpPosition.beat();
            note.isFirstBar = i == 0;
            note.isLastBar = i + 1 == measures;
            note.isMiddleBar = !note.isFirstBar && !note.isLastBar;
            note.isPenultimateBar = i != 0 && !note.isLastBar && i + 2 == measures;
            note.isBarStart = j == 0;
            note.editable = note.cpPosition.isEditable();
            // Filled in before the rest test, so a rest also carries the cantus pitch and degree
            // it sounds against.
            if (note.cfPosition.isNote()) {
                note.cfPitch = note.cfPosition.pitch();
                note.cfMidi = note.cfPitch.midiNote();
                note.cfDegree = modalDegree(key, note.cfPitch.noteName);
                note.cfRaised = isRaisedDegree(key, note.cfDegree);
            }
            note.isRest = note.cpPosition.isRest();
            // A rest leaves the loop here: it gets no counterpoint pitch, no vertical interval and
            // no note index.
            if (note.isRest) {
                events.append(note);
                eventsWithoutTies.append(note);
                if (note.isFirstBar && j == 0)
                    firstBarStartsWithRest = true;
                continue;
            }
            note.cpPitch = note.cpPosition.pitch();
            note.cpMidi = note.cpPitch.midiNote();
            note.cpDegree = modalDegree(key, note.cpPitch.noteName);
            note.cpRaised = isRaisedDegree(key, note.cpDegree);
            note.cpUpper = cpUpper;
            // The comparison is strict, so a unison is not a crossing. With the counterpoint on
            // top, 60 against 64 is crossed and 64 against 64 is not.
            note.voicesCrossed = cpUpper ? note.cpMidi < note.cfMidi : note.cfMidi < note.cpMidi;
            note.vertical = PitchInterval(note.cfPitch, note.cpPitch);
            // When the first bar opens with a rest, event 1 is the first note instead of event 0.
            note.isFirstNote = note.isFirstBar && j == (firstBarStartsWithRest ? 1 : 0);
            note.isLastNote = note.isLastBar && j + 1 == eventCount;
            note.isPenultimateNote = note.isPenultimateBar && j + 1 == eventCount;
            note.tiedToNext = note.cpPosition.isTiedToNext();
            // The index is the note's place in the returned list, so rests don't count.
            // tiedNotesFrom uses it to find the note again.
            note.noteIndex = int(collected.size());
            note.noteNumber = note.noteIndex + 1;
            note.tiedFromPrevious = note.cpPosition.isTiedFromPrevious();
            collected.append(note);
            events.append(note);
            // A note held over a barline by one tie makes two entries in the notes but a single
            // attack.
            if (!note.tiedFromPrevious) {
                attacks.append(note);
                eventsWithoutTies.append(note);
            }
        }
    }
    return collected;
}

// Derives the pair and triple lists the rules read. They refer to the note lists, so those lists
// must be complete before this runs and stay unchanged for as long as the pairs are in use.
void Analysis::buildLists()
{
    // Lists with the same entries share their pairs and triples: without rests the events
    // are the notes and the events without ties the attacks, without ties the attacks are
    // the notes.
    const bool noRests = events.size() == notes.size();
    const bool noTies = attacks.size() == notes.size();
    notePairs = consecutivePairs(notes);
    attackPairs = noTies ? notePairs : consecutivePairs(attacks);
    downbeatNotes.clear();
    for (const NoteAnalysis &note : std::as_const(notes)) {
        if (isOnBeatOne(note))
            downbeatNotes.append(note);
    }
    // Built only after the loop has finished, since the pairs refer to downbeatNotes and appending
    // could still move its entries.
    downbeatPairs = consecutivePairs(downbeatNotes);
    beatPairs1to1 = beatPairs(events, 1, 1);
    beatPairs3to1 = beatPairs(events, 3, 1);
    beatPairs3to3 = beatPairs(events, 3, 3);
    beatPairs4to1 = beatPairs(events, 4, 1);
    eventPairs = noRests ? notePairs : consecutivePairs(events);
    eventTriples = consecutiveTriples(eventPairs);
    restAttackPairs = noRests ? attackPairs : consecutivePairs(eventsWithoutTies);
    restAttackTriples = noRests && noTies ? eventTriples : consecutiveTriples(restAttackPairs);
    cpPositions.clear();
    cpPositionsByBar.clear();
    const int measures = cpPart->MeasureCount();
    for (int i = 0; i < measures; ++i) {
        QList<Position> bar;
        const int eventCount = cpPart->MeasureAt(i)->VoiceAt(0)->Count();
        for (int j = 0; j < eventCount; ++j)
            bar.append(Position(score, cpPartIndex, i, 0, j, 0));
        cpPositions.append(bar);
        cpPositionsByBar.append(bar);
    }
}

// Splits the events into editable and fixed ones, then keeps only results that touch an editable
// event. General results are kept by the first editable event, so with no editable events at all
// every result is dropped.
void Analysis::filterEditable()
{
    // A copy of the question type as it was for this run, so that a later setQuestionType does not
    // change what editableQuestionType reports.
    mFilteredQuestionType = questionType;
    mFiltered = true;
    editableEvents.clear();
    fixedEvents.clear();
    for (const NoteAnalysis &event : std::as_const(events)) {
        // The question's own list of bars and beats, if it has one, overrides the editable flag of
        // the score's events.
        const bool editable =
            questionType.hasEditableList ? questionType.isEditable(event.bar, event.beat) : event.editable;
        if (editable)
            editableEvents.append(event);
        else
            fixedEvents.append(event);
    }

    QList<RuleResult> kept;
    QList<FailureMove> moves;
    for (const RuleResult &result : std::as_const(results)) {
        bool keep = false;
        for (const NoteAnalysis &event : std::as_const(editableEvents)) {
            if (result.isGeneral() || event.isAtResult(result)) {
                keep = true;
                break;
            }
            if (result.marks.isEmpty())
                continue;
            // A line is judged by its two ends alone; the positions between them don't keep the
            // result. Other marks may match at any position they cover.
            if (result.marks.constFirst().itemType == TNotationFeedbackKindNS::KindLineBetweenNotes) {
                if (atOtherLineEnd(event, result)) {
                    keep = true;
                    break;
                }
            } else if (!result.positions.isEmpty() && result.coversPosition(event.bar, event.beat)) {
                keep = true;
                const RuleBase *rule = currentRuleSet->rule(result.ruleId);
                // The first editable event covered wins, as the loop ends here. The move is only
                // noted, and is applied once the filtered results are in place.
                if (rule && rule->hasKey(RULE_MOVES_TO_EVENT))
                    moves.append(FailureMove{result.failureId, event.bar, event.beat});
                break;
            }
        }
        if (keep)
            kept.append(result);
    }
    results = std::move(kept);
    moveResults(results, moves);
}

// Returns true when the analysis ran through, not when the counterpoint is free of failures: those
// are in results, with their messages in errorTexts. False means that validation stopped it.
bool Analysis::analyse(TNotationScore *analysed)
{
    infoTexts.clear();
    errorTexts.clear();
    // The pairs and triples refer to the note lists: they go first.
    restAttackTriples.clear();
    eventTriples.clear();
    for (QList<NotePair> *pairs : {&notePairs, &attackPairs, &restAttackPairs, &downbeatPairs, &beatPairs1to1,
                                   &beatPairs3to1, &beatPairs3to3, &beatPairs4to1, &eventPairs})
        pairs->clear();
    notes.clear();
    // Results of an earlier run are removed from the rule sets before validate picks one, so they
    // can't mix with the new ones.
    speciesRuleSets.clearResults();
    if (!validate(analysed))
        return false;
    notes = collectNotes();
    buildLists();
    currentRuleSet->check(*this);
    // Filtering must follow the rule check and precede the messages and marks, which are meant to
    // cover only the failures that were kept.
    results = failedResults(currentRuleSet->results);
    filterEditable();
    for (const RuleResult &result : std::as_const(results))
        errorTexts.append(result.message());
    marks = Marks();
    marks.compute(*this);
    return true;
}

// Replaces the model's whole content with the filtered results of the last run, in their order.
void Analysis::fillFeedbackModel(RuleFeedbackTableModel *model) const
{
    model->clearItems();
    for (const RuleResult &result : results)
        model->appendItem(feedbackItemForResult(result));
    model->commitItems();
}

// Covers all events of the last run, rests included, not just the editable ones.
void Analysis::clearIntervalLabels() const
{
    for (const NoteAnalysis &event : events)
        event.clearIntervalLabel();
}

void Analysis::writeIntervalLabels() const
{
    for (const NoteAnalysis &event : events)
        event.writeIntervalLabel();
}

// Gives the question type of the last filtered run with its editable list rebuilt from the events
// found editable, also when that came from the score's flags. Before any such run it is a default
// QuestionType.
QuestionType Analysis::editableQuestionType() const
{
    if (!mFiltered)
        return QuestionType();
    QuestionType type = mFilteredQuestionType;
    type.clearEditable();
    for (const NoteAnalysis &event : editableEvents)
        type.addEditable(event.bar, event.beat);
    return type;
}

QJsonObject Analysis::editableQuestionJson() const
{
    QJsonObject json;
    editableQuestionType().toJson(json);
    return json;
}

// Follows ties forward only, starting with the note itself. If notes 4 and 5 are tied to the next,
// note 4 gives 4, 5, 6 and note 5 gives 5, 6. The index must come from the current analysis; one
// outside the notes gives an empty list.
QList<NoteAnalysis> Analysis::tiedNotesFrom(const NoteAnalysis &note) const
{
    QList<NoteAnalysis> chain;
    if (note.noteIndex < 0 || note.noteIndex >= notes.size())
        return chain;
    chain.append(notes.at(note.noteIndex));
    for (qsizetype i = note.noteIndex + 1; i < notes.size() && notes.at(i - 1).tiedToNext; ++i)
        chain.append(notes.at(i));
    return chain;
}

} // namespace TCounterpoint
