#pragma once

#include "notation/feedback/notation_feedback_item.h"

#include <QtGui/QColor>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

class TCanvas;
class TNotationMeasure;
class TNotationMeasureLabel;
class TNotationScore;
class TNotationSymbol;

// A feedback item placed on a score: the item, and what placing it did to the score's
// symbols so that it can be undone. The score owns its marks; a mark owns nothing it
// points at.
//
// Dots above notes and coloured labels go in before the layout (AttachmentsApply), so
// that the layout makes room for them; coloured notes and the line marks follow the
// layout (Apply), since lines take their ends from where the notes were laid out.
class TNotationFeedbackMark : public TNotationFeedbackItem
{
public:
    explicit TNotationFeedbackMark(const TNotationFeedbackItem &item);
    TNotationFeedbackMark(const TNotationFeedbackMark &) = delete;
    TNotationFeedbackMark &operator=(const TNotationFeedbackMark &) = delete;
    // Undoes a coloured note or a dot above a note.
    ~TNotationFeedbackMark();

    // The item as handed over, without the placement.
    TNotationFeedbackItem Item() const;

    // FilledCircleAbove and LabelColor; other kinds do nothing here.
    void AttachmentsApply(TNotationScore &score);
    // LineBetweenNotes, NoteColor, ShortHorizLine and ShortHorizLineLeft; other kinds do
    // nothing here.
    void Apply(TNotationScore &score);
    // Gives a coloured note its colour back and takes the dot above a note away; a label
    // stays.
    void Remove();
    // Draws an applied line mark when its first-pass flag equals pass.
    void Draw(TCanvas *canvas, bool pass) const;

    // The label a FilledCircleAbove mark filled and the measure holding it.
    TNotationMeasureLabel *label = nullptr;
    TNotationMeasure *labelMeasure = nullptr;
    // The note a NoteColor mark coloured, with its colour and highlight before.
    TNotationSymbol *markedSymbol = nullptr;
    QColor savedColor;
    bool savedHighlighted = false;
    // A Qt::PenStyle.
    qint32 penStyle = 1;
    // The ends of a line mark in score coordinates.
    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;
    bool applied = false;

private:
    void LineApply(TNotationScore &score);
    void NoteColorApply(TNotationScore &score);
    void ShortLineApply(TNotationScore &score);
    void CircleAboveApply(TNotationScore &score);
    void LabelColorApply(TNotationScore &score);

    // The score the mark was placed on. Notes and labels may have gone with an edit since,
    // so Remove touches them only while the mark's address still leads to them.
    TNotationScore *owner = nullptr;
};

// The score's marks, owned, in order. Iteration gives the marks themselves, each of which
// is also the item it was made from.
class TNotationFeedbackMarkList
{
    using Marks = std::vector<std::unique_ptr<TNotationFeedbackMark>>;

public:
    class iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TNotationFeedbackMark;
        using difference_type = std::ptrdiff_t;
        using pointer = TNotationFeedbackMark *;
        using reference = TNotationFeedbackMark &;

        iterator() = default;
        explicit iterator(Marks::const_iterator position)
            : position(position)
        {
        }
        reference operator*() const { return **position; }
        pointer operator->() const { return position->get(); }
        iterator &operator++()
        {
            ++position;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++position;
            return before;
        }
        bool operator==(const iterator &other) const { return position == other.position; }

    private:
        Marks::const_iterator position;
    };

    // A new mark of the item at the end.
    TNotationFeedbackMark &append(const TNotationFeedbackItem &item)
    {
        marks.push_back(std::make_unique<TNotationFeedbackMark>(item));
        return *marks.back();
    }
    // Mark n; n is not checked.
    TNotationFeedbackMark &at(int n) const { return *marks[size_t(n)]; }
    iterator begin() const { return iterator(marks.begin()); }
    iterator end() const { return iterator(marks.end()); }
    // Deletes the marks, which undo what they did to the score.
    void clear() { marks.clear(); }
    bool isEmpty() const { return marks.empty(); }
    void reserve(int count) { marks.reserve(size_t(std::max(count, 0))); }
    int size() const { return int(marks.size()); }

private:
    Marks marks;
};

// The Qt pen style of a line style: its value plus one; solid for a value outside the
// table.
int feedbackPenStyle(int lineStyle);
