#pragma once

#include "content/counterpoint/analysis/note_analysis.h"
#include "content/counterpoint/analysis/position.h"
#include "content/counterpoint/analysis/question_type.h"
#include "content/counterpoint/helpers/note_pair.h"
#include "content/counterpoint/helpers/note_triple.h"
#include "content/counterpoint/marks/counterpoint_marks.h"
#include "content/counterpoint/rules/rule_result.h"
#include "content/counterpoint/rules/species_rule_sets.h"
#include "content/music/key.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QStringList>

class TNotationPart;
class TNotationScore;

namespace TCounterpoint {

class RuleFeedbackTableModel;
class RuleSet;

// The analysis of one two-part answer: validates the score, collects the counterpoint
// events with the cantus-firmus note of their bar into the lists the rules read, runs the
// rule set of the question's species, keeps the failures at the events the student
// entered and marks the answer. Rebuilt by every analyse; rules read it only.
class Analysis
{
public:
    Analysis();
    Analysis(const Analysis &) = delete;
    Analysis &operator=(const Analysis &) = delete;
    ~Analysis();

    void setQuestionType(const QuestionType &type);
    // False, with the reason in errorTexts, when the score is no valid exercise.
    bool analyse(TNotationScore *score);
    QList<NoteAnalysis> collectNotes();
    void fillFeedbackModel(RuleFeedbackTableModel *model) const;
    void clearIntervalLabels() const;
    void writeIntervalLabels() const;
    // {"question_type": {"counterpoint": {..., "editable": [every editable event]}}}.
    QJsonObject editableQuestionJson() const;
    // The question type of the last filterEditable with an explicit editable list that names
    // every editable event in order (an empty question type before the first); written when
    // asked for.
    QuestionType editableQuestionType() const;
    // The note followed by the notes its ties carry on to.
    QList<NoteAnalysis> tiedNotesFrom(const NoteAnalysis &note) const;

    bool validateCantusFirmus();
    bool validateCounterpoint();
    // The step of analyse that sorts events into editable and fixed ones and keeps of
    // results only the failures that concern an editable event.
    void filterEditable();

    QStringList infoTexts;
    QStringList errorTexts;
    QuestionType questionType;
    SpeciesRuleSets speciesRuleSets;
    RuleSet *currentRuleSet = nullptr;
    QList<RuleResult> results;
    TNotationScore *score = nullptr;
    TKey key;
    bool cpUpper = true;
    QString species;
    int partCount = 0;
    int cpPartIndex = 0;
    int cfPartIndex = 1;
    TNotationPart *cpPart = nullptr;
    TNotationPart *cfPart = nullptr;
    int barCount = 0;
    int beatsPerBar = 0;
    int ticksPerBeat = 0;
    int ticksPerBar = 0;
    bool cantusFirmusValid = false;
    bool counterpointValid = false;
    bool speciesValid = false;
    QList<NoteAnalysis> notes;
    QList<NoteAnalysis> attacks;
    QList<NoteAnalysis> events;
    QList<NoteAnalysis> eventsWithoutTies;
    QList<NoteAnalysis> editableEvents;
    QList<NoteAnalysis> fixedEvents;
    // The pairs refer to the events of the lists above, the triples to the pairs.
    QList<NotePair> notePairs;
    QList<NotePair> attackPairs;
    QList<NotePair> restAttackPairs;
    QList<NoteAnalysis> downbeatNotes;
    QList<NotePair> downbeatPairs;
    QList<NotePair> beatPairs1to1;
    QList<NotePair> beatPairs3to1;
    QList<NotePair> beatPairs3to3;
    QList<NotePair> beatPairs4to1;
    QList<NotePair> eventPairs;
    QList<NoteTriple> eventTriples;
    QList<NoteTriple> restAttackTriples;
    QList<Position> cpPositions;
    QList<QList<Position>> cpPositionsByBar;
    Marks marks;

private:
    bool validate(TNotationScore *score);
    void buildLists();

    // The question type as the last filterEditable found it; the editable list is written
    // from it and editableEvents when asked for.
    QuestionType mFilteredQuestionType;
    bool mFiltered = false;
};

} // namespace TCounterpoint
