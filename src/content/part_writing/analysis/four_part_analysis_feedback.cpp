// The feedback of an analysis: its rows for the feedback table and its marks on the score.
#include "content/part_writing/analysis/four_part_analysis.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "widget/skin/skinning.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace TPartWriting {

namespace {

// Light grey: marks of failures the student has not picked.
constexpr int kDimmedColourRole = 44;

// Builds the text from the item's one-based numbers, where zero or less means absent and drops
// that part. Both the chord and the voice fields must therefore be filled in before the call.
QString positionText(const ScoreTest &node, const RuleFeedbackItem &item)
{
    QString text;
    if (item.chordInBar1 > 0) {
        text = QCoreApplication::translate("ScoreTest", "Chord %1").arg(item.chordInBar1);
        if (item.chordInBar2 > 0) {
            text += QLatin1Char('-') + QString::number(item.chordInBar2);
            // From chord 4 of one bar to chord 1 of a later one the untranslated text reads "Chord
            // 4-1 next bar".
            if (node.barIndex1 < node.barIndex2)
                text += QCoreApplication::translate("ScoreTest", " next bar");
        }
    }
    if (item.voice1 > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += voiceLabel(item.voice1);
        if (item.voice2 > 0 && item.voice2 != item.voice1)
            text += QLatin1Char('-') + voiceLabel(item.voice2);
    }
    return text;
}

// Turns the node's zero-based voice into the item's one-based one, so 0 to 3 become 1 to 4. The
// value 4 becomes -1, which positionText leaves out.
int itemVoice(int voice)
{
    return voice == 4 ? -1 : voice + 1;
}

} // namespace

void FourPartAnalysis::makeFeedbackItem(ScoreTest *node, RuleFeedbackItem &item, const ScoreTest *ruleNode)
{
    item.test = node;
    if (!node)
        return;
    if (ruleNode) {
        item.ruleCode = ruleNode->name;
        item.errorDesc = ruleNode->description;
    }
    item.errorType = node->errorTypeText;
    item.errorDetail = node->errorDetailText;
    // Without marks there is no place to report, so the position fields keep whatever the caller
    // put in them.
    if (node->marks.isEmpty())
        return;
    const TNotationFeedbackItem &mark = node->marks.constFirst();
    item.errorTypeColor = mark.color;
    item.barNumber = mark.start.measureIndex + 1;
    item.chordInBar1 = node->ordinalInBar1;
    item.voice1 = itemVoice(node->voice1);
    item.voice2 = itemVoice(node->voice2);
    // Only a line between notes has a second chord; for other marks chordInBar2 keeps the caller's
    // value.
    if (mark.itemType == TNotationFeedbackKindNS::KindLineBetweenNotes)
        item.chordInBar2 = node->ordinalInBar2;
    item.position = positionText(*node, item);
}

void FourPartAnalysis::fillFeedbackModel(RuleFeedbackTableModel *model) const
{
    if (!model)
        return;
    model->clearItems();
    for (const ChordFailure *failure : shownFailures()) {
        // A row of a failure without marks reads "no voice" as 0, like its other numbers.
        RuleFeedbackItem item;
        item.voice1 = item.voice2 = 0;
        item.failureId = failure->failureNo;
        item.linkedFailureIds = failure->linkedFailureIds;
        item.pointsDeducted = failure->points;
        makeFeedbackItem(failure->failureNode, item, failure->ruleNode);
        model->appendItem(item);
    }
    model->commitItems();
}

QList<TNotationFeedbackItem> FourPartAnalysis::feedbackItems(const QSet<int> &selection) const
{
    const QColor dimmedColour = TSkinning::color(kDimmedColourRole);
    QList<TNotationFeedbackItem> items;
    for (const ChordFailure *failure : shownFailures()) {
        const bool dimmed = !selection.isEmpty() && !selection.contains(failure->failureNo);
        // Each mark is copied, so the colour and ids set here never reach the tree, and a later
        // call with another selection starts from the original colours.
        for (TNotationFeedbackItem mark : std::as_const(failure->failureNode->marks)) {
            mark.failureIds = {failure->failureNo};
            // Besides its drawing role, this flag tells the merge below which circles are dimmed.
            mark.drawFirst = dimmed;
            if (dimmed)
                mark.color = dimmedColour;
            items.append(mark);
        }
    }
    // Stable, so that marks that compare equal keep the failure order.
    std::stable_sort(items.begin(), items.end(), [](const TNotationFeedbackItem &a, const TNotationFeedbackItem &b) {
        return a.compare(b) < 0;
    });
    // One circle over a note for every failure that puts one there, dimmed only when all
    // of those failures are.
    qsizetype i = 0;
    // The size is read again on each turn because a merge shortens the list. The index stays put
    // after a merge, so three equal circles with ids 3, 5 and 9 end as one that carries all three.
    while (i + 1 < items.size()) {
        TNotationFeedbackItem &item = items[i];
        const TNotationFeedbackItem &next = items.at(i + 1);
        if (item.itemType == TNotationFeedbackKindNS::KindFilledCircleAbove && item.compare(next) == 0) {
            if (!next.failureIds.isEmpty())
                item.failureIds.append(next.failureIds.constFirst());
            // A dimmed circle takes over the state and colour of the next one. Once an undimmed
            // failure has been met, later dimmed ones no longer change it.
            if (item.drawFirst) {
                item.drawFirst = next.drawFirst;
                item.color = next.color;
            }
            // The reference next is invalid after this removal, so everything needed from it is
            // taken beforehand.
            items.removeAt(i + 1);
        } else {
            ++i;
        }
    }
    return items;
}

} // namespace TPartWriting
