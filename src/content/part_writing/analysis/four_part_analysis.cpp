/*
 * Runs a rule set over a score and turns the resulting tree of verdicts into marks. runRules
 * builds one child node per rule; computeMarks then resets the totals, sorts the failed nodes into
 * their chords, decides which of them are shown or cost points, and writes the spelling and
 * voice-leading rows. Marking only reads the tree, so it can be repeated with other parameters,
 * but runRules must come first. Chord positions, chord marks and failures are rebuilt each time,
 * which ends the life of pointers into them.
 */
#include "content/part_writing/analysis/four_part_analysis.h"

#include "content/part_writing/analysis/rule_base_adapter.h"
#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_slot.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/blob.h"
#include "content/part_writing/rules/rule_base.h"
#include "notation/bar/notation_bar.h"
#include "notation/symbols/notation_event.h"

#include <QtCore/QSet>

#include <algorithm>
#include <cmath>

namespace TPartWriting {

namespace {

const QString kChordSpellingRule = QStringLiteral("4P01.01");
const QString kBassRule = QStringLiteral("4P01.02");

// The rules whose failures, counted or not, can cost a chord its voice-leading marks.
bool isSpellingOrOmissionRule(const QString &id)
{
    static const QSet<QString> ids{kChordSpellingRule, kBassRule, QStringLiteral("4P05.01"),
                                   QStringLiteral("4P05.02"), QStringLiteral("4P05.04")};
    return ids.contains(id);
}

// The marking kind of a rule type: 0 spelling, 3 preparation, 4 resolution; -1 for a type
// the marking does not know.
int failureKind(RuleBase::Type type)
{
    switch (type) {
    case RuleBase::Type::Spelling:
    case RuleBase::Type::Doubling:
    case RuleBase::Type::Omissions:
        return 0;
    case RuleBase::Type::Preparation:
        return 3;
    case RuleBase::Type::Resolution:
        return 4;
    }
    return -1;
}

// Voices the student writes: every missing voice, and every event the student may edit.
int studentVoicesOf(const ChordPosition &position)
{
    // Without a chord or slot nothing is given, so all four voices are the student's.
    if (!position.chord || !position.chord->slot)
        return 4;
    const QList<TNotationEvent *> &events = position.chord->slot->events;
    const auto editable = std::count_if(events.cbegin(), events.cend(),
                                        [](const TNotationEvent *event) { return event && event->editable; });
    // Three events of which two are editable give 4 - 3 + 2 = 3: one missing voice and two
    // editable ones. The clamp covers slots with more than four events.
    return std::clamp(int(4 - events.size() + editable), 0, 4);
}

int timePosition(const ChordPosition &position)
{
    return position.chord ? position.chord->barOffset : 0;
}

int barOf(const ChordPosition &position)
{
    return position.chord ? position.chord->barIndex : -1;
}

} // namespace

FourPartAnalysis::FourPartAnalysis()
{
    name = QStringLiteral("Fourpart Rules");
}

FourPartAnalysis::~FourPartAnalysis() = default;

void FourPartAnalysis::runRules(const ScoreMap *map, Blob *container, int mode)
{
    Q_UNUSED(mode);
    this->container = container;
    if (!container) {
        // Without a container there are no rules or settings, but the map is still stored and the
        // empty tree tallied.
        runRules(map, nullptr, {});
        return;
    }
    runRules(map, &container->settingsMap, container->ruleSet.rules);
}

void FourPartAnalysis::runRules(const ScoreMap *map, const QVariantMap *ruleSettings, const QList<RuleBase *> &rules)
{
    // The map and the settings must be set before the loop, since each rule node reads them
    // through the root while it runs.
    scoreMap = map;
    settings = ruleSettings;
    for (const RuleBase *rule : rules) {
        auto *node = new RuleBaseAdapter(this);
        node->run(rule);
        addChild(node);
    }
    marks = collectMarks();
    tallyChildResults();
}

void FourPartAnalysis::resetMarks()
{
    markRows.clear();
    chordsMarked = 0;
    marksAvailable = 0;
    marksAwarded = 0;
    percentage = 0;
    spellingErrorCount = 0;
    voiceLeadingErrorCount = 0;
    chordMarks.clear();
    chordPositions = listChordPositions(scoreMap);
    chordMarks.reserve(chordPositions.size());
    for (int i = 0; i < chordPositions.size(); ++i) {
        ChordMarks marks;
        // The marks point into chordPositions, so that list must not change until the next reset.
        marks.chordPosition = &chordPositions.at(i);
        marks.index = i;
        marks.studentVoices = studentVoicesOf(chordPositions.at(i));
        chordMarks.append(marks);
    }
}

void FourPartAnalysis::collectFailures()
{
    // Where the chord-spelling rule already marked the bass wrong: the bass rule's failure
    // there would deduct the same fault twice.
    QSet<int> bassSpelled;
    // Numbers run through the rules first and the chords second: a rule with one failure each at
    // chords 0 and 2 takes 1 and 2, and the next failing rule starts at 3.
    int failureNo = 1;
    const qsizetype chordCount = chordMarks.size();
    // Where the bass stands in the layout of the score.
    VoiceIndex bass(1, 1);
    // If the layout has no bass entry, the index (1, 1) stands.
    for (const VoiceNameIndex &entry : std::as_const(voiceStack)) {
        if (entry.name == SE(SE::Bass))
            bass = entry.index;
    }
    for (ScoreTest *ruleNode : children) {
        if (ruleNode->status != statusFail || !ruleNode->rule)
            continue;
        const QString &id = ruleNode->name;
        if (params.excludedRules.contains(id))
            continue;
        // Child i of a rule node is read as its verdict on chord i, so a rule whose child count
        // differs from the number of chords cannot be assigned and contributes nothing.
        if (ruleNode->childCount != chordCount)
            continue;
        const int kind = failureKind(ruleNode->rule->type);
        if (kind < 0)
            continue;
        const bool spellingOrDoubling = id == kChordSpellingRule || ruleNode->rule->type == RuleBase::Type::Doubling;
        const bool omission = ruleNode->rule->type == RuleBase::Type::Omissions;
        const int points = int(std::lround(Scoring::pointDeduction(params, id, kind == 0)));
        for (int i = 0; i < ruleNode->children.size(); ++i) {
            ScoreTest *chordNode = ruleNode->children.at(i);
            if (chordNode->status != statusFail)
                continue;
            QList<ScoreTest *> failureNodes;
            // A chord node without failed children is itself the failure. Otherwise each failed
            // child becomes one, so two failed children of a 2-point rule can deduct 4 points.
            if (chordNode->failedCount == 0) {
                failureNodes.append(chordNode);
            } else {
                for (ScoreTest *child : chordNode->children) {
                    if (child->status == statusFail)
                        failureNodes.append(child);
                }
            }
            ChordMarks &chord = chordMarks[i];
            for (ScoreTest *failureNode : failureNodes) {
                ChordFailure failure;
                failure.failureNo = failureNo++;
                failure.kind = kind;
                failure.ruleNode = ruleNode;
                failure.chordNode = chordNode;
                failure.failureNode = failureNode;
                failure.points = points;
                failure.omission = omission;
                failure.spellingOrDoubling = spellingOrDoubling;
                // A failure that involves nothing editable is still recorded and still enters the
                // chord's flags and spellingRuleFailures, but it starts out neither listed nor
                // deducted.
                failure.shown = failure.counted = failureNode->involvesEditable;
                const bool wholeChord = failureNode == chordNode;
                // This depends on the chord-spelling rule's node coming before the bass rule's, as
                // bassSpelled is filled during the same pass.
                if (id == kBassRule && wholeChord && bassSpelled.contains(i))
                    failure.shown = failure.counted = false;
                if (id == kChordSpellingRule && !wholeChord && !failureNode->marks.isEmpty()) {
                    const TNotationNoteIndexes &start = failureNode->marks.constFirst().start;
                    if (start.partIndex == bass.part && start.voiceIndex == bass.voice)
                        bassSpelled.insert(i);
                }
                chord.hasSpellingOrDoubling = chord.hasSpellingOrDoubling || spellingOrDoubling;
                chord.hasOmission = chord.hasOmission || omission;
                chord.failures.insert(kind, failure);
            }
        }
    }
}

void FourPartAnalysis::computeMarks(const Scoring::Params &params)
{
    // The member is set first because collectFailures reads it rather than the parameter.
    this->params = params;
    resetMarks();
    collectFailures();

    // This loop must finish for the whole list before the pairs are marked, because a pair reads
    // the preparation totals, voice-leading maximum and spelling failures of its second chord.
    for (ChordMarks &chord : chordMarks) {
        // An omission costs nothing in a chord that also has a spelling or doubling failure. It is
        // cleared before the sums below, which take counted failures only.
        if (chord.hasSpellingOrDoubling && chord.hasOmission) {
            for (auto it = chord.failures.begin(); it != chord.failures.end(); ++it) {
                if (!it->omission)
                    continue;
                it->counted = false;
                it->shown = chord.studentVoices > 0;
            }
        }
        for (const ChordFailure &failure : std::as_const(chord.failures)) {
            if (isSpellingOrOmissionRule(failure.ruleNode->name))
                ++chord.spellingRuleFailures;
            if (!failure.counted)
                continue;
            const QString deduction = QStringLiteral("%1-%2").arg(failure.ruleNode->name).arg(failure.points);
            if (failure.kind == 0) {
                chord.spellingPoints += failure.points;
                ++chord.spellingErrors;
                chord.spellingDeductions.append(deduction);
            } else if (failure.kind == 4) {
                chord.resolutionPoints += failure.points;
                ++chord.resolutionErrors;
                chord.resolutionDeductions.append(deduction);
            } else if (failure.kind == 3) {
                chord.preparationPoints += failure.points;
                ++chord.preparationErrors;
                chord.preparationDeductions.append(deduction);
            }
        }
        if (chord.studentVoices > 0) {
            // Four student voices read entry 0 and one voice reads entry 3; the guard keeps a
            // wholly given chord from reading entry 4.
            chord.spellingMax = int(params.spellingMax[4 - chord.studentVoices]);
            chord.vlMax = int(params.voiceLeadingMax[4 - chord.studentVoices]);
        }
    }

    for (int i = 0; i < chordMarks.size(); ++i) {
        ChordMarks &chord = chordMarks[i];
        if (chord.studentVoices > 0) {
            // Deductions can exceed the maximum: 8 points against a maximum of 6 give 0, not -2.
            chord.spellingMarks = std::max(double(chord.spellingMax - chord.spellingPoints), 0.0);
            chord.spellingMarked = true;
            marksAwarded += chord.spellingMarks;
            marksAvailable += chord.spellingMax;
            spellingErrorCount += chord.spellingErrors;
            chordsMarked += 1;
        }
        if (i + 1 >= chordMarks.size())
            continue;
        const ChordMarks &next = chordMarks.at(i + 1);
        if (chord.studentVoices <= 0 && next.studentVoices <= 0)
            continue;
        // A wholly given chord has a maximum of 0, so the pair takes the larger value of its two
        // chords.
        chord.vlMax = std::max(chord.vlMax, next.vlMax);
        if (chordPositions.at(i + 1).keyChangeMark()) {
            // Leaving the old key for a new one is not judged as voice leading.
            chord.vlMax = 0;
            // With a maximum of 0 the pair adds nothing to the marks available or awarded,
            // whatever its points; its resolution failures (key 4) are hidden as well.
            for (auto it = chord.failures.begin(); it != chord.failures.end(); ++it) {
                if (it.key() == 4)
                    it->shown = false;
            }
        }
        if (chordPositions.at(i).keyChangeMark()) {
            for (auto it = chord.failures.begin(); it != chord.failures.end(); ++it) {
                if (it.key() == 3)
                    it->shown = false;
            }
        }
        chord.vlErrors = chord.resolutionErrors + next.preparationErrors;
        chord.vlMarked = true;
        chord.vlMarks = 0;
        // If the option is on and either chord has more spelling-rule failures than the limit, the
        // marks stay 0 while vlMax still adds to the marks available. With a limit of 1, two such
        // failures in one chord lose the whole pair.
        if (!params.assignZeroVoiceLeading
            || (chord.spellingRuleFailures <= params.assignZeroVoiceLeadingErrors
                && next.spellingRuleFailures <= params.assignZeroVoiceLeadingErrors)) {
            chord.vlPoints = chord.resolutionPoints + next.preparationPoints;
            chord.vlMarks = std::max(double(chord.vlMax - chord.vlPoints), 0.0);
        }
        marksAwarded += chord.vlMarks;
        marksAvailable += chord.vlMax;
        voiceLeadingErrorCount += chord.vlErrors;
        const ChordPosition &here = chordPositions.at(i);
        const ChordPosition &there = chordPositions.at(i + 1);
        int end = timePosition(there);
        // Across a barline the end of the bar stands in for the next chord: offset 72 in a bar of
        // length 96 gives (72 + 96) / 2 = 84, while offsets 0 and 48 in one bar give 24.
        if (barOf(here) != barOf(there))
            end = here.chord && here.chord->bar ? here.chord->bar->Length() : 0;
        chord.vlPosition = (timePosition(here) + end) / 2;
        chord.vlDeductions = chord.resolutionDeductions + next.preparationDeductions;
    }

    percentage = percentOf(marksAwarded, marksAvailable);

    for (const ChordMarks &chord : std::as_const(chordMarks)) {
        const ChordPosition &position = chordPositions.at(chord.index);
        if (chord.spellingMarked) {
            MarkRow row;
            // The number is the row's index in the list; a chord's spelling row comes directly
            // before the row of the pair it starts.
            row.number = int(markRows.size());
            row.chordIndex = chord.index;
            row.kind = 0;
            row.bar = barOf(position);
            row.position = timePosition(position);
            row.marks = chord.spellingMarks;
            row.points = chord.spellingPoints;
            row.deductions = chord.spellingDeductions;
            markRows.append(row);
        }
        if (chord.vlMarked) {
            MarkRow row;
            row.number = int(markRows.size());
            row.chordIndex = chord.index;
            row.kind = 1;
            row.bar = barOf(position);
            row.position = chord.vlPosition;
            row.marks = chord.vlMarks;
            row.points = chord.vlPoints;
            row.deductions = chord.vlDeductions;
            markRows.append(row);
        }
    }
}

QList<const ChordFailure *> FourPartAnalysis::shownFailures() const
{
    QList<const ChordFailure *> shown;
    for (const ChordMarks &chord : chordMarks) {
        // Iterating the const map does not detach it, so the pointers refer to the entries that
        // chordMarks itself holds.
        for (const ChordFailure &failure : chord.failures) {
            if (failure.shown)
                shown.append(&failure);
        }
    }
    return shown;
}

} // namespace TPartWriting
