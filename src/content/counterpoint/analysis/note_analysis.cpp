/*
 * Matches an analysed event to a bar and beat, and shows its interval as a label in a widget row
 * of the score. Writing and clearing both go through intervalLabel, which finds the label by bar,
 * side, row and tick offset and creates what is missing. No label pointer is kept here: each call
 * looks the label up again through cpPosition.
 */
#include "content/counterpoint/analysis/note_analysis.h"

#include "content/counterpoint/marks/counterpoint_bar_beat.h"
#include "content/counterpoint/rules/rule_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_label.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"

namespace TCounterpoint {

namespace {

constexpr int LabelRowHeight = 20;
constexpr int LabelRowMinWidth = 20;

} // namespace

BarBeat NoteAnalysis::barBeat() const
{
    return BarBeat{bar, beat};
}

bool NoteAnalysis::isAt(const BarBeat &place) const
{
    return bar == place.bar && beat == place.beat;
}

// Bar and beat are all that is compared, so events that share a beat number match the same result.
bool NoteAnalysis::isAtResult(const RuleResult &result) const
{
    return bar == result.bar && beat == result.beat;
}

QString NoteAnalysis::intervalLabelText() const
{
    if (isRest)
        return QString();
    // An augmented interval with displayNumber 4 and number 11 reads "A4 (11)" when compound and
    // "A4" when not; an interval with neither flag gets no letter.
    QString text = vertical.isAugmented ? QStringLiteral("A") : (vertical.isDiminished ? QStringLiteral("d") : QString());
    text += QString::number(vertical.displayNumber);
    if (vertical.isCompound)
        text += QStringLiteral(" (%1)").arg(vertical.number);
    return text;
}

TNotationBarLabel *NoteAnalysis::intervalLabel(bool below) const
{
    const Position &at = cpPosition;
    TNotationScore *score = at.score;
    if (!score || !at.refs.event || !at.refs.note || at.indexes.measureIndex >= score->BarCount())
        return nullptr;
    TNotationBar *bar = score->BarAt(at.indexes.measureIndex);
    if (!bar)
        return nullptr;
    const bool above = !below;
    int row = score->RowIndexOf(above, TNotationBarWidgetTypeNS::bwtLabel);
    if (row < 0) {
        // The row count is the index just past the last row, so the new row is added behind those
        // already on that side.
        row = score->RowCount(above);
        score->RowInsert(above, row, TNotationBarWidgetTypeNS::bwtLabel, LabelRowHeight, LabelRowMinWidth,
                         TNotationAlignNS::AlignCenter);
    }
    const int offset = at.refs.event->offset;
    // The type has to be checked before the cast, because a widget of another type may stand at
    // this offset; it is left alone and the caller gets null.
    if (TNotationBarWidget *existing = bar->WidgetFind(offset, above, row))
        return existing->WidgetType() == TNotationBarWidgetTypeNS::bwtLabel ? static_cast<TNotationBarLabel *>(existing)
                                                                     : nullptr;
    auto *label = static_cast<TNotationBarLabel *>(barWidgetCreate(TNotationBarWidgetTypeNS::bwtLabel));
    label->barIndex = at.indexes.measureIndex;
    label->offset = offset;
    label->above = above;
    label->row = row;
    bar->WidgetInsert(label);
    if (QWidget *parent = score->EditorParent())
        label->EditorCreate(parent, score);
    return label;
}

void NoteAnalysis::setLabelText(bool below, const QString &text) const
{
    if (TNotationBarLabel *label = intervalLabel(below))
        label->TextSet(text);
}

void NoteAnalysis::writeIntervalLabel() const
{
    setLabelText(labelBelow, intervalLabelText());
}

void NoteAnalysis::deleteLabelRow(bool below) const
{
    // The lookup creates a missing label together with its row, so null means that no label can
    // stand here, not that the row was absent.
    const TNotationBarLabel *label = intervalLabel(below);
    if (!label)
        return;
    TNotationScore *score = cpPosition.score;
    score->RowDelete(label->above, label->row);
    score->Relayout();
}

void NoteAnalysis::clearIntervalLabel() const
{
    deleteLabelRow(labelBelow);
}

bool isOnBeatOne(const NoteAnalysis &note)
{
    return note.beat == 1;
}

} // namespace TCounterpoint
