#pragma once

#include "content/part_writing/analysis/chord_marks.h"
#include "content/part_writing/analysis/mark_row.h"
#include "content/part_writing/analysis/score_test.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/rules/scoring_params.h"

#include <QtCore/QList>
#include <QtCore/QSet>

namespace TPartWriting {

class Blob;
class RuleFeedbackItem;
class RuleFeedbackTableModel;

// The verdicts of a rule set over one four-part answer and the marks the answer earns: the
// root of the score test tree. Run once with runRules, then marked with computeMarks (which
// may run again on the same tree); the score map and the container must outlive it.
class FourPartAnalysis : public ScoreTest
{
public:
    FourPartAnalysis();
    ~FourPartAnalysis() override;

    // Runs every rule of the container's rule set in its order, honouring the stored
    // "enabled" flags and "solo" list. The mode flag is accepted for the drill's sake and
    // changes nothing.
    void runRules(const ScoreMap *map, Blob *container, int mode = 0);
    // The same over any rules and settings (both must outlive the analysis).
    void runRules(const ScoreMap *map, const QVariantMap *ruleSettings, const QList<RuleBase *> &rules);

    // Marks each chord's spelling and each pair's voice leading from the failed rule nodes.
    void computeMarks(const Scoring::Params &params);

    // Replaces the model's rows by one per shown failure, appended in the order of
    // shownFailures; the model keeps them in its own display order.
    void fillFeedbackModel(RuleFeedbackTableModel *model) const;
    // Fills the row's node, texts and position from a failure node and its rule node.
    static void makeFeedbackItem(ScoreTest *node, RuleFeedbackItem &item, const ScoreTest *ruleNode);
    // The score marks of every shown failure, each carrying its failure id, in mark order;
    // marks of failures outside a non-empty selection are dimmed (an empty one dims none).
    // The circles over one note merge into one.
    QList<TNotationFeedbackItem> feedbackItems(const QSet<int> &selection = {}) const;

    // The failures to list and mark: chord by chord, then chord spelling, preparation and
    // resolution, the latest collected first. Valid until the next computeMarks.
    QList<const ChordFailure *> shownFailures() const;

    Blob *container = nullptr;
    Scoring::Params params;
    QList<MarkRow> markRows;
    double chordsMarked = 0;
    double marksAvailable = 0;
    double marksAwarded = 0;
    double percentage = 0;
    int spellingErrorCount = 0;
    int voiceLeadingErrorCount = 0;
    // One per chord position, in score order.
    QList<ChordMarks> chordMarks;
    // The positions chordMarks point into.
    QList<ChordPosition> chordPositions;

private:
    void resetMarks();
    void collectFailures();
};

} // namespace TPartWriting
