/*
 * Groups bar widgets that share a bar and offset into pairs for rows r and r + 1, then folds the
 * second row into the first inside the bars. Building only stores pointers, while merging changes
 * the bars and can delete widgets, so a widget list gathered before the merge may hold dangling
 * pointers after it.
 */
#include "notation/score/notation_score_chords_row_pairs.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"

namespace {

bool keyEditable(const TNotationBarWidget *widget)
{
    const auto *chord = dynamic_cast<const TNotationBarChord *>(widget);
    return chord && chord->figureKeyEditable;
}

} // namespace

TNotationChordRowPairs::TNotationChordRowPairs(int capacity)
{
    if (capacity > 0)
        reserve(capacity);
}

void TNotationChordRowPairs::Build(const QList<TNotationBarWidget *> &widgets, int row)
{
    clear();
    for (TNotationBarWidget *widget : widgets) {
        // Only the last pair is compared, so widgets of one place must be neighbours in the list:
        // two at bar 2, offset 0 share a pair, but a bar 1 widget between them would make it two.
        if (isEmpty() || last().barIndex != widget->barIndex || last().offset != widget->offset)
            append(TNotationChordRowPair{nullptr, nullptr, widget->barIndex, widget->offset});
        TNotationChordRowPair &pair = last();
        if (widget->row == row)
            pair.first = widget;
        else if (widget->row == row + 1)
            pair.second = widget;
    }
}

void TNotationChordRowPairs::SecondRowMerge(TNotationScore &score, int row)
{
    for (TNotationChordRowPair &pair : *this) {
        TNotationBarWidget *second = pair.second;
        if (!second || !(second->editable || keyEditable(second)))
            continue;
        if (second->barIndex < 0 || second->barIndex >= score.BarCount())
            continue;
        TNotationBar *bar = score.BarAt(second->barIndex);
        const int n = bar->WidgetIndex(second);
        // A negative index means the bar does not hold this widget, and the pair stays as it was.
        if (n < 0)
            continue;
        bar->WidgetTake(n);
        if (!pair.first) {
            second->row = row;
            bar->WidgetInsert(second);
            pair.first = second;
        } else {
            if (!pair.first->editable)
                pair.first->EditableSet(second->editable);
            auto *firstChord = dynamic_cast<TNotationBarChord *>(pair.first);
            if (firstChord && !firstChord->figureKeyEditable)
                firstChord->figureKeyEditable = keyEditable(second);
            second->EditorDelete();
            delete second;
        }
        pair.second = nullptr;
    }
}
